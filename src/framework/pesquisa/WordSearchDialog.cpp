/*
 * Provides the shared search run of the lookup dialogs: a search line, the button that triggers
 * it, and the modal pick itself. lookup opens the statement, sets up the search line, shows the
 * dialog and reads the chosen row before the query closes. Subclasses supply search(), and must
 * register a button with setSearchButton before usePanel or lookup runs, as usePanel uses it
 * unchecked.
 */
#include "WordSearchDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "DBGrid.h"
#include "Guard.h"
#include "LookupSql.h"
#include "Query.h"
#include "SpeedButton.h"
#include "ToolbarPanel.h"

using platform::ui::guarded;

WordSearchDialog::WordSearchDialog(QWidget* parent, const QString& gridName, const Layout& layout)
    : LookupDialog(parent, gridName, layout.searchItemCaption, layout.localizarItemCaption),
      Panel1(new SearchPanel(this, layout.operators, layout.caseOrder))
{
    body()->insertWidget(1, Panel1);
    connect(Panel1->Word_Search, &QLineEdit::textChanged, this, guarded([this](auto&&...) { Word_SearchChange(); }));
}

QString WordSearchDialog::Predicado(const QString& operador, const QString& valor)
{
    return LookupSql::predicado(operador, valor);
}

void WordSearchDialog::Word_SearchChange()
{
    // The flag is false until a button is registered, so the null pointer is not touched before
    // that.
    if (searchButtonWaitsForWord_)
        searchButton_->setEnabled(!Panel1->Word_Search->text().isEmpty());
}

platform::ui::SpeedButton* WordSearchDialog::addToolbarSearchButton()
{
    Panel_ToolBar->addDivider();
    platform::ui::SpeedButton* localiza = Panel_ToolBar->addButton(
        QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), ToolbarGlyph::Localiza);
    // The box starts empty and textChanged fires on changes only, so the initial state is set by
    // hand.
    localiza->setEnabled(false);
    Panel_ToolBar->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), ToolbarGlyph::Tabela)->hide();
    setSearchButton(localiza, true);
    return localiza;
}

void WordSearchDialog::setSearchButton(QAbstractButton* button, bool waitsForWord)
{
    searchButton_ = button;
    searchButtonWaitsForWord_ = waitsForWord;
    // search() is virtual and resolved at the click, so the subclass's version runs. Each call
    // adds a connection, so register a button once.
    connect(button, &QAbstractButton::clicked, this, guarded([this](auto&&...) { search(); }));
}

void WordSearchDialog::usePanel(bool inUse)
{
    panelInUse_ = inUse;
    Panel1->setVisible(inUse);
    searchButton_->setVisible(inUse);
    Pesquisar1->setEnabled(inUse);
}

void WordSearchDialog::fillFieldList(int position)
{
    Panel1->ComboBox1->clear();
    for (int i = 0; i < Query->fieldCount(); ++i)
        Panel1->ComboBox1->addItem(Query->field(i).name());
    // Position 1 is index 0; position 0 gives -1, which leaves nothing selected.
    Panel1->ComboBox1->setCurrentIndex(position - 1);
}

QStringList WordSearchDialog::withSearchCondition(const QStringList& lines) const
{
    return LookupSql::withCondition(lines, Panel1->condition());
}

void WordSearchDialog::acceptSoleRow()
{
    // With no rows neither branch runs, and the dialog stays open for another word.
    if (Query->recordCount() == 1)
        B_OK->click();
    else if (Query->recordCount() > 1)
        Query->first();
}

QVariant WordSearchDialog::lookup(const QStringList& lines, int resultField, int defaultField, int defaultOperator,
                                  bool withPanel)
{
    // Set before opening, so an exception closes the query too; the return value is built before
    // the guard runs.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    Query->setSql(lines);
    Query->open();
    usePanel(withPanel);
    if (withPanel) {
        fillFieldList(defaultField);
        Panel1->ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    if (ShowModal() != Accepted)
        return {};
    return Query->field(resultField - 1).value();
}

void WordSearchDialog::orderBy(const QString& fieldName) { reopenWith(LookupSql::withOrder(Query->sql(), fieldName)); }

/*
 * Runs a lookup over a statement the caller has put into Query, and hands back the picked row.
 * Open runs the dialog through ShowModal, whose FormShow step opens the query, and copies the row
 * before the query is closed. A search only binds a new parameter value and reopens, while a title
 * click rewrites the statement text. The caller sets ResultField and WordSearch before Open; with
 * WordSearch on, the statement needs a parameter of that name.
 */
#include "TF_PesquisaGlobal.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>

#include "BusyCursor.h"
#include "DBGrid.h"
#include "DatabaseError.h"
#include "EAbort.h"
#include "Guard.h"
#include "LookupSql.h"
#include "MessageDlg.h"
#include "Query.h"
#include "SpeedButton.h"
#include "U_VELKO.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using platform::ui::guarded;

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QRadioButton* modeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = named(new QRadioButton(caption, parent), name);
    button->setToolTip(hint);
    return button;
}

} // namespace

// Panel1 must stay declared ahead of the controls that take it as their parent, since members are
// initialised in declaration order.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : LookupDialog(parent, QStringLiteral("DBGrid1"), QStringLiteral("&Pesquisar"), QStringLiteral("&Localizar")),
      DBGrid1(grid()),
      Panel1(named(new QFrame(this), "Panel1")),
      Label1(named(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1), "Label1")),
      Word_Search(named(new QLineEdit(QStringLiteral("%"), Panel1), "Word_Search")),
      RadioConteudo(modeButton(Panel1, "RadioConteudo", QStringLiteral("Conteúdo"),
                               QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"))),
      RadioIniciado(modeButton(Panel1, "RadioIniciado", QStringLiteral("Iniciado por"),
                               QStringLiteral("Considera o início do campo para executar a pesquisa"))),
      RadioFinalizado(modeButton(Panel1, "RadioFinalizado", QStringLiteral("Finalizado por"),
                                 QStringLiteral("Considera o final do campo para executar a pesquisa"))),
      B_Pesquisa(named(new QPushButton(QStringLiteral("&Pesquisar"), Panel1), "B_Pesquisa"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(540, 438);
    RadioConteudo->setChecked(true);
    // Push buttons in a QDialog are auto-default and could take Enter for themselves; here Enter
    // belongs to the menus.
    B_Pesquisa->setAutoDefault(false);
    auto* line = new QHBoxLayout(Panel1);
    line->addWidget(Word_Search);
    line->addWidget(Label1);
    line->addWidget(RadioConteudo);
    line->addWidget(RadioIniciado);
    line->addWidget(RadioFinalizado);
    line->addWidget(B_Pesquisa);
    line->addStretch();
    // Position 1 lies between the toolbar and the grid.
    body()->insertWidget(1, Panel1);

    // With the whole panel as owner, Enter searches from the word box and the mode buttons alike,
    // and still accepts in the grid.
    setSearchMenuOwner(Panel1);
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { DBGrid1TitleClick(column); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this](auto&&...) { DBGrid1DblClick(); }));
    connect(B_Pesquisa, &QAbstractButton::clicked, this, guarded([this](auto&&...) { B_PesquisaClick(); }));
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out, cancel and exceptions included, but only after the values
    // below have been copied.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    if (ShowModal() != Accepted)
        return {};
    // ResultField counts from 1 and fields from 0, so 2 reads field(1).
    const QVariant result = Query->field(ResultField - 1).value();
    Results.clear();
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results << Query->field(i).value();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // With three results, 1 to 3 are valid and 0 or 4 throws. After a cancelled Open the values of
    // the earlier pick are still here.
    if (index < 1 || index > Results.size())
        throw std::out_of_range("GetResults: no result " + std::to_string(index));
    return Results[index - 1];
}

void TF_PesquisaGlobal::FormShow()
{
    // Without the panel the statement need not have the parameter, so F3 is switched off too; it
    // would try to bind it.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The word has just been cleared, so the list first opens with the pattern "%%", or "%"
        // when another mode was left checked.
        bindSearchWord();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::bindSearchWord()
{
    // The word "ana" is bound as "%ANA%", "ANA%" or "%ANA" depending on the mode. As it is
    // upper-cased in every mode, the statement has to compare it with upper-cased text to find
    // mixed-case values.
    const QString word = upperAscii(Word_Search->text()).trimmed();
    QString pattern = u'%' + word + u'%';
    if (RadioIniciado->isChecked())
        pattern = word + u'%';
    else if (RadioFinalizado->isChecked())
        pattern = u'%' + word;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    bindSearchWord();
    platform::ui::BusyCursor busy;
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const platform::ui::DBGridColumn& Column)
{
    platform::db::Query* query = DBGrid1->dataSet();
    if (!query)
        return;
    // Parameters of the same name keep their values across the new statement.
    const QStringList previous = query->sql();
    try {
        // reordered leaves out the one line break added at the end. Its direction tag stays in the
        // new statement, which is how a second click on the same column finds it and reverses the
        // order.
        query->setSql({LookupSql::reordered(previous.join(u'\n') + u'\n', Column.fieldName)});
        query->open();
    } catch (const platform::db::EDatabaseError&) {
        platform::ui::MessageDlg(QStringLiteral("Erro no filtro!"), platform::ui::MsgDlgType::Error, platform::ui::mbOK,
                                 nullptr, this);
        query->setSql(previous);
        query->open();
        // Comes last because it leaves by exception: the old statement must be open again by then.
        platform::ui::Abort();
    }
}

void TF_PesquisaGlobal::DBGrid1DblClick() { B_OK->click(); }

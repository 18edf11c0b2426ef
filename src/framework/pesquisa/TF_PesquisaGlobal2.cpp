/*
 * Lets the user pick one row of a caller's SELECT and hands back one column of it. Open wraps the
 * statement and leaves the modal run to the inherited lookup. While the dialog is up, the search
 * button and the title clicks each rewrite the SQL held by Query and reopen it, so a search builds
 * on the statement as it stands. A double click ends the dialog through B_OK.
 */
#include "TF_PesquisaGlobal2.h"

#include <QLineEdit>
#include <QPushButton>

#include "DBGrid.h"
#include "Guard.h"
#include "LookupSql.h"
#include "Query.h"
#include "SpeedButton.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

using platform::ui::guarded;

namespace {

QPushButton* searchButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("&Pesquisar"), parent);
    button->setObjectName(QStringLiteral("B_Pesquisa"));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : WordSearchDialog(parent, QStringLiteral("DBGrid1"),
                       Layout{{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                               QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                               QStringLiteral(">="), QStringLiteral("<>")},
                              SearchPanel::CaseOrder::LowerFirst, QStringLiteral("&Pesquisar"),
                              QStringLiteral("&Localizar")}),
      DBGrid1(grid()),
      B_Pesquisa(searchButton(Panel1))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(540, 438);
    Panel1->addTrailing(B_Pesquisa);
    // With false the button stays enabled on an empty box, since Word_SearchChange then leaves it
    // alone.
    setSearchButton(B_Pesquisa, false);
    setSearchMenuOwner(Panel1);
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { DBGrid1TitleClick(column); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this](auto&&...) { DBGrid1DblClick(); }));
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // With pgSingle the search line is hidden, and lookup ignores DefaultField and
    // DefaultOperator.
    return lookup(LookupSql::wrapped(SQL), ResultField, DefaultField, DefaultOperator, Style == pgWordSearch);
}

void TF_PesquisaGlobal2::B_PesquisaClick() { reopenWith(withSearchCondition(Query->sql())); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(const platform::ui::DBGridColumn& Column) { orderBy(Column.fieldName); }

void TF_PesquisaGlobal2::DBGrid1DblClick() { B_OK->click(); }

void TF_PesquisaGlobal2::FormShow()
{
    // After Open with pgSingle the panel is hidden, so isVisible() is false and the box gets no
    // focus.
    QLineEdit* box = Panel1->Word_Search;
    if (box->isVisible() && box->isEnabled() && box->focusPolicy() != Qt::NoFocus)
        box->setFocus();
}

/*
 * Shows the rows of a caller's SELECT in a modal dialog, optionally in a given order, and returns
 * one column of the chosen row. Open passes the wrapped statement to the inherited lookup; a
 * search or a title click then edits the SQL in Query and reopens it. The after-open hook hides
 * ROWID columns again on the new result, while fillFieldList keeps that name out of the search
 * fields.
 */
#include "TF_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>

#include "DBGrid.h"
#include "Guard.h"
#include "LookupSql.h"
#include "Query.h"
#include "SpeedButton.h"

using platform::ui::guarded;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

const QString rowid = QStringLiteral("ROWID");

bool isRowid(const QString& fieldName) { return fieldName.compare(rowid, Qt::CaseInsensitive) == 0; }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : WordSearchDialog(parent, QStringLiteral("DBGrid1"),
                       Layout{LookupSql::operators(), SearchPanel::CaseOrder::UpperFirst, QStringLiteral("&Localizar"),
                              QStringLiteral("Localizar")}),
      DBGrid1(grid()),
      B_Localiza(addToolbarSearchButton())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    setSearchMenuOwner(Panel1->Word_Search);
    Query->afterOpen = [this](platform::db::Query&) { QueryAfterOpen(); };
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { DBGrid1TitleClick(column); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this](auto&&...) { DBGrid1DblClick(); }));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return lookup(LookupSql::wrapped(SQL, OrderField), ResultField, DefaultField, DefaultOperator,
                  Style == pgWordSearch);
}

void TF_PesquisaGlobal5::fillFieldList(int position)
{
    // Selecting before removing keeps the caller's position valid: with ROWID, CODE, NAME and
    // position 2, CODE is selected at index 1 and stays selected at index 0 once ROWID is gone.
    WordSearchDialog::fillFieldList(position);
    const int entry = Panel1->ComboBox1->findText(rowid, Qt::MatchFixedString);
    if (entry >= 0)
        Panel1->ComboBox1->removeItem(entry);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    reopenWith(withSearchCondition(Query->sql()));
    // A sole match closes the dialog here; orderBy has no such step, so sorting does not accept a
    // row.
    acceptSoleRow();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const platform::ui::DBGridColumn& Column) { orderBy(Column.fieldName); }

void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK->click(); }

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Hiding touches the grid alone; the field stays in Query, so ResultField may still point at
    // ROWID.
    const QList<platform::ui::DBGridColumn>& columns = DBGrid1->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (isRowid(columns[i].fieldName))
            DBGrid1->setColumnHidden(i, true);
}

void TF_PesquisaGlobal5::FormShow()
{
    if (panelInUse()) {
        Panel1->Word_Search->setFocus();
        Panel1->Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

#pragma once

#include "WordSearchDialog.h"

namespace platform::ui {
struct DBGridColumn;
}

/// The fifth-generation lookup (instance `F_PesquisaGlobal5`): a modal pick of one row of a
/// statement, narrowed by a search word, returning one column of the picked row.
class TF_PesquisaGlobal5 : public WordSearchDialog {
    Q_OBJECT
public:
    enum pgStyle { pgSingle, pgWordSearch };

    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    platform::ui::DBGrid* const DBGrid1;
    platform::ui::SpeedButton* const B_Localiza;

    /// Shows the rows of `SQL` (ordered by `OrderField` when given) and returns the value of
    /// column `ResultField` (1-based) of the row the user picks, or null when the user cancels.
    /// With pgWordSearch the field at `DefaultField` and the operator at `DefaultOperator`
    /// (both 1-based) are preselected.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    /// Puts the search condition in place of the earlier one and reopens; one row accepts at once.
    void B_LocalizaClick();
    /// Orders the rows by the clicked column, keeping the search condition.
    void DBGrid1TitleClick(const platform::ui::DBGridColumn& Column);
    void DBGrid1DblClick();
    /// Hides the grid columns of fields named ROWID.
    void QueryAfterOpen();

    /// Focuses the search box with its text selected, or the grid without the search line.
    void FormShow() override;

protected:
    void search() override { B_LocalizaClick(); }
    /// The field list without its ROWID entry, the preselection made on the full list.
    void fillFieldList(int position) override;
};

/// The module-wide instance, created at load and released at exit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

#pragma once

#include "WordSearchDialog.h"

class QPushButton;

namespace platform::ui {
struct DBGridColumn;
}

/// The second-generation lookup (instance `F_PesquisaGlobal2`): the fifth generation's pick
/// without an initial order, ROWID treatment or automatic accept; its search button sits on
/// the search line.
class TF_PesquisaGlobal2 : public WordSearchDialog {
    Q_OBJECT
public:
    enum pgStyle { pgSingle, pgWordSearch };

    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    platform::ui::DBGrid* const DBGrid1;
    QPushButton* const B_Pesquisa;

    /// Shows the rows of `SQL` and returns the value of column `ResultField` (1-based) of the
    /// row the user picks, or null when the user cancels.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    /// Puts the search condition in place of the earlier one and reopens; the dialog stays open.
    void B_PesquisaClick();
    void DBGrid1TitleClick(const platform::ui::DBGridColumn& Column);
    void DBGrid1DblClick();

    /// Focuses the search box when it can take the focus.
    void FormShow() override;

protected:
    void search() override { B_PesquisaClick(); }
};

/// The module-wide instance, created at load.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

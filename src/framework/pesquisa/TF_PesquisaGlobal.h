#pragma once

#include <QVariant>

#include "LookupDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::ui {
struct DBGridColumn;
}

/// The first-generation lookup (instance `F_PesquisaGlobal`): the caller writes the whole
/// statement into `Query`; the search word reaches it as the bound text parameter "WordSearch".
class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    enum pgStyle { pgSingle, pgWordSearch };

    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    /// 1-based column whose value `Open` returns.
    int ResultField = 1;
    /// Shows the search panel.
    bool WordSearch = false;
    /// After OK: the values of every column of the picked row, in column order.
    QVariantList Results;

    platform::ui::DBGrid* const DBGrid1;
    QFrame* const Panel1;
    QLabel* const Label1;
    QLineEdit* const Word_Search;
    QRadioButton* const RadioConteudo;
    QRadioButton* const RadioIniciado;
    QRadioButton* const RadioFinalizado;
    QPushButton* const B_Pesquisa;

    /// Shows the dialog modally; on OK fills `Results` and returns column `ResultField` of the
    /// picked row, otherwise returns null and leaves `Results` alone. Closes `Query`.
    QVariant Open();
    /// Element `index` (1-based) of `Results`.
    QVariant GetResults(int index) const;

    /// Binds the search word to "WordSearch" and reopens the query.
    void B_PesquisaClick();
    /// Re-orders by the clicked column by rewriting the whole statement; a statement that the
    /// rewrite breaks shows "Erro no filtro!" and is put back.
    void DBGrid1TitleClick(const platform::ui::DBGridColumn& Column);
    void DBGrid1DblClick();

    /// Prepares the search line and the "WordSearch" parameter, then reopens the query.
    void FormShow() override;

protected:
    void search() override { B_PesquisaClick(); }

private:
    void bindSearchWord();
};

/// The module-wide instance, created at load.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

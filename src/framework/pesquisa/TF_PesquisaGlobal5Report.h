#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

#include "DBGridColumn.h"
#include "UpdateSql.h"
#include "WordSearchDialog.h"

class QCheckBox;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QToolButton;

/// The lookup for the criteria of printed reports (instance `F_PesquisaGlobal5Report`): the
/// fifth generation's search, several rows ticked at once, rows limited to active or inactive
/// ones by a flag column, and a one-shot parameter record instead of arguments.
class TF_PesquisaGlobal5Report : public WordSearchDialog {
    Q_OBJECT
public:
    enum pgStyle { pgSingle, pgWordSearch };

    /// What the caller sets before each `Open`; back to these defaults after each use.
    struct TParametrosPesquisa {
        /// The caller's SELECT; in multi-select mode its first column is the flag `SEL` (0 or 1).
        QString Sql;
        /// Column returned for each ticked row in multi-select mode, counted from 0.
        int ResultField = 1;
        /// 1-based position of the preselected search field among the fields listed.
        int DefaultField = 2;
        /// 1-based position of the preselected operator (3 is "Contendo").
        int DefaultOperator = 3;
        /// Upper-case name of the active (1) / inactive (0) flag column.
        QString nomeCampoAtivo;
        /// Kept for symmetry: the search line is always shown.
        pgStyle Style = pgWordSearch;
        bool utilizaMultiplasSelecao = false;
        /// Hides the two flag boxes while still filtering by the flag.
        bool EscondeCheckAtivoInativo = false;
    };

    /// The view's check-box column and its hidden flag column; data columns lie between them.
    static constexpr int grdColunSelecionado = 0;
    static constexpr int grdAtivo = 10;

    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    platform::db::UpdateSql UPD_Query;
    platform::ui::DBGrid* const cxGrid1DBTableView1;
    platform::ui::SpeedButton* const B_Localiza;
    QFrame* const pnlAtivo;
    QCheckBox* const chkAtivos;
    QCheckBox* const chkInativos;
    QFrame* const pnlMultiplasSelecao;
    QToolButton* const b_SelecionarTodos;
    QToolButton* const b_DesmarcarTodos;
    QToolButton* const b_InverterSelecao;

    /// Lets the user pick and returns the texts of the pick: every column of the row (or of the
    /// only row in multi-select mode), or column `ResultField` of each ticked row in row order.
    /// No list when the user cancels or anything fails; the parameters return to their defaults.
    std::optional<QStringList> Open();
    /// Restores the default parameters.
    void LimpaParametros();
    /// Opens the caller's statement as the sub-query T, with the two markers.
    void MontaSQL();

    /// Searches from the base statement, limited by the flag boxes; one row accepts at once.
    void B_LocalizaClick();
    void chkAtivosClick();
    void chkInativosClick();
    /// Ticks the row in multi-select mode, then accepts.
    void cxGrid1DBTableView1DblClick();
    /// The focused row white on dark blue; other rows black, or red when inactive.
    void cxGrid1DBTableView1CustomDrawCell(QPainter* painter, QStyleOptionViewItem& cell, const QModelIndex& index);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    /// Closing without OK restores the default parameters.
    void FormCloseQuery(int result);

    /// Every close passes through `FormCloseQuery` first.
    void done(int result) override;

    /// Focuses the search box, ticks "Ativos" and unticks "Inativos" (each change searches), then searches.
    void FormShow() override;

protected:
    void search() override { B_LocalizaClick(); }

private:
    QStringList baseStatement() const;
    QString flagCondition() const;
    bool filtersByFlag() const;
    std::optional<QStringList> pick();
    void prepareView(const QStringList& fieldNames);
    QStringList rowTexts() const;
    QStringList tickedTexts();
    void setFlagBox(QCheckBox* box, bool checked);
    void setSelected(int value);
    void tickRows(const std::function<int(int current)>& value);
    void toggleRow(int row);

    QList<platform::ui::DBGridColumn> columns_;
};

/// The module-wide instance, created at load.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

#pragma once

#include <QPointer>

#include "EnterKeyRule.h"
#include "FrameworkForm.h"
#include "UpdateSql.h"

class QAction;
class QMenu;
class TF_FiltroGlobal2;
class ToolbarPanel;

namespace platform::db {
class DataSource;
class Query;
}
namespace platform::lang {
class LangComponent;
}
namespace platform::ui {
class DBGrid;
class SpeedButton;
struct DBGridColumn;
}

/// The base of every list window: a toolbar over a grid of the main table's rows, the user's
/// rights read at show, buttons and menu items kept in step with rows and rights, ordering by
/// a clicked column title, the filter dialog and the printed listing. The derived window
/// supplies the statements, the grid, and the handlers of B_Novo, B_Altera and B_Exclui.
class TF_EntryGrid5 : public FrameworkForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QWidget* Template_Panel1 = nullptr;
    ToolbarPanel* Panel_ToolBar = nullptr;
    platform::ui::SpeedButton* B_Novo = nullptr;
    platform::ui::SpeedButton* B_Altera = nullptr;
    platform::ui::SpeedButton* B_Exclui = nullptr;
    platform::ui::SpeedButton* B_Localiza = nullptr;
    platform::ui::SpeedButton* B_Pesquisa_Principal = nullptr;
    platform::ui::SpeedButton* B_Filtro = nullptr;
    platform::ui::SpeedButton* B_Print = nullptr;
    platform::ui::SpeedButton* B_Sair = nullptr;

    /// Alias "Data_Base", cached updates written by `UPD_MainTable`.
    platform::db::Query* const MainTable;
    platform::db::DataSource* const DS_MainTable;
    /// Empty here; the derived window supplies the three statements.
    platform::db::UpdateSql UPD_MainTable;
    /// The filter criteria kept from one use of the filter dialog to the next.
    platform::db::Query* const Q_Criterio_Filtro2;
    /// Placeholders that only make the cached criteria editable; never applied.
    platform::db::UpdateSql Upd_Criterio;

    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    platform::lang::LangComponent* siLang_F_EntryGrid5 = nullptr;

    /// The grid to print; set by the derived window.
    QPointer<platform::ui::DBGrid> Grid;

    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void FormDestroy(QObject* Sender);
    /// The Enter rule, list variant (only the classic grid is exempt; key preview off).
    void FormKeyPress(QObject* Sender, QChar& Key);
    /// Brings buttons and menu items in line with the rows and the rights; a derived window
    /// adds its own buttons after the base step.
    virtual void Ativa_Desativa_Botoes();
    /// Orders the query behind `grid` by the column's field (ascending).
    void CliqueTitulo(const platform::ui::DBGrid& grid, const platform::ui::DBGridColumn& Column);

    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender);
    void B_PrintClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void MainTableAfterOpen();
    void MainTableAfterPost();
    void MainTableAfterDelete();

    /// After a detail window closed or a row was deleted: reads the list again, so that the
    /// row just written and whatever other users wrote meanwhile show in the list's order, and
    /// stands on the row the user worked on (see Query::refresh), in view.
    void MostraRegistroAtual();

protected:
    // The user's rights on the window's rows, read when it shows.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

private:
    void buildToolbar();
    void buildMenu();
    void buildTranslations();
    void bindHandlers();

    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    EnterKeyRule enterRule_{{}};
};

#pragma once

#include <QPointer>

#include <array>
#include <functional>
#include <initializer_list>

#include "EnterKeyRule.h"
#include "FrameworkForm.h"
#include "TSavedObject.h"

class QAction;
class QMenu;
class ToolbarPanel;

namespace platform::db {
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

/// The base of every edit window: it edits the list window's current row in place and saves
/// through one protocol (post, apply inside the connection's transaction, commit hook, commit,
/// then clear the cache), deletes the same way, turns read-only for users without the update
/// right, and asks before unsaved changes are discarded on close.
class TF_DetailGrid5 : public FrameworkForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    ToolbarPanel* Panel_ToolBar = nullptr;
    platform::ui::SpeedButton* B_Novo = nullptr;
    platform::ui::SpeedButton* B_Grava = nullptr;
    platform::ui::SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    /// For a detail grid of a derived window, which binds the items and adds them to its grid.
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
    platform::lang::LangComponent* siLang_F_DetailGrid5 = nullptr;

    /// The list window's main table; never owned.
    QPointer<platform::db::Query> MainTable;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// The control focused when the window is shown.
    QPointer<QWidget> FirstTabField;
    /// Writes related data inside the save transaction; the argument is true when deleting.
    std::function<void(bool Deleting)> OnCommit;

    static constexpr int maxSavedObjects = 512;
    bool SaveObjectsNow = false;
    bool SaveObjectsIns = false;
    bool SaveObjectsUpd = false;
    bool SaveObjectsDel = false;
    /// What the read-only switch changed: entry 0 holds the show handler, 1 to 512 one component each.
    std::array<TSavedObject, maxSavedObjects + 1> SavedObjects;
    int SavedObjectsCount = 0;

    /// Opens the window modally on a new row of `MTable`.
    void NovoRegistro(platform::db::Query* MTable);
    /// Opens the window modally on the current row of `MTable`, read-only without the update right.
    void AlteraRegistro(platform::db::Query* MTable);
    /// Deletes the current row of `MTable`; asks first when `Pergunta`, otherwise `Retorno` is the answer (6 = yes).
    void ExcluiRegistro(platform::db::Query* MTable, bool Pergunta, int Retorno);
    /// Opens the window modally on the current row with saving and inserting disabled.
    void ConsultaRegistro(platform::db::Query* MTable);
    /// Saves the current row: post, apply, commit hook, commit; on failure rolls back and edits again.
    void Grava();
    void Novo();
    void Altera();
    /// Discards every cached change of the main table.
    void Cancela();
    /// Runs the focused data-aware control's exit handler once, its text already in the field.
    void ExecutaOnExit();
    /// Orders the query behind `grid` by the column's field (ascending).
    void CliqueTitulo(const platform::ui::DBGrid& grid, const platform::ui::DBGridColumn& Column);
    /// Components that only read (a history, a comparison) and so stay usable for a user
    /// without the update right: the read-only switch spares them as it spares Sair.
    void keepForReaders(std::initializer_list<QObject*> components);

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    /// The read-only switch, when an AlteraRegistro without the update right asked for it.
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    /// The Enter rule, detail variant (classic grid and multi-line text exempt).
    void FormKeyPress(QObject* Sender, QChar& Key);
    void B_NovoClick(QObject* Sender);
    void B_GravaClick(QObject* Sender);
    void B_SairClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    /// Posts, with their checks, the rows typed in the window's detail grids; runs before the
    /// window's row is saved, so that nothing typed is lost.
    virtual void postDetails() {}
    /// Whether a detail grid holds a row typed and not yet posted.
    virtual bool detailsChanged() const { return false; }
    /// Gives up the rows typed and not yet posted in the detail grids.
    virtual void cancelDetails() {}

private:
    void buildToolbar();
    void buildMenus();
    void buildTranslations();
    void bindHandlers();
    void readPermissions();
    void undoReadOnlySwitch();
    /// Stores and switches one component; false when it is of no switched class.
    bool switchToReadOnly(QObject* component);
    /// A text longer than its column is refused naming the control's caption.
    void refuseTooLongTexts();
    /// Runs `steps` inside the connection's transaction (joined when active); on failure rolls
    /// back, runs `recover` and lets the error go on; after success clears the update cache.
    void saveProtocol(const std::function<void()>& steps, const std::function<void()>& recover);
    /// Remembers the row as the window shows it once its show step has applied the window's
    /// rules (a null shown as 0, a field a switched-off option clears), and again after each save.
    void rememberShownRow();
    /// Whether the user changed the row: a row being edited counts as changed only where it
    /// differs from what the window showed, so a rule's own write asks no question on close.
    bool rowChangedByUser() const;

    EnterKeyRule enterRule_{{.multiLineText = true}};
    QStringList shownRow_;
    QList<QPointer<QObject>> readerComponents_;
};

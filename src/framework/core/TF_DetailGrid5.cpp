/*
 * Runs a modal window that edits one row of a query the caller passes in. The opening methods set
 * MainTable, bring the row into the needed state, run exec() and cancel an edit left open. Saving
 * goes through ExecutaOnExit, which brings in the focused control's text, and Grava, whose
 * saveProtocol wraps the work in a transaction; closing passes through FormClose, which asks about
 * unsaved changes. Two pieces of state link the steps: the SaveObjects flags with SavedObjects for
 * the read-only switch, and shownRow_ as the baseline for changes.
 */
#include "TF_DetailGrid5.h"

#include <QMenu>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "DataAwareControl.h"
#include "EAbort.h"
#include "KeypadEnter.h"
#include "Database.h"
#include "LangComponent.h"
#include "MessageDlg.h"
#include "PermissionFlags.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TextSizeCheck.h"
#include "TitleClickOrder.h"
#include "ToolbarPanel.h"
#include "U_VELKO.h"

using platform::db::DataSetState;
using platform::lang::Translations;
using platform::ui::addClickItem;

namespace {

const QString speedButtonClass = QStringLiteral("TSpeedButton");
const QString menuItemClass = QStringLiteral("TMenuItem");
const QString gridClass = QStringLiteral("TDBGrid");

/// The class the read-only switch knows a component by; exact classes only, a derived class
/// does not match.
QString switchedClassOf(const QObject* component)
{
    const QMetaObject* meta = component->metaObject();
    if (meta == &platform::ui::SpeedButton::staticMetaObject)
        return speedButtonClass;
    if (meta == &QAction::staticMetaObject)
        return menuItemClass;
    if (meta == &platform::ui::DBGrid::staticMetaObject)
        return gridClass;
    // Tells switchToReadOnly to leave the component as it is.
    return {};
}

// A null table counts as not editing, so callers need no test of their own.
bool isEditing(const platform::db::Query* table)
{
    return table && (table->state() == DataSetState::Insert || table->state() == DataSetState::Edit);
}

/// Runs an undo step of a failed save; its own failure must not hide the error being reported.
void undoQuietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : FrameworkForm(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    // A single border with the system menu and minimise icons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(525, 347);
    // The toolbar comes first because buildMenus hands its buttons to the menu items that click
    // them.
    buildToolbar();
    buildMenus();
    buildTranslations();
    bindHandlers();
    setKeyPreview(true);
    FormCreate(this);
}

void TF_DetailGrid5::buildToolbar()
{
    Panel_ToolBar = new ToolbarPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                      QStringLiteral("Gravar e inserir um registro"), ToolbarGlyph::Novo);
    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                                       ToolbarGlyph::Grava);
    Panel_ToolBar->addDivider();
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                                      ToolbarGlyph::Sair);
}

void TF_DetailGrid5::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addClickItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = addClickItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                          B_Grava);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Sair1 = addClickItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    // The shortcuts work while the menu is closed.
    addActions(PopupMenu1->actions());
    setPopupMenu(PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const auto item = [this](const QString& name, const QString& caption, const QKeySequence& shortcut) {
        QAction* action = PopupMenu2->addAction(caption);
        action->setObjectName(name);
        action->setShortcuts(platform::ui::withKeypadEnter(shortcut));
        // Insert is also the shortcut of Novo1. This context limits the keys of these items to the
        // widget they are added to and its children, instead of the whole window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return action;
    };
    Adiciona1 = item(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = item(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = item(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TF_DetailGrid5::buildTranslations()
{
    siLang_F_DetailGrid5 = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_DetailGrid5"));
    // Each row gives one caption, in Portuguese, Spanish and English, to all components it lists,
    // so a button and its menu item stay alike. The strings are the object names set in
    // buildToolbar and buildMenus; rename them together.
    const struct {
        QStringList components;
        Translations caption;
    } captions[] = {
        {{"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"}},
        {{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
        {{"Adiciona1"}, {"&Adiciona", "&Añade", "&Adds"}},
        {{"Exclui1"}, {"&Exclui", "&Borra", "&Delete"}},
        {{"B_Grava", "Grava1"}, {"&Grava", "&Graba", "&Save"}},
        {{"Modifica1"}, {"&Modifica", "&Modifica", "&Modify"}},
    };
    for (const auto& row : captions)
        for (const QString& component : row.components)
            siLang_F_DetailGrid5->setCaption(component, row.caption);
    // ExcluiRegistro asks IDS_0 and FormClose asks IDS_1. The %1 of IDS_2 is filled with the
    // field's caption in refuseTooLongTexts, so each language must keep it.
    siLang_F_DetailGrid5->setText(QStringLiteral("IDS_0"),
                                  {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_DetailGrid5->setText(QStringLiteral("IDS_1"), {"Dados alterados. Deseja gravar o registro?",
                                                            "Desea gravar el registro?", "Do you save record?"});
    siLang_F_DetailGrid5->setText(QStringLiteral("IDS_2"), {"Valor informado excede o tamanho máximo do campo \"%1\".",
                                                            "El valor informado excede el tamaño máximo del campo \"%1\".",
                                                            "The value entered exceeds the maximum size of the field \"%1\"."});
    siLang_F_DetailGrid5->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
}

void TF_DetailGrid5::bindHandlers()
{
    // The form events are plain function members: FormActivate can take OnShow away for a
    // read-only window and undoReadOnlySwitch can put it back.
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    bindClick(B_Novo, [this] { B_NovoClick(B_Novo); });
    bindClick(B_Grava, [this] { B_GravaClick(B_Grava); });
    bindClick(B_Sair, [this] { B_SairClick(B_Sair); });
}

void TF_DetailGrid5::FormCreate(QObject*)
{
    // Grava and ExcluiRegistro call OnCommit without a test. An empty std::function would throw
    // there and roll the save back, hence a callback that does nothing.
    OnCommit = [](bool) {};
    FirstTabField = nullptr;
}

void TF_DetailGrid5::readPermissions()
{
    // Read again at each opening for a new or changed row, so altered rights count from the next
    // call.
    const PermissionFlags rights = PermissionFlags::read();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(platform::db::Query* MTable)
{
    MainTable = MTable;
    readPermissions();
    undoReadOnlySwitch();
    // With SaveObjectsNow false, FormActivate returns at once and the window for a new row stays
    // editable.
    SaveObjectsNow = SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
    Novo();
    exec();
    // exec() returns after the window has closed. A row still open here was not saved, for example
    // the blank one left after B_Novo and then B_Sair, and is discarded.
    if (isEditing(MainTable))
        MainTable->cancel();
}

void TF_DetailGrid5::AlteraRegistro(platform::db::Query* MTable)
{
    MainTable = MTable;
    readPermissions();
    // A reused window starts from its own state, not from the previous call's read-only switch.
    undoReadOnlySwitch();
    // A missing update right makes the whole window read-only; the other two flags only steer the
    // grid menu. With NO_Update true and NO_Insert false, Modifica1 ends disabled but Adiciona1
    // enabled.
    SaveObjectsNow = SaveObjectsUpd = NO_Update;
    SaveObjectsIns = NO_Insert;
    SaveObjectsDel = NO_Delete;
    Altera();
    exec();
    if (isEditing(MainTable))
        MainTable->cancel();
}

void TF_DetailGrid5::ExcluiRegistro(platform::db::Query* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = platform::ui::MessageDlg(siLang_F_DetailGrid5->text(QStringLiteral("IDS_0")),
                                           platform::ui::MsgDlgType::Confirmation, platform::ui::mbYes | platform::ui::mbNo,
                                           siLang_F_DetailGrid5, this);
    // Without the question, the caller's Retorno is the answer: Pergunta false with mrYes deletes
    // at once, and other values do nothing. MainTable changes only after this test, so a refusal
    // keeps the earlier table.
    if (Retorno != platform::ui::mrYes)
        return;
    MainTable = MTable;
    saveProtocol(
        [this] {
            // OnCommit runs before the commit, here with true for a deletion and in Grava with
            // false. If it throws, the row change is rolled back too.
            MainTable->remove();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(platform::db::Query* MTable)
{
    MainTable = MTable;
    // Buttons and menu actions share no enabling base class, so both go through the "enabled"
    // property. The actions must be disabled as well, or Insert and Ctrl+S would still work.
    QObject* const locked[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool enabled[std::size(locked)];
    for (std::size_t i = 0; i < std::size(locked); ++i) {
        enabled[i] = locked[i]->property("enabled").toBool();
        locked[i]->setProperty("enabled", false);
    }
    exec();
    // Puts back the state found before, not simply true, so a button that was already disabled
    // stays disabled.
    for (std::size_t i = 0; i < std::size(locked); ++i)
        locked[i]->setProperty("enabled", enabled[i]);
}

void TF_DetailGrid5::Grava()
{
    // Both calls run before saveProtocol: if one throws, no transaction has been started here and
    // the main row has not been posted.
    refuseTooLongTexts();
    postDetails();
    // Taken before the post, which ends the Insert state; the recovery step could no longer tell a
    // new row from an edited one.
    const bool inserting = MainTable->state() == DataSetState::Insert;
    saveProtocol(
        [this] {
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        // The user corrects the row and saves again; a new row stays new.
        [this, inserting] {
            if (inserting)
                MainTable->resumeInsert();
            else
                MainTable->edit();
        });
}

void TF_DetailGrid5::refuseTooLongTexts()
{
    // The database would refuse it without saying which field.
    const QWidget* control = platform::ui::TextSizeCheck::firstTooLong(*this);
    if (!control)
        return;
    platform::ui::MessageDlg(
        siLang_F_DetailGrid5->text(QStringLiteral("IDS_2")).arg(platform::ui::TextSizeCheck::captionOf(*control)),
        platform::ui::MsgDlgType::Error, platform::ui::mbOK, siLang_F_DetailGrid5, this);
    // Leaves by exception, so Grava posts nothing and B_GravaClick does not reach close().
    platform::ui::Abort();
}

void TF_DetailGrid5::saveProtocol(const std::function<void()>& steps, const std::function<void()>& recover)
{
    platform::db::Database& database = MainTable->database();
    // A transaction that is already open is joined, not nested, and is then also committed or
    // rolled back here.
    if (!database.inTransaction())
        database.startTransaction();
    try {
        steps();
        // Tested again because a step, such as the OnCommit callback, may have ended the
        // transaction itself.
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        // Rollback comes before recovery, so the row is reopened after the database work is
        // undone. Each has its own undoQuietly, so a failing rollback does not skip the recovery.
        undoQuietly([&] {
            if (database.inTransaction())
                database.rollback();
        });
        undoQuietly(recover);
        throw;
    }
    // Done only after the commit: had the commit failed, the cached changes would still be pending
    // for another try.
    MainTable->commitUpdates();
    // The saved values become the new baseline, so closing right after a save compares with them.
    rememberShownRow();
}

void TF_DetailGrid5::Novo() { MainTable->append(); }

void TF_DetailGrid5::Altera()
{
    // As the platform's datasets do, editing an empty table starts a new row.
    if (MainTable->isEmpty())
        MainTable->append();
    else
        MainTable->edit();
}

void TF_DetailGrid5::Cancela()
{
    // The details are cancelled first, while the main row they belong to is still in place.
    cancelDetails();
    MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // The exit handler may destroy the control. The QPointer then turns null, and the scope guard
    // below touches nothing.
    const QPointer<QWidget> active = focusWidget();
    auto* control = dynamic_cast<platform::ui::DataAwareControl*>(active.data());
    // A typed text the field refuses stops here, before anything is saved; the edit keeps the focus.
    if (control)
        control->commitPending();
    std::function<void(QWidget*)> handler;
    // The handler is taken out so that losing the focus below does not run it. It is called once,
    // directly, and its exception reaches the caller and stops the save.
    if (control)
        std::swap(handler, control->onExit);
    // Runs on each way out, exceptions included: the control gets its handler back and, if it can
    // still take it, the focus.
    const auto giveBack = qScopeGuard([&] {
        if (!active)
            return;
        if (control)
            control->onExit = handler;
        if (canFocus(active))
            active->setFocus();
    });
    clearActiveControl();
    if (handler)
        handler(active);
}

void TF_DetailGrid5::CliqueTitulo(const platform::ui::DBGrid& grid, const platform::ui::DBGridColumn& Column)
{
    // A click on a grid without a dataset is ignored.
    if (platform::db::Query* query = grid.dataSet())
        TitleClickOrder::apply(*query, Column.fieldName, TitleClickOrder::WhereMarker::WhenNoOrderByYet);
}

void TF_DetailGrid5::FormShow(QObject*)
{
    // FirstTabField may be null, which canFocus answers with false; the focus then stays where Qt
    // put it.
    if (canFocus(FirstTabField))
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate(QObject*)
{
    if (!SaveObjectsNow)
        return;
    // Entry 0 is reserved for the OnShow handler, so components start at index 1. The explicit
    // null is needed because a moved-from std::function has no defined value.
    SavedObjects[0].OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjectsCount = 1;
    // The count stops at maxSavedObjects + 1. The valid entries are thus 0 to maxSavedObjects,
    // just what undoReadOnlySwitch visits.
    for (QObject* component : findChildren<QObject*>())
        if (switchToReadOnly(component) && SavedObjectsCount <= maxSavedObjects)
            ++SavedObjectsCount;
    // Cleared after the loop, since switchToReadOnly reads the flags. Left set, the next
    // activation, say after a message box, would record the disabled states as the original ones.
    SaveObjectsNow = SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
}

void TF_DetailGrid5::keepForReaders(std::initializer_list<QObject*> components)
{
    // Adds to the components of earlier calls. It has no effect on a switch already made, so call
    // it before the window is activated.
    for (QObject* component : components)
        readerComponents_ << component;
}

bool TF_DetailGrid5::switchToReadOnly(QObject* component)
{
    // Components are the window's named objects; Qt's own inner objects carry no name.
    const QString name = component->objectName();
    const QString switchedClass = switchedClassOf(component);
    // B_Sair and Sair1 stay enabled so that a read-only window can still be closed.
    if (name.isEmpty() || switchedClass.isEmpty() || name == QLatin1String("B_Sair") || name == QLatin1String("Sair1")
        || readerComponents_.contains(component))
        return false;
    // Past the last entry a component is still switched, so a read-only window never saves.
    TSavedObject spare;
    TSavedObject& entry = SavedObjectsCount <= maxSavedObjects ? SavedObjects[SavedObjectsCount] : spare;
    entry = TSavedObject{};
    entry.SavedObject = component;
    entry.SavedClass = switchedClass;
    // A grid becomes read-only instead of disabled, so its rows can still be scrolled and
    // selected.
    if (switchedClass == gridClass) {
        auto* grid = static_cast<platform::ui::DBGrid*>(component);
        entry.ReadOnly = grid->isReadOnly();
        grid->setReadOnly(true);
        return true;
    }
    entry.Enabled = component->property("enabled").toBool();
    component->setProperty("enabled", false);
    // These three grid menu items follow their own right instead of staying disabled with the
    // rest.
    if (name == QLatin1String("Adiciona1"))
        component->setProperty("enabled", !SaveObjectsIns);
    else if (name == QLatin1String("Modifica1"))
        component->setProperty("enabled", !SaveObjectsUpd);
    else if (name == QLatin1String("Exclui1"))
        component->setProperty("enabled", !SaveObjectsDel);
    return true;
}

void TF_DetailGrid5::undoReadOnlySwitch()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& entry = SavedObjects[i];
        if (i == 0) {
            OnShow = entry.OnShow;
            continue;
        }
        // The component may have been destroyed since the switch; its QPointer is then null.
        if (!entry.SavedObject)
            continue;
        if (entry.SavedClass == gridClass)
            static_cast<platform::ui::DBGrid*>(entry.SavedObject.data())->setReadOnly(entry.ReadOnly);
        else
            entry.SavedObject->setProperty("enabled", entry.Enabled);
    }
    // Makes a second call do nothing, so an old OnShow cannot replace a handler set later.
    SavedObjectsCount = 0;
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& Action)
{
    // Without the update right the window closes with no question.
    if (!MainTable || NO_Update)
        return;
    // Must precede the checks below, or text still in the focused control would be missed. If the
    // control refuses it, the exception reaches FrameworkForm::done, which keeps the window open.
    if (isEditing(MainTable))
        ExecutaOnExit();
    // The main row counts only with cached updates: either as changes posted but not yet applied,
    // or as an open edit the user changed. Details are checked in either case.
    const bool rowChanged = MainTable->cachedUpdates() && (MainTable->updatesPending() || rowChangedByUser());
    if (!rowChanged && !detailsChanged())
        return;
    switch (platform::ui::MessageDlg(siLang_F_DetailGrid5->text(QStringLiteral("IDS_1")),
                                     platform::ui::MsgDlgType::Confirmation,
                                     platform::ui::mbYes | platform::ui::mbNo | platform::ui::mbCancel, siLang_F_DetailGrid5,
                                     this)) {
    // If the save throws, FrameworkForm::done treats the close as refused, as it does for Cancel,
    // and the window stays open.
    case platform::ui::mrYes: Grava(); break;
    case platform::ui::mrNo: Cancela(); break;
    default: Action = TCloseAction::caNone; break;
    }
}

void TF_DetailGrid5::rememberShownRow()
{
    // Cleared first, so an inactive table leaves an empty snapshot instead of the previous row.
    shownRow_.clear();
    if (!MainTable || !MainTable->active())
        return;
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        shownRow_ << MainTable->field(i).asString();
}

bool TF_DetailGrid5::rowChangedByUser() const
{
    if (!DataSetAlterado(MainTable))
        return false;
    // Only an edited row with a matching snapshot can be compared; in other cases, such as a new
    // row, the answer of DataSetAlterado stands.
    if (MainTable->state() != DataSetState::Edit || shownRow_.size() != MainTable->fieldCount())
        return true;
    // Compares texts, so a field changed from 10 to 12 and back to 10 does not count as a change.
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        if (MainTable->field(i).asString() != shownRow_[i])
            return true;
    return false;
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    // The base class runs OnShow first, so values that handler fills in belong to the snapshot and
    // are not taken for the user's changes.
    FrameworkForm::showEvent(event);
    // A spontaneous show, such as restoring a minimised window, keeps the old snapshot; a new one
    // would hide edits already made.
    if (!event->spontaneous())
        rememberShownRow();
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key) { enterRule_.apply(*this, Key); }

void TF_DetailGrid5::B_NovoClick(QObject*)
{
    // An exception in this call or in Grava ends the click, so no new row is started over an
    // unsaved one.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible and gets no show event, so the handler is called by hand,
    // which also puts the focus back on the first field.
    if (OnShow)
        OnShow(B_Novo);
    rememberShownRow();
}

void TF_DetailGrid5::B_GravaClick(QObject*)
{
    ExecutaOnExit();
    Grava();
    // The close still passes through FormClose, which compares with the baseline the save has just
    // set.
    close();
}

// Saves nothing itself; FormClose asks about open changes and can keep the window open.
void TF_DetailGrid5::B_SairClick(QObject*) { close(); }

/*
 * Runs a list window over one cached-update query. The constructor connects the query with its
 * update object and data source, then builds the toolbar, the popup menu, the texts and the
 * handlers, in that order. Showing the window opens the kept filter criteria, reads the user's
 * rights and opens the main table. Its open, post and delete events all end in
 * Ativa_Desativa_Botoes, which works out the state of buttons and menu items from rows and rights.
 * The filter dialog gets a copy of the criteria, and its changes come back only when it was
 * confirmed.
 */
#include "TF_EntryGrid5.h"

#include <QCoreApplication>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "LangComponent.h"
#include "LangDispatcher.h"
#include "PermissionFlags.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_FiltroGlobal2.h"
#include "TF_Listagem5.h"
#include "TitleClickOrder.h"
#include "ToolbarPanel.h"

using platform::db::Query;
using platform::lang::Translations;
using platform::ui::addClickItem;

namespace {

/// Replaces the rows of `target` (reopened empty) by copies of the rows of `source`, field by position.
void copyCriteria(Query& source, Query& target)
{
    // The rows are appended to whatever the reopened target returns, so this is a true replacement
    // only while the target's own statement yields no rows.
    target.close();
    target.open();
    for (int row = 0; row < source.recordCount(); ++row) {
        // The loop moves the source's own cursor, which is left on the last row afterwards. An
        // empty source leaves the target open and without copies.
        source.moveTo(row);
        target.append();
        // Both queries need the same fields in the same order: a column inserted in only one of
        // the two statements would shift every value after it.
        for (int i = 0; i < source.fieldCount(); ++i)
            target.field(i).setValue(source.field(i).value());
        target.post();
    }
}

/// A hidden button keeps its enabled state: only visible ones follow the rows.
void enableIfShown(QWidget* button, bool enabled)
{
    // isHidden asks whether the button itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and the update would then be skipped for every button.
    if (!button->isHidden())
        button->setEnabled(enabled);
}

} // namespace

// Members are initialised in the order the header declares them, so MainTable already exists when
// DS_MainTable receives it. Both queries and the data source are children of the window, which
// deletes them.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : FrameworkForm(parent),
      MainTable(new Query(QStringLiteral("Data_Base"), this)),
      DS_MainTable(new platform::db::DataSource(MainTable, this)),
      Q_Criterio_Filtro2(new Query(QStringLiteral("Data_base"), this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    resize(619, 323);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(&UPD_MainTable);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setSql(TF_FiltroGlobal2::criteriaTemplate());
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->setUpdateObject(&Upd_Criterio);

    // The toolbar comes first because buildMenu hands the button pointers to its items and
    // bindHandlers binds the same pointers; before buildToolbar they are null.
    buildToolbar();
    buildMenu();
    buildTranslations();
    bindHandlers();
}

// FormDestroy runs here, while the members are still alive: the main table closes before
// UPD_MainTable goes away. The query object itself is deleted later, by the base class, as a child
// of the window.
TF_EntryGrid5::~TF_EntryGrid5() { FormDestroy(this); }

void TF_EntryGrid5::buildToolbar()
{
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Template_Panel1->setFixedHeight(41);
    Panel_ToolBar = new ToolbarPanel(Template_Panel1);
    auto* templateLayout = new QVBoxLayout(Template_Panel1);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->addWidget(Panel_ToolBar);
    templateLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Template_Panel1);

    Panel_ToolBar->addDivider(5);
    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"),
                                      ToolbarGlyph::Novo);
    B_Altera = Panel_ToolBar->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                        QStringLiteral("Altera o registro corrente"), ToolbarGlyph::Altera);
    B_Exclui = Panel_ToolBar->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                        QStringLiteral("Exclui o registro corrente"), ToolbarGlyph::Exclui);
    Panel_ToolBar->addDivider();
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                          QStringLiteral("Localiza um registro"), ToolbarGlyph::Localiza);
    B_Pesquisa_Principal = Panel_ToolBar->addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                                    QStringLiteral("Localiza um registro"), ToolbarGlyph::Pesquisa);
    // The button starts hidden and gets no click handler, menu item or translated caption in this
    // class, so a window that shows it must supply what it needs of these.
    B_Pesquisa_Principal->hide();
    B_Filtro = Panel_ToolBar->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"),
                                        ToolbarGlyph::Filtro);
    B_Print = Panel_ToolBar->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime relatório de conferência"), ToolbarGlyph::Imprime);
    Panel_ToolBar->addDivider();
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                                      ToolbarGlyph::Sair);
}

// Each item is tied to a toolbar button and acts by clicking it, so binding the button again
// changes the menu item and its shortcut too.
void TF_EntryGrid5::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addClickItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = addClickItem(PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                           QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = addClickItem(PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Filtro1 = addClickItem(PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F),
                           B_Filtro);
    Imprime1 = addClickItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Sair1 = addClickItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    // The shortcuts work while the menu is closed.
    addActions(PopupMenu1->actions());
    setPopupMenu(PopupMenu1);
}

// Components are addressed by object name, so a name here must match the one given in buildToolbar
// or buildMenu. Each caption row lists Portuguese, Spanish and English in that order, and pairs a
// button with its menu item so that both read the same.
void TF_EntryGrid5::buildTranslations()
{
    siLang_F_EntryGrid5 = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_EntryGrid5"));
    const struct {
        QStringList components;
        Translations caption;
    } captions[] = {
        {{"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"}},
        {{"B_Altera", "Altera1"}, {"&Altera", "&Edita", "&Edit"}},
        {{"B_Exclui", "Exclui1"}, {"&Exclui", "&Borra", "&Delete"}},
        {{"B_Localiza"}, {"&Localiza", "En&contra", "&Find"}},
        {{"B_Filtro", "Filtro1"}, {"&Filtro", "&Filtro", "&Filter"}},
        {{"B_Print", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"}},
        {{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
    };
    for (const auto& row : captions)
        for (const QString& component : row.components)
            siLang_F_EntryGrid5->setCaption(component, row.caption);
    siLang_F_EntryGrid5->setText(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});

    platform::lang::MessageTexts portuguese;
    portuguese.confirmation = QStringLiteral("Confirmação");
    portuguese.error = QStringLiteral("Erro");
    portuguese.information = QStringLiteral("Informação");
    portuguese.warning = QStringLiteral("Advertência");
    portuguese.yes = QStringLiteral("&Sim");
    portuguese.no = QStringLiteral("&Não");
    portuguese.cancel = QStringLiteral("Cancela");
    portuguese.abort = QStringLiteral("&Aborta");
    siLang_F_EntryGrid5->setMessageTexts(platform::lang::LangDispatcher::Portuguese, portuguese);
    platform::lang::MessageTexts spanish;
    spanish.error = QStringLiteral("Error");
    spanish.information = QStringLiteral("Informacíon");
    spanish.yes = QStringLiteral("&Si");
    spanish.no = QStringLiteral("&No");
    spanish.cancel = QStringLiteral("Cancela");
    siLang_F_EntryGrid5->setMessageTexts(platform::lang::LangDispatcher::Spanish, spanish);
    siLang_F_EntryGrid5->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
}

// The click methods are not virtual: a derived window changes a click by binding the button again,
// not by declaring a method of the same name. B_Novo is left unbound here, and B_Altera and
// B_Exclui lead to empty bodies. A window that assigns its own OnShow, OnClose or OnKeyPress
// replaces the base step and has to call it itself.
void TF_EntryGrid5::bindHandlers()
{
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    MainTable->afterOpen = [this](Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](Query&) { MainTableAfterDelete(); };
    bindClick(B_Altera, [this] { B_AlteraClick(B_Altera); });
    bindClick(B_Exclui, [this] { B_ExcluiClick(B_Exclui); });
    bindClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
    bindClick(B_Filtro, [this] { B_FiltroClick(B_Filtro); });
    bindClick(B_Print, [this] { B_PrintClick(B_Print); });
    bindClick(B_Sair, [this] { B_SairClick(B_Sair); });
}

void TF_EntryGrid5::FormShow(QObject*)
{
    Q_Criterio_Filtro2->open();
    // Handles pending events, painting among them, so that the window can appear before the main
    // query runs.
    QCoreApplication::processEvents();
    // The rights must be read before the main table opens, because its afterOpen handler already
    // uses them to set the buttons.
    const PermissionFlags rights = PermissionFlags::read();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable->open();
    // Also covers a table that was open before the window was shown, for which afterOpen may not
    // run.
    Ativa_Desativa_Botoes();
}

// The criteria last only as long as the window stays open: the next show opens the query again and
// starts from what its statement returns.
void TF_EntryGrid5::FormClose(QObject*, TCloseAction&) { Q_Criterio_Filtro2->close(); }

void TF_EntryGrid5::FormDestroy(QObject*) { MainTable->close(); }

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) { enterRule_.apply(*this, Key); }

// Inserting depends on the right alone, since an empty list must still accept its first row.
// NO_Update disables nothing here, because the detail window opens read-only for a user without
// that right. With rows present and NO_Delete true, for example, B_Altera and B_Print are enabled
// while B_Exclui and Exclui1 are disabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRows = !MainTable->isEmpty();
    enableIfShown(B_Altera, hasRows);
    enableIfShown(B_Print, hasRows);
    enableIfShown(B_Exclui, hasRows && !NO_Delete);
    // The items copy the state of their buttons, so this has to follow the button updates. The
    // item of a hidden button takes whatever state that button last had.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(const platform::ui::DBGrid& grid, const platform::ui::DBGridColumn& Column)
{
    // A grid without a data set ignores the click. WhenAbsent adds the WHERE marker only to a
    // statement that has none.
    if (Query* query = grid.dataSet())
        TitleClickOrder::apply(*query, Column.fieldName, TitleClickOrder::WhereMarker::WhenAbsent);
}

void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { clearActiveControl(); }

void TF_EntryGrid5::MostraRegistroAtual()
{
    // A row still being edited or not yet stored is left to the detail window that has it.
    if (MainTable->state() == platform::db::DataSetState::Browse && MainTable->updatesPending())
        return;
    // A closed table is opened and a browsing one is read again. In an edit or insert state
    // neither happens, so the row in progress is kept and only the buttons are brought up to date.
    if (MainTable->state() == platform::db::DataSetState::Inactive)
        MainTable->open();
    else if (MainTable->state() == platform::db::DataSetState::Browse)
        MainTable->refresh();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    // The pointer deletes the dialog on return even though the window is its parent; Qt then takes
    // it off the parent's child list, so it is not deleted twice. F_FiltroGlobal2 is a QPointer
    // and becomes null at that moment.
    const std::unique_ptr<TF_FiltroGlobal2> dialog(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = dialog.get();
    // The dialog edits its own copy, filled before it runs, so leaving it without OK keeps the
    // criteria of the previous use.
    copyCriteria(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(MainTable);
    if (dialog->OK)
        copyCriteria(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(QObject*)
{
    // Without a grid from the derived window there is nothing to list, and the click does nothing.
    if (!Grid)
        return;
    // The report exists only during this call, so nothing may hold on to it once preview returns.
    TF_Listagem5 listing;
    listing.CriaRelatorio(*Grid);
    listing.QRLabel1->caption = siLang_F_EntryGrid5->text(QStringLiteral("IDS_0")) + windowTitle();
    listing.preview(this);
}

void TF_EntryGrid5::B_SairClick(QObject*) { close(); }

// Opening, posting and deleting can each change whether the table is empty: posting the first row
// enables B_Altera and B_Print, deleting the last one disables them. The call is virtual, so a
// derived window's own buttons follow as well.
void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

/*
 * Builds the window the lookup dialogs share and runs it modally with its own event loop.
 * ShowModal shows the window first, then calls the derived FormShow, and waits only if the dialog
 * is still open; hideEvent ends that wait through modalLoop_. The OK and cancel menu items click
 * the toolbar buttons, so both routes end in done(), while the search items call the derived
 * search().
 */
#include "LookupDialog.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QVBoxLayout>

#include "BusyCursor.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "Guard.h"
#include "MenuShortcuts.h"
#include "Query.h"
#include "SpeedButton.h"
#include "ToolbarPanel.h"

using platform::ui::guarded;

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    return item;
}

} // namespace

// Members are initialised in the order the header declares them: Query must stay ahead of
// DataSource1, Panel_ToolBar ahead of its buttons, and each menu ahead of the items made in it.
LookupDialog::LookupDialog(QWidget* parent, const QString& gridName, const QString& searchItemCaption,
                           const QString& localizarItemCaption)
    : QDialog(parent),
      Query(new platform::db::Query(QStringLiteral("Data_Base"), this)),
      DataSource1(new platform::db::DataSource(Query, this)),
      Panel_ToolBar(new ToolbarPanel(this, QStringLiteral("ToolBar2"))),
      B_OK(Panel_ToolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), ToolbarGlyph::OK)),
      B_Cancela(Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), ToolbarGlyph::Cancela)),
      PopupMenu1(new QMenu(this)),
      Pesquisar1(addItem(PopupMenu1, "Pesquisar1", searchItemCaption, Qt::Key_F3)),
      OK1(nullptr),
      Cancela1(nullptr),
      PopupMenu2(new QMenu(this)),
      Localizar1(addItem(PopupMenu2, "Localizar1", localizarItemCaption, Qt::Key_Return)),
      grid_(new platform::ui::DBGrid(this)),
      body_(new QVBoxLayout(this)),
      shortcuts_(new MenuShortcuts(this))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addSeparator();
    // Enter is also the shortcut of Localizar1. The two do not clash, because MenuShortcuts tries
    // the menu of the pressed control before the one of the window.
    OK1 = addItem(PopupMenu1, "OK1", QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 = addItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"), Qt::Key_Escape);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    grid_->setObjectName(gridName);
    grid_->setDataSource(DataSource1);
    grid_->setReadOnly(true);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    body_->addWidget(Panel_ToolBar);
    body_->addWidget(grid_, 1);

    shortcuts_->assign(this, PopupMenu1);
    connect(B_OK, &QAbstractButton::clicked, this, guarded([this](auto&&...) { B_OKClick(); }));
    connect(B_Cancela, &QAbstractButton::clicked, this, guarded([this](auto&&...) { B_CancelaClick(); }));
    connect(Pesquisar1, &QAction::triggered, this, guarded([this](auto&&...) { Pesquisar1Click(); }));
    connect(OK1, &QAction::triggered, this, guarded([this](auto&&...) { OK1Click(); }));
    connect(Cancela1, &QAction::triggered, this, guarded([this](auto&&...) { Cancela1Click(); }));
    connect(Localizar1, &QAction::triggered, this, guarded([this](auto&&...) { Localizar1Click(); }));
}

void LookupDialog::B_OKClick() { done(Accepted); }

void LookupDialog::B_CancelaClick() { done(Rejected); }

void LookupDialog::Pesquisar1Click() { search(); }

void LookupDialog::OK1Click() { B_OK->click(); }

void LookupDialog::Cancela1Click() { B_Cancela->click(); }

void LookupDialog::Localizar1Click()
{
    search();
    // From the grid the next Enter climbs to PopupMenu1 and accepts the row; from the search
    // control it would search again.
    grid_->setFocus();
}

void LookupDialog::setSearchMenuOwner(QWidget* owner) { shortcuts_->assign(owner, PopupMenu2); }

void LookupDialog::reopenWith(const QStringList& lines)
{
    platform::ui::BusyCursor busy;
    Query->setSql(lines);
    Query->open();
}

int LookupDialog::ShowModal()
{
    // Drops the result of an earlier run, so a window hidden without done() counts as cancelled.
    setResult(Rejected);
    setWindowModality(Qt::ApplicationModal);
    // Called on each run, since derived constructors add their controls after this base
    // constructor has finished.
    shortcuts_->watch();
    show();
    try {
        FormShow();
    } catch (...) {
        // Without this a failed show step would leave an application-modal window on screen with
        // nobody waiting for it.
        reject();
        throw;
    }
    // The show step may have closed the dialog already (a search that finds one row accepts it);
    // then there is nothing to wait for.
    if (isVisible()) {
        QEventLoop loop;
        // The loop lives on the stack, so the pointer is valid only while exec runs and is cleared
        // straight after.
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        modalLoop_ = nullptr;
    }
    return result();
}

void LookupDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising also sends a hide event, but isVisible() stays true then and the wait goes on.
    if (modalLoop_ && !isVisible())
        modalLoop_->quit();
}

#pragma once

#include <QDialog>
#include <QStringList>

class MenuShortcuts;
class QAction;
class QEventLoop;
class QMenu;
class QVBoxLayout;
class ToolbarPanel;

namespace platform::db {
class DataSource;
class Query;
} // namespace platform::db

namespace platform::ui {
class DBGrid;
class SpeedButton;
} // namespace platform::ui

/// What the lookup dialogs share: the query on "Data_Base" shown in a read-only grid, the
/// toolbar with OK and Cancela, the window menu (search, OK, cancel), the search menu, and a
/// modal run whose show step may already settle the result.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    platform::db::Query* Query;
    platform::db::DataSource* DataSource1;
    ToolbarPanel* Panel_ToolBar;
    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    /// Closes the dialog with the modal result OK.
    void B_OKClick();
    /// Closes the dialog with the modal result Cancel.
    void B_CancelaClick();
    /// Runs the search, as a click on the search button does (also while that button is disabled).
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    /// Runs the search, then moves the focus to the grid.
    void Localizar1Click();

    /// Shows the dialog modally, runs its show step and waits until it closes; returns the result.
    int ShowModal();
    /// The show step of the dialog.
    virtual void FormShow() = 0;

protected:
    LookupDialog(QWidget* parent, const QString& gridName, const QString& searchItemCaption,
                 const QString& localizarItemCaption);

    platform::ui::DBGrid* grid() const { return grid_; }
    /// The window's column of panels: the toolbar first, the grid last.
    QVBoxLayout* body() const { return body_; }
    /// Makes `PopupMenu2` the menu of `owner` (the search box or the whole search panel).
    void setSearchMenuOwner(QWidget* owner);
    /// Replaces the statement by `lines` and opens it under the busy cursor.
    void reopenWith(const QStringList& lines);

    /// What the search button does.
    virtual void search() = 0;

    void hideEvent(QHideEvent* event) override;

private:
    platform::ui::DBGrid* grid_;
    QVBoxLayout* body_;
    MenuShortcuts* shortcuts_;
    QEventLoop* modalLoop_ = nullptr;
};

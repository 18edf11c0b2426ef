#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

/// The context menus of a window and their shortcuts as the window framework dispatches them:
/// a key pressed in a control goes to the menu of that control first, then to the menus of
/// its parents, and the first enabled item with that shortcut is clicked. So one key (Enter)
/// can search in the search box and accept in the grid.
class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    explicit MenuShortcuts(QWidget* window);

    /// Makes `menu` the context menu of `control` and offers it the keys pressed there.
    void assign(QWidget* control, QMenu* menu);
    /// Watches the keys of the window and of every control it holds now (call it again after
    /// adding controls: watching one control twice changes nothing).
    void watch();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QHash<QWidget*, QPointer<QMenu>> menus_;
};

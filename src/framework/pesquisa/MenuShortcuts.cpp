/*
 * Turns key presses into menu clicks by filtering the events of a window and its controls. assign
 * records the menu of a control and connects its right-click; shortcuts work only once watch has
 * installed the filter.
 */
#include "MenuShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

/// The key as a menu shortcut names it: the keypad's Enter is Enter.
QKeySequence shortcutOf(const QKeyEvent& event)
{
    const Qt::Key key = event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key());
    // The keypad flag is removed as well, since a shortcut given as plain Return would not compare
    // equal with it.
    return QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, key));
}

} // namespace

MenuShortcuts::MenuShortcuts(QWidget* window) : QObject(window), window_(window) {}

void MenuShortcuts::assign(QWidget* control, QMenu* menu)
{
    menus_.insert(control, menu);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, menu,
            [control, menu](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
}

void MenuShortcuts::watch()
{
    window_->installEventFilter(this);
    for (QWidget* control : window_->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    // Keys of drop-down lists and other pop-ups of the window stay theirs.
    if (event->type() != QEvent::KeyPress || !control || control->window() != window_)
        return false;
    const QKeySequence key = shortcutOf(*static_cast<QKeyEvent*>(event));
    // The climb stops at window_ itself, whose parentWidget may be another window.
    for (QWidget* owner = control; owner; owner = owner == window_ ? nullptr : owner->parentWidget()) {
        // Null both for a control without a menu and for a menu already deleted, thanks to
        // QPointer.
        const QMenu* menu = menus_.value(owner);
        if (!menu)
            continue;
        for (QAction* item : menu->actions()) {
            if (item->isEnabled() && !item->isSeparator() && item->shortcut() == key) {
                item->trigger();
                // Swallows the key, so Enter does not also reach the control or a default button.
                return true;
            }
        }
    }
    return false;
}

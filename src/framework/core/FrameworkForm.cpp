#include "FrameworkForm.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "Guard.h"

using platform::ui::guard;

namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FrameworkForm::FrameworkForm(QWidget* parent) : QDialog(parent)
{
    // The window itself always sees the keys it receives while it has the focus.
    installEventFilter(this);
}

void FrameworkForm::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    for (QObject* child : children())
        watchTree(child, on);
}

void FrameworkForm::watchTree(QObject* object, bool watch)
{
    if (!object->isWidgetType())
        return;
    if (watch)
        object->installEventFilter(this);
    else
        object->removeEventFilter(this);
    for (QObject* child : object->children())
        watchTree(child, watch);
}

bool FrameworkForm::eventFilter(QObject* watched, QEvent* event)
{
    // Controls added later (by derived windows, or inside grids) are previewed as well.
    if (event->type() == QEvent::ChildAdded && keyPreview_)
        watchTree(static_cast<QChildEvent*>(event)->child(), true);
    if (isEnter(event))
        return previewEnter(watched);
    return QDialog::eventFilter(watched, event);
}

bool FrameworkForm::previewEnter(QObject* watched)
{
    // Only the first delivery counts: a key the control ignores travels on to its parents. A
    // window opened as a child of this one (a detail window, a message box) has its own rule.
    QWidget* focus = QApplication::focusWidget();
    if (!OnKeyPress || watched != (focus ? focus : static_cast<QObject*>(this)) || (focus && focus->window() != this))
        return false;
    QChar key(u'\r');
    guard([&] { OnKeyPress(this, key); });
    return key.isNull();
}

bool FrameworkForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && OnActivate)
        guard([this] { OnActivate(this); });
    return QDialog::event(event);
}

void FrameworkForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && OnShow)
        guard([this] { OnShow(this); });
    // Whatever size the window system gave it meanwhile, a window opens no smaller than what
    // it holds needs: no caption of its toolbar is cut.
    if (!event->spontaneous())
        resize(size().expandedTo(minimumSizeHint()));
}

void FrameworkForm::done(int result)
{
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        bool handled = false;
        guard([&] {
            OnClose(this, action);
            handled = true;
        });
        if (!handled)
            action = TCloseAction::caNone;
    }
    if (action != TCloseAction::caNone)
        QDialog::done(result);
}

void FrameworkForm::keyPressEvent(QKeyEvent* event)
{
    // Escape closes a window only through its own menu shortcut (and so its handlers).
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrameworkForm::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_) {
        QDialog::contextMenuEvent(event);
        return;
    }
    popupMenu_->popup(event->globalPos());
    event->accept();
}

void FrameworkForm::clearActiveControl()
{
    if (QWidget* active = focusWidget())
        active->clearFocus();
}

bool FrameworkForm::canFocus(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

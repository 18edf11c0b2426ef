#pragma once

#include <QChar>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <functional>

/// The platform form the framework's windows derive from: a dialog with the form events
/// (show, activate, close with veto, key preview of Enter) and a context menu. Every event
/// runs through the guard, so no handler lets an exception cross the event loop.
class FrameworkForm : public QDialog {
    Q_OBJECT
public:
    explicit FrameworkForm(QWidget* parent = nullptr);

    using TNotifyEvent = std::function<void(QObject* Sender)>;
    enum class TCloseAction { caNone, caHide };
    using TCloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;
    using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

    /// Runs whenever the window is shown.
    TNotifyEvent OnShow;
    /// Runs when the window becomes the active window.
    TNotifyEvent OnActivate;
    /// Runs before the window closes; Action caNone (or an error) keeps it open.
    TCloseEvent OnClose;
    /// Sees Enter before the control that has the focus; a null Key swallows it.
    TKeyPressEvent OnKeyPress;

    /// Key preview: the window sees Enter first in every control, not only when it has the focus itself.
    void setKeyPreview(bool on);
    bool keyPreview() const { return keyPreview_; }
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* popupMenu() const { return popupMenu_; }

    /// Moves the focus to the next control in tab order, as the Tab key does.
    void selectNext() { focusNextChild(); }
    /// Leaves the window without an active control: the focused control loses the focus.
    void clearActiveControl();
    /// Whether a control can take the focus: visible, enabled and accepting focus.
    static bool canFocus(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void watchTree(QObject* object, bool watch);
    bool previewEnter(QObject* watched);

    bool keyPreview_ = false;
    QPointer<QMenu> popupMenu_;
};

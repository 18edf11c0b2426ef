#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QWidget;

/// What a person does with the windows under test: clicks, typing, keys, and answers to the
/// modal windows that come up meanwhile. Steps still waiting die with this object.
class Person : public QObject {
    Q_OBJECT
public:
    /// Runs `step` on the modal window named `objectName` (or of that class) once it is the active modal window;
    /// returns a handle for `forget`. Gives up with a test failure (closing whatever modal
    /// window is up) when it never comes.
    int whenModal(const QString& objectName, std::function<void(QWidget*)> step);
    /// Stops waiting for a modal window that is not expected any more.
    void forget(int handle) { pending_.remove(handle); }
    /// Answers the next message box with the button named `button` ("mbYes", "mbNo", "mbOK",
    /// "mbCancel"); the box's text goes to `text` when given.
    int answer(const QString& button, QString* text = nullptr);
    /// Watches for a message box that should not come: counts it and answers No (or OK) so
    /// that the test goes on. Forget the handle when the watched step is over.
    int refuse(int* asked);

    static void click(QWidget* widget);
    /// Clicks into the edit and types `text` over its content.
    static void type(QWidget* edit, const QString& text);
    /// Presses a key in the control that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    void poll(int handle, const QString& objectName, const std::function<void(QWidget*)>& step, int attemptsLeft);

    QSet<int> pending_;
    int lastHandle_ = 0;
};

#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Waits, while the code under test runs, for a modal window to come up and become the active
/// window, and answers it as a person would; remembers which window it was. A window the answer leaves open is closed so
/// that a failing test ends instead of hanging.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> answer);

    bool sawModal() const { return !seenName_.isEmpty(); }
    /// The object name of the modal window that came up.
    const QString& seenName() const { return seenName_; }
    /// Whether the answer itself closed the window.
    bool answerClosedIt() const { return answerClosedIt_; }

private:
    void look();

    std::function<void(QWidget*)> answer_;
    QString seenName_;
    bool answerClosedIt_ = false;
    QTimer timer_;
};

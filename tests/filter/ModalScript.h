#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

/// Answers the modal windows a test expects, in order, as a person would: each step waits
/// for the active modal window of its object name and acts on it. A modal window that no
/// step expects is reported and closed, so that a fault never hangs the test.
class ModalScript : public QObject {
public:
    ModalScript();
    ~ModalScript() override;

    ModalScript& then(const QString& objectName, std::function<void(QWidget*)> action);
    /// Presses the OK button of the next message box and keeps its text in `text`.
    ModalScript& thenMessage(QString* text);

private:
    struct Step {
        QString objectName;
        std::function<void(QWidget*)> action;
    };
    void poll();

    QTimer timer_;
    std::deque<Step> steps_;
    int waited_ = 0;
};

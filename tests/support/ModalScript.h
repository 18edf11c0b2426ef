#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

/// Plays the user's part in modal windows: every window that becomes modal is handed, in the
/// order of appearance, to the next step; a modal window with no step left is recorded and
/// closed, so that a test fails instead of hanging. Steps left over or windows nobody expected
/// fail the test when the script goes.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget* modal)>;

    /// What a message box said and how.
    struct Message {
        QString text;
        QMessageBox::Icon icon;
    };

    ModalScript();
    ~ModalScript() override;

    /// The next modal window is handed to `step`.
    void then(Step step);
    /// The next modal window must be the one named `objectName`.
    void then(const QString& objectName, Step step);
    /// The next modal window must be a message box: its text is recorded and `button`
    /// ("mbYes", "mbNo", "mbOK", "mbCancel") pressed.
    void answer(const QString& button);

    bool finished() const { return steps_.empty(); }
    std::vector<Message> messages;
    QStringList unexpected;

private:
    void poll();
    void forgetClosed();
    void handle(QWidget* modal);

    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<QPointer<QWidget>> inHand_;
};

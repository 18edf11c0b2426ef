#include "ModalWatcher.h"

#include <QApplication>
#include <QPointer>

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
}

void ModalWatcher::look()
{
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A person acts on the window in front, clicking it first if it is not.
    if (!modal->isActiveWindow()) {
        modal->activateWindow();
        return;
    }
    timer_.stop();
    seenName_ = modal->objectName();
    answer_(modal);
    answerClosedIt_ = !modal || !modal->isVisible();
    if (!answerClosedIt_)
        modal->close();
}

/*
 * A 10 ms timer looks for the active modal window and passes each new one to the front step of a
 * queue. poll() notes the window in inHand_ and defers the work to handle(), which takes the step
 * off the queue and runs it. A step must be queued before its window is handled, and the
 * destructor turns leftovers on either side into test failures.
 */
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>

ModalScript::ModalScript()
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
    timer_.start();
}

ModalScript::~ModalScript()
{
    EXPECT_TRUE(finished()) << steps_.size() << " modal window(s) the test meant to use never came";
    EXPECT_TRUE(unexpected.isEmpty()) << "unexpected: " << unexpected.join(QStringLiteral(" | ")).toStdString();
}

void ModalScript::then(Step step) { steps_.push_back(std::move(step)); }

void ModalScript::then(const QString& objectName, Step step)
{
    then([this, objectName, step = std::move(step)](QWidget* modal) {
        if (modal->objectName() == objectName)
            return step(modal);
        // A wrong window still uses up this step; closing it lets the code that opened it go on.
        unexpected << QStringLiteral("%1 was expected, not %2").arg(objectName, modal->objectName());
        modal->close();
    });
}

void ModalScript::answer(const QString& button)
{
    then([this, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            unexpected << QStringLiteral("a message box was expected, not %1").arg(modal->objectName());
            modal->close();
            return;
        }
        // Recorded before the click, which may end the box's modal loop.
        messages.push_back({box->text(), box->icon()});
        if (auto* target = box->findChild<QAbstractButton*>(button))
            target->click();
        else
            box->close();
    });
}

void ModalScript::forgetClosed()
{
    // A deleted window leaves a null QPointer, a closed one may live on hidden; neither is in hand
    // any longer.
    inHand_.erase(std::remove_if(inHand_.begin(), inHand_.end(),
                                 [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); }),
                  inHand_.end());
}

void ModalScript::poll()
{
    forgetClosed();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || std::find(inHand_.begin(), inHand_.end(), modal) != inHand_.end())
        return;
    // Noted before the deferred call, or a later poll could queue the same window twice.
    inHand_.emplace_back(modal);
    // A step may open a nested modal loop: it runs from its own timer, so polling goes on.
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
        if (target)
            handle(target);
    });
}

void ModalScript::handle(QWidget* modal)
{
    if (steps_.empty()) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        unexpected << (box ? box->text() : modal->objectName());
        modal->close();
        return;
    }
    // Taken off the queue before it runs, so that a nested modal window opened by this step meets
    // the next one.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step(modal);
    // A dialog object shown again before the next poll is a new modal window.
    forgetClosed();
}

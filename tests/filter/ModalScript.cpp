/*
 * Plays a queue of steps against modal windows while the code under test blocks in its own event
 * loop. A timer polls for the active modal window and, when its name matches the first step, runs
 * that step's action. Windows that match no step, and steps that are never reached, become test
 * failures.
 */
#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
// Polls a modal window may stay unanswered before it counts as unexpected.
constexpr int patience = 500;
} // namespace

ModalScript::ModalScript()
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
    timer_.start();
}

ModalScript::~ModalScript()
{
    for (const Step& step : steps_)
        ADD_FAILURE() << "the modal window " << step.objectName.toStdString() << " never appeared";
}

ModalScript& ModalScript::then(const QString& objectName, std::function<void(QWidget*)> action)
{
    steps_.push_back({objectName, std::move(action)});
    return *this;
}

ModalScript& ModalScript::thenMessage(QString* text)
{
    return then(QStringLiteral("MessageDlg"), [text](QWidget* box) {
        *text = static_cast<QMessageBox*>(box)->text();
        box->findChild<QPushButton*>(QStringLiteral("mbOK"))->click();
    });
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        waited_ = 0;
        return;
    }
    if (!steps_.empty() && modal->objectName() == steps_.front().objectName) {
        // The action runs on its own turn of the loop, so that polling goes on should it block.
        QTimer::singleShot(0, this, [action = std::move(steps_.front().action), window = QPointer<QWidget>(modal)] {
            if (window)
                action(window);
        });
        // The step is removed before its action runs, so the next poll already looks for the
        // following window.
        steps_.pop_front();
        waited_ = 0;
        return;
    }
    // At one poll every 10 ms, 500 polls give a window about five seconds.
    if (++waited_ < patience)
        return;
    ADD_FAILURE() << "unexpected modal window " << modal->objectName().toStdString();
    waited_ = 0;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

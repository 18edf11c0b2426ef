/*
 * Plays the user in window tests: direct clicks and keys, and steps that wait for a modal window.
 * A modal window blocks the code that opened it but keeps the event loop running, so a waiting
 * step is polled by timers and must be registered before the action that opens the window. The set
 * of pending handles decides whether a poll goes on; a wait ends when its window appears, when it
 * is forgotten or when its attempts run out.
 */
#include "Person.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
constexpr int pollInterval = 5;
// At 5 ms between looks, 2000 attempts give a window about 10 seconds to appear.
constexpr int pollAttempts = 2000;
} // namespace

int Person::whenModal(const QString& objectName, std::function<void(QWidget*)> step)
{
    const int handle = ++lastHandle_;
    pending_.insert(handle);
    poll(handle, objectName, std::move(step), pollAttempts);
    return handle;
}

void Person::poll(int handle, const QString& objectName, const std::function<void(QWidget*)>& step, int attemptsLeft)
{
    // The lambda copies the name and the step because the references may be gone when the timer
    // fires. Having this object as context cancels the timer when the object is destroyed.
    QTimer::singleShot(pollInterval, this, [=, this] {
        if (!pending_.contains(handle))
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (modal->objectName() == objectName || modal->inherits(objectName.toLatin1().constData()))) {
            pending_.remove(handle);
            // A person acts once the window is in front.
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            step(modal);
            return;
        }
        if (attemptsLeft > 0) {
            poll(handle, objectName, step, attemptsLeft - 1);
            return;
        }
        pending_.remove(handle);
        ADD_FAILURE() << "the window " << objectName.toStdString() << " never came up";
        // Rejecting the dialog lets a blocked exec() return, so the test ends with the failure
        // instead of hanging.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

int Person::answer(const QString& button, QString* text)
{
    return whenModal(QStringLiteral("MessageDlg"), [button, text](QWidget* box) {
        if (text)
            *text = static_cast<QMessageBox*>(box)->text();
        auto* pressed = box->findChild<QAbstractButton*>(button);
        ASSERT_NE(pressed, nullptr) << "the message box has no button " << button.toStdString();
        click(pressed);
    });
}

int Person::refuse(int* asked)
{
    return whenModal(QStringLiteral("MessageDlg"), [asked](QWidget* box) {
        // The wait is over after one box, so a single call adds at most 1; a second box needs
        // another call.
        ++*asked;
        auto* no = box->findChild<QAbstractButton*>(QStringLiteral("mbNo"));
        click(no ? no : box->findChild<QAbstractButton*>(QStringLiteral("mbOK")));
    });
}

void Person::click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void Person::type(QWidget* edit, const QString& text)
{
    click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selected content, but an empty text types nothing, so the selection has
    // to be deleted.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        // Letters beyond ASCII have no key code of their own: they come as text.
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void Person::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

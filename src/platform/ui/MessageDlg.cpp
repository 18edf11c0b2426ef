/*
 * Builds and runs a modal message box from a kind, a text and a set of button flags, and turns the
 * click into a ModalResult. MessageDlg() takes its captions from the given LangComponent, or from
 * the defaults when that is null. It then walks one table of buttons, adding those whose flag is
 * set and remembering the result that belongs to each.
 */
#include "MessageDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "LangComponent.h"

namespace platform::ui {

namespace {

struct ButtonEntry {
    MsgDlgButton button;
    const char* objectName;
    // Points at a member rather than at a text, so the caption is read from whichever texts the
    // call uses.
    QString platform::lang::MessageTexts::*text;
    QMessageBox::ButtonRole role;
    int result;
};

const ButtonEntry buttonEntries[] = {
    {mbYes, "mbYes", &platform::lang::MessageTexts::yes, QMessageBox::YesRole, mrYes},
    {mbNo, "mbNo", &platform::lang::MessageTexts::no, QMessageBox::NoRole, mrNo},
    {mbOK, "mbOK", &platform::lang::MessageTexts::ok, QMessageBox::AcceptRole, mrOk},
    {mbCancel, "mbCancel", &platform::lang::MessageTexts::cancel, QMessageBox::RejectRole, mrCancel},
    {mbAbort, "mbAbort", &platform::lang::MessageTexts::abort, QMessageBox::DestructiveRole, mrAbort},
};

QString titleOf(MsgDlgType type, const platform::lang::MessageTexts& texts)
{
    switch (type) {
    case MsgDlgType::Warning: return texts.warning;
    case MsgDlgType::Error: return texts.error;
    case MsgDlgType::Information: return texts.information;
    case MsgDlgType::Confirmation: return texts.confirmation;
    }
    return {};
}

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, const platform::lang::LangComponent* lang,
               QWidget* parent)
{
    const platform::lang::MessageTexts texts =
        lang ? lang->messageTexts() : platform::lang::MessageTexts{}.withPlatformDefaults();
    // NoButton leaves the box empty, so the loop below supplies the buttons with their translated
    // captions.
    QMessageBox box(iconOf(type), titleOf(type, texts), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MessageDlg"));
    // Messages quote what users typed and stored: never read as markup.
    box.setTextFormat(Qt::PlainText);
    QHash<QAbstractButton*, int> results;
    for (const ButtonEntry& entry : buttonEntries) {
        if (!buttons.testFlag(entry.button))
            continue;
        QPushButton* b = box.addButton(texts.*entry.text, entry.role);
        b->setObjectName(QString::fromLatin1(entry.objectName));
        results.insert(b, entry.result);
    }
    // A question waits for the user even while a long operation shows the busy cursor.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QGuiApplication::restoreOverrideCursor();
    // The clicked button is looked up by pointer. When it is none of those added above, the answer
    // is mrCancel if Cancel was offered, otherwise mrNone.
    return results.value(box.clickedButton(), buttons.testFlag(mbCancel) ? mrCancel : mrNone);
}

} // namespace platform::ui

#pragma once

#include <QFlags>
#include <QString>

class QWidget;

namespace platform::lang {
class LangComponent;
}

namespace platform::ui {

/// The four kinds of standard message boxes.
enum class MsgDlgType { Warning, Error, Information, Confirmation };

enum MsgDlgButton { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8, mbAbort = 0x10 };
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

/// The answers, numbered as the host's platform numbers them (6 = yes).
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7 };

/// Shows a standard message box modally, its caption and buttons in the words of `lang`
/// (the window's translation component) or the platform's own; returns the answer.
/// Buttons carry object names "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort".
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
               const platform::lang::LangComponent* lang = nullptr, QWidget* parent = nullptr);

} // namespace platform::ui

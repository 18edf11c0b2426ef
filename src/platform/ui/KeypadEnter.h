#pragma once

#include <QKeySequence>
#include <QList>

namespace platform::ui {

/// `shortcut`, and when it ends in Return, the same keys with the keypad's Enter: the
/// platform's shortcuts do not tell the two keys apart.
QList<QKeySequence> withKeypadEnter(const QKeySequence& shortcut);

} // namespace platform::ui

/*
 * Builds an action's shortcut list, adding a twin on the keypad's Enter when the shortcut is one
 * Return chord.
 */
#include "KeypadEnter.h"

namespace platform::ui {

QList<QKeySequence> withKeypadEnter(const QKeySequence& shortcut)
{
    QList<QKeySequence> shortcuts{shortcut};
    if (shortcut.count() == 1 && shortcut[0].key() == Qt::Key_Return)
        shortcuts << QKeySequence(QKeyCombination(shortcut[0].keyboardModifiers() | Qt::KeypadModifier, Qt::Key_Enter));
    return shortcuts;
}

} // namespace platform::ui

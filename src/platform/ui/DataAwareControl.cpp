#include "DataAwareControl.h"

#include <QApplication>

#include "Guard.h"

namespace platform::ui {

void DataAwareControl::runExitHandler(QWidget* self)
{
    // Only a move to another control of the window is an exit; a dialog or a popup taking
    // the focus for a while is not.
    if (!self->isActiveWindow() || QApplication::activePopupWidget())
        return;
    bool taken = false;
    // The focus is changing: the refusal is shown once the move is over.
    guardQueued([&] {
        commitPending();
        taken = true;
    });
    if (!taken) {
        showField();
        return;
    }
    if (onExit) {
        const auto handler = onExit;
        guard([&] { handler(self); });
    }
}

} // namespace platform::ui

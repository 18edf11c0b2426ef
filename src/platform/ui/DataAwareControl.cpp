#include "DataAwareControl.h"

#include <QApplication>

#include "Guard.h"

namespace platform::ui {

void DataAwareControl::runExitHandler(QWidget* self)
{
    // Only a move to another control of the window is an exit; a dialog or a popup taking
    // the focus for a while is not.
    if (onExit && self->isActiveWindow() && !QApplication::activePopupWidget()) {
        const auto handler = onExit;
        guard([&] { handler(self); });
    }
}

} // namespace platform::ui

#include "DataAwareControl.h"

#include "Guard.h"

namespace platform::ui {

void DataAwareControl::runExitHandler(QWidget* self)
{
    if (onExit) {
        const auto handler = onExit;
        guard([&] { handler(self); });
    }
}

} // namespace platform::ui

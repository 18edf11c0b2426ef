#pragma once

#include <QString>

namespace platform::ui {

/// The module's short date format (Qt notation), used to show and parse every date.
const QString& shortDateFormat();
void setShortDateFormat(const QString& format);

} // namespace platform::ui

#pragma once

#include <QDate>
#include <QString>

namespace platform::ui {

/// The module's short date format (Qt notation), used to show and parse every date.
const QString& shortDateFormat();
void setShortDateFormat(const QString& format);

/// Reads `text` as a short date the way the platform does: the parts in the order of the short
/// date format, day and month with one or two digits, the year with four digits or with two
/// (within the fifty years either side of `currentYear`). An invalid date reads as a null date.
QDate parseShortDate(const QString& text, int currentYear = QDate::currentDate().year());

} // namespace platform::ui

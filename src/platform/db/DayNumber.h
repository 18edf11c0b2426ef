#pragma once

#include <QDateTime>

#include "DbExport.h"

namespace platform::db {

/// Date-times as day numbers counted from 30/12/1899, the time of day as the fraction
/// (0.125 is three hours), the form in which clocks are compared.
DB_EXPORT double toDayNumber(const QDateTime& dateTime);
DB_EXPORT QDateTime fromDayNumber(double days);

} // namespace platform::db

/*
 * Converts date-times to fractional day numbers and back, rounding to whole milliseconds on
 * return.
 */
#include "DayNumber.h"

#include <cmath>

namespace platform::db {

namespace {
const QDate epoch(1899, 12, 30);
constexpr double msPerDay = 86400000.0;
} // namespace

double toDayNumber(const QDateTime& dateTime)
{
    return double(epoch.daysTo(dateTime.date())) + dateTime.time().msecsSinceStartOfDay() / msPerDay;
}

QDateTime fromDayNumber(double days)
{
    // Floor keeps the fraction non-negative before the epoch: -0.25 becomes day -1 plus 0.75,
    // 18:00 on 29/12/1899.
    const double whole = std::floor(days);
    const auto ms = qint64(std::llround((days - whole) * msPerDay));
    return QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

} // namespace platform::db

#include "WallClock.h"

#include <QTimeZone>

namespace platform::db {

QDateTime WallClock::at(QDate date, QTime time)
{
    const QDateTime local(date, time);
    return local.isValid() || !date.isValid() ? local : QDateTime(date, time, QTimeZone::utc());
}

std::optional<QString> WallClock::storedText(const QVariant& value)
{
    // Never through QVariant's conversion to a date-time: it moves a skipped midnight to the
    // first hour of the day, and a local time in a skipped hour formats as nothing.
    QDate date;
    QTime time(0, 0);
    if (value.typeId() == QMetaType::QDate) {
        date = value.toDate();
    } else {
        const QDateTime dateTime = value.toDateTime();
        date = dateTime.date();
        time = dateTime.time();
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace platform::db

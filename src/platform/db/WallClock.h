#pragma once

#include <QDateTime>
#include <QVariant>

#include <optional>

#include "DbExport.h"

namespace platform::db {

/// Oracle's DATE has no time zone: a date and time is what the clock on the wall showed, kept
/// as written whatever the zone of the process or of the database session.
class DB_EXPORT WallClock {
public:
    /// `date` at `time`. A time that the local clock skipped (midnight of 04/11/2018 in São
    /// Paulo) still names that time of that day.
    static QDateTime at(QDate date, QTime time);
    /// The stored text "yyyy-MM-dd HH:mm:ss" of a date or date and time, as written (a date is
    /// its midnight, never the first hour the local clock shows that day); none when `value`
    /// holds no valid date.
    static std::optional<QString> storedText(const QVariant& value);
};

} // namespace platform::db

#include "ConnectionLoss.h"

#include <QLoggingCategory>

#include "DatabaseError.h"

namespace platform::db {

namespace {
Q_LOGGING_CATEGORY(databaseLog, "velko.db")
} // namespace

void ConnectionLoss::raise(const std::string& driverText)
{
    qCWarning(databaseLog, "lost the link to the database server: %s", driverText.c_str());
    throw EConnectionLost(message());
}

// Worded as libpq words a missing link, so the database's error translation knows it too.
const char* ConnectionLoss::message() { return "no connection to the server: the link to the database broke"; }

} // namespace platform::db

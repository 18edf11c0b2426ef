#pragma once

#include <QString>

#include <memory>

#include "DbExport.h"
#include "DriverConnection.h"
#include "ParamList.h"

namespace platform::db {

/// Opens a driver connection by driver name. "SQLITE" takes DATABASE NAME (a file),
/// SQLITE EXTENSIONS (paths separated by ';') and USER NAME; "POSTGRESQL" takes CONNINFO or
/// SERVER NAME, PORT, DATABASE NAME, USER NAME, PASSWORD. A DRIVER parameter overrides the
/// name, so a component designed for "ORACLE" can be pointed at either database. LANGUAGE
/// (1 Portuguese, 2 Spanish, 3 English) is the session's language for translated errors; the
/// deployment setting VELKO_LOCK_TIMEOUT_MS bounds every wait for another session's lock, and
/// VELKO_SERVER_TIMEOUT_MS every wait for a PostgreSQL server's answer.
DB_EXPORT std::unique_ptr<DriverConnection> openDriver(const QString& driverName, const ParamList& params);

} // namespace platform::db

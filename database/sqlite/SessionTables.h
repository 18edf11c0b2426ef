#pragma once

#include "SqliteApi_p.h"

/// Creates the connection's private tables, which shadow any table of the same name in the file.
class SessionTables {
public:
    /// VELKO.VELKO_SESSION and the two posting-inconsistency tables, as TEMP tables.
    static void create(sqlite3* database);
};

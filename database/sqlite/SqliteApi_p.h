#pragma once

// Every unit of the extension calls SQLite through the API table that the
// loading process hands over; the extension never links SQLite itself.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3

#pragma once

#include "SqliteApi_p.h"

#include <memory>

class ConnectionState;
class FunctionCall;

/// Registers SQL functions on one connection; they share its state and report exceptions as SQL errors.
class FunctionRegistry {
public:
    using Handler = void (*)(FunctionCall&);

    FunctionRegistry(sqlite3* database, std::shared_ptr<ConnectionState> state);

    /// Adds a function taking argumentCount arguments; flags are SQLite's function flags beyond UTF-8.
    void add(const char* name, int argumentCount, Handler handler, int flags = 0);

private:
    sqlite3* m_database;
    std::shared_ptr<ConnectionState> m_state;
};

#pragma once

#include "SqliteApi_p.h"

#include <cstdint>
#include <string>

/// A prepared statement finalized with the object; every failure throws SQLite's message.
class Statement {
public:
    Statement(sqlite3* database, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds a value as SQLite holds it (position counts from 1).
    void bind(int position, sqlite3_value* value);
    /// Binds UTF-8 text (position counts from 1).
    void bind(int position, const std::string& text);
    /// Steps once; true while a row is available.
    bool next();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;

    /// Runs statements that return no rows.
    static void execute(sqlite3* database, const char* sql);

private:
    [[noreturn]] void fail() const;

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

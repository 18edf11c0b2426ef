/*
 * Wraps SQLite's prepare, bind, step and column calls for one query. The order is construct, bind,
 * next(), then read columns, which hold values only after next() has returned true. execute()
 * needs no object.
 */
#include "Statement.h"

#include <stdexcept>

Statement::Statement(sqlite3* database, const char* sql)
    : m_database(database)
{
    // The destructor does not run when a constructor throws, but SQLite leaves the statement null
    // on failure, so nothing leaks.
    if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail();
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bind(int position, sqlite3_value* value)
{
    if (sqlite3_bind_value(m_statement, position, value) != SQLITE_OK)
        fail();
}

void Statement::bind(int position, const std::string& text)
{
    if (sqlite3_bind_text(m_statement, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

bool Statement::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string Statement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // A NULL column becomes an empty string; isNull() tells the two apart.
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
}

void Statement::execute(sqlite3* database, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return;
    // The message is copied before it is freed, since SQLite allocated it.
    const std::string text = message ? message : sqlite3_errmsg(database);
    sqlite3_free(message);
    throw std::runtime_error(text);
}

void Statement::fail() const
{
    throw std::runtime_error(sqlite3_errmsg(m_database));
}

/*
 * Opens a SQLite file as a test database, gives SQL an ORA_USER function answered from a string
 * kept on the C++ side, and loads an extension into the connection. After that setup, execute and
 * scalar run SQL and turn SQLite errors into std::runtime_error, while failureOf turns such an
 * exception back into text that a test can compare.
 */
#include "RefDbConnection.h"

#include <stdexcept>

namespace {

// The string is read at each call through the registered pointer, so setUser needs no new
// registration; SQLITE_TRANSIENT makes SQLite copy the text.
void answerUser(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* user = static_cast<const std::string*>(sqlite3_user_data(context));
    sqlite3_result_text(context, user->c_str(), -1, SQLITE_TRANSIENT);
}

// Copies before freeing, since SQLite allocated the text; a null message becomes an empty string.
std::string takeMessage(char* message)
{
    std::string text = message ? message : "";
    sqlite3_free(message);
    return text;
}

} // namespace

RefDbConnection::RefDbConnection(const std::string& path, const std::string& user)
    : m_user(std::make_unique<std::string>(user))
{
    const int opened = sqlite3_open(path.c_str(), &m_handle);
    // Owned before the check, because a failed open usually still yields a handle that must be
    // closed.
    m_connection.reset(m_handle);
    if (opened != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    if (sqlite3_create_function_v2(m_handle, "ORA_USER", 0, SQLITE_UTF8, m_user.get(), answerUser, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    sqlite3_enable_load_extension(m_handle, 1);
    char* message = nullptr;
    if (sqlite3_load_extension(m_handle, VELKO_SQLITE_EXTENSION, "sqlite3_velkoextension_init", &message) != SQLITE_OK)
        throw std::runtime_error(takeMessage(message));
    // The setting belongs to the connection and has no effect inside a transaction, so it is made
    // here, before a caller can issue BEGIN.
    execute("PRAGMA foreign_keys = ON");
}

void RefDbConnection::setUser(const std::string& user)
{
    *m_user = user;
}

void RefDbConnection::execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        throw std::runtime_error(takeMessage(message));
}

std::optional<std::string> RefDbConnection::scalar(const std::string& sql, const std::optional<std::string>& argument)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    if (argument)
        sqlite3_bind_text(statement, 1, argument->c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> value;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Copied before finalizing, as later SQLite calls can overwrite the connection's message.
    const std::string error = sqlite3_errmsg(m_handle);
    sqlite3_finalize(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw std::runtime_error(error);
    return value;
}

std::string RefDbConnection::failureOf(const std::string& sql)
{
    try {
        execute(sql);
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

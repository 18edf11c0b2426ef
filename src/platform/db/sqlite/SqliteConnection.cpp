#include "SqliteConnection.h"

#include <sqlite3.h>

#include <QDateTime>

#include <cstdint>
#include <utility>

#include "../DatabaseError.h"
#include "OracleFunctions.h"
#include "SqliteStatement.h"

namespace platform::db {

namespace {

/// ORA_LANGUAGE(): the session's interface language, for the error translation.
void oraLanguage(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, int(reinterpret_cast<std::intptr_t>(sqlite3_user_data(context))));
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, const std::vector<std::string>& extensions,
                                   const std::string& userName, const SessionSettings& settings)
{
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        throw EDatabaseError(message);
    }
    try {
        configure(extensions, userName, settings);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

void SqliteConnection::configure(const std::vector<std::string>& extensions, const std::string& userName,
                                 const SessionSettings& settings)
{
    // Set first: the statements below may wait for other connections writing to the file.
    sqlite3_busy_timeout(db_, settings.lockTimeoutMs);
    // Readers and the writer of other connections do not block each other.
    exec("PRAGMA journal_mode = WAL");
    // A misspelt "name" must be an error, as on the other databases, not a string.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sequences_ = registerOracleFunctions(db_, userName);
    if (sqlite3_create_function_v2(db_, "ORA_LANGUAGE", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   reinterpret_cast<void*>(std::intptr_t(settings.language)), oraLanguage, nullptr,
                                   nullptr, nullptr)
        != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(db_));
    loadExtensions(extensions);
}

void SqliteConnection::loadExtensions(const std::vector<std::string>& extensions)
{
    if (extensions.empty())
        return;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    for (const std::string& extension : extensions) {
        char* error = nullptr;
        if (sqlite3_load_extension(db_, extension.c_str(), nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "cannot load extension " + extension;
            sqlite3_free(error);
            throw EDatabaseError(message);
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

std::unique_ptr<ResultSet> SqliteConnection::query(const sql::Statement& statement, const BindValues& values)
{
    auto result = std::make_unique<SqliteStatement>(db_, statement.text, statement.columnKinds);
    result->bind(values);
    return result;
}

long long SqliteConnection::execute(const sql::Statement& statement, const BindValues& values)
{
    SqliteStatement stmt(db_, statement.text);
    stmt.bind(values);
    // The difference of the totals counts only this statement (a SELECT changes nothing).
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    stmt.run();
    return sqlite3_total_changes64(db_) - before;
}

void SqliteConnection::executeScript(const std::string& script) { exec(script.c_str()); }

// The savepoint lets a rollback undo the transaction's changes while it still holds the lock.
void SqliteConnection::begin()
{
    exec("BEGIN IMMEDIATE; SAVEPOINT \"VELKO_INICIO\"");
    sequences_->transactionValues.clear();
}

void SqliteConnection::commit() { exec("COMMIT"); }

void SqliteConnection::rollback()
{
    const auto handedOut = std::exchange(sequences_->transactionValues, {});
    if (handedOut.empty())
        return exec("ROLLBACK");
    // Oracle's sequences are not transactional: the numbers handed out stay taken. They are
    // written back before the lock is let go, so no other connection is given one of them.
    // (SQLite may have ended the transaction itself after an error: then they are written alone.)
    const bool open = !sqlite3_get_autocommit(db_);
    if (open)
        exec("ROLLBACK TO \"VELKO_INICIO\"");
    for (const auto& [name, value] : handedOut)
        keepSequenceValue(name, value);
    if (open)
        exec("COMMIT");
}

void SqliteConnection::keepSequenceValue(const std::string& name, std::int64_t value)
{
    SqliteStatement stmt(db_, "UPDATE \"ORA_SEQUENCES\" SET LAST_VALUE = CASE WHEN INCREMENT_BY > 0 "
                              "THEN max(LAST_VALUE, ?2) ELSE min(LAST_VALUE, ?2) END WHERE NAME = ?1");
    stmt.bind({QString::fromStdString(name), qlonglong(value)});
    stmt.run();
}

std::set<std::string> SqliteConnection::schemaNames()
{
    // Tables of a schema are named "SCHEMA.TABLE"; the prefixes are the schemas.
    return namesOf("SELECT DISTINCT upper(substr(name, 1, instr(name, '.') - 1)) FROM sqlite_master "
                   "WHERE instr(name, '.') > 1");
}

std::set<std::string> SqliteConnection::setFunctions()
{
    // Views "SCHEMA.F_CONJUNTO": the set of function SCHEMA.F.
    return namesOf("SELECT substr(name, 1, length(name) - length('_CONJUNTO')) FROM sqlite_master "
                   "WHERE type = 'view' AND name LIKE '%\\_CONJUNTO' ESCAPE '\\'");
}

std::set<std::string> SqliteConnection::namesOf(const char* catalogQuery)
{
    SqliteStatement stmt(db_, catalogQuery);
    std::set<std::string> names;
    std::vector<Value> row;
    while (stmt.fetch(row))
        if (const auto* name = std::get_if<std::string>(&row[0]))
            names.insert(*name);
    return names;
}

void SqliteConnection::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
}

} // namespace platform::db

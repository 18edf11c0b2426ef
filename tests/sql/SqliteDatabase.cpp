/*
 * Runs Oracle SQL on SQLite by translating it first and passing each resulting statement to
 * execute(), which prepares, binds, steps and collects the rows as text. Native SQL takes two
 * other ways: script() for several statements without a result, and scalar(), which wraps its text
 * in a statement without parameters. The constructor registers the Oracle functions on the
 * connection, since translated text may call them.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "sqlite/OracleFunctions.h"

namespace {

const std::set<std::string> schemas = {"VELKO", "VELKO_FIS", "VELKO_FIN", "VELKO_MAT", "VELKO_PEC"};

std::string textOf(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return "<null>";
    return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, const std::string& userName)
    : translator_(platform::db::sql::Dialect::SQLite, schemas)
{
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    platform::db::registerOracleFunctions(db_, userName);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::script(const std::string& nativeSql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, nativeSql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error;
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::vector<SqliteDatabase::Record> SqliteDatabase::run(const std::string& oracleSql, const Binds& binds)
{
    std::vector<Record> rows;
    // The rows are replaced on each pass, so a block of several statements returns those of its
    // last one.
    for (const auto& statement : translator_.translate(oracleSql)->statements)
        rows = execute(statement, binds);
    return rows;
}

std::vector<std::string> SqliteDatabase::columns(const std::string& oracleSql)
{
    std::vector<std::string> names;
    execute(translator_.translate(oracleSql)->statements.at(0), {}, &names);
    return names;
}

std::string SqliteDatabase::scalar(const std::string& nativeSql)
{
    std::vector<std::string> names;
    return execute({nativeSql, {}}, {}, &names).at(0).at(names.at(0));
}

std::vector<SqliteDatabase::Record> SqliteDatabase::execute(const platform::db::sql::Statement& statement,
                                                            const Binds& binds, std::vector<std::string>* columnNames)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, statement.text.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_) + std::string(" in ") + statement.text);
    // Takes ownership at once, so the statement is finalized also when a missing bind or a failed
    // step throws.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> prepared(raw, &sqlite3_finalize);
    for (std::size_t i = 0; i < statement.parameters.size(); ++i) {
        // The name must be spelled as in the statement's parameter list; at() throws for a name
        // without an entry.
        const auto& value = binds.at(statement.parameters[i]);
        // SQLite numbers parameters from 1, the list from 0.
        const int index = static_cast<int>(i + 1);
        if (value)
            sqlite3_bind_text(raw, index, value->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(raw, index);
    }
    std::vector<std::string> names;
    for (int c = 0; c < sqlite3_column_count(raw); ++c)
        names.push_back(sqlite3_column_name(raw, c));
    std::vector<Record> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        Record row;
        // Two columns of the same name share one map entry, and the later value stays.
        for (int c = 0; c < sqlite3_column_count(raw); ++c)
            row[names[static_cast<std::size_t>(c)]] = textOf(raw, c);
        rows.push_back(std::move(row));
    }
    if (columnNames)
        *columnNames = names;
    // The loop also ends on an error; SQLITE_DONE alone means that the rows are complete.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return rows;
}

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sql/Translator.h"

struct sqlite3;

/// An SQLite database with the Oracle functions, running translated Oracle SQL for tests.
class SqliteDatabase {
public:
    using Record = std::map<std::string, std::string>; ///< column name -> value as text, "<null>" for NULL
    using Binds = std::map<std::string, std::optional<std::string>>; ///< parameter name -> text, nullopt for NULL

    /// `path` ":memory:" or a file; the ORA_USER of the connection is `userName`.
    explicit SqliteDatabase(const std::string& path = ":memory:", const std::string& userName = "demo");
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs native SQLite statements; throws std::runtime_error with SQLite's message.
    void script(const std::string& nativeSql);
    /// Translates `oracleSql` and runs every resulting statement; the rows of the last one.
    std::vector<Record> run(const std::string& oracleSql, const Binds& binds = {});
    /// Column names of the translated `oracleSql`'s result.
    std::vector<std::string> columns(const std::string& oracleSql);
    /// The first value of the first row of native SQL.
    std::string scalar(const std::string& nativeSql);

    sqlite3* handle() const { return db_; }

private:
    std::vector<Record> execute(const platform::db::sql::Statement& statement, const Binds& binds,
                                std::vector<std::string>* columnNames = nullptr);

    sqlite3* db_ = nullptr;
    platform::db::sql::Translator translator_;
};

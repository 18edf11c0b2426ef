#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../DriverConnection.h"
#include "SequenceSession.h"

struct sqlite3;

namespace platform::db {

/// The SQLite driver: one database file, Oracle helpers registered on open.
class SqliteConnection : public DriverConnection {
public:
    /// Opens (or creates) `path` in write-ahead-log mode, loads the given extension modules,
    /// and names the user that USER answers.
    SqliteConnection(const std::string& path, const std::vector<std::string>& extensions,
                     const std::string& userName, const SessionSettings& settings);
    ~SqliteConnection() override;

    sql::Dialect dialect() const override { return sql::Dialect::SQLite; }
    std::unique_ptr<ResultSet> query(const sql::Statement& statement, const BindValues& values) override;
    long long execute(const sql::Statement& statement, const BindValues& values) override;
    void executeScript(const std::string& script) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    std::set<std::string> schemaNames() override;
    std::set<std::string> setFunctions() override;
    void* nativeHandle() const override { return db_; }

private:
    void configure(const std::vector<std::string>& extensions, const std::string& userName,
                   const SessionSettings& settings);
    void loadExtensions(const std::vector<std::string>& extensions);
    void exec(const char* sql);
    /// The texts of the first column of a query on the catalog.
    std::set<std::string> namesOf(const char* catalogQuery);
    /// Moves a sequence at least to `value` (at most, for a descending one).
    void keepSequenceValue(const std::string& name, std::int64_t value);

    sqlite3* db_ = nullptr;
    std::shared_ptr<SequenceSession> sequences_;
};

} // namespace platform::db

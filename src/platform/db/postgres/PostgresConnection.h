#pragma once

#include <string>

#include "../DriverConnection.h"

struct pg_conn;

namespace platform::db {

/// The PostgreSQL driver over libpq: text results, parameters sent untyped so that the
/// server infers their types as Oracle converts them.
class PostgresConnection : public DriverConnection {
public:
    PostgresConnection(const std::string& conninfo, const SessionSettings& settings);
    ~PostgresConnection() override;

    sql::Dialect dialect() const override { return sql::Dialect::PostgreSQL; }
    std::unique_ptr<ResultSet> query(const sql::Statement& statement, const BindValues& values) override;
    long long execute(const sql::Statement& statement, const BindValues& values) override;
    void executeScript(const std::string& script) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool connectionLost() const override;
    std::string rowLockClause() const override { return " FOR UPDATE"; }
    std::set<std::string> schemaNames() override;
    std::set<std::string> setFunctions() override;
    std::string layerProblem() override;
    void* nativeHandle() const override { return conn_; }

    /// The version of the layer's functions this build needs.
    static int layerVersion();

private:
    void applySessionSettings(const SessionSettings& settings);
    void exec(const char* sql);
    /// The texts of the first column of a query on the catalog.
    std::set<std::string> namesOf(const char* catalogQuery);

    pg_conn* conn_ = nullptr;
    int language_ = 1;
    int serverTimeoutMs_;
};

} // namespace platform::db

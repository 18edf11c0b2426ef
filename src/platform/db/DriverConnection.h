#pragma once

#include <QVariant>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DbExport.h"
#include "FieldType.h"
#include "Value.h"
#include "sql/Translator.h"

namespace platform::db {

/// Name, kind and declared width of one result column.
struct ColumnInfo {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;
    bool typeKnown = true; ///< false: the driver decides from the first value (SQLite expressions)
};

/// Rows of one statement, read forward once.
class DB_EXPORT ResultSet {
public:
    virtual ~ResultSet() = default;
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    /// Reads the next row into `row` (resized to the column count); false at the end.
    virtual bool fetch(std::vector<Value>& row) = 0;
};

using BindValues = std::vector<QVariant>;

/// What every driver sets on the server session it opens.
struct SessionSettings {
    int language = 1;          ///< interface language of the error translation: 1 pt, 2 es, 3 en
    int lockTimeoutMs = 5000;  ///< longest wait for a row or file another session holds
    /// Longest wait for any answer of a database server; then the link counts as lost.
    int serverTimeoutMs = 15000;
};

/// One open connection of a driver: the small interface every database implements.
class DB_EXPORT DriverConnection {
public:
    virtual ~DriverConnection() = default;
    virtual sql::Dialect dialect() const = 0;
    virtual std::unique_ptr<ResultSet> query(const sql::Statement& statement, const BindValues& values) = 0;
    /// Runs a statement that returns no rows; the result is the number of rows it changed.
    virtual long long execute(const sql::Statement& statement, const BindValues& values) = 0;
    /// Runs a script of native statements (schema creation).
    virtual void executeScript(const std::string& script) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    /// True once a statement failed because the link to the server broke.
    virtual bool connectionLost() const { return false; }
    /// Appended to a SELECT so that it locks the rows it reads until the transaction ends;
    /// empty where the write transaction already holds the lock (SQLite).
    virtual std::string rowLockClause() const { return {}; }
    /// Schema names in upper case, for the translator.
    virtual std::set<std::string> schemaNames() = 0;
    /// Dotted names (upper case) of the functions whose set of accepted arguments the database
    /// declares as a view (see sql::SetPredicateRewriter), for the translator.
    virtual std::set<std::string> setFunctions() = 0;
    /// What keeps the database from running the layer's translated SQL, in the session's
    /// language and naming the remedy; empty when nothing does. PostgreSQL needs the layer's
    /// functions installed by database/postgresql/layer.sql, in the version of this build.
    virtual std::string layerProblem() { return {}; }
    /// The driver's own handle (sqlite3*, PGconn*), for tools that measure the driver itself.
    virtual void* nativeHandle() const = 0;
};

} // namespace platform::db

#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Connection.h"
#include "Database.h"
#include "ParamList.h"
#include "Session.h"

/// The two databases every database test runs on.
enum class Backend { SQLite, PostgreSQL };

std::string backendName(const testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out);

/// A fresh copy of the reference database (schema and seed) for one test. SQLite copies a
/// template file; PostgreSQL clones a template database of the cluster named by
/// VELKO_TEST_PG. Both templates are built once per test program.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();

    Backend backend() const { return backend_; }
    /// Connection parameters for `user` (DEMO, CONSULTA, ...), as the layer's drivers take them.
    platform::db::ParamList params(const QString& user = QStringLiteral("DEMO")) const;
    QString driverName() const;
    /// Opens a connection of `session` (the default one unless told) on this database.
    std::unique_ptr<platform::db::Connection> connect(const QString& user = QStringLiteral("DEMO"),
                                                      platform::db::Session& session
                                                      = platform::db::Session::defaultSession()) const;

private:
    Backend backend_;
    QString name_; // file path (SQLite) or database name (PostgreSQL)
};

/// Base of parameterised database tests: each test gets a fresh database on each backend.
class DatabaseTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    std::unique_ptr<TestDatabase> db;
};

/// A database test whose database component "Data_Base" works through the connection
/// `host`, as the module's does after DBSync.
class BoundDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
    std::unique_ptr<platform::db::Connection> host;
    platform::db::Database database;
};

/// The number that a "select count(*) ..." statement in Oracle SQL gives on `connection`.
int countOf(platform::db::Connection& connection, const QString& countSql);

/// Stores `count` payment forms from code `firstCode` on, described "FORMA <code>".
void addPaymentForms(platform::db::Connection& connection, int firstCode, int count);

#define VELKO_DATABASE_TEST_SUITE(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(Databases, Suite, testing::Values(Backend::SQLite, Backend::PostgreSQL), \
                             backendName)

/*
 * Gives each test its own database by copying a template that is built on first use.
 * sqliteTemplate() and pgTemplate() each fill a database through ReferenceDatabase and keep its
 * name in a function-local static, so the costly creation runs once per process. The TestDatabase
 * constructor copies the template under a numbered name and the destructor removes the copy. The
 * fixtures' SetUp() methods build on this, skipping PostgreSQL when VELKO_TEST_PG is not set.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>

#include <unistd.h>

#include "Field.h"
#include "ReferenceDatabase.h"

using platform::db::Connection;
using platform::db::ParamList;
using platform::db::Session;

namespace {

const QString testRolePassword = QStringLiteral("TESTROLEPASSWORD0123456789ABC");

QString pgBase()
{
    const char* conninfo = std::getenv("VELKO_TEST_PG");
    return conninfo ? QString::fromLocal8Bit(conninfo) : QString();
}

// The names go into the connection string unquoted, so they must not contain blanks. The user is
// lowered because PostgreSQL folds unquoted role names: DEMO connects as demo.
ParamList pgParams(const QString& database, const QString& user)
{
    ParamList params;
    params.append(QStringLiteral("CONNINFO"),
                  pgBase() + QStringLiteral(" dbname=") + database + QStringLiteral(" user=") + user.toLower());
    return params;
}

ParamList sqliteParams(const QString& file, const QString& user)
{
    ParamList params;
    params.append(QStringLiteral("DATABASE NAME"), file);
    params.append(QStringLiteral("SQLITE EXTENSIONS"), QStringLiteral(VELKO_SQLITE_EXTENSION));
    params.append(QStringLiteral("USER NAME"), user);
    return params;
}

QTemporaryDir& scratch()
{
    // QTemporaryDir deletes its directory with everything in it when the static is destroyed at
    // program end.
    static QTemporaryDir dir;
    return dir;
}

const QString& sqliteTemplate()
{
    static const QString file = [] {
        const QString path = scratch().filePath(QStringLiteral("template.sqlite"));
        // The connection is local to the lambda, so it is closed before the first copy of the file
        // is made.
        auto connection = Session::defaultSession().openConnection(QStringLiteral("SQLITE"),
                                                                  sqliteParams(path, QStringLiteral("DEMO")));
        ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*connection, testRolePassword);
        return path;
    }();
    return file;
}

// Connects to the "postgres" database because PostgreSQL cannot drop the database a session is
// connected to.
void pgAdmin(const QString& statement)
{
    auto admin = Session::defaultSession().openConnection(QStringLiteral("POSTGRESQL"),
                                                          pgParams(QStringLiteral("postgres"), QStringLiteral("postgres")));
    admin->executeScript(statement.toStdString());
}

const QString& pgTemplate()
{
    static const QString name = [] {
        const QString db = QStringLiteral("velko_template_%1").arg(getpid());
        // A process that died before its cleanup may have left a database of the same name.
        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        pgAdmin(QStringLiteral("CREATE DATABASE ") + db);
        // Must be closed when the lambda returns: PostgreSQL refuses to clone a template that
        // other sessions are using.
        auto connection = Session::defaultSession().openConnection(QStringLiteral("POSTGRESQL"),
                                                                  pgParams(db, QStringLiteral("postgres")));
        ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*connection, testRolePassword);
        return db;
    }();
    return name;
}

} // namespace

// GoogleTest accepts only letters, digits and underscores in these names.
std::string backendName(const testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages.
void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL"); }

TestDatabase::TestDatabase(Backend backend) : backend_(backend)
{
    // Numbers start at 1 and are shared by both backends. The PostgreSQL name also carries the
    // process id, as in velko_test_4711_1, because test processes may share a cluster; SQLite
    // files lie in the process's own scratch directory.
    static std::atomic<int> counter{0};
    const int n = ++counter;
    if (backend_ == Backend::SQLite) {
        name_ = scratch().filePath(QStringLiteral("test%1.sqlite").arg(n));
        QFile::copy(sqliteTemplate(), name_);
    } else {
        name_ = QStringLiteral("velko_test_%1_%2").arg(getpid()).arg(n);
        const QString& source = pgTemplate();
        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        pgAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, source));
    }
}

TestDatabase::~TestDatabase()
{
    if (backend_ == Backend::SQLite)
        QFile::remove(name_);
    else
        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
}

ParamList TestDatabase::params(const QString& user) const
{
    return backend_ == Backend::SQLite ? sqliteParams(name_, user) : pgParams(name_, user);
}

QString TestDatabase::driverName() const
{
    return backend_ == Backend::SQLite ? QStringLiteral("SQLITE") : QStringLiteral("POSTGRESQL");
}

// The caller owns the connection and should release it before this object removes the database.
std::unique_ptr<Connection> TestDatabase::connect(const QString& user, Session& session) const
{
    return session.openConnection(driverName(), params(user));
}

void DatabaseTest::SetUp()
{
    if (GetParam() == Backend::PostgreSQL && std::getenv("VELKO_TEST_PG") == nullptr)
        GTEST_SKIP() << "VELKO_TEST_PG is not set: run the tests through scripts/test.sh";
    db = std::make_unique<TestDatabase>(GetParam());
}

void BoundDatabaseTest::SetUp()
{
    DatabaseTest::SetUp();
    // GTEST_SKIP() returns only from the base SetUp(); without this check the null `db` would be
    // used below.
    if (IsSkipped())
        return;
    // On teardown the members of this class go before the base's `db`, so the connection closes
    // before its database is removed.
    host = db->connect();
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setHandle(host.get());
}

void addPaymentForms(platform::db::Connection& connection, int firstCode, int count)
{
    // The end is exclusive: firstCode 10 and count 3 store codes 10, 11 and 12. A count of zero or
    // less stores nothing.
    for (int code = firstCode; code < firstCode + count; ++code)
        connection.execute(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
                                          "values (:c, :d, 0)"),
                           [code](const QString& name) {
                               // Called with the parameter's name without its colon; every name
                               // other than "c" gets the description.
                               return name == QLatin1String("c") ? QVariant(code) : QVariant(QStringLiteral("FORMA %1").arg(code));
                           });
}

int countOf(platform::db::Connection& connection, const QString& countSql)
{
    // The statement must give at least one row, as a plain count(*) does; only the first column is
    // read. The count passes through a double and must fit an int.
    auto rows = connection.query(countSql, {});
    std::vector<platform::db::Value> row;
    rows->fetch(row);
    return int(platform::db::Field::toVariant(row[0], platform::db::FieldType::Float).toDouble());
}

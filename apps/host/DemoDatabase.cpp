/*
 * Opens the demo database in two roles: first with the parameters given at construction, to create
 * the reference objects where needed, then for the named user, whose connection the caller
 * receives. params() turns the stored options into those of a user, as an additional parameter on
 * SQLite and as the login in the conninfo on PostgreSQL. open() may create the database,
 * openExisting() does not, and prepareSession() is then called on an open connection.
 */
#include "DemoDatabase.h"

#include <QFile>

#include <stdexcept>

#include "Connection.h"
#include "DeploymentSetting.h"
#include "ReferenceDatabase.h"
#include "Session.h"

using platform::db::Connection;
using platform::db::ParamList;
using platform::db::Session;

DemoDatabase DemoDatabase::sqlite(const QString& file, const QString& extension)
{
    ParamList params;
    params.append(QStringLiteral("DATABASE NAME"), file);
    params.append(QStringLiteral("SQLITE EXTENSIONS"), extension);
    return DemoDatabase(QStringLiteral("SQLITE"), params);
}

DemoDatabase DemoDatabase::postgres(const QString& conninfo)
{
    ParamList params;
    params.append(QStringLiteral("CONNINFO"), conninfo);
    return DemoDatabase(QStringLiteral("POSTGRESQL"), params);
}

ParamList DemoDatabase::params(const QString& user) const
{
    if (driver_ == QStringLiteral("SQLITE")) {
        ParamList params = params_;
        params.append(QStringLiteral("USER NAME"), user);
        return params;
    }
    // On PostgreSQL the rights follow the login: the session logs in as the user.
    ParamList params;
    // The user goes at the end of the stored text, in lower case: "dbname=demo" and "DEMO" give
    // "dbname=demo user=demo".
    params.append(QStringLiteral("CONNINFO"), params_.value(QStringLiteral("CONNINFO")) + QStringLiteral(" user=") + user.toLower());
    return params;
}

std::unique_ptr<Connection> DemoDatabase::open(const QString& user, bool recreate) const
{
    // The database is created by the login the options name, then used as the session's user.
    auto owner = Session::defaultSession().openConnection(driver_, params_);
    // With recreate set the schema is not even looked for; otherwise creation depends on
    // needsCreation().
    if (recreate || needsCreation(*owner))
        ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*owner, platform::config::rolePassword());
    return Session::defaultSession().openConnection(driver_, params(user));
}

std::unique_ptr<Connection> DemoDatabase::openExisting(const QString& user) const
{
    // SQLite would create a missing file: a check must not.
    if (driver_ == QStringLiteral("SQLITE") && !QFile::exists(params_.value(QStringLiteral("DATABASE NAME"))))
        throw std::runtime_error("no database file " + params_.value(QStringLiteral("DATABASE NAME")).toStdString());
    return Session::defaultSession().openConnection(driver_, params(user));
}

bool DemoDatabase::needsCreation(Connection& connection) const
{
    // An empty database has no schema of ours yet.
    return connection.driver().schemaNames().count("VELKO_PEC") == 0;
}

void DemoDatabase::enableRole(Connection& connection)
{
    const QString password = platform::config::rolePassword();
    // The password becomes part of the statement text instead of a bound value, so it passes
    // through requireLettersAndDigits first. Without a password no statement is run.
    if (!password.isEmpty())
        connection.execute(QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY ")
                               + platform::config::requireLettersAndDigits(password, QStringLiteral("VELKO_ROLE_PASSWORD")),
                           {});
}

void DemoDatabase::prepareSession(Connection& connection, double company) const
{
    enableRole(connection);
    connection.execute(QStringLiteral("BEGIN VELKO.SET_NLS_PARAMETERS; END;"), {});
    // The binder ignores the name it is asked for, which works because :empresa is the only
    // parameter.
    connection.execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"),
                       [company](const QString&) { return QVariant(company); });
}

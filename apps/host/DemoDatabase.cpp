#include "DemoDatabase.h"

#include <QFile>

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
    ParamList params = params_;
    if (driver_ == QStringLiteral("SQLITE"))
        params.append(QStringLiteral("USER NAME"), user);
    return params;
}

std::unique_ptr<Connection> DemoDatabase::open(const QString& user, bool recreate) const
{
    auto connection = Session::defaultSession().openConnection(driver_, params(user));
    if (recreate || needsCreation(*connection))
        ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*connection, platform::config::rolePassword());
    return connection;
}

bool DemoDatabase::needsCreation(Connection& connection) const
{
    // An empty database has no schema of ours yet.
    return connection.driver().schemaNames().count("VELKO_PEC") == 0;
}

void DemoDatabase::prepareSession(Connection& connection, double company) const
{
    const QString password = platform::config::rolePassword();
    if (!password.isEmpty())
        connection.execute(QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY ")
                               + platform::config::requireLettersAndDigits(password, QStringLiteral("VELKO_ROLE_PASSWORD")),
                           {});
    connection.execute(QStringLiteral("BEGIN VELKO.SET_NLS_PARAMETERS; END;"), {});
    connection.execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"),
                       [company](const QString&) { return QVariant(company); });
}

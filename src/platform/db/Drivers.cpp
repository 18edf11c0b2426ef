/*
 * Turns a driver name and a parameter list into an open connection. openDriver first settles the
 * driver name and the session settings, taken from the parameters and the deployment, then hands
 * both to the SQLite or the PostgreSQL opener, which translates the parameters into what its
 * connection class takes. Settings or names that cannot be used end in EDatabaseError before a
 * connection is made.
 */
#include "Drivers.h"

#include "DatabaseError.h"
#include "DeploymentSetting.h"
#include "postgres/PostgresConnection.h"
#include "sqlite/SqliteConnection.h"

namespace platform::db {

namespace {

// openDriver fills every member of SessionSettings, so these defaults apply, not the initializers
// in that struct.
constexpr int defaultLockTimeoutMs = 5000;
// Well above the lock wait, so that a wait for a lock ends as a lock wait, not as a lost server.
constexpr int defaultServerTimeoutMs = 15000;

/// A wait of a few seconds unless the deployment says otherwise; never "wait for ever".
int millisecondsSetting(const QString& name, int defaultMs)
{
    // Trimming makes a setting of blanks count as unset.
    const QString value = config::deploymentSetting(name).trimmed();
    if (value.isEmpty())
        return defaultMs;
    bool ok = false;
    const int ms = value.toInt(&ok);
    // Text such as "5s" fails toInt; zero and negative numbers are refused with it.
    if (!ok || ms <= 0)
        throw EDatabaseError("The setting " + name.toStdString() + " must be a positive number of milliseconds");
    return ms;
}

/// The interface language of the parameter list, 1 when missing or not a number.
int languageOf(const ParamList& params)
{
    bool ok = false;
    const int language = params.value(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

std::string conninfoValue(const QString& value)
{
    QString escaped = value;
    // Backslashes are doubled first; in the other order the ones added before quotes would be
    // doubled too. For example, a\b'c becomes 'a\\b\'c'.
    escaped.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    return ('\'' + escaped + '\'').toStdString();
}

std::unique_ptr<DriverConnection> openPostgres(const ParamList& params, const SessionSettings& settings)
{
    // CONNINFO replaces the separate parameters entirely; nothing from SERVER NAME or the others
    // is merged into it.
    if (params.contains(QStringLiteral("CONNINFO")))
        return std::make_unique<PostgresConnection>(params.value(QStringLiteral("CONNINFO")).toStdString(), settings);
    static const std::pair<const char*, const char*> keys[] = {
        {"SERVER NAME", "host"}, {"PORT", "port"}, {"DATABASE NAME", "dbname"},
        {"USER NAME", "user"}, {"PASSWORD", "password"}};
    std::string conninfo;
    for (const auto& [name, key] : keys) {
        const QString value = params.value(QString::fromLatin1(name));
        // An empty parameter is left out, so that libpq applies its own default. Server db1 with
        // port 5433 gives host='db1' port='5433' and a trailing blank.
        if (!value.isEmpty())
            conninfo += std::string(key) + '=' + conninfoValue(value) + ' ';
    }
    return std::make_unique<PostgresConnection>(conninfo, settings);
}

std::unique_ptr<DriverConnection> openSqlite(const ParamList& params, const SessionSettings& settings)
{
    const QString path = params.value(QStringLiteral("DATABASE NAME"));
    // SQLite opens an empty file name as a temporary database, so a missing path has to stop here.
    if (path.isEmpty())
        throw EDatabaseError("The SQLite driver needs DATABASE NAME (a file)");
    std::vector<std::string> extensions;
    for (const QString& extension : params.value(QStringLiteral("SQLITE EXTENSIONS")).split(';', Qt::SkipEmptyParts))
        extensions.push_back(extension.trimmed().toStdString());
    const QString user = params.value(QStringLiteral("USER NAME")).toUpper();
    return std::make_unique<SqliteConnection>(path.toStdString(), extensions, user.toStdString(), settings);
}

} // namespace

std::unique_ptr<DriverConnection> openDriver(const QString& driverName, const ParamList& params)
{
    // A DRIVER parameter that is present but empty still replaces the name, and ends in the error
    // below.
    const QString driver = params.contains(QStringLiteral("DRIVER")) ? params.value(QStringLiteral("DRIVER"))
                                                                        : driverName;
    // Both waits are read whichever driver follows, so a bad server timeout also stops a SQLite
    // connection. The values are positional and must keep the member order of SessionSettings.
    const SessionSettings settings{languageOf(params),
                                   millisecondsSetting(QStringLiteral("VELKO_LOCK_TIMEOUT_MS"), defaultLockTimeoutMs),
                                   millisecondsSetting(QStringLiteral("VELKO_SERVER_TIMEOUT_MS"), defaultServerTimeoutMs)};
    if (driver.compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0)
        return openSqlite(params, settings);
    if (driver.compare(QStringLiteral("POSTGRESQL"), Qt::CaseInsensitive) == 0)
        return openPostgres(params, settings);
    throw EDatabaseError("Driver " + driver.toStdString() +
                         " is not available; set DRIVER=SQLITE or DRIVER=POSTGRESQL in the parameters");
}

} // namespace platform::db

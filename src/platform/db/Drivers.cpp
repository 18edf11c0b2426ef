#include "Drivers.h"

#include "DatabaseError.h"
#include "postgres/PostgresConnection.h"
#include "sqlite/SqliteConnection.h"

namespace platform::db {

namespace {

std::string conninfoValue(const QString& value)
{
    QString escaped = value;
    escaped.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    return ('\'' + escaped + '\'').toStdString();
}

std::unique_ptr<DriverConnection> openPostgres(const ParamList& params)
{
    if (params.contains(QStringLiteral("CONNINFO")))
        return std::make_unique<PostgresConnection>(params.value(QStringLiteral("CONNINFO")).toStdString());
    static const std::pair<const char*, const char*> keys[] = {
        {"SERVER NAME", "host"}, {"PORT", "port"}, {"DATABASE NAME", "dbname"},
        {"USER NAME", "user"}, {"PASSWORD", "password"}};
    std::string conninfo;
    for (const auto& [name, key] : keys) {
        const QString value = params.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            conninfo += std::string(key) + '=' + conninfoValue(value) + ' ';
    }
    return std::make_unique<PostgresConnection>(conninfo);
}

std::unique_ptr<DriverConnection> openSqlite(const ParamList& params)
{
    const QString path = params.value(QStringLiteral("DATABASE NAME"));
    if (path.isEmpty())
        throw EDatabaseError("The SQLite driver needs DATABASE NAME (a file)");
    std::vector<std::string> extensions;
    for (const QString& extension : params.value(QStringLiteral("SQLITE EXTENSIONS")).split(';', Qt::SkipEmptyParts))
        extensions.push_back(extension.trimmed().toStdString());
    const QString user = params.value(QStringLiteral("USER NAME")).toUpper();
    return std::make_unique<SqliteConnection>(path.toStdString(), extensions, user.toStdString());
}

} // namespace

std::unique_ptr<DriverConnection> openDriver(const QString& driverName, const ParamList& params)
{
    const QString driver = params.contains(QStringLiteral("DRIVER")) ? params.value(QStringLiteral("DRIVER"))
                                                                        : driverName;
    if (driver.compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0)
        return openSqlite(params);
    if (driver.compare(QStringLiteral("POSTGRESQL"), Qt::CaseInsensitive) == 0)
        return openPostgres(params);
    throw EDatabaseError("Driver " + driver.toStdString() +
                         " is not available; set DRIVER=SQLITE or DRIVER=POSTGRESQL in the parameters");
}

} // namespace platform::db

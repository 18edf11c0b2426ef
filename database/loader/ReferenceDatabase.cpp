#include "ReferenceDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Connection.h"
#include "DatabaseError.h"

using platform::db::Connection;
using platform::db::EDatabaseError;

ReferenceDatabase::ReferenceDatabase(QString scriptsDir) : scriptsDir_(std::move(scriptsDir)) {}

QString ReferenceDatabase::defaultScriptsDir()
{
    // Installed: the data folder seen from the program's own folder; in the build tree every
    // program lies two folders below the copies of the scripts.
    // The running file itself, links followed (also before an application object exists).
    const QDir program(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    for (const char* relative : {VELKO_INSTALLED_SCRIPTS_DIR, "../../database"}) {
        const QString dir = QDir::cleanPath(program.filePath(QString::fromUtf8(relative)));
        if (QFile::exists(dir + QStringLiteral("/seed.sql")))
            return dir;
    }
    throw EDatabaseError("The database scripts (seed.sql) are neither installed nor in the build tree next to "
                         + program.path().toStdString());
}

QString ReferenceDatabase::readScript(const QString& relativePath) const
{
    QFile file(scriptsDir_ + '/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError("Cannot read " + file.fileName().toStdString());
    return QString::fromUtf8(file.readAll());
}

void ReferenceDatabase::create(Connection& connection, const QString& rolePassword) const
{
    const bool postgres = connection.dialect() == platform::db::sql::Dialect::PostgreSQL;
    // The layer's own objects first: the schema's session views use them.
    if (postgres)
        connection.executeScript(readScript(QStringLiteral("postgresql/layer.sql")).toStdString());
    connection.executeScript(readScript(postgres ? QStringLiteral("postgresql/schema.sql")
                                                 : QStringLiteral("sqlite/schema.sql"))
                                 .toStdString());
    if (postgres)
        createLoginRoles(connection);
    connection.startTransaction();
    try {
        runSeed(connection);
        if (!rolePassword.isEmpty())
            storeRolePassword(connection, rolePassword);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

void ReferenceDatabase::runSeed(Connection& connection) const
{
    // One statement per group of lines, the last ending with ';'; comment lines between them.
    QString statement;
    for (const QString& line : readScript(QStringLiteral("seed.sql")).split('\n')) {
        const QString trimmed = line.trimmed();
        if (statement.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("--"))))
            continue;
        statement += line + '\n';
        if (trimmed.endsWith(';')) {
            statement = statement.trimmed();
            statement.chop(1);
            connection.execute(statement, {});
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty())
        throw EDatabaseError("seed.sql ends inside a statement");
}

void ReferenceDatabase::storeRolePassword(Connection& connection, const QString& rolePassword)
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(rolePassword.toUtf8(), QCryptographicHash::Sha256).toHex());
    connection.execute(QStringLiteral("INSERT INTO VELKO.ROLE_SENHA (ROLE, HASH) VALUES ('VELKO_USER', :hash)"),
                       [&](const QString&) { return QVariant(hash); });
}

void ReferenceDatabase::createLoginRoles(Connection& connection)
{
    // The seed's users log in as themselves on PostgreSQL (the rights follow the login).
    // Roles belong to the cluster: a loader that may not create them leaves them to the DBA.
    connection.executeScript(R"sql(
DO $$
DECLARE r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['demo', 'consulta'] LOOP
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', r);
    END IF;
  END LOOP;
EXCEPTION WHEN insufficient_privilege THEN
  RAISE NOTICE 'login roles not created: %', SQLERRM;
END $$;)sql");
}

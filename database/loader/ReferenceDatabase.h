#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

/// Creates the reference database on an open connection: the schema script of the
/// connection's database, the seed (Oracle SQL, run through the translator) and the hash of
/// the role password.
class ReferenceDatabase {
public:
    /// `scriptsDir` holds seed.sql, postgresql/layer.sql, postgresql/schema.sql and sqlite/schema.sql.
    explicit ReferenceDatabase(QString scriptsDir);

    /// Creates every object and loads the seed, in one transaction.
    void create(platform::db::Connection& connection, const QString& rolePassword) const;
    /// The folder of the scripts, found from the program's own folder in the installed or the
    /// build tree (no path is compiled in); throws when neither holds them.
    static QString defaultScriptsDir();

private:
    void runSeed(platform::db::Connection& connection) const;
    static void createLoginRoles(platform::db::Connection& connection);
    static void storeRolePassword(platform::db::Connection& connection, const QString& rolePassword);
    QString readScript(const QString& relativePath) const;

    QString scriptsDir_;
};

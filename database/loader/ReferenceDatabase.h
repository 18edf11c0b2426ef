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
    /// `scriptsDir` holds seed.sql, postgresql/schema.sql and sqlite/schema.sql.
    explicit ReferenceDatabase(QString scriptsDir);

    /// Creates every object and loads the seed, in one transaction.
    void create(platform::db::Connection& connection, const QString& rolePassword) const;
    /// The folder of the scripts next to a program of the build or installed tree.
    static QString defaultScriptsDir();

private:
    void runSeed(platform::db::Connection& connection) const;
    static void createLoginRoles(platform::db::Connection& connection);
    static void storeRolePassword(platform::db::Connection& connection, const QString& rolePassword);
    QString readScript(const QString& relativePath) const;

    QString scriptsDir_;
};

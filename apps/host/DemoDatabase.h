#pragma once

#include <QString>

#include <memory>

#include "ParamList.h"

namespace platform::db {
class Connection;
}

/// The demo host's database: a SQLite file (created with the reference schema and seed when
/// missing) or a PostgreSQL database named by a conninfo, opened through the layer.
class DemoDatabase {
public:
    static DemoDatabase sqlite(const QString& file, const QString& extension);
    static DemoDatabase postgres(const QString& conninfo);

    /// Opens the connection for `user`, creating the reference database first when asked
    /// (or, for SQLite, when the file does not exist yet).
    std::unique_ptr<platform::db::Connection> open(const QString& user, bool recreate) const;
    /// Opens the connection for `user` on the database as it is, creating nothing.
    std::unique_ptr<platform::db::Connection> openExisting(const QString& user) const;

    /// Prepares the session as the ERP does before handing the connection over: the role
    /// (when its password is configured), the language settings and the current company.
    void prepareSession(platform::db::Connection& connection, double company) const;

    /// Enables the role VELKO_USER when its password is configured (VELKO_ROLE_PASSWORD).
    static void enableRole(platform::db::Connection& connection);

    QString driverName() const { return driver_; }
    /// The connection parameters, as the host hands them to the module with the session rows.
    platform::db::ParamList params(const QString& user) const;

private:
    DemoDatabase(QString driver, platform::db::ParamList params) : driver_(std::move(driver)), params_(std::move(params)) {}
    bool needsCreation(platform::db::Connection& connection) const;

    QString driver_;
    platform::db::ParamList params_;
};

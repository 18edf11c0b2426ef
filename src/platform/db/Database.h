#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "DbExport.h"
#include "ParamList.h"

namespace platform::db {

class Connection;
class Query;
class Session;

/// The database component that queries reach through its alias. It either adopts a
/// connection handle opened elsewhere (never closing it) or opens one of its own.
class DB_EXPORT Database {
public:
    explicit Database(Session& session);
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Session& session() const { return session_; }
    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);
    const QString& driverName() const { return driverName_; }
    void setDriverName(const QString& driver);
    const ParamList& params() const { return params_; }
    /// Refused while connected: "Cannot perform this operation on an open database".
    void setParams(const ParamList& params);

    /// The connection in use, adopted or own; null when not connected.
    Connection* handle() const { return connection_; }
    /// Adopts `handle` (no connection is opened, no after-connect runs); null drops the
    /// adopted handle. A handle of another session is refused.
    void setHandle(Connection* handle);

    bool connected() const { return connection_ != nullptr; }
    /// Opens a connection of its own with the driver and parameters, then runs afterConnect.
    void open();
    /// Closes every dataset that works through this component, then drops an adopted
    /// handle or closes its own connection.
    void close();
    /// The connection, opened first when there is none.
    Connection& connection();

    /// Runs after the component opened a connection of its own, and again whenever that
    /// connection opens its broken link anew. An adopted connection is prepared again by the
    /// steps its opener gave it (Connection::afterReconnect), as its opener prepared it first.
    std::function<void(Database&)> afterConnect;

    void startTransaction();
    void commit();
    void rollback();
    /// Rolls back the transaction of a failed write, if one is open; a failing rollback is
    /// swallowed, as the write's own error is the one to report.
    void rollbackQuietly() noexcept;
    bool inTransaction() const;

private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);
    void requireClosed() const;
    void runAfterConnect();
    void closeDatasets();

    Session& session_;
    QString databaseName_;
    QString driverName_;
    ParamList params_;
    Connection* connection_ = nullptr;
    std::unique_ptr<Connection> ownConnection_;
    std::vector<Query*> datasets_;
};

} // namespace platform::db

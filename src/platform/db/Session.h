#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "DbExport.h"
#include "ParamList.h"

namespace platform::db {

class Connection;
class Database;

/// A session of the layer: owns the connections opened through it and finds its
/// database components by alias, without regard to case.
class DB_EXPORT Session {
public:
    explicit Session(QString name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The process-wide session "Default", shared by host and module.
    static Session& defaultSession();

    const QString& name() const { return name_; }

    /// Opens a connection with the named driver ("SQLITE" or "POSTGRESQL") and its parameters.
    /// The caller owns the handle, which opens its link again with the same driver and
    /// parameters after it broke.
    std::unique_ptr<Connection> openConnection(const QString& driverName, const ParamList& params);

    Database* findDatabase(const QString& alias) const;
    /// The database component an alias names; throws when there is none.
    Database& database(const QString& alias) const;

private:
    friend class Database;
    void add(Database* database);
    void remove(Database* database);

    QString name_;
    std::vector<Database*> databases_;
};

} // namespace platform::db

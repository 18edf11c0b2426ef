#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

#include "DbExport.h"
#include "DriverConnection.h"

namespace platform::db {

class Session;

/// An open connection of the layer: the handle a host opens and hands to the module.
/// It belongs to one session and holds the connection's single transaction.
class DB_EXPORT Connection {
public:
    Connection(Session& session, std::unique_ptr<DriverConnection> driver);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Session& session() const { return session_; }
    DriverConnection& driver() { return *driver_; }
    sql::Dialect dialect() const { return driver_->dialect(); }

    /// The translation of an Oracle statement for this connection's database (cached).
    std::shared_ptr<const sql::Translation> translate(const QString& oracleSql);

    using ParamLookup = std::function<QVariant(const QString& name)>;
    /// Runs an Oracle statement that returns rows; parameters are looked up by name.
    std::unique_ptr<ResultSet> query(const QString& oracleSql, const ParamLookup& params);
    /// Runs an Oracle statement (or block) that returns no rows; the result is the rows changed.
    long long execute(const QString& oracleSql, const ParamLookup& params);

    /// Runs a script of native statements (schema creation); names are looked up anew afterwards.
    void executeScript(const std::string& script);

    bool inTransaction() const { return inTransaction_; }
    /// Starts a transaction; joins the one already active instead of nesting.
    void startTransaction();
    void commit();
    void rollback();

private:
    BindValues bind(const sql::Statement& statement, const ParamLookup& params) const;

    Session& session_;
    std::unique_ptr<DriverConnection> driver_;
    std::unique_ptr<sql::Translator> translator_;
    bool inTransaction_ = false;
};

} // namespace platform::db

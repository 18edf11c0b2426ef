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
/// It belongs to one session and holds the connection's single transaction. When the link to
/// the server breaks, the failing statement reports it and the next one opens the link again
/// through the same object, so every holder of the handle keeps a valid one.
class DB_EXPORT Connection {
public:
    /// Opens the driver connection anew after the link broke.
    using Reopen = std::function<std::unique_ptr<DriverConnection>()>;

    /// Without `reopen`, a broken link stays broken.
    Connection(Session& session, std::unique_ptr<DriverConnection> driver, Reopen reopen = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Session& session() const { return session_; }
    /// The driver connection in use; a new one once a broken link was opened anew.
    DriverConnection& driver() { return *driver_; }
    sql::Dialect dialect() const { return driver_->dialect(); }

    /// The translation of an Oracle statement for this connection's database (cached).
    std::shared_ptr<const sql::Translation> translate(const QString& oracleSql);

    using ParamLookup = std::function<QVariant(const QString& name)>;
    /// Runs an Oracle statement that returns rows; parameters are looked up by name.
    std::unique_ptr<ResultSet> query(const QString& oracleSql, const ParamLookup& params);
    /// The same, returning at most `maxRows` rows.
    std::unique_ptr<ResultSet> queryFirstRows(const QString& oracleSql, const ParamLookup& params, int maxRows);
    /// Runs an Oracle statement (or block) that returns no rows; the result is the rows changed.
    long long execute(const QString& oracleSql, const ParamLookup& params);
    /// Runs an Oracle SELECT that locks the rows it finds until the transaction ends, waiting
    /// at most the lock timeout for another session's lock; the result is the rows found.
    long long lockRows(const QString& oracleSelect, const ParamLookup& params);

    /// Runs a script of native statements (schema creation); names are looked up anew afterwards.
    void executeScript(const std::string& script);

    bool inTransaction() const { return inTransaction_; }
    /// Starts a transaction; joins the one already active instead of nesting.
    void startTransaction();
    void commit();
    /// Also ends a transaction that was lost with the link, without a round trip.
    void rollback();

    /// Prepares the server's new session (role, language settings, company) after the link
    /// was opened again; set by whoever opened the connection and prepared the first session.
    std::function<void(Connection&)> afterReconnect;

private:
    template <typename Operation> auto guarded(Operation operation) -> decltype(operation());
    void reviveIfLost();
    void reconnect();
    const sql::Statement& singleStatement(const sql::Translation& translation) const;
    /// Runs an Oracle SELECT with `clause` appended to its native text.
    std::unique_ptr<ResultSet> select(const QString& oracleSql, const ParamLookup& params, const std::string& clause);
    BindValues bind(const sql::Statement& statement, const ParamLookup& params) const;

    Session& session_;
    std::unique_ptr<DriverConnection> driver_;
    Reopen reopen_;
    std::unique_ptr<sql::Translator> translator_;
    bool inTransaction_ = false;
    bool lost_ = false;            // the link broke; the next statement opens it again
    bool transactionLost_ = false; // the transaction broke with it and is not rolled back yet
    bool layerChecked_ = false;    // the driver was asked once whether the layer can work
};

} // namespace platform::db

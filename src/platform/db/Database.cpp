/*
 * Manages one connection pointer for a group of queries: adopted through setHandle, or opened
 * here, in which case ownConnection_ holds it too. Calls that need a connection get it from
 * connection(), which opens one on demand, while alias, driver and parameters change only when
 * closed. Closing ends the attached queries first, then lets go of the connection.
 */
#include "Database.h"

#include <algorithm>

#include "Connection.h"
#include "DatabaseError.h"
#include "Query.h"
#include "Session.h"

namespace platform::db {

Database::Database(Session& session) : session_(session) { session_.add(this); }

Database::Database() : Database(Session::defaultSession()) {}

Database::~Database()
{
    close();
    session_.remove(this);
}

void Database::setDatabaseName(const QString& alias)
{
    requireClosed();
    databaseName_ = alias;
}

void Database::setDriverName(const QString& driver)
{
    requireClosed();
    driverName_ = driver;
}

void Database::setParams(const ParamList& params)
{
    requireClosed();
    params_ = params;
}

void Database::setHandle(Connection* handle)
{
    // Setting the adopted handle again must not close the datasets working on it.
    if (handle == connection_ && !ownConnection_)
        return;
    if (handle && &handle->session() != &session_)
        throw EDatabaseError("Database handle owned by a different session");
    close();
    connection_ = handle;
}

void Database::open()
{
    if (connected())
        return;
    ownConnection_ = session_.openConnection(driverName_, params_);
    connection_ = ownConnection_.get();
    // connection_ is already set here, so afterConnect can use this component without open()
    // starting again. If it throws, both pointers are cleared and the next open() starts from
    // scratch.
    try {
        runAfterConnect();
    } catch (...) {
        connection_ = nullptr;
        ownConnection_.reset();
        throw;
    }
    // A connection of its own gets the same session again when its link is opened anew.
    ownConnection_->afterReconnect = [this](Connection&) { runAfterConnect(); };
}

void Database::runAfterConnect()
{
    if (afterConnect)
        afterConnect(*this);
}

void Database::close()
{
    // Must come first: queries may still need the connection while they close.
    closeDatasets();
    connection_ = nullptr;
    ownConnection_.reset();
}

Connection& Database::connection()
{
    open();
    return *connection_;
}

void Database::startTransaction() { connection().startTransaction(); }
void Database::commit() { connection().commit(); }
void Database::rollback() { connection().rollback(); }

void Database::rollbackQuietly() noexcept
{
    try {
        // inTransaction() only looks at an existing connection, whereas rollback() would open one.
        if (inTransaction())
            rollback();
    } catch (...) {
    }
}
bool Database::inTransaction() const { return connection_ && connection_->inTransaction(); }

void Database::attach(Query* query)
{
    // A query attached twice is listed once, so a single detach suffices.
    if (std::find(datasets_.begin(), datasets_.end(), query) == datasets_.end())
        datasets_.push_back(query);
}

void Database::detach(Query* query)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), query), datasets_.end());
}

void Database::requireClosed() const
{
    if (connected())
        throw EDatabaseError("Cannot perform this operation on an open database");
}

void Database::closeDatasets()
{
    // Closing detaches, so work on a copy.
    const std::vector<Query*> open = datasets_;
    for (Query* query : open)
        query->close();
}

} // namespace platform::db

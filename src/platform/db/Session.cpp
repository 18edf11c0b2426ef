/*
 * Finds database components by alias and opens driver connections. The list holds plain pointers
 * that the session does not own, so a component has to be taken out with remove before it is
 * destroyed.
 */
#include "Session.h"

#include <algorithm>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Drivers.h"

namespace platform::db {

Session::Session(QString name) : name_(std::move(name)) {}

Session::~Session() = default;

Session& Session::defaultSession()
{
    static Session session(QStringLiteral("Default"));
    return session;
}

std::unique_ptr<Connection> Session::openConnection(const QString& driverName, const ParamList& params)
{
    // The lambda copies the driver name and parameters, so it can still open a new link after this
    // call's arguments are gone.
    return std::make_unique<Connection>(*this, openDriver(driverName, params),
                                        [driverName, params] { return openDriver(driverName, params); });
}

Database* Session::findDatabase(const QString& alias) const
{
    // When two aliases differ only in case, the component added first is found.
    const auto it = std::find_if(databases_.begin(), databases_.end(), [&](Database* db) {
        return db->databaseName().compare(alias, Qt::CaseInsensitive) == 0;
    });
    return it == databases_.end() ? nullptr : *it;
}

Database& Session::database(const QString& alias) const
{
    if (Database* db = findDatabase(alias))
        return *db;
    throw EDatabaseError("Unknown database: " + alias.toStdString());
}

void Session::add(Database* database) { databases_.push_back(database); }

void Session::remove(Database* database)
{
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

} // namespace platform::db

#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

/// The host's side of the session exchange: the rows of velko.velko_session that the module
/// reads and deletes in DBSync.
class SessionRows {
public:
    /// Appends a parameter; its row is named "*BDE*" + name and ordered by insertion.
    SessionRows& add(const QString& name, const QString& value);
    /// Appends a row exactly as given (for names that do not follow the prefix rule).
    SessionRows& addRaw(const QString& rowName, const QString& value);
    /// Writes the rows through the connection (no commit: the host settles its transaction).
    void write(platform::db::Connection& connection) const;

private:
    QStringList names_;
    QStringList values_;
};

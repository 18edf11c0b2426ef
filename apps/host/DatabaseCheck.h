#pragma once

#include <QString>
#include <QVariant>

#include <vector>

#include "ReferenceScript.h"

namespace platform::db {
class Connection;
}

/// Checks that a database holds, for one user, everything the module needs: on PostgreSQL the
/// layer's functions and their version, the schemas, tables and columns, sequences, packages,
/// the rights view, the user's grants, companies and role; on SQLite the tables and columns,
/// the sequences and the extension's packages. It only reads.
class DatabaseCheck {
public:
    struct Item {
        QString what;
        bool ok = false;
        QString remedy; ///< what to do when missing
    };

    /// `connection` is the user's own, as the host opens it; `scriptsDir` holds the
    /// reference scripts that say what is needed.
    DatabaseCheck(platform::db::Connection& connection, QString scriptsDir);

    std::vector<Item> run();
    /// One line per item: "ok      what" or "missing what: remedy".
    static QString format(const Item& item);

private:
    void checkLayer(const ReferenceScript& layer);
    void checkObjects(const ReferenceScript& schema);
    void checkRelation(const ReferenceScript::Relation& relation);
    void checkGrants(const ReferenceScript& schema);
    void checkUser();
    void checkRole();
    /// True when the native query gives a row whose first value is not NULL.
    /// The numbers of the first row of an Oracle statement run on the connection.
    std::vector<int> numbersOf(const QString& oracleSql);
    bool holds(const std::string& nativeSql, const std::vector<QVariant>& arguments);
    /// The first column's values (NULLs left out) of a native query with `arguments` bound.
    QStringList namesOf(const std::string& nativeSql, const std::vector<QVariant>& arguments);
    QString readScript(const QString& relativePath) const;
    void add(QString what, bool ok, QString remedy);
    bool postgres() const;

    platform::db::Connection& connection_;
    QString scriptsDir_;
    std::vector<Item> items_;
};

#pragma once

#include <QStringList>

#include "DbExport.h"

namespace platform::db {

/// The three statements that write a cached row: parameters name a field (its current
/// value) or OLD_ plus a field name (the value read from the database).
class DB_EXPORT UpdateSql {
public:
    enum class Kind { Modify, Insert, Delete };

    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;

    const QStringList& sql(Kind kind) const
    {
        switch (kind) {
        case Kind::Modify: return modifySql;
        case Kind::Insert: return insertSql;
        default: return deleteSql;
        }
    }
};

} // namespace platform::db

#pragma once

#include <optional>
#include <vector>

#include "Connection.h"
#include "PackedRow.h"
#include "UpdateSql.h"

namespace platform::db {

class Query;

/// Finds a row of a query's update cache in the database again and tells whether another user
/// changed it since the query read it. The row's key is the fields that the update statements
/// name as OLD_ parameters; the row is read through the query's own statement, so a field the
/// query computes (NVL, DECODE, a renamed column) compares as the query reads it. Only fields
/// the update statements use count: columns of other tables the query shows do not.
class CachedRowCheck {
public:
    /// `queryParams` gives the values of the query's own parameters.
    CachedRowCheck(const Query& query, const UpdateSql& update, Connection::ParamLookup queryParams);

    /// The row holding `row`'s key as the query reads it now; empty when there is none.
    /// Throws when the update statements name no key.
    std::optional<std::vector<Value>> read(Connection& connection, const PackedRow& row) const;

    /// Locks the row that `kind`'s statement writes (its WHERE clause with `statementParams`,
    /// waiting at most the lock timeout), then throws ERecordChanged when that row is gone or
    /// holds in any field the update statements use another value than `original`.
    void requireUnchanged(Connection& connection, UpdateSql::Kind kind, const PackedRow& original,
                          const Connection::ParamLookup& statementParams) const;

private:
    std::vector<int> fieldsNamedIn(const QStringList& statement, bool keysOnly) const;
    QVariant keyValue(const QString& parameter, const PackedRow& row) const;

    const Query& query_;
    Connection::ParamLookup queryParams_;
    const UpdateSql& update_;
    std::vector<int> keyFields_;
    std::vector<int> usedFields_;
};

} // namespace platform::db

#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Query;
}

/// Re-ordering of a query when a grid's column title is clicked: the statement's lines from
/// the last "/* Clausula ORDER BY */" marker on are replaced by that marker and one ascending
/// "ORDER BY" line, so a filter placed between the two markers survives.
class TitleClickOrder {
public:
    /// When the "/* Clausula WHERE */" marker line is appended before the ORDER BY marker.
    enum class WhereMarker {
        WhenAbsent,       ///< list windows: when the statement has no WHERE marker anywhere
        WhenNoOrderByYet, ///< detail windows: whenever no ORDER BY marker was found
    };

    /// The statement ordered by `fieldName` (quoted, inner double quotes doubled).
    static QStringList rewrite(QStringList sql, const QString& fieldName, WhereMarker rule);
    /// Rewrites the query's statement and opens it again, under the busy cursor.
    static void apply(platform::db::Query& query, const QString& fieldName, WhereMarker rule);
};

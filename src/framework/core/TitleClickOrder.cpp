/*
 * Rewrites a query's statement so that its rows come ordered by one column, then opens it again
 * under a busy cursor. Comment markers in the SQL show where the order clause starts.
 */
#include "TitleClickOrder.h"

#include "BusyCursor.h"
#include "Query.h"

namespace {
const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
} // namespace

QStringList TitleClickOrder::rewrite(QStringList sql, const QString& fieldName, WhereMarker rule)
{
    const bool hasWhere = sql.join(QChar(u'\n')).contains(whereMarker);
    qsizetype orderBy = -1;
    for (qsizetype i = 0; i < sql.size(); ++i)
        if (sql[i].contains(orderByMarker))
            orderBy = i;
    // Everything from the last marker on is dropped, so a second click replaces the earlier order
    // instead of adding another.
    if (orderBy >= 0)
        sql.erase(sql.begin() + orderBy, sql.end());
    const bool appendWhere = rule == WhereMarker::WhenAbsent ? !hasWhere : orderBy < 0;
    if (appendWhere)
        sql << whereMarker;
    QString quoted = fieldName;
    // Doubling keeps a quote inside the quoted identifier: a"b becomes "a""b".
    quoted.replace(QChar(u'"'), QStringLiteral("\"\""));
    sql << orderByMarker << QStringLiteral("ORDER BY \"%1\"").arg(quoted);
    return sql;
}

void TitleClickOrder::apply(platform::db::Query& query, const QString& fieldName, WhereMarker rule)
{
    platform::ui::BusyCursor busy;
    query.setSql(rewrite(query.sql(), fieldName, rule));
    query.open();
}

#pragma once

#include <QString>

#include "DbExport.h"
#include "UpdateSql.h"

namespace platform::db {

class PackedRow;
class Query;

/// A cached row that Query::applyUpdates has just written, as its listener sees it inside the
/// write's transaction: each field's text before and after the write.
class DB_EXPORT WrittenRow {
public:
    WrittenRow(const Query& query, UpdateSql::Kind kind, const PackedRow& values, const PackedRow* original);

    UpdateSql::Kind kind() const { return kind_; }
    /// The field's text as read from the database before the write; null for a new row.
    QString oldText(const QString& field) const;
    /// The field's text as the write left it; null for a deleted row.
    QString newText(const QString& field) const;

private:
    QString text(const PackedRow* row, const QString& field) const;

    const Query& query_;
    UpdateSql::Kind kind_;
    const PackedRow& values_;
    const PackedRow* original_;
};

} // namespace platform::db

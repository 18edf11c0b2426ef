/*
 * Gives a written row's fields as text, before and after the write. It keeps references to the
 * query and the row values, so it must not outlive them.
 */
#include "WrittenRow.h"

#include "DatabaseError.h"
#include "Field.h"
#include "PackedRow.h"
#include "Query.h"

namespace platform::db {

WrittenRow::WrittenRow(const Query& query, UpdateSql::Kind kind, const PackedRow& values, const PackedRow* original)
    : query_(query), kind_(kind), values_(values), original_(original)
{
}

QString WrittenRow::oldText(const QString& field) const { return text(original_, field); }

QString WrittenRow::newText(const QString& field) const
{
    return text(kind_ == UpdateSql::Kind::Delete ? nullptr : &values_, field);
}

QString WrittenRow::text(const PackedRow* row, const QString& field) const
{
    // The field is looked up before the row is tested, so an unknown name throws even where the
    // result would be a null text.
    const Field* f = query_.findField(field);
    if (!f)
        throw EDatabaseError("Field '" + field.toStdString() + "' not found");
    return row ? Field::toText(Field::toVariant(row->value(f->index()), f->type()), f->type()) : QString();
}

} // namespace platform::db

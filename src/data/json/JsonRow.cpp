/*
 * Converts one query row to JSON and refuses values that do not fit instead of guessing.
 * jsonFromRow checks that there is a row, walks the table's lines and passes each field to
 * valueOf, which picks a converter by the line's type. The converters end in notA when a value
 * does not fit, so one bad field aborts the whole object.
 */
#include "JsonRow.h"

#include <QDateTime>

#include <cmath>

#include "DatabaseError.h"
#include "Query.h"
#include "TDeDadosParaJSON.h"

namespace data::json {

namespace {

using platform::db::EDatabaseError;
using platform::db::Field;
using platform::db::FieldType;

// The value stays out of the message: a mapped column may hold a credential.
[[noreturn]] void notA(const Field& field, const char* kind)
{
    throw EDatabaseError("Field '" + field.name().toStdString() + "' does not hold a valid " + kind + " value");
}

bool holdsText(const Field& field) { return field.type() == FieldType::String || field.type() == FieldType::Memo; }

bool holdsNumber(const Field& field) { return field.type() == FieldType::Float || field.type() == FieldType::Integer; }

double numberOf(const Field& field)
{
    bool ok = holdsNumber(field);
    double value = field.asFloat();
    // Only the decimal comma is handled: "1.234,5" turns into "1.234.5" and is rejected.
    if (holdsText(field))
        value = field.asString().trimmed().replace(',', '.').toDouble(&ok); // "12,5" as the screens type it
    // JSON has no notation for NaN or infinity, so they are refused here.
    if (!ok || !std::isfinite(value))
        notA(field, "numeric");
    return value;
}

qint64 integerOf(const Field& field)
{
    // Read directly, because a detour through double would lose digits above 2^53.
    if (field.type() == FieldType::Integer)
        return field.asInteger();
    bool ok = false;
    // Plain digits also avoid double; a text such as "12,0" fails here and reaches 12 through
    // numberOf.
    if (holdsText(field)) {
        const qint64 value = field.asString().trimmed().toLongLong(&ok);
        if (ok)
            return value;
    }
    // A whole number may come as a float (Oracle NUMBER); a fraction must not be cut off silently.
    const double value = numberOf(field);
    // The bound lies below 2^63 (about 9.22e18), which keeps the cast below defined.
    if (value != std::trunc(value) || std::fabs(value) >= 9.0e18)
        notA(field, "integer");
    return static_cast<qint64>(value);
}

double moneyOf(const Field& field)
{
    // Round the decimal the value stands for: 2.675 is stored as 2.67499..., yet means 2.68.
    const double cents = QString::number(numberOf(field) * 100, 'g', 15).toDouble();
    // 1.005 * 100 gives 100.49999999999999; its 15 digits read 100.5, which rounds to 101 and
    // returns 1.01. Halves round away from zero, so -1.005 gives -1.01.
    return std::round(cents) / 100;
}

bool booleanOf(const Field& field)
{
    // The match is exact after trimming: a lower-case "s" or a blank text is an error, not false.
    const QString text = field.asString().trimmed();
    if (text == QLatin1String("1") || text == QLatin1String("S"))
        return true;
    if (text == QLatin1String("0") || text == QLatin1String("N"))
        return false;
    notA(field, "boolean");
}

QDateTime parsedDateTime(const QString& text)
{
    // Text as the databases answer it, or in the short date format the screens show.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    // Takes forms such as "2024-03-05T10:20:30". If this fails too, the invalid result is left for
    // dateTimeOf to reject.
    return QDateTime::fromString(text, Qt::ISODate);
}

QDateTime dateTimeOf(const Field& field)
{
    QDateTime value;
    if (field.type() == FieldType::DateTime)
        value = field.asDateTime();
    else if (holdsText(field))
        value = parsedDateTime(field.asString().trimmed());
    if (!value.isValid())
        notA(field, "date");
    return value;
}

nlohmann::ordered_json valueOf(const Field& field, TJSONTipoCampo type)
{
    // Null is valid for every type and keeps its key in the object.
    if (field.isNull())
        return nullptr;
    switch (type) {
    case tpString: return field.asString().toStdString();
    case tpNumeric: return numberOf(field);
    case tpInteger: return integerOf(field);
    case tpBoolean: return booleanOf(field);
    case tpDate: return dateTimeOf(field).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    case tpDateTime: return dateTimeOf(field).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toStdString();
    case tpMoney: return moneyOf(field);
    }
    // Reached only when the type holds a number outside the enumerators above.
    notA(field, "known JSON type");
}

void requireCurrentRow(const platform::db::Query& query)
{
    if (!query.active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
    if (query.currentRow() < 0)
        throw EDatabaseError("Cannot write a row of an empty dataset");
}

} // namespace

nlohmann::ordered_json jsonFromRow(const MappingTable& table, const platform::db::Query& query)
{
    requireCurrentRow(query);
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (const MappingTable::Line& line : table) {
        const QString column = table.datasetColumn(line).trimmed();
        // A line without a column leaves its key out, unlike a null value, which writes the key
        // with null.
        if (column.isEmpty())
            continue;
        // If two lines share a JSON key, the later value replaces the earlier one in its place.
        row[table.jsonKey(line).toStdString()] = valueOf(query.fieldByName(column), line.record->TipoDoCampoJSON());
    }
    return row;
}

} // namespace data::json

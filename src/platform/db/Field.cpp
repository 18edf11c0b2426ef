/*
 * Converts between the cells a query stores and the typed values and texts that callers use.
 * Reading takes the cell from the query's current row through toVariant, and toText then gives the
 * display form; writing goes through setValue, where toCell checks the value against the field's
 * kind before the query receives it. A field holds no data of its own beyond its description and
 * the blob flag, so its query must outlive it.
 */
#include "Field.h"

#include "DatabaseError.h"
#include "DecimalVariant.h"
#include "EConvertError.h"
#include "Query.h"
#include "WallClock.h"

namespace platform::db {

namespace {

QDateTime parseDateTime(const QString& text)
{
    // Both databases answer ISO text: "2026-12-15 10:30:00", possibly with fractions or a date only.
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    // Characters 11 to 18 hold the time, so fractions are dropped. For "2026-12-15" that part is
    // empty, the time is invalid and midnight stands in.
    return WallClock::at(QDate::fromString(text.left(10), Qt::ISODate), time.isValid() ? time : QTime(0, 0));
}

/// A cell that holds a number, exactly.
Decimal numberIn(const Value& cell)
{
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        return Decimal(*integer);
    // std::get throws for any other content, so toVariant sorts out null and byte cells before
    // calling this.
    return std::get<Decimal>(cell);
}

/// The typed value of a cell that holds bytes: text, a number or a date in text form, or binary data.
QVariant fromBytes(const std::string& bytes, FieldType type)
{
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    switch (type) {
    case FieldType::Float: {
        const auto number = Decimal::parse(bytes);
        // Text that is no number is kept as text, so toText can still show it.
        return number ? variantOf(*number) : QVariant(text);
    }
    case FieldType::Integer: return text.toLongLong();
    case FieldType::DateTime: return parseDateTime(text);
    // Built from the raw bytes with their length, not from the decoded text, so zero bytes and
    // invalid UTF-8 survive.
    case FieldType::Blob: return QByteArray(bytes.data(), qsizetype(bytes.size()));
    default: return text;
    }
}

/// What a user or caller gives a number field: a number, or text with a point or a comma.
std::optional<Decimal> numberFor(const QVariant& value)
{
    // "1,5" reads as 1.5, but "1.234,5" becomes "1.234.5", which parse refuses: thousands
    // separators are not accepted.
    if (value.typeId() == QMetaType::QString)
        return Decimal::parse(value.toString().trimmed().replace(',', '.').toStdString());
    return numberOf(value);
}

} // namespace

Field::Field(Query& query, int index, QString name, FieldType type, int size)
    : query_(query), index_(index), name_(std::move(name)), type_(type), size_(size)
{
}

QString Field::className() const
{
    switch (type_) {
    case FieldType::String: return QStringLiteral("TStringField");
    case FieldType::Memo: return QStringLiteral("TMemoField");
    case FieldType::Float: return QStringLiteral("TFloatField");
    case FieldType::Integer: return QStringLiteral("TIntegerField");
    case FieldType::DateTime: return QStringLiteral("TDateTimeField");
    case FieldType::Blob: return QStringLiteral("TBlobField");
    }
    return {};
}

QVariant Field::toVariant(const Value& cell, FieldType type)
{
    if (platform::db::isNull(cell))
        return {};
    if (const auto* bytes = std::get_if<std::string>(&cell))
        return fromBytes(*bytes, type);
    const Decimal number = numberIn(cell);
    switch (type) {
    case FieldType::Float: return variantOf(number);
    // A whole number within 64 bits stays exact; 12.7 has no such value, so the cast of its double
    // cuts it to 12.
    case FieldType::Integer: return qlonglong(number.toInt64().value_or(qlonglong(number.toDouble())));
    case FieldType::String:
    case FieldType::Memo: return QString::fromStdString(number.toString());
    default: return {};
    }
}

QString Field::toText(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Float: {
        const auto number = numberOf(value);
        return number ? QString::fromStdString(number->toString()) : value.toString();
    }
    case FieldType::DateTime: {
        // The date and time as written: a date's own midnight, also where the local clock skipped it.
        const bool dateOnly = value.typeId() == QMetaType::QDate;
        const QDateTime dt = dateOnly ? QDateTime() : value.toDateTime();
        const QDate date = dateOnly ? value.toDate() : dt.date();
        const QTime time = dateOnly ? QTime(0, 0) : dt.time();
        if (!date.isValid())
            return {};
        const QString day = date.toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight is left out, so a date alone and the same date at 00:00:00 both read
        // "15/12/2026".
        return time == QTime(0, 0) ? day : day + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Blob: return QString::fromLatin1(value.toByteArray());
    default: return value.toString();
    }
}

Value Field::toCell(const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return std::monostate{};
    switch (type_) {
    case FieldType::Float: {
        const auto number = numberFor(value);
        // Besides unreadable text this catches nan and the infinities, for which numberOf gives
        // nothing.
        if (!number)
            throw EConvertError(value.toString(), FieldType::Float);
        return *number;
    }
    case FieldType::Integer: {
        bool ok = true;
        // Text must be a whole number, so "2.5" fails, while a double or Decimal of 2.6 converts
        // and is rounded to 3.
        const qlonglong i = value.toLongLong(&ok);
        if (!ok)
            throw EConvertError(value.toString(), FieldType::Integer);
        return std::int64_t(i);
    }
    case FieldType::DateTime: {
        // Text is read only as dd/MM/yyyy, the form toText gives at midnight; any other text makes
        // an invalid date.
        const auto text = WallClock::storedText(value.typeId() == QMetaType::QString
                                                    ? QVariant(QDate::fromString(value.toString(), QStringLiteral("dd/MM/yyyy")))
                                                    : value);
        if (!text)
            throw EConvertError(value.toString(), FieldType::DateTime);
        return text->toStdString();
    }
    case FieldType::Blob: {
        const QByteArray b = value.toByteArray();
        return std::string(b.constData(), std::size_t(b.size()));
    }
    default: return value.toString().toStdString();
    }
}

// The qualified name is needed because the member isNull hides the free function.
bool Field::isNull() const { return platform::db::isNull(query_.cell(index_)); }
QVariant Field::value() const { return toVariant(query_.cell(index_), type_); }
QVariant Field::oldValue() const { return toVariant(query_.oldCell(index_), type_); }
QString Field::asString() const { return toText(value(), type_); }
QString Field::oldAsString() const { return toText(oldValue(), type_); }
double Field::asFloat() const { return value().toDouble(); }
// Going through numberFor lets a text field holding "1,5" answer 1.5; text that is no number gives
// zero, as null does.
Decimal Field::asDecimal() const { return numberFor(value()).value_or(Decimal()); }
// A Float field's Decimal passes through the converter to a double here, so 2.6 gives 3.
qlonglong Field::asInteger() const { return value().toLongLong(); }
QDateTime Field::asDateTime() const
{
    // A date computed by an expression may arrive as text.
    return type_ == FieldType::DateTime ? value().toDateTime() : parseDateTime(asString());
}
QByteArray Field::asBytes() const { return value().toByteArray(); }

void Field::setValue(const QVariant& value)
{
    // Tested before toCell, which would refuse an empty text for a number field. Only a truly
    // empty text counts: blanks in a number field still raise EConvertError.
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
    // toCell runs before setCell, so a refused value throws with the row and the blob flag
    // unchanged.
    query_.setCell(index_, emptyText ? Value{} : toCell(value));
    if (type_ == FieldType::Blob)
        blobModified_ = true;
}

void Field::setAsString(const QString& text) { setValue(text); }

// Wrapping it in a variant keeps all its digits: toCell gets the Decimal back through numberOf,
// with no double between.
void Field::setAsDecimal(const Decimal& value) { setValue(variantOf(value)); }

} // namespace platform::db

#include "Field.h"

#include "DatabaseError.h"
#include "Query.h"

namespace platform::db {

namespace {

const QString storedDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime parseDateTime(const QString& text)
{
    // Both databases answer ISO text: "2026-12-15 10:30:00", possibly with fractions or a date only.
    QDateTime dt = QDateTime::fromString(text.left(19), storedDateTimeFormat);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

QString numberText(double value) { return QString::number(value, 'g', 15); }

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
    const auto* bytes = std::get_if<std::string>(&cell);
    const auto* integer = std::get_if<std::int64_t>(&cell);
    const auto* real = std::get_if<double>(&cell);
    switch (type) {
    case FieldType::Float:
        if (bytes)
            return QString::fromStdString(*bytes).toDouble();
        return integer ? double(*integer) : *real;
    case FieldType::Integer:
        if (bytes)
            return QString::fromStdString(*bytes).toLongLong();
        return integer ? qlonglong(*integer) : qlonglong(*real);
    case FieldType::DateTime:
        return bytes ? QVariant(parseDateTime(QString::fromStdString(*bytes))) : QVariant();
    case FieldType::Blob:
        return bytes ? QByteArray(bytes->data(), qsizetype(bytes->size())) : QByteArray();
    case FieldType::String:
    case FieldType::Memo:
        if (bytes)
            return QString::fromUtf8(bytes->data(), qsizetype(bytes->size()));
        return integer ? QString::number(*integer) : numberText(*real);
    }
    return {};
}

QString Field::toText(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Float: return numberText(value.toDouble());
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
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
        bool ok = true;
        const double d = value.typeId() == QMetaType::QString
                             ? value.toString().trimmed().replace(',', '.').toDouble(&ok)
                             : value.toDouble(&ok);
        if (!ok)
            throw EDatabaseError("'" + value.toString().toStdString() + "' is not a valid floating point value");
        return d;
    }
    case FieldType::Integer: {
        bool ok = true;
        const qlonglong i = value.toLongLong(&ok);
        if (!ok)
            throw EDatabaseError("'" + value.toString().toStdString() + "' is not a valid integer value");
        return std::int64_t(i);
    }
    case FieldType::DateTime: {
        const QDateTime dt = value.typeId() == QMetaType::QString
                                 ? QDateTime::fromString(value.toString(), QStringLiteral("dd/MM/yyyy"))
                                 : value.toDateTime();
        if (!dt.isValid())
            throw EDatabaseError("'" + value.toString().toStdString() + "' is not a valid date");
        return dt.toString(storedDateTimeFormat).toStdString();
    }
    case FieldType::Blob: {
        const QByteArray b = value.toByteArray();
        return std::string(b.constData(), std::size_t(b.size()));
    }
    default: return value.toString().toStdString();
    }
}

bool Field::isNull() const { return platform::db::isNull(query_.cell(index_)); }
QVariant Field::value() const { return toVariant(query_.cell(index_), type_); }
QVariant Field::oldValue() const { return toVariant(query_.oldCell(index_), type_); }
QString Field::asString() const { return toText(value(), type_); }
QString Field::oldAsString() const { return toText(oldValue(), type_); }
double Field::asFloat() const { return value().toDouble(); }
qlonglong Field::asInteger() const { return value().toLongLong(); }
QDateTime Field::asDateTime() const
{
    // A date computed by an expression may arrive as text.
    return type_ == FieldType::DateTime ? value().toDateTime() : parseDateTime(asString());
}
QByteArray Field::asBytes() const { return value().toByteArray(); }

void Field::setValue(const QVariant& value)
{
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
    query_.setCell(index_, emptyText ? Value{} : toCell(value));
    if (type_ == FieldType::Blob)
        blobModified_ = true;
}

void Field::setAsString(const QString& text) { setValue(text); }

} // namespace platform::db

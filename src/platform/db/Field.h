#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

#include "DbExport.h"
#include "FieldType.h"
#include "Value.h"

namespace platform::db {

class Query;

/// One column of an open query, read and written through the query's current row.
/// Null reads as the empty text; setting an empty text stores null, as Oracle does.
class DB_EXPORT Field {
public:
    Field(Query& query, int index, QString name, FieldType type, int size);

    const QString& name() const { return name_; }
    int index() const { return index_; }
    FieldType type() const { return type_; }
    /// The class name the screens decide by ("TStringField", "TDateTimeField", "TFloatField", ...).
    QString className() const;
    int size() const { return size_; }

    bool isNull() const;
    QVariant value() const;
    /// The value the field had when the row was read from the database.
    QVariant oldValue() const;
    QString asString() const;
    QString oldAsString() const;
    /// The value as a double, for callers that compute in floating point.
    double asFloat() const;
    /// The exact value of a number field (zero when null), or of a text that holds a number.
    Decimal asDecimal() const;
    qlonglong asInteger() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    void setValue(const QVariant& value);
    void setAsString(const QString& text);
    void setAsFloat(double value) { setValue(value); }
    void setAsDecimal(const Decimal& value);
    void setAsInteger(qlonglong value) { setValue(value); }
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    /// Set when a binary field's content was replaced since the row was read or posted.
    bool blobModified() const { return blobModified_; }
    void resetBlobModified() { blobModified_ = false; }

    // Presentation hints the grids and controls follow.
    QString displayLabel;
    QString displayFormat;
    bool visible = true;
    /// When set, the text that grids and listings show for this field in a row of its query,
    /// in place of the value's own text (a code shown by its name, a flag by a word).
    std::function<QString(int row)> onGetText;

    /// The typed value of a stored cell for a field of `type`; a number field's value is a
    /// Decimal (see DecimalVariant.h), which converts to double where a caller asks for one.
    static QVariant toVariant(const Value& cell, FieldType type);
    /// The text form of a typed value, as asString gives it.
    static QString toText(const QVariant& value, FieldType type);

private:
    Value toCell(const QVariant& value) const;

    Query& query_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    bool blobModified_ = false;
};

} // namespace platform::db

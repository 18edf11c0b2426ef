/*
 * Holds one query parameter as a name, a type and a variant. The setters change type and value
 * together, while clear drops the value alone, so a parameter can be null and still typed.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "DbExport.h"
#include "Decimal.h"

namespace platform::db {

/// A named, typed parameter of a query. An empty text binds as null, as in Oracle.
class DB_EXPORT QueryParam {
public:
    enum class Type { Unknown, String, Float, Integer, DateTime, Blob };

    explicit QueryParam(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    Type type() const { return type_; }
    const QVariant& value() const { return value_; }
    // Looks at the variant alone: after setAsString with an empty text it is false, though that
    // text binds as null.
    bool isNull() const { return value_.isNull(); }

    void setValue(const QVariant& value);
    void setAsString(const QString& text) { set(Type::String, text); }
    void setAsFloat(double value) { set(Type::Float, value); }
    void setAsDecimal(const Decimal& value);
    void setAsInteger(qlonglong value) { set(Type::Integer, value); }
    void setAsDateTime(const QDateTime& value) { set(Type::DateTime, value); }
    void setAsBytes(const QByteArray& value) { set(Type::Blob, value); }
    void clear() { value_ = QVariant(); }

private:
    void set(Type type, const QVariant& value) { type_ = type; value_ = value; }

    QString name_;
    // Stays Unknown until a setter gives a type; setValue(QVariant()) does not.
    Type type_ = Type::Unknown;
    QVariant value_;
};

} // namespace platform::db

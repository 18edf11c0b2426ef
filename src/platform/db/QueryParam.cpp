/*
 * Sets a parameter's type together with its value: setValue picks the type from what the variant
 * holds, and setAsDecimal fixes it to Float.
 */
#include "QueryParam.h"

#include "DecimalVariant.h"

namespace platform::db {

void QueryParam::setValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: type_ = Type::Float; break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        type_ = Type::Integer;
        break;
    case QMetaType::QDateTime: case QMetaType::QDate: type_ = Type::DateTime; break;
    case QMetaType::QByteArray: type_ = Type::Blob; break;
    default:
        // Decimal has no constant to switch on, so it is compared here. QVariant() matches neither
        // branch and leaves type_ as it was.
        if (value.metaType() == QMetaType::fromType<Decimal>())
            type_ = Type::Float;
        else if (!value.isNull())
            type_ = Type::String;
    }
    value_ = value;
}

void QueryParam::setAsDecimal(const Decimal& value) { set(Type::Float, variantOf(value)); }

} // namespace platform::db

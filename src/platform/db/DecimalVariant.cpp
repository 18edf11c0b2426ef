/*
 * Lets a QVariant carry a Decimal. Converters registered with Qt at load time answer requests for
 * a double, an integer or a text, the numeric kinds at a double's precision; numberOf takes the
 * exact number back out, and storableNumber builds on it to refuse floating-point values that are
 * not finite.
 */
#include "DecimalVariant.h"

#include "DatabaseError.h"

namespace platform::db {

namespace {

template <typename To> void convertThroughDouble()
{
    // Passing through a double variant borrows Qt's own rounding: 2.6 becomes the int 3, where a
    // plain cast would give 2.
    QMetaType::registerConverter<Decimal, To>([](const Decimal& d) { return QVariant(d.toDouble()).value<To>(); });
}

bool registerConversions()
{
    QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return QString::fromStdString(d.toString()); });
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    convertThroughDouble<float>();
    convertThroughDouble<int>();
    convertThroughDouble<uint>();
    convertThroughDouble<qlonglong>();
    convertThroughDouble<qulonglong>();
    QMetaType::registerConverter<Decimal, bool>([](const Decimal& d) { return !d.isZero(); });
    return true;
}

// Registered when the layer's library loads, before any caller reads a field.
const bool conversionsRegistered = registerConversions();

} // namespace

QVariant variantOf(const Decimal& value) { return QVariant::fromValue(value); }

std::optional<Decimal> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
        return Decimal(std::int64_t(value.toLongLong()));
    case QMetaType::ULongLong:
        // The value may exceed the signed 64 bits that Decimal's constructor takes, so
        // 18446744073709551615 goes through its text.
        return Decimal::parse(std::to_string(value.toULongLong()));
    case QMetaType::Double: case QMetaType::Float:
        return Decimal::fromDouble(value.toDouble());
    default:
        // A registered type gets its id at run time, so it cannot be a case label.
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>();
        return std::nullopt;
    }
}

std::optional<Decimal> storableNumber(const QVariant& value)
{
    const auto number = numberOf(value);
    const bool floating = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    // numberOf gives nothing for a text too, and that is passed on; a floating kind without a
    // number can only be nan or infinite.
    if (floating && !number)
        throw EDatabaseError("The value " + value.toString().toStdString()
                             + " is not a finite number, and a number column holds only those");
    return number;
}

} // namespace platform::db

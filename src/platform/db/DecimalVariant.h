#pragma once

#include <QVariant>

#include <optional>

#include "Decimal.h"
#include "DbExport.h"

namespace platform::db {

/// `value` inside a QVariant. Such a variant converts to double, the integer kinds, bool and
/// QString as a variant holding a double would, so callers that want a double still get one.
DB_EXPORT QVariant variantOf(const Decimal& value);

/// The number a variant holds (a Decimal, an integer or a floating-point value), exactly;
/// nothing for any other kind and for nan and the infinities.
DB_EXPORT std::optional<Decimal> numberOf(const QVariant& value);

/// The number to store for a variant that holds one; nothing for other kinds. Throws
/// EDatabaseError for nan and the infinities, which no Oracle number holds.
DB_EXPORT std::optional<Decimal> storableNumber(const QVariant& value);

} // namespace platform::db

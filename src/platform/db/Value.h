#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "Decimal.h"

namespace platform::db {

/// One stored cell as the driver delivered it; fields convert on access. Numbers arrive exact:
/// whole numbers as integers, the others as decimals. Text and binary data travel as bytes.
using Value = std::variant<std::monostate, std::int64_t, Decimal, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

} // namespace platform::db

#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform::db {

/// One stored cell as the driver delivered it; fields convert on access.
/// Text, numbers in text form (PostgreSQL) and binary data all travel as bytes.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

} // namespace platform::db

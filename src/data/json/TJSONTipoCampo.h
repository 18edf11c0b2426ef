#pragma once

#include <cstdint>

namespace data::json {

/// How a mapped value is written in JSON; one byte, ordinals 0 to 6 in this order.
enum TJSONTipoCampo : std::uint8_t {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney,
};

} // namespace data::json

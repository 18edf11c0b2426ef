#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform::db {

/// The sequence values one SQLite connection handed out. Oracle's CURRVAL is the value this
/// session's NEXTVAL gave, not the sequence's latest; and Oracle's sequences are not
/// transactional, so the values handed out in a transaction stay taken when it rolls back.
struct SequenceSession {
    std::map<std::string, std::int64_t> currentValues;
    /// The last value of each sequence advanced since the transaction began.
    std::map<std::string, std::int64_t> transactionValues;
};

} // namespace platform::db

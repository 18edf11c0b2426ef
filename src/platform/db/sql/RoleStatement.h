#pragma once

#include <string_view>

#include "Translation.h"

namespace platform::db::sql {

/// Oracle's SET ROLE role IDENTIFIED BY password, which becomes a call of "ORA_SET_ROLE".
/// Its errors never repeat the statement, which holds a password.
class RoleStatement {
public:
    /// True when `oracleSql` starts with SET ROLE.
    static bool matches(std::string_view oracleSql);
    /// SELECT "ORA_SET_ROLE"('ROLE', 'PASSWORD'): unquoted names in upper case, as Oracle reads them.
    static Translation translate(std::string_view oracleSql);
};

} // namespace platform::db::sql

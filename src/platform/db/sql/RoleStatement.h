#pragma once

#include <string>
#include <string_view>

#include "Translation.h"

namespace platform::db::sql {

/// Oracle's SET ROLE role IDENTIFIED BY password. The password never reaches the database:
/// the connection asks for a challenge ("ORA_ROLE_CHALLENGE") and answers it with a code
/// computed from the password ("ORA_SET_ROLE"). Errors never repeat the statement.
class RoleStatement {
public:
    struct Request {
        std::string role;     ///< unquoted in upper case, as Oracle reads names
        std::string password; ///< as written: passwords tell upper and lower case apart
    };

    /// True when `oracleSql` starts with SET ROLE.
    static bool matches(std::string_view oracleSql);
    static Request parse(std::string_view oracleSql);
    /// The two native statements: the challenge, then the answer with parameters ROLE and ANSWER.
    static Translation translate(Dialect dialect);
};

} // namespace platform::db::sql

#pragma once

#include "SqliteApi_p.h"

#include <optional>
#include <string>

class FunctionCall;

/// ORA_ROLE_CHALLENGE, ORA_SET_ROLE and ORA_ROLE_ENABLED: password-protected roles checked
/// against VELKO.ROLE_SENHA without the password: the answer to a one-time challenge is the
/// HMAC-SHA256 of the challenge keyed with the hex SHA-256 digest of the password.
class RoleActivation {
public:
    /// Hands out a new challenge for this connection.
    static void challenge(FunctionCall& call);
    /// Enables the role when the answer fits the last challenge; otherwise raises ORA-01979.
    static void setRole(FunctionCall& call);
    /// 1 when the role given is the enabled one, else 0.
    static void isEnabled(FunctionCall& call);

private:
    static std::optional<std::string> storedDigest(sqlite3* database, const std::string& role);
    static std::string answerFor(const std::string& challenge, const std::string& digest);
    static std::string upper(const std::string& text);
};

#pragma once

#include "SqliteApi_p.h"

#include <optional>
#include <string>

class FunctionCall;

/// ORA_SET_ROLE and ORA_ROLE_ENABLED: password-protected roles checked against VELKO.ROLE_SENHA.
class RoleActivation {
public:
    /// Enables the role when the password's SHA-256 digest matches; otherwise raises ORA-01979.
    static void setRole(FunctionCall& call);
    /// 1 when the role given is the enabled one, else 0.
    static void isEnabled(FunctionCall& call);

private:
    static std::optional<std::string> storedDigest(sqlite3* database, const std::string& role);
    static std::string digestOf(const std::string& password);
    static std::string upper(const std::string& text);
};

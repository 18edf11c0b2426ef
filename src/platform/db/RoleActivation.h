#pragma once

#include <string>

#include "DriverConnection.h"
#include "sql/RoleStatement.h"

namespace platform::db {

/// Enables a password-protected role without sending the password, so that no statement and
/// no server log holds it: the database hands out a one-time challenge, and the answer is the
/// HMAC-SHA256 of the challenge keyed with the hex SHA-256 digest of the password, which the
/// database computes again from the digest it keeps.
class RoleActivation {
public:
    /// Runs the two statements of a role statement's translation for `request`.
    static void run(DriverConnection& driver, const sql::Translation& translation,
                    const sql::RoleStatement::Request& request);
    /// The answer to `challenge` for `password`.
    static std::string answer(const std::string& challenge, const std::string& password);
};

} // namespace platform::db

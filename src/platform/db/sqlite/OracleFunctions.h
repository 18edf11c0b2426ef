#pragma once

#include <memory>
#include <string>

#include "SequenceSession.h"

struct sqlite3;

namespace platform::db {

/// Gives a SQLite connection what the translated Oracle SQL calls: ORA_SYSDATE, ORA_USER,
/// ORA_TO_CHAR, ORA_TO_DATE, ORA_TO_NUMBER, ORA_SUBSTR, the arithmetic ORA_ADD, ORA_SUB,
/// ORA_MUL and ORA_DIV (exact numbers, dates as days), ORA_NEXTVAL and ORA_CURRVAL over the table
/// "ORA_SEQUENCES" (created when missing), a SUM that adds exactly, Oracle's case-sensitive
/// LIKE and enforced foreign keys.
/// Throws EDatabaseError with SQLite's message when the connection refuses. The result holds
/// the sequence values the connection's NEXTVAL hands out.
std::shared_ptr<SequenceSession> registerOracleFunctions(sqlite3* db, const std::string& userName);

} // namespace platform::db

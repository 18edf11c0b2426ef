/*
 * Gives each new name the next number from 1, ignoring case: id, name, ID become $1, $2, $1 on
 * PostgreSQL.
 */
#include "ParameterNumbering.h"

#include "AsciiText.h"

namespace platform::db::sql {

ParameterNumbering::ParameterNumbering(Dialect dialect)
    : dialect_(dialect)
{
}

std::string ParameterNumbering::placeholder(const std::string& name)
{
    auto [entry, added] = numbers_.emplace(asciiUpper(name), names_.size() + 1);
    if (added)
        names_.push_back(name);
    return (dialect_ == Dialect::PostgreSQL ? "$" : "?") + std::to_string(entry->second);
}

} // namespace platform::db::sql

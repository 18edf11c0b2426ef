#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Translation.h"

namespace platform::db::sql {

/// Numbers the named parameters of one native statement; a name (ignoring case) keeps its number.
class ParameterNumbering {
public:
    explicit ParameterNumbering(Dialect dialect);

    /// "$n" (PostgreSQL) or "?n" (SQLite) for `name`.
    std::string placeholder(const std::string& name);
    /// The names in placeholder order, as first written.
    const std::vector<std::string>& names() const { return names_; }

private:
    Dialect dialect_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> numbers_; ///< upper-case name -> placeholder number
};

} // namespace platform::db::sql

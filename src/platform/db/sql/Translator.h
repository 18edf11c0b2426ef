#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Translation.h"

namespace platform::db::sql {

class TranslationCache;

/// Rewrites the Oracle SQL of the module for PostgreSQL or SQLite; throws ESqlTranslationError
/// naming any construct it cannot rewrite faithfully.
class Translator {
public:
    /// `schemaNames` in upper case (VELKO, VELKO_PEC, ...): a dotted name starting with one is a function.
    /// `setFunctions`: dotted names of the functions whose set the database declares (SetPredicateRewriter).
    Translator(Dialect dialect, std::set<std::string> schemaNames, std::set<std::string> setFunctions = {});
    ~Translator();
    Translator(Translator&&) noexcept;
    Translator& operator=(Translator&&) noexcept;

    /// The translation of `oracleSql`, cached per exact text (role statements are never cached).
    std::shared_ptr<const Translation> translate(std::string_view oracleSql) const;

private:
    Translation translateUncached(std::string_view oracleSql) const;

    Dialect dialect_;
    std::set<std::string> schemaNames_;
    std::set<std::string> setFunctions_;
    std::unique_ptr<TranslationCache> cache_;
};

/// Distinct parameter names (case-insensitive) in first-occurrence order, as written;
/// ':' inside strings, quoted names and comments does not count.
std::vector<std::string> parameterNames(std::string_view oracleSql);

} // namespace platform::db::sql

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::db::sql {

/// The words of Oracle SQL the translator knows, looked up in upper case.
class Vocabulary {
public:
    /// Oracle's reserved words: never a name when unquoted.
    static bool isReserved(std::string_view word);
    /// Functions written bare (SUM, NVL, DECODE, TO_CHAR, ...).
    static bool isBuiltinFunction(std::string_view word);
    /// Words that end a FROM item instead of being its alias (JOIN, LEFT, ...).
    static bool isJoinWord(std::string_view word);
    /// The Oracle-only construct a word starts ("CONNECT" -> "CONNECT BY"), for error messages.
    static std::optional<std::string> unsupportedConstruct(std::string_view word);
};

} // namespace platform::db::sql

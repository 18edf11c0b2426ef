#pragma once

#include <string>
#include <string_view>

namespace platform::db::sql {

/// Oracle folds unquoted names to upper case letter by letter, A to Z only.
inline std::string asciiUpper(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

/// Double quotes around a name, inner quotes doubled: a name of any spelling stays one name.
inline std::string quoteIdentifier(std::string_view name)
{
    std::string result = "\"";
    for (char c : name) {
        result += c;
        if (c == '"')
            result += '"';
    }
    return result + '"';
}

/// Single quotes around a text, inner quotes doubled.
inline std::string quoteString(std::string_view value)
{
    std::string result = "'";
    for (char c : value) {
        result += c;
        if (c == '\'')
            result += '\'';
    }
    return result + '\'';
}

} // namespace platform::db::sql

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soapgen {

std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
// Splits at separator where it is outside quotes, parentheses and braces; items trimmed,
// empty items dropped.
std::vector<std::string> splitTopLevel(std::string_view text, char separator);
// Splits at blanks outside quotes.
std::vector<std::string> words(std::string_view text);
// Removes one pair of surrounding double quotes.
std::string unquote(std::string_view text);
// Replaces every occurrence of from by to.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);
// Text as a C++ string literal.
std::string cppLiteral(std::string_view text);
// Texts as one C++ character block, each text ended by NUL ("a\0" "b\0").
std::string cppBlockLiteral(const std::vector<std::string>& texts);

}  // namespace soapgen

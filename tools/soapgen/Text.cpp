/*
 * Provides the string helpers for both ends of the generator: cutting input lines into items and
 * words, and writing text as C++ literals. The functions keep no state and return new strings. The
 * splitters leave quotes in their results, so a caller that wants the bare text applies unquote
 * afterwards.
 */
#include "Text.h"

namespace soapgen {

std::string trim(std::string_view text)
{
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool startsWith(std::string_view text, std::string_view prefix)
{
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> splitTopLevel(std::string_view text, char separator)
{
  std::vector<std::string> items;
  std::string current;
  int depth = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"')
      quoted = !quoted;
    if (!quoted && (c == '(' || c == '{'))
      ++depth;
    if (!quoted && (c == ')' || c == '}'))
      --depth;
    // Splitting a, f(b, c), "d,e" at commas gives three items: a, then f(b, c), then "d,e".
    if (c == separator && depth == 0 && !quoted) {
      if (!trim(current).empty())
        items.push_back(trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!trim(current).empty())
    items.push_back(trim(current));
  return items;
}

std::vector<std::string> words(std::string_view text)
{
  std::vector<std::string> result;
  std::string current;
  bool quoted = false;
  for (char c : text) {
    if (c == '"')
      quoted = !quoted;
    if ((c == ' ' || c == '\t') && !quoted) {
      if (!current.empty())
        result.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty())
    result.push_back(current);
  return result;
}

std::string unquote(std::string_view text)
{
  // The size check keeps a single quote character from counting as both the opening and the
  // closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
  // The search resumes after the inserted text, so replacing a by aa does not match its own
  // output.
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
    text.replace(pos, from.size(), to);
  return text;
}

namespace {

std::string escaped(std::string_view text)
{
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string cppLiteral(std::string_view text)
{
  return "\"" + escaped(text) + "\"";
}

std::string cppBlockLiteral(const std::vector<std::string>& texts)
{
  std::string out;
  for (const std::string& text : texts)
    out += (out.empty() ? "\"" : " \"") + escaped(text) + "\\0\"";
  return out.empty() ? "\"\"" : out;
}

}  // namespace soapgen

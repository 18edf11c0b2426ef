/*
 * Splits contract text into directives: each physical line is cleaned, then an unindented one
 * starts a LogicalLine and an indented one is added to the body of the last.
 */
#include "LogicalLine.h"

#include "Text.h"

#include <sstream>

namespace soapgen {

namespace {

// Drops a '#' comment outside double quotes, backticks and bold markers.
std::string clean(const std::string& raw)
{
  std::string out;
  // Starts afresh for each physical line, so a quoted text cannot span two.
  bool quoted = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"')
      quoted = !quoted;
    if (c == '#' && !quoted)
      break;
    if (c == '`' && !quoted)
      continue;
    if (c == '*' && !quoted && i + 1 < raw.size() && raw[i + 1] == '*') {
      ++i;
      continue;
    }
    out += c;
  }
  return trim(out);
}

}  // namespace

std::vector<LogicalLine> readLogicalLines(const std::string& file, const std::string& text)
{
  std::vector<LogicalLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r')
      raw.pop_back();
    // Tested on the raw line, because clean() trims the indentation away.
    const bool continuation = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    const std::string content = clean(raw);
    if (content.empty())
      continue;
    // An indented line before the first directive becomes a head itself.
    if (continuation && !lines.empty())
      lines.back().body += (lines.back().body.empty() ? "" : " ") + content;
    else
      lines.push_back({file, number, content, {}});
  }
  return lines;
}

}  // namespace soapgen

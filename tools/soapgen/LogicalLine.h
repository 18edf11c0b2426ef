#pragma once

#include <string>
#include <vector>

namespace soapgen {

// One directive of a contract file: its first physical line and the continuation lines,
// with comments, backticks and "**" removed.
struct LogicalLine {
  std::string file;
  int line = 0;
  std::string head;                       // the first physical line
  std::string body;                       // continuation lines joined by blanks
  std::string all() const { return body.empty() ? head : head + " " + body; }
};

// Splits a contract text into logical lines.
std::vector<LogicalLine> readLogicalLines(const std::string& file, const std::string& text);

}  // namespace soapgen

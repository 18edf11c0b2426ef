#pragma once

#include <stdexcept>
#include <string>

namespace soapgen {

// A mistake in a contract description, reported as "file:line: message".
class ContractError : public std::runtime_error {
public:
  ContractError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
  {
  }
};

}  // namespace soapgen

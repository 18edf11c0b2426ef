#pragma once

#include "CppNames.h"
#include "ModuleModel.h"

#include <string>

namespace soapgen {

// The C++ of interfaces: proxy classes with one typed method per operation, the methods'
// bodies, and the interface descriptions (operations, parameters, results).
class InterfaceGenerator {
public:
  explicit InterfaceGenerator(const Module& module) : module_(module), names_(module) {}

  std::string declarations() const;
  std::string tables() const;
  std::string methods() const;

private:
  struct ParamCpp {
    std::string declaration, prepare, address;
  };
  struct ResultCpp {
    std::string type, storage, address, returned;
  };
  ParamCpp param(const Param& p, std::size_t index) const;
  ResultCpp result(const Operation& op) const;
  std::string signature(const Operation& op) const;
  std::string method(const Interface& intf, std::size_t index) const;

  const Module& module_;
  CppNames names_;
};

}  // namespace soapgen

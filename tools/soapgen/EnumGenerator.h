#pragma once

#include "CppNames.h"
#include "ModuleModel.h"

#include <string>

namespace soapgen {

// The C++ of named types: enum classes in the header, NamedTypeInfo tables in the source.
class EnumGenerator {
public:
  explicit EnumGenerator(const Module& module) : module_(module), names_(module) {}

  std::string declarations() const;
  // Tables of enumerations and aliases first, then arrays (whose items may name them).
  std::string tables() const;

private:
  std::string table(const TypeRef& type) const;

  const Module& module_;
  CppNames names_;
};

}  // namespace soapgen

#pragma once

#include "CppNames.h"
#include "ModuleModel.h"

#include <string>

namespace soapgen {

// The C++ of complex types: class declarations with typed accessors, their inline bodies,
// and the member tables and class descriptions of the source file.
class ComplexTypeGenerator {
public:
  explicit ComplexTypeGenerator(const Module& module) : module_(module), names_(module) {}

  std::string declaration(int index) const;          // type class, then element class
  std::string inlineDefinitions(int index) const;
  std::string tables(int index) const;

private:
  std::string accessorDeclarations(const ComplexType& type) const;
  std::string fieldDeclarations(const ComplexType& type) const;
  std::string memberRows(const ComplexType& type) const;
  std::string flagsOf(const Member& member) const;
  bool ownsObjects(const ComplexType& type) const;
  std::string baseOf(const ComplexType& type) const;

  const Module& module_;
  CppNames names_;
};

}  // namespace soapgen

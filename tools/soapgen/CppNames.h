#pragma once

#include "ModuleModel.h"

#include <string>

namespace soapgen {

// A contract name usable as a C++ identifier (keywords get a trailing underscore).
std::string identifier(const std::string& name);

// The C++ spelling of module types, qualified with the module's namespace.
class CppNames {
public:
  explicit CppNames(const Module& module) : module_(module) {}

  std::string qualified(const std::string& className) const { return "::" + module_.name + "::" + className; }
  std::string classOf(const TypeRef& type) const;               // Complex, Enumeration
  std::string itemClass(const TypeRef& arrayType) const;        // the item's C++ type
  // platform::soap::TypeRef initializer for a type
  std::string typeRefInit(const TypeRef& type) const;
  // The variable of the NamedTypeInfo of an array, enumeration or alias.
  std::string namedInfo(const TypeRef& type) const;
  std::string namedName(const TypeRef& type) const;

  // Storage of a value of the type (the field type), and the FieldPtr designator.
  std::string storage(const TypeRef& type) const;
  std::string fieldDesignator(const TypeRef& type) const;

  bool holdsObject(const TypeRef& type) const;
  bool holdsObjectItems(const TypeRef& type) const;
  const TypeRef& itemOf(const TypeRef& arrayType) const { return module_.arrays[arrayType.index].item; }

private:
  std::string valueKind(const TypeRef& type) const;
  std::string scalarStorage(Scalar scalar) const;
  std::string scalarDesignator(Scalar scalar) const;

  const Module& module_;
};

}  // namespace soapgen

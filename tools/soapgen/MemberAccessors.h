#pragma once

#include "CppNames.h"
#include "ModuleModel.h"

#include <string>

namespace soapgen {

// How a member looks in C++: field, getter, setter and the conversions between them.
struct MemberAccessors {
  std::string getter;                     // getter name
  std::string fieldType, fieldInit;
  std::string returnType, getExpression;  // getExpression reads F<name>
  std::string paramType, setExpression;   // setExpression uses "value"

  static MemberAccessors of(const Member& member, const ComplexType& owner, const CppNames& names);
};

}  // namespace soapgen

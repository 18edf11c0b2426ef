#pragma once

#include "TypeInfo.h"

namespace platform::soap {

enum class ParamDirection : quint8 { In, InOut, Out };

// One parameter of an operation, in order.
struct ParamInfo {
  const char* name;
  TypeRef type;
  ParamDirection direction;
};

// One operation of an interface; result.kind is None when it returns nothing.
struct OperationInfo {
  const char* name;
  const ParamInfo* params;
  int paramCount;
  TypeRef result;
};

// One interface (port type) with its operations in order.
struct InterfaceInfo {
  const char* name;
  const OperationInfo* operations;
  int operationCount;
};

}  // namespace platform::soap

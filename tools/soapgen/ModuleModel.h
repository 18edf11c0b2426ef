#pragma once

#include <map>
#include <string>
#include <vector>

namespace soapgen {

enum class Scalar { String, Int, Long, Short, UnsignedByte, Double, Boolean, Decimal, DateTime, AnyType, StreamBody, Xml };

// What a member, parameter, result or array item refers to.
struct TypeRef {
  enum class Kind { None, Scalar, Complex, Enumeration, Alias, Array } kind = Kind::None;
  Scalar scalar = Scalar::String;
  int index = -1;                         // into the module's vector of that kind
  bool element = false;                   // Complex: the element class of that type
};

struct EnumType {
  std::string name, ns, wire;
  std::vector<std::string> values;
};

struct AliasType {
  std::string name, ns, wire;
};

struct ArrayType {
  std::string name, ns, wire;
  TypeRef item;
};

struct Member {
  std::string name;
  TypeRef type;
  bool optional = false, nillable = false, inlined = false, unqualified = false, reference = false;
  std::string itemOption;                 // ArrayItemName registered for the member, or empty
};

struct ComplexType {
  std::string name, ns, wire;
  int base = -1;
  std::string elementClass;               // empty: none
  std::vector<Member> members;            // own members
};

// Registration information of a parameter or result element.
struct Info {
  bool registered = false;
  std::string options;
  bool nillable = false, unqualified = false, optional = false;
};

struct Param {
  std::string name;
  TypeRef type;
  enum class Direction { In, InOut, Out } direction = Direction::In;
  Info info;
};

struct Operation {
  std::string name;
  std::vector<Param> params;
  TypeRef result;                         // Kind::None: no result
  Info method;                            // options hold [ReturnName="..."]
  std::string resultName;
  Info resultInfo;
};

struct Interface {
  std::string name, ns, encoding, action;
  bool document = false;
  std::vector<Operation> operations;
};

struct Module {
  std::string name;
  std::string sourceFile;
  std::vector<Interface> interfaces;
  std::vector<EnumType> enums;
  std::vector<AliasType> aliases;
  std::vector<ArrayType> arrays;
  std::vector<ComplexType> complexes;
  std::vector<TypeRef> namedOrder;        // arrays, enumerations, aliases
  std::vector<int> complexOrder;
  std::map<std::string, std::string> namespaceSettings;   // URI to the setting that may replace it
};

// Loads a module description with its includes; throws ContractError.
Module resolveModule(const std::string& path);

}  // namespace soapgen

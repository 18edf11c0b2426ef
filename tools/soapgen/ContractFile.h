#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soapgen {

// A type as written: "Pedido7[]", "decimal?", "Status2!".
struct TypeUse {
  std::string name;
  bool array = false;
  char mark = 0;                          // '!', '?' or 0
};

// The {flags} of a member, parameter or result: key or key=value.
using Flags = std::map<std::string, std::string>;

struct Place {
  std::string file;
  int line = 0;
};

struct MemberDecl {
  std::string name;
  TypeUse type;
  Flags flags;
};

// "Module" or "Module=Class"; the module may be a letter defined by `modules`.
struct ModuleClass {
  std::string module;
  std::string className;
};

struct ComplexDecl {
  Place place;
  std::string className, prefix, wire, base;
  std::optional<std::string> element;     // "" for noelement
  int memberCount = -1;
  std::vector<ModuleClass> in;
  bool unqualified = false;
  std::string notation;
  bool elementsByWire = false;
  std::vector<MemberDecl> members;
};

struct NamedDecl {
  enum class Kind { Array, Enumeration, StringAlias };
  Place place;
  Kind kind;
  std::string className, prefix, wire;
  std::string item;                       // arrays
  std::vector<std::string> values;        // enumerations
  std::vector<ModuleClass> in;
};

struct ParamDecl {
  std::string name;
  TypeUse type;
  std::string direction = "in";           // in, in-out, out
  Flags flags;
};

struct OperationDecl {
  Place place;
  std::string name;
  std::vector<ParamDecl> params;
  std::optional<TypeUse> result;          // empty: none
  Flags resultFlags;
};

struct InterfaceDecl {
  Place place;
  std::string name, prefix, encoding, action, style;
  bool hasResultDefaults = false;
  std::string resultName, resultPrefix;
  Flags resultDefaults;
  std::string paramsMode = "none";
  std::vector<OperationDecl> operations;
};

struct ElementRename {
  Place place;
  std::string element, typeClass;
};

// Everything one file says, in order; includes are expanded by the resolver.
struct ContractFile {
  std::string path;
  std::string module;                     // empty for shared files
  std::map<std::string, std::string> namespaces;   // prefix to URI
  std::map<std::string, std::string> namespaceSettings;   // URI to the setting that may replace it
  std::map<std::string, std::string> letters;      // modules letter to module name
  std::vector<std::string> includes;
  std::vector<InterfaceDecl> interfaces;
  std::vector<ComplexDecl> complexes;
  std::vector<NamedDecl> named;
  std::vector<ElementRename> elementRenames;
  std::vector<std::string> order;

  // The declarations in file order: which vector, which index.
  enum class ItemKind { Include, Interface, Complex, Named };
  std::vector<std::pair<ItemKind, std::size_t>> items;
};

// Parses one file; throws ContractError.
ContractFile parseContractFile(const std::string& path, const std::string& text);

}  // namespace soapgen

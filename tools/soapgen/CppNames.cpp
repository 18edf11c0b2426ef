/*
 * Translates the types of a module into the pieces of C++ text the generator writes: class names,
 * field storage, pointer designators and type descriptions. Each query branches on the kind of a
 * TypeRef and, for complex and named types, uses its index to find the entry in the module. The
 * storage, designator and value kind of a type are separate tables that describe the same field,
 * so a new scalar or kind has to be added to all of them consistently.
 */
#include "CppNames.h"

#include <set>

namespace soapgen {

namespace {

// Besides the keywords, the set holds Qt macros such as emit and slots and the standard macros
// assert and errno, which the preprocessor could replace, and names like soapClassInfo that
// typeRefInit refers to inside the classes. The comparison is case-sensitive: "class" becomes
// "class_", but "Class" stays.
const std::set<std::string> reserved{
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const",
    "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return",
    "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
    "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
    "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    "soapClass", "soapClassInfo", "soapMembers", "soapInterfaceInfo", "releaseOwned", "client_",
    "emit", "signals", "slots", "foreach", "forever", "assert", "errno"};

}  // namespace

std::string identifier(const std::string& name)
{
  return reserved.count(name) ? name + "_" : name;
}

// Valid for complex types and enumerations only, since whatever isn't complex is looked up in
// module_.enums. For a complex type, the element flag chooses the element class over the type
// class.
std::string CppNames::classOf(const TypeRef& type) const
{
  if (type.kind == TypeRef::Kind::Complex)
    return qualified(type.element ? module_.complexes[type.index].elementClass : module_.complexes[type.index].name);
  return qualified(module_.enums[type.index].name);
}

// Names the concrete class for decimals and dates, where scalarStorage gives just the common base
// pointer. An alias item has no class of its own and is a plain string.
std::string CppNames::itemClass(const TypeRef& arrayType) const
{
  const TypeRef& item = itemOf(arrayType);
  if (item.kind == TypeRef::Kind::Scalar && item.scalar == Scalar::Decimal)
    return "platform::soap::TXSDecimal";
  if (item.kind == TypeRef::Kind::Scalar && item.scalar == Scalar::DateTime)
    return "platform::soap::TXSDateTime";
  if (item.kind == TypeRef::Kind::Complex || item.kind == TypeRef::Kind::Enumeration)
    return classOf(item);
  return scalarStorage(item.kind == TypeRef::Kind::Alias ? Scalar::String : item.scalar);
}

// Decimals and dates count as objects because scalarStorage keeps them as TRemotable pointers.
// This has to stay in step with that table; enumerations are stored as integers and don't count.
bool CppNames::holdsObject(const TypeRef& type) const
{
  return type.kind == TypeRef::Kind::Complex
      || (type.kind == TypeRef::Kind::Scalar && (type.scalar == Scalar::Decimal || type.scalar == Scalar::DateTime));
}

bool CppNames::holdsObjectItems(const TypeRef& type) const
{
  // The kind is tested first because itemOf uses the index to look in module_.arrays, which is
  // right only for an array.
  return type.kind == TypeRef::Kind::Array && holdsObject(itemOf(type));
}

// Kinds other than enumeration and alias are looked up as arrays, so scalars and complex types
// must not be passed.
std::string CppNames::namedName(const TypeRef& type) const
{
  switch (type.kind) {
  case TypeRef::Kind::Enumeration: return module_.enums[type.index].name;
  case TypeRef::Kind::Alias: return module_.aliases[type.index].name;
  default: return module_.arrays[type.index].name;
  }
}

std::string CppNames::namedInfo(const TypeRef& type) const
{
  return "soapType_" + namedName(type);
}

// The first switch settles all kinds but Scalar, which breaks out to the second. An alias is
// reported as String; its own name travels through namedInfo.
std::string CppNames::valueKind(const TypeRef& type) const
{
  switch (type.kind) {
  case TypeRef::Kind::None: return "None";
  case TypeRef::Kind::Complex: return "Complex";
  case TypeRef::Kind::Enumeration: return "Enum";
  case TypeRef::Kind::Alias: return "String";
  case TypeRef::Kind::Array: return "Array";
  case TypeRef::Kind::Scalar: break;
  }
  switch (type.scalar) {
  case Scalar::String: return "String";
  case Scalar::Int: return "Int";
  case Scalar::Long: return "Long";
  case Scalar::Short: return "Short";
  case Scalar::UnsignedByte: return "UnsignedByte";
  case Scalar::Double: return "Double";
  case Scalar::Boolean: return "Boolean";
  case Scalar::Decimal: return "Decimal";
  case Scalar::DateTime: return "DateTime";
  case Scalar::AnyType: return "Variant";
  case Scalar::StreamBody: return "Bytes";
  case Scalar::Xml: return "Xml";
  }
  return "None";
}

// Fills three slots: the kind, a class description for complex types, and a named type description
// for enumerations, aliases and arrays. At most one pointer is set. An enumeration Cor gives
// "{platform::soap::ValueKind::Enum, nullptr, &soapType_Cor}". That variable is written
// unqualified, so it must be visible where the text is placed.
std::string CppNames::typeRefInit(const TypeRef& type) const
{
  const std::string kind = "platform::soap::ValueKind::" + valueKind(type);
  if (type.kind == TypeRef::Kind::Complex)
    return "{" + kind + ", &" + classOf(type) + "::soapClassInfo, nullptr}";
  if (type.kind == TypeRef::Kind::Enumeration || type.kind == TypeRef::Kind::Alias || type.kind == TypeRef::Kind::Array)
    return "{" + kind + ", nullptr, &" + namedInfo(type) + "}";
  return "{" + kind + ", nullptr, nullptr}";
}

std::string CppNames::scalarStorage(Scalar scalar) const
{
  switch (scalar) {
  case Scalar::String: return "QString";
  case Scalar::Int: return "qint32";
  case Scalar::Long: return "qint64";
  case Scalar::Short: return "qint16";
  case Scalar::UnsignedByte: return "quint8";
  case Scalar::Double: return "double";
  case Scalar::Boolean: return "bool";
  case Scalar::Decimal:
  case Scalar::DateTime: return "platform::soap::TRemotable*";
  case Scalar::AnyType: return "QVariant";
  case Scalar::StreamBody: return "QByteArray";
  case Scalar::Xml: return "std::shared_ptr<platform::soap::TXmlDocument>";
  }
  return {};
}

// Must match scalarStorage case by case, because the designator tells which storage a field
// pointer refers to.
std::string CppNames::scalarDesignator(Scalar scalar) const
{
  switch (scalar) {
  case Scalar::String: return "string";
  case Scalar::Int: return "int32";
  case Scalar::Long: return "int64";
  case Scalar::Short: return "int16";
  case Scalar::UnsignedByte: return "uint8";
  case Scalar::Double: return "real";
  case Scalar::Boolean: return "boolean";
  case Scalar::Decimal:
  case Scalar::DateTime: return "object";
  case Scalar::AnyType: return "variant";
  case Scalar::StreamBody: return "bytes";
  case Scalar::Xml: return "xml";
  }
  return {};
}

// An array of objects becomes one TObjectList whatever the item class, while other arrays wrap the
// item's storage: Int items give "QList<qint32>".
std::string CppNames::storage(const TypeRef& type) const
{
  switch (type.kind) {
  case TypeRef::Kind::Complex: return "platform::soap::TRemotable*";
  case TypeRef::Kind::Enumeration: return "qint32";
  case TypeRef::Kind::Alias: return "QString";
  case TypeRef::Kind::Array:
    if (holdsObjectItems(type))
      return "platform::soap::TObjectList";
    return "QList<" + storage(itemOf(type)) + ">";
  case TypeRef::Kind::Scalar: return scalarStorage(type.scalar);
  default: return {};
  }
}

std::string CppNames::fieldDesignator(const TypeRef& type) const
{
  switch (type.kind) {
  case TypeRef::Kind::Complex: return "object";
  case TypeRef::Kind::Enumeration: return "int32";
  case TypeRef::Kind::Alias: return "string";
  case TypeRef::Kind::Array: {
    if (holdsObjectItems(type))
      return "objects";
    // List designators are the item's designator plus "s", so "int32" becomes "int32s". "bytes"
    // already ends in "s" and gets "byteArrays" instead. Object items have returned above and
    // don't reach this point.
    const std::string single = fieldDesignator(itemOf(type));
    if (single == "real") return "reals";
    if (single == "bytes") return "byteArrays";
    return single + "s";
  }
  case TypeRef::Kind::Scalar: return scalarDesignator(type.scalar);
  default: return {};
  }
}

}  // namespace soapgen

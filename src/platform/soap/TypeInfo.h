#pragma once

#include <QtGlobal>
#include <atomic>

// Static descriptions of the types a binding declares. The generator emits them as constant
// tables; the registries add the wire data (namespace, wire name, options) at load.
namespace platform::soap {

class TRemotable;
struct ClassInfo;
struct NamedTypeInfo;
struct ResolvedNamedType;

// How a value is stored and written. Storage per kind: String QString, Int qint32,
// Long qint64, Short qint16, UnsignedByte quint8, Double double, Boolean bool,
// Enum qint32 (ordinal), Decimal/DateTime/Complex TRemotable*, Variant QVariant,
// Bytes QByteArray, Xml std::shared_ptr<TXmlDocument>; Array: QList of the scalar storage
// or TObjectList for object items.
enum class ValueKind : quint8 {
  None,
  String,
  Int,
  Long,
  Short,
  UnsignedByte,
  Double,
  Boolean,
  Enum,
  Decimal,
  DateTime,
  Complex,
  Variant,
  Bytes,
  Xml,
  Array,
};

// A type as members and parameters name it.
struct TypeRef {
  ValueKind kind = ValueKind::None;
  const ClassInfo* complex = nullptr;     // Complex
  const NamedTypeInfo* named = nullptr;   // Enum, Array, or String alias
};

enum class NamedCategory : quint8 { Array, Enumeration, StringAlias };

// An array, enumeration or string-alias type.
struct NamedTypeInfo {
  const char* name;
  NamedCategory category;
  TypeRef item;                           // Array: the item type
  const char* values;                     // Enumeration: value names in order, each ended by NUL
  int valueCount;
  mutable std::atomic<const ResolvedNamedType*> resolved{nullptr};   // cache of the registry
};

// True for the kinds held as TRemotable* (owned by their holder).
constexpr bool holdsObject(ValueKind kind)
{
  return kind == ValueKind::Complex || kind == ValueKind::Decimal || kind == ValueKind::DateTime;
}

}  // namespace platform::soap

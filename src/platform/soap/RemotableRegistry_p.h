#pragma once

#include "ClassInfo.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace platform::soap {

// An interned namespace URI: equal URIs share one pointer; the empty URI means "no namespace".
using NamespaceRef = const QByteArray*;

// A member as the serializer uses it: names encoded once, namespaces interned.
struct ResolvedMember {
  const MemberInfo* info;
  QByteArray name;                        // element name, UTF-8
  QString nameText;
  NamespaceRef ns;                        // namespace of the element
  QByteArray itemName;                    // arrays: item element name
  QString itemNameText;
  NamespaceRef itemNs;                    // arrays: namespace of the item elements
};

struct ResolvedClass {
  const ClassInfo* info;
  const char* className;
  NamespaceRef ns;
  QByteArray wireName;
  std::vector<ResolvedMember> members;    // base members first
  std::vector<const ClassInfo*> levels;   // the class and its bases, most derived first
};

struct ResolvedNamedType {
  const NamedTypeInfo* info;
  NamespaceRef ns;
  QByteArray wireName;
  std::vector<QByteArray> valueNames;     // enumerations: value names by ordinal
  QHash<QString, int> ordinals;           // enumerations: value name to ordinal
};

// The interned URI, shared by every user of the same namespace text.
NamespaceRef internNamespace(QByteArrayView uri);

// The XML Schema name of a scalar kind ("string", "int", …) and its array item name.
QByteArray xsdTypeName(ValueKind kind);

}  // namespace platform::soap

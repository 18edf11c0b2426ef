#pragma once

#include "RemotableRegistry_p.h"
#include "TypeInfo.h"

#include <QByteArrayView>
#include <QVariant>
#include <vector>

namespace platform::soap {

class XmlWriter;
class TRemotable;

// Where and how one value is written.
struct ValueTarget {
  QByteArrayView name;
  NamespaceRef ns;                        // element namespace (document style)
  bool nillable;
  bool parameter;                         // a null object is refused instead of skipped
  QByteArrayView itemName;                // arrays
  NamespaceRef itemNs;
  bool inlined;                           // arrays written as repeated elements
};

// Writes values as document/literal (qualified elements, xsi:nil) or as SOAP encoding
// (unqualified elements with xsi:type, SOAP-ENC arrays).
class ValueWriter {
public:
  ValueWriter(XmlWriter& xml, bool encoded, NamespaceRef enclosingDefault);

  void write(const ValueTarget& target, const TypeRef& type, const void* storage);

  // The elements and array items of a parameter or result whose registration gave none.
  static void ruleItemIdentity(const TypeRef& array, QByteArray& name, NamespaceRef& ns);

private:
  void open(QByteArrayView name, NamespaceRef ns);
  void close(QByteArrayView name);
  void closeEmpty();
  void writeNil(const ValueTarget& target);
  void xsiType(QByteArrayView xsdName);
  void xsiType(NamespaceRef ns, QByteArrayView wireName);
  void writeText(const ValueTarget& target, const TypeRef& type, const void* storage);
  void writeEnum(const ValueTarget& target, const TypeRef& type, qint32 ordinal);
  void writeValueObject(const ValueTarget& target, ValueKind kind, const TRemotable* object);
  void writeComplex(const ValueTarget& target, const ClassInfo& declared, const TRemotable* object);
  void writeMembers(const ResolvedClass& cls, const TRemotable* object);
  void writeVariant(const ValueTarget& target, const QVariant& value);
  void writeArray(const ValueTarget& target, const TypeRef& type, const void* storage);
  void writeRaw(const ValueTarget& target, const void* storage);
  bool nullHandled(const ValueTarget& target);

  XmlWriter& xml_;
  bool encoded_;
  std::vector<NamespaceRef> defaults_;    // default namespace in scope, per open element
};

}  // namespace platform::soap

#pragma once

#include "RemotableRegistry_p.h"
#include "TypeInfo.h"

#include <QVariant>

namespace platform::soap {

class MultiRefIndex;
class TRemotable;
class XmlCursor;

// Reads the value of the current element into storage of a declared type (see ValueKind),
// following xsi:type to derived classes and, in SOAP-encoded messages, href references.
// Objects go into their holder as soon as they are created, so a failure part-way frees them.
class ValueReader {
public:
  ValueReader(XmlCursor& cursor, MultiRefIndex* references, int referenceDepth = 0);

  void read(const TypeRef& type, void* storage);

private:
  void readText(const TypeRef& type, void* storage);
  void readEnum(const NamedTypeInfo& type, qint32& storage);
  void readBytes(QByteArray& storage);
  void readObject(ValueKind kind, TRemotable*& slot);
  [[noreturn]] void refuse(const QString& text, const QString& typeName);
  void readComplex(const ClassInfo& declared, TRemotable*& slot);
  void readMembers(const ResolvedClass& cls, TRemotable* object);
  void readArray(const TypeRef& type, void* storage);
  void appendItem(const TypeRef& type, void* storage);
  void refuseItemBeyondLimit(std::size_t itemsRead);
  void readVariant(QVariant& value);
  void clear(const TypeRef& type, void* storage);
  void followReference(QStringView id, const TypeRef& type, void* storage);

  XmlCursor& cursor_;
  MultiRefIndex* references_;
  int referenceDepth_;
};

}  // namespace platform::soap

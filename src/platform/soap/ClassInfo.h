#pragma once

#include "TypeInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>

namespace platform::soap {

class TObjectList;
class TXmlDocument;
struct ResolvedClass;

// Options of a member (bit flags).
enum MemberFlag : quint16 {
  mfOptional = 0x01,      // has a presence flag; written only when set
  mfNillable = 0x02,      // may be written as xsi:nil
  mfInline = 0x04,        // array written as repeated elements named after the member
  mfUnqualified = 0x08,   // element without namespace
  mfReference = 0x10,     // reference to a schema element (xs:schema)
};

// Where a member's value lives: a pointer to a data member of the generated class, seen from
// TRemotable (valid because every generated class derives from it without virtual bases).
union FieldPtr {
  QString TRemotable::*string;
  qint32 TRemotable::*int32;
  qint64 TRemotable::*int64;
  qint16 TRemotable::*int16;
  quint8 TRemotable::*uint8;
  double TRemotable::*real;
  bool TRemotable::*boolean;
  TRemotable* TRemotable::*object;
  QVariant TRemotable::*variant;
  QByteArray TRemotable::*bytes;
  std::shared_ptr<TXmlDocument> TRemotable::*xml;
  TObjectList TRemotable::*objects;
  QList<QString> TRemotable::*strings;
  QList<qint32> TRemotable::*int32s;
  QList<qint64> TRemotable::*int64s;
  QList<qint16> TRemotable::*int16s;
  QList<quint8> TRemotable::*uint8s;
  QList<double> TRemotable::*reals;
  QList<bool> TRemotable::*booleans;
  QList<QVariant> TRemotable::*variants;
  QList<QByteArray> TRemotable::*byteArrays;
};

// One member of a complex type, in member order. Names are offsets into the class's name
// block rather than pointers, so that the tables need no relocation at load.
struct MemberInfo {
  quint16 nameOffset;
  quint16 flags;
  TypeRef type;
  FieldPtr field;
  bool TRemotable::*specified;            // presence flag, null for required members
};

// One complex class (type class or element class).
struct ClassInfo {
  const char* name;
  const ClassInfo* base;                  // null: derives from TRemotable directly
  TRemotable* (*create)();
  const MemberInfo* members;              // own members only
  int memberCount;
  const char* memberNames;                // the names of the members, each ended by NUL
  mutable std::atomic<const ResolvedClass*> resolved{nullptr};   // cache of the registry
};

inline const char* memberName(const ClassInfo& cls, const MemberInfo& member)
{
  return cls.memberNames + member.nameOffset;
}

}  // namespace platform::soap

/*
 * Turns a member description into the untyped address of that member's storage in a given object,
 * picking the pointer to member by value kind and, for arrays, by the kind of the items. The
 * caller must cast the address back to the storage type of that same kind, and a kind without a
 * case yields null.
 */
#pragma once

#include "ClassInfo.h"
#include "TObjectList.h"
#include "TRemotable.h"

namespace platform::soap {

// The address of a member's storage inside an object (see ValueKind for the storage types).
inline void* fieldAddress(TRemotable* object, const MemberInfo& member)
{
  const FieldPtr& f = member.field;
  if (member.type.kind == ValueKind::Array) {
    // An array member must have type.named set, since the item kind is read through it.
    const ValueKind item = member.type.named->item.kind;
    // Object items share one list field whatever their kind, so they are settled before the switch
    // over plain values.
    if (holdsObject(item))
      return &(object->*f.objects);
    switch (item) {
    case ValueKind::String: return &(object->*f.strings);
    case ValueKind::Int:
    case ValueKind::Enum: return &(object->*f.int32s);
    case ValueKind::Long: return &(object->*f.int64s);
    case ValueKind::Short: return &(object->*f.int16s);
    case ValueKind::UnsignedByte: return &(object->*f.uint8s);
    case ValueKind::Double: return &(object->*f.reals);
    case ValueKind::Boolean: return &(object->*f.booleans);
    case ValueKind::Variant: return &(object->*f.variants);
    case ValueKind::Bytes: return &(object->*f.byteArrays);
    default: return nullptr;
    }
  }
  switch (member.type.kind) {
  case ValueKind::String: return &(object->*f.string);
  case ValueKind::Int:
  case ValueKind::Enum: return &(object->*f.int32);
  case ValueKind::Long: return &(object->*f.int64);
  case ValueKind::Short: return &(object->*f.int16);
  case ValueKind::UnsignedByte: return &(object->*f.uint8);
  case ValueKind::Double: return &(object->*f.real);
  case ValueKind::Boolean: return &(object->*f.boolean);
  case ValueKind::Decimal:
  case ValueKind::DateTime:
  case ValueKind::Complex: return &(object->*f.object);
  case ValueKind::Variant: return &(object->*f.variant);
  case ValueKind::Bytes: return &(object->*f.bytes);
  case ValueKind::Xml: return &(object->*f.xml);
  default: return nullptr;
  }
}

inline const void* fieldAddress(const TRemotable* object, const MemberInfo& member)
{
  // The cast only lets both overloads share one switch: the address is computed without writing to
  // the object and becomes const again on return.
  return fieldAddress(const_cast<TRemotable*>(object), member);
}

}  // namespace platform::soap

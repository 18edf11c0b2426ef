/*
 * Writes a value from untyped storage as an XML element, choosing the method by the kind in its
 * TypeRef. Complex objects, arrays and variants recurse for their parts. open() pushes the default
 * namespace in force and close() or closeEmpty() pops it, so an open() needs exactly one of them;
 * attributes go between open() and closeStart(). The encoded_ flag sets the style: encoded
 * elements carry xsi:type and no default namespace, the others declare xmlns where the namespace
 * changes.
 */
#include "ValueWriter_p.h"

#include "ClassInfo.h"
#include "ESoapError.h"
#include "FieldAccess_p.h"
#include "RemotableRegistry.h"
#include "ScalarText_p.h"
#include "SoapNamespaces.h"
#include "TObjectList.h"
#include "TXmlDocument.h"
#include "TXSDateTime.h"
#include "TXSDecimal.h"
#include "XmlWriter.h"

#include <QDateTime>
#include <algorithm>
#include <memory>

namespace platform::soap {

namespace {

// Both overloads turn the registry's null answer into an exception, so callers can use the result
// unchecked.
const ResolvedClass& registered(const ClassInfo& cls)
{
  if (const ResolvedClass* resolved = RemotableRegistry::instance().resolve(cls))
    return *resolved;
  throw ESoapError(QStringLiteral("class %1 is not registered").arg(cls.name));
}

const ResolvedNamedType& registered(const NamedTypeInfo& type)
{
  if (const ResolvedNamedType* resolved = RemotableRegistry::instance().resolve(type))
    return *resolved;
  throw ESoapError(QStringLiteral("type %1 is not registered").arg(type.name));
}

// Text for a missing object that must still be written. Any kind but Decimal gets the text of a
// default TXSDateTime, so this suits just the two value object kinds.
QByteArray zeroText(ValueKind kind)
{
  return kind == ValueKind::Decimal ? QByteArray("0") : TXSDateTime().text();
}

// UInt is sent as long because 4294967295 exceeds the range of xsd int. Types without a case are
// announced as string, and writeVariant() sends their toString() text.
QByteArray variantTypeName(const QVariant& value)
{
  switch (value.typeId()) {
  case QMetaType::Int: return "int";
  case QMetaType::UInt:
  case QMetaType::LongLong: return "long";
  case QMetaType::ULongLong: return "unsignedLong";
  case QMetaType::Double: return "double";
  case QMetaType::Bool: return "boolean";
  case QMetaType::QDateTime: return "dateTime";
  case QMetaType::QByteArray: return "base64Binary";
  default: return "string";
  }
}

}  // namespace

ValueWriter::ValueWriter(XmlWriter& xml, bool encoded, NamespaceRef enclosingDefault)
    : xml_(xml), encoded_(encoded), defaults_{enclosingDefault}
{
  // The entry for the enclosing element is already in place, so back() is valid at the first
  // open(). The stack may still grow beyond this reserve.
  defaults_.reserve(64);
}

// Finds the name and namespace that describe the items of an array: those of the class, of the
// named type, or an xsd name for plain scalars.
void ValueWriter::ruleItemIdentity(const TypeRef& array, QByteArray& name, NamespaceRef& ns)
{
  const TypeRef& item = array.named->item;
  if (item.kind == ValueKind::Complex) {
    const ResolvedClass& cls = registered(*item.complex);
    name = cls.wireName;
    ns = cls.ns;
  } else if (item.named) {
    const ResolvedNamedType& named = registered(*item.named);
    name = named.wireName;
    ns = named.ns;
  } else {
    name = xsdTypeName(item.kind);
    ns = internNamespace(ns::wcfArrays);
  }
  // A registered array type overrides the namespace but not the name. Unlike an unregistered item
  // type, an unregistered array type is no error here.
  if (const ResolvedNamedType* arrayType = RemotableRegistry::instance().resolve(*array.named))
    ns = arrayType->ns;
}

void ValueWriter::open(QByteArrayView name, NamespaceRef ns)
{
  xml_.openStart(name);
  const NamespaceRef current = defaults_.back();
  // References are compared, not texts, which relies on interned namespaces. Under a parent in A,
  // a child in A adds nothing and a child in B adds xmlns="B"; after that child closes, the next
  // sibling sees A again.
  if (!encoded_ && ns && ns != current) {
    xml_.attribute("xmlns", QByteArrayView(*ns));
    defaults_.push_back(ns);
  } else {
    // The inherited entry is pushed as well, so closing can pop without knowing whether xmlns was
    // written.
    defaults_.push_back(current);
  }
}

void ValueWriter::close(QByteArrayView name)
{
  xml_.endElement(name);
  defaults_.pop_back();
}

void ValueWriter::closeEmpty()
{
  xml_.closeEmpty();
  defaults_.pop_back();
}

void ValueWriter::writeNil(const ValueTarget& target)
{
  open(target.name, target.ns);
  // The xsi prefix is not declared here, so an enclosing element has to declare it. The result
  // looks like <name xsi:nil="true"/>.
  xml_.raw(" xsi:nil=\"true\"");
  closeEmpty();
}

void ValueWriter::xsiType(QByteArrayView xsdName)
{
  xml_.raw(" xsi:type=\"xsd:");
  xml_.raw(xsdName);
  xml_.raw("\"");
}

void ValueWriter::xsiType(NamespaceRef ns, QByteArrayView wireName)
{
  // The prefix t is declared on the element that uses it, so nested elements can bind it to other
  // namespaces. ns must not be null.
  xml_.attribute("xmlns:t", QByteArrayView(*ns));
  xml_.raw(" xsi:type=\"t:");
  xml_.raw(wireName);
  xml_.raw("\"");
}

// A null object that the target allows as nil or forbids; false when the caller decides.
bool ValueWriter::nullHandled(const ValueTarget& target)
{
  // nillable is tested first, so a nillable parameter is written as nil and only the others throw.
  if (target.nillable) {
    writeNil(target);
    return true;
  }
  if (target.parameter)
    throw ESoapError(QStringLiteral("parameter %1 may not be nil").arg(QString::fromUtf8(target.name)));
  return false;
}

// storage must match type.kind as for the reader. The default case takes strings, bytes, numbers
// and booleans.
void ValueWriter::write(const ValueTarget& target, const TypeRef& type, const void* storage)
{
  switch (type.kind) {
  case ValueKind::Decimal:
  case ValueKind::DateTime:
    return writeValueObject(target, type.kind, *static_cast<const TRemotable* const*>(storage));
  case ValueKind::Complex:
    return writeComplex(target, *type.complex, *static_cast<const TRemotable* const*>(storage));
  case ValueKind::Variant: return writeVariant(target, *static_cast<const QVariant*>(storage));
  case ValueKind::Array: return writeArray(target, type, storage);
  case ValueKind::Xml: return writeRaw(target, storage);
  case ValueKind::Enum: return writeEnum(target, type, *static_cast<const qint32*>(storage));
  default: return writeText(target, type, storage);
  }
}

void ValueWriter::writeText(const ValueTarget& target, const TypeRef& type, const void* storage)
{
  open(target.name, target.ns);
  if (encoded_) {
    // Enumerations have their own method, so a named type here is a string alias, announced under
    // its registered name instead of an xsd name.
    if (type.named)
      xsiType(registered(*type.named).ns, registered(*type.named).wireName);
    else
      xsiType(xsdTypeName(type.kind));
  }
  xml_.closeStart();
  // Strings may contain markup characters and go through text(); base64 has no '<' or '&', so
  // raw() is enough.
  if (type.kind == ValueKind::String)
    xml_.text(*static_cast<const QString*>(storage));
  else if (type.kind == ValueKind::Bytes)
    xml_.raw(static_cast<const QByteArray*>(storage)->toBase64());
  else
    writeNumberText(xml_, type.kind, storage);
  close(target.name);
}

void ValueWriter::writeEnum(const ValueTarget& target, const TypeRef& type, qint32 ordinal)
{
  const NamedTypeInfo& info = *type.named;
  // The ordinal indexes valueNames below, so a count of 3 admits 0 to 2. The test precedes open(),
  // so a refused value leaves no half-written element.
  if (ordinal < 0 || ordinal >= info.valueCount)
    throw ESoapError(QStringLiteral("%1 is not a value of enumeration %2").arg(ordinal).arg(info.name));
  const ResolvedNamedType& enumeration = registered(info);
  open(target.name, target.ns);
  if (encoded_)
    xsiType(enumeration.ns, enumeration.wireName);
  xml_.closeStart();
  xml_.text(QByteArrayView(enumeration.valueNames[std::size_t(ordinal)]));
  close(target.name);
}

void ValueWriter::writeValueObject(const ValueTarget& target, ValueKind kind, const TRemotable* object)
{
  // A null that is neither nillable nor a parameter falls through and is written as a zero value,
  // whereas writeComplex() leaves such an element out.
  if (!object && nullHandled(target))
    return;
  open(target.name, target.ns);
  if (encoded_)
    xsiType(xsdTypeName(kind));
  xml_.closeStart();
  if (!object)
    xml_.raw(zeroText(kind));
  else if (kind == ValueKind::Decimal)
    xml_.raw(static_cast<const TXSDecimal*>(object)->text());
  else
    xml_.raw(static_cast<const TXSDateTime*>(object)->text());
  close(target.name);
}

void ValueWriter::writeComplex(const ValueTarget& target, const ClassInfo& declared, const TRemotable* object)
{
  if (!object) {
    // The result is ignored on purpose: when nil was not written and nothing was thrown, the
    // element is simply omitted.
    nullHandled(target);
    return;
  }
  // The object's own class decides, not the declared one, so the members of a derived class are
  // written too.
  const ClassInfo* actual = object->soapClass();
  if (!actual)
    throw ESoapError(QStringLiteral("%1 holds an object that is not a complex type")
                         .arg(QString::fromUtf8(target.name)));
  // Both lookups may throw and therefore come before the start tag is opened.
  const ResolvedClass& cls = registered(*actual);
  const ResolvedClass& declaredCls = registered(declared);
  open(target.name, target.ns);
  // Without encoding, the type is named only when it differs from the declared one; readComplex()
  // needs it to create the derived class.
  if (encoded_ || cls.ns != declaredCls.ns || cls.wireName != declaredCls.wireName)
    xsiType(cls.ns, cls.wireName);
  // Empty means that no member is mandatory or specified, which is also true of a class without
  // members. A mandatory member counts even if its null object is omitted later.
  const bool empty = std::none_of(cls.members.begin(), cls.members.end(), [object](const ResolvedMember& m) {
    return !(m.info->flags & mfOptional) || object->*m.info->specified;
  });
  if (empty)
    return closeEmpty();
  xml_.closeStart();
  writeMembers(cls, object);
  close(target.name);
}

void ValueWriter::writeMembers(const ResolvedClass& cls, const TRemotable* object)
{
  for (const ResolvedMember& member : cls.members) {
    const MemberInfo& info = *member.info;
    if ((info.flags & mfOptional) && !(object->*info.specified))
      continue;
    // parameter is false, so a null member that is not nillable is omitted or written as zero
    // instead of throwing. Encoded members carry no namespace.
    const ValueTarget target{member.name, encoded_ ? nullptr : member.ns, (info.flags & mfNillable) != 0,
                             false, member.itemName, member.itemNs, (info.flags & mfInline) != 0};
    write(target, info.type, fieldAddress(object, info));
  }
}

void ValueWriter::writeVariant(const ValueTarget& target, const QVariant& value)
{
  // A variant without a value becomes nil whatever the target says about nillable.
  if (!value.isValid() || value.isNull())
    return writeNil(target);
  open(target.name, target.ns);
  if (value.typeId() == QMetaType::QVariantList) {
    const QVariantList items = value.toList();
    // This text also ends the start tag with its own '>', so closeStart() is not called on this
    // path. Three items give arrayType "xsd:anyType[3]".
    xml_.raw(" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[");
    xml_.raw(QByteArray::number(items.size()));
    xml_.raw("]\">");
    const ValueTarget item{"item", nullptr, true, false, {}, nullptr, false};
    for (const QVariant& element : items)
      writeVariant(item, element);
    return close(target.name);
  }
  // The type is written in both styles, because the declaration does not fix it and readVariant()
  // would otherwise return a plain string.
  const QByteArray typeName = variantTypeName(value);
  xsiType(typeName);
  xml_.closeStart();
  if (typeName == "dateTime")
    xml_.raw(TXSDateTime(value.toDateTime()).text());
  else if (typeName == "base64Binary")
    xml_.raw(value.toByteArray().toBase64());
  else if (typeName == "boolean")
    xml_.raw(value.toBool() ? "true" : "false");
  else
    xml_.text(value.toString());
  close(target.name);
}

void ValueWriter::writeArray(const ValueTarget& target, const TypeRef& type, const void* storage)
{
  const TypeRef& itemType = type.named->item;
  const bool objects = holdsObject(itemType.kind);
  // Used only when objects is true; for other item kinds storage points to a QList and this
  // pointer must not be followed.
  const auto* objectList = static_cast<const TObjectList*>(storage);
  const qsizetype count = objects ? qsizetype(objectList->size()) : [&] {
    switch (itemType.kind) {
    case ValueKind::String: return static_cast<const QList<QString>*>(storage)->size();
    case ValueKind::Int:
    case ValueKind::Enum: return static_cast<const QList<qint32>*>(storage)->size();
    case ValueKind::Long: return static_cast<const QList<qint64>*>(storage)->size();
    case ValueKind::Short: return static_cast<const QList<qint16>*>(storage)->size();
    case ValueKind::UnsignedByte: return static_cast<const QList<quint8>*>(storage)->size();
    case ValueKind::Double: return static_cast<const QList<double>*>(storage)->size();
    case ValueKind::Boolean: return static_cast<const QList<bool>*>(storage)->size();
    case ValueKind::Variant: return static_cast<const QList<QVariant>*>(storage)->size();
    case ValueKind::Bytes: return static_cast<const QList<QByteArray>*>(storage)->size();
    // Item kinds without list storage count as empty, so itemAt() is never called for them and its
    // default case means Bytes.
    default: return qsizetype(0);
    }
  }();
  // Returns the address that write() expects. at() yields an object pointer by value, so it is
  // parked in the caller's variable, which must live until write() returns.
  auto itemAt = [&](qsizetype i, const TRemotable*& object) -> const void* {
    if (objects) {
      object = objectList->at(std::size_t(i));
      return &object;
    }
    switch (itemType.kind) {
    case ValueKind::String: return &static_cast<const QList<QString>*>(storage)->at(i);
    case ValueKind::Int:
    case ValueKind::Enum: return &static_cast<const QList<qint32>*>(storage)->at(i);
    case ValueKind::Long: return &static_cast<const QList<qint64>*>(storage)->at(i);
    case ValueKind::Short: return &static_cast<const QList<qint16>*>(storage)->at(i);
    case ValueKind::UnsignedByte: return &static_cast<const QList<quint8>*>(storage)->at(i);
    case ValueKind::Double: return &static_cast<const QList<double>*>(storage)->at(i);
    case ValueKind::Boolean: return &static_cast<const QList<bool>*>(storage)->at(i);
    case ValueKind::Variant: return &static_cast<const QList<QVariant>*>(storage)->at(i);
    default: return &static_cast<const QList<QByteArray>*>(storage)->at(i);
    }
  };
  // Items are nillable, so a null object is written as nil and the later items keep their
  // positions.
  const ValueTarget item{encoded_ ? QByteArrayView("item") : target.itemName,
                         encoded_ ? nullptr : target.itemNs, true, false, {}, nullptr, false};
  const TRemotable* object = nullptr;
  // An inline array has no wrapper: its items repeat the member's own name, and an empty one
  // writes nothing at all. Encoded arrays keep the wrapper, which carries their size.
  if (target.inlined && !encoded_) {
    for (qsizetype i = 0; i < count; ++i)
      write({target.name, target.ns, true, false, {}, nullptr, false}, itemType, itemAt(i, object));
    return;
  }
  open(target.name, target.ns);
  if (encoded_) {
    xml_.raw(" xsi:type=\"SOAP-ENC:Array\"");
    QByteArray wire;
    NamespaceRef itemNs = nullptr;
    ruleItemIdentity(type, wire, itemNs);
    if (itemType.kind == ValueKind::Complex || itemType.named)
      xml_.attribute("xmlns:t", QByteArrayView(*itemNs));
    // Three items of a class with wire name Order give "t:Order[3]", with t bound just above;
    // plain scalars use the xsd prefix and leave itemNs unused.
    const QByteArray prefix = (itemType.kind == ValueKind::Complex || itemType.named) ? "t:" : "xsd:";
    xml_.raw(" SOAP-ENC:arrayType=\"" + prefix + wire + '[' + QByteArray::number(count) + "]\"");
  }
  // An empty array still appears as an element, so the receiver can tell it from a missing one.
  if (count == 0)
    return closeEmpty();
  xml_.closeStart();
  for (qsizetype i = 0; i < count; ++i)
    write(item, itemType, itemAt(i, object));
  close(target.name);
}

void ValueWriter::writeRaw(const ValueTarget& target, const void* storage)
{
  Q_UNUSED(target);   // a reference member is the referenced element itself
  // The document's own root takes the place of the target element, and a null document writes
  // nothing.
  if (const auto& document = *static_cast<const std::shared_ptr<TXmlDocument>*>(storage))
    xml_.raw(document->xml().toUtf8());
}

}  // namespace platform::soap

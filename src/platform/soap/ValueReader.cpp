/*
 * Turns the element under the cursor into a value in untyped storage, whose real C++ type follows
 * from the kind in the TypeRef. read() settles href references and nil first and then dispatches
 * on the kind. Members and items come back to read(), so both checks apply at any depth. The loops
 * over nextChild() rely on the readers to consume their whole element. Objects are owned by the
 * slot or list they are read into, and unacceptable content ends in the cursor's fail(), which
 * does not return.
 */
#include "ValueReader_p.h"

#include "ClassInfo.h"
#include "EnvelopeMasker.h"
#include "ESoapError.h"
#include "FieldAccess_p.h"
#include "MultiRefIndex_p.h"
#include "RemotableRegistry.h"
#include "ScalarText_p.h"
#include "SoapLimits.h"
#include "SoapNamespaces.h"
#include "TObjectList.h"
#include "TXmlDocument.h"
#include "TXSDateTime.h"
#include "TXSDecimal.h"
#include "XmlCursor_p.h"


namespace platform::soap {

namespace {

// Deepest chain of href references followed; a cycle stops here.
constexpr int maxReferenceDepth = 32;

// A refused value as an error may show it: shortened, and hidden under a secret's name.
QString shown(const QString& text, QStringView element)
{
  return EnvelopeMasker::isSecretName(element) ? QStringLiteral("***") : text.left(40);
}

// Walks the base chain and counts a class as derived from itself, so an xsi:type that names the
// declared class is accepted too.
bool derivesFrom(const ClassInfo* cls, const ClassInfo* base)
{
  for (; cls; cls = cls->base)
    if (cls == base)
      return true;
  return false;
}

QString fromUtf8(std::string_view text)
{
  // A string_view need not end in NUL, so the length has to go along with the pointer.
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The member of that element name, trying the expected position first.
const ResolvedMember* findMember(const ResolvedClass& cls, QStringView name, std::size_t& hint)
{
  // With no members the loop body never runs, so the modulo below cannot divide by zero.
  const std::size_t count = cls.members.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The search starts at hint and wraps around: with 4 members and hint 2 the order is 2, 3, 0,
    // 1. A hint equal to count, left after the last member, wraps to 0.
    const std::size_t index = (hint + i) % count;
    if (cls.members[index].nameText == name) {
      hint = index;
      return &cls.members[index];
    }
  }
  return nullptr;
}

// Converts by the local name of an xsd type. A name without a branch here keeps its text as a
// string with ok still true; when ok is false the caller must discard the result.
QVariant typedVariant(QStringView type, const QString& text, bool& ok)
{
  ok = true;
  const QByteArray utf8 = text.toUtf8();
  const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
  // The ranges of these types fit qint32, for example 65535 for unsignedShort, so one parse as Int
  // serves them.
  if (type == u"int" || type == u"short" || type == u"byte" || type == u"unsignedShort"
      || type == u"unsignedByte") {
    qint32 value = 0;
    ok = parseNumberText(ValueKind::Int, bytes, &value);
    return value;
  }
  // unsignedInt needs the wider type, since its maximum 4294967295 does not fit qint32.
  if (type == u"long" || type == u"unsignedInt" || type == u"integer" || type == u"unsignedLong") {
    qint64 value = 0;
    ok = parseNumberText(ValueKind::Long, bytes, &value);
    return value;
  }
  if (type == u"double" || type == u"float") {
    double value = 0;
    ok = parseNumberText(ValueKind::Double, bytes, &value);
    return value;
  }
  if (type == u"boolean") {
    bool value = false;
    ok = parseNumberText(ValueKind::Boolean, bytes, &value);
    return value;
  }
  if (type == u"dateTime") {
    TXSDateTime value;
    ok = value.setText(text);
    return value.toDateTime();
  }
  if (type == u"base64Binary") {
    // Without this option Qt skips characters outside the base64 alphabet and still reports
    // success.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ok = bool(decoded);
    return *decoded;
  }
  return text;
}

}  // namespace

// The cursor and the index are borrowed and must outlive the reader. A null index turns href
// lookup off, and followReference() passes a depth one higher to its nested reader.
ValueReader::ValueReader(XmlCursor& cursor, MultiRefIndex* references, int referenceDepth)
    : cursor_(cursor), references_(references), referenceDepth_(referenceDepth)
{
}

// storage must point to the C++ type listed at ValueKind for type.kind. The casts below cannot
// check this, and a mismatch is undefined behaviour.
void ValueReader::read(const TypeRef& type, void* storage)
{
  // A reference comes before nil and kind because the value sits in another element. The '#' is
  // cut off, so "#id3" looks up "id3".
  if (references_) {
    const QString href = cursor_.attribute(u"href");
    if (href.startsWith(u'#'))
      return followReference(QStringView(href).mid(1), type, storage);
  }
  // A nil element still has to be skipped, or the caller's loop would meet its content next. Xml
  // is exempt because the element's markup, nil attribute included, is itself the value.
  if (cursor_.isNil() && type.kind != ValueKind::Xml) {
    clear(type, storage);
    return cursor_.skip();
  }
  switch (type.kind) {
  case ValueKind::Decimal:
  case ValueKind::DateTime: return readObject(type.kind, *static_cast<TRemotable**>(storage));
  case ValueKind::Complex: return readComplex(*type.complex, *static_cast<TRemotable**>(storage));
  case ValueKind::Array: return readArray(type, storage);
  case ValueKind::Variant: return readVariant(*static_cast<QVariant*>(storage));
  // The markup is parsed again by the TXmlDocument constructor, which may throw. The assignment
  // comes after it, so a failure leaves the earlier document in place.
  case ValueKind::Xml:
    *static_cast<std::shared_ptr<TXmlDocument>*>(storage) =
        std::make_shared<TXmlDocument>(QString::fromUtf8(cursor_.readElementXml()));
    return;
  default: return readText(type, storage);
  }
}

// After reading text the cursor stands on the end tag, whose name is the element's.
void ValueReader::readText(const TypeRef& type, void* storage)
{
  switch (type.kind) {
  case ValueKind::String: *static_cast<QString*>(storage) = cursor_.readText(); return;
  case ValueKind::Enum: return readEnum(*type.named, *static_cast<qint32*>(storage));
  case ValueKind::Bytes: return readBytes(*static_cast<QByteArray*>(storage));
  default:
    // Numbers are parsed from the UTF-8 text itself, without a QString per value.
    if (const std::string_view text = cursor_.readUtf8(); !parseNumberText(type.kind, text, storage))
      refuse(fromUtf8(text), QString::fromLatin1(xsdTypeName(type.kind)));
  }
}

void ValueReader::readEnum(const NamedTypeInfo& type, qint32& storage)
{
  // The match with the registered names is exact, including case, and storage keeps its old value
  // when the text is unknown.
  const QString text = cursor_.readText();
  const ResolvedNamedType* enumeration = RemotableRegistry::instance().resolve(type);
  if (!enumeration)
    throw ESoapError(QStringLiteral("type %1 is not registered").arg(type.name));
  const auto ordinal = enumeration->ordinals.constFind(text);
  if (ordinal == enumeration->ordinals.constEnd())
    cursor_.fail(QStringLiteral("\"%1\" in element %2 is not a value of %3")
                     .arg(shown(text, cursor_.name()), cursor_.name(), type.name));
  storage = *ordinal;
}

void ValueReader::readBytes(QByteArray& storage)
{
  // storage is assigned only after the decoding succeeded; an empty element gives an empty array.
  const std::string_view text = cursor_.readUtf8();
  auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded)
    cursor_.fail(QStringLiteral("element %1 does not hold base64 text").arg(cursor_.name()));
  storage = *decoded;
}

// Decimals are parsed from the UTF-8 text; date and time from its QString.
void ValueReader::readObject(ValueKind kind, TRemotable*& slot)
{
  // The old object is freed first, so an element that occurs twice replaces the value instead of
  // leaking it. Nulling the slot keeps it from dangling if the allocation below throws.
  delete slot;
  slot = nullptr;
  if (kind == ValueKind::Decimal) {
    auto* value = new TXSDecimal;
    // The slot takes the object before the text is parsed, because refuse() leaves by exception
    // and the slot's holder must then free it.
    slot = value;
    if (const std::string_view text = cursor_.readUtf8(); !value->setText(text))
      refuse(fromUtf8(text), QString::fromLatin1(xsdTypeName(kind)));
  } else {
    auto* value = new TXSDateTime;
    slot = value;
    if (const QString text = cursor_.readText(); !value->setText(text))
      refuse(text, QString::fromLatin1(xsdTypeName(kind)));
  }
}

// Standing on the end tag of the element that held the text.
void ValueReader::refuse(const QString& text, const QString& typeName)
{
  const QStringView name = cursor_.name();
  cursor_.fail(QStringLiteral("\"%1\" in element %2 is not a valid %3").arg(shown(text, name), name, typeName));
}

void ValueReader::readComplex(const ClassInfo& declared, TRemotable*& slot)
{
  // The declared class is the fallback: an xsi:type that is unknown or names an unrelated class
  // does not change what is created. This keeps the object valid for a field typed as the declared
  // class. If Dog derives from Animal, a slot declared Animal accepts Dog, but a slot declared Dog
  // ignores Animal.
  const ClassInfo* cls = &declared;
  QString typeNs, typeName;
  if (cursor_.xsiType(typeNs, typeName)) {
    const ClassInfo* named = RemotableRegistry::instance().findClass(typeNs, typeName);
    if (named && derivesFrom(named, &declared))
      cls = named;
  }
  // Resolved before the old object is deleted, so an unregistered class leaves the slot as it was.
  const ResolvedClass* resolved = RemotableRegistry::instance().resolve(*cls);
  if (!resolved)
    throw ESoapError(QStringLiteral("class %1 is not registered").arg(cls->name));
  delete slot;
  slot = cls->create();
  readMembers(*resolved, slot);
}

void ValueReader::readMembers(const ResolvedClass& cls, TRemotable* object)
{
  // hint follows the document order. For members a, b, c sent in that order, each lookup succeeds
  // at its first comparison; another order costs a longer search but still works.
  std::size_t hint = 0;
  while (cursor_.nextChild()) {
    const ResolvedMember* member = findMember(cls, cursor_.name(), hint);
    // Elements without a matching member are passed over, and members without an element keep the
    // value that create() gave them.
    if (!member) {
      cursor_.skip();
      continue;
    }
    const MemberInfo& info = *member->info;
    void* field = fieldAddress(object, info);
    // An inline array has no wrapper, so this element is itself one item. hint stays on the
    // member, because the next element is likely to be another item of the same array.
    if (info.flags & mfInline) {
      appendItem(info.type, field);   // the object is new: its arrays start empty
    } else {
      read(info.type, field);
      ++hint;
    }
    // A nil element also counts as specified, since read() returns normally after clearing the
    // value.
    if (info.flags & mfOptional)
      object->*info.specified = true;
  }
}

void ValueReader::readArray(const TypeRef& type, void* storage)
{
  // Old items go first, so the result holds just the children of this element. Their names are not
  // compared with anything: each child is taken as an item.
  clear(type, storage);
  while (cursor_.nextChild())
    appendItem(type, storage);
}

// Reads the current element as one more item of the array held at storage.
void ValueReader::appendItem(const TypeRef& type, void* storage)
{
  const TypeRef& item = type.named->item;
  if (holdsObject(item.kind)) {
    // Checked before the item is read, so no object is created for an item beyond the limit.
    refuseItemBeyondLimit(static_cast<TObjectList*>(storage)->size());
    // Until append() the list does not own the object, so a failed read must delete it here,
    // together with the members read so far. A nil item stays null and is appended too, which
    // keeps the positions of the others.
    TRemotable* object = nullptr;
    try {
      read(item, &object);
    } catch (...) {
      delete object;
      throw;
    }
    static_cast<TObjectList*>(storage)->append(object);
    return;
  }
  // The item type is deduced from the list pointer, so the cast in the switch below decides which
  // storage read() fills.
  auto append = [&](auto* list) {
    refuseItemBeyondLimit(std::size_t(list->size()));
    // The braces give numbers a zero start. clear() does not write to numeric storage, so a nil
    // number item becomes 0 through this line.
    typename std::remove_pointer_t<decltype(list)>::value_type value{};
    read(item, &value);
    list->append(std::move(value));
  };
  switch (item.kind) {
  case ValueKind::String: return append(static_cast<QList<QString>*>(storage));
  case ValueKind::Int:
  case ValueKind::Enum: return append(static_cast<QList<qint32>*>(storage));
  case ValueKind::Long: return append(static_cast<QList<qint64>*>(storage));
  case ValueKind::Short: return append(static_cast<QList<qint16>*>(storage));
  case ValueKind::UnsignedByte: return append(static_cast<QList<quint8>*>(storage));
  case ValueKind::Double: return append(static_cast<QList<double>*>(storage));
  case ValueKind::Boolean: return append(static_cast<QList<bool>*>(storage));
  case ValueKind::Variant: return append(static_cast<QList<QVariant>*>(storage));
  case ValueKind::Bytes: return append(static_cast<QList<QByteArray>*>(storage));
  // Object items were handled above, so this meets kinds without list storage, such as Xml or an
  // array within an array.
  default: cursor_.fail(QStringLiteral("arrays of this item type are not supported"));
  }
}

// A few bytes of markup per item must not become an unbounded number of objects.
void ValueReader::refuseItemBeyondLimit(std::size_t itemsRead)
{
  // itemsRead is the count before the new item, so a list may reach the limit exactly: with a
  // limit of 3, the third item arrives with 2 and passes, the fourth arrives with 3 and fails.
  if (itemsRead >= std::size_t(limits::maxArrayItems))
    cursor_.fail(QStringLiteral("element %1 is an array item beyond the limit of %2 items")
                     .arg(cursor_.name())
                     .arg(limits::maxArrayItems));
}

void ValueReader::readVariant(QVariant& value)
{
  QString typeNs, typeName;
  const bool typed = cursor_.xsiType(typeNs, typeName);
  // Either sign is enough: an arrayType attribute without xsi:type, or an xsi:type of Array in the
  // encoding namespace.
  const bool isArray = !cursor_.attribute(QString::fromLatin1(ns::encoding), u"arrayType").isEmpty()
      || (typed && typeNs == QLatin1StringView(ns::encoding) && typeName == u"Array");
  if (isArray) {
    QVariantList items;
    while (cursor_.nextChild()) {
      refuseItemBeyondLimit(std::size_t(items.size()));
      QVariant item;
      // Going through read() lets an item be nil, a reference or another array. A nil item becomes
      // an invalid QVariant and keeps its place.
      read({ValueKind::Variant, nullptr, nullptr}, &item);
      items.append(item);
    }
    value = items;
    return;
  }
  const QString text = cursor_.readText();
  bool ok = true;
  // Only xsd types are converted; without xsi:type, or with a type of another namespace, the
  // variant holds the plain text.
  value = typed && typeNs == QLatin1StringView(ns::xsd) ? typedVariant(typeName, text, ok) : QVariant(text);
  if (!ok)
    refuse(text, typeName);
}

// The null value of a type: no object, empty text or list, zero.
void ValueReader::clear(const TypeRef& type, void* storage)
{
  if (type.kind == ValueKind::Array) {
    switch (type.named->item.kind) {
    case ValueKind::String: static_cast<QList<QString>*>(storage)->clear(); return;
    case ValueKind::Int:
    case ValueKind::Enum: static_cast<QList<qint32>*>(storage)->clear(); return;
    case ValueKind::Long: static_cast<QList<qint64>*>(storage)->clear(); return;
    case ValueKind::Short: static_cast<QList<qint16>*>(storage)->clear(); return;
    case ValueKind::UnsignedByte: static_cast<QList<quint8>*>(storage)->clear(); return;
    case ValueKind::Double: static_cast<QList<double>*>(storage)->clear(); return;
    case ValueKind::Boolean: static_cast<QList<bool>*>(storage)->clear(); return;
    case ValueKind::Variant: static_cast<QList<QVariant>*>(storage)->clear(); return;
    case ValueKind::Bytes: static_cast<QList<QByteArray>*>(storage)->clear(); return;
    // The list holds raw pointers it owns, so its objects are destroyed rather than just dropped.
    default: static_cast<TObjectList*>(storage)->destroyItems(); return;
    }
  }
  switch (type.kind) {
  case ValueKind::String: static_cast<QString*>(storage)->clear(); return;
  case ValueKind::Decimal:
  case ValueKind::DateTime:
  case ValueKind::Complex: {
    TRemotable*& slot = *static_cast<TRemotable**>(storage);
    delete slot;
    slot = nullptr;
    return;
  }
  case ValueKind::Variant: *static_cast<QVariant*>(storage) = QVariant(); return;
  case ValueKind::Bytes: static_cast<QByteArray*>(storage)->clear(); return;
  default: return;
  }
}

void ValueReader::followReference(QStringView id, const TypeRef& type, void* storage)
{
  // The depth counts references along one chain, including those met inside referenced elements.
  // Readers at depths 0 to 31 may follow one more and the reader at depth 32 refuses, so a cycle
  // a, b, a ends there.
  if (referenceDepth_ >= maxReferenceDepth)
    cursor_.fail(QStringLiteral("href references nested deeper than %1").arg(maxReferenceDepth));
  const QByteArray fragment = references_->fragment(id);
  if (fragment.isEmpty())
    cursor_.fail(QStringLiteral("href #%1 names no element of the message").arg(id));
  // Moves the outer cursor past the referring element, since the nested reader works on a cursor
  // of its own. id stays valid because it views the string held by read().
  cursor_.skip();
  XmlCursor referenced(fragment);
  referenced.enterRoot();
  ValueReader(referenced, references_, referenceDepth_ + 1).read(type, storage);
}

}  // namespace platform::soap

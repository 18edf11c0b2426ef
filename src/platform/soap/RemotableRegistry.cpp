/*
 * Holds the registered classes, named types and member options, and resolves them into records
 * with final element names and namespaces. Registration only appends; the lookup hashes catch up
 * with new entries the next time something is looked up under the mutex. A resolved record is
 * stored in a deque and published through the atomic pointer in its own type description, so later
 * calls return it without locking. Such a record is never rebuilt, so options and base classes
 * must be registered before a class is first resolved. The Private methods expect the caller to
 * hold the mutex.
 */
#include "RemotableRegistry.h"

#include "ESoapError.h"
#include "OptionsText_p.h"
#include "RemotableRegistry_p.h"
#include "SoapNamespaces.h"

#include <QHash>
#include <deque>
#include <mutex>

namespace platform::soap {

// Kinds without a built-in schema type here, such as Enum, Array and Complex, give an empty name.
QByteArray xsdTypeName(ValueKind kind)
{
  switch (kind) {
  case ValueKind::String: return "string";
  case ValueKind::Int: return "int";
  case ValueKind::Long: return "long";
  case ValueKind::Short: return "short";
  case ValueKind::UnsignedByte: return "unsignedByte";
  case ValueKind::Double: return "double";
  case ValueKind::Boolean: return "boolean";
  case ValueKind::Decimal: return "decimal";
  case ValueKind::DateTime: return "dateTime";
  case ValueKind::Variant: return "anyType";
  case ValueKind::Bytes: return "base64Binary";
  default: return {};
  }
}

// Gives equal texts the same pointer, so namespaces can be compared by address. Entries are never
// removed, and the deque does not move them when it grows, so a returned pointer stays valid. The
// result is never null, even for an empty text, which is entered from the start.
NamespaceRef internNamespace(QByteArrayView uri)
{
  static std::mutex mutex;
  static std::deque<QByteArray> uris{QByteArray()};
  // Must come after uris, whose first element it points to.
  static QHash<QByteArray, NamespaceRef> byText{{QByteArray(), &uris.front()}};
  std::lock_guard lock(mutex);
  const QByteArray key = uri.toByteArray();
  if (NamespaceRef found = byText.value(key))
    return found;
  uris.push_back(key);
  byText.insert(key, &uris.back());
  return &uris.back();
}

namespace {

using WireKey = std::pair<QString, QString>;

// Keeps the value already stored, where a plain insert would replace it; this is what makes the
// first registration win.
template <class Hash, class Key, class Value>
void insertFirst(Hash& hash, const Key& key, const Value& value)
{
  if (!hash.contains(key))
    hash.insert(key, value);
}

}  // namespace

struct RemotableRegistry::Private {
  std::vector<ClassEntry> classes;
  std::vector<NamedTypeEntry> namedTypes;
  std::vector<MemberOptionEntry> memberOptions;

  // Lookup state, built lazily under the mutex from the registrations above.
  mutable std::mutex mutex;
  // Classes and named types can share this hash because their descriptions have different
  // addresses; the index refers to classes or to namedTypes depending on which was asked for.
  // Indexes stay right when those vectors grow, unlike pointers.
  mutable QHash<const void*, std::size_t> firstEntry;      // class or named type to entry
  mutable QMultiHash<const ClassInfo*, std::size_t> optionsByClass;
  mutable QHash<WireKey, const ClassInfo*> classByWire;
  mutable QHash<WireKey, const NamedTypeInfo*> namedByWire;
  mutable std::size_t indexedClasses = 0;
  mutable std::size_t indexedNamed = 0;
  mutable std::size_t indexedOptions = 0;
  // Deques, because the descriptions and the callers keep pointers to these elements while more
  // are added.
  mutable std::deque<ResolvedClass> resolvedClasses;
  mutable std::deque<ResolvedNamedType> resolvedNamed;

  void indexNewEntries() const;
  const ClassEntry* entryOf(const ClassInfo& cls) const;
  const NamedTypeEntry* entryOf(const NamedTypeInfo& type) const;
  const ResolvedClass* resolveLocked(const ClassInfo& cls) const;
  const ResolvedNamedType* resolveLocked(const NamedTypeInfo& type) const;
  ResolvedMember resolveMember(const MemberInfo& member, NamespaceRef levelNs, const ClassInfo& level) const;
  const char* memberOption(const ClassInfo& level, const char* member) const;
  void itemIdentity(const TypeRef& item, QByteArray& name, NamespaceRef& ns) const;
};

RemotableRegistry& RemotableRegistry::instance()
{
  static RemotableRegistry registry;
  return registry;
}

RemotableRegistry::RemotableRegistry() : d(std::make_unique<Private>())
{
  // Saves regrowth during registration; neither number is a limit.
  d->classes.reserve(1024);
  d->namedTypes.reserve(512);
}

RemotableRegistry::~RemotableRegistry() = default;

void RemotableRegistry::registerComplexClass(const ClassInfo& cls, const char* ns,
                                             const char* className, const char* wireName)
{
  std::lock_guard lock(d->mutex);
  // The names fall back in steps: a missing wire name takes the class name, and a missing class
  // name takes the one in the description.
  className = className ? className : cls.name;
  d->classes.push_back({&cls, ns, className, wireName ? wireName : className});
}

void RemotableRegistry::registerNamedType(const NamedTypeInfo& type, const char* ns,
                                          const char* typeName, const char* wireName)
{
  std::lock_guard lock(d->mutex);
  typeName = typeName ? typeName : type.name;
  d->namedTypes.push_back({&type, ns, typeName, wireName ? wireName : typeName});
}

void RemotableRegistry::registerMemberOption(const ClassInfo& cls, const char* member,
                                             const char* options)
{
  std::lock_guard lock(d->mutex);
  d->memberOptions.push_back({&cls, member, options});
}

const ResolvedClass* RemotableRegistry::resolve(const ClassInfo& cls) const
{
  // The acquire load pairs with the release store in resolveLocked(), so a thread that sees the
  // pointer also sees the finished record behind it.
  if (const ResolvedClass* cached = cls.resolved.load(std::memory_order_acquire))
    return cached;
  std::lock_guard lock(d->mutex);
  return d->resolveLocked(cls);
}

const ResolvedNamedType* RemotableRegistry::resolve(const NamedTypeInfo& type) const
{
  if (const ResolvedNamedType* cached = type.resolved.load(std::memory_order_acquire))
    return cached;
  std::lock_guard lock(d->mutex);
  return d->resolveLocked(type);
}

// Gives null when no class has that identity. The namespace and name must match exactly, as the
// key compares both texts.
const ClassInfo* RemotableRegistry::findClass(QStringView ns, QStringView wireName) const
{
  std::lock_guard lock(d->mutex);
  d->indexNewEntries();
  return d->classByWire.value({ns.toString(), wireName.toString()});
}

const NamedTypeInfo* RemotableRegistry::findNamedType(QStringView ns, QStringView wireName) const
{
  std::lock_guard lock(d->mutex);
  d->indexNewEntries();
  return d->namedByWire.value({ns.toString(), wireName.toString()});
}

int RemotableRegistry::classCount() const { return int(d->classes.size()); }
const RemotableRegistry::ClassEntry& RemotableRegistry::classAt(int i) const { return d->classes[i]; }
int RemotableRegistry::namedTypeCount() const { return int(d->namedTypes.size()); }
// The index is not checked, and the reference may become invalid with the next registration, since
// it points into a vector; this applies to the other two lists as well.
const RemotableRegistry::NamedTypeEntry& RemotableRegistry::namedTypeAt(int i) const
{
  return d->namedTypes[i];
}
int RemotableRegistry::memberOptionCount() const { return int(d->memberOptions.size()); }
const RemotableRegistry::MemberOptionEntry& RemotableRegistry::memberOptionAt(int i) const
{
  return d->memberOptions[i];
}

// Each counter marks how far its list has been indexed, so an entry is handled once and a call
// with nothing new costs three comparisons. With 3 classes indexed and 2 more registered, the next
// call handles entries 3 and 4. Walking in registration order lets insertFirst() favour the
// earliest.
void RemotableRegistry::Private::indexNewEntries() const
{
  for (; indexedClasses < classes.size(); ++indexedClasses) {
    const ClassEntry& entry = classes[indexedClasses];
    insertFirst(firstEntry, entry.cls, indexedClasses);
    insertFirst(classByWire, WireKey{QString::fromUtf8(entry.ns), QString::fromUtf8(entry.wireName)}, entry.cls);
  }
  for (; indexedNamed < namedTypes.size(); ++indexedNamed) {
    const NamedTypeEntry& entry = namedTypes[indexedNamed];
    insertFirst(firstEntry, entry.type, indexedNamed);
    insertFirst(namedByWire, WireKey{QString::fromUtf8(entry.ns), QString::fromUtf8(entry.wireName)}, entry.type);
  }
  for (; indexedOptions < memberOptions.size(); ++indexedOptions)
    optionsByClass.insert(memberOptions[indexedOptions].cls, indexedOptions);
}

// Brings the index up to date first, so a class registered a moment ago is found.
const RemotableRegistry::ClassEntry* RemotableRegistry::Private::entryOf(const ClassInfo& cls) const
{
  indexNewEntries();
  auto found = firstEntry.constFind(&cls);
  return found == firstEntry.constEnd() ? nullptr : &classes[*found];
}

const RemotableRegistry::NamedTypeEntry*
RemotableRegistry::Private::entryOf(const NamedTypeInfo& type) const
{
  indexNewEntries();
  auto found = firstEntry.constFind(&type);
  return found == firstEntry.constEnd() ? nullptr : &namedTypes[*found];
}

const char* RemotableRegistry::Private::memberOption(const ClassInfo& level, const char* member) const
{
  indexNewEntries();
  // Entries with equal keys lie next to each other in a QMultiHash, newest first, so the loop may
  // stop at the first other key. Unlike classes and types, the last registration therefore wins
  // for options.
  for (auto it = optionsByClass.constFind(&level); it != optionsByClass.constEnd() && it.key() == &level; ++it)
    if (qstrcmp(memberOptions[*it].member, member) == 0)
      return memberOptions[*it].options;      // the latest registration of the member
  return nullptr;
}

// The element name and namespace that an array's items take by rule.
void RemotableRegistry::Private::itemIdentity(const TypeRef& item, QByteArray& name, NamespaceRef& ns) const
{
  if (item.kind == ValueKind::Complex) {
    // The registration alone names the item: resolving the item's members here would never
    // end for a class that holds a list of its own kind.
    const ClassEntry* itemEntry = entryOf(*item.complex);
    // The item class must be registered even when an ArrayItemName or mfInline replaces its name
    // later, because this runs before either is considered.
    if (!itemEntry)
      throw ESoapError(QStringLiteral("class %1 is not registered").arg(item.complex->name));
    name = QByteArray(itemEntry->wireName);
    ns = internNamespace(itemEntry->ns);
  } else if (item.named) {
    // Resolving here is harmless to the recursion: a named type's record is built without
    // resolving other types.
    const ResolvedNamedType* itemType = resolveLocked(*item.named);
    if (!itemType)
      throw ESoapError(QStringLiteral("type %1 is not registered").arg(item.named->name));
    name = itemType->wireName;
    ns = itemType->ns;
  } else {
    name = xsdTypeName(item.kind);
    ns = internNamespace(ns::wcfArrays);
  }
}

// Settles a member's element name and namespace and, for arrays, those of its items. Later steps
// override earlier ones: a string array member Rows starts with item name "string", an
// ArrayItemName of Row makes it "Row", and mfInline makes it "Rows".
ResolvedMember RemotableRegistry::Private::resolveMember(const MemberInfo& member, NamespaceRef levelNs,
                                                         const ClassInfo& level) const
{
  const NamespaceRef none = internNamespace({});
  const char* name = memberName(level, member);
  ResolvedMember resolved{&member, QByteArray(name), QString::fromUtf8(name),
                          (member.flags & mfUnqualified) ? none : levelNs, {}, {}, none};
  if (member.type.kind != ValueKind::Array)
    return resolved;
  itemIdentity(member.type.named->item, resolved.itemName, resolved.itemNs);
  // A registered array type puts its own namespace on the items; for an unregistered one the
  // namespace found from the item type stays.
  if (const ResolvedNamedType* array = resolveLocked(*member.type.named))
    resolved.itemNs = array->ns;
  // The option is looked up under the class that declares the member, so one registered for a
  // derived class has no effect on an inherited member.
  const QString registeredItem = optionValue(memberOption(level, name), QLatin1StringView("ArrayItemName"));
  if (!registeredItem.isNull())
    resolved.itemName = registeredItem.toUtf8();
  // Inline items have no wrapping element and appear under the member's own name and namespace, so
  // this must come after the other choices.
  if (member.flags & mfInline) {
    resolved.itemName = resolved.name;
    resolved.itemNs = resolved.ns;
  }
  // Taken last, so the text form agrees with the final itemName.
  resolved.itemNameText = QString::fromUtf8(resolved.itemName);
  return resolved;
}

const ResolvedClass* RemotableRegistry::Private::resolveLocked(const ClassInfo& cls) const
{
  // Checked again under the mutex: another thread may have finished the record while this one
  // waited for the lock.
  if (const ResolvedClass* cached = cls.resolved.load(std::memory_order_acquire))
    return cached;
  const ClassEntry* entry = entryOf(cls);
  // Null is not cached, so the class can still be resolved after it has been registered.
  if (!entry)
    return nullptr;
  ResolvedClass resolved{&cls, entry->className, internNamespace(entry->ns),
                         QByteArray(entry->wireName), {}, {}};
  for (const ClassInfo* level = &cls; level; level = level->base)
    resolved.levels.push_back(level);
  // levels runs from the class up to its root base, so walking it backwards puts base members
  // first: Derived over Base gives levels Derived, Base and members of Base, then Derived.
  for (auto level = resolved.levels.rbegin(); level != resolved.levels.rend(); ++level) {
    const ClassEntry* levelEntry = entryOf(**level);
    // Inherited members keep the namespace of the class that declares them; an unregistered base
    // borrows that of the class being resolved.
    const NamespaceRef levelNs = levelEntry ? internNamespace(levelEntry->ns) : resolved.ns;
    for (int i = 0; i < (*level)->memberCount; ++i)
      resolved.members.push_back(resolveMember((*level)->members[i], levelNs, **level));
  }
  // Reached only when all members resolved. If one throws, nothing has been stored and the next
  // call starts afresh.
  resolvedClasses.push_back(std::move(resolved));
  cls.resolved.store(&resolvedClasses.back(), std::memory_order_release);
  return &resolvedClasses.back();
}

const ResolvedNamedType* RemotableRegistry::Private::resolveLocked(const NamedTypeInfo& type) const
{
  if (const ResolvedNamedType* cached = type.resolved.load(std::memory_order_acquire))
    return cached;
  const NamedTypeEntry* entry = entryOf(type);
  if (!entry)
    return nullptr;
  ResolvedNamedType resolved{&type, internNamespace(entry->ns), QByteArray(entry->wireName), {}, {}};
  const char* value = type.values;
  // values packs the names one after another, each ending in a zero byte. For Red and Green the
  // step from the first is 3 + 1 = 4 characters, and the ordinals are 0 and 1. valueCount ends the
  // loop, so it must match the number of packed names.
  for (int i = 0; i < type.valueCount; value += qstrlen(value) + 1, ++i) {
    resolved.valueNames.emplace_back(value);
    resolved.ordinals.insert(QString::fromUtf8(value), i);
  }
  resolvedNamed.push_back(std::move(resolved));
  type.resolved.store(&resolvedNamed.back(), std::memory_order_release);
  return &resolvedNamed.back();
}

}  // namespace platform::soap

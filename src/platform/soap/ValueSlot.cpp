/*
 * Holds one value whose type is chosen at run time, in a variant alternative picked by the
 * constructor. A reader fills it through address(), and moveTo() hands the result to the caller.
 * Raw object pointers are the delicate part: the variant does not free them, so the destructor
 * does, unless they were moved out.
 */
#include "ValueSlot_p.h"

#include "TRemotable.h"
#include "TXmlDocument.h"

#include <utility>

namespace platform::soap {

namespace {

// The variant type is private to ValueSlot, so it comes in as a template parameter. The exact type
// returned picks the alternative, hence the explicit qint32(0) or quint8(0).
template <class Storage>
Storage scalarStorage(ValueKind kind)
{
  switch (kind) {
  case ValueKind::String: return QString();
  case ValueKind::Int:
  case ValueKind::Enum: return qint32(0);
  case ValueKind::Long: return qint64(0);
  case ValueKind::Short: return qint16(0);
  case ValueKind::UnsignedByte: return quint8(0);
  case ValueKind::Double: return 0.0;
  case ValueKind::Boolean: return false;
  case ValueKind::Decimal:
  case ValueKind::DateTime:
  case ValueKind::Complex: return static_cast<TRemotable*>(nullptr);
  case ValueKind::Variant: return QVariant();
  case ValueKind::Bytes: return QByteArray();
  case ValueKind::Xml: return std::shared_ptr<TXmlDocument>();
  default: return std::monostate();
  }
}

template <class Storage>
Storage arrayStorage(ValueKind item)
{
  if (holdsObject(item))
    return TObjectList();
  switch (item) {
  case ValueKind::String: return QList<QString>();
  case ValueKind::Int:
  case ValueKind::Enum: return QList<qint32>();
  case ValueKind::Long: return QList<qint64>();
  case ValueKind::Short: return QList<qint16>();
  case ValueKind::UnsignedByte: return QList<quint8>();
  case ValueKind::Double: return QList<double>();
  case ValueKind::Boolean: return QList<bool>();
  case ValueKind::Variant: return QList<QVariant>();
  case ValueKind::Bytes: return QList<QByteArray>();
  default: return std::monostate();
  }
}

}  // namespace

ValueSlot::ValueSlot(const TypeRef& type)
    : storage_(type.kind == ValueKind::Array ? arrayStorage<Storage>(type.named->item.kind)
                                             : scalarStorage<Storage>(type.kind))
{
}

// A moved variant would still hold a copy of the raw pointer, and both slots would delete it.
// Leaving monostate behind gives the old slot nothing to free.
ValueSlot::ValueSlot(ValueSlot&& other) noexcept : storage_(std::exchange(other.storage_, std::monostate()))
{
}

ValueSlot::~ValueSlot()
{
  if (auto* object = std::get_if<TRemotable*>(&storage_))
    delete *object;
  else if (auto* list = std::get_if<TObjectList>(&storage_))
    list->destroyItems();
}

void* ValueSlot::address()
{
  return std::visit([](auto& value) -> void* { return &value; }, storage_);
}

void ValueSlot::moveTo(void* destination)
{
  std::visit(
      [destination](auto& value) {
        using T = std::decay_t<decltype(value)>;
        // A slot without a value leaves the destination untouched. Otherwise a pointer already in
        // the destination is overwritten, not deleted.
        if constexpr (!std::is_same_v<T, std::monostate>)
          *static_cast<T*>(destination) = std::move(value);
      },
      storage_);
  // Moving a raw pointer only copies it; without this the destructor would delete the caller's
  // object.
  if (auto* object = std::get_if<TRemotable*>(&storage_))
    *object = nullptr;
}

}  // namespace platform::soap

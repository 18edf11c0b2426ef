#pragma once

#include "TObjectList.h"
#include "TypeInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>

namespace platform::soap {

class TRemotable;
class TXmlDocument;

// Storage of one value of any kind that frees what it owns unless handed over: a response is
// read into slots and given to the caller only once the whole message was read.
class ValueSlot {
public:
  explicit ValueSlot(const TypeRef& type);
  ~ValueSlot();
  ValueSlot(ValueSlot&& other) noexcept;
  ValueSlot(const ValueSlot&) = delete;
  ValueSlot& operator=(const ValueSlot&) = delete;
  ValueSlot& operator=(ValueSlot&&) = delete;

  void* address();
  // Moves the value into the caller's storage of the same kind; the slot keeps nothing.
  void moveTo(void* destination);

private:
  using Storage = std::variant<std::monostate, QString, qint32, qint64, qint16, quint8, double, bool,
                               TRemotable*, QVariant, QByteArray, std::shared_ptr<TXmlDocument>,
                               TObjectList, QList<QString>, QList<qint32>, QList<qint64>,
                               QList<qint16>, QList<quint8>, QList<double>, QList<bool>,
                               QList<QVariant>, QList<QByteArray>>;
  Storage storage_;
};

}  // namespace platform::soap

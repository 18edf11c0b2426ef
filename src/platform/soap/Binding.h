#pragma once

// What generated binding code needs from the runtime.
#include "BindingRegistration.h"
#include "ClassInfo.h"
#include "InterfaceInfo.h"
#include "InvokableRegistry.h"
#include "SoapClient.h"
#include "TArrayView.h"
#include "TObjectList.h"
#include "TRemotable.h"
#include "TXmlDocument.h"
#include "TXSDateTime.h"
#include "TXSDecimal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::soap {

// Enumeration values as stored (ordinals) and back.
template <class E>
QList<qint32> ordinalList(const QList<E>& values)
{
  QList<qint32> ordinals;
  ordinals.reserve(values.size());
  for (E value : values)
    ordinals.append(qint32(value));
  return ordinals;
}

template <class E>
QList<E> enumList(const QList<qint32>& ordinals)
{
  QList<E> values;
  values.reserve(ordinals.size());
  for (qint32 ordinal : ordinals)
    values.append(E(ordinal));
  return values;
}

// Hands the items of a result array to the caller, who owns them from then on.
template <class T>
std::vector<std::unique_ptr<T>> takeItems(TObjectList& list)
{
  std::vector<std::unique_ptr<T>> items;
  items.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    items.emplace_back(static_cast<T*>(list.at(i)));
  list = TObjectList();
  return items;
}

}  // namespace platform::soap

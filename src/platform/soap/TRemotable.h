#pragma once

#include "ClassInfo.h"

namespace platform::soap {

// Base of every complex type of a binding. A complex object owns the objects held in its
// object members and the items of its object arrays; it is not copyable.
class TRemotable {
public:
  TRemotable() = default;
  virtual ~TRemotable() = default;
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  // The generated class description; null for the value classes (decimal, date-time).
  virtual const ClassInfo* soapClass() const { return nullptr; }

protected:
  // Destroys what the members of one class level hold: first the items of object arrays,
  // then the objects, each in member order; the caller's base class releases its own.
  void releaseOwned(const ClassInfo& level);
};

}  // namespace platform::soap

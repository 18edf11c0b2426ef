#pragma once

#include "InterfaceInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::soap {

// Writes SOAP 1.1 envelopes for registered operations. Parameter and result values are
// passed as pointers to their storage (see ValueKind).
class EnvelopeWriter {
public:
  // The request of one operation; args[i] points at parameter i (out parameters unread).
  static QByteArray request(const InterfaceInfo& intf, int operation, const void* const* args);
  // The response a server gives: result (null when none) and the in-out and out parameters.
  static QByteArray response(const InterfaceInfo& intf, int operation, const void* result,
                             const void* const* args);
  static QByteArray fault(const QString& faultCode, const QString& faultString);

  // The index of an operation by name; -1 when the interface has none of that name.
  static int operationIndex(const InterfaceInfo& intf, QStringView name);
};

}  // namespace platform::soap

#pragma once

#include "InterfaceInfo.h"

#include <QByteArray>

namespace platform::soap {

// Reads SOAP 1.1 response envelopes of registered operations. A fault becomes ESoapFault; a
// malformed or truncated message becomes ESoapError and fills nothing.
class EnvelopeReader {
public:
  // Fills result (null when the caller wants none) and the in-out and out parameters
  // (args[i] points at parameter i) only when the whole message was read.
  static void response(const InterfaceInfo& intf, int operation, const QByteArray& message,
                       void* result, void* const* args);
};

}  // namespace platform::soap

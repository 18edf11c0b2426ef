#pragma once

#include "InterfaceInfo.h"

#include <QByteArray>

namespace platform::soap {

// Reads SOAP 1.1 response envelopes of registered operations. A fault becomes ESoapFault; a
// malformed or truncated message, one whose Body is empty or holds another operation's answer,
// or one without a required result becomes ESoapError and fills nothing. Document-style
// results are found by their registered name and namespace; in RPC style the first accessor
// that is no out parameter is the result, whatever its name.
class EnvelopeReader {
public:
  // Fills result (null when the caller wants none) and the in-out and out parameters
  // (args[i] points at parameter i) only when the whole message was read.
  static void response(const InterfaceInfo& intf, int operation, const QByteArray& message,
                       void* result, void* const* args);
  // Throws the fault a message holds, or ESoapError when it is no well-formed envelope with a
  // Body; returns when it is such an envelope without a fault.
  static void raiseFault(const QByteArray& message);
};

}  // namespace platform::soap

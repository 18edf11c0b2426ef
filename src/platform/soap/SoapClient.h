#pragma once

#include "InterfaceInfo.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

namespace platform::soap {

// Calls operations of a registered interface over HTTP: writes the request envelope, posts it
// with the operation's SOAP action, waits at most the timeout, and reads the response into the
// caller's storage or throws the fault. Blocking; runs a local event loop. The endpoint and
// credentials come from the caller; the runtime stores none, and error texts show the endpoint
// without user information or query.
//
// Redirects: only a 307 or 308 to the endpoint's own origin is followed, with the same request;
// any other redirect, and a redirect loop, is an ESoapTransportError naming where it pointed.
// Answers: a SOAP Fault is an ESoapFault whatever the HTTP status; a non-2xx answer without one
// is an ESoapTransportError with the status; content that is not XML, or an answer larger than
// the maximum (checked while it arrives), is an ESoapTransportError too.
class TSoapClient {
public:
  enum class Direction { Request, Response };
  using EnvelopeLog = std::function<void(Direction, const QByteArray& maskedEnvelope)>;

  explicit TSoapClient(const QUrl& endpoint);
  ~TSoapClient();

  void setCredentials(const QString& user, const QString& password);   // HTTP basic
  void setTimeout(std::chrono::milliseconds timeout);                   // of the whole call
  // The largest answer accepted, in bytes; limits::defaultMaxAnswerBytes unless set.
  void setMaximumAnswerSize(qint64 bytes);
  // Envelopes handed to the log have their secret values masked (see EnvelopeMasker).
  void setEnvelopeLog(EnvelopeLog log);

  // args[i] points at the storage of parameter i; result at the result's storage (or null).
  void invoke(const InterfaceInfo& intf, int operation, void* const* args, void* result);

private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform::soap

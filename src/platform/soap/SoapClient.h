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
// credentials come from the caller; the runtime stores none.
class TSoapClient {
public:
  enum class Direction { Request, Response };
  using EnvelopeLog = std::function<void(Direction, const QByteArray& maskedEnvelope)>;

  explicit TSoapClient(const QUrl& endpoint);
  ~TSoapClient();

  void setCredentials(const QString& user, const QString& password);   // HTTP basic
  void setTimeout(std::chrono::milliseconds timeout);
  // Envelopes handed to the log have their secret values masked (see EnvelopeMasker).
  void setEnvelopeLog(EnvelopeLog log);

  // args[i] points at the storage of parameter i; result at the result's storage (or null).
  void invoke(const InterfaceInfo& intf, int operation, void* const* args, void* result);

private:
  QByteArray post(const QByteArray& action, const QByteArray& envelope, const QByteArray& contentType);

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform::soap

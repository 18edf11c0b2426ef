#pragma once

#include "ESoapError.h"

namespace platform::soap {

// The exchange failed below SOAP: connection, HTTP status without a fault, or timeout.
class ESoapTransportError : public ESoapError {
public:
  ESoapTransportError(const QString& message, int httpStatus, bool timedOut);
  int httpStatus() const { return status_; }
  bool timedOut() const { return timedOut_; }

private:
  int status_;
  bool timedOut_;
};

}  // namespace platform::soap

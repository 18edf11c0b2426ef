#pragma once

#include <QString>
#include <stdexcept>

namespace platform::soap {

// Every failure of the SOAP runtime: bad registration, bad value, malformed message. The
// fault of a server and a failed exchange are the kinds ESoapFault and ESoapTransportError.
// The text is cut to limits::maxErrorTextChars characters.
class ESoapError : public std::runtime_error {
public:
  explicit ESoapError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace platform::soap

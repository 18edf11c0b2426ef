#include "ESoapError.h"

#include "SoapLimits.h"

namespace platform::soap {

namespace {

// A hostile answer can make any text part of a message huge (a name, a fault string).
std::string cut(const QString& message)
{
  if (message.size() <= limits::maxErrorTextChars)
    return message.toStdString();
  qsizetype kept = limits::maxErrorTextChars;
  if (message.at(kept - 1).isHighSurrogate())
    --kept;   // never half a character
  return (message.left(kept) + QStringLiteral("… (%1 characters more)").arg(message.size() - kept)).toStdString();
}

}  // namespace

ESoapError::ESoapError(const QString& message) : std::runtime_error(cut(message)) {}

}  // namespace platform::soap

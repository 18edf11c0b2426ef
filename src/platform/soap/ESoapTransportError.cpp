/*
 * Hands the message to the base class and keeps status and timeout flag beside it.
 */
#include "ESoapTransportError.h"

namespace platform::soap {

ESoapTransportError::ESoapTransportError(const QString& message, int httpStatus, bool timedOut)
    : ESoapError(message), status_(httpStatus), timedOut_(timedOut)
{
}

}  // namespace platform::soap

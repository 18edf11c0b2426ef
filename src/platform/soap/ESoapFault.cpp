/*
 * Composes the error text from code and string for the base class, and keeps all four parts uncut.
 */
#include "ESoapFault.h"

namespace platform::soap {

ESoapFault::ESoapFault(const QString& faultCode, const QString& faultString,
                       const QString& faultActor, const QString& detail)
    : ESoapError(QStringLiteral("SOAP fault %1: %2").arg(faultCode, faultString)),
      code_(faultCode), text_(faultString), actor_(faultActor), detail_(detail)
{
}

}  // namespace platform::soap

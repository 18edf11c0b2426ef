#include "ESoapError.h"

namespace platform::soap {

ESoapError::ESoapError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace platform::soap

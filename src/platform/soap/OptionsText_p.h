#pragma once

#include <QString>

namespace platform::soap {

// The value of Key in an options text such as [Namespace="urn:x", ArrayItemName="Item"];
// a null string when the key is absent.
QString optionValue(const char* options, QLatin1StringView key);

}  // namespace platform::soap

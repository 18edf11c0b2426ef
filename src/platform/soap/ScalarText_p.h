#pragma once

#include "TypeInfo.h"

#include <QStringView>

namespace platform::soap {

class XmlWriter;

// Writes the XML Schema text of a number or boolean held at storage.
void writeNumberText(XmlWriter& xml, ValueKind kind, const void* storage);

// Parses XML Schema text of a number or boolean into storage; false when it is not valid.
bool parseNumberText(ValueKind kind, QStringView text, void* storage);

}  // namespace platform::soap

#pragma once

#include "TypeInfo.h"

#include <string_view>

namespace platform::soap {

class XmlWriter;

// Writes the XML Schema text of a number or boolean held at storage.
void writeNumberText(XmlWriter& xml, ValueKind kind, const void* storage);

// The text without the XML white space around it, which does not belong to a value.
std::string_view trimmedSpace(std::string_view text);

// Parses XML Schema text (UTF-8) of a number or boolean into storage; false when it is not valid.
bool parseNumberText(ValueKind kind, std::string_view text, void* storage);

}  // namespace platform::soap

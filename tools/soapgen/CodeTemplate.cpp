/*
 * Fills placeholders pair by pair, so text brought in by one value is searched for later keys.
 */
#include "CodeTemplate.h"

#include "Text.h"

namespace soapgen {

std::string fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> values)
{
  for (const auto& [key, value] : values)
    text = replaceAll(std::move(text), std::string("${") + key + "}", value);
  return text;
}

}  // namespace soapgen

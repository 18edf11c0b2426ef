#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace soapgen {

// Replaces every ${key} of a template by its value.
std::string fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> values);

}  // namespace soapgen

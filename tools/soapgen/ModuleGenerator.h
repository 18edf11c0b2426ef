#pragma once

#include "ModuleModel.h"

#include <string>

namespace soapgen {

// The header and source of one binding module.
class ModuleGenerator {
public:
  explicit ModuleGenerator(const Module& module) : module_(module) {}

  std::string header() const;
  std::string source() const;

private:
  std::vector<int> classesBasesFirst() const;

  const Module& module_;
};

// The unit that registers every module present, in the given order.
std::string allBindingsHeader();
std::string allBindingsSource(const std::vector<std::string>& modules);

}  // namespace soapgen

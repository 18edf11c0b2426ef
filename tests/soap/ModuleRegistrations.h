#pragma once

#include <string>
#include <vector>

// What each binding module added to the registries, measured by registering the modules one
// by one in the load order before the tests run.
struct ModuleRegistration {
  std::string module;
  int interfaces = 0;
  int methodInfos = 0;
  int paramInfos = 0;
  int classes = 0;
  int namedTypes = 0;
  int memberOptions = 0;
  int firstClass = 0;                     // index of the module's first class registration
  int firstNamedType = 0;
};

void registerModulesMeasured();
const std::vector<ModuleRegistration>& moduleRegistrations();
const ModuleRegistration& moduleRegistration(const std::string& module);

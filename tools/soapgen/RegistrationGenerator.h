#pragma once

#include "ModuleModel.h"

#include <map>
#include <string>

namespace soapgen {

// The registration table of a module, in the registration order, and the namespace
// constants and deployment settings it names.
class RegistrationGenerator {
public:
  explicit RegistrationGenerator(const Module& module);

  // Constants of the namespaces that no deployment setting replaces.
  std::string namespaceConstants() const;
  // Statements that read the namespaces a deployment setting may replace, at registration.
  std::string settingReads() const;
  // "static " when the table is constant, empty when it holds namespaces read at registration.
  std::string tableStorage() const;
  std::string rows() const;

private:
  std::string ns(const std::string& uri) const;
  std::string textOf(const std::string& value) const;
  std::string interfaceRows() const;
  std::string operationRows(const Interface& intf) const;
  std::string typeRows() const;
  std::string complexRows(int index) const;

  const Module& module_;
  std::map<std::string, std::string> namespaceNames_;
};

}  // namespace soapgen

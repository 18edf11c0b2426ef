#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>

namespace platform::soap {

// One registration call of a binding, as a row of the binding's constant table.
struct RegistrationStep {
  enum Kind : quint8 {
    Interface,          // subject InterfaceInfo; a namespace, b WSDL encoding
    DefaultSoapAction,  // subject InterfaceInfo; a template
    InvokeOptions,      // subject InterfaceInfo; flags
    MethodInfo,         // subject InterfaceInfo; a operation, b options; flags
    ParamInfo,          // subject InterfaceInfo; a operation, b name, c options; flags
    ComplexClass,       // subject ClassInfo; a namespace, b class name or null, c wire name or null
    NamedType,          // subject NamedTypeInfo; a namespace, b type name or null, c wire name or null
    MemberOption,       // subject ClassInfo; a member, b options
  };
  Kind kind;
  const void* subject;
  const char* a;
  const char* b;
  const char* c;
  unsigned flags;
};

// Performs the registration calls of a table in order.
void runRegistration(const RegistrationStep* steps, std::size_t count);

// The namespace of a provider that a deployment may move: the deployment setting settingName
// when it is set, otherwise fallback. Read at registration; the text lives as long as the process.
const char* namespaceSetting(const char* settingName, const char* fallback);

// A text built at registration, kept as long as the process (the registries keep its pointer).
const char* lastingText(const QByteArray& text);

}  // namespace platform::soap

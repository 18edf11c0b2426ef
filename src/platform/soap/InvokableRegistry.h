#pragma once

#include "InterfaceInfo.h"

#include <QStringView>
#include <memory>

namespace platform::soap {

struct ResolvedInterface;

// Invoke options of an interface.
enum InvokeOption : unsigned { ioDocument = 0x1 };

// Flags of a parameter or result element.
enum ParamFlag : unsigned { pfNillable = 0x1, pfUnqualified = 0x2, pfOptional = 0x4 };

// The invokable-interface registry: interfaces with their namespace, WSDL encoding name,
// default SOAP action and style, and the information of their operations and parameters.
// Texts passed in must outlive the registry (the bindings pass string literals). An
// interface registered twice (by two bindings) keeps both registrations; lookup by name
// finds the first.
class InvokableRegistry {
public:
  static InvokableRegistry& instance();
  InvokableRegistry();
  ~InvokableRegistry();

  void registerInterface(const InterfaceInfo& intf, const char* ns, const char* wsdlEncoding);
  void registerDefaultSoapAction(const InterfaceInfo& intf, const char* actionTemplate);
  void registerInvokeOptions(const InterfaceInfo& intf, unsigned options);
  // options: for example [ReturnName="GerarEncaixeRetiraResult"]
  void registerMethodInfo(const InterfaceInfo& intf, const char* operation, const char* options,
                          unsigned returnFlags);
  // options: Namespace and/or ArrayItemName, for example [Namespace="urn:x", ArrayItemName="y"]
  void registerParamInfo(const InterfaceInfo& intf, const char* operation, const char* name,
                         const char* options, unsigned flags);

  // The registered interface, ready for the serializer; null when not registered.
  const ResolvedInterface* resolve(const InterfaceInfo& intf) const;
  const InterfaceInfo* findInterface(QStringView name) const;

  struct InterfaceEntry {
    const InterfaceInfo* intf;
    const char* ns;
    const char* wsdlEncoding;
  };
  struct InfoEntry {
    const InterfaceInfo* intf;
    const char* operation;
    const char* name;                     // null for method information
    const char* options;
    unsigned flags;
  };
  int interfaceCount() const;
  const InterfaceEntry& interfaceAt(int index) const;
  int methodInfoCount() const;
  const InfoEntry& methodInfoAt(int index) const;
  int paramInfoCount() const;
  const InfoEntry& paramInfoAt(int index) const;

private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform::soap

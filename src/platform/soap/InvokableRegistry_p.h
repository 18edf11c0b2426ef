#pragma once

#include "InterfaceInfo.h"
#include "RemotableRegistry_p.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform::soap {

struct ResolvedParam {
  const ParamInfo* info;                  // null for the result element
  QByteArray name;
  QString nameText;
  unsigned flags;                         // ParamFlag
  QByteArray itemName;                    // arrays: registered ArrayItemName, else empty
  NamespaceRef itemNs;                    // arrays: registered Namespace, else null
};

struct ResolvedOperation {
  const OperationInfo* info;
  QByteArray action;                      // SOAPAction header value
  std::vector<ResolvedParam> params;
  ResolvedParam result;
};

struct ResolvedInterface {
  const InterfaceInfo* info;
  NamespaceRef ns;
  QByteArray wsdlEncoding;
  bool document;
  std::vector<ResolvedOperation> operations;
};

}  // namespace platform::soap

#pragma once

#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/InterfaceInfo.h"

#include <QByteArray>
#include <initializer_list>

// The request envelope of an operation named by its name; args point at the parameters' storage.
inline QByteArray requestOf(const platform::soap::InterfaceInfo& intf, const char* operation,
                            std::initializer_list<const void*> args = {})
{
  const int index = platform::soap::EnvelopeWriter::operationIndex(intf, QString::fromUtf8(operation));
  return platform::soap::EnvelopeWriter::request(intf, index, args.begin());
}

#pragma once

#include "Workload.h"

#include <QByteArray>
#include <memory>

// The benchmark message through gSOAP-generated serializers of the same types as the runtime's
// (see GsoapHeader.cpp), writing to and reading from memory through gSOAP's I/O callbacks.
class GsoapCodec {
public:
  explicit GsoapCodec(const Workload& workload);
  ~GsoapCodec();

  QByteArray write();
  // Reads a message and frees what was read; returns the number of products read.
  int read(const QByteArray& message);

private:
  struct Private;
  std::unique_ptr<Private> d;
};

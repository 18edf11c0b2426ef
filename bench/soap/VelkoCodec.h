#pragma once

#include "Workload.h"

#include <QByteArray>
#include <memory>

// The benchmark message through the runtime and the generated WSCargas bindings.
class VelkoCodec {
public:
  explicit VelkoCodec(const Workload& workload);
  ~VelkoCodec();

  QByteArray write();
  // Reads the message and destroys what was read; returns the number of products read.
  int read(const QByteArray& message);

private:
  struct Private;
  std::unique_ptr<Private> d;
};

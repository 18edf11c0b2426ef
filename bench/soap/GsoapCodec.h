#pragma once

#include "Workload.h"

#include <memory>
#include <string>

// The benchmark message through gSOAP-generated serializers.
class GsoapCodec {
public:
  explicit GsoapCodec(const Workload& workload);
  ~GsoapCodec();

  std::string write();
  // Reads the message and frees what was read; returns the number of products read.
  int read(const std::string& message);

private:
  struct Private;
  std::unique_ptr<Private> d;
};

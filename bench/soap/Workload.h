#pragma once

#include <string>

// One benchmark message: a BuscarCarga result of `loads` loads with `products` products each.
struct Workload {
  const char* name;
  int loads;
  int products;
};

// The values every load and product carries, the same for both implementations.
namespace workload {
inline std::string productCode(int load, int product) { return "PRD-" + std::to_string(load) + "-" + std::to_string(product); }
inline const char* description() { return "Corte bovino resfriado & embalado <vácuo>"; }
inline const char* ncm() { return "02013000"; }
inline const char* sector() { return "Expedição"; }
inline const char* unit() { return "KG"; }
inline const char* quantity() { return "1250.500"; }
inline const char* price() { return "37.90"; }
inline const char* total() { return "47394.45"; }
inline const char* weight() { return "1.015"; }
}  // namespace workload

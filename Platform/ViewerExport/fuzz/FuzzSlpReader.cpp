// Feeds arbitrary bytes to the faceted-file reader: it must answer 0 or -1,
// never crash, and a file it accepts must hold whole, finite facets.
#include "ZYLSlpReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZYLSlpModel model;
  std::string error;
  int rc = ZYLSlpReader::ReadBuffer(reinterpret_cast<const char*>(data), size, model, &error);
  if (rc != 0 && rc != -1) std::abort();
  if (rc == 0) {
    for (const ZYLSlpFacet& f : model._Facets)
      for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k)
          if (!std::isfinite(f._Vertices[v][k]) || !std::isfinite(f._Normal[k])) std::abort();
    for (int c : model._Color)
      if (c < 0 || c > 255) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}

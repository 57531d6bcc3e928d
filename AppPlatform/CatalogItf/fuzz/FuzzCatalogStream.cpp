// Feeds arbitrary bytes to the catalog stream's reader. What reads must
// write back to the same bytes; what does not must leave the catalog as it
// was.
#include "ZYLCatalogDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  const std::string bytes(reinterpret_cast<const char*>(iData), iSize);
  ZYLBaseUnknown_var holder(new ZYLCatalogContainer, ZYLAdopt);
  auto* catalog = static_cast<ZYLCatalogContainer*>(holder.Get());
  const std::string empty = catalog->Write();
  if (catalog->Read(bytes) == S_OK) {
    if (catalog->Write() != bytes) std::abort();
  } else if (catalog->Write() != empty) {
    std::abort();
  }
  return 0;
}

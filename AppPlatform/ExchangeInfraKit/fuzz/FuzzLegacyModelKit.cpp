// Feeds arbitrary bytes to the kit's ".model" reader: it must answer a
// status, never crash, leak or read out of bounds.
#include "ZYLLegacyModelFile.h"
#include "ZYLMOModel.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// The file each input is written to, removed when the fuzzer ends.
struct FuzzLegacyModelKitFile {
  std::string path = "/tmp/FuzzLegacyModelKit." + std::to_string(getpid()) + ".model";
  ~FuzzLegacyModelKitFile() { std::remove(path.c_str()); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  static const FuzzLegacyModelKitFile file;
  const std::string& path = file.path;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(iData, 1, iSize, f);
    std::fclose(f);
  } else {
    return 0;
  }
  std::vector<ZYLLegacyElement_var> elements;
  std::string reason;
  ZYLLegacyReadModel(path, elements, reason);
  ZYLMOModel::DeleteAll();
  return 0;
}

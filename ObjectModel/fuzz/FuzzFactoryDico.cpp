// Reads arbitrary bytes as a factory dictionary file of either kind.
#include "ZYLFactoryToken.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  // The process id keeps fuzzing processes running side by side from sharing a file.
  static const std::string path = "/tmp/zyl-fuzz-dico-" + std::to_string(getpid());
  // The first byte only selects the dictionary kind, so there must be one; otherwise iSize - 1
  // would wrap.
  if (iSize == 0) return 0;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(iData + 1, 1, iSize - 1, f);
    std::fclose(f);
  }
  LecFactoryDico(path.c_str(), iData[0] & 1);
  ZYLFactoryToken::RemoveAll();
  ZYLAppliToken::RemoveAll();
  std::remove(path.c_str());
  return 0;
}

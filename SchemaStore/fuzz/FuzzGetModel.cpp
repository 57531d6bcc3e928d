// libFuzzer entry: any bytes as the words of a container's model
// description (16379), padded to whole words. The names read, when read,
// end inside the words and hold no zero byte; a session whose repository
// and model carry the read names is never needed to read them.
#include "SDMContAdhesion.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  std::vector<ZYLMOWord> words((iSize + sizeof(ZYLMOWord) - 1) / sizeof(ZYLMOWord), 0);
  if (iSize) std::memcpy(words.data(), iData, iSize);
  std::string model, repo;
  const bool read = SDMContReadNames(words.data(), static_cast<int>(words.size()), model, repo);
  if (read) {
    if (model.find('\0') != std::string::npos || repo.find('\0') != std::string::npos) std::abort();
    if (model.size() + repo.size() + 2 > words.size() * sizeof(ZYLMOWord)) std::abort();
  } else if (!model.empty() || !repo.empty()) {
    std::abort();
  }
  return 0;
}

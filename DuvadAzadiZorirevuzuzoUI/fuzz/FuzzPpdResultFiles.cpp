// The three result files from one input: its bytes cut at the first two
// 0x01 bytes into "node.lbl", "branch.lbl" and "network.clr" of a scratch
// folder, then both readings and every query of what they found.
#include "ZYLPpdAnalyzeResults.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
const std::string& FuzzPpdFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzzppdXXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }();
  return folder;
}

void FuzzPpdWrite(const std::string& iName, const std::string& iBytes) {
  std::ofstream out(FuzzPpdFolder() + "/" + iName, std::ios::binary | std::ios::trunc);
  out << iBytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (FuzzPpdFolder().empty()) return 0;
  const std::string input(reinterpret_cast<const char*>(iData), iSize);
  const size_t first = input.find('\x01');
  const size_t second = first == std::string::npos ? std::string::npos : input.find('\x01', first + 1);
  FuzzPpdWrite("node.lbl", input.substr(0, first));
  FuzzPpdWrite("branch.lbl", first == std::string::npos ? "" : input.substr(first + 1, second - first - 1));
  FuzzPpdWrite("network.clr", second == std::string::npos ? "" : input.substr(second + 1));
  ZYLPpdAnalyzeResults results(FuzzPpdFolder().c_str());
  results.AnalyzeTextAnnotation();
  results.AnalyzeColorAnnotation();
  for (int kind = 1; kind <= 2; ++kind) {
    const ZYLListValZYLUnicodeString ids = results.GetListOfNodesBranches(kind);
    for (int i = 1; i <= ids.Size(); ++i) {
      int subType = 0;
      results.GetRGBColor(ids[i], subType);
      results.GetListOfTxtResults(ids[i]);
    }
  }
  return 0;
}

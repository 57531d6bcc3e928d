// The panel's settings load over a fuzzed "EdsaProject" file: the input is
// the repository's file in a settings folder of the fuzzer's own, read by a
// new panel (with a project without document) through LoadEDSASettings.
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLSettingRepository.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {
const std::string& FuzzPpdSettingsFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzzppdsetXXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    setenv("ZYLSettingPath", pattern.c_str(), 1);
    ZYLFrameDriver::Setup();
    return pattern;
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (FuzzPpdSettingsFolder().empty()) return 0;
  {
    std::ofstream out(FuzzPpdSettingsFolder() + "/EdsaProject.ZYLSettings", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(iData), static_cast<std::streamsize>(iSize));
  }
  ZYLSettingRepository::ResetRepositories();
  auto* panel = new ZYLPpdPanel(std::make_unique<ZYLPpdProject>());
  panel->LoadEDSASettings();
  panel->Release();
  ZYLFrameDriver::Pump();
  ZYLDlgNotify::Reset();
  return 0;
}

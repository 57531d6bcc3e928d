// The ".net" reader through the project tab's ImportNETFile: the input is
// the file "FUZZ.net" beside a master file, read into a panel whose project
// has no network (every question answered yes; nothing is made).
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProjFrm.h"
#include "ZYLPpdProject.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {
const std::string& FuzzPpdNetFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzzppdnetXXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }();
  return folder;
}

ZYLPpdPanel* FuzzPpdNetPanel() {
  static ZYLPpdPanel* panel = [] {
    ZYLFrameDriver::Setup();
    return new ZYLPpdPanel(std::make_unique<ZYLPpdProject>());
  }();
  return panel;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (FuzzPpdNetFolder().empty()) return 0;
  const std::string path = FuzzPpdNetFolder() + "/FUZZ.net";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(iData), static_cast<std::streamsize>(iSize));
  }
  ZYLPpdPanel* panel = FuzzPpdNetPanel();
  panel->UpdateModelNodeBranchData();
  panel->GetProjectTab()->ImportNETFile(path.c_str());
  ZYLFrameDriver::Pump();
  ZYLDlgNotify::Reset();
  return 0;
}

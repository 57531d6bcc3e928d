// Shared support of the toolkit fake's tests: scratch folders, scoped
// environment values and a connected session over the fixtures folder.
#ifndef TestProToolkitSupport_h
#define TestProToolkitSupport_h

#include "ZYLTestScratch.h"
#include "ZYLProToolkit.h"
#include "ZYLProToolkitTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::wstring Wide(const std::string& iText) { return std::wstring(iText.begin(), iText.end()); }

// A session started through the stand-in program, its current directory the
// fixtures folder, with an optional fault script; ended at scope exit.
class ProSession {
 public:
  explicit ProSession(const std::string& iScript = "") {
    if (!iScript.empty()) _env = std::make_unique<ScopedEnv>("ZYLPROTKFAKE_SCRIPT", _scratch.Write("script", iScript));
    _started = ZYLProSessionStart(ZYL_FAKE_PROENGINEER, nullptr);
    if (_started == 0) ProDirectoryChange(Wide(ZYL_PRO_FIXTURES).c_str());
  }
  ~ProSession() { ZYLProSessionEnd(); }
  int Started() const { return _started; }
  ZYLProMdl Retrieve(const char* iName, int iType) {
    ZYLProMdl model = nullptr;
    EXPECT_EQ(ProMdlRetrieve(Wide(iName).c_str(), iType, &model), 0) << iName << ": " << ZYLProFakeLastError();
    return model;
  }
  const ScratchFolder& Scratch() const { return _scratch; }

 private:
  ScratchFolder _scratch;
  std::unique_ptr<ScopedEnv> _env;
  int _started = -1;
};

#endif

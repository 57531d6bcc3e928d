// Test support of the power distribution tests: a scratch folder, a program
// folder holding the stub program under every analysis program name, and
// environment variables restored on exit.
#ifndef PpdTestSupport_h
#define PpdTestSupport_h

#include "ZYLFileServices.h"
#include "ZYLMsgCatalog.h"
#include "ZYLProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ppdtest {

// Sets a variable (null unsets it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* iName, const char* iValue) : _name(iName) {
    if (const char* old = std::getenv(iName)) _old = old;
    if (iValue)
      setenv(iName, iValue, 1);
    else
      unsetenv(iName);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name.c_str(), _old->c_str(), 1);
    else
      unsetenv(_name.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _old;
};

// A scratch folder removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ppdtestXXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return _path; }
  std::string operator/(const std::string& iName) const { return _path + "/" + iName; }

 private:
  std::string _path;
};

inline void WriteText(const std::string& iPath, const std::string& iText) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iText;
}

inline std::string ReadText(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every program name of the analysis program table.
inline const std::vector<std::string>& ProgramNames() {
  static const std::vector<std::string> names = {
      "scac3p.exe",   "Aclfmain.exe", "ansiflt.exe",  "scac1pxf.exe", "scdc.exe",     "dclfmain.exe",
      "mstrmain.exe", "mtrtorq.exe",  "harmmain.exe", "wjobgrph.exe", "wjobmast.exe", "wjobnode.exe",
      "wjobbran.exe", "wjdcnode.exe", "wjdcbran.exe", "wj1xnode.exe", "wj1xbran.exe", "netannot.exe",
      "clrannot.exe", "cablpull.exe", "Wwrsznec.exe", "winedsa.exe"};
  return names;
}

// Waits (bounded) until every program started without waiting has ended.
inline void WaitForPrograms() {
  constexpr int kTries = 1000;  // 10 s at most
  for (int i = 0; ZYLReapFinishedProcesses() > 0 && i < kTries; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The process's private temporary folder (made at the first call, under the
// temporary folder of that moment: before any scene changes TMPDIR).
inline std::string PrivateTempFolder() {
  char folder[ZYLMaxPath] = "";
  return ZYLGetPrivateTempDirectory(folder, sizeof folder) == 0 ? std::string(folder) : std::string();
}

// The job files left in the private temporary folder.
inline int CountJobFiles() {
  int count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(PrivateTempFolder(), ignored))
    if (entry.path().filename().string().rfind("ZYLEDSA.", 0) == 0) ++count;
  return count;
}

// The scene of a program test: folders, the stub under every program name in
// bin/, the temporary folder, the log and the message catalogs.
class StubScene {
 public:
  StubScene()
      : _tmpEnv("TMPDIR", (Make("tmp")).c_str()),
        _pathEnv("ZYLEDSAPATH", Make("bin").c_str()),
        _logEnv("PPD_STUB_LOG", (_scratch / "stub.log").c_str()),
        _statusEnv("PPD_STUB_STATUS", nullptr),
        _catalogEnv("ZYLMsgCatalogPath", PPD_MSG_DIR) {
    for (const auto& name : ProgramNames()) Install(name);
    Make("work");
    ZYLMsgCatalog::ResetCatalogs();
  }
  ~StubScene() {
    WaitForPrograms();
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Copies the stub into bin/ under that name.
  void Install(const std::string& iName) {
    std::filesystem::copy_file(PPD_STUB_PATH, Bin() + "/" + iName,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string Make(const std::string& iName) {
    std::filesystem::create_directories(_scratch / iName);
    return _scratch / iName;
  }
  std::string Bin() const { return _scratch / "bin"; }
  std::string Tmp() const { return _scratch / "tmp"; }
  std::string Work() const { return _scratch / "work"; }
  std::string Log() const { return ReadText(_scratch / "stub.log"); }
  void ClearLog() { std::filesystem::remove(_scratch / "stub.log"); }
  const ScratchFolder& Scratch() const { return _scratch; }

 private:
  std::string _privateTemp = PrivateTempFolder();
  ScratchFolder _scratch;
  ScopedEnv _tmpEnv, _pathEnv, _logEnv, _statusEnv, _catalogEnv;
};

// Replaces every occurrence of each key by its value.
inline std::string Replace(std::string iText, const std::vector<std::pair<std::string, std::string>>& iPairs) {
  for (const auto& [from, to] : iPairs) {
    if (from.empty()) continue;
    for (size_t at = iText.find(from); at != std::string::npos; at = iText.find(from, at + to.size()))
      iText.replace(at, from.size(), to);
  }
  return iText;
}

}  // namespace ppdtest

#endif

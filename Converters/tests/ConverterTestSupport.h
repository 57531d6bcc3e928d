// Test support: a private scratch folder removed at the end of the test, and
// small file helpers.
#ifndef ConverterTestSupport_h
#define ConverterTestSupport_h

#include "ZYLTestScratch.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ConverterScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zylconv.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _Dir = std::filesystem::canonical(pattern).string();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(_Dir, std::filesystem::perms::owner_all, ec);
    for (auto& entry : std::filesystem::recursive_directory_iterator(_Dir, ec))
      if (entry.is_directory()) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(_Dir, ec);
  }
  std::string At(const std::string& iRelative) const { return _Dir + "/" + iRelative; }
  static void Write(const std::string& iPath, const std::string& iText) {
    std::ofstream out(iPath, std::ios::binary);
    out << iText;
  }
  static std::string Read(const std::string& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Exists(const std::string& iPath) { return std::filesystem::exists(iPath); }

  std::string _Dir;
};

// Sets an environment variable for the scope, putting the old value back.

// Changes the working directory for the scope.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& iDir) : _Old(std::filesystem::current_path()) {
    std::filesystem::current_path(iDir);
  }
  ~ScopedCwd() { std::filesystem::current_path(_Old); }

 private:
  std::filesystem::path _Old;
};

#include "ZYLRunTool.h"

#include <clocale>

// Builds the comma-decimal locale de_DE.UTF-8 into iFolder (with localedef, no
// shell) and points LOCPATH at it. False when it cannot be built.
inline bool ZYLMakeCommaLocale(const std::string& iFolder) {
  std::error_code ec;
  std::filesystem::create_directories(iFolder, ec);
  std::string out;
  int rc = ZYLRunTool({"/usr/bin/localedef", "-i", "de_DE", "-f", "UTF-8", iFolder + "/de_DE.utf8"}, out);
  if (rc != 0 && rc != 1) return false;  // 1: warnings only
  setenv("LOCPATH", iFolder.c_str(), 1);
  return true;
}

// Switches LC_NUMERIC to a comma-decimal locale for the scope.
class ScopedCommaLocale {
 public:
  explicit ScopedCommaLocale(const std::string& iFolder) {
    _Old = setlocale(LC_NUMERIC, nullptr);
    _Active = ZYLMakeCommaLocale(iFolder) && setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~ScopedCommaLocale() {
    setlocale(LC_NUMERIC, _Old.c_str());
    unsetenv("LOCPATH");
  }
  bool Active() const { return _Active; }

 private:
  std::string _Old;
  bool _Active = false;
};

#endif

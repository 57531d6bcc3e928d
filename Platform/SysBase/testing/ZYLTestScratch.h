// Shared support of the tests: a private scratch folder removed with its
// content at the end of its scope, and an environment variable set (or
// unset) for one scope and put back afterwards.
#ifndef ZYLTestScratch_h
#define ZYLTestScratch_h

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zyltestXXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& iName) const { return _path + "/" + iName; }
  const std::string& Path() const { return _path; }
  // Writes iText into the file iName of the folder; answers its path.
  std::string Write(const std::string& iName, const std::string& iText) const {
    std::ofstream(*this / iName) << iText;
    return *this / iName;
  }

 private:
  std::string _path;
};

class ScopedEnv {
 public:
  // A null value unsets the variable for the scope.
  ScopedEnv(const char* iName, const char* iValue) : _name(iName) {
    if (const char* old = getenv(iName)) {
      _had = true;
      _old = old;
    }
    if (iValue)
      setenv(iName, iValue, 1);
    else
      unsetenv(iName);
  }
  ScopedEnv(const char* iName, const std::string& iValue) : ScopedEnv(iName, iValue.c_str()) {}
  ~ScopedEnv() {
    if (_had)
      setenv(_name.c_str(), _old.c_str(), 1);
    else
      unsetenv(_name.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string _name, _old;
  bool _had = false;
};

#endif

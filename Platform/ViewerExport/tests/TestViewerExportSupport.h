// Shared support of the ViewerExport tests: a private scratch folder and an
// environment variable set for one scope.
#ifndef TestViewerExportSupport_h
#define TestViewerExportSupport_h

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zylvexXXXXXX").string();
    _path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  std::string operator/(const std::string& iName) const { return _path + "/" + iName; }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

class ScopedEnv {
 public:
  ScopedEnv(const char* iName, const std::string& iValue) : _name(iName) {
    if (const char* old = getenv(iName)) {
      _had = true;
      _old = old;
    }
    setenv(iName, iValue.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_had)
      setenv(_name.c_str(), _old.c_str(), 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name, _old;
  bool _had = false;
};

#endif

// The viewer cache and the file services of ViewerExport.
#include "ZYLViewerCacheState.h"
#include "ZYLViewerExport.h"

#include "ZYLFileServices.h"
#include "ZYLSettingRepository.h"
#include "ZYLTextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* ZYLCacheRepository = "ZYLMONGXCache";
constexpr const char* ZYLCacheActivationKey = "CacheActivation";
constexpr const char* ZYLCacheFolderKey = "LocalCacheDir";
constexpr const char* ZYLCacheDefaultFolder = "ZYLCache";
constexpr const char* ZYLCacheIndexName = "ZYLCacheIndex";
constexpr size_t ZYLCacheIndexMaxBytes = size_t(64) << 20;
constexpr int ZYLCacheOff = -2;

// Entries given for writing and not yet recorded: (type, file name).
std::vector<std::pair<std::string, std::string>>& Pending() {
  static std::vector<std::pair<std::string, std::string>> pending;
  return pending;
}

std::string Slashes(const char* iPath) {
  std::string p = iPath ? iPath : "";
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

int MakeFolders(const std::string& iFolder) {
  std::string path = Slashes(iFolder.c_str());
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return -1;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

// The cache folder when the cache is on; empty when off.
bool CacheFolder(std::string& oFolder) {
  ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLCacheRepository);
  int active = 0;
  if (!repository || repository->ReadSetting(ZYLCacheActivationKey, &active) != 1 || active != 1) return false;
  ZYLString folder;
  std::string name = ZYLCacheDefaultFolder;
  if (repository->ReadSetting(ZYLCacheFolderKey, &folder) == 1 && *folder.CastToCharPtr())
    name = Slashes(folder.CastToCharPtr());
  if (name[0] != '/') {
    char temp[ZYLMaxPath];
    if (ZYLGetTempDirectory(temp) != 0) return false;
    name = std::string(temp) + "/" + name;
  }
  oFolder = name;
  return true;
}

bool BareType(const char* iType) {
  if (!iType || !*iType || std::strlen(iType) > 16) return false;
  for (const char* p = iType; *p; ++p)
    if (!std::isalnum(static_cast<unsigned char>(*p))) return false;
  return true;
}

// File name of a source's entry: a hash of the absolute path, the base name
// (letters, digits, '.', '-', '_' kept) and the type.
bool EntryName(const char* iSource, const char* iType, std::string& oName) {
  if (!iSource || !*iSource || !BareType(iType)) return false;
  std::string path = Slashes(iSource);
  if (path[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    path = std::string(cwd) + "/" + path;
  }
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  std::string base = path.substr(path.find_last_of('/') + 1);
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  if (base.size() > 64) base.resize(64);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  oName = std::string(hex) + "_" + base + "." + iType;
  return true;
}

std::set<std::string> ReadIndex(const std::string& iFolder) {
  std::set<std::string> names;
  std::string text;
  if (ZYLReadTextFile(iFolder + "/" + ZYLCacheIndexName, ZYLCacheIndexMaxBytes, &text) == 0)
    for (const std::string& line : ZYLSplitList(text.c_str(), "\n")) names.insert(line);
  return names;
}

int Fill(const std::string& iText, char* oBuffer) {
  if (!oBuffer) return -1;
  if (iText.size() + 1 > size_t(ZYLMaxPath)) {
    oBuffer[0] = '\0';
    return -1;
  }
  std::memcpy(oBuffer, iText.c_str(), iText.size() + 1);
  return 0;
}

}  // namespace

void ZYLViewerCacheForgetPending() { Pending().clear(); }

int OpenToReadInCacheWrapper(const char* iSource, const char* iType, char* oCachePath, int* oSize) {
  if (oSize) *oSize = 0;
  if (oCachePath) oCachePath[0] = '\0';
  std::string folder, name;
  if (!CacheFolder(folder)) return ZYLCacheOff;
  if (!oCachePath || !oSize || !EntryName(iSource, iType, name)) return -1;
  const std::string path = folder + "/" + name;
  if (Fill(path, oCachePath) != 0) return -1;
  ZYLFileInfo info;
  if (ReadIndex(folder).count(name) && ZYLGetFileInfo(path.c_str(), &info) == 0 && (info._Mode & ZYLFileModeRegular))
    *oSize = static_cast<int>(std::min<int64_t>(info._Size, INT32_MAX));
  return 0;
}

int OpenToWriteInCacheWrapper(const char* iSource, const char* iType, char* oCachePath) {
  if (oCachePath) oCachePath[0] = '\0';
  std::string folder, name;
  if (!CacheFolder(folder)) return ZYLCacheOff;
  if (!oCachePath || !EntryName(iSource, iType, name) || MakeFolders(folder) != 0) return -1;
  if (Fill(folder + "/" + name, oCachePath) != 0) return -1;
  Pending().emplace_back(iType, name);
  return 0;
}

int SaveCacheWrapper(const char* iType) {
  std::string folder;
  if (!CacheFolder(folder)) return ZYLCacheOff;
  if (!BareType(iType)) return -1;
  std::set<std::string> index = ReadIndex(folder);
  auto& pending = Pending();
  bool changed = false;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->first != iType) {
      ++it;
      continue;
    }
    if (ZYLFileAccess((folder + "/" + it->second).c_str(), 0) == 0) changed |= index.insert(it->second).second;
    it = pending.erase(it);
  }
  if (!changed) return 0;
  std::string text;
  for (const std::string& n : index) text += n + "\n";
  return ZYLWriteTextFileAtomic(folder + "/" + ZYLCacheIndexName, text) == 0 ? 0 : -1;
}

int ZYLSplitPathWrapper(const char* iPath, char* oDirectory, char* oName) {
  if (!oDirectory || !oName) return -1;
  if (ZYLSplitPath(iPath, oDirectory, oName, ZYLMaxPath) != 0) {
    oDirectory[0] = oName[0] = '\0';
    return -1;
  }
  return 0;
}

int ZYLFileAccessWrapper(const char* iPath, int iMode) { return ZYLFileAccess(iPath, iMode); }

int ZYLCreateDirectoryWrapper(const char* iPath) {
  if (!iPath || !*iPath) return -1;
  return mkdir(Slashes(iPath).c_str(), 0777) == 0 ? 0 : -1;
}

int ZYLDeleteFileWrapper(const char* iPath) { return ZYLDeleteFile(iPath); }

// The viewer cache and the file services of ViewerExport.
#include "ZYLViewerCacheState.h"
#include "ZYLViewerExport.h"

#include "ZYLEnv.h"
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
constexpr const char* ZYLCacheFolderVariable = "ZYLCache";
constexpr const char* ZYLCacheIndexName = "ZYLCacheIndex";
constexpr size_t ZYLCacheIndexMaxBytes = size_t(64) << 20;
constexpr int ZYLCacheOff = -2;

// Entries given for writing and not yet recorded: (type, file name).
std::vector<std::pair<std::string, std::string>>& Pending() {
  // One list for the whole process. An entry stays until SaveCacheWrapper handles its type or the
  // reset clears the list.
  static std::vector<std::pair<std::string, std::string>> pending;
  return pending;
}

std::string Slashes(const char* iPath) {
  std::string p = iPath ? iPath : "";
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// Makes each folder along the path in turn: "/a/b" tries "/a", then "/a/b". Starting at 1 keeps a
// leading '/' from giving an empty name.
int MakeFolders(const std::string& iFolder) {
  std::string path = Slashes(iFolder.c_str());
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return -1;
  }
  // EEXIST is accepted above even when a plain file holds the name, so the result is checked to be
  // a folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

// The cache folder whether the cache is on or off: "LocalCacheDir", else
// the variable ZYLCache, else "ZYLCache"; a relative folder lies in the
// temporary directory. False when the temporary directory is unknown.
bool ZYLViewerCacheFolderAnyway(std::string& oFolder) {
  ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLCacheRepository);
  ZYLString folder;
  std::string name = ZYLCacheDefaultFolder;
  if (repository && repository->ReadSetting(ZYLCacheFolderKey, &folder) == 1 && *folder.CastToCharPtr())
    name = Slashes(folder.CastToCharPtr());
  else if (const char* variable = ZYLGetEnv(ZYLCacheFolderVariable); variable && *variable)
    name = Slashes(variable);
  // The name is never empty here: an empty setting or variable is passed over for the next choice.
  if (name[0] != '/') {
    char temp[ZYLMaxPath];
    if (ZYLGetTempDirectory(temp) != 0) return false;
    name = std::string(temp) + "/" + name;
  }
  oFolder = name;
  return true;
}

// The cache folder when the cache is on; false when off.
bool CacheFolder(std::string& oFolder) {
  ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLCacheRepository);
  int active = 0;
  if (!repository || repository->ReadSetting(ZYLCacheActivationKey, &active) != 1 || active != 1) return false;
  return ZYLViewerCacheFolderAnyway(oFolder);
}

// Accepts 1 to 16 letters or digits. Without '/' or '.', a type cannot lead out of the cache
// folder or confuse the suffix test in ZYLViewerCacheEntries.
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
  // The hash covers the path's text, so a relative path is completed first: "a.slp" used in two
  // working folders gives two entries.
  if (path[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    path = std::string(cwd) + "/" + path;
  }
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  // The entry's name depends on both constants and on the order of the two steps; a change would
  // give sources new names and leave recorded entries unfound.
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  std::string base = path.substr(path.find_last_of('/') + 1);
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  // The hash of the whole path still tells long names with the same start apart. An entry name has
  // at most 16 + 1 + 64 + 1 + 16 = 98 characters.
  if (base.size() > 64) base.resize(64);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  oName = std::string(hex) + "_" + base + "." + iType;
  return true;
}

std::set<std::string> ReadIndex(const std::string& iFolder, bool* oFound = nullptr) {
  std::set<std::string> names;
  std::string text;
  // A failed read gives an empty set; callers that must tell it from an empty index pass oFound.
  const bool found = ZYLReadTextFile(iFolder + "/" + ZYLCacheIndexName, ZYLCacheIndexMaxBytes, &text) == 0;
  if (found)
    for (const std::string& line : ZYLSplitList(text.c_str(), "\n")) names.insert(line);
  if (oFound) *oFound = found;
  return names;
}

// The recorded entries of a type in a cache folder that are still files,
// with their sizes, in name order; false when the folder holds no cache.
bool ZYLViewerCacheEntries(const std::string& iFolder, const char* iType,
                           std::vector<std::pair<std::string, int64_t>>& oEntries) {
  oEntries.clear();
  if (!BareType(iType)) return false;
  bool found = false;
  const std::set<std::string> index = ReadIndex(iFolder, &found);
  if (!found) return false;
  const std::string suffix = std::string(".") + iType;
  for (const std::string& name : index) {
    // The suffix includes the dot, so type "rp" does not match an entry ending in ".vrp", and a
    // name made of the suffix alone is skipped.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    ZYLFileInfo info;
    if (ZYLGetFileInfo((iFolder + "/" + name).c_str(), &info) == 0 && (info._Mode & ZYLFileModeRegular))
      oEntries.emplace_back(name, info._Size);
  }
  return true;
}

int Fill(const std::string& iText, char* oBuffer) {
  if (!oBuffer) return -1;
  // The terminating zero counts, so with 260 bytes a text of 259 characters is the longest that
  // fits; a longer one leaves the buffer empty rather than cut.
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
  // A file counts as cached only when it is both in the index and on disk, so one written for the
  // first time and not yet saved by SaveCacheWrapper gives size 0, while its path is already
  // filled in.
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
  // Nothing is opened here; the caller writes the file at oCachePath and then calls
  // SaveCacheWrapper. A name given twice is listed twice and recorded once, as the index is a set.
  Pending().emplace_back(iType, name);
  return 0;
}

int SaveCacheWrapper(const char* iType) {
  std::string folder;
  if (!CacheFolder(folder)) return ZYLCacheOff;
  if (!BareType(iType)) return -1;
  // The index is read again so that names recorded earlier are kept when it is rewritten.
  std::set<std::string> index = ReadIndex(folder);
  auto& pending = Pending();
  bool changed = false;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->first != iType) {
      ++it;
      continue;
    }
    // An entry whose file was never made is dropped unrecorded. The insert reports true only for a
    // new name, so rewriting a recorded file leaves the index as it is.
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
  // Makes a single level, and an existing folder gives -1, unlike MakeFolders.
  return mkdir(Slashes(iPath).c_str(), 0777) == 0 ? 0 : -1;
}

int ZYLDeleteFileWrapper(const char* iPath) { return ZYLDeleteFile(iPath); }

int64_t SizeUsedInCache(const char* iType) {
  std::string folder;
  std::vector<std::pair<std::string, int64_t>> entries;
  // A bad type, an unknown folder and a folder without an index all give 0.
  if (!ZYLViewerCacheFolderAnyway(folder) || !ZYLViewerCacheEntries(folder, iType, entries)) return 0;
  int64_t used = 0;
  for (const auto& entry : entries) used += entry.second;
  return used;
}

int ViewCache(const char* iType, const char* iDirectory, std::vector<ZYLString>& oNames,
              std::vector<ZYLString>& oSizes, int& oCount) {
  oNames.clear();
  oSizes.clear();
  oCount = 0;
  std::string folder;
  if (iDirectory) {
    // Null selects the configured folder, while an empty text is refused rather than taken as that
    // choice.
    if (!*iDirectory) return -1;
    folder = Slashes(iDirectory);
  } else if (!ZYLViewerCacheFolderAnyway(folder)) {
    return -1;
  }
  std::vector<std::pair<std::string, int64_t>> entries;
  if (!ZYLViewerCacheEntries(folder, iType, entries)) return -1;
  oNames.reserve(entries.size());
  oSizes.reserve(entries.size());
  for (const auto& [name, size] : entries) {
    oNames.emplace_back(name);
    oSizes.emplace_back(std::to_string(size));
  }
  oCount = static_cast<int>(entries.size());
  return 0;
}

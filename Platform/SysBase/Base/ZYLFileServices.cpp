/*
 * Wraps the system's file, folder and library calls behind functions that answer 0 or -1, apart
 * from the private-folder test, which answers 1 or 0. Incoming paths are turned to '/' form before
 * a system call sees them, and text results pass through one bounded copy into the caller's
 * buffer. The private temporary folder and the table of loaded libraries are the state kept
 * between calls.
 */
#include "ZYLFileServices.h"

#include "ZYLEnv.h"
#include "ZYLMsgCatalog.h"
#include "ZYLTextFile.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Path with '/' separators, as the system calls take it.
std::string Native(const char* iPath) {
  std::string p = iPath ? iPath : "";
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

int Fill(const std::string& iText, char* oBuffer, int iSize) {
  // The size is tested for zero and below before the cast, since a negative one would become huge.
  // The extra byte is the closing 0: a buffer of 260 takes at most 259 characters.
  if (!oBuffer || iSize <= 0 || iText.size() + 1 > static_cast<size_t>(iSize)) return -1;
  std::memcpy(oBuffer, iText.c_str(), iText.size() + 1);
  return 0;
}

// Strips separators on both sides of the joint: "/a//" and "\b" give "/a/b". The root keeps its
// single '/', which is why it is joined separately below; the general form would give "//b".
std::string Join(const std::string& iFolder, const std::string& iName) {
  std::string folder = Native(iFolder.c_str());
  std::string name = Native(iName.c_str());
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  name.erase(0, skip);
  if (folder == "/") return folder + name;
  return folder + "/" + name;
}

}  // namespace

int ZYLGetFileInfo(const char* iPath, ZYLFileInfo* oInfo) {
  if (!iPath || !*iPath) return -1;
  struct stat st;
  // stat follows symbolic links, so the information is the target's and a dangling link fails.
  if (stat(Native(iPath).c_str(), &st) != 0) return -1;
  if (oInfo) {
    oInfo->_Size = static_cast<int64_t>(st.st_size);
    oInfo->_AccessTime = static_cast<int64_t>(st.st_atime);
    oInfo->_ModifyTime = static_cast<int64_t>(st.st_mtime);
    oInfo->_CreateTime = static_cast<int64_t>(st.st_ctime);
    // Permission bits and the two type flags share one value: a regular file with mode 0644 gives
    // 0x81A4.
    uint32_t mode = static_cast<uint32_t>(st.st_mode & 0777);
    if (S_ISREG(st.st_mode)) mode |= ZYLFileModeRegular;
    if (S_ISDIR(st.st_mode)) mode |= ZYLFileModeFolder;
    oInfo->_Mode = mode;
  }
  return 0;
}

int ZYLFileAccess(const char* iPath, int iMode) {
  if (!iPath || !*iPath) return -1;
  // F_OK is 0 on this platform, so mode 0 tests existence alone, while 6 asks for both reading and
  // writing.
  int how = F_OK;
  if (iMode & 2) how |= W_OK;
  if (iMode & 4) how |= R_OK;
  return access(Native(iPath).c_str(), how) == 0 ? 0 : -1;
}

int ZYLSplitPath(const char* iPath, char* oFolder, char* oFile, int iSize) {
  if (!iPath) return -1;
  std::string path = iPath;
  size_t cut = std::string::npos;
  // The index runs one ahead of the character looked at, so the unsigned counter stops at 0
  // instead of wrapping.
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) {
      cut = i - 1;
      break;
    }
  std::string folder, file;
  if (cut == std::string::npos) {
    file = path;
  } else {
    // "a\b\c.txt" gives folder "a/b" and file "c.txt". For "/x" the cut is at 0 and the folder
    // comes out empty, so it is set to "/" to stay distinct from a path without separator.
    folder = Native(path.substr(0, cut).c_str());
    if (folder.empty()) folder.push_back('/');
    file = path.substr(cut + 1);
  }
  // Both parts must fit before either is written.
  if (folder.size() + 1 > static_cast<size_t>(iSize) || file.size() + 1 > static_cast<size_t>(iSize)) return -1;
  // A null output is skipped here, though its part still had to fit above.
  if ((oFolder && Fill(folder, oFolder, iSize) != 0) || (oFile && Fill(file, oFile, iSize) != 0)) return -1;
  return 0;
}

int ZYLMakePath(const char* iFolder, const char* iName, char* oPath, int iSize) {
  return Fill(Join(iFolder ? iFolder : "", iName ? iName : ""), oPath, iSize);
}

int ZYLFindPath(const char* iFile, const char* iFolderList, char* oPath, int iSize) {
  if (!iFile || !*iFile) return -1;
  for (const std::string& folder : ZYLSplitList(iFolderList, ";")) {
    std::string candidate = Join(folder, iFile);
    ZYLFileInfo info;
    // A folder bearing the wanted name does not end the search. The first regular file does, even
    // when its path then fails to fit.
    if (ZYLGetFileInfo(candidate.c_str(), &info) == 0 && (info._Mode & ZYLFileModeRegular))
      return Fill(candidate, oPath, iSize);
  }
  return -1;
}

int ZYLGetTempDirectory(char* oFolder, int iSize) {
  const char* tmp = ZYLGetEnv("TMPDIR");
  std::string folder = tmp && *tmp ? Native(tmp) : std::string("/tmp");
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return Fill(folder, oFolder, iSize);
}

namespace {
// The private folder, made once; empty when it could not be made.
struct PrivateTempFolder {
  PrivateTempFolder() {
    char temp[ZYLMaxPath];
    if (ZYLGetTempDirectory(temp, sizeof temp) != 0) return;
    std::string pattern = std::string(temp) + "/zylprivate-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable copy with its
    // closing 0. On failure the path stays empty, and as the object is a static, no later call
    // tries again.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) _path = buf.data();
  }
  ~PrivateTempFolder() {
    if (!_path.empty()) rmdir(_path.c_str());
  }
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  std::string _path;
};
// Lets ZYLIsPrivateTempFile look at the folder without creating it; null until the first request.
PrivateTempFolder* gPrivateTemp = nullptr;
const std::string& PrivateTemp() {
  static PrivateTempFolder folder;
  gPrivateTemp = &folder;
  return folder._path;
}
}  // namespace

int ZYLGetPrivateTempDirectory(char* oFolder, int iSize) {
  const std::string& folder = PrivateTemp();
  if (folder.empty()) return -1;
  return Fill(folder, oFolder, iSize);
}

int ZYLIsPrivateTempFile(const char* iPath, const char* iNamePrefix) {
  if (!iPath || !gPrivateTemp || gPrivateTemp->_path.empty()) return 0;
  const std::string path = Native(iPath);
  const std::string& folder = gPrivateTemp->_path;
  // At least one character must follow the '/'. Testing that '/' rejects a sibling whose name
  // merely begins alike, such as "/tmp/zylprivate-abcdefg/x" against "/tmp/zylprivate-abcdef".
  if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/')
    return 0;
  const std::string name = path.substr(folder.size() + 1);
  if (name.find('/') != std::string::npos) return 0;
  const std::string prefix = iNamePrefix ? iNamePrefix : "";
  // A name shorter than the prefix compares unequal, and an empty prefix matches.
  return name.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
}

int ZYLDeleteFile(const char* iPath) {
  if (!iPath || !*iPath) return -1;
  // On a symbolic link this removes the link, not its target.
  return unlink(Native(iPath).c_str()) == 0 ? 0 : -1;
}

int ZYLCreateDirectory(const char* iPath) {
  if (!iPath || !*iPath) return -1;
  // The process's umask still clears bits from this: 022 leaves 0755.
  constexpr mode_t kFolderMode = 0775;
  return mkdir(Native(iPath).c_str(), kFolderMode) == 0 ? 0 : -1;
}

int ZYLReadDirectory(const char* iFolder, const char* iFilter, ZYLListValZYLString& oNames) {
  if (!iFolder || !*iFolder) return -1;
  DIR* dir = opendir(Native(iFolder).c_str());
  if (!dir) return -1;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // FNM_NOESCAPE makes a backslash in the filter an ordinary character. Without FNM_PERIOD, '*'
    // also matches names that begin with a dot.
    if (iFilter && *iFilter && fnmatch(iFilter, name, FNM_NOESCAPE) != 0) continue;
    // Copied at once, because the next readdir may overwrite the entry.
    names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  // Names are added after whatever the list already holds; it is not cleared here.
  for (const std::string& n : names) oNames.Append(ZYLString(n));
  return 0;
}

int ZYLGetEntryPoint(const char* iLibrary, const char* iEntry, void** oAddress) {
  // Cleared first, so that every later failure leaves the caller a null address.
  if (oAddress) *oAddress = nullptr;
  if (!oAddress || !iEntry || !*iEntry || !ZYLMsgCatalog::IsBareName(iLibrary)) return -1;
  const char* folder = ZYLGetEnv("ZYLLibraryPath");
  if (!folder || !*folder) return -1;
  // The table itself is never destroyed, so static destructors can still look up entries.
  static auto* handles = new std::map<std::string, void*>;  // libraries stay loaded
  std::string path = Join(folder, std::string("lib") + iLibrary + ".so");
  // A new path gets a null handle. A failed load leaves it null, so the next call tries again,
  // while a loaded library is reused.
  void*& handle = (*handles)[path];
  // RTLD_NOW resolves undefined symbols during the load, so a missing function fails here rather
  // than at its first call. RTLD_LOCAL keeps the library's symbols from resolving those of
  // libraries loaded later.
  if (!handle) handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return -1;
  void* address = dlsym(handle, iEntry);
  if (!address) return -1;
  *oAddress = address;
  return 0;
}

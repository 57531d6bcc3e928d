/*
 * Normalizes, splits, checks and creates paths, and searches command lines for switches.
 * ZYLConvSplitPath is the common first step of the functions that need a folder or a name.
 * GetAbsolutePath and ValidateOutputFile hand missing folders to MCADCreateDirectory when asked to
 * create them, and CreateOutputFileName builds on GetAbsolutePath. Failures travel upward as
 * return codes, so a caller may receive a code that was set several calls deeper.
 */
#include "ZYLConverterUtilities.h"

#include "ZYLFileServices.h"
#include "ZYLViewerExport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kAccessExists = 0;
constexpr int kAccessWrite = 2;
constexpr int kAccessRead = 4;

bool IsBlank(char iC) { return iC == ' ' || iC == '\t'; }

bool Fits(const std::string& iPath) { return iPath.size() <= ZYLConvMaxPathLength; }

bool IsDirectory(const std::string& iPath) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(iPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// On a folder, X_OK asks for permission to pass through it, which is separate from permission to
// list or write it.
bool CanEnter(const std::string& iPath) { return IsDirectory(iPath) && access(iPath.c_str(), X_OK) == 0; }

int CurrentDirectory(std::string& oDirectory) {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return ZYLConvNoCurrentDirectory;
  oDirectory = buffer;
  return ZYLConvOK;
}

std::string Join(const std::string& iDirectory, const std::string& iName) {
  if (iDirectory.empty()) return iName;
  if (iName.empty()) return iDirectory;
  // The root already ends with "/", so "/" and "a" give "/a" and not "//a".
  return iDirectory.back() == '/' ? iDirectory + iName : iDirectory + "/" + iName;
}

}  // namespace

int SwapDirDelimiters(std::string& ioPath) {
  for (char& c : ioPath)
    if (c == '\\') c = '/';
  return ZYLConvOK;
}

int TrimLeadingSpaces(std::string& ioText) {
  size_t first = 0;
  while (first < ioText.size() && IsBlank(ioText[first])) ++first;
  ioText.erase(0, first);
  return ZYLConvOK;
}

int TrimTrailingSpaces(std::string& ioText) {
  while (!ioText.empty() && IsBlank(ioText.back())) ioText.pop_back();
  return ZYLConvOK;
}

int ZYLConvSplitPath(const std::string& iPath, std::string& oDirectory, std::string& oName) {
  oDirectory.clear();
  oName.clear();
  // The length is tested before the path goes to the wrapper, which fills buffers of fixed size.
  if (!Fits(iPath)) return ZYLConvPathTooLong;
  char directory[ZYLMaxPath];
  char name[ZYLMaxPath];
  if (ZYLSplitPathWrapper(iPath.c_str(), directory, name) != 0) return ZYLConvPathTooLong;
  oDirectory = directory;
  oName = name;
  SwapDirDelimiters(oDirectory);
  return ZYLConvOK;
}

// Builds the path one component at a time from the root or the current directory, creating what is
// missing. "/a//b/" visits "/a" and then "/a/b", because empty components are skipped. Folders
// made before a failure are left in place.
int MCADCreateDirectory(const std::string& iPath) {
  if (iPath.empty()) return ZYLConvNoPath;
  std::string path = iPath;
  SwapDirDelimiters(path);
  if (!Fits(path)) return ZYLConvPathTooLong;
  std::string built;
  if (path[0] == '/') {
    built = "/";
  } else {
    int rc = CurrentDirectory(built);
    if (rc != ZYLConvOK) return rc;
  }
  size_t start = 0;
  // start may equal the size after a trailing separator; that yields one empty component, and the
  // next start lies beyond the size and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    built = Join(built, component);
    if (ZYLFileAccessWrapper(built.c_str(), kAccessExists) != 0 && ZYLCreateDirectoryWrapper(built.c_str()) != 0)
      return ZYLConvCannotCreate;
    // An existing plain file passes the existence test above and is caught here, as is a folder
    // without permission to enter.
    if (!CanEnter(built)) return ZYLConvCannotEnter;
  }
  return ZYLConvOK;
}

int GetAbsolutePath(std::string& ioPath, std::string& oAbsolute, int iCreate) {
  SwapDirDelimiters(ioPath);
  oAbsolute = ioPath;
  std::string directory, name;
  if (ZYLConvSplitPath(ioPath, directory, name) != ZYLConvOK) return ZYLConvPathTooLong;
  std::string current;
  int rc = CurrentDirectory(current);
  if (rc != ZYLConvOK) return rc;
  std::string folder = directory.empty() ? current : (directory[0] == '/' ? directory : Join(current, directory));
  if (!IsDirectory(folder)) {
    if (iCreate != 1) return ZYLConvCannotEnter;
    rc = MCADCreateDirectory(folder);
    if (rc != ZYLConvOK) return rc;
  }
  // A folder that already existed has only been tested for being a folder, so the right to enter
  // it is checked here.
  if (!CanEnter(folder)) return ZYLConvCannotEnter;
  // With a null buffer realpath allocates the result with malloc, hence free as the deleter. Only
  // the folder is resolved, since the file itself may not exist yet and realpath would then fail.
  std::unique_ptr<char, decltype(&free)> resolved(realpath(folder.c_str(), nullptr), &free);
  if (!resolved) return ZYLConvCannotEnter;
  std::string absolute = Join(resolved.get(), name);
  if (!Fits(absolute)) return ZYLConvPathTooLong;
  oAbsolute = absolute;
  return ZYLConvOK;
}

int ValidateInputFile(const std::string& iPath) {
  if (ZYLFileAccessWrapper(iPath.c_str(), kAccessExists) != 0) return ZYLConvMissing;
  if (ZYLFileAccessWrapper(iPath.c_str(), kAccessRead) != 0) return ZYLConvNotReadable;
  return ZYLConvOK;
}

int ValidateOutputFile(const std::string& iPath, int iCreate) {
  std::string directory, name;
  if (ZYLConvSplitPath(iPath, directory, name) != ZYLConvOK) return ZYLConvPathTooLong;
  // A bare name has no folder part, so the current directory is tested in its place.
  if (directory.empty()) return ZYLFileAccessWrapper(".", kAccessWrite) != 0 ? ZYLConvNotWritable : ZYLConvOK;
  if (ZYLFileAccessWrapper(directory.c_str(), kAccessExists) != 0) {
    if (iCreate == 0) return ZYLConvMissing;
    int rc = MCADCreateDirectory(directory);
    if (rc != ZYLConvOK) return rc;
  }
  if (!IsDirectory(directory)) return ZYLConvCannotEnter;
  return ZYLFileAccessWrapper(directory.c_str(), kAccessWrite) != 0 ? ZYLConvNotWritable : ZYLConvOK;
}

int ValidateOutputFileExtn(std::string& ioPath, const std::string& iExtension) {
  size_t dot = ioPath.rfind('.');
  // The comparison covers all the text after the last dot, so with "vrp" the path "part.v1"
  // becomes "part.v1.vrp" and "part.vrp" stays.
  if (dot != std::string::npos && ioPath.compare(dot + 1, std::string::npos, iExtension) == 0) return ZYLConvOK;
  ioPath += ".";
  ioPath += iExtension;
  return ZYLConvOK;
}

int CreateOutputFileName(const std::string& iInput, const std::string& iExtension, std::string& oOutput) {
  std::string input = iInput, absolute;
  // On failure absolute still holds the input with its separators turned, so the output name can
  // be built from that. Of the codes returned here, only ZYLConvPathTooLong is passed on at the
  // end.
  int rc = GetAbsolutePath(input, absolute, 0);
  std::string directory, name;
  if (ZYLConvSplitPath(absolute, directory, name) != ZYLConvOK) return ZYLConvPathTooLong;
  size_t dot = name.find('.');
  std::string made = dot == std::string::npos ? name + "." + iExtension : name.substr(0, dot + 1) + iExtension;
  oOutput = Join(directory, made);
  if (!Fits(oOutput)) return ZYLConvPathTooLong;
  return rc == ZYLConvPathTooLong ? rc : ZYLConvOK;
}

int GetExtension(const std::string& iPath, std::string& oExtension) {
  oExtension.clear();
  std::string directory, name;
  if (ZYLConvSplitPath(iPath, directory, name) != ZYLConvOK) return ZYLConvPathTooLong;
  if (name.empty()) return ZYLConvNoValue;
  size_t dot = name.rfind('.');
  // A final dot with nothing after it, as in "part.", counts as no extension.
  if (dot == std::string::npos || dot + 1 == name.size()) return ZYLConvNoExtension;
  oExtension = name.substr(dot + 1);
  return ZYLConvOK;
}

int ParseCommandLine(const char* iSwitch, int iArgc, const char* const* iArgv, const char** oValue) {
  if (!iSwitch || !iArgv) return ZYLConvNotFound;
  for (int i = 1; i < iArgc; ++i) {
    if (!iArgv[i] || std::strcmp(iArgv[i], iSwitch) != 0) continue;
    // A null oValue means the caller only asks whether the switch is present. When the switch is
    // not found, *oValue is left untouched, so the caller must set it beforehand or check the
    // code.
    if (!oValue) return ZYLConvOK;
    *oValue = i + 1 < iArgc ? iArgv[i + 1] : nullptr;
    return *oValue ? ZYLConvOK : ZYLConvNoValue;
  }
  return ZYLConvNotFound;
}

const char* FindUnknownSwitch(const char* const* iTable, int iArgc, const char* const* iArgv) {
  if (!iTable || !iArgv) return nullptr;
  for (int i = 1; i < iArgc; ++i) {
    const char* arg = iArgv[i];
    if (!arg || arg[0] != '-') continue;
    bool known = false;
    // The null entry is the only thing that ends this loop when nothing matches, so each table
    // must finish with one.
    for (const char* const* entry = iTable; *entry && !known; ++entry) known = std::strcmp(*entry, arg) == 0;
    if (!known) return arg;
  }
  return nullptr;
}

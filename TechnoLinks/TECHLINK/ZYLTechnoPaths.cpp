/*
 * Cuts and joins paths through the platform's split and make functions and wraps QueryInterface,
 * turning their error codes into plain results: strings or a pointer that may be null.
 */
#include "ZYLTechnoPaths.h"

#include "ZYLFileServices.h"

#include <string>
#include <vector>

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

void ZYLTechnoCutPath(const ZYLString& iPath, ZYLString& oFolder, ZYLString& oLast) {
  // The loop below stops at one character, so "///" becomes "/" and stays recognisable as a root.
  std::string path = iPath.CastToCharPtr();
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  const int size = static_cast<int>(path.size()) + 2;
  std::vector<char> folder(static_cast<size_t>(size), '\0');
  std::vector<char> last(static_cast<size_t>(size), '\0');
  // A path that cannot be split counts as a bare name without a folder.
  if (ZYLSplitPath(path.c_str(), folder.data(), last.data(), size) != 0) {
    oFolder = ZYLString();
    oLast = ZYLString(path);
    return;
  }
  oFolder = ZYLString(folder.data());
  oLast = ZYLString(last.data());
  // A root is its own folder part: it has no folder above it.
  if (!last[0] || oFolder == ZYLString(path)) {
    oFolder = ZYLString();
    oLast = ZYLString();
  }
}

ZYLString ZYLTechnoJoinPath(const ZYLString& iFolder, const ZYLString& iName) {
  // Two bytes beyond the parts: one for a separator, one for the terminating null, so "ab" and "c"
  // get 5.
  const int size = iFolder.GetLengthInByte() + iName.GetLengthInByte() + 2;
  std::vector<char> path(static_cast<size_t>(size), '\0');
  if (ZYLMakePath(iFolder.CastToCharPtr(), iName.CastToCharPtr(), path.data(), size) != 0) return ZYLString();
  return ZYLString(path.data());
}

ZYLBaseUnknown* ZYLTechnoQuery(ZYLBaseUnknown* iObject, const IID& iIID) {
  void* out = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(iIID, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

ZYLBaseUnknown* ZYLTechnoQuery(ZYLBaseUnknown* iObject, const char* iIntfName) {
  void* out = nullptr;
  if (!iObject || !iIntfName || FAILED(iObject->QueryInterface(iIntfName, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

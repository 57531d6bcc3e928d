/*
 * Manages one main roll and its two folders on disk. Construction makes a private folder for each,
 * setters only overlay a caller's path on it, and destruction removes the private pair, so
 * clearing an overlay brings the original back.
 */
#include "ZYLRoll.h"

#include "ZYLFileServices.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
ZYLRoll* gMainRoll = nullptr;

// mkdtemp replaces the XXXXXX in place, so the buffer returned is the final path; RemoveFolder
// frees it. Null when a step fails.
char* MakePrivateFolder(const char* iTag) {
  char temp[ZYLMaxPath];
  if (ZYLGetTempDirectory(temp, sizeof(temp)) != 0) return nullptr;
  std::string pattern = std::string(temp) + "/zylroll_" + iTag + "_XXXXXX";
  char* buffer = strdup(pattern.c_str());
  if (!buffer) return nullptr;
  if (!mkdtemp(buffer)) {
    std::free(buffer);
    return nullptr;
  }
  return buffer;
}

void RemoveFolder(char*& ioFolder) {
  if (!ioFolder) return;
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(ioFolder, ec);
  std::free(ioFolder);
  ioFolder = nullptr;
}
}  // namespace

ZYLRoll* ZYLRoll::GetMain() { return gMainRoll; }

ZYLRoll* ZYLRoll::CreateMain() {
  if (!gMainRoll) gMainRoll = new ZYLRoll;
  return gMainRoll;
}

void ZYLRoll::DeleteMain() {
  delete gMainRoll;
  gMainRoll = nullptr;
}

ZYLRoll::ZYLRoll() : _rollCS(MakePrivateFolder("cs")), _rollWS(MakePrivateFolder("ws")) {}

ZYLRoll::~ZYLRoll() {
  RemoveFolder(_rollCS);
  RemoveFolder(_rollWS);
}

const char* ZYLRoll::GetRollCS() const { return _rollCSSet.empty() ? _rollCS : _rollCSSet.c_str(); }
const char* ZYLRoll::GetRollWS() const { return _rollWSSet.empty() ? _rollWS : _rollWSSet.c_str(); }
void ZYLRoll::SessionEnd() { ++_sessionEnds; }

const char* ZYLRoll::SetRollCS(const char* iFolder) {
  _rollCSSet = iFolder ? iFolder : "";
  return GetRollCS();
}

const char* ZYLRoll::SetRollWS(const char* iFolder) {
  _rollWSSet = iFolder ? iFolder : "";
  return GetRollWS();
}

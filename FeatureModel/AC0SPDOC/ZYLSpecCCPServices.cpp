/*
 * Answers the environment switches of cut, copy and paste and the small lookups that go with them.
 * Each switch keeps its answer in a file-level integer, so a change of the environment goes unseen
 * until ZYLSpecCcpResetSwitches clears them. The debug printer and the ancestor test ask their
 * switch on every call and follow such a reset at once. The scratch folder is found once per
 * process and is not affected by it.
 */
#include "ZYLSpecCCPServices.h"

#include "ZYLBaseUnknown_Associations.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSystemFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Must stay outside the range of real answers (0 to 2): a cached 0 then counts as read and is not
// looked up again.
constexpr int kUnread = -1;
int g_debug = kUnread;
int g_oldBoundary = kUnread;
int g_takeAll = kUnread;
int g_changeReference = kUnread;
int g_noProperty = kUnread;

// Only presence counts, not the value: SPECBRR=0 switches on just as SPECBRR=1 does.
int Defined(const char* iName) { return ZYLGetEnv(iName) ? 1 : 0; }
}  // namespace

int ZYLSpecCcpDebugLevel() {
  if (g_debug == kUnread) {
    const char* value = ZYLGetEnv("DEBUG_CCP_SPEC");
    // Only the first character decides: "25" gives 2, while "0" and an empty value give 1.
    g_debug = !value ? 0 : (value[0] == '2' ? 2 : 1);
  }
  return g_debug;
}

int ZYLSpecCcpOldBoundary() {
  if (g_oldBoundary == kUnread) g_oldBoundary = Defined("CCP_OLD_BOUNDARY");
  return g_oldBoundary;
}

int ZYLSpecCcpTakeAllReferences() {
  if (g_takeAll == kUnread) g_takeAll = Defined("SPECBRR");
  return g_takeAll;
}

int ZYLSpecCcpChangeReference() {
  if (g_changeReference == kUnread) {
    const char* value = ZYLGetEnv("CCP_ZYLSpecChangeReference");
    // Text without a leading number converts to 0, so "yes" acts like 0 although an unset variable
    // gives 1. The clamp works on the long, before the cast can cut it: "5" gives 1, "-3" gives 0.
    const long number = value ? std::strtol(value, nullptr, 10) : 1;
    g_changeReference = number < 0 ? 0 : (number > 1 ? 1 : static_cast<int>(number));
  }
  return g_changeReference;
}

int ZYLSpecCcpNoProperty() {
  if (g_noProperty == kUnread) g_noProperty = Defined("CCPSPEC_CREATE_NOPROPERTY");
  return g_noProperty;
}

void ZYLSpecCcpResetSwitches() {
  g_debug = g_oldBoundary = g_takeAll = g_changeReference = g_noProperty = kUnread;
}

void ZYLSpecCcpDebug(const char* iFormat, ...) {
  if (!ZYLSpecCcpDebugLevel()) return;
  va_list arguments;
  va_start(arguments, iFormat);
  std::vprintf(iFormat, arguments);
  va_end(arguments);
}

const std::string& ZYLSpecScratchFolder() {
  static const std::string folder = [] {
    char path[ZYLMaxPath];
    return ZYLGetPrivateTempDirectory(path, sizeof path) == 0 ? std::string(path) : std::string();
  }();
  return folder;
}

std::string ZYLSpecScratchPath(const std::string& iName) { return ZYLSpecScratchFolder() + "/" + iName; }

int ZYLSpecIsScratchName(const char* iPath) { return ZYLIsPrivateTempFile(iPath, "ccp_d"); }

ZYLSpecObject* ZYLSpecCcpFeatureOf(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

std::string ZYLSpecCcpName(ZYLSpecObject* iFeature) {
  return iFeature ? iFeature->GetDisplayName().ConvertToChar() : std::string();
}

ZYLBaseUnknown_var ZYLSpecCcpContainerObject(ZYLFeatContainer* iContainer) {
  if (!iContainer) return ZYLBaseUnknown_var();
  ZYLBaseUnknown* plug = iContainer->GetImpl(0);
  return ZYLBaseUnknown_var(plug ? plug : iContainer);
}

ZYLBaseUnknown_var ZYLSpecCcpContainerObject(ZYLSpecObject* iFeature) {
  return ZYLSpecCcpContainerObject(iFeature ? iFeature->GetFeatContainer() : nullptr);
}

int ZYLSpecHasAncestorInBoundary(ZYLSpecNamed* iFeature, const ZYLListValZYLBaseUnknown_var* iObjects) {
  if (!iFeature) return 0;
  if (!ZYLSpecCcpOldBoundary()) {
    // The walk starts at the father, so the feature's own state does not count. With states 0, 2,
    // 1 going upwards the answer is 2.
    for (ZYLSpecNamed* father = iFeature->GetFatherPtr(); father; father = father->GetFatherPtr())
      if (const int state = father->GetStateForBoundary()) return state;
    return 0;
  }
  if (!iObjects) return 0;
  for (ZYLSpecNamed* father = iFeature->GetFatherPtr(); father; father = father->GetFatherPtr())
    if (ZYLBaseUnknown_Locate(*iObjects, ZYLBaseUnknown_var(father))) return 1;
  return 0;
}

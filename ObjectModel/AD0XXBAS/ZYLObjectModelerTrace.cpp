/*
 * Creates the object modeler's trace channels, reads its behaviour switches from the environment
 * and keeps two class names for the crash report. A static initialiser runs InitObjectModelerTrace
 * at load, which fills the channel globals from one table and then sets the switches. Messages for
 * these channels pass through ZYLOMTrace, which drops them when the channel is null or off. At
 * exit the channels are deleted and their globals set back to null.
 */
#include "ZYLObjectModelerTrace.h"

#include "ZYLEnv.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

ZYLTrace* TraceCompo = nullptr;
ZYLTrace* TraceRoll = nullptr;
ZYLTrace* TraceOMZylmo = nullptr;
ZYLTrace* TraceLife = nullptr;
ZYLTrace* TraceOMSdm = nullptr;
ZYLTrace* TraceLinkCount = nullptr;
ZYLTrace* TraceProperty = nullptr;
ZYLTrace* TracePersistence = nullptr;
ZYLTrace* TraceOMPure = nullptr;

int* OMBaseTrace_Ptr = nullptr;
int OMBaseTrace_Desc = 0;

int32_t ActiveLinkCount = 1;
int32_t ActiveDocEvents = 0;
int32_t ActivePreview = 1;
int32_t ActiveProperties = 1;
int32_t ActivePartialLoad = 1;
int32_t ActivePartialLoadBis = 1;
int32_t ActiveDocEnv = 0;
int32_t AcceptAnyLink = 0;
int32_t StoreAppliTimer = 0;
int32_t ActiveFlags = 1;
int32_t UpgradeVersion = 0;
int32_t SymbolicAbendInfo = 0;

namespace {

struct ChannelDef {
  ZYLTrace** _global;
  const char* _name;
  const char* _description;
};

// Drives both the creation and the deletion of the channels, so a new channel needs a global and a
// row here. Rows hold the address of the global because the channel itself is made later.
const ChannelDef kChannels[] = {
    {&TraceCompo, "DocComposite", "To follow composite documents"},
    {&TraceRoll, "RollSession", "To follow roll actions"},
    {&TraceOMZylmo, "OMZylmo", "To follow framework ObjectModelerZYLMO."},
    {&TraceLife, "LifeCycle", "To follow removing actions"},
    {&TraceOMSdm, "OMSdm", "To follow framework ObjectModelerSDM."},
    {&TraceLinkCount, "LinkCount", "To follow Link Counter"},
    {&TraceProperty, "DocProperty", "To follow Document Properties"},
    {&TracePersistence, "DocPersistence", "To follow Save Load operations"},
    {&TraceOMPure, "OMPurify", "To make purify report "},
};

// Tests only whether an answer came back; the text of the value is not looked at.
bool Defined(const char* iName) { return ZYLGetEnv(iName) != nullptr; }

// Channels live as long as the process; they are deleted at exit so that
// leak checkers stay quiet.
struct ChannelOwner {
  // Setting the globals to null lets a ZYLOMTrace call made later in the exit return quietly
  // instead of using a deleted channel.
  ~ChannelOwner() {
    for (const ChannelDef& c : kChannels) {
      delete *c._global;
      *c._global = nullptr;
    }
  }
};

}  // namespace

void ZYLReadObjectModelerSwitches() {
  ActiveLinkCount = Defined("NO_ZYLCountLinks") ? 0 : 1;
  ActiveDocEvents = Defined("ACTIVE_DOC_EVENTS") ? 1 : 0;
  ActivePreview = Defined("DESACTIVE_PREVIEW") ? 0 : 1;
  ActiveProperties = Defined("NO_ACTIVE_PROPERTIES") ? 0 : 1;
  ActivePartialLoad = 1;
  ActivePartialLoadBis = 1;
  if (Defined("ZYLPartialLoad")) ActivePartialLoad = ActivePartialLoadBis = 1;
  if (Defined("ZYLPartialLoadBis")) ActivePartialLoadBis = 1;
  // Tested last so that it wins: with ZYLPartialLoad and ZYLGlobalLoad both defined, both switches
  // end at 0. The two tests above only restate the default of 1.
  if (Defined("ZYLGlobalLoad")) ActivePartialLoad = ActivePartialLoadBis = 0;
  ActiveDocEnv = Defined("ACTIVE_DOC_ENV") ? 1 : 0;
  AcceptAnyLink = Defined("ACCEPT_ANY_LINK") ? 1 : 0;
  StoreAppliTimer = Defined("ACTIVE_TIMER") ? 1 : 0;
  ActiveFlags = Defined("NO_ZYLProjectFlags") ? 0 : 1;
  UpgradeVersion = Defined("ZYLUpgradeVersion") ? 1 : 0;
  SymbolicAbendInfo = Defined("ZYLSymbolicAbendInfo") ? 1 : 0;
}

int InitObjectModelerTrace() {
  static ChannelOwner owner;
  for (const ChannelDef& c : kChannels)
    if (!*c._global) *c._global = new ZYLTrace(c._name, c._description, 0, "STDERR", 1024);
  ZYLReadObjectModelerSwitches();
  return 0;
}

namespace {
// Static code in other sources may run before this and then finds null channels, which ZYLOMTrace
// ignores.
[[maybe_unused]] const int kInitAtLoad = InitObjectModelerTrace();
}

int OMBaseTrace() {
  // The descriptor doubles as the opened mark: while it is 0, each call tries to open the channel
  // again.
  if (!OMBaseTrace_Desc)
    OMBaseTrace_Desc = traopen("OMBaseDebug", 0, &OMBaseTrace_Ptr, "STDOUT", 50,
                               "Trace pour le FrameWork ObjectModelerBase");
  return OMBaseTrace_Ptr && *OMBaseTrace_Ptr ? 1 : 0;
}

void ZYLOMTrace(ZYLTrace* iChannel, const char* iFormat, ...) {
  if (!iChannel || !iChannel->IsActive() || !iFormat) return;
  char buffer[2048];
  va_list args;
  va_start(args, iFormat);
  // Longer messages are cut to 2047 characters plus the terminator.
  std::vsnprintf(buffer, sizeof(buffer), iFormat, args);
  va_end(args);
  iChannel->TraPut(0, buffer);
  iChannel->TraFlush();
}

// ---------------------------------------------------------------------------

namespace {
constexpr size_t kAbendBufferSize = 256;
constexpr int kOMAbendKind = 3;  // the information kind of the object modeler

void CopyName(char* oBuffer, const char* iName) {
  // Names too long for the buffer are cut; the report is a diagnostic.
  std::snprintf(oBuffer, kAbendBufferSize, "%s", iName ? iName : "");
}
}  // namespace

// The trailing () zero the buffers, so a Dump made before a name is set prints empty names.
ZYLOMBAbendInfo::ZYLOMBAbendInfo()
    : ZYLAbendInfo(kOMAbendKind), _linkIsA(new char[kAbendBufferSize]()), _fatherIsA(new char[kAbendBufferSize]()) {
  ZYLAbendInfo::SetInformationSpecs(kOMAbendKind, "ObjectModeler", 1, 0);
}

ZYLOMBAbendInfo::~ZYLOMBAbendInfo() {
  delete[] _linkIsA;
  delete[] _fatherIsA;
}

int ZYLOMBAbendInfo::SetSymbolicLinkRemoveIsA(const char* iClassName) {
  CopyName(_linkIsA, iClassName);
  return 1;
}

int ZYLOMBAbendInfo::SetFatherSymbolicLinkRemoveIsA(const char* iClassName) {
  CopyName(_fatherIsA, iClassName);
  return 1;
}

char* ZYLOMBAbendInfo::Dump() {
  const char* kFirst = "\n SymbolicLink Pointed Object        IsA: %s\n";
  const char* kSecond = "\n SymbolicLink Pointed Object Father IsA: %s\n";
  // The two "%s" are counted although they vanish from the text, which leaves four spare bytes:
  // names of 4 and 3 characters give the formats' length plus 8, where plus 4 would do.
  size_t size = std::strlen(kFirst) + std::strlen(kSecond) + std::strlen(_linkIsA) + std::strlen(_fatherIsA) + 1;
  char* text = static_cast<char*>(std::malloc(size));
  if (!text) return nullptr;
  int n = std::snprintf(text, size, kFirst, _linkIsA);
  if (n > 0 && static_cast<size_t>(n) < size) std::snprintf(text + n, size - n, kSecond, _fatherIsA);
  return text;
}

int GetZYLOMBAbendInfo(ZYLOMBAbendInfo*& oInfo) {
  // One instance for the process, built on the first call; callers borrow it and must not delete
  // it.
  static ZYLOMBAbendInfo info;
  oInfo = &info;
  return 1;
}

void Raise_Exception(const char* iWhere, const char* iWhat) {
  if (!TraceRoll || !TraceRoll->IsActive()) return;
  ZYLOMTrace(TraceRoll, "Exception raised in %s", iWhere ? iWhere : "");
  ZYLOMTrace(TraceRoll, " : %s", iWhat ? iWhat : "");
}

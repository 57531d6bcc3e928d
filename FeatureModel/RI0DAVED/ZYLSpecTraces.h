// Trace channels and environment switches of the feature modeler.
//
// The channels are made when the library is loaded; each is on when ZYLTRACE
// names it (see ZYLTrace) and writes to the standard error stream through a
// 1024-byte buffer. "SpecAddAttr" is a lockable channel (ZYLSpecTrace): the
// loading of a catalog document silences it until that catalog unlocks it.
// A switch is read once per process and is on when its environment variable
// is defined.
#ifndef ZYLSpecTraces_h
#define ZYLSpecTraces_h

#include "ZYLTrace.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLDocument;

// The mode of a trace channel, as the platform's channel takes it.
using ZYLTraMode = int;

// A trace channel that one catalog document can lock while it is loaded.
// Unlocked at construction; locked by the first catalog document given to
// LockForFile, unlocked only by UnLockForFile with a catalog of the same
// storage name. Other documents (and null) neither lock nor unlock. The lock
// is a mark for the writers of the channel; the channel itself stays on.
class ZYLSpecTrace : public ZYLTrace {
 public:
  ZYLSpecTrace();
  ZYLSpecTrace(const char* iName, const char* iDescription, ZYLTraMode iMode, const char* iOutput,
               int iBufferSize);
  void LockForFile(ZYLDocument* iDocument);
  void UnLockForFile(ZYLDocument* iDocument);
  unsigned char IsLocked() const { return _locked; }

 private:
  unsigned char _locked = 0;
  ZYLUnicodeString _lockedBy;  // storage name of the catalog holding the lock
};

enum class ZYLSpecChannel : int {
  Events,   // "SpecEvents": notifications sent by features
  Life,     // "SpecLife": creation, removal, destruction
  Links,    // "SpecLinks": links between features and documents
  Error,    // "SpecError": warnings and anomalies
  UF,       // "SpecUF": user features
  Purify,   // "SpecPurify": objects that outlive their removal
  ChkLnk,   // "SpecChkLnk": link checks
  AddAttr,  // "SpecAddAttr": attribute additions and the attribute pool
  Archi,    // "SpecArchi": value changes, copies and synchronisations
  Ext,      // "SpecExt": feature extensions
  Count
};
// The channel (the function's name hides the class's: name the class with
// "class ZYLSpecTrace").
ZYLTrace& ZYLSpecTrace(ZYLSpecChannel iChannel);
// The lockable channel "SpecAddAttr".
class ZYLSpecTrace& ZYLSpecAddAttributeTrace();
// True when the channel is on.
int ZYLSpecTraceOn(ZYLSpecChannel iChannel);

enum class ZYLSpecSwitchId : int {
  SpecLight,       // "SPECLIGHT"
  SpecPool,        // "SPECPOOL"
  SpecRights,      // "SPECRIGHTS"
  SpecNoAtt,       // "SPECNOATT"
  NewUpdate,       // "NEW_UPDATE"
  FmiLeaks,        // "FmiLeaks"
  FmiTag,          // "FmiTag"
  TraceAddAttr,    // "TRACEADDATTR"
  SyncUnset,       // "SYNCUNSET"
  AutoCheckLinks,  // "AUTO_CHECK_LINKS"
  SpecLinksIndex,  // "SPECLINKS_INDEX"
  SpecBugSystem,   // "SPECBUGSYSTEM"
  PerfoTraces,     // "ZYLSpecPerfoTraces"
  EventPropag,     // "ZYLSpecEventPropag"
  ForcePassiveUpdate,  // "FORCE_PASSIVE_UPDATE"
  ForcePropagation,    // "FORCE_PROPAGATION"
  TraceFeatureUpdate,  // "TRACE_FEATURE_UPDATE"
  FeatureUpdateCpu,    // "FEATURE_UPDATE_CPU"
  Count
};
// 1 when the switch's variable is defined (read on first use). Asked at
// every step of an update: the value read is kept where the caller tests it
// inline, as 1 plus the value (0 until it is read).
extern uint8_t gZYLSpecSwitches[static_cast<int>(ZYLSpecSwitchId::Count)];
int ZYLSpecReadSwitch(ZYLSpecSwitchId iSwitch);
inline int ZYLSpecSwitch(ZYLSpecSwitchId iSwitch) {
  const uint8_t kept = gZYLSpecSwitches[static_cast<int>(iSwitch)];
  return kept != 0 ? kept - 1 : ZYLSpecReadSwitch(iSwitch);
}
// Sets a switch as if its variable had been read so (a process that sets
// itself up without its environment, and test programs that run both ways).
void ZYLSpecSetSwitch(ZYLSpecSwitchId iSwitch, int iOn);
// The variable's name.
const char* ZYLSpecSwitchName(ZYLSpecSwitchId iSwitch);
// Features and values may switch to active mode: false when
// "FORCE_PASSIVE_UPDATE" is defined.
int ZYLSpecActiveUpdateAllowed();
// Impacts go on through what is already out of date: "FORCE_PROPAGATION".
int ZYLSpecForcePropagation();

// Writes the current call stack on the standard error stream.
void ZYLSpecPrintCallStack();

// Process exit codes of the link checks. Library code never ends the process:
// ZYLSpecCheckExit hands the code to the platform's exit hook (ZYLExit),
// which raises unless an application installed a hook that ends the process.
enum ZYLSpecExitCode : int {
  ZYLSpecExitSaveCheck = 24,
  ZYLSpecExitLoadCheck = 25,
  ZYLSpecExitRepairFailed = 26,
  ZYLSpecExitWrongCounter = 31
};
[[noreturn]] void ZYLSpecCheckExit(ZYLSpecExitCode iCode, const char* iReason);

#endif

// Trace channels and environment switches of the feature modeler.
//
// The channels are made when the library is loaded; each is on when ZYLTRACE
// names it (see ZYLTrace) and writes to the standard error stream through a
// 1024-byte buffer. A switch is read once per process and is on when its
// environment variable is defined.
#ifndef ZYLSpecTraces_h
#define ZYLSpecTraces_h

class ZYLTrace;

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
  Count
};
ZYLTrace& ZYLSpecTrace(ZYLSpecChannel iChannel);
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
  Count
};
// 1 when the switch's variable is defined (read on first use).
int ZYLSpecSwitch(ZYLSpecSwitchId iSwitch);
// Sets a switch as if its variable had been read so (a process that sets
// itself up without its environment, and test programs that run both ways).
void ZYLSpecSetSwitch(ZYLSpecSwitchId iSwitch, int iOn);
// The variable's name.
const char* ZYLSpecSwitchName(ZYLSpecSwitchId iSwitch);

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

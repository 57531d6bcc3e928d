/*
 * Holds the process-wide table of trace channels and the cached environment switches. Requests for
 * a channel go through TheChannels(), which builds the table on its first call; the load-time
 * reference below makes that call if nothing has done so earlier. Callers receive references into
 * the table, which keeps ownership. A switch is answered from its byte in gZYLSpecSwitches: a byte
 * still at 0 sends the reader to the environment, and ZYLSpecSetSwitch writes the same byte
 * directly.
 */
#include "ZYLSpecTraces.h"

#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLError.h"

#include <execinfo.h>
#include <unistd.h>

namespace {
struct ChannelText {
  const char* _name;
  const char* _description;
  ZYLTraMode _mode;
};
// Indexed by the value of ZYLSpecChannel, so the rows must keep the order of the enumeration:
// AddAttr is 7 and row 7 is "SpecAddAttr".
constexpr ChannelText kChannels[] = {
    {"SpecEvents", "Traces d'evenements du SpecsModeler", 0},
    {"SpecLife", "Traces de creation/destruction du SpecsModeler", 0},
    {"SpecLinks", "Traces de creation/sauvegarde de liens symboliques", 0},
    {"SpecError", "Traces d'erreur", 1},
    {"SpecUF", "Traces specifiques des User Features", 0},
    {"SpecPurify", "Traces specifiques Purify pour les Features", 0},
    {"SpecChkLnk", "Traces CheckLinks/SpecsModeler", 1},
    {"SpecAddAttr", "Traces specifiques pour la creation d'attributs", 0},
    {"SpecArchi", "Attribute value changes, copies and synchronisations", 0},
    {"SpecExt", "Traces for module AC0SPEXT", 0},
};
constexpr int kAddAttr = static_cast<int>(ZYLSpecChannel::AddAttr);
// Catches a missing or extra row, but not two rows that have changed places.
static_assert(sizeof(kChannels) / sizeof(kChannels[0]) == static_cast<int>(ZYLSpecChannel::Count));

// Same rule as the channels: ForcePassiveUpdate is 14, and entry 14 is "FORCE_PASSIVE_UPDATE".
constexpr const char* kSwitches[] = {"SPECLIGHT",       "SPECPOOL",         "SPECRIGHTS",   "SPECNOATT",
                                     "NEW_UPDATE",      "FmiLeaks",         "FmiTag",       "TRACEADDATTR",
                                     "SYNCUNSET",       "AUTO_CHECK_LINKS", "SPECLINKS_INDEX",
                                     "SPECBUGSYSTEM",   "ZYLSpecPerfoTraces", "ZYLSpecEventPropag",
                                     "FORCE_PASSIVE_UPDATE", "FORCE_PROPAGATION", "TRACE_FEATURE_UPDATE",
                                     "FEATURE_UPDATE_CPU"};
static_assert(sizeof(kSwitches) / sizeof(kSwitches[0]) == static_cast<int>(ZYLSpecSwitchId::Count));

constexpr int kBufferSize = 1024;

struct Channels {
  ZYLTrace* _traces[static_cast<int>(ZYLSpecChannel::Count)];
  // The same object as _traces[kAddAttr], kept under its derived type so that the lock methods are
  // reached without a cast.
  class ZYLSpecTrace* _addAttr;
  Channels() {
    for (int i = 0; i < static_cast<int>(ZYLSpecChannel::Count); ++i) {
      // This slot is filled after the loop, with an object of the lockable class.
      if (i == kAddAttr) continue;
      _traces[i] = new ZYLTrace(kChannels[i]._name, kChannels[i]._description, kChannels[i]._mode, "STDERR",
                                kBufferSize);
    }
    _addAttr = new class ZYLSpecTrace(kChannels[kAddAttr]._name, kChannels[kAddAttr]._description,
                                      kChannels[kAddAttr]._mode, "STDERR", kBufferSize);
    _traces[kAddAttr] = _addAttr;
  }
  ~Channels() {
    // The AddAttr slot is skipped because _addAttr points to the same object, which would
    // otherwise be deleted twice.
    for (int i = 0; i < static_cast<int>(ZYLSpecChannel::Count); ++i)
      if (i != kAddAttr) delete _traces[i];
    delete _addAttr;
  }
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;
};
Channels& TheChannels() {
  // Built on first use, so a static initializer of another source file that asks for a channel
  // early still finds the table complete.
  static Channels channels;
  return channels;
}
// The channels exist from the library's load on.
[[maybe_unused]] const Channels& zylSpecChannelsAtLoad = TheChannels();
}  // namespace

ZYLTrace& ZYLSpecTrace(ZYLSpecChannel iChannel) { return *TheChannels()._traces[static_cast<int>(iChannel)]; }

class ZYLSpecTrace& ZYLSpecAddAttributeTrace() { return *TheChannels()._addAttr; }

// ---------------------------------------------------------------------------
// Lockable channel.
// ---------------------------------------------------------------------------

namespace {
constexpr const char* kSpecTracesCatalogType = "ZYLCatalog";
bool IsCatalog(const ZYLDocument* iDocument) { return iDocument && iDocument->IsAKindOf(kSpecTracesCatalogType); }
}  // namespace

ZYLSpecTrace::ZYLSpecTrace() : ZYLTrace("", "") {}

ZYLSpecTrace::ZYLSpecTrace(const char* iName, const char* iDescription, ZYLTraMode iMode, const char* iOutput,
                           int iBufferSize)
    : ZYLTrace(iName, iDescription, iMode, iOutput, iBufferSize) {}

void ZYLSpecTrace::LockForFile(ZYLDocument* iDocument) {
  // Locks do not nest and the first one wins: if A locks and B then tries, the lock stays with A,
  // and unlocking with B changes nothing.
  if (_locked || !IsCatalog(iDocument)) return;
  _locked = 1;
  _lockedBy = iDocument->StorageName();
}

void ZYLSpecTrace::UnLockForFile(ZYLDocument* iDocument) {
  // The holder is recognised by its storage name, not by its address, so another document object
  // for the same catalog can unlock.
  if (!_locked || !IsCatalog(iDocument) || !(iDocument->StorageName() == _lockedBy)) return;
  _locked = 0;
  _lockedBy = ZYLUnicodeString();
}

int ZYLSpecTraceOn(ZYLSpecChannel iChannel) { return ZYLSpecTrace(iChannel).IsActive(); }

const char* ZYLSpecSwitchName(ZYLSpecSwitchId iSwitch) { return kSwitches[static_cast<int>(iSwitch)]; }

// Zero means not read yet. The array is zero before any constructor runs, so a switch can be asked
// for during static initialization.
uint8_t gZYLSpecSwitches[static_cast<int>(ZYLSpecSwitchId::Count)] = {};

int ZYLSpecReadSwitch(ZYLSpecSwitchId iSwitch) {
  const int i = static_cast<int>(iSwitch);
  // What counts is whether the variable exists, not its text. The byte becomes 2 (on) or 1 (off),
  // and subtracting 1 gives the caller 1 or 0.
  if (gZYLSpecSwitches[i] == 0) gZYLSpecSwitches[i] = ZYLGetEnv(kSwitches[i]) != nullptr ? 2 : 1;
  return gZYLSpecSwitches[i] - 1;
}

// Replaces a value already read, and keeps the environment from being consulted later; a non-zero
// iOn is stored as 2.
void ZYLSpecSetSwitch(ZYLSpecSwitchId iSwitch, int iOn) { gZYLSpecSwitches[static_cast<int>(iSwitch)] = iOn ? 2 : 1; }

int ZYLSpecActiveUpdateAllowed() { return !ZYLSpecSwitch(ZYLSpecSwitchId::ForcePassiveUpdate); }

int ZYLSpecForcePropagation() { return ZYLSpecSwitch(ZYLSpecSwitchId::ForcePropagation); }

void ZYLSpecCheckExit(ZYLSpecExitCode iCode, const char* iReason) { ZYLExit(static_cast<int>(iCode), iReason); }

void ZYLSpecPrintCallStack() {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  // At most 64 frames are kept. The symbols then go straight to the descriptor, without the memory
  // allocation that backtrace_symbols needs.
  const int count = backtrace(frames, kMaxFrames);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

/*
 * Holds the process-wide state that the BOOLEAN code reaches through free functions: the
 * parameters in force, the debug switches and the factory. GetParameters and GetSubdDebug make
 * their object on first demand, while GetFactory raises until a factory has been set. The scope
 * classes save the pointers in force and put them back on destruction, so nested scopes must end
 * in reverse order of their construction. The parameters object also keeps two working records:
 * one macro point copy per frozen point, and an index that speeds up repeated removals from the
 * result list.
 */
#include "ZYLSubdParameters.h"

#include <cstdint>
#include <new>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLSubdArray.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"
#include "ZYLKRNContainer.h"
#include "ZYLEnv.h"
#include "ZYLGeoOperator.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {
constexpr const char* kParametersSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdParameters";
}

// What the searches learnt of the result list at one of its change
// stamps: the entries scanned so far at that stamp and, once they pass
// kResultIndexAfterScans times the list's count (the index then costs no
// more than the scans did), its members in an open-addressing table of
// addresses (a power of two of slots, twice the count at the least; empty
// slots null, a null member flagged). The table may hold more than the
// list (an entry this class took out stays): a member it answers is
// searched for in the list, one it does not is not in it.
struct ZYLSubdParameters::ResultMembers {
  // For a list of 100 entries, four failed searches at one stamp bring scanned to 400, and the
  // next call builds the table.
  static constexpr int64_t kResultIndexAfterScans = 4;

  const ZYLSubdArrayOccurenceP* list = nullptr;
  uint64_t stamp = 0;
  int64_t scanned = 0;
  std::vector<const ZYLSubdOccurence*> slots;
  bool holdsNull = false;
  int shift = 64;

  bool Indexed() const { return !slots.empty(); }
  // Valid only after Build has set shift: a 16-slot table has shift 60, so the top four bits of
  // the product give a slot from 0 to 15. The lowest four address bits are dropped because
  // alignment leaves little variety in them.
  size_t Home(const ZYLSubdOccurence* member) const {
    const uint64_t address = reinterpret_cast<uintptr_t>(member);
    return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> shift);
  }
  void Build(const ZYLSubdOccurence* const* entries, int32_t count) {
    // The table has at least 16 slots and is at most half full, so each probe sequence meets an
    // empty slot and ends. Eight entries still fit 16 slots; nine need 32.
    int bits = 4;
    while ((size_t{1} << bits) < 2 * static_cast<size_t>(count)) ++bits;
    slots.assign(size_t{1} << bits, nullptr);
    shift = 64 - bits;
    holdsNull = false;
    const size_t mask = slots.size() - 1;
    for (int32_t i = 0; i < count; ++i) {
      const ZYLSubdOccurence* member = entries[i];
      if (!member) {
        holdsNull = true;
        continue;
      }
      // A repeated address stops at the slot it already holds, so duplicates take no extra room.
      size_t at = Home(member);
      while (slots[at] && slots[at] != member) at = (at + 1) & mask;
      slots[at] = member;
    }
  }
  // Call only when Indexed() is true, as there is no slot to probe otherwise. The walk must step
  // exactly as in Build, or it could meet an empty slot before the member.
  bool MayHold(const ZYLSubdOccurence* member) const {
    if (!member) return holdsNull;
    const size_t mask = slots.size() - 1;
    for (size_t at = Home(member); slots[at]; at = (at + 1) & mask)
      if (slots[at] == member) return true;
    return false;
  }
};

ZYLSubdParameters::ZYLSubdParameters() : _unsetCLV(std::make_unique<ZYLSubdConfusionLimitVertex>()) {}
ZYLSubdParameters::~ZYLSubdParameters() = default;

// Copying compiles but raises at run time, and so does assignment below.
ZYLSubdParameters::ZYLSubdParameters(const ZYLSubdParameters&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 30);
}

ZYLSubdParameters& ZYLSubdParameters::operator=(const ZYLSubdParameters&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 34);
}

// The record is dropped even for the same pointer: a new list could sit at the old address with an
// equal stamp and be taken for the one already indexed.
void ZYLSubdParameters::SetInterTopoResult(ZYLSubdArrayOccurenceP* results) {
  _interTopoResult = results;
  _resultMembers.reset();
}

// Returns the index the occurrence had before its removal, or -1 when there is no list or it is
// not found.
int32_t ZYLSubdParameters::LeaveInterTopoResult(ZYLSubdOccurence* occurrence) {
  ZYLSubdArrayOccurenceP* const list = _interTopoResult;
  if (!list) return -1;
  const uint64_t stamp = list->GetChangeStamp();
  const int32_t count = list->GetCount();
  // Both the record and its table allocate. On failure the whole record goes, so a half-filled
  // table is never consulted.
  try {
    if (!_resultMembers) _resultMembers = std::make_unique<ResultMembers>();
    ResultMembers& known = *_resultMembers;
    if (known.list != list || known.stamp != stamp) {
      // Changed since: nothing known at this stamp.
      known.list = list;
      known.stamp = stamp;
      known.scanned = 0;
      known.slots.clear();
    } else if (!known.Indexed() && known.scanned >= ResultMembers::kResultIndexAfterScans * count) {
      known.Build(*static_cast<const ZYLSubdArrayOccurenceP*>(list), count);
    }
  } catch (const std::bad_alloc&) {
    // Without room to learn, the list is searched as it is.
    _resultMembers.reset();
  }
  ResultMembers* const known = _resultMembers.get();
  if (known && known->Indexed() && !known->MayHold(occurrence)) return -1;
  const int32_t at = list->Find(occurrence);
  // A hit at index 6 adds 7 entries, a miss adds the full count; this total decides when indexing
  // pays.
  if (known) known->scanned += at < 0 ? count : at + 1;
  if (at < 0) return -1;
  list->RemoveByIndex(at);
  // The list changed by this removal alone: what was learnt still holds.
  if (known) known->stamp = list->GetChangeStamp();
  return at;
}

namespace {

// The copy recorded at (container, tag), null when it is gone.
ZYLMacroPoint* ZYLSubdParametersRunPoint(const std::pair<ZYLKRNContainer*, uint32_t>& where) {
  // The copy is looked up again by tag instead of through a kept pointer, since it may have left
  // the container in the meantime.
  auto* copy = dynamic_cast<ZYLMacroPoint*>(where.first->FindObjectFromTag(where.second));
  return copy && !copy->IsDeleted() ? copy : nullptr;
}

}  // namespace

// Repeated calls with one frozen point give the same copy until ResetRunPoints, or until that copy
// is deleted, when a new one takes over its entry.
ZYLMacroPoint* ZYLSubdParameters::RetrieveRunPoint(ZYLPoint* frozen) {
  if (!frozen) ZYLSubdInternalRaise(ZYLSubdErrAbort, kParametersSource, 40);
  if (const auto found = _runPoints.find(frozen); found != _runPoints.end())
    if (ZYLMacroPoint* copy = ZYLSubdParametersRunPoint(found->second)) return copy;
  ZYLMacroPoint* copy = ::GetFactory()->CreateMacroPoint();
  // A macro point is copied by its constituent points, numbered from 1, so the copy does not
  // contain the frozen macro point itself.
  if (frozen->IsATypeOf(ZYLGeoCode::MacroPoint)) {
    auto* macro = static_cast<ZYLMacroPoint*>(frozen);
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) copy->Append(macro->GetPoint(i));
  } else {
    copy->Append(frozen);
  }
  _runPoints[frozen] = {copy->GetContainer(), copy->GetPersistentTag()};
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << "ZYLSubdParameters::RetrieveRunPoint : MacroPoint[ "
                                      << copy->GetPersistentTag() << "] for MacroPoint[ "
                                      << frozen->GetPersistentTag() << "]\n";
  return copy;
}

void ZYLSubdParameters::ResetRunPoints() {
  // The records are moved out first, so the map is already empty while the removals run.
  const auto copies = std::move(_runPoints);
  _runPoints.clear();
  // A copy still in use stays in its container but is forgotten here, so a later request for its
  // frozen point makes a new one.
  for (const auto& [frozen, where] : copies)
    if (ZYLMacroPoint* copy = ZYLSubdParametersRunPoint(where); copy && copy->GetUseCount() == 0)
      where.first->Remove(copy, ZYLKRNContainer::ZYLKeepDependancies);
}

// 1 sets the first value, 2 the second, and any other number sets both. The getter has no such
// shorthand: it answers undetermined for anything but 1 or 2.
void ZYLSubdParameters::SetOptimizedUnion(int which, ZYLSubdBoolean value) {
  if (which != 2) _optimizedUnion[0] = value;
  if (which != 1) _optimizedUnion[1] = value;
}

ZYLSubdBoolean ZYLSubdParameters::GetOptimizedUnion(int which) const {
  if (which == 1 || which == 2) return _optimizedUnion[which - 1];
  return ZYLSubdUndetermined;
}

namespace {

struct ZYLSubdSwitchEntry {
  const char* name;
  const char* comment;
  int kernelDebug;  // the getter switches the kernel debug mode on
};

// The Switch value indexes this table as well as the traces, so the entries must follow the order
// of the enumerators. The assertion below compares only the counts.
constexpr ZYLSubdSwitchEntry theSwitches[] = {
#define ZYLSUBD_DEBUG_ENTRY(Getter, Name, Comment, Kernel) {Name, Comment, Kernel},
    ZYLSUBD_DEBUG_SWITCHES(ZYLSUBD_DEBUG_ENTRY)
#undef ZYLSUBD_DEBUG_ENTRY
};
static_assert(sizeof(theSwitches) / sizeof(theSwitches[0]) == ZYLSubdDebug::SwitchCount);

}  // namespace

ZYLSubdDebug::ZYLSubdDebug() {
  for (int i = 0; i < SwitchCount; ++i)
    _traces[i] = std::make_unique<ZYLTrace>(theSwitches[i].name, theSwitches[i].comment, 0, "STDOUT", 1024);
  // The stop-for-debug channel is made once so that it is known by name.
  ZYLTrace("CheckPtDebug", "Arret pour debug", 0, "STDERR", 1024);
}

ZYLSubdDebug::~ZYLSubdDebug() = default;

ZYLSubdDebug::ZYLSubdDebug(const ZYLSubdDebug&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 80);
}

ZYLSubdDebug& ZYLSubdDebug::operator=(const ZYLSubdDebug&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 84);
}

// Asking has side effects: an active check switch turns geometry checking on, and entries flagged
// for the kernel turn its debug mode on. Nothing here turns them off again.
short ZYLSubdDebug::Get(Switch which) const {
  if (which < 0 || which >= SwitchCount) return 0;
  if (!_traces[which]->IsActive()) return 0;
  if (which == SwitchCheck) ZYLGeoOperator::SetCheckGeometry(1);
  if (theSwitches[which].kernelDebug) ZYLKRNActivateDebug::SetDebugMode(1);
  return 1;
}

ZYLTrace* ZYLSubdDebug::GetTrace(Switch which) const {
  return (which < 0 || which >= SwitchCount) ? nullptr : _traces[which].get();
}

const char* ZYLSubdDebug::GetTraceName(Switch which) {
  return (which < 0 || which >= SwitchCount) ? nullptr : theSwitches[which].name;
}

namespace {

// The parameters in force: those of the innermost scope, else the
// process's own (owned).
ZYLSubdParameters* theParameters = nullptr;
// Differs from theParameters while a scope is in force, because a scope's parameters belong to the
// scope object.
ZYLSubdParameters* theOwnedParameters = nullptr;
ZYLSubdDebug* theDebug = nullptr;
ZYLGeoFactory* theFactory = nullptr;

// The static initializer runs once, so repeated calls register the hook a single time.
void RegisterExitHook() {
  static const bool registered = (ZYLCGAMEM_AtExit(&ZYLGGABooleanAtExit), true);
  (void)registered;
}

ZYLSubdDebug& BuiltInDebug() {
  static ZYLSubdDebug kept;
  return kept;
}

// The load-time notice of the performance switch.
const bool thePerfNotice = [] {
  if (ZYLGetEnv("ZYLSubdPerfOn")) ZYLKRNOutput::GetErrorOutput() << "ZYLSUBD PERF ON!!!" << "\n";
  return true;
}();

}  // namespace

ZYLSubdParameters* GetParameters() {
  if (!theParameters) {
    RegisterExitHook();
    theOwnedParameters = new ZYLSubdParameters();
    theParameters = theOwnedParameters;
  }
  return theParameters;
}

// Hands back the former owned object, which is no longer deleted here. Null comes back when the
// same pointer is passed again, so the caller does not free what is still installed. Under a
// scope, the parameters in force stay the scope's.
ZYLSubdParameters* SetParameters(ZYLSubdParameters* parameters) {
  RegisterExitHook();
  ZYLSubdParameters* previous = theOwnedParameters;
  if (theParameters == theOwnedParameters) theParameters = parameters;
  theOwnedParameters = parameters;
  return previous == parameters ? nullptr : previous;
}

int ZYLGGABooleanAtExit() {
  // The globals are cleared before the delete, so nothing reaches the dying object through them; a
  // second call then deletes null.
  ZYLSubdParameters* owned = theOwnedParameters;
  if (theParameters == owned) theParameters = nullptr;
  theOwnedParameters = nullptr;
  delete owned;
  return 0;
}

ZYLSubdDebug* GetSubdDebug() {
  if (!theDebug) theDebug = &BuiltInDebug();
  return theDebug;
}

// The built-in object is static and must not be deleted, so it is reported as null. Passing null
// brings it back at the next GetSubdDebug.
ZYLSubdDebug* SetSubdDebug(ZYLSubdDebug* debug) {
  ZYLSubdDebug* previous = theDebug == &BuiltInDebug() ? nullptr : theDebug;
  theDebug = debug;
  return previous == debug ? nullptr : previous;
}

ZYLKRNActivateDebug* GetActivateDebug() {
  static ZYLKRNActivateDebug scar("Scar");
  return &scar;
}

// These measuring calls do nothing and ignore their arguments.
void ZYLSubdPerfoMeasureStart(const char*) {}
void ZYLSubdPerfoMeasureStop() {}
void ZYLSubdPerfoCumulMeasureInit(int, const char*) {}
void ZYLSubdPerfoCumulMeasureStart(int) {}
void ZYLSubdPerfoCumulMeasureStop(int) {}
void ZYLSubdPerfoCumulMeasureFinish(int, int) {}

int IsFactorySet() { return theFactory ? 1 : 0; }

ZYLGeoFactory* GetFactory() {
  if (!theFactory)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFactory", 0);
  return theFactory;
}

void SetFactory(ZYLGeoFactory* factory) { theFactory = factory; }

// A scope starts from fresh parameters and inherits just these three settings; the others keep
// their defaults. A null factory means the current one stays.
ZYLSubdParametersScope::ZYLSubdParametersScope(ZYLGeoFactory* factory)
    : _previous(theParameters), _previousFactory(theFactory), _factorySet(factory != nullptr) {
  if (_previous) {
    _parameters.SetCheckValidity(_previous->GetCheckValidity());
    _parameters.SetCouplingFunction(_previous->GetCouplingFunction());
    _parameters.SetMultiThread(_previous->GetMultiThread());
  }
  theParameters = &_parameters;
  if (_factorySet) theFactory = factory;
}

ZYLSubdParametersScope::~ZYLSubdParametersScope() {
  theParameters = _previous;
  // Without a factory of its own, the scope leaves alone any SetFactory made during its life.
  if (_factorySet) theFactory = _previousFactory;
}

// Here null is installed too, and GetFactory then raises until the scope ends or another factory
// is set.
ZYLSubdFactoryScope::ZYLSubdFactoryScope(ZYLGeoFactory* factory) : _previous(theFactory) { theFactory = factory; }

ZYLSubdFactoryScope::~ZYLSubdFactoryScope() { theFactory = _previous; }

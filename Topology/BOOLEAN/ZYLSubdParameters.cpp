#include "ZYLSubdParameters.h"

#include <new>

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

// The members of the result list at one of its change stamps: each
// occurrence with its number of entries once indexed; before, only that
// one search found the list at that stamp.
struct ZYLSubdParameters::ResultMembers {
  const ZYLSubdArrayOccurenceP* list = nullptr;
  uint64_t stamp = 0;
  bool indexed = false;
  std::unordered_map<const ZYLSubdOccurence*, int32_t> members;
};

ZYLSubdParameters::ZYLSubdParameters() : _unsetCLV(std::make_unique<ZYLSubdConfusionLimitVertex>()) {}
ZYLSubdParameters::~ZYLSubdParameters() = default;

ZYLSubdParameters::ZYLSubdParameters(const ZYLSubdParameters&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 30);
}

ZYLSubdParameters& ZYLSubdParameters::operator=(const ZYLSubdParameters&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kParametersSource, 34);
}

void ZYLSubdParameters::SetInterTopoResult(ZYLSubdArrayOccurenceP* results) {
  _interTopoResult = results;
  _resultMembers.reset();
}

int32_t ZYLSubdParameters::LeaveInterTopoResult(ZYLSubdOccurence* occurrence) {
  ZYLSubdArrayOccurenceP* const list = _interTopoResult;
  if (!list) return -1;
  const uint64_t stamp = list->GetChangeStamp();
  try {
    if (!_resultMembers) _resultMembers = std::make_unique<ResultMembers>();
    ResultMembers& known = *_resultMembers;
    if (known.list != list || known.stamp != stamp) {
      // Changed since: nothing known; this search is the first at its stamp.
      known.list = list;
      known.stamp = stamp;
      known.indexed = false;
      known.members.clear();
    } else if (!known.indexed) {
      // The second search on an unchanged list: its members are indexed.
      const ZYLSubdOccurence* const* entries = *static_cast<const ZYLSubdArrayOccurenceP*>(list);
      known.members.reserve(static_cast<size_t>(list->GetCount()));
      for (int32_t i = 0; i < list->GetCount(); ++i) ++known.members[entries[i]];
      known.indexed = true;
    }
  } catch (const std::bad_alloc&) {
    // Without room to learn, the list is searched as it is.
    _resultMembers.reset();
  }
  ResultMembers* const known = _resultMembers.get();
  const bool indexed = known && known->indexed;
  if (indexed && known->members.count(occurrence) == 0) return -1;
  const int32_t at = list->Find(occurrence);
  if (at < 0) return -1;
  list->RemoveByIndex(at);
  if (known) {
    // The list changed by this removal alone.
    known->stamp = list->GetChangeStamp();
    if (indexed)
      if (const auto member = known->members.find(occurrence); --member->second == 0) known->members.erase(member);
  }
  return at;
}

namespace {

// The copy recorded at (container, tag), null when it is gone.
ZYLMacroPoint* ZYLSubdParametersRunPoint(const std::pair<ZYLKRNContainer*, uint32_t>& where) {
  auto* copy = dynamic_cast<ZYLMacroPoint*>(where.first->FindObjectFromTag(where.second));
  return copy && !copy->IsDeleted() ? copy : nullptr;
}

}  // namespace

ZYLMacroPoint* ZYLSubdParameters::RetrieveRunPoint(ZYLMacroPoint* frozen) {
  if (!frozen) ZYLSubdInternalRaise(ZYLSubdErrAbort, kParametersSource, 40);
  if (const auto found = _runPoints.find(frozen); found != _runPoints.end())
    if (ZYLMacroPoint* copy = ZYLSubdParametersRunPoint(found->second)) return copy;
  ZYLMacroPoint* copy = ::GetFactory()->CreateMacroPoint();
  for (int i = 1; i <= frozen->GetNumberOfPoints(); ++i) copy->Append(frozen->GetPoint(i));
  _runPoints[frozen] = {copy->GetContainer(), copy->GetPersistentTag()};
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << "ZYLSubdParameters::RetrieveRunPoint : MacroPoint[ "
                                      << copy->GetPersistentTag() << "] for MacroPoint[ "
                                      << frozen->GetPersistentTag() << "]\n";
  return copy;
}

void ZYLSubdParameters::ResetRunPoints() {
  const auto copies = std::move(_runPoints);
  _runPoints.clear();
  for (const auto& [frozen, where] : copies)
    if (ZYLMacroPoint* copy = ZYLSubdParametersRunPoint(where); copy && copy->GetUseCount() == 0)
      where.first->Remove(copy, ZYLKRNContainer::ZYLKeepDependancies);
}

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
ZYLSubdParameters* theOwnedParameters = nullptr;
ZYLSubdDebug* theDebug = nullptr;
ZYLGeoFactory* theFactory = nullptr;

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

ZYLSubdParameters* SetParameters(ZYLSubdParameters* parameters) {
  RegisterExitHook();
  ZYLSubdParameters* previous = theOwnedParameters;
  if (theParameters == theOwnedParameters) theParameters = parameters;
  theOwnedParameters = parameters;
  return previous == parameters ? nullptr : previous;
}

int ZYLGGABooleanAtExit() {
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

ZYLSubdDebug* SetSubdDebug(ZYLSubdDebug* debug) {
  ZYLSubdDebug* previous = theDebug == &BuiltInDebug() ? nullptr : theDebug;
  theDebug = debug;
  return previous == debug ? nullptr : previous;
}

ZYLKRNActivateDebug* GetActivateDebug() {
  static ZYLKRNActivateDebug scar("Scar");
  return &scar;
}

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
  if (_factorySet) theFactory = _previousFactory;
}

ZYLSubdFactoryScope::ZYLSubdFactoryScope(ZYLGeoFactory* factory) : _previous(theFactory) { theFactory = factory; }

ZYLSubdFactoryScope::~ZYLSubdFactoryScope() { theFactory = _previous; }

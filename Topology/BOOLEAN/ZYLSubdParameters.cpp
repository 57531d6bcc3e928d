#include "ZYLSubdParameters.h"

#include "ZYLCGAMEM.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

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

short ZYLSubdDebug::Get(Switch which) const {
  if (which < 0 || which >= SwitchCount) return 0;
  // The geometric check mode and the kernel debug mode that an active
  // switch turns on are not offered by the platform yet.
  return _traces[which]->IsActive() ? 1 : 0;
}

ZYLTrace* ZYLSubdDebug::GetTrace(Switch which) const {
  return (which < 0 || which >= SwitchCount) ? nullptr : _traces[which].get();
}

const char* ZYLSubdDebug::GetTraceName(Switch which) {
  return (which < 0 || which >= SwitchCount) ? nullptr : theSwitches[which].name;
}

namespace {

ZYLSubdParameters* theParameters = nullptr;
ZYLSubdDebug* theDebug = nullptr;
ZYLGeoFactory* theFactory = nullptr;

int ReleaseParameters() {
  delete theParameters;
  theParameters = nullptr;
  return 0;
}

}  // namespace

ZYLSubdParameters* GetParameters() {
  if (!theParameters) {
    static const bool registered = (ZYLCGAMEM_AtExit(&ReleaseParameters), true);
    (void)registered;
    theParameters = new ZYLSubdParameters();
  }
  return theParameters;
}

void SetParameters(ZYLSubdParameters* parameters) { theParameters = parameters; }

ZYLSubdDebug* GetSubdDebug() {
  if (!theDebug) {
    static ZYLSubdDebug kept;
    theDebug = &kept;
  }
  return theDebug;
}

ZYLSubdDebug* SetSubdDebug(ZYLSubdDebug* debug) {
  theDebug = debug;
  return debug;
}

int IsFactorySet() { return theFactory ? 1 : 0; }

ZYLGeoFactory* GetFactory() {
  if (!theFactory)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFactory", 0);
  return theFactory;
}

void SetFactory(ZYLGeoFactory* factory) { theFactory = factory; }

ZYLSubdParametersScope::ZYLSubdParametersScope(ZYLGeoFactory* factory)
    : _previous(theParameters), _previousFactory(theFactory), _factorySet(factory != nullptr) {
  theParameters = &_parameters;
  if (_factorySet) theFactory = factory;
}

ZYLSubdParametersScope::~ZYLSubdParametersScope() {
  theParameters = _previous;
  if (_factorySet) theFactory = _previousFactory;
}

ZYLSubdFactoryScope::ZYLSubdFactoryScope(ZYLGeoFactory* factory) : _previous(theFactory) { theFactory = factory; }

ZYLSubdFactoryScope::~ZYLSubdFactoryScope() { theFactory = _previous; }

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

ZYLSubdDebug::ZYLSubdDebug()
    : _dump(std::make_unique<ZYLTrace>("ZYLSubdDump", "General Dump", 0, "STDOUT", 1024)),
      _check(std::make_unique<ZYLTrace>("ZYLSubdCheck", "Check Topology and Geometry", 0, "STDOUT", 1024)) {}

ZYLSubdDebug::~ZYLSubdDebug() = default;

short ZYLSubdDebug::GetDump() const { return _dump->IsActive() ? 1 : 0; }
short ZYLSubdDebug::GetCheck() const { return _check->IsActive() ? 1 : 0; }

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
    ZYLTopRaise(new ZYLSubdInternalError(ZYLSubdErrAbort), "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFactory", 0);
  return theFactory;
}

void SetFactory(ZYLGeoFactory* factory) { theFactory = factory; }

#include "ZYLConfusionPropagationGap.h"

#include "ZYLCurveConfusion.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLConfusionPropagationGapCrvSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLConfusionPropagationGapCrv";
const char* const ZYLConfusionPropagationGapGapSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLConfusionPropagationGapGap";

[[noreturn]] void ZYLConfusionPropagationGapCrvRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLConfusionPropagationGapCrvSource, line);
}

[[noreturn]] void ZYLConfusionPropagationGapGapRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLConfusionPropagationGapGapSource, line);
}

}  // namespace

ZYLSubdGapData* CreateGapData(ZYLGeoFactory*, int32_t, ZYLPointOnEdgeCurve*, ZYLCurve*, ZYLPointOnEdgeCurve*,
                              ZYLCurve*) {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

// --- a gap against a curve

ZYLConfusionPropagationGapCrv::ZYLConfusionPropagationGapCrv(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* edgeStart, ZYLPointOnEdgeCurve* edgeEnd, ZYLCurve* edgeCurve,
    ZYLPointOnEdgeCurve* gapFirst, ZYLPointOnEdgeCurve* gapSecond, int32_t orientation, ZYLCurve* gapFirstCurve,
    ZYLCurve* gapSecondCurve, double tolerance, ZYLSubdGapData* gapData)
    : _factory(factory),
      _edgeStart(edgeStart),
      _edgeEnd(edgeEnd),
      _gapFirst(gapFirst),
      _gapSecond(gapSecond),
      _edgeCurve(edgeCurve),
      _gapFirstCurve(gapFirstCurve),
      _gapSecondCurve(gapSecondCurve),
      _gapData(gapData),
      _tolerance(tolerance),
      _orientation(orientation) {}

ZYLConfusionPropagationGapCrv::~ZYLConfusionPropagationGapCrv() = default;

void ZYLConfusionPropagationGapCrv::Run() { ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__); }

int ZYLConfusionPropagationGapCrv::GetConfusion() const { ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__); }

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionEndOnCurve(ZYLEdgeCurve*) const {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionEndOnVirtualEdge() const {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionProjectionEndOnCurve(ZYLEdgeCurve*) {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionProjectionEndOnVirtualEdge() const {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

// --- a gap against a gap

ZYLConfusionPropagationGapGap::ZYLConfusionPropagationGapGap(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* firstGapFirst, ZYLPointOnEdgeCurve* firstGapSecond,
    int32_t firstOrientation, ZYLCurve* firstGapFirstCurve, ZYLCurve* firstGapSecondCurve,
    ZYLPointOnEdgeCurve* secondGapFirst, ZYLPointOnEdgeCurve* secondGapSecond, int32_t secondOrientation,
    ZYLCurve* secondGapFirstCurve, ZYLCurve* secondGapSecondCurve, double tolerance, ZYLSubdGapData* firstGapData,
    ZYLSubdGapData* secondGapData)
    : _factory(factory),
      _firstGapFirst(firstGapFirst),
      _firstGapSecond(firstGapSecond),
      _firstGapFirstCurve(firstGapFirstCurve),
      _firstGapSecondCurve(firstGapSecondCurve),
      _firstOrientation(firstOrientation),
      _secondGapFirst(secondGapFirst),
      _secondGapSecond(secondGapSecond),
      _secondGapFirstCurve(secondGapFirstCurve),
      _secondGapSecondCurve(secondGapSecondCurve),
      _secondOrientation(secondOrientation),
      _firstGapData(firstGapData),
      _secondGapData(secondGapData),
      _tolerance(tolerance) {}

ZYLConfusionPropagationGapGap::~ZYLConfusionPropagationGapGap() = default;

void ZYLConfusionPropagationGapGap::Run() { ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__); }

int ZYLConfusionPropagationGapGap::GetConfusion() const { ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__); }

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionEndOnFirstGap() const {
  ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionEndOnSecondGap() const {
  ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionProjectionEndOnFirstGap() const {
  ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionProjectionEndOnSecondGap() const {
  ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__);
}

// --- making and removing

ZYLConfusionPropagationGapCrv* CreateConfusionPropagationGapCrv(ZYLGeoFactory*, ZYLPointOnEdgeCurve*,
                                                                ZYLPointOnEdgeCurve*, ZYLCurve*, ZYLPointOnEdgeCurve*,
                                                                ZYLPointOnEdgeCurve*, int32_t, ZYLCurve*, ZYLCurve*,
                                                                const double*, ZYLSubdGapData**) {
  ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrToDo, __LINE__);
}

void RemoveConfusionPropagationGapCrv(ZYLConfusionPropagationGapCrv* calculator) { delete calculator; }

ZYLConfusionPropagationGapGap* CreateConfusionPropagationGapGap(ZYLGeoFactory*, ZYLPointOnEdgeCurve*,
                                                                ZYLPointOnEdgeCurve*, int32_t, ZYLCurve*, ZYLCurve*,
                                                                ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*, int32_t,
                                                                ZYLCurve*, ZYLCurve*, const double*,
                                                                ZYLSubdGapData**, ZYLSubdGapData**) {
  ZYLConfusionPropagationGapGapRaise(ZYLSubdErrToDo, __LINE__);
}

void RemoveConfusionPropagationGapGap(ZYLConfusionPropagationGapGap* calculator) { delete calculator; }

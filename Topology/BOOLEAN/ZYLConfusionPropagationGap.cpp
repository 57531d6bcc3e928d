/*
 * Compares a gap, given by two points on edge curves, with an edge's curve or with another gap:
 * the gap gets a line in the surface's parameter space, and a confusion propagation works on that
 * line. CreateGapData builds the line or returns null when the ends are within the resolution;
 * such a gap is represented by its second point. The Create functions run a calculator before
 * returning it, and the getters then read its result, turning line ends back into the gap's own
 * points. Gap data belongs to the caller and outlives the calculators, which only point to it.
 */
#include "ZYLConfusionPropagationGap.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ZYLCurveConfusion.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLConfusionPropagationGapCrvSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLConfusionPropagationGapCrv";
const char* const ZYLConfusionPropagationGapGapSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLConfusionPropagationGapGap";

// Does not return, so callers go on as if the tested condition held. The helpers shared by both
// calculators raise through this one, so a failure while building a line is reported under the Crv
// source even when a gap is run against a gap.
[[noreturn]] void ZYLConfusionPropagationGapCrvRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLConfusionPropagationGapCrvSource, line);
}

[[noreturn]] void ZYLConfusionPropagationGapGapRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLConfusionPropagationGapGapSource, line);
}

}  // namespace

namespace {

// A point's parameter on one of its edge curve's curves; a point that is
// not on that curve is a broken gap.
ZYLCrvParam ZYLConfusionPropagationGapParam(const ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, int line) {
  ZYLCrvParam param;
  if (!ZYLSubdParamOfPOEC(point, curve, param)) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, line);
  return param;
}

// The point in the surface's parameter space of a gap end.
ZYLSurParam ZYLConfusionPropagationGapSurParam(const ZYLPointOnEdgeCurve* point, ZYLCurve* curve, int line) {
  // The cast gives null for a null curve as well as for a curve of another type, so both raise
  // here before the point is evaluated.
  const auto* pcurve = dynamic_cast<const ZYLPCurve*>(curve);
  if (!pcurve) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, line);
  ZYLSurParam uv;
  pcurve->EvalParam(ZYLConfusionPropagationGapParam(point, curve, line), uv);
  return uv;
}

// The gap's orientation must be 1 or -1.
void ZYLConfusionPropagationGapCheckOrientation(int32_t orientation, int line) {
  if (orientation != 1 && orientation != -1) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrInvalidBoolean, line);
}

// The gap line's point standing for the gap's first point (first) or its
// second point, per the orientation the line was built with.
ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapLinePoint(const ZYLSubdGapData* data, int32_t orientation,
                                                         bool first) {
  // Orientation 1 with first, or -1 with second, gives the start; the two other pairings give the
  // end. With -1 the line was built from the gap's second point to its first, so its end stands
  // for the first.
  return (orientation == 1) == first ? data->GetStartPLine() : data->GetEndPLine();
}

// The gap line's point standing for the gap's first point: the gap's own
// first point when it lies on the line (a start read on a gap line given
// back), else the line's point per orientation (a gap line kept from an
// earlier question while the gap's first point is on its neighbour).
ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapLineFirst(const ZYLSubdGapData* data, int32_t orientation,
                                                         ZYLPointOnEdgeCurve* gapFirst) {
  ZYLPointOnEdgeCurve* onLine = ZYLConfusionPropagationGapLinePoint(data, orientation, true);
  if (gapFirst && onLine && gapFirst->GetEdgeCurve() == onLine->GetEdgeCurve()) return gapFirst;
  return onLine;
}

// A result found on a gap's line, answered as the gap's own point when it
// is one of the line's two ends.
ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapMapBack(ZYLPointOnEdgeCurve* result, ZYLPointOnEdgeCurve* lineFirst,
                                                       ZYLPointOnEdgeCurve* lineSecond, ZYLPointOnEdgeCurve* gapFirst,
                                                       ZYLPointOnEdgeCurve* gapSecond) {
  if (!result) return nullptr;
  // Pointer identity decides, so lineFirst and lineSecond must be the very points that were given
  // to the propagation. A result inside the line is no point of the gap and is returned unchanged.
  if (result == lineFirst) return gapFirst;
  if (result == lineSecond) return gapSecond;
  return result;
}

// The edge curve the gap line carries; a missing gap data raises 0x2000d
// through the calculator's own raise.
ZYLEdgeCurve* ZYLConfusionPropagationGapLineCurve(const ZYLSubdGapData* data, void (*raise)(uint32_t, int),
                                                  int line) {
  // raise is a plain function pointer, whose type cannot promise that it does not return, hence
  // the return after it; the two functions passed in do not come back.
  if (!data || !data->GetStartPLine()) {
    raise(ZYLSubdErrAbort, line);
    return nullptr;
  }
  return data->GetStartPLine()->GetEdgeCurve();
}

}  // namespace

// Null means that the ends are too close for a line, an answer the callers handle, while a missing
// factory, a bad orientation or a point off its curve raises. Otherwise the caller owns the
// returned data.
ZYLSubdGapData* CreateGapData(ZYLGeoFactory* factory, int32_t orientation, ZYLPointOnEdgeCurve* first,
                              ZYLCurve* firstCurve, ZYLPointOnEdgeCurve* second, ZYLCurve* secondCurve) {
  if (!factory) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, __LINE__);
  ZYLConfusionPropagationGapCheckOrientation(orientation, __LINE__);
  const ZYLSurParam a = ZYLConfusionPropagationGapSurParam(first, firstCurve, __LINE__);
  const ZYLSurParam b = ZYLConfusionPropagationGapSurParam(second, secondCurve, __LINE__);
  // Measured in parameter space against the resolution itself.
  const double du = b.GetParamU() - a.GetParamU(), dv = b.GetParamV() - a.GetParamV();
  const double resolution = factory->GetResolution();
  // Comparing squares avoids a root, and equality counts as too close. With a resolution of 0.001,
  // du = 0.0003 and dv = 0.0004 give 2.5e-7 against 1e-6 and no line; ten times those differences
  // give 2.5e-5 and a line.
  if (du * du + dv * dv <= resolution * resolution) return nullptr;

  // The static cast holds because ZYLConfusionPropagationGapSurParam has already raised for a
  // firstCurve that is no ZYLPCurve. The surface comes from the first curve alone, so the second
  // curve's parameters must refer to the same surface.
  ZYLSurface* surface = static_cast<ZYLPCurve*>(firstCurve)->GetSurface();
  // Held until complete: a failure removes what was made from the factory.
  auto data = std::make_unique<ZYLSubdGapData>();
  // ZYLConfusionPropagationGapLinePoint relies on this swap for -1. The start point below is taken
  // at the line's low limit and the end point at its high limit, whatever the orientation.
  ZYLPLine* line = orientation == 1 ? factory->CreatePLine(surface, a, b) : factory->CreatePLine(surface, b, a);
  data->SetPLine(line);
  ZYLCrvParam low, high;
  line->GetLimits().GetLow(low);
  line->GetLimits().GetHigh(high);
  ZYLEdgeCurve* carried = factory->CreateSimCurve(line);
  data->SetStartPLine(factory->CreatePointOnEdgeCurve(carried, low));
  data->SetEndPLine(factory->CreatePointOnEdgeCurve(carried, high));
  return data.release();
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

// Leaves either a propagation together with the two line ends, or no propagation when the gap has
// no line; the getters branch on that.
void ZYLConfusionPropagationGapCrv::Run() {
  if (!_factory) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, __LINE__);
  if (!_gapData)
    _gapData = CreateGapData(_factory, _orientation, _gapFirst, _gapFirstCurve, _gapSecond, _gapSecondCurve);
  if (!_gapData) return;
  // CreateGapData checks the orientation only when it is called, so data given by the caller needs
  // this check before its ends are chosen.
  ZYLConfusionPropagationGapCheckOrientation(_orientation, __LINE__);
  _lineFirst = ZYLConfusionPropagationGapLineFirst(_gapData, _orientation, _gapFirst);
  _lineSecond = ZYLConfusionPropagationGapLinePoint(_gapData, _orientation, false);
  _propagation.reset(CreateConfusionPropagation(_factory, _edgeStart, _edgeEnd, _edgeCurve, _lineFirst, _lineSecond,
                                                _gapData->GetPLine(), _tolerance));
}

int ZYLConfusionPropagationGapCrv::GetConfusion() const { return _propagation ? _propagation->GetConfusion() : 1; }

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionEndOnCurve(ZYLEdgeCurve* curve) const {
  // Without a propagation the curve argument is not used: the answer is the point stored by
  // GetConfusionProjectionEndOnCurve, so that method has to be called first.
  return _propagation ? _propagation->GetConfusionEndOnCurve(curve) : _projectedEnd;
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionEndOnVirtualEdge() const {
  if (!_propagation) return _gapSecond;
  // Asks for the end on the gap line's edge curve, then swaps a line end for the gap's own point,
  // so that callers get _gapFirst or _gapSecond back and not a point of the line.
  return ZYLConfusionPropagationGapMapBack(
      _propagation->GetConfusionEndOnCurve(ZYLConfusionPropagationGapLineCurve(_gapData, ZYLConfusionPropagationGapCrvRaise, __LINE__)), _lineFirst,
      _lineSecond, _gapFirst, _gapSecond);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionProjectionEndOnCurve(ZYLEdgeCurve* curve) {
  if (_propagation) return _propagation->GetConfusionProjectionEndOnCurve(curve);
  // No line: the gap's end projected onto the edge's span.
  const ZYLCrvParam onGap = ZYLConfusionPropagationGapParam(_gapSecond, _gapSecondCurve, __LINE__);
  if (!_gapSecondCurve || !curve || !_edgeCurve) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, __LINE__);
  // Without a line the gap's ends are within the resolution in parameter space, so its second
  // point is projected in place of the whole gap.
  const ZYLMathPoint point = _gapSecondCurve->Eval(onGap);
  const double low = ZYLConfusionPropagationGapParam(_edgeStart, _edgeCurve, __LINE__).GetParam();
  const double high = ZYLConfusionPropagationGapParam(_edgeEnd, _edgeCurve, __LINE__).GetParam();
  const std::unique_ptr<ZYLInclusionPtCrv> inclusion(
      CreateInclusion(_factory, point, curve, _edgeCurve, _tolerance, 0, 1));
  // The edge's start may have the higher parameter: a start at 5 and an end at 2 give limits from
  // 2 to 5.
  inclusion->SetLimits(ZYLCrvLimits(std::min(low, high), std::max(low, high)));
  inclusion->Run();
  inclusion->BeginningSolution();
  // Only the first solution is used. Without one the answer is null and _projectedEnd keeps its
  // earlier value.
  if (!inclusion->NextSolution()) return nullptr;
  _projectedEnd = inclusion->GetPointOnEdgeCurve();
  return _projectedEnd;
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapCrv::GetConfusionProjectionEndOnVirtualEdge() const {
  if (!_propagation) return _gapSecond;
  return ZYLConfusionPropagationGapMapBack(
      _propagation->GetConfusionProjectionEndOnCurve(ZYLConfusionPropagationGapLineCurve(_gapData, ZYLConfusionPropagationGapCrvRaise, __LINE__)),
      _lineFirst, _lineSecond, _gapFirst, _gapSecond);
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

// The propagation and the nested calculators go with this object; the two gap data pointers are
// not deleted.
ZYLConfusionPropagationGapGap::~ZYLConfusionPropagationGapGap() = default;

void ZYLConfusionPropagationGapGap::Run() {
  if (!_factory) ZYLConfusionPropagationGapGapRaise(ZYLSubdErrAbort, __LINE__);
  // Each gap's line, built when not given; its first point stands for the
  // gap's first point.
  const auto lineOf = [this](ZYLSubdGapData*& data, ZYLPointOnEdgeCurve*& lineFirst, ZYLPointOnEdgeCurve* gapFirst,
                             ZYLPointOnEdgeCurve* gapSecond, ZYLCurve* firstCurve, ZYLCurve* secondCurve,
                             int32_t orientation) {
    // data and lineFirst refer to members, so a line built here is kept in the calculator and can
    // still be handed to the caller when a later step raises.
    if (!data) data = CreateGapData(_factory, orientation, gapFirst, firstCurve, gapSecond, secondCurve);
    if (!data) return;
    ZYLConfusionPropagationGapCheckOrientation(orientation, __LINE__);
    lineFirst = ZYLConfusionPropagationGapLineFirst(data, orientation, gapFirst);
  };
  lineOf(_firstGapData, _firstLineFirst, _firstGapFirst, _firstGapSecond, _firstGapFirstCurve, _firstGapSecondCurve,
         _firstOrientation);
  lineOf(_secondGapData, _secondLineFirst, _secondGapFirst, _secondGapSecond, _secondGapFirstCurve,
         _secondGapSecondCurve, _secondOrientation);
  if (_firstGapData) {
    ZYLConfusionPropagationGapCheckOrientation(_firstOrientation, __LINE__);
    _firstLineSecond = ZYLConfusionPropagationGapLinePoint(_firstGapData, _firstOrientation, false);
  }
  if (_secondGapData) {
    ZYLConfusionPropagationGapCheckOrientation(_secondOrientation, __LINE__);
    _secondLineSecond = ZYLConfusionPropagationGapLinePoint(_secondGapData, _secondOrientation, false);
  }
  // Two lines are compared directly. With one line, that line takes the part of the edge and the
  // gap without a line is run against it. With none, nothing is made, and the getters fall back to
  // 1 and to the gaps' second points.
  if (_firstGapData && _secondGapData) {
    _propagation.reset(CreateConfusionPropagation(_factory, _firstLineFirst, _firstLineSecond,
                                                  _firstGapData->GetPLine(), _secondLineFirst, _secondLineSecond,
                                                  _secondGapData->GetPLine(), _tolerance));
  } else if (_firstGapData) {
    // _secondGapData is null here, but its address must be given, since
    // CreateConfusionPropagationGapCrv raises on a null gapData. That call tries CreateGapData
    // again with the same ends, and with no line the nested calculator works by projecting the
    // second gap's second point.
    _secondAgainstFirstLine.reset(CreateConfusionPropagationGapCrv(
        _factory, _firstLineFirst, _firstLineSecond, _firstGapData->GetPLine(), _secondGapFirst, _secondGapSecond,
        _secondOrientation, _secondGapFirstCurve, _secondGapSecondCurve, &_tolerance, &_secondGapData));
  } else if (_secondGapData) {
    _firstAgainstSecondLine.reset(CreateConfusionPropagationGapCrv(
        _factory, _secondLineFirst, _secondLineSecond, _secondGapData->GetPLine(), _firstGapFirst, _firstGapSecond,
        _firstOrientation, _firstGapFirstCurve, _firstGapSecondCurve, &_tolerance, &_firstGapData));
  }
}

// One run fills at most one of the three, so the order of the tests does not matter.
int ZYLConfusionPropagationGapGap::GetConfusion() const {
  if (_propagation) return _propagation->GetConfusion();
  if (_firstAgainstSecondLine) return _firstAgainstSecondLine->GetConfusion();
  if (_secondAgainstFirstLine) return _secondAgainstFirstLine->GetConfusion();
  return 1;
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::EndOnGap(bool onFirst, bool projection) const {
  // On one gap: read on its line by the propagation, or by the calculator
  // of the other gap against this gap's line; without either, the gap's
  // own second point.
  ZYLSubdGapData* data = onFirst ? _firstGapData : _secondGapData;
  // The choice is crossed: the calculator that has this gap's line as its edge is the one made for
  // the other gap. Its plain end is the point its projection stored, so in the one-line case the
  // projection end on this gap must be asked for before the plain end.
  ZYLConfusionPropagationGapCrv* againstLine =
      onFirst ? _secondAgainstFirstLine.get() : _firstAgainstSecondLine.get();
  ZYLPointOnEdgeCurve* gapFirst = onFirst ? _firstGapFirst : _secondGapFirst;
  ZYLPointOnEdgeCurve* gapSecond = onFirst ? _firstGapSecond : _secondGapSecond;
  // If only the first gap has a line, a question about the second gap ends here with
  // _secondGapSecond.
  if (!_propagation && !againstLine) return gapSecond;
  ZYLEdgeCurve* curve = ZYLConfusionPropagationGapLineCurve(data, ZYLConfusionPropagationGapGapRaise, __LINE__);
  ZYLPointOnEdgeCurve* result = nullptr;
  if (_propagation)
    result = projection ? _propagation->GetConfusionProjectionEndOnCurve(curve)
                        : _propagation->GetConfusionEndOnCurve(curve);
  else
    result = projection ? againstLine->GetConfusionProjectionEndOnCurve(curve)
                        : againstLine->GetConfusionEndOnCurve(curve);
  return ZYLConfusionPropagationGapMapBack(result, onFirst ? _firstLineFirst : _secondLineFirst,
                                           onFirst ? _firstLineSecond : _secondLineSecond, gapFirst, gapSecond);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionEndOnFirstGap() const { return EndOnGap(true, false); }

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionEndOnSecondGap() const {
  return EndOnGap(false, false);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionProjectionEndOnFirstGap() const {
  return EndOnGap(true, true);
}

ZYLPointOnEdgeCurve* ZYLConfusionPropagationGapGap::GetConfusionProjectionEndOnSecondGap() const {
  return EndOnGap(false, true);
}

// --- making and removing

namespace {

// Runs a calculator and hands the gap data it built over to the caller,
// also when the run fails after building it: that data is the caller's
// from the start.
template <class Calculator, class HandOver>
Calculator* ZYLConfusionPropagationGapRun(std::unique_ptr<Calculator> calculator, HandOver handOver) {
  try {
    calculator->Run();
  } catch (...) {
    // The data is read while the calculator still exists; the rethrow then destroys it through the
    // unique_ptr.
    handOver(*calculator);
    throw;
  }
  handOver(*calculator);
  return calculator.release();
}

}  // namespace

ZYLConfusionPropagationGapCrv* CreateConfusionPropagationGapCrv(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* edgeStart, ZYLPointOnEdgeCurve* edgeEnd, ZYLCurve* edgeCurve,
    ZYLPointOnEdgeCurve* gapFirst, ZYLPointOnEdgeCurve* gapSecond, int32_t orientation, ZYLCurve* gapFirstCurve,
    ZYLCurve* gapSecondCurve, const double* tolerance, ZYLSubdGapData** gapData) {
  if (!tolerance || !gapData) ZYLConfusionPropagationGapCrvRaise(ZYLSubdErrAbort, __LINE__);
  // Noted before the run: data that came in is left as it is, while an empty slot receives the
  // line that was built, or stays null when the gap is too short for one.
  const bool given = *gapData != nullptr;
  auto calculator = std::make_unique<ZYLConfusionPropagationGapCrv>(
      factory, edgeStart, edgeEnd, edgeCurve, gapFirst, gapSecond, orientation, gapFirstCurve, gapSecondCurve,
      *tolerance, *gapData);
  return ZYLConfusionPropagationGapRun(std::move(calculator), [&](const ZYLConfusionPropagationGapCrv& done) {
    if (!given) *gapData = done.GetGapData();
  });
}

void RemoveConfusionPropagationGapCrv(ZYLConfusionPropagationGapCrv* calculator) { delete calculator; }

ZYLConfusionPropagationGapGap* CreateConfusionPropagationGapGap(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* firstGapFirst, ZYLPointOnEdgeCurve* firstGapSecond,
    int32_t firstOrientation, ZYLCurve* firstGapFirstCurve, ZYLCurve* firstGapSecondCurve,
    ZYLPointOnEdgeCurve* secondGapFirst, ZYLPointOnEdgeCurve* secondGapSecond, int32_t secondOrientation,
    ZYLCurve* secondGapFirstCurve, ZYLCurve* secondGapSecondCurve, const double* tolerance,
    ZYLSubdGapData** firstGapData, ZYLSubdGapData** secondGapData) {
  if (!tolerance || !firstGapData || !secondGapData) ZYLConfusionPropagationGapGapRaise(ZYLSubdErrAbort, __LINE__);
  // Each slot is judged alone, so a caller may give one gap's data and have the other built.
  const bool firstGiven = *firstGapData != nullptr, secondGiven = *secondGapData != nullptr;
  auto calculator = std::make_unique<ZYLConfusionPropagationGapGap>(
      factory, firstGapFirst, firstGapSecond, firstOrientation, firstGapFirstCurve, firstGapSecondCurve,
      secondGapFirst, secondGapSecond, secondOrientation, secondGapFirstCurve, secondGapSecondCurve, *tolerance,
      *firstGapData, *secondGapData);
  return ZYLConfusionPropagationGapRun(std::move(calculator), [&](const ZYLConfusionPropagationGapGap& done) {
    if (!firstGiven) *firstGapData = done.GetFirstGapData();
    if (!secondGiven) *secondGapData = done.GetSecondGapData();
  });
}

// Gap data written to the caller's slots stays in place after this call and is still the caller's
// to remove.
void RemoveConfusionPropagationGapGap(ZYLConfusionPropagationGapGap* calculator) { delete calculator; }

/*
 * Follows the coincidence of two curves from a starting vertex on each toward a stopping point on
 * each, and merges two curves that coincide. A propagation reads both extremities into plain
 * records, runs the platform operator on them, and makes a pair of intersection vertices only when
 * the zone ends away from both starts. The merge stands apart and works from points, orientations
 * and a tolerance. Failures raise through one helper, with a different number for each check.
 */
#include "ZYLSubdCurveExtremity.h"

#include <memory>

#include "ZYLCurveConfusion.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLInclusion.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLSubdCurveExtremitySource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCurveExtremity";

[[noreturn]] void ZYLSubdCurveExtremityRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCurveExtremitySource, line);
}

// Removes a platform operator on every exit.
struct ZYLSubdCurveExtremityRemove {
  void operator()(ZYLGeoOperator* op) const {
    if (op) op->Remove();
  }
};
template <class Op>
using ZYLSubdCurveExtremityOp = std::unique_ptr<Op, ZYLSubdCurveExtremityRemove>;

// What a propagation reads of one extremity.
struct ZYLSubdCurveExtremityData {
  ZYLCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* start = nullptr;
  ZYLEdgeCurve* edgeCurve = nullptr;
};

ZYLSubdCurveExtremityData ZYLSubdCurveExtremityRead(ZYLSubdCurveExtremity* extremity) {
  ZYLSubdCurveExtremityData data;
  ZYLSubdEdge* support = extremity ? extremity->GetSupport() : nullptr;
  ZYLSubdIntersectionVertex* start = extremity ? extremity->GetPropagationStart() : nullptr;
  // A null extremity leaves support and start null, so the test stops before GetExtremity is
  // called on it.
  if (!support || !start || !extremity->GetExtremity()) ZYLSubdCurveExtremityRaise(ZYLSubdErrAbort, 30);
  data.curve = support->RetrieveCurve();
  data.start = start->RetrievePOEC();
  data.edgeCurve = support->RetrieveEdgeCurve(nullptr);
  return data;
}

// 1 when point is within the resolution of start on curve.
bool ZYLSubdCurveExtremityConfused(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* point, ZYLPointOnEdgeCurve* start,
                                   ZYLCurve* curve, double tolerance) {
  ZYLSubdCurveExtremityOp<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(factory, point, start, curve, tolerance));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

}  // namespace

ZYLSubdCurveSegment::~ZYLSubdCurveSegment() {
  _start = nullptr;
  _support = nullptr;
}
ZYLSubdCurveSegment::ZYLSubdCurveSegment(const ZYLSubdCurveSegment&) {
  ZYLSubdCurveExtremityRaise(ZYLSubdErrCopyOrEqualOpIllegal, 60);
}
ZYLSubdCurveSegment& ZYLSubdCurveSegment::operator=(const ZYLSubdCurveSegment&) {
  ZYLSubdCurveExtremityRaise(ZYLSubdErrCopyOrEqualOpIllegal, 63);
}

ZYLSubdCurveExtremity::~ZYLSubdCurveExtremity() { _extremity = nullptr; }
// The base copy constructor raises, so no copy is ever completed and _extremity and _position need
// no handling here.
ZYLSubdCurveExtremity::ZYLSubdCurveExtremity(const ZYLSubdCurveExtremity& other) : ZYLSubdCurveSegment(other) {}
ZYLSubdCurveExtremity& ZYLSubdCurveExtremity::operator=(const ZYLSubdCurveExtremity&) {
  ZYLSubdCurveExtremityRaise(ZYLSubdErrCopyOrEqualOpIllegal, 70);
}

ZYLSubdBoolean ZYLSubdCurveExtremity::PropagateConfusionBetweenCurveExtremity(ZYLSubdCurveExtremity* other,
                                                                              ZYLSubdIntersectionVertex** vertex,
                                                                              ZYLPointOnEdgeCurve** onOther,
                                                                              ZYLPointOnEdgeCurve** onThis,
                                                                              ZYLMathSetOfPointsND& mapping) {
  ZYLGeoFactory* const factory = GetFactory();
  const double tolerance = factory->GetResolution();
  const ZYLSubdCurveExtremityData mine = ZYLSubdCurveExtremityRead(this);
  const ZYLSubdCurveExtremityData its = ZYLSubdCurveExtremityRead(other);
  ZYLSubdCurveExtremityOp<ZYLConfusionPropagationCrvCrv> propagation(
      CreateConfusionPropagation(factory, mine.start, _extremity, mine.curve, its.start, other->_extremity, its.curve,
                                 tolerance));
  propagation->FillParamMapping(mapping);
  propagation->Run();
  if (!propagation->GetConfusion()) return ZYLSubdFalse;
  ZYLPointOnEdgeCurve* const projectedOnOther = propagation->GetConfusionProjectionEndOnCurve(its.edgeCurve);
  ZYLPointOnEdgeCurve* const projectedOnThis = propagation->GetConfusionProjectionEndOnCurve(mine.edgeCurve);
  // Both ends are written before the tests below, so a caller can get ZYLSubdFalse and still
  // receive them.
  if (onOther) *onOther = projectedOnOther;
  if (onThis) *onThis = projectedOnThis;
  // A projected end that is the start point itself, compared by address, means the zone goes no
  // further than where it began. One side is enough to stop.
  if (projectedOnOther == its.start || projectedOnThis == mine.start) return ZYLSubdFalse;
  ZYLPointOnEdgeCurve* const endOnThis = propagation->GetConfusionEndOnCurve(mine.edgeCurve);
  ZYLPointOnEdgeCurve* const endOnOther = propagation->GetConfusionEndOnCurve(its.edgeCurve);
  if (!endOnThis || !endOnOther) return ZYLSubdFalse;
  // Two distinct point objects may still lie at one place, so the address test is completed by a
  // geometric one on each curve. Without it a zone shorter than the resolution would get end
  // vertices on top of its start.
  if (ZYLSubdCurveExtremityConfused(factory, endOnThis, mine.start, mine.curve, tolerance) ||
      ZYLSubdCurveExtremityConfused(factory, endOnOther, its.start, its.curve, tolerance))
    return ZYLSubdFalse;
  ZYLSubdIntersectionVertex* made = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      endOnThis, endOnOther, mine.curve, its.curve, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry);
  // Each vertex lies at its extremity's end of the support when the zone
  // reaches that extremity, inside it otherwise: on a closed support the
  // zone may end halfway, short of an extremity that stands on its start.
  made->RetrieveLocation(_extremity, GetPropagationVsSupport());
  if (ZYLSubdIntersectionVertex* twin = made->GetInter())
    twin->RetrieveLocation(other->_extremity, other->GetPropagationVsSupport());
  if (vertex) *vertex = made;
  return ZYLSubdTrue;
}

ZYLCurve* ZYLSubdEdgeCurveComputation(ZYLCurve* first, ZYLCurve* second, ZYLPointOnEdgeCurve* start1,
                                      ZYLPointOnEdgeCurve* end1, ZYLPointOnEdgeCurve* start2,
                                      ZYLPointOnEdgeCurve* end2, double tolerance, int relative,
                                      int firstOrientation, int secondOrientation) {
  if (!first || !second) ZYLSubdCurveExtremityRaise(ZYLSubdErrAbort, 120);
  // One curve given twice is its own merge. This comes before the orientations and the points are
  // checked, so bad values of those do not raise in this case.
  if (first == second) return first;
  // Every check before the operator is made.
  const auto ordered = [](int orientation, ZYLPointOnEdgeCurve*& a, ZYLPointOnEdgeCurve*& b) {
    // a and b are references to the parameters of the merge, so the swap holds for everything
    // below: with orientation -1, a range given as 2 to 5 is read as 5 to 2.
    if (orientation == -1) std::swap(a, b);
    else if (orientation != 1) ZYLSubdCurveExtremityRaise(ZYLSubdErrAbort, 125);
  };
  ordered(firstOrientation, start1, end1);
  ordered(secondOrientation, start2, end2);
  if (relative != 1 && relative != -1) ZYLSubdCurveExtremityRaise(ZYLSubdErrAbort, 129);
  ZYLCrvParam s1, e1, s2, e2;
  if (!ZYLSubdParamOfPOEC(start1, first, s1) || !ZYLSubdParamOfPOEC(end1, first, e1) ||
      !ZYLSubdParamOfPOEC(start2, second, s2) || !ZYLSubdParamOfPOEC(end2, second, e2))
    ZYLSubdCurveExtremityRaise(ZYLSubdErrAbort, 133);
  if (first->IsATypeOf(ZYLGeoCode::EdgeCurve) || second->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    // Edge curves are merged as they stand (the merged curve holds them,
    // so their orientations in it can be asked) when their ranges run
    // onto each other within the tolerance: ends, middle and quarters.
    const ZYLCrvParam& s2r = relative == 1 ? s2 : e2;
    // With relative -1 the second range is read from its end: for s1 = 0, e1 = 10, s2 = 20 and e2
    // = 30, ratio 0.25 pairs 2.5 on the first curve with 27.5 on the second, and ratio 1 pairs 10
    // with 20.
    const ZYLCrvParam& e2r = relative == 1 ? e2 : s2;
    for (double ratio : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      ZYLCrvParam p1, p2;
      p1.SetParam(ratio, s1, e1);
      p2.SetParam(ratio, s2r, e2r);
      // The negated <= makes a distance that is not a number count as apart. The first bad sample
      // ends the merge with null, before any merged curve is made.
      if (!(first->Eval(p1).DistanceTo(second->Eval(p2)) <= tolerance)) return nullptr;
    }
    return GetFactory()->CreateMergedCurve(first, s1, e1, second, s2r, e2r, tolerance);
  }
  ZYLSubdCurveExtremityOp<ZYLEdgeCurveComputation> computation(
      CreateEdgeCurveComputation(GetFactory(), first, second, 1));
  // The operator has no argument for the relative orientation here, so a reversed second range is
  // told by exchanging its ends, the same reversal as s2r and e2r above.
  if (relative == 1)
    computation->SetParameters(s1, e1, s2, e2);
  else
    computation->SetParameters(s1, e1, e2, s2);
  computation->SetTolerance(tolerance);
  computation->Run();
  return computation->GetResult();
}

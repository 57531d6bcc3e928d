// The geometric side of the subdivision edge: its curves and surface, its
// cached 3D box, the macro points of its ends and evaluations between its
// ends.
#include <cmath>
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

// Gives the subdivision edge its geometry: the curve and surface it lies on, where its two ends
// stand on that curve, and what lies between them. The ends supply points on edge curve, the
// support curve turns them into parameters, and the box and the in-between evaluations start from
// those parameters. ReturnSurface answers null when there is no p-curve, where RetrieveCurve,
// RetrieveSurface and RetrieveEdgeCurve raise an abort.
int ZYLSubdParamOfPOEC(const ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, ZYLCrvParam& param) {
  if (!point || !curve) return 0;
  // A point that already stands on this very curve object gives its own parameter, without
  // conversion. Otherwise the result of GetParamOnCurve is passed on, so callers must test for 0
  // before they use param.
  if (static_cast<const ZYLCurve*>(point->GetEdgeCurve()) == curve) {
    param = point->GetParam();
    return 1;
  }
  return point->GetParamOnCurve(curve, param);
}

namespace {

// The point on edge curve an end carries (null without end or point).
ZYLPointOnEdgeCurve* ZYLSubdEdgeGeometryPOEC(const ZYLSubdBoundingVertex* end) {
  return end ? end->ReturnPOEC() : nullptr;
}

}  // namespace

ZYLSubdBoundingBox* ZYLSubdEdge::Calculate3DEdgeBox() {
  // The box is built once and then served from the cache, so a change of the ends or the curve
  // shows here only after the cached box has been dropped.
  if (ZYLSubdBoundingBox* box = GetBox()) return box;
  ZYLPointOnEdgeCurve* const start = ZYLSubdEdgeGeometryPOEC(Body().start);
  ZYLPointOnEdgeCurve* const end = ZYLSubdEdgeGeometryPOEC(Body().end);
  ZYLCrvParam first, last;
  if (!Body().curve || !start || !end || !ZYLSubdParamOfPOEC(start, Body().curve, first) ||
      !ZYLSubdParamOfPOEC(end, Body().curve, last))
    Raise(ZYLSubdErrAbort, 1495);
  ZYLMathBox space;
  // The limits go in as low then high, while the ends follow the edge. With a start at 7 and an
  // end at 3, rising is false and the limits become (3, 7); the box still records start and end in
  // the edge's own order.
  const bool rising = first.GetParam() <= last.GetParam();
  Body().curve->GetBoxOnLimits(rising ? ZYLCrvLimits(first, last) : ZYLCrvLimits(last, first), space);
  auto box = std::make_unique<ZYLSubdBoundingBoxS>(start, end);
  auto uv = std::make_unique<ZYLSubdBoundingBoxUV>();
  uv->SetXYZ(new ZYLSubdBoundingBoxXYZ(space));
  box->SetUV(uv.release());
  SetBox(box.get());
  return box.release();
}

void ZYLSubdEdge::AttachPCurve(ZYLPCurve* pcurve) {
  if (Body().curve) Raise(ZYLSubdErrAbort, 1478);
  SetSupportCurve(pcurve);
}

ZYLPCurve* ZYLSubdEdge::ReturnPCurve() const {
  return Body().curve && Body().curve->IsATypeOf(ZYLGeoCode::PCurve) ? static_cast<ZYLPCurve*>(Body().curve) : nullptr;
}

ZYLCurve* ZYLSubdEdge::RetrieveCurve() const {
  if (!Body().curve) Raise(ZYLSubdErrAbort, 1482);
  return Body().curve;
}

ZYLSurface* ZYLSubdEdge::ReturnSurface() const {
  ZYLPCurve* pcurve = ReturnPCurve();
  return pcurve ? pcurve->GetSurface() : nullptr;
}

ZYLSurface* ZYLSubdEdge::RetrieveSurface() {
  ZYLPCurve* pcurve = RetrievePCurve();
  ZYLSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
  if (!surface) Raise(ZYLSubdErrAbort, 1486);
  return surface;
}

void ZYLSubdEdge::GetGeometry(ZYLCurve** curve, ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const {
  // Each output is optional, and a missing end gives a null point instead of an error.
  if (curve) *curve = Body().curve;
  if (start) *start = ZYLSubdEdgeGeometryPOEC(Body().start);
  if (end) *end = ZYLSubdEdgeGeometryPOEC(Body().end);
}

ZYLEdgeCurve* ZYLSubdEdge::RetrieveEdgeCurve(short* orientation) {
  ZYLEdgeCurve* found = nullptr;
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(_class)) {
    found = edge->GetCurve(orientation);
  } else {
    // Without a concrete edge the two end points must name the same edge curve. No end point or
    // two different curves raise 1489; if both name none, 1490 follows. The orientation is then
    // unset, since there is no class to compare with.
    ZYLPointOnEdgeCurve* const start = ZYLSubdEdgeGeometryPOEC(Body().start);
    ZYLPointOnEdgeCurve* const end = ZYLSubdEdgeGeometryPOEC(Body().end);
    found = start ? start->GetEdgeCurve() : nullptr;
    if (!end || end->GetEdgeCurve() != found) Raise(ZYLSubdErrAbort, 1489);
    if (orientation) *orientation = ZYLSubdUnset;
  }
  if (!found) Raise(ZYLSubdErrAbort, 1490);
  return found;
}

ZYLSubdBoolean ZYLSubdEdge::OnSameSurface(ZYLSubdEdge* other) const {
  ZYLSurface* mine = ReturnSurface();
  ZYLSurface* its = other ? other->ReturnSurface() : nullptr;
  return mine && ReturnPCurve() && other->ReturnPCurve() && mine == its ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdEdge::UpdateMacroPoints() {
  // Both ends are checked before the first append: a refusal changes
  // nothing.
  ZYLMacroPoint* macros[2] = {};
  ZYLPointOnEdgeCurve* points[2] = {};
  ZYLSubdBoundingVertex* const ends[2] = {Body().start, Body().end};
  for (int i = 0; i < 2; ++i) {
    auto* vertex = ends[i] ? dynamic_cast<ZYLCXVertex*>(ends[i]->GetClass()) : nullptr;
    ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
    points[i] = ZYLSubdEdgeGeometryPOEC(ends[i]);
    if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint) || !points[i]) Raise(ZYLSubdErrAbort, 1529);
    macros[i] = static_cast<ZYLMacroPoint*>(point);
  }
  const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
  for (int i = 0; i < 2; ++i) {
    // On a closed edge with one vertex at both ends, both points go to the same macro point, one
    // after the other.
    macros[i]->Append(points[i]);
    if (dump)
      ZYLKRNOutput::GetStandardOutput() << "ZYLSubdEdge::UpdateMacroPoints : MacroPoint[ " << macros[i]->GetPersistentTag()
                                        << "]->Append(" << points[i]->GetPersistentTag() << ")\n";
  }
}

void ZYLSubdEdge::EvaluateGeometricalMiddle(double t, ZYLCrvParam& param) {
  if (!Body().start || !Body().end) Raise(ZYLSubdErrAbort, 1534);
  ZYLCrvParam first, last;
  Body().start->RetrieveParam(first);
  Body().end->RetrieveParam(last);
  // The parameters go in from start to end, in the edge's direction, and not from low to high. The
  // two overloads below reuse this one and evaluate the curve at the result.
  param.SetParam(t, first, last);
}

void ZYLSubdEdge::EvaluateGeometricalMiddle(double t, ZYLSurParam& uv) {
  ZYLPCurve* pcurve = RetrievePCurve();
  if (!pcurve) Raise(ZYLSubdErrAbort, 1538);
  ZYLCrvParam param;
  EvaluateGeometricalMiddle(t, param);
  pcurve->EvalParam(param, uv);
}

void ZYLSubdEdge::EvaluateGeometricalMiddle(double t, ZYLMathPoint& point) {
  ZYLCurve* curve = RetrieveCurve();
  ZYLCrvParam param;
  EvaluateGeometricalMiddle(t, param);
  point = curve->Eval(param);
}

bool ZYLSubdEdge::LiesAcrossTheSeamFrom(ZYLSubdEdge* other) {
  ZYLPCurve* mine = other && other != this ? RetrievePCurve() : nullptr;
  ZYLPCurve* its = mine ? other->RetrievePCurve() : nullptr;
  const ZYLSurface* surface = its ? mine->GetSurface() : nullptr;
  if (!surface || its->GetSurface() != surface || (!surface->IsClosedU() && !surface->IsClosedV())) return false;
  // EvaluateGeometricalMiddle raises when an end is missing, so incomplete edges are turned away
  // here and get false instead.
  for (ZYLSubdEdge* edge : {this, other})
    if (!edge->GetSupportCurve() || !edge->GetStart() || !edge->GetEnd() || !edge->GetStart()->RetrievePOEC() ||
        !edge->GetEnd()->RetrievePOEC())
      return false;
  ZYLSurParam uv, otherUV;
  EvaluateGeometricalMiddle(0.5, uv);
  other->EvaluateGeometricalMiddle(0.5, otherUV);
  ZYLMathPoint middle, otherMiddle;
  EvaluateGeometricalMiddle(0.5, middle);
  other->EvaluateGeometricalMiddle(0.5, otherMiddle);
  const double resolution = ::GetFactory()->GetResolution();
  const double apart = std::hypot(uv.GetParamU() - otherUV.GetParamU(), uv.GetParamV() - otherUV.GetParamV());
  // The middles must be one place in space yet differ in parameters by more than the resolution
  // amounts to there. On a surface closed in U with period 10, middles at (0, 2) and (10, 2)
  // coincide in 3D while apart is 10, so the answer is true.
  return middle.DistanceTo(otherMiddle) <= resolution && apart > surface->ComputeParamTolerance(uv, resolution);
}

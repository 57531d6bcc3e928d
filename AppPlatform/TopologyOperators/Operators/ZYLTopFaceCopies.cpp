#include "ZYLTopFaceCopies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsForms.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopFaceLoops.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPCurveProjection.h"

namespace {

// Plane directions this close to orthonormal carry p-circles.
constexpr double FaceCopyFrameTolerance = 1e-9;

// The p-curve on a plane of an edge that carries none there: its line, or
// its circle lying in the plane (whose directions are orthonormal), from
// the edge's start vertex (oAtStart) to its end (oAtEnd); null for another
// curve.
ZYLPCurve* OnPlane(ZYLGeoFactory* factory, ZYLPlane* plane, ZYLCXEdge* edge, double& oAtStart, double& oAtEnd) {
  short orientation = 1;
  ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
  ZYLCurve* curve = edgeCurve && edgeCurve->GetNumberOfCurves() == 1 ? edgeCurve->GetCurve(1) : nullptr;
  ZYLMathPoint from, to;
  edge->GetStartVertex()->EstimateCenter(from);
  edge->GetEndVertex()->EstimateCenter(to);
  if (dynamic_cast<ZYLLine*>(curve)) {
    ZYLPLine* line = factory->CreatePLine(plane, plane->Project(from), plane->Project(to));
    oAtStart = line->GetLimits().GetLow(), oAtEnd = line->GetLimits().GetHigh();
    return line;
  }
  auto* circle = dynamic_cast<ZYLCircle*>(curve);
  if (!circle) return nullptr;
  const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
  const ZYLMathVector n = u ^ v;
  if (std::fabs(u.Norm() - 1) > FaceCopyFrameTolerance || std::fabs(v.Norm() - 1) > FaceCopyFrameTolerance ||
      std::fabs(u * v) > FaceCopyFrameTolerance ||
      ((circle->GetAxisX() ^ circle->GetAxisY()) ^ n).Norm() > FaceCopyFrameTolerance)
    return nullptr;
  const ZYLSurParam centre = plane->Project(circle->GetCenter());
  if (plane->EvalPoint(centre).DistanceTo(circle->GetCenter()) > factory->GetResolution()) return nullptr;
  const auto angle = [&](const ZYLMathPoint& p) {
    const ZYLSurParam q = plane->Project(p);
    return std::atan2(q.GetParamV() - centre.GetParamV(), q.GetParamU() - centre.GetParamU());
  };
  // A point along the edge tells the way round from its start to its end:
  // its middle, a quarter of the way along a whole circle.
  ZYLCrvParam e0, e1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  const bool closed = edge->GetStartVertex() == edge->GetEndVertex();
  const double share = closed ? 0.25 : 0.5;
  const double a0 = angle(from);
  const double along = angle(edgeCurve->Eval(ZYLCrvParam(e0.GetParam() + (e1.GetParam() - e0.GetParam()) * share)));
  const auto turn = [](double a) { return a - ZYL2PI * std::floor(a / ZYL2PI); };  // within [0, 2 pi)
  const double anticlockwiseSweep = closed ? ZYL2PI : turn(angle(to) - a0);
  const bool anticlockwise = closed ? turn(along - a0) < ZYLPI : turn(along - a0) < anticlockwiseSweep;
  const double sweep = closed || anticlockwise ? anticlockwiseSweep : ZYL2PI - anticlockwiseSweep;
  oAtStart = a0, oAtEnd = anticlockwise ? a0 + sweep : a0 - sweep;
  return factory->CreatePCircle(plane, centre, circle->GetRadius(),
                                ZYLCrvLimits(std::min(oAtStart, oAtEnd), std::max(oAtStart, oAtEnd)));
}


// The p-curve on a plane of an edge on another curve lying in it (an
// ellipse, a NURBS curve): the plane's image of the curve's exact form,
// whose poles lie in the plane, so exact; null for another curve or poles
// off the plane.
ZYLPCurve* FreeOnPlane(ZYLGeoFactory* factory, ZYLPlane* plane, ZYLCXEdge* edge, double& oAtStart, double& oAtEnd) {
  short orientation = 1;
  ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
  ZYLCurve* curve = edgeCurve && edgeCurve->GetNumberOfCurves() == 1 ? edgeCurve->GetCurve(1) : nullptr;
  if (!dynamic_cast<ZYLEllipse*>(curve) && !dynamic_cast<ZYLNurbsCurve*>(curve)) return nullptr;
  ZYLCrvParam e0, e1, c0, c1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  if (!edgeCurve->GetParamOnCurve(e0, curve, c0) || !edgeCurve->GetParamOnCurve(e1, curve, c1)) return nullptr;
  const double t0 = c0.GetParam(), t1 = c1.GetParam();
  if (!(std::fabs(t1 - t0) > 0)) return nullptr;
  ZYLNurbsCurveForm form;
  if (!ZYLNurbsKernel::ExactForm(curve, ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)), form)) return nullptr;
  std::vector<ZYLMathPoint2D> poles;
  for (const ZYLMathPoint& pole : form.poles) {
    const ZYLSurParam uv = plane->Project(pole);
    if (plane->EvalPoint(uv).DistanceTo(pole) > factory->GetResolution()) return nullptr;
    poles.emplace_back(uv.GetParamU(), uv.GetParamV());
  }
  // The form keeps the range: its ends are the edge's vertices.
  oAtStart = t0, oAtEnd = t1;
  return factory->CreatePNurbs(plane, form.knots, poles, form.weights, ZYLCrvLimits(form.First(), form.Last()));
}

// Moves a p-curve made here by (du, dv) in its surface's parameters;
// false for a kind that cannot be moved.
bool MovePCurve(ZYLPCurve* pcurve, double du, double dv) {
  if (du == 0 && dv == 0) return true;
  if (auto* line = dynamic_cast<ZYLPLine*>(pcurve)) {
    double u = 0, v = 0, a = 0, b = 0;
    line->GetOrigin(u, v);
    line->GetDirection(a, b);
    line->Set(u + du, v + dv, a, b);
    return true;
  }
  if (auto* circle = dynamic_cast<ZYLPCircle*>(pcurve)) {
    double u = 0, v = 0;
    circle->GetCenter(u, v);
    circle->Set(u + du, v + dv, circle->GetRadius());
    return true;
  }
  if (auto* nurbs = dynamic_cast<ZYLPNurbs*>(pcurve)) {
    std::vector<ZYLMathPoint2D> poles = nurbs->GetControlPoints();
    for (ZYLMathPoint2D& pole : poles) pole = ZYLMathPoint2D(pole.GetX() + du, pole.GetY() + dv);
    std::vector<double> weights;
    if (nurbs->IsRational())
      for (int32_t i = 1; i <= nurbs->GetNumberOfControlPoints(); ++i) weights.push_back(nurbs->GetWeight(i));
    nurbs->Set(nurbs->GetKnotVector(), poles, weights);
    return true;
  }
  return false;
}

// A p-curve made for a use without one, from the edge's start vertex
// (start) to its end (end).
struct MadeUse {
  ZYLPCurve* curve = nullptr;
  double start = 0, end = 0;
};

// The surface's closed directions: the period along u (v) where its limits
// close on themselves, else 0, and the limits' low ends.
struct Closure {
  double periodU = 0, periodV = 0, lowU = 0, lowV = 0, highU = 0, highV = 0;
  explicit Closure(ZYLSurface* surface) {
    double lu = 0, hu = 0, lv = 0, hv = 0;
    surface->GetLimits().GetExtremities(lu, hu, lv, hv);
    lowU = lu, highU = hu, lowV = lv, highV = hv;
    if (surface->IsClosedU()) periodU = hu - lu;
    if (surface->IsClosedV()) periodV = hv - lv;
  }
};

// The whole periods that bring [low, high] into [from, to] (tolerance
// allowed); none when no such shift exists.
double PeriodsInto(double low, double high, double from, double to, double period, double tolerance) {
  if (!(period > 0)) return 0;
  const double k = std::ceil((from - tolerance - low) / period);
  return high + k * period <= to + tolerance ? k * period : 0;
}

// Parameters this close along a closed direction are one.
constexpr double ClosureTolerance = 1e-6;

// Places a p-curve made on a surface closed along a direction within the
// surface's limits, by whole periods. A seam's use (seam: its edge used
// twice on the face, its image along the limits' end) goes to the low end
// or, a period on, to the high one: the loop runs with its face on its
// left in the parameters when it turns anticlockwise there (orientation
// 1: an outer loop of a face on its surface's side, a hole of a face
// against it), so a use running up v lies at the high end of u, one
// running back along u at the high end of v.
void PlaceOnClosedSurface(const Closure& closure, MadeUse& made, short side, short orientation, bool seam,
                          const char* name) {
  if (!(closure.periodU > 0) && !(closure.periodV > 0)) return;
  ZYLMathBox2D box;
  made.curve->GetParamBoxOnLimits(ZYLCrvLimits(std::min(made.start, made.end), std::max(made.start, made.end)), box);
  double extremities[4] = {};
  box.GetExtremities(extremities);
  const double tolerance = ClosureTolerance;
  double du = PeriodsInto(extremities[0], extremities[2], closure.lowU, closure.highU, closure.periodU, tolerance);
  double dv = PeriodsInto(extremities[1], extremities[3], closure.lowV, closure.highV, closure.periodV, tolerance);
  if (seam) {
    // The use's way along the seam, from its start in the loop to its end.
    ZYLSurParam a, b;
    made.curve->EvalParam(ZYLCrvParam(side == 1 ? made.start : made.end), a);
    made.curve->EvalParam(ZYLCrvParam(side == 1 ? made.end : made.start), b);
    const double alongU = b.GetParamU() - a.GetParamU(), alongV = b.GetParamV() - a.GetParamV();
    const bool onU = closure.periodU > 0 && extremities[2] - extremities[0] <= tolerance &&
                     std::fabs(extremities[0] + du - closure.lowU) <= tolerance;
    const bool onV = closure.periodV > 0 && extremities[3] - extremities[1] <= tolerance &&
                     std::fabs(extremities[1] + dv - closure.lowV) <= tolerance;
    if (onU && alongV * orientation > 0) du += closure.periodU;
    if (onV && alongU * orientation < 0) dv += closure.periodV;
  }
  if (!MovePCurve(made.curve, du, dv))
    ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, name, "a projected p-curve that cannot be moved by a period",
                     __FILE__, __LINE__);
}

// The p-curve of an edge use without one on a face's surface: on a plane
// the edge's line, circle or exact free curve there; else (and for other
// curves on a plane) its curve projected onto the surface within its
// limits (widened), which must lie on it: an iso-line exactly
// (ZYLTopPCurveProjection.h).
MadeUse MakeUse(ZYLGeoFactory* factory, ZYLSurface* surface, ZYLCXEdge* edge, const char* name) {
  MadeUse made;
  if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) {
    made.curve = OnPlane(factory, plane, edge, made.start, made.end);
    if (!made.curve) made.curve = FreeOnPlane(factory, plane, edge, made.start, made.end);
    if (made.curve) return made;
  }
  short orientation = 1;
  ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
  if (!edgeCurve) ZYLTopOpBadInput(name, "an edge without curve");
  ZYLCrvParam e0, e1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  // The edge's own curve where it has one component (the closed forms
  // read it), else the edge curve.
  ZYLCurve* curve = edgeCurve;
  ZYLCrvParam c0 = e0, c1 = e1;
  if (ZYLCurve* only = edgeCurve->GetNumberOfCurves() == 1 ? edgeCurve->GetCurve(1) : nullptr;
      only && !dynamic_cast<ZYLEdgeCurve*>(only) && edgeCurve->GetParamOnCurve(e0, only, c0) &&
      edgeCurve->GetParamOnCurve(e1, only, c1))
    curve = only;
  else
    c0 = e0, c1 = e1;
  // Along a closed direction the limits reach a turn further each way, so
  // that a curve's image starting anywhere on the turn runs whole (it is
  // placed within the limits afterwards).
  const Closure closure(surface);
  const ZYLSurLimits widened = ZYLTopWidenedLimits(surface->GetLimits());
  double lu = 0, hu = 0, lv = 0, hv = 0;
  widened.GetExtremities(lu, hu, lv, hv);
  const ZYLSurLimits limits(lu - closure.periodU, lv - closure.periodV, hu + closure.periodU, hv + closure.periodV);
  const ZYLTopPCurveImage image =
      ZYLTopProjectPCurve(factory, curve, c0.GetParam(), c1.GetParam(), surface, limits, name);
  made.curve = image.curve, made.start = image.start, made.end = image.end;
  return made;
}

}  // namespace

std::vector<int> ZYLTopCopyFacesOnTheirSurfaces(ZYLGeoFactory* factory, ZYLTopBrepBuilder& builder,
                                                const std::vector<ZYLCell*>& faces, const char* name) {
  std::map<ZYLPCurve*, ZYLPCurve*> copyOf;
  std::map<ZYLCXVertex*, int> vertexOf;
  std::map<ZYLCXEdge*, int> edgeOf;
  const auto vertex = [&](ZYLCXVertex* source) {
    auto [it, added] = vertexOf.try_emplace(source, 0);
    if (added) {
      ZYLMathPoint point;
      source->EstimateCenter(point);
      it->second = builder.AddVertex(point);
    }
    return it->second;
  };
  std::vector<int> made;
  for (ZYLCell* source : faces) {
    auto* cx = dynamic_cast<ZYLCXFace*>(source->GetImpl());
    if (!cx) ZYLTopOpBadInput(name, "a face that is no topological face");
    short sense = 1;
    ZYLSurface* surface = cx->GetSurface(&sense);
    if (!surface) ZYLTopOpBadInput(name, "a face without surface");
    const short faceSense = sense == -1 ? -1 : 1;
    const int face = builder.AddFace(surface, 0, 0, faceSense);
    made.push_back(face);
    const Closure closure(surface);
    std::vector<std::pair<short, std::vector<std::pair<int, short>>>> loops;
    const ZYLCXLocatedDomains& domains = cx->GetDomainsOrNone();
    // The uses of each edge on the face (two: a seam).
    std::map<ZYLCXEdge*, int> usesOf;
    for (int32_t k = 0; k < domains.Size(); ++k)
      if (ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr)
        for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank)
          if (ZYLCXCell* cell = loop->GetCell(rank, nullptr); cell && cell->CastToEdge()) ++usesOf[cell->CastToEdge()];
    // The p-curve made for an edge's first use on the face without one: a
    // seam's second use takes a copy of it.
    std::map<ZYLCXEdge*, MadeUse> madeFor;
    for (int32_t k = 0; k < domains.Size(); ++k) {
      ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr;
      if (!loop) continue;
      // The loop's turn in the surface's parameters.
      const short orientation = static_cast<short>(faceSense * (loop->GetLocation() == -1 ? -1 : 1));
      std::vector<std::pair<int, short>> uses;
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short side = 0;
        ZYLCXCell* cell = loop->GetCell(rank, &side);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge || (side != 1 && side != -1)) ZYLTopOpBadInput(name, "a loop use that is no edge");
        short orientationOnFace = 2;
        ZYLCrvParam low, high;
        ZYLPCurve* pcurve = edge->GetGeometryOnFace(cx, side, &orientationOnFace, &low, &high);
        // The parameters at the edge's start and end vertices.
        double start = low.GetParam(), end = high.GetParam();
        // The copy's own p-curve: the source's stays with its edge, which
        // may be frozen; a use without one gets one made, the copy's own.
        ZYLPCurve* copy = nullptr;
        if (!pcurve) {
          auto [first, added] = madeFor.try_emplace(edge);
          if (added) first->second = MakeUse(factory, surface, edge, name);
          MadeUse use = first->second;
          if (!added) use.curve = ZYLCreatePCurveToExport(first->second.curve, surface, factory);
          PlaceOnClosedSurface(closure, use, side, orientation, usesOf[edge] == 2, name);
          copy = use.curve, start = use.start, end = use.end;
        } else if (edge->GetStartVertex() != edge->GetEndVertex()) {
          ZYLMathPoint from;
          edge->GetStartVertex()->EstimateCenter(from);
          if (pcurve->Eval(ZYLCrvParam(start)).DistanceTo(from) > pcurve->Eval(ZYLCrvParam(end)).DistanceTo(from))
            std::swap(start, end);
        } else if ((orientationOnFace == 1) != (start < end)) {
          std::swap(start, end);
        }
        auto [it, added] = edgeOf.try_emplace(edge, 0);
        if (added) it->second = builder.AddEdge(vertex(edge->GetStartVertex()), vertex(edge->GetEndVertex()));
        if (!copy) {
          ZYLPCurve*& copied = copyOf[pcurve];
          if (!copied) copied = ZYLCreatePCurveToExport(pcurve, surface, factory);
          copy = copied;
        }
        builder.AddUse(it->second, {face, side, copy, start, end});
        uses.emplace_back(it->second, side);
      }
      loops.emplace_back(loop->GetLocation(), std::move(uses));
    }
    // The outer loop first.
    std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& loop : loops) builder.AddLoop(face, std::move(loop.second));
  }
  return made;
}

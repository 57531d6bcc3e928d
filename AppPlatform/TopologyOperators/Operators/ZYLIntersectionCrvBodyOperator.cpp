#include "ZYLIntersectionCrvBodyOperator.h"

#include <algorithm>
#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPCurveProjection.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* IntersectionCrvBodyOperatorName = "ZYLDynCreateIntersectionCrvBody";
constexpr int SamplesPerTurn = 64;

using Polygon = std::vector<ZYLSurParam>;

// The p-curve of the edge curve on the surface (null when it has none).
ZYLPCurve* IntersectionCrvBodyPCurveOn(ZYLEdgeCurve* curve, ZYLSurface* surface) {
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i)
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i)); pcurve && pcurve->GetSurface() == surface)
      return pcurve;
  return nullptr;
}

// The surface's limits widened by a part of their span on each bounded
// side, so that a face's edge along them projects whole.
ZYLSurLimits Widened(const ZYLSurLimits& limits) {
  constexpr double share = 0.01;
  double lu = 0, hu = 0, lv = 0, hv = 0;
  limits.GetExtremities(lu, hu, lv, hv);
  const auto widen = [](double& low, double& high) {
    if (!std::isfinite(low) || !std::isfinite(high) || std::fabs(high - low) >= ZYLGeoInfinite) return;
    const double margin = share * (high - low);
    low -= margin, high += margin;
  };
  widen(lu, hu);
  widen(lv, hv);
  return ZYLSurLimits(lu, lv, hu, hv);
}

// The points of edge from its start vertex to its end, in the surface's
// parameters: through the edge's p-curve on the surface, else by
// projection of its curve (a plane's points one by one; on another
// surface the p-curve projected, ZYLTopPCurveProjection.h).
std::vector<ZYLSurParam> EdgePoints(ZYLGeoFactory* factory, ZYLCXEdge* edge, ZYLSurface* surface) {
  short orientation = 1;
  ZYLEdgeCurve* curve = edge->GetCurve(&orientation);
  if (!curve) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "an edge without curve");
  ZYLCrvParam p0, p1;
  edge->GetVerticesParamsOnEdgeCurve(&p0, &p1);
  ZYLPCurve* pcurve = IntersectionCrvBodyPCurveOn(curve, surface);
  auto* plane = dynamic_cast<ZYLPlane*>(surface);
  ZYLTopPCurveImage image;
  const auto projected = [&](double t) {
    if (!image.curve)
      image = ZYLTopProjectPCurve(factory, curve, p0.GetParam(), p1.GetParam(), surface, Widened(surface->GetLimits()),
                                  IntersectionCrvBodyOperatorName);
    const double s = (t - p0.GetParam()) / (p1.GetParam() - p0.GetParam());
    ZYLSurParam uv;
    image.curve->EvalParam(ZYLCrvParam(image.start + (image.end - image.start) * s), uv);
    return uv;
  };
  ZYLCurve* component = pcurve ? pcurve : curve->GetCurve(1);
  int samples = 1;
  if (component && !dynamic_cast<ZYLLine*>(component) && !dynamic_cast<ZYLPLine*>(component)) {
    const double span = std::fabs(p1.GetParam() - p0.GetParam());
    samples = std::max(4, static_cast<int>(std::ceil(span / ZYL2PI * SamplesPerTurn)));
  }
  std::vector<ZYLSurParam> points;
  for (int k = 0; k <= samples; ++k) {
    const ZYLCrvParam t(p0.GetParam() + (p1.GetParam() - p0.GetParam()) * k / samples);
    ZYLCrvParam onPCurve;
    if (pcurve && curve->GetParamOnCurve(t, pcurve, onPCurve)) {
      ZYLSurParam uv;
      pcurve->EvalParam(onPCurve, uv);
      points.push_back(uv);
    } else if (plane) {
      points.push_back(plane->Project(curve->Eval(t)));
    } else {
      points.push_back(projected(t.GetParam()));
    }
  }
  return points;
}

// The loop's boundary as a closed polygon, edges chained by their vertices.
Polygon LoopPolygon(ZYLGeoFactory* factory, ZYLCXEdgeDomain* loop, ZYLSurface* surface) {
  std::vector<ZYLCXEdge*> edges;
  // The ring from its first use (walked, not searched by rank).
  if (ZYLSubdBoundingEdge* first = loop->GetFirstEdge()) {
    ZYLSubdBoundingEdge* use = first;
    do {
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass())) edges.push_back(edge);
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
  }
  Polygon polygon;
  ZYLCXVertex* previous = nullptr;
  for (size_t k = 0; k < edges.size(); ++k) {
    ZYLCXEdge* edge = edges[k];
    bool forward = true;
    if (k == 0 && edges.size() > 1) {
      ZYLCXEdge* next = edges[1];
      forward = edge->GetEndVertex() == next->GetStartVertex() || edge->GetEndVertex() == next->GetEndVertex();
    } else if (k > 0) {
      forward = edge->GetStartVertex() == previous;
    }
    std::vector<ZYLSurParam> points = EdgePoints(factory, edge, surface);
    if (!forward) std::reverse(points.begin(), points.end());
    previous = forward ? edge->GetEndVertex() : edge->GetStartVertex();
    polygon.insert(polygon.end(), points.begin(), points.end() - 1);
  }
  return polygon;
}

double DistanceToSegment(const ZYLSurParam& p, const ZYLSurParam& a, const ZYLSurParam& b) {
  const double ax = b.GetParamU() - a.GetParamU(), ay = b.GetParamV() - a.GetParamV();
  const double px = p.GetParamU() - a.GetParamU(), py = p.GetParamV() - a.GetParamV();
  const double len2 = ax * ax + ay * ay;
  const double s = len2 > 0 ? std::clamp((px * ax + py * ay) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - s * ax, py - s * ay);
}

// 1 inside, 0 on the boundary (within tolerance), -1 outside.
int Position(const Polygon& polygon, const ZYLSurParam& p, double tolerance) {
  const size_t n = polygon.size();
  int winding = 0;
  for (size_t i = 0; i < n; ++i) {
    const ZYLSurParam& a = polygon[i];
    const ZYLSurParam& b = polygon[(i + 1) % n];
    if (DistanceToSegment(p, a, b) <= tolerance) return 0;
    const double cross = (b.GetParamU() - a.GetParamU()) * (p.GetParamV() - a.GetParamV()) -
                         (p.GetParamU() - a.GetParamU()) * (b.GetParamV() - a.GetParamV());
    if (a.GetParamV() <= p.GetParamV()) {
      if (b.GetParamV() > p.GetParamV() && cross > 0) ++winding;
    } else if (b.GetParamV() <= p.GetParamV() && cross < 0) {
      --winding;
    }
  }
  return winding != 0 ? 1 : -1;
}

}  // namespace

ZYLIntersectionCrvBodyOperator::ZYLIntersectionCrvBodyOperator(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                               ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _curve(iCurve), _body(iBody) {
  if (!iCurve) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "no curve");
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "no body");
}

int ZYLIntersectionCrvBodyOperator::Run() {
  _points.clear();
  _current = -1;
  ZYLGeoFactory* factory = GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLTopOpConverting([&] {
    // The p-curves projected for edges without one on their face's
    // surface are dropped with the scope.
    ZYLTopResultScope scratch(factory);
    auto* body = dynamic_cast<ZYLCXBody*>(_body->GetImpl());
    ZYLListPtr<ZYLKRNObject> links;
    _body->GetAllLinks(links);
    std::vector<Hit> hits;
    for (int i = 1; i <= links.Size(); ++i) {
      auto* face = dynamic_cast<ZYLCXFace*>(links[i]);
      if (!face) continue;
      short orientation = 1;
      ZYLSurface* surface = face->GetSurface(&orientation);
      if (!surface) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "a face without surface");
      std::vector<std::pair<Polygon, short>> loops;
      const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
      for (int32_t d = 0; d < domains.Size(); ++d) {
        ZYLCXDomain* domain = nullptr;
        short location = 0;
        domains.Access(d, domain, location);
        if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain); loop && loop->IsLoop())
          loops.emplace_back(LoopPolygon(factory, loop, surface), location);
      }
      ZYLIntersectionCrvSur meet(factory, _curve, surface, 1);
      meet.Run();
      meet.BeginningPoint();
      while (meet.NextPoint()) {
        ZYLCrvParam t;
        ZYLSurParam uv;
        meet.GetParams(t, uv);
        bool inOuter = false, inHole = false;
        const double uvTolerance = surface->ComputeParamTolerance(uv, tolerance);
        for (const auto& [polygon, location] : loops) {
          const int position = Position(polygon, uv, uvTolerance);
          if (location == -1 ? position == 1 : position >= 0) (location == -1 ? inHole : inOuter) = true;
        }
        if (inOuter && !inHole) hits.push_back({t.GetParam(), _curve->Eval(t), face->GetCellInterface()});
      }
    }
    (void)body;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    for (const Hit& hit : hits)
      if (_points.empty() || (hit.point - _points.back().point).Norm() > tolerance) _points.push_back(hit);
  });
  return 0;
}

int ZYLIntersectionCrvBodyOperator::NextPoint() {
  if (_current + 1 >= static_cast<int>(_points.size())) {
    _current = static_cast<int>(_points.size());
    return 0;
  }
  ++_current;
  return 1;
}

const ZYLIntersectionCrvBodyOperator::Hit& ZYLIntersectionCrvBodyOperator::Current() const {
  if (_current < 0 || _current >= static_cast<int>(_points.size()))
    ZYLTopOpRaiseIn(ZYLTopOpInError::NotRun, IntersectionCrvBodyOperatorName, "", __FILE__, __LINE__);
  return _points[_current];
}

double ZYLIntersectionCrvBodyOperator::GetParam() const { return Current().t; }
ZYLMathPoint ZYLIntersectionCrvBodyOperator::GetPoint() const { return Current().point; }
ZYLCell* ZYLIntersectionCrvBodyOperator::GetFace() const { return Current().face; }

ZYLIntersectionCrvBodyOperator* ZYLDynCreateIntersectionCrvBody(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                                ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLIntersectionCrvBodyOperator(iFactory, iCurve, iBody, iJournal);
}

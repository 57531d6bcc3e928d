#include "ZYLTopFaceLoops.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSubdEdge.h"
#include "ZYLSurface.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPCurveProjection.h"

namespace {

constexpr int SamplesPerTurn = 64;

using Polygon = ZYLTopFaceLoops::Polygon;

// The p-curve of the edge curve on the surface (null when it has none).
ZYLPCurve* PCurveOn(ZYLEdgeCurve* curve, ZYLSurface* surface) {
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i)
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i)); pcurve && pcurve->GetSurface() == surface)
      return pcurve;
  return nullptr;
}

// The points of edge from its start vertex to its end, in the surface's
// parameters: through the p-curve of the edge's use on the face (side: a
// seam's two uses have one each), else its p-curve on the surface, else by
// projection of its curve (a plane's points one by one; on another
// surface the p-curve projected, ZYLTopPCurveProjection.h).
std::vector<ZYLSurParam> EdgePoints(ZYLGeoFactory* factory, ZYLCXFace* face, ZYLCXEdge* edge, short side,
                                    ZYLSurface* surface, const char* iName) {
  short orientation = 1;
  ZYLEdgeCurve* curve = edge->GetCurve(&orientation);
  if (!curve) ZYLTopOpBadInput(iName, "an edge without curve");
  ZYLCrvParam p0, p1;
  edge->GetVerticesParamsOnEdgeCurve(&p0, &p1);
  short sense = 2;
  ZYLCrvParam low, high;
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, side, &sense, &low, &high);
  if (!pcurve || pcurve->GetSurface() != surface) pcurve = PCurveOn(curve, surface);
  auto* plane = dynamic_cast<ZYLPlane*>(surface);
  ZYLTopPCurveImage image;
  const auto projected = [&](double t) {
    if (!image.curve)
      image = ZYLTopProjectPCurve(factory, curve, p0.GetParam(), p1.GetParam(), surface, ZYLTopWidenedLimits(surface->GetLimits()),
                                  iName);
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

// The loop's boundary as a closed polygon, each use run the way the loop
// runs it (its orientation in the loop; edges chained by their vertices
// where a use's orientation is unset).
Polygon LoopPolygon(ZYLGeoFactory* factory, ZYLCXFace* face, ZYLCXEdgeDomain* loop, ZYLSurface* surface,
                    const char* iName) {
  std::vector<std::pair<ZYLCXEdge*, short>> uses;
  // The ring from its first use (walked, not searched by rank).
  if (ZYLSubdBoundingEdge* first = loop->GetFirstEdge()) {
    ZYLSubdBoundingEdge* use = first;
    do {
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass())) uses.emplace_back(edge, use->GetOriVsEdgeDomain());
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
  }
  // Along a direction where the surface's limits close, each edge's
  // points go by whole periods to start where the one before ended (an
  // edge without p-curve projects onto one turn whichever side of a seam
  // it bounds); a seam's second use left on its first one's line (past a
  // pole the way on is free) goes a period across, within the limits.
  double lu = 0, hu = 0, lv = 0, hv = 0;
  surface->GetLimits().GetExtremities(lu, hu, lv, hv);
  const double periodU = surface->IsClosedU() ? hu - lu : 0, periodV = surface->IsClosedV() ? hv - lv : 0;
  const auto turns = [](double from, double to, double period) {
    return period > 0 ? period * std::round((to - from) / period) : 0.0;
  };
  std::map<ZYLCXEdge*, ZYLSurParam> firstStart;  // each edge's first use's first point
  Polygon polygon;
  ZYLCXVertex* previous = nullptr;
  ZYLSurParam previousEnd;
  for (size_t k = 0; k < uses.size(); ++k) {
    const auto [edge, side] = uses[k];
    bool forward = side == 1;
    if (side != 1 && side != -1) {
      if (k == 0 && uses.size() > 1) {
        ZYLCXEdge* next = uses[1].first;
        forward = edge->GetEndVertex() == next->GetStartVertex() || edge->GetEndVertex() == next->GetEndVertex();
      } else {
        forward = k == 0 || edge->GetStartVertex() == previous;
      }
    }
    std::vector<ZYLSurParam> points = EdgePoints(factory, face, edge, forward ? 1 : -1, surface, iName);
    if (!forward) std::reverse(points.begin(), points.end());
    if (periodU > 0 || periodV > 0) {
      double du = 0, dv = 0;
      if (k > 0) {
        du = turns(points.front().GetParamU(), previousEnd.GetParamU(), periodU);
        dv = turns(points.front().GetParamV(), previousEnd.GetParamV(), periodV);
      }
      // A seam's second use on its first one's line (a constant u, or v):
      // a period across, to the other end of the limits.
      if (auto twin = firstStart.find(edge); twin != firstStart.end()) {
        const auto onLine = [](double a0, double a1, double at, double period) {
          return period > 0 && std::fabs(a1 - a0) < period / 4 && std::fabs(at - a0) < period / 4;
        };
        const ZYLSurParam& a = points.front();
        const ZYLSurParam& b = points.back();
        const double tu = twin->second.GetParamU(), tv = twin->second.GetParamV();
        if (onLine(a.GetParamU() + du, b.GetParamU() + du, tu, periodU))
          du += tu + periodU <= hu + periodU / 4 ? periodU : -periodU;
        else if (onLine(a.GetParamV() + dv, b.GetParamV() + dv, tv, periodV))
          dv += tv + periodV <= hv + periodV / 4 ? periodV : -periodV;
      }
      for (ZYLSurParam& point : points) point = ZYLSurParam(point.GetParamU() + du, point.GetParamV() + dv);
    }
    firstStart.try_emplace(edge, points.front());
    previous = forward ? edge->GetEndVertex() : edge->GetStartVertex();
    previousEnd = points.back();
    polygon.insert(polygon.end(), points.begin(), points.end() - 1);
  }
  // The whole loop by whole periods to where the limits start.
  if (!polygon.empty() && (periodU > 0 || periodV > 0)) {
    double minU = polygon.front().GetParamU(), minV = polygon.front().GetParamV();
    for (const ZYLSurParam& point : polygon)
      minU = std::min(minU, point.GetParamU()), minV = std::min(minV, point.GetParamV());
    const double du = turns(minU, lu, periodU), dv = turns(minV, lv, periodV);
    for (ZYLSurParam& point : polygon) point = ZYLSurParam(point.GetParamU() + du, point.GetParamV() + dv);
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

// The period along u (iAlongV false) or v of a surface closed that way
// (its greatest limits one turn), else 0.
double PeriodOf(const ZYLSurface* surface, bool iAlongV) {
  ZYLSurLimits max;
  surface->GetMaxLimits(max);
  double lu = 0, hu = 0, lv = 0, hv = 0;
  max.GetExtremities(lu, hu, lv, hv);
  const double span = iAlongV ? hv - lv : hu - lu;
  return std::fabs(span - ZYL2PI) <= 1e-9 ? ZYL2PI : 0.0;
}

// A loop that runs once round a closed surface's period (a circle about a
// sphere's pole, without seam edges): its points laid end to end along
// that parameter, closed on the loop's left (the face's side) out beyond
// every point, so that it bounds the face's side within one period from
// oBase; false (the polygon untouched) for a loop that does not.
bool WrapAround(Polygon& ioPolygon, double iPeriod, bool iAlongV, double& oBase) {
  const size_t n = ioPolygon.size();
  if (n < 2 || !(iPeriod > 0)) return false;
  const auto along = [&](const ZYLSurParam& p) { return iAlongV ? p.GetParamV() : p.GetParamU(); };
  const auto across = [&](const ZYLSurParam& p) { return iAlongV ? p.GetParamU() : p.GetParamV(); };
  const auto make = [&](double a, double c) { return iAlongV ? ZYLSurParam(c, a) : ZYLSurParam(a, c); };
  std::vector<double> laid{along(ioPolygon[0])};
  for (size_t k = 1; k < n; ++k)
    laid.push_back(laid.back() + std::remainder(along(ioPolygon[k]) - along(ioPolygon[k - 1]), iPeriod));
  const double total = laid.back() + std::remainder(along(ioPolygon[0]) - along(ioPolygon[n - 1]), iPeriod) - laid[0];
  if (std::fabs(std::fabs(total) - iPeriod) > 1e-6 * iPeriod) return false;
  double low = ZYLGeoInfinite, high = -ZYLGeoInfinite;
  for (const ZYLSurParam& p : ioPolygon) low = std::min(low, across(p)), high = std::max(high, across(p));
  // Left of a run along u is up in v; left of a run along v is down in u.
  const bool up = (total > 0) != iAlongV;
  const double far = up ? high + (high - low) + 1 : low - (high - low) - 1;
  Polygon laidOut;
  for (size_t k = 0; k < n; ++k) laidOut.push_back(make(laid[k], across(ioPolygon[k])));
  laidOut.push_back(make(laid[0] + total, across(ioPolygon[0])));
  laidOut.push_back(make(laid[0] + total, far));
  laidOut.push_back(make(laid[0], far));
  ioPolygon = std::move(laidOut);
  oBase = std::min(laid[0], laid[0] + total);
  return true;
}

}  // namespace

ZYLSurLimits ZYLTopWidenedLimits(const ZYLSurLimits& limits) {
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

ZYLTopFaceLoops::ZYLTopFaceLoops(ZYLGeoFactory* iFactory, ZYLCXFace* iFace, const char* iName) {
  _surface = iFace ? iFace->GetSurface(nullptr) : nullptr;
  if (!_surface) ZYLTopOpBadInput(iName, "a face without surface");
  const ZYLCXLocatedDomains& domains = iFace->GetDomainsOrNone();
  for (int32_t d = 0; d < domains.Size(); ++d) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(d, domain, location);
    auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain);
    if (!loop || !loop->IsLoop()) continue;
    Polygon polygon = LoopPolygon(iFactory, iFace, loop, _surface, iName);
    // A loop round the surface's period bounds the face on one side.
    Wrap wrap;
    for (const bool alongV : {false, true}) {
      const double period = PeriodOf(_surface, alongV);
      if (WrapAround(polygon, period, alongV, wrap.base)) {
        wrap.period = period, wrap.alongV = alongV;
        break;
      }
    }
    if (wrap.period > 0) {
      _wraps.emplace_back(std::move(polygon), wrap);
    } else {
      _loops.emplace_back(std::move(polygon), location);
    }
  }
}

bool ZYLTopFaceLoops::Holds(const ZYLSurParam& iUV, double iTolerance) const {
  bool inOuter = false, inHole = false;
  for (const auto& [polygon, location] : _loops) {
    const int position = Position(polygon, iUV, iTolerance);
    if (location == -1 ? position == 1 : position >= 0) (location == -1 ? inHole : inOuter) = true;
  }
  // Loops round the period: the face lies on each one's side, the point
  // taken into that loop's period.
  for (const auto& [polygon, wrap] : _wraps) {
    const double at = wrap.alongV ? iUV.GetParamV() : iUV.GetParamU();
    const double moved = wrap.base + (at - wrap.base) - std::floor((at - wrap.base) / wrap.period) * wrap.period;
    const ZYLSurParam uv = wrap.alongV ? ZYLSurParam(iUV.GetParamU(), moved) : ZYLSurParam(moved, iUV.GetParamV());
    if (Position(polygon, uv, iTolerance) < 0) return false;
  }
  return (inOuter || (_loops.empty() && !_wraps.empty())) && !inHole;
}

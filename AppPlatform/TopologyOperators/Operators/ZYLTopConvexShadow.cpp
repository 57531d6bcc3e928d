#include "ZYLTopConvexShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLElementarySurface.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopArcChain.h"
#include "ZYLTopFaceLoops.h"
#include "ZYLTopResultScope.h"

namespace {

// Samples along each edge, across each curved face's rectangle, and of
// the directions across the view.
constexpr int ConvexEdgeSamples = 64;
constexpr int ConvexFaceSamples = 24;
constexpr int ConvexTurnSamples = 1024;
// Golden-section steps refining a support, coordinate rounds on faces.
constexpr int ConvexGoldenSteps = 48;
constexpr int ConvexFaceRounds = 3;
// Halvings of a direction interval telling a jump of the support (a
// straight piece) from its steady motion, and finding where it rests.
constexpr int ConvexHalvings = 52;
// Share of the resolution within which the support rests at a corner.
constexpr double ConvexRestShare = 1e-3;
// Share of a turn within which a parameter's range is a whole turn.
constexpr double ConvexTurnShare = 1e-9;
// Relative gain by which a support candidate beats the one found first.
constexpr double ConvexTie = 1e-12;

ZYLMathVector ConvexUnit(const ZYLMathVector& v) { return v / v.Norm(); }

// The greatest of f over [a, b] by golden sections, and its place.
template <class F>
double ConvexGoldenMax(const F& f, double a, double b, double& oValue) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double c = b - (b - a) * ratio, d = a + (b - a) * ratio, fc = f(c), fd = f(d);
  for (int i = 0; i < ConvexGoldenSteps; ++i) {
    if (fc > fd) {
      b = d, d = c, fd = fc, c = b - (b - a) * ratio, fc = f(c);
    } else {
      a = c, c = d, fc = fd, d = a + (b - a) * ratio, fd = f(d);
    }
  }
  const double t = (a + b) / 2;
  oValue = f(t);
  return t;
}

struct ConvexEdge {
  ZYLEdgeCurve* curve = nullptr;
  std::vector<double> at;
  std::vector<ZYLMathPoint> points;
};

struct ConvexFace {
  ZYLSurface* surface = nullptr;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  // A whole turn along a parameter: its search runs on across the seam.
  bool wholeU = false, wholeV = false;
  std::vector<ZYLMathPoint> points;  // the grid, row by row of v
  // A face that is not the whole rectangle of its parameters: its loops,
  // and which of the grid's points it holds (the others are not the body's).
  std::shared_ptr<const ZYLTopFaceLoops> loops;
  std::vector<bool> held;
  double resolution = 0;
  bool Holds(double iU, double iV) const {
    const ZYLSurParam uv(iU, iV);
    return !loops || loops->Holds(uv, surface->ComputeParamTolerance(uv, resolution));
  }
  ZYLMathPoint Eval(int i, int j) const {
    return surface->EvalPointAt(u0 + (u1 - u0) * i / ConvexFaceSamples, v0 + (v1 - v0) * j / ConvexFaceSamples);
  }
};

// A tangent plane of the body's boundary.
struct ConvexTangent {
  ZYLMathPoint point;
  ZYLMathVector normal;
};

class ConvexSupport {
 public:
  std::vector<ConvexEdge> edges;
  std::vector<ConvexFace> faces;

  // The body's farthest point along w.
  ZYLMathPoint At(const ZYLMathVector& w) const {
    ZYLMathPoint best;
    double most = -ZYLGeoInfinite;
    const auto offer = [&](const ZYLMathPoint& p, double value) {
      if (Beats(value, most)) most = value, best = p;
    };
    for (const ConvexEdge& edge : edges) {
      size_t k = 0;
      for (size_t i = 1; i < edge.points.size(); ++i)
        if (Beats(Along(edge.points[i], w), Along(edge.points[k], w))) k = i;
      offer(edge.points[k], Along(edge.points[k], w));
      if (!edge.curve) continue;  // a point
      const double a = edge.at[k ? k - 1 : 0], b = edge.at[std::min(k + 1, edge.at.size() - 1)];
      double value = 0;
      const double t = ConvexGoldenMax([&](double iT) { return Along(edge.curve->Eval(ZYLCrvParam(iT)), w); }, a, b,
                                       value);
      offer(edge.curve->Eval(ZYLCrvParam(t)), value);
    }
    for (const ConvexFace& face : faces) {
      // Of the points the face holds (its edges bound the rest).
      size_t k = face.points.size();
      for (size_t i = 0; i < face.points.size(); ++i)
        if (face.held[i] && (k == face.points.size() || Beats(Along(face.points[i], w), Along(face.points[k], w)))) k = i;
      if (k == face.points.size()) continue;
      offer(face.points[k], Along(face.points[k], w));
      const int n = ConvexFaceSamples + 1;
      const int i = static_cast<int>(k) % n, j = static_cast<int>(k) / n;
      const double du = (face.u1 - face.u0) / ConvexFaceSamples, dv = (face.v1 - face.v0) / ConvexFaceSamples;
      double u = face.u0 + du * i, v = face.v0 + dv * j, value = 0;
      for (int round = 0; round < ConvexFaceRounds; ++round) {
        u = ConvexGoldenMax([&](double iU) { return Along(face.surface->EvalPointAt(iU, v), w); },
                            face.wholeU ? u - du : std::max(face.u0, u - du),
                            face.wholeU ? u + du : std::min(face.u1, u + du), value);
        v = ConvexGoldenMax([&](double iV) { return Along(face.surface->EvalPointAt(u, iV), w); },
                            face.wholeV ? v - dv : std::max(face.v0, v - dv),
                            face.wholeV ? v + dv : std::min(face.v1, v + dv), value);
      }
      // Refined off the face: its edges' supports hold the greatest.
      if (face.Holds(u, v)) offer(face.surface->EvalPointAt(u, v), value);
    }
    return best;
  }

 private:
  // Ties keep the first (an edge or a face across w would otherwise move
  // its support back and forth along it).
  static bool Beats(double iValue, double iMost) { return iValue > iMost + ConvexTie * (1 + std::fabs(iMost)); }
  static double Along(const ZYLMathPoint& p, const ZYLMathVector& w) { return (p - ZYLMathPoint(0, 0, 0)) * w; }
};

// The body's edges and curved faces as the support reads them, the
// tangent planes and points of the convexity check; false for a face the
// support cannot bound.
bool ConvexRead(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iResolution, const char* iName,
                ConvexSupport& oSupport, std::vector<ConvexTangent>& oTangents, std::vector<ZYLMathPoint>& oPoints) {
  auto* body = iBody ? dynamic_cast<ZYLCXBody*>(iBody->GetImpl()) : nullptr;
  if (!body) return false;
  ZYLListPtrZYLIKRNObject links;
  body->GetAllLinks(links);
  for (ZYLKRNObject* link : links) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(link);
    ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
    if (!curve) continue;
    ZYLCrvParam t0, t1;
    edge->GetVerticesParamsOnEdgeCurve(&t0, &t1);
    ConvexEdge one;
    one.curve = curve;
    for (int i = 0; i <= ConvexEdgeSamples; ++i) {
      one.at.push_back(t0.GetParam() + (t1.GetParam() - t0.GetParam()) * i / ConvexEdgeSamples);
      one.points.push_back(curve->Eval(ZYLCrvParam(one.at.back())));
    }
    oPoints.insert(oPoints.end(), one.points.begin(), one.points.end());
    oSupport.edges.push_back(std::move(one));
  }
  if (oSupport.edges.empty()) return false;
  const std::vector<std::pair<ZYLCell*, short>> cells = ZYLTopProfile::FacesOf(iBody, "");
  if (cells.empty() || cells.size() > static_cast<size_t>(ZYLTopConvexFaceLimit)) return false;
  for (const auto& entry : cells) {
    ZYLCell* cell = entry.first;
    short orientation = 1;
    auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    ZYLSurface* surface = face ? face->GetSurface(&orientation) : nullptr;
    if (!surface) return false;
    if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) {
      const std::vector<std::vector<ZYLMathPoint>> loops = ZYLTopProfile::FaceLoopPoints(cell);
      if (loops.empty() || loops.front().empty()) return false;
      oTangents.push_back(
          {loops.front().front(), ConvexUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection())});
      continue;
    }
    const ZYLSurLimits* box = face->Get2DBoundingBox();
    if (!box) return false;
    ConvexFace one;
    one.surface = surface;
    box->GetExtremities(one.u0, one.u1, one.v0, one.v1);
    one.wholeU = one.u1 - one.u0 >= ZYL2PI - ConvexTurnShare * ZYL2PI;
    one.wholeV = one.v1 - one.v0 >= ZYL2PI - ConvexTurnShare * ZYL2PI;
    one.resolution = iResolution;
    // A face other than the whole rectangle of its parameters counts its
    // points only within its loops.
    const double rectangle = (one.u1 - one.u0) * (one.v1 - one.v0);
    if (!(rectangle > 0)) return false;
    if (std::fabs(std::fabs(face->CalcArea()) - rectangle) > 1e-9 * rectangle)
      one.loops = std::make_shared<const ZYLTopFaceLoops>(iFactory, face, iName);
    for (int j = 0; j <= ConvexFaceSamples; ++j)
      for (int i = 0; i <= ConvexFaceSamples; ++i) {
        const double u = one.u0 + (one.u1 - one.u0) * i / ConvexFaceSamples;
        const double v = one.v0 + (one.v1 - one.v0) * j / ConvexFaceSamples;
        one.points.push_back(one.Eval(i, j));
        one.held.push_back(one.Holds(u, v));
        if (!one.held.back()) continue;
        ZYLMathVector du, dv;
        surface->EvalFirstDerivAt(u, v, du, dv);
        const ZYLMathVector n = du ^ dv;
        if (n.Norm() > iResolution * iResolution) oTangents.push_back({one.points.back(), ConvexUnit(n)});
      }
    // A cylinder reaches farthest along its edges (along a direction
    // across its axis, along a whole generator ending on them), a cone
    // there or at its apex; any other surface's points count only where
    // the face is its whole rectangle.
    if (dynamic_cast<ZYLCylinder*>(surface)) continue;
    if (auto* cone = dynamic_cast<ZYLCone*>(surface)) {
      const double apex = -cone->GetRadius() / (cone->GetAxis().Norm() * std::tan(cone->GetHalfAngle()));
      if (apex >= one.v0 - iResolution && apex <= one.v1 + iResolution) {
        ConvexEdge point;
        point.curve = nullptr;
        point.points.push_back(surface->EvalPointAt(one.u0, apex));
        oSupport.edges.push_back(std::move(point));
      }
      continue;
    }
    for (size_t k = 0; k < one.points.size(); ++k)
      if (one.held[k]) oPoints.push_back(one.points[k]);
    oSupport.faces.push_back(std::move(one));
  }
  return true;
}

}  // namespace

bool ZYLTopConvexShadow(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathVector& iDirection,
                        const ZYLMathPoint& iOrigin, double iResolution, double iTolerance, const char* iName,
                        ZYLTopProfile& oShadow) {
  // The p-curves projected to read faces' loops are dropped with it.
  const ZYLTopResultScope scratch(iFactory);
  ConvexSupport support;
  std::vector<ConvexTangent> tangents;
  std::vector<ZYLMathPoint> points;
  if (!ConvexRead(iFactory, iBody, iResolution, iName, support, tangents, points)) return false;
  // Convex: each tangent plane has the body on one side (the faces'
  // senses need not say which).
  for (const ConvexTangent& tangent : tangents) {
    double low = 0, high = 0;
    for (const ZYLMathPoint& p : points) {
      const double off = (p - tangent.point) * tangent.normal;
      low = std::min(low, off), high = std::max(high, off);
    }
    if (low < -iResolution && high > iResolution) return false;
  }

  const ZYLMathVector& d = iDirection;
  const ZYLMathVector e1 = ConvexUnit(std::fabs(d.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ d : ZYLMathVector(0, 1, 0) ^ d);
  const ZYLMathVector e2 = d ^ e1;
  // The support along the direction at angle iPhi anticlockwise about d,
  // seen in the plane through the origin.
  const auto seenAt = [&](double iPhi) {
    const ZYLMathPoint p = support.At(e1 * std::cos(iPhi) + e2 * std::sin(iPhi));
    return p - d * ((p - iOrigin) * d);
  };
  const double rest = iResolution * ConvexRestShare;
  const auto same = [&](const ZYLMathPoint& a, const ZYLMathPoint& b) { return (a - b).Norm() <= rest; };

  std::vector<double> phis;
  std::vector<ZYLMathPoint> at;
  for (int k = 0; k <= ConvexTurnSamples; ++k) {
    phis.push_back(ZYL2PI * k / ConvexTurnSamples);
    at.push_back(k < ConvexTurnSamples ? seenAt(phis.back()) : at.front());
  }
  // The jumps: intervals over which the support leaves one place for
  // another however they are halved (a straight piece of the outline).
  struct Jump {
    double from, to;
    ZYLMathPoint start, end;  // the support at from and at to
  };
  std::vector<Jump> jumps;
  for (int k = 0; k < ConvexTurnSamples; ++k) {
    double a = phis[k], b = phis[k + 1];
    ZYLMathPoint sa = at[k], sb = at[k + 1];
    bool jump = (sa - sb).Norm() > iResolution / 4;
    for (int step = 0; step < ConvexHalvings && jump; ++step) {
      const double m = (a + b) / 2;
      const ZYLMathPoint sm = seenAt(m);
      if ((sm - sa).Norm() >= (sb - sm).Norm()) {
        b = m, sb = sm;
      } else {
        a = m, sa = sm;
      }
      jump = (sa - sb).Norm() > iResolution / 4;
    }
    if (jump) jumps.push_back({a, b, sa, sb});
  }

  ZYLTopProfile::Region region;
  ZYLTopProfile::Contour& contour = region.outer;
  // A corner whose piece from the last would be shorter than the
  // resolution replaces it.
  const auto push = [&](const ZYLTopProfile::Corner& iCorner) {
    if (!contour.empty() && (contour.back().point - iCorner.point).Norm() <= iResolution) contour.pop_back();
    contour.push_back(iCorner);
  };
  // The outline over [iFrom, iTo], along which the support moves without
  // jumps from iStart to iEnd: its motions followed by arcs, its rests at
  // corners skipped. The ends are the supports found there: a jump's
  // directions are as close as the numbers go, and a direction a turn on
  // (iTo past 2 pi) rounds to either side of it.
  const auto follow = [&](double iFrom, double iTo, const ZYLMathPoint& iStart, const ZYLMathPoint& iEnd) {
    const auto seen = [&](double iPhi) { return iPhi <= iFrom ? iStart : iPhi >= iTo ? iEnd : seenAt(iPhi); };
    std::vector<std::pair<double, ZYLMathPoint>> run{{iFrom, iStart}};
    for (int k = 0; k < ConvexTurnSamples * 2; ++k) {
      const double phi = ZYL2PI * k / ConvexTurnSamples;
      if (phi > iFrom && phi < iTo) run.emplace_back(phi, at[k % ConvexTurnSamples]);
    }
    run.emplace_back(iTo, iEnd);
    // Where the support reaches (iArrive) or leaves iPlace between two
    // directions.
    const auto edge = [&](double iA, double iB, const ZYLMathPoint& iPlace, bool iArrive) {
      for (int step = 0; step < ConvexHalvings; ++step) {
        const double m = (iA + iB) / 2;
        (same(seen(m), iPlace) == iArrive ? iB : iA) = m;
      }
      return iArrive ? iB : iA;
    };
    const size_t n = run.size();
    size_t i = 0;
    while (i + 1 < n) {
      if (same(run[i].second, run[i + 1].second)) {
        ++i;
        continue;
      }
      const double from = i > 0 && same(run[i - 1].second, run[i].second)
                              ? edge(run[i].first, run[i + 1].first, run[i].second, false)
                              : run[i].first;
      size_t k = i + 1;
      while (k + 1 < n && !same(run[k].second, run[k + 1].second)) ++k;
      const double to = k + 1 < n ? edge(run[k - 1].first, run[k].first, run[k].second, true) : run[k].first;
      double length = 0;
      for (size_t j = i; j < k; ++j) length += (run[j + 1].second - run[j].second).Norm();
      if (length > 2 * iResolution && to > from) {
        ZYLTopProfile::Contour chain;
        ZYLTopArcChain(seen, from, to, d, iTolerance, iName, chain);
        for (const ZYLTopProfile::Corner& corner : chain) push(corner);
      }
      i = k;
    }
  };
  if (jumps.empty()) {
    follow(0, ZYL2PI, at.front(), at.front());
  } else {
    for (size_t j = 0; j < jumps.size(); ++j) {
      const Jump& next = j + 1 < jumps.size() ? jumps[j + 1] : jumps.front();
      const double end = j + 1 < jumps.size() ? next.from : next.from + ZYL2PI;
      follow(jumps[j].to, end, jumps[j].end, next.start);
      ZYLTopProfile::Corner corner;
      corner.point = next.start;
      push(corner);
    }
  }
  while (contour.size() > 1 && (contour.back().point - contour.front().point).Norm() <= iResolution) contour.pop_back();
  if (contour.size() < 2 && !(contour.size() == 1 && contour.front().arc.is)) return false;
  oShadow = ZYLTopProfile();
  oShadow.normal = d;
  oShadow.regions.push_back(std::move(region));
  return true;
}

#include "ZYLTopRimShadow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLTopArcChain.h"
#include "ZYLTopRayCrossing.h"
#include "ZYLTopResultScope.h"

namespace {

// Samples along each edge and along each silhouette's range.
constexpr int RimEdgeSamples = 64;
// Halvings finding where a face turns away along an edge.
constexpr int RimHalvings = 60;
// Test points lie this many resolutions beside a contour.
constexpr double RimBeside = 20;
// Samples along each rim piece, seen, where pieces are asked whether they
// cross; Newton steps refining a crossing.
constexpr int RimCrossSamples = 128;
constexpr int RimNewtonSteps = 12;
// A face whose unit outward normal is this near across the direction
// faces neither way there (a plane seen edge on lies on its edges' shadow);
// a torus whose unit axis is is not taken.
constexpr double RimEdgeOn = 1e-9;
// Another surface's silhouette is found on a grid of its face's parameter
// box of this many cells a side (a prime, so that the grid's lines seldom
// fall on a silhouette along a parameter line of a whole share of a turn)
// where the normal crosses the direction, its points brought onto it by
// this many Newton steps; a silhouette leaving the face ends at a point
// where the face turns away along an edge no farther than this many grid
// steps (seen in space).
constexpr int RimGridCells = 47;
constexpr int RimSilhouetteSteps = 6;
constexpr double RimEndReach = 3;
// Where a surface's first derivatives nearly vanish (a pole), its normal
// is read this share of its box nearer the middle.
constexpr double RimPoleShare = 1e-9;
constexpr double RimPoleNudge = 1e-6;
// A point found off another surface by more than the resolution is
// brought onto it by this many Newton steps, to this share of the
// resolution (the same share telling a seam's sides apart).
constexpr int RimOntoSteps = 20;
constexpr double RimSeamShare = 1e-3;

ZYLMathVector RimUnit(const ZYLMathVector& v) { return v / v.Norm(); }

// A face as the rim reads it: its surface and its outward sense.
struct RimFace {
  ZYLCXFace* face = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLTorus* torus = nullptr;
  ZYLSurface* other = nullptr;  // another surface: its silhouette traced
  ZYLGeoFactory* factory = nullptr;
  double sense = 1;
  double u0 = 0, v0 = 0;  // the face's parameters start there
  // A torus's frame.
  ZYLMathPoint origin;
  ZYLMathVector x, y, axis;
  double big = 0, small = 0;
  // Another surface's face's parameter box.
  double u1 = 0, v1 = 0;

  ZYLSurface* Surface() const { return plane ? static_cast<ZYLSurface*>(plane) : torus ? torus : other; }
  // Whether another surface stands still along a parameter at (u, v).
  bool Pole(const ZYLSurParam& iUV) const {
    ZYLMathVector du, dv;
    other->EvalFirstDeriv(iUV, du, dv);
    return (du ^ dv).Norm() <= RimPoleShare * std::max(1.0, du.Norm() * dv.Norm());
  }
  // Another surface's unit outward normal along the direction at (u, v),
  // read nearer the box's middle at a pole.
  double FacingAt(double iU, double iV, const ZYLMathVector& iDirection) const {
    ZYLMathVector du, dv;
    other->EvalFirstDerivAt(iU, iV, du, dv);
    if ((du ^ dv).Norm() <= RimPoleShare * std::max(1.0, du.Norm() * dv.Norm())) {
      iU += ((u0 + u1) / 2 - iU) * RimPoleNudge, iV += ((v0 + v1) / 2 - iV) * RimPoleNudge;
      other->EvalFirstDerivAt(iU, iV, du, dv);
    }
    const ZYLMathVector n = du ^ dv;
    if (n.Norm() <= 0) return 0;
    return n * iDirection * sense / n.Norm();
  }
  // Another surface's unit outward normal along the direction just within
  // its box on one side (0, 1) of the seam through (u, v): the box's side
  // nearest, and the opposite one.
  double AcrossSeam(const ZYLSurParam& iUV, int iSide, const ZYLMathVector& iDirection) const {
    const double u = iUV.GetParamU(), v = iUV.GetParamV();
    const double su = u1 - u0, sv = v1 - v0;
    const bool alongV = std::min(u - u0, u1 - u) / su > std::min(v - v0, v1 - v) / sv;  // on a side v = v0 or v1
    if (alongV) return FacingAt(u, iSide ? v1 - sv * RimPoleNudge : v0 + sv * RimPoleNudge, iDirection);
    return FacingAt(iSide ? u1 - su * RimPoleNudge : u0 + su * RimPoleNudge, v, iDirection);
  }
  ZYLMathPoint CentreAt(double iU) const { return origin + (x * std::cos(iU) + y * std::sin(iU)) * big; }
  ZYLMathVector TangentAt(double iU) const { return y * std::cos(iU) - x * std::sin(iU); }
  // The parameters of a point of the surface, taken into the face's
  // period; false off the surface.
  bool Params(const ZYLMathPoint& iPoint, double iResolution, ZYLSurParam& oUV) const {
    if (other) {
      std::unique_ptr<ZYLDistanceMinPtSur> nearest(new ZYLDistanceMinPtSur(factory, iPoint, other));
      nearest->GetParam(oUV);
      return nearest->GetDistance() <= iResolution || Onto(iPoint, iResolution, oUV);
    }
    if (plane) {
      oUV = plane->Project(iPoint);
      return (plane->EvalPoint(oUV) - iPoint).Norm() <= iResolution;
    }
    const ZYLMathVector r = iPoint - origin;
    const ZYLMathVector radial = r - axis * (r * axis);
    double u = std::atan2(radial * y, radial * x);
    const ZYLMathVector out = RimUnit(x * std::cos(u) + y * std::sin(u));
    const ZYLMathVector w = iPoint - CentreAt(u);
    double v = std::atan2(w * axis, w * out);
    const auto into = [](double iAt, double iStart) {
      const double slack = 1e-9;
      return iAt - std::floor((iAt - iStart + slack) / ZYL2PI) * ZYL2PI;
    };
    u = into(u, u0), v = into(v, v0);
    oUV = ZYLSurParam(u, v);
    return (torus->EvalPointAt(u, v) - iPoint).Norm() <= iResolution;
  }
  // Another surface's parameters of a point of it from a guess (the
  // search's, which may stop on the far side of a seam, or at a corner of
  // the box), by Newton steps, kept within the box: across its side by its
  // span where the surface repeats over it (a seam), else on it.
  bool Onto(const ZYLMathPoint& iPoint, double iResolution, ZYLSurParam& ioUV) const {
    double u = ioUV.GetParamU(), v = ioUV.GetParamV();
    const auto into = [&](double& ioAt, double iLow, double iHigh, bool iAlongU) {
      if (ioAt >= iLow && ioAt <= iHigh) return;
      const double span = (ioAt < iLow ? 1 : -1) * (iHigh - iLow);
      const ZYLMathPoint at = other->EvalPointAt(u, v);
      const ZYLMathPoint across = iAlongU ? other->EvalPointAt(u + span, v) : other->EvalPointAt(u, v + span);
      ioAt = (across - at).Norm() <= iResolution * RimSeamShare ? ioAt + span : std::clamp(ioAt, iLow, iHigh);
    };
    for (int step = 0; step < RimOntoSteps; ++step) {
      const ZYLMathVector r = iPoint - other->EvalPointAt(u, v);
      if (r.Norm() <= iResolution * RimSeamShare) break;
      ZYLMathVector su, sv;
      other->EvalFirstDerivAt(u, v, su, sv);
      const double a = su * su, b = su * sv, c = sv * sv, fu = su * r, fv = sv * r, det = a * c - b * b;
      if (!(det > 0)) break;
      u += (c * fu - b * fv) / det, v += (a * fv - b * fu) / det;
      into(u, u0, u1, true);
      into(v, v0, v1, false);
    }
    ioUV = ZYLSurParam(u, v);
    return (other->EvalPointAt(u, v) - iPoint).Norm() <= iResolution;
  }
  // Its outward normal along the direction at a point of it (unit).
  double Facing(const ZYLMathPoint& iPoint, const ZYLMathVector& iDirection, double iResolution) const {
    if (plane) return RimUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection()) * iDirection * sense;
    ZYLSurParam uv;
    Params(iPoint, iResolution, uv);
    if (other) return FacingAt(uv.GetParamU(), uv.GetParamV(), iDirection);
    ZYLMathVector du, dv;
    torus->EvalFirstDeriv(uv, du, dv);
    return RimUnit(du ^ dv) * iDirection * sense;
  }
};

bool RimHolds(ZYLGeoFactory* iFactory, const RimFace& iFace, const ZYLMathPoint& iPoint, double iResolution) {
  ZYLSurParam uv;
  if (!iFace.Params(iPoint, iResolution, uv)) return false;
  std::unique_ptr<ZYLPositionPtFaceOperator> position(
      ZYLCreatePositionPtFaceOperator(iFactory, uv, dynamic_cast<ZYLFace*>(iFace.face->GetCellInterface())));
  position->Run();
  const short where = position->GetOneResult();
  return where == ZYLTopPositionInside || where == ZYLTopPositionOnBoundary;
}

// A piece of the rim: a curve over [from, to] and its ends.
struct RimPiece {
  std::function<ZYLMathPoint(double)> curve;
  double from = 0, to = 0;
  ZYLMathPoint start, end;
};

// Where a torus face turns away along one of its edges: its angle about
// the axis and its silhouette's side (+-1).
struct RimTurn {
  double u = 0;
  int branch = 1;
};

// The parameter in [iA, iB] where iSide changes, halved down.
double RimHalve(const std::function<bool(double)>& iSide, double iA, double iB) {
  const bool first = iSide(iA);
  for (int step = 0; step < RimHalvings; ++step) {
    const double m = (iA + iB) / 2;
    (iSide(m) == first ? iA : iB) = m;
  }
  return (iA + iB) / 2;
}

// Whether each of iPiece's samples lies within iNear of iOther (its
// samples' chords).
bool RimAlong(const RimPiece& iPiece, const RimPiece& iOther, double iNear) {
  constexpr int pieceSamples = 16, otherSamples = 512;
  std::vector<ZYLMathPoint> other;
  for (int i = 0; i <= otherSamples; ++i)
    other.push_back(iOther.curve(iOther.from + (iOther.to - iOther.from) * i / otherSamples));
  for (int i = 0; i <= pieceSamples; ++i) {
    const ZYLMathPoint p = iPiece.curve(iPiece.from + (iPiece.to - iPiece.from) * i / pieceSamples);
    double nearest = ZYLGeoInfinite;
    for (size_t k = 0; k + 1 < other.size(); ++k) {
      const ZYLMathVector chord = other[k + 1] - other[k];
      const double length = chord * chord;
      const double s = length > 0 ? std::clamp(((p - other[k]) * chord) / length, 0.0, 1.0) : 0;
      nearest = std::min(nearest, (p - (other[k] + chord * s)).Norm());
    }
    if (nearest > iNear) return false;
  }
  return true;
}

// Whether a face holds the point of its surface at (u, v).
bool RimHoldsAt(const RimFace& iFace, ZYLSurParam iUV) {
  std::unique_ptr<ZYLPositionPtFaceOperator> position(ZYLCreatePositionPtFaceOperator(
      iFace.factory, iUV, dynamic_cast<ZYLFace*>(iFace.face->GetCellInterface())));
  position->Run();
  const short where = position->GetOneResult();
  return where == ZYLTopPositionInside || where == ZYLTopPositionOnBoundary;
}

// Another surface's silhouette within its face (where its outward normal
// crosses iDirection), as pieces: traced on a grid of the face's box (the
// zeros of the normal along the direction on the grid's lines, halved
// down, joined cell by cell), the pieces' points between the grid's
// brought onto the zero by Newton steps; a piece leaving the face ends at
// the nearest of iTurns (where the face turns away along its edges). A
// pole is held (the silhouettes through it meet there); a silhouette
// along the seam, found on both its sides, is kept once.
// False where a piece leaves the face with no such point near.
bool RimSilhouettes(const RimFace& iFace, const ZYLMathVector& iDirection, double iResolution,
                    const std::vector<ZYLMathPoint>& iTurns, std::vector<RimPiece>& oPieces) {
  const int n = RimGridCells;
  const double du = (iFace.u1 - iFace.u0) / n, dv = (iFace.v1 - iFace.v0) / n;
  // Where the normal is across the direction within RimEdgeOn (a
  // silhouette along a grid line, or along the box's side: a seam), its
  // sign is read a little nearer the box's middle, so that such a
  // silhouette is found on one side of the line only (a seam's from its
  // edge).
  const auto g = [&](double u, double v) {
    const double at = iFace.FacingAt(u, v, iDirection);
    if (std::fabs(at) > RimEdgeOn) return at;
    return iFace.FacingAt(u + ((iFace.u0 + iFace.u1) / 2 - u) * RimPoleNudge,
                          v + ((iFace.v0 + iFace.v1) / 2 - v) * RimPoleNudge, iDirection);
  };
  std::vector<double> grid((n + 1) * (n + 1));
  const auto node = [&](int i, int j) -> double& { return grid[i * (n + 1) + j]; };
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) node(i, j) = g(iFace.u0 + du * i, iFace.v0 + dv * j);
  // A face seen edge on everywhere (a plane as a NURBS along the
  // direction) lies on its edges' shadow.
  if (std::all_of(grid.begin(), grid.end(), [](double iAt) { return std::fabs(iAt) <= RimEdgeOn; })) return true;
  const auto positive = [](double x) { return x > 0; };
  // The zeros on the grid's lines: along u (kind 0) from node (i, j) to
  // (i + 1, j), along v (kind 1) to (i, j + 1).
  std::map<std::tuple<int, int, int>, size_t> zeroOf;
  std::vector<ZYLSurParam> zeros;
  const auto zero = [&](int kind, int i, int j) -> long {
    const int i1 = i + (kind == 0), j1 = j + (kind == 1);
    if (positive(node(i, j)) == positive(node(i1, j1))) return -1;
    const auto key = std::make_tuple(kind, i, j);
    if (const auto found = zeroOf.find(key); found != zeroOf.end()) return static_cast<long>(found->second);
    const double ua = iFace.u0 + du * i, va = iFace.v0 + dv * j;
    const double s = RimHalve(
        [&](double t) { return positive(g(ua + du * t * (kind == 0), va + dv * t * (kind == 1))); }, 0, 1);
    zeros.emplace_back(ua + du * s * (kind == 0), va + dv * s * (kind == 1));
    zeroOf[key] = zeros.size() - 1;
    return static_cast<long>(zeros.size() - 1);
  };
  // Each cell's segments between the zeros on its sides.
  std::vector<std::vector<size_t>> links;
  const auto link = [&](long a, long b) {
    if (a < 0 || b < 0) return;
    links.resize(zeros.size());
    links[a].push_back(b), links[b].push_back(a);
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const long bottom = zero(0, i, j), top = zero(0, i, j + 1), left = zero(1, i, j), right = zero(1, i + 1, j);
      std::vector<long> sides;
      for (const long z : {bottom, right, top, left})
        if (z >= 0) sides.push_back(z);
      if (sides.size() == 2) link(sides[0], sides[1]);
      if (sides.size() == 4) {
        // A saddle: parted by the sign at the cell's middle.
        const bool middle = positive(g(iFace.u0 + du * (i + 0.5), iFace.v0 + dv * (j + 0.5)));
        if (middle == positive(node(i, j))) link(bottom, right), link(top, left);
        else link(bottom, left), link(top, right);
      }
    }
  links.resize(zeros.size());
  // A point (u, v) brought onto the zero along the normal's gradient
  // (kept by the pieces' curves: takes what it reads by value).
  const auto onto = [face = &iFace, iDirection, du, dv](ZYLSurParam uv) {
    const auto f = [&](double u, double v) { return face->FacingAt(u, v, iDirection); };
    const double hu = du * 1e-4, hv = dv * 1e-4;
    for (int step = 0; step < RimSilhouetteSteps; ++step) {
      const double u = uv.GetParamU(), v = uv.GetParamV();
      const double at = f(u, v), gu = (f(u + hu, v) - f(u - hu, v)) / (2 * hu),
                   gv = (f(u, v + hv) - f(u, v - hv)) / (2 * hv);
      const double norm = gu * gu + gv * gv;
      if (norm <= 0) break;
      const double nu = std::clamp(u - at * gu / norm, face->u0, face->u1),
                   nv = std::clamp(v - at * gv / norm, face->v0, face->v1);
      if (std::fabs(nu - u) > du || std::fabs(nv - v) > dv) break;  // not near
      uv = ZYLSurParam(nu, nv);
    }
    return uv;
  };
  const size_t first = oPieces.size();
  // The chains of zeros: from an end (on the box's side) or round a loop.
  std::vector<bool> done(zeros.size(), false);
  std::vector<std::vector<size_t>> chains;
  const auto follow = [&](size_t iFirst) {
    std::vector<size_t> chain{iFirst};
    done[iFirst] = true;
    for (;;) {
      size_t next = zeros.size();
      for (const size_t j : links[chain.back()])
        if (!done[j]) next = j;
      if (next == zeros.size()) break;
      done[next] = true;
      chain.push_back(next);
    }
    if (links[chain.back()].size() == 2 && chain.size() > 2) chain.push_back(iFirst);  // closed
    chains.push_back(std::move(chain));
  };
  for (size_t k = 0; k < zeros.size(); ++k)
    if (!done[k] && links[k].size() < 2) follow(k);
  for (size_t k = 0; k < zeros.size(); ++k)
    if (!done[k]) follow(k);
  for (const std::vector<size_t>& chain : chains) {
    if (chain.size() < 2) continue;
    std::vector<bool> held;
    for (const size_t k : chain) held.push_back(iFace.Pole(zeros[k]) || RimHoldsAt(iFace, zeros[k]));
    // The runs of points within the face, each end leaving it at a turn.
    size_t a = 0;
    while (a < chain.size()) {
      if (!held[a]) {
        ++a;
        continue;
      }
      size_t b = a;
      while (b + 1 < chain.size() && held[b + 1]) ++b;
      std::vector<ZYLSurParam> points;
      const auto endAt = [&](size_t iIn, size_t iOut) {
        const ZYLMathPoint in = iFace.other->EvalPoint(zeros[chain[iIn]]),
                           out = iFace.other->EvalPoint(zeros[chain[iOut]]);
        const double reach = RimEndReach * (in - out).Norm() + iResolution;
        const ZYLMathPoint* best = nullptr;
        for (const ZYLMathPoint& turn : iTurns)
          if ((turn - in).Norm() <= reach && (!best || (turn - in).Norm() < (*best - in).Norm())) best = &turn;
        if (!best) return false;
        ZYLSurParam uv;
        iFace.Params(*best, iResolution, uv);
        points.push_back(uv);
        return true;
      };
      if (a > 0 && !endAt(a, a - 1)) return false;
      for (size_t k = a; k <= b; ++k) points.push_back(zeros[chain[k]]);
      if (b + 1 < chain.size() && !endAt(b, b + 1)) return false;
      if (points.size() >= 2) {
        const RimFace* face = &iFace;
        const auto curve = [face, points, onto](double iT) {
          const double t = std::clamp(iT, 0.0, static_cast<double>(points.size() - 1));
          const size_t k = std::min(static_cast<size_t>(t), points.size() - 2);
          const double s = t - static_cast<double>(k);
          if (s <= 0) return face->other->EvalPoint(points[k]);
          if (s >= 1) return face->other->EvalPoint(points[k + 1]);
          const ZYLSurParam uv(points[k].GetParamU() * (1 - s) + points[k + 1].GetParamU() * s,
                               points[k].GetParamV() * (1 - s) + points[k + 1].GetParamV() * s);
          return face->other->EvalPoint(onto(uv));
        };
        const double last = static_cast<double>(points.size() - 1);
        RimPiece piece{curve, 0, last, curve(0), curve(last)};
        if (std::none_of(oPieces.begin() + static_cast<long>(first), oPieces.end(),
                         [&](const RimPiece& iOther) { return RimAlong(piece, iOther, 2 * iResolution); }))
          oPieces.push_back(std::move(piece));
      }
      a = b + 1;
    }
  }
  return true;
}

// Seen along the direction in the view's frame.
struct RimView {
  ZYLMathVector d, e1, e2;
  ZYLMathPoint origin;
  ZYLMathPoint Seen(const ZYLMathPoint& iPoint) const { return iPoint - d * ((iPoint - origin) * d); }
  double X(const ZYLMathPoint& p) const { return (p - origin) * e1; }
  double Y(const ZYLMathPoint& p) const { return (p - origin) * e2; }
};

// The winding number of a closed polyline about a point, seen along d.
int RimWinding(const RimView& iView, const std::vector<ZYLMathPoint>& iPolyline, const ZYLMathPoint& iPoint) {
  const double px = iView.X(iPoint), py = iView.Y(iPoint);
  int winding = 0;
  const size_t n = iPolyline.size();
  for (size_t i = 0; i < n; ++i) {
    const ZYLMathPoint &a = iPolyline[i], &b = iPolyline[(i + 1) % n];
    const double ax = iView.X(a) - px, ay = iView.Y(a) - py, bx = iView.X(b) - px, by = iView.Y(b) - py;
    const double cross = ax * by - ay * bx;
    if (ay <= 0 && by > 0 && cross > 0) ++winding;
    if (ay > 0 && by <= 0 && cross < 0) --winding;
  }
  return winding;
}

// Whether the segments ab and ce cross, seen along d.
bool RimSegmentsCross(const RimView& iView, const ZYLMathPoint& a, const ZYLMathPoint& b, const ZYLMathPoint& c,
                      const ZYLMathPoint& e) {
  const auto turn = [&](const ZYLMathPoint& p, const ZYLMathPoint& q, const ZYLMathPoint& r) {
    return ((q - p) ^ (r - p)) * iView.d;
  };
  return turn(a, b, c) * turn(a, b, e) < 0 && turn(c, e, a) * turn(c, e, b) < 0;
}

// Whether the segments ab and ce cross, seen along d, a point on the
// other's line taken as on its left (so that a curve crossing another
// through one of its samples is found crossing once, by one of its two
// segments there).
bool RimSegmentsMeet(const RimView& iView, const ZYLMathPoint& a, const ZYLMathPoint& b, const ZYLMathPoint& c,
                     const ZYLMathPoint& e) {
  const auto left = [&](const ZYLMathPoint& p, const ZYLMathPoint& q, const ZYLMathPoint& r) {
    return ((q - p) ^ (r - p)) * iView.d >= 0;
  };
  return left(a, b, c) != left(a, b, e) && left(c, e, a) != left(c, e, b);
}

// Whether two closed polylines cross, seen along d (iSame: one polyline,
// its segments that follow each other not asked).
bool RimPolylinesCross(const RimView& iView, const std::vector<ZYLMathPoint>& iA, const std::vector<ZYLMathPoint>& iB,
                       bool iSame) {
  const size_t n = iA.size(), m = iB.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = iSame ? i + 2 : 0; j < m; ++j) {
      if (iSame && i == 0 && j == n - 1) continue;
      if (RimSegmentsCross(iView, iA[i], iA[(i + 1) % n], iB[j], iB[(j + 1) % m])) return true;
    }
  return false;
}

}  // namespace

bool ZYLTopRimShadow(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathVector& iDirection,
                     const ZYLMathPoint& iOrigin, double iResolution, double iTolerance, const char* iName,
                     ZYLTopProfile& oShadow) {
  // The operators' scratch goes with it.
  const ZYLTopResultScope scratch(iFactory);
  const ZYLMathVector& d = iDirection;
  RimView view;
  view.d = d, view.origin = iOrigin;
  view.e1 = RimUnit(std::fabs(d.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ d : ZYLMathVector(0, 1, 0) ^ d);
  view.e2 = d ^ view.e1;

  // The faces, and the faces along each edge.
  std::vector<RimFace> faces;
  std::map<ZYLCXEdge*, std::vector<size_t>> edgeFaces;
  for (const auto& [cell, side] : ZYLTopProfile::FacesOf(iBody, iName)) {
    RimFace one;
    short orientation = 1;
    one.face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    ZYLSurface* surface = one.face ? one.face->GetSurface(&orientation) : nullptr;
    one.sense = orientation * side;
    one.plane = dynamic_cast<ZYLPlane*>(surface);
    one.torus = dynamic_cast<ZYLTorus*>(surface);
    one.factory = iFactory;
    if (!one.plane && !one.torus) {
      // Another surface: its silhouette traced over its face's box.
      const ZYLSurLimits* box = one.face ? one.face->Get2DBoundingBox() : nullptr;
      if (!surface || !box) return false;
      one.other = surface;
      box->GetExtremities(one.u0, one.u1, one.v0, one.v1);
      if (!(one.u1 > one.u0) || !(one.v1 > one.v0)) return false;
    }
    if (one.torus) {
      const ZYLSurLimits* box = one.face->Get2DBoundingBox();
      if (!box) return false;
      double u1 = 0, v1 = 0;
      box->GetExtremities(one.u0, u1, one.v0, v1);
      one.origin = one.torus->GetOrigin();
      one.axis = RimUnit(one.torus->GetAxis());
      one.x = RimUnit(one.torus->GetAxisX()), one.y = RimUnit(one.torus->GetAxisY());
      one.big = one.torus->GetMajorRadius(), one.small = one.torus->GetMinorRadius();
      if (std::fabs(one.axis * d) <= RimEdgeOn || !(one.small < one.big)) return false;
    }
    for (ZYLCXEdge* edge : ZYLTopProfile::FaceEdges(cell)) {
      std::vector<size_t>& along = edgeFaces[edge];
      if (std::find(along.begin(), along.end(), faces.size()) == along.end()) along.push_back(faces.size());
    }
    faces.push_back(one);
  }
  if (faces.empty() || edgeFaces.empty()) return false;

  std::vector<RimPiece> pieces;
  std::vector<std::vector<RimTurn>> turns(faces.size());
  std::vector<std::vector<ZYLMathPoint>> otherTurns(faces.size());
  for (const auto& [edge, along] : edgeFaces) {
    ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
    // An edge one face holds alone: a pole, or a seam (the face on both its
    // sides: another surface's seam may hold a silhouette).
    const bool seam = along.size() == 1 && edge && curve && faces[along[0]].other;
    if (along.size() == 1 && edge && !seam) continue;
    if (!curve) return false;
    if (along.size() != 2 && !seam) return false;
    ZYLCrvParam c0, c1;
    edge->GetVerticesParamsOnEdgeCurve(&c0, &c1);
    const double t0 = c0.GetParam(), t1 = c1.GetParam();
    const auto at = [curve](double iT) { return curve->Eval(ZYLCrvParam(iT)); };
    if (seam && (at(t0) - at(t1)).Norm() <= iResolution &&
        (at((t0 + t1) / 2) - at(t0)).Norm() <= iResolution)
      continue;  // a pole
    // Whether the face on either side (0, 1) turns towards the direction
    // at the edge's point: of a seam, read just within the face on each
    // side of the box's side it lies on.
    const std::vector<size_t>& held = along;  // (a binding no lambda takes)
    const auto towards = [&](int iSide, double iT) {
      const RimFace& face = faces[held[seam ? 0 : iSide]];
      if (!seam) return face.Facing(at(iT), d, iResolution) > RimEdgeOn;
      ZYLSurParam uv;
      face.Params(at(iT), iResolution, uv);
      return face.AcrossSeam(uv, iSide, d) > RimEdgeOn;
    };
    // Where either face turns away along it.
    std::vector<double> changes{t0, t1};
    for (int sideOf = 0; sideOf < 2; ++sideOf) {
      const size_t k = along[seam ? 0 : sideOf];
      const auto side = [&](double iT) { return towards(sideOf, iT); };
      for (int i = 0; i < RimEdgeSamples; ++i) {
        const double a = t0 + (t1 - t0) * i / RimEdgeSamples, b = t0 + (t1 - t0) * (i + 1) / RimEdgeSamples;
        if (side(a) == side(b)) continue;
        const double t = RimHalve(side, a, b);
        changes.push_back(t);
        const RimFace& face = faces[k];
        if (face.other) otherTurns[k].push_back(at(t));
        if (!face.torus) continue;
        const ZYLMathPoint p = at(t);
        ZYLSurParam uv;
        face.Params(p, iResolution, uv);
        const double u = uv.GetParamU();
        const ZYLMathVector m = RimUnit(face.TangentAt(u) ^ d);
        turns[k].push_back({u, (p - face.CentreAt(u)) * m > 0 ? 1 : -1});
      }
    }
    std::sort(changes.begin(), changes.end());
    if (t1 < t0) std::reverse(changes.begin(), changes.end());
    for (size_t i = 0; i + 1 < changes.size(); ++i) {
      const double a = changes[i], b = changes[i + 1], middle = (a + b) / 2;
      if (towards(0, middle) == towards(1, middle)) continue;
      pieces.push_back({at, a, b, at(a), at(b)});
    }
  }
  // The tori's silhouettes within their faces, between the points where
  // the faces turn away along their edges.
  for (size_t k = 0; k < faces.size(); ++k) {
    const RimFace& face = faces[k];
    if (!face.torus) continue;
    const ZYLSurLimits* box = face.face->Get2DBoundingBox();
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    box->GetExtremities(u0, u1, v0, v1);
    const bool whole = u1 - u0 >= ZYL2PI - 1e-9;
    for (const int branch : {1, -1}) {
      const auto silhouette = [&face, branch, d](double iU) {
        return face.CentreAt(iU) + RimUnit(face.TangentAt(iU) ^ d) * (face.small * branch);
      };
      std::vector<double> ends;
      for (const RimTurn& turn : turns[k])
        if (turn.branch == branch) ends.push_back(turn.u);
      std::sort(ends.begin(), ends.end());
      std::vector<std::pair<double, double>> runs;
      for (size_t i = 0; i + 1 < ends.size(); ++i) runs.emplace_back(ends[i], ends[i + 1]);
      if (whole && !ends.empty()) runs.emplace_back(ends.back(), ends.front() + ZYL2PI);
      if (whole && ends.empty()) runs.emplace_back(u0, u0 + ZYL2PI);
      for (const auto& [a, b] : runs) {
        if (b - a <= 1e-12) continue;
        if (!RimHolds(iFactory, face, silhouette((a + b) / 2), iResolution)) continue;
        pieces.push_back({silhouette, a, b, silhouette(a), silhouette(b)});
      }
    }
  }
  // Other surfaces' silhouettes within their faces.
  for (size_t k = 0; k < faces.size(); ++k)
    if (faces[k].other && !RimSilhouettes(faces[k], d, iResolution, otherTurns[k], pieces)) return false;
  // A piece shorter than the resolution (where a face turns away at a
  // vertex, numbers part the turns) joins its neighbours' ends.
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [&](const RimPiece& iPiece) {
                                const ZYLMathPoint middle = iPiece.curve((iPiece.from + iPiece.to) / 2);
                                return (iPiece.start - iPiece.end).Norm() <= iResolution &&
                                       (middle - iPiece.start).Norm() <= iResolution;
                              }),
               pieces.end());
  if (pieces.empty()) return false;

  // Whether a line along d through the point meets the body.
  const ZYLMathBox box = ZYLTopProfile::EdgeBox(iBody);
  const auto covered = [&](const ZYLMathPoint& iPoint) {
    const double reach = (box.GetHigh() - box.GetLow()).Norm() + (box.GetLow() - iPoint).Norm() + 1;
    const ZYLMathPoint from = iPoint - d * reach;
    for (const RimFace& face : faces) {
      if (face.plane) {
        const ZYLMathVector n = RimUnit(face.plane->GetFirstDirection() ^ face.plane->GetSecondDirection());
        if (std::fabs(n * d) <= RimEdgeOn) continue;  // seen edge on: its edges' faces cover it
        const double t = ((face.plane->EvalPointAt(0, 0) - from) * n) / (d * n);
        if (RimHolds(iFactory, face, from + d * t, iResolution)) return true;
        continue;
      }
      for (const double t : ZYLTopRayCrossings(iFactory, face.Surface(), from, d, 2 * reach))
        if (RimHolds(iFactory, face, from + d * t, iResolution)) return true;
    }
    return false;
  };
  // Seen along d, the pieces parted where they cross each other (or
  // themselves): each part bounds the shadow where a line beside it misses
  // the body on one side only, turned to have the shadow on its left.
  const auto seenOf = [&](const RimPiece& iPiece, double iT) { return view.Seen(iPiece.curve(iT)); };
  std::vector<std::vector<double>> samples(pieces.size()), cuts(pieces.size());
  std::vector<std::vector<ZYLMathPoint>> seenSamples(pieces.size());
  for (size_t k = 0; k < pieces.size(); ++k) {
    for (int i = 0; i <= RimCrossSamples; ++i) {
      samples[k].push_back(pieces[k].from + (pieces[k].to - pieces[k].from) * i / RimCrossSamples);
      seenSamples[k].push_back(seenOf(pieces[k], samples[k].back()));
    }
    cuts[k] = {pieces[k].from, pieces[k].to};
  }
  const auto nearEnd = [&](size_t k, const ZYLMathPoint& iPoint) {
    return (iPoint - view.Seen(pieces[k].start)).Norm() <= 2 * iResolution ||
           (iPoint - view.Seen(pieces[k].end)).Norm() <= 2 * iResolution;
  };
  // Each piece's box seen in the view, so that pieces apart are not asked.
  struct Box {
    double x0, x1, y0, y1;
  };
  std::vector<Box> boxes;
  for (const std::vector<ZYLMathPoint>& points : seenSamples) {
    Box one{ZYLGeoInfinite, -ZYLGeoInfinite, ZYLGeoInfinite, -ZYLGeoInfinite};
    for (const ZYLMathPoint& p : points) {
      one.x0 = std::min(one.x0, view.X(p)), one.x1 = std::max(one.x1, view.X(p));
      one.y0 = std::min(one.y0, view.Y(p)), one.y1 = std::max(one.y1, view.Y(p));
    }
    boxes.push_back(one);
  }
  const auto apart = [&](size_t a, size_t b) {
    return boxes[a].x1 < boxes[b].x0 || boxes[b].x1 < boxes[a].x0 || boxes[a].y1 < boxes[b].y0 ||
           boxes[b].y1 < boxes[a].y0;
  };
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a; b < pieces.size(); ++b)
      for (int i = 0; i < RimCrossSamples && !apart(a, b); ++i)
        for (int j = a == b ? i + 2 : 0; j < RimCrossSamples; ++j) {
          const ZYLMathPoint &p0 = seenSamples[a][i], &p1 = seenSamples[a][i + 1];
          const ZYLMathPoint &q0 = seenSamples[b][j], &q1 = seenSamples[b][j + 1];
          if (!RimSegmentsMeet(view, p0, p1, q0, q1)) continue;
          // Where along each segment, then refined on the curves.
          const double t1 = ((q0 - p0) ^ (q1 - q0)) * d, t2 = ((p1 - p0) ^ (q1 - q0)) * d;
          const double alpha = t1 / t2, beta = (((q0 - p0) ^ (p1 - p0)) * d) / t2;
          double s = samples[a][i] + (samples[a][i + 1] - samples[a][i]) * alpha;
          double t = samples[b][j] + (samples[b][j + 1] - samples[b][j]) * beta;
          const double hs = (samples[a][i + 1] - samples[a][i]) * 1e-4, ht = (samples[b][j + 1] - samples[b][j]) * 1e-4;
          for (int step = 0; step < RimNewtonSteps; ++step) {
            const ZYLMathVector f = seenOf(pieces[a], s) - seenOf(pieces[b], t);
            const ZYLMathVector fs = (seenOf(pieces[a], s + hs) - seenOf(pieces[a], s - hs)) / (2 * hs);
            const ZYLMathVector ft = (seenOf(pieces[b], t - ht) - seenOf(pieces[b], t + ht)) / (2 * ht);
            const double fx = f * view.e1, fy = f * view.e2;
            const double ax = fs * view.e1, ay = fs * view.e2, bx = ft * view.e1, by = ft * view.e2;
            const double det = ax * by - ay * bx;
            if (std::fabs(det) < 1e-300) break;
            s -= (fx * by - fy * bx) / det, t -= (ax * fy - ay * fx) / det;
          }
          if ((seenOf(pieces[a], s) - seenOf(pieces[b], t)).Norm() > iTolerance) {
            s = samples[a][i] + (samples[a][i + 1] - samples[a][i]) * alpha;
            t = samples[b][j] + (samples[b][j + 1] - samples[b][j]) * beta;
          }
          const ZYLMathPoint at = seenOf(pieces[a], s);
          if (nearEnd(a, at) || nearEnd(b, at)) continue;  // where pieces follow each other
          cuts[a].push_back(s), cuts[b].push_back(t);
        }
  struct Part {
    size_t piece;
    double from, to;  // the way the shadow lies on its left
    ZYLMathPoint start, end;  // seen
  };
  std::vector<Part> parts;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::vector<double>& at = cuts[k];
    std::sort(at.begin(), at.end());
    if (pieces[k].to < pieces[k].from) std::reverse(at.begin(), at.end());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      const double a = at[i], b = at[i + 1];
      if ((seenOf(pieces[k], a) - seenOf(pieces[k], b)).Norm() <= iResolution &&
          (seenOf(pieces[k], (a + b) / 2) - seenOf(pieces[k], a)).Norm() <= iResolution)
        continue;
      const double middle = (a + b) / 2, h = (b - a) * 1e-3;
      const ZYLMathVector tangent = seenOf(pieces[k], middle + h) - seenOf(pieces[k], middle - h);
      if (tangent.Norm() <= 0) return false;
      const ZYLMathVector left = RimUnit(d ^ tangent) * (RimBeside * iResolution);
      const ZYLMathPoint m = seenOf(pieces[k], middle);
      const bool onLeft = covered(m + left), onRight = covered(m - left);
      if (onLeft == onRight) continue;  // hidden under the shadow, or a rim seen edge on
      const double from = onLeft ? a : b, to = onLeft ? b : a;
      parts.push_back({k, from, to, seenOf(pieces[k], from), seenOf(pieces[k], to)});
    }
  }
  if (parts.empty()) return false;

  // The parts chained end to start into closed contours.
  struct Loop {
    ZYLTopProfile::Contour contour;
    std::vector<ZYLMathPoint> polyline;
    double area = 0;  // along d
  };
  std::vector<Loop> loops;
  std::vector<bool> used(parts.size(), false);
  const double near = 2 * iResolution;
  for (size_t first = 0; first < parts.size(); ++first) {
    if (used[first]) continue;
    std::vector<size_t> chain{first};
    used[first] = true;
    ZYLMathPoint end = parts[first].end;
    while ((end - parts[first].start).Norm() > near) {
      size_t next = parts.size();
      int found = 0;
      for (size_t j = 0; j < parts.size(); ++j)
        if (!used[j] && (parts[j].start - end).Norm() <= near) next = j, ++found;
      if (found != 1) return false;
      used[next] = true;
      chain.push_back(next);
      end = parts[next].end;
    }
    Loop loop;
    for (const size_t index : chain) {
      const Part& part = parts[index];
      ZYLTopProfile::Contour piece;
      ZYLTopArcChain([&](double iT) { return seenOf(pieces[part.piece], iT); }, part.from, part.to, d, iTolerance,
                     iName, piece);
      for (const ZYLTopProfile::Corner& corner : piece) {
        if (!loop.contour.empty() && (loop.contour.back().point - corner.point).Norm() <= iResolution)
          loop.contour.pop_back();
        loop.contour.push_back(corner);
      }
    }
    while (loop.contour.size() > 1 && (loop.contour.back().point - loop.contour.front().point).Norm() <= iResolution)
      loop.contour.pop_back();
    loop.polyline = ZYLTopProfile::Polyline(loop.contour);
    if (loop.polyline.size() < 3) return false;
    loop.area = ZYLTopProfile::Area(loop.contour) * d;
    loops.push_back(std::move(loop));
  }
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = i; j < loops.size(); ++j)
      if (RimPolylinesCross(view, loops[i].polyline, loops[j].polyline, i == j)) return false;
  // Anticlockwise about d an outer contour, else a hole of the smallest
  // outer one about it.
  std::vector<const Loop*> outers, holes;
  for (const Loop& loop : loops) (loop.area > 0 ? outers : holes).push_back(&loop);
  if (outers.empty()) return false;
  std::sort(outers.begin(), outers.end(), [](const Loop* a, const Loop* b) { return a->area < b->area; });
  oShadow = ZYLTopProfile();
  oShadow.normal = d;
  for (const Loop* outer : outers) {
    ZYLTopProfile::Region region;
    region.outer = outer->contour;
    oShadow.regions.push_back(std::move(region));
  }
  for (const Loop* hole : holes) {
    size_t k = 0;
    while (k < outers.size() && RimWinding(view, outers[k]->polyline, hole->polyline.front()) == 0) ++k;
    if (k == outers.size()) return false;
    oShadow.regions[k].holes.push_back(hole->contour);
  }
  return true;
}

#include "ZYLIntersectionPCrvPCrv.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoOpGeneral.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLProjectionPtCrv.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIntersectionPCrvPCrv, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kIntersectionPCrvPCrvName = "ZYLIntersectionPCrvPCrv";

void CheckLimits(const ZYLCrvLimits& l) {
  if (l.IsEmpty() || !std::isfinite(l.GetLow()) || !std::isfinite(l.GetHigh())) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "limits");
}

// Ratio of squares above which a distance is clearly above a tolerance
// (twice it and more), whatever the rounding of either.
constexpr double kClearSquareRatio = 5.0;

// Within the limits, or within the tolerance tol of them on a line of the
// given speed (then clamped into them).
inline bool FitLimits(double& t, double lo, double hi, double tol, double speed) {
  if (t >= lo && t <= hi) return true;
  const double ptol = tol / speed;
  if (!std::isfinite(t) || t < lo - ptol || t > hi + ptol) return false;
  t = std::clamp(t, lo, hi);
  return true;
}

// Whole periods k (k0..k1) by which b may be shifted to meet a.
void ShiftRange(double alo, double ahi, double blo, double bhi, double period, double tol, int& k0, int& k1) {
  if (period <= 0) {
    k0 = k1 = 0;
    return;
  }
  k0 = static_cast<int>(std::ceil((alo - bhi - tol) / period));
  k1 = static_cast<int>(std::floor((ahi - blo + tol) / period));
}

// Samples along a stretch that must stay within the tolerance of a curve.
constexpr int kContactSamples = 32;

// Whether a point lies within tol of a curve between limits: at an end, or
// at the foot of a perpendicular.
bool WithinOfCurve(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLPCurve* curve, const ZYLCrvLimits& limits,
                   double tol) {
  if (point.DistanceTo(curve->Eval(ZYLCrvParam(limits.GetLow()))) <= tol ||
      point.DistanceTo(curve->Eval(ZYLCrvParam(limits.GetHigh()))) <= tol)
    return true;
  ZYLProjectionPtCrv projection(factory, point, curve, nullptr, 1);
  projection.SetLimits(limits);
  projection.Run();
  projection.BeginningSolution();
  while (projection.NextSolution())
    if (projection.GetDistance() <= tol) return true;
  return false;
}

// A point (t1, t2) is a known solution when it lies within tol of one, or
// when either curve runs from it to an end at a known solution
// without leaving tol of the other curve: the curves touch along that
// stretch, and a touch within the tolerance is one contact.
bool KnownContact(ZYLGeoFactory* factory, ZYLPCurve* c1, const ZYLCrvLimits& l1, double t1, ZYLPCurve* c2,
                  const ZYLCrvLimits& l2, double t2, const std::vector<ZYLMathPoint>& known, double tol) {
  const auto atKnown = [&](const ZYLMathPoint& p) {
    return std::any_of(known.begin(), known.end(), [&](const ZYLMathPoint& q) { return p.DistanceTo(q) <= tol; });
  };
  if (known.empty()) return false;
  if (atKnown(c1->Eval(ZYLCrvParam(t1)))) return true;
  struct Side {
    ZYLPCurve* curve;
    const ZYLCrvLimits* limits;
    double t;
    ZYLPCurve* other;
    const ZYLCrvLimits* otherLimits;
  };
  for (const Side& side : {Side{c1, &l1, t1, c2, &l2}, Side{c2, &l2, t2, c1, &l1}})
    for (const double end : {side.limits->GetLow(), side.limits->GetHigh()}) {
      if (!atKnown(side.curve->Eval(ZYLCrvParam(end)))) continue;
      bool along = true;
      for (int k = 1; k < kContactSamples && along; ++k) {
        const double t = side.t + (end - side.t) * k / kContactSamples;
        along = WithinOfCurve(factory, side.curve->Eval(ZYLCrvParam(t)), side.other, *side.otherLimits, tol);
      }
      if (along) return true;
    }
  return false;
}

// A transversal crossing (t1, t2) away from a point where an end of each
// curve meets the other's, with either curve running from it to that end
// within tol of the other all the way: the curves touch from the crossing
// to their common end, and a touch within the tolerance is one contact,
// the ends' (a fitted curve wavering about the other as they come
// together tangentially).
bool RunsIntoCommonEnd(ZYLGeoFactory* factory, ZYLPCurve* c1, const ZYLCrvLimits& l1, double t1, ZYLPCurve* c2,
                       const ZYLCrvLimits& l2, double t2, double tol) {
  std::vector<ZYLMathPoint> common;
  for (const double e1 : {l1.GetLow(), l1.GetHigh()})
    for (const double e2 : {l2.GetLow(), l2.GetHigh()}) {
      const ZYLMathPoint p = c1->Eval(ZYLCrvParam(e1));
      if (p.DistanceTo(c2->Eval(ZYLCrvParam(e2))) <= tol) common.push_back(p);
    }
  const ZYLMathPoint at = c1->Eval(ZYLCrvParam(t1));
  // A crossing at the common end is that end's own.
  for (const ZYLMathPoint& p : common)
    if (p.DistanceTo(at) <= tol) return false;
  return KnownContact(factory, c1, l1, t1, c2, l2, t2, common, tol);
}

// Two transversal crossings of one sense in a row, with curve 1 running
// within tol of curve 2 all the way between them, are one crossing seen
// twice (a fitted curve wavering about the other within the tolerance):
// the points of a curve against another closer than the resolution are
// one. The closer of the two stays. hits are sorted along curve 1.
template <class Hits>
void MergeRepeatedCrossings(ZYLGeoFactory* factory, ZYLPCurve* c1, ZYLPCurve* c2, const ZYLCrvLimits& l2, Hits& hits,
                            double tol) {
  const auto gap = [&](const Hit2D& h) { return c1->Eval(ZYLCrvParam(h.t1)).DistanceTo(c2->Eval(ZYLCrvParam(h.t2))); };
  const auto along = [&](const Hit2D& x, const Hit2D& y) {
    for (int k = 1; k < kContactSamples; ++k)
      if (!WithinOfCurve(factory, c1->Eval(ZYLCrvParam(x.t1 + (y.t1 - x.t1) * k / kContactSamples)), c2, l2, tol))
        return false;
    return true;
  };
  size_t count = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    const Hit2D h = hits[i];
    if (count > 0) {
      Hit2D& last = hits[count - 1];
      if (last.crossing == ZYLCrossingTransversal && h.crossing == ZYLCrossingTransversal && last.sign == h.sign &&
          along(last, h)) {
        if (gap(h) < gap(last)) last = h;
        continue;
      }
    }
    hits[count++] = h;
  }
  hits.resize(count);
}
}  // namespace

ZYLIntersectionPCrvPCrv::ZYLIntersectionPCrvPCrv(ZYLGeoFactory* factory, ZYLPCurve* curve1,
                                                 const ZYLCrvLimits& limits1, ZYLPCurve* curve2,
                                                 const ZYLCrvLimits& limits2, int skill)
    : ZYLGeoOperator(factory, skill, kIntersectionPCrvPCrvName), _curve1(curve1), _curve2(curve2), _limits1(limits1), _limits2(limits2) {
  if (!curve1 || !curve2) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "null curve");
  if (!curve1->GetSurface() || curve1->GetSurface() != curve2->GetSurface())
    ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "curves of different surfaces");
  CheckLimits(limits1), CheckLimits(limits2);
  if (GetSkill() == 0) {
    // Run, without a virtual call. The results are still empty: a pair of
    // lines is answered at once (LinePair does nothing when it answers
    // false), the rest through the whole computation.
    if (!LinePair()) ComputeResults();
    MarkRun();
  }
}

void ZYLIntersectionPCrvPCrv::SetLimits(const ZYLCrvLimits& limits1, const ZYLCrvLimits& limits2) {
  CheckLimits(limits1), CheckLimits(limits2);
  _limits1 = limits1, _limits2 = limits2;
  Invalidate();
}

void ZYLIntersectionPCrvPCrv::SetNoTangentialExtremitySolution(ZYLPointOnEdgeCurve* first,
                                                               ZYLPointOnEdgeCurve* second, double tolerance) {
  if (!(tolerance > 0.0)) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "tolerance");
  _knownSolutions.clear();
  for (ZYLPointOnEdgeCurve* p : {first, second})
    if (p) _knownSolutions.push_back(p->GetMathPoint());
  _knownTolerance = tolerance;
  Invalidate();
}

ZYLPointOnEdgeCurve* ZYLIntersectionPCrvPCrv::PointOn(ZYLEdgeCurve* edge, int rank, double t1, double t2) const {
  if (!edge || (rank != 1 && rank != 2)) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "edge curve or rank");
  ZYLPCurve* curve = rank == 1 ? _curve1 : _curve2;
  ZYLCrvParam onEdge;
  if (!edge->GetParamFromCurve(curve, ZYLCrvParam(rank == 1 ? t1 : t2), onEdge))
    ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "edge curve without the curve of that rank");
  return GetFactory()->CreatePointOnEdgeCurve(edge, onEdge);
}

ZYLPointOnEdgeCurve* ZYLIntersectionPCrvPCrv::GetPointOnEdgeCurve(ZYLEdgeCurve* edge, int rank) const {
  const Hit2D& h = CurrentPoint();
  return PointOn(edge, rank, h.t1, h.t2);
}

ZYLPointOnEdgeCurve* ZYLIntersectionPCrvPCrv::GetConfusionStartPoint(ZYLEdgeCurve* edge, int rank) const {
  const Overlap2D& o = CurrentConfusion();
  return PointOn(edge, rank, o.s1, o.s2);
}

ZYLPointOnEdgeCurve* ZYLIntersectionPCrvPCrv::GetConfusionEndPoint(ZYLEdgeCurve* edge, int rank) const {
  const Overlap2D& o = CurrentConfusion();
  return PointOn(edge, rank, o.e1, o.e2);
}

// The two lines as read, and what the closed-form path has derived.
struct ZYLIntersectionPCrvPCrv::LineData {
  const ZYLSurface* surface;
  ZYLSurParam start;  // the start of the first line
  double u1, v1, du1, dv1, u2, v2, du2, dv2;
  double lo1, hi1, lo2, hi2;
  double pu, pv, cross;
};

bool ZYLIntersectionPCrvPCrv::LinePair() {
  if (!_curve1->IsPLine() || !_curve2->IsPLine()) return false;
  const ZYLSurface* surface = _curve1->GetSurface();
  const bool flat = surface->IsPlane();
  double u1, v1, du1, dv1, u2, v2, du2, dv2;
  static_cast<const ZYLPLine*>(_curve1)->GetOrigin(u1, v1);
  static_cast<const ZYLPLine*>(_curve1)->GetDirection(du1, dv1);
  static_cast<const ZYLPLine*>(_curve2)->GetOrigin(u2, v2);
  static_cast<const ZYLPLine*>(_curve2)->GetDirection(du2, dv2);
  const double lo1 = _limits1.GetLow(), hi1 = _limits1.GetHigh(), lo2 = _limits2.GetLow(), hi2 = _limits2.GetHigh();
  const auto start = [&] { return ZYLSurParam(u1 + lo1 * du1, v1 + lo1 * dv1); };
  const double pu = flat ? 0.0 : PeriodU(surface), pv = flat ? 0.0 : PeriodV(surface);
  const double cross = du1 * dv2 - dv1 * du2;
  if (pu == 0 && pv == 0) {
    // Most pairs are decided without the tolerance's root and division:
    // from squares, when they cross clearly above it, within both limits or
    // clearly outside one (by more than twice the tolerance).
    // A plane's derivatives are its two directions, wherever.
    double speed2;
    if (flat) {
      const auto* plane = static_cast<const ZYLPlane*>(surface);
      speed2 = std::max(plane->GetFirstDirection().SquareNorm(), plane->GetSecondDirection().SquareNorm());
    } else {
      ZYLMathVector su, sv;
      surface->EvalFirstDeriv(start(), su, sv);
      speed2 = std::max(su.SquareNorm(), sv.SquareNorm());
    }
    const double res2 = Resolution() * Resolution();
    const double n1sq = du1 * du1 + dv1 * dv1, n2sq = du2 * du2 + dv2 * dv2;
    const double w1 = hi1 - lo1, w2 = hi2 - lo2;
    // Over the shorter segment: one that turns by less than the tolerance
    // may lie along the other.
    const double sweep = cross * cross * std::min(w1 * w1 * n1sq, w2 * w2 * n2sq) * speed2;
    if (std::isfinite(sweep) && sweep > kClearSquareRatio * res2 * n1sq * n2sq) {
      const double wx = u2 - u1, wy = v2 - v1;
      const double p1 = wx * dv2 - wy * du2, p2 = wx * dv1 - wy * du1;
      // Most pairs meet clearly outside a limit: t = p / cross is then
      // rejected from p, without a division (d = distance of t out of the
      // limits, d |cross| = distance of p out of them scaled by |cross|).
      // Whether a pair meets or not is as random as the pairs, so the
      // answer is found without a branch on it (max, not a choice; & not
      // &&; the point kept or not by PushIf): only a pair near a limit
      // takes a branch, to the tests below.
      const double side = std::copysign(1.0, cross), scale = side * cross;  // cross is not 0 here
      const auto farOutScaled = [&](double p, double lo, double hi, double nsq) {
        const double q = side * p, low = lo * scale, high = hi * scale;
        const double d = std::max(low - q, q - high);  // low <= high: one side at most, else <= 0
        return (d > 0.0) & (d * d * nsq * speed2 > kClearSquareRatio * res2 * scale * scale);
      };
      const bool out = farOutScaled(p1, lo1, hi1, n1sq) | farOutScaled(p2, lo2, hi2, n2sq);
      const double t1 = p1 / cross, t2 = p2 / cross;
      const bool in1 = (t1 >= lo1) & (t1 <= hi1), in2 = (t2 >= lo2) & (t2 <= hi2);
      const bool hit = !out & in1 & in2;
      if (out | hit) {
        const int sign = cross > 0 ? ZYLPCrvSignLeftward : ZYLPCrvSignRightward;
        _result.hits.PushIf(hit, {t1, t2, sign, ZYLCrossingTransversal, 3 - sign, ZYLCrossingTransversal});
        return true;
      }
      const auto farOut = [&](double t, double lo, double hi, double nsq) {
        const double d = t < lo ? lo - t : t > hi ? t - hi : 0.0;
        return d * d * nsq * speed2 > kClearSquareRatio * res2;
      };
      if ((!in1 && farOut(t1, lo1, hi1, n1sq)) || (!in2 && farOut(t2, lo2, hi2, n2sq))) return true;
    }
  }
  return LinePairNear({surface, start(), u1, v1, du1, dv1, u2, v2, du2, dv2, lo1, hi1, lo2, hi2, pu, pv, cross});
}

// Pairs the squares could not decide: near a limit, near parallel, or on a
// periodic surface.
bool ZYLIntersectionPCrvPCrv::LinePairNear(const LineData& l) {
  const ZYLSurface* surface = l.surface;
  const ZYLSurParam& start = l.start;
  const double u1 = l.u1, v1 = l.v1, du1 = l.du1, dv1 = l.dv1, du2 = l.du2, dv2 = l.dv2;
  double u2 = l.u2, v2 = l.v2;
  const double lo1 = l.lo1, hi1 = l.hi1, lo2 = l.lo2, hi2 = l.hi2;
  const double pu = l.pu, pv = l.pv, cross = l.cross;
  // The tolerance of the parameter plane, at the start of the first line.
  const double tol = surface->ComputeParamTolerance(start, Resolution());
  if (pu > 0 || pv > 0) {
    // One placement of the second line only; several go the general way.
    const auto span = [](double o, double d, double lo, double hi, double& low, double& high) {
      const double p = o + d * lo, q = o + d * hi;
      low = std::min(p, q), high = std::max(p, q);
    };
    double alo, ahi, avlo, avhi, blo, bhi, bvlo, bvhi;
    span(u1, du1, lo1, hi1, alo, ahi), span(v1, dv1, lo1, hi1, avlo, avhi);
    span(u2, du2, lo2, hi2, blo, bhi), span(v2, dv2, lo2, hi2, bvlo, bvhi);
    int ku0, ku1, kv0, kv1;
    ShiftRange(alo, ahi, blo, bhi, pu, tol, ku0, ku1);
    ShiftRange(avlo, avhi, bvlo, bvhi, pv, tol, kv0, kv1);
    if (ku0 != ku1 || kv0 != kv1) return false;
    u2 += ku0 * pu, v2 += kv0 * pv;
  }
  const double n1 = std::sqrt(du1 * du1 + dv1 * dv1), n2 = std::sqrt(du2 * du2 + dv2 * dv2);
  const double sine = std::fabs(cross) / (n1 * n2);
  // The second's limits on the first's parameters, t2 = a t1 + b, where the
  // two lie along each other.
  double s, e, a, b;
  if (!(sine * std::max((hi1 - lo1) * n1, (hi2 - lo2) * n2) <= tol)) {
    Curve2D first, second;
    first.o = ZYLMathPoint2D(u1, v1), first.d = ZYLMathVector2D(du1, dv1), first.lo = lo1, first.hi = hi1;
    second.o = ZYLMathPoint2D(u2, v2), second.d = ZYLMathVector2D(du2, dv2), second.lo = lo2, second.hi = hi2;
    if (!ShorterLineLiesAlong(first, second, tol, s, e, a, b)) {
      const double wx = u2 - u1, wy = v2 - v1;
      double t1 = (wx * dv2 - wy * du2) / cross, t2 = (wx * dv1 - wy * du1) / cross;
      if (!FitLimits(t1, lo1, hi1, tol, n1) || !FitLimits(t2, lo2, hi2, tol, n2)) return true;
      // Crossing lines are far from parallel: the sign of the cross product
      // of the directions is that of their unit vectors'.
      const int sign = cross > 0 ? ZYLPCrvSignLeftward : ZYLPCrvSignRightward;
      _result.hits.push_back({t1, t2, sign, ZYLCrossingTransversal, 3 - sign, ZYLCrossingTransversal});
      return true;
    }
  } else {
    // Parallel over the segments: collinear when the second stays within
    // tolerance of the first.
    const double ux = du1 / n1, uy = dv1 / n1;
    const auto offset = [&](double t) { return ux * (v2 + dv2 * t - v1) - uy * (u2 + du2 * t - u1); };
    if (std::fabs(offset(lo2)) > tol || std::fabs(offset(hi2)) > tol) return true;
    const double n11 = n1 * n1;
    const double alpha = (du2 * du1 + dv2 * dv1) / n11, beta = ((u2 - u1) * du1 + (v2 - v1) * dv1) / n11;
    const double ua = alpha * lo2 + beta, ub = alpha * hi2 + beta;
    s = std::min(ua, ub), e = std::max(ua, ub), a = 1.0 / alpha, b = -beta / alpha;
  }
  s = std::max(s, lo1), e = std::min(e, hi1);
  const double length = (e - s) * n1;
  if (length > tol) {
    _result.overlaps.push_back({s, e, a * s + b, a * e + b, a, b, a > 0 ? 3 : 4});
    return true;
  }
  if (length < -tol) return true;
  // Shorter than the tolerance: the lines touch. Tangent couples at an end
  // may be left out, and so may those at a known solution.
  double t1 = std::clamp(0.5 * (s + e), lo1, hi1), t2 = a * t1 + b;
  const double ptol1 = tol / n1, ptol2 = tol / n2;
  if (!FitLimits(t1, lo1, hi1, tol, n1) || !FitLimits(t2, lo2, hi2, tol, n2)) return true;
  if (_noTangentialExtremity && (std::fabs(t1 - lo1) <= ptol1 || std::fabs(t1 - hi1) <= ptol1 ||
                                 std::fabs(t2 - lo2) <= ptol2 || std::fabs(t2 - hi2) <= ptol2))
    return true;
  if (KnownContact(GetFactory(), _curve1, _limits1, t1, _curve2, _limits2, t2, _knownSolutions, _knownTolerance))
    return true;
  const double same = (du1 / n1) * (du2 / n2) + (dv1 / n1) * (dv2 / n2);
  const int sign = same >= 0 ? ZYLPCrvSignSameDirection : ZYLPCrvSignOppositeDirection;
  // Two lines touch without a side.
  _result.hits.push_back({t1, t2, sign, ZYLCrossingTangentNoSide, sign, ZYLCrossingTangentNoSide});
  return true;
}

void ZYLIntersectionPCrvPCrv::Compute() { ComputeResults(); }

void ZYLIntersectionPCrvPCrv::ComputeResults() {
  _result.Clear();
  _samples.clear();
  _point.Reset(), _confusion.Reset();
  if (LinePair()) return;
  Curve2D a, b;
  if (!FromPCurve(_curve1, _limits1, a) || !FromPCurve(_curve2, _limits2, b)) {
    General();
    return;
  }
  const ZYLSurface* surface = _curve1->GetSurface();
  // The tolerance of the parameter plane, at the start of the first curve.
  ZYLSurParam start;
  _curve1->EvalParam(ZYLCrvParam(_limits1.GetLow()), start);
  const double tol = surface->ComputeParamTolerance(start, Resolution());
  double alo, avlo, ahi, avhi, blo, bvlo, bhi, bvhi;
  a.Box(alo, avlo, ahi, avhi), b.Box(blo, bvlo, bhi, bvhi);
  const double pu = PeriodU(surface), pv = PeriodV(surface);
  int ku0, ku1, kv0, kv1;
  ShiftRange(alo, ahi, blo, bhi, pu, tol, ku0, ku1);
  ShiftRange(avlo, avhi, bvlo, bvhi, pv, tol, kv0, kv1);
  // A hit is kept unless it is a known solution (tangent ones only) or
  // within tolerance of one kept before it.
  const auto known = [&](const Hit2D& h, const Hit2D* kept, size_t count) {
    bool found = false;
    if (h.crossing != 1)
      found = KnownContact(GetFactory(), _curve1, _limits1, h.t1, _curve2, _limits2, h.t2, _knownSolutions,
                           _knownTolerance);
    for (size_t j = 0; j < count; ++j) {
      const Hit2D& o = kept[j];
      found = found || (std::fabs(o.t1 - h.t1) * a.Speed() <= tol && std::fabs(o.t2 - h.t2) * b.Speed() <= tol);
    }
    return found;
  };
  if (ku0 == ku1 && kv0 == kv1) {
    // One placement of the second curve (the usual case): its answers are
    // filtered where they are, without a copy.
    Curve2D shifted = b;
    shifted.Shift(ku0 * pu, kv0 * pv);
    Intersect2D(a, shifted, tol, _noTangentialExtremity, _result);
    auto& hits = _result.hits;
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
      const Hit2D h = hits[i];
      if (!known(h, hits.data(), kept)) hits[kept++] = h;
    }
    hits.resize(kept);
  } else {
    Result2D part;
    for (int ku = ku0; ku <= ku1; ++ku)
      for (int kv = kv0; kv <= kv1; ++kv) {
        Curve2D shifted = b;
        shifted.Shift(ku * pu, kv * pv);
        part.Clear();
        Intersect2D(a, shifted, tol, _noTangentialExtremity, part);
        for (const Hit2D& h : part.hits)
          if (!known(h, _result.hits.data(), _result.hits.size())) _result.hits.push_back(h);
        for (const Overlap2D& o : part.overlaps) _result.overlaps.push_back(o);
      }
  }
  if (_result.hits.size() + _result.overlaps.size() > 1) KeepOneContactPerPoint(tol);
  std::sort(_result.hits.begin(), _result.hits.end(), [](const Hit2D& x, const Hit2D& y) { return x.t1 < y.t1; });
  std::sort(_result.overlaps.begin(), _result.overlaps.end(),
            [](const Overlap2D& x, const Overlap2D& y) { return x.s1 < y.s1; });
}

void ZYLIntersectionPCrvPCrv::KeepOneContactPerPoint(double tol) {
  // A contact by its parameter points on both curves.
  struct Meeting {
    ZYLSurParam on1, on2;
  };
  const auto meeting = [&](double t1, double t2) {
    Meeting m;
    _curve1->EvalParam(ZYLCrvParam(t1), m.on1);
    _curve2->EvalParam(ZYLCrvParam(t2), m.on2);
    return m;
  };
  const auto near = [tol](const ZYLSurParam& x, const ZYLSurParam& y) {
    return std::hypot(x.GetParamU() - y.GetParamU(), x.GetParamV() - y.GetParamV()) <= tol;
  };
  std::vector<Meeting> kept;
  for (const Overlap2D& o : _result.overlaps) kept.push_back(meeting(o.s1, o.s2)), kept.push_back(meeting(o.e1, o.e2));
  size_t count = 0;
  for (size_t i = 0; i < _result.hits.size(); ++i) {
    const Hit2D h = _result.hits[i];
    const Meeting m = meeting(h.t1, h.t2);
    if (std::any_of(kept.begin(), kept.end(), [&](const Meeting& k) { return near(k.on1, m.on1) && near(k.on2, m.on2); }))
      continue;
    kept.push_back(m);
    _result.hits[count++] = h;
  }
  _result.hits.resize(count);
}

int ZYLIntersectionPCrvPCrv::GetNumberOfPoints() const {
  RequireRun();
  return static_cast<int>(_result.hits.size());
}
void ZYLIntersectionPCrvPCrv::BeginningPoint() {
  RequireRun();
  _point.Reset();
}
int ZYLIntersectionPCrvPCrv::NextPoint() {
  RequireRun();
  return _point.Next(_result.hits.size());
}
const Hit2D& ZYLIntersectionPCrvPCrv::CurrentPoint() const {
  RequireRun();
  return _result.hits[_point.Current(_result.hits.size(), kIntersectionPCrvPCrvName, "point")];
}
void ZYLIntersectionPCrvPCrv::GetPointParams(ZYLCrvParam& t1, ZYLCrvParam& t2) const {
  const Hit2D& h = CurrentPoint();
  t1.SetParam(h.t1), t2.SetParam(h.t2);
}
void ZYLIntersectionPCrvPCrv::GetPointSurParam(ZYLSurParam& uv) const {
  _curve1->EvalParam(ZYLCrvParam(CurrentPoint().t1), uv);
}
int ZYLIntersectionPCrvPCrv::GetPointSignature(int rank) const {
  const Hit2D& h = CurrentPoint();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "rank other than 1 or 2");
  return rank == 1 ? h.sign : h.sign2;
}
int ZYLIntersectionPCrvPCrv::GetPointCrossing(int rank) const {
  const Hit2D& h = CurrentPoint();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "rank other than 1 or 2");
  return rank == 1 ? h.crossing : h.crossing2;
}

int ZYLIntersectionPCrvPCrv::GetNumberOfConfusions() const {
  RequireRun();
  return static_cast<int>(_result.overlaps.size());
}
void ZYLIntersectionPCrvPCrv::BeginningConfusion() {
  RequireRun();
  _confusion.Reset();
}
int ZYLIntersectionPCrvPCrv::NextConfusion() {
  RequireRun();
  return _confusion.Next(_result.overlaps.size());
}
const Overlap2D& ZYLIntersectionPCrvPCrv::CurrentConfusion() const {
  RequireRun();
  return _result.overlaps[_confusion.Current(_result.overlaps.size(), kIntersectionPCrvPCrvName, "confusion")];
}
void ZYLIntersectionPCrvPCrv::GetConfusionStart(ZYLCrvParam& t1, ZYLCrvParam& t2) const {
  const Overlap2D& o = CurrentConfusion();
  t1.SetParam(o.s1), t2.SetParam(o.s2);
}
void ZYLIntersectionPCrvPCrv::GetConfusionEnd(ZYLCrvParam& t1, ZYLCrvParam& t2) const {
  const Overlap2D& o = CurrentConfusion();
  t1.SetParam(o.e1), t2.SetParam(o.e2);
}
int ZYLIntersectionPCrvPCrv::GetConfusionSignature() const { return CurrentConfusion().sign; }
void ZYLIntersectionPCrvPCrv::GetParamMapping(ZYLMathTransformation1D& mapping) const {
  const Overlap2D& o = CurrentConfusion();
  mapping.SetCoef(o.a, o.b);
}
void ZYLIntersectionPCrvPCrv::GetParamMapping(ZYLMathSetOfPointsND& mapping) const {
  const Overlap2D& o = CurrentConfusion();
  if (mapping.GetDimension() != 2) ZYLGeoOpBadInput(kIntersectionPCrvPCrvName, "mapping set of dimension other than 2");
  const size_t i = _confusion.Current(_result.overlaps.size(), kIntersectionPCrvPCrvName, "confusion");
  if (i < _samples.size()) {
    for (const auto& [t1, t2] : _samples[i]) {
      const double q[2] = {t1, t2};
      mapping.AddPoint(q);
    }
    return;
  }
  const double s[2] = {o.s1, o.s2}, e[2] = {o.e1, o.e2};
  mapping.AddPoint(s), mapping.AddPoint(e);
}

ZYLMathSetOfPointsND* ZYLIntersectionPCrvPCrv::GetParamMapping() const {
  CurrentConfusion();  // NotRun, NoCurrentResult
  auto mapping = std::make_unique<ZYLMathSetOfPointsND>(2);
  GetParamMapping(*mapping);
  return mapping.release();
}

void ZYLIntersectionPCrvPCrv::General() {
  const ZYLSurface* surface = _curve1->GetSurface();
  ZYLSurParam start;
  _curve1->EvalParam(ZYLCrvParam(_limits1.GetLow()), start);
  const double tol = surface->ComputeParamTolerance(start, Resolution());
  ZYLMathBox2D a, b;
  _curve1->GetParamBoxOnLimits(_limits1, a), _curve2->GetParamBoxOnLimits(_limits2, b);
  const double pu = PeriodU(surface), pv = PeriodV(surface);
  int ku0, ku1, kv0, kv1;
  ShiftRange(a.GetLow().GetX(), a.GetHigh().GetX(), b.GetLow().GetX(), b.GetHigh().GetX(), pu, tol, ku0, ku1);
  ShiftRange(a.GetLow().GetY(), a.GetHigh().GetY(), b.GetLow().GetY(), b.GetHigh().GetY(), pv, tol, kv0, kv1);
  std::vector<ZYLGeoOpGeneralCouple> couples;
  std::vector<ZYLGeoOpGeneralCommon> commons;
  for (int ku = ku0; ku <= ku1; ++ku)
    for (int kv = kv0; kv <= kv1; ++kv)
      if (!ZYLGeoOpGeneralPCrvPCrv(_curve1, _limits1, _curve2, _limits2, ku * pu, kv * pv, tol, couples, commons))
        ZYLGeoOpNotSupported(kIntersectionPCrvPCrvName, PairName(_curve1, _curve2).c_str());
  // An end of a curve, in the parameter plane.
  auto atEnd = [&](const ZYLPCurve* c, const ZYLCrvLimits& l, double t) {
    ZYLSurParam p, lo, hi;
    c->EvalParam(ZYLCrvParam(t), p), c->EvalParam(ZYLCrvParam(l.GetLow()), lo), c->EvalParam(ZYLCrvParam(l.GetHigh()), hi);
    auto dist = [](const ZYLSurParam& x, const ZYLSurParam& y) {
      return std::hypot(x.GetParamU() - y.GetParamU(), x.GetParamV() - y.GetParamV());
    };
    return dist(p, lo) <= tol || dist(p, hi) <= tol;
  };
  for (const ZYLGeoOpGeneralCouple& k : couples) {
    double d1u, d1v, d2u, d2v;
    _curve1->EvalFirstDerivParam(ZYLCrvParam(k.t1), d1u, d1v);
    _curve2->EvalFirstDerivParam(ZYLCrvParam(k.t2), d2u, d2v);
    const double n1 = std::hypot(d1u, d1v), n2 = std::hypot(d2u, d2v);
    const double sine = (d1u * d2v - d1v * d2u) / (n1 * n2);
    Hit2D h{k.t1, k.t2, 0, 0};
    if (std::fabs(sine) <= ZYLGeoOpAngleTolerance) {
      // Tangent: the side is not told here.
      h.sign = h.sign2 = (d1u * d2u + d1v * d2v) > 0 ? 3 : 4;
      h.crossing = h.crossing2 = ZYLCrossingUnknown;
      if (_noTangentialExtremity && (atEnd(_curve1, _limits1, k.t1) || atEnd(_curve2, _limits2, k.t2))) continue;
      if (KnownContact(GetFactory(), _curve1, _limits1, h.t1, _curve2, _limits2, h.t2, _knownSolutions,
                       _knownTolerance))
        continue;
    } else {
      h.sign = sine > 0 ? 1 : 2, h.sign2 = 3 - h.sign;
      h.crossing = h.crossing2 = ZYLCrossingTransversal;
      // A fitted curve may cross the other again where both run within
      // the tolerance of each other up to a known solution, or up to the
      // point where both end: the same contact.
      if (KnownContact(GetFactory(), _curve1, _limits1, h.t1, _curve2, _limits2, h.t2, _knownSolutions,
                       _knownTolerance))
        continue;
      if (RunsIntoCommonEnd(GetFactory(), _curve1, _limits1, h.t1, _curve2, _limits2, h.t2, Resolution())) continue;
    }
    bool known = false;
    for (const Hit2D& o : _result.hits)
      known = known || _curve1->Eval(ZYLCrvParam(o.t1)).DistanceTo(_curve1->Eval(ZYLCrvParam(h.t1))) <= Resolution();
    if (!known) _result.hits.push_back(h);
  }
  std::sort(_result.hits.begin(), _result.hits.end(), [](const Hit2D& x, const Hit2D& y) { return x.t1 < y.t1; });
  MergeRepeatedCrossings(GetFactory(), _curve1, _curve2, _limits2, _result.hits, Resolution());
  std::sort(commons.begin(), commons.end(), [](const ZYLGeoOpGeneralCommon& x, const ZYLGeoOpGeneralCommon& y) {
    return x.samples.front().t1 < y.samples.front().t1;
  });
  for (const ZYLGeoOpGeneralCommon& c : commons) {
    const ZYLGeoOpGeneralCouple &s = c.samples.front(), &e = c.samples.back();
    // A common part from a known solution to a point inside both curves
    // would cut them again where no solution was: it is the touch already
    // found there, run within the tolerance, one contact. One that runs to
    // an end stays (a curve lying along the other up to its end).
    const auto inside = [&](const ZYLGeoOpGeneralCouple& k) {
      const ZYLMathPoint p = _curve1->Eval(ZYLCrvParam(k.t1));
      for (const auto& [curve, limits] : {std::pair{_curve1, &_limits1}, std::pair{_curve2, &_limits2}})
        for (const double end : {limits->GetLow(), limits->GetHigh()})
          if (p.DistanceTo(curve->Eval(ZYLCrvParam(end))) <= _knownTolerance) return false;
      return true;
    };
    const auto known = [&](const ZYLGeoOpGeneralCouple& k) {
      return KnownContact(GetFactory(), _curve1, _limits1, k.t1, _curve2, _limits2, k.t2, _knownSolutions,
                          _knownTolerance);
    };
    if (!_knownSolutions.empty() && ((known(s) && inside(e)) || (known(e) && inside(s)))) continue;
    const double a = (e.t2 - s.t2) / (e.t1 - s.t1);
    _result.overlaps.push_back({s.t1, e.t1, s.t2, e.t2, a, s.t2 - a * s.t1, a > 0 ? 3 : 4});
    _samples.emplace_back();
    for (const ZYLGeoOpGeneralCouple& k : c.samples) _samples.back().emplace_back(k.t1, k.t2);
  }
}

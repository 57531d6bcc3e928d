#include "ZYLIdenticalSurSur.h"

#include <algorithm>
#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLGeoTypes.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"
#include "ZYLTabulatedCylinder.h"

ZYLCGAMEM_DEFINE_POOL(ZYLIdenticalSurSur, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kName = "ZYLIdenticalSurSur";

double Clamp(double x) { return std::clamp(x, -ZYLGeoInfinite, ZYLGeoInfinite); }

bool IsPlaneOrCylinder(int kind) { return kind == ZYLGeoTypePlane || kind == ZYLGeoTypeCylinder; }

// The longitude map of two surfaces of revolution about one axis (either
// way round): u of b is lon * u of a + turn, turning by the angle of a's X
// in b's frame and keeping or changing its sense with the frames'
// handedness.
void LongitudeMap(const ZYLElementarySurface* a, const ZYLElementarySurface* b, double& lon, double& turn) {
  const ZYLMathVector& x = a->GetAxisX();
  turn = std::atan2(x * b->GetAxisY(), x * b->GetAxisX());
  // a's Y a quarter turn after its X in b's frame, or before.
  const ZYLMathVector after = b->GetAxisX() * -std::sin(turn) + b->GetAxisY() * std::cos(turn);
  lon = (a->GetAxisY() * after) >= 0.0 ? 1.0 : -1.0;
}

// The map of the parameters of sphere or torus a onto those of b (taken
// with one centre) when their axes lie on one line: the latitude (the
// angle of the meridian circle) keeps or changes its sign with the axis,
// the longitude as LongitudeMap says. Whether the axes do lie on one line
// is left to the check.
ZYLMathTransformation2D RevolutionMap(const ZYLElementarySurface* a, const ZYLElementarySurface* b) {
  const double lat = (a->GetAxis() * b->GetAxis()) >= 0.0 ? 1.0 : -1.0;
  double lon = 1.0, turn = 0.0;
  LongitudeMap(a, b, lon, turn);
  const double coefs[6] = {lon, 0, 0, lat, turn, 0};
  return ZYLMathTransformation2D(coefs);
}

// The height (v) of a cone's apex and the slope of its radius per unit of
// height along the unit axis.
double ConeApex(const ZYLCone* c) { return -c->GetRadius() / (std::tan(c->GetHalfAngle()) * c->GetAxis().Norm()); }

// Two cones are the same point set (both nappes) when their apexes meet,
// their axes lie on one line and their half-angles open alike (the last
// two left to the check). Their parameters then map affinely: the height from the apex keeps its length
// and keeps or changes its sense with the axis; the longitude as
// LongitudeMap says, half a turn further when the second cone's radius
// grows on the other side of the apex (its generator through a point is
// the first one's, read from the other nappe).
bool ConeMap(const ZYLCone* a, const ZYLCone* b, double resolution, ZYLMathTransformation2D& t12) {
  const double va = ConeApex(a), vb = ConeApex(b);
  const ZYLMathPoint apexA = a->GetOrigin() + a->GetAxis() * va, apexB = b->GetOrigin() + b->GetAxis() * vb;
  if (apexA.DistanceTo(apexB) > resolution) return false;
  const double sense = (a->GetAxis() * b->GetAxis()) >= 0.0 ? 1.0 : -1.0;
  const double scale = sense * a->GetAxis().Norm() / b->GetAxis().Norm();
  double lon = 1.0, turn = 0.0;
  LongitudeMap(a, b, lon, turn);
  // The radial directions agree when both radii grow on the same side.
  if (std::tan(a->GetHalfAngle()) * sense * std::tan(b->GetHalfAngle()) < 0.0) turn += ZYLPI;
  const double coefs[6] = {lon, 0, 0, scale, turn, vb - scale * va};
  t12 = ZYLMathTransformation2D(coefs);
  return true;
}

// A plane against a tabulated cylinder (either first). The cylinder is a
// plane only where its directrix is straight: over a circle or an ellipse
// (curved everywhere) the two are never identical; over a line it is a
// plane whose parameters map affinely, read from points of the cylinder
// and checked like two planes; over another curve the answer is not known
// unless the cylinder is the first surface and one of its points checked
// over the limits leaves the plane.
enum class PlaneTabulated { NotThisPair, Never, Affine, Sampled, Unknown };
PlaneTabulated PlaneAgainstTabulated(const ZYLSurface* s1, const ZYLSurface* s2) {
  const int k1 = s1->GetType(), k2 = s2->GetType();
  const bool first = k1 == ZYLGeoTypeTabulatedCylinder && k2 == ZYLGeoTypePlane;
  if (!first && !(k1 == ZYLGeoTypePlane && k2 == ZYLGeoTypeTabulatedCylinder)) return PlaneTabulated::NotThisPair;
  const ZYLCurve* directrix = static_cast<const ZYLTabulatedCylinder*>(first ? s1 : s2)->GetDirectrix();
  const int kind = directrix ? directrix->GetType() : 0;
  if (kind == ZYLGeoTypeCircle || kind == ZYLGeoTypeEllipse) return PlaneTabulated::Never;
  if (kind == ZYLGeoTypeLine) return PlaneTabulated::Affine;
  return first ? PlaneTabulated::Sampled : PlaneTabulated::Unknown;
}

// Whether a point of the surface s1 (a tabulated cylinder, or any surface
// against a plane), checked at the corners and middle of its limits, lies
// off the plane s2 by more than the resolution.
bool LeavesPlane(const ZYLSurface* s1, const ZYLSurface* s2, double lu, double hu, double lv, double hv,
                 double resolution) {
  const auto* plane = static_cast<const ZYLPlane*>(s2);
  const double us[3] = {lu, 0.5 * (lu + hu), hu}, vs[3] = {lv, 0.5 * (lv + hv), hv};
  for (double u : us)
    for (double v : vs) {
      const ZYLMathPoint p = s1->EvalPoint(ZYLSurParam(u, v));
      const ZYLSurParam q = plane->Project(p);
      if (plane->EvalPoint(q).DistanceTo(p) > resolution) return true;
    }
  return false;
}

// Surfaces of revolution whose maps are computed, not read from points.
bool IsRevolution(int kind) { return kind == ZYLGeoTypeSphere || kind == ZYLGeoTypeCone || kind == ZYLGeoTypeTorus; }

// A tabulated cylinder against a quadric or a torus (either first): its
// rulings are segments through every point, parallel to its direction. A
// sphere and a torus hold no segment, the segments of a cone all pass its
// apex, those of a cylinder run along its axis: never identical, but for
// a cylinder whose axis lies along the direction (not known).
bool TabulatedNeverCurved(const ZYLSurface* s1, const ZYLSurface* s2, bool& known) {
  const bool first = s1->GetType() == ZYLGeoTypeTabulatedCylinder;
  if (first == (s2->GetType() == ZYLGeoTypeTabulatedCylinder)) return false;
  const ZYLSurface* other = first ? s2 : s1;
  const int kind = other->GetType();
  if (kind != ZYLGeoTypeCylinder && !IsRevolution(kind)) return false;
  known = true;
  if (kind != ZYLGeoTypeCylinder) return true;
  const ZYLMathVector& d = static_cast<const ZYLTabulatedCylinder*>(first ? s1 : s2)->GetDirection();
  const ZYLMathVector axis = static_cast<const ZYLCylinder*>(other)->GetAxis().GetNormalizedVector();
  known = (d ^ axis).Norm() > ZYLGeoOpAngleTolerance;
  return known;
}
// The distance of a point to a tabulated cylinder extended along its
// direction: the nearest of the point's offsets from the directrix, less
// their parts along the direction (the directrix sampled over its limits,
// then refined by Newton steps).
double DistanceToTabulated(const ZYLTabulatedCylinder* tab, const ZYLMathPoint& p) {
  const ZYLCurve* c = tab->GetDirectrix();
  const ZYLMathVector& d = tab->GetDirection();
  const ZYLCrvLimits l = c->GetLimits();
  const auto across = [&](const ZYLMathVector& w) { return w - d * (w * d); };
  const auto at = [&](double t) { return across(p - c->Eval(ZYLCrvParam(t))).Norm(); };
  constexpr int kSamples = 64;
  double best = l.GetLow(), nearest = at(best);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = l.GetLow() + (l.GetHigh() - l.GetLow()) * i / kSamples;
    if (const double e = at(t); e < nearest) nearest = e, best = t;
  }
  // f(t) = |w|^2 / 2 with w the offset across: f' = -w . c'(t), f'' taken as |c' across|^2.
  for (int step = 0; step < 20; ++step) {
    const ZYLMathVector w = across(p - c->Eval(ZYLCrvParam(best)));
    const ZYLMathVector dc = across(c->EvalFirstDeriv(ZYLCrvParam(best)));
    const double curvature = dc.SquareNorm();
    if (curvature <= 0) break;
    const double t = std::clamp(best + (w * dc) / curvature, l.GetLow(), l.GetHigh());
    const double e = at(t);
    if (e >= nearest) break;
    nearest = e, best = t;
  }
  return nearest;
}

// Whether every point of s1 checked on a 5 x 5 grid over the limits, and
// near the base point (1, 1), lies on s2 within the resolution; s2 a
// tabulated cylinder, a cylinder or a plane.
bool LiesOn(const ZYLSurface* s1, const ZYLSurface* s2, double lu, double hu, double lv, double hv, double resolution) {
  constexpr int kGrid = 5;
  double us[kGrid + 1], vs[kGrid + 1];
  for (int i = 0; i < kGrid; ++i) {
    const double r = static_cast<double>(i) / (kGrid - 1);
    us[i] = lu + r * (hu - lu), vs[i] = lv + r * (hv - lv);
  }
  us[kGrid] = std::clamp(1.0, lu, hu), vs[kGrid] = std::clamp(1.0, lv, hv);
  for (double u : us)
    for (double v : vs) {
      const ZYLMathPoint p = s1->EvalPoint(ZYLSurParam(u, v));
      double off = 0;
      if (s2->GetType() == ZYLGeoTypePlane) {
        const auto* plane = static_cast<const ZYLPlane*>(s2);
        off = plane->EvalPoint(plane->Project(p)).DistanceTo(p);
      } else if (s2->GetType() == ZYLGeoTypeTabulatedCylinder) {
        off = DistanceToTabulated(static_cast<const ZYLTabulatedCylinder*>(s2), p);
      } else {
        const auto* c = static_cast<const ZYLCylinder*>(s2);
        const ZYLMathVector axis = c->GetAxis().GetNormalizedVector();
        const ZYLMathVector w = p - c->GetOrigin();
        off = std::fabs((w - axis * (w * axis)).Norm() - c->GetRadius());
      }
      if (off > resolution) return false;
    }
  return true;
}

// Whether the map carries the points of s1 at the corners and middle of
// [lu, hu] x [lv, hv] onto the same places of s2, within the resolution.
bool MapHolds(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLMathTransformation2D& map, double lu, double hu,
              double lv, double hv, double resolution) {
  const double us[3] = {lu, 0.5 * (lu + hu), hu}, vs[3] = {lv, 0.5 * (lv + hv), hv};
  for (double u : us)
    for (double v : vs) {
      const ZYLMathPoint2D q = map * ZYLMathPoint2D(u, v);
      if (s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(u, v))) > resolution)
        return false;
    }
  return true;
}

// Two tabulated cylinders over circles of one radius in parallel planes,
// their centres on one line along their parallel directions (one circle
// moved along the direction): the map of the first's parameters [lu, hu]
// x [lv, hv] onto the second's, its angle turned by the first frame's X
// in the second's (its sense kept or changed with the frames' handedness,
// by whole turns into the second's limits where it overlaps them most),
// its length along the direction moved by the centres' offset and turned
// with the direction; checked by MapHolds. False for other pairs.
bool TabulatedCirclesMap(const ZYLTabulatedCylinder* a, const ZYLTabulatedCylinder* b, double lu, double hu, double lv,
                         double hv, double resolution, ZYLMathTransformation2D& t12) {
  const ZYLCurve* ca = a->GetDirectrix();
  const ZYLCurve* cb = b->GetDirectrix();
  if (!ca || !cb || ca->GetType() != ZYLGeoTypeCircle || cb->GetType() != ZYLGeoTypeCircle) return false;
  const auto* first = static_cast<const ZYLCircle*>(ca);
  const auto* second = static_cast<const ZYLCircle*>(cb);
  const ZYLMathVector da = a->GetDirection().GetNormalizedVector(), db = b->GetDirection().GetNormalizedVector();
  const double along = da * db;
  if (std::fabs(std::fabs(along) - 1) > ZYLGeoOpAngleTolerance) return false;
  if (std::fabs(first->GetRadius() - second->GetRadius()) > resolution) return false;
  if ((first->GetNormal().GetNormalizedVector() ^ second->GetNormal().GetNormalizedVector()).Norm() >
      ZYLGeoOpAngleTolerance)
    return false;
  const ZYLMathVector offset = second->GetCenter() - first->GetCenter();
  const double shift = offset * da;
  if ((offset - da * shift).Norm() > resolution) return false;
  const ZYLMathVector xa = first->GetAxisX().GetNormalizedVector(), ya = first->GetAxisY().GetNormalizedVector();
  const ZYLMathVector xb = second->GetAxisX().GetNormalizedVector(), yb = second->GetAxisY().GetNormalizedVector();
  double turn = std::atan2(xa * yb, xa * xb);
  const ZYLMathVector after = xb * -std::sin(turn) + yb * std::cos(turn);
  const double sense = (ya * after) >= 0.0 ? 1.0 : -1.0;
  double blu = 0, bhu = 0, blv = 0, bhv = 0;
  b->GetLimits().GetExtremities(blu, bhu, blv, bhv);
  double best = -ZYLGeoInfinite, chosen = turn;
  for (int k = -3; k <= 3; ++k) {
    const double t = turn + k * ZYL2PI;
    const double from = std::min(sense * lu, sense * hu) + t, to = std::max(sense * lu, sense * hu) + t;
    const double overlap = std::min(to, bhu) - std::max(from, blu);
    if (overlap > best) best = overlap, chosen = t;
  }
  turn = chosen;
  const double sign = along >= 0 ? 1.0 : -1.0;
  const double coefs[6] = {sense, 0, 0, sign, turn, -sign * shift};
  const ZYLMathTransformation2D map(coefs);
  if (!MapHolds(a, b, map, lu, hu, lv, hv, resolution)) return false;
  t12 = map;
  return true;
}

// Two tabulated cylinders over NURBS directrices of one form read either
// way (the second's knots the first's, or their mirror, moved by one
// offset; its weights the first's, or in reverse, up to one factor; its
// poles the first's, or in reverse, moved by one vector along the
// parallel directions: the first curve moved along the direction): the
// map of the first's parameters onto the second's, u carried as the knots
// are, the length along the direction moved by that vector's part along
// it and turned with the direction; checked by MapHolds. False for other
// pairs.
bool TabulatedFormsMap(const ZYLTabulatedCylinder* a, const ZYLTabulatedCylinder* b, double lu, double hu, double lv,
                       double hv, double resolution, ZYLMathTransformation2D& t12) {
  const auto* ca = dynamic_cast<const ZYLNurbsCurve*>(a->GetDirectrix());
  const auto* cb = dynamic_cast<const ZYLNurbsCurve*>(b->GetDirectrix());
  if (!ca || !cb) return false;
  const ZYLMathVector& da = a->GetDirection();
  const ZYLMathVector& db = b->GetDirection();
  const double along = da * db;
  if (std::fabs(std::fabs(along) - 1) > ZYLGeoOpAngleTolerance) return false;
  const ZYLKnotVector& ka = ca->GetKnotVector();
  const ZYLKnotVector& kb = cb->GetKnotVector();
  const int32_t count = ka.GetNumberOfKnots(), poles = ca->GetNumberOfControlPoints();
  if (ka.GetDegree() != kb.GetDegree() || ka.IsPeriodic() || kb.IsPeriodic() || count != kb.GetNumberOfKnots() ||
      count < 2 || poles != cb->GetNumberOfControlPoints() || ca->IsRational() != cb->IsRational())
    return false;
  const std::vector<double>& va = ka.GetKnots();
  const std::vector<double>& vb = kb.GetKnots();
  // Knots agree within a billionth of the range.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(va.back() - va.front()));
  for (const double sense : {1.0, -1.0}) {
    const bool kept = sense > 0;
    const auto knot = [&](int32_t i) { return kept ? i : count - 1 - i; };
    const auto pole = [&](int32_t i) { return kept ? i : poles - 1 - i; };
    const double offset = vb.front() - sense * va[knot(0)];
    bool same = true;
    for (int32_t i = 0; i < count && same; ++i)
      same = std::fabs(vb[i] - (sense * va[knot(i)] + offset)) <= tolerance &&
             kb.GetMultiplicities()[i] == ka.GetMultiplicities()[knot(i)];
    if (!same) continue;
    const double factor = ca->IsRational() ? cb->GetWeight(1) / ca->GetWeight(pole(0) + 1) : 1.0;
    const ZYLMathVector moved = cb->GetControlPoints()[0] - ca->GetControlPoints()[pole(0)];
    if (!(factor > 0) || (moved - da * (moved * da)).Norm() > resolution) continue;
    for (int32_t i = 0; i < poles && same; ++i) {
      const int32_t j = pole(i);
      same = (cb->GetControlPoints()[i] - ca->GetControlPoints()[j] - moved).Norm() <= resolution &&
             (!ca->IsRational() || std::fabs(cb->GetWeight(i + 1) - factor * ca->GetWeight(j + 1)) <=
                                       1e-12 * std::max(1.0, factor * ca->GetWeight(j + 1)));
    }
    if (!same) continue;
    // a(u, v) = Ca(u) + v da = Cb(u') + v' db with Cb(u') = Ca(u) + moved.
    const double sign = along >= 0 ? 1.0 : -1.0;
    const double coefs[6] = {sense, 0, 0, sign, offset, -(moved * db)};
    const ZYLMathTransformation2D map(coefs);
    if (!MapHolds(a, b, map, lu, hu, lv, hv, resolution)) continue;
    t12 = map;
    return true;
  }
  return false;
}

// A tabulated cylinder against a cylinder along its direction or against
// another tabulated cylinder (either first), or a plane first against one
// over a curve other than a line, a circle or an ellipse: the pairs whose
// answer is read from points. Not identical when a point of the first
// leaves the second (for the plane first, a point of the cylinder over its
// own limits leaves the plane); otherwise identical with a parameter map
// only where one is known (a circle's cylinder against the cylinder it
// lies on, read from points as for two planes; two cylinders over one
// directrix, their lengths along or against each other; over one circle,
// or one NURBS form read either way, moved along the direction): the
// answer is not known without it. False (and known untouched) for other pairs.
bool TabulatedBySampling(const ZYLSurface* s1, const ZYLSurface* s2, double lu, double hu, double lv, double hv,
                         double resolution, ZYLMathTransformation2D& t12, bool& identical, bool& known) {
  const int k1 = s1->GetType(), k2 = s2->GetType();
  const bool tab1 = k1 == ZYLGeoTypeTabulatedCylinder, tab2 = k2 == ZYLGeoTypeTabulatedCylinder;
  if (!tab1 && !tab2) return false;
  const auto* t = static_cast<const ZYLTabulatedCylinder*>(tab1 ? s1 : s2);
  const ZYLSurface* other = tab1 ? s2 : s1;
  const int kind = other->GetType();
  if (tab1 && tab2) {
    identical = LiesOn(s1, s2, lu, hu, lv, hv, resolution);
    known = !identical;
    const auto* a = static_cast<const ZYLTabulatedCylinder*>(s1);
    const auto* b = static_cast<const ZYLTabulatedCylinder*>(s2);
    const double along = a->GetDirection() * b->GetDirection();
    if (identical && a->GetDirectrix() == b->GetDirectrix() && std::fabs(std::fabs(along) - 1) <= ZYLGeoOpAngleTolerance) {
      const double coefs[6] = {1, 0, 0, along >= 0 ? 1.0 : -1.0, 0, 0};
      t12 = ZYLMathTransformation2D(coefs);
      known = true;
    } else if (identical && (TabulatedCirclesMap(a, b, lu, hu, lv, hv, resolution, t12) ||
                             TabulatedFormsMap(a, b, lu, hu, lv, hv, resolution, t12))) {
      known = true;
    }
    return true;
  }
  if (kind == ZYLGeoTypePlane && !tab1) {
    const int curve = t->GetDirectrix()->GetType();
    if (curve == ZYLGeoTypeLine || curve == ZYLGeoTypeCircle || curve == ZYLGeoTypeEllipse) return false;
    double tu = 0, su = 0, tv = 0, sv = 0;
    t->GetLimits().GetExtremities(tu, su, tv, sv);
    identical = false;
    known = !LiesOn(t, other, Clamp(tu), Clamp(su), Clamp(tv), Clamp(sv), resolution);
    return true;
  }
  if (kind != ZYLGeoTypeCylinder) return false;
  const ZYLMathVector axis = static_cast<const ZYLCylinder*>(other)->GetAxis().GetNormalizedVector();
  if ((t->GetDirection() ^ axis).Norm() > ZYLGeoOpAngleTolerance) return false;
  identical = LiesOn(s1, s2, lu, hu, lv, hv, resolution);
  known = !identical;
  if (!identical || t->GetDirectrix()->GetType() != ZYLGeoTypeCircle) return true;
  // Three points of the tabulated cylinder seen on the cylinder give the
  // map, checked over the limits.
  ZYLSurParam q0, qu, qv;
  if (!InverseOnSurface(other, t->EvalPoint(ZYLSurParam(0, 0)), 0.0, q0)) return true;
  InverseOnSurface(other, t->EvalPoint(ZYLSurParam(1, 0)), q0.GetParamU(), qu);
  InverseOnSurface(other, t->EvalPoint(ZYLSurParam(0, 1)), q0.GetParamU(), qv);
  const double coefs[6] = {qu.GetParamU() - q0.GetParamU(), qv.GetParamU() - q0.GetParamU(),
                           qu.GetParamV() - q0.GetParamV(), qv.GetParamV() - q0.GetParamV(), q0.GetParamU(),
                           q0.GetParamV()};
  ZYLMathTransformation2D map(coefs);  // the tabulated cylinder's onto the cylinder's
  if (std::fabs(map.GetDeterminant()) <= ZYLEpsg) return true;
  if (!tab1) map = map.Inverse();
  if (!MapHolds(s1, s2, map, lu, hu, lv, hv, resolution)) return true;
  t12 = map;
  known = true;
  return true;
}
}  // namespace

bool ZYLGeoOpIdenticalMap(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLSurLimits& limits, double resolution,
                          ZYLMathTransformation2D& t12, bool& known) {
  const int k1 = s1->GetType(), k2 = s2->GetType();
  const bool sphere1 = k1 == ZYLGeoTypeSphere;
  const PlaneTabulated tabulated = PlaneAgainstTabulated(s1, s2);
  {
    double lu, hu, lv, hv;
    limits.GetExtremities(lu, hu, lv, hv);
    if (limits.IsEmpty()) lu = hu = lv = hv = 0;
    bool identical = false;
    if (TabulatedBySampling(s1, s2, Clamp(lu), Clamp(hu), Clamp(lv), Clamp(hv), resolution, t12, identical, known))
      return identical;
  }
  if (TabulatedNeverCurved(s1, s2, known)) return false;
  known = (IsPlaneOrCylinder(k1) || IsRevolution(k1)) && (IsPlaneOrCylinder(k2) || IsRevolution(k2));
  // Another surface (a NURBS, an offset) against a plane: not identical
  // when one of its points leaves the plane (over the limits given on the
  // first, over its own when the plane is first); else not known.
  if (!known && tabulated == PlaneTabulated::NotThisPair && (k1 == ZYLGeoTypePlane) != (k2 == ZYLGeoTypePlane)) {
    const bool planeFirst = k1 == ZYLGeoTypePlane;
    const ZYLSurface* other = planeFirst ? s2 : s1;
    const ZYLSurLimits sampled = planeFirst ? other->GetLimits() : limits;
    double lu, hu, lv, hv;
    sampled.GetExtremities(lu, hu, lv, hv);
    if (!sampled.IsEmpty() && LeavesPlane(other, planeFirst ? s1 : s2, Clamp(lu), Clamp(hu), Clamp(lv), Clamp(hv), resolution)) {
      known = true;
      return false;
    }
  }
  if (tabulated == PlaneTabulated::Never || tabulated == PlaneTabulated::Unknown) {
    known = tabulated == PlaneTabulated::Never;
    return false;
  }
  if (tabulated != PlaneTabulated::NotThisPair) known = true;
  if (!known || (k1 != k2 && tabulated == PlaneTabulated::NotThisPair)) return false;
  bool sameSphere = false;
  if (sphere1) {
    // Two spheres are the same point set within the resolution when the
    // distance of their centres plus the difference of their radii (the
    // largest distance of a point of one to the other) stays within it.
    const auto* a = static_cast<const ZYLSphere*>(s1);
    const auto* b = static_cast<const ZYLSphere*>(s2);
    if (a->GetCenter().DistanceTo(b->GetCenter()) + std::fabs(a->GetRadius() - b->GetRadius()) > resolution)
      return false;
    sameSphere = true;
  } else if (k1 == ZYLGeoTypeTorus) {
    // Two tori: one centre, radii alike, axes on one line (the check
    // tells the last).
    const auto* a = static_cast<const ZYLTorus*>(s1);
    const auto* b = static_cast<const ZYLTorus*>(s2);
    if (a->GetCenter().DistanceTo(b->GetCenter()) + std::fabs(a->GetMajorRadius() - b->GetMajorRadius()) +
            std::fabs(a->GetMinorRadius() - b->GetMinorRadius()) >
        resolution)
      return false;
  } else if (k1 == ZYLGeoTypeCone) {
    if (!ConeMap(static_cast<const ZYLCone*>(s1), static_cast<const ZYLCone*>(s2), resolution, t12)) return false;
  }
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  lu = Clamp(lu), hu = Clamp(hu), lv = Clamp(lv), hv = Clamp(hv);
  if (limits.IsEmpty()) lu = hu = lv = hv = 0;
  double bu = 0.0, bv = 0.0;
  if (sameSphere || k1 == ZYLGeoTypeTorus) {
    t12 = RevolutionMap(static_cast<const ZYLElementarySurface*>(s1), static_cast<const ZYLElementarySurface*>(s2));
  } else if (k1 != ZYLGeoTypeCone) {
    bu = std::clamp(0.0, lu, hu), bv = std::clamp(0.0, lv, hv);
    // Three points of one seen on the other give the affine map: those of
    // s1 seen on s2, or, when s2 is the tabulated cylinder (its points are
    // not inverted), those of s2 seen on the plane s1, the map turned round.
    const bool turned = k2 == ZYLGeoTypeTabulatedCylinder;
    const ZYLSurface* from = turned ? s2 : s1;
    const ZYLSurface* onto = turned ? s1 : s2;
    const double fu = turned ? 0.0 : bu, fv = turned ? 0.0 : bv;
    ZYLSurParam q0, qu, qv;
    if (!InverseOnSurface(onto, from->EvalPoint(ZYLSurParam(fu, fv)), 0.0, q0)) return false;
    InverseOnSurface(onto, from->EvalPoint(ZYLSurParam(fu + 1, fv)), q0.GetParamU(), qu);
    InverseOnSurface(onto, from->EvalPoint(ZYLSurParam(fu, fv + 1)), q0.GetParamU(), qv);
    const double coefs[6] = {qu.GetParamU() - q0.GetParamU(), qv.GetParamU() - q0.GetParamU(),
                             qu.GetParamV() - q0.GetParamV(), qv.GetParamV() - q0.GetParamV(), 0, 0};
    ZYLMathTransformation2D linear(coefs);
    const ZYLMathPoint2D image = linear * ZYLMathPoint2D(fu, fv);
    const double full[6] = {coefs[0], coefs[1], coefs[2], coefs[3], q0.GetParamU() - image.GetX(),
                            q0.GetParamV() - image.GetY()};
    t12 = ZYLMathTransformation2D(full);
    if (turned) {
      if (std::fabs(t12.GetDeterminant()) <= ZYLEpsg) return false;
      t12 = t12.Inverse();
    }
  }
  bool mapped = std::fabs(t12.GetDeterminant()) > ZYLEpsg;
  // Checked at the corners, the middle and near the base point.
  const double us[3] = {lu, 0.5 * (lu + hu), hu}, vs[3] = {lv, 0.5 * (lv + hv), hv};
  for (double u : us)
    for (double v : vs) {
      if (!mapped) break;
      const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(u, v);
      if (s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(u, v))) > resolution)
        mapped = false;
    }
  if (mapped) {
    const ZYLMathPoint2D q = t12 * ZYLMathPoint2D(bu + 1, bv + 1);
    mapped = s2->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(s1->EvalPoint(ZYLSurParam(bu + 1, bv + 1))) <=
             resolution;
  }
  // The same sphere about another pole: identical, but its parameters are
  // not an affine image of ours, which this answer cannot express.
  if (!mapped && sameSphere) known = false;
  if (tabulated == PlaneTabulated::Sampled && !mapped && !LeavesPlane(s1, s2, lu, hu, lv, hv, resolution))
    known = false;
  if (tabulated == PlaneTabulated::Sampled && mapped) known = false;
  return mapped;
}

ZYLIdenticalSurSur::ZYLIdenticalSurSur(ZYLGeoFactory* factory, ZYLSurface* surface1, ZYLSurface* surface2, int skill)
    : ZYLGeoOperator(factory, skill, kName), _s1(surface1), _s2(surface2) {
  if (!surface1 || !surface2) ZYLGeoOpBadInput(kName, "null surface");
  _limits = surface1->GetLimits();
  RunIfSkill0();
}

void ZYLIdenticalSurSur::SetLimits(const ZYLSurLimits& limitsOnFirst) {
  if (limitsOnFirst.IsEmpty()) ZYLGeoOpBadInput(kName, "empty limits");
  _limits = limitsOnFirst;
  Invalidate();
}

void ZYLIdenticalSurSur::Compute() {
  bool known = false;
  _identical = ZYLGeoOpIdenticalMap(_s1, _s2, _limits, Resolution(), _t12, known);
  if (!known && _s1->GetType() == ZYLGeoTypeSphere && _s2->GetType() == ZYLGeoTypeSphere)
    ZYLGeoOpNotSupported(kName, "the same sphere about another pole");
  if (!known) ZYLGeoOpNotSupported(kName, PairName(_s1, _s2).c_str());
  if (_identical) _t21 = _t12.Inverse();
}

int ZYLIdenticalSurSur::IsIdentical() const {
  RequireRun();
  return _identical ? 1 : 0;
}

void ZYLIdenticalSurSur::RequireIdentical() const {
  RequireRun();
  if (!_identical) ZYLGeoOpRaiseIn(ZYLGeoOpInError::NoCurrentResult, kName, "not identical", __FILE__, __LINE__);
}

void ZYLIdenticalSurSur::GetTransformations(ZYLMathTransformation2D& firstToSecond,
                                            ZYLMathTransformation2D& secondToFirst) const {
  RequireIdentical();
  firstToSecond = _t12, secondToFirst = _t21;
}

const ZYLMathTransformation2D& ZYLIdenticalSurSur::GetTransfo2D(int rank) const {
  RequireIdentical();
  if (rank != 1 && rank != 2) ZYLGeoOpBadInput(kName, "rank other than 1 or 2");
  return rank == 1 ? _t12 : _t21;
}

int ZYLIdenticalSurSur::GetOrientation() const {
  RequireIdentical();
  return _t12.GetOrientationChange();
}

/*
 * Evaluates cones, spheres and tori as one kind of surface: a profile (rho, zeta), depending on v
 * alone, turned by u around an axis. The base class does the frame, derivatives, boxes and
 * streaming, and calls the derived class for the profile, its ranges and its shape values. Sphere
 * and torus share a circular profile, centred on the axis or away from it; the cone has a straight
 * one. Each Set checks its own values, then SetFrame, and stores the shape last, so a refusal
 * changes nothing. Reading fills the fields directly and validates them afterwards.
 */
#include "ZYLElementarySurface.h"

#include <algorithm>
#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

// ------------------------------------------------------------------- base

void ZYLElementarySurface::SetFrame(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                                    const ZYLMathVector& y, bool unitAxis, const char* operation) {
  // The axes are built in locals, so the frame is untouched when the call throws.
  ZYLMathVector ux, uy;
  if (!ZYLOrthonormalizeAround(axis, x, y, ux, uy)) ZYLKRNThrow(ZYLKRNError::InvalidInput, operation);
  _origin = origin;
  _x = ux;
  _y = uy;
  // The cone keeps the length of its axis, which then scales v. The sphere and torus ask for a
  // unit axis, since their zeta is already a length.
  _z = unitAxis ? axis.GetNormalizedVector() : axis;
}

// P = origin + rho(v) e(u) + zeta(v) Z, with e the unit radial direction. Derivatives by u act on
// e alone and those by v on rho and zeta alone, so each is a product of terms already at hand.
void ZYLElementarySurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  Profile p;
  EvalProfile(v, p);
  const double c = std::cos(u), s = std::sin(u);
  const ZYLMathVector e = _x * c + _y * s;   // d/du e = f, d/du f = -e
  const ZYLMathVector f = _y * c - _x * s;
  const double* r = p.rho;
  const double* z = p.zeta;
  d.P = _origin + e * r[0] + _z * z[0];
  if (iOrder < ZYLEvalFirstOrder) return;
  // Du vanishes where rho is 0, as at the apex of a cone or the poles of a sphere, so no normal
  // can be taken from Du ^ Dv there.
  d.Du = f * r[0];
  d.Dv = e * r[1] + _z * z[1];
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = -(e * r[0]);
  // The zeta Z term does not depend on u, so it drops out of every mixed derivative.
  d.Duv = f * r[1];
  d.Dvv = e * r[2] + _z * z[2];
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = -(f * r[0]);
  d.Duuv = -(e * r[1]);
  d.Duvv = f * r[2];
  d.Dvvv = e * r[3] + _z * z[3];
}

int ZYLElementarySurface::IsClosedU() const {
  const ZYLSurLimits& l = GetLimits();
  if (l.IsEmpty()) return 0;
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  return ZYLSpansOneTurn(lu, hu);
}

void ZYLElementarySurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  // P - origin = rho e(u) + zeta Z with rho and zeta in their ranges: the
  // rho e(u) part lies between the arcs of the two extreme rho (it is
  // linear in rho), and the box of a sum is the sum of the boxes.
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  double rhoLow, rhoHigh, zetaLow, zetaHigh;
  GetProfileRanges(lv, hv, rhoLow, rhoHigh, zetaLow, zetaHigh);
  ZYLMathBox arcs;
  for (double rho : {rhoLow, rhoHigh}) ZYLAddArcToBox(_origin, _x * rho, _y * rho, lu, hu, arcs);
  if (arcs.IsEmpty()) return;
  // A coordinate of Z may be negative, which swaps the ends, hence the min and max below. With Z =
  // (0, 0, -1) and zeta from 1 to 3, the low side gets -3 and the high side -1.
  const ZYLMathVector a = _z * zetaLow, b = _z * zetaHigh;
  ZYLMathPoint low = arcs.GetLow(), high = arcs.GetHigh();
  double l[3], h[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = low[i] + std::min(a[i], b[i]);
    h[i] = high[i] + std::max(a[i], b[i]);
  }
  box.AddInside(ZYLMathPoint(l));
  box.AddInside(ZYLMathPoint(h));
}

// Entry k of each array is the k-th derivative by v, as EvalUpTo expects. With center 10 and
// radius 2, v = 0 gives rho = 12 and zeta = 0.
void ZYLElementarySurface::EvalCircleProfile(double center, double radius, double v, Profile& p) {
  const double c = radius * std::cos(v), s = radius * std::sin(v);
  p.rho[0] = center + c, p.rho[1] = -s, p.rho[2] = -c, p.rho[3] = s;
  p.zeta[0] = s, p.zeta[1] = c, p.zeta[2] = -s, p.zeta[3] = -c;
}

void ZYLElementarySurface::GetCircleProfileRanges(double center, double radius, double lv, double hv, double& rhoLow,
                                                  double& rhoHigh, double& zetaLow, double& zetaHigh) {
  ZYLMathBox b;
  // Reuses the 3D arc box with rho as x and zeta as y. It also catches extremes inside the range:
  // center 10, radius 2 and v from 0 to pi give rho from 8 to 12 and zeta from 0 to 2.
  ZYLAddArcToBox(ZYLMathPoint(center, 0, 0), ZYLMathVector(radius, 0, 0), ZYLMathVector(0, radius, 0), lv, hv, b);
  const ZYLMathPoint low = b.GetLow(), high = b.GetHigh();
  rhoLow = low.GetX(), rhoHigh = high.GetX(), zetaLow = low.GetY(), zetaHigh = high.GetY();
}

void ZYLElementarySurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_origin);
  stream.WriteVector(_x);
  stream.WriteVector(_y);
  stream.WriteVector(_z);
  // The shape values sit between the frame and the limits; UnStream reads them at the same place,
  // so each StreamShape and UnStreamShape pair must agree on count and order.
  StreamShape(stream);
  StreamLimits(stream);
}

void ZYLElementarySurface::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_origin);
  stream.ReadVector(_x);
  stream.ReadVector(_y);
  stream.ReadVector(_z);
  UnStreamShape(stream);
  UnStreamLimits(stream);
  // The comparisons are negated so that NaN values fail too. An infinite axis would pass the lower
  // bound, hence the separate finite test. The shape is judged by the derived class once its
  // values are read.
  if (!(std::fabs(_x.SquareNorm() - 1.0) < ZYLSqrtEpsg) || !(std::fabs(_y.SquareNorm() - 1.0) < ZYLSqrtEpsg) ||
      !(_z.SquareNorm() > ZYLEpsg) || !std::isfinite(_z.SquareNorm()) || !IsShapeValid())
    stream.SetCorrupted();
}

// ------------------------------------------------------------------- cone

namespace {
// Either sign is accepted, so the cone may widen or narrow along the axis. Near 0 the slope
// vanishes, and near a right angle the tangent grows without bound.
bool IsConeAngle(double a) { return std::fabs(a) > ZYLSqrtEpsg && std::fabs(a) < ZYLPIBY2 - ZYLSqrtEpsg; }
}  // namespace

void ZYLCone::Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                  const ZYLMathVector& y, double radius, double halfAngle) {
  CheckModifiable("ConeSet");
  // A radius of 0 is allowed and puts the apex at the origin.
  if (!(radius >= 0.0) || !std::isfinite(radius) || !IsConeAngle(halfAngle))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "ConeSet");
  SetFrame(origin, axis, x, y, false, "ConeSet");
  _radius = radius;
  _halfAngle = halfAngle;
}

void ZYLCone::EvalProfile(double v, Profile& p) const {
  // One unit of v advances by the length of the axis, so the slope is scaled by it. With a half
  // angle of pi/4, radius 1 and an axis of length 2, v = 3 is 6 up the axis and rho = 1 + 3 * 2 =
  // 7.
  const double slope = std::tan(_halfAngle) * GetAxis().Norm();
  p.rho[0] = _radius + v * slope, p.rho[1] = slope, p.rho[2] = 0, p.rho[3] = 0;
  p.zeta[0] = v, p.zeta[1] = 1, p.zeta[2] = 0, p.zeta[3] = 0;
}

void ZYLCone::GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                               double& zetaHigh) const {
  Profile a, b;
  EvalProfile(lv, a);
  EvalProfile(hv, b);
  // rho is linear in v, so its extremes are at the ends. They are sorted because a negative half
  // angle makes rho fall as v grows.
  rhoLow = std::min(a.rho[0], b.rho[0]), rhoHigh = std::max(a.rho[0], b.rho[0]);
  zetaLow = lv, zetaHigh = hv;
}

void ZYLCone::StreamShape(ZYLKRNStream& stream) const {
  stream.WriteDouble(_radius);
  stream.WriteDouble(_halfAngle);
}

void ZYLCone::UnStreamShape(ZYLKRNStream& stream) {
  stream.ReadDouble(_radius);
  stream.ReadDouble(_halfAngle);
}

// Repeats the tests of Set, since reading from a stream bypasses it.
bool ZYLCone::IsShapeValid() const { return _radius >= 0.0 && std::isfinite(_radius) && IsConeAngle(_halfAngle); }

ZYLKRNObject* ZYLCone::Clone(ZYLCloneManager& manager) const {
  const double scale = manager.GetScale();
  // The radius is a length and takes the scale; the half angle is passed on unchanged.
  ZYLCone* copy = manager.GetTargetFactory()->CreateCone(manager.Apply(GetOrigin()), manager.Apply(GetAxis()),
                                                         manager.Apply(GetAxisX()), manager.Apply(GetAxisY()),
                                                         _radius * scale, _halfAngle, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

// ----------------------------------------------------------------- sphere

void ZYLSphere::Set(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                    const ZYLMathVector& y, double radius) {
  CheckModifiable("SphereSet");
  // Infinity passes the comparison with the resolution, so it is refused separately.
  if (!(radius > ZYLGeoResolution) || !std::isfinite(radius)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SphereSet");
  SetFrame(center, axis, x, y, true, "SphereSet");
  _radius = radius;
}

// With the center at 0 the profile circle lies on the axis, so v acts as a latitude: 0 is the
// equator, where rho is the radius, and pi/2 a pole, where zeta is.
void ZYLSphere::EvalProfile(double v, Profile& p) const { EvalCircleProfile(0.0, _radius, v, p); }

void ZYLSphere::GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                                 double& zetaHigh) const {
  GetCircleProfileRanges(0.0, _radius, lv, hv, rhoLow, rhoHigh, zetaLow, zetaHigh);
}

void ZYLSphere::StreamShape(ZYLKRNStream& stream) const { stream.WriteDouble(_radius); }
void ZYLSphere::UnStreamShape(ZYLKRNStream& stream) { stream.ReadDouble(_radius); }
// Asks only for a radius above 0, a looser bound than the resolution that Set requires.
bool ZYLSphere::IsShapeValid() const { return _radius > 0.0 && std::isfinite(_radius); }

ZYLKRNObject* ZYLSphere::Clone(ZYLCloneManager& manager) const {
  const double scale = manager.GetScale();
  ZYLSphere* copy = manager.GetTargetFactory()->CreateSphere(manager.Apply(GetOrigin()), manager.Apply(GetAxis()),
                                                             manager.Apply(GetAxisX()), manager.Apply(GetAxisY()),
                                                             _radius * scale, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

// ------------------------------------------------------------------ torus

void ZYLTorus::Set(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                   const ZYLMathVector& y, double majorRadius, double minorRadius) {
  CheckModifiable("TorusSet");
  // The two radii are not compared with each other. A minor radius above the major one is
  // accepted, and rho is then negative over part of the profile.
  if (!(majorRadius > ZYLGeoResolution) || !(minorRadius > ZYLGeoResolution) || !std::isfinite(majorRadius) ||
      !std::isfinite(minorRadius))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "TorusSet");
  SetFrame(center, axis, x, y, true, "TorusSet");
  _major = majorRadius;
  _minor = minorRadius;
}

// The profile is a full circle, so the torus can also close in v; closure in u comes from the base
// class.
int ZYLTorus::IsClosedV() const {
  const ZYLSurLimits& l = GetLimits();
  if (l.IsEmpty()) return 0;
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  return ZYLSpansOneTurn(lv, hv);
}

// The profile circle is centred at the major radius from the axis, so v = 0 is the outer equator
// and v = pi the inner one.
void ZYLTorus::EvalProfile(double v, Profile& p) const { EvalCircleProfile(_major, _minor, v, p); }

void ZYLTorus::GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                                double& zetaHigh) const {
  GetCircleProfileRanges(_major, _minor, lv, hv, rhoLow, rhoHigh, zetaLow, zetaHigh);
}

void ZYLTorus::StreamShape(ZYLKRNStream& stream) const {
  stream.WriteDouble(_major);
  stream.WriteDouble(_minor);
}

void ZYLTorus::UnStreamShape(ZYLKRNStream& stream) {
  stream.ReadDouble(_major);
  stream.ReadDouble(_minor);
}

bool ZYLTorus::IsShapeValid() const {
  return _major > 0.0 && _minor > 0.0 && std::isfinite(_major) && std::isfinite(_minor);
}

// Both radii are lengths and take the same scale, which keeps their ratio.
ZYLKRNObject* ZYLTorus::Clone(ZYLCloneManager& manager) const {
  const double scale = manager.GetScale();
  ZYLTorus* copy = manager.GetTargetFactory()->CreateTorus(manager.Apply(GetOrigin()), manager.Apply(GetAxis()),
                                                           manager.Apply(GetAxisX()), manager.Apply(GetAxisY()),
                                                           _major * scale, _minor * scale, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

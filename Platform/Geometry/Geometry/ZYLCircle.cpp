/*
 * Evaluates, bounds, stores and copies circles held as a center, two axes and a radius, with the
 * angle helpers declared beside them. Set passes its axes through ZYLOrthonormalize before it
 * assigns anything, and EvalUpTo relies on unit, orthogonal axes. GetBoxOnLimits hands the axes
 * scaled by the radius to ZYLAddArcToBox. Stream and UnStream must keep the same field order.
 */
#include "ZYLCircle.h"

#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

namespace {
// True when theta + 2k pi lies in [t0, t1] for some integer k.
bool AngleInRange(double theta, double t0, double t1) {
  // k is the smallest integer that brings theta to t0 or above, so one comparison with t1 settles
  // it. With theta 0 and [1, 7], k is 1 and 2 pi = 6.28 is inside; with [1, 6] it is not.
  const double k = std::ceil((t0 - theta) / ZYL2PI);
  return theta + k * ZYL2PI <= t1;
}
}  // namespace

void ZYLAddArcToBox(const ZYLMathPoint& c, const ZYLMathVector& a, const ZYLMathVector& b, double t0, double t1,
                    ZYLMathBox& box) {
  // Reversed or NaN bounds leave box as it was.
  if (!(t0 <= t1)) return;
  const ZYLMathPoint p0 = c + a * std::cos(t0) + b * std::sin(t0);
  const ZYLMathPoint p1 = c + a * std::cos(t1) + b * std::sin(t1);
  double low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    low[i] = std::min(p0[i], p1[i]);
    high[i] = std::max(p0[i], p1[i]);
    // Each coordinate is c + amplitude cos(t - phase), so inside the arc it peaks at phase and
    // bottoms at phase + pi. For the unit half circle over [0, pi], y has phase pi/2, which is in
    // range, so high is 1; 3 pi/2 is out of range, so low stays at the end points' 0.
    const double amplitude = std::hypot(a[i], b[i]);
    if (amplitude == 0.0) continue;
    const double phase = std::atan2(b[i], a[i]);  // maximum of a cos t + b sin t
    if (AngleInRange(phase, t0, t1)) high[i] = c[i] + amplitude;
    if (AngleInRange(phase + ZYLPI, t0, t1)) low[i] = c[i] - amplitude;
  }
  box.AddInside(ZYLMathPoint(low));
  box.AddInside(ZYLMathPoint(high));
}

void ZYLCircle::Set(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y, double radius) {
  CheckModifiable("CircleSet");
  ZYLMathVector ux, uy;
  // The negated test also refuses a NaN radius. The axes go to locals, so refused input leaves the
  // circle unchanged.
  if (!(radius > ZYLGeoResolution) || !ZYLOrthonormalize(x, y, ux, uy))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "CircleSet");
  _center = center;
  _x = ux;
  _y = uy;
  _radius = radius;
}

void ZYLCircle::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  const double c = std::cos(t) * _radius, s = std::sin(t) * _radius;
  d.P = _center + _x * c + _y * s;
  // Derivatives above the requested order are not written, so d keeps its former values there.
  if (iOrder < ZYLEvalFirstOrder) return;
  d.D1 = _y * c - _x * s;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.D2 = -(_x * c + _y * s);
  if (iOrder < ZYLEvalThirdOrder) return;
  d.D3 = _x * s - _y * c;
}

int ZYLOrthonormalize(const ZYLMathVector& x, const ZYLMathVector& y, ZYLMathVector& ux, ZYLMathVector& uy) {
  if (x.SquareNorm() <= ZYLEpsg) return 0;
  const ZYLMathVector nx = x.GetNormalizedVector();
  // Removes from y its part along nx: x = (2, 0, 0) and y = (3, 4, 0) leave (0, 4, 0), then uy =
  // (0, 1, 0).
  ZYLMathVector ny = y - nx * (y * nx);
  if (ny.SquareNorm() <= ZYLEpsg) return 0;
  ny.Normalize();
  ux = nx, uy = ny;
  return 1;
}

int ZYLOrthonormalizeAround(const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
                            ZYLMathVector& ux, ZYLMathVector& uy) {
  if (axis.SquareNorm() <= ZYLEpsg) return 0;
  const ZYLMathVector k = axis.GetNormalizedVector();
  // An x parallel to the axis leaves nearly nothing here, and ZYLOrthonormalize then answers 0.
  return ZYLOrthonormalize(x - k * (x * k), y - k * (y * k), ux, uy);
}

int ZYLSpansOneTurn(double low, double high) { return std::fabs(high - low - ZYL2PI) <= ZYLSqrtEpsg ? 1 : 0; }

int ZYLCheckAngularLimits(const ZYLCrvLimits& limits) {
  return (!limits.IsEmpty() && limits.GetHigh() - limits.GetLow() <= ZYL2PI + ZYLSqrtEpsg) ? 1 : 0;
}

int ZYLCircle::CheckLimits(const ZYLCrvLimits& limits) const { return ZYLCheckAngularLimits(limits); }

void ZYLCircle::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  // ZYLAddArcToBox only enlarges a box, so it must be emptied first.
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  ZYLAddArcToBox(_center, _x * _radius, _y * _radius, limits.GetLow(), limits.GetHigh(), box);
}

void ZYLCircle::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_center);
  stream.WriteVector(_x);
  stream.WriteVector(_y);
  stream.WriteDouble(_radius);
  StreamLimits(stream);
}

void ZYLCircle::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_center);
  stream.ReadVector(_x);
  stream.ReadVector(_y);
  stream.ReadDouble(_radius);
  UnStreamLimits(stream);
  // Written as negations so that NaN values read from the stream are marked corrupted too.
  if (!(_radius > 0.0) || !(std::fabs(_x.SquareNorm() - 1.0) < ZYLSqrtEpsg) ||
      !(std::fabs(_y.SquareNorm() - 1.0) < ZYLSqrtEpsg))
    stream.SetCorrupted();
}

ZYLKRNObject* ZYLCircle::Clone(ZYLCloneManager& manager) const {
  // Raises for a transformation that is not a similarity, before any copy is created. Both axes
  // are carried over, even through a mirror, so each angle keeps its meaning and the limits pass
  // unchanged.
  const double scale = manager.GetScale();
  ZYLCircle* copy = manager.GetTargetFactory()->CreateCircle(manager.Apply(_center), manager.Apply(_x),
                                                             manager.Apply(_y), _radius * scale, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

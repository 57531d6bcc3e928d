/*
 * Evaluates, bounds, streams and clones an ellipse held as a centre, two axes and two semi-axes.
 * Set checks its arguments before writing a field, while UnStream fills the fields first and then
 * marks the stream corrupted if they fail. Evaluation and boxes multiply the axes by the radii
 * directly, so they need unit axes.
 */
#include "ZYLEllipse.h"

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

void ZYLEllipse::Set(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y, double majorRadius,
                     double minorRadius) {
  CheckModifiable("EllipseSet");
  ZYLMathVector ux, uy;
  // The comparisons are negated so that NaN is refused too. Equal radii pass.
  if (!(minorRadius > ZYLGeoResolution) || !(majorRadius >= minorRadius) || !std::isfinite(majorRadius) ||
      !ZYLOrthonormalize(x, y, ux, uy))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "EllipseSet");
  _center = center;
  _x = ux;
  _y = uy;
  _a = majorRadius;
  _b = minorRadius;
}

void ZYLEllipse::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  const ZYLMathVector a = _x * _a, b = _y * _b;
  const double c = std::cos(t), s = std::sin(t);
  d.P = _center + a * c + b * s;
  if (iOrder < ZYLEvalFirstOrder) return;
  // At t = 0 the derivatives are b, -a and -b: the third is the opposite of the first.
  d.D1 = b * c - a * s;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.D2 = -(a * c + b * s);
  if (iOrder < ZYLEvalThirdOrder) return;
  d.D3 = a * s - b * c;
}

int ZYLEllipse::CheckLimits(const ZYLCrvLimits& limits) const { return ZYLCheckAngularLimits(limits); }

void ZYLEllipse::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  ZYLAddArcToBox(_center, _x * _a, _y * _b, limits.GetLow(), limits.GetHigh(), box);
}

void ZYLEllipse::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_center);
  stream.WriteVector(_x);
  stream.WriteVector(_y);
  stream.WriteDouble(_a);
  stream.WriteDouble(_b);
  StreamLimits(stream);
}

void ZYLEllipse::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_center);
  stream.ReadVector(_x);
  stream.ReadVector(_y);
  stream.ReadDouble(_a);
  stream.ReadDouble(_b);
  UnStreamLimits(stream);
  // Squared norms are compared within a margin, as stored axes carry rounding.
  if (!(_b > 0.0) || !(_a >= _b) || !std::isfinite(_a) || !(std::fabs(_x.SquareNorm() - 1.0) < ZYLSqrtEpsg) ||
      !(std::fabs(_y.SquareNorm() - 1.0) < ZYLSqrtEpsg))
    stream.SetCorrupted();
}

ZYLKRNObject* ZYLEllipse::Clone(ZYLCloneManager& manager) const {
  const double scale = manager.GetScale();
  // CreateEllipse makes the axes unit again, so the radii must carry the scale; the limits are
  // angles and stay.
  ZYLEllipse* copy = manager.GetTargetFactory()->CreateEllipse(manager.Apply(_center), manager.Apply(_x),
                                                               manager.Apply(_y), _a * scale, _b * scale, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

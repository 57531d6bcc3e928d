/*
 * Evaluates, bounds, stores and copies a cylinder held as an origin, three axes and a radius. Both
 * evaluators of points go through PointFrom, which takes the cosine and sine already multiplied by
 * the radius. The four-argument Set derives the missing y and passes on to the other, where the
 * checks are made. Stream and UnStream must keep the same field order.
 */
#include "ZYLCylinder.h"

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

void ZYLCylinder::Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x, double radius) {
  // The axis is normalized first so that its length does not carry over into y. An axis too short
  // to normalize goes on with a default y and meets the checks of the other Set.
  Set(origin, axis, x, axis.SquareNorm() > ZYLEpsg ? (axis.GetNormalizedVector() ^ x) : ZYLMathVector(), radius);
}

void ZYLCylinder::Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                      const ZYLMathVector& y, double radius) {
  CheckModifiable("CylinderSet");
  ZYLMathVector ux, uy;
  // The frame is built in locals, so a refusal leaves the cylinder as it was. The negated
  // comparison also refuses a NaN radius.
  if (!(radius > ZYLGeoResolution) || !ZYLOrthonormalizeAround(axis, x, y, ux, uy))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "CylinderSet");
  _origin = origin;
  _x = ux;
  _y = uy;
  // The axis keeps its length: with axis (0, 0, 2), v = 3 lies 6 above the origin.
  _z = axis;
  _radius = radius;
}

ZYLMathPoint ZYLCylinder::PointFrom(double c, double s, double v) const {
  return ZYLMathPoint(_origin.GetX() + _x.GetX() * c + _y.GetX() * s + _z.GetX() * v,
                      _origin.GetY() + _x.GetY() * c + _y.GetY() * s + _z.GetY() * v,
                      _origin.GetZ() + _x.GetZ() * c + _y.GetZ() * s + _z.GetZ() * v);
}

ZYLMathPoint ZYLCylinder::EvalPointAt(double u, double v) const {
  return PointFrom(std::cos(u) * _radius, std::sin(u) * _radius, v);
}

void ZYLCylinder::EvalFirstDerivAt(double u, double, ZYLMathVector& du, ZYLMathVector& dv) const {
  const double c = std::cos(u) * _radius, s = std::sin(u) * _radius;
  du = _y * c - _x * s;
  dv = _z;
}

void ZYLCylinder::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  const double c = std::cos(u) * _radius, s = std::sin(u) * _radius;
  d.P = PointFrom(c, s, v);
  if (iOrder < ZYLEvalFirstOrder) return;
  d.Du = _y * c - _x * s;
  d.Dv = _z;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = -(_x * c + _y * s);
  // Dv is the constant axis, so every derivative that involves v beyond the first order is zero.
  d.Duv = d.Dvv = ZYLMathVector();
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = _x * s - _y * c;
  d.Duuv = d.Duvv = d.Dvvv = ZYLMathVector();
}

int ZYLCylinder::IsClosedU() const {
  const ZYLSurLimits& l = GetLimits();
  if (l.IsEmpty()) return 0;
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  return ZYLSpansOneTurn(lu, hu);
}

void ZYLCylinder::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  // The surface is straight along v, so the arcs at the two v limits already reach the extremes of
  // the whole patch.
  for (double v : {lv, hv}) ZYLAddArcToBox(_origin + _z * v, _x * _radius, _y * _radius, lu, hu, box);
}

void ZYLCylinder::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_origin);
  stream.WriteVector(_x);
  stream.WriteVector(_y);
  stream.WriteVector(_z);
  stream.WriteDouble(_radius);
  StreamLimits(stream);
}

void ZYLCylinder::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_origin);
  stream.ReadVector(_x);
  stream.ReadVector(_y);
  stream.ReadVector(_z);
  stream.ReadDouble(_radius);
  UnStreamLimits(stream);
  // The fields were filled without going through Set, so the radius and axis are tested here.
  if (!(_radius > 0.0) || !(_z.SquareNorm() > ZYLEpsg)) stream.SetCorrupted();
}

ZYLKRNObject* ZYLCylinder::Clone(ZYLCloneManager& manager) const {
  const double scale = manager.GetScale();
  ZYLCylinder* copy = manager.GetTargetFactory()->CreateCylinder(
      manager.Apply(_origin), manager.Apply(_z), manager.Apply(_x), manager.Apply(_y), _radius * scale, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

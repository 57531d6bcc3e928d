/*
 * Builds planes from directions, a normal or three points, and converts points of space to (u, v)
 * parameters. Each constructor ends with unit U, V and normal, which Project and SignedDistance
 * rely on.
 */
#include "ZYLMathPlane.h"

#include <cmath>

namespace {

ZYLMathDirection NormalOf(const ZYLMathVector& u, const ZYLMathVector& v) {
  const ZYLMathVector n = u ^ v;
  if (n.SquareNorm() == 0.0) ZYLMathRaise(ZYLMathError::InvalidInput, "Plane directions are parallel");
  return ZYLMathDirection(n);
}

}  // namespace

ZYLMathPlane::ZYLMathPlane() : _u(1, 0, 0), _v(0, 1, 0), _n(0, 0, 1) {}

// Members are initialised in declaration order, so NormalOf reads _u and _v already made unit.
ZYLMathPlane::ZYLMathPlane(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v)
    : _origin(origin), _u(u), _v(v), _n(NormalOf(_u, _v)) {}

ZYLMathPlane::ZYLMathPlane(const ZYLMathPoint& origin, const ZYLMathVector& normal) : _origin(origin), _n(normal) {
  // U is made from the axis least aligned with the normal.
  const double ax = std::fabs(_n.GetX()), ay = std::fabs(_n.GetY()), az = std::fabs(_n.GetZ());
  ZYLMathVector e(1, 0, 0);
  if (ay < ax && ay <= az) e = ZYLMathVector(0, 1, 0);
  else if (az < ax && az < ay) e = ZYLMathVector(0, 0, 1);
  // Removing the part of e along the normal leaves a perpendicular U, never zero since e is not
  // parallel to it. Normal (0, 0, 1) keeps e = x, giving U = x and V = y.
  _u = ZYLMathDirection(e - _n * (e * _n));
  _v = ZYLMathDirection(_n ^ _u);
}

ZYLMathPlane::ZYLMathPlane(const ZYLMathPoint& p1, const ZYLMathPoint& p2, const ZYLMathPoint& p3) : _origin(p1) {
  const ZYLMathVector a = p2 - p1, b = p3 - p1;
  if (a.SquareNorm() == 0.0 || (a ^ b).SquareNorm() == 0.0)
    ZYLMathRaise(ZYLMathError::InvalidInput, "Plane through aligned points");
  ZYLMathVector para, ortho;
  b.OrthoComponents(a, para, ortho);
  _u = ZYLMathDirection(a);
  _v = ZYLMathDirection(ortho);
  _n = NormalOf(_u, _v);
}

void ZYLMathPlane::SetDirections(const ZYLMathVector& u, const ZYLMathVector& v) {
  const ZYLMathDirection du(u), dv(v);
  // The only remaining step that can raise; _u and _v are assigned after it.
  _n = NormalOf(du, dv);
  _u = du, _v = dv;
}

void ZYLMathPlane::Project(const ZYLMathPoint& p, double& u, double& v) const {
  // Solve the Gram system so that non-orthogonal directions are exact too.
  const ZYLMathVector w = p - _origin;
  const double c = _u * _v, wu = w * _u, wv = w * _v;
  // With c = 0.5 and w = U, wu = 1, wv = 0.5 and det = 0.75, so u = 0.75 / 0.75 = 1 and v = 0.
  const double det = 1.0 - c * c;
  u = (wu - c * wv) / det;
  v = (wv - c * wu) / det;
}

double ZYLMathPlane::Distance(const ZYLMathPoint& p) const { return std::fabs(SignedDistance(p)); }

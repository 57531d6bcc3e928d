/*
 * Builds scalings and rotations of space, carries lines, planes, axes and boxes through a
 * transformation, and recovers the axis and angle of a rotation. Both constructors derive the
 * translation as t = o - M o, which keeps the chosen point o fixed. IsRotation undoes the axis and
 * angle constructor, except that a turn outside [0, pi] comes back as an equivalent one within it,
 * with the axis reversed if needed.
 */
#include "ZYLMathTransformation.h"

#include <algorithm>
#include <cmath>

#include "ZYLMathAxis.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"

ZYLMathTransformation::ZYLMathTransformation(double factor, const ZYLMathPoint& centre) {
  const double c[9] = {factor, 0, 0, 0, factor, 0, 0, 0, factor};
  _m = ZYLMath3x3Matrix(c);
  _t = centre.GetVector() - centre.GetVector() * factor;
}

ZYLMathTransformation::ZYLMathTransformation(const ZYLMathLine& axis, double angle) {
  const ZYLMathDirection& k = axis.GetDirection();
  const double c = std::cos(angle), s = std::sin(angle), v = 1.0 - c;
  const double x = k.GetX(), y = k.GetY(), z = k.GetZ();
  const double m[9] = {c + x * x * v,     x * y * v - z * s, x * z * v + y * s,
                       y * x * v + z * s, c + y * y * v,     y * z * v - x * s,
                       z * x * v - y * s, z * y * v + x * s, c + z * z * v};
  _m = ZYLMath3x3Matrix(m);
  const ZYLMathVector o = axis.GetOrigin().GetVector();
  _t = o - _m * o;
}

ZYLMathLine ZYLMathTransformation::operator*(const ZYLMathLine& line) const {
  return ZYLMathLine(*this * line.GetOrigin(), *this * line.GetDirection());
}

ZYLMathPlane ZYLMathTransformation::operator*(const ZYLMathPlane& plane) const {
  return ZYLMathPlane(*this * plane.GetOrigin(), _m * plane.GetFirstDirection(), _m * plane.GetSecondDirection());
}

ZYLMathAxis ZYLMathTransformation::operator*(const ZYLMathAxis& axis) const {
  return ZYLMathAxis(*this * axis.GetOrigin(), _m * axis.GetFirstDirection(), _m * axis.GetSecondDirection(),
                     _m * axis.GetThirdDirection());
}

ZYLMathBox ZYLMathTransformation::operator*(const ZYLMathBox& box) const {
  ZYLMathBox image;
  if (box.IsEmpty()) return image;
  const ZYLMathPoint lo = box.GetLow(), hi = box.GetHigh();
  // Each bit of corner picks the low or high side of one axis: 5, binary 101, takes high x, low y
  // and high z.
  for (int corner = 0; corner < 8; ++corner) {
    const ZYLMathPoint p((corner & 1) ? hi.GetX() : lo.GetX(), (corner & 2) ? hi.GetY() : lo.GetY(),
                         (corner & 4) ? hi.GetZ() : lo.GetZ());
    image.AddInside(*this * p);
  }
  return image;
}

bool ZYLMathTransformation::IsRotation(ZYLMathLine& axis, double& angle, double tol) const {
  angle = 0.0;
  const ZYLMath3x3Matrix mtm = _m.Transpose() * _m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(mtm.GetCoef(i, j) - (i == j ? 1.0 : 0.0)) > tol) return false;
  // A reflection such as diag(1, 1, -1) also passes the orthonormal test; only the sign of the
  // determinant tells it apart.
  if (_m.Determinant() <= 0.0) return false;

  auto a = [this](int i, int j) { return _m.GetCoef(i, j); };
  // The trace of a rotation is 1 + 2 cos(theta). Coefficients accepted within tol can push c
  // slightly outside [-1, 1], hence the clamp.
  const double c = std::clamp((a(0, 0) + a(1, 1) + a(2, 2) - 1.0) / 2.0, -1.0, 1.0);
  const ZYLMathVector s((a(2, 1) - a(1, 2)) / 2.0, (a(0, 2) - a(2, 0)) / 2.0, (a(1, 0) - a(0, 1)) / 2.0);
  const double theta = std::atan2(s.Norm(), c);
  const double tlen = _t.Norm();
  if (theta == 0.0) {
    if (tlen > tol) return false;  // a translation
    axis = ZYLMathLine(ZYLMathPoint(), ZYLMathVector(0, 0, 1));
    return true;
  }

  ZYLMathVector k;
  // Here theta is not 0 and c >= 0, so s, which is sin(theta) k, cannot be zero and the division
  // holds.
  if (c >= 0.0) {
    k = s / s.Norm();
  } else {
    // Near a half turn the skew part vanishes: read the axis from the
    // symmetric part, k k' = (sym(M) - c I) / (1 - c).
    int best = 0;
    // The largest diagonal term belongs to the largest component of k, which keeps the divisor
    // kc[best] well away from zero. A half turn about y has diagonal (-1, 1, -1) and c = -1,
    // giving best = 1 and kc[1] = sqrt(2 / 2) = 1.
    for (int i = 1; i < 3; ++i)
      if (a(i, i) > a(best, best)) best = i;
    double kc[3];
    kc[best] = std::sqrt(std::max(0.0, (a(best, best) - c) / (1.0 - c)));
    for (int j = 0; j < 3; ++j)
      if (j != best) kc[j] = (a(best, j) + a(j, best)) / (2.0 * (1.0 - c) * kc[best]);
    k = ZYLMathVector(kc).GetNormalizedVector();
    // The symmetric part is the same for k and -k, so the skew part s settles the sense.
    if (k * s < 0.0) k = -k;
  }
  if (std::fabs(_t * k) > tol * std::max(1.0, tlen)) return false;  // a screw motion

  // Point of the axis nearest the origin: (t + cot(theta/2) k ^ t) / 2.
  const ZYLMathVector tp = _t - k * (_t * k);
  // A quarter turn about z with t = (1, 0, 0) has cot(pi/4) = 1 and k ^ t = (0, 1, 0), so the
  // centre is (0.5, 0.5, 0).
  const ZYLMathVector centre = (tp + (k ^ tp) * (1.0 / std::tan(theta / 2.0))) * 0.5;
  axis = ZYLMathLine(ZYLMathPoint(centre), k);
  angle = theta;
  return true;
}

/*
 * Evaluates and inverts the angular form of a circle through its plane's (u, v) parameters.
 */
#include "ZYLMathCircle.h"

#include <cmath>

#include "ZYLMathConstants.h"

ZYLMathCircle::ZYLMathCircle(const ZYLMathPoint& centre, const ZYLMathVector& u, const ZYLMathVector& v,
                             double radius, double start, double end)
    : _plane(centre, u, v), _radius(radius), _start(start), _end(end) {
  // Written as a negated test so that a NaN radius is refused too.
  if (!(radius >= 0.0)) ZYLMathRaise(ZYLMathError::InvalidInput, "Circle with a negative radius");
}

ZYLMathPoint ZYLMathCircle::Evaluate(double angle) const {
  return _plane.Evaluate(_radius * std::cos(angle), _radius * std::sin(angle));
}

int ZYLMathCircle::Project(const ZYLMathPoint& p, double& angle) const {
  double x, y;
  _plane.Project(p, x, y);
  angle = 0.0;
  if (x == 0.0 && y == 0.0) return 0;
  angle = std::atan2(y, x);
  // atan2 answers in [-pi, pi]: -pi/2 becomes 3pi/2 here. A tiny negative such as -1e-17 rounds to
  // exactly 2pi, which the next test folds to 0.
  if (angle < 0.0) angle += ZYL2PI;
  if (angle >= ZYL2PI) angle = 0.0;
  return 1;
}

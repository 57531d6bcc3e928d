// Circle of space: a centre, two orthogonal unit directions U and V of its
// plane, a radius, and the start and end of its angular range as given by
// the caller (kept, not used by the computations below). The point at angle
// a is centre + radius * (cos a * U + sin a * V).
#ifndef ZYLMathCircle_h
#define ZYLMathCircle_h

#include "ZYLMathConstants.h"
#include "ZYLMathPlane.h"

class ZYLMathCircle {
 public:
  // Raises InvalidInput when u and v are zero or parallel, or radius < 0.
  ZYLMathCircle(const ZYLMathPoint& centre, const ZYLMathVector& u, const ZYLMathVector& v, double radius,
                double start = 0.0, double end = ZYL2PI);

  const ZYLMathPoint& GetCenter() const { return _plane.GetOrigin(); }
  const ZYLMathPlane& GetPlane() const { return _plane; }
  double GetRadius() const { return _radius; }
  void GetLimits(double& start, double& end) const { start = _start, end = _end; }

  ZYLMathPoint Evaluate(double angle) const;
  // Angle in [0, 2pi[ of the projection of p onto the circle: answers 1, or 0
  // (angle 0) when p projects onto the centre, where the angle is undefined.
  int Project(const ZYLMathPoint& p, double& angle) const;

 private:
  ZYLMathPlane _plane;
  double _radius, _start, _end;
};

#endif

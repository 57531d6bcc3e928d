// Plane of space: an origin and two independent unit directions U and V
// (orthogonal when the plane is built from a normal or from three points).
// (u, v) parameters give origin + u * U + v * V; the normal is the unit
// vector of U ^ V.
#ifndef ZYLMathPlane_h
#define ZYLMathPlane_h

#include "ZYLMathVector.h"

class ZYLMathPlane {
 public:
  ZYLMathPlane();  // the xy plane through the origin
  // Raises InvalidInput when u or v is zero or when they are parallel.
  ZYLMathPlane(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v);
  // The directions are chosen orthonormal; raises InvalidInput on a zero normal.
  ZYLMathPlane(const ZYLMathPoint& origin, const ZYLMathVector& normal);
  // Origin p1, U along p1p2, V in the plane of the three points towards p3.
  // Raises InvalidInput when the points are aligned.
  ZYLMathPlane(const ZYLMathPoint& p1, const ZYLMathPoint& p2, const ZYLMathPoint& p3);

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const ZYLMathPoint& origin) { _origin = origin; }
  void GetDirections(ZYLMathDirection& u, ZYLMathDirection& v) const { u = _u, v = _v; }
  const ZYLMathDirection& GetFirstDirection() const { return _u; }
  const ZYLMathDirection& GetSecondDirection() const { return _v; }
  // Same checks as the constructor; the plane is unchanged on error.
  void SetDirections(const ZYLMathVector& u, const ZYLMathVector& v);
  const ZYLMathDirection& GetNormal() const { return _n; }

  ZYLMathPoint Evaluate(double u, double v) const { return _origin + _u * u + _v * v; }
  // Parameters of the orthogonal projection of p.
  void Project(const ZYLMathPoint& p, double& u, double& v) const;
  ZYLMathPoint Project(const ZYLMathPoint& p) const { return p - _n * SignedDistance(p); }
  // Distance to the plane, positive on the side of the normal.
  double SignedDistance(const ZYLMathPoint& p) const { return (p - _origin) * _n; }
  double Distance(const ZYLMathPoint& p) const;

 private:
  ZYLMathPoint _origin;
  ZYLMathDirection _u, _v, _n;
};

#endif

// Infinite line of space: an origin and a unit direction; parameter t gives
// origin + t * direction.
#ifndef ZYLMathLine_h
#define ZYLMathLine_h

#include "ZYLMathVector.h"

class ZYLMathLine {
 public:
  ZYLMathLine();  // through the origin, along x
  // Raises InvalidInput when direction is zero.
  ZYLMathLine(const ZYLMathPoint& origin, const ZYLMathVector& direction);

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  const ZYLMathDirection& GetDirection() const { return _direction; }
  void SetOrigin(const ZYLMathPoint& origin) { _origin = origin; }
  void SetDirection(const ZYLMathVector& direction) { _direction = direction; }

  ZYLMathPoint Evaluate(double t) const { return _origin + _direction * t; }
  // Parameter of the orthogonal projection of p.
  double Project(const ZYLMathPoint& p) const { return (p - _origin) * _direction; }
  // Distance from p to the line.
  double Distance(const ZYLMathPoint& p) const;

 private:
  ZYLMathPoint _origin;
  ZYLMathDirection _direction;
};

#endif

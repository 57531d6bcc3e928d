// Axis system: an origin and three directions (not forced orthogonal nor
// right-handed; the caller decides what it builds).
#ifndef ZYLMathAxis_h
#define ZYLMathAxis_h

#include "ZYLMathVector.h"

class ZYLMathAxis {
 public:
  ZYLMathAxis();  // origin and x, y, z
  ZYLMathAxis(const ZYLMathPoint& origin, const ZYLMathVector& d1, const ZYLMathVector& d2, const ZYLMathVector& d3);

  const ZYLMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const ZYLMathPoint& origin) { _origin = origin; }
  void GetDirections(ZYLMathDirection& d1, ZYLMathDirection& d2, ZYLMathDirection& d3) const;
  // Raises InvalidInput on a zero vector; the axis is unchanged on error.
  void SetDirections(const ZYLMathVector& d1, const ZYLMathVector& d2, const ZYLMathVector& d3);
  const ZYLMathDirection& GetFirstDirection() const { return _d[0]; }
  const ZYLMathDirection& GetSecondDirection() const { return _d[1]; }
  const ZYLMathDirection& GetThirdDirection() const { return _d[2]; }

 private:
  ZYLMathPoint _origin;
  ZYLMathDirection _d[3];
};

#endif

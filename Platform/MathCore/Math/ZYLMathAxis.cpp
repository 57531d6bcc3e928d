/*
 * Builds and replaces the three directions of an axis system.
 */
#include "ZYLMathAxis.h"

ZYLMathAxis::ZYLMathAxis() : _d{ZYLMathDirection(1, 0, 0), ZYLMathDirection(0, 1, 0), ZYLMathDirection(0, 0, 1)} {}

ZYLMathAxis::ZYLMathAxis(const ZYLMathPoint& origin, const ZYLMathVector& d1, const ZYLMathVector& d2,
                         const ZYLMathVector& d3)
    : _origin(origin), _d{ZYLMathDirection(d1), ZYLMathDirection(d2), ZYLMathDirection(d3)} {}

void ZYLMathAxis::GetDirections(ZYLMathDirection& d1, ZYLMathDirection& d2, ZYLMathDirection& d3) const {
  d1 = _d[0], d2 = _d[1], d3 = _d[2];
}

void ZYLMathAxis::SetDirections(const ZYLMathVector& d1, const ZYLMathVector& d2, const ZYLMathVector& d3) {
  // All three conversions finish before _d is touched, so a zero vector that raises here leaves
  // the old directions whole.
  const ZYLMathDirection n1(d1), n2(d2), n3(d3);
  _d[0] = n1, _d[1] = n2, _d[2] = n3;
}

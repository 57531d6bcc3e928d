/*
 * Builds lines and measures distance as a cross product norm, undivided because the direction is
 * unit.
 */
#include "ZYLMathLine.h"

ZYLMathLine::ZYLMathLine() = default;

ZYLMathLine::ZYLMathLine(const ZYLMathPoint& origin, const ZYLMathVector& direction)
    : _origin(origin), _direction(direction) {}

double ZYLMathLine::Distance(const ZYLMathPoint& p) const {
  return ((p - _origin) ^ _direction).Norm();
}

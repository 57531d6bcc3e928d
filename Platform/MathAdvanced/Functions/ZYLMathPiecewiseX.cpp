/*
 * Keeps the segments in order and owns one reference on each function; evaluation goes through
 * FindSegment to a single segment. AddSegment makes its checks before storing, so after a raise
 * the caller still owns the function.
 */
#include "ZYLMathPiecewiseX.h"

#include <cmath>

#include "ZYLMathError.h"

ZYLMathPiecewiseX::~ZYLMathPiecewiseX() {
  for (Entry& e : _segments) e.function->Release();
}

void ZYLMathPiecewiseX::AddSegment(ZYLMathFunctionX* function, const ZYLMathInterval& interval) {
  if (!function) ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddSegment: null function");
  // Written as a negation so that a NaN bound is refused too.
  if (!(interval.GetLow() < interval.GetHigh()))
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddSegment: empty interval");
  // The ends are compared exactly, without tolerance: the new low must be the same double as the
  // previous high.
  if (!_segments.empty() && interval.GetLow() != _segments.back().interval.GetHigh())
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddSegment: the interval does not follow");
  _segments.push_back({function, interval});
}

const ZYLMathFunctionX* ZYLMathPiecewiseX::GetSegment(int k) const {
  if (k < 0 || k >= GetNumberOfSegments()) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "ZYLMathPiecewiseX::GetSegment");
  return _segments[k].function;
}

void ZYLMathPiecewiseX::GetInterval(int k, ZYLMathInterval& interval) const {
  if (k < 0 || k >= GetNumberOfSegments())
    ZYLMathRaise(ZYLMathError::IndexOutOfRange, "ZYLMathPiecewiseX::GetInterval");
  interval = _segments[k].interval;
}

int ZYLMathPiecewiseX::FindSegment(double x) const {
  if (_segments.empty()) ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX: no segment");
  const int n = GetNumberOfSegments();
  for (int k = 0; k < n; ++k)
    if (x <= _segments[k].interval.GetHigh()) return k;
  // Reached for x above the last interval, and for NaN, which fails each comparison.
  return n - 1;
}

const ZYLMathFunctionX& ZYLMathPiecewiseX::Segment(double x) const { return *_segments[FindSegment(x)].function; }

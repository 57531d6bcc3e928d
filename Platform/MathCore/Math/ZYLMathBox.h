// Axis-aligned boxes of space (ZYLMathBox) and of the plane (ZYLMathBox2D).
// A box is empty (the default) or holds a low and a high corner with
// low <= high on every axis. Tolerances are the caller's: a test within tol
// widens the boxes by tol on every side.
#ifndef ZYLMathBox_h
#define ZYLMathBox_h

#include "ZYLMathConstants.h"
#include "ZYLMathVector.h"

template <int N>
class ZYLMathBoxT {
 public:
  using Point = ZYLMathPointT<double, N>;

  ZYLMathBoxT() { SetToEmpty(); }
  // The smallest box holding both points.
  ZYLMathBoxT(const Point& a, const Point& b) {
    SetToEmpty();
    AddInside(a);
    AddInside(b);
  }

  // Empty mark: low = +ZYLMathInfinite, high = -ZYLMathInfinite on every axis.
  void SetToEmpty() {
    for (int i = 0; i < N; ++i) _low[i] = ZYLMathInfinite, _high[i] = -ZYLMathInfinite;
  }
  bool IsEmpty() const {
    for (int i = 0; i < N; ++i)
      if (!(_low[i] <= _high[i])) return true;
    return false;
  }

  // Corners; an empty box gives its empty mark.
  void GetExtremities(Point& low, Point& high) const { low = Point(_low), high = Point(_high); }
  Point GetLow() const { return Point(_low); }
  Point GetHigh() const { return Point(_high); }
  // Raw corners as 2N values: the low corner, then the high corner.
  void GetExtremities(double* lowHigh) const {
    for (int i = 0; i < N; ++i) lowHigh[i] = _low[i], lowHigh[N + i] = _high[i];
  }
  // Sets the corners as given; low > high on an axis makes the box empty.
  void SetExtremities(const Point& low, const Point& high) {
    low.GetCoord(_low), high.GetCoord(_high);
    if (IsEmpty()) SetToEmpty();
  }

  void AddInside(const Point& p) {
    for (int i = 0; i < N; ++i) {
      if (p[i] < _low[i]) _low[i] = p[i];
      if (p[i] > _high[i]) _high[i] = p[i];
    }
  }
  void SetToUnion(const Point& p) { AddInside(p); }
  void SetToUnion(const ZYLMathBoxT& b) {
    if (b.IsEmpty()) return;
    if (IsEmpty()) {
      *this = b;
      return;
    }
    for (int i = 0; i < N; ++i) {
      if (b._low[i] < _low[i]) _low[i] = b._low[i];
      if (b._high[i] > _high[i]) _high[i] = b._high[i];
    }
  }
  // Becomes the common part; empty when the boxes do not meet.
  void SetToIntersection(const ZYLMathBoxT& b) {
    if (IsEmpty() || b.IsEmpty()) return SetToEmpty();
    for (int i = 0; i < N; ++i) {
      if (b._low[i] > _low[i]) _low[i] = b._low[i];
      if (b._high[i] < _high[i]) _high[i] = b._high[i];
    }
    if (IsEmpty()) SetToEmpty();
  }
  // Moves every side outwards by d (inwards when d < 0, becoming empty when
  // the sides cross). An empty box stays empty.
  void Inflate(double d) {
    if (IsEmpty()) return;
    for (int i = 0; i < N; ++i) _low[i] -= d, _high[i] += d;
    if (IsEmpty()) SetToEmpty();
  }

  // True when the boxes widened by tol meet (touching counts). Empty boxes
  // meet nothing.
  bool IsIntersecting(const ZYLMathBoxT& b, double tol = 0.0) const {
    return OverlapMask(b, tol) == (1 << N) - 1;
  }
  // Per-axis overlap mask within tol: bit i set when the two boxes overlap
  // along axis i. 0 when either box is empty.
  int OverlapMask(const ZYLMathBoxT& b, double tol = 0.0) const {
    if (IsEmpty() || b.IsEmpty()) return 0;
    int mask = 0;
    for (int i = 0; i < N; ++i)
      if (_low[i] <= b._high[i] + tol && b._low[i] <= _high[i] + tol) mask |= 1 << i;
    return mask;
  }
  bool IsContaining(const Point& p, double tol = 0.0) const {
    if (IsEmpty()) return false;
    for (int i = 0; i < N; ++i)
      if (p[i] < _low[i] - tol || p[i] > _high[i] + tol) return false;
    return true;
  }
  // True when b lies inside this box widened by tol; an empty b is inside
  // every non-empty box.
  bool IsContaining(const ZYLMathBoxT& b, double tol = 0.0) const {
    if (IsEmpty()) return false;
    if (b.IsEmpty()) return true;
    for (int i = 0; i < N; ++i)
      if (b._low[i] < _low[i] - tol || b._high[i] > _high[i] + tol) return false;
    return true;
  }
  bool operator==(const ZYLMathBoxT& b) const {
    if (IsEmpty() || b.IsEmpty()) return IsEmpty() == b.IsEmpty();
    for (int i = 0; i < N; ++i)
      if (_low[i] != b._low[i] || _high[i] != b._high[i]) return false;
    return true;
  }

 private:
  double _low[N], _high[N];
};

using ZYLMathBox = ZYLMathBoxT<3>;
using ZYLMathBox2D = ZYLMathBoxT<2>;

#endif

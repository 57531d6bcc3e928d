/*
 * Stores points as one flat run of coordinates, _dim values per point, and thins them as a
 * polyline. Point i starts at i * _dim, so additions must append whole points to keep the count
 * and indexing right.
 */
#include "ZYLMathSetOfPointsND.h"

#include <cmath>
#include <utility>

#include "ZYLMathError.h"

ZYLMathSetOfPointsND::ZYLMathSetOfPointsND(int dimension, int capacity) : _dim(dimension) {
  if (dimension < 1 || capacity < 0) ZYLMathRaise(ZYLMathError::InvalidInput, "Point set dimension or capacity");
  _c.reserve(static_cast<size_t>(capacity) * static_cast<size_t>(dimension));
}

void ZYLMathSetOfPointsND::AddPoint(const double* coords) {
  if (!coords) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  _c.insert(_c.end(), coords, coords + _dim);
}

void ZYLMathSetOfPointsND::GetPoint(int i, double* coords) const {
  if (!coords) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  // GetCoord checks i on the first pass, so a bad index raises before coords is written.
  for (int k = 0; k < _dim; ++k) coords[k] = GetCoord(i, k);
}

double ZYLMathSetOfPointsND::GetCoord(int i, int axis) const {
  if (i < 0 || i >= GetNumberOfPoints() || axis < 0 || axis >= _dim)
    ZYLMathRaise(ZYLMathError::IndexOutOfRange, "Point set index");
  return _c[static_cast<size_t>(i) * static_cast<size_t>(_dim) + static_cast<size_t>(axis)];
}

void ZYLMathSetOfPointsND::Simplify(double tolerance) {
  const int n = GetNumberOfPoints();
  if (n < 3) return;
  const size_t d = static_cast<size_t>(_dim);
  auto at = [&](int i) { return &_c[static_cast<size_t>(i) * d]; };
  // Squared distance from p to the segment [a, b].
  auto dist2 = [&](const double* p, const double* a, const double* b) {
    double ab2 = 0.0, apab = 0.0;
    for (size_t k = 0; k < d; ++k) ab2 += (b[k] - a[k]) * (b[k] - a[k]), apab += (p[k] - a[k]) * (b[k] - a[k]);
    // When a and b coincide, as on a closed polyline, t = 0 measures the distance to a and avoids
    // dividing by zero.
    double t = ab2 > 0.0 ? apab / ab2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    double s = 0.0;
    for (size_t k = 0; k < d; ++k) {
      const double e = p[k] - (a[k] + t * (b[k] - a[k]));
      s += e * e;
    }
    return s;
  };
  std::vector<char> keep(static_cast<size_t>(n), 0);
  keep[0] = keep[static_cast<size_t>(n - 1)] = 1;
  std::vector<std::pair<int, int>> spans{{0, n - 1}};
  const double tol2 = tolerance * tolerance;
  // An explicit stack of index spans replaces recursion, so a long polyline cannot exhaust the
  // call stack.
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    int worst = -1;
    // Starting at tol2 with a strict test drops a point exactly at the tolerance. For (0,0),
    // (1,0.1), (2,0) and tolerance 0.2, 0.01 does not exceed 0.04, so the middle point goes.
    double worst2 = tol2;
    for (int i = first + 1; i < last; ++i) {
      const double e2 = dist2(at(i), at(first), at(last));
      if (e2 > worst2) worst = i, worst2 = e2;
    }
    if (worst < 0) continue;
    keep[static_cast<size_t>(worst)] = 1;
    spans.push_back({first, worst});
    spans.push_back({worst, last});
  }
  // Copied in index order, whatever order the spans were treated in.
  std::vector<double> kept;
  for (int i = 0; i < n; ++i)
    if (keep[static_cast<size_t>(i)]) kept.insert(kept.end(), at(i), at(i) + d);
  _c = std::move(kept);
}

#include "ZYLCXCloseVertexSearch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Keeps the cell numbers far from the limits of the integer type, so that
// a neighbour's number never overflows.
constexpr double kOutermostCell = 4.0e18;
}  // namespace

int64_t ZYLCXCloseVertexSearch::CellOf(double coordinate, double width) {
  const double cell = std::floor(coordinate / width);
  if (!(cell > -kOutermostCell)) return static_cast<int64_t>(-kOutermostCell);
  if (!(cell < kOutermostCell)) return static_cast<int64_t>(kOutermostCell);
  return static_cast<int64_t>(cell);
}

void ZYLCXCloseVertexSearch::Run(const std::vector<ZYLMathPoint>& points, double resolution,
                                 std::vector<std::pair<int32_t, int32_t>>& pairs) {
  pairs.clear();
  const size_t n = points.size();
  if (n < 2 || !(resolution > 0)) return;
  const ZYLMathPoint origin(0, 0, 0);
  _distance.resize(n);
  _rank.resize(n);
  _order.resize(n);
  _cells.resize(n);
  for (size_t i = 0; i < n; ++i) {
    _distance[i] = points[i].DistanceTo(origin);
    _cells[i] = {{CellOf(points[i].GetX(), resolution), CellOf(points[i].GetY(), resolution),
                  CellOf(points[i].GetZ(), resolution)},
                 static_cast<int32_t>(i)};
  }
  std::iota(_order.begin(), _order.end(), 0);
  std::stable_sort(_order.begin(), _order.end(),
                   [this](int32_t a, int32_t b) { return _distance[a] < _distance[b]; });
  for (size_t k = 0; k < n; ++k) _rank[static_cast<size_t>(_order[k])] = static_cast<int32_t>(k);
  std::sort(_cells.begin(), _cells.end(), [](const Entry& a, const Entry& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  });
  const auto byKey = [](const Entry& e, const CellKey& k) { return e.key < k; };
  for (size_t k = 0; k < n; ++k) {
    const int32_t i = _order[k];
    const ZYLMathPoint& p = points[static_cast<size_t>(i)];
    const CellKey home{CellOf(p.GetX(), resolution), CellOf(p.GetY(), resolution), CellOf(p.GetZ(), resolution)};
    _found.clear();
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const CellKey key{home.x + dx, home.y + dy, home.z + dz};
          for (auto e = std::lower_bound(_cells.begin(), _cells.end(), key, byKey); e != _cells.end() && e->key == key;
               ++e) {
            const int32_t j = e->index;
            const size_t sj = static_cast<size_t>(j);
            // The walk's window (distances less than the resolution apart),
            // then the pair's own test.
            if (_rank[sj] <= static_cast<int32_t>(k) || !(_distance[sj] - _distance[static_cast<size_t>(i)] < resolution))
              continue;
            if (p.DistanceTo(points[sj]) < resolution) _found.push_back(_rank[sj]);
          }
        }
    if (_found.empty()) continue;
    std::sort(_found.begin(), _found.end());
    for (int32_t r : _found) pairs.emplace_back(i, _order[static_cast<size_t>(r)]);
  }
}

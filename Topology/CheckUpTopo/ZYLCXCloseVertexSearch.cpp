#include "ZYLCXCloseVertexSearch.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps the cell numbers far from the limits of the integer type, so that
// a neighbour's number never overflows.
constexpr double kOutermostCell = 4.0e18;
// The rows of cells next to a cell (itself included): offsets along x, y.
constexpr int kRowsAround = 9;
}  // namespace

int64_t ZYLCXCloseVertexSearch::CellOf(double coordinate, double width) {
  const double cell = std::floor(coordinate / width);
  if (!(cell > -kOutermostCell)) return static_cast<int64_t>(-kOutermostCell);
  if (!(cell < kOutermostCell)) return static_cast<int64_t>(kOutermostCell);
  return static_cast<int64_t>(cell);
}

void ZYLCXCloseVertexSearch::Meet(const Entry& a, size_t from, size_t to, double resolution,
                                  std::vector<std::pair<int32_t, int32_t>>& pairs) const {
  for (size_t e = from; e < to; ++e) {
    const Entry& b = _cells[e];
    // The walk's window (distances less than the resolution apart), then
    // the pair's own test, both from the point coming first.
    if (b.rank <= a.rank || !(b.distance - a.distance < resolution)) continue;
    if (a.point.DistanceTo(b.point) < resolution) pairs.emplace_back(a.rank, b.rank);
  }
}

void ZYLCXCloseVertexSearch::Run(const std::vector<ZYLMathPoint>& points, double resolution,
                                 std::vector<std::pair<int32_t, int32_t>>& pairs) {
  pairs.clear();
  const size_t n = points.size();
  if (n < 2 || !(resolution > 0)) return;
  const ZYLMathPoint origin(0, 0, 0);
  _byDistance.resize(n);
  _rank.resize(n);
  _cells.resize(n);
  for (size_t i = 0; i < n; ++i) _byDistance[i] = {points[i].DistanceTo(origin), static_cast<int32_t>(i)};
  std::stable_sort(_byDistance.begin(), _byDistance.end(),
                   [](const Distance& a, const Distance& b) { return a.value < b.value; });
  for (size_t k = 0; k < n; ++k) _rank[static_cast<size_t>(_byDistance[k].index)] = static_cast<int32_t>(k);
  for (size_t i = 0; i < n; ++i) {
    const ZYLMathPoint& p = points[i];
    const int32_t rank = _rank[i];
    _cells[i] = {{CellOf(p.GetX(), resolution), CellOf(p.GetY(), resolution), CellOf(p.GetZ(), resolution)},
                 rank,
                 _byDistance[static_cast<size_t>(rank)].value,
                 p};
  }
  std::sort(_cells.begin(), _cells.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key || (a.key == b.key && a.rank < b.rank); });

  // One cursor per neighbouring row: the first entry not before the row's
  // run of three cells around the current cell. The runs' starts grow with
  // the current cell, so the cursors only move forward.
  size_t cursor[kRowsAround] = {};
  for (size_t first = 0; first < n;) {
    const CellKey home = _cells[first].key;
    size_t last = first + 1;
    while (last < n && _cells[last].key == home) ++last;
    for (int row = 0; row < kRowsAround; ++row) {
      const CellKey low{home.x + row / 3 - 1, home.y + row % 3 - 1, home.z - 1};
      const CellKey high{low.x, low.y, home.z + 1};
      size_t& from = cursor[row];
      while (from < n && _cells[from].key < low) ++from;
      size_t to = from;
      while (to < n && !(high < _cells[to].key)) ++to;
      for (size_t a = first; a < last; ++a) Meet(_cells[a], from, to, resolution, pairs);
    }
    first = last;
  }
  std::sort(pairs.begin(), pairs.end());
  for (auto& [first, second] : pairs) {
    first = _byDistance[static_cast<size_t>(first)].index;
    second = _byDistance[static_cast<size_t>(second)].index;
  }
}

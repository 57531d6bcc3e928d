// ZYLCXCloseVertexSearch: the pairs of points closer than a resolution,
// in the order of a walk by increasing distance from the origin.
//
// The order is the one of this walk: the points sorted by distance from
// the origin (ties in the order given), and each pair (i, j), i before j,
// whose distances differ by less than the resolution, taken by i, then by
// j; a pair is kept when its points are strictly closer than the
// resolution. The pairs are found through a grid of cells one resolution
// wide (a pair lies in neighbouring cells), so that points at one same
// distance from the origin (on a circle around it) cost no quadratic walk:
// n log n for the sorts, linear for the search.
// Layout: the caller's points are indices 0..n-1; the working arrays are
// sized once by Run; only found pairs add storage.
// Lifetime: an object on the stack for one search. Failures: none
// (non-finite coordinates fall in an outermost cell).
#ifndef ZYLCXCloseVertexSearch_h
#define ZYLCXCloseVertexSearch_h

#include <cstdint>
#include <utility>
#include <vector>

#include "ZYLMathVector.h"

class ZYLCXCloseVertexSearch {
 public:
  // The pairs (first, second) of indices into points, first coming first
  // in the walk.
  void Run(const std::vector<ZYLMathPoint>& points, double resolution,
           std::vector<std::pair<int32_t, int32_t>>& pairs);

 private:
  struct CellKey {
    int64_t x, y, z;
    bool operator<(const CellKey& o) const {
      return x != o.x ? x < o.x : y != o.y ? y < o.y : z < o.z;
    }
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct Entry {
    CellKey key;
    int32_t index;
  };
  static int64_t CellOf(double coordinate, double width);

  std::vector<double> _distance;
  std::vector<int32_t> _rank;
  std::vector<int32_t> _order;
  std::vector<Entry> _cells;
  std::vector<int32_t> _found;
};

#endif

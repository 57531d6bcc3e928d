// ZYLCXCloseVertexSearch: the pairs of points closer than a resolution,
// in the order of a walk by increasing distance from the origin.
//
// The order is the one of this walk: the points sorted by distance from
// the origin (ties in the order given), and each pair (i, j), i before j,
// whose distances differ by less than the resolution, taken by i, then by
// j; a pair is kept when its points are strictly closer than the
// resolution. The pairs are found through a grid of cells one resolution
// wide (a pair lies in neighbouring cells): the points sorted by cell, each
// cell meets the three runs of cells of its nine neighbouring rows through
// one cursor per row that only moves forward, so that points at one same
// distance from the origin (on a circle around it) cost no quadratic walk:
// n log n for the sorts, linear for the search. The pairs found are then
// put in the walk's order by their ranks in it.
// Layout: the caller's points are indices 0..n-1; the working arrays are
// sized once by Run and each entry of the cell array carries what a pair's
// tests read (rank, distance, point); only found pairs add storage.
// Lifetime: an object on the stack for one search (or kept to reuse its
// arrays). Failures: none (non-finite coordinates fall in an outermost
// cell).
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
    int32_t rank;
    double distance;
    ZYLMathPoint point;
  };
  struct Distance {
    double value;
    int32_t index;
  };
  static int64_t CellOf(double coordinate, double width);
  // The pairs of entry a with the entries [from, to) of higher rank, as
  // (lower rank, higher rank).
  void Meet(const Entry& a, size_t from, size_t to, double resolution,
            std::vector<std::pair<int32_t, int32_t>>& pairs) const;

  std::vector<Distance> _byDistance;
  std::vector<int32_t> _rank;
  std::vector<Entry> _cells;
};

#endif

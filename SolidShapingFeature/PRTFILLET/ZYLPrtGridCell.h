// A cell of a grid that buckets points by their coordinates (each
// coordinate divided by the cell size, rounded down), and its hash: the key
// of the fillet's indexes of radius positions.
// Plain values; no failures.
#ifndef ZYLPrtGridCell_h
#define ZYLPrtGridCell_h

#include <cstddef>
#include <cstdint>

struct ZYLPrtGridCell {
  int64_t x, y, z;
  bool operator==(const ZYLPrtGridCell&) const = default;
};

struct ZYLPrtGridCellHash {
  size_t operator()(const ZYLPrtGridCell& iCell) const {
    uint64_t h = static_cast<uint64_t>(iCell.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(iCell.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(iCell.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

#endif

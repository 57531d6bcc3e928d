#include "ZYLCellHashTable.h"

#include <cstdint>

unsigned int ZYLCellHashTable::HashKeyFunction(void* cell) {
  const auto address = reinterpret_cast<uintptr_t>(cell);
  // Cells are at least 8-byte aligned: the low bits carry nothing.
  return static_cast<unsigned int>((address >> 3) ^ (address >> 19));
}

int ZYLCellHashTable::CompareFunction(void* first, void* second) { return first == second ? 0 : 1; }

ZYLCellHashTable::ZYLCellHashTable(ZYLHashFunction hash, ZYLCompareFunction compare, int size)
    : _table(size > 0 ? size : 1, hash, compare) {}

int ZYLCellHashTable::Insert(ZYLCell* cell) { return cell ? _table.Insert(cell) : 0; }

ZYLCell* ZYLCellHashTable::Locate(ZYLCell* cell) const {
  return cell ? static_cast<ZYLCell*>(_table.Locate(cell)) : nullptr;
}

ZYLCell* ZYLCellHashTable::Next(const ZYLCell* previous) const {
  int position = 0;
  if (previous) {
    if (previous == _last) {
      position = _lastPosition;
    } else {
      // Find previous from the start.
      void* item = nullptr;
      while ((item = _table.Next(&position)) != nullptr && item != previous) {
      }
      if (!item) return nullptr;
    }
  }
  auto* next = static_cast<ZYLCell*>(_table.Next(&position));
  _last = next;
  _lastPosition = position;
  return next;
}

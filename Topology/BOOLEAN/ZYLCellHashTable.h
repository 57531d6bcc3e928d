// ZYLCellHashTable: a set of cells (their ZYLCell interfaces) with a hash
// and a compare function, walked in insertion order. HashKeyFunction and
// CompareFunction are the default functions of cells (by address).
//
// Layout: a platform hash table of the cell pointers and the position of
// the last cell Next answered, so that a walk costs one step per cell.
// The table never owns the cells; the caller owns the table.
#ifndef ZYLCellHashTable_h
#define ZYLCellHashTable_h

#include "ZYLHashTable.h"

class ZYLCell;

class ZYLCellHashTable {
 public:
  static unsigned int HashKeyFunction(void* cell);
  static int CompareFunction(void* first, void* second);

  // size: the expected number of cells (at least 1 bucket).
  ZYLCellHashTable(ZYLHashFunction hash, ZYLCompareFunction compare, int size);
  ZYLCellHashTable(const ZYLCellHashTable&) = delete;
  ZYLCellHashTable& operator=(const ZYLCellHashTable&) = delete;

  // 1 when added; 0 for a null cell or one held already.
  int Insert(ZYLCell* cell);
  ZYLCell* Locate(ZYLCell* cell) const;
  int Size() const { return _table.Size(); }
  // The cell after previous in insertion order (null: the first); null at
  // the end or when previous is not held.
  ZYLCell* Next(const ZYLCell* previous) const;

 private:
  ZYLHashTable _table;
  mutable const ZYLCell* _last = nullptr;
  mutable int _lastPosition = 0;
};

#endif

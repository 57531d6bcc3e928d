// ZYLCellHashTable: a set of cells (their ZYLCell interfaces) hashed and
// compared by caller-chosen functions, walked in insertion order (a removal
// moves the last cell into the hole). The caller owns the table; the table
// never owns the cells.
//
// Layout: n buckets and a pool of n entries (cell, hash, place of the next
// entry of the same chain); a bucket and a link are 32-bit places in the
// pool, so an entry takes 16 bytes and a bucket 4, and a large table keeps
// more of itself in the cache. Entries are taken in order, so the pool
// order is the iteration order. Up to 31 cells live in the object itself
// (no allocation); beyond, the block moves to the heap and doubles (to the next
// size without a small prime factor) each time the pool is full.
//
// HashKeyFunction and CompareFunction are the library's defaults: by
// address, or by persistent tag and implementation when the environment
// variable "ZYLCX_HASHTAG" is defined at load.
//
// ZYLCellTagHashTable: keyed by persistent tag and implementation whatever
// the variable; holds one reference (AddRef) on every cell it contains,
// released on removal and destruction. It cannot be copied.
#ifndef ZYLCellHashTable_h
#define ZYLCellHashTable_h

#include <cstdint>

class ZYLCell;

using ZYLCellHashFunction = unsigned int (*)(ZYLCell*);
using ZYLCellCompareFunction = int (*)(ZYLCell*, ZYLCell*);

unsigned int HashKeyFunction(ZYLCell* cell);
int CompareFunction(ZYLCell* first, ZYLCell* second);

class ZYLCellHashTable {
 public:
  static constexpr int InlineSize = 31;
  static unsigned int HashKeyFunction(ZYLCell* cell) { return ::HashKeyFunction(cell); }
  static int CompareFunction(ZYLCell* first, ZYLCell* second) { return ::CompareFunction(first, second); }

  // expected: the number of cells expected (30 or less: inline storage).
  ZYLCellHashTable(ZYLCellHashFunction hash, ZYLCellCompareFunction compare, int expected);
  virtual ~ZYLCellHashTable();
  ZYLCellHashTable(const ZYLCellHashTable&) = delete;
  ZYLCellHashTable& operator=(const ZYLCellHashTable&) = delete;

  // 1 when added; 0 for a null cell or one held already.
  int Insert(ZYLCell* cell);
  // An opaque handle (non-null) when an equal cell is held, else null.
  void* Locate(ZYLCell* cell) const;
  // The first cell of key's bucket whose hash is key, else null.
  ZYLCell* KeyLocate(unsigned int key) const;
  // The cell after previous in pool order (null: the first); null after
  // the last cell or when previous is not held.
  ZYLCell* Next(const ZYLCell* previous) const;
  // 1 when removed; 0 when not held.
  int Remove(ZYLCell* cell);
  // Forgets every cell, keeping the storage.
  void RemoveAll();
  int Size() const { return _count; }
  // The i-th cell in insertion order, null outside 0 .. Size() - 1.
  ZYLCell* Get(int i) const { return i >= 0 && i < _count ? CellAt(i) : nullptr; }
  int GetBucketCount() const { return _size; }
  // Debug dump of the buckets and chains on the debug output.
  void PrintStats() const;
  // The smallest m >= n (n < 0 taken as 0) that none of 2, 3, 5, 7, 11,
  // 13, 17, 19 below m divides.
  static int UpToNiceModulo(int n);

 protected:
  // The cell of pool entry i (0 <= i < Size()).
  ZYLCell* CellAt(int i) const { return _pool[i].cell; }

 private:
  // A held cell with its hash, kept so that a lookup compares only the
  // cells of its own hash and a growth or a removal never hashes a cell
  // again (the hash of a cell may cost a walk through its interfaces).
  struct Entry {
    ZYLCell* cell;
    int32_t next;  // place in the pool, kNoEntry at the chain's end
    unsigned int hash;
  };
  static constexpr int32_t kNoEntry = -1;
  // The entry at place i, null for kNoEntry.
  const Entry* At(int32_t i) const { return i == kNoEntry ? nullptr : &_pool[i]; }
  void Setup(int size, int32_t* heads, Entry* pool);
  void ReAllocate();
  void Link(ZYLCell* cell, unsigned int hash);
  unsigned int Bucket(unsigned int hash) const { return hash % static_cast<unsigned int>(_size); }
  Entry* Find(ZYLCell* cell, unsigned int hash) const;

  ZYLCellCompareFunction _compare;
  ZYLCellHashFunction _hash;
  int32_t* _heads = nullptr;
  Entry* _pool = nullptr;
  bool _onHeap = false;
  int _size = 0;
  int _count = 0;
  int32_t _inlineHeads[InlineSize];
  Entry _inlinePool[InlineSize];
};

class ZYLCellTagHashTable : public ZYLCellHashTable {
 public:
  // expected below 2 is taken as 10.
  explicit ZYLCellTagHashTable(int expected = 10);
  // Every cell of source, in its order (null: an empty table).
  explicit ZYLCellTagHashTable(ZYLCellHashTable* source);
  ~ZYLCellTagHashTable() override;
  ZYLCellTagHashTable(const ZYLCellTagHashTable&) = delete;
  ZYLCellTagHashTable& operator=(const ZYLCellTagHashTable&) = delete;

  static unsigned int TagHash(ZYLCell* cell);
  static int SameImplementation(ZYLCell* first, ZYLCell* second);

  // Inserts every cell of source in its order.
  void Insert(ZYLCellHashTable* source);
  // 1 when added (a reference is taken), else 0.
  int Insert(ZYLCell* cell);
  // The cell when removed (its reference given back), else null.
  ZYLCell* Remove(ZYLCell* cell);
  void RemoveAll();
};

#endif

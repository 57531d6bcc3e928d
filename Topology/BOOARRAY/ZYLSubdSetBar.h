// Hashed sets of graph bars: ZYLSubdSetBarP (keys ZYLSubdBar*) and
// ZYLSubdSet3DBarP (keys ZYLSubd3DBar*), one design.
//
// Up to four keys live in the object (linear search); past that the set is
// a chained hash table keyed by the bar's address, buckets and entries in
// one block. Positions 0..GetCount()-1 address the keys in insertion order
// in both modes; a removal moves the last key into the freed position. Add
// does not look for the key first (a key added twice is held twice).
// Locate and Remove answer -1 for an absent key.
//
// The bucket count is the first value from the request up that none of
// 2, 3, 5, 7, 11, 13, 17, 19 below it divides; a growth (only when full)
// doubles the capacity, 101 buckets at the least.
#ifndef ZYLSubdSetBar_h
#define ZYLSubdSetBar_h

#include <cstdint>

#include "ZYLCGAMEM.h"

class ZYLSubdBar;
class ZYLSubd3DBar;

// The array failure (ZYLSubdArray.h).
extern "C" [[noreturn]] void ZYLSubdArrayThrow();

// The bucket count for a request of n keys.
int32_t ZYLSubdSetBucketCount(int32_t n);

template <class K>
class ZYLSubdSetT {
 public:
  explicit ZYLSubdSetT(int32_t expected);
  virtual ~ZYLSubdSetT();
  ZYLSubdSetT(const ZYLSubdSetT&) = delete;
  ZYLSubdSetT& operator=(const ZYLSubdSetT&) = delete;

  void Add(K key);
  // Makes room for count keys in all at once (a set holding or about to
  // take many keys skips the doublings); positions stay as they are.
  void Reserve(int32_t count);
  // Gives back the room of a hashed set left with less than a quarter of
  // it: a block for the keys it holds (SmallestGrowth buckets at the
  // least); positions stay as they are.
  void Compact();
  int32_t Locate(K key) const;
  int32_t Remove(K key);
  int32_t GetCount() const { return _Count; }
  // The key at position i (0..GetCount()-1); out of range raises the array
  // failure (ZYLTopObjInternalError 0x20009).
  K operator[](int32_t i) const {
    if (i < 0 || i >= _Count) ZYLSubdArrayThrow();
    return IsSmall() ? _Inline[i] : Entries()[i].key;
  }

  // 1 in small mode (four inline keys), 0 once hashed.
  int IsSmall() const { return _Modulo == SmallSize ? 1 : 0; }
  // The bucket count in hash mode, 4 in small mode.
  int32_t GetModulo() const { return _Modulo; }

  static constexpr int32_t SmallSize = 4;
  static constexpr int32_t SmallestGrowth = 101;

 private:
  struct Entry {
    K key;
    Entry* next;
  };
  Entry** Buckets() const { return reinterpret_cast<Entry**>(_Table); }
  Entry* Entries() const { return reinterpret_cast<Entry*>(Buckets() + _Modulo); }
  Entry*& Head(K key) const;
  void MakeBlock(int32_t buckets);
  void Grow();
  // Moves the keys, in their positions, to a new block of that many
  // buckets.
  void Rebuild(int32_t buckets);
  void InsertHashed(K key);

  void* _Table;           // the inline keys, or the hash block
  int32_t _Modulo;        // 4 in small mode, else the bucket count
  K _Inline[SmallSize];
  void* _Next;            // next free inline slot or entry
  int32_t _Free;
  int32_t _Count = 0;
};

class ZYLSubdSetBarP : public ZYLSubdSetT<ZYLSubdBar*> {
 public:
  using ZYLSubdSetT::ZYLSubdSetT;
  ZYLCGAMEM_DECLARE_POOL;
};

class ZYLSubdSet3DBarP : public ZYLSubdSetT<ZYLSubd3DBar*> {
 public:
  using ZYLSubdSetT::ZYLSubdSetT;
  ZYLCGAMEM_DECLARE_POOL;
};

extern template class ZYLSubdSetT<ZYLSubdBar*>;
extern template class ZYLSubdSetT<ZYLSubd3DBar*>;

#endif

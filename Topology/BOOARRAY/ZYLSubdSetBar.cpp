/*
 * Keeps a set of pointers as a plain array inside the object while small, then as a chained hash
 * table in one heap block. In both forms the used slots are dense: _Next points just past them and
 * _Free counts those left. Add grows a full set, Remove fills the hole with the last key, and
 * later changes of table size run through Rebuild. A position from Locate therefore survives
 * growth, but a removal may change it.
 */
#include "ZYLSubdSetBar.h"

#include <cstdlib>
#include <cstring>

#include "ZYLSubdArray.h"
#include "ZYLTopologyErrors.h"

// Steps n up until no listed divisor smaller than n divides it, so 8 passes 9 and 10 and ends at
// 11. Zero or less gives 0.
int32_t ZYLSubdSetBucketCount(int32_t n) {
  static const int32_t divisors[] = {2, 3, 5, 7, 11, 13, 17, 19};
  if (n < 0) n = 0;
  bool divided = true;
  while (divided) {
    divided = false;
    for (int32_t d : divisors)
      if (d < n && n % d == 0) {
        ++n;
        divided = true;
        break;
      }
  }
  return n;
}

template <class K>
ZYLSubdSetT<K>::ZYLSubdSetT(int32_t expected) : _Inline{} {
  if (expected <= SmallSize) {
    _Table = _Inline;
    _Modulo = SmallSize;
    _Next = _Inline;
    _Free = SmallSize;
  } else {
    MakeBlock(ZYLSubdSetBucketCount(expected));
  }
}

template <class K>
ZYLSubdSetT<K>::~ZYLSubdSetT() {
  if (_Table != static_cast<void*>(_Inline)) std::free(_Table);
}

template <class K>
void ZYLSubdSetT<K>::MakeBlock(int32_t buckets) {
  // B bucket heads, then B entries of two words. Only the heads start
  // empty: an entry is written whole when it is taken, and none past the
  // count is ever read.
  void* block = std::malloc(static_cast<size_t>(buckets) * 3 * sizeof(void*));
  if (!block)
    ZYLTopObjInternalRaise(ZYLTopErrMissingObject, "VorIrezuverovoZivuvar\\BOOARRAY.m\\src\\ZYLSubdSetBarP", 0);
  std::memset(block, 0, static_cast<size_t>(buckets) * sizeof(void*));
  _Table = block;
  _Modulo = buckets;
  _Next = Entries();
  _Free = buckets;
  _Count = 0;
}

template <class K>
typename ZYLSubdSetT<K>::Entry*& ZYLSubdSetT<K>::Head(K key) const {
  const uintptr_t address = reinterpret_cast<uintptr_t>(key);
  // The low two address bits are dropped first: with 11 buckets, address 4096 gives 1024 % 11 = 1.
  return Buckets()[(address / 4) % static_cast<uintptr_t>(_Modulo)];
}

// Needs a free entry. Appending at the chain's end means that of two equal keys the older is found
// first.
template <class K>
void ZYLSubdSetT<K>::InsertHashed(K key) {
  Entry* entry = static_cast<Entry*>(_Next);
  entry->key = key;
  entry->next = nullptr;
  Entry** link = &Head(key);
  while (*link) link = &(*link)->next;
  *link = entry;
  _Next = entry + 1;
  --_Free;
  ++_Count;
}

template <class K>
void ZYLSubdSetT<K>::Rebuild(int32_t buckets) {
  const bool small = IsSmall();
  void* oldTable = _Table;
  const int32_t oldCount = _Count;
  K keys[SmallSize];
  const K* oldKeys = nullptr;
  Entry* oldEntries = nullptr;
  if (small) {
    std::memcpy(keys, _Inline, sizeof(keys));
    oldKeys = keys;
  } else {
    oldEntries = Entries();
  }
  MakeBlock(buckets);
  // Going in index order keeps each key at its old position; the old block must live until its
  // keys are read.
  for (int32_t i = 0; i < oldCount; ++i) InsertHashed(small ? oldKeys[i] : oldEntries[i].key);
  if (!small) std::free(oldTable);
}

template <class K>
void ZYLSubdSetT<K>::Grow() {
  const int32_t capacity = IsSmall() ? SmallSize : _Modulo;
  int32_t buckets = ZYLSubdSetBucketCount(2 * capacity);
  if (buckets < SmallestGrowth) buckets = SmallestGrowth;
  Rebuild(buckets);
}

template <class K>
void ZYLSubdSetT<K>::Reserve(int32_t count) {
  const int32_t capacity = IsSmall() ? SmallSize : _Modulo;
  if (count <= capacity) return;
  int32_t buckets = ZYLSubdSetBucketCount(count);
  if (buckets < SmallestGrowth) buckets = SmallestGrowth;
  Rebuild(buckets);
}

template <class K>
void ZYLSubdSetT<K>::Compact() {
  if (IsSmall()) return;
  int32_t buckets = ZYLSubdSetBucketCount(_Count);
  if (buckets < SmallestGrowth) buckets = SmallestGrowth;
  // Rebuilds only when the table shrinks to a quarter or less, so 101 buckets need a new count of
  // at most 25.
  if (buckets > _Modulo / 4) return;
  Rebuild(buckets);
}

// Does not look for the key first, so adding it twice stores it twice.
template <class K>
void ZYLSubdSetT<K>::Add(K key) {
  if (IsSmall() && _Free > 0) {
    K* slot = static_cast<K*>(_Next);
    *slot = key;
    _Next = slot + 1;
    --_Free;
    ++_Count;
    return;
  }
  // An inline array gets here only when full, and Grow turns it into a table before the hashed
  // insert.
  if (_Free == 0) Grow();
  InsertHashed(key);
}

template <class K>
int32_t ZYLSubdSetT<K>::Locate(K key) const {
  if (IsSmall()) {
    for (int32_t i = 0; i < _Count; ++i)
      if (_Inline[i] == key) return i;
    return -1;
  }
  for (Entry* e = Head(key); e; e = e->next)
    if (e->key == key) return static_cast<int32_t>(e - Entries());
  return -1;
}

template <class K>
int32_t ZYLSubdSetT<K>::Remove(K key) {
  if (IsSmall()) {
    const int32_t p = Locate(key);
    if (p < 0) return -1;
    _Inline[p] = _Inline[_Count - 1];
    _Next = static_cast<K*>(_Next) - 1;
    ++_Free;
    --_Count;
    return p;
  }
  // The first entry of the chain with the key, as Locate finds it, and the
  // link to it, in one walk.
  Entry** link = &Head(key);
  while (*link && (*link)->key != key) link = &(*link)->next;
  if (!*link) return -1;
  Entry* entries = Entries();
  Entry* freed = *link;
  const int32_t p = static_cast<int32_t>(freed - entries);
  if (_Count == 1) {
    *link = nullptr;
    _Count = 0;
    _Free = _Modulo;
    _Next = entries;
    return 0;
  }
  *link = freed->next;
  // The freed entry takes over the last entry's key and its place in its chain. It is already
  // unlinked, so this works even when both share a chain.
  Entry* last = entries + (_Count - 1);
  if (freed != last) {
    Entry** toLast = &Head(last->key);
    while (*toLast != last) toLast = &(*toLast)->next;
    *toLast = freed;
    freed->key = last->key;
    freed->next = last->next;
  }
  _Next = last;
  ++_Free;
  --_Count;
  return p;
}

// The member bodies are defined here, so another key type needs its own line.
template class ZYLSubdSetT<ZYLSubdBar*>;
template class ZYLSubdSetT<ZYLSubd3DBar*>;

ZYLCGAMEM_DEFINE_POOL(ZYLSubdSetBarP, 10)
ZYLCGAMEM_DEFINE_POOL(ZYLSubdSet3DBarP, 10)

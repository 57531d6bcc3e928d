/*
 * Keeps a set of cells as hash chains threaded through a pool array, where bucket heads and links
 * are places in that pool. Lookup, insertion and removal hash the cell, walk the chain of that
 * hash's bucket and ask the compare function only when the stored hashes agree. Growth and removal
 * keep the pool packed from 0 to _count - 1, which Next and the indexed reads depend on. The tag
 * table's Insert and Remove call the base operation first and change a reference count only when
 * it succeeded.
 */
#include "ZYLCellHashTable.h"

#include <cstdint>
#include <new>

#include "ZYLCell.h"
#include "ZYLEnv.h"
#include "ZYLKRNOutput.h"

namespace {
constexpr int kSmallPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19};
constexpr int kLongestCountedChain = 10;
constexpr int kDefaultTagTableSize = 10;

// Read once when the library is loaded.
const bool theHashByTag = ZYLGetEnv("ZYLCX_HASHTAG") != nullptr;

unsigned int TagOf(ZYLCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }
int SameImpl(ZYLCell* a, ZYLCell* b) {
  const ZYLBaseUnknown* ia = a ? a->GetImpl(0) : nullptr;
  const ZYLBaseUnknown* ib = b ? b->GetImpl(0) : nullptr;
  return ia == ib ? 0 : 1;
}
}  // namespace

// Dividing by 4 drops low address bits before the bucket modulo. The cast then keeps what fits an
// unsigned int, so distinct cells may share a hash and the compare function has to decide.
unsigned int HashKeyFunction(ZYLCell* cell) {
  if (theHashByTag) return TagOf(cell);
  return static_cast<unsigned int>(reinterpret_cast<intptr_t>(cell) / 4);
}

int CompareFunction(ZYLCell* first, ZYLCell* second) {
  if (theHashByTag) return SameImpl(first, second);
  return first == second ? 0 : 1;
}

// The test p < m lets the small primes themselves through, and 0 and 1 as well. From 62 the search
// rejects 62 (by 2), 63 (3), 64 (2), 65 (5) and 66 (2) and returns 67.
int ZYLCellHashTable::UpToNiceModulo(int n) {
  for (int m = n < 0 ? 0 : n;; ++m) {
    bool nice = true;
    for (int p : kSmallPrimes)
      if (p < m && m % p == 0) {
        nice = false;
        break;
      }
    if (nice) return m;
  }
}

ZYLCellHashTable::ZYLCellHashTable(ZYLCellHashFunction hash, ZYLCellCompareFunction compare, int expected)
    : _compare(compare ? compare : &::CompareFunction), _hash(hash ? hash : &::HashKeyFunction) {
  // An expected count of 30 stays inline, while 31 already goes to the heap with 31 entries, since
  // UpToNiceModulo leaves 31 unchanged.
  if (expected < InlineSize) {
    Setup(InlineSize, _inlineHeads, _inlinePool);
    return;
  }
  const int size = UpToNiceModulo(expected);
  auto* heads = new int32_t[static_cast<size_t>(size)];
  Entry* pool = new Entry[static_cast<size_t>(size)];
  _onHeap = true;
  Setup(size, heads, pool);
}

ZYLCellHashTable::~ZYLCellHashTable() {
  if (_onHeap) {
    delete[] _heads;
    delete[] _pool;
  }
}

void ZYLCellHashTable::Setup(int size, int32_t* heads, Entry* pool) {
  _size = size;
  _heads = heads;
  _pool = pool;
  _count = 0;
  for (int i = 0; i < size; ++i) heads[i] = kNoEntry;
}

// Two cells the compare function calls equal must also have the same hash; otherwise the second is
// not found and gets inserted beside the first.
ZYLCellHashTable::Entry* ZYLCellHashTable::Find(ZYLCell* cell, unsigned int hash) const {
  for (int32_t i = _heads[Bucket(hash)]; i != kNoEntry; i = _pool[i].next)
    if (_pool[i].hash == hash && _compare(_pool[i].cell, cell) == 0) return &_pool[i];
  return nullptr;
}

void ZYLCellHashTable::Link(ZYLCell* cell, unsigned int hash) {
  const int32_t place = _count++;
  _pool[place] = Entry{cell, kNoEntry, hash};
  int32_t* link = &_heads[Bucket(hash)];
  while (*link != kNoEntry) link = &_pool[*link].next;
  *link = place;
}

int ZYLCellHashTable::Insert(ZYLCell* cell) {
  if (!cell) return 0;
  const unsigned int hash = _hash(cell);
  // Looked up before the capacity check, so inserting a held cell into a full table does not grow
  // it.
  if (Find(cell, hash)) return 0;
  if (_count == _size) ReAllocate();
  Link(cell, hash);
  return 1;
}

// Both arrays are allocated before any member changes, so a failed allocation leaves the table as
// it was. Relinking in pool order gives each cell its old place again and so keeps the iteration
// order. A full inline table goes from 31 to 67 entries.
void ZYLCellHashTable::ReAllocate() {
  int32_t* oldHeads = _heads;
  Entry* oldPool = _pool;
  const bool oldOnHeap = _onHeap;
  const int oldCount = _count;
  const int size = UpToNiceModulo(2 * _size);
  auto* heads = new int32_t[static_cast<size_t>(size)];
  Entry* pool = nullptr;
  try {
    pool = new Entry[static_cast<size_t>(size)];
  } catch (...) {
    delete[] heads;
    throw;
  }
  Setup(size, heads, pool);
  _onHeap = true;
  for (int i = 0; i < oldCount; ++i) Link(oldPool[i].cell, oldPool[i].hash);
  if (oldOnHeap) {
    delete[] oldHeads;
    delete[] oldPool;
  }
}

// The handle is the address of a pool entry: growth makes it stale, and a removal may put another
// cell there.
void* ZYLCellHashTable::Locate(ZYLCell* cell) const { return cell ? Find(cell, _hash(cell)) : nullptr; }

ZYLCell* ZYLCellHashTable::KeyLocate(unsigned int key) const {
  for (int32_t i = _heads[Bucket(key)]; i != kNoEntry; i = _pool[i].next)
    if (_pool[i].hash == key) return _pool[i].cell;
  return nullptr;
}

ZYLCell* ZYLCellHashTable::Next(const ZYLCell* previous) const {
  if (!previous) return _count > 0 ? _pool[0].cell : nullptr;
  auto* held = const_cast<ZYLCell*>(previous);
  // Each step looks previous up again, so removing it before asking for its successor ends the
  // walk.
  const Entry* entry = Find(held, _hash(held));
  if (!entry) return nullptr;
  const auto index = entry - _pool;
  return index + 1 < _count ? _pool[index + 1].cell : nullptr;
}

int ZYLCellHashTable::Remove(ZYLCell* cell) {
  if (!cell) return 0;
  const unsigned int hash = _hash(cell);
  int32_t* link = &_heads[Bucket(hash)];
  while (*link != kNoEntry && (_pool[*link].hash != hash || _compare(_pool[*link].cell, cell) != 0))
    link = &_pool[*link].next;
  const int32_t hole = *link;
  if (hole == kNoEntry) return 0;
  if (_count == 1) {
    *link = kNoEntry;
    _count = 0;
    return 1;
  }
  *link = _pool[hole].next;
  // With 5 entries and place 1 removed, entry 4 is copied to place 1, the link that held 4 now
  // holds 1, and _count drops to 4. The hole is already unlinked, so the walk to the last entry
  // does not pass through it.
  const int32_t last = _count - 1;
  if (last != hole) {
    // The last entry moves into the hole: the link that named it names
    // the hole instead.
    int32_t* toLast = &_heads[Bucket(_pool[last].hash)];
    while (*toLast != last) toLast = &_pool[*toLast].next;
    *toLast = hole;
    _pool[hole] = _pool[last];
  }
  --_count;
  return 1;
}

void ZYLCellHashTable::RemoveAll() {
  for (int i = 0; i < _size; ++i) _heads[i] = kNoEntry;
  _count = 0;
}

void ZYLCellHashTable::PrintStats() const {
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  out << "  ____________ ZYLCellHashTable::PrintStats() ___________ " << "\n";
  out << " DimArray = " << _size << "\n";
  out << "  NbCellStocke = " << _count << "\n";
  for (int i = 0; i < _count; ++i)
    out << " valeur " << i << "  stock\xE9" << " =" << static_cast<const void*>(_pool[i].cell) << "\n";
  int chains[kLongestCountedChain + 2] = {};
  for (int b = 0; b < _size; ++b) {
    if (_heads[b] == kNoEntry) continue;
    out << "pour hash [" << b << "]    ; startBucket = " << static_cast<const void*>(At(_heads[b])) << "\n";
    int length = 0;
    for (const Entry* e = At(_heads[b]); e; e = At(e->next), ++length)
      out << "next  bucket =" << static_cast<const void*>(e) << "  /  contenu =" << static_cast<const void*>(e->cell)
          << "  et  " << static_cast<const void*>(At(e->next)) << "\n";
    // A chain of 13 cells lands in slot 11, the one for everything above 10.
    ++chains[length > kLongestCountedChain ? kLongestCountedChain + 1 : length];
  }
  for (int k = 1; k <= kLongestCountedChain; ++k)
    out << "nombre de buckets  avec " << k << " elements  =" << chains[k] << "\n";
  out << "nombre de buckets avec plus de 10 elements  =" << chains[kLongestCountedChain + 1] << "\n";
}

// --- the tag table

unsigned int ZYLCellTagHashTable::TagHash(ZYLCell* cell) { return TagOf(cell); }
int ZYLCellTagHashTable::SameImplementation(ZYLCell* first, ZYLCell* second) { return SameImpl(first, second); }

ZYLCellTagHashTable::ZYLCellTagHashTable(int expected)
    : ZYLCellHashTable(&TagHash, &SameImplementation, expected < 2 ? kDefaultTagTableSize : expected) {}

ZYLCellTagHashTable::ZYLCellTagHashTable(ZYLCellHashTable* source)
    : ZYLCellHashTable(&TagHash, &SameImplementation,
                       source && source->Size() >= 2 ? source->Size() : kDefaultTagTableSize) {
  Insert(source);
}

// Must run here: the base destructor frees the arrays without giving any reference back.
ZYLCellTagHashTable::~ZYLCellTagHashTable() { RemoveAll(); }

void ZYLCellTagHashTable::Insert(ZYLCellHashTable* source) {
  if (!source) return;
  // The source walks by its own hash and compare functions, so two of its cells may count as one
  // implementation here; the first is kept and the later one takes no reference.
  for (ZYLCell* cell = source->Next(nullptr); cell; cell = source->Next(cell)) Insert(cell);
}

int ZYLCellTagHashTable::Insert(ZYLCell* cell) {
  if (!ZYLCellHashTable::Insert(cell)) return 0;
  cell->AddRef();
  return 1;
}

ZYLCell* ZYLCellTagHashTable::Remove(ZYLCell* cell) {
  if (!ZYLCellHashTable::Remove(cell)) return nullptr;
  cell->Release();
  return cell;
}

void ZYLCellTagHashTable::RemoveAll() {
  // Released in pool order; the table does not look at a cell again once
  // it has given its reference back.
  const int count = Size();
  for (int i = 0; i < count; ++i) CellAt(i)->Release();
  ZYLCellHashTable::RemoveAll();
}

#include "ZYLHashTable.h"

#include "ZYLLargeArray.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

uint32_t ZYLHashBytes(const void* iData, int iLength) {
  // FNV-1a.
  uint32_t h = 2166136261u;
  const auto* p = static_cast<const unsigned char*>(iData);
  for (int i = 0; i < iLength; ++i) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}

uint32_t ZYLHashText(const char* iText) {
  return iText ? ZYLHashBytes(iText, static_cast<int>(std::strlen(iText))) : 0u;
}

// Open addressing with linear probing: each slot holds the position of an
// item in _items (insertion order) and the item's hash, so that a probe
// compares items only when their hashes are equal. The slot count is a prime
// (the hash taken modulo it, so that keys that follow each other, such as
// the addresses of neighbours, land on neighbouring slots) and at most three
// quarters of the slots are used, counting the slots of removed items: those
// stay marked (probes go on past them, an insertion takes them again) until
// the slots are laid out again. The slots and the item list of a big table
// take whole huge pages (ZYLLargeArray.h): filling a fresh table of a million
// items otherwise costs more in page faults than in probes.
struct ZYLHashTable::Impl {
  static constexpr int32_t kFree = -1;
  static constexpr int32_t kRemoved = -2;
  struct Slot {
    int32_t _position = kFree;  // in _items, or kFree, or kRemoved
    uint32_t _hash = 0;
  };

  ZYLHashFunction _hash;
  ZYLCompareFunction _compare;
  std::vector<Slot, ZYLLargeArrayAllocator<Slot>> _slots;
  uint64_t _modulo = 0;  // the slot count's reciprocal, for Home
  std::vector<void*, ZYLLargeArrayAllocator<void*>> _items;  // insertion order; null for removed ones
  std::vector<int32_t> _buckets;  // items per bucket of the dimension asked for
  int _size = 0;
  size_t _removed = 0;  // slots marked kRemoved
  int _collisions = 0;
  size_t _head = 0;  // no live item before this slot

  // Slot counts: primes, each about twice the one before.
  static constexpr uint32_t kPrimes[] = {17u,       37u,       79u,        163u,       331u,       673u,
                                         1361u,     2729u,     5471u,      10949u,     21911u,     43853u,
                                         87719u,    175447u,   350899u,    701819u,    1403641u,   2807303u,
                                         5614657u,  11229331u, 22458671u,  44917381u,  89834777u,  179669557u,
                                         359339171u, 718678369u, 1437356741u, 2874713497u};

  // Whether iCount items may share iSlots slots.
  static bool Fits(size_t iCount, size_t iSlots) { return 4 * iCount <= 3 * iSlots; }

  // iHash modulo the slot count, by multiplication with its reciprocal.
  size_t Home(uint32_t iHash) const {
    const uint64_t low = _modulo * iHash;
    return static_cast<size_t>((static_cast<unsigned __int128>(low) * _slots.size()) >> 64);
  }
  size_t After(size_t iSlot) const { return iSlot + 1 == _slots.size() ? 0 : iSlot + 1; }
  // The slot holding an item equal to iItem, or -1.
  long FindSlot(void* iItem, uint32_t iHash) const {
    if (_slots.empty()) return -1;
    for (size_t i = Home(iHash);; i = After(i)) {
      const Slot& slot = _slots[i];
      if (slot._position == kFree) return -1;
      if (slot._position >= 0 && slot._hash == iHash && _compare(_items[static_cast<size_t>(slot._position)], iItem) == 0)
        return static_cast<long>(i);
    }
  }
  void Place(int32_t iPosition, uint32_t iHash) {
    size_t i = Home(iHash);
    while (_slots[i]._position >= 0) i = After(i);
    if (_slots[i]._position == kRemoved) --_removed;
    _slots[i] = Slot{iPosition, iHash};
  }
  // Slots for iCount items, every used slot placed again (its position
  // given by iMoved when set).
  void Reindex(size_t iCount, const std::vector<int32_t>* iMoved = nullptr) {
    size_t count = kPrimes[0];
    for (uint32_t prime : kPrimes) {
      count = prime;
      if (Fits(iCount, prime)) break;
    }
    std::vector<Slot, ZYLLargeArrayAllocator<Slot>> old(count, Slot{});
    old.swap(_slots);
    _removed = 0;
    _modulo = ~uint64_t{0} / count + 1;
    for (const Slot& slot : old)
      if (slot._position >= 0)
        Place(iMoved ? (*iMoved)[static_cast<size_t>(slot._position)] : slot._position, slot._hash);
  }
  // Drops the removed items from _items (positions change).
  void Compact() {
    // Emptied (a tree's elements all removed before it is built again): the
    // slots are freed where they lie. Laying them out anew would allocate,
    // and a big allocation makes the allocator first merge every small
    // block the removals have just freed, which the rebuild would reuse.
    if (_size == 0) {
      _items.clear();
      std::fill(_slots.begin(), _slots.end(), Slot{});
      _removed = 0;
      _head = 0;
      return;
    }
    std::vector<int32_t> moved(_items.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
      if (!_items[i]) continue;
      moved[i] = static_cast<int32_t>(kept);
      _items[kept++] = _items[i];
    }
    _items.resize(kept);
    _head = 0;
    Reindex(_slots.size() / 2, &moved);
  }
  // The bucket of the dimension asked for (collision count only).
  int32_t& Bucket(uint32_t iHash) {
    uint32_t h = iHash;
    h ^= h >> 16;
    h *= 0x45d9f3bu;
    h ^= h >> 16;
    return _buckets[h % _buckets.size()];
  }
};

ZYLHashTable::ZYLHashTable(int iBucketCount, ZYLHashFunction iHash, ZYLCompareFunction iCompare) : _impl(new Impl) {
  _impl->_hash = iHash;
  _impl->_compare = iCompare;
  _impl->_buckets.assign(iBucketCount > 0 ? static_cast<size_t>(iBucketCount) : 1u, 0);
}

ZYLHashTable::~ZYLHashTable() { delete _impl; }

int ZYLHashTable::Insert(void* iItem) {
  if (!iItem || !_impl->_hash || !_impl->_compare) return 0;
  const uint32_t hash = _impl->_hash(iItem);
  // One probe both looks for an equal item and finds the slot of the new
  // one: the first removed slot met, else the free slot that ends it.
  size_t target = _impl->_slots.size();
  if (!_impl->_slots.empty()) {
    size_t i = _impl->Home(hash);
    for (;; i = _impl->After(i)) {
      const Impl::Slot& slot = _impl->_slots[i];
      if (slot._position == Impl::kFree) break;
      if (slot._position == Impl::kRemoved) {
        if (target == _impl->_slots.size()) target = i;
      } else if (slot._hash == hash &&
                 _impl->_compare(_impl->_items[static_cast<size_t>(slot._position)], iItem) == 0) {
        return 0;
      }
    }
    if (target == _impl->_slots.size()) target = i;
  }
  bool laidOut = false;
  if (_impl->_items.size() > 64 && _impl->_items.size() > 2 * static_cast<size_t>(_impl->_size)) {
    _impl->Compact();
    laidOut = true;
  }
  // Laid out again with room for a quarter more items than it holds, so
  // that the next layout is that many insertions or removals away.
  const auto needed = static_cast<size_t>(_impl->_size + 1);
  if (!Impl::Fits(needed + _impl->_removed, _impl->_slots.size())) {
    _impl->Reindex(needed + needed / 4);
    laidOut = true;
  }
  if (_impl->Bucket(hash)++ > 0) ++_impl->_collisions;
  const auto position = static_cast<int32_t>(_impl->_items.size());
  _impl->_items.push_back(iItem);
  if (laidOut) {
    _impl->Place(position, hash);
  } else {
    if (_impl->_slots[target]._position == Impl::kRemoved) --_impl->_removed;
    _impl->_slots[target] = Impl::Slot{position, hash};
  }
  ++_impl->_size;
  return 1;
}

void* ZYLHashTable::Locate(void* iItem) const {
  if (!iItem || !_impl->_hash || !_impl->_compare) return nullptr;
  const long slot = _impl->FindSlot(iItem, _impl->_hash(iItem));
  return slot < 0 ? nullptr : _impl->_items[static_cast<size_t>(_impl->_slots[static_cast<size_t>(slot)]._position)];
}

void ZYLHashTable::Prefetch(void* iItem) const {
  if (!iItem || !_impl->_hash || _impl->_slots.empty()) return;
  __builtin_prefetch(&_impl->_slots[_impl->Home(_impl->_hash(iItem))]);
}

void* ZYLHashTable::Remove(void* iItem) {
  if (!iItem || !_impl->_hash || !_impl->_compare) return nullptr;
  const uint32_t hash = _impl->_hash(iItem);
  const long slot = _impl->FindSlot(iItem, hash);
  if (slot < 0) return nullptr;
  const auto position = static_cast<size_t>(_impl->_slots[static_cast<size_t>(slot)]._position);
  void* found = _impl->_items[position];
  _impl->_items[position] = nullptr;
  _impl->_slots[static_cast<size_t>(slot)]._position = Impl::kRemoved;
  ++_impl->_removed;
  --_impl->Bucket(hash);
  --_impl->_size;
  while (_impl->_head < _impl->_items.size() && !_impl->_items[_impl->_head]) ++_impl->_head;
  return found;
}

void ZYLHashTable::RemoveAll() {
  _impl->_slots.clear();
  _impl->_removed = 0;
  _impl->_modulo = 0;
  _impl->_items.clear();
  std::fill(_impl->_buckets.begin(), _impl->_buckets.end(), 0);
  _impl->_head = 0;
  _impl->_size = 0;
  _impl->_collisions = 0;
}

int ZYLHashTable::Size() const { return _impl->_size; }
int ZYLHashTable::GetDimension() const { return static_cast<int>(_impl->_buckets.size()); }
int ZYLHashTable::GetNbCollisions() const { return _impl->_collisions; }

void* ZYLHashTable::Next(int* ioPosition) const {
  if (!ioPosition || *ioPosition < 0) return nullptr;
  if (static_cast<size_t>(*ioPosition) < _impl->_head) *ioPosition = static_cast<int>(_impl->_head);
  while (static_cast<size_t>(*ioPosition) < _impl->_items.size()) {
    void* item = _impl->_items[static_cast<size_t>((*ioPosition)++)];
    if (item) return item;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------

namespace {

struct DicoEntry {
  std::string _key;
  void* _value;
};

unsigned int HashEntry(void* iItem) {
  const std::string& key = static_cast<const DicoEntry*>(iItem)->_key;
  return ZYLHashBytes(key.data(), static_cast<int>(key.size()));
}

int CompareEntries(void* a, void* b) {
  return static_cast<const DicoEntry*>(a)->_key == static_cast<const DicoEntry*>(b)->_key ? 0 : 1;
}

}  // namespace

ZYLHashDico::ZYLHashDico(int iBucketCount) : _table(new ZYLHashTable(iBucketCount, HashEntry, CompareEntries)) {}

ZYLHashDico::~ZYLHashDico() {
  RemoveAll();
  delete _table;
}

int ZYLHashDico::Insert(const char* iKey, void* iValue) {
  if (!iKey) return 0;
  auto* entry = new DicoEntry{iKey, iValue};
  if (_table->Insert(entry)) return 1;
  delete entry;
  return 0;
}

void* ZYLHashDico::Locate(const char* iKey) const {
  if (!iKey) return nullptr;
  DicoEntry probe{iKey, nullptr};
  void* found = _table->Locate(&probe);
  return found ? static_cast<DicoEntry*>(found)->_value : nullptr;
}

void* ZYLHashDico::Remove(const char* iKey) {
  if (!iKey) return nullptr;
  DicoEntry probe{iKey, nullptr};
  auto* entry = static_cast<DicoEntry*>(_table->Remove(&probe));
  if (!entry) return nullptr;
  void* value = entry->_value;
  delete entry;
  return value;
}

void ZYLHashDico::RemoveAll() {
  int pos = 0;
  while (void* item = _table->Next(&pos)) delete static_cast<DicoEntry*>(item);
  _table->RemoveAll();
}

int ZYLHashDico::Size() const { return _table->Size(); }
int ZYLHashDico::GetDimension() const { return _table->GetDimension(); }
int ZYLHashDico::GetNbCollisions() const { return _table->GetNbCollisions(); }

void ZYLHashDico::Rebuild(int iBucketCount) {
  auto* fresh = new ZYLHashTable(iBucketCount, HashEntry, CompareEntries);
  int pos = 0;
  while (void* item = _table->Next(&pos)) fresh->Insert(item);
  delete _table;
  _table = fresh;
}

int ZYLHashDico::Next(int* ioPosition, const char** oKey, void** oValue) const {
  auto* entry = static_cast<DicoEntry*>(_table->Next(ioPosition));
  if (!entry) return 0;
  if (oKey) *oKey = entry->_key.c_str();
  if (oValue) *oValue = entry->_value;
  return 1;
}

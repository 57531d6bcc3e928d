#include "ZYLHashTable.h"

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

struct ZYLHashTable::Impl {
  ZYLHashFunction _hash;
  ZYLCompareFunction _compare;
  std::vector<std::vector<int>> _buckets;  // slots of _items
  std::vector<void*> _items;               // insertion order; null for removed ones
  int _size = 0;
  int _collisions = 0;
  int _dimension = 1;  // the bucket count asked for
  size_t _head = 0;    // no live item before this slot

  // More buckets when the chains grow long: lookups stay short whatever
  // bucket count the caller asked for.
  static constexpr size_t kMaxLoad = 4;

  // Hashes are spread before the modulo: pointer values are multiples of
  // their alignment.
  size_t Bucket(void* iItem) const {
    uint32_t h = _hash(iItem);
    h ^= h >> 16;
    h *= 0x45d9f3bu;
    h ^= h >> 16;
    return h % _buckets.size();
  }
  int FindSlot(void* iItem) const {
    for (int slot : _buckets[Bucket(iItem)])
      if (_compare(_items[static_cast<size_t>(slot)], iItem) == 0) return slot;
    return -1;
  }
  void Compact() {
    std::vector<void*> kept;
    kept.reserve(static_cast<size_t>(_size));
    for (void* item : _items)
      if (item) kept.push_back(item);
    _items.swap(kept);
    _head = 0;
    for (auto& b : _buckets) b.clear();
    for (size_t i = 0; i < _items.size(); ++i) _buckets[Bucket(_items[i])].push_back(static_cast<int>(i));
  }
};

ZYLHashTable::ZYLHashTable(int iBucketCount, ZYLHashFunction iHash, ZYLCompareFunction iCompare) : _impl(new Impl) {
  _impl->_hash = iHash;
  _impl->_compare = iCompare;
  _impl->_buckets.resize(iBucketCount > 0 ? static_cast<size_t>(iBucketCount) : 1u);
  _impl->_dimension = static_cast<int>(_impl->_buckets.size());
}

ZYLHashTable::~ZYLHashTable() { delete _impl; }

int ZYLHashTable::Insert(void* iItem) {
  if (!iItem || !_impl->_hash || !_impl->_compare) return 0;
  if (_impl->FindSlot(iItem) >= 0) return 0;
  if (static_cast<size_t>(_impl->_size) >= Impl::kMaxLoad * _impl->_buckets.size()) {
    _impl->_buckets.resize(2 * _impl->_buckets.size());
    _impl->Compact();
  } else if (_impl->_items.size() > 64 && _impl->_items.size() > 2 * static_cast<size_t>(_impl->_size)) {
    _impl->Compact();
  }
  auto& bucket = _impl->_buckets[_impl->Bucket(iItem)];
  if (!bucket.empty()) ++_impl->_collisions;
  bucket.push_back(static_cast<int>(_impl->_items.size()));
  _impl->_items.push_back(iItem);
  ++_impl->_size;
  return 1;
}

void* ZYLHashTable::Locate(void* iItem) const {
  if (!iItem || !_impl->_hash || !_impl->_compare) return nullptr;
  int slot = _impl->FindSlot(iItem);
  return slot < 0 ? nullptr : _impl->_items[static_cast<size_t>(slot)];
}

void* ZYLHashTable::Remove(void* iItem) {
  if (!iItem || !_impl->_hash || !_impl->_compare) return nullptr;
  auto& bucket = _impl->_buckets[_impl->Bucket(iItem)];
  for (auto it = bucket.begin(); it != bucket.end(); ++it) {
    void*& stored = _impl->_items[static_cast<size_t>(*it)];
    if (_impl->_compare(stored, iItem) == 0) {
      void* found = stored;
      stored = nullptr;
      bucket.erase(it);
      --_impl->_size;
      while (_impl->_head < _impl->_items.size() && !_impl->_items[_impl->_head]) ++_impl->_head;
      return found;
    }
  }
  return nullptr;
}

void ZYLHashTable::RemoveAll() {
  for (auto& b : _impl->_buckets) b.clear();
  _impl->_items.clear();
  _impl->_head = 0;
  _impl->_size = 0;
  _impl->_collisions = 0;
}

int ZYLHashTable::Size() const { return _impl->_size; }
int ZYLHashTable::GetDimension() const { return _impl->_dimension; }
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

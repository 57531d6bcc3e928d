/*
 * Counts insertions per object address: a hash map gives each address its position in a vector of
 * address and count pairs, and that vector keeps the first-insertion order.
 */
#include "ZYLKRNCountHashTable.h"

ZYLKRNCountHashTable::ZYLKRNCountHashTable(size_t sizeHint) {
  _index.reserve(sizeHint);
  _order.reserve(sizeHint);
}

int ZYLKRNCountHashTable::Insert(const void* object) {
  if (!object) return 0;
  // For a known object emplace changes nothing and yields its existing entry, so inserting A, B, A
  // leaves A at position 0 with count 2.
  auto [it, added] = _index.emplace(object, _order.size());
  if (added) _order.emplace_back(object, 0);
  return ++_order[it->second].second;
}

int ZYLKRNCountHashTable::GetCount(const void* object) const {
  auto it = _index.find(object);
  return it == _index.end() ? 0 : _order[it->second].second;
}

void* ZYLKRNCountHashTable::Get(int i) const {
  if (i < 1 || i > Size()) return nullptr;
  return const_cast<void*>(_order[i - 1].first);
}

int ZYLKRNCountHashTable::GetCountAt(int i) const {
  if (i < 1 || i > Size()) return 0;
  return _order[i - 1].second;
}

void ZYLKRNCountHashTable::RemoveAll() {
  _index.clear();
  _order.clear();
}

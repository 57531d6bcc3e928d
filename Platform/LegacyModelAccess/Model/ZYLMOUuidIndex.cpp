#include "ZYLMOUuidIndex.h"

#include <cstring>
#include <utility>

uint64_t ZYLMOUuidIndex::Hash(const Key& iKey) {
  // Both halves mixed, then multiplied: the high bits depend on every byte.
  uint64_t low = 0;
  uint64_t high = 0;
  std::memcpy(&low, iKey.data(), sizeof low);
  std::memcpy(&high, iKey.data() + sizeof low, sizeof high);
  uint64_t h = low ^ (high * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 31;
  h *= 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return h * 0xBF58476D1CE4E5B9ull;
}

namespace {

// Whether two identifiers are equal, compared as two words.
bool ZYLMOUuidIndexSame(const ZYLMOUuidIndex::Key& iFirst, const ZYLMOUuidIndex::Key& iSecond) {
  uint64_t a[2];
  uint64_t b[2];
  std::memcpy(a, iFirst.data(), sizeof a);
  std::memcpy(b, iSecond.data(), sizeof b);
  return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
}

}  // namespace

size_t ZYLMOUuidIndex::Probe(const Key& iKey) const {
  size_t i = Home(iKey);
  while (_slots[i]._entity && !ZYLMOUuidIndexSame(_slots[i]._key, iKey)) i = After(i);
  return i;
}

ZYLMOEntity* ZYLMOUuidIndex::Find(const Key& iKey) const {
  if (_size == 0) return nullptr;
  return _slots[Probe(iKey)]._entity;
}

void ZYLMOUuidIndex::Set(const Key& iKey, ZYLMOEntity* iEntity) {
  if (!iEntity) return;
  if (2 * (_size + 1) > _slots.size()) Grow(_slots.empty() ? kFirstSlots : 2 * _slots.size());
  Slot& slot = _slots[Probe(iKey)];
  if (!slot._entity) {
    slot._key = iKey;
    ++_size;
  }
  slot._entity = iEntity;
}

bool ZYLMOUuidIndex::Erase(const Key& iKey, const ZYLMOEntity* iEntity) {
  if (_size == 0) return false;
  size_t hole = Probe(iKey);
  if (!_slots[hole]._entity || _slots[hole]._entity != iEntity) return false;
  // Backward shift: each later slot of the run whose home does not lie
  // between the hole and itself moves into the hole.
  for (size_t i = After(hole); _slots[i]._entity; i = After(i)) {
    const size_t home = Home(_slots[i]._key);
    const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
    if (stays) continue;
    _slots[hole] = _slots[i];
    hole = i;
  }
  _slots[hole] = Slot{};
  --_size;
  return true;
}

void ZYLMOUuidIndex::Clear() {
  _slots.clear();
  _size = 0;
  _shift = 64;
}

void ZYLMOUuidIndex::Reserve(size_t iCount) {
  size_t slots = kFirstSlots;
  while (slots < 2 * iCount) slots *= 2;
  if (slots > _slots.size()) Grow(slots);
}

void ZYLMOUuidIndex::Grow(size_t iSlots) {
  std::vector<Slot> old(iSlots);
  old.swap(_slots);
  int shift = 64;
  for (size_t n = iSlots; n > 1; n /= 2) --shift;
  _shift = shift;
  for (const Slot& slot : old)
    if (slot._entity) _slots[Probe(slot._key)] = slot;
}

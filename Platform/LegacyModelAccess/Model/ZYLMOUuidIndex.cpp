/*
 * Finds, adds and removes identifiers through one routine, Probe, which answers either the key's
 * slot or the free slot where it would go. Probe needs a non-empty probe array that has a free
 * slot, so callers test for emptiness first and Set grows the array before it passes half full.
 * Erase and Grow keep the rule that no free slot lies between a key's home and its slot; otherwise
 * Probe would stop too early.
 */
#include "ZYLMOUuidIndex.h"

#include <cstring>
#include <new>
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

// The stored hash bits are compared first, so an entry is read only when they match.
size_t ZYLMOUuidIndex::Probe(const Key& iKey, uint32_t iHash) const {
  size_t i = Home(iHash);
  for (; _slots[i]._entry; i = After(i))
    if (_slots[i]._hash == iHash && ZYLMOUuidIndexSame(_entries[_slots[i]._entry - 1]._key, iKey)) break;
  return i;
}

ZYLMOEntity* ZYLMOUuidIndex::Find(const Key& iKey) const {
  if (_entries.empty()) return nullptr;
  const Slot& slot = _slots[Probe(iKey, HighHash(iKey))];
  return slot._entry ? _entries[slot._entry - 1]._entity : nullptr;
}

void ZYLMOUuidIndex::Set(const Key& iKey, ZYLMOEntity* iEntity) {
  if (!iEntity) return;
  const uint32_t hash = HighHash(iKey);
  if (!_slots.empty()) {
    const Slot& slot = _slots[Probe(iKey, hash)];
    if (slot._entry) {
      _entries[slot._entry - 1]._entity = iEntity;
      return;
    }
  }
  if (_entries.size() + 1 >= kMostEntries) throw std::bad_alloc();
  // Growing comes before the entry is added, so a failed allocation leaves the known identifiers
  // as they were. With 16 slots the eighth entry fits (16 > 16 is false); the ninth needs 18 and
  // doubles the array to 32.
  if (2 * (_entries.size() + 1) > _slots.size()) Grow(_slots.empty() ? kFirstSlots : 2 * _slots.size());
  _entries.push_back(Entry{iKey, iEntity});
  _slots[Probe(iKey, hash)] = Slot{static_cast<uint32_t>(_entries.size()), hash};
}

bool ZYLMOUuidIndex::Erase(const Key& iKey, const ZYLMOEntity* iEntity) {
  if (_entries.empty()) return false;
  size_t hole = Probe(iKey, HighHash(iKey));
  const uint32_t place = _slots[hole]._entry;
  if (!place || _entries[place - 1]._entity != iEntity) return false;
  // Backward shift: each later slot of the run whose home does not lie
  // between the hole and itself moves into the hole.
  for (size_t i = After(hole); _slots[i]._entry; i = After(i)) {
    const size_t home = Home(_slots[i]._hash);
    // The second case handles a run that wraps past the end. With 16 slots, hole 15 and i 0, a
    // slot whose home is 15 moves back, while one whose home is 0 stays.
    const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
    if (stays) continue;
    _slots[hole] = _slots[i];
    hole = i;
  }
  _slots[hole] = Slot{};
  // The last entry fills the place left, and its slot follows it.
  const auto last = static_cast<uint32_t>(_entries.size());
  if (place != last) {
    const Entry& moved = _entries[last - 1];
    // The search is by entry number, so no identifiers are compared; it must end before pop_back,
    // while that number is still in use.
    size_t i = Home(HighHash(moved._key));
    while (_slots[i]._entry != last) i = After(i);
    _slots[i]._entry = place;
    _entries[place - 1] = moved;
  }
  _entries.pop_back();
  return true;
}

void ZYLMOUuidIndex::Clear() {
  _entries.clear();
  _slots.clear();
  _shift = kHashBits;
}

void ZYLMOUuidIndex::Reserve(size_t iCount) {
  if (iCount >= kMostEntries) throw std::bad_alloc();
  size_t slots = kFirstSlots;
  while (slots < 2 * iCount) slots *= 2;
  if (slots > _slots.size()) Grow(slots);
  _entries.reserve(iCount);
}

void ZYLMOUuidIndex::Grow(size_t iSlots) {
  std::vector<Slot> old(iSlots);
  old.swap(_slots);
  int shift = kHashBits;
  // One step per doubling: 16 slots give a shift of 28, so Home answers 0 to 15.
  for (size_t n = iSlots; n > 1; n /= 2) --shift;
  _shift = shift;
  for (const Slot& slot : old) {
    if (!slot._entry) continue;
    size_t i = Home(slot._hash);
    while (_slots[i]._entry) i = After(i);
    _slots[i] = slot;
  }
}

/*
 * Implements an open-addressing table whose lookups, insertions and erasures all start at an
 * address's home slot and walk forward to the address or to a null slot. The walk ends only
 * because at least half of the slots stay null, which Insert and Reserve ensure by growing first.
 * The slot count must remain a power of two, since the mask is the count less one.
 */
#include "ZYLAddressIndex.h"

#include <cstdint>
#include <new>

#include "ZYLSlotHash.h"

namespace {
constexpr size_t kFirstSlots = 16;
// The table doubles before the keys would fill half of it.
constexpr size_t kLoadDivisor = 2;

size_t Home(const void* address, size_t mask) { return ZYLSlotOfKey(reinterpret_cast<uintptr_t>(address), mask); }
}  // namespace

template <class Slot>
size_t ZYLAddressSlots<Slot>::SlotOf(const void* address) const {
  const size_t mask = _slots.size() - 1;
  size_t slot = Home(address, mask);
  while (_slots[slot].address && _slots[slot].address != address) slot = (slot + 1) & mask;
  return slot;
}

template <class Slot>
void ZYLAddressSlots<Slot>::Prefetch(const void* address) const {
  if (!_slots.empty()) __builtin_prefetch(&_slots[Home(address, _slots.size() - 1)]);
}

template <class Slot>
const Slot* ZYLAddressSlots<Slot>::Find(const void* address) const {
  // The count is tested first because a table without slots would give SlotOf a mask of all ones
  // and nothing to read.
  if (!address || _count == 0) return nullptr;
  const Slot& slot = _slots[SlotOf(address)];
  return slot.address == address ? &slot : nullptr;
}

template <class Slot>
void ZYLAddressSlots<Slot>::Rehash(size_t iSlots) {
  // The new array is allocated before the swap, so a failed allocation leaves the table as it was.
  std::vector<Slot> old(iSlots);
  old.swap(_slots);
  for (const Slot& slot : old)
    if (slot.address) _slots[SlotOf(slot.address)] = slot;
}

template <class Slot>
void ZYLAddressSlots<Slot>::Grow() {
  Rehash(_slots.empty() ? kFirstSlots : _slots.size() * 2);
}

template <class Slot>
void ZYLAddressSlots<Slot>::Reserve(size_t iCount) {
  // Keeps the multiplication and the doubling below from overflowing.
  if (iCount > _slots.max_size() / kLoadDivisor) throw std::bad_alloc();
  size_t slots = _slots.empty() ? kFirstSlots : _slots.size();
  // As Insert: the table doubles before the keys would fill half of it.
  while (iCount * kLoadDivisor > slots) slots *= 2;
  if (slots > _slots.size()) Rehash(slots);
}

template <class Slot>
Slot* ZYLAddressSlots<Slot>::Insert(const void* address) {
  if (!address) return nullptr;
  // Sixteen slots take eight keys; the ninth makes 18 > 16 and doubles the table. A key already
  // present is refused first, so it causes no growth.
  if ((_count + 1) * kLoadDivisor > _slots.size()) {
    if (Find(address)) return nullptr;
    Grow();
  }
  Slot& slot = _slots[SlotOf(address)];
  if (slot.address) return nullptr;
  slot = Slot{};
  slot.address = address;
  ++_count;
  return &slot;
}

template <class Slot>
bool ZYLAddressSlots<Slot>::Erase(const void* address) {
  if (!address || _count == 0) return false;
  size_t hole = SlotOf(address);
  if (_slots[hole].address != address) return false;
  const size_t mask = _slots.size() - 1;
  // An entry after the hole moves into it unless its home lies cyclically
  // in (hole, entry]: then the hole does not break its run.
  for (size_t next = (hole + 1) & mask; _slots[next].address; next = (next + 1) & mask) {
    const size_t home = Home(_slots[next].address, mask);
    // With 16 slots, hole 14 and entry 1, an entry whose home is 15 stays, while one whose home is
    // 14 must move or lookups would stop at the hole.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    _slots[hole] = _slots[next];
    hole = next;
  }
  _slots[hole] = Slot{};
  --_count;
  return true;
}

template <class Slot>
void ZYLAddressSlots<Slot>::Clear() {
  std::vector<Slot>().swap(_slots);
  _count = 0;
}

template class ZYLAddressSlots<ZYLAddressValueSlot>;
template class ZYLAddressSlots<ZYLAddressOnlySlot>;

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

size_t ZYLAddressIndex::SlotOf(const void* address) const {
  const size_t mask = _slots.size() - 1;
  size_t slot = Home(address, mask);
  while (_slots[slot].address && _slots[slot].address != address) slot = (slot + 1) & mask;
  return slot;
}

void ZYLAddressIndex::Prefetch(const void* address) const {
  if (!_slots.empty()) __builtin_prefetch(&_slots[Home(address, _slots.size() - 1)]);
}

bool ZYLAddressIndex::Contains(const void* address) const {
  if (!address || _count == 0) return false;
  return _slots[SlotOf(address)].address == address;
}

size_t* ZYLAddressIndex::Find(const void* address) {
  return const_cast<size_t*>(static_cast<const ZYLAddressIndex*>(this)->Find(address));
}

const size_t* ZYLAddressIndex::Find(const void* address) const {
  if (!address || _count == 0) return nullptr;
  const Slot& slot = _slots[SlotOf(address)];
  return slot.address == address ? &slot.value : nullptr;
}

void ZYLAddressIndex::Rehash(size_t iSlots) {
  std::vector<Slot> old(iSlots);
  old.swap(_slots);
  for (const Slot& slot : old)
    if (slot.address) _slots[SlotOf(slot.address)] = slot;
}

void ZYLAddressIndex::Grow() { Rehash(_slots.empty() ? kFirstSlots : _slots.size() * 2); }

void ZYLAddressIndex::Reserve(size_t iCount) {
  if (iCount > _slots.max_size() / kLoadDivisor) throw std::bad_alloc();
  size_t slots = _slots.empty() ? kFirstSlots : _slots.size();
  // As Insert: the table doubles before the keys would fill half of it.
  while (iCount * kLoadDivisor > slots) slots *= 2;
  if (slots > _slots.size()) Rehash(slots);
}

bool ZYLAddressIndex::Insert(const void* address, size_t value) {
  if (!address) return false;
  if ((_count + 1) * kLoadDivisor > _slots.size()) {
    if (Contains(address)) return false;
    Grow();
  }
  Slot& slot = _slots[SlotOf(address)];
  if (slot.address) return false;
  slot.address = address;
  slot.value = value;
  ++_count;
  return true;
}

bool ZYLAddressIndex::Erase(const void* address) {
  if (!address || _count == 0) return false;
  size_t hole = SlotOf(address);
  if (_slots[hole].address != address) return false;
  const size_t mask = _slots.size() - 1;
  // An entry after the hole moves into it unless its home lies cyclically
  // in (hole, entry]: then the hole does not break its run.
  for (size_t next = (hole + 1) & mask; _slots[next].address; next = (next + 1) & mask) {
    const size_t home = Home(_slots[next].address, mask);
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    _slots[hole] = _slots[next];
    hole = next;
  }
  _slots[hole] = Slot{};
  --_count;
  return true;
}

void ZYLAddressIndex::Clear() {
  std::vector<Slot>().swap(_slots);
  _count = 0;
}

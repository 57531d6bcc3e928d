#include "ZYLAddressSet.h"

#include <cstdint>

#include "ZYLSlotHash.h"

namespace {
constexpr size_t kFirstSlots = 16;
// The table doubles before the members would fill half of it.
constexpr size_t kLoadDivisor = 2;

size_t Home(const void* address, size_t mask) { return ZYLSlotOfKey(reinterpret_cast<uintptr_t>(address), mask); }
}  // namespace

size_t ZYLAddressSet::Find(const void* address) const {
  const size_t mask = _slots.size() - 1;
  size_t slot = Home(address, mask);
  while (_slots[slot] && _slots[slot] != address) slot = (slot + 1) & mask;
  return slot;
}

bool ZYLAddressSet::Contains(const void* address) const {
  if (!address || _count == 0) return false;
  return _slots[Find(address)] == address;
}

void ZYLAddressSet::Grow() {
  std::vector<const void*> old(_slots.empty() ? kFirstSlots : _slots.size() * 2, nullptr);
  old.swap(_slots);
  for (const void* address : old)
    if (address) _slots[Find(address)] = address;
}

bool ZYLAddressSet::Insert(const void* address) {
  if (!address) return false;
  if ((_count + 1) * kLoadDivisor > _slots.size()) {
    if (Contains(address)) return false;
    Grow();
  }
  const size_t slot = Find(address);
  if (_slots[slot]) return false;
  _slots[slot] = address;
  ++_count;
  return true;
}

bool ZYLAddressSet::Erase(const void* address) {
  if (!Contains(address)) return false;
  const size_t mask = _slots.size() - 1;
  size_t hole = Find(address);
  // An entry after the hole moves into it unless its home lies cyclically
  // in (hole, entry]: then the hole does not break its run.
  for (size_t next = (hole + 1) & mask; _slots[next]; next = (next + 1) & mask) {
    const size_t home = Home(_slots[next], mask);
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    _slots[hole] = _slots[next];
    hole = next;
  }
  _slots[hole] = nullptr;
  --_count;
  return true;
}

void ZYLAddressSet::Clear() {
  std::vector<const void*>().swap(_slots);
  _count = 0;
}

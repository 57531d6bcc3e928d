// Tables keyed by object addresses for the hot paths that ask "is this
// object held?" or "where is it?" once per object made or deleted, where a
// node-based hash table pays an allocation per entry and a cache miss per
// node:
//   ZYLAddressIndex  address -> one size_t value (16-byte slots)
//   ZYLAddressSet    addresses alone (8-byte slots: eight to a cache line,
//                    half the memory of an index of as many keys)
// Layout: one array of slots, a power of two, empty slots null; open
// addressing with linear probing from ZYLSlotOfKey; the table doubles
// before it is half full. Erase moves the following entries of a run back
// (no tombstones), so lookups stay short however often entries come and
// go. A caller that knows how many keys are coming reserves room for them:
// the table is then made once at its final size instead of doubling up to
// it (each doubling rewrites every slot). Both share one table,
// ZYLAddressSlots, over their slot type.
// Lifetime: a table owns its slot array only; the addresses are not owned
// and never dereferenced; a value pointer stays valid until the next
// insertion or erasure. Failures: null is never a key (Insert refuses it
// and answers false); running out of memory throws std::bad_alloc with the
// table unchanged.
#ifndef ZYLAddressIndex_h
#define ZYLAddressIndex_h

#include <cstddef>
#include <vector>

// The table itself, over a slot type whose first member is the address
// (a null address marks an empty slot); ZYLAddressIndex.cpp makes it for
// the two slot types below.
template <class Slot>
class ZYLAddressSlots {
 public:
  // The slot that now holds address, or null when address is null or
  // already a key.
  Slot* Insert(const void* address);
  // True when address was a key and is no longer.
  bool Erase(const void* address);
  // The slot of address, or null when it is no key.
  const Slot* Find(const void* address) const;
  bool Contains(const void* address) const { return Find(address) != nullptr; }
  // Asks the processor for the line where a lookup of address starts, for
  // a walk that will look up many cold keys one after the other.
  void Prefetch(const void* address) const;
  size_t Size() const { return _count; }
  bool Empty() const { return _count == 0; }
  // Room for iCount keys in all without growing; never shrinks the table.
  void Reserve(size_t iCount);
  // Forgets every key and gives the slot array back.
  void Clear();
  template <class Visit>
  void ForEach(Visit iVisit) const {
    for (const Slot& slot : _slots)
      if (slot.address) iVisit(slot);
  }

 private:
  // The slot holding address, or the empty slot ending its run.
  size_t SlotOf(const void* address) const;
  void Grow();
  // Moves every key into a new table of iSlots slots (a power of two).
  void Rehash(size_t iSlots);

  std::vector<Slot> _slots;
  size_t _count = 0;
};

struct ZYLAddressValueSlot {
  const void* address = nullptr;
  size_t value = 0;
};
struct ZYLAddressOnlySlot {
  const void* address = nullptr;
};

// The index and the set hide the table's Insert, Find and ForEach (which
// hand out slots) behind their own; the rest is the table's.
class ZYLAddressIndex : public ZYLAddressSlots<ZYLAddressValueSlot> {
  using Table = ZYLAddressSlots<ZYLAddressValueSlot>;

 public:
  // True when address was added with value (not null and not yet a key).
  bool Insert(const void* address, size_t value) {
    ZYLAddressValueSlot* slot = Table::Insert(address);
    if (slot) slot->value = value;
    return slot != nullptr;
  }
  // The value of address; null when it is no key.
  size_t* Find(const void* address) {
    const ZYLAddressValueSlot* slot = Table::Find(address);
    return slot ? const_cast<size_t*>(&slot->value) : nullptr;
  }
  const size_t* Find(const void* address) const {
    const ZYLAddressValueSlot* slot = Table::Find(address);
    return slot ? &slot->value : nullptr;
  }
  // Calls iVisit(address, value) for each key, in no particular order; the
  // table must not change meanwhile.
  template <class Visit>
  void ForEach(Visit iVisit) const {
    Table::ForEach([&](const ZYLAddressValueSlot& iSlot) { iVisit(iSlot.address, iSlot.value); });
  }
};

class ZYLAddressSet : public ZYLAddressSlots<ZYLAddressOnlySlot> {
  using Table = ZYLAddressSlots<ZYLAddressOnlySlot>;

 public:
  // True when address was added (not null and not yet a key).
  bool Insert(const void* address) { return Table::Insert(address) != nullptr; }
  // Calls iVisit(address) for each key, in no particular order; the set
  // must not change meanwhile.
  template <class Visit>
  void ForEach(Visit iVisit) const {
    Table::ForEach([&](const ZYLAddressOnlySlot& iSlot) { iVisit(iSlot.address); });
  }
};

#endif

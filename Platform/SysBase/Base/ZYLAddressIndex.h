// Tables keyed by object addresses for the hot paths that ask "is this
// object held?" or "where is it?" once per object made or deleted, where a
// node-based hash table pays an allocation per entry and a cache miss per
// node:
//   ZYLAddressIndex  address -> one size_t value
//   ZYLAddressSet    addresses alone (an index whose values are unused)
// Layout: one array of (address, value) slots, a power of two, empty slots
// null; open addressing with linear probing from ZYLSlotOfKey; the table
// doubles before it is half full. Erase moves the following entries of a
// run back (no tombstones), so lookups stay short however often entries
// come and go. A caller that knows how many keys are coming reserves room
// for them: the table is then made once at its final size instead of
// doubling up to it (each doubling rewrites every slot).
// Lifetime: a table owns its slot array only; the addresses are not owned
// and never dereferenced; a value pointer stays valid until the next
// insertion or erasure. Failures: null is never a key (Insert refuses it
// and answers false); running out of memory throws std::bad_alloc with the
// table unchanged.
#ifndef ZYLAddressIndex_h
#define ZYLAddressIndex_h

#include <cstddef>
#include <vector>

class ZYLAddressIndex {
 public:
  ZYLAddressIndex() = default;

  // True when address was added with value (not null and not yet a key).
  bool Insert(const void* address, size_t value);
  // True when address was a key and is no longer.
  bool Erase(const void* address);
  // The value of address; null when it is no key.
  size_t* Find(const void* address);
  const size_t* Find(const void* address) const;
  bool Contains(const void* address) const;
  // Asks the processor for the line where a lookup of address starts, for
  // a walk that will look up many cold keys one after the other.
  void Prefetch(const void* address) const;
  size_t Size() const { return _count; }
  bool Empty() const { return _count == 0; }
  // Room for iCount keys in all without growing; never shrinks the table.
  void Reserve(size_t iCount);
  // Forgets every key and gives the slot array back.
  void Clear();
  // Calls iVisit(address, value) for each key, in no particular order; the
  // table must not change meanwhile.
  template <class Visit>
  void ForEach(Visit iVisit) const {
    for (const Slot& slot : _slots)
      if (slot.address) iVisit(slot.address, slot.value);
  }

 private:
  struct Slot {
    const void* address = nullptr;
    size_t value = 0;
  };
  // The slot holding address, or the empty slot ending its run.
  size_t SlotOf(const void* address) const;
  void Grow();
  // Moves every key into a new table of iSlots slots (a power of two).
  void Rehash(size_t iSlots);

  std::vector<Slot> _slots;
  size_t _count = 0;
};

class ZYLAddressSet {
 public:
  bool Insert(const void* address) { return _index.Insert(address, 0); }
  bool Erase(const void* address) { return _index.Erase(address); }
  bool Contains(const void* address) const { return _index.Contains(address); }
  size_t Size() const { return _index.Size(); }
  bool Empty() const { return _index.Empty(); }
  void Reserve(size_t iCount) { _index.Reserve(iCount); }
  void Clear() { _index.Clear(); }

 private:
  ZYLAddressIndex _index;
};

#endif

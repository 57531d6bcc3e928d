// A set of object addresses for the hot paths that ask "is this object
// held?" once per object made or deleted, where a node-based hash set pays
// an allocation per insertion and a cache miss per node.
// Layout: one array of slots (a power of two, empty slots null), open
// addressing with linear probing from ZYLSlotOfKey; the table doubles
// before it is half full. Erase moves the following entries of a run back
// (no tombstones), so lookups stay short however often entries come and go.
// Lifetime: the set owns its slot array only; the addresses are not owned
// and never dereferenced. Failures: null is never a member (Insert refuses
// it and answers false); running out of memory throws std::bad_alloc with
// the set unchanged.
#ifndef ZYLAddressSet_h
#define ZYLAddressSet_h

#include <cstddef>
#include <vector>

class ZYLAddressSet {
 public:
  ZYLAddressSet() = default;

  // True when address was added (not null and not yet a member).
  bool Insert(const void* address);
  // True when address was a member and is no longer.
  bool Erase(const void* address);
  bool Contains(const void* address) const;
  size_t Size() const { return _count; }
  bool Empty() const { return _count == 0; }
  // Forgets every member and gives the slot array back.
  void Clear();

 private:
  // The slot holding address, or the empty slot ending its run.
  size_t Find(const void* address) const;
  void Grow();

  std::vector<const void*> _slots;
  size_t _count = 0;
};

#endif

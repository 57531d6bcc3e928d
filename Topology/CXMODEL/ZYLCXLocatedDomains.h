// ZYLCXLocatedDomains: the domains of a body, a face or a volume (its
// owner) with the location of each (1 outer, -1 inner, 2 full, 3 in 3D
// space, 0 neutral, 10 unknown), in insertion order except that an outer
// domain added to a non-empty array goes first. Positions count from 0.
//
// Layout: owner, capacity, count, a pointer to the domains and one to the
// locations, inline room for 3 of each, and the cleared flag. While the
// capacity is 3 both pointers address the inline room; beyond it one heap
// block holds capacity domain pointers followed by capacity locations, and
// doubles when full (3, 6, 12 ...). Nothing shrinks. From IndexedFrom
// entries on, an index of the domains held (each with its number of
// entries) answers at once that a domain is not held, so that a body
// adding many new domains one by one does not walk its whole list for
// each; it follows Add, Remove and Replace, is dropped by everything else
// that changes the entries and is built again by the next Add. The
// position of a held domain is still its first entry in order.
//
// Links: the array keeps the links of its domains. With an owner, a domain
// that joins is AddedInto the owner and one that leaves is RemovedFrom it,
// with the location link of its location when it is a loop (or a shell
// under a volume) and the no-ambiguity link otherwise. Without an owner a
// domain holds a temporary lock (a referrer-less reference) instead, which
// SetOwner trades for the link.
//
// Lifetime: the array lives in its owner and never owns its domains.
// Clear unlinks every domain once (later calls do nothing); the owner's
// Clear calls it. The destructor frees the storage only: the domains'
// lifetime is their container's, which may have destroyed them already.
//
// Failures: a null domain, replacement in an array without owner, or a
// second owner raise ZYLTopObjInternalError 0x20009 (InvalidInput); a
// position out of range in Access 0x2000f. Removal from an array without
// owner releases the domain's lock.
#ifndef ZYLCXLocatedDomains_h
#define ZYLCXLocatedDomains_h

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ZYLCXLinkType.h"
#include "ZYLMathBox.h"

class ZYLCXDomain;
class ZYLCXTopology;

class ZYLCXLocatedDomains {
 public:
  static constexpr int32_t InlineCapacity = 3;
  // The count from which the held domains are indexed.
  static constexpr int32_t IndexedFrom = 16;

  explicit ZYLCXLocatedDomains(ZYLCXTopology* owner = nullptr) : _owner(owner) {}
  // Without owner: each entry of other with its location (each takes its
  // temporary lock), duplicates included.
  ZYLCXLocatedDomains(const ZYLCXLocatedDomains& other);
  // Clear, then every entry of other added to this array's owner.
  ZYLCXLocatedDomains& operator=(const ZYLCXLocatedDomains& other);
  virtual ~ZYLCXLocatedDomains();

  // The same owner again does nothing. The domains held so far are linked
  // to owner and let go of their temporary locks.
  void SetOwner(ZYLCXTopology* owner);
  ZYLCXTopology* GetOwner() const { return _owner; }
  int32_t Size() const { return _count; }
  int32_t GetCapacity() const { return _capacity; }

  // The new count; -1 (nothing changes) when checkDuplicate is set and the
  // domain is held already.
  int32_t Add(ZYLCXDomain* domain, short location, int checkDuplicate = 1);
  // The position the domain had, -1 when it was not held.
  int32_t Remove(ZYLCXDomain* domain);
  // newDomain takes oldDomain's place and location: 1; 0 when both are the
  // same or oldDomain is not held.
  int Replace(ZYLCXDomain* oldDomain, ZYLCXDomain* newDomain);
  // Unlinks the domains, last first, and empties the array; only once.
  void Clear();
  // Takes other's entries and owner as they are, without linking or
  // unlinking anything; other is left empty. This array must be empty and
  // have no owner or other's (else the input error, 0x20009).
  void TakeOver(ZYLCXLocatedDomains& other);

  void Access(int32_t index, ZYLCXDomain*& domain, short& location) const;
  // The location link of the index-th location.
  const ZYLCXLinkType& Access(int32_t index, ZYLCXDomain*& domain) const;
  int32_t Locate(const ZYLCXDomain* domain, short& location) const;
  ZYLCXDomain* operator[](int32_t index) const;  // null out of range
  int32_t operator[](const ZYLCXDomain* domain) const;

  // The union of the domains' boxes (empty without domains).
  void GetBoundingBox(ZYLMathBox& box) const;
  // The first shell (loop) in array order, else null.
  ZYLCXDomain* FirstShellFound() const;
  ZYLCXDomain* FirstLoopFound() const;
  // Isolation for the subdivision engine, last domain first, the upward
  // link checks suspended for each: unless frozen, a shell is isolated
  // lightly (light set) or each domain fully (Isolate); inside a
  // subdivision session each is also unlinked from the owner (dependency
  // mode 1; its temporary lock released without owner) and the array ends
  // empty, even after an error, which passes on. Outside a session the
  // domains and the count stay.
  void SubdIsolate(int light);
  // Each modifiable domain, in order, lets go of its temporary lock and is
  // deleted (removed from its container, or destroyed when in none); the
  // array ends empty.
  void SubdDelete();
  // The array's own size and its heap block's (0 while inline).
  void GetAllocatedBytes(int32_t& own, int32_t& heap) const;

  [[noreturn]] static void IndexOutOfRange(int32_t index);
  [[noreturn]] static void InvalidInput();

 private:
  // The link of domain under the owner for a location.
  const ZYLCXLinkType& LinkOf(const ZYLCXDomain* domain, short location) const;
  // Room for one more entry.
  void ReAllocate();
  bool IsOnHeap() const { return _domains != _inlineDomains; }
  void ReleaseStorage();
  void Unlink(ZYLCXDomain* domain, short location, int removingDependencies);
  // The index after one more entry of domain (built when missing from
  // IndexedFrom entries on), after one entry less, and dropped. Whatever
  // fails to follow drops it: without it the lookups walk the entries.
  void IndexAdded(const ZYLCXDomain* domain);
  void IndexRemoved(const ZYLCXDomain* domain);
  void IndexDrop() { _index.reset(); }

  ZYLCXTopology* _owner;
  int32_t _capacity = InlineCapacity;
  int32_t _count = 0;
  ZYLCXDomain** _domains = _inlineDomains;
  short* _locations = _inlineLocations;
  ZYLCXDomain* _inlineDomains[InlineCapacity] = {};
  short _inlineLocations[InlineCapacity] = {};
  short _cleared = 0;
  std::unique_ptr<std::unordered_map<const ZYLCXDomain*, int32_t>> _index;
};

#endif

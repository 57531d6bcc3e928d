// The identifiers of a model's entities: 16-byte identifier to entity.
//
// Role: the lookup behind UUID_locate and the identifier checks of the
// store. Layout: the {identifier, entity} entries lie in one dense array, in
// no particular order (a removal moves the last entry into the hole), and
// an open-addressed probe array with linear probing, at most half full,
// holds for each entry its place in that array and the high 32 bits of its
// identifier's hash. A lookup reads one or two neighbouring 8-byte probe
// slots and the one entry whose hash bits match, so the part of the index
// read at random places is a third of {identifier, entity} slots of the
// same fill; a growth or a removal never hashes an identifier again but for
// the entry moved into a hole. A removal moves the later slots of its run
// back, so no marks of removed entries are left to probe past.
// Lifetime: owned by its model; entities are not owned.
// Failures: none beyond std::bad_alloc when an array grows (also past
// 2^31 entries); a null entity is never stored.
#ifndef ZYLMOUuidIndex_h
#define ZYLMOUuidIndex_h

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ZYLMOEntity;

class ZYLMOUuidIndex {
 public:
  using Key = std::array<uint8_t, 16>;

  // The entity of the identifier, or null.
  ZYLMOEntity* Find(const Key& iKey) const;
  // Sets the identifier's entity (added when absent, replaced when present).
  void Set(const Key& iKey, ZYLMOEntity* iEntity);
  // Removes the identifier when it names iEntity; false otherwise.
  bool Erase(const Key& iKey, const ZYLMOEntity* iEntity);
  void Clear();
  // Room for iCount identifiers without growing.
  void Reserve(size_t iCount);
  size_t Size() const { return _entries.size(); }
  // Stable 64-bit hash of an identifier (also for the store's other sets).
  static uint64_t Hash(const Key& iKey);

 private:
  struct Entry {
    Key _key{};
    ZYLMOEntity* _entity = nullptr;
  };
  // A probe slot: 1 + the entry's place (0: free) and the high bits of its
  // identifier's hash, which also give the slot's home.
  struct Slot {
    uint32_t _entry = 0;
    uint32_t _hash = 0;
  };
  static constexpr size_t kFirstSlots = 16;
  static constexpr int kHashBits = 32;
  // Below this many entries the probe array stays within 2^32 slots.
  static constexpr size_t kMostEntries = size_t{1} << (kHashBits - 1);

  static uint32_t HighHash(const Key& iKey) { return static_cast<uint32_t>(Hash(iKey) >> kHashBits); }
  size_t Home(uint32_t iHash) const { return static_cast<size_t>(iHash >> _shift); }
  size_t After(size_t iSlot) const { return (iSlot + 1) & (_slots.size() - 1); }
  // The slot holding the identifier, or the free slot ending its probe.
  size_t Probe(const Key& iKey, uint32_t iHash) const;
  void Grow(size_t iSlots);

  std::vector<Entry> _entries;
  std::vector<Slot> _slots;
  int _shift = kHashBits;  // 32 - log2(slot count)
};

#endif

// The identifiers of a model's entities: 16-byte identifier to entity.
//
// Role: the lookup behind UUID_locate and the identifier checks of the
// store. Layout: open addressing with linear probing over one array of
// {identifier, entity} slots (a slot without entity is free), at most half
// full, so that a lookup reads one or two neighbouring slots instead of a
// bucket and a node elsewhere in memory. A removal moves the later slots of
// its run back, so no marks of removed entries are left to probe past.
// Lifetime: owned by its model; entities are not owned.
// Failures: none beyond std::bad_alloc when the array grows; a null entity
// is never stored.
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
  size_t Size() const { return _size; }
  // Stable 64-bit hash of an identifier (also for the store's other sets).
  static uint64_t Hash(const Key& iKey);

 private:
  struct Slot {
    Key _key{};
    ZYLMOEntity* _entity = nullptr;
  };
  static constexpr size_t kFirstSlots = 16;

  size_t Home(const Key& iKey) const { return static_cast<size_t>(Hash(iKey) >> _shift); }
  size_t After(size_t iSlot) const { return (iSlot + 1) & (_slots.size() - 1); }
  // The slot holding the identifier, or the free slot ending its probe.
  size_t Probe(const Key& iKey) const;
  void Grow(size_t iSlots);

  std::vector<Slot> _slots;
  size_t _size = 0;
  int _shift = 64;  // 64 - log2(slot count)
};

#endif

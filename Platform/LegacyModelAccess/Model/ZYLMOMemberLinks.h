// The member links of one model's entities, kept apart from the entities:
// for each entity its container, its next sibling and its erased mark.
//
// Role: the home of those three fields (ZYLMOEntity reads and writes them
// here only), so that a walk over a container's members (NextMember,
// MemberCount) reads this compact array and never the entities themselves.
// Layout: one 24-byte record per slot of the model's entity pool, in the
// pool's slot order, after the record of the model's top entity (number 0;
// an entity's record is its slot number + 1). Siblings made one after the
// other thus lie next to each other, and a walk over them reads the array
// in one run. A record names its next sibling by address and by record
// number, both written together (SetNext). Beside the records, a hint
// keeps the last entity a walk answered with its record number, so that the
// next step of that walk finds the record without reading the entity (a
// walk nested in another one reads it: one hint serves the innermost walk);
// the address of a pool slot keeps its number while the model lives, so
// the hint is never stale.
// Lifetime: owned by its model; entities are not owned. A record is reset
// when its slot is taken again (Open).
// Failures: none beyond std::bad_alloc when the array grows.
#ifndef ZYLMOMemberLinks_h
#define ZYLMOMemberLinks_h

#include <cstddef>
#include <cstdint>
#include <vector>

class ZYLMOEntity;

struct ZYLMOMemberLink {
  // The entity that holds this one; null for the top entity, a freed slot
  // and an entity not linked yet.
  ZYLMOEntity* _container = nullptr;
  // The next sibling in the container's member list and its record number
  // (0 with no next sibling).
  ZYLMOEntity* _next = nullptr;
  uint32_t _nextRecord = 0;
  // Erased while the model was being deleted.
  bool _erased = false;
};

class ZYLMOMemberLinks {
 public:
  // The record number of the model's top entity.
  static constexpr uint32_t kTopRecord = 0;

  ZYLMOMemberLinks() : _links(1) {}

  // The record of number iRecord (kTopRecord or a slot number + 1 that Open
  // was given). Valid until the next Open.
  ZYLMOMemberLink& At(uint32_t iRecord) { return _links[iRecord]; }
  const ZYLMOMemberLink& At(uint32_t iRecord) const { return _links[iRecord]; }
  // A clear record of number iRecord, for an entity just made in that slot.
  void Open(uint32_t iRecord);
  // Sets a record's next sibling (null: none) with its record number.
  static void SetNext(ZYLMOMemberLink& ioLink, ZYLMOEntity* iNext, uint32_t iNextRecord) {
    ioLink._next = iNext;
    ioLink._nextRecord = iNext ? iNextRecord : 0;
  }

  // The record number of iEntity when it is the entity last noted.
  bool Recall(const ZYLMOEntity* iEntity, uint32_t& oRecord) const {
    if (_hintEntity != iEntity) return false;
    oRecord = _hintRecord;
    return true;
  }
  // Notes iEntity (an entity of this model) with its record number.
  void Note(const ZYLMOEntity* iEntity, uint32_t iRecord) {
    _hintEntity = iEntity;
    _hintRecord = iRecord;
  }

 private:
  std::vector<ZYLMOMemberLink> _links;
  const ZYLMOEntity* _hintEntity = nullptr;
  uint32_t _hintRecord = 0;
};

#endif

// The member links of one model's entities, kept apart from the entities:
// for each entity its container and its next sibling.
//
// Role: the home of those fields (ZYLMOEntity reads and writes them here
// only), so that a live walk over a container's members (NextMember,
// MemberCount) reads these compact records and never the entities
// themselves.
// Layout: one 24-byte record per entity (ZYLMOMemberLink). The records of
// the entities of the model's slot pool are the pool's side records, in the
// order of its slots, so the records of siblings made one after the other
// lie next to each other and a walk over them reads memory in one run; the
// model's top entity has its own. A record names its next sibling and the
// sibling's record, both written together (SetNext). Beside the records
// (ZYLMOMemberLinks), a hint keeps the last entity a walk answered with its
// record, so that the next step of that walk finds the record without
// reading the entity (a walk nested in another one reads it: one hint
// serves the innermost walk). A pool slot keeps its record while the model
// lives, so the hint is never stale.
// Lifetime: the records live as long as the model's pool; a record is
// cleared when its slot is taken again. Entities are not owned.
// Failures: none.
#ifndef ZYLMOMemberLinks_h
#define ZYLMOMemberLinks_h

class ZYLMOEntity;

struct ZYLMOMemberLink {
  // The entity that holds this one; null for the top entity, a freed slot
  // and an entity not linked yet.
  ZYLMOEntity* _container = nullptr;
  // The next sibling in the container's member list and its record (both
  // null with no next sibling).
  ZYLMOEntity* _next = nullptr;
  ZYLMOMemberLink* _nextLink = nullptr;
};

class ZYLMOMemberLinks {
 public:
  // Sets a record's next sibling (null: none) with the sibling's record.
  static void SetNext(ZYLMOMemberLink& ioLink, ZYLMOEntity* iNext, ZYLMOMemberLink* iNextLink) {
    ioLink._next = iNext;
    ioLink._nextLink = iNext ? iNextLink : nullptr;
  }

  // The record of iEntity when it is the entity last noted, else null.
  const ZYLMOMemberLink* Recall(const ZYLMOEntity* iEntity) const {
    return _hintEntity == iEntity ? _hintLink : nullptr;
  }
  // Notes iEntity (an entity of this model) with its record.
  void Note(const ZYLMOEntity* iEntity, const ZYLMOMemberLink* iLink) {
    _hintEntity = iEntity;
    _hintLink = iLink;
  }

 private:
  const ZYLMOEntity* _hintEntity = nullptr;
  const ZYLMOMemberLink* _hintLink = nullptr;
};

#endif

/*
 * Keeps one process-wide session whose repositories own models, and whose models own instances
 * with their attribute values. Control runs from OpenSession through a volatile repository and
 * CreateModel to NewInstance, which enters the new instance in the id tables, the instance set and
 * the extents already made. Attribute writes are checked first and then stored by slot. A stored
 * reference also registers its place with the instance it points to, and inverse reads and
 * deletion work from those records. Teardown therefore has an order: references are cleared while
 * both ends are alive, then the tables let go, and memory goes last.
 */
#include "SdaiSession.h"

#include "ZYLUuid.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// Name ids up to twice the instances held, and this margin, go into the
// table indexed by name id.
constexpr size_t kSdaiSessionDenseMargin = 1024;

// A static inside a function is made on first use, so no start-up order between source files
// matters. An empty pointer means that no session is running.
std::unique_ptr<SdaiSession>& TheSession() {
  static std::unique_ptr<SdaiSession> session;
  return session;
}

}  // namespace

// ---------------------------------------------------------------- instances

namespace {
// Null means that destructors tell nobody.
SdaiAppInstance::SlotRelease gSlotRelease = nullptr;
}  // namespace

void SdaiAppInstance::SetOMRelease(SlotRelease iRelease) { gSlotRelease = iRelease; }

SdaiAppInstance::~SdaiAppInstance() {
  // The callback runs while this object's own members still exist. The derived part of a
  // factory-made class has already been destroyed by then, so the receiver may use the pointer
  // only as a plain SdaiAppInstance.
  if (_omPtr && gSlotRelease) gSlotRelease(_omPtr, this);
  _omPtr = nullptr;
  // Values held in the instance's place were built there one by one.
  if (_inPlace) std::destroy_n(_values, _valueCount);
}

bool SdaiAppInstance::IsKindOf(const char* iName) const {
  if (!iName) return false;
  // The two base names match even for an instance that has no entity yet.
  if (std::strcmp(iName, "AppInstance") == 0 || std::strcmp(iName, "EntityInstance") == 0) return true;
  return _entity && _entity->IsKindOfName(iName);
}

bool SdaiAppInstance::IsKindOf(const SdaiEntity* iEntity) const { return _entity && _entity->IsSubtypeOf(iEntity); }

const char* SdaiAppInstance::GetTypeName() const { return _entity ? _entity->Name() : "AppInstance"; }

bool SdaiAppInstance::IsInstanceOf(const char* iName) const {
  // Only the exact entity matches, not a supertype: the name is looked up in the entity's own
  // schema and the two definitions are compared by address. A name that finds nothing gives null,
  // which differs from the non-null _entity.
  return _entity && iName && _entity == _entity->Schema()->GetEntityDefinition(iName);
}

bool SdaiAppInstance::IsInstanceOf(const SdaiEntity* iEntity) const { return _entity && _entity == iEntity; }

SdaiLogical SdaiAppInstance::IsSame(const SdaiEntityInstance* iOther) const {
  return iOther == this ? sdaiLTRUE : sdaiLFALSE;
}

// The overloads that take a name all come through here. The error is raised at this point, so they
// just return their empty result on null and don't report a second one.
const SdaiAttr* SdaiAppInstance::Resolve(const char* iName) const {
  const SdaiAttr* attr = _entity ? _entity->AttrDefinition(iName) : nullptr;
  if (!attr) {
    SdaiErrorEvent::Raise(SdaiErrAttrUnknown, std::string("attribute ") + (iName ? iName : "(null)") +
                                                  " is not an attribute of " + GetTypeName());
  }
  return attr;
}

// Gives the index into _values, or a negative number after raising the error. Callers must test
// the sign before they index.
int32_t SdaiAppInstance::SlotFor(const SdaiAttr* iAttr) const {
  int32_t slot = (_entity && iAttr) ? _entity->SlotOf(iAttr) : -1;
  if (slot < 0) {
    SdaiErrorEvent::Raise(SdaiErrAttrUnknown, std::string("attribute ") + (iAttr ? iAttr->Name() : "(null)") +
                                                  " is not an explicit attribute of " + GetTypeName());
  }
  return slot;
}

SdaiPrimitiveH SdaiAppInstance::GetAttr(const SdaiAttr* iAttr) {
  // An inverse attribute has no stored value, so it is worked out from the referrers. It must be
  // the very definition this entity has under that name; otherwise the call goes on to SlotFor,
  // like any other attribute.
  if (iAttr && iAttr->Kind() == SdaiInverseAttr && _entity && _entity->AttrDefinition(iAttr->Name()) == iAttr) {
    return SdaiPrimitiveH(ReadInverse(iAttr));
  }
  int32_t slot = SlotFor(iAttr);
  if (slot < 0) return {};
  return _values[slot];
}

SdaiPrimitiveH SdaiAppInstance::GetAttr(const char* iName) {
  const SdaiAttr* attr = Resolve(iName);
  return attr ? GetAttr(attr) : SdaiPrimitiveH();
}

bool SdaiAppInstance::TestAttr(const SdaiAttr* iAttr) const {
  // Answers from the referrer records and stops at the first match, so no bag is built and one
  // returned by an earlier read stays valid.
  if (iAttr && iAttr->Kind() == SdaiInverseAttr) {
    for (const auto& [r, count] : _referrers) {
      SdaiEntityInstance* owner = r.owner;
      if (!owner) continue;
      auto* app = static_cast<SdaiAppInstance*>(owner);
      // A reference held in an aggregate is placed by the aggregate's slot in its owner, a direct
      // one by its own slot. Bags made by ReadInverse have owner slot -1, so the test for slot >=
      // 0 passes over them and a read does not count as a reference.
      int32_t slot = r.aggr ? r.aggr->OwnerSlot() : r.slot;
      if (slot >= 0 && app->_entity->SlotAttr(slot) == iAttr->Inverted_attr() &&
          app->IsKindOf(static_cast<const SdaiEntity*>(iAttr->Domain()))) {
        return true;
      }
    }
    return false;
  }
  int32_t slot = SlotFor(iAttr);
  return slot >= 0 && _values[slot].exists();
}

bool SdaiAppInstance::TestAttr(const char* iName) const {
  const SdaiAttr* attr = Resolve(iName);
  return attr && TestAttr(attr);
}

// Rebuilds the bag on each call, which destroys the one handed out before for the same attribute.
// Other inverse attributes keep theirs, since the map has one entry per attribute.
SdaiAggrInstance* SdaiAppInstance::ReadInverse(const SdaiAttr* iAttr) {
  if (!_inverses) _inverses = std::make_unique<std::unordered_map<const SdaiAttr*, std::unique_ptr<SdaiAggrInstance>>>();
  auto& bag = (*_inverses)[iAttr];
  bag = std::make_unique<SdaiAggrInstance>(SdaiAggrBag, SdaiTypeInstance);
  // The bag follows deletions of its members like any aggregate.
  bag->SetOwner(this, -1);
  const SdaiEntity* domain = static_cast<const SdaiEntity*>(iAttr->Domain());
  // Referrers in the order their owners were made, so that reads repeat.
  std::vector<std::pair<int32_t, SdaiAppInstance*>> found;
  // Owners are collected first and inserted after this loop. Filling the bag can add referrer
  // records, and for an instance that refers to itself that would change the list being walked.
  for (const auto& [r, count] : _referrers) {
    // An aggregate that belongs to no instance has no owner and so adds nothing to an inverse
    // attribute.
    if (!r.owner) continue;
    auto* app = static_cast<SdaiAppInstance*>(r.owner);
    int32_t slot = r.aggr ? r.aggr->OwnerSlot() : r.slot;
    if (slot < 0 || app->_entity->SlotAttr(slot) != iAttr->Inverted_attr() || !app->IsKindOf(domain)) continue;
    // The bag keeps duplicates: a record with count 2 lists its owner twice.
    for (uint32_t i = 0; i < count; ++i) found.emplace_back(app->_nameId, app);
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found) bag->InsertInternal(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(f.second)));
  bag->SetReadOnly(true);
  return bag.get();
}

// Only tests and reports, so PutAttr and LoadSlot can refuse a value before SetSlot has destroyed
// the old one. The attribute must not be null.
bool SdaiAppInstance::CheckValue(const SdaiAttr* iAttr, const SdaiPrimitiveH& iValue) const {
  const SdaiType* domain = iAttr->UnderlyingDomain();
  const int32_t want = domain ? domain->UnderlyingTypeCode() : 0;
  // This comparison comes first because the accessors and casts below rely on the value really
  // being of the domain's type.
  if (iValue.UnderlyingTypeCode() != want) {
    SdaiErrorEvent::Raise(SdaiErrValueType, std::string("a value of type code ") +
                                                std::to_string(iValue.UnderlyingTypeCode()) + " for attribute " +
                                                iAttr->Name() + " of type code " + std::to_string(want));
    return false;
  }
  if (want == SdaiTypeInstance) {
    auto* target = static_cast<SdaiAppInstance*>(iValue.GetInstance());
    if (!target->IsKindOf(static_cast<const SdaiEntity*>(domain))) {
      SdaiErrorEvent::Raise(SdaiErrValueType, std::string("an instance of ") + target->GetTypeName() +
                                                  " for attribute " + iAttr->Name());
      return false;
    }
  }
  if (want == SdaiTypeBinary || want == SdaiTypeString) {
    auto* simple = dynamic_cast<const SdaiSimpleType*>(domain);
    // Length is checked only for a fixed width that is not negative. A string of 21 bytes for a
    // fixed width of 22 is refused, while without the fixed flag it passes.
    if (simple && simple->IsFixed() && simple->Width() >= 0) {
      size_t length = want == SdaiTypeBinary ? iValue.GetBytes().size() : iValue.GetStdString().size();
      if (length != static_cast<size_t>(simple->Width())) {
        SdaiErrorEvent::Raise(SdaiErrValueType, std::string("a value of the wrong fixed length for attribute ") +
                                                    iAttr->Name());
        return false;
      }
    }
  }
  if (want == SdaiTypeAggregate) {
    auto* type = static_cast<const SdaiAggrType*>(domain);
    // An empty aggregate of the attribute's type, made only to ask for its element type and
    // whether members may be unset. The unique_ptr deletes it on every return path.
    std::unique_ptr<SdaiAggrInstance> probe(type->NewAggregate());
    probe->SetTracksReferences(false);
    for (const SdaiPrimitiveH& m : iValue.GetAggr()->Members()) {
      // An unset member passes only when the aggregate type is optional. It then skips the entity
      // test below, which applies to instance members alone.
      if (m.UnderlyingTypeCode() != probe->GetAggrElementsType() && !(probe->IsOptional() && !m.exists())) {
        SdaiErrorEvent::Raise(SdaiErrValueType, std::string("a member of the wrong type for attribute ") +
                                                    iAttr->Name());
        return false;
      }
      if (m.UnderlyingTypeCode() == SdaiTypeInstance &&
          !m.GetInstance()->IsKindOf(probe->GetAggrElementsTypeName())) {
        SdaiErrorEvent::Raise(SdaiErrValueType, std::string("PrimitiveH is not a ") +
                                                    probe->GetAggrElementsTypeName());
        return false;
      }
    }
  }
  return true;
}

// The one place where a value leaves its slot, used by writes, unsetting and both ways of
// deletion. It sends no event; callers that need one call Notify afterwards.
void SdaiAppInstance::ClearSlot(int32_t iSlot) {
  SdaiPrimitiveH& v = _values[iSlot];
  if (v.UnderlyingTypeCode() == SdaiTypeInstance) {
    // The triple must equal the one SetSlot registered, or the target would keep a record of a
    // reference that is gone.
    v.GetInstance()->RemoveReferrer(Referrer{this, nullptr, iSlot});
  } else if (v.UnderlyingTypeCode() == SdaiTypeAggregate) {
    SdaiAggrInstance* aggr = v.GetAggr();
    // The slot is emptied before the delete, so it doesn't point to a half-destroyed aggregate
    // while the destructor runs.
    v.Unset();
    delete aggr;
  }
  v.Unset();
}

// Expects a slot in range and a value that has already passed CheckValue. The old value is let go
// first, with its referrer record or its aggregate.
void SdaiAppInstance::SetSlot(int32_t iSlot, const SdaiPrimitiveH& iValue) {
  ClearSlot(iSlot);
  if (iValue.UnderlyingTypeCode() == SdaiTypeAggregate) {
    // The instance gets an aggregate of its own, and the caller's one is left as it was.
    SdaiAggrInstance* copy = _entity->SlotAttr(iSlot)->NewAggregate();
    // The owner is set before members go in, because inverse reads and deletion find the referring
    // instance through the aggregate's owner and slot.
    copy->SetOwner(this, iSlot);
    _values[iSlot] = SdaiPrimitiveH(copy);
    for (const SdaiPrimitiveH& m : iValue.GetAggr()->Members()) copy->InsertInternal(m);
    return;
  }
  _values[iSlot] = iValue;
  if (iValue.UnderlyingTypeCode() == SdaiTypeInstance) {
    iValue.GetInstance()->AddReferrer(Referrer{this, nullptr, iSlot});
  }
}

// Unlike PutAttr, an unset value is accepted here and empties the slot. An index out of range
// gives false without raising an error.
bool SdaiAppInstance::LoadSlot(int32_t iSlot, const SdaiPrimitiveH& iValue) {
  if (iSlot < 0 || iSlot >= _valueCount) return false;
  if (iValue.exists() && !CheckValue(_entity->SlotAttr(iSlot), iValue)) return false;
  SetSlot(iSlot, iValue);
  return true;
}

void SdaiAppInstance::Notify(SdaiEventType iType, const SdaiAttr* iAttr) {
  // The event description is built only when logging is on and somebody listens, so ordinary
  // writes don't pay for it.
  if (!SdaiEventLoggingOn() || !HasCallbacks()) return;
  Dispatch(SdaiAttrEventDesc(iType, this, iAttr ? iAttr->Name() : ""));
}

bool SdaiAppInstance::PutAttr(const SdaiAttr* iAttr, const SdaiPrimitiveH& iValue) {
  int32_t slot = SlotFor(iAttr);
  if (slot < 0) return false;
  // Emptying an attribute is left to UnsetAttr; here an unset value is an error and the old value
  // stays.
  if (!iValue.exists()) {
    SdaiErrorEvent::Raise(SdaiErrValueType, std::string("an unset value for attribute ") + iAttr->Name());
    return false;
  }
  if (!CheckValue(iAttr, iValue)) return false;
  // Storing the aggregate that is already in the slot would make ClearSlot delete it before
  // SetSlot copies its members. Nothing needs to change, so the call succeeds without an event.
  if (iValue.UnderlyingTypeCode() == SdaiTypeAggregate && iValue.GetAggr() == _values[slot].GetAggr()) {
    return true;
  }
  SetSlot(slot, iValue);
  Notify(EvtModifyAttribute, iAttr);
  return true;
}

bool SdaiAppInstance::PutAttr(const char* iName, const SdaiPrimitiveH& iValue) {
  const SdaiAttr* attr = Resolve(iName);
  return attr && PutAttr(attr, iValue);
}

bool SdaiAppInstance::UnsetAttr(const SdaiAttr* iAttr) {
  int32_t slot = SlotFor(iAttr);
  if (slot < 0) return false;
  // Unsetting what is already unset succeeds and sends no event.
  if (!_values[slot].exists()) return true;
  ClearSlot(slot);
  Notify(EvtModifyAttribute, iAttr);
  return true;
}

bool SdaiAppInstance::UnsetAttr(const char* iName) {
  const SdaiAttr* attr = Resolve(iName);
  return attr && UnsetAttr(attr);
}

SdaiAggrInstance* SdaiAppInstance::CreateAggrInstance(const SdaiAttr* iAttr) {
  int32_t slot = SlotFor(iAttr);
  if (slot < 0) return nullptr;
  auto* type = dynamic_cast<const SdaiAggrType*>(iAttr->UnderlyingDomain());
  // Tested before ClearSlot, so asking for an aggregate on an attribute of another kind leaves its
  // value alone.
  if (!type) {
    SdaiErrorEvent::Raise(SdaiErrNotAggregate, std::string("attribute ") + iAttr->Name() + " is not an aggregate");
    return nullptr;
  }
  ClearSlot(slot);
  SdaiAggrInstance* aggr = iAttr->NewAggregate();
  if (!aggr) return nullptr;
  // The slot owns the aggregate. The returned pointer is good until the attribute is written,
  // unset or created again, or the instance goes.
  aggr->SetOwner(this, slot);
  _values[slot] = SdaiPrimitiveH(aggr);
  Notify(EvtCreateAggrAttribute, iAttr);
  return aggr;
}

SdaiAggrInstance* SdaiAppInstance::CreateAggrInstance(const char* iName) {
  const SdaiAttr* attr = Resolve(iName);
  return attr ? CreateAggrInstance(attr) : nullptr;
}

// Called by an instance that is being deleted, for each attribute that refers to it directly. The
// referring side's listeners get a modify event, as with UnsetAttr.
void SdaiAppInstance::ClearReferenceSlot(int32_t iSlot) {
  if (iSlot < 0 || iSlot >= _valueCount) return;
  ClearSlot(iSlot);
  Notify(EvtModifyAttribute, _entity->SlotAttr(iSlot));
}

void SdaiAppInstance::ReleaseOwnedAggregate(int32_t iSlot) {
  if (iSlot < 0 || iSlot >= _valueCount) return;
  // Does nothing when the slot has since been emptied or holds another kind of value.
  if (_values[iSlot].UnderlyingTypeCode() != SdaiTypeAggregate) return;
  ClearSlot(iSlot);
  Notify(EvtModifyAttribute, _entity->SlotAttr(iSlot));
}

const char* SdaiAppInstance::SlotName(int32_t iSlot) const {
  if (!_entity || iSlot < 0 || iSlot >= _entity->SlotCount()) return "";
  return _entity->SlotAttr(iSlot)->Name();
}

void SdaiAppInstance::Delete() {
  // A dying model tears its instances down itself in DeleteAllInstances, so single deletions are
  // ignored then. _deleting stops a callback of the event below from starting the same deletion
  // again.
  if (!_model || _model->_dying || _deleting) return;
  _deleting = true;
  if (SdaiEventLoggingOn() && HasCallbacks()) Dispatch(SdaiEventDesc(EvtDelete, this));
  // Whoever refers to the instance lets it go; the map shrinks as we go.
  SdaiAggrInstance::DropFromListed(this);
  while (!_referrers.empty()) {
    // The place is copied and the front is read anew on each turn, because letting go of a
    // reference changes _referrers and would spoil an iterator or a reference into it.
    Referrer r = _referrers.front().place;
    if (r.aggr) {
      r.aggr->DropInstance(this);
    } else if (r.owner) {
      r.owner->ClearReferenceSlot(r.slot);
    }
    // Removes the record whatever the holder did above, so each turn makes the list shorter and
    // the loop ends.
    ForgetReferrer(r);
  }
  // The instance's own references go too, so that the instances it pointed to don't keep records
  // naming a destroyed owner.
  for (int32_t s = 0; s < _valueCount; ++s) ClearSlot(s);
  _inverses.reset();
  // Destroys this object, so nothing may touch a member after this call.
  _model->Forget(this);
}

// ------------------------------------------------------------------- models

ZYLSdaiModel::ZYLSdaiModel(SdaiModelContents* iContents) : _contents(iContents) {
  // The member has no initialiser, so a failed getuuid is answered with zeros rather than leaving
  // the bytes undefined.
  if (getuuid(_uuid) != 0) std::memset(_uuid, 0, sizeof(_uuid));
}

SdaiAppInstance* ZYLSdaiModel::RetrieveInstance(int32_t iNameId) const { return _contents->RetrieveInstance(iNameId); }

void ZYLSdaiModel::SetUuid(const uint8_t* iBytes) {
  // Null leaves the identifier as it is; otherwise the caller must supply 16 readable bytes.
  if (iBytes) std::memcpy(_uuid, iBytes, sizeof(_uuid));
}

SdaiModelContents::SdaiModelContents(SdaiModel* iModel) : _model(iModel), _inner(this) {
  // Listing an instance here must not count as a reference to it. Forget takes it out by hand
  // instead.
  _instances.SetTracksReferences(false);
  _instances.SetOrderedByNameId(true);
  // This holds for users of the set. The model still adds and removes members through the Internal
  // calls.
  _instances.SetReadOnly(true);
}

SdaiAggrInstance* SdaiModelContents::GetEntityExtent(const SdaiEntity* iEntity) {
  if (!iEntity || iEntity->Schema() != _model->Underlying_schema()) {
    SdaiErrorEvent::Raise(SdaiErrEntityUnknown, "no extent for an entity of another schema");
    return nullptr;
  }
  // The lookup leaves an empty entry on the first request, which is filled below. Later requests
  // return the same set, kept current by NewInstance and Forget.
  auto& slot = _extents[iEntity];
  if (!slot) {
    slot = std::make_unique<SdaiSetClassOfSdaiAppInstanceH>();
    slot->SetTracksReferences(false);
    slot->SetOrderedByNameId(true);
    // Instances of one entity follow each other, so the last kind-of answer
    // is reused.
    const SdaiEntity* lastEntity = nullptr;
    bool lastIsKind = false;
    auto isKind = [&](const SdaiEntity* iOf) {
      if (iOf != lastEntity || !iOf) {
        lastEntity = iOf;
        lastIsKind = iOf && iOf->IsSubtypeOf(iEntity);
      }
      return lastIsKind;
    };
    const std::vector<SdaiPrimitiveH>& places = _instances.Places();
    const std::vector<int32_t>& ids = _instances.PlaceNameIds();
    // The id list runs parallel to the places only while the two have the same length; otherwise
    // the ids are taken as unknown.
    const bool idsKnown = ids.size() == places.size();
    bool filled = false;
    if (idsKnown && _sparse.empty()) {
      // Every instance is in the table by name id, whose order is then the
      // instance set's: the extent is read from that table and the entity
      // beside it (one walk counts, one fills), never from the instances,
      // and handed to the set whole.
      size_t count = 0;
      for (const SdaiEntity* entity : _denseEntity)
        if (entity && isKind(entity)) ++count;
      std::vector<SdaiPrimitiveH> members;
      std::vector<int32_t> memberIds;
      members.reserve(count);
      memberIds.reserve(count);
      // Starts at 1 because NewInstance gives out no id below that. With ids 1, 2 and 5 of
      // entities A, B and A, and B no subtype of A, the extent of A gets the instances 1 and 5
      // with the ids {1, 5}.
      for (size_t id = 1; id < _dense.size(); ++id) {
        if (_dense[id] && isKind(_denseEntity[id])) {
          members.emplace_back(static_cast<SdaiEntityInstance*>(_dense[id]));
          memberIds.push_back(static_cast<int32_t>(id));
        }
      }
      // When the set declines the lists, filled stays false and the slower walk below does the
      // work.
      filled = slot->AdoptByNameIdInternal(std::move(members), std::move(memberIds));
    }
    if (!filled) {
      // Two walks over the model's places: one counts, one fills the
      // extent at its final size. The name id comes from the model's own
      // list when it is kept by name id, and the entity from the dense
      // table beside it, so the instances themselves are read only when
      // their ids are sparse.
      auto isMember = [&](size_t iPlace, SdaiAppInstance* iInstance) {
        const size_t id = idsKnown ? static_cast<size_t>(ids[iPlace]) : 0;
        // The table's entity is used only if the cell under that id holds this very instance. The
        // cell of an instance kept in _sparse is null, so its entity is read from the instance.
        const SdaiEntity* entity =
            id > 0 && id < _denseEntity.size() && _dense[id] == iInstance ? _denseEntity[id] : iInstance->_entity;
        return isKind(entity);
      };
      int32_t count = 0;
      for (size_t i = 0; i < places.size(); ++i) {
        auto* inst = static_cast<SdaiAppInstance*>(places[i].GetInstance());
        if (inst && isMember(i, inst)) ++count;
      }
      slot->Reserve(count);
      for (size_t i = 0; i < places.size(); ++i) {
        auto* inst = static_cast<SdaiAppInstance*>(places[i].GetInstance());
        if (inst && isMember(i, inst))
          slot->InsertInternal(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(inst)), idsKnown ? ids[i] : 0);
      }
    }
    slot->SetReadOnly(true);
  }
  return slot.get();
}

SdaiAggrInstance* SdaiModelContents::GetEntityExtent(const char* iEntityName) {
  return GetEntityExtent(_model->GetEntityDefinition(iEntityName));
}

SdaiAppInstance* SdaiModelContents::RetrieveInstance(int32_t iNameId) const {
  if (iNameId > 0 && static_cast<size_t>(iNameId) < _dense.size() && _dense[static_cast<size_t>(iNameId)]) {
    return _dense[static_cast<size_t>(iNameId)];
  }
  // An empty cell is no final answer, since an id can lie within the table's range and still be in
  // _sparse: see the example at Own.
  if (_sparse.empty()) return nullptr;
  auto it = _sparse.find(iNameId);
  return it == _sparse.end() ? nullptr : it->second;
}

void SdaiModelContents::InstancesByNameId(std::vector<SdaiAppInstance*>& oInstances) const {
  oInstances.clear();
  oInstances.reserve(static_cast<size_t>(_instances.GetMemberCount()));
  const std::vector<SdaiPrimitiveH>& places = _instances.Places();
  // With a full id list the places are already in id order, so they are copied as they stand,
  // leaving out unset ones.
  if (_instances.PlaceNameIds().size() == places.size()) {
    for (const SdaiPrimitiveH& p : places)
      if (p.exists()) oInstances.push_back(static_cast<SdaiAppInstance*>(p.GetInstance()));
    return;
  }
  // Each instance is read once for its id; the sort then moves pairs.
  std::vector<std::pair<int32_t, SdaiAppInstance*>> byId;
  byId.reserve(oInstances.capacity());
  for (const SdaiPrimitiveH& p : places) {
    if (!p.exists()) continue;
    auto* inst = static_cast<SdaiAppInstance*>(p.GetInstance());
    byId.emplace_back(inst->_nameId, inst);
  }
  std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [id, inst] : byId) oInstances.push_back(inst);
}

// The id must be positive and free, and the instance's _entity already set, as it is copied into
// the table. An example: id 1000 comes first and makes a table of 1001 cells. Id 1500 is above 2 *
// 1 + 1024 = 1026 and goes to _sparse. Id 1001 is within 2 * 2 + 1024 = 1028 and doubles the table
// to 2002 cells. Id 1500 now lies in range but stays in _sparse.
void SdaiModelContents::Own(int32_t iNameId, SdaiAppInstance* iInstance) {
  const size_t id = static_cast<size_t>(iNameId);
  if (id < _dense.size() || id <= 2 * static_cast<size_t>(_owned) + kSdaiSessionDenseMargin) {
    if (id >= _dense.size()) {
      // At least doubling keeps ids that grow one by one from causing a resize each time. Both
      // vectors must keep the same size, as they are read with one index.
      const size_t size = std::max(id + 1, _dense.size() * 2);
      _dense.resize(size, nullptr);
      _denseEntity.resize(size, nullptr);
    }
    _dense[id] = iInstance;
    _denseEntity[id] = iInstance->_entity;
  } else {
    _sparse.emplace(iNameId, iInstance);
  }
  ++_owned;
}

void SdaiModelContents::Disown(int32_t iNameId) {
  const size_t id = static_cast<size_t>(iNameId);
  // The cell is tried first and _sparse after it, in the same order as RetrieveInstance. _owned
  // falls only if the id was found, which keeps the limit in Own right.
  if (iNameId > 0 && id < _dense.size() && _dense[id]) {
    _dense[id] = nullptr;
    _denseEntity[id] = nullptr;
    --_owned;
  } else if (_sparse.erase(iNameId)) {
    --_owned;
  }
}

// The size of one place: the instance, rounded up by PlaceSize, then its values. Make and Destroy
// both use it, so a place is given back with the size it was taken with.
size_t SdaiModelContents::PlaceBytes(int32_t iValueCount) {
  return SdaiInstanceBlocks::PlaceSize(sizeof(SdaiAppInstance)) +
         sizeof(SdaiPrimitiveH) * static_cast<size_t>(iValueCount);
}

// Returns an instance with all values unset. Its entity, model and id are still empty and are
// filled in by NewInstance.
SdaiAppInstance* SdaiModelContents::Make(const SdaiEntity* iEntity) {
  const int32_t count = iEntity->SlotCount();
  if (SdaiInstanceFactory factory = iEntity->GetInstanceFactory()) {
    std::unique_ptr<SdaiAppInstance> made(factory());
    if (!made) return nullptr;
    // The array form of make_unique value-initialises the elements, so these values start out like
    // those built in place below.
    made->_ownValues = std::make_unique<SdaiPrimitiveH[]>(static_cast<size_t>(count));
    made->_values = made->_ownValues.get();
    made->_valueCount = count;
    return made.release();
  }
  void* place = _blocks.Take(PlaceBytes(count));
  auto* inst = new (place) SdaiAppInstance();
  auto* values = reinterpret_cast<SdaiPrimitiveH*>(static_cast<std::byte*>(place) +
                                                   SdaiInstanceBlocks::PlaceSize(sizeof(SdaiAppInstance)));
  // The values lie in raw memory and have to be constructed before use. The destructor ends them
  // again when _inPlace is set.
  std::uninitialized_value_construct_n(values, count);
  inst->_values = values;
  inst->_valueCount = count;
  inst->_inPlace = true;
  return inst;
}

void SdaiModelContents::Destroy(SdaiAppInstance* iInstance, bool iReuse) {
  if (!iInstance->_inPlace) {
    delete iInstance;
    return;
  }
  // Worked out before the destructor runs, since _valueCount may not be read afterwards.
  const size_t bytes = PlaceBytes(iInstance->_valueCount);
  iInstance->~SdaiAppInstance();
  _blocks.Give(iInstance, bytes, iReuse);
}

// Destroys without touching the instance set or the extents, so the caller must have emptied those
// before.
void SdaiModelContents::DestroyAll() {
  for (SdaiAppInstance* inst : _dense)
    if (inst) Destroy(inst, false);
  for (const auto& [id, inst] : _sparse) Destroy(inst, false);
  _dense.clear();
  _denseEntity.clear();
  _sparse.clear();
  _owned = 0;
}

SdaiModel::SdaiModel(SdaiRepo* iRepo, std::string iName, const SdaiSchema* iSchema)
    : _repo(iRepo), _name(std::move(iName)), _schema(iSchema), _contents(this) {}

// Runs in the destructor's body, while the contents and their tables still exist.
SdaiModel::~SdaiModel() { DeleteAllInstances(); }

bool SdaiModel::IsKindOf(const char* iName) const { return iName && std::strcmp(iName, "Model") == 0; }

bool SdaiModel::RenameModel(const char* iName) {
  if (!iName || !*iName) {
    SdaiErrorEvent::Raise(SdaiErrModelNameTaken, "a model needs a name");
    return false;
  }
  // Comes before the test for a taken name, which would otherwise find the model itself.
  if (_name == iName) return true;
  auto& byName = _repo->_byName;
  if (byName.count(iName)) {
    SdaiErrorEvent::Raise(SdaiErrModelNameTaken, std::string("model name ") + iName + " is taken");
    return false;
  }
  // Moving the map node changes the key without moving or destroying the model, so pointers to it
  // stay valid. _name has to follow the key, because DeleteModel looks the model up by it.
  auto node = byName.extract(_name);
  node.key() = iName;
  byName.insert(std::move(node));
  _name = iName;
  return true;
}

const SdaiEntity* SdaiModel::GetEntityDefinition(const char* iName) const {
  return _schema ? _schema->GetEntityDefinition(iName) : nullptr;
}

void SdaiModel::SetNextNameId(int32_t iNext) {
  // The counter only goes up; a lower number is ignored, so that ids already given out don't come
  // round again.
  if (iNext > _nextNameId) _nextNameId = iNext;
}

SdaiAppInstance* SdaiModel::NewInstance(const SdaiEntity* iEntity, int32_t iNameId) {
  if (iNameId == 0) iNameId = _nextNameId;
  if (iNameId <= 0 || _contents.RetrieveInstance(iNameId)) {
    SdaiErrorEvent::Raise(SdaiErrModelNameTaken, "name id " + std::to_string(iNameId) + " is taken");
    return nullptr;
  }
  SdaiAppInstance* inst = _contents.Make(iEntity);
  if (!inst) return nullptr;
  inst->_entity = iEntity;
  inst->_model = this;
  inst->_nameId = iNameId;
  // With 5 as the next id, a requested id 40 moves it to 41, while a free id 3 leaves it at 5.
  _nextNameId = std::max(_nextNameId, iNameId + 1);
  // Entity and id must be set by now: Own copies the entity, and the sets below are kept by name
  // id.
  _contents.Own(iNameId, inst);
  SdaiPrimitiveH value(static_cast<SdaiEntityInstance*>(inst));
  _contents._instances.InsertInternal(value);
  // An extent nobody has asked for is not made here; GetEntityExtent fills it from the tables on
  // first request.
  for (const SdaiEntity* e : iEntity->Chain()) {
    auto it = _contents._extents.find(e);
    if (it != _contents._extents.end()) it->second->InsertInternal(value);
  }
  // Sent last, so a listener finds the instance by its id and in the sets.
  if (SdaiEventLoggingOn() && HasCallbacks()) Dispatch(SdaiEventDesc(EvtCreate, inst));
  return inst;
}

// The sets and tables let go while the instance can still be read for its entity and id;
// destroying it comes last.
void SdaiModel::Forget(SdaiAppInstance* iInstance) {
  _contents._instances.RemoveInstanceInternal(iInstance);
  for (const SdaiEntity* e : iInstance->_entity->Chain()) {
    auto it = _contents._extents.find(e);
    if (it != _contents._extents.end()) it->second->RemoveInstanceInternal(iInstance);
  }
  _contents.Disown(iInstance->_nameId);
  _contents.Destroy(iInstance);
}

void SdaiModel::DeleteAllInstances() {
  // Turns Delete into a no-op for this model's instances, so a listener called below can't destroy
  // one during these walks.
  _dying = true;
  // A copy of the list, because the walks below go on while the set itself is emptied further
  // down.
  const std::vector<SdaiPrimitiveH> members = _contents._instances.Members();
  // Instances that someone listens to learn of their end.
  for (const SdaiPrimitiveH& m : members) {
    auto* inst = static_cast<SdaiAppInstance*>(m.GetInstance());
    if (SdaiEventLoggingOn() && inst->HasCallbacks()) inst->Dispatch(SdaiEventDesc(EvtDelete, inst));
  }
  // References from outside the model (other models' instances, callers'
  // aggregates) are dropped while every instance is still alive.
  for (const SdaiPrimitiveH& m : members) {
    auto* inst = static_cast<SdaiAppInstance*>(m.GetInstance());
    // The bags of inverse reads go first, so that they don't remain as referrers of other
    // instances.
    inst->_inverses.reset();
    SdaiAggrInstance::DropFromListed(inst);
    std::vector<SdaiEntityInstance::Referrer> outside;
    for (const auto& [r, count] : inst->_referrers) {
      // References between instances of this model are left alone here; the walk over the slots
      // below clears them. Aggregates without an owner count as outside.
      bool mine = r.owner && static_cast<SdaiAppInstance*>(r.owner)->_model == this;
      if (!mine) outside.push_back(r);
    }
    // Works from the collected list, as dropping a reference changes _referrers.
    for (const SdaiEntityInstance::Referrer& r : outside) {
      if (r.aggr) {
        r.aggr->DropInstance(inst);
      } else {
        r.owner->ClearReferenceSlot(r.slot);
      }
      inst->ForgetReferrer(r);
    }
  }
  // Then every value goes, which lets go of what the instances refer to.
  for (const SdaiPrimitiveH& m : members) {
    auto* inst = static_cast<SdaiAppInstance*>(m.GetInstance());
    // A pass of its own, before anything is destroyed: ClearSlot calls the target of each
    // reference, which may be an instance further on in the list.
    for (int32_t slot = 0; slot < inst->_valueCount; ++slot) inst->ClearSlot(slot);
  }
  _contents._extents.clear();
  // Empty is a call for users of the set, so the read-only mark is lifted for it and put back.
  _contents._instances.SetReadOnly(false);
  _contents._instances.Empty();
  _contents._instances.SetReadOnly(true);
  _contents.DestroyAll();
}

// ------------------------------------------------------------- repositories

bool SdaiRepoContents::TestModels() const { return _repo->TestModels(); }
const SdaiObjectSet<SdaiModel>& SdaiRepoContents::Models() const { return _repo->Models(); }

SdaiRepo::SdaiRepo(std::string iName, bool iVolatile) : _name(std::move(iName)), _volatile(iVolatile), _contents(this) {}

// _models holds bare pointers and is cleared before the map that owns the models. No EvtClose is
// sent from here; that is the work of Close.
SdaiRepo::~SdaiRepo() {
  _models.Clear();
  _byName.clear();
}

bool SdaiRepo::IsKindOf(const char* iName) const { return iName && std::strcmp(iName, "Repository") == 0; }

bool SdaiVolatileModelRepo::IsKindOf(const char* iName) const {
  return SdaiRepo::IsKindOf(iName) || (iName && std::strcmp(iName, "VolatileModelRepository") == 0);
}

SdaiObjectSet<const SdaiSchema> SdaiRepo::Schemata() const {
  SdaiObjectSet<const SdaiSchema> out;
  for (SdaiModel* m : _models) {
    if (m->Underlying_schema() && !out.IsMember(m->Underlying_schema())) out.Add(m->Underlying_schema());
  }
  return out;
}

SdaiModel* SdaiRepo::CreateModel(const char* iModelName, const char* iSchemaName) {
  if (!_open) {
    SdaiErrorEvent::Raise(SdaiErrRepoUnknown, "repository " + _name + " is closed");
    return nullptr;
  }
  if (!iModelName || !*iModelName || _byName.count(iModelName)) {
    SdaiErrorEvent::Raise(SdaiErrModelNameTaken,
                          std::string("model name ") + (iModelName ? iModelName : "(null)") + " is empty or taken");
    return nullptr;
  }
  const SdaiSchema* schema = SdaiDictionaryRepo::TheOne()->FindSchema(iSchemaName);
  if (!schema) {
    SdaiErrorEvent::Raise(SdaiErrSchemaUnknown, std::string("schema ") + (iSchemaName ? iSchemaName : "(null)") +
                                                    " is not in the dictionary");
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. _byName owns the model, while _models
  // lists it by bare pointer.
  std::unique_ptr<SdaiModel> model(new SdaiModel(this, iModelName, schema));
  SdaiModel* raw = model.get();
  _byName.emplace(iModelName, std::move(model));
  _models.Add(raw);
  return raw;
}

SdaiModel* SdaiRepo::FindModel(const char* iName) const {
  if (!iName) return nullptr;
  auto it = _byName.find(iName);
  return it == _byName.end() ? nullptr : it->second.get();
}

bool SdaiRepo::DeleteModel(SdaiModel* iModel) {
  // The pointer is compared with the list before it is followed, so a model of another repository
  // is refused.
  if (!iModel || !_models.IsMember(iModel)) {
    SdaiErrorEvent::Raise(SdaiErrRepoUnknown, "the model is not in repository " + _name);
    return false;
  }
  // Listeners hear of the end while the model is still listed and its instances exist.
  if (SdaiEventLoggingOn() && HasCallbacks()) Dispatch(SdaiEventDesc(EvtClose, iModel));
  _models.Remove(iModel);
  // The extracted node now owns the model and destroys it on return, when neither container names
  // it any more.
  auto node = _byName.extract(iModel->_name);
  return true;
}

const SdaiObjectSet<SdaiRepo>& SdaiSession::Active_servers() const {
  // The list is built anew on each call in a shared member, so a reference from an earlier call
  // shows the new content.
  _active.Clear();
  for (SdaiRepo* r : _known) {
    if (r->IsOpen()) _active.Add(r);
  }
  return _active;
}

// Deletes from the last model back, reading the count again each time because DeleteModel shortens
// the list; Member counts from 1. The repository is marked closed only afterwards, so listeners to
// EvtClose still see it open.
void SdaiRepo::Close() {
  while (_models.GetMemberCount() > 0) DeleteModel(_models.Member(_models.GetMemberCount()));
  _open = false;
}

// ------------------------------------------------------------------ session

SdaiSession::~SdaiSession() {
  // All repositories are closed before any is destroyed, so references between them are dropped
  // while both sides exist and the events go out.
  for (auto& r : _repos) r->Close();
}

bool SdaiSession::IsKindOf(const char* iName) const { return iName && std::strcmp(iName, "Session") == 0; }

SdaiSession* SdaiSession::CurrentSession() { return TheSession().get(); }

SdaiSession* SdaiSession::OpenSession() {
  auto& s = TheSession();
  if (!s) s.reset(new SdaiSession());
  return s.get();
}

void SdaiSession::ResetForTests() {
  // The session goes first: its models return their blocks before the spare ones are released, and
  // logging is still as it was while the closing events are sent.
  TheSession().reset();
  SdaiInstanceBlocks::ReleaseSpare();
  SdaiSetEventLogging(false);
  SdaiErrorEvent::Reset();
}

SdaiVolatileModelRepo* SdaiSession::OpenVolatileModelRepo(const char* iName) {
  if (!iName || !*iName) {
    SdaiErrorEvent::Raise(SdaiErrRepoUnknown, "a repository needs a name");
    return nullptr;
  }
  // Closed repositories are found too, which is how one is opened again under its old name as the
  // same object.
  if (SdaiRepo* known = FindRepo(iName)) {
    auto* v = dynamic_cast<SdaiVolatileModelRepo*>(known);
    if (!v) {
      SdaiErrorEvent::Raise(SdaiErrRepoUnknown, std::string("repository ") + iName + " is not volatile");
      return nullptr;
    }
    v->_open = true;
    return v;
  }
  auto repo = std::unique_ptr<SdaiVolatileModelRepo>(new SdaiVolatileModelRepo(iName));
  SdaiVolatileModelRepo* raw = repo.get();
  // _repos owns the repository; _known lists it for lookups and callers.
  _repos.push_back(std::move(repo));
  _known.Add(raw);
  return raw;
}

SdaiVolatileModelRepo* SdaiSession::OpenNewVolatileModelRepo() {
  std::string name;
  do {
    // The number rises until the name is free among known repositories, closed ones included. If a
    // caller has already opened VOLATILE_1, a fresh session gives VOLATILE_2.
    name = "VOLATILE_" + std::to_string(++_volatileCounter);
  } while (FindRepo(name.c_str()));
  return OpenVolatileModelRepo(name.c_str());
}

void SdaiSession::StartEventLogging() { SdaiSetEventLogging(true); }
void SdaiSession::StopEventLogging() { SdaiSetEventLogging(false); }

SdaiRepo* SdaiSession::FindRepo(const char* iName) const {
  if (!iName) return nullptr;
  for (SdaiRepo* r : _known) {
    if (std::strcmp(r->Repo_name(), iName) == 0) return r;
  }
  return nullptr;
}

void SdaiSession::CloseRepo(SdaiRepo* iRepo) {
  // Null or a repository this session doesn't know is ignored without an error.
  if (!iRepo || !_known.IsMember(iRepo)) return;
  iRepo->Close();
}

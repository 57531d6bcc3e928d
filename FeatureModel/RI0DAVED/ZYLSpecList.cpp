/*
 * Keeps an ordered, 1-based list of counted members for an owner feature and decides what happens
 * to a member when it leaves. Insertions go through Insert, which takes the reference, and most
 * departures go through TakeOut, whose caller must release it. RemovePosition and RemoveAll also
 * act on the model, whereas DropAt and ReplaceAt change only the list, for the undo records.
 * Placeholders of unloaded features are resolved through a binder shared by the whole process. A
 * null _members means no value, which differs from an empty list.
 */
#include "ZYLSpecList.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecListRef.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLTrace.h"
#include "ZYLSpecValRoot.h"

#include <string>

ZYLImplementClassNoCreate(ZYLSpecList, ZYLSpecRoot, ZYLImplementation, "ZYLNull", "FeatureModeler");

namespace {
ZYLSpecBoundMember BindNothing(ZYLSpecRoot*) { return ZYLSpecBoundMember(); }
// The binder lives in a local static, made on first use, so it can be installed even during static
// initialisation. It is never null, which lets callers invoke it without a test.
ZYLSpecMemberBinder& Binder() {
  static ZYLSpecMemberBinder binder = BindNothing;
  return binder;
}

ZYLSpecObject* AsFeature(ZYLSpecRoot* iMember) { return dynamic_cast<ZYLSpecObject*>(iMember); }
std::string NameOf(ZYLSpecRoot* iRoot) { return iRoot ? iRoot->GetName().ConvertToChar() : std::string(); }
}  // namespace

ZYLSpecMemberBinder ZYLSpecSetMemberBinder(ZYLSpecMemberBinder iBinder) {
  ZYLSpecMemberBinder old = Binder();
  Binder() = iBinder ? iBinder : BindNothing;
  return old;
}

ZYLSpecList::ZYLSpecList(int iKind, ZYLSpecObject* iOwner)
    : ZYLSpecRoot(1), _kind(static_cast<int8_t>(iKind)), _owner(iOwner) {}

// The container is kept as it is, null entries included, and the destructor deletes it. The caller
// must not free it or go on using it as its own.
ZYLSpecList::ZYLSpecList(int iKind, ZYLSpecObject* iOwner, ZYLListPtrZYLSpecRoot* iMembers)
    : ZYLSpecRoot(1), _kind(static_cast<int8_t>(iKind)), _owner(iOwner), _members(iMembers) {
  if (_members)
    for (ZYLSpecRoot* m : *_members)
      if (m) m->AddRef();
}

// Null entries are skipped, so positions in the copy can be lower than in the source: A, null, B
// becomes A, B.
ZYLSpecList::ZYLSpecList(const ZYLSpecList& iSource, ZYLSpecObject* iOwner, ZYLSpecAttribute* iAttribute,
                         ZYLSpecAttribute*)
    : ZYLSpecRoot(1), _kind(iSource._kind), _owner(iOwner) {
  if (!iSource._members) return;
  // Creates the list even when the source is empty, so that an empty source gives a valuated copy
  // and a source without a list gives one without a value.
  Members();
  ZYLSpecTransaction* transaction = iOwner ? iOwner->GetCurrentTransaction() : nullptr;
  // The value -1 tells the undo record to leave the stamp alone. Old and new stamps are passed
  // equal below, so undoing these entries brings back the stamps read here.
  const int32_t attributeStamp = iAttribute ? iAttribute->GetUpdateStamp() : -1;
  const int32_t ownerStamp = iOwner ? iOwner->GetUpdateStamp() : -1;
  for (ZYLSpecRoot* member : *iSource._members) {
    if (!member) continue;
    if (_kind == tk_external) {
      if (auto* external = dynamic_cast<ZYLSpecExternal*>(member)) {
        auto* copy = new ZYLSpecExternal(*external, iAttribute, iOwner);
        Append(copy);
        copy->Release();  // the list holds it
      }
      // Externals get no inverse link and no undo record from this loop, and a member of another
      // class in an external list is left out.
      continue;
    }
    ZYLSpecRoot* added = member;
    ZYLSpecObject* feature = AsFeature(member);
    if (_kind == tk_component && feature && iOwner) {
      feature = feature->Instanciate(ZYLUnicodeString(), iOwner->GetFeatContainer());
      added = feature;
    }
    if (feature && iOwner && iAttribute) feature->AddInverseAttrImpl(iOwner, iAttribute);
    Append(added);
    // Position 0 records an append, and one record is made per member. Undo drops the last entry
    // if it is still the recorded member, so these records have to be undone in reverse order.
    if (transaction && iAttribute && (feature || _kind == tk_component))
      transaction->Register(new ZYLSpecListRef(this, iAttribute, nullptr, added, attributeStamp, attributeStamp,
                                               ownerStamp, ownerStamp, 0));
  }
}

// Gives back the references without removing members from the model. Use UnsetAttributeValue or
// remove for that.
ZYLSpecList::~ZYLSpecList() {
  if (_members)
    for (ZYLSpecRoot* m : *_members)
      if (m) m->Release();
  delete _members;
  _owner = nullptr;
}

ZYLListPtrZYLSpecRoot& ZYLSpecList::Members() {
  if (!_members) _members = new ZYLListPtrZYLSpecRoot;
  return *_members;
}

int ZYLSpecList::IsAFormula(const ZYLSpecRoot* iMember) { return iMember && iMember->IsAKindOf("ZYLSpecFormula"); }
int ZYLSpecList::IsASimple(const ZYLSpecRoot* iMember) { return iMember && iMember->IsAKindOf("ZYLSpecSimple"); }
int ZYLSpecList::IsAnExternal(const ZYLSpecRoot* iMember) {
  return iMember && iMember->IsAKindOf(ZYLSpecExternal::ClassName());
}

// A null member is stored as an empty entry, which is why the loops in this class test for null.
// The position is not checked here; callers must pass 1 to Size() + 1.
void ZYLSpecList::Insert(ZYLSpecRoot* iMember, int iPosition) {
  if (iMember) iMember->AddRef();
  Members().InsertAt(iPosition, iMember);
}

void ZYLSpecList::Append(ZYLSpecRoot* iMember) { Insert(iMember, Size() + 1); }
void ZYLSpecList::Prepend(ZYLSpecRoot* iMember) { Insert(iMember, 1); }

// Does no range check and needs _members to exist, so callers test the position first. The list's
// reference passes to the caller.
ZYLSpecRoot* ZYLSpecList::TakeOut(int iPosition) {
  ZYLSpecRoot* member = (*_members)[iPosition];
  _members->RemovePosition(iPosition);
  return member;
}

void ZYLSpecList::DropAt(int iPosition) {
  if (iPosition < 1 || iPosition > Size()) return;
  if (ZYLSpecRoot* gone = TakeOut(iPosition)) gone->Release();
}

void ZYLSpecList::ReplaceAt(int iPosition, ZYLSpecRoot* iMember) {
  if (iPosition < 1 || iPosition > Size()) return;
  // The new member is counted before the old one is released, so putting the same member back
  // cannot destroy it.
  if (iMember) iMember->AddRef();
  ZYLSpecRoot* gone = (*_members)[iPosition];
  (*_members)[iPosition] = iMember;
  if (gone) gone->Release();
}

void ZYLSpecList::FreeIfEmpty() {
  if (_members && _members->Size() == 0) {
    delete _members;
    _members = nullptr;
  }
}

// With three members, position 4 is refused even for an insertion; position 0 with iInsert is the
// way to add at the end.
void ZYLSpecList::PutObjectAt(ZYLSpecRoot* iMember, int iPosition, int iInsert) {
  if (iPosition < 0 || iPosition > Size() || (iPosition == 0 && !iInsert)) return;
  Members();
  if (iPosition == 0) {
    Append(iMember);
    return;
  }
  if (!iInsert) RemovePosition(iPosition, 1);
  Insert(iMember, iPosition);
}

// iMember must not be null. An external is unset before it is marked as removed.
void ZYLSpecList::RemoveMember(ZYLSpecRoot* iMember) {
  if (auto* external = dynamic_cast<ZYLSpecExternal*>(iMember)) external->UnsetAttributeValue(0);
  iMember->SetRemoved(1);
}

void ZYLSpecList::RemovePosition(int iPosition, int iFlag) {
  if (iPosition < 1 || iPosition > Size()) return;
  // The entry leaves the list before the member is removed, so the list no longer shows it if the
  // removal looks back here. The reference taken over keeps the member alive until the final
  // Release.
  ZYLSpecRoot* member = TakeOut(iPosition);
  if (!member) return;
  if (IsASimple(member) || IsAnExternal(member)) {
    // Simple values and externals are removed whatever iFlag says; the flag matters only for
    // components.
    RemoveMember(member);
  } else if (_kind == tk_component && iFlag) {
    if (!member->IsLoaded())
      RemoveUnloaded(member, iPosition);
    else if (ZYLSpecObject* component = AsFeature(member))
      component->remove(0, 1);
  }
  member->Release();
}

void ZYLSpecList::RemoveAll(int iOnClose) {
  if (!_members) return;
  ZYLTrace& life = ZYLSpecTrace(ZYLSpecChannel::Life);
  const bool traced = ZYLSpecTraceOn(ZYLSpecChannel::Life);
  if (traced) {
    life.TraPut(1, " >>>>>ZYLSpecList::RemoveAll()");
    life.TraPrint(1, " ^ owner name = %s", _owner ? _owner->GetName().ConvertToChar() : "");
  }
  // The pointers move to a local list and the member list is emptied first, so a component whose
  // removal comes back to this list finds it empty and the loop is not disturbed. The references
  // move along and are released at the end of each turn.
  ZYLListPtrZYLSpecRoot members;
  members.Append(*_members);
  _members->RemoveAll();
  // Components are removed from the model only while the owner is alive; otherwise they are just
  // released.
  const bool ownerAlive = _owner && !_owner->IsNull();
  for (ZYLSpecRoot* member : members) {
    if (!member) continue;
    if (member->IsLoaded() && !IsASimple(member) && !IsAnExternal(member)) {
      ZYLSpecObject* component = _kind == tk_component && ownerAlive ? AsFeature(member) : nullptr;
      if (component) {
        if (traced) life.TraPrint(1, " ^ component to remove : %s", NameOf(member).c_str());
        component->remove(iOnClose, iOnClose ? 0 : 1);
      }
    } else {
      // A placeholder also comes here and is marked as removed without being bound, unlike in
      // RemovePosition.
      RemoveMember(member);
    }
    member->Release();
  }
  if (traced) life.TraPut(1, " <<<<<<<<<<<<<");
}

void ZYLSpecList::UnsetAttributeValue(int iOnClose) {
  if (_owner) RemoveAll(iOnClose);
  // Finds members only when there was no owner, since RemoveAll has otherwise emptied the list. In
  // that case they are released but not removed from the model.
  if (_members)
    for (ZYLSpecRoot* m : *_members)
      if (m) m->Release();
  delete _members;
  _members = nullptr;
}

int ZYLSpecList::GetPosition(ZYLSpecRoot* iMember) const {
  if (!_members || !iMember) return 0;
  if (const int found = _members->Locate(iMember)) return found;
  // Else the last formula that designates the member for this list.
  for (int i = _members->Size(); i >= 1; --i)
    if (auto* formula = dynamic_cast<ZYLSpecFormula*>((*_members)[i]); formula && formula->GetSpecObject(this) == iMember)
      return i;
  return 0;
}

// Insertion comes first, so iNewPosition counts in the list as it was before the move. In A B C,
// moving C from 3 to 1 gives C A B C, then entry 4 goes. Moving A from 1 to 3 gives B A C, so A
// ends at 2.
int ZYLSpecList::ChangePosition(ZYLSpecRoot* iMember, int iOldPosition, int iNewPosition) {
  if (iOldPosition == 0 || iNewPosition == 0 || iNewPosition < 0 || iNewPosition > Size() + 1) return 0;
  Insert(iMember, iNewPosition);
  const int old = iNewPosition <= iOldPosition ? iOldPosition + 1 : iOldPosition;
  // When the old position lies outside the list nothing is taken out, and the call amounts to an
  // insertion that still answers 1.
  if (old >= 1 && old <= Size())
    if (ZYLSpecRoot* gone = TakeOut(old)) gone->Release();
  return 1;
}

ZYLSpecRoot* ZYLSpecList::GiveObjectAt(int iPosition) {
  const int pos = ReadPosition(iPosition);
  if (pos < 1 || pos > Size()) return nullptr;
  ZYLSpecRoot* member = (*_members)[pos];
  if (!member || member->IsLoaded()) return member;
  const ZYLSpecBoundMember bound = Binder()(member);
  // The placeholder stays in its entry, so a later read tries again, perhaps with another binder.
  if (!bound._object) return nullptr;
  // The feature is counted before it takes the entry, and the placeholder is released after, so
  // the entry never holds an uncounted pointer. The inverse link could not be recorded earlier
  // because the feature was not known.
  bound._object->AddRef();
  (*_members)[pos] = bound._object;
  member->Release();
  if (_owner && bound._attribute) bound._object->AddInverseAttrImpl(_owner, bound._attribute);
  return bound._object;
}

int ZYLSpecList::PositionIsLoaded(int iPosition) const {
  const int pos = ReadPosition(iPosition);
  if (pos < 1 || pos > Size()) return 0;
  ZYLSpecRoot* member = (*_members)[pos];
  return member && member->IsLoaded();
}

// The cursor runs from 0, before the first member, to Size() + 1, after the last. With two
// members, calls from 0 answer 1, 1, then 0 with the cursor at 3, where it stays.
int ZYLSpecList::Next() {
  if (_iterator != Size() + 1) ++_iterator;
  return _iterator <= Size();
}

int ZYLSpecList::Previous() {
  if (_iterator != 0) --_iterator;
  return _iterator != 0;
}

// The cursor does not move, so it now designates the inserted member. At Size() + 1 this appends.
int ZYLSpecList::InsertBeforeCurrent(ZYLSpecRoot* iMember) {
  if (_iterator <= 0 || _iterator > Size() + 1) return 0;
  Insert(iMember, _iterator);
  return 1;
}

// Position 0 is accepted and inserts at the front. The cursor stays on its member, so several
// insertions in a row end up in reverse order.
int ZYLSpecList::InsertAfterCurrent(ZYLSpecRoot* iMember) {
  if (_iterator < 0 || _iterator > Size()) return 0;
  Insert(iMember, _iterator + 1);
  return 1;
}

// The entry is already out of the list, and the caller still holds the placeholder's reference and
// releases it afterwards. A warning is traced only if binding fails while instances still use the
// placeholder.
void ZYLSpecList::RemoveUnloaded(ZYLSpecRoot* iMember, int) {
  if (!iMember) return;
  const ZYLSpecBoundMember bound = Binder()(iMember);
  if (bound._object) {
    if (_owner && bound._attribute) bound._object->AddInverseAttrImpl(_owner, bound._attribute);
    bound._object->remove(0, 1);
    return;
  }
  if (bound._instances > 0)
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPut(1,
                " Warning IN ZYLSpecList::RemoveAll for tk_component: \n Object not retrieved but still referenced by "
                "Instanciation\n We cannot remove it when it should be\n");
}

void ZYLSpecList::Propagate(const char* iEvent, ZYLNotification*, ZYLSpecRoot*) {
  if (!ZYLSpecTraceOn(ZYLSpecChannel::Events)) return;
  ZYLTrace& events = ZYLSpecTrace(ZYLSpecChannel::Events);
  if (iEvent)
    events.TraPrint(1, "#WU# SpecList%p: (non)Propagation d'un %s\n", static_cast<void*>(this), iEvent);
  else
    events.TraPrint(1, "#WU# SpecList%p: arret de (non)Propagation\n", static_cast<void*>(this));
}

// Leaves an empty but valuated list, whereas PhysicalRemove also frees the member list.
void ZYLSpecList::remove(int iFlag) {
  RemoveAll(iFlag);
  SetRemoved(1);
}

void ZYLSpecList::PhysicalRemove(int) {
  UnsetAttributeValue(0);
  SetRemoved(1);
}

// Counts one pointer per entry, not the members themselves or spare capacity in the list.
int ZYLSpecList::GetSizeInBytes() const {
  return static_cast<int>(sizeof(ZYLSpecList)) +
         (_members ? static_cast<int>(sizeof(ZYLListPtrZYLSpecRoot)) + Size() * static_cast<int>(sizeof(void*)) : 0);
}

// Attribute declaration and access by key of features.
#include "ZYLISpecAttrKey.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecAttrPool.h"
#include "ZYLSpecNewLitt.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"
#include "ZYLSpecTransaction.h"
#include "ZYLNotifications.h"
#include "ZYLSpecTechObject.h"
#include "ZYLSpecValues.h"
#include "ZYLSpecValAny.h"

#include "ZYLFeatContainer.h"
#include "ZYLDocument.h"
#include "ZYLISpecObject.h"
#include "ZYLISpecUpdate.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLObjectModelerTrace.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// For a list, the kind that matters to a write is that of its elements: a tk_list of tk_real and a
// single tk_real both give tk_real, so one kind test serves both shapes.
int ElementKind(const ZYLSpecAttribute* iKey) {
  return iKey->GetType() == tk_list ? iKey->GetListType() : iKey->GetType();
}
// SetOctet and SetBoolean store through the value's SetInteger, so a tk_integer attribute passes
// these tests as well. The reverse does not hold: IsInteger takes tk_integer alone.
bool IsOctetLike(int iKind) { return iKind == tk_integer || iKind == tk_octet; }
bool IsBooleanLike(int iKind) { return iKind == tk_integer || iKind == tk_boolean; }
// Refuses a list position outside 0..size with the platform's list error.
void CheckPosition(const ZYLSpecValRoot* iValue, int iPosition) {
  // Position 0 passes because SetSpecObject uses it to append. With three entries, 0 to 3 are
  // accepted while -1 and 4 go to the error. A value that is not a list is not tested.
  if (iValue->GetType() == tk_list && (iPosition < 0 || iPosition > iValue->GetListSize()))
    ZYLListIndexError(iPosition, iValue->GetListSize());
}
}  // namespace

// ---------------------------------------------------------------------------
// Declaration and keys.
// ---------------------------------------------------------------------------

ZYLSpecAttribute* ZYLSpecObject::AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                              const ZYLUnicodeString& iTypeName, int iQuality, int iAccess) {
  // The lookup is the adopting one: a name declared on a level above counts as already existing,
  // and the caller gets the attribute GetAttribute returns for it instead of a new declaration.
  uint32_t nameKey = 0;
  if (ZYLSpecAttribute* found = GetAttribute(iName, nameKey)) {
    // Attributes are matched on the name key alone, so the full names are compared here to detect
    // two names with one key. The caller then gets the attribute already there, which bears the
    // other name.
    if (found->GetName().Std() != iName.Std()) {
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::AddAttribute, Problem in hash_key use...\n");
      return found;
    }
    // A second declaration changes neither kind, list kind, quality nor access; those arguments
    // are ignored. Only the type name may still change, under the test below.
    ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
    error.TraPrint(1, "Already existing attribute %s on feature : %s \n", iName.ConvertToChar(),
                   GetName().ConvertToChar());
    // A declaration with a type name may specialise the type of the pointed
    // features: to a startup of a kind of the current type.
    if (!iTypeName.IsEmpty()) {
      const ZYLUnicodeString current = found->GetTypeAttr();
      const ZYLSpecObject* typed = find(iTypeName);
      // An attribute without a type takes the new name even when find gives nothing for it. Once
      // it has a type, the new name must lead to a feature that is a kind of the current one, so
      // the type can be narrowed but not moved sideways.
      if (current.IsEmpty() || (typed && typed->IsAKindOf(current.ConvertToChar()))) {
        found->SetTypeAttr(iTypeName);
        error.TraPrint(1, "   Type has been changed from %s into %s \n", current.ConvertToChar(),
                       iTypeName.ConvertToChar());
      } else {
        error.TraPrint(1, "   Type %s has not changed \n", current.ConvertToChar());
      }
    }
    return found;
  }
  switch (iKind) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_string:
    case tk_specobject:
    case tk_component:
    case tk_integer:
    case tk_external:
    case tk_error:
    case tk_any:
      break;
    case tk_list: {
      // A list kind is checked by trying to make an empty list of it. The probe serves no other
      // purpose and is deleted at the end of the case.
      std::unique_ptr<ZYLSpecValRoot> probe(ZYLSpecCreateEmptyValue(tk_list, iListKind));
      if (!probe) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
      break;
    }
    default:
      // Unsupported kinds are refused before an index is taken or an attribute is made, so the
      // declaration leaves nothing behind on this feature.
      ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  }
  // The index among this feature's own values.
  const int index = GetNextIndex();
  // Recorded at once, because GetNextIndex counts from the last index as well as from the
  // attributes present. An index therefore stays used after RemoveAttribute, and a new attribute
  // does not fall on the slots of a removed one.
  SetLastIndex(index);
  auto* attribute = new ZYLSpecAttribute(iName, this, iKind, iListKind, iTypeName, index);
  if (ZYLSpecTraceOn(ZYLSpecChannel::AddAttr))
    ZYLSpecTrace(ZYLSpecChannel::AddAttr)
        .TraPrint(1, "   %%%%   AddAttribute called on %s with %s (size=%u)\n", GetName().ConvertToChar(),
                  iName.ConvertToChar(), static_cast<unsigned>(attribute->GetSizeInBytes()));
  // Quality and access are put on the attribute before its value is made, since
  // UnsetAttributeValue copies the attribute's access and quality into the value.
  attribute->SetDefaultQuality(iQuality);
  // An error value is the feature's own business.
  attribute->SetAccess(iKind == tk_error ? sp_PRIVATE : iAccess);
  // The declaring feature holds an unset value of its own.
  UnsetAttributeValue(attribute);
  _attributes.Append(attribute);
  ChildrenAreDissynchronized(1);
  // GetQuality by key reads the value, not the attribute, so the declared quality has to be
  // written into the stored value too.
  if (ZYLSpecValRoot** slot = SearchLocally(attribute); slot && *slot) (*slot)->SetQuality(iQuality);
  if (HasSubscribers()) {
    auto* notification = new ZYLAttrStructNotification(attribute->GetNotificationHandler());
    Propagate(nullptr, notification);
    notification->Release();
  }
  // The stamps are read on both sides of ChronoTop so that the transaction record carries the
  // pairs from before and after. For a neutral attribute ChronoTop is not called here, and nothing
  // happens between the two reads.
  const int32_t stampBefore = GetUpdateStamp();
  const int32_t timeBefore = GetTimeStamp();
  if (iQuality != sp_NEUTRAL) ChronoTop();
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecAddAttr(this, attribute, stampBefore, GetUpdateStamp(), timeBefore, GetTimeStamp()));
  return attribute;
}

// Puts a model's attribute on this feature's own list, as a copy belonging to this feature or,
// with iCopy 0, as the model itself. Only this list is searched, by name key, and an attribute
// already there is returned unchanged, so repeating the call adds nothing. The list keeps one
// reference: the one a new copy is born with, or the one added to a shared model.
ZYLSpecAttribute* ZYLSpecObject::AddAttribute(ZYLSpecAttribute* iModel, int iCopy) {
  if (!iModel) return nullptr;
  for (ZYLSpecAttribute* a : _attributes) {
    if (a->GetNameKey() != iModel->GetNameKey()) continue;
    if (a->GetName().Std() != iModel->GetName().Std())
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::AddAttribute, Problem in hash_key use...\n");
    return a;
  }
  ZYLSpecAttribute* attribute = iModel;
  if (iCopy)
    attribute = new ZYLSpecAttribute(this, *iModel, 0);
  else
    iModel->AddRef();
  _attributes.Append(attribute);
  ChildrenAreDissynchronized(iModel->GetAccess() != sp_PRIVATE ? 1 : 2);
  return attribute;
}

// This lookup can change the feature. When the attribute is found above, it is normally copied
// onto this feature, and the recursion does the same on each level it climbs through, so a
// declaration two levels up can leave one copy on the middle level and one here. GetAttrKeyPtr is
// the lookup that adopts nothing.
ZYLSpecAttribute* ZYLSpecObject::GetAttribute(uint32_t iNameKey) {
  for (ZYLSpecAttribute* a : _attributes)
    if (a->GetNameKey() == iNameKey) return a;
  // The climb follows LevelAbove and falls back on the startup when there is no such level. A
  // feature that is its own startup ends it; without that test the recursion would call itself for
  // ever.
  ZYLSpecObject* up = LevelAbove();
  if (!up && _startup != this) up = _startup;
  ZYLSpecAttribute* above = up ? up->GetAttribute(iNameKey) : nullptr;
  if (!above) return nullptr;
  // For a feature with a reference, a private attribute is not adopted unless it is a component:
  // the caller gets the attribute of the level above, whose owner is not this feature.
  if (above->GetAccess() == sp_PRIVATE && _reference && above->GetType() != tk_component) return above;
  // Adopted: this feature's own attribute object for it.
  const int pooled = ZYLSpecSwitch(ZYLSpecSwitchId::SpecPool);
  // With the pool switched on, an attribute kept earlier for this feature and name is returned
  // before a new copy is considered.
  if (pooled)
    if (ZYLSpecAttribute* kept = FindInSpecAttrPool(this, above->GetName().ConvertToChar())) return kept;
  ZYLSpecAttribute* adopted = AddAttribute(above, 1);
  if (pooled && adopted) {
    // The extra reference is for the pool, beside the one that belongs to the feature's list.
    adopted->AddRef();
    AddToSpecAttrPool(adopted);
  }
  return adopted;
}

ZYLSpecAttribute* ZYLSpecObject::GetAttribute(const ZYLUnicodeString& iName, uint32_t& oNameKey) {
  oNameKey = NameKey(iName);
  return GetAttribute(oNameKey);
}

// The keys are listed first without changing anything, then each is resolved by GetAttribute,
// which may adopt it. The quality is tested on the resolved attribute and not on the key, since
// the two can be different objects.
void ZYLSpecObject::ListAttributes(ZYLListPtrZYLSpecAttribute& oList, int iQuality) {
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys)
    if (ZYLSpecAttribute* a = GetAttribute(key->GetNameKey()); a && a->GetQuality() == iQuality) oList.Append(a);
}

void ZYLSpecObject::ListAttributesByAccess(ZYLListPtrZYLSpecAttribute& oList, unsigned long iMask) {
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  // Walked from the last key down to 1, the first position of these lists. ListAttrKeys puts the
  // highest level first, so here the keys of the nearest level lead. One common bit between the
  // user access and the mask is enough to be listed.
  for (int i = keys.Size(); i >= 1; --i)
    if (ZYLSpecAttribute* a = GetAttribute(keys[i]->GetNameKey()); a && (a->GetUserAccess() & iMask))
      oList.Append(a);
}

ZYLListPtrZYLSpecAttribute* ZYLSpecObject::ListAttributes() {
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  ZYLListPtrZYLSpecAttribute* list = nullptr;
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecAttribute* a = GetAttribute(key->GetNameKey());
    if (!a) continue;
    // The list is made at the first attribute found, so a feature without attributes answers null
    // and not an empty list. The caller owns what it gets.
    if (!list) list = new ZYLListPtrZYLSpecAttribute;
    list->Append(a);
  }
  return list;
}

// Takes an attribute that already belongs to this feature back onto its list. Nothing else is
// done: no value is made, no stamp moves and no event goes out. An attribute already listed is not
// added twice and gets no second reference.
ZYLSpecAttribute* ZYLSpecObject::AddAttribute(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute || iAttribute->GetOwner() != this) return nullptr;
  if (!_attributes.Locate(iAttribute)) {
    iAttribute->AddRef();
    _attributes.Append(iAttribute);
    // Keeps GetNextIndex clear of the returning index: with a last index of 3 and an attribute at
    // 7, the last index becomes 7 and the next declaration gets 8. A lower index leaves it as it
    // was.
    SetLastIndex(std::max(GetLastIndex(), static_cast<int32_t>(iAttribute->GetIndex())));
  }
  return iAttribute;
}

void ZYLSpecObject::RemoveAttribute(ZYLSpecAttribute* iAttribute, int iNoPropagation) {
  if (!iAttribute || iAttribute->GetOwner() != this) return;
  // Read before the values are dropped, since it is needed only afterwards, to decide whether
  // ChronoTop is called.
  const int quality = iAttribute->GetQuality();
  // With iNoPropagation set, the attribute only leaves the list: values stay in place, and there
  // is no notification, no transaction record and no removal of the attribute itself.
  if (!iNoPropagation) {
    // This feature, then the features made from it, as their levels lead up to it.
    std::vector<ZYLSpecObject*> holders{this};
    // Instance numbers start at 1 and some may have no feature. The holders are all collected
    // before the first value is dropped, because dropping can take components out of the model
    // while the table would still be walked. Only features of this container are considered.
    for (int32_t n = 1; _container && n <= _container->GetInstanceTableSize(); ++n) {
      ZYLSpecObject* f = _container->RetrieveInstanceFromNumber(n);
      if (!f || f == this) continue;
      for (const ZYLSpecObject* up = f->LevelAbove(); up; up = up->LevelAbove())
        if (up == this) {
          holders.push_back(f);
          break;
        }
    }
    // Each value is unset: the components it held leave the model with it.
    for (ZYLSpecObject* holder : holders) holder->DropOwnValue(iAttribute, true, true);
  }
  if (!_attributes.RemoveValue(iAttribute)) return;
  if (iNoPropagation) {
    iAttribute->Release();  // the list's reference
    return;
  }
  if (HasSubscribers()) {
    auto* notification = new ZYLAttrStructNotification(iAttribute->GetNotificationHandler());
    notification->FeedPath(ZYLBaseUnknown_var(this));
    Propagate(nullptr, notification);
    notification->Release();
  }
  const int32_t before = GetUpdateStamp();
  if (quality != sp_NEUTRAL) ChronoTop();
  // Without a transaction nothing refers to the attribute any more and it is physically removed.
  // With one, the record registered here still names it, so only remove is called. The list's
  // reference is given back last because every step before it uses the attribute.
  ZYLSpecTransaction* t = GetCurrentTransaction();
  if (t) t->Register(new ZYLSpecRemoveAttr(this, iAttribute, before, GetUpdateStamp()));
  iAttribute->remove(0, 1);
  if (!t) iAttribute->PhysicalRemove(0);
  iAttribute->Release();  // the list's reference
}

ZYLSpecAttribute* ZYLSpecObject::GetAttrKeyPtr(const ZYLUnicodeString& iName) const {
  return GetAttrKeyPtr(NameKey(iName));
}

// The interface pointer comes from QueryInterface and so carries a reference that the caller must
// release. An unknown name and a key without that interface both give null.
ZYLISpecAttrKey* ZYLSpecObject::GetAttrKey(const char* iName) const {
  ZYLSpecAttribute* key = Key(iName);
  if (!key) return nullptr;
  ZYLISpecAttrKey* itf = nullptr;
  if (FAILED(key->QueryInterface(IID_ZYLISpecAttrKey, reinterpret_cast<void**>(&itf)))) return nullptr;
  return itf;
}

// The reading counterpart of GetAttribute: it climbs the same levels in a loop and returns the
// nearest match without copying it. The attribute returned may therefore belong to a level above
// this feature.
ZYLSpecAttribute* ZYLSpecObject::GetAttrKeyPtr(uint32_t iNameKey) const {
  for (const ZYLSpecObject* level = this; level;) {
    for (ZYLSpecAttribute* a : level->_attributes)
      if (a->GetNameKey() == iNameKey) return a;
    const ZYLSpecObject* up = level->LevelAbove();
    if (!up && level->_startup != level) up = level->_startup;
    level = up;
  }
  return nullptr;
}

void ZYLSpecObject::ListAttrKeys(ZYLListPtrZYLSpecAttribute& oKeys, int iQuality) const {
  // A feature has a handful of keys over its levels: room for them when the
  // first one comes rather than a block per doubling (an update lists them
  // at every feature); none when there is none.
  constexpr int kKeysAtOnce = 8;
  const ZYLSpecObject* up = LevelAbove();
  if (!up && _startup != this) up = _startup;
  // The levels above are listed before this one, so the order runs from the highest level down to
  // this feature. When a name occurs on several levels, the attribute listed is that of the
  // highest, not this feature's own copy.
  if (up) up->ListAttrKeys(oKeys, iQuality);
  for (ZYLSpecAttribute* a : _attributes) {
    // A negative quality lists everything. The filter comes before the test for duplicates: with
    // sp_IN asked, a name that is sp_IN above and something else here is still listed, through the
    // attribute above.
    if (iQuality >= 0 && a->GetQuality() != iQuality) continue;
    bool known = false;
    for (const ZYLSpecAttribute* k : oKeys) known = known || k->GetNameKey() == a->GetNameKey();
    if (known) continue;
    if (oKeys.Size() == 0) oKeys.Reserve(kKeysAtOnce);
    oKeys.Append(a);
  }
}

// ---------------------------------------------------------------------------
// Slots and lookup.
// ---------------------------------------------------------------------------

ZYLSpecValRoot** ZYLSpecObject::SearchLocally(const ZYLSpecAttribute* iKey) const {
  if (!iKey) return nullptr;
  // Values are stored under the value key, so that attributes of one name adopted on different
  // levels lead to the same owner and index.
  iKey = iKey->GetValueKey();
  // One array per declaring owner, with the attribute's index choosing the slot in it. The answer
  // has two empty forms, a null slot and a slot that holds null, which is why callers test both
  // before they use a value.
  for (const ZYLSpecValArray& a : _arrays)
    if (a.GetOwner() == iKey->GetOwner()) return const_cast<ZYLSpecValArray&>(a).Slot(iKey->GetIndex());
  return nullptr;
}

void ZYLSpecObject::PrefetchOwnValue(const ZYLSpecAttribute* iKey, int iStep) const {
  // Each step asks for memory that the next one reads: the arrays, the slot, the value, then its
  // contents. The gain comes from running one step over several features before going on to the
  // next, so that the data has time to arrive. Other step numbers prefetch nothing.
  constexpr int kArrays = 1;
  constexpr int kSlot = 2;
  constexpr int kValue = 3;
  constexpr int kContents = 4;
  // A value object's header and its list lie within its first two lines.
  constexpr size_t kValueBytes = 64;
  if (!iKey || _arrays.empty()) return;
  // This step must stop here: SearchLocally reads the arrays, which are only now being fetched.
  if (iStep == kArrays) {
    __builtin_prefetch(_arrays.data());
    return;
  }
  ZYLSpecValRoot* const* slot = SearchLocally(iKey);
  if (!slot) return;
  if (iStep == kSlot) {
    __builtin_prefetch(slot);
    return;
  }
  const ZYLSpecValRoot* value = *slot;
  if (!value) return;
  if (iStep == kValue) {
    __builtin_prefetch(value);
    __builtin_prefetch(reinterpret_cast<const char*>(value) + kValueBytes);
  } else if (iStep == kContents) {
    value->PrefetchContents();
  }
}

ZYLSpecValRoot** ZYLSpecObject::CreateValRoot(const ZYLSpecAttribute* iKey) {
  if (iKey) iKey = iKey->GetValueKey();
  // Indexes start at 1, so a lower one has no slot.
  if (!iKey || iKey->GetIndex() < 1) return nullptr;
  ZYLSpecValArray* array = nullptr;
  for (ZYLSpecValArray& a : _arrays)
    if (a.GetOwner() == iKey->GetOwner()) array = &a;
  // emplace_back may move the array objects already held, so pointers to them taken before this
  // call must not be used after it. The slot returned may be empty: this method makes room for a
  // value and not the value.
  if (!array) array = &_arrays.emplace_back(iKey->GetOwner());
  array->Grow(iKey->GetIndex());
  return array->Slot(iKey->GetIndex());
}

// Null means that this feature has no value of its own, whatever it may inherit; GetValRoot gives
// the value that applies.
ZYLSpecValRoot* ZYLSpecObject::GetOwnValRoot(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot** slot = SearchLocally(iKey);
  return slot ? *slot : nullptr;
}

// Gives the value that applies to this feature, which is that of the nearest level holding one. An
// empty slot lets the climb go on, while a value object that is merely unset ends it and hides the
// values above. The result may belong to another feature, told by oOwner, so it must not be
// written to: each feature that inherits it would see the change.
ZYLSpecValRoot* ZYLSpecObject::GetValRoot(const ZYLSpecAttribute* iKey, ZYLSpecObject** oOwner) const {
  if (oOwner) *oOwner = nullptr;
  if (!iKey) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "WNG : ZYLSpecObject : Key is NULL in object %s\n", GetName().ConvertToChar());
    return nullptr;
  }
  // The key itself first, level by level (keys of one name share their
  // origin's slots, so this is where values nearly always are).
  for (const ZYLSpecObject* level = this; level; level = level->LevelAbove()) {
    ZYLSpecValRoot** slot = level->SearchLocally(iKey);
    if (slot && *slot) {
      if (oOwner) *oOwner = const_cast<ZYLSpecObject*>(level);
      return *slot;
    }
  }
  // Else each level is searched with any key it knows for the name; the key
  // found on one level serves the levels above.
  const ZYLSpecAttribute* key = iKey;
  for (const ZYLSpecObject* level = this; level; level = level->LevelAbove()) {
    int found = 0;
    ZYLSpecValRoot** slot = level->SearchAnyKey(key, found);
    if (slot && *slot) {
      if (oOwner) *oOwner = const_cast<ZYLSpecObject*>(level);
      return *slot;
    }
  }
  return nullptr;
}

// Only a list of any elements is told its feature and key; values of other kinds pass through
// untouched.
void ZYLSpecObject::BindToAttribute(ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iKey) {
  if (auto* any = dynamic_cast<ZYLSpecValListAny*>(iValue); any && iKey) any->SetOwner(this, iKey->GetNameKey());
}

ZYLSpecValRoot* ZYLSpecObject::GetOwnValRootCopied(ZYLSpecAttribute* iKey) {
  // Serves callers that need a value on this feature to hang something on, such as pointing
  // entries. Nothing is recorded or stamped, since a copy reads the same as the value inherited
  // until now. For components the inherited value itself comes back, so the result is not always
  // this feature's own.
  if (ZYLSpecValRoot* own = GetOwnValRoot(iKey)) return own;
  ZYLSpecObject* up = LevelAbove();
  ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr;
  if (!inherited || inherited->IsComponent()) return inherited;
  ZYLSpecValRoot* copy = inherited->Copy();
  *CreateValRoot(iKey) = copy;
  // The copy names the same features as the original, and they must now count this feature among
  // those that point to them.
  LinkValue(copy, iKey);
  return copy;
}

// ---------------------------------------------------------------------------
// Writing.
// ---------------------------------------------------------------------------

void ZYLSpecObject::RegisterChange(ZYLSpecAttribute* iKey, const ZYLSpecValRoot* iOld) {
  // Has to run before the value is touched, as the record is made from its present state. A null
  // old value stands for a feature that had none of its own.
  if (ZYLSpecTransaction* t = GetCurrentTransaction()) t->Register(ZYLSpecModChgVal::Make(this, iKey, iOld));
}

ZYLSpecValRoot** ZYLSpecObject::WriteSlot(const ZYLSpecAttribute* iKey) {
  if (!iKey) return nullptr;
  int found = 0;
  const ZYLSpecAttribute* key = iKey;
  // A value stored under another key of the same name is written where it is; a second one under
  // this key would compete with it in later lookups.
  ZYLSpecValRoot** slot = SearchAnyKey(key, found);
  if (!found) {
    // Only traced: the slot is made even when no level knows the name.
    if (!GetAttrKeyPtr(iKey->GetNameKey()))
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, "#WARNING#ZYLSpecObject::GetValRootRef# Creating an unherited valroot %s/%s !!!\n",
                    GetName().ConvertToChar(), iKey->GetName().ConvertToChar());
    slot = CreateValRoot(key);
  }
  PlugGhost();
  // With "SPECRIGHTS", a value whose write right is cleared is not written.
  if (slot && *slot && !(*slot)->GetWriteAccess() && ZYLSpecSwitch(ZYLSpecSwitchId::SpecRights)) return nullptr;
  return slot;
}

// First half of a write: finds the slot, records the old state and makes sure the feature has a
// value of its own, by copying the inherited one or else by iMake. The caller then changes the
// value and must end with ValueModified. iAccepts is asked only when the feature has no value yet;
// an existing one is returned without a kind test.
template <class Accepts, class Make>
ZYLSpecValRoot* ZYLSpecObject::PrepareWrite(ZYLSpecAttribute* iKey, Accepts iAccepts, Make iMake, bool iRecord) {
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  // Recorded before any copy is made, so that a first write is remembered as having had no own
  // value and undoing it can let the inherited one show again.
  if (iRecord) RegisterChange(iKey, *slot);
  if (*slot) return *slot;
  if (!iAccepts(iKey)) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  ZYLSpecObject* up = LevelAbove();
  ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr;
  // Components are never shared: a feature that writes them starts empty.
  ZYLSpecValRoot* value = inherited && !inherited->IsComponent() ? inherited->Copy() : iMake(iKey);
  if (!value) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  *slot = value;
  BindToAttribute(value, iKey);
  LinkValue(value, iKey);
  return value;
}

void ZYLSpecObject::ValueModified(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLSpecObject* iPointed) {
  if (!iValue) return;
  // Second half of a write. The stamps and the impact are dealt with in every case; only the
  // notification below depends on there being subscribers.
  ChronoTop();
  iValue->StampModification();
  NotifyImpact(iValue, iKey, UpdateEvent());
  if (!HasSubscribers()) return;
  // The notification names the attribute key, the feature in its path.
  // With "SPECNOATT" the attribute this feature finds under the key's name.
  ZYLSpecAttribute* named = iKey;
  if (iKey && ZYLSpecSwitch(ZYLSpecSwitchId::SpecNoAtt)) named = GetAttrKeyPtr(iKey->GetNameKey());
  // About the pointed object when one is given (the key, then the feature,
  // in its path), else about the key, else about the feature.
  ZYLBaseUnknown_var about = iPointed ? iPointed->GetNotificationHandler()
                                      : (named ? named->GetNotificationHandler() : GetNotificationHandler());
  auto* notification = new ZYLAttrValNotification(about);
  if (iPointed && named) notification->FeedPath(named->GetNotificationHandler());
  if (iPointed || !named) notification->FeedPath(ZYLBaseUnknown_var(this));
  Propagate(ZYLAttrValNotification::ClassName(), notification);
  // Gives back the creator's reference once the notification has gone round.
  notification->Release();
}

namespace {
// Tests handed to WriteValue as plain function pointers. They receive the element kind, so IsReal
// lets through a list of reals as well as a single one.
bool IsError(int iKind) { return iKind == tk_error; }
bool IsReal(int iKind) { return iKind == tk_real; }
bool IsInteger(int iKind) { return iKind == tk_integer; }
bool IsString(int iKind) { return iKind == tk_string; }
}  // namespace

// The shared path of the simple setters: PrepareWrite, then iSet on the own value, then
// ValueModified. A nonzero iAttributeQuality gives a newly made value the attribute's quality,
// while a copy of an inherited value keeps the quality it had. With a null key or a refused slot
// the write is dropped without an error.
template <class Set>
void ZYLSpecObject::WriteValue(ZYLSpecAttribute* iKey, bool (*iAccepts)(int), int iAttributeQuality, Set iSet,
                               bool iRecord) {
  if (!iKey) return;
  ZYLSpecValRoot* v = PrepareWrite(
      iKey, [iAccepts](const ZYLSpecAttribute* k) { return iAccepts(ElementKind(k)); },
      [iAttributeQuality](const ZYLSpecAttribute* k) {
        ZYLSpecValRoot* made = ZYLSpecCreateEmptyValue(k->GetType(), k->GetListType());
        if (made && iAttributeQuality) made->SetQuality(k->GetQuality());
        return made;
      },
      iRecord);
  if (!v) return;
  iSet(v);
  ValueModified(v, iKey);
}

// A single external value is never cloned from the level above: the
// feature gets a new one of its own (it owns what it points to); a list of
// externals is cloned when inherited. New values take the attribute's quality.
ZYLSpecValRoot* ZYLSpecObject::PrepareExternalWrite(ZYLSpecAttribute* iKey, const char* iWhat, bool iRecord) {
  if (!iKey) return nullptr;
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  if (iRecord) RegisterChange(iKey, *slot);
  if (*slot) return *slot;
  if (ElementKind(iKey) != tk_external) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  ZYLSpecValRoot* value = nullptr;
  if (iKey->GetType() == tk_list) {
    ZYLSpecObject* up = LevelAbove();
    if (ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr) {
      // The clone's externals name from this feature's document.
      auto* externals = dynamic_cast<ZYLSpecValListExternal*>(inherited);
      // A list that is not of the external list class has no CopyFor and is copied in the ordinary
      // way.
      value = externals ? externals->CopyFor(this) : inherited->Copy();
    }
    if (!value) {
      ZYLSpecTrace(ZYLSpecChannel::Archi)
          .TraPrint(1, " %s : new liste sans copy pour %s : ANORMAL\n", iWhat, iKey->GetName().ConvertToChar());
      value = new ZYLSpecValListExternal(this);
      value->SetQuality(iKey->GetDefaultQuality());
    }
  }
  // The list branch has always produced a value by now, so this serves the single external.
  if (!value) {
    value = ZYLSpecCreateEmptyValue(iKey->GetType(), iKey->GetListType());
    if (!value) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
    value->SetQuality(iKey->GetDefaultQuality());
  }
  *slot = value;
  return value;
}

void ZYLSpecObject::SaveWithDocumentOf(ZYLBaseUnknown* iObject, int iDocToSave) {
  // The object may be the feature itself or something that leads to one through its interface. If
  // neither works, the overload gets null: no document is marked, but the option is still stored.
  ZYLSpecObject* pointed = dynamic_cast<ZYLSpecObject*>(iObject);
  if (!pointed && iObject) {
    ZYLISpecObject_var feature(iObject);
    pointed = feature ? feature->GetSpecObject() : nullptr;
  }
  SaveWithDocumentOf(pointed, iDocToSave);
}

void ZYLSpecObject::SaveWithDocumentOf(ZYLSpecObject* iObject, int iDocToSave) {
  // The pointed document is marked only when both documents are known and differ. A nonzero
  // ActiveLinkCount skips the marking but not the option stored below, of which the two low bits
  // are kept: 5 is stored as 1.
  if (!ActiveLinkCount && iDocToSave && iObject) {
    ZYLDocument* mine = _container ? _container->GetDocument() : nullptr;
    ZYLFeatContainer* theirs = iObject->GetFeatContainer();
    ZYLDocument* pointed = theirs ? theirs->GetDocument() : nullptr;
    if (mine && pointed && mine != pointed) mine->SetDocumentToSave(pointed);
  }
  _docToSave = static_cast<uint8_t>(iDocToSave & 3);
}

void ZYLSpecObject::SetExternalObject(ZYLSpecAttribute* iKey, ZYLBaseUnknown* iObject, int iPosition,
                                      int iDocToSave) {
  if (iObject && iDocToSave) SaveWithDocumentOf(iObject, iDocToSave);
  // A null object leaves the value as it is and does not unset it.
  if (!iObject) return;
  ZYLSpecValRoot* v = PrepareExternalWrite(iKey, "SetExternalObject", true);
  if (!v) return;
  // Set at each write and not only for a new value, so that a single external already in place
  // also names this feature as its owner.
  if (auto* external = dynamic_cast<ZYLSpecValExternal*>(v)) external->SetOwner(this);
  v->SetExternalObject(iObject, iPosition);
  ValueModified(v, iKey);
}

void ZYLSpecObject::SetExternalObjectName(ZYLSpecAttribute* iKey, const _SEQUENCE_octet& iName, int iPosition) {
  if (!iName.length()) return;
  // No undo record for a name.
  ZYLSpecValRoot* v = PrepareExternalWrite(iKey, "SetExternalObjectName", false);
  if (!v) return;
  if (auto* external = dynamic_cast<ZYLSpecValExternal*>(v)) external->SetOwner(this);
  v->SetExternalObjectName(iName, iPosition);
  ValueModified(v, iKey);
}

ZYLBaseUnknown_var ZYLSpecObject::GetExternalObject(const ZYLSpecAttribute* iKey, int iFlavour, int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  if (!v) return ZYLBaseUnknown_var();
  try {
    return v->GetExternalObject(iFlavour, iPosition);
  } catch (ZYLErrorException& e) {
    // An object that cannot be bound reads as none; other errors go on.
    if (e.Peek() && e.Peek()->IsAKindOf("ZYLLinkSolveError")) return ZYLBaseUnknown_var();
    throw;
  }
}

_SEQUENCE_octet ZYLSpecObject::GetExternalObjectName(const ZYLSpecAttribute* iKey, int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetExternalObjectName(iPosition) : _SEQUENCE_octet();
}

void ZYLSpecObject::ResetExternal(ZYLSpecAttribute* iKey, int iPosition) {
  // Acts on the feature's own value only. An inherited external is left alone, and there is no
  // undo record, stamp or event.
  if (ZYLSpecValRoot* v = GetOwnValRoot(iKey)) v->ResetExternal(iPosition);
}

void ZYLSpecObject::SetError(ZYLSpecAttribute* iKey, ZYLError* iError) {
  // No undo record for an error.
  WriteValue(iKey, IsError, 0, [&](ZYLSpecValRoot* v) { v->SetError(iError); }, false);
}

ZYLError* ZYLSpecObject::GetError(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetError() : nullptr;
}

void ZYLSpecObject::SetDouble(ZYLSpecAttribute* iKey, double iValue, int iPosition) {
  // The 0 leaves a newly made value with the quality it was created with; SetBoolean, SetOctet and
  // SetString pass 1 and take the attribute's.
  WriteValue(iKey, IsReal, 0, [&](ZYLSpecValRoot* v) { v->SetDouble(iValue, iPosition); });
}

void ZYLSpecObject::SetInteger(ZYLSpecAttribute* iKey, int iValue, int iPosition) {
  WriteValue(iKey, IsInteger, 0, [&](ZYLSpecValRoot* v) { v->SetInteger(iValue, iPosition); });
}

void ZYLSpecObject::SetBoolean(ZYLSpecAttribute* iKey, unsigned char iValue, int iPosition) {
  WriteValue(iKey, IsBooleanLike, 1, [&](ZYLSpecValRoot* v) { v->SetInteger(iValue & 0xFF, iPosition); });
}

void ZYLSpecObject::SetOctet(ZYLSpecAttribute* iKey, unsigned char iValue, int iPosition) {
  WriteValue(iKey, IsOctetLike, 1, [&](ZYLSpecValRoot* v) { v->SetInteger(iValue & 0xFF, iPosition); });
}

unsigned char ZYLSpecObject::GetOctet(const ZYLSpecAttribute* iKey, int iPosition) const {
  // Only the low byte is kept, as when writing. Since integer attributes can be read this way too,
  // an integer of 300 gives 44.
  return static_cast<unsigned char>(GetInteger(iKey, iPosition) & 0xFF);
}

void ZYLSpecObject::SetString(ZYLSpecAttribute* iKey, const ZYLUnicodeString& iValue, int iPosition) {
  WriteValue(iKey, IsString, 1, [&](ZYLSpecValRoot* v) { v->SetString(iValue, iPosition); });
}

namespace {
// Feature and component values pass, and so do lists of any elements, which may hold features
// among other things.
bool AcceptsObjects(const ZYLSpecAttribute* iKey) { return iKey->HoldsObjects() || ElementKind(iKey) == tk_any; }
ZYLSpecValRoot* MakeObjectValue(const ZYLSpecAttribute* iKey) {
  ZYLSpecValRoot* made = ZYLSpecCreateEmptyValue(iKey->GetType(), iKey->GetListType());
  if (made) made->SetQuality(iKey->GetQuality());
  return made;
}
}  // namespace

void ZYLSpecObject::SetSpecObject(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iPosition, int iRelative,
                                  int iDocToSave) {
  if (iObject && iDocToSave) SaveWithDocumentOf(iObject, iDocToSave);
  if (!iKey) return;
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return;
  const int kind = iKey->GetType();
  const int element = iKey->GetListType();
  const bool list = kind == tk_list;
  // Tested on every call, unlike in PrepareWrite, and before RegisterChange, so that a refused
  // kind leaves no undo record.
  if (!(kind == tk_specobject || kind == tk_component ||
        (list && (element == tk_specobject || element == tk_component || element == tk_any))))
    ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  // Components are held, not found: a relative is for feature values.
  if (iRelative && iKey->IsComponent()) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  // An object appended to a plain list the feature owns is recorded as an
  // append, not as a copy of the list.
  auto* plain = list && !iPosition && !iRelative && *slot ? dynamic_cast<ZYLSpecValListObject*>(*slot) : nullptr;
  // The short record suits only an entry that TakeBackAppended can find again by its object: a
  // loaded, live feature of this container in a list that neither holds components nor keeps
  // holes. Any other write records the whole old value. The stamp is taken now because
  // ValueModified will change it.
  if (plain && !plain->IsComponent() && !plain->GetKeepHoles() && iObject && iObject->IsLoaded() &&
      !iObject->IsNull() && iObject->GetFeatContainer() == GetFeatContainer()) {
    if (ZYLSpecTransaction* t = GetCurrentTransaction())
      t->Register(new ZYLSpecAppendEntry(this, iKey, iObject, plain->GetStamp()));
  } else {
    RegisterChange(iKey, *slot);
  }
  if (!*slot) {
    ZYLSpecObject* up = LevelAbove();
    ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr;
    if (inherited && !inherited->IsComponent()) {
      *slot = inherited->Copy();
      LinkValue(*slot, iKey);
    } else {
      ZYLSpecValRoot* made = ZYLSpecCreateEmptyValue(kind, element);
      if (!made) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
      // When the level above holds components, the new value starts empty but keeps the access and
      // quality of the inherited one; with nothing above, both come from the attribute.
      made->SetAccess(inherited ? inherited->GetAccess() : iKey->GetAccess());
      made->SetQuality(inherited ? inherited->GetQuality() : iKey->GetQuality());
      BindToAttribute(made, iKey);
      *slot = made;
    }
  }
  ZYLSpecValRoot* v = *slot;
  // Checked once the own value exists, because a copied list brings its own range: a copy with
  // three entries accepts 0 to 3, a new empty list only 0.
  CheckPosition(v, iPosition);
  const bool component = v->IsComponent() != 0;
  // The coming object is linked before the old entry is let go. If the same object is set at its
  // own position, it has two links for a moment and UnlinkEntry takes one back; in the other order
  // it would drop to none in between.
  if (iObject && iObject->IsLoaded() && !iObject->IsNull())
    iObject->AddInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
  // Only the entry replaced is let go.
  ZYLSpecObject* dropped = nullptr;
  // A single value replaces its entry 1. A list replaces an entry only for a nonzero position it
  // already has: with three entries, position 2 lets go of entry 2, while position 0 appends and
  // lets go of none.
  if ((!list || iPosition != 0) && v->GetElementCount() >= (list ? iPosition : 1) && (list || iPosition >= 0))
    dropped = UnlinkEntry(v, iKey, list ? iPosition : 1, iObject);
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " SetSpecObject : %s -> %s via %s [%d] %s\n", GetName().ConvertToChar(),
                iObject ? iObject->GetName().ConvertToChar() : "()", iKey->GetName().ConvertToChar(), iPosition,
                component ? " tk_compo" : "");
  // A component has one father, so a feature that has one is refused. This feature's root father
  // is refused as well, since holding it would close the father chain into a loop.
  if (component && iObject && (iObject->HasAFather() || GetRootFather() == iObject)) {
    RemoveDroppedComponent(dropped, 0);
    ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::MultiFatherForbiden));
  }
  if (iObject && iObject->IsNull()) {
    // A removed feature is not stored.
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "SPEC-ERRROR SetSpecObject :  %s/%s -> %s (DELETED!!) \n", GetName().ConvertToChar(),
                  iKey->GetName().ConvertToChar(), iObject->GetName().ConvertToChar());
    RemoveDroppedComponent(dropped, 0);
    return;
  }
  ZYLSpecRelative* relative = iRelative && iObject ? new ZYLSpecRelative(this, iObject) : nullptr;
  v->SetSpecObject(iObject, nullptr, iPosition, relative);
  if (relative) {
    relative->Release();  // the value holds it
    // Found once for this feature, so that it follows the object from now on.
    relative->GetSpecObject(this, iKey->GetNameKey());
  }
  if (component && iObject) iObject->SetFather(this);
  // The component let go leaves the model once the value no longer holds it.
  RemoveDroppedComponent(dropped, 0);
  ValueModified(v, iKey, iObject);
}

namespace {
// The restored list reads as written at ioStamp; ioStamp takes the other.
void ExchangeStamp(ZYLSpecValRoot* iValue, int32_t& ioStamp) {
  // Swapped and not just set, so that one variable serves both directions: if the list is stamped
  // 12 and ioStamp is 9, the list becomes 9 and ioStamp keeps 12 for the opposite call.
  const int32_t leaving = iValue->GetStamp();
  iValue->SetStamp(ioStamp);
  ioStamp = leaving;
}
}  // namespace

void ZYLSpecObject::TakeBackAppended(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int32_t& ioStamp) {
  ZYLSpecValRoot* v = iKey ? GetOwnValRoot(iKey) : nullptr;
  if (!v || !iObject) return;
  // Searched from the end, because the append put its entry last, and stopped at the first match.
  // From A, B, A the third entry goes and the first A stays. Entries that refer to an attribute
  // are not the ones sought.
  for (int i = v->GetListSize(); i >= 1; --i) {
    ZYLSpecAttribute* referred = nullptr;
    if (v->GetSpecObject(i, &referred) != iObject || referred) continue;
    // Unlinked first, as UnlinkEntry reads the entry at this position.
    UnlinkEntry(v, iKey, i, nullptr);
    v->RemovePosition(i);
    break;
  }
  // ValueModified is not used here: its StampModification would overwrite the stamp that is being
  // put back. The impact is still notified, so dependents learn of the change.
  ChronoTop();
  ExchangeStamp(v, ioStamp);
  v->SetUpToDateBit(1);
  NotifyImpact(v, iKey, UpdateEvent());
}

void ZYLSpecObject::PutBackAppended(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int32_t& ioStamp) {
  ZYLSpecValRoot* v = iKey ? GetOwnValRoot(iKey) : nullptr;
  // A feature removed in the meantime is not put back into the list.
  if (!v || !iObject || iObject->IsNull()) return;
  // The same link that SetSpecObject makes for an appended entry, followed by a store at position
  // 0, which appends.
  if (iObject->IsLoaded()) iObject->AddInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
  v->SetSpecObject(iObject, nullptr, 0, nullptr);
  ChronoTop();
  ExchangeStamp(v, ioStamp);
  v->SetUpToDateBit(1);
  NotifyImpact(v, iKey, UpdateEvent());
}

void ZYLSpecObject::SetSpecAttribute(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute,
                                     int iPosition) {
  if (!iKey || !iObject || !iAttribute) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ERROR#ZYLSpecObject::SetSpecAttribute# obj[%s] : NULL inputs !", GetName().ConvertToChar());
    return;
  }
  if (iKey->IsComponent()) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  ZYLSpecValRoot* v = PrepareWrite(iKey, AcceptsObjects, [this](const ZYLSpecAttribute* k) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1,
                  k->GetType() == tk_list ? " SetSpecAttribute : new lst sans copy pour %s,%s : ANORMAL\n"
                                          : " SetSpecAttribute : new obj sans copy pour %s,%s\n",
                  GetName().ConvertToChar(), k->GetName().ConvertToChar());
    return MakeObjectValue(k);
  });
  if (!v) return;
  // The links of the whole value are undone while it still has its old entries, then made again
  // from the new ones. An entry may change from naming a feature to naming an attribute, and the
  // two are linked in different ways. In a list of five, all five are relinked.
  UnlinkValue(v, iKey);
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " SetSpecAttr : %s -> (%s,%s) via %s [%d] \n", GetName().ConvertToChar(),
                iObject->GetName().ConvertToChar(), iAttribute->GetName().ConvertToChar(),
                iKey->GetName().ConvertToChar(), iPosition);
  v->SetSpecObject(iObject, iAttribute, iPosition);
  LinkValue(v, iKey);
  ValueModified(v, iKey);
}

ZYLSpecObject* ZYLSpecObject::UnlinkEntry(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, int iPosition,
                                          ZYLSpecObject* iComing) {
  // Undoes what one entry implies on the feature it names, while the entry itself stays in the
  // value for the caller to remove or overwrite. The result is a component that has just lost this
  // feature as father, which the caller may pass to RemoveDroppedComponent once the value no
  // longer holds it; otherwise it is null.
  if (!iValue || !iValue->RefersToFeatures()) return nullptr;
  ZYLSpecAttribute* attribute = nullptr;
  ZYLSpecObject* object = iValue->GetSpecObject(iPosition, &attribute);
  if (!object) return nullptr;
  if (object == iComing) {
    // The same feature set again keeps its entry: the pair its setting
    // took for the entry is one too many.
    if (!attribute && object->IsLoaded() && !object->IsNull())
      object->RemoveInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
    return nullptr;
  }
  // A reference to an attribute is noted on the value it points to and not by an inverse link, so
  // only the pointing entry is taken away.
  if (attribute) {
    if (ZYLSpecValRoot* pointed = object->GetOwnValRoot(attribute)) pointed->RemovePointing(this, iKey);
    return nullptr;
  }
  object->RemoveInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
  // A component that has another father is not this feature's to take out of the model.
  if (!iValue->IsComponent() || object->GetFatherObject() != this) return nullptr;
  object->SetFather(nullptr);
  return object;
}

void ZYLSpecObject::RemoveDroppedComponent(ZYLSpecObject* iComponent, int iOnClose) {
  // A component already removed or not loaded needs no further removal.
  if (!iComponent || iComponent->IsNull() || !iComponent->IsLoaded()) return;
  if (iOnClose) {
    iComponent->remove(1);
    return;
  }
  // Removal goes through this feature's interface when both features offer one, so that its own
  // Remove gets to run; the direct call is the fallback.
  ZYLISpecObject_var me(this);
  ZYLISpecObject_var component(iComponent);
  if (me && component)
    me->Remove(component.Get());
  else
    iComponent->remove();
}

// Only the entry removed is let go: the entries after it keep their links
// (and their fathers), so that whatever follows them only sees them move.
ZYLSpecValRoot* ZYLSpecObject::OwnListForChange(ZYLSpecAttribute* iKey, bool iCopyComponents) {
  ZYLSpecValRoot** slot = iKey ? WriteSlot(iKey) : nullptr;
  if (!slot) return nullptr;
  // Registered even when no list results in the end. No list is made from nothing: without an own
  // or inherited list the answer is null, and so it is for a value that is not a list.
  RegisterChange(iKey, *slot);
  if (!*slot) {
    ZYLSpecObject* up = LevelAbove();
    ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr;
    if (inherited && (iCopyComponents || !inherited->IsComponent())) {
      *slot = inherited->Copy();
      LinkValue(*slot, iKey);
    }
  }
  return *slot && (*slot)->GetType() == tk_list ? *slot : nullptr;
}

void ZYLSpecObject::RemovePosition(ZYLSpecAttribute* iKey, int iPosition) {
  // An inherited list is copied first, unless it holds components.
  ZYLSpecValRoot* v = OwnListForChange(iKey, false);
  // A position outside 1..size is ignored without an error, although an inherited list has been
  // copied by then.
  if (!v || iPosition < 1 || iPosition > v->GetListSize()) return;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " RemovePosition N: %s  (%d) via %s  %s\n", GetName().ConvertToChar(), iPosition,
                iKey->GetName().ConvertToChar(), v->IsComponent() ? "(tk_compo)" : "");
  // An entry that refers to an attribute keeps its pointing entry.
  ZYLSpecAttribute* referred = nullptr;
  if (v->RefersToFeatures()) v->GetSpecObject(iPosition, &referred);
  ZYLSpecObject* dropped = referred ? nullptr : UnlinkEntry(v, iKey, iPosition);
  v->RemovePosition(iPosition);
  RemoveDroppedComponent(dropped, 0);
  ValueModified(v, iKey);
}

void ZYLSpecObject::RemoveAll(ZYLSpecAttribute* iKey) {
  // The value that applies is looked at first, so that nothing is made on this feature when there
  // is no list to empty.
  ZYLSpecValRoot* v = GetValRoot(iKey);
  if (!v || v->GetType() != tk_list) return;
  // Inherited components belong to the level above and cannot be emptied from here.
  if (!GetOwnValRoot(iKey) && v->IsComponent()) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, " ERROR RemoveAll on component not locally copied for %s/%s\n", GetName().ConvertToChar(),
                  iKey->GetName().ConvertToChar());
    return;
  }
  // An inherited ordinary list is copied and then emptied. The empty list left on this feature
  // hides the one above, which keeps its entries.
  v = PrepareWrite(iKey, AcceptsObjects, MakeObjectValue);
  if (!v) return;
  std::vector<ZYLSpecObject*> dropped;
  for (int i = 1; i <= v->GetElementCount(); ++i)
    if (ZYLSpecObject* c = UnlinkEntry(v, iKey, i)) dropped.push_back(c);
  // From the end down, so that the positions still to be removed do not shift. All entries were
  // unlinked before, while each could still be read at its place.
  for (int i = v->GetListSize(); i >= 1; --i) v->RemovePosition(i);
  for (ZYLSpecObject* c : dropped) RemoveDroppedComponent(c, 0);
  ValueModified(v, iKey);
}

void ZYLSpecObject::RemoveSpecObject(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iRemoveComponents) {
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return;
  ZYLSpecValRoot* v = *slot;
  // Works on the feature's own value only; unlike RemovePosition, it does not copy an inherited
  // list.
  if (!v) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, " ERROR RemoveSpecObject : not locally modified for %s/%s\n", GetName().ConvertToChar(),
                  iKey->GetName().ConvertToChar());
    return;
  }
  const int position = iObject ? v->GetPosition(iObject) : 0;
  // Tested before RegisterChange, so that an object that is not in the value leaves no undo
  // record.
  if (position < 1) return;
  RegisterChange(iKey, v);
  const bool component = v->IsComponent() != 0;
  UnlinkEntry(v, iKey, position);
  v->RemovePosition(position);
  // With iRemoveComponents 0 the component leaves the value and loses its father but stays in the
  // model.
  if (component && iRemoveComponents) RemoveDroppedComponent(iObject, 0);
  ValueModified(v, iKey);
}

ZYLSpecAttribute* ZYLSpecObject::GetSpecAttributeAt(const ZYLSpecAttribute* iKey, int iPosition,
                                                    ZYLSpecObject** oObject) const {
  if (oObject) *oObject = nullptr;
  ZYLSpecValRoot* v = GetValRoot(iKey);
  if (!v || !v->RefersToFeatures()) return nullptr;
  // Zero and negative positions read as 1, so a single reference can be asked for without a
  // position. Null is returned for an entry that names a feature alone, and oObject then stays
  // null.
  const int position = iPosition > 0 ? iPosition : 1;
  if (position > v->GetElementCount()) return nullptr;
  ZYLSpecAttribute* attribute = nullptr;
  ZYLSpecObject* object = v->GetSpecObject(position, &attribute);
  if (!attribute) return nullptr;
  if (oObject) *oObject = object;
  return attribute;
}

ZYLSpecAttribute* ZYLSpecObject::GetFinalSpecAttribute(const ZYLSpecAttribute* iKey, ZYLSpecObject** oObject) const {
  if (oObject) *oObject = nullptr;
  const ZYLSpecObject* feature = this;
  const ZYLSpecAttribute* key = iKey;
  // A chain of references ends at an attribute that refers to none; a chain
  // that comes back on itself ends where it closes.
  for (int guard = 0; key && guard < 10000; ++guard) {
    ZYLSpecObject* next = nullptr;
    // Follows the first entry of each value. When that refers to no attribute, the present feature
    // and key are the answer, so a key that refers to nothing gives back itself and this feature.
    ZYLSpecAttribute* referred = feature->GetSpecAttributeAt(key, 0, &next);
    if (!referred) break;
    if (!next) {
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " ?? GetFinalSpecAttribute incoherence \n");
      return nullptr;
    }
    feature = next;
    key = referred;
  }
  if (oObject) *oObject = const_cast<ZYLSpecObject*>(feature);
  return const_cast<ZYLSpecAttribute*>(key);
}

int ZYLSpecObject::TestFinalAttributeValue(const ZYLSpecAttribute* iKey) const {
  ZYLSpecObject* feature = nullptr;
  ZYLSpecAttribute* key = GetFinalSpecAttribute(iKey, &feature);
  return key && feature ? feature->TestAttributeValue(key) : 0;
}

ZYLSpecObject* ZYLSpecObject::GetSpecObjectPtr(const ZYLSpecAttribute* iKey, int iPosition) const {
  // Takes the entry straight from the value, without the resolving of relatives that GetSpecObject
  // does.
  ZYLSpecValRoot* v = iKey && iKey->IsComponent() ? ComponentValueToRead(iKey) : GetValRoot(iKey);
  return v ? v->GetSpecObject(iPosition) : nullptr;
}

void ZYLSpecObject::ListSpecObjectsPtr(ZYLListPtrZYLSpecObject& oList, const ZYLSpecAttribute* iKey) const {
  const int size = GetListSize(iKey);
  // An empty list gets one block for all the entries: a list of thousands
  // grown by doubling frees blocks large enough to set the allocator
  // merging its small free blocks. (A list being added to keeps growing by
  // doubling: room made to measure on every call would be copied each time.)
  if (oList.Size() == 0) oList.Reserve(size);
  // Positions that give no feature are skipped, so the result can be shorter than the size, and
  // its positions need not match those in the value.
  for (int i = 1; i <= size; ++i)
    if (ZYLSpecObject* object = GetSpecObject(iKey, i)) oList.Append(object);
}

ZYLSpecValRoot* ZYLSpecObject::GetOwnValRootForHeader(ZYLSpecAttribute* iKey) {
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  // Gives an own value whose header can be changed, made if necessary. In contrast to
  // GetOwnValRootCopied the change is recorded, and components are copied too. They keep their
  // father, as LinkValue gives one only to components that have none. With nothing to inherit, an
  // unset value is made.
  if (*slot) return *slot;
  ZYLSpecObject* up = LevelAbove();
  if (ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr) {
    RegisterChange(iKey, nullptr);
    *slot = inherited->Copy();
    LinkValue(*slot, iKey);
    return *slot;
  }
  UnsetAttributeValue(iKey);
  return GetOwnValRoot(iKey);
}

ZYLSpecValRoot** ZYLSpecObject::SearchLocallyWithAnyKey(const ZYLSpecAttribute* iKey, int& oFound) const {
  // Works on a local copy of the key, since SearchAnyKey replaces it with the key under which a
  // value was found.
  const ZYLSpecAttribute* key = iKey;
  return SearchAnyKey(key, oFound);
}

ZYLSpecValRoot** ZYLSpecObject::SearchAnyKey(const ZYLSpecAttribute*& ioKey, int& oFound) const {
  oFound = 0;
  if (!ioKey) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ERROR#ZYLSpecObject::SearchLocallyWithAnyKey# Object <%s> provided with NULL key !\n",
                  GetName().ConvertToChar());
    return nullptr;
  }
  // Contract of the search: when oFound is 1, the slot holds a value and ioKey is the key it is
  // stored under. When it is 0, ioKey is unchanged and the result is the slot of the original key,
  // which may be null or empty.
  ZYLSpecValRoot** slot = SearchLocally(ioKey);
  if (slot && *slot) {
    oFound = 1;
    return slot;
  }
  // The keys that the levels give for the name, from this feature up, until
  // one of them finds a value of this feature.
  const uint32_t nameKey = ioKey->GetNameKey();
  int guard = 0;
  // The count stops a chain of levels that comes back on itself.
  for (const ZYLSpecObject* level = this; level && guard < 1024; ++guard) {
    // The keys a level declares for the name (those its key lookup gives,
    // level by level, without walking the chain again from each level).
    for (const ZYLSpecAttribute* known : level->_attributes) {
      if (known->GetNameKey() != nameKey || known == ioKey) continue;
      // The keys come from the levels, but the slots searched are always those of this feature.
      ZYLSpecValRoot** other = SearchLocally(known);
      if (other && *other) {
        ioKey = known;
        oFound = 1;
        return other;
      }
    }
    // A feature that is its own startup goes on to its supertype, since following its startup
    // would stay in place. Otherwise the reference comes before the startup, and neither is
    // followed unless it is loaded.
    if (level->_startup == level)
      level = level->_supertype;
    else if (level->_reference && level->_reference->IsLoaded())
      level = level->_reference;
    else if (level->_startup && level->_startup->IsLoaded())
      level = level->_startup;
    else
      level = nullptr;
  }
  return slot;
}

int ZYLSpecObject::GetNextIndex() const {
  int index = GetLastIndex() + 1;
  // One past the highest index known. With a last index of 4 the count starts at 5, and an
  // attribute at 6 then raises it to 7.
  for (const ZYLSpecAttribute* a : _attributes) index = a->GetIndex() >= index ? a->GetIndex() + 1 : index;
  return index;
}

int ZYLSpecObject::GetRank(const ZYLSpecObject* iOwner) const {
  for (size_t i = 0; i < _arrays.size(); ++i)
    if (_arrays[i].GetOwner() == iOwner) return static_cast<int>(i + 1);
  return 0;
}

ZYLSpecAttribute* ZYLSpecObject::GetNameFromIdx(int iIndex, ZYLUnicodeString* oName) const {
  for (ZYLSpecAttribute* a : _attributes)
    if (a->GetIndex() == iIndex) {
      if (oName) *oName = a->GetName();
      return a;
    }
  if (oName) *oName = ZYLUnicodeString();
  return nullptr;
}

int ZYLSpecObject::ChangePosition(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iNewPosition) {
  ZYLSpecValRoot** slot = iKey ? WriteSlot(iKey) : nullptr;
  if (!slot) return 0;
  RegisterChange(iKey, *slot);
  // Only a list of the feature's own is reordered; no event.
  if (!*slot || (*slot)->GetType() != tk_list) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, " SPEC-ERROR ChangePosition : not locally modified for %s/%s\n", GetName().ConvertToChar(),
                  iKey->GetName().ConvertToChar());
    return 0;
  }
  ZYLSpecValRoot* v = *slot;
  // One past the end is accepted, so a list of three takes new positions 1 to 4. When the test
  // fails, only a value that refers to an attribute gets the request, and its answer is returned
  // without ValueModified.
  if (!iObject || !v->GetPosition(iObject) || iNewPosition < 1 || iNewPosition > v->GetListSize() + 1)
    return v->IsAttributeReference() ? v->ChangePosition(iObject, iNewPosition) : 0;
  const int moved = v->ChangePosition(iObject, iNewPosition);
  // Relative references to the entries learn of the move from the value's
  // change notification.
  if (moved) ValueModified(v, iKey);
  return moved;
}

ZYLListValZYLBaseUnknown_var* ZYLSpecObject::ListPointingObjects(const char* iInterfaceName,
                                                                const ZYLSpecAttribute* iFilter,
                                                                const ZYLSpecAttribute* iValueKey) const {
  struct Entry {
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _attribute;
  };
  std::vector<Entry> entries;
  // With a value key the answer is who points to that attribute's value; without one it is who
  // points to the feature as a whole. The value is looked up through the levels, so it may be an
  // inherited one.
  if (iValueKey) {
    if (ZYLSpecValRoot* v = GetValRoot(iValueKey))
      for (const ZYLSpecValRoot::Pointing& p : v->GetPointing()) entries.push_back({p._feature, p._attribute});
  } else {
    for (const InverseLink& l : GetInverseLinks()) entries.push_back({l._feature, l._attribute});
  }
  const char* interfaceName = iInterfaceName && *iInterfaceName ? iInterfaceName : "ZYLISpecObject";
  ZYLListValZYLBaseUnknown_var* result = nullptr;
  for (const Entry& e : entries) {
    // Entries are compared with the filter by name key, and an entry without an attribute matches
    // no filter.
    if (iFilter && (!e._attribute || e._attribute->GetNameKey() != iFilter->GetNameKey())) continue;
    // Made once an entry passes the filter, before its interface is asked for. Null thus means
    // that no entry matched, while an empty list means that none of the matching features gave the
    // interface. The caller owns the list.
    if (!result) result = new ZYLListValZYLBaseUnknown_var;
    void* found = nullptr;
    if (!e._feature || FAILED(e._feature->QueryInterface(interfaceName, &found)) || !found) continue;
    auto* answer = static_cast<ZYLBaseUnknown*>(found);
    result->Append(ZYLBaseUnknown_var(answer));
    // Gives back the reference from QueryInterface; the handle in the list holds its own.
    answer->Release();
  }
  return result;
}

void ZYLSpecObject::UnsetAttributeValue(ZYLSpecAttribute* iKey, int iFlag, int iRemoveComponents) {
  if (!iKey) return;
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return;
  RegisterChange(iKey, *slot);
  // Unsetting does not leave the slot empty but puts an unset value in it. GetValRoot stops at
  // that value, so the feature reads as unset even when a level above has a value.
  if (!*slot) {
    // Externals, single or listed, are owned by this feature: they name
    // their objects from its document.
    ZYLSpecValRoot* made = nullptr;
    if (iKey->GetType() == tk_external)
      made = new ZYLSpecValExternal(this);
    else if (iKey->GetType() == tk_list && iKey->GetListType() == tk_external)
      made = new ZYLSpecValListExternal(this);
    else
      made = ZYLSpecCreateEmptyValue(iKey->GetType(), iKey->GetListType());
    if (!made) return;
    made->SetAccess(iKey->GetAccess());
    made->SetQuality(iKey->GetQuality());
    BindToAttribute(made, iKey);
    *slot = made;
  }
  ZYLSpecValRoot* v = *slot;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " Unset : %s / %s \n", GetName().ConvertToChar(), iKey->GetName().ConvertToChar());
  UnsetValue(v, iKey, iFlag, iRemoveComponents);
  ValueModified(v, iKey);
}

void ZYLSpecObject::UnsetValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, int iFlag, int iRemoveComponents) {
  if (!iValue) return;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " >> UnsetAttr : %s / %d \n", GetName().ConvertToChar(), static_cast<int>(iKey->GetNameKey()));
  // Each entry is let go; components leave the model once the value no
  // longer holds them.
  std::vector<ZYLSpecObject*> dropped;
  // All entries are let go while the value can still be read, then the value is emptied, and only
  // then do the components go. With iRemoveComponents 0 they lose their father but stay in the
  // model.
  for (int i = 1; iValue->RefersToFeatures() && i <= iValue->GetElementCount(); ++i)
    if (ZYLSpecObject* c = UnlinkEntry(iValue, iKey, i)) dropped.push_back(c);
  iValue->UnsetAttributeValue();
  if (iRemoveComponents)
    for (ZYLSpecObject* c : dropped) RemoveDroppedComponent(c, iFlag);
}

// Gives the value whose access or quality is to change. iUnlessQuality saves a copy that would
// alter nothing: when the inherited value already has that quality, the answer is null. SetAccess
// passes -1 because the quality has no say in its case.
ZYLSpecValRoot* ZYLSpecObject::PrepareHeaderChange(ZYLSpecAttribute* iKey, int iUnlessQuality) {
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  RegisterChange(iKey, *slot);
  if (!*slot) {
    // Only an inherited value is worth a copy; components are never copied.
    ZYLSpecObject* up = LevelAbove();
    ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr;
    if (!inherited || inherited->IsComponent() || inherited->GetQuality() == iUnlessQuality) return nullptr;
    *slot = inherited->Copy();
    LinkValue(*slot, iKey);
  }
  return *slot;
}

void ZYLSpecObject::SetAccess(ZYLSpecAttribute* iKey, int iAccess) {
  ZYLSpecValRoot* v = PrepareHeaderChange(iKey, -1);
  if (!v) return;
  v->SetAccess(iAccess);
  ValueModified(v, iKey);
}

void ZYLSpecObject::SetQuality(ZYLSpecAttribute* iKey, int iQuality) {
  ZYLSpecValRoot* v = PrepareHeaderChange(iKey, iQuality);
  // Own values come back from PrepareHeaderChange whatever their quality, so an equal one is
  // caught here, before any stamp or event.
  if (!v || v->GetQuality() == iQuality) return;
  v->SetQuality(iQuality);
  ValueModified(v, iKey);
  if (iQuality != sp_IN) return;
  // An input whose change only notifies tells its impact; any other makes
  // the feature out of date.
  if (v->IsActive()) {
    NotifyImpact(UpdateEvent());
  } else if (ZYLSpecNewUpdate()) {
    // Asked through an interface where there is one, so that the feature's own implementation can
    // act.
    if (ZYLISpecUpdate_var update = ZYLISpecUpdate_var(this)) update->SetUpToDate(0);
  } else if (ZYLISpecObject_var feature = ZYLISpecObject_var(this)) {
    feature->SetUpToDate(0);
  } else {
    SetUpToDate(0);
  }
}

// ---------------------------------------------------------------------------
// Reading.
// ---------------------------------------------------------------------------

int ZYLSpecObject::TestAttributeValue(const ZYLSpecAttribute* iKey) const {
  // The nearest value decides: an unset value on this feature answers 0 even if a level above
  // holds a set one.
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v && v->TestAttributeValue();
}

double ZYLSpecObject::GetDouble(const ZYLSpecAttribute* iKey, int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  // A missing value reads as zero, just like a stored zero; TestAttributeValue tells them apart.
  return v ? v->GetDouble(iPosition) : 0.0;
}

int ZYLSpecObject::GetInteger(const ZYLSpecAttribute* iKey, int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetInteger(iPosition) : 0;
}

unsigned char ZYLSpecObject::GetBoolean(const ZYLSpecAttribute* iKey, int iPosition) const {
  return static_cast<unsigned char>(GetInteger(iKey, iPosition) & 0xFF);
}

ZYLUnicodeString ZYLSpecObject::GetString(const ZYLSpecAttribute* iKey, int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetString(iPosition) : ZYLUnicodeString();
}

ZYLSpecObject* ZYLSpecObject::GetSpecObject(const ZYLSpecAttribute* iKey, int iPosition) const {
  ZYLSpecValRoot* v = iKey && iKey->IsComponent() ? ComponentValueToRead(iKey) : GetValRoot(iKey);
  if (!v) return nullptr;
  // A relative is resolved from this feature and may lead to something other than a feature. An
  // attribute or another relative is answered with null, which also makes the cast valid.
  if (ZYLSpecRelative* relative = v->GetRelative(iPosition)) {
    ZYLSpecNamed* found = relative->GetSpecObject(const_cast<ZYLSpecObject*>(this), iKey->GetNameKey());
    return found && !found->IsAnAttribute() && !found->IsARelative() ? static_cast<ZYLSpecObject*>(found) : nullptr;
  }
  return v->GetSpecObject(iPosition);
}

ZYLSpecAttribute* ZYLSpecObject::GetSpecAttribute(const ZYLSpecAttribute* iKey, ZYLSpecObject** oObject) const {
  if (oObject) *oObject = nullptr;
  ZYLSpecValRoot* v = GetValRoot(iKey);
  if (!v) return nullptr;
  ZYLSpecAttribute* attribute = nullptr;
  ZYLSpecObject* object = v->GetSpecObject(1, &attribute);
  // The object is handed out only together with an attribute; for an entry that names a feature
  // alone, both answers are null.
  if (oObject && attribute) *oObject = object;
  return attribute;
}

int ZYLSpecObject::GetListSize(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  if (!v) return 0;
  // A value whose first entry refers to another feature's attribute (a
  // single reference, a list standing for an attribute) has that one's size
  // (a chain of references that comes back on itself stops); a list of any
  // elements, each referring to its own attribute, has its own.
  static int depth = 0;
  if (depth < 64 && v->GetListType() != tk_any && v->RefersToFeatures() && v->GetElementCount() >= 1) {
    ZYLSpecAttribute* referred = nullptr;
    ZYLSpecObject* holder = v->GetSpecObject(1, &referred);
    if (referred && holder && holder != this) {
      // The holder's own key for the name is preferred, and the referred one serves when the
      // holder knows none. If this value refers to a list of five on another feature, the answer
      // is 5 and not its own count of entries.
      ZYLSpecAttribute* key = holder->GetAttrKeyPtr(referred->GetNameKey());
      ++depth;
      const int size = holder->GetListSize(key ? key : referred);
      --depth;
      return size;
    }
  }
  return v->GetListSize();
}

int ZYLSpecObject::GetListType(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  // tk_list doubles as the answer for no value and for a value that is not a list.
  return v && v->GetType() == tk_list ? v->GetListType() : tk_list;
}

int ZYLSpecObject::GetPosition(const ZYLSpecAttribute* iKey, const ZYLSpecObject* iObject) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetPosition(iObject) : 0;
}

int ZYLSpecObject::GetAccess(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  // With no value on any level the defaults apply: public access here, neutral quality in
  // GetQuality.
  return v ? v->GetAccess() : sp_PUBLIC;
}

int ZYLSpecObject::GetQuality(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v ? v->GetQuality() : sp_NEUTRAL;
}

ZYLUnicodeString ZYLSpecObject::DumpValue(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v && v->TestAttributeValue() ? v->Dump() : ZYLUnicodeString("Unset");
}

// ---------------------------------------------------------------------------
// Links of values.
// ---------------------------------------------------------------------------

void ZYLSpecObject::LinkValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey) { SetValueLinks(iValue, iKey, true); }

void ZYLSpecObject::UnlinkValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey) {
  SetValueLinks(iValue, iKey, false);
}

// Makes (or undoes) what the entries of a value imply on the features they
// name: their inverse links to this feature, the pointing entries of the
// attribute values they refer to, the father of components.
void ZYLSpecObject::SetValueLinks(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, bool iLink, int iMode) {
  if (!iValue || !iValue->RefersToFeatures()) return;
  const bool component = iValue->IsComponent();
  for (int i = 1; i <= iValue->GetElementCount(); ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* object = iValue->GetSpecObject(i, &attribute);
    if (!object) continue;
    // Linking may give the pointed feature a copy of the value it inherits, so that the pointing
    // entry is noted on that feature and not on its level above. Unlinking makes no copy, as a
    // feature without its own value has no entry to take back.
    if (attribute) {
      if (iLink) {
        if (ZYLSpecValRoot* pointed = object->GetOwnValRootCopied(attribute)) pointed->AddPointing(this, iKey);
      } else if (ZYLSpecValRoot* pointed = object->GetOwnValRoot(attribute)) {
        pointed->RemovePointing(this, iKey);
      }
    } else if (iLink) {
      object->AddInverseAttrImpl(this, iKey->GetValueKey(), iMode);
      // Only a component without a father takes this feature as one, and below it is let go only
      // if its father is this feature. A copied value that names another feature's components
      // therefore leaves their fathers alone.
      if (component && !object->HasAFather()) object->SetFather(this);
    } else {
      object->RemoveInverseAttrImpl(this, iKey->GetValueKey(), iMode);
      if (component && object->GetFatherObject() == this) object->SetFather(nullptr);
    }
  }
}

void ZYLSpecObject::ExchangeValue(ZYLSpecAttribute* iKey, ZYLSpecValRoot*& ioValue) {
  // Swaps the stored value with the caller's, who then owns the one handed back; the same call
  // again restores the first state. A null coming in empties the slot, and the inherited value
  // applies again. There is no undo record, no write-right test and no subscriber notification
  // here.
  ZYLSpecValRoot** slot = CreateValRoot(iKey);
  if (!slot) return;
  ZYLSpecValRoot* current = *slot;
  {
    // The links of the value coming are counted before those of the value
    // going are given back.
    ZYLSpecValueLinkBatch batch;
    UnlinkValue(current, iKey);
    *slot = ioValue;
    LinkValue(ioValue, iKey);
  }
  ioValue = current;
  // What depends on the value learns of the change.
  ChronoTop();
  if (ZYLSpecValRoot* now = *slot) {
    now->SetUpToDateBit(1);
    NotifyImpact(now, iKey, UpdateEvent());
  } else if (current && current->GetQuality() == sp_IN) {
    SetUpToDate(0);
  }
}

// ---------------------------------------------------------------------------
// Technical objects.
// ---------------------------------------------------------------------------

ZYLSpecTechnical* ZYLSpecObject::PrepareTechnicalWrite(ZYLSpecAttribute* iKey) {
  if (!iKey || !iKey->HoldsObjects()) return nullptr;
  // Only a feature that has its own value (written, unset or copied) for the
  // attribute takes technical objects into it.
  const bool owned = GetOwnValRoot(iKey) != nullptr;
  if (!owned) return nullptr;
  // The feature has its own value at this point, so this call records the change and returns that
  // value; it has nothing to copy or make.
  ZYLSpecValRoot* v = PrepareWrite(
      iKey, [](const ZYLSpecAttribute* k) { return k->HoldsObjects() != 0; }, MakeObjectValue);
  if (!v) return nullptr;
  if (auto* technical = dynamic_cast<ZYLSpecTechnical*>(v)) {
    // A copy of the reference's value names objects from this feature.
    if (!owned) technical->SetOwner(this);
    return technical;
  }
  ZYLSpecValRoot** slot = CreateValRoot(iKey);
  // Must come before the new value is built: its constructor takes over the old value and deletes
  // it, after which the entries can no longer be read. The component flag is read early for the
  // same reason.
  UnlinkValue(v, iKey);
  const int component = v->IsComponent();
  ZYLSpecValRoot* made = nullptr;
  ZYLSpecTechnical* technical = nullptr;
  if (iKey->GetType() == tk_list) {
    auto* list = new ZYLSpecValListTechObject(v, this, component);
    made = list;
    technical = list;
  } else {
    auto* single = new ZYLSpecValTechObject(v, this, component);
    made = single;
    technical = single;
  }
  *slot = made;  // the value replaced was deleted by the new one
  return technical;
}

HRESULT ZYLSpecObject::SetTechnicalObject(ZYLSpecAttribute* iKey, ZYLBaseUnknown* iObject,
                                          ZYLITechnoLinkable* iLinkable, const ZYLListPtr<ZYLBaseUnknown>* iPath,
                                          int iPosition) {
  ZYLSpecTechnical* technical = PrepareTechnicalWrite(iKey);
  if (!technical) return E_FAIL;
  HRESULT status = technical->SetTechnicalObject(iObject, iLinkable, iPath, iPosition);
  // The value is looked up again because preparing may have replaced the object in the slot. The
  // change is announced whatever the status says.
  ValueModified(GetOwnValRoot(iKey), iKey);
  return status;
}

HRESULT ZYLSpecObject::SetTechnicalObjectName(ZYLSpecAttribute* iKey, const ZYLUnicodeString& iName,
                                              int iPosition) {
  ZYLSpecTechnical* technical = PrepareTechnicalWrite(iKey);
  if (!technical) return E_FAIL;
  HRESULT status = technical->SetTechnicalObjectName(iName, iPosition);
  ValueModified(GetOwnValRoot(iKey), iKey);
  return status;
}

HRESULT ZYLSpecObject::GetTechnicalObject(const ZYLSpecAttribute* iKey, ZYLBaseUnknown_var& oObject, int iPosition,
                                          ZYLBaseUnknown* iContext) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  // E_UNEXPECTED covers both no value at all and a value without technical objects.
  return v && v->HasTechnicalObjects() ? v->GetTechnicalObject(oObject, iContext, iPosition) : E_UNEXPECTED;
}

HRESULT ZYLSpecObject::GetTechnicalObjectPath(const ZYLSpecAttribute* iKey, ZYLListPtrZYLBaseUnknown& ioPath,
                                              int iPosition, ZYLBaseUnknown* iContext) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v && v->HasTechnicalObjects() ? v->GetTechnicalObjectPath(ioPath, iContext, iPosition) : E_UNEXPECTED;
}

HRESULT ZYLSpecObject::GetTechnicalObjectName(const ZYLSpecAttribute* iKey, ZYLUnicodeString& oName,
                                              int iPosition) const {
  ZYLSpecValRoot* v = GetValRoot(iKey);
  return v && v->HasTechnicalObjects() ? v->GetTechnicalObjectName(oName, iPosition) : E_UNEXPECTED;
}

int ZYLSpecObject::IsTechnoAttr(ZYLSpecAttribute* iKey) {
  // Looks at the slot for writing, so an inherited technical value answers 0, as does a value that
  // WriteSlot refuses.
  ZYLSpecValRoot** slot = iKey ? WriteSlot(iKey) : nullptr;
  return slot && *slot && (*slot)->HasTechnicalObjects();
}

int ZYLSpecObject::GetAttrSizeInBytes(ZYLSpecAttribute* iKey) {
  ZYLSpecValRoot** slot = iKey ? WriteSlot(iKey) : nullptr;
  return slot && *slot ? (*slot)->GetSizeInBytes() : 0;
}

ZYLBaseUnknown* ZYLSpecObject::GetLiteral(const ZYLSpecAttribute* iKey, const IID& iIID) {
  if (!iKey) return nullptr;
  ZYLBaseUnknown* literal = nullptr;
  if (_seldom)
    for (const Literal& l : _seldom->_literals)
      if (l._attribute == iKey) literal = l._literal;
  if (!literal) {
    void* key = nullptr;
    // A key without this interface is no obstacle: the literal is then made with a null key. The
    // pointer obtained is stored beside the literal.
    if (FAILED(const_cast<ZYLSpecAttribute*>(iKey)->QueryInterface(IID_ZYLISpecAttrKey, &key))) key = nullptr;
    auto* made = new ZYLSpecNewLitt(this, static_cast<ZYLISpecAttrKey*>(key));
    SeldomData()._literals.push_back({iKey, static_cast<ZYLBaseUnknown*>(key), made});
    literal = made;
  }
  void* found = nullptr;
  // The caller gets a reference of its own from QueryInterface, while the literal stays with the
  // feature.
  if (FAILED(literal->QueryInterface(iIID, &found))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(found);
}

int32_t ZYLSpecObject::GetTimeStamp(const ZYLSpecAttribute* iKey) {
  // The stamp is that of the attribute GetAttribute gives for the name and not of the key passed
  // in, so asking may adopt an inherited attribute.
  ZYLSpecAttribute* attribute = iKey ? GetAttribute(iKey->GetNameKey()) : nullptr;
  return attribute ? attribute->GetTimeStamp() : 0;
}

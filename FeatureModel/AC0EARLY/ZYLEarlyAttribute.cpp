/*
 * Implements a named slot that owns one data block and forwards reads and writes to it. A slot
 * without a block is a relay: its writes do nothing, its reads give defaults, and its effective
 * value is looked up by name in a reference feature until InstanciateAttribute copies that block
 * in. The block stays locked except while a write runs; the write relocks it and then calls a hook
 * such as AfterWrite or AfterMove, where derived slots update their own state. Objects the block
 * points to carry inverse links back to the slot, which have to be added and removed in step with
 * the block's lists.
 */
#include "ZYLEarlyAttribute.h"

#include "ZYLEarlyChanges.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecPath.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <cstring>
#include <memory>

namespace {
constexpr const char* kEarlyAttributeSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlyAttribute";
constexpr int kTestOverloadLine = 341;
constexpr int kSetAppInfoLine = 355;
constexpr int kGetAppInfoLine = 362;
constexpr int kGetQualityLine = 1009;
constexpr int kSlotCost = 32;
// Links are added and removed with this same kind, so that a removal names the link that was
// added.
constexpr int kLinkKind = 3;

ZYLSpecNamed* Named(const ZYLISpecObject_var& iObject) { return iObject ? iObject->GetSpecObject() : nullptr; }
}  // namespace

// Opens the block for one write and locks it again on leaving the scope, also when the write
// throws. The block must be non-null and must outlive the scope, so callers test _data first and
// do not replace it inside.
class ZYLEarlyAttribute::Unlocked {
 public:
  explicit Unlocked(ZYLEarlyData* iData) : _data(iData) { _data->UnLock(); }
  ~Unlocked() { _data->Lock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  ZYLEarlyData* _data;
};

// Raises and does not come back: TestOverload, GetAppInfo and GetQuality have no return statement
// and depend on that.
void ZYLEarlyAttribute::Mismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlyAttributeSource, iLine);
}

// Takes ownership of iData but does not lock it, so a block must arrive already locked, as
// Duplicate does, to balance the UnLock in the destructor. At most kNameSize - 1 characters of the
// name are copied, and lookups by name use that shortened form.
ZYLEarlyAttribute::ZYLEarlyAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner)
    : _data(iData), _owner(iOwner) {
  if (iName) std::strncpy(_name, iName, kNameSize - 1);
}

// Frees the block but leaves the inverse links that pointed objects hold to this slot.
// LinkObjects(0) or RemoveAllSpecObjects has to take those away beforehand.
ZYLEarlyAttribute::~ZYLEarlyAttribute() {
  if (_data) {
    _data->UnLock();
    delete _data;
  }
}

// Takes ownership of an unlocked block and locks it here, unlike the constructor. The current
// block is deleted first, so iData must not be that same block. Null turns the slot into a relay.
void ZYLEarlyAttribute::ReplaceData(ZYLEarlyData* iData) {
  if (_data) {
    _data->UnLock();
    delete _data;
  }
  _data = iData;
  if (_data) _data->Lock();
}

// Hands the block to the caller unlocked and turns the slot into a relay. The caller then has to
// delete it or give it to another slot, for instance through ReplaceData, which locks it again.
ZYLEarlyData* ZYLEarlyAttribute::ReleaseData() {
  ZYLEarlyData* data = _data;
  _data = nullptr;
  if (data) data->UnLock();
  return data;
}

// ---------------------------------------------------------------------------
// Copies.
// ---------------------------------------------------------------------------

ZYLEarlyAttribute* ZYLEarlyAttribute::NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) {
  return new ZYLEarlyAttribute(_name, iData, iOwner);
}

// Makes a slot of the same class and name without a block, and does not call CopyStateFrom, so the
// state of derived classes stays behind.
ZYLEarlyAttribute* ZYLEarlyAttribute::MakeRelay(ZYLEarlySpecAttr* iOwner) { return NewOfSameClass(nullptr, iOwner); }

ZYLEarlyAttribute* ZYLEarlyAttribute::Duplicate() {
  std::unique_ptr<ZYLEarlyData> copy(_data ? _data->CopyData(_owner, this, ZYLEarlyData::CopyExact) : nullptr);
  // The lock comes before the new slot takes the block, because the constructor expects it and the
  // destructor will undo it. The two unique_ptr then free the copy or the slot if a later step
  // throws.
  if (copy) copy->Lock();
  std::unique_ptr<ZYLEarlyAttribute> slot(NewOfSameClass(copy.release(), _owner));
  slot->CopyStateFrom(this);
  return slot.release();
}

void ZYLEarlyAttribute::InstanciateAttribute(ZYLEarlySpecAttr* iReference, int iNumber) {
  // A slot that already has a block keeps it, so repeated calls change nothing after the first
  // success.
  if (_data || !iReference) return;
  ZYLEarlyAttribute* effective = iReference->GetInstanciedAttribute(iNumber, _name);
  if (!effective || !effective->_data) return;
  _data = effective->_data->CopyData(_owner, this, ZYLEarlyData::CopyForInstance);
  if (_data) _data->Lock();
  // Runs after the block is in place and is virtual, so derived slots can bring over what they
  // keep beside the block, such as applicative bytes.
  CopyStateFrom(effective);
}

void ZYLEarlyAttribute::InstanciateAttrWithoutComp(ZYLEarlySpecAttr* iReference, int iNumber) {
  if (_data || !iReference) return;
  ZYLEarlyAttribute* effective = iReference->GetInstanciedAttribute(iNumber, _name);
  if (!effective || !effective->_data) return;
  // Works like InstanciateAttribute except that the block is asked for a copy without components
  // and CopyStateFrom is not called, so state kept beside the block is not transferred.
  _data = effective->_data->CopyData(_owner, this, ZYLEarlyData::CopyWithoutComponents);
  if (_data) _data->Lock();
}

ZYLEarlyAttribute* ZYLEarlyAttribute::GetInstanciedAttribute(ZYLEarlySpecAttr* iReference, int iNumber) {
  // Finds the slot to read from without copying: this one if it has a block or there is no
  // reference, otherwise the reference's slot of the same name, whose result is passed on
  // unchecked and may be null.
  if (_data || !iReference) return this;
  return iReference->GetInstanciedAttribute(iNumber, _name);
}

// Redirects pointers that are relative to the reference so that they stay inside the new owner. If
// reference R points to its own child X, the path from R to X is evaluated again from _owner, and
// when that gives the matching child Y, this slot points to Y instead of X. Components are then
// asked to do the same for their own slots.
void ZYLEarlyAttribute::CopyRelative(ZYLEarlySpecAttr* iReference, int iNumber) {
  if (!iReference || !_owner) return;
  ZYLEarlyAttribute* effective = iReference->GetInstanciedAttribute(iNumber, _name);
  if (effective && effective->_data) {
    ZYLListValZYLISpecObject_var* source = nullptr;
    if (effective->_data->GetSpecObjectListRef(source) && source) {
      // Walks a copy of the list, since the body can create this slot's block and rewrite its
      // entries.
      const ZYLListValZYLISpecObject_var objects(*source);
      for (int i = 1; i <= objects.Size(); ++i) {
        ZYLSpecObject* pointed = objects[i] ? objects[i]->GetSpecObject() : nullptr;
        // Null and unloaded objects are passed over and their entries stay as they are.
        if (!pointed || !pointed->IsLoaded()) continue;
        ZYLHandler<ZYLSpecPath> path(new ZYLSpecPath(iReference, pointed), ZYLAdopt);
        ZYLSpecRoot* mapped = path->ComputePointedObject(_owner);
        auto* target = dynamic_cast<ZYLSpecObject*>(mapped);
        // No object at the end of the path, or the same object as before, means nothing to
        // redirect. If this holds for every entry, a relay stays a relay and goes on following its
        // reference.
        if (!target || target == pointed) continue;
        // The block is created at the first pointer that really has to change; on later turns this
        // call returns at once because _data is set.
        InstanciateAttribute(iReference, iNumber);
        ZYLListValZYLISpecObject_var* own = nullptr;
        if (!_data || !_data->GetSpecObjectListRef(own) || !own || i > own->Size()) continue;
        // Redirects an entry only while it still equals the reference's. With reference A, B and
        // own list A, C, position 2 is left alone, because C was given to this slot separately.
        if (!((*own)[i] == pointed)) continue;
        // The old target loses its link before the entry is overwritten, and the new target gets
        // one after the list is handed back to the block. Leaving out either half would put the
        // links out of step with the list.
        pointed->RemoveInverseEarlyAttrImpl(this, kLinkKind);
        (*own)[i] = ZYLISpecObject_var(target);
        _data->SetSpecObjectListRef(own);
        target->AddInverseEarlyAttrImpl(this, kLinkKind);
      }
    }
  }
  // Uses this slot's own block, which the loop above may just have created. A relay has no
  // components of its own and stops here.
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (_data && _data->GetComponentListRef(components) && components) {
    for (const ZYLISpecObject_var& component : ZYLListValZYLISpecObject_var(*components)) {
      ZYLSpecObject* object = component ? component->GetSpecObject() : nullptr;
      if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(object))
        compact->CopyRelative();
      else if (object)
        object->CopyRelative();
    }
  }
}

// ---------------------------------------------------------------------------
// Value infos, applicative infos, quality: none on a plain slot.
// ---------------------------------------------------------------------------

int ZYLEarlyAttribute::TestValued(int iKind, int iPosition) {
  // Finds out whether a value exists by trying to read it. A ZYLSpecInputError from the read
  // counts as not valued and gives 0; other errors go on to the caller.
  try {
    switch (iKind) {
      // On a relay the getter returns a default, -1.0 for a real and 0 for the other numeric
      // kinds, instead of raising. The test on _data keeps that default from counting as a value.
      case tk_real: GetDouble(iPosition); return _data ? 1 : 0;
      case tk_boolean: GetBoolean(iPosition); return _data ? 1 : 0;
      case tk_octet: GetOctet(iPosition); return _data ? 1 : 0;
      case tk_integer: GetInteger(iPosition); return _data ? 1 : 0;
      case tk_string: return GetString(iPosition) != ZYLUnicodeString("") ? 1 : 0;
      case tk_specobject: {
        // The getter's pointer is adopted, so the handle gives up that reference when the case
        // ends.
        ZYLISpecObject_var object(GetSpecObject(iPosition), ZYLAdopt);
        return object ? 1 : 0;
      }
      case tk_component: {
        ZYLISpecObject_var object(GetComponent(iPosition), ZYLAdopt);
        return object ? 1 : 0;
      }
      case tk_external: return _data ? _data->TestExternalValue(iPosition) : 0;
      default: return 0;
    }
  } catch (ZYLErrorException& raised) {
    // An error without a readable object cannot be identified, so it is thrown again rather than
    // taken for a missing value.
    if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    return 0;
  }
}

int ZYLEarlyAttribute::TestOverload(int, int) { Mismatch(kTestOverloadLine); }
void ZYLEarlyAttribute::SetAppInfo(int, int, unsigned char) { Mismatch(kSetAppInfoLine); }
unsigned char ZYLEarlyAttribute::GetAppInfo(int, int) { Mismatch(kGetAppInfoLine); }
int ZYLEarlyAttribute::GetQuality() { Mismatch(kGetQualityLine); }

int ZYLEarlyAttribute::GetSizeInBytes() { return RealMemCost(kSlotCost) + (_data ? _data->GetSizeInBytes() : 0); }

void ZYLEarlyAttribute::Dump() {
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  trace.TraPut(1, "Attribute dump...................................\n");
  trace.TraPut(1, "--------------\n");
  trace.TraPrint(1, "Attribute name  : %s\n", _name);
  trace.TraPut(1, "--------------\n");
  if (_data)
    _data->Dump();
  else
    trace.TraPut(1, "Relay attribute\n");
}

// ---------------------------------------------------------------------------
// Forwarded operations.
// ---------------------------------------------------------------------------

int ZYLEarlyAttribute::Absolute(int iKind, int iPosition) {
  // Converts a position within the slot's list into one counted over the whole block, the
  // numbering that the move and removal hooks use. A relay or a position below 1 gives 0. If the
  // block refuses the conversion with an input error, the position is returned unchanged.
  if (!_data || iPosition <= 0) return 0;
  try {
    return _data->GetAbsolutePosition(iKind, iPosition);
  } catch (ZYLErrorException& raised) {
    if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    return iPosition;
  }
}

// The raw array is refused when the slot bears value infos, since a bare pointer cannot carry them
// and the caller has to read value by value. oCount is cleared first, so a null result comes with
// a count of 0.
#define ZYL_EARLY_ARRAY(Kind, T)                                    \
  const T* ZYLEarlyAttribute::Get##Kind##AsArray(int& oCount) {     \
    oCount = 0;                                                     \
    if (!_data || CanBearValueInfo()) return nullptr;               \
    return _data->Get##Kind##AsArray(oCount);                       \
  }
ZYL_EARLY_ARRAY(Integer, int)
ZYL_EARLY_ARRAY(Double, double)
ZYL_EARLY_ARRAY(Boolean, unsigned char)
ZYL_EARLY_ARRAY(Octet, unsigned char)
#undef ZYL_EARLY_ARRAY

#define ZYL_EARLY_SCALAR(Kind, T, Code, Default)                    \
  void ZYLEarlyAttribute::Set##Kind(T iValue, int iPosition) {      \
    if (!_data) return;                                             \
    {                                                               \
      Unlocked scope(_data);                                        \
      _data->Set##Kind(iValue, iPosition);                          \
    }                                                               \
    AfterWrite(Code, iPosition);                                    \
  }                                                                 \
  T ZYLEarlyAttribute::Get##Kind(int iPosition) {                   \
    return _data ? _data->Get##Kind(iPosition) : Default;           \
  }
ZYL_EARLY_SCALAR(Integer, int, tk_integer, 0)
ZYL_EARLY_SCALAR(Double, double, tk_real, -1.0)
ZYL_EARLY_SCALAR(Boolean, unsigned char, tk_boolean, 0)
ZYL_EARLY_SCALAR(Octet, unsigned char, tk_octet, 0)
#undef ZYL_EARLY_SCALAR

void ZYLEarlyAttribute::SetString(const ZYLUnicodeString& iValue, int iPosition) {
  // A write to a relay is dropped without an error, so the slot needs a block before the call. The
  // other setters follow the same pattern.
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetString(iValue, iPosition);
  }
  // Runs outside the scope, once the block is locked again, and is skipped if the write throws. It
  // receives the position as the caller gave it, not the absolute one that AfterMove and
  // AfterRemove get.
  AfterWrite(tk_string, iPosition);
}

ZYLUnicodeString ZYLEarlyAttribute::GetString(int iPosition) {
  return _data ? _data->GetString(iPosition) : ZYLUnicodeString();
}

// List writes replace single positions by a count: the hook gets the size of the list passed in.
// Reading a list from a relay gives null, not an empty list.
#define ZYL_EARLY_LIST(Kind, L, Code)                               \
  void ZYLEarlyAttribute::SetList##Kind(const L& iList) {           \
    if (!_data) return;                                             \
    {                                                               \
      Unlocked scope(_data);                                        \
      _data->SetList##Kind(iList);                                  \
    }                                                               \
    AfterListWrite(Code, iList.Size());                             \
  }                                                                 \
  L* ZYLEarlyAttribute::GetList##Kind() { return _data ? _data->GetList##Kind() : nullptr; }
ZYL_EARLY_LIST(Integer, ZYLRawCollint, tk_integer)
ZYL_EARLY_LIST(Double, ZYLRawColldouble, tk_real)
ZYL_EARLY_LIST(String, ZYLListValZYLUnicodeString, tk_string)
#undef ZYL_EARLY_LIST

void ZYLEarlyAttribute::SetListComponent(const ZYLListValZYLISpecObject_var& iList) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetListComponent(_owner, this, iList);
  }
  AfterListWrite(tk_component, iList.Size());
}

void ZYLEarlyAttribute::SetListSpecObject(const ZYLListValZYLISpecObject_var& iList) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetListSpecObject(this, iList);
  }
  AfterListWrite(tk_specobject, iList.Size());
}

// SetNullPointer passes a null handle here to empty a position without taking it out of the list.
void ZYLEarlyAttribute::SetSpecObject(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag,
                                      int iOption) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetSpecObject(this, iObject, iPosition, iFlag, iOption);
  }
  AfterWrite(tk_specobject, iPosition);
}

void ZYLEarlyAttribute::SetComponent(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag,
                                     int iOption) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetComponent(_owner, this, iObject, iPosition, iFlag, iOption);
  }
  AfterWrite(tk_component, iPosition);
}

void ZYLEarlyAttribute::SetExternalObject(const ZYLBaseUnknown_var& iObject, int iPosition, unsigned char iFlag) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetExternalObject(_owner, iObject, iPosition, iFlag);
  }
  AfterWrite(tk_external, iPosition);
}

void ZYLEarlyAttribute::SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition) {
  if (!_data) return;
  {
    Unlocked scope(_data);
    _data->SetExternalObjectName(_owner, iName, iPosition);
  }
  AfterWrite(tk_external, iPosition);
}

ZYLISpecObject* ZYLEarlyAttribute::GetSpecObject(int iPosition) {
  return _data ? _data->GetSpecObject(this, iPosition) : nullptr;
}
ZYLISpecObject* ZYLEarlyAttribute::GetComponent(int iPosition) {
  return _data ? _data->GetComponent(iPosition) : nullptr;
}
ZYLBaseUnknown* ZYLEarlyAttribute::GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName) {
  return _data ? _data->GetExternalObject(iFlavour, iPosition, oName) : nullptr;
}
_SEQUENCE_octet ZYLEarlyAttribute::GetExternalObjectName(int iPosition) {
  return _data ? _data->GetExternalObjectName(iPosition) : _SEQUENCE_octet();
}

int ZYLEarlyAttribute::GetPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) {
  return _data ? _data->GetPosition(iObject, iWholeBlock) : 0;
}
int ZYLEarlyAttribute::GetComponentPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) {
  return _data ? _data->GetComponentPosition(iObject, iWholeBlock) : 0;
}

int ZYLEarlyAttribute::ChangePosition(const ZYLISpecObject_var& iObject, int iPosition) {
  if (!_data) return 0;
  int former = 0;
  {
    Unlocked scope(_data);
    former = _data->ChangePosition(iObject, iPosition);
  }
  // A former position of 0 means that nothing moved, and the hook is skipped. Both hook arguments
  // are absolute, the new one being read back after the move. If former is 2 with absolute
  // position 5 and the object is now at 7, the hook gets 5 and 7, while the caller gets 2.
  if (former) AfterMove(tk_specobject, Absolute(tk_specobject, former), _data->GetPosition(iObject, 1));
  return former;
}

int ZYLEarlyAttribute::ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition) {
  if (!_data) return 0;
  int former = 0;
  {
    Unlocked scope(_data);
    former = _data->ChangeComponentPosition(iObject, iPosition);
  }
  // The same steps under the component kind, so hooks that keep state per kind do not mix
  // components with pointed objects.
  if (former) AfterMove(tk_component, Absolute(tk_component, former), _data->GetComponentPosition(iObject, 1));
  return former;
}

int ZYLEarlyAttribute::RemoveSpecObject(const ZYLISpecObject_var& iObject) {
  if (!_data) return 0;
  int former = 0;
  {
    Unlocked scope(_data);
    former = _data->RemoveSpecObject(this, iObject);
  }
  // The conversion runs on the block after the removal, so it is given a position whose object has
  // already gone. If the block rejects it with an input error, Absolute falls back to the relative
  // position.
  if (former) AfterRemove(tk_specobject, Absolute(tk_specobject, former));
  return former;
}

int ZYLEarlyAttribute::RemoveComponent(const ZYLISpecObject_var& iObject) {
  if (!_data) return 0;
  int former = 0;
  {
    Unlocked scope(_data);
    former = _data->RemoveComponent(this, iObject);
  }
  if (former) AfterRemove(tk_component, Absolute(tk_component, former));
  return former;
}

ZYLListValZYLISpecObject_var* ZYLEarlyAttribute::ListSpecObjects(int iWholeBlock) {
  return _data ? _data->ListSpecObjects(this, iWholeBlock) : nullptr;
}
ZYLListValZYLISpecObject_var* ZYLEarlyAttribute::ListComponents(int iWholeBlock) {
  return _data ? _data->ListComponents(iWholeBlock) : nullptr;
}

int ZYLEarlyAttribute::GetIntegerListSize() { return _data ? _data->GetIntegerListSize() : 0; }
int ZYLEarlyAttribute::GetDoubleListSize() { return _data ? _data->GetDoubleListSize() : 0; }
int ZYLEarlyAttribute::GetOctetListSize() { return _data ? _data->GetOctetListSize() : 0; }
int ZYLEarlyAttribute::GetStringListSize() { return _data ? _data->GetStringListSize() : 0; }
int ZYLEarlyAttribute::GetComponentListSize() { return _data ? _data->GetComponentListSize() : 0; }
int ZYLEarlyAttribute::GetSpecObjectListSize() { return _data ? _data->GetSpecObjectListSize() : 0; }

// ---------------------------------------------------------------------------
// Pointed objects.
// ---------------------------------------------------------------------------

void ZYLEarlyAttribute::LinkObjects(int iLink) {
  // Adds an inverse link for each non-null pointed object and component when iLink is nonzero, and
  // removes it when iLink is 0. Nothing here checks whether a link is already present, so calls
  // have to be balanced. A relay has none to change.
  if (!_data) return;
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (_data->GetSpecObjectListRef(objects) && objects)
    for (const ZYLISpecObject_var& object : *objects)
      if (ZYLSpecNamed* named = Named(object)) {
        if (iLink)
          named->AddInverseEarlyAttrImpl(this, kLinkKind);
        else
          named->RemoveInverseEarlyAttrImpl(this, kLinkKind);
      }
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (_data->GetComponentListRef(components) && components)
    for (const ZYLISpecObject_var& component : *components)
      if (ZYLSpecNamed* named = Named(component)) {
        if (iLink)
          named->AddInverseEarlyAttrImpl(this, kLinkKind);
        else
          named->RemoveInverseEarlyAttrImpl(this, kLinkKind);
      }
}

// Detaches the slot from the objects in its block, treating the two lists differently. Pointed
// objects lose their link and are removed just when they are not loaded, whereas components are
// cut from their father and removed in each case. The entries in the block are not cleared here.
void ZYLEarlyAttribute::RemoveAllSpecObjects() {
  if (!_data) return;
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (_data->GetSpecObjectListRef(objects) && objects) {
    // Iterates over a copy, so that the walk does not depend on the block's list staying unchanged
    // while remove runs.
    const ZYLListValZYLISpecObject_var held(*objects);
    for (const ZYLISpecObject_var& object : held) {
      ZYLSpecObject* named = object ? object->GetSpecObject() : nullptr;
      if (!named) continue;
      // The link goes first, so the object no longer refers to this slot when remove is called on
      // it.
      named->RemoveInverseEarlyAttrImpl(this, kLinkKind);
      if (!named->IsLoaded()) named->remove(0, 1);
    }
  }
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (_data->GetComponentListRef(components) && components) {
    const ZYLListValZYLISpecObject_var held(*components);
    for (const ZYLISpecObject_var& component : held) {
      ZYLSpecObject* named = component ? component->GetSpecObject() : nullptr;
      if (!named) continue;
      named->RemoveInverseEarlyAttrImpl(this, kLinkKind);
      // The father is cleared before remove, so the component is already detached when its removal
      // runs.
      named->SetFather(nullptr, 0);
      named->remove(0, 1);
    }
  }
}

// Puts back the inverse links alone. The cleared fathers and the remove calls of
// RemoveAllSpecObjects are not reversed here.
void ZYLEarlyAttribute::UnRemoveAllSpecObjects() { LinkObjects(1); }

// If both slots point to object A, A loses the link naming iOld and gains one naming this slot, so
// the count stays the same. A null iOld just adds this slot's links.
void ZYLEarlyAttribute::ChangeAllSpecObjects(ZYLEarlyAttribute* iOld) {
  // Links go in pairs for every slot with a block: the old slot's go, and
  // this slot's come even when it replaces a relay (a redone copy on write).
  if (iOld) iOld->LinkObjects(0);
  LinkObjects(1);
}

// Empties the position where iObject is found, once in the pointed objects and once in the
// components, and keeps the list length. Within a transaction each change is registered with the
// slot's state before and after it; without one the slot is changed and nothing is recorded.
void ZYLEarlyAttribute::SetNullPointer(ZYLSpecObject* iObject) {
  if (!_data || !iObject || !_owner) return;
  ZYLSpecTransaction* transaction = iObject->GetCurrentTransaction();
  const ZYLISpecObject_var object(iObject);
  const int number = _owner->GetAttributeNumber(_name);
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (_data->GetSpecObjectListRef(objects)) {
    if (int p = _data->GetPosition(object, 1)) {
      // Has to be taken before the write, since afterwards the pointer to iObject is gone from the
      // block.
      ZYLEarlyAttribute* old = transaction ? Duplicate() : nullptr;
      SetSpecObject(ZYLISpecObject_var(), p, 0, 0);
      // Follows the write because SetSpecObject ends in AfterWrite, which treats the null as a
      // value just written. The second Duplicate comes later still, so the recorded state includes
      // the unset mark.
      UnSetValued(tk_specobject, p);
      if (transaction) transaction->Register(new ZYLEarlyChangeAttribute(_owner, old, Duplicate(), number));
    }
  }
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (_data->GetComponentListRef(components)) {
    // Tested independently of the first list. If the object was in both, two changes are
    // registered, and the old state of the second is the state the first one left.
    if (int p = _data->GetComponentPosition(object, 1)) {
      ZYLEarlyAttribute* old = transaction ? Duplicate() : nullptr;
      SetComponent(ZYLISpecObject_var(), p, 0, 0);
      UnSetValued(tk_component, p);
      if (transaction) transaction->Register(new ZYLEarlyChangeAttribute(_owner, old, Duplicate(), number));
    }
  }
}

// Answers 1 as soon as the block holds one non-null component. A relay, an empty list or a list of
// nulls gives 0, and pointed objects do not count.
int ZYLEarlyAttribute::MustBeInstancied() {
  if (!_data) return 0;
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (!_data->GetComponentListRef(components) || !components) return 0;
  for (const ZYLISpecObject_var& component : *components)
    if (component) return 1;
  return 0;
}

/*
 * Undo and redo records for changes to features, their attributes and their properties. A record
 * keeps the state before and after one change, or enough to rebuild it. Refuse puts the earlier
 * state back and Redo the later one, and the refused flag makes the two alternate, so a repeated
 * call does nothing. Both report the feature through Touch or Untouch into the caller's list of
 * modified features, which a ZYLSpecTouchedIndex may shadow to make lookups quick. Records that
 * hold references give them back in their destructors, and for creations and removals the
 * destructor also makes the state then in force final.
 */
#include "ZYLSpecModification.h"

#include "ZYLFeatContainer.h"
#include "ZYLProperties.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecKeptValues.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"
#include "ZYLSpecValues.h"
#include "ZYLTrace.h"
#include "ZYLMetaClass.h"

#include <new>
#include <type_traits>

ZYLImplementClassNoCreate(ZYLSpecModification, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecModChgVal, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecAppendEntry, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecNewInstance, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecRemoveInstance, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecAddAttr, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecRemoveAttr, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecRemoveList, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecChangeAttr, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecChangeObject, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLSpecDefineProperty, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");

// The channel is built at the first call and then shared by the records that trace from Dump.
ZYLTrace& UndoTracer() {
  static ZYLTrace channel("UndoRedo", "Undo and redo of documents and containers");
  return channel;
}

namespace {
// Head of the chain of live indexes, linked through _outer. It is returned by reference so that
// the constructor and destructor of an index can move it.
ZYLSpecTouchedIndex*& InnermostTouchedIndex() {
  static ZYLSpecTouchedIndex* innermost = nullptr;
  return innermost;
}
}  // namespace

// Copies the features already in the list into the member set, so that one touched before the
// index existed is not appended a second time. The index then becomes the head of the chain. While
// it lives, the list should change through Touch and Untouch, which keep list and set in step.
ZYLSpecTouchedIndex::ZYLSpecTouchedIndex(ZYLListPtrZYLSpecObject& ioList)
    : _list(&ioList), _outer(InnermostTouchedIndex()) {
  for (ZYLSpecObject* f : ioList) _members.insert(f);
  InnermostTouchedIndex() = this;
}

// Puts back the head found at construction without looking at the current one, so indexes must end
// in the reverse order of their creation, as nested local variables do.
ZYLSpecTouchedIndex::~ZYLSpecTouchedIndex() { InnermostTouchedIndex() = _outer; }

// Compares the address of the list, not its content. The search goes on through the outer indexes,
// so an inner one opened on another list does not hide the one wanted. Null means the caller has
// to search the list itself.
ZYLSpecTouchedIndex* ZYLSpecTouchedIndex::Of(const ZYLListPtrZYLSpecObject* iList) {
  for (ZYLSpecTouchedIndex* index = InnermostTouchedIndex(); index; index = index->_outer)
    if (index->_list == iList) return index;
  return nullptr;
}

// Keeps the list free of duplicates and in the order of first touch: touching A, B, then A again
// leaves A, B. With an index the set answers the question; otherwise Locate walks the list. A null
// list means the caller does not collect modified features, and a null feature is ignored.
void ZYLSpecModification::Touch(ZYLListPtrZYLSpecObject* ioModified, ZYLSpecObject* iFeature) {
  if (!ioModified || !iFeature) return;
  if (ZYLSpecTouchedIndex* index = ZYLSpecTouchedIndex::Of(ioModified)) {
    if (index->Holds(iFeature)) return;
    index->Add(iFeature);
  } else if (ioModified->Locate(iFeature)) {
    return;
  }
  ioModified->Append(iFeature);
}

// Counterpart of Touch for a feature that has left the tree. The feature must go from the set as
// well as from the list, or a later Touch would take it for present and not append it again.
void ZYLSpecModification::Untouch(ZYLListPtrZYLSpecObject* ioModified, ZYLSpecObject* iFeature) {
  if (!ioModified || !iFeature) return;
  ZYLSpecTouchedIndex* index = ZYLSpecTouchedIndex::Of(ioModified);
  if (index && !index->Holds(iFeature)) return;
  ioModified->RemoveValue(iFeature);
  if (index) index->Remove(iFeature);
}

// Keeps a duplicate of the old value, which the caller goes on owning. A null old value is a state
// of its own: the feature had no own value, and undo brings that back. The attribute is counted;
// no reference is added on the feature.
ZYLSpecModChgVal::ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute,
                                   const ZYLSpecValRoot* iOldValue)
    : _feature(iFeature), _attribute(iAttribute), _saved(iOldValue ? iOldValue->Duplicate() : nullptr) {
  if (_attribute) _attribute->AddRef();
}

// Used by Make, which has already placed the compact value right behind this object. _saved is
// null here although a value exists; _compact tells this case from that of no old value.
ZYLSpecModChgVal::ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, CompactTag)
    : _compact(true), _feature(iFeature), _attribute(iAttribute), _saved(nullptr) {
  if (_attribute) _attribute->AddRef();
}

// Puts the record and a small old value into one block, saving a second allocation. The value
// starts sizeof(ZYLSpecModChgVal) bytes into the block: with a record of 64 bytes and a value of
// 16, the block has 80 and the value begins at 64. The first assertion keeps that place aligned;
// the second matters because the destructor does not destroy the compact value. Without an old
// value, or with one Take declines, the ordinary record with a duplicate is made.
ZYLSpecModChgVal* ZYLSpecModChgVal::Make(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute,
                                         const ZYLSpecValRoot* iOldValue) {
  static_assert(sizeof(ZYLSpecModChgVal) % alignof(ZYLSpecCompactValue) == 0, "the kept value follows aligned");
  static_assert(std::is_trivially_destructible_v<ZYLSpecCompactValue>, "the kept value needs no destructor");
  ZYLSpecCompactValue compact;
  if (!iOldValue || !compact.Take(*iOldValue)) return new ZYLSpecModChgVal(iFeature, iAttribute, iOldValue);
  void* block = ::operator new(sizeof(ZYLSpecModChgVal) + sizeof(ZYLSpecCompactValue));
  ::new (static_cast<char*>(block) + sizeof(ZYLSpecModChgVal)) ZYLSpecCompactValue(compact);
  return ::new (block) ZYLSpecModChgVal(iFeature, iAttribute, CompactTag{});
}

// _kept is told to forget while _saved still points at a live value; deleting first would leave it
// watching freed memory.
ZYLSpecModChgVal::~ZYLSpecModChgVal() {
  _kept.Forget();
  delete _saved;
  if (_attribute) _attribute->Release();
}

// One exchange serves both directions, since the value leaving the feature becomes the saved one.
// With 3 saved and 7 in the feature, Refuse leaves 3 in the feature and 7 saved; Redo turns them
// round again. Nothing is exchanged without a feature or an attribute.
void ZYLSpecModChgVal::Swap(ZYLListPtrZYLSpecObject* ioModified) {
  if (!_feature || !_attribute) return;
  // The value kept compact becomes a value of its own on the first exchange;
  // the one leaving the feature is kept as it is from then on.
  if (ZYLSpecCompactValue* compact = Compact()) {
    _saved = compact->Make();
    _compact = false;
  }
  // The leaving value must be read before the exchange, after which the feature's own value is
  // another one. It is watched for the length of this scope.
  ZYLSpecValRoot* leaving = _feature->GetOwnValRoot(_attribute);
  const ZYLSpecKeptValue watched(&_feature, &leaving);
  _feature->ExchangeValue(_attribute, _saved);
  Touch(ioModified, _feature);
}

// The flag test is essential here: because Swap is its own inverse, a second undo in a row would
// put the new value back.
void ZYLSpecModChgVal::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused()) return;
  Swap(ioModified);
  SetRefused(1);
}

void ZYLSpecModChgVal::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused()) return;
  Swap(ioModified);
  SetRefused(0);
}

ZYLUnicodeString ZYLSpecModChgVal::Dump() const {
  return ZYLUnicodeString("ChgVal ") + (_feature ? _feature->GetName() : ZYLUnicodeString()) +
         ZYLUnicodeString("/") + (_attribute ? _attribute->GetName() : ZYLUnicodeString());
}

// Records one append by its object and stamp instead of a copy of the list, so the record stays
// the same size however long the list grows. No reference is added on the feature or the object;
// the attribute is counted.
ZYLSpecAppendEntry::ZYLSpecAppendEntry(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, ZYLSpecObject* iObject,
                                       int32_t iStamp)
    : _feature(iFeature), _attribute(iAttribute), _object(iObject), _stamp(iStamp) {
  if (_attribute) _attribute->AddRef();
}

ZYLSpecAppendEntry::~ZYLSpecAppendEntry() {
  if (_attribute) _attribute->Release();
}

// The feature gets the same object and stamp that PutBackAppended receives on redo, so the two
// calls work on the same entry.
void ZYLSpecAppendEntry::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused()) return;
  if (_feature && _attribute) {
    _feature->TakeBackAppended(_attribute, _object, _stamp);
    Touch(ioModified, _feature);
  }
  SetRefused(1);
}

void ZYLSpecAppendEntry::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused()) return;
  if (_feature && _attribute) {
    _feature->PutBackAppended(_attribute, _object, _stamp);
    Touch(ioModified, _feature);
  }
  SetRefused(0);
}

ZYLUnicodeString ZYLSpecAppendEntry::Dump() const {
  return ZYLUnicodeString("AppendEntry ") + (_feature ? _feature->GetName() : ZYLUnicodeString()) +
         ZYLUnicodeString("/") + (_attribute ? _attribute->GetName() : ZYLUnicodeString());
}

// The reference keeps the feature alive while its creation is undone and it is unplugged from its
// container; Redo needs that same object.
ZYLSpecNewInstance::ZYLSpecNewInstance(ZYLSpecObject* iFeature) : _feature(iFeature) {
  if (_feature) _feature->AddRef();
}

ZYLSpecNewInstance::~ZYLSpecNewInstance() {
  // A creation undone and then forgotten takes the feature away for good,
  // unless its container is going: the features its values were declared
  // on may be gone already (another container's startups), and the
  // feature's last release frees what it owns.
  ZYLFeatContainer* container = _feature ? _feature->GetFeatContainer() : nullptr;
  // A feature without a container counts as one whose container is not going, so its undone
  // creation is still completed. When the creation is in force, the record just lets its reference
  // go.
  if (_feature && IsRefused() && !(container && container->GetState() == 1)) _feature->PhysicalRemove(0);
  // This may be the last reference, so it goes after PhysicalRemove, which still needs the
  // feature.
  if (_feature) _feature->Release();
}

void ZYLSpecNewInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  if (ZYLFeatContainer* container = _feature->GetFeatContainer()) container->UnplugInstance(_feature);
  _feature->SetRemoved(1);
  // The feature is gone: nobody is told about it.
  Untouch(ioModified, _feature);
  SetRefused(1);
}

// Runs the steps of Refuse backwards: the removed mark, set after unplugging, is cleared before
// the container takes the feature back.
void ZYLSpecNewInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->SetRemoved(0);
  if (ZYLFeatContainer* container = _feature->GetFeatContainer()) container->ReplugInstance(_feature);
  Touch(ioModified, _feature);
  SetRefused(0);
}

// The reference lets the removed feature outlive its removal, so that Refuse can bring the same
// object back.
ZYLSpecRemoveInstance::ZYLSpecRemoveInstance(ZYLSpecObject* iFeature) : _feature(iFeature) {
  if (_feature) _feature->AddRef();
}

ZYLSpecRemoveInstance::~ZYLSpecRemoveInstance() {
  if (!_feature) return;
  // A removal still in force completes: the feature's values are freed.
  // Not while its container goes: the features its values name (startups
  // of other documents among them) may be gone already, and the container
  // frees the feature's values with it.
  ZYLFeatContainer* container = _feature->GetFeatContainer();
  // The test is the reverse of the one for a creation: here it is the record not refused that
  // stands for a feature out of use. After an undo the feature lives on and is merely released.
  if (!IsRefused() && !(container && container->GetState() == 1)) _feature->PhysicalRemove(0);
  _feature->Release();
}

void ZYLSpecRemoveInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  _feature->Unremove(&_orphans);
  Touch(ioModified, _feature);
  SetRefused(1);
}

// Performs the removal again on the living feature instead of replaying saved data. Untouch comes
// after it, so the feature does not stay in the list even if Refuse or another record had reported
// it there.
void ZYLSpecRemoveInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->remove(0, 0);
  // The record keeps holding it, not the container.
  if (!_feature->IsAStartUp())
    if (ZYLFeatContainer* container = _feature->GetFeatContainer()) container->RemoveRemovedObject(_feature);
  // The feature no longer belongs to the tree.
  Untouch(ioModified, _feature);
  SetRefused(0);
}

// The trace is a side effect for an active channel, tested first because the dump of the whole
// feature is needed for nothing else. The returned label is the same either way.
ZYLUnicodeString ZYLSpecRemoveInstance::Dump() const {
  ZYLTrace& undo = UndoTracer();
  if (undo.IsActive()) {
    undo.TraPut(1, "=====================\n");
    undo.TraPut(1, "ZYLSpecRemoveInstance\n");
    undo.TraPrint(1, "Instance concernee : %s\n", _feature ? _feature->GetName().ConvertToChar() : "");
    if (_feature) _feature->Dump();
  }
  return ZYLUnicodeString("RemoveInstance ") + (_feature ? _feature->GetName() : ZYLUnicodeString());
}

ZYLUnicodeString ZYLSpecNewInstance::Dump() const {
  ZYLTrace& undo = UndoTracer();
  undo.TraPut(1, "=========================================\n");
  undo.TraPut(1, "ZYLSpecNewInstance : Creation d'instance\n");
  if (_feature) undo.TraPrint(1, "    Instance concernee : %s\n", _feature->GetName().ConvertToChar());
  return ZYLUnicodeString("NewInstance ") + (_feature ? _feature->GetName() : ZYLUnicodeString());
}

// Both update stamps are kept so that undo and redo restore exact values instead of counting
// further. The attribute is counted because the feature's list no longer holds it once it is
// removed.
ZYLSpecRemoveAttr::ZYLSpecRemoveAttr(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int32_t iStampBefore,
                                     int32_t iStampAfter)
    : _feature(iFeature), _attribute(iAttribute), _before(iStampBefore), _after(iStampAfter) {
  if (_attribute) _attribute->AddRef();
}

// Still in force, the removal becomes final: the attribute lets its kept
// value go, and the record held the last reference of the feature's list.
// Undone, the attribute is the feature's again.
ZYLSpecRemoveAttr::~ZYLSpecRemoveAttr() {
  if (!_attribute) return;
  if (!IsRefused()) _attribute->PhysicalRemove(0);
  _attribute->Release();
}

// An attribute that now belongs to another owner is left alone. The record then stays unrefused,
// so a following Redo does nothing either.
void ZYLSpecRemoveAttr::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature || !_attribute || _attribute->GetOwner() != _feature) return;
  _attribute->Unremove(nullptr);
  _feature->AddAttribute(_attribute);
  // Set after AddAttribute, so that the feature ends with the earlier stamp whatever the steps
  // before did to it.
  _feature->SetUpdateStamp(_before);
  Touch(ioModified, _feature);
  SetRefused(1);
}

// Marks the attribute removed, then takes it off the feature's list, the reverse order of Refuse.
// The record's own reference keeps the attribute alive after that. The later stamp is written
// last.
void ZYLSpecRemoveAttr::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature || !_attribute) return;
  _attribute->remove(0, 0);
  _feature->RemoveAttribute(_attribute, 1);
  _feature->SetUpdateStamp(_after);
  Touch(ioModified, _feature);
  SetRefused(0);
}

ZYLUnicodeString ZYLSpecRemoveAttr::Dump() const {
  ZYLTrace& undo = UndoTracer();
  if (undo.IsActive()) {
    undo.TraPut(1, "=======================================\n");
    undo.TraPut(1, "ZYLSpecModification : Remove d'attribut\n");
    undo.TraPrint(1, "Instance concernee : %s\n", _feature ? _feature->GetName().ConvertToChar() : "");
    if (_feature) _feature->Dump();
    undo.TraPrint(1, "Remove d'attribut : %s\n", _attribute ? _attribute->GetName().ConvertToChar() : "");
  }
  return ZYLUnicodeString("RemoveAttr ") + (_feature ? _feature->GetName() : ZYLUnicodeString()) +
         ZYLUnicodeString("/") + (_attribute ? _attribute->GetName() : ZYLUnicodeString());
}

// Form for a list emptied as a whole, marked by position -1. _saved is a duplicate of the former
// entries, or null when none were given, and _kept watches it through the addresses of the two
// members.
ZYLSpecRemoveList::ZYLSpecRemoveList(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute,
                                     const ZYLSpecValRoot* iEntries, int32_t iAttrBefore, int32_t iAttrAfter,
                                     int32_t iOwnerBefore, int32_t iOwnerAfter)
    : _feature(iFeature),
      _attribute(iAttribute),
      _saved(iEntries ? iEntries->Duplicate() : nullptr),
      _kept(&_feature, &_saved),
      _position(-1),
      _attrBefore(iAttrBefore),
      _attrAfter(iAttrAfter),
      _ownerBefore(iOwnerBefore),
      _ownerAfter(iOwnerAfter) {
  if (_attribute) _attribute->AddRef();
}

// Form for one entry taken out of a list, with positions counted from 1. A negative position
// becomes 0, because below zero the record would be taken for the whole-list form.
ZYLSpecRemoveList::ZYLSpecRemoveList(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, ZYLSpecObject* iObject,
                                     int iPosition, int32_t iAttrBefore, int32_t iAttrAfter, int32_t iOwnerBefore,
                                     int32_t iOwnerAfter)
    : _feature(iFeature),
      _attribute(iAttribute),
      _removed(iObject),
      _position(iPosition < 0 ? 0 : iPosition),
      _attrBefore(iAttrBefore),
      _attrAfter(iAttrAfter),
      _ownerBefore(iOwnerBefore),
      _ownerAfter(iOwnerAfter) {
  if (_attribute) _attribute->AddRef();
}

ZYLSpecRemoveList::~ZYLSpecRemoveList() {
  _kept.Forget();
  delete _saved;
  if (_attribute) _attribute->Release();
}

// The feature's own value, provided it is a list of objects; otherwise null, so that the callers
// can duplicate it and change entries without further tests.
ZYLSpecValRoot* ZYLSpecRemoveList::List() const {
  if (!_feature || !_attribute) return nullptr;
  ZYLSpecValRoot* value = _feature->GetOwnValRoot(_attribute);
  return value && value->GetType() == tk_list && value->HoldsObjects() ? value : nullptr;
}

// The feature takes iValue as its own value (links follow), the old one goes.
void ZYLSpecRemoveList::Replace(ZYLSpecValRoot* iValue) {
  ZYLSpecValRoot* leaving = _feature->GetOwnValRoot(_attribute);
  const ZYLSpecKeptValue watched(&_feature, &leaving);
  _feature->ExchangeValue(_attribute, iValue);
  // After the exchange iValue holds what left the feature, so this frees the old list and not the
  // one just installed. With no former value it is null and the delete does nothing.
  delete iValue;
}

// A stamp of -1 means leave it as it is: Stamps(-1, 12) sets the feature's stamp to 12 and does
// not touch the attribute's.
void ZYLSpecRemoveList::Stamps(int32_t iAttribute, int32_t iOwner) {
  if (iAttribute != -1 && _attribute) _attribute->SetUpdateStamp(iAttribute);
  if (iOwner != -1 && _feature) _feature->SetUpdateStamp(iOwner);
}

// Builds the restored list apart and installs it whole through Replace. For the whole-list form
// the attribute itself is asked for its type, because the feature may have no list value at this
// moment. The stamps are put back even when neither branch applies.
void ZYLSpecRemoveList::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused()) return;
  ZYLSpecValRoot* list = List();
  if (_position < 0 && _feature && _attribute && _attribute->HoldsObjects() && _attribute->GetType() == tk_list) {
    // Remembers whether the feature had no list of its own before the undo, so that Redo can
    // return it to none rather than to an empty list.
    _wasAbsent = list ? 0 : 1;
    // A duplicate is installed because Replace gives the value away to the feature, while the
    // record goes on owning _saved.
    ZYLSpecValRoot* restored = _saved ? _saved->Duplicate()
                                      : ZYLSpecCreateEmptyValue(tk_list, _attribute->GetListType());
    Replace(restored);
  } else if (list && _removed) {
    ZYLSpecValRoot* restored = list->Duplicate();
    restored->SetSpecObject(_removed, nullptr, 0);
    // The entry was added at the end and is moved when its place lies before that. B removed at 2
    // from A, B, C: adding gives A, C, B, and 2 < 3 moves B back between A and C. C removed at 3
    // is already in place, as 3 < 3 fails.
    if (_position >= 1 && _position < restored->GetListSize()) restored->ChangePosition(_removed, _position);
    Replace(restored);
  }
  Stamps(_attrBefore, _ownerBefore);
  Touch(ioModified, _feature);
  SetRefused(1);
}

// Repeats the removal on the list as it is now, with the later stamps last. A single entry goes by
// position, which is checked against the present size: position 2 of A, B, C leaves A, C.
void ZYLSpecRemoveList::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused()) return;
  ZYLSpecValRoot* list = List();
  if (_position < 0 && list) {
    // The entries are saved afresh, so that the next undo restores the list as it stood just
    // before this redo.
    delete _saved;
    _saved = list->Duplicate();
    Replace(_wasAbsent ? nullptr : ZYLSpecCreateEmptyValue(tk_list, _attribute->GetListType()));
  } else if (list && _position >= 1 && _position <= list->GetListSize()) {
    ZYLSpecValRoot* shorter = list->Duplicate();
    shorter->RemovePosition(_position);
    Replace(shorter);
  }
  Stamps(_attrAfter, _ownerAfter);
  Touch(ioModified, _feature);
  SetRefused(0);
}

ZYLUnicodeString ZYLSpecRemoveList::Dump() const {
  ZYLTrace& undo = UndoTracer();
  if (undo.IsActive()) {
    undo.TraPut(1, "=======================================\n");
    undo.TraPut(1, "ZYLSpecModification : Remove in a list\n");
  }
  return ZYLUnicodeString("RemoveList ") + (_feature ? _feature->GetName() : ZYLUnicodeString()) +
         ZYLUnicodeString("/") + (_attribute ? _attribute->GetName() : ZYLUnicodeString());
}

// ---------------------------------------------------------------------------
// Properties of attribute objects.
// ---------------------------------------------------------------------------

ZYLSpecChangeAttr::ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, unsigned char iOldFlag, unsigned char iNewFlag,
                                     int iCode, int32_t iAttrBefore, int32_t iAttrAfter, int32_t iOwnerBefore,
                                     int32_t iOwnerAfter)
    : _attribute(iAttribute),
      _code(iCode),
      _attrBefore(iAttrBefore),
      _attrAfter(iAttrAfter),
      _ownerBefore(iOwnerBefore),
      _ownerAfter(iOwnerAfter),
      _oldFlag(iOldFlag & 1),
      _newFlag(iNewFlag & 1) {
  // The flags were cut to their lowest bit above, so 3 is kept as 1 and 2 as 0. The attribute is
  // counted; its owner is not stored, as Apply asks the attribute for it.
  if (_attribute) _attribute->AddRef();
}

// Quality is a whole number and has its own pair of fields, since the flags keep a single bit. The
// code is fixed here, so Apply reads the right pair.
ZYLSpecChangeAttr::ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, int iOldQuality, int iNewQuality,
                                     int32_t iAttrBefore, int32_t iAttrAfter, int32_t iOwnerBefore,
                                     int32_t iOwnerAfter)
    : _attribute(iAttribute),
      _code(Quality),
      _attrBefore(iAttrBefore),
      _attrAfter(iAttrAfter),
      _ownerBefore(iOwnerBefore),
      _ownerAfter(iOwnerAfter),
      _oldQuality(iOldQuality),
      _newQuality(iNewQuality) {
  if (_attribute) _attribute->AddRef();
}

// Takes no stamps: Apply writes stamps for Smart and Quality, not for this code.
ZYLSpecChangeAttr::ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, unsigned char iOldFlag, unsigned char iNewFlag)
    : _attribute(iAttribute), _code(UpToDate), _oldFlag(iOldFlag & 1), _newFlag(iNewFlag & 1) {
  if (_attribute) _attribute->AddRef();
}

ZYLSpecChangeAttr::~ZYLSpecChangeAttr() {
  if (_attribute) _attribute->Release();
}

// Shared by both directions: iNew selects the later value and stamps, otherwise the earlier ones.
// The owner is read at each call, and an attribute without one is changed without a feature being
// reported. An unknown code changes nothing but still touches the owner.
void ZYLSpecChangeAttr::Apply(bool iNew, ZYLListPtrZYLSpecObject* ioModified) {
  ZYLSpecObject* owner = _attribute->GetOwner();
  const int32_t attrStamp = iNew ? _attrAfter : _attrBefore;
  const int32_t ownerStamp = iNew ? _ownerAfter : _ownerBefore;
  switch (_code) {
    case Smart:
      _attribute->SetSmartFlag(iNew ? _newFlag : _oldFlag);
      break;
    case Quality:
      _attribute->SetQuality(iNew ? _newQuality : _oldQuality);
      break;
    case UpToDate:
      _attribute->SetUpToDateFlag(iNew ? _newFlag : _oldFlag);
      break;
    default:
      break;
  }
  if (_code == Smart || _code == Quality) {
    _attribute->SetUpdateStamp(attrStamp);  // the owner's value's stamp
    // The qualified name calls the base class's version directly, bypassing any override in the
    // feature's class. Here and in the other records that do so, the stored stamp is written as a
    // plain value.
    if (owner) owner->ZYLSpecNamed::SetUpdateStamp(ownerStamp);
  }
  Touch(ioModified, owner);
}

void ZYLSpecChangeAttr::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_attribute) return;
  Apply(false, ioModified);
  SetRefused(1);
}

void ZYLSpecChangeAttr::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_attribute) return;
  Apply(true, ioModified);
  SetRefused(0);
}

// ---------------------------------------------------------------------------
// Properties of features.
// ---------------------------------------------------------------------------

ZYLSpecChangeObject::ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, const ZYLUnicodeString& iOld,
                                         const ZYLUnicodeString& iNew)
    : _feature(iFeature), _kind(iKind), _oldText(iOld), _newText(iNew) {
  if (_feature) _feature->AddRef();
}

// The kind decides which pair of fields is filled, and Apply reads the same pair for it: TimeStamp
// uses the stamps, the other numeric kinds the values.
ZYLSpecChangeObject::ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, int32_t iOld, int32_t iNew)
    : _feature(iFeature), _kind(iKind) {
  if (_kind == TimeStamp) {
    _oldStamp = iOld;
    _newStamp = iNew;
  } else {
    _oldValue = iOld;
    _newValue = iNew;
  }
  if (_feature) _feature->AddRef();
}

// For a change of father or reference. Either object may be null, meaning there was none. Both are
// counted and also registered by the address of their members, so the record must stay where it is
// until the destructor withdraws them.
ZYLSpecChangeObject::ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, ZYLSpecNamed* iOld, ZYLSpecNamed* iNew)
    : _feature(iFeature), _kind(iKind), _oldObject(iOld), _newObject(iNew) {
  if (_feature) _feature->AddRef();
  if (_oldObject) _oldObject->AddRef();
  if (_newObject) _newObject->AddRef();
  ZYLSpecKeepObject(&_feature, &_oldObject);
  ZYLSpecKeepObject(&_feature, &_newObject);
}

// The registrations are withdrawn before the references go, because they point at members of this
// record. The feature, under which both were registered, is released last.
ZYLSpecChangeObject::~ZYLSpecChangeObject() {
  ZYLSpecForgetKeptObject(&_oldObject);
  ZYLSpecForgetKeptObject(&_newObject);
  if (_newObject) _newObject->Release();
  if (_oldObject) _oldObject->Release();
  if (_feature) _feature->Release();
}

// The setters called here mostly have names of restoring, not of editing: the change is put back
// through _feature with the text, number or object that belongs to the direction. The feature is
// touched for each kind, an unknown one included.
void ZYLSpecChangeObject::Apply(bool iNew, ZYLListPtrZYLSpecObject* ioModified) {
  switch (_kind) {
    case TimeStamp:
      // Put back directly: no further record.
      _feature->RestoreTimeStamp(iNew ? _newStamp : _oldStamp);
      break;
    case Father:
      // Undo keeps the index the feature had under its old father.
      _feature->SetFather(iNew ? _newObject : _oldObject, iNew ? 0 : 1);
      break;
    case Reference: {
      // The instances of a feature are found through their reference: the
      // feature leaves the one list and joins the other with it.
      ZYLSpecNamed* reference = iNew ? _newObject : _oldObject;
      // The stored object is typed more generally than a reference has to be. The cast yields null
      // for a null object or one that is no feature, and the feature is then given no reference.
      _feature->SetReferenceImpl(dynamic_cast<ZYLSpecObject*>(reference), 0);
      _feature->Dissynchronize();
      break;
    }
    case UserId:
      _feature->RestoreUserId(iNew ? _newText : _oldText);
      break;
    case Name:
      _feature->RestoreName(iNew ? _newText : _oldText);
      break;
    case RebuildMark:
      _feature->SetRebuildState(iNew ? _newValue : _oldValue);
      break;
    case UpdateStamp:
      _feature->ZYLSpecNamed::SetUpdateStamp(iNew ? _newValue : _oldValue);
      break;
    default:
      break;
  }
  Touch(ioModified, _feature);
}

// Without a feature the flag stays as it was, so neither direction ever takes effect.
void ZYLSpecChangeObject::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() && _feature) {
    Apply(false, ioModified);
    SetRefused(1);
  }
}

void ZYLSpecChangeObject::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() && _feature) {
    Apply(true, ioModified);
    SetRefused(0);
  }
}

// Traces and returns the same full text, unlike the records that return a short label. The kind
// appears as its number.
ZYLUnicodeString ZYLSpecChangeObject::Dump() const {
  std::string text = "=========================================\n";
  text += "ZYLSpecModification : ZYLSpecChangeObject\n";
  text += "Instance concernee : " + (_feature ? _feature->GetName().Std() : std::string()) + " , type modif " +
          std::to_string(_kind) + " \n";
  text += "=========================================\n";
  UndoTracer().TraPut(1, text.c_str());
  return ZYLUnicodeString(text.c_str());
}

// ---------------------------------------------------------------------------
// Named properties of feature implementations.
// ---------------------------------------------------------------------------

ZYLSpecDefineProperty::ZYLSpecDefineProperty(ZYLSpecObject* iFeature, ZYLProperties* iOwner,
                                             const ZYLUnicodeString& iName, const CORBAAny& iOld,
                                             const CORBAAny& iNew, const _SEQUENCE_Property& iSnapshot)
    : _feature(iFeature), _owner(iFeature ? iOwner : nullptr), _name(iName), _old(iOld), _new(iNew),
      _snapshot(iSnapshot) {
  // The owner pointer was dropped above if there is no feature. No reference is added on the
  // owner; the record holds the feature's.
  if (_feature) _feature->AddRef();
}

ZYLSpecDefineProperty::~ZYLSpecDefineProperty() {
  if (_feature) _feature->Release();
}

// A value of type 0 stands for no property and deletes it. If a property was first defined as 5,
// the old value has type 0: undo deletes the property and redo defines it as 5 again. A feature
// that offers no property interface is left unchanged.
void ZYLSpecDefineProperty::Put(const CORBAAny& iValue) {
  if (!_owner) {
    // A record of the feature itself: its property interface puts it back.
    ZYLIProperty_var table(_feature);
    if (table && iValue.type() == 0)
      table->delete_property(_name);
    else if (table)
      table->define_property(_name, iValue);
    return;
  }
  if (iValue.type() == 0)
    _owner->delete_property(_name);
  else
    _owner->define_property(_name, iValue);
}

// An empty name marks the removal of all properties at once. Undo then defines every entry of the
// snapshot again; with a name it puts the one old value back.
void ZYLSpecDefineProperty::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  if (_name.IsEmpty()) {
    if (_owner)
      for (uint32_t i = 0; i < _snapshot.length(); ++i) _owner->define_property(_snapshot[i].name, _snapshot[i].value);
  } else {
    Put(_old);
  }
  Touch(ioModified, _feature);
  SetRefused(1);
}

// For an empty name the snapshot is left intact, so the next undo can use it again.
void ZYLSpecDefineProperty::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  if (_name.IsEmpty()) {
    if (_owner) _owner->delete_all_properties();
  } else {
    Put(_new);
  }
  Touch(ioModified, _feature);
  SetRefused(0);
}

// ---------------------------------------------------------------------------
// Declaration of an attribute.
// ---------------------------------------------------------------------------

ZYLSpecAddAttr::ZYLSpecAddAttr(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int32_t iStampBefore,
                               int32_t iStampAfter, int32_t iTimeBefore, int32_t iTimeAfter)
    : _feature(iFeature),
      _attribute(iAttribute),
      _stampBefore(iStampBefore),
      _stampAfter(iStampAfter),
      _timeBefore(iTimeBefore),
      _timeAfter(iTimeAfter) {
  // Keeps the attribute alive while its declaration is undone, when the feature's list no longer
  // holds it.
  if (_attribute) _attribute->AddRef();
}

ZYLSpecAddAttr::~ZYLSpecAddAttr() {
  if (_attribute) _attribute->Release();
}

// Takes the attribute off the feature and marks it removed, then restores both stamps. They come
// last so that the earlier values stand whatever the removal did to them.
void ZYLSpecAddAttr::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature || !_attribute) return;
  _feature->RemoveAttribute(_attribute, 1);
  _attribute->SetRemoved(1);
  _feature->RestoreTimeStamp(_timeBefore);
  _feature->ZYLSpecNamed::SetUpdateStamp(_stampBefore);
  Touch(ioModified, _feature);
  SetRefused(1);
}

// The attribute must still name this feature as its owner; if not, nothing happens and the record
// stays refused. Otherwise the attribute returns to the list, loses its mark, and the feature gets
// the later stamps.
void ZYLSpecAddAttr::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_attribute || _attribute->GetOwner() != _feature) return;
  _feature->AddAttribute(_attribute);
  _attribute->SetRemoved(0);
  _feature->RestoreTimeStamp(_timeAfter);
  _feature->ZYLSpecNamed::SetUpdateStamp(_stampAfter);
  Touch(ioModified, _feature);
  SetRefused(0);
}

// Returns the framed text without writing it to the trace channel. A missing feature or attribute
// just leaves its part out.
ZYLUnicodeString ZYLSpecAddAttr::Dump() const {
  std::string text = "======================================\nZYLSpecModification : Ajout d'attribut\n";
  if (_feature) text += "  Instance concernee :  " + _feature->GetName().Std();
  if (_attribute) text += "; attribut : " + _attribute->GetName().Std();
  text += "\n======================================\n";
  return ZYLUnicodeString(text.c_str());
}

/*
 * Replays changes to compact features backwards and forwards for undo. Refuse puts back the old
 * side of a record and Redo the new side; both test the IsRefused mark first and flip it last, so
 * the calls must alternate. Slot, bit, father and mark records carry both sides as data and hand
 * one to Apply, while creation and removal records carry just the feature and call remove or
 * Unremove on it.
 */
#include "ZYLEarlyChanges.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLEarlyChangeAttribute, ZYLSpecModification, ZYLImplementation, "ZYLNull",
                          "FeatureModeler");
ZYLImplementClassNoCreate(ZYLEarlyChangeInstance, ZYLSpecModification, ZYLImplementation, "ZYLNull",
                          "FeatureModeler");
ZYLImplementClassNoCreate(ZYLEarlyNewInstance, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClassNoCreate(ZYLEarlyRemoveInstance, ZYLSpecModification, ZYLImplementation, "ZYLNull",
                          "FeatureModeler");

namespace {
// Returns its argument so that a member is set and counted in one expression; null passes through
// uncounted.
template <class T>
T* Hold(T* iObject) {
  if (iObject) iObject->AddRef();
  return iObject;
}
template <class T>
void Drop(T* iObject) {
  if (iObject) iObject->Release();
}
}  // namespace

// ---------------------------------------------------------------------------

ZYLEarlyChangeAttribute::ZYLEarlyChangeAttribute(ZYLEarlySpecAttr* iFeature, ZYLEarlyAttribute* iOld,
                                                 ZYLEarlyAttribute* iNew, int iNumber)
    : _feature(Hold(iFeature)), _old(iOld), _new(iNew), _kind(SlotState), _number(iNumber) {}

ZYLEarlyChangeAttribute::ZYLEarlyChangeAttribute(ZYLEarlySpecAttr* iFeature, unsigned char iOldBit,
                                                 unsigned char iNewBit, int iNumber)
    : _feature(Hold(iFeature)), _oldBit(iOldBit), _newBit(iNewBit), _kind(UpToDateBit), _number(iNumber) {}

// A slot points to its owner without counting it, so the copies go before the reference that may
// keep that owner alive.
ZYLEarlyChangeAttribute::~ZYLEarlyChangeAttribute() {
  delete _old;
  delete _new;
  Drop(_feature);
}

void ZYLEarlyChangeAttribute::Apply(ZYLEarlyAttribute* iSlot, unsigned char iBit) {
  if (_kind == SlotState) {
    // The slot table owns what it is given, so it gets a duplicate and the record keeps its copy
    // for the next Refuse or Redo. Null stands for no slot, as when an addition is undone.
    _feature->SetAttribute(iSlot ? iSlot->Duplicate() : nullptr, _number);
  } else if (auto* slot = dynamic_cast<ZYLEarlyUpdateAttribute*>(_feature->GetSlot(_number))) {
    // Just the lowest bit counts: 3 gives 1, 2 gives 0. A missing slot or one of another class is
    // left alone, yet the caller still flips the record's state.
    slot->SetUpToDateBit(iBit & 1);
  }
}

void ZYLEarlyChangeAttribute::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) {
    if (UndoTracer().IsActive()) UndoTracer().TraPut(1, "Problem in ZYLEarlyChangeAttribute::Redo\n");
    return;
  }
  // The mark changes last: if Apply throws, the record still counts as refused and a later Redo is
  // accepted.
  Apply(_new, _newBit);
  Touch(ioModified, _feature);
  SetRefused(0);
}

void ZYLEarlyChangeAttribute::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) {
    if (UndoTracer().IsActive()) UndoTracer().TraPut(1, "Problem in ZYLEarlyChangeAttribute::Refuse\n");
    return;
  }
  Apply(_old, _oldBit);
  Touch(ioModified, _feature);
  SetRefused(1);
}

// ---------------------------------------------------------------------------

ZYLEarlyChangeInstance::ZYLEarlyChangeInstance(ZYLSpecNamed* iFeature, ZYLSpecNamed* iOldFather,
                                               ZYLSpecNamed* iNewFather)
    : _feature(Hold(iFeature)), _kind(Father), _oldFather(Hold(iOldFather)), _newFather(Hold(iNewFather)) {}

ZYLEarlyChangeInstance::ZYLEarlyChangeInstance(ZYLSpecNamed* iFeature, int iOldMark, int iNewMark)
    : _feature(Hold(iFeature)), _kind(RebuildMark), _oldMark(iOldMark), _newMark(iNewMark) {}

ZYLEarlyChangeInstance::~ZYLEarlyChangeInstance() {
  Drop(_oldFather);
  Drop(_newFather);
  Drop(_feature);
}

// Callers pass father and mark together and the kind picks one; the other is just the member's
// default. A rebuild mark reaches a ZYLEarlySpecAttr and leaves other features as they are.
void ZYLEarlyChangeInstance::Apply(ZYLSpecNamed* iFather, int iMark) {
  if (_kind == Father) {
    _feature->SetFather(iFather, 0);
  } else if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(_feature)) {
    compact->MarkForRebuild(iMark);
  }
}

void ZYLEarlyChangeInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  Apply(_newFather, _newMark);
  Touch(ioModified, dynamic_cast<ZYLSpecObject*>(_feature));
  SetRefused(0);
}

void ZYLEarlyChangeInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  Apply(_oldFather, _oldMark);
  Touch(ioModified, dynamic_cast<ZYLSpecObject*>(_feature));
  SetRefused(1);
}

// ---------------------------------------------------------------------------

ZYLEarlyNewInstance::ZYLEarlyNewInstance(ZYLEarlySpecAttr* iFeature) : _feature(Hold(iFeature)) {}

// PhysicalRemove comes before Drop because the record's reference may be the last one.
ZYLEarlyNewInstance::~ZYLEarlyNewInstance() {
  if (_feature && IsRefused()) _feature->PhysicalRemove(0);
  Drop(_feature);
}

void ZYLEarlyNewInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  _feature->remove(0, 0);
  // The record holds it, not the container's removed list.
  if (ZYLFeatContainer* container = _feature->GetFeatPlug()) container->RemoveRemovedObject(_feature);
  Untouch(ioModified, _feature);
  SetRefused(1);
}

void ZYLEarlyNewInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->Unremove();
  Touch(ioModified, _feature);
  SetRefused(0);
}

// ---------------------------------------------------------------------------

ZYLEarlyRemoveInstance::ZYLEarlyRemoveInstance(ZYLEarlySpecAttr* iFeature) : _feature(Hold(iFeature)) {}

// The test is the reverse of ZYLEarlyNewInstance's: here the feature is gone while the record is
// applied, and back in place once it is refused.
ZYLEarlyRemoveInstance::~ZYLEarlyRemoveInstance() {
  if (_feature && !IsRefused()) _feature->PhysicalRemove(0);
  Drop(_feature);
}

void ZYLEarlyRemoveInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  _feature->Unremove();
  Touch(ioModified, _feature);
  SetRefused(1);
}

// Takes the same steps as ZYLEarlyNewInstance::Refuse, with the record's reference keeping the
// feature for a later Refuse.
void ZYLEarlyRemoveInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->remove(0, 0);
  if (ZYLFeatContainer* container = _feature->GetFeatPlug()) container->RemoveRemovedObject(_feature);
  Untouch(ioModified, _feature);
  SetRefused(0);
}

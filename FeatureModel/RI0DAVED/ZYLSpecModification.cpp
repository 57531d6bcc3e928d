#include "ZYLSpecModification.h"

#include "ZYLFeatContainer.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

ZYLSpecModChgVal::ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute,
                                   const ZYLSpecValRoot* iOldValue)
    : _feature(iFeature), _attribute(iAttribute), _saved(iOldValue ? iOldValue->Duplicate() : nullptr) {
  if (_attribute) _attribute->AddRef();
}

ZYLSpecModChgVal::~ZYLSpecModChgVal() {
  delete _saved;
  if (_attribute) _attribute->Release();
}

void ZYLSpecModChgVal::Swap(ZYLListPtrZYLSpecObject* ioModified) {
  if (!_feature || !_attribute) return;
  _feature->ExchangeValue(_attribute, _saved);
  Touch(ioModified, _feature);
}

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

ZYLSpecNewInstance::ZYLSpecNewInstance(ZYLSpecObject* iFeature) : _feature(iFeature) {
  if (_feature) _feature->AddRef();
}

ZYLSpecNewInstance::~ZYLSpecNewInstance() {
  if (_feature) _feature->Release();
}

void ZYLSpecNewInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  if (ZYLFeatContainer* container = _feature->GetFeatContainer()) container->UnplugInstance(_feature);
  _feature->SetRemoved(1);
  Touch(ioModified, _feature);
  SetRefused(1);
}

void ZYLSpecNewInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->SetRemoved(0);
  if (ZYLFeatContainer* container = _feature->GetFeatContainer()) container->ReplugInstance(_feature);
  Touch(ioModified, _feature);
  SetRefused(0);
}

ZYLSpecRemoveInstance::ZYLSpecRemoveInstance(ZYLSpecObject* iFeature, const ZYLListPtrZYLSpecObject& iOrphans)
    : _feature(iFeature), _orphans(iOrphans) {
  if (_feature) _feature->AddRef();
}

ZYLSpecRemoveInstance::~ZYLSpecRemoveInstance() {
  if (!_feature) return;
  // A removal still in force completes: the feature's values are freed.
  if (!IsRefused()) _feature->PhysicalRemove(0);
  _feature->Release();
}

void ZYLSpecRemoveInstance::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_feature) return;
  _feature->Unremove(&_orphans);
  Touch(ioModified, _feature);
  SetRefused(1);
}

void ZYLSpecRemoveInstance::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_feature) return;
  _feature->remove(0, 0);
  // The feature no longer belongs to the tree.
  if (ioModified) ioModified->RemoveValue(_feature);
  SetRefused(0);
}

ZYLUnicodeString ZYLSpecRemoveInstance::Dump() const {
  return ZYLUnicodeString("RemoveInstance ") + (_feature ? _feature->GetName() : ZYLUnicodeString());
}

ZYLUnicodeString ZYLSpecNewInstance::Dump() const {
  return ZYLUnicodeString("NewInstance ") + (_feature ? _feature->GetName() : ZYLUnicodeString());
}

// A feature made back from its container's stream: the bare feature, its
// own data, its chains, its attributes and values, set as they were written
// (no undo record, no new stamp, no event).
#include "ZYLFeatContainer.h"
#include "ZYLILinkTables.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecNameChanges.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"

#include <algorithm>

ZYLSpecObject* ZYLSpecObject::CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber) {
  auto* feature = new ZYLSpecObject(BareFeature{}, ZYLUnicodeString(), iContainer, nullptr, nullptr, nullptr);
  feature->_instanceNumber = iNumber;
  feature->Plug();
  feature->Release();  // the container holds it
  return feature;
}

void ZYLSpecObject::SetSpecDatas(const ZYLUnicodeString& iName, const ZYLUnicodeString& iUserId,
                                 int32_t iUpdateStamp, int32_t iTimeStamp, int iRebuild, int32_t iIndexedName,
                                 const ZYLUuid& iUuid) {
  ZYLSpecNamed::SetName(iName);
  if (iUserId.GetLengthInChar()) RestoreUserId(iUserId);
  ZYLSpecNamed::SetUpdateStamp(iUpdateStamp);
  _timeStamp = iTimeStamp;
  _rebuild = static_cast<int8_t>(iRebuild ? 1 : 0);
  _indexedName = iIndexedName;
  ZYLSpecNoteNameChange();
  SetUUID(iUuid);
  delete _displayName;
  _displayName = nullptr;
  // Later changes are stamped after what was read.
  NextClockAfter(std::max(iUpdateStamp, iTimeStamp));
}

void ZYLSpecObject::SetQueryDatas(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iLateType,
                                  ZYLSpecObject* iSuperType, ZYLMetaClass* iLateMeta) {
  if (iStartUp == this) {
    _startup = this;
    _supertype = iSuperType;
    SeldomData()._typeName = iLateType;
    _metaclass = iLateMeta;
    if (_container) _container->InsertStartUp(iLateType, this);
    return;
  }
  ZYLSpecObject* old = _startup;
  _startup = iStartUp;
  // A startup of a document not loaded: the link is held, and resolved with
  // bind parameters that load nothing.
  if (iStartUp && !iStartUp->IsLoaded()) {
    if (iStartUp != old) iStartUp->AddRef();
    SetBindFlavour(2);
  }
  if (old && old != this && old != iStartUp && !old->IsLoaded()) old->Release();
  if (iSuperType) _supertype = iSuperType;
  if (!iStartUp) return;
  // A feature is never of a literal's class: such a startup comes from
  // corrupted data, and its class is not taken.
  if (iStartUp->_metaclass && iStartUp->_metaclass->IsAKindOf(ZYLSpecLiteral::ClassName())) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " SPEC-ERROR (corruption)object derives from literal\n");
    return;
  }
  _metaclass = iStartUp->_metaclass;
}

namespace {
// The name table of a numbering feature keeps the largest index seen.
void KeepLargest(std::unordered_map<uint32_t, int32_t>& ioTable, uint32_t iKey, int32_t iIndex) {
  int32_t& count = ioTable[iKey];
  count = std::max(count, iIndex);
}
}  // namespace

void ZYLSpecObject::KeepIndexedNameInFather(ZYLSpecObject* iFather) {
  if (!iFather || iFather == this || GetOwnerTable() || _indexedName <= 0) return;
  KeepLargest(iFather->MadeNameTable(), GetNameKey(), _indexedName);
}

void ZYLSpecObject::SetOwnerTableAfterLoad(ZYLSpecObject* iOwner) {
  ZYLSpecObject* owner = GetOwnerTable();
  if (!iOwner || iOwner == owner) return;
  iOwner->AddRef();
  if (owner) owner->Release();
  SeldomData()._ownerTable = iOwner;
  if (_indexedName > 0) KeepLargest(iOwner->MadeNameTable(), GetNameKey(), _indexedName);
}

ZYLSpecAttribute* ZYLSpecObject::DeclareAttributeAfterLoad(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                                           const ZYLUnicodeString& iTypeName, int iQuality,
                                                           int iAccess) {
  const int index = GetNextIndex();
  SetLastIndex(index);
  auto* attribute = new ZYLSpecAttribute(iName, this, iKind, iListKind, iTypeName, index);
  attribute->SetDefaultQuality(iQuality);
  attribute->SetAccess(iAccess);
  _attributes.Append(attribute);
  return attribute;
}

int ZYLSpecObject::SetValueAfterLoad(ZYLSpecAttribute* iKey, ZYLSpecValRoot* iValue) {
  ZYLSpecValRoot** slot = iKey ? CreateValRoot(iKey) : nullptr;
  if (!slot) return 0;
  delete *slot;
  *slot = iValue;
  BindToAttribute(iValue, iKey);
  // Externals read back name their objects from this feature's document.
  if (auto* external = dynamic_cast<ZYLSpecValExternal*>(iValue))
    external->SetOwner(this);
  else if (auto* externals = dynamic_cast<ZYLSpecValListExternal*>(iValue))
    externals->SetOwner(this);
  return 1;
}

void ZYLSpecObject::LinkValuesAfterLoad() {
  // By position: a link to an attribute of this feature may add arrays.
  for (size_t a = 0; a < _arrays.size(); ++a)
    for (int i = 1; i <= _arrays[a].Size(); ++i) {
      ZYLSpecValRoot* value = *_arrays[a].Slot(i);
      ZYLSpecAttribute* key = value ? KeyOfIndex(_arrays[a].GetOwner(), i) : nullptr;
      // The saved counters hold these links: the session counts them.
      if (key) SetValueLinks(value, key, true, ZYLLinkSession);
    }
}

void ZYLSpecObject::TakeOverBrokenData(ZYLSpecObject* iBroken) {
  if (!iBroken || iBroken == this) return;
  for (ZYLSpecAttribute* a : iBroken->_attributes) {
    if (!a) continue;
    a->SetOwnerAfterLoad(this);
    _attributes.Append(a);  // the reference moves with it
  }
  iBroken->_attributes.RemoveAll();
  SetLastIndex(std::max(GetLastIndex(), iBroken->GetLastIndex()));
  _arrays = std::move(iBroken->_arrays);
  iBroken->_arrays.clear();
  for (ZYLSpecValArray& array : _arrays) {
    if (array.GetOwner() == iBroken) array.SetOwner(this);
    for (int i = 1; i <= array.Size(); ++i) {
      if (auto* external = dynamic_cast<ZYLSpecValExternal*>(*array.Slot(i)))
        external->SetOwner(this);
      else if (auto* externals = dynamic_cast<ZYLSpecValListExternal*>(*array.Slot(i)))
        externals->SetOwner(this);
    }
  }
}

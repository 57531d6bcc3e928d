#include "ZYLSpecChangeReference.h"

#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <memory>

namespace {
// The components held by iFeature's own value of iKey.
void OwnComponents(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey, ZYLListPtrZYLSpecObject& oComponents) {
  ZYLSpecValRoot* value = iFeature->GetOwnValRoot(iKey);
  if (!value || !value->IsComponent()) return;
  // One block for all of them: the list of a product of thousands grown by
  // doubling would free blocks large enough to set the allocator merging
  // its small free blocks.
  if (oComponents.Size() == 0) oComponents.Reserve(value->GetListSize());
  for (int i = 1; i <= value->GetListSize(); ++i)
    if (ZYLSpecObject* component = value->GetSpecObject(i)) oComponents.Append(component);
}
}  // namespace

void ZYLSpecChangeReference(ZYLSpecObject* iFeature, ZYLSpecObject* iNewReference, int iMode) {
  if (!iFeature) return;
  ZYLSpecObject* reference = iFeature->GetReference();
  ZYLSpecObject* target = iNewReference ? iNewReference : (reference ? reference->GetReference() : nullptr);
  if (!reference || !target || target == reference) return;

  // Every attribute the reference declares becomes the feature's own, from
  // the last to the first: it stands for what the reference's stands for.
  const ZYLListPtrZYLSpecAttribute& declared = reference->GetOwnAttributes();
  for (int i = declared.Size(); i >= 1; --i) iFeature->DeclareFromLevel(declared[i]);

  // What the feature holds at the reference's level moves to its own level
  // before the reference's values are copied, so that the feature's own
  // values win over the reference's.
  iFeature->MoveLevelValues(reference);

  // What the feature inherited from the reference becomes its own; its
  // components move one level up with it.
  ZYLListPtrZYLSpecAttribute keys;
  reference->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* held = key ? reference->GetOwnValRoot(key) : nullptr;
    if (!held) continue;
    ZYLSpecAttribute* own = iFeature->GetAttrKeyPtr(key->GetNameKey());
    if (!own) continue;
    if (!iFeature->GetOwnValRoot(own)) {
      // Components of the reference not loaded yet are resolved first (the
      // reading of a position puts what it resolved in its place).
      if (held->IsComponent()) {
        const bool list = key->GetType() == tk_list;
        for (int i = 1; i <= held->GetListSize(); ++i) reference->GetSpecObject(key, list ? i : 0);
      }
      iFeature->CopyValue(reference, key);
    }
    ZYLListPtrZYLSpecObject components;
    OwnComponents(iFeature, own, components);
    for (ZYLSpecObject* component : components) {
      if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(component)) {
        ZYLEarlySpecAttr::ChangeEarlyRef(compact, iMode);
      } else if (iNewReference) {
        ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " *** InstanciateForCopy not implemented for ref != 0\n");
      } else {
        ZYLSpecChangeReference(component, nullptr, iMode);
      }
    }
  }

  // The standard mark follows the reference's.
  iFeature->SetStandard(reference->IsStandard());
  iFeature->SetReferenceImpl(target);
}

// ---------------------------------------------------------------------------
// The feature's side of the re-basing.
// ---------------------------------------------------------------------------

ZYLSpecAttribute* ZYLSpecObject::DeclareFromLevel(ZYLSpecAttribute* iModel) {
  if (!iModel) return nullptr;
  ZYLSpecAttribute* own = AddAttribute(iModel, 1);
  if (!own || own->GetOwner() != this) return own;
  ZYLSpecAttribute* origin = iModel->GetOrigin();
  // A copy of iModel stands for it until now; any other attribute of that
  // name is this feature's own business.
  if (own->GetOrigin() != iModel) return own;
  const int index = origin ? 0 : GetNextIndex();
  own->SetOrigin(origin, index);
  if (!origin) SetLastIndex(index);
  return own;
}

namespace {
// The links that the entries of iValue make from iFeature through iFrom
// are made through iTo instead (fathers of components are left alone).
void RekeyEntries(ZYLSpecObject* iFeature, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iFrom, ZYLSpecAttribute* iTo) {
  if (!iValue || !iValue->RefersToFeatures()) return;
  for (int i = 1; i <= iValue->GetElementCount(); ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* object = iValue->GetSpecObject(i, &attribute);
    if (!object) continue;
    if (attribute) {
      if (ZYLSpecValRoot* pointed = object->GetOwnValRoot(attribute)) {
        pointed->RemovePointing(iFeature, iFrom);
        pointed->AddPointing(iFeature, iTo);
      }
    } else {
      object->RemoveInverseAttrImpl(iFeature, iFrom->GetValueKey());
      object->AddInverseAttrImpl(iFeature, iTo->GetValueKey());
    }
  }
}
}  // namespace

void ZYLSpecObject::MoveLevelValues(ZYLSpecObject* iLevel) {
  if (!iLevel || iLevel == this) return;
  size_t level = _arrays.size();
  for (size_t a = 0; a < _arrays.size(); ++a)
    if (_arrays[a].GetOwner() == iLevel) level = a;
  if (level == _arrays.size()) return;
  bool kept = false;
  // By position: a slot made below may add an array (never before this one).
  for (int i = 1; i <= _arrays[level].Size(); ++i) {
    ZYLSpecValRoot* value = *_arrays[level].Slot(i);
    if (!value) continue;
    ZYLSpecAttribute* from = KeyOfIndex(iLevel, i);
    ZYLSpecAttribute* to = nullptr;
    for (ZYLSpecAttribute* own : _attributes)
      if (from && own->GetNameKey() == from->GetNameKey() && own->GetOwner() == this && !own->GetOrigin()) to = own;
    ZYLSpecValRoot** slot = to ? CreateValRoot(to) : nullptr;
    if (!slot) {
      kept = true;
      continue;
    }
    *_arrays[level].Slot(i) = nullptr;
    if (*slot) {
      UnlinkValue(value, from);
      delete value;
      continue;
    }
    RekeyEntries(this, value, from, to);
    *slot = value;
  }
  if (!kept) _arrays.erase(_arrays.begin() + static_cast<std::ptrdiff_t>(level));
}

void ChangeEarlyRef(ZYLISpecObject* iFeature, int iMode) {
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(iFeature ? iFeature->GetSpecObject() : nullptr))
    ZYLEarlySpecAttr::ChangeEarlyRef(compact, iMode);
}

ZYLBaseUnknown* InstanciateForCopy(const ZYLISpecObject_var& iFeature, const ZYLUnicodeString& iName,
                                   const ZYLHandler<ZYLIContainer>& iContainer, const char* iInterfaceName) {
  ZYLSpecObject* source = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!source || !iInterfaceName) return nullptr;
  ZYLSpecObject* copy = source->Instanciate(iName, ZYLSpecFeatContainerOf(iContainer.Get()));
  if (!copy) return nullptr;
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(copy))
    ZYLEarlySpecAttr::ChangeEarlyRef(compact, 0);
  else
    ZYLSpecChangeReference(copy, nullptr, 0);
  void* answer = nullptr;
  if (FAILED(copy->QueryInterface(iInterfaceName, &answer))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(answer);
}

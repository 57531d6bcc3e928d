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
  for (int i = 1; i <= value->GetListSize(); ++i)
    if (ZYLSpecObject* component = value->GetSpecObject(i)) oComponents.Append(component);
}
}  // namespace

void ZYLSpecChangeReference(ZYLSpecObject* iFeature, ZYLSpecObject* iNewReference, int iMode) {
  if (!iFeature) return;
  ZYLSpecObject* reference = iFeature->GetReference();
  ZYLSpecObject* target = iNewReference ? iNewReference : (reference ? reference->GetReference() : nullptr);
  if (!reference || !target || target == reference) return;

  // The attributes the reference declares itself become the feature's own.
  if (!reference->IsAStartUp())
    for (ZYLSpecAttribute* attribute : reference->GetOwnAttributes())
      if (attribute && attribute->GetAccess() != sp_PRIVATE) iFeature->AddAttribute(attribute, 1);

  // What the feature inherited from the reference becomes its own; its
  // components move one level up with it.
  ZYLListPtrZYLSpecAttribute keys;
  reference->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key || !reference->GetOwnValRoot(key)) continue;
    ZYLSpecAttribute* own = iFeature->GetAttrKeyPtr(key->GetNameKey());
    if (!own) continue;
    if (!iFeature->GetOwnValRoot(own)) iFeature->CopyValue(reference, key);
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
  iFeature->SetReferenceImpl(target);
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

#include "SDMReference.h"

#include "KVQ_SynchronizableEntity.h"
#include "ZYLILinkableObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMConvert.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMLinks.h"

#include <unordered_set>

namespace {

constexpr int SDMReferenceTraceLevel = 1;
constexpr const char* SDMReferenceLinkable = "ZYLILinkableObject";


// The external location an instance stands for: a proxy's LinkTo, or the
// instance itself when it is a location; null otherwise.
SdaiAppInstance* SDMReferenceLocationOf(SdaiAppInstance* iInstance) {
  if (!iInstance) return nullptr;
  if (iInstance->IsKindOf("KVQ_ProxyEntity")) {
    if (!iInstance->TestAttr("LinkTo")) return nullptr;
    return dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr("LinkTo").GetInstance());
  }
  return iInstance->IsKindOf("KVQ_ExternalLocation") ? iInstance : nullptr;
}

// A new instance of the entity of that name in the model (found by name in
// the model's schema, so that any schema that declares the entities of the
// synchronisation schema can hold references), or null.
SdaiAppInstance* SDMReferenceMake(SdaiModel* iModel, const char* iEntity) {
  const SdaiEntity* entity = iModel->GetEntityDefinition(iEntity);
  return entity ? entity->CreateEntityInstance(iModel) : nullptr;
}

// A new proxy of the model pointing at a new location with this address (a
// byte string value, whose bytes the new location shares).
SdaiAppInstance* SDMReferenceCopyAddress(SdaiModel* iModel, const SdaiPrimitiveH& iAddress) {
  SdaiAppInstance* location = SDMReferenceMake(iModel, "KVQ_ExternalLocation");
  if (!location) return nullptr;
  location->PutAttr("location", iAddress);
  SdaiAppInstance* proxy = SDMReferenceMake(iModel, "KVQ_ProxyEntity");
  if (!proxy || !proxy->PutAttr("LinkTo", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(location)))) {
    if (proxy) proxy->Delete();
    location->Delete();
    return nullptr;
  }
  return proxy;
}

// A new proxy of the model holding the address of a linkable object.
SdaiAppInstance* SDMReferenceLinkProxy(SdaiModel* iModel, ZYLBaseUnknown* iLinkable) {
  SdaiAppInstance* proxy = SDMReferenceMake(iModel, "KVQ_ProxyEntity");
  if (!proxy) return nullptr;
  ZYLSDMCreateExternalLink(proxy, "LinkTo", iLinkable);
  if (!proxy->TestAttr("LinkTo")) {
    proxy->Delete();
    return nullptr;
  }
  return proxy;
}

// The instances a dereference has passed: the first few in place, the
// rest in a hash set made for a long chain only.
class SDMReferencePassed {
 public:
  void Insert(const SdaiAppInstance* iInstance) {
    if (_count < kInPlace) {
      _inPlace[_count++] = iInstance;
      return;
    }
    _more.insert(iInstance);
  }
  bool Contains(const SdaiAppInstance* iInstance) const {
    for (size_t i = 0; i < _count; ++i)
      if (_inPlace[i] == iInstance) return true;
    return !_more.empty() && _more.count(iInstance) != 0;
  }

 private:
  static constexpr size_t kInPlace = 8;
  const SdaiAppInstance* _inPlace[kInPlace] = {};
  size_t _count = 0;
  std::unordered_set<const SdaiAppInstance*> _more;
};

}  // namespace

SdaiAppInstance* SDMReferenceCopyProxy(SdaiModel* iModel, SdaiAppInstance* iProxy) {
  SdaiAppInstance* location = SDMReferenceLocationOf(iProxy);
  if (!iModel || !location || !location->TestAttr("location")) return nullptr;
  return SDMReferenceCopyAddress(iModel, location->GetAttr("location"));
}

SdaiAppInstance* SDMReferenceElement(SdaiModel* iModel, ZYLBaseUnknown* iObject) {
  if (!iModel || !iObject || !KVQ_SynchronizableEntityReady()) return nullptr;
  SdaiAppInstance* instance = dynamic_cast<SdaiAppInstance*>(ZYLSDMReferenceOf(iObject));
  if (instance && instance->IsKindOf("AppInstance")) {
    if (instance->FindEntityInstanceModel() == iModel) return instance;
    if (instance->IsKindOf("KVQ_ProxyEntity")) return SDMReferenceCopyProxy(iModel, instance);
    if (instance->IsKindOf("KVQ_Entity") && !instance->TestAttr("ExternalAdress")) return nullptr;
  }
  ZYLILinkableObject_var linkable(iObject);
  if (!linkable) return nullptr;
  return SDMReferenceLinkProxy(iModel, linkable);
}

ZYLBaseUnknown* SDMDereferenceLink(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters) {
  SdaiAppInstance* location = SDMReferenceLocationOf(iInstance);
  if (!location) {
    TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n SDMDereferenceLink: Not a known Proxy");
    return nullptr;
  }
  if (TraceOMSdm->IsActive()) {
    TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n SDMDereference: Have to resolve a link onto adress: ");
    const SdaiPrimitiveH address = location->GetAttr("location");
    for (uint8_t byte : address.GetBytes()) {
      TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n %d  - %c .", byte, static_cast<char>(byte));
    }
  }
  return SDMExternalBindInterface(location, SDMReferenceLinkable, iParameters);
}

SdaiObject* SDMDereferenceEntity(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters) {
  ZYLBaseUnknown_var linked(SDMDereferenceLink(iInstance, iParameters), ZYLAdopt);
  if (!linked) return iInstance;
  return ZYLSDMReferenceOf(linked);
}

SdaiModel* SDMDereferenceModel(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters) {
  SdaiObject* target = SDMDereferenceEntity(iInstance, iParameters);
  return target && target->IsKindOf("Model") ? dynamic_cast<SdaiModel*>(target) : nullptr;
}

SdaiAppInstance* SDMDereferenceElement(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters) {
  // The proxies passed, so that a chain coming back to one of them ends
  // there instead of going round for ever. A chain is one or two proxies
  // long: they sit in place, and only a longer one takes a hash set.
  SDMReferencePassed passed;
  SdaiAppInstance* current = iInstance;
  while (current) {
    passed.Insert(current);
    SdaiObject* reached = SDMDereferenceEntity(current, iParameters);
    auto* target = reached && reached->IsKindOf("AppInstance") ? dynamic_cast<SdaiAppInstance*>(reached) : nullptr;
    if (!target) return current;
    if (!target->IsKindOf("KVQ_ProxyEntity")) {
      TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n SDMDereferenceLink: One instance fully dereferenced. ");
      return target;
    }
    if (passed.Contains(target)) return target;
    TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n  SDMDereferenceLink: recursive Dereference required. ");
    current = target;
  }
  return nullptr;
}

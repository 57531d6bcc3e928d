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

using SDMReferenceProxy = SdaiKVQ_SynchronizableEntityKVQ_ProxyEntity;
using SDMReferenceLocation = SdaiKVQ_SynchronizableEntityKVQ_ExternalLocation;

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

// A new proxy of the model pointing at a new location with these bytes.
SdaiAppInstance* SDMReferenceCopyProxy(SdaiModel* iModel, const SdaiBinary& iAddress) {
  SDMReferenceLocation* location = SDMReferenceLocation::CreateInstance(iModel);
  if (!location) return nullptr;
  location->location(iAddress);
  SDMReferenceProxy* proxy = SDMReferenceProxy::CreateInstance(iModel);
  if (!proxy) {
    location->Delete();
    return nullptr;
  }
  proxy->LinkTo(location);
  return proxy;
}

// A new proxy of the model holding the address of a linkable object.
SdaiAppInstance* SDMReferenceLinkProxy(SdaiModel* iModel, ZYLBaseUnknown* iLinkable) {
  SDMReferenceProxy* proxy = SDMReferenceProxy::CreateInstance(iModel);
  if (!proxy) return nullptr;
  ZYLSDMCreateExternalLink(proxy, "LinkTo", iLinkable);
  if (!proxy->TestLinkTo()) {
    proxy->Delete();
    return nullptr;
  }
  return proxy;
}

}  // namespace

SdaiAppInstance* SDMReferenceElement(SdaiModel* iModel, ZYLBaseUnknown* iObject) {
  if (!iModel || !iObject || !KVQ_SynchronizableEntityReady()) return nullptr;
  SdaiAppInstance* instance = dynamic_cast<SdaiAppInstance*>(ZYLSDMReferenceOf(iObject));
  if (instance && instance->IsKindOf("AppInstance")) {
    if (instance->FindEntityInstanceModel() == iModel) return instance;
    if (instance->IsKindOf("KVQ_ProxyEntity")) {
      SdaiAppInstance* location = SDMReferenceLocationOf(instance);
      if (!location || !location->TestAttr("location")) return nullptr;
      return SDMReferenceCopyProxy(iModel, location->GetAttr("location").GetBinary());
    }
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
  // there instead of going round for ever.
  std::unordered_set<const SdaiAppInstance*> passed;
  SdaiAppInstance* current = iInstance;
  while (current) {
    passed.insert(current);
    SdaiObject* reached = SDMDereferenceEntity(current, iParameters);
    auto* target = reached && reached->IsKindOf("AppInstance") ? dynamic_cast<SdaiAppInstance*>(reached) : nullptr;
    if (!target) return current;
    if (!target->IsKindOf("KVQ_ProxyEntity")) {
      TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n SDMDereferenceLink: One instance fully dereferenced. ");
      return target;
    }
    if (passed.count(target)) return target;
    TraceOMSdm->TraPrint(SDMReferenceTraceLevel, "\n  SDMDereferenceLink: recursive Dereference required. ");
    current = target;
  }
  return nullptr;
}

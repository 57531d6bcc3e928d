/*
 * Wraps an SDAI object in its adapter and asks the adapter for an interface by name. The overload
 * for SdaiObject finds the kind by successive casts: instances, definitions and models go on to
 * their typed overloads, while aggregates and repositories are wrapped in place. A separate helper
 * replaces the contents of a caller's sequence of members.
 */
#include "ZYLSDMBind.h"

#include "SdaiSession.h"
#include "ZYLSDM_AggrInstance.h"
#include "ZYLSDM_AppInstance.h"
#include "ZYLSDM_Definitions.h"
#include "ZYLSDM_Model.h"
#include "ZYLSDM_Repo.h"

#include <memory>

ZYLBaseUnknown* ZYLSDMQueryByName(ZYLBaseUnknown* iAdapter, const char* iInterfaceName) {
  if (!iAdapter || !iInterfaceName) return nullptr;
  void* out = nullptr;
  if (FAILED(iAdapter->QueryInterface(iInterfaceName, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

ZYLBaseUnknown* SDMBindInterface(SdaiAppInstance* iInstance, const char* iInterfaceName) {
  if (!iInstance || !iInterfaceName) return nullptr;
  // The handler adopts the reference from Create and drops it on return, so what remains is the
  // reference gained by the query; if the query fails, nothing is left held.
  ZYLHandler<ZYLSDM_AppInstance> adapter(ZYLSDM_AppInstance::Create(iInstance), ZYLAdopt);
  return ZYLSDMQueryByName(adapter, iInterfaceName);
}

ZYLBaseUnknown* SDMBindInterface(SdaiModel* iModel, const char* iInterfaceName) {
  if (!iModel || !iInterfaceName) return nullptr;
  // No handler adopts the model's adapter, unlike the other kinds: the adapter stays the model's
  // current one, and no reference is dropped here.
  return ZYLSDMQueryByName(ZYLSDM_Model::Create(iModel), iInterfaceName);
}

ZYLBaseUnknown* SDMBindInterface(SdaiObject* iObject, const char* iInterfaceName) {
  if (!iObject || !iInterfaceName) return nullptr;
  if (auto* instance = dynamic_cast<SdaiAppInstance*>(iObject)) return SDMBindInterface(instance, iInterfaceName);
  if (auto* aggregate = dynamic_cast<SdaiAggrInstance*>(iObject)) {
    ZYLHandler<ZYLSDM_AggrInstance> adapter(ZYLSDM_AggrInstance::Create(aggregate), ZYLAdopt);
    return ZYLSDMQueryByName(adapter, iInterfaceName);
  }
  if (auto* entity = dynamic_cast<SdaiEntity*>(iObject)) return SDMBindInterface(static_cast<const SdaiEntity*>(entity), iInterfaceName);
  if (auto* attr = dynamic_cast<SdaiAttr*>(iObject)) return SDMBindInterface(static_cast<const SdaiAttr*>(attr), iInterfaceName);
  if (auto* model = dynamic_cast<SdaiModel*>(iObject)) return SDMBindInterface(model, iInterfaceName);
  if (auto* repo = dynamic_cast<SdaiRepo*>(iObject)) {
    // The new adapter lives through the references handed out.
    ZYLHandler<ZYLSDM_Repo> adapter(ZYLSDM_Repo::Create(repo), ZYLAdopt);
    return ZYLSDMQueryByName(adapter, iInterfaceName);
  }
  return nullptr;
}

ZYLBaseUnknown* SDMBindInterface(const SdaiEntity* iEntity, const char* iInterfaceName) {
  if (!iEntity || !iInterfaceName) return nullptr;
  ZYLHandler<ZYLSDM_Entity> adapter(ZYLSDM_Entity::Create(iEntity), ZYLAdopt);
  return ZYLSDMQueryByName(adapter, iInterfaceName);
}

ZYLBaseUnknown* SDMBindInterface(const SdaiAttr* iAttr, const char* iInterfaceName) {
  if (!iAttr || !iInterfaceName) return nullptr;
  ZYLHandler<ZYLSDM_Attr> adapter(ZYLSDM_Attr::Create(iAttr), ZYLAdopt);
  return ZYLSDMQueryByName(adapter, iInterfaceName);
}

// Takes ownership of iFresh, which the caller must not use afterwards; null just empties ioMembers
// and gives 0. With A and a null in ioMembers and B, C, D in iFresh, A is released and the result
// is 3.
uint32_t ZYLSDMFillHere(ZYLSequence<ZYLBaseUnknown*>& ioMembers, ZYLSequence<ZYLBaseUnknown*>* iFresh) {
  std::unique_ptr<ZYLSequence<ZYLBaseUnknown*>> fresh(iFresh);
  for (uint32_t i = 0; i < ioMembers.length(); ++i)
    if (ioMembers[i]) ioMembers[i]->Release();
  ioMembers.length(0);
  // The swap moves the references without counting them again. Because ioMembers was emptied
  // first, the sequence deleted on return holds no released pointers.
  if (fresh) ioMembers.Swap(*fresh);
  return ioMembers.length();
}

/*
 * Builds the list of document environments on first use and looks them up by type name. The static
 * calls go through Get, which makes the single registry when there is none, so even a plain lookup
 * can trigger the construction of every environment. The path service at the end uses the "File"
 * environment in two steps, first the identifier and then its descriptor.
 */
#include "ZYLDocEnvManager.h"

#include "ZYLFileDocEnv.h"
#include "ZYLMsgCatalog.h"
#include "ZYLObject.h"

ZYLImplementClassNoCreate(ZYLDocEnvManager, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

namespace {
ZYLDocEnvManager* gManager = nullptr;
}

ZYLDocEnvManager::ZYLDocEnvManager() : _environments(new ZYLListValZYLBaseUnknown_var) {
  for (const ZYLString& type : ZYLMetaClass::ListOfSupportedClass("ZYLIDocEnvironment")) {
    _environments->Append(ZYLBaseUnknown_var(ZYLMake<ZYLObject>(type.CastToCharPtr(), "ZYLDocEnvironment").Get()));
  }
}

ZYLDocEnvManager::~ZYLDocEnvManager() {
  if (_environments) {
    // The identifiers an environment keeps hold the environment: let them
    // go first so that the environment goes with the registry.
    for (const ZYLBaseUnknown_var& object : *_environments) {
      ZYLIDocEnvironment_var environment(object.Get());
      // Breaks the cycle in which environment and identifiers keep each other alive; deleting the
      // list alone would leave both in memory.
      if (auto* file = environment ? dynamic_cast<ZYLFileDocEnv*>(environment->GetImpl(1)) : nullptr) file->Clear();
    }
  }
  delete _environments;
  _environments = nullptr;
}

ZYLDocEnvManager* ZYLDocEnvManager::Get() {
  if (!gManager) gManager = new ZYLDocEnvManager;
  return gManager;
}

ZYLIDocEnvironment* ZYLDocEnvManager::GetEnvironment(const ZYLUnicodeString& iName) {
  ZYLListValZYLBaseUnknown_var* list = GetAvailableEnvironments();
  if (!list) return nullptr;
  for (int i = 1; i <= list->Size(); ++i) {
    ZYLBaseUnknown* object = (*list)[i].Get();
    // The list counts from 1. IsAKindOf also accepts a type derived from iName, so the first match
    // in list order wins.
    if (!object || !object->IsAKindOf(iName.ConvertToChar())) continue;
    ZYLIDocEnvironment* environment = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_ZYLIDocEnvironment, reinterpret_cast<void**>(&environment))) &&
        environment)
      return environment;
  }
  return nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLDocEnvManager::GetAvailableEnvironments() { return Get()->_environments; }

void ZYLDocEnvManager::DeleteDocEnvManager() {
  ZYLDocEnvManager* manager = gManager;
  // Cleared before the release, so that a request made during the teardown builds a new registry
  // instead of reaching the one being destroyed.
  gManager = nullptr;
  if (manager) manager->Release();
}

ZYLUnicodeString ZYLGetNLSResourceFromKey(const ZYLUnicodeString& iKey, const ZYLUnicodeString& iDefault) {
  return ZYLMsgCatalog::BuildMessage("ZYLFileEnv", iKey.ConvertToChar(), nullptr, 0, iDefault);
}

HRESULT ZYLGetDocDescriptorFromStorageName(const ZYLUnicodeString& iPath, ZYLIDocDescriptor** oDescriptor) {
  if (oDescriptor) *oDescriptor = nullptr;
  // ZYLAdopt takes over the reference GetEnvironment already added, so the handler must not add
  // another.
  const ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
  if (!environment) return E_FAIL;
  ZYLIDocId_var id;
  HRESULT rc = environment->RecoverDocId(iPath, id.Out());
  if (SUCCEEDED(rc) && id) rc = environment->RecoverDocDescriptor(id, oDescriptor);
  return rc;
}

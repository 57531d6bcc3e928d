/*
 * Hands numbered load errors to the session and chooses the storage manager to work with, making
 * one only when both lookups give nothing.
 */
#include "ZYLMOSaveLoad.h"

#include "ZYLISessionInterfaces.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"

void ZYLMOSetSaveLoadError(uint32_t iNumber, const char* iKey, const char* iCatalog) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  ZYLISaveLoadError_var keeper(session);
  if (!keeper) return;
  keeper->SetSaveLoadError(new ZYLSaveLoadError(iNumber, iKey, iCatalog));
}

ZYLMOManagerScope::ZYLMOManagerScope(ZYLDocument* iDocument, const ZYLUnicodeString& iName) {
  _manager = iDocument ? ZYLStorageManager::GetStorageManager(iDocument) : nullptr;
  if (!_manager) _manager = ZYLStorageManager::GetStorageManager(iName, 0);
  if (!_manager) {
    _manager = ZYLStorageManager::CreateStorageManager(iName);
    // Stays false when the creation fails too, so Found answers 0 and the destructor removes
    // nothing.
    _created = _manager != nullptr;
  }
}

ZYLMOManagerScope::~ZYLMOManagerScope() {
  if (_created && _manager) _manager->remove();
}

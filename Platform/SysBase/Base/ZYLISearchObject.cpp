/*
 * A direct QueryInterface answer wins; only when there is none does the object's ZYLISearchObject
 * decide.
 */
#include "ZYLISearchObject.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLISearchObject, {0x5e1a2c31, 0x7d40, 0x4b11, {0x9c, 0x2e, 0x51, 0x0b, 0x6a, 0x13, 0x44, 0x01}});

ZYLBaseUnknown* ZYLSearchForInterface(ZYLBaseUnknown* iObject, const IID& iIID) {
  if (!iObject) return nullptr;
  void* found = nullptr;
  if (SUCCEEDED(iObject->QueryInterface(iIID, &found)) && found) return static_cast<ZYLBaseUnknown*>(found);
  ZYLISearchObject_var search(iObject);
  if (!search) return nullptr;
  // Reset so that a value left by the failed query cannot pass for a search result.
  found = nullptr;
  if (FAILED(search->SearchObject(iIID, &found))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(found);
}

/*
 * Defines the identifiers of three marshalling interfaces and, from a class name alone, obtains an
 * object that answers a given interface. The lookup lists the class and its bases, nearest first,
 * and tries a bound extension for each. If none answers, it falls back on an instance of the class
 * itself.
 */
#include "ZYLMarshallableCorba.h"

#include <string>
#include <vector>

#include "ZYLMetaRegistry.h"

ZYLDefineInterface(ZYLMarshallableCorba,
                   {0x6A1C52E0, 0x3B7D, 0x4E19, {0x9C, 0x41, 0x0D, 0x72, 0xA8, 0x5E, 0x13, 0xB6}});
ZYLDefineInterface(ZYLCreateCorba, {0x6A1C52E1, 0x3B7D, 0x4E19, {0x9C, 0x41, 0x0D, 0x72, 0xA8, 0x5E, 0x13, 0xB6}});
ZYLDefineInterface(ZYLSerialize, {0x6A1C52E2, 0x3B7D, 0x4E19, {0x9C, 0x41, 0x0D, 0x72, 0xA8, 0x5E, 0x13, 0xB6}});

namespace {

bool MarshallableCorbaIsExtensionKind(int iKind) {
  return iKind == ZYLDataExtension || iKind == ZYLCodeExtension || iKind == ZYLCacheExtension;
}

// Matches both names exactly; bases are not followed, so callers walk them themselves.
bool IsBound(const std::string& iInterface, const std::string& iClass) {
  for (const ZYLBinding& b : ZYLMetaRegistry::Get()._bindings)
    if (b._interface == iInterface && b._class == iClass) return true;
  return false;
}

// An extension of iType bound (itself or one of its extension bases) to the
// interface.
ZYLMetaClass* FindBoundExtension(const std::string& iInterface, const std::string& iType) {
  auto& reg = ZYLMetaRegistry::Get();
  auto found = reg._extensionsByType.find(iType);
  if (found == reg._extensionsByType.end()) return nullptr;
  for (ZYLMetaClass* ext : found->second) {
    if (!MarshallableCorbaIsExtensionKind(ext->GetTypeOfClass())) continue;
    int guard = 0;
    // The binding may sit on an extension base, yet ext itself is returned, so the most derived
    // extension gets created. The walk ends at the first base that is not an extension, and the
    // guard ends it on a cyclic chain.
    for (const ZYLMetaClass* m = ext; m && guard < 1000 && (m == ext || MarshallableCorbaIsExtensionKind(m->GetTypeOfClass()));
         m = m->GetMetaObjectOfBaseClass(), ++guard)
      if (IsBound(iInterface, m->IsA())) return ext;
  }
  return nullptr;
}

}  // namespace

HRESULT ZYLQueryInterfaceOnClass(const char* iClassName, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  ZYLMetaClass* itf = ZYLFindInterface(iIID);
  if (!iClassName || !itf) return E_NOINTERFACE;
  const std::string itfName = itf->IsA();
  // The class and its bases, as far as the dictionary knows them; the
  // extensions of every object ("ZYLBaseUnknown") do not count.
  std::vector<std::string> types{iClassName};
  int guard = 0;
  // A class without a meta object leaves only its own name in the list, so extensions registered
  // for that name are still tried.
  for (ZYLMetaClass* m = QueryMetaObject(iClassName); m && guard < 1000; ++guard) {
    m = m->GetMetaObjectOfBaseClass();
    if (m) types.emplace_back(m->IsA());
  }
  for (const std::string& type : types) {
    if (type == "ZYLBaseUnknown") break;
    ZYLMetaClass* ext = FindBoundExtension(itfName, type);
    if (!ext) continue;
    ZYLBaseUnknown* object = ext->CreateInstance();
    if (!object) continue;
    HRESULT hr = object->QueryInterface(iIID, oPtr);
    // A successful QueryInterface holds its own reference, so the creation reference is dropped in
    // both cases.
    object->Release();
    if (SUCCEEDED(hr) && *oPtr) return S_OK;
    *oPtr = nullptr;
  }
  // Only a binding on the named class counts here, not one on its bases.
  if (IsBound(itfName, iClassName) && SUCCEEDED(ZYLCreateClassInstance(iClassName, iIID, oPtr)) && *oPtr) return S_OK;
  *oPtr = nullptr;
  return E_NOINTERFACE;
}

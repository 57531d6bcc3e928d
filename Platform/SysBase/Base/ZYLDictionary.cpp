#include "ZYLDictionary.h"

#include "ZYLMetaRegistry.h"

#include <algorithm>
#include <cstring>

// The forwarders and extensions that the dictionary made for one object.
struct ZYLObjectCache {
  struct Tie {
    IID _iid;
    ZYLBaseUnknown* _tie;
  };
  struct Extension {
    ZYLMetaClass* _meta;
    ZYLBaseUnknown* _object;
  };
  std::vector<Tie> _ties;
  std::vector<Extension> _extensions;
};

// Access to the private links of ZYLBaseUnknown.
struct ZYLDictionaryAccess {
  static ZYLObjectCache& Cache(ZYLBaseUnknown* iObject) {
    if (!iObject->_cache) iObject->_cache = new ZYLObjectCache;
    return *iObject->_cache;
  }
  static ZYLObjectCache* Peek(ZYLBaseUnknown* iObject) { return iObject->_cache; }
  static void Link(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iImpl, ZYLBaseUnknown* iServed) {
    iObject->_implObject = iImpl;
    iObject->_extObject = iServed;
  }
  static void DestroyCache(ZYLBaseUnknown* iObject) {
    // Whatever the destructors below make again for the object is destroyed
    // by the next round.
    for (int round = 0; round < 8 && iObject->_cache; ++round) {
      ZYLObjectCache* cache = iObject->_cache;
      iObject->_cache = nullptr;
      for (auto it = cache->_ties.rbegin(); it != cache->_ties.rend(); ++it) delete it->_tie;
      for (auto it = cache->_extensions.rbegin(); it != cache->_extensions.rend(); ++it) delete it->_object;
      delete cache;
    }
  }
};

void ZYLDestroyObjectCache(ZYLBaseUnknown* iObject) { ZYLDictionaryAccess::DestroyCache(iObject); }

namespace {

bool IsExtensionKind(int iKind) {
  return iKind == ZYLDataExtension || iKind == ZYLCodeExtension || iKind == ZYLCacheExtension;
}

bool IsNullType(const std::string& iName) {
  return iName.empty() || iName == "ZYLNull" || iName == "ZYLNULL";
}

// Names under which bindings of an object's class are looked for: each class
// of its chain, with the late type of implementations that name one.
std::vector<std::string> ChainNames(const ZYLMetaClass* iMeta, bool iImplementationLateTypes) {
  std::vector<std::string> names;
  int guard = 0;
  for (const ZYLMetaClass* m = iMeta; m && guard < 1000; m = m->GetMetaObjectOfBaseClass(), ++guard) {
    names.emplace_back(m->IsA());
    if (iImplementationLateTypes && !IsExtensionKind(m->GetTypeOfClass())) {
      std::string late = m->GetLateType();
      if (!IsNullType(late) && late != names.back()) names.push_back(late);
    }
  }
  return names;
}

bool Contains(const std::vector<std::string>& iNames, const std::string& iName) {
  for (const std::string& n : iNames)
    if (n == iName) return true;
  return false;
}

ZYLBaseUnknown* FindExtension(ZYLObjectCache* iCache, const ZYLMetaClass* iMeta) {
  if (!iCache) return nullptr;
  for (const auto& e : iCache->_extensions)
    if (e._meta == iMeta) return e._object;
  return nullptr;
}

ZYLBaseUnknown* GetOrCreateExtension(ZYLBaseUnknown* iImpl, ZYLMetaClass* iMeta) {
  if (ZYLBaseUnknown* found = FindExtension(ZYLDictionaryAccess::Peek(iImpl), iMeta)) return found;
  ZYLBaseUnknown* ext = iMeta->CreateInstance();
  if (!ext) return nullptr;
  ZYLDictionaryAccess::Link(ext, iImpl, nullptr);
  ZYLDictionaryAccess::Cache(iImpl)._extensions.push_back({iMeta, ext});
  return ext;
}

HRESULT Install(ZYLBaseUnknown* iImpl, const IID& iIID, ZYLBaseUnknown* iTie, ZYLBaseUnknown* iTarget,
                void** oPtr) {
  ZYLDictionaryAccess::Link(iTie, iImpl, iTarget);
  ZYLDictionaryAccess::Cache(iImpl)._ties.push_back({iIID, iTie});
  iImpl->AddRef();
  *oPtr = iTie;
  return S_OK;
}

bool Accepts(const ZYLBinding& iBinding, ZYLBaseUnknown* iImpl, const IID& iIID) {
  return !iBinding._preCond || iBinding._preCond(iImpl, &iIID) != 0;
}

}  // namespace

HRESULT ZYLDictionaryQuery(ZYLBaseUnknown* iObject, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  if (!iObject) return E_INVALIDARG;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  if (iIID == IID_ZYLBaseUnknown) {
    impl->AddRef();
    *oPtr = impl;
    return S_OK;
  }
  if (ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(impl)) {
    for (const auto& t : cache->_ties) {
      if (t._iid == iIID) {
        impl->AddRef();
        *oPtr = t._tie;
        return S_OK;
      }
    }
  }
  ZYLMetaClass* itf = ZYLFindInterface(iIID);
  if (!itf) return E_NOINTERFACE;
  auto& reg = ZYLMetaRegistry::Get();
  auto indexed = reg._bindingsByInterface.find(itf->IsA());
  if (indexed == reg._bindingsByInterface.end() || indexed->second.empty()) return E_NOINTERFACE;
  const std::vector<const ZYLBinding*> bindings = indexed->second;  // creation may register more

  // Walk the class and late-type chain from the most derived name: at each
  // level, the bindings of that class, then the extensions of that late
  // type; "ZYLBaseUnknown" extends every object. A document type's own
  // extension thus answers before the bindings of the document class.
  std::vector<std::string> types = ChainNames(impl->GetMetaObject(), true);
  if (!Contains(types, "ZYLBaseUnknown")) types.emplace_back("ZYLBaseUnknown");
  for (const std::string& type : types) {
    for (const ZYLBinding* b : bindings) {
      if (b->_class != type || !Accepts(*b, impl, iIID)) continue;
      if (ZYLBaseUnknown* tie = b->_create(impl)) return Install(impl, iIID, tie, impl, oPtr);
    }
    auto found = reg._extensionsByType.find(type);
    if (found == reg._extensionsByType.end()) continue;
    const std::vector<ZYLMetaClass*> extensions = found->second;  // creation may register more
    // The extension class and its extension bases may carry the binding:
    // the extensions' own bindings first, then their bases' level by level,
    // so that an extension's own binding wins over one another extension of
    // the same late type only inherits.
    std::vector<std::vector<std::string>> extNames(extensions.size());
    size_t depth = 0;
    for (size_t e = 0; e < extensions.size(); ++e) {
      ZYLMetaClass* ext = extensions[e];
      if (!IsExtensionKind(ext->GetTypeOfClass())) continue;
      int guard = 0;
      for (const ZYLMetaClass* m = ext; m && guard < 1000 && (m == ext || IsExtensionKind(m->GetTypeOfClass()));
           m = m->GetMetaObjectOfBaseClass(), ++guard)
        extNames[e].emplace_back(m->IsA());
      depth = std::max(depth, extNames[e].size());
    }
    for (size_t d = 0; d < depth; ++d) {
      for (size_t e = 0; e < extensions.size(); ++e) {
        if (d >= extNames[e].size()) continue;
        for (const ZYLBinding* b : bindings) {
          if (b->_class != extNames[e][d] || !Accepts(*b, impl, iIID)) continue;
          ZYLBaseUnknown* target = GetOrCreateExtension(impl, extensions[e]);
          if (!target) continue;
          if (ZYLBaseUnknown* tie = b->_create(target)) return Install(impl, iIID, tie, target, oPtr);
        }
      }
    }
  }
  return E_NOINTERFACE;
}

ZYLBaseUnknown* ZYLFindExtension(ZYLBaseUnknown* iObject, const char* iExtension) {
  if (!iObject || !iExtension) return nullptr;
  ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(iObject->GetImpl(0));
  if (!cache) return nullptr;
  for (const auto& e : cache->_extensions)
    if (std::strcmp(e._meta->IsA(), iExtension) == 0) return e._object;
  return nullptr;
}

std::vector<ZYLChainLink> ZYLScanExtensionChain(const ZYLBaseUnknown* iObject) {
  std::vector<ZYLChainLink> chain;
  ZYLObjectCache* cache = iObject ? ZYLDictionaryAccess::Peek(iObject->GetImpl(0)) : nullptr;
  if (!cache) return chain;
  for (const auto& e : cache->_extensions) chain.push_back({e._meta, e._object, 1});
  for (const auto& t : cache->_ties) chain.push_back({t._tie->GetMetaObject(), t._tie, 4});
  return chain;
}

// ---------------------------------------------------------------------------
// ZYLFillDictionary
// ---------------------------------------------------------------------------

ZYLFillDictionary::ZYLFillDictionary(const char* iInterfaceName, const char* iClassName, ZYLTieCreator iCreator,
                                     ZYLBindingPreCond iPreCond)
    : _entry(nullptr) {
  if (!iInterfaceName || !iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._bindings.push_back(ZYLBinding{iInterfaceName, iClassName, iCreator, iPreCond});
  _entry = &reg._bindings.back();
  reg._bindingsByInterface[iInterfaceName].push_back(&reg._bindings.back());
}

ZYLFillDictionary::ZYLFillDictionary(const char* iClassName, ZYLClassCreator iCreator) : _entry(nullptr) {
  if (!iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._creators.push_back(ZYLCreatorEntry{iClassName, iCreator, nullptr});
  _entry = &reg._creators.back();
}

ZYLFillDictionary::ZYLFillDictionary(const char* iClassName, ZYLClassCreatorWithArg iCreator) : _entry(nullptr) {
  if (!iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._creators.push_back(ZYLCreatorEntry{iClassName, nullptr, iCreator});
  _entry = &reg._creators.back();
}

ZYLFillDictionary::~ZYLFillDictionary() {
  if (!_entry) return;
  auto& reg = ZYLMetaRegistry::Get();
  for (auto& [name, list] : reg._bindingsByInterface)
    std::erase(list, static_cast<const ZYLBinding*>(_entry));
  reg._bindings.remove_if([this](const ZYLBinding& b) { return &b == _entry; });
  reg._creators.remove_if([this](const ZYLCreatorEntry& c) { return &c == _entry; });
}

// ---------------------------------------------------------------------------
// Creation by class name
// ---------------------------------------------------------------------------

namespace {

// The last creator of that kind registered under the class name.
template <class F>
F FindCreator(const char* iClassName, F ZYLCreatorEntry::*iField) {
  if (!iClassName) return nullptr;
  const auto& creators = ZYLMetaRegistry::Get()._creators;
  for (auto it = creators.rbegin(); it != creators.rend(); ++it)
    if ((*it).*iField && it->_class == iClassName) return (*it).*iField;
  return nullptr;
}

}  // namespace

ZYLClassCreator ZYLFindClassCreator(const char* iClassName) {
  return FindCreator(iClassName, &ZYLCreatorEntry::_create);
}

ZYLClassCreatorWithArg ZYLFindClassCreatorWithArg(const char* iClassName) {
  return FindCreator(iClassName, &ZYLCreatorEntry::_createWithArg);
}

namespace {

HRESULT QueryAndRelease(ZYLBaseUnknown* iObject, const IID& iIID, void** oPtr) {
  if (!iObject) return E_FAIL;
  HRESULT hr = iObject->QueryInterface(iIID, oPtr);
  iObject->Release();
  return FAILED(hr) ? E_NOINTERFACE : S_OK;
}

}  // namespace

HRESULT ZYLCreateClassInstance(const char* iClassName, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  if (!iClassName) return E_INVALIDARG;
  ZYLBaseUnknown* object = nullptr;
  if (ZYLClassCreator create = ZYLFindClassCreator(iClassName))
    object = create();
  else if (ZYLMetaClass* meta = QueryMetaObject(iClassName))
    object = meta->CreateInstance();
  return QueryAndRelease(object, iIID, oPtr);
}

HRESULT ZYLCreateClassInstance(const char* iClassName, void* iArgument, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  ZYLClassCreatorWithArg create = ZYLFindClassCreatorWithArg(iClassName);
  if (!create) return E_FAIL;
  return QueryAndRelease(create(iArgument), iIID, oPtr);
}

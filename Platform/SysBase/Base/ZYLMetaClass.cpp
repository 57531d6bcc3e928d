/*
 * Builds and searches the process-wide registry of metaclasses, reached through
 * ZYLMetaRegistry::Get(). Names lead to metaclasses through _byName, class identifiers through
 * _byId, interface identifiers through _interfaces, and late types to their extensions through
 * _extensionsByType. A metaclass may first be made by name alone and completed later by
 * fct_RetrieveMetaObject, which fills blanks and leaves set fields as they are. A change of kind,
 * base or extended type is followed by Changed() on the registry, so a new setter of these must
 * call it too.
 */
#include "ZYLMetaClass.h"

#include "ZYLDictionaryExtensions.h"

#include "ZYLBaseUnknown.h"
#include "ZYLHashTable.h"
#include "ZYLMetaRegistry.h"
#include "ZYLUuid.h"

#include <cstring>

// {5A9D41C0-7E2B-4D53-9C61-0F3B2E8A1D07}
extern const CLSID CLSID_ZYLMetaClass = {0x5A9D41C0, 0x7E2B, 0x4D53, {0x9C, 0x61, 0x0F, 0x3B, 0x2E, 0x8A, 0x1D, 0x07}};

namespace {

bool MetaClassIsExtensionKind(int iKind) {
  return iKind == ZYLDataExtension || iKind == ZYLCodeExtension || iKind == ZYLCacheExtension;
}

// Class identifier derived from the name, the same in every run.
CLSID IdFromName(const std::string& iName) {
  // For "ZYLCell" the hashed texts are "ZYLCell", "#ZYLCell" and "#ZYLCell#". Any change to the
  // salts or the mixing gives every class without an explicit identifier a new one.
  CLSID id{};
  uint32_t h1 = ZYLHashBytes(iName.data(), static_cast<int>(iName.size()));
  std::string salted = "#" + iName;
  uint32_t h2 = ZYLHashBytes(salted.data(), static_cast<int>(salted.size()));
  salted += "#";
  uint32_t h3 = ZYLHashBytes(salted.data(), static_cast<int>(salted.size()));
  id.Data1 = h1;
  id.Data2 = static_cast<uint16_t>(h2 >> 16);
  // Keeps the low 12 bits and sets the top hex digit to 8: a second hash of 0x1234ABCD gives Data2
  // 0x1234 and Data3 0x8BCD.
  id.Data3 = static_cast<uint16_t>((h2 & 0x0FFFu) | 0x8000u);
  for (int i = 0; i < 4; ++i) id.Data4[i] = static_cast<uint8_t>(h3 >> (8 * i));
  uint32_t h4 = h1 ^ (h3 * 2654435761u);
  for (int i = 0; i < 4; ++i) id.Data4[4 + i] = static_cast<uint8_t>(h4 >> (8 * i));
  return id;
}

}  // namespace

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

ZYLMetaRegistry& ZYLMetaRegistry::Get() {
  // Never destroyed: metaclass pointers stay valid during static destruction.
  static ZYLMetaRegistry* const registry = new ZYLMetaRegistry;
  return *registry;
}

ZYLMetaClass* ZYLMetaRegistry::Find(const char* iName) const {
  if (!iName) return nullptr;
  auto it = _byName.find(std::string_view(iName));
  return it == _byName.end() ? nullptr : it->second;
}

// The caller must have checked with Find that the name is absent: a second Make would take over
// the _byName entry of the first metaclass.
ZYLMetaClass* ZYLMetaRegistry::Make(const char* iName) {
  ZYLMetaClass* meta = new ZYLMetaClass;
  meta->_data->_name = iName;
  _all.push_back(meta);
  _byName[iName] = meta;
  Changed();
  return meta;
}

// Keeps each extension once per late type, in the order declared, which is the order
// ZYLListExtensionsOf answers.
void ZYLMetaRegistry::IndexExtension(ZYLMetaClass* iMeta, const std::string& iType) {
  if (iType.empty()) return;
  auto& list = _extensionsByType[iType];
  for (ZYLMetaClass* m : list)
    if (m == iMeta) return;
  list.push_back(iMeta);
  Changed();
}

// ---------------------------------------------------------------------------
// ZYLMetaClass
// ---------------------------------------------------------------------------

ZYLMetaClass::ZYLMetaClass() : _data(new Data) {}
ZYLMetaClass::~ZYLMetaClass() { delete _data; }

const char* ZYLMetaClass::IsA() const { return _data->_name.c_str(); }

int ZYLMetaClass::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return 0;
  const std::string_view name(iClassName);
  // SetMetaObjectOfBaseClass already refuses loops; the guard also ends the walk after 1000
  // metaclasses, this one included.
  int guard = 0;
  for (const ZYLMetaClass* m = this; m && guard < 1000; m = m->_data->_base, ++guard)
    if (std::string_view(m->_data->_name) == name) return 1;
  return 0;
}

// The pointer leads into this metaclass's own data, so a later SetClassId changes the value seen
// through it.
const CLSID* ZYLMetaClass::GetClassId() const { return _data->_hasId ? &_data->_id : nullptr; }

void ZYLMetaClass::SetClassId(const CLSID& iId) {
  auto& reg = ZYLMetaRegistry::Get();
  // The old identifier is forgotten only while it still leads here, since another SetClassId or
  // AddDictionary may have given it to another metaclass.
  if (_data->_hasId) {
    auto it = reg._byId.find(_data->_id);
    if (it != reg._byId.end() && it->second == this) reg._byId.erase(it);
  }
  _data->_id = iId;
  _data->_hasId = true;
  reg._byId[iId] = this;
}

int ZYLMetaClass::GetTypeOfClass() const { return _data->_kind; }
void ZYLMetaClass::SetTypeOfClass(int iKind) {
  if (_data->_kind == iKind) return;
  _data->_kind = iKind;
  ZYLMetaRegistry::Get().Changed();
}

ZYLMetaClass* ZYLMetaClass::GetMetaObjectOfBaseClass() const { return _data->_base; }

HRESULT ZYLMetaClass::SetMetaObjectOfBaseClass(ZYLMetaClass* iBase) {
  // With B derived from A, making B the base of A walks B, then A, and is refused with the old
  // base kept. A null base skips the walk and clears the base.
  for (const ZYLMetaClass* m = iBase; m; m = m->_data->_base)
    if (m == this) return E_FAIL;
  if (_data->_base != iBase) {
    _data->_base = iBase;
    ZYLMetaRegistry::Get().Changed();
  }
  return S_OK;
}

const char* ZYLMetaClass::GetLateType() const { return _data->_lateType.c_str(); }

HRESULT ZYLMetaClass::SetExtensionOf(ZYLMetaClass* iLateType) {
  if (!iLateType) return E_INVALIDARG;
  return SetExtensionOf(iLateType->IsA());
}

HRESULT ZYLMetaClass::SetExtensionOf(const char* iLateTypeName) {
  if (!iLateTypeName || !*iLateTypeName) return E_INVALIDARG;
  // Declaring the same late type again succeeds without touching the registry.
  if (_data->_lateType == iLateTypeName) return S_OK;
  for (const std::string& t : _data->_extraTypes)
    if (t == iLateTypeName) return S_OK;
  // The first late type goes to _lateType and later ones to _extraTypes, so _extraTypes is filled
  // only once _lateType is set; GetExtendedType counts on this.
  if (_data->_lateType.empty())
    _data->_lateType = iLateTypeName;
  else
    _data->_extraTypes.emplace_back(iLateTypeName);
  ZYLMetaRegistry::Get().Changed();
  ZYLMetaRegistry::Get().IndexExtension(this, iLateTypeName);
  return S_OK;
}

int ZYLMetaClass::GetNumberOfExtendedTypes() const {
  return (_data->_lateType.empty() ? 0 : 1) + static_cast<int>(_data->_extraTypes.size());
}

const char* ZYLMetaClass::GetExtendedType(int iIndex) const {
  if (iIndex < 1 || iIndex > GetNumberOfExtendedTypes()) return nullptr;
  if (iIndex == 1) return _data->_lateType.c_str();
  // Index 1 is _lateType, so index 2 reads _extraTypes[0] and index 3 reads _extraTypes[1].
  return _data->_extraTypes[static_cast<size_t>(iIndex - 2)].c_str();
}

const char* ZYLMetaClass::GetFrameworkName() const { return _data->_framework.c_str(); }

ZYLCreateItselfFunction ZYLMetaClass::GetCreateItself() const { return _data->_create; }

// ZYLImplementClassNoCreate also passes a function, one that answers null, so its classes become
// permanent too and ZYLResetDictionary passes over them.
void ZYLMetaClass::SetCreateItself(ZYLCreateItselfFunction iFunction) {
  _data->_create = iFunction;
  _data->_permanent = true;  // only compiled classes have a creation function
}

ZYLBaseUnknown* ZYLMetaClass::CreateInstance() const { return _data->_create ? _data->_create() : nullptr; }

ZYLListValZYLString ZYLMetaClass::ListOfSupportedClass(const char* iInterfaceName) {
  ZYLListValZYLString result;
  if (!iInterfaceName) return result;
  auto& reg = ZYLMetaRegistry::Get();
  auto add = [&result](const char* iName) {
    ZYLString name(iName);
    // Two extensions of one late type may bind the same interface; the late type is listed once,
    // at its first place.
    if (!result.Locate(name)) result.Append(name);
  };
  for (const ZYLBinding& b : reg._bindings) {
    if (b._interface != iInterfaceName) continue;
    ZYLMetaClass* meta = reg.Find(b._class.c_str());
    // An extension that extends no late type yet is listed under its own name, like an
    // implementation.
    if (meta && MetaClassIsExtensionKind(meta->GetTypeOfClass()) && meta->GetNumberOfExtendedTypes() > 0) {
      for (int i = 1; i <= meta->GetNumberOfExtendedTypes(); ++i) add(meta->GetExtendedType(i));
    } else {
      add(b._class.c_str());
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Free functions
// ---------------------------------------------------------------------------

ZYLMetaClass* fct_RetrieveMetaObject(const char* iName, int iKind, ZYLMetaClass* iBase, const char* iLateType,
                                     const char* iFramework) {
  if (!iName || !*iName) return nullptr;
  auto& reg = ZYLMetaRegistry::Get();
  ZYLMetaClass* meta = reg.Find(iName);
  if (!meta) meta = reg.Make(iName);
  auto& d = ZYLMetaRegistry::D(meta);
  // Kind 0 counts as not yet known; a kind already set wins over iKind.
  if (d._kind == 0 && iKind != 0) {
    d._kind = iKind;
    reg.Changed();
  }
  if (!d._base && iBase) meta->SetMetaObjectOfBaseClass(iBase);
  if (d._framework.empty() && iFramework) d._framework = iFramework;
  if (d._lateType.empty() && iLateType && *iLateType) {
    // Set directly rather than through SetExtensionOf, so a late type given here never adds to one
    // already declared.
    d._lateType = iLateType;
    reg.Changed();
    reg.IndexExtension(meta, d._lateType);
  }
  // Cls::ClassId() in the class macros dereferences GetClassId(), so a metaclass must not leave
  // here without an identifier.
  if (!d._hasId) meta->SetClassId(IdFromName(d._name));
  return meta;
}

ZYLMetaClass* QueryMetaObject(const char* iName) { return ZYLMetaRegistry::Get().Find(iName); }

ZYLMetaClass* fct_FindMetaObject(const char* iName) {
  if (!iName || !*iName) return nullptr;
  auto& reg = ZYLMetaRegistry::Get();
  ZYLMetaClass* meta = reg.Find(iName);
  return meta ? meta : reg.Make(iName);
}

HRESULT fct_CreateCLSID(CLSID* oId) {
  if (!oId) return E_POINTER;
  uint8_t bytes[16];
  // getuuid answers 0 on success; on failure oId is left untouched.
  if (getuuid(bytes) != 0) return E_FAIL;
  std::memcpy(oId, bytes, sizeof(CLSID));
  return S_OK;
}

CLSID fct_CreateCLSID() {
  CLSID id{};
  fct_CreateCLSID(&id);
  return id;
}

HRESULT AddDictionary(const CLSID& iClassId, const CLSID&, const char* iName, const char*, const char*,
                      ZYLMetaClass* iMeta, const char*, const char*, int, int, int) {
  // A given iMeta wins over iName; without it, an unknown name makes a new metaclass.
  ZYLMetaClass* meta = iMeta ? iMeta : fct_FindMetaObject(iName);
  if (!meta) return E_INVALIDARG;
  // Only the lookup is added: GetClassId() of the metaclass stays the same, so several identifiers
  // can lead to one metaclass.
  ZYLMetaRegistry::Get()._byId[iClassId] = meta;
  return S_OK;
}

namespace {
template <class Map>
ZYLMetaClass* FindById(const Map& iMap, const GUID& iId) {
  auto it = iMap.find(iId);
  return it == iMap.end() ? nullptr : it->second;
}
}  // namespace

ZYLMetaClass* QueryMetaObjectById(const CLSID& iClassId) { return FindById(ZYLMetaRegistry::Get()._byId, iClassId); }

ZYLMetaClass* DerivMetaObject(const char* iName, ZYLMetaClass* iBase) {
  ZYLMetaClass* meta = fct_FindMetaObject(iName);
  // When the base is refused the answer is null, yet a metaclass just made for iName stays in the
  // registry. A null iBase leaves the present base alone.
  if (meta && iBase && FAILED(meta->SetMetaObjectOfBaseClass(iBase))) return nullptr;
  return meta;
}

ZYLMetaClass* DerivMetaObject(const char* iName, const char* iBaseName) {
  return DerivMetaObject(iName, iBaseName ? fct_FindMetaObject(iBaseName) : nullptr);
}

SupportedInterface* GetSupportedInterfaces(const char* iName) {
  if (!iName) return nullptr;
  auto& reg = ZYLMetaRegistry::Get();
  ZYLMetaRegistry::Chain chain;
  // Only bindings of this exact name are gathered; those of its bases are not followed.
  for (const ZYLBinding& b : reg._bindings)
    if (b._class == iName) chain._names.push_back(b._interface);
  if (chain._names.empty()) {
    // Drops the chain of an earlier call as well, so a pointer kept from it ends here.
    reg._supported.erase(iName);
    return nullptr;
  }
  ZYLMetaRegistry::Chain& kept = reg._supported[iName];
  kept = std::move(chain);
  // The records point into the kept names, so the names must be complete and in their final place
  // first.
  for (const std::string& n : kept._names) kept._records.push_back(SupportedInterface{n.c_str(), nullptr});
  // Linked only after the last push_back, since a growing vector moves its records and would leave
  // _Next dangling. Three records link 1 to 2 and 2 to 3, and the third keeps null.
  for (size_t i = 0; i + 1 < kept._records.size(); ++i) kept._records[i]._Next = &kept._records[i + 1];
  return &kept._records.front();
}

ZYLListValZYLString ZYLListExtensionsOf(const char* iLateType) {
  ZYLListValZYLString result;
  if (!iLateType) return result;
  auto& reg = ZYLMetaRegistry::Get();
  auto found = reg._extensionsByType.find(std::string_view(iLateType));
  if (found == reg._extensionsByType.end()) return result;
  for (ZYLMetaClass* meta : found->second) result.Append(ZYLString(meta->IsA()));
  return result;
}

ZYLMetaClass* ZYLRegisterInterface(const char* iName, const IID& iIID) {
  ZYLMetaClass* meta = fct_RetrieveMetaObject(iName, ZYLInterfaceKind, ZYLBaseUnknown::MetaObject(), "", "");
  if (!meta) return nullptr;
  // Replaces the identifier derived from the name, which SetClassId also removes from _byId.
  meta->SetClassId(iIID);
  ZYLMetaRegistry::D(meta)._permanent = true;
  // Interfaces have their own map, so ZYLFindInterface does not see identifiers recorded by
  // AddDictionary.
  ZYLMetaRegistry::Get()._interfaces[iIID] = meta;
  ZYLMetaRegistry::Get().Changed();
  return meta;
}

ZYLMetaClass* ZYLFindInterface(const IID& iIID) { return FindById(ZYLMetaRegistry::Get()._interfaces, iIID); }

void ZYLResetDictionary() {
  auto& reg = ZYLMetaRegistry::Get();
  for (ZYLMetaClass* meta : reg._all) {
    auto& d = ZYLMetaRegistry::D(meta);
    // A metaclass dropped by an earlier reset remains in _all and is passed over here.
    if (d._permanent || !d._registered) continue;
    d._registered = false;
    auto it = reg._byName.find(d._name);
    // Once the name is gone, fct_FindMetaObject makes a new metaclass for it, while old pointers
    // still lead to the former one.
    if (it != reg._byName.end() && it->second == meta) reg._byName.erase(it);
    // The whole map is searched because AddDictionary may have recorded further identifiers for
    // the same metaclass.
    for (auto id = reg._byId.begin(); id != reg._byId.end();) {
      if (id->second == meta)
        id = reg._byId.erase(id);
      else
        ++id;
    }
    for (auto& [type, list] : reg._extensionsByType) std::erase(list, meta);
  }
  // Chains answered by GetSupportedInterfaces before this point must no longer be read.
  reg._supported.clear();
  reg.Changed();
}

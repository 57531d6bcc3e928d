/*
 * Gives each object its reference count, interface queries and identity. An object with
 * _implObject set passes AddRef, Release and QueryInterface on to that object, so the group lives
 * by a single count; one without it counts for itself and looks interfaces up in the dictionary.
 * Class questions follow the other link, _extObject, instead. When the count runs out, the
 * object's cache is destroyed before the object itself.
 */
#include "ZYLBaseUnknown.h"

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"

void ZYLDestroyObjectCache(ZYLBaseUnknown* iObject);

// {0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0}
extern const IID IID_ZYLBaseUnknown = {0x0F1E2D3C, 0x4B5A, 0x4968, {0x87, 0x76, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0}};

namespace {
// Count kept while an object is being destroyed, so that references taken and
// given back by its extensions' destructors never delete it a second time.
constexpr int32_t kDying = 0x3FFFFFFF;
}  // namespace

ZYLBaseUnknown::ZYLBaseUnknown() : _refCount(1), _implObject(nullptr), _extObject(nullptr), _cache(nullptr) {}

// Delegates to the default constructor, so a copy made from an object with many references still
// starts at 1, with null links and cache.
ZYLBaseUnknown::ZYLBaseUnknown(const ZYLBaseUnknown&) : ZYLBaseUnknown() {}

ZYLBaseUnknown& ZYLBaseUnknown::operator=(const ZYLBaseUnknown&) { return *this; }

// Also covers objects destroyed without Release; after a Release this is the second call for the
// same object, so the function must accept that.
ZYLBaseUnknown::~ZYLBaseUnknown() { ZYLDestroyObjectCache(this); }

HRESULT ZYLBaseUnknown::QueryInterface(const IID& iIID, void** oPtr) {
  if (_implObject) return _implObject->QueryInterface(iIID, oPtr);
  return ZYLDictionaryQuery(this, iIID, oPtr);
}

HRESULT ZYLBaseUnknown::QueryInterface(const char* iInterfaceName, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  ZYLMetaClass* itf = QueryMetaObject(iInterfaceName);
  // Only a metaclass of interface kind with an id can be queried; a class name ends here, with
  // *oPtr already null.
  if (!itf || itf->GetTypeOfClass() != ZYLInterfaceKind || !itf->GetClassId()) return E_NOINTERFACE;
  return QueryInterface(*itf->GetClassId(), oPtr);
}

uint32_t ZYLBaseUnknown::AddRef() {
  if (_implObject) return _implObject->AddRef();
  return static_cast<uint32_t>(++_refCount);
}

uint32_t ZYLBaseUnknown::Release() {
  if (_implObject) return _implObject->Release();
  if (_refCount <= 0) return 0;
  if (--_refCount > 0) return static_cast<uint32_t>(_refCount);
  // A nested AddRef and Release pair goes to 0x40000000 and back to 0x3FFFFFFF, never to 0, so
  // delete runs once.
  _refCount = kDying;
  ZYLDestroyObjectCache(this);  // extensions go while the object is whole
  delete this;
  return 0;
}

HRESULT ZYLBaseUnknown::GetTypeInfoCount(unsigned int* oCount) {
  if (oCount) *oCount = 0;
  return E_NOTIMPL;
}

HRESULT ZYLBaseUnknown::GetTypeInfo(unsigned int, uint32_t, void** oInfo) {
  if (oInfo) *oInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT ZYLBaseUnknown::GetIDsOfNames(const IID&, char**, unsigned int, uint32_t, int32_t*) { return E_NOTIMPL; }

HRESULT ZYLBaseUnknown::Invoke(int32_t, const IID&, uint32_t, uint16_t, void*, void*, void*, unsigned int*) {
  return E_NOTIMPL;
}

ZYLMetaClass* ZYLBaseUnknown::GetMetaObject() const {
  if (_extObject) return _extObject->GetMetaObject();
  return MetaObject();
}

const char* ZYLBaseUnknown::IsA() const { return GetMetaObject()->IsA(); }

int ZYLBaseUnknown::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return 0;
  return GetMetaObject()->IsAKindOf(iClassName);
}

ZYLBaseUnknown* ZYLBaseUnknown::GetImpl(int iWhich) const {
  ZYLBaseUnknown* self = const_cast<ZYLBaseUnknown*>(this);
  if (iWhich == 0) return _implObject ? _implObject : self;
  return _extObject ? _extObject : self;
}

void ZYLBaseUnknown::SetImpl(ZYLBaseUnknown* iObject, int iWhich) {
  // A link to itself is stored as null; otherwise AddRef would call itself without end. Links take
  // no reference.
  if (iObject == this) iObject = nullptr;
  if (iWhich == 0)
    _implObject = iObject;
  else
    _extObject = iObject;
}

int ZYLBaseUnknown::IsNull() const { return 0; }

int ZYLBaseUnknown::IsEqual(const ZYLBaseUnknown* iOther) const {
  if (!iOther) return 0;
  // An extension E of object O equals O: both sides yield O.
  return GetImpl(0) == iOther->GetImpl(0) ? 1 : 0;
}

ZYLMetaClass* ZYLBaseUnknown::MetaObject() {
  static ZYLMetaClass* const meta = [] {
    ZYLMetaClass* m = fct_RetrieveMetaObject("ZYLBaseUnknown", ZYLImplementation, nullptr, "ZYLNull", "SysBase");
    m->SetCreateItself(&ZYLBaseUnknown::CreateItself);
    return m;
  }();
  return meta;
}

const char* ZYLBaseUnknown::ClassName() { return "ZYLBaseUnknown"; }

const IID& ZYLBaseUnknown::ClassId() { return IID_ZYLBaseUnknown; }

ZYLBaseUnknown* ZYLBaseUnknown::CreateItself() { return nullptr; }


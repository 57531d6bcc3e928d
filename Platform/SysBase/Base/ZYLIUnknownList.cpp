/*
 * Keeps objects in a vector whose entries are non-null pointers, each owning one reference. An
 * object added twice therefore holds two, and the destructor releases entries without checks. Add
 * and Remove shift the positions of later objects.
 */
#include "ZYLIUnknownList.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIUnknownList, {0x209F24F4, 0x465C, 0x11D3, {0xB8, 0x02, 0x00, 0x08, 0xC7, 0x0F, 0xC8, 0x70}});

ZYLImplementClass(ZYLIUnknownListImpl, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
ZYLBindInterface(ZYLIUnknownList, ZYLIUnknownListImpl);

ZYLIUnknownListImpl::ZYLIUnknownListImpl() = default;

ZYLIUnknownListImpl::~ZYLIUnknownListImpl() {
  for (ZYLBaseUnknown* object : _objects) object->Release();
}

HRESULT ZYLIUnknownListImpl::Count(int32_t* oCount) {
  if (!oCount) return E_INVALIDARG;
  *oCount = static_cast<int32_t>(_objects.size());
  return S_OK;
}

HRESULT ZYLIUnknownListImpl::Add(int32_t iPosition, ZYLBaseUnknown* iObject) {
  if (!iObject) return E_INVALIDARG;
  const auto size = static_cast<int32_t>(_objects.size());
  // With 3 objects, -1 and 7 both become 3, which appends.
  const int32_t at = iPosition < 0 || iPosition > size ? size : iPosition;
  iObject->AddRef();
  _objects.insert(_objects.begin() + at, iObject);
  return S_OK;
}

HRESULT ZYLIUnknownListImpl::Remove(int32_t iPosition) {
  // Unlike in Add, a position equal to the size is refused.
  if (iPosition < 0 || iPosition >= static_cast<int32_t>(_objects.size())) return E_INVALIDARG;
  ZYLBaseUnknown* object = _objects[static_cast<size_t>(iPosition)];
  // Unlinked first: Release may destroy the object, and the list must not still hold its pointer
  // then.
  _objects.erase(_objects.begin() + iPosition);
  object->Release();
  return S_OK;
}

HRESULT ZYLIUnknownListImpl::Item(int32_t iPosition, ZYLBaseUnknown** oObject) {
  if (!oObject) return E_INVALIDARG;
  *oObject = nullptr;
  if (iPosition < 0 || iPosition >= static_cast<int32_t>(_objects.size())) return E_INVALIDARG;
  *oObject = _objects[static_cast<size_t>(iPosition)];
  (*oObject)->AddRef();
  return S_OK;
}

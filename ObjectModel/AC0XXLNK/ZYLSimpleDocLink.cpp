/*
 * Pairs a pointed document with the descriptor of the document that points to it, both fixed at
 * creation. Create builds the object and hands it out as ZYLIDocLink; the getters then give
 * counted references through HandOut, or a copy of the type.
 */
#include "ZYLSimpleDocLink.h"

ZYLImplementClassNoCreate(ZYLSimpleDocLink, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLIDocLink, ZYLSimpleDocLink);

ZYLSimpleDocLink::ZYLSimpleDocLink(ZYLIDocId* iPointed, const ZYLUnicodeString& iPointedType,
                                   ZYLIDocDescriptor* iPointing)
    : _pointed(iPointed), _pointing(iPointing), _pointedType(iPointedType) {}

ZYLSimpleDocLink::~ZYLSimpleDocLink() = default;

HRESULT ZYLSimpleDocLink::Create(ZYLIDocLink** oLink, ZYLIDocId* iPointed, const ZYLUnicodeString& iPointedType,
                                 ZYLIDocDescriptor* iPointing) {
  if (!oLink) return E_FAIL;
  *oLink = nullptr;
  // The handler adopts the reference that comes with new, and QueryInterface adds the caller's; a
  // refused interface thus destroys the link on return.
  const ZYLHandler<ZYLSimpleDocLink> link(new ZYLSimpleDocLink(iPointed, iPointedType, iPointing), ZYLAdopt);
  return link->QueryInterface(IID_ZYLIDocLink, reinterpret_cast<void**>(oLink));
}

namespace {
template <class Itf>
HRESULT HandOut(Itf* iHeld, Itf** oOut) {
  if (!oOut) return E_FAIL;
  *oOut = iHeld;
  // A null document or descriptor is answered with E_FAIL, after *oOut has been set to null.
  if (!iHeld) return E_FAIL;
  iHeld->AddRef();
  return S_OK;
}
}  // namespace

HRESULT ZYLSimpleDocLink::GetPointedDocId(ZYLIDocId** oId) { return HandOut(_pointed.Get(), oId); }

HRESULT ZYLSimpleDocLink::GetPointedDocType(ZYLUnicodeString& oType) {
  oType = _pointedType;
  return S_OK;
}

HRESULT ZYLSimpleDocLink::GetPointingDocDescriptor(ZYLIDocDescriptor** oDescriptor) {
  return HandOut(_pointing.Get(), oDescriptor);
}

HRESULT ZYLSimpleDocLink::GetCounter(int& oCount) {
  oCount = 0;
  return E_NOTIMPL;
}

HRESULT ZYLSimpleDocLink::GetCounterForSave(int& oCount) {
  oCount = 0;
  return E_NOTIMPL;
}

/*
 * Holds the do-nothing bodies of the linkable-object operations for two base classes. Only
 * GetName_B does work: it fetches the symbolic link through the virtual GetSymbolicLink and asks
 * it for the name, so a derived class that supplies a link gets binary names without overriding
 * more.
 */
#include "ZYLLinkableAdapter.h"

#include "ZYLEventSubscriber.h"
#include "ZYLISymbolicLink.h"

template <class Base>
void ZYLLinkableAdapter<Base>::AddInverseLink(const ZYLBaseUnknown_var&) {}

template <class Base>
void ZYLLinkableAdapter<Base>::RemoveInverseLink(const ZYLBaseUnknown_var&) {}

template <class Base>
ZYLListValZYLBaseUnknown_var ZYLLinkableAdapter<Base>::GetInverseLinks() {
  return {};
}

template <class Base>
const char* ZYLLinkableAdapter<Base>::GetName(ZYLNameKind) {
  // Static, so the pointer stays valid after the return.
  static const char kEmpty[] = "";
  return kEmpty;
}

template <class Base>
_SEQUENCE_octet ZYLLinkableAdapter<Base>::GetName_B(ZYLNameKind iKind) {
  ZYLISymbolicLink* link = GetSymbolicLink();
  _SEQUENCE_octet name = ZYLNameOfLink(link, iKind);
  // The link came counted, so it is released here, after the name has been taken from it.
  if (link) link->Release();
  return name;
}

template <class Base>
ZYLISymbolicLink* ZYLLinkableAdapter<Base>::GetSymbolicLink() {
  return nullptr;
}

// The outputs are left untouched, so callers must set them before the call.
template <class Base>
void ZYLLinkableAdapter<Base>::GetIdentifier(_SEQUENCE_octet&, uint8_t&) {}

template <class Base>
ZYLDocument* ZYLLinkableAdapter<Base>::GetDocument() {
  return nullptr;
}

template <class Base>
_SEQUENCE_octet ZYLLinkableAdapter<Base>::GetLocatorType() {
  return {};
}

template <class Base>
_SEQUENCE_octet ZYLLinkableAdapter<Base>::GetAdditionalInfos() {
  return {};
}

template <class Base>
void ZYLLinkableAdapter<Base>::ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t&) {}

template <class Base>
int ZYLLinkableAdapter<Base>::IsAFilledArea(const ZYLUnicodeString&) {
  return 0;
}

template <class Base>
void ZYLLinkableAdapter<Base>::FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) {}

template <class Base>
_SEQUENCE_octet ZYLLinkableAdapter<Base>::GetStoredName(const ZYLUnicodeString&) {
  return {};
}

template <class Base>
ZYLListValZYLBaseUnknown_var ZYLLinkableAdapter<Base>::ExternalBindPointedObjects(const char*, ZYLIBindParameters*) {
  return {};
}

_SEQUENCE_octet ZYLNameOfLink(ZYLISymbolicLink* iLink, ZYLNameKind iKind) {
  if (!iLink) return {};
  return iLink->GetName_B(iKind, 0);
}

// The template bodies are visible only in this source file, so a further base class needs its own
// line here or its users will not link.
template class ZYLLinkableAdapter<ZYLBaseUnknown>;
template class ZYLLinkableAdapter<ZYLEventSubscriber>;

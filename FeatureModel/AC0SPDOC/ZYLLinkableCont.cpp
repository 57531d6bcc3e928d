/*
 * Answers other documents' questions about a container seen as a link target: the document comes
 * from the container's feature plug, and the rest are fixed, empty answers.
 */
#include "ZYLLinkableCont.h"

#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLLinkableCont, ZYLMOLinkableElement, ZYLDataExtension, ZYLMOFeatContType, "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLILinkableObject, ZYLLinkableCont);

ZYLLinkableCont::ZYLLinkableCont() = default;
ZYLLinkableCont::~ZYLLinkableCont() = default;

ZYLDocument* ZYLLinkableCont::GetDocument() {
  // The plug is queried afresh on each call, so no document pointer is cached here that could go
  // stale.
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetDocument() : nullptr;
}

_SEQUENCE_octet ZYLLinkableCont::GetLastModificationId() { return _SEQUENCE_octet(); }
_SEQUENCE_octet ZYLLinkableCont::GetAdditionalInfos() { return _SEQUENCE_octet(); }

void ZYLLinkableCont::ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t& oAll) { oAll = 1; }

// Supported does not mean filled: ListSupportedAreasIdentifier accepts every area, yet each one
// reads as unfilled and FillArea drops its bytes.
int ZYLLinkableCont::IsAFilledArea(const ZYLUnicodeString&) { return 0; }

void ZYLLinkableCont::FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) {}

ZYLListValZYLBaseUnknown_var ZYLLinkableCont::ExternalBindPointedObjects(const char*, ZYLIBindParameters*) {
  return ZYLListValZYLBaseUnknown_var();
}

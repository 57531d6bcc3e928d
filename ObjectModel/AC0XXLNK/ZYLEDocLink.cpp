/*
 * Answers the document link questions of a link-table entry by handing them to an inner link
 * object. That object is built from the value part of the doc-link hint inside the entry's binary
 * name. The getters reach it through Inner() and return E_FAIL when there is none.
 */
#include "ZYLEDocLink.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocIdServices.h"
#include "ZYLILinkTables.h"

ZYLImplementClass(ZYLEDocLink, ZYLBaseUnknown, ZYLDataExtension, "ZYLSymbolProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLIDocLink, ZYLEDocLink);

ZYLEDocLink::ZYLEDocLink() = default;

ZYLEDocLink::~ZYLEDocLink() = default;

// Made on first use: the entry is known once the dictionary has attached
// the extension to it.
ZYLIDocLink* ZYLEDocLink::Inner() {
  // The flag, not the pointer, tells whether the attempt was made, so an entry without a doc link
  // is parsed once and then keeps answering null.
  if (_made) return _inner.Get();
  _made = true;
  ZYLISymbolProperty_var entry(GetImpl(0));
  if (!entry) return nullptr;
  _SEQUENCE_octet name = entry->GetName_B();
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint, kind, value, infos, last;
  if (ZYLSplitName_B(name, identifier, relative, locatorType, hint) &&
      ZYLSplitHint_B(hint, kind, value, infos, last) && ZYLIsDocLink(kind))
    ZYLCreateDocLinkFromSequence(_inner.Out(), value);
  return _inner.Get();
}

HRESULT ZYLEDocLink::GetPointedDocId(ZYLIDocId** oId) {
  if (oId) *oId = nullptr;
  ZYLIDocLink* inner = Inner();
  return inner ? inner->GetPointedDocId(oId) : E_FAIL;
}

HRESULT ZYLEDocLink::GetPointedDocType(ZYLUnicodeString& oType) {
  ZYLIDocLink* inner = Inner();
  return inner ? inner->GetPointedDocType(oType) : E_FAIL;
}

HRESULT ZYLEDocLink::GetPointingDocDescriptor(ZYLIDocDescriptor** oDescriptor) {
  if (oDescriptor) *oDescriptor = nullptr;
  ZYLIDocLink* inner = Inner();
  return inner ? inner->GetPointingDocDescriptor(oDescriptor) : E_FAIL;
}

// The document link of a link-table entry (an extension of
// "ZYLSymbolProperty" answering ZYLIDocLink): made from the entry's binary
// name when its hint is a doc-link hint; otherwise every getter fails.
#ifndef ZYLEDocLink_h
#define ZYLEDocLink_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLEDocLink : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEDocLink();
  ~ZYLEDocLink() override;
  ZYLEDocLink(const ZYLEDocLink&) = delete;
  ZYLEDocLink& operator=(const ZYLEDocLink&) = delete;

  HRESULT GetPointedDocId(ZYLIDocId** oId);
  HRESULT GetPointedDocType(ZYLUnicodeString& oType);
  HRESULT GetPointingDocDescriptor(ZYLIDocDescriptor** oDescriptor);
  HRESULT GetCounter(int&) { return E_NOTIMPL; }
  HRESULT GetCounterForSave(int&) { return E_NOTIMPL; }

 private:
  ZYLIDocLink* Inner();
  bool _made = false;
  ZYLIDocLink_var _inner;
};

#endif

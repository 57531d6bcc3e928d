// A document link made of a pointed document (identifier and type) and the
// descriptor of the pointing document; either may be null. It holds one
// reference on each. Counters are not kept (E_NOTIMPL).
#ifndef ZYLSimpleDocLink_h
#define ZYLSimpleDocLink_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLSimpleDocLink : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A new link as ZYLIDocLink in oLink (one reference for the caller).
  static HRESULT Create(ZYLIDocLink** oLink, ZYLIDocId* iPointed, const ZYLUnicodeString& iPointedType,
                        ZYLIDocDescriptor* iPointing);

  ~ZYLSimpleDocLink() override;
  ZYLSimpleDocLink(const ZYLSimpleDocLink&) = delete;
  ZYLSimpleDocLink& operator=(const ZYLSimpleDocLink&) = delete;

  HRESULT GetPointedDocId(ZYLIDocId** oId);
  HRESULT GetPointedDocType(ZYLUnicodeString& oType);
  HRESULT GetPointingDocDescriptor(ZYLIDocDescriptor** oDescriptor);
  HRESULT GetCounter(int& oCount);
  HRESULT GetCounterForSave(int& oCount);

 private:
  ZYLSimpleDocLink(ZYLIDocId* iPointed, const ZYLUnicodeString& iPointedType, ZYLIDocDescriptor* iPointing);

  ZYLIDocId_var _pointed;
  ZYLIDocDescriptor_var _pointing;
  ZYLUnicodeString _pointedType;
};

#endif

// The locator of the locator type "GenericLocate", the default locator type
// of documents: the hint of the name designates a document (SeekDocument);
// the identifier "r" asks for its root container, any other for the
// document itself.
#ifndef ZYLGenericLocate_h
#define ZYLGenericLocate_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocLinkInterfaces.h"

class ZYLGenericLocate : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLGenericLocate();
  ~ZYLGenericLocate() override;

  ZYLUnicodeString Description();
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                       const _SEQUENCE_octet& iHint, ZYLDocument* iDocument, ZYLIBindParameters* iParameters,
                       const char* iInterfaceName);
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet&, const ZYLBaseUnknown_var&) { return {}; }
  HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                  const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                  const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                  ZYLIBindParameters* iParameters, unsigned char& oSame);

 private:
  ZYLGenericLocate(const ZYLGenericLocate&) = delete;
  ZYLGenericLocate& operator=(const ZYLGenericLocate&) = delete;
};

#endif

// A document identifier: the environment that interprets it (one reference
// held) and the identifier text (for the file environment a path, or for a
// catalog a file name).
#ifndef ZYLDocId_h
#define ZYLDocId_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLDocId : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDocId();
  ZYLDocId(ZYLIDocEnvironment* iEnvironment, const ZYLUnicodeString& iIdentifier);
  ZYLDocId(const ZYLDocId& iOther);
  ZYLDocId& operator=(const ZYLDocId&) = delete;
  ~ZYLDocId() override;

  // E_FAIL with a null out value for an identifier without environment.
  HRESULT GetDocEnvironment(ZYLIDocEnvironment** oEnvironment);
  HRESULT GetIdentifier(ZYLUnicodeString& oIdentifier);

 private:
  ZYLIDocEnvironment_var _environment;
  ZYLUnicodeString _identifier;
};

#endif

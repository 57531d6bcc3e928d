// The file environment (late type "File"): identifiers are file paths, or
// for catalogs ("feat", "ZYLfct") file names alone. It keeps every
// identifier text met, the identifier object made for it and, once made,
// its descriptor, for as long as the registry lives; its locators are the
// late types "File_..." bound to ZYLIDocLocator.
#ifndef ZYLFileDocEnv_h
#define ZYLFileDocEnv_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLFileDocEnv : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLFileDocEnv();
  ~ZYLFileDocEnv() override;
  ZYLFileDocEnv(const ZYLFileDocEnv&) = delete;
  ZYLFileDocEnv& operator=(const ZYLFileDocEnv&) = delete;

  HRESULT GetName(ZYLUnicodeString& oName);
  HRESULT GetDocLocators(ZYLListValZYLBaseUnknown_var& oLocators);
  HRESULT RecoverDocId(const ZYLUnicodeString& iIdentifier, ZYLIDocId** oId);
  HRESULT RecoverDocDescriptor(ZYLIDocId* iId, ZYLIDocDescriptor** oDescriptor);
  HRESULT RegisterDoc(ZYLDocument*, ZYLIDocId*) { return E_NOTIMPL; }

  // Lets go of the locators and the caches (their identifiers hold the
  // environment); the registry calls it before letting the environment go.
  void Clear();

 private:
  void MakeLocators();

  bool _locatorsMade = false;
  ZYLListValZYLBaseUnknown_var _locators;
  ZYLListValZYLUnicodeString _identifiers;
  ZYLListValZYLBaseUnknown_var _docIds;
  ZYLListValZYLBaseUnknown_var _descriptors;
};

#endif

// The interface of feature catalog documents (type "ZYLfct"): the client
// application the catalog serves, and its startups, named after that
// client. Answered by ZYLECatalog on the catalog's root feature container.
#ifndef ZYLICatalog_h
#define ZYLICatalog_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLICatalog : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalog);

 public:
  virtual HRESULT SetClientId(const ZYLUnicodeString* iClientId) = 0;
  virtual HRESULT CreateSUInCatalog(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iName,
                                    const ZYLUnicodeString* iType, const char* iInterfaceName,
                                    const ZYLUnicodeString* iSuperTypeName) = 0;
  virtual HRESULT RetrieveSU(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iType,
                             const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLICatalog);

template <class T>
class TIEZYLICatalog : public ZYLTie<ZYLICatalog, T> {
 public:
  using ZYLTie<ZYLICatalog, T>::ZYLTie;
  HRESULT SetClientId(const ZYLUnicodeString* c) override { return this->Target()->SetClientId(c); }
  HRESULT CreateSUInCatalog(ZYLBaseUnknown*& o, const ZYLUnicodeString* n, const ZYLUnicodeString* t, const char* i,
                            const ZYLUnicodeString* s) override {
    return this->Target()->CreateSUInCatalog(o, n, t, i, s);
  }
  HRESULT RetrieveSU(ZYLBaseUnknown*& o, const ZYLUnicodeString* t, const char* i) override {
    return this->Target()->RetrieveSU(o, t, i);
  }
};

// A new catalog document of that file name (".ZYLfct" added when the name
// has no extension) with its root feature container, as ZYLICatalog in
// oCatalog. E_UNEXPECTED for a null argument; E_FAIL for another
// extension, an existing file, or no root container. The new catalog has no
// client until SetClientId.
HRESULT CreateCatalog(const ZYLUnicodeString* iFileName, ZYLICatalog** oCatalog);
// The catalog stored in that file, opened for client iClientId: E_FAIL for
// another extension, a missing file, or another client (oCatalog stays
// null).
HRESULT UpgradeCatalog(const ZYLUnicodeString* iFileName, ZYLICatalog** oCatalog, const ZYLUnicodeString* iClientId);

#endif

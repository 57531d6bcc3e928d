// The catalog behaviour of a feature container (data extension of the late
// type "ZYLFeatCont"): a catalog document's root container records the
// client it serves in the attribute "clientId" of its startup
// "catalogManager" (type "ZYLCatalogManager", which also holds
// "catalogLinks"); startups made through it are named
// "<name>_<client>" and found again by type for that client.
//
// Layout: the client identifier (read back from the container when the
// catalog is loaded), the container (not counted: the extension lives in
// it, a counted one would keep both alive) and its document,
// taken on first need (an extension learns its object after construction).
// Failures: statuses only (E_UNEXPECTED for null arguments, E_FAIL for the
// rest); nothing is traced.
#ifndef ZYLECatalog_h
#define ZYLECatalog_h

#include "ZYLICatalog.h"

class ZYLDocument;
class ZYLFeatContainer;

class ZYLECatalog : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLECatalog();
  ~ZYLECatalog() override;

  HRESULT SetClientId(const ZYLUnicodeString* iClientId);
  HRESULT CreateSUInCatalog(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iName, const ZYLUnicodeString* iType,
                            const char* iInterfaceName, const ZYLUnicodeString* iSuperTypeName);
  HRESULT RetrieveSU(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iType, const char* iInterfaceName);
  ZYLUnicodeString GetClientId();

  // The last "iSeparator"-separated token of a text of at least two tokens,
  // else empty.
  static ZYLUnicodeString GetExtensionAfterSeparator(const ZYLUnicodeString& iText, char iSeparator);

 private:
  void Init();
  int IsCatalogDocument();
  ZYLFeatContainer* Features();

  ZYLUnicodeString _clientId;
  ZYLBaseUnknown* _container = nullptr;  // not counted
  ZYLDocument* _document = nullptr;
  uint8_t _initialised = 0;
};

#endif

// The registry of locators, one per locator type (a late-typed object whose
// ZYLILocate comes from the extension registered for the type), and the
// binding of the parts of a binary name: first among the registered
// symbolic links, then through the locator of the name's type.
#ifndef ZYLLocatorManager_h
#define ZYLLocatorManager_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLLocatorManager {
 public:
  // The 1-based position of the type's locator, registering it first; 0
  // when no locator can be made for the type.
  static int AddLocator(const ZYLUnicodeString& iType);
  static bool RemoveLocator(const ZYLUnicodeString& iType);
  static void RemoveAllLocators();
  static int Find(const ZYLUnicodeString& iType);
  // The type's locator (one reference for the caller), or null.
  static ZYLILocate* Create(const ZYLUnicodeString& iType);
  // The object designated by the parts, as the named interface (one
  // reference), or null. Errors raised by the locator pass through.
  static ZYLBaseUnknown* Bind(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                              const _SEQUENCE_octet& iHint, ZYLIBindParameters* iParameters,
                              const char* iInterfaceName);
  static ZYLBaseUnknown* ScanSessionSymbols(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iHint,
                                            const char* iInterfaceName);
  static int AddSessionSymbol(const ZYLBaseUnknown_var&) { return 0; }
  static int RemoveSessionSymbol(const ZYLBaseUnknown_var&) { return -1; }

 protected:
  static void AddObjectSymbolToSymbolsList(ZYLBaseUnknown* iObject);
};

#endif

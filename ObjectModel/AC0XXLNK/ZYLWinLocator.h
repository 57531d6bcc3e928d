// The locator of the locator type "ZYLWin": rebuilds (or finds) the OLE
// insertion symbol that a binary name of that type designates. A data
// extension of the late type "ZYLWin", made on demand by the dictionary; it
// holds nothing.
// Failures: another locator type, or a name that does not rebuild, gives
// null; Compare answers E_FAIL for different hints.
#ifndef ZYLWinLocator_h
#define ZYLWinLocator_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocLinkInterfaces.h"

class ZYLWinLocator : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLWinLocator();
  ~ZYLWinLocator() override;
  ZYLWinLocator(const ZYLWinLocator&) = delete;
  ZYLWinLocator& operator=(const ZYLWinLocator&) = delete;

  ZYLUnicodeString Description();
  // The symbol of the name (identifier, "", type, hint) as the named
  // interface (one reference), or null.
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                       const _SEQUENCE_octet& iHint, ZYLDocument* iDocument, ZYLIBindParameters* iParameters,
                       const char* iInterfaceName);
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet&, const ZYLBaseUnknown_var&) { return {}; }
  // Equal when the two hints hold the same bytes (flag 1, S_OK); E_FAIL and
  // flag 0 otherwise. The other parts are not compared.
  HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                  const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                  const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                  ZYLIBindParameters* iParameters, unsigned char& oSame);
};

#endif

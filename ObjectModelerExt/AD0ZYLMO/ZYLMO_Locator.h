// The locator of the locator type "ZYLMO": finds an element of the
// entity-model database by the universal identifier carried in a binary
// name of kind 3 (byte 0 the kind, bytes 1 to 16 the identifier), among the
// loaded models, preferring the element whose document's file name is the
// one the hint gives; when none is found it has the hint's document loaded
// through the object modeler's document seek (SeekDocument), which honours
// NoLoad and ProhibitLoad, and looks again.
//
// Layout: no data; one table of candidates is shared by every seek (room for
// 100 entities at first, grown to the number found).
//
// Lifetime: a data extension of the late-typed locator object that the
// locator registry makes for the type "ZYLMO".
//
// Failures: Seek answers null for a name too short to hold an identifier, a
// foreign locator type or an unreadable hint; errors raised by the document
// seek (a link-solve error when a document to load cannot be found) pass
// through. Compare answers E_FAIL for foreign types or unreadable hints.
#ifndef ZYLMO_Locator_h
#define ZYLMO_Locator_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLMOBinaryNames.h"

class ZYLMO_Locator : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLMO_Locator();
  ~ZYLMO_Locator() override;

  ZYLUnicodeString Description();
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iName, const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint,
                       ZYLDocument* iDocument, ZYLIBindParameters* iParameters, const char* iInterfaceName);
  HRESULT Compare(const _SEQUENCE_octet& iName1, const _SEQUENCE_octet& iLocatorType1, const _SEQUENCE_octet& iHint1,
                  const _SEQUENCE_octet& iName2, const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                  ZYLIBindParameters* iParameters, unsigned char& oSame);
  // An empty byte sequence.
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet& iName, const ZYLBaseUnknown_var& iObject);

 private:
  ZYLMO_Locator(const ZYLMO_Locator&) = delete;
  ZYLMO_Locator& operator=(const ZYLMO_Locator&) = delete;
};

// Room of the shared table of candidates at first.
inline constexpr int ZYLMOLocatorTableRoom = 100;

#endif

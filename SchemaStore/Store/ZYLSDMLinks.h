// Links to and from SDAI application instances.
//
// ZYLILinkableObject_AppInstance: the data extension that makes every
// application instance a target of symbolic links. Its identifier is the
// 4 bytes of the instance's name id (what the model's naming context
// resolves); its hint "SAVETYPE:LOCATION:ENTITY" tells the older locator
// where the model was saved (STEP, BSDM, ROLL, or VLTL for never written);
// its areas are the instance's binary attributes.
// Object identifiers: 16 bytes in the "oid" attribute of a "KVQ_OID"
// instance that the instance's attribute of that entity type refers to.
// External links: the binary name of a linked object kept in the
// "location" attribute of a "KVQ_ExternalLocation" instance, resolved once
// and kept as the instance adapter's direct link.
//
// Lifetime: the extension holds nothing of its own. Results are counted
// references for the caller, or null.
// Failures: none thrown; a missing entity of the synchronisation schema in
// the model makes nothing; a name that does not resolve gives null.
#ifndef ZYLSDMLinks_h
#define ZYLSDMLinks_h

#include "ZYLExtensionAdapter.h"
#include "ZYLSharedSequence.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <string>

class SdaiAppInstance;
class SdaiBinary;
class ZYLIBindParameters;
class ZYLSDM_AppInstance;

class ZYLILinkableObject_AppInstance : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLILinkableObject_AppInstance();
  ~ZYLILinkableObject_AppInstance() override;

  // The extended adapter's SDAI instance (null when none or deleted).
  SdaiAppInstance* GetAppInstance() const;
  // Every name is an area.
  bool SupportArea(const ZYLUnicodeString&) const { return true; }

  // ZYLILinkableObject.
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasUuid) override;
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);
  ZYLDocument* GetDocument() override;
  ZYLISymbolicLink* GetSymbolicLink() override;
  _SEQUENCE_octet GetLocatorType() override;
  void AddInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override;
  _SEQUENCE_octet GetLastModificationId();
  _SEQUENCE_octet GetAdditionalInfos() override { return {}; }
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oFlag) override;
  int IsAFilledArea(const ZYLUnicodeString& iArea) override;
  // iOverwrite 0 leaves a set attribute as it is.
  void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iOverwrite) override;
  _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& iArea) override;
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char*, ZYLIBindParameters*) override { return {}; }

  // The fields of the hint.
  virtual void WriteSaveType(ZYLUnicodeString& ioText);
  virtual void WriteSaveLocation(ZYLUnicodeString& ioText);
  virtual void WriteRepoName(ZYLUnicodeString& oText);
  virtual void WriteModelName(ZYLUnicodeString& oText);
  virtual void WriteEntityName(ZYLUnicodeString& oText);
  virtual void WriteType_B(_SEQUENCE_octet& oBytes);
  virtual void WriteHint_B(_SEQUENCE_octet& oBytes);
  // Copies the object identifier (at most 16 bytes) into the buffer; leaves
  // it untouched when the instance has none.
  virtual void WriteOID_B(uint8_t oBuffer[16]);
  // 32 lower-case hexadecimal characters (zeros without identifier).
  virtual void WriteOID(ZYLUnicodeString& oText);
  virtual void WriteType(ZYLUnicodeString& oText);
  virtual void WriteHint(ZYLUnicodeString& oText);

 private:
  ZYLSDM_AppInstance* Adapter() const;
};

// Object identifiers: a fresh 16-byte identifier unless the instance has
// one; the attribute is the instance's first of entity type "KVQ_OID".
void ZYLSDMGenerateUUID(SdaiAppInstance* iInstance);
void ZYLSDMGenerateUUID(SdaiAppInstance* iInstance, const char* iAttrName);
// The name of the instance's object-identifier attribute ("" when none).
ZYLUnicodeString ZYLSDMFindOIDAttribute(SdaiAppInstance* iInstance);

// External links.
// Makes the attribute refer to a new "KVQ_ExternalLocation" holding the
// binary name of the linkable object.
void ZYLSDMCreateExternalLink(SdaiAppInstance* iInstance, const char* iAttrName, ZYLBaseUnknown* iLinkable);
// The object an external location points at, queried by the interface.
ZYLBaseUnknown* SDMExternalBindInterface(SdaiAppInstance* iInstance, const char* iInterfaceName,
                                         ZYLIBindParameters* iParameters);
// The same for a location stored in the older binary-name layout; a name
// that does not split exactly gives null.
ZYLBaseUnknown* SDMExternalBindInterfaceFromAS8ToQRV1(SdaiAppInstance* iInstance, const char* iInterfaceName,
                                                      ZYLIBindParameters* iParameters);
// Splits a name of the older layout (1-byte identifier length, 2-byte
// big-endian relative-name length, 1-byte locator-type length, 2-byte
// big-endian hint length) into views; true when the name ends exactly after
// one of its parts.
bool ZYLSplitName_Specific(const _SEQUENCE_octet& iName, _SHAREDSEQUENCE_octet& oIdentifier,
                           _SHAREDSEQUENCE_octet& oRelative, _SHAREDSEQUENCE_octet& oLocatorType,
                           _SHAREDSEQUENCE_octet& oHint);

// The bytes of an octet sequence as text ("" when empty).
std::string ZYLSDMOctetsText(const _SEQUENCE_octet& iBytes);

// A hint "SAVETYPE:INFO:ENTITY" split at its first and last ":", so that
// the information may hold a ":" (a drive letter); missing fields empty.
void ZYLSDMSplitHint(const std::string& iHint, std::string& oSaveType, std::string& oSaveInfo,
                     std::string& oEntityName);
// The text before the first ";" (all when none) and the text between it
// and the next ";" (or the end).
void ZYLSDMSplitInfo(const std::string& iInfo, std::string& oFirst, std::string& oSecond);
// The file name of a path: what follows its last "/" or "\".
std::string ZYLSDMFileNameOf(const std::string& iPath);

SdaiBinary& operator<<(SdaiBinary& oBinary, const _SEQUENCE_octet& iBytes);
const SdaiBinary& operator>>(const SdaiBinary& iBinary, _SEQUENCE_octet& oBytes);

#endif

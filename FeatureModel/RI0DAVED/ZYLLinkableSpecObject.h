// The linkable-object protocol of features (data extension of the late type
// "ZYLSpecObject"): how a link names a feature, finds its document and
// naming context and identifies it (ZYLILinkableObject); which objects point
// at it (ZYLIPointingObjects); and the cutting of its own pointers to an
// object that goes away (ZYLIUntie). It keeps no data: the feature is the
// object it extends.
//
// Identifier: the byte 9 followed by the feature's number in its container,
// 4 bytes least significant first. Locator type: "FEATLOC".
// GetName answers a new heap string (new[]) the caller deletes.
// Failures: none reported; Untie and ListPointingObjects answer S_OK.
#ifndef ZYLLinkableSpecObject_h
#define ZYLLinkableSpecObject_h

#include "ZYLExtensionAdapter.h"
#include "ZYLSequence.h"

class ZYLSpecObject;
class ZYLDocument;
class ZYLISymbolicLink;
class ZYLIBindParameters;

class ZYLLinkableSpecObject : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLLinkableSpecObject();
  ~ZYLLinkableSpecObject() override;

  const char* GetName(ZYLNameKind iKind) override;
  ZYLISymbolicLink* GetSymbolicLink() override;
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oFlag) override;
  ZYLDocument* GetDocument() override;
  _SEQUENCE_octet GetLocatorType() override;
  _SEQUENCE_octet GetAdditionalInfos() override;
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t&) override {}
  int IsAFilledArea(const ZYLUnicodeString&) override { return 0; }
  void FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) override {}
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName,
                                                          ZYLIBindParameters* iParameters) override;
  // The feature's container queried for the named interface (a new
  // reference), or null.
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);
  // The feature's time stamp, 4 bytes in the stored byte order.
  _SEQUENCE_octet GetLastModificationId();
  ZYLBaseUnknown* SupportArea(const ZYLUnicodeString&) { return nullptr; }
  ZYLBaseUnknown* ExtractExternalAttributes() { return nullptr; }

  // Instances depth first, then the features pointing through attribute
  // values (last first), then the holders of the feature's symbolic link.
  virtual HRESULT ListPointingObjects(ZYLListValZYLBaseUnknown_var& ioList);
  // Cuts the feature's pointers to iTarget (its document locked meanwhile):
  // a reference or startup in another container becomes a link, external
  // values holding it are reset; its bind flavour becomes 2. A compact
  // feature is left as it is.
  virtual HRESULT Untie(const ZYLBaseUnknown_var& iTarget);

 private:
  // The model side of Untie: a loaded reference or startup of another
  // container that goes away is replaced by a link (the startup by a pseudo
  // startup link); the feature is then no longer synchronised with it.
  static void UntieModel(ZYLSpecObject* iFeature, ZYLSpecObject* iTarget);

  ZYLSpecObject* Feature() const;
};

#endif

// The neutral linkable-object operations shared by the base classes of
// extensions and implementations: every operation answers "nothing" (null,
// empty, 0) so that callers test the result; derived classes override what
// they support.
#ifndef ZYLLinkableAdapter_h
#define ZYLLinkableAdapter_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLISymbolicLink;
class ZYLIBindParameters;

// Kind of name asked of a linkable object (passed through to symbolic links).
using ZYLNameKind = int32_t;

template <class Base>
class ZYLLinkableAdapter : public Base {
 public:
  using Base::Base;

  virtual void AddInverseLink(const ZYLBaseUnknown_var& iPointing);
  virtual void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing);
  virtual ZYLListValZYLBaseUnknown_var GetInverseLinks();
  // A process-wide empty text, never null.
  virtual const char* GetName(ZYLNameKind iKind);
  // The binary name of the object's symbolic link, when it has one.
  virtual _SEQUENCE_octet GetName_B(ZYLNameKind iKind);
  // A counted link, or null.
  virtual ZYLISymbolicLink* GetSymbolicLink();
  virtual void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasIdentifier);
  virtual ZYLDocument* GetDocument();
  virtual _SEQUENCE_octet GetLocatorType();
  virtual _SEQUENCE_octet GetAdditionalInfos();
  virtual void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oFlag);
  virtual int IsAFilledArea(const ZYLUnicodeString& iArea);
  virtual void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iFlag);
  virtual _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& iName);
  virtual ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName, ZYLIBindParameters* iParameters);
};

// The binary name that a link gives for a kind (empty for a null link).
_SEQUENCE_octet ZYLNameOfLink(ZYLISymbolicLink* iLink, ZYLNameKind iKind);

#endif

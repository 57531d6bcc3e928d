// The base of the replace extensions of feature types (late type
// "ZYLSpecObject"): the feature is the object the extension extends. A
// feature type binds ZYLIReplace to its own extension derived from this one
// and may override both operations.
//
// IsElementValidForReplace: E_NOTIMPL (validity 1) when the feature does not
// answer ZYLIAttrBehavior; the behaviour interface's status when it fails;
// else S_OK when the element answers every interface of one alternative,
// E_FAIL ("Element is invalid") otherwise.
// Replace: an invalid element changes nothing; otherwise the new element is
// set in a feature attribute, or in a list of features at the old element's
// position; any other case answers E_FAIL and changes nothing. Errors of the
// attribute write (a component that already has a father) pass through.
// With developer diagnostics on, failures are written on "SpecError".
#ifndef ZYLSpecReplaceExt_h
#define ZYLSpecReplaceExt_h

#include "ZYLIReplace.h"

class ZYLSpecObject;

class ZYLSpecReplaceExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecReplaceExt();
  ~ZYLSpecReplaceExt() override;

  virtual HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                           ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther);
  virtual HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement);

  ZYLSpecObject* GetSpecObject() const;

 protected:
  // 1 when the element answers every interface of at least one alternative.
  int TestBehavior(ZYLBaseUnknown* iElement, const ZYLSpecBehaviorAlternatives* iAlternatives);
};

#endif

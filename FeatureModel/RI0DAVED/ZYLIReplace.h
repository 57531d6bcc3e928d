// Replacing an input of a feature by another object, attribute by attribute.
// - ZYLIReplace (answered by the replace extensions of feature types, which
//   derive from ZYLSpecReplaceExt): IsElementValidForReplace checks the new
//   element against the behaviours the feature asks for the attribute;
//   Replace puts it in the place of the old one.
// - ZYLIAttrBehavior (answered by the features that support replacement):
//   for an attribute name, the alternatives of behaviours a new element must
//   have, each a list of interface identifiers (null entries are skipped).
//   The caller owns and deletes both levels of lists.
// - ZYLIReplaceUI (answered by the inputs and features that support a
//   replacement by selection): from what the user picked (a path whose leaf
//   is the picked object), the element that may take the role, if any.
#ifndef ZYLIReplace_h
#define ZYLIReplace_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

using ZYLSpecBehaviors = ZYLListPtr<const IID>;
using ZYLSpecBehaviorAlternatives = ZYLListPtr<ZYLSpecBehaviors>;

class ZYLIReplace : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIReplace);

 public:
  virtual HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                           ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) = 0;
  virtual HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) = 0;
};
ZYLDeclareHandler(ZYLIReplace);

class ZYLIAttrBehavior : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAttrBehavior);

 public:
  virtual HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives) = 0;
};
ZYLDeclareHandler(ZYLIAttrBehavior);

class ZYLPathElement;

class ZYLIReplaceUI : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIReplaceUI);

 public:
  // S_OK with oElement set (one reference for the caller) when an object of
  // the path suits the role; E_FAIL for a null selection or nothing asked.
  virtual HRESULT FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                             ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement) = 0;
};
ZYLDeclareHandler(ZYLIReplaceUI);

template <class T>
class TIEZYLIReplaceUI : public ZYLTie<ZYLIReplaceUI, T> {
 public:
  using ZYLTie<ZYLIReplaceUI, T>::ZYLTie;
  HRESULT FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                     ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement) override {
    return this->Target()->FindValidElementForReplace(iRole, iSelection, iContext, oElement);
  }
};

template <class T>
class TIEZYLIReplace : public ZYLTie<ZYLIReplace, T> {
 public:
  using ZYLTie<ZYLIReplace, T>::ZYLTie;
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override {
    return this->Target()->IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  }
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override {
    return this->Target()->Replace(iName, ioNewElement, iOldElement);
  }
};

template <class T>
class TIEZYLIAttrBehavior : public ZYLTie<ZYLIAttrBehavior, T> {
 public:
  using ZYLTie<ZYLIAttrBehavior, T>::ZYLTie;
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives) override {
    return this->Target()->GetRequestedBehavior(iName, oAlternatives);
  }
};

#endif

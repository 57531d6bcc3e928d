// Replacing an input of a feature by another object, attribute by attribute.
// - ZYLIReplace (answered by the replace extensions of feature types, which
//   derive from ZYLSpecReplaceExt): IsElementValidForReplace checks the new
//   element against the behaviours the feature asks for the attribute;
//   Replace puts it in the place of the old one.
// - ZYLIAttrBehavior (answered by the features that support replacement):
//   for an attribute name, the alternatives of behaviours a new element must
//   have, each a list of interface identifiers (null entries are skipped).
//   The caller owns and deletes both levels of lists.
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

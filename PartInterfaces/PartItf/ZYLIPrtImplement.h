// The implementation object of a solid feature type (ZYLIPrtImplement): the
// answers the generic services of the mechanical platform ask a feature
// about itself, gathered per feature type (ZYLPrtFeatureImpl and its
// adapters, in the solid features): its ancestry, its shape properties,
// its cut/copy/paste behaviour and the specifications it shows outside.
#ifndef ZYLIPrtImplement_h
#define ZYLIPrtImplement_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

// Lets generic services put the same questions to different kinds of solid feature without knowing
// the concrete class. ZYLIPrtImplement lists the questions, and the tie passes each one to the
// implementing object and returns its answer unchanged. Neither declares state or sets an order of
// calls, so any dependency between answers lies in the implementation. A few operations also
// answer through reference arguments.
class ZYLPathElement;
using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

// Every operation is pure virtual, so an implementing class must have an answer for each, even
// where a feature has nothing special to say.
class ZYLIPrtImplement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtImplement);

 public:
  virtual ZYLListValZYLBaseUnknown_var GetAncestry() = 0;
  virtual int IsAContextualFeature() = 0;
  virtual int IsAFreeFormFeature() = 0;
  virtual ZYLUnicodeString GetPolarity() = 0;
  // The two overloads ask different things: this one concerns a given axis, the one without an
  // argument whether there is an axis at all. A class overriding just one of them would hide the
  // other from direct callers.
  virtual int HasAnAxis(const ZYLBaseUnknown_var& iAxis) = 0;
  virtual int HasAnAxis() = 0;
  virtual ZYLMathPlane GetBoundingPlane(ZYLUnicodeString& oName) = 0;
  virtual int CanBePatterned() = 0;
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() = 0;
  virtual ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() = 0;
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() = 0;
  virtual int IsElementValidForPaste(ZYLPathElement* iElement) = 0;
  virtual ZYLMathPoint GetAnchorPoint() = 0;
  virtual ZYLMathDirection GetReferenceNormal() = 0;
  // The list is taken by value, so it is input only; compare ioGenerated below, a reference
  // through which the target can hand entries back.
  virtual int CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted) = 0;
  virtual int CanBeCopied() = 0;
  virtual void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst,
                                         ZYLListValZYLISpecObject_var& oSecond) = 0;
  // A separate operation from GiveMeYourFavoriteSpecifications, despite the similar name and
  // identical return type. Each reaches its own method on the target, so they cannot be swapped or
  // merged on the strength of the signature.
  virtual ZYLListValZYLISpecObject_var GetFavoriteSpecifications() = 0;
  virtual int GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated) = 0;
};
ZYLDeclareHandler(ZYLIPrtImplement);

// T supplies methods with these names and compatible arguments; they are matched at compile time.
// A new operation in ZYLIPrtImplement needs a forwarder here, or the tie stays abstract.
template <class T>
class TIEZYLIPrtImplement : public ZYLTie<ZYLIPrtImplement, T> {
 public:
  using ZYLTie<ZYLIPrtImplement, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var GetAncestry() override { return this->Target()->GetAncestry(); }
  int IsAContextualFeature() override { return this->Target()->IsAContextualFeature(); }
  int IsAFreeFormFeature() override { return this->Target()->IsAFreeFormFeature(); }
  ZYLUnicodeString GetPolarity() override { return this->Target()->GetPolarity(); }
  int HasAnAxis(const ZYLBaseUnknown_var& iAxis) override { return this->Target()->HasAnAxis(iAxis); }
  int HasAnAxis() override { return this->Target()->HasAnAxis(); }
  ZYLMathPlane GetBoundingPlane(ZYLUnicodeString& oName) override { return this->Target()->GetBoundingPlane(oName); }
  int CanBePatterned() override { return this->Target()->CanBePatterned(); }
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override {
    return this->Target()->GiveMeYourFavoriteSketches();
  }
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override {
    return this->Target()->GiveMeYourBRepSpecifications();
  }
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override {
    return this->Target()->GiveMeYourFavoriteSpecifications();
  }
  int IsElementValidForPaste(ZYLPathElement* iElement) override {
    return this->Target()->IsElementValidForPaste(iElement);
  }
  ZYLMathPoint GetAnchorPoint() override { return this->Target()->GetAnchorPoint(); }
  ZYLMathDirection GetReferenceNormal() override { return this->Target()->GetReferenceNormal(); }
  int CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted) override { return this->Target()->CanBeDeleted(iDeleted); }
  int CanBeCopied() override { return this->Target()->CanBeCopied(); }
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst, ZYLListValZYLISpecObject_var& oSecond) override {
    this->Target()->GetExternalSpecifications(oFirst, oSecond);
  }
  ZYLListValZYLISpecObject_var GetFavoriteSpecifications() override {
    return this->Target()->GetFavoriteSpecifications();
  }
  // The tie neither empties nor fills the list itself, so entries already present reach the target
  // along with it.
  int GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated) override {
    return this->Target()->GetGeneratedSpecifications(ioGenerated);
  }
};

#endif

// The close surface (late type "CloseSurface", a form feature): the solid
// a closed surface bounds, united with the solid reaching the feature.
//
// Build reads "CloseElement" (the feature whose first "ZYLGeometry" value
// is the skin), fills it with the close operator and lets the operator
// unite the filled solid with the incoming one; the result is the
// feature's report's body. Built as a pattern instance (its build state
// wanting no report) the skin is first moved by the instance's placement,
// no union is made, and the solid and its journal go to the build state;
// a full build leaves the filled solid there too (the feature's own shape,
// which a pattern of it reads). An element without geometry leaves no
// result (its former one dropped) and raises nothing.
// Naming: every cell of the filled solid is a creation of the feature's
// report, so each is named apart; the union's report that takes its place
// keeps that journal first, so the united solid's cells keep those names.
// ZYLIClose: the build and the close element (SwapCloseElement: null
// empties it).
// Adapters (ZYLPrtCloseImpl): ancestry [element], polarity "Add", favourite
// specifications [element], paste of a surface, a shape feature or a body;
// ZYLPrtCloseABehavior: "CloseElement" takes surface results;
// ZYLPrtClosePatt: no own pattern build, no user pattern; ZYLPrtCloseReplace:
// a single planar face is refused.
// Failures: no element: "PrtCloseInp1" (ZYLPrtCloseInputError 0x20001);
// every platform error becomes the feature's update error, raised.
// Lifetime: data extensions without data.
#ifndef ZYLPrtClose_h
#define ZYLPrtClose_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLIReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLIClose : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIClose);

 public:
  virtual int Build() = 0;
  virtual int BuildShape() = 0;
  virtual void SwapCloseElement(const ZYLISpecObject_var& iElement) = 0;
  virtual ZYLISpecObject_var GetCloseElement() = 0;
};
ZYLDeclareHandler(ZYLIClose);

template <class T>
class TIEZYLIClose : public ZYLTie<ZYLIClose, T> {
 public:
  using ZYLTie<ZYLIClose, T>::ZYLTie;
  int Build() override { return this->Target()->Build(); }
  int BuildShape() override { return this->Target()->BuildShape(); }
  void SwapCloseElement(const ZYLISpecObject_var& e) override { this->Target()->SwapCloseElement(e); }
  ZYLISpecObject_var GetCloseElement() override { return this->Target()->GetCloseElement(); }
};

class ZYLPrtClose : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  void SwapCloseElement(const ZYLISpecObject_var& iElement);
  ZYLISpecObject_var GetCloseElement();

 protected:
  const char* ImplName() const override { return "ZYLPrtClose"; }
};

class ZYLPrtCloseAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtCloseProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
};

class ZYLPrtCloseCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

// The interfaces an element of "CloseElement" answers.
class ZYLPrtCloseABehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtClosePatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity() { return 0; }
  int ValidForUserPattern() { return 0; }
};

class ZYLPrtCloseReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
};

#endif

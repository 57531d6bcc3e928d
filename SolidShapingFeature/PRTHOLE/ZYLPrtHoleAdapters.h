// The hole's adapters, answering from its inputs (the sketch, the curved
// "Support", the "Direction" element, the bottom limit's and the top
// limit's elements):
//   ZYLPrtHoleImpl's (its Init makes ancestry, properties, copy/paste and
//   view in that order): ancestry the sketch (with a curved support: the
//   sketch, then the support); polarity "Remove", an axis in both forms,
//   no favourite sketch, the B-rep inputs (direction, bottom limit's
//   element up to a plane or surface, top limit's element up to a plane);
//   the sketch as favourite, pasted onto a plane, a body of shape features
//   or a tool other than the part's main one (never with a curved
//   support), anchored at the sketch's point (no point: ZYLPrtInternalError
//   "PrtInt3"), normal the sketch normal; the view appends the sketch, the
//   direction and the limits' elements, each when not known.
//   ZYLPrtHoleBehavior (ZYLIAttrBehavior): "Direction" asks an element
//     that gives geometry (the line is tested on replace); E_FAIL else.
//   ZYLPrtHolePatt (ZYLIPrtToPattern): a pattern of an up-to hole needs a
//     build of its own; valid for a user pattern.
//   ZYLPrtHoleReplace (ZYLIReplace): only "Direction", by a line not
//     parallel to the sketch plane; a B-rep candidate is featurized first.
//   ZYLPrtHoleReplaceUI (ZYLIReplaceUI): the default.
//   ZYLPrtHoleProcView (ZYLIPrtProceduralView): inserted as every shape
//     feature, then its top limit migrated for its place: "Up To Next" (1)
//     becomes 0 for the first feature of its body or in a body of polarity
//     "Remove", 0 becomes 1 elsewhere.
// Lifetime: data extensions and adapters of the implementation object; no
// state. Failures: the feature's errors pass through, except where said.
#ifndef ZYLPrtHoleAdapters_h
#define ZYLPrtHoleAdapters_h

#include "ZYLIReplace.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtInputReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLPrtHoleAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtHoleProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
  int HasAnAxis(const ZYLBaseUnknown_var& iAxis) override;
  int HasAnAxis() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtHoleCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  ZYLMathPoint GetAnchorPoint() override;
  ZYLMathDirection GetReferenceNormal() override;
};

class ZYLPrtHoleView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                 ZYLListValZYLISpecObject_var& ioResult) override;
};

class ZYLPrtHoleBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleBehavior();
  ~ZYLPrtHoleBehavior() override;
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtHolePatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity();
  int ValidForUserPattern();
};

class ZYLPrtHoleReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleReplace();
  ~ZYLPrtHoleReplace() override;
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtHoleProcView : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT InsertInProceduralView(const ZYLISpecObject_var& iFather);
  HRESULT RemoveFromProceduralView();
};

class ZYLPrtHoleReplaceUI : public ZYLPrtAdapterReplUI {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleReplaceUI();
  ~ZYLPrtHoleReplaceUI() override;
};

#endif

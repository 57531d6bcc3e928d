// The adapters of the sweep features ("Sweep": ribs and slots), answering
// from the profile's element 1 and the centre curve's element:
//   implementation (ZYLPrtSweepImpl, whose Init makes them in the order
//     ancestry, properties, copy/paste, view);
//   ancestry: the profile element then the centre-curve element, a null
//     element kept as a null entry, a missing object giving nothing;
//   properties: polarity "Add" for a rib (ZYLIRib), "Remove" otherwise;
//     favourite sketches the two elements (those not null); B-rep
//     references the two elements, the pulling direction's reference
//     (when there is a pulling direction) and the reference surface, each
//     when it is a B-rep reference;
//   copy/paste: the profile element as favourite; pasted onto a plane, a
//     body of shape features, a body other than the part's main body, the
//     main body for a rib, else only with a sketch in the path; anchor
//     point and normal of the first favourite sketch (its absolute origin,
//     its plane's normal; ZYLPrtInternalError "PrtInt3" without a sketch on
//     a plane); not copyable while an older-model input is valued;
//   view: the sketch profile elements and a sketch centre-curve element,
//     each when not already known.
//   ZYLPrtSweepReplace (ZYLIReplace): "Support" only; a B-rep element
//     picked on the sweep's own result is refused; another is featurized
//     relative to the sweep's input feature and becomes the reference
//     surface (E_FAIL without input feature); an element that is no B-rep
//     goes to the base's replace.
//   ZYLPrtSweepReplaceUI (ZYLIReplaceUI): the base's selection.
// Lifetime: the four adapters are owned by the implementation object and
// hold it, not counted; the others are data extensions without state.
#ifndef ZYLPrtSweepAdapters_h
#define ZYLPrtSweepAdapters_h

#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtInputReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLPrtSweepAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtSweepProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtSweepCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  ZYLMathPoint GetAnchorPoint() override;
  ZYLMathDirection GetReferenceNormal() override;
  int CanBeCopied() override;
};

class ZYLPrtSweepView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                 ZYLListValZYLISpecObject_var& ioResult) override;
};

class ZYLPrtSweepReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepReplace();
  ~ZYLPrtSweepReplace() override;
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtSweepReplaceUI : public ZYLPrtAdapterReplUI {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepReplaceUI();
  ~ZYLPrtSweepReplaceUI() override;
};

#endif

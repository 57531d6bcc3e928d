// The adapters of the revolution features' implementation object
// (ZYLPrtRevolImpl, whose Init makes them in the order ancestry,
// properties, copy/paste, view), answering from the sketches of the
// profile (its elements answering ZYLISketch, in order):
//   ancestry: those sketches (an error traced and raised again);
//   properties: polarity "Add" for a shaft (ZYLIShaft), "Remove" otherwise;
//     an axis (1); the sketches as favourites; no B-rep input;
//   copy/paste: the sketches as favourites; pasted onto a plane, a body of
//     shape features or a mechanical tool, except the part's main tool
//     for a feature whose polarity is not "Add"; anchor point and normal
//     of the profile's first element ((0, 0, 0) and (1, 0, 0) without);
//   view: appends the sketches, the end then the start angle parameter,
//     each when not already known.
// Lifetime: owned by the implementation object; hold it, not counted.
#ifndef ZYLPrtRevolAdapters_h
#define ZYLPrtRevolAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLPrtRevolAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtRevolProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
  int HasAnAxis(const ZYLBaseUnknown_var& iAxis) override;
  int HasAnAxis() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtRevolCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  ZYLMathPoint GetAnchorPoint() override;
  ZYLMathDirection GetReferenceNormal() override;
};

class ZYLPrtRevolView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                 ZYLListValZYLISpecObject_var& ioResult) override;
};

#endif

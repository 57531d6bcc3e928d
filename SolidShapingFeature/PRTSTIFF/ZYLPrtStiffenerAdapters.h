// The adapters of the stiffener's implementation object
// (ZYLPrtStiffenerImpl, whose Init makes them in the order ancestry,
// properties, copy/paste, view), answering from the sketches of the
// profile (its elements answering ZYLISketch, in order):
//   ancestry and favourite elements and sketches: those sketches;
//   properties: polarity "Add" always (even in a removing body); the
//     profile's elements that are B-rep references;
//   copy/paste: pasted onto a plane or a body of shape features only;
//     anchor point the profile's centre; normal that of the profile's first
//     element ((1, 0, 0) without);
//   view: appends the sketches, then the thickness parameter, each when not
//     already known.
// Lifetime: owned by the implementation object; hold it, not counted.
#ifndef ZYLPrtStiffenerAdapters_h
#define ZYLPrtStiffenerAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLPrtStiffenerAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtStiffenerProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtStiffenerCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  ZYLMathPoint GetAnchorPoint() override;
  ZYLMathDirection GetReferenceNormal() override;
};

class ZYLPrtStiffenerView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                 ZYLListValZYLISpecObject_var& ioResult) override;
};

#endif

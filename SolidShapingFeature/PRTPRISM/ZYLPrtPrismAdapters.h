// The adapters of pads and pockets, made by their implementation object
// (ZYLPrtPrismImpl::Init) and answering for the feature through it:
//   ZYLPrtPrismAnc   ancestry: the profile's sketches, then the axis when
//                    the prism does not run along the sketch normal;
//   ZYLPrtPrismProp  polarity ("Add" for a pad, "Remove" for a pocket), the
//                    favourite sketches, the B-rep inputs (profile
//                    elements, up-to-plane/surface limiting elements, the
//                    direction reference);
//   ZYLPrtPrismCCP   favourite inputs (the sketches), paste
//                    targets (a plane, another body, the main body for a
//                    pad; otherwise only under a sketch), anchor point and
//                    normal of the first profile element (the origin and
//                    (1,0,0) without one);
//   ZYLPrtPrismView  external inputs: the sketches, a direction
//                    reference that is no profile or sketch, a length
//                    limit's parameter or an up-to limit's element, each
//                    once and only when not listed already.
// Failures: errors of the feature's operations pass through (the ancestry
// traces them first). Lifetime: the implementation object's.
#ifndef ZYLPrtPrismAdapters_h
#define ZYLPrtPrismAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLPrtPrismAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtPrismProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLUnicodeString GetPolarity() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtPrismCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  ZYLMathPoint GetAnchorPoint() override;
  ZYLMathDirection GetReferenceNormal() override;
};

class ZYLPrtPrismView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                 ZYLListValZYLISpecObject_var& ioResult) override;
};

#endif

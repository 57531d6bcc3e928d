// The fillets' implementation extension (ZYLPrtFilletImpl, ZYLIPrtImplement
// on "EdgeFillet", "FaceFillet" and "TritangentFillet") and the attribute
// behaviour of the face fillets (ZYLPrtFilletAttrBehavior, ZYLIAttrBehavior
// on "FaceFillet" and "TritangentFillet").
//   Ancestry: an edge fillet's objects, edges to keep and radius places,
//     in that order; a face-face fillet's two faces, a tritangent
//     fillet's three (an unset face as an empty entry).
//   Properties: the B-rep inputs are an edge fillet's objects (none for
//     the face fillets); the rest is the default adapter's.
//   Copy and paste: the favourite input is the first object of the first
//     ribbon of an edge fillet (none otherwise); a fillet pastes onto a
//     reference face, a reference edge or a body of shape features; only a
//     constant edge fillet can be copied.
//   Behaviour: a value of "Face1", "Face2" or "RemoveFace" answers the
//     reference-surface interface; nothing is asked of other attributes.
// No state; the adapters live with the implementation extension and raise
// nothing of their own (the fillet's errors pass).
#ifndef ZYLPrtFilletImpl_h
#define ZYLPrtFilletImpl_h

#include "ZYLIReplace.h"
#include "ZYLPrtFeatureImpl.h"

class ZYLPrtFilletImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};

class ZYLPrtFilletAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtFilletProp : public ZYLPrtAdapterProp {
 public:
  explicit ZYLPrtFilletProp(ZYLBaseUnknown* iImpl);
  ~ZYLPrtFilletProp() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtFilletCCP : public ZYLPrtAdapterCCP {
 public:
  explicit ZYLPrtFilletCCP(ZYLBaseUnknown* iImpl);
  ~ZYLPrtFilletCCP() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
  int CanBeCopied() override;
};

class ZYLPrtFilletAttrBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtFilletAttrBehavior();
  ~ZYLPrtFilletAttrBehavior() override;
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

#endif

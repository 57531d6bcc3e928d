// The mirror (late type "Mirror", a form feature): the solid reaching it
// united with its reflection through the plane of "SymPlane" (a plane
// feature or a planar face), or with the reflection of the one body of
// "ListSpec". It answers ZYLIShape and ZYLIMirror.
// BuildShape makes the reflected copy (the transformation operator, the
// plane with the factor -1), the result of the feature's report until the
// build; Build runs it and unites the incoming solid with the copy in a
// new report of the feature.
// Failures: "SymPlane" unset or no plane: ZYLPrtInputError 0x20003
// "PrtInt3"; no incoming solid: the naming connexity error; every error
// of the platform becomes the feature's update error (its sick feature
// named), raised.
// Lifetime: a data extension without data; the adapters of
// ZYLPrtMirrorImpl (ancestry, properties, copy/paste, view) live with it.
#ifndef ZYLPrtMirror_h
#define ZYLPrtMirror_h

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"

class ZYLPrtMirror : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  void ModifyMirrorPlane(const ZYLISpecObject_var& iPlane);
  ZYLISpecObject_var GetPlane();
  ZYLPrtSpecList* GetObject();
  int SetObject(const ZYLISpecObject_var& iObject);

 protected:
  const char* ImplName() const override { return "ZYLPrtMirror"; }
};

class ZYLPrtMirrorAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtMirrorProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  int IsAContextualFeature() override;
  int IsAFreeFormFeature() override;
  int CanBePatterned() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtMirrorCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

class ZYLPrtMirrorView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oKnown, ZYLListValZYLISpecObject_var& oOut) override;
};

// The paste test of the mirror, the scaling and the split: 1 when the
// father of the path's leaf (the leaf itself in a path of one) passes the
// test, else 0 (null path: 0).
int ZYLPrtPathFatherIs(ZYLPathElement* iPath, bool (*iTest)(ZYLBaseUnknown*));

#endif

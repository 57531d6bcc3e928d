// The scaling (late type "Scaling", a contextual feature): the solid
// reaching it scaled by the value of its "Factor" parameter, about the
// point of "RefSupport" (a homothety) or across its plane (a plane feature
// or a planar face: the plane stays, distances from it are multiplied).
// It answers ZYLIShape and ZYLIScaling.
// Failures, each the feature's update error, raised (the report opened
// dropped first): "RefSupport" unset, or neither a point nor a plane,
// ZYLPrtInputError 0x20003 "PrtInt3"; a factor of 0, "PrtInp1"; no
// incoming solid, the naming connexity error (0x20002); an operator error
// (its faulty geometry kept on the feature), the operators' input and
// internal errors, any other error of the platform.
// Lifetime: a data extension without data; the adapters of
// ZYLPrtScalingImpl live with it.
#ifndef ZYLPrtScaling_h
#define ZYLPrtScaling_h

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"

class ZYLPrtScaling : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  void ModifyScalingSupport(const ZYLISpecObject_var& iSupport);
  void ModifyScalingFactor(double iFactor);
  ZYLISpecObject_var GetSupport();
  double GetScalingFactor();

 protected:
  const char* ImplName() const override { return "ZYLPrtScaling"; }
};

class ZYLPrtScalingAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtScalingProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtScalingCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

#endif

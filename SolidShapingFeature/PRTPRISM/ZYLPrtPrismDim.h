// The temporary dimensions of a pad or pocket (ZYLPrtPrismDim, over the
// dimension adapter): the two lengths, read through the feature's
// ZYLIPrism and ZYLIPrtPrism.
//   Register (provider): opens the feature's registration, declares the
//     first length when the first limit is a length ("Dimension"), the
//     second when the second limit is a length and the feature is not
//     symmetric (its second length then follows the first), closes it.
//   GetQuickTempDimension (parameter, constraint, geometry, flags): bit 1
//     fills the geometry: from p, the first extremity of the profile's
//     first contour (its centre without contour), to p + L1 d for the first
//     length, p - L2 d for the second, the origin for another parameter;
//     the middle in slot 3; the plane of d and the radial direction r
//     (centre to p, or the profile plane's first direction) in the
//     directions 1 to 3 (d, r's plane second direction s, s x d); default
//     offset 0.1 |p - c|. Bit 2 makes a temporary constraint of type 2 on
//     the parameter.
//   GetElementsWithContainer (parameter, e1, e2): e1 the profile's plane
//     (the element a B-rep reference resolves to), e2 the face of the
//     feature's result at the end of that length (created under MfKeyTop
//     for the first length, MfKeyBottom for the second; left as it was
//     when it cannot be found).
// Lifetime: made on the feature for one call; holds it, not counted.
// Failures: errors of the feature's operations pass through.
#ifndef ZYLPrtPrismDim_h
#define ZYLPrtPrismDim_h

#include "ZYLICkeParm.h"
#include "ZYLMfDimensions.h"

class ZYLPrtPrismDim : public ZYLDimVisualizationAdapter {
 public:
  explicit ZYLPrtPrismDim(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}

  void Register(ZYLIDimProvider* iProvider) override;
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry,
                             int iFlags);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond);

 private:
  ZYLBaseUnknown* _feature;
};

#endif

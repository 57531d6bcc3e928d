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
//   GetDimSolutions (solution): the constraints to show (the one named, or
//     the feature's and its sketches'), of the types shown; with
//     M_ELEMENTS their elements (a sketch's on the faces extruded from
//     them); with M_DIMMATH the geometry added once for each support plane
//     when it is a sketch's constraint or the plane's normal is orthogonal
//     to the direction, else once.
// Lifetime: the extension of late type "Prism" (ZYLIDimVisualization), or
// made on the feature for one call; holds it, not counted.
// Failures: errors of the feature's operations pass through.
#ifndef ZYLPrtPrismDim_h
#define ZYLPrtPrismDim_h

#include <memory>

#include "ZYLICkeParm.h"
#include "ZYLMfDimensions.h"

class ZYLPrtPrismDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismDim() = default;
  explicit ZYLPrtPrismDim(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}

  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }
  void Register(ZYLIDimProvider* iProvider) override;
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry,
                             int iFlags);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond);

 private:
  // The feature served: the one given, else the one extended.
  ZYLBaseUnknown* Served() { return _feature ? _feature : GetImpl(); }
  ZYLBaseUnknown* _feature = nullptr;
};

#endif

// The prism extension (late type "Prism", ZYLIPrtPrism): the services
// around a pad or pocket that the build and the edit commands use, reached
// through the feature's ZYLIPrism and ZYLIShape only; no data.
//   IsDirNormal: 1 when the axis runs along the profile's normal.
//   GetNormalDir / SetDirNormal: the profile plane's normal; SetDirNormal
//     makes it the direction again, keeping the orientation (a reversal
//     when the direction pointed against it; each change notified).
//   GetLimitFromParam: 1 for the first limit's length parameter, 2 for the
//     second's, 0 otherwise.
//   Part-wide defaults: the first length ("Prism_EndLimit_Length", real)
//     and a pocket's first limit type ("Pocket_EndLimit_Type", integer);
//     a stored type is applied only when it is 1 ("Up To Next") or 2 ("Up
//     To Last "), a stored length only when non-zero.
//   Tests, r being the model resolution: a direction v is valid when
//     |f (n.v)| >= r^2 (n the normal, f = d.n of the current direction d, 1
//     when |d.n| < r); a plane when |d.n| >= r; two lengths when
//     |L1 + L2| >= r (always, unless both limits are lengths).
//   UpdateShape: the preview shape (raises ZYLPrtPrismInputError
//     "PrtPrismInp1" first when the lengths cancel); UpdateDim registers
//     the feature's dimensions with its part's dimension provider.
// Failures: errors of the feature's operations pass through.
#ifndef ZYLPrtPrismExt_h
#define ZYLPrtPrismExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

class ZYLBody;

class ZYLPrtPrismExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsDirNormal();
  ZYLMathDirection GetNormalDir();
  ZYLMathVector SetDirNormal();
  int GetLimitFromParam(ZYLBaseUnknown* iParameter);
  void StoreEndOffsetDefaultValue();
  void RetrieveEndOffsetDefaultValue();
  void StoreEndTypeDefaultValue();
  void RetrieveEndTypeDefaultValue();
  int TestDirectionValidity(const ZYLMathVector& iDirection, double& oValue);
  int TestPlaneValidity(const ZYLMathPlane& iPlane);
  int TestDimValidity();
  ZYLBody* UpdateShape();
  void UpdateDim();
};

#endif

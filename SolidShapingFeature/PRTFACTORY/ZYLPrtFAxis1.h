// The startup factories of the pad road's small inputs.
//   ZYLPrtFAxis1: "Axis1" ("OX", "OY", "OZ" reals, "Direction" feature,
//     "Rev" integer 0; all input) under MfInternalFeature, with "Direction"
//     ("DX", "DY", "DZ" reals, input) made first. A new axis has its origin
//     and, for a direction whose squared length is not exactly 0, a
//     "Direction" sub-feature holding it.
//   ZYLPrtFProfile: "Profile" ("ProfileList", list of features, input); a
//     new profile is empty.
//   ZYLPrtFCenterCurve: "CenterCurve" ("Item", feature, input); made even
//     without MfInternalFeature (then with no supertype); a new one holds
//     the curve it stands for.
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (no MfInternalFeature for "Axis1", "Direction"
// and "Profile"); the feature modeler's errors pass through.
#ifndef ZYLPrtFAxis1_h
#define ZYLPrtFAxis1_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFAxis1 {
 public:
  virtual ~ZYLPrtFAxis1() = default;
  ZYLISpecObject_var CreateAxis1StartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateAxis1(ZYLFeatContainer* iContainer, const double iOrigin[3], const double iDirection[3]);
};

class ZYLPrtFProfile {
 public:
  virtual ~ZYLPrtFProfile() = default;
  virtual ZYLISpecObject_var CreateProfile(ZYLFeatContainer* iContainer);
  virtual ZYLISpecObject_var CreateProfileStartUp(ZYLFeatContainer* iContainer);
};

class ZYLPrtFCenterCurve {
 public:
  virtual ~ZYLPrtFCenterCurve() = default;
  virtual ZYLISpecObject_var Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iCurve);
  virtual ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer);
};

#endif

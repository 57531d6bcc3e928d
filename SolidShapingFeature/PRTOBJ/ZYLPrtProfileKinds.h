// The profile features (late type "Profile") as the section of each kind
// of sketch-based feature: the profile's operations with the kind's own
// validity test (argument: the feature is the first of its body).
//   ZYLPrtPrismProfile (ZYLIPrtPrismProfile): closed contours, or one open
//     contour for a later pad or pocket.
//   ZYLPrtRevolProfile (ZYLIPrtRevolProfile): one contour; an open one's
//     ends on the axis of the father revolution (ZYLIPrtRevol) within its
//     model resolution (ZYLIRevol); without such a father, valid.
//   ZYLPrtStiffenerProfile (ZYLIPrtStiffenerProfile): one open contour.
//   ZYLPrtSweepProfile (ZYLIPrtSweepProfile): one contour (0x20001
//     otherwise), closed for the first feature of a body.
// And the contours of the prism kind (ZYLPrtPrismContourExt, extension of
// "ZYLPrtContour", ZYLIPrtPrismContour): the closing direction of the
// first form (end tangents) alone, the side emptied first.
// Lifetime: data extensions, no state of their own. The tests never raise.
#ifndef ZYLPrtProfileKinds_h
#define ZYLPrtProfileKinds_h

#include "ZYLPrtContour.h"
#include "ZYLPrtProfile.h"

class ZYLPrtPrismProfile : public ZYLPrtProfile {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismProfile();
  ~ZYLPrtPrismProfile() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtRevolProfile : public ZYLPrtProfile {
  ZYLDeclareClass;

 public:
  ZYLPrtRevolProfile();
  ~ZYLPrtRevolProfile() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtStiffenerProfile : public ZYLPrtProfile {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerProfile();
  ~ZYLPrtStiffenerProfile() override;
  int TestValidity(int iUnused, int& oError) override;
};

class ZYLPrtSweepProfile : public ZYLPrtProfile {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepProfile();
  ~ZYLPrtSweepProfile() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtPrismContourExt : public ZYLPrtContourExt {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismContourExt();
  ~ZYLPrtPrismContourExt() override;
  int GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection, int& oSide);
};

#endif

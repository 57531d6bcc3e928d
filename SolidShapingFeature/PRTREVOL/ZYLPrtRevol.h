// The revolution helper of shafts and grooves (ZYLPrtRevol): reads and
// writes the feature's revolution inputs (attributes "Sketch", "Profile",
// "EndAngle", "StartAngle"; angles in degrees, stored values of their
// parameters), checks the angles and builds the revolved body with the
// topology revolution operator, from -start to +end about the sketch's
// axis (ZYLIPrtRevol::GetAxis). The combination with the current solid is
// the base's (ZYLPrtContourShape::Build), or the operator's own in both
// mode.
//
// BuildShape (boolean type, preview 0/1): the angle and profile tests, the
// naming report (profile elements under MfKeyExtrudedFrom, the input
// feature under MfKeyNone for each free end off the axis), the operator's
// run and its result in the report (a build) or the build state (a
// preview, or a build that keeps no report). Answers 0.
// Failures: the profile test's code becomes ZYLPrtRevolInputError
// "PrtRevolInp3", ZYLPrtSketchInputError "PrtSketchInp7"/"PrtSketchInp6"/
// "PrtSketchInp1" (a sketch) or ZYLPrtProfileInputError "PrtProfileInp3"
// (none), also for a missing profile; no sketch or no axis
// "PrtRevolInp2"; the angle test's errors. A preview raises them (a naming
// internal error as ZYLPrtInternalError "PrtInt3"); a build raises a
// ZYLMfErrUpdate set on the feature with the same message. On every way
// out the operator, a report begun and every body the build made for
// itself (the profile's face) leave the part; the sketch's wire stays.
// Accessors trace "ERROR in ZYLPrtRevol::<op>" and raise again, except
// GetProfile, which answers empty.
// Lifetime: one per shaft or groove, made and deleted by it; holds the
// feature, not counted; no state between calls.
#ifndef ZYLPrtRevol_h
#define ZYLPrtRevol_h

#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtContourShape.h"

class ZYLSpecObject;

class ZYLPrtRevol : public ZYLPrtContourShape {
 public:
  ZYLPrtRevol();
  explicit ZYLPrtRevol(ZYLBaseUnknown* iFeature);
  ZYLPrtRevol(const ZYLPrtRevol& iOther);
  ~ZYLPrtRevol() override;

  int BuildShape(int iBooleanType, int iPreview) override;

  ZYLISpecObject_var GetSketch();
  ZYLISpecObject_var GetProfile();
  ZYLICkeParm_var GetEndAngleParm();
  ZYLICkeParm_var GetStartAngleParm();
  double GetEndAngle();
  double GetStartAngle();
  void SetEndAngle(double iAngle);
  void SetStartAngle(double iAngle);
  void ModifyEndAngle(double iAngle);
  void ModifyStartAngle(double iAngle);
  void TestInputValidity();

 private:
  ZYLSpecObject* Spec() const;
  // The attribute's value (empty when unset).
  ZYLISpecObject_var Attribute(const char* iName) const;
  ZYLICkeParm_var AngleParm(const char* iName) const;
};

#endif

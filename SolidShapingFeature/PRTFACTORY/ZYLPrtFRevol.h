// The startup factory of the revolutions: "Revol" under MfFormFeature
// ("Sketch" of type "Sketch", "EndAngle", "StartAngle" features, input;
// "Profile" of type "Profile", input, added by ModifyRevolStartUp), with
// "Shaft" and "Groove" below it. The three are made together when "Shaft"
// is missing; a "Shaft" found stands for all three.
//
// CreateRevol makes a shaft or groove from the startup of that type (looked
// up, never built): it goes into the part's procedural view, then gets a
// profile from the part factory (holding the sketch when one is given) and
// its two angle parameters, "FirstAngle" (360 degrees, in "EndAngle") and
// "SecondAngle" (0 degrees, in "StartAngle"); each is a descendant of it.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the type's startup is not found; no startup when MfFormFeature cannot be
// had. A profile the part factory cannot make raises ZYLPrtInternalError
// 0x20001 "PrtInt1"; on that or any other error the revolution begun and
// what was made for it are removed again (container and procedural view)
// before the error reaches the caller.
#ifndef ZYLPrtFRevol_h
#define ZYLPrtFRevol_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFRevol {
 public:
  virtual ~ZYLPrtFRevol() = default;
  void CreateRevolStartUp(ZYLFeatContainer* iContainer);
  void ModifyRevolStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateRevol(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                 const ZYLISpecObject_var& iSketch);
};

#endif

// The startup factory of the stiffeners: "Stiffener" under MfFormFeature
// ("Profile" of type "Sketch", "Direction" of type "Axis1", "Sym" boolean,
// "ThicknessValue" of type "Literal", "ThicknessDirection" and
// "DepthDirection" integers; all input; "ExtendedProfile" of type "Profile"
// added by ModifyStiffenerStartUp).
//
// Create makes a stiffener (the startup looked up, never built): it goes
// into the part's procedural view and gets a profile from the part factory
// (holding the sketch when given) and the length parameter "ThicknessParm"
// valued with the part's preference "Stiffener_ThicknessValue" (1.0 when
// unvalued; the preference is added, unvalued, when the part lacks it),
// step 1.0; thickness direction 1, symmetry on, depth direction 0. With a
// sketch, the stiffener is asked to generate its side when it answers
// ZYLIPrtStiffener.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup is missing. A profile the part factory cannot make raises
// ZYLPrtInternalError 0x20001 "PrtInt1"; on that or any other error the
// stiffener begun and what was made for it are removed again before the
// error reaches the caller.
#ifndef ZYLPrtFStiffener_h
#define ZYLPrtFStiffener_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

// The thickness of a stiffener when the part has no preference.
constexpr double ZYLPrtFStiffenerThickness = 1.0;

class ZYLPrtFStiffener {
 public:
  virtual ~ZYLPrtFStiffener() = default;
  void CreateStiffenerStartUp(ZYLFeatContainer* iContainer);
  void ModifyStiffenerStartUp(ZYLFeatContainer* iContainer);
  double GetDefaultValues(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSketch);
};

#endif

// The startup factory of the prisms: "Prism" under MfFormFeature ("Sketch",
// "Direction", "EndLimit", "StartLimit" features, "Sym" integer 0, all
// input; "SymRel" feature, neutral; "Profile" feature, input, added by
// ModifyPrismStartUp), with "Pad" and "Pocket" below it.
//
// CreatePrism makes a pad or pocket from the startup of that type (looked
// up, never built): it goes into the part's procedural view, then gets its
// sub-features through the part factory: the limits "FirstLimit" and
// "SecondLimit" (length parameters named "Length" for a pad, "Depth"
// otherwise), a profile holding the sketch, and the axis "Direction" at the
// sketch's centre (the origin without sketch): along the given direction
// (a "Direction" sub-feature), or, for the null direction (exactly), along
// the profile's, reversed for a pocket; and the relation "SymRel" that
// makes the second limit's length equal to the first's, made inactive: the
// lengths asked for are kept, and the prism's "Sym" stays 0 until the
// symmetry is switched on (ZYLICkeRelation Activate). Each sub-feature is a
// descendant of the prism.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the type's startup is not found, or when the startups cannot be built
// (no MfInternalFeature; MfFormFeature is asked of the container's
// mechanical startups factory). A sub-feature that cannot be made raises
// ZYLPrtInternalError 0x20001 "PrtInt1"; on that or any other error the
// prism begun and its sub-features are removed again (container and
// procedural view) before the error reaches the caller.
#ifndef ZYLPrtFPrism_h
#define ZYLPrtFPrism_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFPrism {
 public:
  virtual ~ZYLPrtFPrism() = default;
  ZYLISpecObject_var CreatePrismStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType);
  ZYLISpecObject_var CreatePrism(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                 const ZYLISpecObject_var& iSketch, double iFirst, double iSecond,
                                 const double iDirection[3]);
  ZYLISpecObject_var CreatePrism(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                 const ZYLISpecObject_var& iSketch);
  void ModifyPrismStartUp(ZYLFeatContainer* iContainer);
};

#endif

// The startup factory of the sweeps: "Sweep" under MfFormFeature
// ("Profile" and "CenterCurve" of type "Sketch", "ReferenceCurve" of type
// "Sketch", "Support", "Direction" of type "Axis1", "StartLimit" and
// "EndLimit" of type "SimpleLimit", features; "Sym" boolean; all input;
// ModifySweepStartUp at level 20 adds "ExtendedProfile" of type "Profile"
// and "ExtendedCenterCurve" of type "CenterCurve"), with "Rib" and "Slot"
// below it. A factory object makes ribs when built with the kind 3
// (ZYLPrtFSweepRib), slots for any other kind.
//
// Create makes a rib or slot (the object's type, looked up, never built):
// it goes into the part's procedural view and gets from the part factory
// two simple limits of extent type 0 named "StartLimit" and "EndLimit", a
// profile (holding the profile sketch when given), a centre curve (given
// the centre-curve sketch when there is one) and the null axis
// "PullingDirection" in "Direction", each a descendant of it. A reference
// curve given is connected, set into "ReferenceCurve" and hidden, not
// aggregated; a support given is set into "Support", aggregated when it is
// a B-rep element. "Sym" stays unset.
//
// Made on the stack for one call; holds its type name. Failures: an empty
// handler when the type's startup is missing. A sub-feature the part
// factory cannot make raises ZYLPrtInternalError 0x20001 "PrtInt1"; on that
// or any other error the sweep begun and what was made for it are removed
// again before the error reaches the caller. ModifySweepStartUp writes a
// trace line for an error it meets and raises it again.
#ifndef ZYLPrtFSweep_h
#define ZYLPrtFSweep_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

// The kind that selects ribs; the part factory passes 4 for slots.
constexpr int ZYLPrtFSweepRib = 3;
constexpr int ZYLPrtFSweepSlot = 4;
// The level of the second-release upgrade of "Sweep".
constexpr int ZYLPrtFSweepRelease2Level = 20;

class ZYLPrtFSweep {
 public:
  explicit ZYLPrtFSweep(int iKind);
  virtual ~ZYLPrtFSweep() = default;
  void CreateRibStartUp(ZYLFeatContainer* iContainer);
  void CreateSlotStartUp(ZYLFeatContainer* iContainer);
  void CreateRSStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType);
  ZYLISpecObject_var FindSweepStartUp(ZYLFeatContainer* iContainer);
  void ModifySweepStartUp(ZYLFeatContainer* iContainer, int iLevel);
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iProfile,
                            const ZYLISpecObject_var& iCenterCurve, const ZYLISpecObject_var& iReferenceCurve,
                            const ZYLISpecObject_var& iSupport);
  const ZYLUnicodeString& GetType() const { return _type; }

 private:
  ZYLUnicodeString _type;
};

#endif

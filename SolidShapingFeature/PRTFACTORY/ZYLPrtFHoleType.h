// The startup factories of a hole's sub-features and the hole preferences.
//   ZYLPrtFHoleType and its subclasses: the hole types "HoleSimpleType"
//     (under MfInternalFeature, no attribute) and, under it,
//     "HoleTaperedType" ("Angle"), "HoleCounterBoredType" ("Diameter",
//     "Depth"), "HoleCounterSunkType" ("Angle", "Depth") and
//     "HoleCounterDrilledType" ("Diameter", "Depth", "Angle"), each a
//     feature of type "Literal", input. A new type feature (not in the
//     procedural view: its hole aggregates it) gets its parameters valued
//     from the part's preferences: "Angle" (angle, "Hole_CSAngle", 90,
//     range ]0, 180[, step 10), "Depth" (length, "Hole_CBDepth", 5, ]0, ..,
//     step 1), "Diameter" (length, "Hole_CBDiameter", 15, likewise).
//   ZYLPrtFHoleLimit: "HoleLimit" under "Limit" ("BottomAngle", feature,
//     input); a new one has the "HoleLimitType" type, the offset parameter
//     "Depth" (0) and the bottom angle "Angle" (120, ]0, 180[, step 10).
//
// Preferences: attributes of the part's default-value holder; one that is
// missing is added (quality neutral) unvalued, and one without value gives
// its default. ZYLPrtFReadHolePreferences reads the nine of a hole, in
// order; a valued thread depth deeper than the depth read before it is cut
// to that depth (the default thread depth is kept as it is).
//
// Made on the stack (the part factory's CreateHoleType: on the heap) for
// one call; no state. Failures: an empty handler when the startup cannot
// be had (no MfInternalFeature, no "HoleSimpleType", no "Limit"); a type
// already in the container is answered as it is. The feature modeler's and
// the parameters' errors pass through.
#ifndef ZYLPrtFHoleType_h
#define ZYLPrtFHoleType_h

#include "ZYLISpecObject.h"
#include "ZYLPrtFSimpleLimit.h"

class ZYLCkeParm;
class ZYLFeatContainer;
class ZYLSpecObject;

struct ZYLPrtHolePreferences {
  int type = 0;
  int limitType = 0;
  int bottomType = 0;
  int threadType = 0;
  int anchorType = 0;
  double diameter = 10.0;
  double depth = 10.0;
  double bottomAngle = 120.0;
  double threadDepth = 10.0;
};

ZYLPrtHolePreferences ZYLPrtFReadHolePreferences(ZYLFeatContainer* iContainer);
// One preference of the part (iReal: a real, else an integer).
double ZYLPrtFReadPreference(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName, int iReal,
                             double iDefault, int* oValued = nullptr);

// A length (iAngle 0) or angle parameter made with iInitial, set into
// iOwner's attribute iAttribute, aggregated by iOwner, given iStored and
// its manipulator's range (0 excluded to iHigh of kind iHighKind) and step.
// With iStoredFirst the stored value is given before the parameter is set
// into the attribute (the hole's own parameters).
ZYLCkeParm* ZYLPrtFValueParameter(ZYLFeatContainer* iContainer, ZYLSpecObject* iOwner,
                                  const ZYLUnicodeString& iAttribute, int iAngle, const ZYLUnicodeString& iName,
                                  double iInitial, double iStored, int iStoredFirst = 0);
// The range and step of a hole's lengths (]0, ..) step 1) or angles (]0, 180[ step 10).
void ZYLPrtFHoleRange(ZYLFeatContainer* iContainer, ZYLCkeParm* iParm, int iAngle);

class ZYLPrtFHoleType {
 public:
  virtual ~ZYLPrtFHoleType() = default;
  virtual ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer);
  virtual ZYLISpecObject_var Create(ZYLFeatContainer* iContainer);
  virtual void _ValuateCSAngleAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer);
  virtual void _ValuateCBDepthAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer);
  virtual void _ValuateCBDiameterAttribute(const ZYLISpecObject_var& iType, ZYLFeatContainer* iContainer);

 protected:
  // The subtype's startup under "HoleSimpleType" with its attributes.
  ZYLISpecObject_var SubTypeStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                    std::initializer_list<const ZYLUnicodeString*> iAttributes);
  // A new instance of the type (null handler when it has no startup).
  ZYLISpecObject_var Instance(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType);
};

class ZYLPrtFHoleTaperedType : public ZYLPrtFHoleType {
 public:
  ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer) override;
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer) override;
};

class ZYLPrtFHoleCBType : public ZYLPrtFHoleType {
 public:
  ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer) override;
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer) override;
};

class ZYLPrtFHoleCSType : public ZYLPrtFHoleType {
 public:
  ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer) override;
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer) override;
};

class ZYLPrtFHoleCDType : public ZYLPrtFHoleType {
 public:
  ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer) override;
  ZYLISpecObject_var Create(ZYLFeatContainer* iContainer) override;
};

class ZYLPrtFHoleLimit : public ZYLPrtFLimit {
 public:
  using ZYLPrtFLimit::CreateLimit;
  // The "HoleLimit" startup (the place of the limit's startup definition).
  ZYLISpecObject_var CreateLimitStartUp(ZYLFeatContainer* iContainer) override;
  ZYLISpecObject_var CreateStartUp(ZYLFeatContainer* iContainer) { return CreateLimitStartUp(iContainer); }
  virtual ZYLISpecObject_var Create(ZYLFeatContainer* iContainer);
};

#endif

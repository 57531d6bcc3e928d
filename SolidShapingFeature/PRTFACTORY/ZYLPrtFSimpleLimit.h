// The startup factories of the limits. ZYLPrtFSimpleLimit: the type
// "SimpleLimit" ("Type" and "Init", features, input, under
// MfInternalFeature) with the enumerated type "SweepLimitType" ("None",
// "Up To Next", "Up To Last " (trailing blank), "Up To Plane", "Up To
// Surface"), both made together when the startup is missing. ZYLPrtFLimit:
// the type "Limit" under "SimpleLimit" (adds "Length", the limit's length
// parameter) with the enumerated types "PrismLimitType" and
// "HoleLimitType".
//
// A new limit's "Type" is an enumerated parameter of the limit type asked,
// named as that type, valued 1 then set to 0, aggregated by the limit;
// "Init" stays unset. Limits are sub-features: never in the procedural view.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (no MfInternalFeature for "SimpleLimit", no
// "SimpleLimit" for "Limit") or the limit type is not found; the feature
// modeler's and the parameters' errors pass through.
#ifndef ZYLPrtFSimpleLimit_h
#define ZYLPrtFSimpleLimit_h

#include "ZYLISpecObject.h"

class ZYLCkeParmFactory;
class ZYLFeatContainer;

class ZYLPrtFSimpleLimit {
 public:
  virtual ~ZYLPrtFSimpleLimit() = default;
  virtual ZYLISpecObject_var CreateLimit(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iLimitType);
  virtual ZYLISpecObject_var CreateLimitStartUp(ZYLFeatContainer* iContainer);
  // The limit's "Type" parameter; 0 when the enumerated type is not found.
  int ValueEnum(ZYLFeatContainer* iContainer, ZYLCkeParmFactory* iFactory, const ZYLISpecObject_var& iLimit,
                const ZYLUnicodeString& iLimitType);
};

class ZYLPrtFLimit : public ZYLPrtFSimpleLimit {
 public:
  using ZYLPrtFSimpleLimit::CreateLimit;
  ZYLISpecObject_var CreateLimitStartUp(ZYLFeatContainer* iContainer) override;
  virtual ZYLISpecObject_var CreateLimit(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iLimitType,
                                         double iLength);
  void ValueOffset(ZYLCkeParmFactory* iFactory, const ZYLISpecObject_var& iLimit, double iLength);
};

#endif

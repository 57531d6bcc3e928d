// The startup factory of the scalings: "Scaling" under MfContextualFeature
// ("RefSupport" and "Factor" features, input), made when missing.
//
// CreateScaling makes a scaling: it goes into the part's procedural view,
// holds the reference element (a descendant when it is a B-rep element)
// and the real parameter "Factor", made with 1.0 and valued with the
// factor asked, its manipulator bounded below by 0 (exclusive) with the
// step 0.1.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (no MfContextualFeature); a container without
// parameter factory raises ZYLPrtInternalError 0x20001 "PrtInt1". On any
// error after the instantiation the scaling and its parameter are removed
// again before the error reaches the caller.
#ifndef ZYLPrtFScaling_h
#define ZYLPrtFScaling_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFScaling {
 public:
  virtual ~ZYLPrtFScaling() = default;
  ZYLISpecObject_var CreateScalingStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateScaling(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iReference, double iFactor);
};

#endif

// The startup factory of the user patterns: "UserPattern" under
// MfFormFeature ("Item", "NbCopy" features, "ListSpec" list of features,
// "StepElt", "Site" features, all input; "Shape" component, neutral), made
// when missing.
//
// CreateUserPatt makes a user pattern: it goes into the part's procedural
// view and holds the item, the positions in the order given and the step
// element (each a descendant when it is a B-rep element), the integer
// parameter "NbCopy" valued with the number of copies asked, or the part's
// default "UserPattern_NbCopy" when valued (range 1 inclusive to 2 unbounded,
// step 1), a site of the part factory (empty when none can be made) and the
// internal shape "InternalPattern" (empty without the MfShapeFeature
// startup).
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (no MfFormFeature); a container without parameter
// factory raises ZYLPrtInternalError 0x20001 "PrtInt1". On any
// error after the instantiation the pattern and what was made for it are
// removed again before the error reaches the caller.
#ifndef ZYLPrtFUserPatt_h
#define ZYLPrtFUserPatt_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

class ZYLPrtFUserPatt {
 public:
  virtual ~ZYLPrtFUserPatt() = default;
  ZYLISpecObject_var CreateUserPattStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateUserPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem, int iCopies,
                                    const ZYLPrtFeatureList& iPositions, const ZYLISpecObject_var& iStepElement);
};

#endif

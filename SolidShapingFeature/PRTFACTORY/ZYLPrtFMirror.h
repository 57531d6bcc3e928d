// The startup factory of the mirrors: "Mirror" under MfFormFeature
// ("SymPlane" feature, "ListSpec" list of features; input). The startup is
// made when missing; MfFormFeature is obtained from the container's
// mechanical startups factory first, even when "Mirror" exists.
//
// CreateMirror makes a mirror: it goes into the part's procedural view and
// holds the mirroring element and the features mirrored, in the order
// given; each given one that is a B-rep element becomes a descendant.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (no MfFormFeature). On any error after the
// instantiation the mirror is removed again (container and procedural
// view) before the error reaches the caller.
#ifndef ZYLPrtFMirror_h
#define ZYLPrtFMirror_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

class ZYLPrtFMirror {
 public:
  virtual ~ZYLPrtFMirror() = default;
  ZYLISpecObject_var CreateMirrorStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateMirror(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iElement,
                                  const ZYLPrtFeatureList& iFeatures);
};

#endif

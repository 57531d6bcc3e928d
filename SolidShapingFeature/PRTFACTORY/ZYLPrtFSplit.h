// The startup factories of the features that change the solid with a
// surface. Each startup is made when missing:
//   ZYLPrtFSplit: "Split" under MfContextualFeature ("SplitPlane" feature,
//     "SplitType" integer; input); MfContextualFeature is obtained from the
//     container's mechanical startups factory first, even when "Split"
//     exists.
//   ZYLPrtFSewing: "SewSurface", the same attributes; MfContextualFeature
//     is obtained only when "SewSurface" is missing.
//   ZYLPrtFClose: "CloseSurface" under MfFormFeature ("CloseElement"
//     feature, input).
// A new split or sewing goes into the part's procedural view and holds its
// element (a descendant when it is a B-rep element) and its type code,
// stored as given; a new close-surface feature holds its surface, never
// aggregated.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had (its supertype missing). On any error after
// the instantiation the feature is removed again (container and procedural
// view) before the error reaches the caller; the close-surface operations
// write a trace line for an error they meet and raise it again.
#ifndef ZYLPrtFSplit_h
#define ZYLPrtFSplit_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFSplit {
 public:
  virtual ~ZYLPrtFSplit() = default;
  ZYLISpecObject_var CreateSplitStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateSplit(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iElement, int iType);
};

class ZYLPrtFSewing {
 public:
  virtual ~ZYLPrtFSewing() = default;
  ZYLISpecObject_var CreateSewingStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateSewing(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface, int iType);
};

class ZYLPrtFClose {
 public:
  virtual ~ZYLPrtFClose() = default;
  ZYLISpecObject_var CreateCloseStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateClose(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface);
};

#endif

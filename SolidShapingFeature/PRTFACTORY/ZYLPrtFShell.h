// The startup factories of the shell, the thickness and the thick surface.
//   ZYLPrtFShell: "Shell" under MfContextualFeature: "FaceList" (list of
//     MfBrep), "IntOffset", "ExtOffset" (features); all input.
//   ZYLPrtFThick: "Thickness" under MfContextualFeature: "FaceList" (list of
//     MfBrep), "Thickness" (feature); all input.
//   ZYLPrtFOffset: "ThickSurface" under MfFormFeature: "Surface" (feature),
//     "IsensOffset" (integer), "TopOffset", "BotOffset" (features); all
//     input.
// The base types are asked of the container's mechanical startups factory
// when missing; without them no type is made. No default is set.
//
// A new feature goes into the part's procedural view (at the end). Its
// faces are listed in "FaceList" in order (a null list counts as empty) and
// the B-rep ones aggregated; each value is a length parameter, first 0.0,
// holding the value given, aggregated, without manipulator: the shell's
// "IntOffset" and "ExtOffset", the thickness's "Thickness_Value", the thick
// surface's "strTopOffset" and "strBotOffset" (these very names, which
// saved parts carry). The thick surface's surface is referenced, not
// aggregated; "IsensOffset" holds the side given.
// Made on the stack for one call; no state. Failures: an empty handler when
// the type cannot be had; errors pass on, written first on the trace
// channel ("ERROR ..."). A creation that raises leaves nothing of what it
// made: the feature is taken out of the procedural view and removed with
// its parameters.
#ifndef ZYLPrtFShell_h
#define ZYLPrtFShell_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

class ZYLPrtFShell {
 public:
  void CreateShellStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateShell(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces, double iInner,
                                 double iOuter);
};

class ZYLPrtFThick {
 public:
  void CreateThickStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateThickness(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces,
                                     double iThickness);
};

class ZYLPrtFOffset {
 public:
  ZYLISpecObject_var CreateOffsetStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateOffset(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface, int iSide,
                                  double iTop, double iBottom);
};

#endif

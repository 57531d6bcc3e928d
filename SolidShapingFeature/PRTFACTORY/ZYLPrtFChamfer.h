// The startup factories of the chamfers.
//   ZYLPrtFChamfer: "Chamfer" under MfContextualFeature ("RibbonList", list
//     of "ChamferRibbon", input); MfContextualFeature is asked of the
//     container's mechanical startups factory when missing, and without it
//     no chamfer type is made.
//   ZYLPrtFChamferRibbon: "ChamferRibbon" under MfInternalFeature (without
//     it: no supertype): "ObjectList" (list of MfBrep), "Propagation"
//     (integer, default 0), "Length1", "Length2", "Angle" (features),
//     "Mode" (integer, default 1: a length and an angle; 0: two lengths),
//     "ReferenceFace" (integer, default 0); all input.
// A new chamfer goes into the part's procedural view after the insertion
// feature given; it gets one ribbon per object, asked of the part factory,
// aggregated and listed in "RibbonList" in the objects' order, each with its
// "Mode" set, its object, the propagation and the reference face; the first
// gets the two values and then, once listed, the mode through
// ZYLIPrtChamferRibbon (a call the ribbon does not answer is skipped).
// Without a list: one ribbon without object. A ribbon is in no procedural
// view.
// Made on the stack for one call; no state. Failures: an empty handler when
// the type cannot be had; a ribbon the part factory does not give raises
// ZYLPrtInternalError 0x20001 "PrtInt1"; errors pass on, written first on
// the trace channel ("ERROR ..."). A chamfer creation that raises leaves
// nothing of what it made: the chamfer is taken out of the procedural view
// and removed with its ribbons.
#ifndef ZYLPrtFChamfer_h
#define ZYLPrtFChamfer_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

class ZYLPrtFChamfer {
 public:
  void CreateChamferStartUp(ZYLFeatContainer* iContainer);
  // iObjects may be null; iSecond is the second length in mode 0, the angle in mode 1.
  ZYLISpecObject_var CreateChamfer(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects, int iPropagation,
                                   int iMode, double iFirst, double iSecond, int iReferenceFace,
                                   const ZYLISpecObject_var& iInsert);
};

class ZYLPrtFChamferRibbon {
 public:
  virtual ~ZYLPrtFChamferRibbon() = default;
  void CreateChamferRibbonStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateChamferRibbon(ZYLFeatContainer* iContainer);
};

#endif

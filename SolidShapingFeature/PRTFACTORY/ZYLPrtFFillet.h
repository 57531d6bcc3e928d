// The startup factory of the fillets (ZYLPrtFFillet): their feature types
// and the five fillet creations.
//
// Types, each attribute an input unless said otherwise:
//   "Fillet" under MfContextualFeature: "BoundariesRelimitationMode"
//     (integer, default 0).
//   "FaceFillet" under "Fillet": "Face1", "Face2" (MfBrep features),
//     "Radius" (feature).
//   "TritangentFillet" under "Fillet": "Face1", "Face2", "RemoveFace"
//     (MfBrep features).
//   "EdgeFillet" under "Fillet": "RibbonList" (list of "EdgeRibbon"),
//     "FilletRadiiSet" (list of "FilletRadius", neutral),
//     "VarFilletValidation" (integer, neutral).
// MfContextualFeature is asked of the container's mechanical startups
// factory when missing; without it no fillet type is made.
// CreateFilletStartUp makes the four types in this order, those missing
// (a "Fillet" found alone gets the three others), nothing when all are found. CreateRootFilletStartUp gives a
// "Fillet" found without "BoundariesRelimitationMode" that attribute with
// its default; one that has it is left as it is. ModifyFilletStartUpR2
// declares the attribute again on a "Fillet" found (default 0) and does
// nothing without one.
//
// Creations (every fillet goes into the part's procedural view after the
// insertion feature given; its sub-features do not):
//   face fillet: a length parameter "Radius" (proposes 5.0, step 1.0,
//     lower bound 0.0 excluded) holding the radius, aggregated; the faces
//     given through ZYLIFaceFillet.
//   tritangent fillet: the faces given through ZYLITritangentFillet.
//   edge fillet: one constant ribbon per object, asked of the part factory,
//     aggregated and listed in "RibbonList" in the objects' order; the first
//     gets the radius, each its object and the propagation (through the
//     ribbons' interfaces); no list: one ribbon without object. With kept
//     edges, the first ribbon lists them in "KeepEdgeList" and aggregates
//     the B-rep ones. A null list counts as an empty one where the list is
//     required (the kept edges form).
//   variable edge fillet: "VarFilletValidation" 0 and the objects handed to
//     the fillet (ZYLIEdgeFillet), each of its ribbons then given the
//     propagation and variation; no list: one empty variable ribbon
//     (ZYLIPrtVariableEdgeFillet) and "VarFilletValidation" -99.
// A call a feature does not answer is skipped.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the type cannot be had; a ribbon the part factory does not give raises
// ZYLPrtInternalError 0x20001 "PrtInt1"; errors of the platform and of the
// fillets pass on, written first on the trace channel ("ERROR ..."). A
// creation that raises leaves nothing of what it made: the fillet is taken
// out of the procedural view and removed with its ribbons and parameters.
#ifndef ZYLPrtFFillet_h
#define ZYLPrtFFillet_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

class ZYLPrtFFillet {
 public:
  ZYLISpecObject_var CreateRootFilletStartUp(ZYLFeatContainer* iContainer);
  void CreateFilletStartUp(ZYLFeatContainer* iContainer);
  void ModifyFilletStartUpR2(ZYLFeatContainer* iContainer);

  // Face fillet.
  ZYLISpecObject_var CreateFillet(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iFace1,
                                  const ZYLISpecObject_var& iFace2, double iRadius, const ZYLISpecObject_var& iInsert);
  // Tritangent fillet.
  ZYLISpecObject_var CreateFillet(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iFace1,
                                  const ZYLISpecObject_var& iFace2, const ZYLISpecObject_var& iRemoveFace,
                                  const ZYLISpecObject_var& iInsert);
  // Edge fillet (iObjects may be null).
  ZYLISpecObject_var CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects, int iPropagation,
                                  double iRadius, const ZYLISpecObject_var& iInsert);
  // Edge fillet with kept edges.
  ZYLISpecObject_var CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects, int iPropagation,
                                  double iRadius, const ZYLPrtFeatureList* iKeptEdges,
                                  const ZYLISpecObject_var& iInsert);
  // Variable edge fillet (iObjects may be null).
  ZYLISpecObject_var CreateFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects, int iPropagation,
                                  int iVariation, const ZYLISpecObject_var& iInsert);

 private:
  ZYLISpecObject_var EdgeFillet(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects, int iPropagation,
                                double iRadius, const ZYLPrtFeatureList* iKeptEdges, int iKeeping,
                                const ZYLISpecObject_var& iInsert);
};

#endif

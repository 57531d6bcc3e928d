// The startup factories of the fillets' sub-features.
//   ZYLPrtFEdgeRibbon: "EdgeRibbon" under MfInternalFeature ("FilletType"
//     integer, "ObjectList" list of MfBrep, "Propagation" and "Mode"
//     integers with default 0; all input), and below it "CstEdgeRibbon"
//     ("Radius" feature, "KeepEdgeList" list of MfBrep; "FilletType" 0) and
//     "VarEdgeRibbon" ("Variation" integer default 0, "FilletRadiusList"
//     list of "FilletRadius"; "FilletType" 1).
//   ZYLPrtFFilletRadius: "FilletRadius" under MfInternalFeature ("Vertex"
//     and "Radius" features, input).
// Without MfInternalFeature the types are made without supertype. A new
// ribbon or radius has no attribute valued and is in no procedural view:
// the fillet that asks for it aggregates it.
// Made on the stack for one call; no state. Failures: errors of the
// platform pass on, written first on the trace channel ("ERROR in ...").
#ifndef ZYLPrtFEdgeRibbon_h
#define ZYLPrtFEdgeRibbon_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFEdgeRibbon {
 public:
  virtual ~ZYLPrtFEdgeRibbon() = default;
  ZYLISpecObject_var CreateEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer);
  void CreateCstEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer);
  void CreateVarEdgeFilletRibbonStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateEdgeFilletRibbon(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer);
};

class ZYLPrtFFilletRadius {
 public:
  virtual ~ZYLPrtFFilletRadius() = default;
  void CreateFilletRadiusStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateFilletRadius(ZYLFeatContainer* iContainer);
};

#endif

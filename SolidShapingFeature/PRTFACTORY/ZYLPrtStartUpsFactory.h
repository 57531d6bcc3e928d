// The startups factory: the extension of every feature container (late
// type "ZYLFeatCont") that answers ZYLIPrtStartUpsFactory
// (ZYLIPrtStartUpsFactory.h). Each operation writes its name on the solid
// features' trace channel and runs one family's startup definition on the
// container given; what it returns is dropped, except by the propagation
// operations.
//
// ZYLPrtMakeSolidShapingStartUps runs, in an order that satisfies the
// types' needs, every operation that builds the catalog of the solid
// features (the creations, then the release-2 upgrades): the catalog
// writer's list. It answers the first startup that could not be had
// ("SimpleLimit", "Pad"...), null when all were.
//
// Lifetime: one per container, made on the first query; it keeps nothing.
// Failures: none of its own; the feature modeler's errors pass through.
#ifndef ZYLPrtStartUpsFactory_h
#define ZYLPrtStartUpsFactory_h

#include "ZYLIPrtStartUpsFactory.h"

class ZYLPrtStartUpsFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtStartUpsFactory();
  ~ZYLPrtStartUpsFactory() override;

  void CreateSite(ZYLFeatContainer* iContainer);
  void CreateAxis1(ZYLFeatContainer* iContainer);
  void CreateProfile(ZYLFeatContainer* iContainer);
  void CreateCenterCurve(ZYLFeatContainer* iContainer);
  void CreateChamfer(ZYLFeatContainer* iContainer);
  void CreateChamferRibbon(ZYLFeatContainer* iContainer);
  void CreateCircPatt(ZYLFeatContainer* iContainer);
  void CreateDraft(ZYLFeatContainer* iContainer);
  void CreateFilletEdgeRibbon(ZYLFeatContainer* iContainer);
  void CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer);
  void CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer);
  void CreateFillet(ZYLFeatContainer* iContainer);
  void CreateRootFillet(ZYLFeatContainer* iContainer);
  void CreateFilletRadius(ZYLFeatContainer* iContainer);
  void CreateHole(ZYLFeatContainer* iContainer);
  void CreateHoleType(ZYLFeatContainer* iContainer);
  void CreateHoleLimit(ZYLFeatContainer* iContainer);
  void CreateSimpleLimit(ZYLFeatContainer* iContainer);
  void CreateLimit(ZYLFeatContainer* iContainer);
  void CreateMirror(ZYLFeatContainer* iContainer);
  void CreatePrism(ZYLFeatContainer* iContainer);
  void CreateRectPatt(ZYLFeatContainer* iContainer);
  void CreateUserPatt(ZYLFeatContainer* iContainer);
  void CreateRevol(ZYLFeatContainer* iContainer);
  void CreateScaling(ZYLFeatContainer* iContainer);
  void CreateOffset(ZYLFeatContainer* iContainer);
  void CreateShell(ZYLFeatContainer* iContainer);
  void CreateSplit(ZYLFeatContainer* iContainer);
  void CreateSewing(ZYLFeatContainer* iContainer);
  void CreateClose(ZYLFeatContainer* iContainer);
  void CreateStiffener(ZYLFeatContainer* iContainer);
  void CreateRib(ZYLFeatContainer* iContainer);
  void CreateSlot(ZYLFeatContainer* iContainer);
  void CreateThick(ZYLFeatContainer* iContainer);
  void ModifyPrismR2(ZYLFeatContainer* iContainer);
  void ModifyRevolR2(ZYLFeatContainer* iContainer);
  void ModifyStiffenerR2(ZYLFeatContainer* iContainer);
  void ModifySweepR2(ZYLFeatContainer* iContainer);
  void ModifyFilletR2(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer);
};

const char* ZYLPrtMakeSolidShapingStartUps(ZYLFeatContainer* iContainer);

#endif

#include "ZYLPrtStartUpsFactory.h"

#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFHole.h"
#include "ZYLPrtFHoleType.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"

ZYLDefineInterface(ZYLIPrtStartUpsFactory, {0x6c1d4e91, 0x1a2b, 0x4c3d, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x91}});
ZYLImplementClass(ZYLPrtStartUpsFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStartUpsFactory, ZYLPrtStartUpsFactory);

ZYLPrtStartUpsFactory::ZYLPrtStartUpsFactory() = default;
ZYLPrtStartUpsFactory::~ZYLPrtStartUpsFactory() = default;

namespace {
// A feature container outside a document (a catalog being made) answers
// through its own late type.
class ZYLPrtStartUpsFactoryOfContainer : public ZYLPrtStartUpsFactory {
  ZYLDeclareClass;
};
}  // namespace
ZYLImplementClass(ZYLPrtStartUpsFactoryOfContainer, ZYLPrtStartUpsFactory, ZYLDataExtension, "ZYLFeatContainer",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStartUpsFactory, ZYLPrtStartUpsFactoryOfContainer);

void ZYLPrtStartUpsFactory::CreateSite(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSite");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateAxis1(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateAxis1");
  ZYLPrtFAxis1().CreateAxis1StartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateProfile(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateProfile");
  ZYLPrtFProfile().CreateProfileStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateCenterCurve(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateCenterCurve");
  ZYLPrtFCenterCurve().CreateStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateChamfer(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateChamfer");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateChamferRibbon(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateChamferRibbon");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateCircPatt(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateCircPatt");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateDraft(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateDraft");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateFilletEdgeRibbon(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFilletEdgeRibbon");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateCstEdgeFilletRibbon(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateCstEdgeFilletRibbon");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateVarEdgeFilletRibbon(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateVarEdgeFilletRibbon");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateFillet(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFillet");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateRootFillet(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRootFillet");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateFilletRadius(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFilletRadius");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateHole(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateHole");
  ZYLPrtFHole().CreateHoleStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateHoleType(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateHoleType");
  // The simple type first: the others derive from it.
  ZYLPrtFHoleType().CreateStartUp(iContainer);
  ZYLPrtFHoleTaperedType().CreateStartUp(iContainer);
  ZYLPrtFHoleCSType().CreateStartUp(iContainer);
  ZYLPrtFHoleCBType().CreateStartUp(iContainer);
  ZYLPrtFHoleCDType().CreateStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateHoleLimit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateHoleLimit");
  ZYLPrtFHoleLimit().CreateStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateSimpleLimit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSimpleLimit");
  ZYLPrtFSimpleLimit().CreateLimitStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateLimit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateLimit");
  ZYLPrtFLimit().CreateLimitStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateMirror(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateMirror");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreatePrism(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreatePrism");
  ZYLPrtFPrism().CreatePrismStartUp(iContainer, strPad);
}

void ZYLPrtStartUpsFactory::CreateRectPatt(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRectPatt");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateUserPatt(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateUserPatt");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateRevol(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRevol");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateScaling(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateScaling");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateOffset(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateOffset");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateShell(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateShell");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateSplit(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSplit");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateSewing(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSewing");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateClose(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateClose");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateStiffener(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateStiffener");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateRib(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRib");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateSlot(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSlot");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::CreateThick(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateThick");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::ModifyPrismR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyPrismR2");
  ZYLPrtFPrism().ModifyPrismStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::ModifyRevolR2(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyRevolR2");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::ModifyStiffenerR2(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyStiffenerR2");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::ModifySweepR2(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifySweepR2");
  // family factory wired in at merge
}

void ZYLPrtStartUpsFactory::ModifyFilletR2(ZYLFeatContainer*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyFilletR2");
  // family factory wired in at merge
}

ZYLISpecObject_var ZYLPrtStartUpsFactory::CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateEdgeTangencyPropagation");
  return ZYLPrtFPropagation().CreateEdgeTangencyPropagationStartUp(iContainer);
}

ZYLISpecObject_var ZYLPrtStartUpsFactory::CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateEdgeMinimalPropagation");
  return ZYLPrtFPropagation().CreateEdgeMinimalPropagationStartUp(iContainer);
}

namespace {

// One step of the catalog: an operation and the startup it must leave in
// the container (null: nothing to check).
struct CatalogStep {
  void (*run)(ZYLPrtStartUpsFactory& ioFactory, ZYLFeatContainer* iContainer);
  const char* startup;
};

#define ZYL_PRT_STEP(Operation, StartUp) \
  { [](ZYLPrtStartUpsFactory& f, ZYLFeatContainer* c) { f.Operation(c); }, StartUp }

// In an order that satisfies the types' needs, each upgrade right after
// the creation of what it upgrades.
const CatalogStep CatalogSteps[] = {
    ZYL_PRT_STEP(CreateSimpleLimit, "SimpleLimit"),
    ZYL_PRT_STEP(CreateLimit, "Limit"),
    ZYL_PRT_STEP(CreateHoleLimit, "HoleLimit"),
    ZYL_PRT_STEP(CreatePrism, "Pad"),
    ZYL_PRT_STEP(ModifyPrismR2, nullptr),
    ZYL_PRT_STEP(CreateAxis1, "Axis1"),
    ZYL_PRT_STEP(CreateProfile, "Profile"),
    ZYL_PRT_STEP(CreateCenterCurve, "CenterCurve"),
    ZYL_PRT_STEP(CreateHole, "Hole"),
    ZYL_PRT_STEP(CreateHoleType, "HoleCounterDrilledType"),
    ZYL_PRT_STEP(CreateEdgeTangencyPropagation, "EdgeTangencyPropagation"),
    ZYL_PRT_STEP(CreateEdgeMinimalPropagation, "EdgeMinimalPropagation"),
};

#undef ZYL_PRT_STEP

}  // namespace

const char* ZYLPrtMakeSolidShapingStartUps(ZYLFeatContainer* iContainer) {
  ZYLPrtStartUpsFactory* factory = new ZYLPrtStartUpsFactory;
  ZYLBaseUnknown_var holder(factory, ZYLAdopt);
  for (const CatalogStep& step : CatalogSteps) {
    step.run(*factory, iContainer);
    if (step.startup && !ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(step.startup))) return step.startup;
  }
  return nullptr;
}

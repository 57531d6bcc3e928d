/*
 * Defines the startups of the solid features in a given container, one family per operation, and
 * holds the ordered list that builds a whole catalog. Each operation writes a trace line, then
 * makes a temporary definition object of its family and runs it on the container passed as
 * argument. The operations share no state in the factory: what one leaves for the next is in the
 * container, so the order of calls matters. ZYLPrtMakeSolidShapingStartUps walks the table of
 * steps with a factory of its own and stops at the first named startup it cannot find.
 */
#include "ZYLPrtStartUpsFactory.h"

#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFChamfer.h"
#include "ZYLPrtFDraft.h"
#include "ZYLPrtFEdgeRibbon.h"
#include "ZYLPrtFFillet.h"
#include "ZYLPrtFHole.h"
#include "ZYLPrtFHoleType.h"
#include "ZYLPrtFMirror.h"
#include "ZYLPrtFPattern.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFRevol.h"
#include "ZYLPrtFScaling.h"
#include "ZYLPrtFShell.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFSplit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFStiffener.h"
#include "ZYLPrtFSweep.h"
#include "ZYLPrtFUserPatt.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"

ZYLDefineInterface(ZYLIPrtStartUpsFactory, {0x6c1d4e91, 0x1a2b, 0x4c3d, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x91}});
// The late type named here decides which containers get this extension. It differs from the one of
// the derived class below only by its ending, "ZYLFeatCont" against "ZYLFeatContainer", so a slip
// between the two strings is easy to miss.
ZYLImplementClass(ZYLPrtStartUpsFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStartUpsFactory, ZYLPrtStartUpsFactory);

ZYLPrtStartUpsFactory::ZYLPrtStartUpsFactory() = default;
ZYLPrtStartUpsFactory::~ZYLPrtStartUpsFactory() = default;

// A feature container outside a document (a catalog being made) answers
// through its own late type.
class ZYLPrtStartUpsFactoryOfContainer : public ZYLPrtStartUpsFactory {
  // Adds no member of its own: the class exists so that the inherited operations can be attached
  // to a second late type.
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLPrtStartUpsFactoryOfContainer, ZYLPrtStartUpsFactory, ZYLDataExtension, "ZYLFeatContainer",
                  "SolidShapingFeature");
// The interface is bound once per implementation class, so the derived class has its own line
// beside the one for its base.
ZYLBindInterface(ZYLIPrtStartUpsFactory, ZYLPrtStartUpsFactoryOfContainer);

// Shows the pattern of the other operations. The trace line comes first, so the channel names the
// operation even when the definition then fails. The definition object is a temporary that lives
// until the end of its statement, so nothing is kept between two calls.
void ZYLPrtStartUpsFactory::CreateSite(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSite");
  ZYLPrtFSite().CreateSiteStartUp(iContainer);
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

void ZYLPrtStartUpsFactory::CreateChamfer(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateChamfer");
  ZYLPrtFChamfer().CreateChamferStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateChamferRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateChamferRibbon");
  ZYLPrtFChamferRibbon().CreateChamferRibbonStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateCircPatt(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateCircPatt");
  ZYLPrtFCircPatt().CreateCircPattStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateDraft(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateDraft");
  ZYLPrtFDraft().CreateDraftStartUp(iContainer);
}

// The three edge ribbon operations share one definition class and differ only in the method they
// call on it. The catalog table gives no startup name for them, so a missing ribbon startup does
// not stop the catalog run.
void ZYLPrtStartUpsFactory::CreateFilletEdgeRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFilletEdgeRibbon");
  ZYLPrtFEdgeRibbon().CreateEdgeFilletRibbonStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateCstEdgeFilletRibbon");
  ZYLPrtFEdgeRibbon().CreateCstEdgeFilletRibbonStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateVarEdgeFilletRibbon");
  ZYLPrtFEdgeRibbon().CreateVarEdgeFilletRibbonStartUp(iContainer);
}

// In the catalog table this operation answers for "EdgeFillet", not for "Fillet", which belongs to
// CreateRootFillet. The table runs the root first.
void ZYLPrtStartUpsFactory::CreateFillet(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFillet");
  ZYLPrtFFillet().CreateFilletStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateRootFillet(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRootFillet");
  ZYLPrtFFillet().CreateRootFilletStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateFilletRadius(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateFilletRadius");
  ZYLPrtFFilletRadius().CreateFilletRadiusStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateHole(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateHole");
  ZYLPrtFHole().CreateHoleStartUp(iContainer);
}

// One operation defines five hole types, but its catalog step looks for a single name,
// "HoleCounterDrilledType". Finding that one says nothing directly about the other four.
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

// The method called has the same name as in CreateLimit; only the definition class,
// ZYLPrtFSimpleLimit against ZYLPrtFLimit, tells the two startups apart.
void ZYLPrtStartUpsFactory::CreateSimpleLimit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSimpleLimit");
  ZYLPrtFSimpleLimit().CreateLimitStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateLimit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateLimit");
  ZYLPrtFLimit().CreateLimitStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateMirror(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateMirror");
  ZYLPrtFMirror().CreateMirrorStartUp(iContainer);
}

// The prism definition takes the name of the startup to make. Only the pad name is passed here,
// which is why the catalog step checks for "Pad".
void ZYLPrtStartUpsFactory::CreatePrism(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreatePrism");
  ZYLPrtFPrism().CreatePrismStartUp(iContainer, strPad);
}

void ZYLPrtStartUpsFactory::CreateRectPatt(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRectPatt");
  ZYLPrtFRectPatt().CreateRectPattStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateUserPatt(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateUserPatt");
  ZYLPrtFUserPatt().CreateUserPattStartUp(iContainer);
}

// The catalog step for this operation looks for "Shaft", so a search for a startup called after
// the operation would miss it.
void ZYLPrtStartUpsFactory::CreateRevol(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRevol");
  ZYLPrtFRevol().CreateRevolStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateScaling(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateScaling");
  ZYLPrtFScaling().CreateScalingStartUp(iContainer);
}

// The catalog step expects "ThickSurface" from this operation. CreateThick is a separate one, and
// its step checks no name.
void ZYLPrtStartUpsFactory::CreateOffset(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateOffset");
  ZYLPrtFOffset().CreateOffsetStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateShell(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateShell");
  ZYLPrtFShell().CreateShellStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateSplit(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSplit");
  ZYLPrtFSplit().CreateSplitStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateSewing(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSewing");
  ZYLPrtFSewing().CreateSewingStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateClose(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateClose");
  ZYLPrtFClose().CreateCloseStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateStiffener(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateStiffener");
  ZYLPrtFStiffener().CreateStiffenerStartUp(iContainer);
}

// Rib and slot share the class ZYLPrtFSweep. The kind given to the constructor has to go with the
// method called: ZYLPrtFSweepRib with CreateRibStartUp, ZYLPrtFSweepSlot with CreateSlotStartUp.
void ZYLPrtStartUpsFactory::CreateRib(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateRib");
  ZYLPrtFSweep(ZYLPrtFSweepRib).CreateRibStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateSlot(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateSlot");
  ZYLPrtFSweep(ZYLPrtFSweepSlot).CreateSlotStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::CreateThick(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::CreateThick");
  ZYLPrtFThick().CreateThickStartUp(iContainer);
}

// Upgrades a startup rather than creating one, so CreatePrism must have run on the same container
// before. The other Modify operations depend in the same way on the creations of their own
// families.
void ZYLPrtStartUpsFactory::ModifyPrismR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyPrismR2");
  ZYLPrtFPrism().ModifyPrismStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::ModifyRevolR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyRevolR2");
  ZYLPrtFRevol().ModifyRevolStartUp(iContainer);
}

void ZYLPrtStartUpsFactory::ModifyStiffenerR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyStiffenerR2");
  ZYLPrtFStiffener().ModifyStiffenerStartUp(iContainer);
}

// Called once in the catalog run, after both CreateRib and CreateSlot. The definition is built
// with the rib kind, and the level to reach is passed as an argument, unlike in the other
// upgrades.
void ZYLPrtStartUpsFactory::ModifySweepR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifySweepR2");
  ZYLPrtFSweep(ZYLPrtFSweepRib).ModifySweepStartUp(iContainer, ZYLPrtFSweepRelease2Level);
}

void ZYLPrtStartUpsFactory::ModifyFilletR2(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStartUpsFactory::ModifyFilletR2");
  ZYLPrtFFillet().ModifyFilletStartUpR2(iContainer);
}

// Hands the startup back to the caller, as does CreateEdgeMinimalPropagation. The catalog run
// ignores this result and looks the startup up by name, as it does for the void operations.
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
  // A plain function pointer, so only a lambda without captures fits; the factory and the
  // container have to come in as arguments.
  void (*run)(ZYLPrtStartUpsFactory& ioFactory, ZYLFeatContainer* iContainer);
  const char* startup;
};

// Builds one table entry from an operation name and a startup name. ZYL_PRT_STEP(CreatePrism,
// "Pad") gives a lambda that calls f.CreatePrism(c), paired with "Pad". The call stands as a
// statement of its own, so operations returning void and those returning a handler fit the same
// pointer type.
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
    ZYL_PRT_STEP(CreateSite, "Site"),
    ZYL_PRT_STEP(CreateRevol, "Shaft"),
    ZYL_PRT_STEP(ModifyRevolR2, nullptr),
    ZYL_PRT_STEP(CreateStiffener, "Stiffener"),
    ZYL_PRT_STEP(ModifyStiffenerR2, nullptr),
    ZYL_PRT_STEP(CreateRib, "Rib"),
    ZYL_PRT_STEP(CreateSlot, "Slot"),
    ZYL_PRT_STEP(ModifySweepR2, nullptr),
    ZYL_PRT_STEP(CreateMirror, "Mirror"),
    ZYL_PRT_STEP(CreateScaling, "Scaling"),
    ZYL_PRT_STEP(CreateUserPatt, nullptr),
    ZYL_PRT_STEP(CreateRectPatt, nullptr),
    ZYL_PRT_STEP(CreateCircPatt, nullptr),
    ZYL_PRT_STEP(CreateSplit, "Split"),
    ZYL_PRT_STEP(CreateSewing, "SewSurface"),
    ZYL_PRT_STEP(CreateClose, "CloseSurface"),
    ZYL_PRT_STEP(CreateRootFillet, "Fillet"),
    ZYL_PRT_STEP(CreateFillet, "EdgeFillet"),
    ZYL_PRT_STEP(ModifyFilletR2, nullptr),
    ZYL_PRT_STEP(CreateFilletEdgeRibbon, nullptr),
    ZYL_PRT_STEP(CreateCstEdgeFilletRibbon, nullptr),
    ZYL_PRT_STEP(CreateVarEdgeFilletRibbon, nullptr),
    ZYL_PRT_STEP(CreateFilletRadius, nullptr),
    ZYL_PRT_STEP(CreateChamfer, "Chamfer"),
    ZYL_PRT_STEP(CreateChamferRibbon, "ChamferRibbon"),
    ZYL_PRT_STEP(CreateDraft, "Draft"),
    ZYL_PRT_STEP(CreateShell, "Shell"),
    ZYL_PRT_STEP(CreateThick, nullptr),
    ZYL_PRT_STEP(CreateOffset, "ThickSurface"),
};

#undef ZYL_PRT_STEP

}  // namespace

// The answer points to a string literal of the table, so it stays valid after the call and the
// caller must not free it. The container is used as given, with no check for null here.
const char* ZYLPrtMakeSolidShapingStartUps(ZYLFeatContainer* iContainer) {
  // Made directly instead of being queried from the container: the operations work only on the
  // container passed to them, so the factory need not be attached to one.
  ZYLPrtStartUpsFactory* factory = new ZYLPrtStartUpsFactory;
  // The holder takes charge of the new factory, so the early return in the loop needs no cleanup
  // of its own.
  ZYLBaseUnknown_var holder(factory, ZYLAdopt);
  for (const CatalogStep& step : CatalogSteps) {
    step.run(*factory, iContainer);
    // The check must follow its step at once, because later steps may need the startup. If
    // CreatePrism, the fourth step, leaves no "Pad", the function answers "Pad" and ModifyPrismR2
    // does not run; the three limit startups made before are not removed here. The test is for
    // presence, so a startup that was already in the container passes too.
    if (step.startup && !ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(step.startup))) return step.startup;
  }
  // Null means that each startup named in the table was found. Steps with a null name have run,
  // but their outcome was not checked.
  return nullptr;
}

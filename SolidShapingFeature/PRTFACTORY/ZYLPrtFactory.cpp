#include "ZYLPrtFactory.h"

#include <memory>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLICatalogManager.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfPropagation.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFHole.h"
#include "ZYLPrtFHoleType.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

const char* const ZYLPrtCatalogName = "SolidShaping.feat";

namespace {
// What the part document's release query leaves when it sets nothing.
constexpr int UnknownRelease = -1;
// The hole-type kinds of CreateHoleType.
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
}  // namespace

ZYLDefineInterface(ZYLIPrtFactory, {0x6c1d4e71, 0x1a2b, 0x4c3d, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x01}});
ZYLImplementClass(ZYLPrtFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtFactory, ZYLPrtFactory);

ZYLPrtFactory::ZYLPrtFactory() = default;
ZYLPrtFactory::~ZYLPrtFactory() = default;

ZYLFeatContainer* ZYLPrtFactory::Features() const {
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetFeatContainer() : nullptr;
}

int ZYLPrtFactory::Prepare() {
  ZYLFeatContainer* features = Features();
  ZYLICatalogManager_var catalogs(GetImpl(0));
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(features));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
  if (!catalogs || !holder) return 0;
  ZYLBaseUnknown_var catalog(catalogs->OpenCatalog(ZYLUnicodeString(ZYLPrtCatalogName), "ZYLIContainer"), ZYLAdopt);
  if (!catalog) return 0;
  if (ZYLIMfPropagFactManager* manager = ZYLMfPropagFactManagerOf(features))
    if (!manager->Find(strPrtPropagationFactory.Std()))
      manager->Register(strPrtPropagationFactory.Std(), std::make_shared<ZYLPrtFPropagationFactory>());
  if (!holder->GetAttrKeyPtr(strCreationRelease)) {
    ZYLSpecAttribute* key = holder->AddAttribute(strCreationRelease, tk_integer, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
    int unused = 0, release = UnknownRelease;
    if (ZYLIPartDoc_var document = ZYLIPartDoc_var(features->GetDocument())) document->GetReleaseNumbers(unused, release);
    holder->SetInteger(key, release);
  }
  return 1;
}

void ZYLPrtFactory::OpenCatalog() { Prepare(); }

ZYLISpecObject_var ZYLPrtFactory::Pending() {
  Prepare();
  return ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtFactory::CreatePrism(const ZYLUnicodeString& iType, const ZYLISpecObject_var& iSketch,
                                              double iFirst, double iSecond, double iX, double iY, double iZ) {
  if (!Prepare()) return ZYLISpecObject_var();
  const double direction[3] = {iX, iY, iZ};
  return ZYLPrtFPrism().CreatePrism(Features(), iType, iSketch, iFirst, iSecond, direction);
}

ZYLISpecObject_var ZYLPrtFactory::CreatePad(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX,
                                            double iY, double iZ) {
  return CreatePrism(strPad, iSketch, iFirst, iSecond, iX, iY, iZ);
}

ZYLISpecObject_var ZYLPrtFactory::CreatePad(const ZYLISpecObject_var& iSketch) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFPrism().CreatePrism(Features(), strPad, iSketch);
}

ZYLISpecObject_var ZYLPrtFactory::CreatePocket(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond,
                                               double iX, double iY, double iZ) {
  return CreatePrism(strPocket, iSketch, iFirst, iSecond, iX, iY, iZ);
}

ZYLISpecObject_var ZYLPrtFactory::CreatePocket(const ZYLISpecObject_var& iSketch) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFPrism().CreatePrism(Features(), strPocket, iSketch);
}

ZYLIPrismLimit_var ZYLPrtFactory::CreateLimit(double iLength) {
  if (!Prepare()) return ZYLIPrismLimit_var();
  return ZYLIPrismLimit_var(ZYLPrtFLimit().CreateLimit(Features(), strPrismLimitType, iLength).Get());
}

ZYLISweepLimit_var ZYLPrtFactory::CreateSimpleLimit() {
  if (!Prepare()) return ZYLISweepLimit_var();
  return ZYLISweepLimit_var(ZYLPrtFSimpleLimit().CreateLimit(Features(), strSweepLimitType).Get());
}

ZYLISpecObject_var ZYLPrtFactory::CreateAxis1(double iOX, double iOY, double iOZ, double iDX, double iDY, double iDZ) {
  if (!Prepare()) return ZYLISpecObject_var();
  const double origin[3] = {iOX, iOY, iOZ};
  const double direction[3] = {iDX, iDY, iDZ};
  return ZYLPrtFAxis1().CreateAxis1(Features(), origin, direction);
}

ZYLISpecObject_var ZYLPrtFactory::CreateProfile() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFProfile().CreateProfile(Features());
}

ZYLISpecObject_var ZYLPrtFactory::CreateCenterCurve(const ZYLISpecObject_var& iCurve) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFCenterCurve().Create(Features(), iCurve);
}

ZYLIHoleLimit_var ZYLPrtFactory::CreateHoleLimit() {
  if (!Prepare()) return ZYLIHoleLimit_var();
  return ZYLIHoleLimit_var(ZYLPrtFHoleLimit().Create(Features()).Get());
}

ZYLISpecObject_var ZYLPrtFactory::CreateHoleType(int iKind) {
  if (!Prepare()) return ZYLISpecObject_var();
  std::unique_ptr<ZYLPrtFHoleType> types;
  switch (iKind) {
    case HoleTapered: types = std::make_unique<ZYLPrtFHoleTaperedType>(); break;
    case HoleCounterBored: types = std::make_unique<ZYLPrtFHoleCBType>(); break;
    case HoleCounterSunk: types = std::make_unique<ZYLPrtFHoleCSType>(); break;
    case HoleCounterDrilled: types = std::make_unique<ZYLPrtFHoleCDType>(); break;
    default: return ZYLISpecObject_var();
  }
  return types->Create(Features());
}

ZYLISpecObject_var ZYLPrtFactory::CreateHole(const double iPoint[3], const ZYLISpecObject_var& iFirstReference,
                                             const ZYLISpecObject_var& iSecondReference,
                                             const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iPoint, iFirstReference, iSecondReference, iSupport, iDirection);
}

ZYLISpecObject_var ZYLPrtFactory::CreateHole(const ZYLISpecObject_var& iReferencePoint,
                                             const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                             int iKeepPoint) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iReferencePoint, iSupport, iDirection, iKeepPoint);
}

ZYLISpecObject_var ZYLPrtFactory::CreateHole(const double iPoint[3], const ZYLISpecObject_var& iSupport,
                                             const ZYLISpecObject_var& iDirection, int iKeepPoint) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iPoint, iSupport, iDirection, iKeepPoint);
}

ZYLISpecObject_var ZYLPrtFactory::CreateHole(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iSupport, iDirection);
}

ZYLISpecObject_var ZYLPrtFactory::CreateHole(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSketch,
                                             const ZYLISpecObject_var& iDirection) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iFirst, iSketch, iDirection);
}

// The feature kinds made elsewhere.
ZYLISpecObject_var ZYLPrtFactory::CreateShaft(const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateGroove(const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateStiffener(const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateStiffener() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateRib(const ZYLISpecObject_var&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateRib() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateSlot(const ZYLISpecObject_var&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateSlot() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreatePositiveLoft() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateNegativeLoft() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList&, int, const ZYLISpecObject_var&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList&, int, double, const ZYLPrtFeatureList&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList&, int, double, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLISpecObject_var&, const ZYLISpecObject_var&, double, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateEdgeFilletRibbon() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateCstEdgeFilletRibbon() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateVarEdgeFilletRibbon() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateFilletRadius() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultFaceFillet() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultEdgeFillet() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultVarEdgeFillet() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDraft(const ZYLPrtFeatureList&, int, const ZYLISpecObject_var&, int, const ZYLISpecObject_var&, const double[3], const ZYLISpecObject_var&, int, double, int) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDraft(const ZYLPrtFeatureList&, int, const ZYLISpecObject_var&, int, const ZYLISpecObject_var&, const double[3], const ZYLISpecObject_var&, int, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateDraft() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateMirror(const ZYLISpecObject_var&, const ZYLPrtFeatureList&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateMirror(const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateSplit(const ZYLISpecObject_var&, int) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateSewing(const ZYLISpecObject_var&, int) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateOffset(const ZYLISpecObject_var&, int, double, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateShell(const ZYLPrtFeatureList&, double, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateClose(const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateThickness(const ZYLPrtFeatureList&, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateChamfer(const ZYLPrtFeatureList&, int, int, double, double, const ZYLISpecObject_var&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateChamfer() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateChamferRibbon() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, int, int, int, int, int, int, float, float, float) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, int, int, int, int, double, double, int, int, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*, ZYLCkeParm*) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, int, int, int, double, double, int, int, double, int) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var&, const ZYLISpecObject_var&, const ZYLISpecObject_var&, int, int, int, double, double, int, int, double, int, int) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateSite() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateUserPatt(const ZYLISpecObject_var&, int, const ZYLPrtFeatureList&, const ZYLISpecObject_var&) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateScaling(const ZYLISpecObject_var&, double) { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateScaling2(const ZYLISpecObject_var&, double) { return Pending(); }

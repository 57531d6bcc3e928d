/*
 * Gives one entry point to the makers of part features: a creation checks that the part is ready,
 * then hands its arguments to a short-lived maker object that does the building. Prepare is that
 * check, and since it also opens the feature catalog, registers the propagation factory and stamps
 * the part with its creation release, it has to run before the maker. Shorter overloads fill in
 * the arguments they lack and pass on to fuller ones. The container is not stored but looked up
 * again through Features. Failed preparation gives an empty handler, while a missing pattern
 * parameter raises an error.
 */
#include "ZYLPrtFactory.h"

#include <memory>

#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLICatalogManager.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfPropagation.h"
#include "ZYLPrtErrors.h"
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
#include "ZYLSpecObject.h"

const char* const ZYLPrtCatalogName = "SolidShaping.feat";

namespace {
// What the part document's release query leaves when it sets nothing.
constexpr int UnknownRelease = -1;

// The patterns' parameter forms need every parameter.
void PrtFactoryRequireParameters(std::initializer_list<const ZYLCkeParm*> iParms) {
  for (const ZYLCkeParm* parm : iParms)
    if (!parm) ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// A spacing read from a parameter passes through single precision.
double PrtFactorySinglePrecision(const ZYLCkeParm* iParm) {
  return static_cast<double>(static_cast<float>(iParm->GetValueStored()));
}
// The argument-less dress-up creations: fillets of radius 5 without
// propagation or variation, a chamfer of length 1 at 45 degrees (mode 1: a
// length and an angle) on reference face 0, a draft of 5 degrees.
constexpr double DefaultFilletRadius = 5.0;
// Shared by the default edge fillets and the default chamfer, so a change here alters both kinds.
constexpr int DefaultPropagation = 0;
// Has to remain an int: CreateDefaultVarEdgeFillet passes it in the place where
// CreateDefaultEdgeFillet passes a double radius, and the type tells the two calls apart.
constexpr int DefaultVariation = 0;
constexpr int DefaultChamferMode = 1;
constexpr double DefaultChamferLength = 1.0;
constexpr double DefaultChamferAngle = 45.0;
constexpr int DefaultReferenceFace = 0;
constexpr double DefaultDraftAngle = 5.0;
// The hole-type kinds of CreateHoleType.
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
}  // namespace

ZYLDefineInterface(ZYLIPrtFactory, {0x6c1d4e71, 0x1a2b, 0x4c3d, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x01}});
// Declares the class as a data extension of the feature container type, which is why the methods
// below start from GetImpl(0) to reach the interfaces of the object they extend. The binding on
// the next line makes ZYLIPrtFactory available through it.
ZYLImplementClass(ZYLPrtFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtFactory, ZYLPrtFactory);

ZYLPrtFactory::ZYLPrtFactory() = default;
ZYLPrtFactory::~ZYLPrtFactory() = default;

// Gives null when the extended object offers no ZYLIFeatPlug. Creations call it after Prepare has
// succeeded; the pointer is handed on to the makers and never released here.
ZYLFeatContainer* ZYLPrtFactory::Features() const {
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetFeatContainer() : nullptr;
}

// Returns 1 when the part can take new features and 0 otherwise. It runs at the start of one
// creation after another, so its lasting effects are guarded: the propagation factory is
// registered only when not found, and the release is stamped only when the attribute is absent. A
// new step added here needs the same kind of guard.
int ZYLPrtFactory::Prepare() {
  ZYLFeatContainer* features = Features();
  ZYLICatalogManager_var catalogs(GetImpl(0));
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(features));
  // The chain goes from container to part to the holder of default values, and a gap at any link
  // ends in a null holder. The single test below therefore covers a missing container interface, a
  // missing part and a missing holder alike.
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
  if (!catalogs || !holder) return 0;
  // The handler is used only to learn whether the catalog opened. This comes before the
  // registration and the stamp, so a catalog that cannot be opened leaves both undone.
  ZYLBaseUnknown_var catalog(catalogs->OpenCatalog(ZYLUnicodeString(ZYLPrtCatalogName), "ZYLIContainer"), ZYLAdopt);
  if (!catalog) return 0;
  // A container without a propagation manager is accepted and preparation goes on. The search uses
  // the same name as the registration; were the two names to differ, a new factory would be
  // registered at every call.
  if (ZYLIMfPropagFactManager* manager = ZYLMfPropagFactManagerOf(features))
    if (!manager->Find(strPrtPropagationFactory.Std()))
      manager->Register(strPrtPropagationFactory.Std(), std::make_shared<ZYLPrtFPropagationFactory>());
  // The presence of the attribute marks the part as stamped. A later call, even with a newer
  // release, leaves the first value as it is, which is what makes it a creation release.
  if (!holder->GetAttrKeyPtr(strCreationRelease)) {
    ZYLSpecAttribute* key = holder->AddAttribute(strCreationRelease, tk_integer, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
    // Starts at -1 so that a value is stored in every case: if the document is not a part
    // document, or its query sets nothing, -1 is written. Only the second number of the query is
    // kept.
    int unused = 0, release = UnknownRelease;
    if (ZYLIPartDoc_var document = ZYLIPartDoc_var(features->GetDocument())) document->GetReleaseNumbers(unused, release);
    holder->SetInteger(key, release);
  }
  return 1;
}

// Runs the whole preparation, release stamp included, and drops its result, so a caller is not
// told here whether the catalog could be opened.
void ZYLPrtFactory::OpenCatalog() { Prepare(); }

ZYLISpecObject_var ZYLPrtFactory::Pending() {
  Prepare();
  return ZYLISpecObject_var();
}

// Common path of pads and pockets with explicit values; the type name alone separates the two. The
// three components are packed into a local array that lives only for this call, so the maker must
// not keep its address.
ZYLISpecObject_var ZYLPrtFactory::CreatePrism(const ZYLUnicodeString& iType, const ZYLISpecObject_var& iSketch,
                                              double iFirst, double iSecond, double iX, double iY, double iZ) {
  if (!Prepare()) return ZYLISpecObject_var();
  const double direction[3] = {iX, iY, iZ};
  return ZYLPrtFPrism().CreatePrism(Features(), iType, iSketch, iFirst, iSecond, direction);
}

// No Prepare here, since CreatePrism begins with it.
ZYLISpecObject_var ZYLPrtFactory::CreatePad(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX,
                                            double iY, double iZ) {
  return CreatePrism(strPad, iSketch, iFirst, iSecond, iX, iY, iZ);
}

// Without lengths or direction this cannot go through the CreatePrism above. It calls a shorter
// form of the maker, which is left to settle those values itself.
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

// The maker returns a general feature handler; it is converted to the limit interface that callers
// work with. The other two limit creations do the same with their own interfaces.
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

// A kind outside 1 to 4, such as 0 or 5, gives an empty handler, the same answer as a failed
// preparation, so the caller cannot tell the two apart. Preparation has already run by then and
// may have stamped the part.
ZYLISpecObject_var ZYLPrtFactory::CreateHoleType(int iKind) {
  if (!Prepare()) return ZYLISpecObject_var();
  // The chosen maker is destroyed through the base type when the function ends, so ZYLPrtFHoleType
  // needs a virtual destructor. A new kind takes a constant above and a case below.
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

// The trailing iKeepPoint is what separates this form from the one with three handlers and no
// number. Leaving it out still compiles but selects that other form, where the second handler is
// taken as a sketch rather than a support.
ZYLISpecObject_var ZYLPrtFactory::CreateHole(const ZYLISpecObject_var& iReferencePoint,
                                             const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                             int iKeepPoint) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFHole().CreateHole(Features(), iReferencePoint, iSupport, iDirection, iKeepPoint);
}

// Takes the same trailing arguments as the form above but starts from three coordinates. They are
// passed on as a pointer, unread here, so iPoint has to refer to three values.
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
ZYLISpecObject_var ZYLPrtFactory::CreateShaft(const ZYLISpecObject_var& iSketch) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFRevol().CreateRevol(Features(), strShaft, iSketch);
}
ZYLISpecObject_var ZYLPrtFactory::CreateGroove(const ZYLISpecObject_var& iSketch) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFRevol().CreateRevol(Features(), strGroove, iSketch);
}
ZYLISpecObject_var ZYLPrtFactory::CreateStiffener(const ZYLISpecObject_var& iSketch) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFStiffener().Create(Features(), iSketch);
}
// An empty sketch handler stands for no sketch; preparation happens once, in the form called.
ZYLISpecObject_var ZYLPrtFactory::CreateStiffener() { return CreateStiffener(ZYLISpecObject_var()); }
// The last two arguments of the sweep maker are the reference curve and the support. Both stay
// empty here, so a rib or slot made through this factory starts without them.
ZYLISpecObject_var ZYLPrtFactory::CreateRib(const ZYLISpecObject_var& iProfile,
                                            const ZYLISpecObject_var& iCenterCurve) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFSweep(ZYLPrtFSweepRib)
      .Create(Features(), iProfile, iCenterCurve, ZYLISpecObject_var(), ZYLISpecObject_var());
}
ZYLISpecObject_var ZYLPrtFactory::CreateRib() { return CreateRib(ZYLISpecObject_var(), ZYLISpecObject_var()); }
ZYLISpecObject_var ZYLPrtFactory::CreateSlot(const ZYLISpecObject_var& iProfile,
                                             const ZYLISpecObject_var& iCenterCurve) {
  if (!Prepare()) return ZYLISpecObject_var();
  // The kind has to be right: ZYLPrtFSweep makes slots for whatever is not the rib kind, so a
  // wrong number gives a slot and no error.
  return ZYLPrtFSweep(ZYLPrtFSweepSlot)
      .Create(Features(), iProfile, iCenterCurve, ZYLISpecObject_var(), ZYLISpecObject_var());
}
ZYLISpecObject_var ZYLPrtFactory::CreateSlot() { return CreateSlot(ZYLISpecObject_var(), ZYLISpecObject_var()); }
ZYLISpecObject_var ZYLPrtFactory::CreatePositiveLoft() { return Pending(); }
ZYLISpecObject_var ZYLPrtFactory::CreateNegativeLoft() { return Pending(); }
// The type of the third argument decides between this form and the one taking a radius. A literal
// 5 is an int and is read here as a variation, whereas 5.0 selects the radius form. The list goes
// to the maker by address because the default creations below pass null there to say that no
// objects are given.
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, int iVariation, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), &iObjects, iPropagation, iVariation, iInsert);
}
// Adds the edges to keep to the constant-radius form; an empty list is still passed as a list, not
// as null.
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLPrtFeatureList& iKeptEdges, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), &iObjects, iPropagation, iRadius, &iKeptEdges, iInsert);
}
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), &iObjects, iPropagation, iRadius, iInsert);
}
// Takes no radius: the third face, the one to be removed, is given in its place. The next form has
// two faces and a radius instead.
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, const ZYLISpecObject_var& iRemovedFace, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), iFirstFace, iSecondFace, iRemovedFace, iInsert);
}
ZYLISpecObject_var ZYLPrtFactory::CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, double iRadius, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), iFirstFace, iSecondFace, iRadius, iInsert);
}
ZYLISpecObject_var ZYLPrtFactory::CreateEdgeFilletRibbon() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFEdgeRibbon().CreateEdgeFilletRibbon(Features());
}
ZYLISpecObject_var ZYLPrtFactory::CreateCstEdgeFilletRibbon() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFEdgeRibbon().CreateCstEdgeFilletRibbon(Features());
}
ZYLISpecObject_var ZYLPrtFactory::CreateVarEdgeFilletRibbon() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFEdgeRibbon().CreateVarEdgeFilletRibbon(Features());
}
ZYLISpecObject_var ZYLPrtFactory::CreateFilletRadius() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFilletRadius().CreateFilletRadius(Features());
}
// Both faces are left empty, to be supplied later, while the radius is already 5. The call goes
// straight to the maker because the class's own forms would add nothing but a second preparation.
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultFaceFillet() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), ZYLISpecObject_var(), ZYLISpecObject_var(), DefaultFilletRadius, ZYLISpecObject_var());
}
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultEdgeFillet() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), nullptr, DefaultPropagation, DefaultFilletRadius, ZYLISpecObject_var());
}
// Passes an int 0 where the edge fillet above passes 5.0, as the variation and radius forms of
// CreateFillet do.
ZYLISpecObject_var ZYLPrtFactory::CreateDefaultVarEdgeFillet() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFFillet().CreateFillet(Features(), nullptr, DefaultPropagation, DefaultVariation, ZYLISpecObject_var());
}
ZYLISpecObject_var ZYLPrtFactory::CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle, int iMultiSelection) {
  if (!Prepare()) return ZYLISpecObject_var();
  // A null iPulling is allowed and reaches the maker as null, so that it can tell no direction
  // from a given one. The direction is built as a named local because its address is passed, and
  // it has to last until the maker returns.
  const ZYLMathDirection pulling = iPulling ? ZYLMathDirection(iPulling[0], iPulling[1], iPulling[2]) : ZYLMathDirection();
  return ZYLPrtFDraft().CreateDraft(Features(), &iFaces, iPropagation, iNeutral, iNeutralPropagation, iParting, iPulling ? &pulling : nullptr, iPullingElement, iMode, iAngle, iMultiSelection);
}
// Differs from the form above by having no iMultiSelection: omitting that argument selects this
// one, in which the pulling element is ignored. iPulling must point to three values here, as it is
// read without the null case of the other form.
ZYLISpecObject_var ZYLPrtFactory::CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var&, int iMode, double iAngle) {
  if (!Prepare()) return ZYLISpecObject_var();
  // The origin is not kept by the draft.
  const ZYLMathDirection pulling(iPulling[0], iPulling[1], iPulling[2]);
  return ZYLPrtFDraft().CreateDraft(Features(), &iFaces, iPropagation, iNeutral, iNeutralPropagation, iParting, pulling, ZYLMathPoint(), iMode, iAngle);
}
// Faces and pulling direction go as null and the elements as empty handlers, so of the numbers
// only the angle, 5, is other than zero.
ZYLISpecObject_var ZYLPrtFactory::CreateDraft() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFDraft().CreateDraft(Features(), nullptr, 0, ZYLISpecObject_var(), 0, ZYLISpecObject_var(), nullptr, ZYLISpecObject_var(), 0, DefaultDraftAngle, 0);
}
ZYLISpecObject_var ZYLPrtFactory::CreateMirror(const ZYLISpecObject_var& iElement, const ZYLPrtFeatureList& iFeatures) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFMirror().CreateMirror(Features(), iElement, iFeatures);
}
// The empty list is a temporary that lasts until the fuller form has returned.
ZYLISpecObject_var ZYLPrtFactory::CreateMirror(const ZYLISpecObject_var& iElement) {
  return CreateMirror(iElement, ZYLPrtFeatureList());
}
ZYLISpecObject_var ZYLPrtFactory::CreateSplit(const ZYLISpecObject_var& iElement, int iSide) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFSplit().CreateSplit(Features(), iElement, iSide);
}
ZYLISpecObject_var ZYLPrtFactory::CreateSewing(const ZYLISpecObject_var& iSurface, int iSide) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFSewing().CreateSewing(Features(), iSurface, iSide);
}
ZYLISpecObject_var ZYLPrtFactory::CreateOffset(const ZYLISpecObject_var& iSurface, int iSide, double iTop, double iBottom) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFOffset().CreateOffset(Features(), iSurface, iSide, iTop, iBottom);
}
ZYLISpecObject_var ZYLPrtFactory::CreateShell(const ZYLPrtFeatureList& iFaces, double iInner, double iOuter) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFShell().CreateShell(Features(), &iFaces, iInner, iOuter);
}
ZYLISpecObject_var ZYLPrtFactory::CreateClose(const ZYLISpecObject_var& iSurface) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFClose().CreateClose(Features(), iSurface);
}
ZYLISpecObject_var ZYLPrtFactory::CreateThickness(const ZYLPrtFeatureList& iFaces, double iThickness) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFThick().CreateThickness(Features(), &iFaces, iThickness);
}
ZYLISpecObject_var ZYLPrtFactory::CreateChamfer(const ZYLPrtFeatureList& iObjects, int iPropagation, int iMode, double iFirst, double iSecond, int iReferenceFace, const ZYLISpecObject_var& iInsert) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFChamfer().CreateChamfer(Features(), &iObjects, iPropagation, iMode, iFirst, iSecond, iReferenceFace, iInsert);
}
// Traced through the constants, the maker receives 0, 1, 1.0, 45.0 and 0. Since the mode is 1, the
// second of the two dimensions is an angle; with another mode the 45 would need to be looked at
// again.
ZYLISpecObject_var ZYLPrtFactory::CreateChamfer() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFChamfer().CreateChamfer(Features(), nullptr, DefaultPropagation, DefaultChamferMode, DefaultChamferLength, DefaultChamferAngle, DefaultReferenceFace, ZYLISpecObject_var());
}
ZYLISpecObject_var ZYLPrtFactory::CreateChamferRibbon() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFChamferRibbon().CreateChamferRibbon(Features());
}
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                                 const ZYLISpecObject_var& iSecondLine, ZYLCkeParm* iFirstCount,
                                                 ZYLCkeParm* iSecondCount, ZYLCkeParm* iFirstSpacing,
                                                 ZYLCkeParm* iSecondSpacing, ZYLCkeParm* iNu, ZYLCkeParm* iNv,
                                                 ZYLCkeParm* iAngle) {
  // Comes before preparation, so a null parameter raises even when the part is not ready, and the
  // part has not been touched at that point.
  PrtFactoryRequireParameters({iFirstCount, iSecondCount, iFirstSpacing, iSecondSpacing, iNu, iNv, iAngle});
  // Both senses are fixed at 1 as there is no parameter for them. Spacings go through single
  // precision but the angle keeps its stored value. The double arguments right after the counts
  // select the form that ends in the maker.
  return CreateRectPatt(iItem, iFirstLine, iSecondLine, 1, 1, iFirstCount->ValueAsInt(), iSecondCount->ValueAsInt(),
                        PrtFactorySinglePrecision(iFirstSpacing), PrtFactorySinglePrecision(iSecondSpacing), iNu->ValueAsInt(),
                        iNv->ValueAsInt(), iAngle->GetValueStored());
}
// The spacings come after iNu and iNv here but before them in the double form, so the call
// reorders them. For counts 2 and 3, positions 1 and 1 and spacings 10 and 20, the tail 2, 3, 1,
// 1, 10, 20 becomes 2, 3, 10, 20, 1, 1.
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                                 const ZYLISpecObject_var& iSecondLine, int iFirstSense,
                                                 int iSecondSense, int iFirstCount, int iSecondCount, int iNu, int iNv,
                                                 float iFirstSpacing, float iSecondSpacing, float iAngle) {
  return CreateRectPatt(iItem, iFirstLine, iSecondLine, iFirstSense, iSecondSense, iFirstCount, iSecondCount,
                        double(iFirstSpacing), double(iSecondSpacing), iNu, iNv, double(iAngle));
}
// Both other rectangular forms end here, so this is the only one that prepares the part and calls
// the maker.
ZYLISpecObject_var ZYLPrtFactory::CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                                 const ZYLISpecObject_var& iSecondLine, int iFirstSense,
                                                 int iSecondSense, int iFirstCount, int iSecondCount,
                                                 double iFirstSpacing, double iSecondSpacing, int iNu, int iNv,
                                                 double iAngle) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFRectPatt().CreateRectPatt(Features(), iItem, iFirstLine, iSecondLine, iFirstSense, iSecondSense,
                                          iFirstCount, iSecondCount, iFirstSpacing, iSecondSpacing, iNu, iNv, iAngle);
}
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                                 const ZYLISpecObject_var& iOrigin, ZYLCkeParm* iRadialCount,
                                                 ZYLCkeParm* iAngularCount, ZYLCkeParm* iRadialSpacing,
                                                 ZYLCkeParm* iAngularSpacing, ZYLCkeParm* iRadialPosition,
                                                 ZYLCkeParm* iAngularPosition, ZYLCkeParm* iAngle) {
  PrtFactoryRequireParameters(
      {iRadialCount, iAngularCount, iRadialSpacing, iAngularSpacing, iRadialPosition, iAngularPosition, iAngle});
  // The axial sense and the instance rotation are fixed at 1 and the complete crown at 0. With
  // thirteen arguments the call goes directly to the last form. Both spacings are rounded to
  // single precision, the angular one included, while the total angle is not.
  return CreateCircPatt(iItem, iAxis, iOrigin, 1, iRadialCount->ValueAsInt(), iAngularCount->ValueAsInt(),
                        PrtFactorySinglePrecision(iRadialSpacing), PrtFactorySinglePrecision(iAngularSpacing),
                        iRadialPosition->ValueAsInt(), iAngularPosition->ValueAsInt(), iAngle->GetValueStored(), 1, 0);
}
// Adds only the trailing 0 for iCompleteCrown. The two forms differ by that one int, so forgetting
// it in a call quietly means no complete crown.
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                                 const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount,
                                                 int iAngularCount, double iRadialSpacing, double iAngularSpacing,
                                                 int iRadialPosition, int iAngularPosition, double iAngle,
                                                 int iInstanceRotation) {
  return CreateCircPatt(iItem, iAxis, iOrigin, iAxialSense, iRadialCount, iAngularCount, iRadialSpacing,
                        iAngularSpacing, iRadialPosition, iAngularPosition, iAngle, iInstanceRotation, 0);
}
// The circular forms meet here, where the part is prepared and the maker called; a change meant
// for all circular patterns belongs in this one.
ZYLISpecObject_var ZYLPrtFactory::CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                                 const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount,
                                                 int iAngularCount, double iRadialSpacing, double iAngularSpacing,
                                                 int iRadialPosition, int iAngularPosition, double iAngle,
                                                 int iInstanceRotation, int iCompleteCrown) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFCircPatt().CreateCircPatt(Features(), iItem, iAxis, iOrigin, iAxialSense, iRadialCount, iAngularCount,
                                          iRadialSpacing, iAngularSpacing, iRadialPosition, iAngularPosition, iAngle,
                                          iInstanceRotation, iCompleteCrown);
}
ZYLISpecObject_var ZYLPrtFactory::CreateSite() {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFSite().CreateSite(Features());
}
ZYLISpecObject_var ZYLPrtFactory::CreateUserPatt(const ZYLISpecObject_var& iItem, int iKeepSpec,
                                                 const ZYLPrtFeatureList& iPositions,
                                                 const ZYLISpecObject_var& iAnchor) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFUserPatt().CreateUserPatt(Features(), iItem, iKeepSpec, iPositions, iAnchor);
}
ZYLISpecObject_var ZYLPrtFactory::CreateScaling(const ZYLISpecObject_var& iReference, double iFactor) {
  if (!Prepare()) return ZYLISpecObject_var();
  return ZYLPrtFScaling().CreateScaling(Features(), iReference, iFactor);
}
// Gives the same result as CreateScaling, preparation and empty handler included.
ZYLISpecObject_var ZYLPrtFactory::CreateScaling2(const ZYLISpecObject_var& iReference, double iFactor) {
  return CreateScaling(iReference, iFactor);
}

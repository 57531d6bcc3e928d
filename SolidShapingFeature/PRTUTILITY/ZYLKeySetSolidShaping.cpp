/*
 * Finds the attribute keys of the solid features' catalog, with one getter for each attribute of
 * each feature type. Every getter takes the same path: it hands its object, one attribute name and
 * the address of one static slot to Lookup, which adds the catalog name and forwards to
 * ZYLSpecLookupCatalogKey. The slots start null and are shared by all callers. The getters differ
 * only in the attribute name and the slot, so both must stay matched to the method name. Many
 * attribute names recur from one feature type to another, and each type still has a slot of its
 * own.
 */
#include "ZYLKeySetSolidShaping.h"

#include "ZYLFeatContExt.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"

namespace {
// The client name of the solid features' catalog ("SolidShaping.feat").
constexpr const char* KeySetCatalog = "SolidShaping";
}  // namespace

// The one place that supplies the catalog name, so the getters cannot disagree on it. For example,
// GetKeySweepProfile(x) becomes a lookup of "Profile" in the catalog "SolidShaping" with the
// address of _keySweepProfile. Passing the slot by address lets the lookup both read it and set
// it. Neither iObject nor the result is tested here: the getter's caller receives the lookup's
// answer as it is, null included.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::Lookup(ZYLISpecAttrAccess* iObject, const char* iAttribute,
                                               ZYLISpecAttrKey** ioSlot) {
  return ZYLSpecLookupCatalogKey(iObject, KeySetCatalog, iAttribute, ioSlot);
}

// Storage for the static slots declared in the class; a getter whose slot had no definition would
// fail to link. nullptr is a constant initializer, so the slots are already null before any
// dynamic initialization runs, and a getter called from another static object's constructor does
// not see its slot reset later. A new attribute needs three things that agree: the declaration in
// the class, a definition here and a getter.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismSketch = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismStartLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismEndLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismSym = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyPrismSymRel = nullptr;
// Slot names are built from _key, the feature type and the attribute. The type part is needed
// because attribute names repeat: "Sketch" and "Profile" are looked up for Prism as well as for
// Revol.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRevolSketch = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRevolProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRevolStartAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRevolEndAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerExtendedProfile = nullptr;
// Three Stiffener slots end in Direction, for the attributes "DepthDirection", "Direction" and
// "ThicknessDirection". The one without a qualifier is an attribute of its own, not a short form
// of the others.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerDepthDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerThicknessDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerThicknessValue = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyStiffenerSym = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepCenterCurve = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepExtendedProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepExtendedCenterCurve = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepReferenceCurve = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepSupport = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepStartLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepEndLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySweepSym = nullptr;
// The doubled word is the naming pattern at work: type Profile, attribute "ProfileList". It is
// distinct from the slots for the "Profile" attribute of Prism, Revol, Stiffener, Sweep and Hole.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyProfileProfileList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCenterCurveItem = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyAxis1Direction = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyAxis1Rev = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyAxis1OX = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyAxis1OY = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyAxis1OZ = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyDirectionDX = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyDirectionDY = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyDirectionDZ = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySimpleLimitType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySimpleLimitInit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyLimitLength = nullptr;
// The CircPattern, RectPattern and UserPattern groups all have Site, Item, Shape and DesignIntent
// slots. A key for one kind of pattern is therefore kept apart from the key of the same name for
// another.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternCompleteCrown = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternSite = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternRadialStep = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternItem = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternRadialNumber = nullptr;
// The final i is the whole attribute name, in lower case; the j slot of this group and the i and j
// slots of RectPattern follow the same form.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatterni = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternInstanceRotation = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternShape = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternAngularNumber = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternj = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternAngularPosition = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternRadialPosition = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternAngleXY = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternOriginPoint = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternAxialSens = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternAngularStep = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCircPatternDesignIntent = nullptr;
// The numbered RectPattern slots are not in numeric order: Line2 and Step2 come first, Line1 and
// Nb1 near the end. Order has no effect, since each getter addresses its slot by name.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternLine2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternStep2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternNu = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternSite = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternStep1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternNv = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternItem = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatterni = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternShape = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternj = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternSens2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternNb2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternSens1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternAngleXY = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternLine1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternNb1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyRectPatternDesignIntent = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternItem = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternNbCopy = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternListSpec = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternStepElt = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternSite = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternShape = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyUserPatternDesignIntent = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyMirrorSymPlane = nullptr;
// The only slot with the bare Fillet prefix. EdgeFillet, FaceFillet and TritangentFillet have no
// slot of their own for this mode.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFilletBoundariesRelimitationMode = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeFilletRibbonList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeFilletFilletRadiiSet = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeFilletVarFilletValidation = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFaceFilletFace1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFaceFilletFace2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFaceFilletRadius = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTritangentFilletFace1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTritangentFilletFace2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTritangentFilletRemoveFace = nullptr;
// Edge ribbon attributes are split over three prefixes: EdgeRibbon for the mode, fillet type,
// propagation and object list, CstEdgeRibbon for the radius and the kept edges, VarEdgeRibbon for
// the variation and the radius list.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeRibbonMode = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeRibbonFilletType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeRibbonPropagation = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyEdgeRibbonObjectList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCstEdgeRibbonRadius = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCstEdgeRibbonKeepEdgeList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyVarEdgeRibbonVariation = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyVarEdgeRibbonFilletRadiusList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFilletRadiusVertex = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyFilletRadiusRadius = nullptr;
// Reads as type Chamfer with attribute "RibbonList". The slots after it belong to another type,
// ChamferRibbon, although the names start alike.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonObjectList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonPropagation = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonLength1 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonLength2 = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonMode = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyChamferRibbonReferenceFace = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyBooleanOperationSecondOperand = nullptr;
// The Trim lists come in two mirrored sets, one for removal and one for keeping. Each set has a
// direct list, a ByAdjacent list and an AdjacentFor list.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimRemoveFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimKeepFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimRemoveByAdjacentFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimAdjacentForRemoveFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimKeepByAdjacentFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyTrimAdjacentForKeepFacesList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyCloseSurfaceCloseElement = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyShellIntOffset = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyShellFaceList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyShellExtOffset = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThicknessThickness = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThicknessFaceList = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySitePosi = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThickSurfaceSurface = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThickSurfaceIsensOffset = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThickSurfaceTopOffset = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyThickSurfaceBotOffset = nullptr;
// Hole slots are spread over several longer prefixes, such as HoleTaperedType, HoleCounterSunkType
// and HoleLimit, before the plain Hole ones. The prefix is what separates the four Depth and
// Diameter slots of the counter types from HoleDiameter.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleTaperedTypeAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterSunkTypeAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterSunkTypeDepth = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterBoredTypeDiameter = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterBoredTypeDepth = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterDrilledTypeDiameter = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterDrilledTypeAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleCounterDrilledTypeDepth = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleLimitBottomAngle = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleLimitLength = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleLimitInit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleLimitType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleDirection = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleAnchorType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleDiameter = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleRefPlane = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleStartLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleTypeObject = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleSketch = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleRev = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleSupport = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleBottomType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleThreadType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleProfile = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleEndLimit = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keyHoleThreadDepth = nullptr;
// Split and SewSurface have the same two attribute names, "SplitType" and "SplitPlane", so only
// the type part of the slot name tells them apart.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySplitSplitType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySplitSplitPlane = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySewSurfaceSplitType = nullptr;
ZYLISpecAttrKey* ZYLKeySetSolidShaping::_keySewSurfaceSplitPlane = nullptr;

// The pattern for all the getters that follow. iObject is passed on without a test that it is a
// Prism, so the choice of type lies in the method name alone. Called with an object of another
// type that also has a "Sketch", this getter would still use the Prism slot. The caller must pick
// the getter that fits the object.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismSketch(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sketch", &_keyPrismSketch);
}
// Five getters ask for "Profile": those of Prism, Revol, Stiffener, Sweep and Hole. The string is
// the same in each, so the slot argument is the only difference between their bodies.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Profile", &_keyPrismProfile);
}
// "Direction" is the most repeated name here, with getters for Prism, Stiffener, Sweep, Axis1,
// CircPattern and Hole. A search for the string alone does not show which type is concerned.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keyPrismDirection);
}
// "StartLimit" and "EndLimit" are looked up for Prism, Sweep and Hole. In each case the start and
// end getters differ by one word in the string and one in the slot, which must change together.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismStartLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "StartLimit", &_keyPrismStartLimit);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismEndLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "EndLimit", &_keyPrismEndLimit);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismSym(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sym", &_keyPrismSym);
}
// "SymRel" is a separate attribute from "Sym" and has a getter for Prism only, while "Sym" has one
// for Stiffener and Sweep too.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyPrismSymRel(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SymRel", &_keyPrismSymRel);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRevolSketch(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sketch", &_keyRevolSketch);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRevolProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Profile", &_keyRevolProfile);
}
// Revol is bounded by "StartAngle" and "EndAngle", where Prism, Sweep and Hole have "StartLimit"
// and "EndLimit". Code shared by these types cannot use one pair of getters for all of them.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRevolStartAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "StartAngle", &_keyRevolStartAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRevolEndAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "EndAngle", &_keyRevolEndAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Profile", &_keyStiffenerProfile);
}
// Stiffener and Sweep each have both a "Profile" and an "ExtendedProfile". The two are independent
// lookups with separate slots, and neither getter falls back on the other.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerExtendedProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ExtendedProfile", &_keyStiffenerExtendedProfile);
}
// The string carries the qualifier: "DepthDirection" here, "ThicknessDirection" further down and
// the plain "Direction" between them. Dropping the qualifier would still compile, and would ask
// for the plain attribute while handing over the slot of the qualified one.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerDepthDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DepthDirection", &_keyStiffenerDepthDirection);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keyStiffenerDirection);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerThicknessDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ThicknessDirection", &_keyStiffenerThicknessDirection);
}
// Goes with "ThicknessDirection": the value and the direction are two attributes, and fetching one
// key gives nothing of the other.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerThicknessValue(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ThicknessValue", &_keyStiffenerThicknessValue);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyStiffenerSym(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sym", &_keyStiffenerSym);
}
// A full trace: the call becomes Lookup(iObject, "Profile", &_keySweepProfile), then
// ZYLSpecLookupCatalogKey with "SolidShaping" added as second argument. The result comes back
// through both calls unchanged.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Profile", &_keySweepProfile);
}
// Concerns the attribute of the Sweep that refers to its centre curve. The element inside a centre
// curve object has its own getter, GetKeyCenterCurveItem.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepCenterCurve(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "CenterCurve", &_keySweepCenterCurve);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepExtendedProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ExtendedProfile", &_keySweepExtendedProfile);
}
// Mirrors "ExtendedProfile" for the other Sweep input, so the profile and the centre curve each
// have a plain and an extended key.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepExtendedCenterCurve(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ExtendedCenterCurve", &_keySweepExtendedCenterCurve);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepReferenceCurve(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ReferenceCurve", &_keySweepReferenceCurve);
}
// "Support" is also the one attribute name that ZYLPrtSweepBehavior::GetRequestedBehavior accepts.
// The two places must keep the same spelling.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepSupport(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Support", &_keySweepSupport);
}
// ZYLPrtSweepExt::BuildSpineFromPullingDir reads this same attribute by its name, through
// AttributeOf, and does not go through this getter. A renamed attribute would have to be changed
// in both places.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keySweepDirection);
}
// The same attribute that ZYLPrtSweepExt::GetLimit returns for index 2. That method also works by
// name, so it leaves this slot unused.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepStartLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "StartLimit", &_keySweepStartLimit);
}
// ZYLPrtSweepExt::GetLimit returns this attribute for any index other than 2, so for index 1 and
// for an unexpected one alike.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepEndLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "EndLimit", &_keySweepEndLimit);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySweepSym(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sym", &_keySweepSym);
}
// Type Profile, attribute "ProfileList". Do not use it on a Prism or Sweep to get its profile;
// that is the "Profile" attribute, with a getter for each of those types.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyProfileProfileList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ProfileList", &_keyProfileProfileList);
}
// "Item" is also an attribute name of the three pattern types, so a centre curve must be given to
// this getter and not to one of theirs.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCenterCurveItem(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Item", &_keyCenterCurveItem);
}
// Here "Direction" is looked up on the Axis1 itself. The Sweep's own "Direction" attribute, read
// as a ZYLIPrtAxis1 in ZYLPrtSweepExt, is one step earlier and has another slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyAxis1Direction(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keyAxis1Direction);
}
// "Rev" is looked up for Axis1 and for Hole, with a slot for each.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyAxis1Rev(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Rev", &_keyAxis1Rev);
}
// This getter and the next two form a set in which the final letter appears in the method name,
// the string and the slot. A copy that changes only some of them compiles without complaint and
// mixes up two axes.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyAxis1OX(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "OX", &_keyAxis1OX);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyAxis1OY(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "OY", &_keyAxis1OY);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyAxis1OZ(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "OZ", &_keyAxis1OZ);
}
// The components "DX", "DY" and "DZ" are looked up under the type Direction, not under Axis1,
// which has "OX", "OY" and "OZ". Both sets are three separate keys, so reading a full triple takes
// three calls.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyDirectionDX(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DX", &_keyDirectionDX);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyDirectionDY(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DY", &_keyDirectionDY);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyDirectionDZ(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DZ", &_keyDirectionDZ);
}
// Three getters ask for "Type": SimpleLimit, HoleLimit and Hole. For a limit object the caller
// must know whether it is a simple limit or a hole's limit before choosing.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySimpleLimitType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Type", &_keySimpleLimitType);
}
// "Init" exists for SimpleLimit and HoleLimit, with a slot for each, as with their "Type".
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySimpleLimitInit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Init", &_keySimpleLimitInit);
}
// The prefix is Limit and not SimpleLimit, although "Type" and "Init" have the SimpleLimit one.
// The slot name follows suit, so the limit keys do not all share one prefix.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyLimitLength(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Length", &_keyLimitLength);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternCompleteCrown(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "CompleteCrown", &_keyCircPatternCompleteCrown);
}
// "Site" is looked up for the three pattern types. The same word is also a type of its own here,
// whose "Posi" attribute is served by GetKeySitePosi.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternSite(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Site", &_keyCircPatternSite);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternRadialStep(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RadialStep", &_keyCircPatternRadialStep);
}
// The last but one of the getters for "Direction". RectPattern has none; its counterparts are
// "Line1" and "Line2".
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keyCircPatternDirection);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternItem(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Item", &_keyCircPatternItem);
}
// The Circ pattern has its count, step and position in two families, Radial and Angular:
// "RadialNumber", "RadialStep" and "RadialPosition" against "AngularNumber", "AngularStep" and
// "AngularPosition". The getters are not grouped by family.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternRadialNumber(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RadialNumber", &_keyCircPatternRadialNumber);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatterni(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "i", &_keyCircPatterni);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternInstanceRotation(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "InstanceRotation", &_keyCircPatternInstanceRotation);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternShape(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Shape", &_keyCircPatternShape);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternAngularNumber(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AngularNumber", &_keyCircPatternAngularNumber);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternj(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "j", &_keyCircPatternj);
}
// Position and step are different attributes, with similar names: this is "AngularPosition", while
// "AngularStep" has its getter a few methods later.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternAngularPosition(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AngularPosition", &_keyCircPatternAngularPosition);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternRadialPosition(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RadialPosition", &_keyCircPatternRadialPosition);
}
// "AngleXY" is looked up for CircPattern and RectPattern, but there is no getter for it on
// UserPattern.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternAngleXY(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AngleXY", &_keyCircPatternAngleXY);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternOriginPoint(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "OriginPoint", &_keyCircPatternOriginPoint);
}
// "AxialSens" belongs to the Circ group only. RectPattern has a numbered pair instead, "Sens1" and
// "Sens2".
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternAxialSens(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AxialSens", &_keyCircPatternAxialSens);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternAngularStep(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AngularStep", &_keyCircPatternAngularStep);
}
// "DesignIntent" closes each of the three pattern groups, with a slot for each kind.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCircPatternDesignIntent(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DesignIntent", &_keyCircPatternDesignIntent);
}
// The trailing digit occurs in the method name, the string and the slot, and all three must agree.
// The same holds for the pairs Step, Sens and Nb, whose members are not side by side in this list.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternLine2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Line2", &_keyRectPatternLine2);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternStep2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Step2", &_keyRectPatternStep2);
}
// "Nu" and "Nv" are attributes apart from "Nb1" and "Nb2". The four short names are easy to
// confuse, and each has its own slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternNu(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Nu", &_keyRectPatternNu);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternSite(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Site", &_keyRectPatternSite);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternStep1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Step1", &_keyRectPatternStep1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternNv(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Nv", &_keyRectPatternNv);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternItem(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Item", &_keyRectPatternItem);
}
// Same single-letter name as in the Circ group, but with the RectPattern slot; "j" follows two
// methods later.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatterni(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "i", &_keyRectPatterni);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternShape(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Shape", &_keyRectPatternShape);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternj(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "j", &_keyRectPatternj);
}
// "Sens2" comes before "Sens1", just as "Step2" comes before "Step1". Check the digit, not the
// position, when adding or copying a getter.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternSens2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sens2", &_keyRectPatternSens2);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternNb2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Nb2", &_keyRectPatternNb2);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternSens1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sens1", &_keyRectPatternSens1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternAngleXY(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AngleXY", &_keyRectPatternAngleXY);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternLine1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Line1", &_keyRectPatternLine1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternNb1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Nb1", &_keyRectPatternNb1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyRectPatternDesignIntent(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DesignIntent", &_keyRectPatternDesignIntent);
}
// UserPattern shares "Item", "Site", "Shape" and "DesignIntent" with the other two patterns.
// "NbCopy", "ListSpec" and "StepElt" are looked up for it alone.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternItem(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Item", &_keyUserPatternItem);
}
// "NbCopy" is a single count, where RectPattern has the pair "Nb1" and "Nb2" and CircPattern has
// radial and angular numbers. Code that handles all patterns needs a separate case for each.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternNbCopy(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "NbCopy", &_keyUserPatternNbCopy);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternListSpec(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ListSpec", &_keyUserPatternListSpec);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternStepElt(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "StepElt", &_keyUserPatternStepElt);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternSite(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Site", &_keyUserPatternSite);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternShape(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Shape", &_keyUserPatternShape);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyUserPatternDesignIntent(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "DesignIntent", &_keyUserPatternDesignIntent);
}
// The only getter of the Mirror type. "SymPlane" has nothing to do with the "Sym" attribute looked
// up for Prism, Stiffener and Sweep.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyMirrorSymPlane(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SymPlane", &_keyMirrorSymPlane);
}
// The one attribute looked up under the plain Fillet prefix. The getters for EdgeFillet,
// FaceFillet and TritangentFillet cover only what those types add under their own names.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFilletBoundariesRelimitationMode(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "BoundariesRelimitationMode", &_keyFilletBoundariesRelimitationMode);
}
// "RibbonList" is looked up for EdgeFillet here and for Chamfer further down, each with its slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RibbonList", &_keyEdgeFilletRibbonList);
}
// The repeated word comes from type EdgeFillet and attribute "FilletRadiiSet". This is not the
// "FilletRadiusList" of VarEdgeRibbon, which has a getter of its own.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeFilletFilletRadiiSet(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "FilletRadiiSet", &_keyEdgeFilletFilletRadiiSet);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "VarFilletValidation", &_keyEdgeFilletVarFilletValidation);
}
// "Face1" and "Face2" are looked up for FaceFillet and for TritangentFillet, so four getters share
// two strings. Both the digit and the type must be right in the slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFaceFilletFace1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Face1", &_keyFaceFilletFace1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFaceFilletFace2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Face2", &_keyFaceFilletFace2);
}
// "Radius" appears under three types: FaceFillet, CstEdgeRibbon and FilletRadius. EdgeFillet
// itself has no getter for it; its radii are reached through other attributes.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFaceFilletRadius(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Radius", &_keyFaceFilletRadius);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTritangentFilletFace1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Face1", &_keyTritangentFilletFace1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTritangentFilletFace2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Face2", &_keyTritangentFilletFace2);
}
// Only TritangentFillet has a "RemoveFace", next to its two numbered faces. It is a single
// attribute, unlike the "RemoveFacesList" looked up for Trim.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTritangentFilletRemoveFace(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RemoveFace", &_keyTritangentFilletRemoveFace);
}
// "Mode", "Propagation" and "ObjectList" are looked up for EdgeRibbon and again for ChamferRibbon.
// The strings are identical, so handling both ribbon kinds with one getter would mix their slots.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeRibbonMode(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Mode", &_keyEdgeRibbonMode);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "FilletType", &_keyEdgeRibbonFilletType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeRibbonPropagation(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Propagation", &_keyEdgeRibbonPropagation);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ObjectList", &_keyEdgeRibbonObjectList);
}
// The radius and the "KeepEdgeList" have the CstEdgeRibbon prefix, while the attributes before
// them have the EdgeRibbon one. Both prefixes may concern one ribbon, so look under each when
// searching for a key.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonRadius(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Radius", &_keyCstEdgeRibbonRadius);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "KeepEdgeList", &_keyCstEdgeRibbonKeepEdgeList);
}
// "Variation" and "FilletRadiusList" are the two names looked up for VarEdgeRibbon. CstEdgeRibbon
// has the single "Radius" instead.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonVariation(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Variation", &_keyVarEdgeRibbonVariation);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "FilletRadiusList", &_keyVarEdgeRibbonFilletRadiusList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFilletRadiusVertex(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Vertex", &_keyFilletRadiusVertex);
}
// Type FilletRadius, attribute "Radius", hence the doubled word. Its other getter, for "Vertex",
// is the one just before.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyFilletRadiusRadius(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Radius", &_keyFilletRadiusRadius);
}
// Splits as Chamfer and "RibbonList", although it looks like ChamferRibbon and "List". The object
// to pass is the chamfer and not one of its ribbons, for which the getters that follow are meant.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RibbonList", &_keyChamferRibbonList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonObjectList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ObjectList", &_keyChamferRibbonObjectList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonPropagation(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Propagation", &_keyChamferRibbonPropagation);
}
// ChamferRibbon has "Length1", "Length2" and "Angle" as three separate keys next to "Mode".
// Nothing here picks among them according to the mode; that choice is left to the caller.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonLength1(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Length1", &_keyChamferRibbonLength1);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonLength2(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Length2", &_keyChamferRibbonLength2);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Angle", &_keyChamferRibbonAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonMode(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Mode", &_keyChamferRibbonMode);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyChamferRibbonReferenceFace(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ReferenceFace", &_keyChamferRibbonReferenceFace);
}
// The single attribute looked up for BooleanOperation. There is no getter here for a first
// operand.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyBooleanOperationSecondOperand(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SecondOperand", &_keyBooleanOperationSecondOperand);
}
// Trim keeps its removal and keeping lists in separate attributes. Swapping Remove and Keep in one
// string would still compile and would hand back the key of the opposite list.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RemoveFacesList", &_keyTrimRemoveFacesList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "KeepFacesList", &_keyTrimKeepFacesList);
}
// "RemoveByAdjacentFacesList" and "AdjacentForRemoveFacesList" are two different attributes built
// from nearly the same words. Read the word order: the first begins with the action, the second
// with Adjacent.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RemoveByAdjacentFacesList", &_keyTrimRemoveByAdjacentFacesList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimAdjacentForRemoveFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AdjacentForRemoveFacesList", &_keyTrimAdjacentForRemoveFacesList);
}
// The keeping side of the same pair: "KeepByAdjacentFacesList" here, "AdjacentForKeepFacesList"
// next. A new list on one side would need its twin on the other to keep the two sets parallel.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimKeepByAdjacentFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "KeepByAdjacentFacesList", &_keyTrimKeepByAdjacentFacesList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyTrimAdjacentForKeepFacesList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AdjacentForKeepFacesList", &_keyTrimAdjacentForKeepFacesList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyCloseSurfaceCloseElement(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "CloseElement", &_keyCloseSurfaceCloseElement);
}
// Shell has an inner and an outer offset under "IntOffset" and "ExtOffset", with the "FaceList"
// getter placed between them.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyShellIntOffset(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "IntOffset", &_keyShellIntOffset);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyShellFaceList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "FaceList", &_keyShellFaceList);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyShellExtOffset(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ExtOffset", &_keyShellExtOffset);
}
// Type Thickness, attribute "Thickness". The value and the "FaceList" it goes with are separate
// keys.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThicknessThickness(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Thickness", &_keyThicknessThickness);
}
// "FaceList" is looked up for Shell as well. The two lists share only the name, and each getter
// passes its own slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThicknessFaceList(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "FaceList", &_keyThicknessFaceList);
}
// The only getter for the type Site. The patterns' "Site" attribute has other getters, and the
// string here is the short form "Posi".
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySitePosi(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Posi", &_keySitePosi);
}
// ThickSurface has two offsets, named "TopOffset" and "BotOffset", plus "IsensOffset". The latter
// is a third attribute and replaces neither of them.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThickSurfaceSurface(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Surface", &_keyThickSurfaceSurface);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThickSurfaceIsensOffset(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "IsensOffset", &_keyThickSurfaceIsensOffset);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThickSurfaceTopOffset(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "TopOffset", &_keyThickSurfaceTopOffset);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyThickSurfaceBotOffset(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "BotOffset", &_keyThickSurfaceBotOffset);
}
// "Angle" is looked up under HoleTaperedType, HoleCounterSunkType and HoleCounterDrilledType, as
// well as ChamferRibbon. HoleCounterBoredType has no getter for it.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleTaperedTypeAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Angle", &_keyHoleTaperedTypeAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterSunkTypeAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Angle", &_keyHoleCounterSunkTypeAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterSunkTypeDepth(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Depth", &_keyHoleCounterSunkTypeDepth);
}
// "Diameter" is looked up for the bored and drilled counter types and for Hole itself. The
// countersunk type has only "Angle" and "Depth" here, so code that expects a diameter on each
// counter type finds no getter for it.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterBoredTypeDiameter(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Diameter", &_keyHoleCounterBoredTypeDiameter);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterBoredTypeDepth(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Depth", &_keyHoleCounterBoredTypeDepth);
}
// The drilled type is the one counter type with all three of "Diameter", "Angle" and "Depth".
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeDiameter(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Diameter", &_keyHoleCounterDrilledTypeDiameter);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Angle", &_keyHoleCounterDrilledTypeAngle);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeDepth(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Depth", &_keyHoleCounterDrilledTypeDepth);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleLimitBottomAngle(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "BottomAngle", &_keyHoleLimitBottomAngle);
}
// The end of a hole has its own limit type, with "Length", "Init" and "Type" like the other
// limits, plus "BottomAngle", which no other limit has here.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleLimitLength(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Length", &_keyHoleLimitLength);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleLimitInit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Init", &_keyHoleLimitInit);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleLimitType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Type", &_keyHoleLimitType);
}
// Same string as the getter before it, but another type: this one is for the Hole, the other for
// its limit object. They are neighbours and differ only by the word Limit in method and slot.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Type", &_keyHoleType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleDirection(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Direction", &_keyHoleDirection);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleAnchorType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "AnchorType", &_keyHoleAnchorType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleDiameter(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Diameter", &_keyHoleDiameter);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleRefPlane(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "RefPlane", &_keyHoleRefPlane);
}
// For Hole the two limit getters are far apart: "StartLimit" is here, "EndLimit" near the end of
// the group.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleStartLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "StartLimit", &_keyHoleStartLimit);
}
// "TypeObject" is not the same attribute as "Type", which GetKeyHoleType looks up. Both are looked
// up on the Hole.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleTypeObject(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "TypeObject", &_keyHoleTypeObject);
}
// Hole has getters for both "Sketch" and "Profile", as Prism and Revol do. Each attribute has its
// own key, so one does not stand in for the other.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleSketch(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Sketch", &_keyHoleSketch);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleRev(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Rev", &_keyHoleRev);
}
// "Support" is looked up for Sweep and Hole only, with a slot for each.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleSupport(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Support", &_keyHoleSupport);
}
// "BottomType" is looked up on the Hole, whereas "BottomAngle" is looked up under HoleLimit. Code
// that handles the bottom of a hole needs keys for two different objects.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleBottomType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "BottomType", &_keyHoleBottomType);
}
// "ThreadType" and "ThreadDepth" are looked up on the Hole itself. The thread's depth is thus not
// the "Depth" of the counter types.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleThreadType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ThreadType", &_keyHoleThreadType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleProfile(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "Profile", &_keyHoleProfile);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleEndLimit(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "EndLimit", &_keyHoleEndLimit);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeyHoleThreadDepth(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "ThreadDepth", &_keyHoleThreadDepth);
}
// The doubled word is type Split with attribute "SplitType"; the SewSurface getters use the same
// strings with their own slots.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySplitSplitType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SplitType", &_keySplitSplitType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySplitSplitPlane(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SplitPlane", &_keySplitSplitPlane);
}
// SewSurface has the same two names as Split, so the strings cannot be used to tell the two
// features apart. The difference lies in the slot and in the object the caller passes.
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySewSurfaceSplitType(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SplitType", &_keySewSurfaceSplitType);
}
ZYLISpecAttrKey* ZYLKeySetSolidShaping::GetKeySewSurfaceSplitPlane(ZYLISpecAttrAccess* iObject) {
  return Lookup(iObject, "SplitPlane", &_keySewSurfaceSplitPlane);
}

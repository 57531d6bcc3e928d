// The attribute keys of the solid features, one process-wide slot per
// (feature type, attribute): GetKey<Type><Attribute>(object) answers the key
// of the attribute on the startup of the object's type in the catalog
// "SolidShaping.feat". The first call per slot looks the key up through the
// object (which must be of that type or below it) and the catalog keeps it
// in the slot; later calls answer the slot whatever object they pass.
// Lifetime: slots are null at load; the catalog's container empties them
// when it releases its keys, and the next call looks the key up again. A
// key found outside the catalog is answered for that call only (the slot
// stays empty): it lives with the startup that holds it.
// Failures: none raised; no key found (or a null object) answers null. The
// caller never releases a key. User-interface thread only.
#ifndef ZYLKeySetSolidShaping_h
#define ZYLKeySetSolidShaping_h

// Gives code that works on solid features a shared way to reach attribute keys without repeating a
// search by name each time. Each public call is paired by name with one private static pointer. An
// empty pointer sends the call through the single private lookup, which takes the object, the
// attribute's name and the pointer's address; a filled one is answered as it stands. Those
// pointers are the only state, shared by all callers and filled by the catalog rather than by
// them. No call has to precede another: whichever comes first for an attribute fills its pointer,
// and a release by the catalog returns it to the starting state.
class ZYLISpecAttrAccess;
// A declaration is enough because both types appear here only behind pointers. A caller that just
// hands a key on needs nothing more, but one that calls a method on a key must include the key's
// own definition.
class ZYLISpecAttrKey;

// Adding an attribute takes three parts that must agree: a public getter, a private slot of the
// same name, and one definition of that slot in a single source file. The slots are declared
// without inline, so a slot that is used but has no definition fails at link time, not here.
class ZYLKeySetSolidShaping {
 public:
  // Every member is static, so an object would carry nothing. Deleting the constructor makes a
  // plain variable of this type fail to compile and leaves the qualified static call as the way
  // in.
  ZYLKeySetSolidShaping() = delete;

  // Prism
  static ZYLISpecAttrKey* GetKeyPrismSketch(ZYLISpecAttrAccess* iObject);
  // Take two Prism objects p and q with the slot empty. The call with p looks Profile up on p and
  // the catalog fills _keyPrismProfile; the call with q then gets the same pointer and q plays no
  // part. After the catalog releases its keys the slot is null again, and the next object passed
  // is the one searched.
  static ZYLISpecAttrKey* GetKeyPrismProfile(ZYLISpecAttrAccess* iObject);
  // Prism, Stiffener, Sweep, Axis1, CircPattern and Hole each have an attribute named Direction,
  // and each has its own slot. A helper that serves several feature types must pick the getter
  // from the object's type, not from the attribute's name.
  static ZYLISpecAttrKey* GetKeyPrismDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyPrismStartLimit(ZYLISpecAttrAccess* iObject);
  // The object to pass is the Prism that carries the attribute, not the object the attribute
  // refers to. Keys of a limit's own attributes come from the getters of the limit types further
  // down.
  static ZYLISpecAttrKey* GetKeyPrismEndLimit(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyPrismSym(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyPrismSymRel(ZYLISpecAttrAccess* iObject);
  // Revol
  static ZYLISpecAttrKey* GetKeyRevolSketch(ZYLISpecAttrAccess* iObject);
  // Ask for the key again at each use instead of keeping the pointer in a static or a long-lived
  // member. When the catalog releases its keys it empties the slots here, but it cannot reach a
  // copy held elsewhere, which would be left pointing at a released key.
  static ZYLISpecAttrKey* GetKeyRevolProfile(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRevolStartAngle(ZYLISpecAttrAccess* iObject);
  // A null answer is not remembered. Null is also the mark of an empty slot, so a failed search
  // leaves nothing behind and the next call searches again with whatever object it is given.
  static ZYLISpecAttrKey* GetKeyRevolEndAngle(ZYLISpecAttrAccess* iObject);
  // Stiffener
  static ZYLISpecAttrKey* GetKeyStiffenerProfile(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyStiffenerExtendedProfile(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyStiffenerDepthDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyStiffenerDirection(ZYLISpecAttrAccess* iObject);
  // Stiffener has three direction attributes: DepthDirection, Direction and ThicknessDirection.
  // Their getters have the same signature, so the compiler accepts one in place of another and the
  // mistake shows only in the attribute that is read or written.
  static ZYLISpecAttrKey* GetKeyStiffenerThicknessDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyStiffenerThicknessValue(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyStiffenerSym(ZYLISpecAttrAccess* iObject);
  // Sweep
  static ZYLISpecAttrKey* GetKeySweepProfile(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepCenterCurve(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepExtendedProfile(ZYLISpecAttrAccess* iObject);
  // Profile and CenterCurve each have an Extended counterpart with a separate slot. Filling one
  // does not fill the other, and a null answer for one says nothing about the other.
  static ZYLISpecAttrKey* GetKeySweepExtendedCenterCurve(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepReferenceCurve(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepSupport(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepStartLimit(ZYLISpecAttrAccess* iObject);
  // The required type is not visible in the signature, which takes any ZYLISpecAttrAccess. With a
  // full slot, an object of the wrong type still gets the right key, so such a call can go
  // unnoticed until it happens to come first on an empty slot.
  static ZYLISpecAttrKey* GetKeySweepEndLimit(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySweepSym(ZYLISpecAttrAccess* iObject);
  // Profile
  static ZYLISpecAttrKey* GetKeyProfileProfileList(ZYLISpecAttrAccess* iObject);
  // CenterCurve
  static ZYLISpecAttrKey* GetKeyCenterCurveItem(ZYLISpecAttrAccess* iObject);
  // Axis1
  static ZYLISpecAttrKey* GetKeyAxis1Direction(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyAxis1Rev(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyAxis1OX(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyAxis1OY(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyAxis1OZ(ZYLISpecAttrAccess* iObject);
  // Direction
  static ZYLISpecAttrKey* GetKeyDirectionDX(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyDirectionDY(ZYLISpecAttrAccess* iObject);
  // No getter fetches a group of keys. Asking for DX, DY and DZ on empty slots means three
  // separate lookups, and each answer needs its own null test.
  static ZYLISpecAttrKey* GetKeyDirectionDZ(ZYLISpecAttrAccess* iObject);
  // SimpleLimit
  static ZYLISpecAttrKey* GetKeySimpleLimitType(ZYLISpecAttrAccess* iObject);
  // Type and Init are declared for SimpleLimit, while Length is declared for Limit. Whether one
  // object can serve both groups depends on how the catalog ranks the two types, which nothing in
  // these signatures checks.
  static ZYLISpecAttrKey* GetKeySimpleLimitInit(ZYLISpecAttrAccess* iObject);
  // Limit
  static ZYLISpecAttrKey* GetKeyLimitLength(ZYLISpecAttrAccess* iObject);
  // CircPattern
  static ZYLISpecAttrKey* GetKeyCircPatternCompleteCrown(ZYLISpecAttrAccess* iObject);
  // Site, Item, Shape and DesignIntent exist on CircPattern, RectPattern and UserPattern alike.
  // That makes twelve slots, not four, so code shared by the patterns has to branch on the pattern
  // type before asking.
  static ZYLISpecAttrKey* GetKeyCircPatternSite(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternRadialStep(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternItem(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternRadialNumber(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatterni(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternInstanceRotation(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternShape(ZYLISpecAttrAccess* iObject);
  // Number, Step and Position each come in a Radial and an Angular form, and the pairs are not
  // declared next to each other. A change to one form should be checked against its partner by
  // name, not by neighbouring lines.
  static ZYLISpecAttrKey* GetKeyCircPatternAngularNumber(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternj(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternAngularPosition(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternRadialPosition(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternAngleXY(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternOriginPoint(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternAxialSens(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternAngularStep(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCircPatternDesignIntent(ZYLISpecAttrAccess* iObject);
  // RectPattern
  static ZYLISpecAttrKey* GetKeyRectPatternLine2(ZYLISpecAttrAccess* iObject);
  // Line, Step, Sens and Nb each exist with suffix 1 and suffix 2, as eight getters in mixed
  // order. The suffix is part of the name and not a parameter, so a loop over both sets needs its
  // own table of getters.
  static ZYLISpecAttrKey* GetKeyRectPatternStep2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternNu(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternSite(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternStep1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternNv(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternItem(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatterni(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternShape(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternj(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternSens2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternNb2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternSens1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternAngleXY(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternLine1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternNb1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyRectPatternDesignIntent(ZYLISpecAttrAccess* iObject);
  // UserPattern
  static ZYLISpecAttrKey* GetKeyUserPatternItem(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyUserPatternNbCopy(ZYLISpecAttrAccess* iObject);
  // Slots fill one at a time, on demand. Asking for ListSpec leaves the other UserPattern slots as
  // they were, so the cost of a lookup falls on the first use of each attribute.
  static ZYLISpecAttrKey* GetKeyUserPatternListSpec(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyUserPatternStepElt(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyUserPatternSite(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyUserPatternShape(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyUserPatternDesignIntent(ZYLISpecAttrAccess* iObject);
  // Mirror
  static ZYLISpecAttrKey* GetKeyMirrorSymPlane(ZYLISpecAttrAccess* iObject);
  // Fillet
  static ZYLISpecAttrKey* GetKeyFilletBoundariesRelimitationMode(ZYLISpecAttrAccess* iObject);
  // EdgeFillet
  static ZYLISpecAttrKey* GetKeyEdgeFilletRibbonList(ZYLISpecAttrAccess* iObject);
  // Read the name as type EdgeFillet plus attribute FilletRadiiSet. The repeated word belongs to
  // the attribute, and the object to pass is the EdgeFillet, not a FilletRadius.
  static ZYLISpecAttrKey* GetKeyEdgeFilletFilletRadiiSet(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyEdgeFilletVarFilletValidation(ZYLISpecAttrAccess* iObject);
  // FaceFillet
  static ZYLISpecAttrKey* GetKeyFaceFilletFace1(ZYLISpecAttrAccess* iObject);
  // FaceFillet and TritangentFillet both have Face1 and Face2, each with its own slot. Radius is
  // declared only for the first type and RemoveFace only for the second.
  static ZYLISpecAttrKey* GetKeyFaceFilletFace2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyFaceFilletRadius(ZYLISpecAttrAccess* iObject);
  // TritangentFillet
  static ZYLISpecAttrKey* GetKeyTritangentFilletFace1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTritangentFilletFace2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTritangentFilletRemoveFace(ZYLISpecAttrAccess* iObject);
  // EdgeRibbon
  static ZYLISpecAttrKey* GetKeyEdgeRibbonMode(ZYLISpecAttrAccess* iObject);
  // These four getters belong to EdgeRibbon, while CstEdgeRibbon and VarEdgeRibbon list only their
  // own additions. Passing one of those objects here is valid only if the catalog places its type
  // below EdgeRibbon.
  static ZYLISpecAttrKey* GetKeyEdgeRibbonFilletType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyEdgeRibbonPropagation(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyEdgeRibbonObjectList(ZYLISpecAttrAccess* iObject);
  // CstEdgeRibbon
  static ZYLISpecAttrKey* GetKeyCstEdgeRibbonRadius(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyCstEdgeRibbonKeepEdgeList(ZYLISpecAttrAccess* iObject);
  // VarEdgeRibbon
  static ZYLISpecAttrKey* GetKeyVarEdgeRibbonVariation(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyVarEdgeRibbonFilletRadiusList(ZYLISpecAttrAccess* iObject);
  // FilletRadius
  static ZYLISpecAttrKey* GetKeyFilletRadiusVertex(ZYLISpecAttrAccess* iObject);
  // This is the attribute Radius of type FilletRadius. FaceFillet and CstEdgeRibbon have a Radius
  // too, so three slots hold keys for attributes of that name.
  static ZYLISpecAttrKey* GetKeyFilletRadiusRadius(ZYLISpecAttrAccess* iObject);
  // Chamfer
  static ZYLISpecAttrKey* GetKeyChamferRibbonList(ZYLISpecAttrAccess* iObject);
  // ChamferRibbon
  static ZYLISpecAttrKey* GetKeyChamferRibbonObjectList(ZYLISpecAttrAccess* iObject);
  // The prefix is the type ChamferRibbon, not Chamfer. GetKeyChamferRibbonList looks like part of
  // this group but splits the other way, as attribute RibbonList of type Chamfer, and needs a
  // Chamfer object.
  static ZYLISpecAttrKey* GetKeyChamferRibbonPropagation(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyChamferRibbonLength1(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyChamferRibbonLength2(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyChamferRibbonAngle(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyChamferRibbonMode(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyChamferRibbonReferenceFace(ZYLISpecAttrAccess* iObject);
  // BooleanOperation
  static ZYLISpecAttrKey* GetKeyBooleanOperationSecondOperand(ZYLISpecAttrAccess* iObject);
  // Trim
  static ZYLISpecAttrKey* GetKeyTrimRemoveFacesList(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTrimKeepFacesList(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTrimRemoveByAdjacentFacesList(ZYLISpecAttrAccess* iObject);
  // The six Trim lists form matching Remove and Keep sets: the plain list, the ByAdjacent list and
  // the AdjacentFor list. The long names differ by a single word, so compare the whole name when
  // pairing a getter with its slot.
  static ZYLISpecAttrKey* GetKeyTrimAdjacentForRemoveFacesList(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTrimKeepByAdjacentFacesList(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyTrimAdjacentForKeepFacesList(ZYLISpecAttrAccess* iObject);
  // CloseSurface
  static ZYLISpecAttrKey* GetKeyCloseSurfaceCloseElement(ZYLISpecAttrAccess* iObject);
  // Shell
  static ZYLISpecAttrKey* GetKeyShellIntOffset(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyShellFaceList(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyShellExtOffset(ZYLISpecAttrAccess* iObject);
  // Thickness
  static ZYLISpecAttrKey* GetKeyThicknessThickness(ZYLISpecAttrAccess* iObject);
  // Shell and Thickness both have a FaceList, kept in two slots. In GetKeyThicknessThickness the
  // first word is the type and the second is the attribute.
  static ZYLISpecAttrKey* GetKeyThicknessFaceList(ZYLISpecAttrAccess* iObject);
  // Site
  static ZYLISpecAttrKey* GetKeySitePosi(ZYLISpecAttrAccess* iObject);
  // ThickSurface
  static ZYLISpecAttrKey* GetKeyThickSurfaceSurface(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyThickSurfaceIsensOffset(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyThickSurfaceTopOffset(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyThickSurfaceBotOffset(ZYLISpecAttrAccess* iObject);
  // HoleTaperedType
  static ZYLISpecAttrKey* GetKeyHoleTaperedTypeAngle(ZYLISpecAttrAccess* iObject);
  // HoleCounterSunkType
  static ZYLISpecAttrKey* GetKeyHoleCounterSunkTypeAngle(ZYLISpecAttrAccess* iObject);
  // The type name is HoleCounterSunkType and the attribute is Depth. The object to pass is
  // therefore of that type, not the Hole; the same reading holds for the tapered, counterbored and
  // counterdrilled groups.
  static ZYLISpecAttrKey* GetKeyHoleCounterSunkTypeDepth(ZYLISpecAttrAccess* iObject);
  // HoleCounterBoredType
  static ZYLISpecAttrKey* GetKeyHoleCounterBoredTypeDiameter(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleCounterBoredTypeDepth(ZYLISpecAttrAccess* iObject);
  // HoleCounterDrilledType
  static ZYLISpecAttrKey* GetKeyHoleCounterDrilledTypeDiameter(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleCounterDrilledTypeAngle(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleCounterDrilledTypeDepth(ZYLISpecAttrAccess* iObject);
  // HoleLimit
  static ZYLISpecAttrKey* GetKeyHoleLimitBottomAngle(ZYLISpecAttrAccess* iObject);
  // HoleLimit has its own Length, Init and Type, separate from those of Limit and SimpleLimit. A
  // key obtained from those getters is not a substitute for one obtained here.
  static ZYLISpecAttrKey* GetKeyHoleLimitLength(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleLimitInit(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleLimitType(ZYLISpecAttrAccess* iObject);
  // Hole
  static ZYLISpecAttrKey* GetKeyHoleType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleDirection(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleAnchorType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleDiameter(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleRefPlane(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleStartLimit(ZYLISpecAttrAccess* iObject);
  // TypeObject is an attribute of Hole, distinct from the attribute Type of the same feature. Both
  // getters take the Hole itself.
  static ZYLISpecAttrKey* GetKeyHoleTypeObject(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleSketch(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleRev(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleSupport(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleBottomType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleThreadType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleProfile(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleEndLimit(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeyHoleThreadDepth(ZYLISpecAttrAccess* iObject);
  // Split
  static ZYLISpecAttrKey* GetKeySplitSplitType(ZYLISpecAttrAccess* iObject);
  static ZYLISpecAttrKey* GetKeySplitSplitPlane(ZYLISpecAttrAccess* iObject);
  // SewSurface
  static ZYLISpecAttrKey* GetKeySewSurfaceSplitType(ZYLISpecAttrAccess* iObject);
  // Split and SewSurface share the attribute names SplitType and SplitPlane but not the slots, so
  // one call cannot serve both features.
  static ZYLISpecAttrKey* GetKeySewSurfaceSplitPlane(ZYLISpecAttrAccess* iObject);

 private:
  // The slot's key, looked up (and kept by the catalog) when the slot is empty.
  static ZYLISpecAttrKey* Lookup(ZYLISpecAttrAccess* iObject, const char* iAttribute, ZYLISpecAttrKey** ioSlot);

  // Lookup receives the address of a slot, not its value, which lets the catalog fill it and later
  // empty it in place. The slots must stay static for that reason: the address has to remain valid
  // as long as the catalog may write to it.
  static ZYLISpecAttrKey* _keyPrismSketch;
  // All slots have the same type, so nothing but care ties a slot to its attribute name. A getter
  // that passed the wrong slot would compile, and whichever attribute was asked for first would
  // then answer for both.
  static ZYLISpecAttrKey* _keyPrismProfile;
  static ZYLISpecAttrKey* _keyPrismDirection;
  static ZYLISpecAttrKey* _keyPrismStartLimit;
  static ZYLISpecAttrKey* _keyPrismEndLimit;
  static ZYLISpecAttrKey* _keyPrismSym;
  static ZYLISpecAttrKey* _keyPrismSymRel;
  static ZYLISpecAttrKey* _keyRevolSketch;
  static ZYLISpecAttrKey* _keyRevolProfile;
  static ZYLISpecAttrKey* _keyRevolStartAngle;
  static ZYLISpecAttrKey* _keyRevolEndAngle;
  static ZYLISpecAttrKey* _keyStiffenerProfile;
  static ZYLISpecAttrKey* _keyStiffenerExtendedProfile;
  static ZYLISpecAttrKey* _keyStiffenerDepthDirection;
  static ZYLISpecAttrKey* _keyStiffenerDirection;
  static ZYLISpecAttrKey* _keyStiffenerThicknessDirection;
  static ZYLISpecAttrKey* _keyStiffenerThicknessValue;
  static ZYLISpecAttrKey* _keyStiffenerSym;
  static ZYLISpecAttrKey* _keySweepProfile;
  static ZYLISpecAttrKey* _keySweepCenterCurve;
  static ZYLISpecAttrKey* _keySweepExtendedProfile;
  static ZYLISpecAttrKey* _keySweepExtendedCenterCurve;
  static ZYLISpecAttrKey* _keySweepReferenceCurve;
  static ZYLISpecAttrKey* _keySweepSupport;
  static ZYLISpecAttrKey* _keySweepDirection;
  static ZYLISpecAttrKey* _keySweepStartLimit;
  static ZYLISpecAttrKey* _keySweepEndLimit;
  static ZYLISpecAttrKey* _keySweepSym;
  static ZYLISpecAttrKey* _keyProfileProfileList;
  static ZYLISpecAttrKey* _keyCenterCurveItem;
  static ZYLISpecAttrKey* _keyAxis1Direction;
  static ZYLISpecAttrKey* _keyAxis1Rev;
  static ZYLISpecAttrKey* _keyAxis1OX;
  static ZYLISpecAttrKey* _keyAxis1OY;
  static ZYLISpecAttrKey* _keyAxis1OZ;
  static ZYLISpecAttrKey* _keyDirectionDX;
  static ZYLISpecAttrKey* _keyDirectionDY;
  static ZYLISpecAttrKey* _keyDirectionDZ;
  static ZYLISpecAttrKey* _keySimpleLimitType;
  static ZYLISpecAttrKey* _keySimpleLimitInit;
  static ZYLISpecAttrKey* _keyLimitLength;
  // These are plain pointers with no lock or atomic access, so two threads filling or emptying one
  // at the same time would be a data race. The rule of a single calling thread is what makes them
  // usable.
  static ZYLISpecAttrKey* _keyCircPatternCompleteCrown;
  static ZYLISpecAttrKey* _keyCircPatternSite;
  static ZYLISpecAttrKey* _keyCircPatternRadialStep;
  static ZYLISpecAttrKey* _keyCircPatternDirection;
  static ZYLISpecAttrKey* _keyCircPatternItem;
  static ZYLISpecAttrKey* _keyCircPatternRadialNumber;
  static ZYLISpecAttrKey* _keyCircPatterni;
  static ZYLISpecAttrKey* _keyCircPatternInstanceRotation;
  static ZYLISpecAttrKey* _keyCircPatternShape;
  static ZYLISpecAttrKey* _keyCircPatternAngularNumber;
  static ZYLISpecAttrKey* _keyCircPatternj;
  static ZYLISpecAttrKey* _keyCircPatternAngularPosition;
  static ZYLISpecAttrKey* _keyCircPatternRadialPosition;
  static ZYLISpecAttrKey* _keyCircPatternAngleXY;
  static ZYLISpecAttrKey* _keyCircPatternOriginPoint;
  static ZYLISpecAttrKey* _keyCircPatternAxialSens;
  static ZYLISpecAttrKey* _keyCircPatternAngularStep;
  static ZYLISpecAttrKey* _keyCircPatternDesignIntent;
  static ZYLISpecAttrKey* _keyRectPatternLine2;
  static ZYLISpecAttrKey* _keyRectPatternStep2;
  static ZYLISpecAttrKey* _keyRectPatternNu;
  static ZYLISpecAttrKey* _keyRectPatternSite;
  static ZYLISpecAttrKey* _keyRectPatternStep1;
  static ZYLISpecAttrKey* _keyRectPatternNv;
  static ZYLISpecAttrKey* _keyRectPatternItem;
  static ZYLISpecAttrKey* _keyRectPatterni;
  static ZYLISpecAttrKey* _keyRectPatternShape;
  static ZYLISpecAttrKey* _keyRectPatternj;
  static ZYLISpecAttrKey* _keyRectPatternSens2;
  static ZYLISpecAttrKey* _keyRectPatternNb2;
  static ZYLISpecAttrKey* _keyRectPatternSens1;
  static ZYLISpecAttrKey* _keyRectPatternAngleXY;
  static ZYLISpecAttrKey* _keyRectPatternLine1;
  static ZYLISpecAttrKey* _keyRectPatternNb1;
  static ZYLISpecAttrKey* _keyRectPatternDesignIntent;
  static ZYLISpecAttrKey* _keyUserPatternItem;
  static ZYLISpecAttrKey* _keyUserPatternNbCopy;
  static ZYLISpecAttrKey* _keyUserPatternListSpec;
  static ZYLISpecAttrKey* _keyUserPatternStepElt;
  static ZYLISpecAttrKey* _keyUserPatternSite;
  static ZYLISpecAttrKey* _keyUserPatternShape;
  static ZYLISpecAttrKey* _keyUserPatternDesignIntent;
  static ZYLISpecAttrKey* _keyMirrorSymPlane;
  static ZYLISpecAttrKey* _keyFilletBoundariesRelimitationMode;
  static ZYLISpecAttrKey* _keyEdgeFilletRibbonList;
  static ZYLISpecAttrKey* _keyEdgeFilletFilletRadiiSet;
  static ZYLISpecAttrKey* _keyEdgeFilletVarFilletValidation;
  static ZYLISpecAttrKey* _keyFaceFilletFace1;
  static ZYLISpecAttrKey* _keyFaceFilletFace2;
  static ZYLISpecAttrKey* _keyFaceFilletRadius;
  static ZYLISpecAttrKey* _keyTritangentFilletFace1;
  static ZYLISpecAttrKey* _keyTritangentFilletFace2;
  static ZYLISpecAttrKey* _keyTritangentFilletRemoveFace;
  static ZYLISpecAttrKey* _keyEdgeRibbonMode;
  static ZYLISpecAttrKey* _keyEdgeRibbonFilletType;
  static ZYLISpecAttrKey* _keyEdgeRibbonPropagation;
  static ZYLISpecAttrKey* _keyEdgeRibbonObjectList;
  static ZYLISpecAttrKey* _keyCstEdgeRibbonRadius;
  static ZYLISpecAttrKey* _keyCstEdgeRibbonKeepEdgeList;
  static ZYLISpecAttrKey* _keyVarEdgeRibbonVariation;
  static ZYLISpecAttrKey* _keyVarEdgeRibbonFilletRadiusList;
  static ZYLISpecAttrKey* _keyFilletRadiusVertex;
  static ZYLISpecAttrKey* _keyFilletRadiusRadius;
  // This slot belongs to Chamfer, and the seven after it belong to ChamferRibbon. The shared
  // prefix makes it easy to count it with the wrong type.
  static ZYLISpecAttrKey* _keyChamferRibbonList;
  static ZYLISpecAttrKey* _keyChamferRibbonObjectList;
  static ZYLISpecAttrKey* _keyChamferRibbonPropagation;
  static ZYLISpecAttrKey* _keyChamferRibbonLength1;
  static ZYLISpecAttrKey* _keyChamferRibbonLength2;
  static ZYLISpecAttrKey* _keyChamferRibbonAngle;
  static ZYLISpecAttrKey* _keyChamferRibbonMode;
  static ZYLISpecAttrKey* _keyChamferRibbonReferenceFace;
  static ZYLISpecAttrKey* _keyBooleanOperationSecondOperand;
  static ZYLISpecAttrKey* _keyTrimRemoveFacesList;
  static ZYLISpecAttrKey* _keyTrimKeepFacesList;
  static ZYLISpecAttrKey* _keyTrimRemoveByAdjacentFacesList;
  static ZYLISpecAttrKey* _keyTrimAdjacentForRemoveFacesList;
  static ZYLISpecAttrKey* _keyTrimKeepByAdjacentFacesList;
  static ZYLISpecAttrKey* _keyTrimAdjacentForKeepFacesList;
  static ZYLISpecAttrKey* _keyCloseSurfaceCloseElement;
  static ZYLISpecAttrKey* _keyShellIntOffset;
  static ZYLISpecAttrKey* _keyShellFaceList;
  static ZYLISpecAttrKey* _keyShellExtOffset;
  static ZYLISpecAttrKey* _keyThicknessThickness;
  static ZYLISpecAttrKey* _keyThicknessFaceList;
  static ZYLISpecAttrKey* _keySitePosi;
  static ZYLISpecAttrKey* _keyThickSurfaceSurface;
  static ZYLISpecAttrKey* _keyThickSurfaceIsensOffset;
  static ZYLISpecAttrKey* _keyThickSurfaceTopOffset;
  static ZYLISpecAttrKey* _keyThickSurfaceBotOffset;
  static ZYLISpecAttrKey* _keyHoleTaperedTypeAngle;
  static ZYLISpecAttrKey* _keyHoleCounterSunkTypeAngle;
  static ZYLISpecAttrKey* _keyHoleCounterSunkTypeDepth;
  static ZYLISpecAttrKey* _keyHoleCounterBoredTypeDiameter;
  static ZYLISpecAttrKey* _keyHoleCounterBoredTypeDepth;
  static ZYLISpecAttrKey* _keyHoleCounterDrilledTypeDiameter;
  static ZYLISpecAttrKey* _keyHoleCounterDrilledTypeAngle;
  static ZYLISpecAttrKey* _keyHoleCounterDrilledTypeDepth;
  static ZYLISpecAttrKey* _keyHoleLimitBottomAngle;
  static ZYLISpecAttrKey* _keyHoleLimitLength;
  static ZYLISpecAttrKey* _keyHoleLimitInit;
  static ZYLISpecAttrKey* _keyHoleLimitType;
  // Slots for Hole start here. The ones just above, although their names also begin with Hole,
  // belong to HoleLimit and the hole type objects.
  static ZYLISpecAttrKey* _keyHoleType;
  static ZYLISpecAttrKey* _keyHoleDirection;
  static ZYLISpecAttrKey* _keyHoleAnchorType;
  static ZYLISpecAttrKey* _keyHoleDiameter;
  static ZYLISpecAttrKey* _keyHoleRefPlane;
  static ZYLISpecAttrKey* _keyHoleStartLimit;
  static ZYLISpecAttrKey* _keyHoleTypeObject;
  static ZYLISpecAttrKey* _keyHoleSketch;
  static ZYLISpecAttrKey* _keyHoleRev;
  static ZYLISpecAttrKey* _keyHoleSupport;
  static ZYLISpecAttrKey* _keyHoleBottomType;
  static ZYLISpecAttrKey* _keyHoleThreadType;
  static ZYLISpecAttrKey* _keyHoleProfile;
  static ZYLISpecAttrKey* _keyHoleEndLimit;
  static ZYLISpecAttrKey* _keyHoleThreadDepth;
  static ZYLISpecAttrKey* _keySplitSplitType;
  static ZYLISpecAttrKey* _keySplitSplitPlane;
  static ZYLISpecAttrKey* _keySewSurfaceSplitType;
  // The slots run in the same order as the getters, one for one. Keeping new entries in the same
  // place in both lists lets a missing or doubled slot be found by reading them side by side.
  static ZYLISpecAttrKey* _keySewSurfaceSplitPlane;
};

#endif

// The part factory: the extension of every feature container (late type
// "ZYLFeatCont") that answers ZYLIPrtFactory (ZYLIPrtFactory.h).
//
// Every operation runs the prologue first: the catalog "SolidShaping.feat"
// is opened in the container (found along "ZYLGraphicPath"), the part's
// propagation factory is registered under "PrtPropagationFactory" when the
// part has none, and the part's default-value holder gets the integer
// "CreationRelease" (the part document's release, -1 when it reports none)
// when it has none; an existing value is never changed. The creations then
// hand over to the feature kind's startup factory. The sketch-only pad and
// pocket take the lengths 20 and 0 and the null direction. The dress-up
// creations get their lists by address (an empty list: no object; the
// argument-less fillets pass none, which gives one ribbon without object);
// the argument-less ones make a face fillet of radius 5, an edge fillet of
// radius 5, a variable fillet, a chamfer of length 1 at 45 degrees, a draft
// of 5 degrees without direction.
//
// Failures: a prologue that cannot run (the catalog does not open, the
// container is no part) makes every creation answer an empty handler; so
// does a missing startup. CreateHoleType answers an empty handler for a
// kind outside 1 to 4. The lofts, not made here yet, answer an empty
// handler after the prologue. The patterns' parameter forms refuse a null
// parameter (ZYLPrtInputError "PrtInp1") and pass their spacings through
// single precision. What a startup factory raises reaches the caller.
// Lifetime: one per container, made on the first query; it keeps nothing.
#ifndef ZYLPrtFactory_h
#define ZYLPrtFactory_h

#include "ZYLIPrtFactory.h"

class ZYLFeatContainer;

extern const char* const ZYLPrtCatalogName;

class ZYLPrtFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtFactory();
  ~ZYLPrtFactory() override;

  void OpenCatalog();
  ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX, double iY, double iZ);
  ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch);
  ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX, double iY, double iZ);
  ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch);
  ZYLISpecObject_var CreateShaft(const ZYLISpecObject_var& iSketch);
  ZYLISpecObject_var CreateGroove(const ZYLISpecObject_var& iSketch);
  ZYLISpecObject_var CreateStiffener(const ZYLISpecObject_var& iSketch);
  ZYLISpecObject_var CreateStiffener();
  ZYLISpecObject_var CreateRib(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve);
  ZYLISpecObject_var CreateRib();
  ZYLISpecObject_var CreateSlot(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve);
  ZYLISpecObject_var CreateSlot();
  ZYLISpecObject_var CreatePositiveLoft();
  ZYLISpecObject_var CreateNegativeLoft();
  ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iFirstReference, const ZYLISpecObject_var& iSecondReference, const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection);
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iReferencePoint, const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection, int iKeepPoint);
  ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection, int iKeepPoint);
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection);
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSketch, const ZYLISpecObject_var& iDirection);
  ZYLISpecObject_var CreateHoleType(int iKind);
  ZYLIPrismLimit_var CreateLimit(double iLength);
  ZYLISweepLimit_var CreateSimpleLimit();
  ZYLIHoleLimit_var CreateHoleLimit();
  ZYLISpecObject_var CreateAxis1(double iOX, double iOY, double iOZ, double iDX, double iDY, double iDZ);
  ZYLISpecObject_var CreateProfile();
  ZYLISpecObject_var CreateCenterCurve(const ZYLISpecObject_var& iCurve);
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, int iVariation, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLPrtFeatureList& iKeptEdges, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, const ZYLISpecObject_var& iRemovedFace, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, double iRadius, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateEdgeFilletRibbon();
  ZYLISpecObject_var CreateCstEdgeFilletRibbon();
  ZYLISpecObject_var CreateVarEdgeFilletRibbon();
  ZYLISpecObject_var CreateFilletRadius();
  ZYLISpecObject_var CreateDefaultFaceFillet();
  ZYLISpecObject_var CreateDefaultEdgeFillet();
  ZYLISpecObject_var CreateDefaultVarEdgeFillet();
  ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle, int iMultiSelection);
  ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var& iOrigin, int iMode, double iAngle);
  ZYLISpecObject_var CreateDraft();
  ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement, const ZYLPrtFeatureList& iFeatures);
  ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement);
  ZYLISpecObject_var CreateSplit(const ZYLISpecObject_var& iElement, int iSide);
  ZYLISpecObject_var CreateSewing(const ZYLISpecObject_var& iSurface, int iSide);
  ZYLISpecObject_var CreateOffset(const ZYLISpecObject_var& iSurface, int iSide, double iTop, double iBottom);
  ZYLISpecObject_var CreateShell(const ZYLPrtFeatureList& iFaces, double iInner, double iOuter);
  ZYLISpecObject_var CreateClose(const ZYLISpecObject_var& iSurface);
  ZYLISpecObject_var CreateThickness(const ZYLPrtFeatureList& iFaces, double iThickness);
  ZYLISpecObject_var CreateChamfer(const ZYLPrtFeatureList& iObjects, int iPropagation, int iMode, double iFirst, double iSecond, int iReferenceFace, const ZYLISpecObject_var& iInsert);
  ZYLISpecObject_var CreateChamfer();
  ZYLISpecObject_var CreateChamferRibbon();
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, ZYLCkeParm* iFirstCount, ZYLCkeParm* iSecondCount, ZYLCkeParm* iFirstSpacing, ZYLCkeParm* iSecondSpacing, ZYLCkeParm* iNu, ZYLCkeParm* iNv, ZYLCkeParm* iAngle);
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense, int iFirstCount, int iSecondCount, int iNu, int iNv, float iFirstSpacing, float iSecondSpacing, float iAngle);
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense, int iFirstCount, int iSecondCount, double iFirstSpacing, double iSecondSpacing, int iNu, int iNv, double iAngle);
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, ZYLCkeParm* iRadialCount, ZYLCkeParm* iAngularCount, ZYLCkeParm* iRadialSpacing, ZYLCkeParm* iAngularSpacing, ZYLCkeParm* iRadialPosition, ZYLCkeParm* iAngularPosition, ZYLCkeParm* iAngle);
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount, int iAngularCount, double iRadialSpacing, double iAngularSpacing, int iRadialPosition, int iAngularPosition, double iAngle, int iInstanceRotation);
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount, int iAngularCount, double iRadialSpacing, double iAngularSpacing, int iRadialPosition, int iAngularPosition, double iAngle, int iInstanceRotation, int iCompleteCrown);
  ZYLISpecObject_var CreateSite();
  // Reached through the class's own virtual slot.
  virtual ZYLISpecObject_var CreateUserPatt(const ZYLISpecObject_var& iItem, int iKeepSpec, const ZYLPrtFeatureList& iPositions, const ZYLISpecObject_var& iAnchor);
  ZYLISpecObject_var CreateScaling(const ZYLISpecObject_var& iReference, double iFactor);
  ZYLISpecObject_var CreateScaling2(const ZYLISpecObject_var& iReference, double iFactor);

 private:
  // The container extended (null when the extension is not on one).
  ZYLFeatContainer* Features() const;
  // The prologue: 1 when the container is ready for creations.
  int Prepare();
  // Answer of the creations of feature kinds not made here yet.
  ZYLISpecObject_var Pending();
  ZYLISpecObject_var CreatePrism(const ZYLUnicodeString& iType, const ZYLISpecObject_var& iSketch, double iFirst,
                                 double iSecond, double iX, double iY, double iZ);
};

#endif

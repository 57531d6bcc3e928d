// The part factory (ZYLIPrtFactory): answered by every feature container of
// a part (ZYLPrtFactory.h), it makes the solid features, one operation per
// feature kind. Every operation first prepares the container (OpenCatalog)
// and answers the new feature, or an empty handler when it cannot be made
// (a startup missing, a container that is no part); the limits come back
// as their limit interfaces. Arguments pass on to the feature kind's
// startup factory unchanged; lengths, angles, radii and factors are doubles.
#ifndef ZYLIPrtFactory_h
#define ZYLIPrtFactory_h

#include "ZYLIPrtLimit.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

// The forward declaration is enough here because parameters appear only as ZYLCkeParm pointers, in
// the parameter forms of the patterns, and are passed along without being dereferenced. A file
// that reads or writes a parameter needs its full definition.
class ZYLCkeParm;

using ZYLPrtFeatureList = ZYLListVal<ZYLISpecObject_var>;

// Callers hold this abstract interface and reach an implementation through the tie below. Adding
// or changing an operation takes three matching edits: the pure virtual here, the override in
// TIEZYLIPrtFactory (without it the tie stays abstract and cannot be created) and the member of
// the implementing class. Inserting or reordering virtuals also changes the layout callers were
// compiled against, so they must be rebuilt. Several operations share a name and differ only by
// parameter types, so the type of a literal can decide which one runs.
class ZYLIPrtFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtFactory);

 public:
  // Returns nothing, so a caller cannot learn from this call whether the container is ready. The
  // handler answered by the Create operation itself is what has to be tested.
  virtual void OpenCatalog() = 0;
  // The five numbers are two values followed by a triplet. For example CreatePad(sketch, 20.0,
  // 5.0, 0.0, 0.0, 1.0) gives iFirst 20, iSecond 5 and (iX, iY, iZ) = (0, 0, 1). All are doubles,
  // so a call with the triplet placed first compiles just as well.
  virtual ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX,
                                       double iY, double iZ) = 0;
  // No value or direction travels with this form, so a caller that needs particular ones sets them
  // on the feature it gets back. There are no default arguments: a pad takes either one argument
  // or six, and nothing in between compiles.
  virtual ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch) = 0;
  // Same parameter list as the six-argument CreatePad. Only the operation's name separates the
  // two, so a call copied from one to the other compiles unchanged.
  virtual ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX,
                                          double iY, double iZ) = 0;
  virtual ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch) = 0;
  virtual ZYLISpecObject_var CreateShaft(const ZYLISpecObject_var& iSketch) = 0;
  virtual ZYLISpecObject_var CreateGroove(const ZYLISpecObject_var& iSketch) = 0;
  virtual ZYLISpecObject_var CreateStiffener(const ZYLISpecObject_var& iSketch) = 0;
  virtual ZYLISpecObject_var CreateStiffener() = 0;
  // Profile and centre curve have the same handler type, so the compiler does not notice when they
  // are exchanged. CreateSlot takes them in the same order.
  virtual ZYLISpecObject_var CreateRib(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve) = 0;
  virtual ZYLISpecObject_var CreateRib() = 0;
  virtual ZYLISpecObject_var CreateSlot(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve) = 0;
  virtual ZYLISpecObject_var CreateSlot() = 0;
  virtual ZYLISpecObject_var CreatePositiveLoft() = 0;
  virtual ZYLISpecObject_var CreateNegativeLoft() = 0;
  // Holes: at a point (x, y, z) tied to one or two references; at a point
  // feature; at a point; on a support; on a sketch (iFirst not read).
  virtual ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iFirstReference,
                                        const ZYLISpecObject_var& iSecondReference, const ZYLISpecObject_var& iSupport,
                                        const ZYLISpecObject_var& iDirection) = 0;
  // The first argument decides between the two four-argument holes: a feature handler selects this
  // one, an array of doubles the next. iKeepPoint is what separates this form from the sketch form
  // with three handlers. Leave it out and the call still compiles, but the support is then taken
  // as iSketch.
  virtual ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iReferencePoint, const ZYLISpecObject_var& iSupport,
                                        const ZYLISpecObject_var& iDirection, int iKeepPoint) = 0;
  // An array parameter is a plain pointer in C++, so the 3 is not enforced. The caller has to
  // supply three doubles, in the order x, y, z, and keep them alive until the call returns.
  virtual ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iSupport,
                                        const ZYLISpecObject_var& iDirection, int iKeepPoint) = 0;
  virtual ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) = 0;
  // iFirst still has to be supplied although it is not read: without it the call has two handlers
  // and becomes the form on a support, with the sketch taken as iSupport.
  virtual ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSketch,
                                        const ZYLISpecObject_var& iDirection) = 0;
  // iKind is a plain int with no enumeration behind it in this interface, so the compiler accepts
  // any integer.
  virtual ZYLISpecObject_var CreateHoleType(int iKind) = 0;
  // The three limit operations answer three different interfaces: a prism limit here, a sweep
  // limit from CreateSimpleLimit and a hole limit from CreateHoleLimit. Of the three, only this
  // one takes a length; the others receive no value from the caller.
  virtual ZYLIPrismLimit_var CreateLimit(double iLength) = 0;
  virtual ZYLISweepLimit_var CreateSimpleLimit() = 0;
  virtual ZYLIHoleLimit_var CreateHoleLimit() = 0;
  // Six doubles in two triplets, iOX, iOY, iOZ and then iDX, iDY, iDZ. Since all have one type,
  // the order is the caller's responsibility.
  virtual ZYLISpecObject_var CreateAxis1(double iOX, double iOY, double iOZ, double iDX, double iDY, double iDZ) = 0;
  virtual ZYLISpecObject_var CreateProfile() = 0;
  virtual ZYLISpecObject_var CreateCenterCurve(const ZYLISpecObject_var& iCurve) = 0;
  // The third argument alone separates this form from the four-argument radius form below. With a
  // list first, CreateFillet(list, 1, 5, insert) matches the int exactly and comes here with
  // iVariation 5, while CreateFillet(list, 1, 5.0, insert) goes to the radius form with iRadius
  // 5.0. Write a whole-number radius with a decimal point or hold it in a double.
  virtual ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation,
                                          int iVariation, const ZYLISpecObject_var& iInsert) = 0;
  // The extra list of kept edges, placed before iInsert, makes this a five-argument call, so here
  // an int radius simply converts: 5 arrives as 5.0.
  virtual ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius,
                                          const ZYLPrtFeatureList& iKeptEdges, const ZYLISpecObject_var& iInsert) = 0;
  virtual ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius,
                                          const ZYLISpecObject_var& iInsert) = 0;
  // Four handlers of one type: two faces, the removed face, then iInsert. The form that follows
  // also takes four arguments, and the type of the third one decides, a handler meaning the
  // removed face and a number meaning the radius.
  virtual ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace,
                                          const ZYLISpecObject_var& iRemovedFace,
                                          const ZYLISpecObject_var& iInsert) = 0;
  virtual ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace,
                                          double iRadius, const ZYLISpecObject_var& iInsert) = 0;
  // This operation and the argument-free ones after it, down to CreateDefaultVarEdgeFillet,
  // receive no edges, faces or radius. Whatever the new feature needs beyond its initial state has
  // to be set on the feature they answer.
  virtual ZYLISpecObject_var CreateEdgeFilletRibbon() = 0;
  virtual ZYLISpecObject_var CreateCstEdgeFilletRibbon() = 0;
  virtual ZYLISpecObject_var CreateVarEdgeFilletRibbon() = 0;
  virtual ZYLISpecObject_var CreateFilletRadius() = 0;
  virtual ZYLISpecObject_var CreateDefaultFaceFillet() = 0;
  virtual ZYLISpecObject_var CreateDefaultEdgeFillet() = 0;
  virtual ZYLISpecObject_var CreateDefaultVarEdgeFillet() = 0;
  // iMultiSelection, the tenth argument, is what selects this form. The nine-argument form has the
  // same types in the same order up to iAngle, but its seventh argument is iOrigin instead of
  // iPullingElement. Dropping the last argument therefore compiles and hands the pulling element
  // over as the origin.
  virtual ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation,
                                         const ZYLISpecObject_var& iNeutral, int iNeutralPropagation,
                                         const ZYLISpecObject_var& iParting, const double iPulling[3],
                                         const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle,
                                         int iMultiSelection) = 0;
  // iPulling holds the three components of the direction, in the order x, y, z, and is a plain
  // pointer as in the form above. The direction, mode and angle are all explicit arguments, so a
  // caller wanting the stored draft defaults can read them through ZYLIPrtDraft and pass them in.
  virtual ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation,
                                         const ZYLISpecObject_var& iNeutral, int iNeutralPropagation,
                                         const ZYLISpecObject_var& iParting, const double iPulling[3],
                                         const ZYLISpecObject_var& iOrigin, int iMode, double iAngle) = 0;
  virtual ZYLISpecObject_var CreateDraft() = 0;
  // The list of features is what sets this form apart from the next, which names only the
  // mirroring element.
  virtual ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement, const ZYLPrtFeatureList& iFeatures) = 0;
  virtual ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement) = 0;
  // iSide is a bare int here and in CreateSewing and CreateOffset. No enumeration restricts it, so
  // a wrong side value is not caught at compile time.
  virtual ZYLISpecObject_var CreateSplit(const ZYLISpecObject_var& iElement, int iSide) = 0;
  virtual ZYLISpecObject_var CreateSewing(const ZYLISpecObject_var& iSurface, int iSide) = 0;
  virtual ZYLISpecObject_var CreateOffset(const ZYLISpecObject_var& iSurface, int iSide, double iTop,
                                          double iBottom) = 0;
  // The inner value comes before the outer one, and both are doubles, so exchanging them compiles.
  // CreateThickness takes a single value instead.
  virtual ZYLISpecObject_var CreateShell(const ZYLPrtFeatureList& iFaces, double iInner, double iOuter) = 0;
  virtual ZYLISpecObject_var CreateClose(const ZYLISpecObject_var& iSurface) = 0;
  virtual ZYLISpecObject_var CreateThickness(const ZYLPrtFeatureList& iFaces, double iThickness) = 0;
  // Numbers of both types are mixed: propagation and mode are ints, the two values doubles, the
  // reference face an int again. C++ converts silently between them, so a misplaced argument still
  // compiles: a 2.5 passed as iReferenceFace arrives as 2. Check the order by position.
  virtual ZYLISpecObject_var CreateChamfer(const ZYLPrtFeatureList& iObjects, int iPropagation, int iMode,
                                           double iFirst, double iSecond, int iReferenceFace,
                                           const ZYLISpecObject_var& iInsert) = 0;
  virtual ZYLISpecObject_var CreateChamfer() = 0;
  virtual ZYLISpecObject_var CreateChamferRibbon() = 0;
  // Parameter form: the counts, spacings, Nu, Nv and angle as parameters.
  virtual ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                            const ZYLISpecObject_var& iSecondLine, ZYLCkeParm* iFirstCount,
                                            ZYLCkeParm* iSecondCount, ZYLCkeParm* iFirstSpacing,
                                            ZYLCkeParm* iSecondSpacing, ZYLCkeParm* iNu, ZYLCkeParm* iNv,
                                            ZYLCkeParm* iAngle) = 0;
  // Float form.
  virtual ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                            const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense,
                                            int iFirstCount, int iSecondCount, int iNu, int iNv, float iFirstSpacing,
                                            float iSecondSpacing, float iAngle) = 0;
  // Takes twelve arguments like the float form, but the spacings come before iNu and iNv. A call
  // in this order with double spacings and angle and int iNu and iNv matches exactly. In the float
  // form's order the spacings and angle must really be floats: with 20.0 instead of 20.0f neither
  // form is better on every argument, and the call is ambiguous.
  virtual ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine,
                                            const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense,
                                            int iFirstCount, int iSecondCount, double iFirstSpacing,
                                            double iSecondSpacing, int iNu, int iNv, double iAngle) = 0;
  // Parameter form.
  virtual ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                            const ZYLISpecObject_var& iOrigin, ZYLCkeParm* iRadialCount,
                                            ZYLCkeParm* iAngularCount, ZYLCkeParm* iRadialSpacing,
                                            ZYLCkeParm* iAngularSpacing, ZYLCkeParm* iRadialPosition,
                                            ZYLCkeParm* iAngularPosition, ZYLCkeParm* iAngle) = 0;
  // iRadialPosition and iAngularPosition are ints, unlike the spacings before them, so a
  // fractional position is cut: 1.5 arrives as 1. The senses and rotation have no counterpart in
  // the parameter form above, which takes ten arguments.
  virtual ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                            const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount,
                                            int iAngularCount, double iRadialSpacing, double iAngularSpacing,
                                            int iRadialPosition, int iAngularPosition, double iAngle,
                                            int iInstanceRotation) = 0;
  // Same list as the twelve-argument form plus iCompleteCrown at the end. The count of arguments
  // selects the form, so leaving the last one out compiles and calls the other operation.
  virtual ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis,
                                            const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount,
                                            int iAngularCount, double iRadialSpacing, double iAngularSpacing,
                                            int iRadialPosition, int iAngularPosition, double iAngle,
                                            int iInstanceRotation, int iCompleteCrown) = 0;
  virtual ZYLISpecObject_var CreateSite() = 0;
  // iKeepSpec stands between the item and the positions, and iAnchor comes last. The item and the
  // anchor share a type but are separated by the list, so exchanging them compiles while moving
  // the list does not.
  virtual ZYLISpecObject_var CreateUserPatt(const ZYLISpecObject_var& iItem, int iKeepSpec,
                                            const ZYLPrtFeatureList& iPositions, const ZYLISpecObject_var& iAnchor) = 0;
  virtual ZYLISpecObject_var CreateScaling(const ZYLISpecObject_var& iReference, double iFactor) = 0;
  // Its parameters are identical to those of CreateScaling, so the two could not be overloads of
  // one name. Nothing but the name tells a caller, or the compiler, which one is meant.
  virtual ZYLISpecObject_var CreateScaling2(const ZYLISpecObject_var& iReference, double iFactor) = 0;
};
ZYLDeclareHandler(ZYLIPrtFactory);

// Adapts an implementing class T to the interface: each override hands its arguments to the member
// of the same name on Target() and returns that result untouched, with no check of its own. T need
// not derive from ZYLIPrtFactory; it must offer members these calls can resolve to. The match is
// ordinary overload resolution, not an exact signature check, so a missing overload in T may be
// replaced by a convertible one without an error. The this-> is required because Target() comes
// from a base that depends on T.
template <class T>
class TIEZYLIPrtFactory : public ZYLTie<ZYLIPrtFactory, T> {
 public:
  using ZYLTie<ZYLIPrtFactory, T>::ZYLTie;
  // The tie does not call this before its other forwards. Preparing the container is up to T
  // inside each of its operations, so a new operation added to T has to do it too.
  void OpenCatalog() override { this->Target()->OpenCatalog(); }
  // The arguments are passed by position, so a change of order in the interface has to be repeated
  // in both the parameter list and the call on this line.
  ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX, double iY, double iZ) override { return this->Target()->CreatePad(iSketch, iFirst, iSecond, iX, iY, iZ); }
  ZYLISpecObject_var CreatePad(const ZYLISpecObject_var& iSketch) override { return this->Target()->CreatePad(iSketch); }
  ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch, double iFirst, double iSecond, double iX, double iY, double iZ) override { return this->Target()->CreatePocket(iSketch, iFirst, iSecond, iX, iY, iZ); }
  ZYLISpecObject_var CreatePocket(const ZYLISpecObject_var& iSketch) override { return this->Target()->CreatePocket(iSketch); }
  ZYLISpecObject_var CreateShaft(const ZYLISpecObject_var& iSketch) override { return this->Target()->CreateShaft(iSketch); }
  ZYLISpecObject_var CreateGroove(const ZYLISpecObject_var& iSketch) override { return this->Target()->CreateGroove(iSketch); }
  ZYLISpecObject_var CreateStiffener(const ZYLISpecObject_var& iSketch) override { return this->Target()->CreateStiffener(iSketch); }
  ZYLISpecObject_var CreateStiffener() override { return this->Target()->CreateStiffener(); }
  ZYLISpecObject_var CreateRib(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve) override { return this->Target()->CreateRib(iProfile, iCenterCurve); }
  ZYLISpecObject_var CreateRib() override { return this->Target()->CreateRib(); }
  ZYLISpecObject_var CreateSlot(const ZYLISpecObject_var& iProfile, const ZYLISpecObject_var& iCenterCurve) override { return this->Target()->CreateSlot(iProfile, iCenterCurve); }
  ZYLISpecObject_var CreateSlot() override { return this->Target()->CreateSlot(); }
  ZYLISpecObject_var CreatePositiveLoft() override { return this->Target()->CreatePositiveLoft(); }
  ZYLISpecObject_var CreateNegativeLoft() override { return this->Target()->CreateNegativeLoft(); }
  // The array goes on as a pointer to the caller's own doubles; nothing is copied at this level.
  ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iFirstReference, const ZYLISpecObject_var& iSecondReference, const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) override { return this->Target()->CreateHole(iPoint, iFirstReference, iSecondReference, iSupport, iDirection); }
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iReferencePoint, const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection, int iKeepPoint) override { return this->Target()->CreateHole(iReferencePoint, iSupport, iDirection, iKeepPoint); }
  ZYLISpecObject_var CreateHole(const double iPoint[3], const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection, int iKeepPoint) override { return this->Target()->CreateHole(iPoint, iSupport, iDirection, iKeepPoint); }
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) override { return this->Target()->CreateHole(iSupport, iDirection); }
  // Passes iFirst along as well, since dropping it here would resolve to T's two-handler form.
  ZYLISpecObject_var CreateHole(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSketch, const ZYLISpecObject_var& iDirection) override { return this->Target()->CreateHole(iFirst, iSketch, iDirection); }
  ZYLISpecObject_var CreateHoleType(int iKind) override { return this->Target()->CreateHoleType(iKind); }
  ZYLIPrismLimit_var CreateLimit(double iLength) override { return this->Target()->CreateLimit(iLength); }
  ZYLISweepLimit_var CreateSimpleLimit() override { return this->Target()->CreateSimpleLimit(); }
  ZYLIHoleLimit_var CreateHoleLimit() override { return this->Target()->CreateHoleLimit(); }
  ZYLISpecObject_var CreateAxis1(double iOX, double iOY, double iOZ, double iDX, double iDY, double iDZ) override { return this->Target()->CreateAxis1(iOX, iOY, iOZ, iDX, iDY, iDZ); }
  ZYLISpecObject_var CreateProfile() override { return this->Target()->CreateProfile(); }
  ZYLISpecObject_var CreateCenterCurve(const ZYLISpecObject_var& iCurve) override { return this->Target()->CreateCenterCurve(iCurve); }
  // Needs T to declare the int form. If T had only the radius form, this line would still compile:
  // an iVariation of 1 would convert to an iRadius of 1.0.
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, int iVariation, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateFillet(iObjects, iPropagation, iVariation, iInsert); }
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLPrtFeatureList& iKeptEdges, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateFillet(iObjects, iPropagation, iRadius, iKeptEdges, iInsert); }
  ZYLISpecObject_var CreateFillet(const ZYLPrtFeatureList& iObjects, int iPropagation, double iRadius, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateFillet(iObjects, iPropagation, iRadius, iInsert); }
  ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, const ZYLISpecObject_var& iRemovedFace, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateFillet(iFirstFace, iSecondFace, iRemovedFace, iInsert); }
  ZYLISpecObject_var CreateFillet(const ZYLISpecObject_var& iFirstFace, const ZYLISpecObject_var& iSecondFace, double iRadius, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateFillet(iFirstFace, iSecondFace, iRadius, iInsert); }
  ZYLISpecObject_var CreateEdgeFilletRibbon() override { return this->Target()->CreateEdgeFilletRibbon(); }
  ZYLISpecObject_var CreateCstEdgeFilletRibbon() override { return this->Target()->CreateCstEdgeFilletRibbon(); }
  ZYLISpecObject_var CreateVarEdgeFilletRibbon() override { return this->Target()->CreateVarEdgeFilletRibbon(); }
  ZYLISpecObject_var CreateFilletRadius() override { return this->Target()->CreateFilletRadius(); }
  ZYLISpecObject_var CreateDefaultFaceFillet() override { return this->Target()->CreateDefaultFaceFillet(); }
  ZYLISpecObject_var CreateDefaultEdgeFillet() override { return this->Target()->CreateDefaultEdgeFillet(); }
  ZYLISpecObject_var CreateDefaultVarEdgeFillet() override { return this->Target()->CreateDefaultVarEdgeFillet(); }
  // Passing iMultiSelection on is what keeps this call on T's ten-argument form; the next forward
  // reaches the nine-argument one.
  ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle, int iMultiSelection) override { return this->Target()->CreateDraft(iFaces, iPropagation, iNeutral, iNeutralPropagation, iParting, iPulling, iPullingElement, iMode, iAngle, iMultiSelection); }
  ZYLISpecObject_var CreateDraft(const ZYLPrtFeatureList& iFaces, int iPropagation, const ZYLISpecObject_var& iNeutral, int iNeutralPropagation, const ZYLISpecObject_var& iParting, const double iPulling[3], const ZYLISpecObject_var& iOrigin, int iMode, double iAngle) override { return this->Target()->CreateDraft(iFaces, iPropagation, iNeutral, iNeutralPropagation, iParting, iPulling, iOrigin, iMode, iAngle); }
  ZYLISpecObject_var CreateDraft() override { return this->Target()->CreateDraft(); }
  ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement, const ZYLPrtFeatureList& iFeatures) override { return this->Target()->CreateMirror(iElement, iFeatures); }
  ZYLISpecObject_var CreateMirror(const ZYLISpecObject_var& iElement) override { return this->Target()->CreateMirror(iElement); }
  ZYLISpecObject_var CreateSplit(const ZYLISpecObject_var& iElement, int iSide) override { return this->Target()->CreateSplit(iElement, iSide); }
  ZYLISpecObject_var CreateSewing(const ZYLISpecObject_var& iSurface, int iSide) override { return this->Target()->CreateSewing(iSurface, iSide); }
  ZYLISpecObject_var CreateOffset(const ZYLISpecObject_var& iSurface, int iSide, double iTop, double iBottom) override { return this->Target()->CreateOffset(iSurface, iSide, iTop, iBottom); }
  ZYLISpecObject_var CreateShell(const ZYLPrtFeatureList& iFaces, double iInner, double iOuter) override { return this->Target()->CreateShell(iFaces, iInner, iOuter); }
  ZYLISpecObject_var CreateClose(const ZYLISpecObject_var& iSurface) override { return this->Target()->CreateClose(iSurface); }
  ZYLISpecObject_var CreateThickness(const ZYLPrtFeatureList& iFaces, double iThickness) override { return this->Target()->CreateThickness(iFaces, iThickness); }
  ZYLISpecObject_var CreateChamfer(const ZYLPrtFeatureList& iObjects, int iPropagation, int iMode, double iFirst, double iSecond, int iReferenceFace, const ZYLISpecObject_var& iInsert) override { return this->Target()->CreateChamfer(iObjects, iPropagation, iMode, iFirst, iSecond, iReferenceFace, iInsert); }
  ZYLISpecObject_var CreateChamfer() override { return this->Target()->CreateChamfer(); }
  ZYLISpecObject_var CreateChamferRibbon() override { return this->Target()->CreateChamferRibbon(); }
  // The parameter pointers are handed over as received: they are not tested for null, and the tie
  // keeps and releases none of them. The seven share one type, so only their position says which
  // is the count, the spacing or the angle.
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, ZYLCkeParm* iFirstCount, ZYLCkeParm* iSecondCount, ZYLCkeParm* iFirstSpacing, ZYLCkeParm* iSecondSpacing, ZYLCkeParm* iNu, ZYLCkeParm* iNv, ZYLCkeParm* iAngle) override { return this->Target()->CreateRectPatt(iItem, iFirstLine, iSecondLine, iFirstCount, iSecondCount, iFirstSpacing, iSecondSpacing, iNu, iNv, iAngle); }
  // Depends on T declaring the float form. With the double form alone the call would still convert
  // argument by argument: iNu 2 and iNv 3 would become spacings 2.0 and 3.0, and a spacing of
  // 20.5f would become an iNu of 20.
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense, int iFirstCount, int iSecondCount, int iNu, int iNv, float iFirstSpacing, float iSecondSpacing, float iAngle) override { return this->Target()->CreateRectPatt(iItem, iFirstLine, iSecondLine, iFirstSense, iSecondSense, iFirstCount, iSecondCount, iNu, iNv, iFirstSpacing, iSecondSpacing, iAngle); }
  // Spacings and angle stay doubles all the way to T. Through the float form a value keeps about
  // seven significant digits: 0.1f widened to double is about 0.1000000015.
  ZYLISpecObject_var CreateRectPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine, int iFirstSense, int iSecondSense, int iFirstCount, int iSecondCount, double iFirstSpacing, double iSecondSpacing, int iNu, int iNv, double iAngle) override { return this->Target()->CreateRectPatt(iItem, iFirstLine, iSecondLine, iFirstSense, iSecondSense, iFirstCount, iSecondCount, iFirstSpacing, iSecondSpacing, iNu, iNv, iAngle); }
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, ZYLCkeParm* iRadialCount, ZYLCkeParm* iAngularCount, ZYLCkeParm* iRadialSpacing, ZYLCkeParm* iAngularSpacing, ZYLCkeParm* iRadialPosition, ZYLCkeParm* iAngularPosition, ZYLCkeParm* iAngle) override { return this->Target()->CreateCircPatt(iItem, iAxis, iOrigin, iRadialCount, iAngularCount, iRadialSpacing, iAngularSpacing, iRadialPosition, iAngularPosition, iAngle); }
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount, int iAngularCount, double iRadialSpacing, double iAngularSpacing, int iRadialPosition, int iAngularPosition, double iAngle, int iInstanceRotation) override { return this->Target()->CreateCircPatt(iItem, iAxis, iOrigin, iAxialSense, iRadialCount, iAngularCount, iRadialSpacing, iAngularSpacing, iRadialPosition, iAngularPosition, iAngle, iInstanceRotation); }
  // The thirteen arguments lead to T's longest form. The forward above passes twelve and supplies
  // no value for iCompleteCrown, so any choice for that case is made in T.
  ZYLISpecObject_var CreateCircPatt(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, int iAxialSense, int iRadialCount, int iAngularCount, double iRadialSpacing, double iAngularSpacing, int iRadialPosition, int iAngularPosition, double iAngle, int iInstanceRotation, int iCompleteCrown) override { return this->Target()->CreateCircPatt(iItem, iAxis, iOrigin, iAxialSense, iRadialCount, iAngularCount, iRadialSpacing, iAngularSpacing, iRadialPosition, iAngularPosition, iAngle, iInstanceRotation, iCompleteCrown); }
  ZYLISpecObject_var CreateSite() override { return this->Target()->CreateSite(); }
  ZYLISpecObject_var CreateUserPatt(const ZYLISpecObject_var& iItem, int iKeepSpec, const ZYLPrtFeatureList& iPositions, const ZYLISpecObject_var& iAnchor) override { return this->Target()->CreateUserPatt(iItem, iKeepSpec, iPositions, iAnchor); }
  ZYLISpecObject_var CreateScaling(const ZYLISpecObject_var& iReference, double iFactor) override { return this->Target()->CreateScaling(iReference, iFactor); }
  // Has to name CreateScaling2 on the target: with equal parameter lists, a call to CreateScaling
  // here would compile and run the other operation.
  ZYLISpecObject_var CreateScaling2(const ZYLISpecObject_var& iReference, double iFactor) override { return this->Target()->CreateScaling2(iReference, iFactor); }
};

#endif

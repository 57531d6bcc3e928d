// The shape factory's scripting interface: 35 creation methods in slot
// order (exits 1 to 35), then ZYLMOBase's five (36 to 40). Each sets its
// output to null first and hands the new feature's scripting object over
// with one reference. Sketches are ZYLMOSketch pointers, elements
// ZYLMOReference pointers, bodies ZYLMOBody pointers, features to copy any
// feature's scripting object; the split's and the sewing's side is read
// through the pointer given.
#ifndef ZYLMOShapeFactory_h
#define ZYLMOShapeFactory_h

#include "ZYLMOBodyShapes.h"
#include "ZYLMODressUpShapes.h"
#include "ZYLMOSketchBasedShapes.h"

// Keeps the factory's operations in one table, so that whatever needs them can expand the same
// list with its own macro M. An entry hands M the interface tag L, the operation's number, its
// name, the parenthesised parameter list and the same parameters as a bare argument list. The
// inner parentheses keep the commas together: AddNewPad has three parameters but still reaches M
// as five arguments. The preprocessor compares neither list nor number, so change signature,
// argument list and numbering together. Entries stand in slot order; moving one moves its slot. A
// line comment inside the table would swallow the continued lines after it.
#define ZYLMOShapeFactory_OPS(M, L)                                                                               \
  M(L, 1, AddNewPad, (ZYLMOSketch * iSketch, double iHeight, ZYLMOPad** oPad), (iSketch, iHeight, oPad))          \
  M(L, 2, AddNewPocket, (ZYLMOSketch * iSketch, double iDepth, ZYLMOPocket** oPocket),                            \
    (iSketch, iDepth, oPocket))                                                                                   \
  M(L, 3, AddNewHole, (ZYLMOReference * iSupport, double iDepth, ZYLMOHole** oHole), (iSupport, iDepth, oHole))   \
  M(L, 4, AddNewHoleFromPoint,                                                                                    \
    (double iX, double iY, double iZ, ZYLMOReference* iSupport, double iDepth, ZYLMOHole** oHole),                \
    (iX, iY, iZ, iSupport, iDepth, oHole))                                                                        \
  M(L, 5, AddNewHoleFromRefPoint,                                                                                 \
    (ZYLMOReference * iOrigin, ZYLMOReference* iSupport, double iDepth, ZYLMOHole** oHole),                       \
    (iOrigin, iSupport, iDepth, oHole))                                                                           \
  M(L, 6, AddNewHoleWithConstraint,                                                                               \
    (double iX, double iY, double iZ, ZYLMOReference* iConstraint, ZYLMOReference* iSupport, double iDepth,       \
     ZYLMOHole** oHole),                                                                                          \
    (iX, iY, iZ, iConstraint, iSupport, iDepth, oHole))                                                           \
  M(L, 7, AddNewHoleWith2Constraints,                                                                             \
    (double iX, double iY, double iZ, ZYLMOReference* iConstraint1, ZYLMOReference* iConstraint2,                 \
     ZYLMOReference* iSupport, double iDepth, ZYLMOHole** oHole),                                                 \
    (iX, iY, iZ, iConstraint1, iConstraint2, iSupport, iDepth, oHole))                                            \
  M(L, 8, AddNewHoleFromSketch, (ZYLMOSketch * iSketch, double iDepth, ZYLMOHole** oHole),                        \
    (iSketch, iDepth, oHole))                                                                                     \
  M(L, 9, AddNewShaft, (ZYLMOSketch * iSketch, ZYLMOShaft** oShaft), (iSketch, oShaft))                           \
  M(L, 10, AddNewGroove, (ZYLMOSketch * iSketch, ZYLMOGroove** oGroove), (iSketch, oGroove))                      \
  M(L, 11, AddNewRib, (ZYLMOSketch * iProfile, ZYLMOSketch* iCenterCurve, ZYLMORib** oRib),                       \
    (iProfile, iCenterCurve, oRib))                                                                               \
  M(L, 12, AddNewSlot, (ZYLMOSketch * iProfile, ZYLMOSketch* iCenterCurve, ZYLMOSlot** oSlot),                    \
    (iProfile, iCenterCurve, oSlot))                                                                              \
  M(L, 13, AddNewStiffener, (ZYLMOSketch * iSketch, ZYLMOStiffener** oStiffener), (iSketch, oStiffener))          \
  M(L, 14, AddNewScaling, (ZYLMOReference * iElement, double iFactor, ZYLMOScaling** oScaling),                   \
    (iElement, iFactor, oScaling))                                                                                \
  M(L, 15, AddNewFaceFillet,                                                                                      \
    (ZYLMOReference * iFace1, ZYLMOReference* iFace2, double iRadius, ZYLMOFaceFillet** oFillet),                 \
    (iFace1, iFace2, iRadius, oFillet))                                                                           \
  M(L, 16, AddNewEdgeFilletWithConstantRadius,                                                                    \
    (ZYLMOReference * iEdge, int32_t iPropagation, double iRadius, ZYLMOConstRadEdgeFillet** oFillet),            \
    (iEdge, iPropagation, iRadius, oFillet))                                                                      \
  M(L, 17, AddNewEdgeFilletWithVaryingRadius,                                                                     \
    (ZYLMOReference * iEdge, int32_t iPropagation, int32_t iVariation, double iRadius,                            \
     ZYLMOVarRadEdgeFillet** oFillet),                                                                            \
    (iEdge, iPropagation, iVariation, iRadius, oFillet))                                                          \
  M(L, 18, AddNewTritangentFillet,                                                                                \
    (ZYLMOReference * iFace1, ZYLMOReference* iFace2, ZYLMOReference* iRemoved, ZYLMOTritangentFillet** oFillet), \
    (iFace1, iFace2, iRemoved, oFillet))                                                                          \
  M(L, 19, AddNewDraft,                                                                                           \
    (ZYLMOReference * iFace, ZYLMOReference* iNeutral, int32_t iNeutralPropagation, ZYLMOReference* iParting,     \
     double iX, double iY, double iZ, int32_t iMode, double iAngle, int32_t iMultiselection, ZYLMODraft** oDraft), \
    (iFace, iNeutral, iNeutralPropagation, iParting, iX, iY, iZ, iMode, iAngle, iMultiselection, oDraft))        \
  M(L, 20, AddNewShell, (ZYLMOReference * iFace, double iInternal, double iExternal, ZYLMOShell** oShell),        \
    (iFace, iInternal, iExternal, oShell))                                                                        \
  M(L, 21, AddNewThickness, (ZYLMOReference * iFace, double iOffset, ZYLMOThickness** oThickness),                \
    (iFace, iOffset, oThickness))                                                                                 \
  M(L, 22, AddNewChamfer,                                                                                         \
    (ZYLMOReference * iElement, int32_t iPropagation, int32_t iMode, int32_t iOrientation, double iLength1,       \
     double iLength2OrAngle, ZYLMOChamfer** oChamfer),                                                            \
    (iElement, iPropagation, iMode, iOrientation, iLength1, iLength2OrAngle, oChamfer))                           \
  M(L, 23, AddNewMirror, (ZYLMOReference * iPlane, ZYLMOMirror** oMirror), (iPlane, oMirror))                     \
  M(L, 24, AddNewRectPattern,                                                                                     \
    (ZYLBaseDispatch * iFeature, int32_t iCount1, int32_t iCount2, double iStep1, double iStep2, int32_t iRow1,   \
     int32_t iRow2, ZYLMOReference* iDirection1, ZYLMOReference* iDirection2, int32_t iOrientation1,              \
     int32_t iOrientation2, double iAngle, ZYLMORectPattern** oPattern),                                          \
    (iFeature, iCount1, iCount2, iStep1, iStep2, iRow1, iRow2, iDirection1, iDirection2, iOrientation1,           \
     iOrientation2, iAngle, oPattern))                                                                            \
  M(L, 25, AddNewCircPattern,                                                                                     \
    (ZYLBaseDispatch * iFeature, int32_t iRadialCount, int32_t iAngularCount, double iRadialStep,                 \
     double iAngularStep, int32_t iRadialRow, int32_t iAngularRow, ZYLMOReference* iCenter, ZYLMOReference* iAxis, \
     int32_t iAxialOrientation, double iAngle, int32_t iInstanceRotation, ZYLMOCircPattern** oPattern),           \
    (iFeature, iRadialCount, iAngularCount, iRadialStep, iAngularStep, iRadialRow, iAngularRow, iCenter, iAxis,   \
     iAxialOrientation, iAngle, iInstanceRotation, oPattern))                                                     \
  M(L, 26, AddNewUserPattern, (ZYLBaseDispatch * iFeature, int32_t iCopies, ZYLMOUserPattern** oPattern),        \
    (iFeature, iCopies, oPattern))                                                                                \
  M(L, 27, AddNewAssemble, (ZYLMOBody * iBody, ZYLMOAssemble** oAssemble), (iBody, oAssemble))                    \
  M(L, 28, AddNewAdd, (ZYLMOBody * iBody, ZYLMOAdd** oAdd), (iBody, oAdd))                                        \
  M(L, 29, AddNewRemove, (ZYLMOBody * iBody, ZYLMORemove** oRemove), (iBody, oRemove))                            \
  M(L, 30, AddNewIntersect, (ZYLMOBody * iBody, ZYLMOIntersect** oIntersect), (iBody, oIntersect))                \
  M(L, 31, AddNewTrim, (ZYLMOBody * iBody, ZYLMOTrim** oTrim), (iBody, oTrim))                                    \
  M(L, 32, AddNewSplit, (ZYLMOReference * iElement, const int32_t* iSide, ZYLMOSplit** oSplit),                   \
    (iElement, iSide, oSplit))                                                                                    \
  M(L, 33, AddNewSewSurface, (ZYLMOReference * iElement, const int32_t* iSide, ZYLMOSewing** oSewing),            \
    (iElement, iSide, oSewing))                                                                                   \
  M(L, 34, AddNewCloseSurface, (ZYLMOReference * iElement, ZYLMOCloseSurface** oClose), (iElement, oClose))       \
  M(L, 35, AddNewThickSurface,                                                                                    \
    (ZYLMOReference * iElement, int32_t iSide, double iTopOffset, double iBottomOffset,                            \
     ZYLMOThickSurface** oThick),                                                                                 \
    (iElement, iSide, iTopOffset, iBottomOffset, oThick))
// Puts the inherited operations before the factory's own, the order in which single inheritance
// lays out the slots. Exit numbers run the other way, own operations first, so a position in this
// expansion is not an exit number. An entry's number counts only within the interface that lists
// it, and the tag bound here tells M which one that is. To get an inherited exit, add the count of
// the operations listed below it in the hierarchy: ZYLMOBase's first is 35 + 1 = 36, just as
// get_Sketch, number 1 in its own list, becomes 11 + 1 = 12 for a prism.
#define ZYLMOShapeFactory_ALL(M) ZYLMOFactory_ALL(M) ZYLMOShapeFactory_OPS(M, ZYLMOShapeFactory)
// The table is passed by name, without arguments; a function-like macro is not expanded until
// parentheses follow it, so ZYLScriptInterface can supply M and L itself. Pass the OPS list here
// and not the ALL list, because the inherited operations already come with the base ZYLMOFactory
// and would otherwise be listed twice. The signatures use the feature interfaces as pointer types,
// so the headers that declare them must come before this line. Appending an operation as number 36
// would leave exits 1 to 35 alone but push ZYLMOBase's five from 36 to 40 up to 37 to 41.
ZYLScriptInterface(ZYLMOShapeFactory, ZYLMOFactory, ZYLMOShapeFactory_OPS);

#endif

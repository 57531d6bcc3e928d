// The scripting interfaces of the sketch-based features, the limits and the
// holes. Each interface lists its own operations in slot order with their
// exit numbers (ZYLScriptDispatch.h); ZYLMOPad and ZYLMOPocket add nothing
// to ZYLMOPrism, so their forwarders number the prism's eleven operations
// 1 to 11, get_Sketch 12 and the five ZYLMOBase operations 13 to 17.
// Booleans cross as ZYLBoolean (a script's boolean; a setter reads its low
// byte), counts and codes as 32-bit integers, lengths and angles as reals.
#ifndef ZYLMOSketchBasedShapes_h
#define ZYLMOSketchBasedShapes_h

#include "ZYLMOMechanical.h"
#include "ZYLMOParameters.h"
#include "ZYLMOSketch.h"

class ZYLMOLimit;

#define ZYLMOSketchBasedShape_OPS(M, L) M(L, 1, get_Sketch, (ZYLMOSketch * *oSketch), (oSketch))
#define ZYLMOSketchBasedShape_ALL(M) ZYLMOShape_ALL(M) ZYLMOSketchBasedShape_OPS(M, ZYLMOSketchBasedShape)
ZYLScriptInterface(ZYLMOSketchBasedShape, ZYLMOShape, ZYLMOSketchBasedShape_OPS);

// The limit of a prism or hole: mode 0-5, the length of a dimension limit,
// the element of an up-to-plane or up-to-surface limit.
#define ZYLMOLimit_OPS(M, L)                                                          \
  M(L, 1, get_LimitMode, (int32_t * oMode), (oMode))                                  \
  M(L, 2, put_LimitMode, (int32_t iMode), (iMode))                                    \
  M(L, 3, get_Dimension, (ZYLMOLength * *oLength), (oLength))                         \
  M(L, 4, get_LimitingElement, (ZYLMOReference * *oElement), (oElement))              \
  M(L, 5, put_LimitingElement, (ZYLMOReference * iElement), (iElement))
#define ZYLMOLimit_ALL(M) ZYLMOBase_ALL(M) ZYLMOLimit_OPS(M, ZYLMOLimit)
ZYLScriptInterface(ZYLMOLimit, ZYLMOBase, ZYLMOLimit_OPS);

#define ZYLMOPrism_OPS(M, L)                                                          \
  M(L, 1, get_DirectionType, (int32_t * oType), (oType))                              \
  M(L, 2, put_DirectionType, (int32_t iType), (iType))                                \
  M(L, 3, get_DirectionOrientation, (int32_t * oOrientation), (oOrientation))         \
  M(L, 4, put_DirectionOrientation, (int32_t iOrientation), (iOrientation))           \
  M(L, 5, get_IsSymmetric, (ZYLBoolean * oSymmetric), (oSymmetric))                   \
  M(L, 6, put_IsSymmetric, (ZYLBoolean iSymmetric), (iSymmetric))                     \
  M(L, 7, get_FirstLimit, (ZYLMOLimit * *oLimit), (oLimit))                           \
  M(L, 8, get_SecondLimit, (ZYLMOLimit * *oLimit), (oLimit))                          \
  M(L, 9, GetDirection, (SAFEARRAY * ioDirection), (ioDirection))                     \
  M(L, 10, SetDirection, (ZYLMOReference * iElement), (iElement))                     \
  M(L, 11, ReverseInnerSide, (), ())
#define ZYLMOPrism_ALL(M) ZYLMOSketchBasedShape_ALL(M) ZYLMOPrism_OPS(M, ZYLMOPrism)
ZYLScriptInterface(ZYLMOPrism, ZYLMOSketchBasedShape, ZYLMOPrism_OPS);

#define ZYLMOPad_OPS(M, L)
#define ZYLMOPad_ALL(M) ZYLMOPrism_ALL(M)
ZYLScriptInterface(ZYLMOPad, ZYLMOPrism, ZYLMOPad_OPS);
#define ZYLMOPocket_OPS(M, L)
#define ZYLMOPocket_ALL(M) ZYLMOPrism_ALL(M)
ZYLScriptInterface(ZYLMOPocket, ZYLMOPrism, ZYLMOPocket_OPS);

// Revolutions, sweeps, stiffeners and holes: their operations are listed
// with their objects.
// The first angle is the feature's end angle, the second its start.
#define ZYLMORevolution_OPS(M, L)                                  \
  M(L, 1, get_FirstAngle, (ZYLMOAngle * *oAngle), (oAngle))        \
  M(L, 2, get_SecondAngle, (ZYLMOAngle * *oAngle), (oAngle))
#define ZYLMORevolution_ALL(M) ZYLMOSketchBasedShape_ALL(M) ZYLMORevolution_OPS(M, ZYLMORevolution)
ZYLScriptInterface(ZYLMORevolution, ZYLMOSketchBasedShape, ZYLMORevolution_OPS);
#define ZYLMOShaft_OPS(M, L)
#define ZYLMOShaft_ALL(M) ZYLMORevolution_ALL(M)
ZYLScriptInterface(ZYLMOShaft, ZYLMORevolution, ZYLMOShaft_OPS);
#define ZYLMOGroove_OPS(M, L)
#define ZYLMOGroove_ALL(M) ZYLMORevolution_ALL(M)
ZYLScriptInterface(ZYLMOGroove, ZYLMORevolution, ZYLMOGroove_OPS);

// The centre curve crosses as the sketch it wraps.
#define ZYLMOSweep_OPS(M, L) M(L, 1, get_CenterCurve, (ZYLMOSketch * *oCurve), (oCurve))
#define ZYLMOSweep_ALL(M) ZYLMOSketchBasedShape_ALL(M) ZYLMOSweep_OPS(M, ZYLMOSweep)
ZYLScriptInterface(ZYLMOSweep, ZYLMOSketchBasedShape, ZYLMOSweep_OPS);
#define ZYLMORib_OPS(M, L)
#define ZYLMORib_ALL(M) ZYLMOSweep_ALL(M)
ZYLScriptInterface(ZYLMORib, ZYLMOSweep, ZYLMORib_OPS);
#define ZYLMOSlot_OPS(M, L)
#define ZYLMOSlot_ALL(M) ZYLMOSweep_ALL(M)
ZYLScriptInterface(ZYLMOSlot, ZYLMOSweep, ZYLMOSlot_OPS);

// The symmetry's setter is spelled with a capital P.
#define ZYLMOStiffener_OPS(M, L)                                    \
  M(L, 1, get_Thickness, (ZYLMOLength * *oThickness), (oThickness)) \
  M(L, 2, get_IsSymmetric, (ZYLBoolean * oSymmetric), (oSymmetric)) \
  M(L, 3, Put_IsSymmetric, (ZYLBoolean iSymmetric), (iSymmetric))   \
  M(L, 4, ReverseDepth, (), ())                                     \
  M(L, 5, ReverseThickness, (), ())
#define ZYLMOStiffener_ALL(M) ZYLMOSketchBasedShape_ALL(M) ZYLMOStiffener_OPS(M, ZYLMOStiffener)
ZYLScriptInterface(ZYLMOStiffener, ZYLMOSketchBasedShape, ZYLMOStiffener_OPS);

// Codes: type 0 simple .. 4 counterdrilled; anchor 0 extremity, 1 middle;
// bottom 0 flat, 1 V-shaped; threading 0 threaded, 1 not.
#define ZYLMOHole_OPS(M, L)                                                       \
  M(L, 1, get_Type, (int32_t * oType), (oType))                                   \
  M(L, 2, put_Type, (int32_t iType), (iType))                                     \
  M(L, 3, get_Diameter, (ZYLMOLength * *oDiameter), (oDiameter))                  \
  M(L, 4, get_HeadDiameter, (ZYLMOLength * *oDiameter), (oDiameter))              \
  M(L, 5, get_HeadDepth, (ZYLMOLength * *oDepth), (oDepth))                       \
  M(L, 6, get_HeadAngle, (ZYLMOAngle * *oAngle), (oAngle))                        \
  M(L, 7, get_AnchorMode, (int32_t * oMode), (oMode))                             \
  M(L, 8, put_AnchorMode, (int32_t iMode), (iMode))                               \
  M(L, 9, get_BottomType, (int32_t * oType), (oType))                             \
  M(L, 10, put_BottomType, (int32_t iType), (iType))                              \
  M(L, 11, get_BottomAngle, (ZYLMOAngle * *oAngle), (oAngle))                     \
  M(L, 12, get_BottomLimit, (ZYLMOLimit * *oLimit), (oLimit))                     \
  M(L, 13, get_ThreadingMode, (int32_t * oMode), (oMode))                         \
  M(L, 14, put_ThreadingMode, (int32_t iMode), (iMode))                           \
  M(L, 15, get_ThreadSide, (int32_t * oSide), (oSide))                            \
  M(L, 16, get_ThreadDepth, (ZYLMOLength * *oDepth), (oDepth))                    \
  M(L, 17, get_ThreadDiameter, (ZYLMOLength * *oDiameter), (oDiameter))           \
  M(L, 18, get_Pitch, (ZYLMOLength * *oPitch), (oPitch))                          \
  M(L, 19, Reverse, (), ())                                                       \
  M(L, 20, GetOrigin, (SAFEARRAY * ioOrigin), (ioOrigin))                         \
  M(L, 21, SetOrigin, (double iX, double iY, double iZ), (iX, iY, iZ))            \
  M(L, 22, GetDirection, (SAFEARRAY * ioDirection), (ioDirection))                \
  M(L, 23, SetDirection, (ZYLMOReference * iElement), (iElement))
#define ZYLMOHole_ALL(M) ZYLMOSketchBasedShape_ALL(M) ZYLMOHole_OPS(M, ZYLMOHole)
ZYLScriptInterface(ZYLMOHole, ZYLMOSketchBasedShape, ZYLMOHole_OPS);

#endif

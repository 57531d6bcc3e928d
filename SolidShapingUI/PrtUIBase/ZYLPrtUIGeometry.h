// Small geometric helpers of the commands' handles: single-precision copies
// of points and vectors for the representations, and the point of a face at
// the middle of its parameter box (0 when the face has no surface or box).
//
// And what the commands' plane picks ask of an element: ZYLPrtPlaneOf, the
// plane it stands for (a plane itself, or a feature whose geometry is a
// plane; null otherwise). The face a plane feature stands for is the
// limits' own answer (ZYLPrtPlaneFeatureFace, ZYLPrtSimpleLimitExt.h).
// ZYLPrtLineOf answers the same for a line.
#ifndef ZYLPrtUIGeometry_h
#define ZYLPrtUIGeometry_h

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"
#include "ZYLISpecObject.h"

class ZYLFace;
class ZYLLine;
class ZYLPlane;

ZYLMathPointf ZYLPrtFloats(const ZYLMathPoint& iPoint);
ZYLMathVectorf ZYLPrtFloats(const ZYLMathVector& iVector);
int ZYLPrtFaceMiddle(ZYLFace* iFace, ZYLSurParam& oParam, ZYLMathPoint& oPoint);
ZYLPlane* ZYLPrtPlaneOf(ZYLBaseUnknown* iElement);
ZYLLine* ZYLPrtLineOf(ZYLBaseUnknown* iElement);

#endif

// Small geometric helpers of the commands' handles: single-precision copies
// of points and vectors for the representations, and the point of a face at
// the middle of its parameter box (0 when the face has no surface or box).
//
// And what the commands' plane picks ask of an element: ZYLPrtPlaneOf, the
// plane it stands for (a plane itself, or a feature whose geometry is a
// plane; null otherwise); ZYLPrtPlaneFeatureFace, for a plane feature whose
// result's first face is finite (not the infinite face of a plain plane),
// the first of its surface references (ZYLIMfGeometryAccess) answering
// ZYLIRSur, and with iPlaneOnly also carried by a plane, featurized alone:
// the element such a feature stands for; empty when its first face is
// infinite, it has no result, or no reference fits.
#ifndef ZYLPrtUIGeometry_h
#define ZYLPrtUIGeometry_h

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"
#include "ZYLISpecObject.h"

class ZYLFace;
class ZYLPlane;

ZYLMathPointf ZYLPrtFloats(const ZYLMathPoint& iPoint);
ZYLMathVectorf ZYLPrtFloats(const ZYLMathVector& iVector);
int ZYLPrtFaceMiddle(ZYLFace* iFace, ZYLSurParam& oParam, ZYLMathPoint& oPoint);
ZYLPlane* ZYLPrtPlaneOf(ZYLBaseUnknown* iElement);
ZYLISpecObject_var ZYLPrtPlaneFeatureFace(const ZYLISpecObject_var& iPlaneFeature, bool iPlaneOnly);

#endif

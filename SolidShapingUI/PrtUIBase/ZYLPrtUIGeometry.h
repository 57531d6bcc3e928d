// Small geometric helpers of the commands' handles: single-precision copies
// of points and vectors for the representations, and the point of a face at
// the middle of its parameter box (0 when the face has no surface or box).
#ifndef ZYLPrtUIGeometry_h
#define ZYLPrtUIGeometry_h

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"

class ZYLFace;

ZYLMathPointf ZYLPrtFloats(const ZYLMathPoint& iPoint);
ZYLMathVectorf ZYLPrtFloats(const ZYLMathVector& iVector);
int ZYLPrtFaceMiddle(ZYLFace* iFace, ZYLSurParam& oParam, ZYLMathPoint& oPoint);

#endif

// The snap of a 3D point into a sketch: the point projected on the sketch's
// plane along the plane's normal, in the sketch's coordinates (the origin
// and the H and V directions of its absolute axis). There is no grid: the
// point is not rounded. S_OK with oPoint filled; E_FAIL, oPoint untouched,
// when the sketch is null or its axis is degenerate (H or V null or
// parallel).
#ifndef DYS_SnapPoint_h
#define DYS_SnapPoint_h

#include "ZYLMathVector.h"
#include "ZYLSketchFeature.h"

HRESULT DYS_SnapPoint(ZYLISketch* iSketch, const ZYLMathPoint& iPoint, ZYLMathPoint2D& oPoint);

#endif

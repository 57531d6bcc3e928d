// Reflect curves: the curves of a surface along which its normal makes a
// given angle with a direction (the lines a draft pivots on when the faces
// keep their reflection).
//
// Solved exactly on the surfaces whose normal is constant along one
// parameter: on a cylinder or a cone the normal depends on U only, so the
// curves are the rulings (iso-V lines) at the roots of n(u).p = cos(angle)
// within the U range of the limits, each a line from the low to the high V
// limit. A plane has a constant normal and gives no curve (the whole plane,
// or nothing); every other surface gives none.
//
// Roots are bracketed on 720 steps of the U range and refined by bisection
// to 1e-14 of the range; a root where the function only touches zero
// without changing sign is not found.
//
// Ownership: the lines are created in the factory; oCurves receives them
// (appended) and the caller removes them from the factory when done.
// Failures: none raised; 0 curves for a null factory or surface, a null
// direction, or limits unbounded in V.
#ifndef ZYLReflectCurve_h
#define ZYLReflectCurve_h

#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLSurface;

// iAngle in radians between the (unit) surface normal and the direction.
// Answers the number of curves appended.
int CreateReflectCurve(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                       const ZYLMathVector& iDirection, double iAngle, std::vector<ZYLCurve*>& oCurves);

#endif

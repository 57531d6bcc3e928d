// The curve tools of the imports: the wire check of created curves, the
// closing of "holes" of previous-generation B-splines (an interior knot of
// multiplicity degree + 1, where the poles on both sides are two separate
// poles: they become their mid-point and the multiplicity drops by one),
// and the selection of the knots where a B-spline is not smooth enough.
//
// Arrays are the caller's, sized as each function says; counts are ints.
// Failures: a ZYLError raised inside is raised again with this module's
// position; nothing else is reported.
#ifndef ZYLPartCurveTools_h
#define ZYLPartCurveTools_h

#include "ZYLBaseUnknown.h"

class ZYLCurve;

// Keeps, in list order, the curves of entries 1..n longer than the
// tolerance (into oCurves, room for n; their count into oKept) and answers 1
// when each kept curve starts within the tolerance of the end of the kept
// curve before it, else 0 (every gap is traced). Nothing is reordered.
int CheckCurvesForWire(ZYLListValZYLBaseUnknown_var** iList, int iCount, double iTolerance, ZYLCurve** oCurves,
                       int* oKept);

// Closes the holes of a curve: iDegree, iKnots distinct knots with their
// multiplicities (in/out), ioPoles poles (x, y, z each, in/out, their count
// in/out), weights (in/out, read when iRational). Answers 1 when a hole was
// closed. iFurther is not read.
int CloseCurveHoles(int iDegree, int iKnots, int* ioPoles, double* ioPoleValues, int iFurther, int* ioMults,
                    int iRational, double* ioWeights);

// The same on a grid of poles (pole (u, v) at u + nU v), U first, then V.
int CloseSurfaceHoles(int iDegreeU, int iDegreeV, int iKnotsU, int iKnotsV, int* ioPolesU, int* ioPolesV,
                      double* ioPoleValues, int iFurtherU, int* ioMultsU, int iFurtherV, int* ioMultsV, int iRational,
                      double* ioWeights);

// The interior knots i = 1 .. count - 2 where the curve is less smooth than
// iOrder: with iFlat 0, iValues are multiplicities and iKnots the distinct
// values (degree - m < order); with iFlat non-zero, iValues[i] is the last
// position of knot i in the flat array iKnots (the multiplicity is
// iValues[i] - iValues[i - 1]). Fills oIndices and oKnots (room for count -
// 2) and oFound.
void FindC2Breaks(int iFlat, int iOrder, int iDegree, int iCount, const int* iValues, const double* iKnots,
                  int* oFound, int* oIndices, double* oKnots);

#endif

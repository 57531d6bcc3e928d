// A smooth planar curve followed by circular arcs and straight pieces
// within a tolerance.
//
// Role: an outline that is neither straight nor circular (an ellipse seen
// aslant, the curve a slanted torus's tube sweeps seen along a direction)
// becomes a contour of arcs and lines, which the prism makes, the booleans
// intersect and the converters carry exactly; the chain itself stays
// within the tolerance of the curve.
// Layout: the interval is halved until the circle through a piece's ends
// and middle (or its chord, for a piece that barely turns) holds each of
// its samples within the tolerance; a piece never turns more than a
// quarter turn.
// Lifetime: plain values; the corners hold no cells.
// Failures: a curve not followed within ZYLTopArcChainDepth halvings (not
// smooth, or not in the plane) raises ZYLTopOpIntError "NotSupported" (iName
// names the operator).
#ifndef ZYLTopArcChain_h
#define ZYLTopArcChain_h

#include <functional>

#include "ZYLMathVector.h"
#include "ZYLTopProfile.h"

// Halvings of the interval before the fit gives up.
constexpr int ZYLTopArcChainDepth = 24;

// Appends to ioContour the corners of the chain along iCurve from iFrom to
// iTo (either order): one corner per piece, at its start, an arc
// anticlockwise about its axis (+-iNormal, the unit normal of the curve's
// plane) or a line; the last piece ends at iCurve(iTo), the next corner's
// point.
void ZYLTopArcChain(const std::function<ZYLMathPoint(double)>& iCurve, double iFrom, double iTo,
                    const ZYLMathVector& iNormal, double iTolerance, const char* iName,
                    ZYLTopProfile::Contour& ioContour);

// The circle through three points: false when they lie (within a relative
// 1e-12) on one line.
bool ZYLTopCircleThrough(const ZYLMathPoint& iA, const ZYLMathPoint& iB, const ZYLMathPoint& iC,
                         ZYLMathPoint& oCentre, double& oRadius);

#endif

// The general slice of the operators (ours): pairs the closed forms do not
// solve, through the intersection algorithms of Open CASCADE, used only in
// ZYLGeoOpGeneral.cpp. Nothing leaves without its check.
//
// ZYLGeoOpGeneralSurSur intersects two surfaces (planes, cylinders, cones,
// spheres, tori, NURBS surfaces, tabulated cylinders over the curves
// handed over, offsets of those) within their limits. Each intersection
// curve is sampled along its own parameter, each sample brought onto both
// surfaces (the algorithm's own p-curves stray from its 3D curve), and the
// two p-curves are made as p-nurbs interpolating the samples in this
// system's parameters; a curve is kept only when both p-curves' images lie
// within a hundredth of the resolution of the intersection point in their
// plane across the curve (of each other where the surfaces touch) at the
// samples and between them, each sample refined within a tenth of the 3D
// curve's length (at least the resolution) of it (the sampling
// is refined up to ZYLGeoOpGeneralMaxSamples, towards a thousandth of the
// resolution while each finer sampling at least halves the error; the
// last fit within the hundredth is kept where it stops gaining). Isolated points are
// kept when they lie on both surfaces within the resolution.
// It answers false when a surface cannot be handed over, when the
// algorithm fails, or when any result fails its check; the p-curves of the
// curves made before are then removed again.
#ifndef ZYLGeoOpGeneral_h
#define ZYLGeoOpGeneral_h

#include <functional>
#include <utility>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLSurface;

constexpr int ZYLGeoOpGeneralMinSamples = 17;
constexpr int ZYLGeoOpGeneralMaxSamples = 1025;

struct ZYLGeoOpGeneralCurve {
  ZYLPCurve* pcurve[2];  // one per surface, along the same parameter
  double low, high;      // that parameter's range
};

bool ZYLGeoOpGeneralSurSur(ZYLGeoFactory& factory, ZYLSurface* s1, const ZYLSurLimits& l1, ZYLSurface* s2,
                           const ZYLSurLimits& l2, double resolution, std::vector<ZYLGeoOpGeneralCurve>& curves,
                           std::vector<std::pair<ZYLSurParam, ZYLSurParam>>& points);

// ZYLGeoOpGeneralFit makes the two p-curves of an intersection curve known
// through its points (the general slice's curves, and sections found in
// closed form on one surface): at(t, uv) gives the couple of parameters at
// t in [low, high], (uv[0], uv[1]) on s1 and (uv[2], uv[3]) on s2. The
// samples are interpolated and checked as above (the sampling refined up
// to ZYLGeoOpGeneralMaxSamples); false, nothing
// made, when the check fails at the finest or the interpolation fails.
bool ZYLGeoOpGeneralFit(ZYLGeoFactory& factory, ZYLSurface* s1, ZYLSurface* s2, double low, double high,
                        const std::function<void(double, double[4])>& at, double resolution,
                        ZYLGeoOpGeneralCurve& curve);

// ZYLGeoOpGeneralCrvSur intersects a curve of space (line, circle, ellipse,
// NURBS curve) between limits with a surface within limits: the crossing
// points with the curve's parameter and the surface's, each checked within
// the resolution. False when a kind cannot be handed over, when the
// algorithm fails, when the curve lies along the surface somewhere (parts
// are not answered here) or when a point fails its check.
struct ZYLGeoOpGeneralPoint {
  double t;
  ZYLSurParam uv;
};
bool ZYLGeoOpGeneralCrvSur(const ZYLCurve* curve, const ZYLCrvLimits& limits, const ZYLSurface* surface,
                           const ZYLSurLimits& surLimits, double resolution, std::vector<ZYLGeoOpGeneralPoint>& points);
// The same for a line p + t d or a circle p + r (cos t x + sin t y) (x, y
// unit and orthogonal) over [low, high] of t: the analytic form of a
// component curve that Open CASCADE cannot take as it is (a p-curve).
struct ZYLGeoOpGeneralConic {
  bool circle = false;
  ZYLMathPoint p;
  ZYLMathVector d, x, y;
  double r = 0;
};
bool ZYLGeoOpGeneralConicSur(const ZYLGeoOpGeneralConic& conic, double low, double high, const ZYLSurface* surface,
                             const ZYLSurLimits& surLimits, double resolution,
                             std::vector<ZYLGeoOpGeneralPoint>& points);

// ZYLGeoOpGeneralPCrvPCrv intersects two p-curves of one surface in its
// parameter plane (p-lines, p-circles, p-nurbs; the second moved by
// (du, dv)), within their limits and the parameter tolerance tol: the
// parameter couples of the crossing points, and the common parts (start
// and end couples, and ZYLGeoOpGeneralMinSamples couples along, the
// second parameter of each found by projection). A common part is kept
// only when every sample of the first curve lies within tol of the second
// and the second parameter runs one way along it. A stretch the curves
// stay within tol of each other over while their directions part (beyond
// the angle tolerance at its middle or at either end: they cross or touch
// there) is one point, where they meet or come nearest; a crossing point
// found on that stretch is the same one. A curve whose limits are
// one parameter is a point: its couple is where it lies within tol of the
// other curve (the nearest of evenly spread samples, then projection),
// none elsewhere. False when a kind cannot be handed over, when the algorithm fails, when a common part is
// unbounded or fails its check, or when a point is farther than tol from
// either curve.
struct ZYLGeoOpGeneralCouple {
  double t1, t2;
};
struct ZYLGeoOpGeneralCommon {
  std::vector<ZYLGeoOpGeneralCouple> samples;  // from start to end, by increasing t1
};
bool ZYLGeoOpGeneralPCrvPCrv(const ZYLPCurve* c1, const ZYLCrvLimits& l1, const ZYLPCurve* c2,
                             const ZYLCrvLimits& l2, double du, double dv, double tol,
                             std::vector<ZYLGeoOpGeneralCouple>& couples, std::vector<ZYLGeoOpGeneralCommon>& commons);

// ZYLGeoOpGeneralInclusionSur / ...Crv: the parameters of a surface
// (within limits) or of a curve of space (within limits) at which it passes
// within tol of a point, from the extrema of the distance (each checked).
// False when a kind cannot be handed over or the algorithm fails.
bool ZYLGeoOpGeneralInclusionSur(const ZYLSurface* surface, const ZYLMathPoint& point, const ZYLSurLimits& limits,
                                 double tol, std::vector<ZYLSurParam>& params);
bool ZYLGeoOpGeneralInclusionCrv(const ZYLCurve* curve, const ZYLMathPoint& point, const ZYLCrvLimits& limits,
                                 double tol, std::vector<double>& params);
// The inclusions found (parameters of the curve's extrema within tol of
// the point) with the limits where the point is there too (extrema inside
// the range do not list the ends), in increasing order, one per parameter
// tolerance, appended to params.
void ZYLGeoOpGeneralKeepInclusions(const ZYLCurve* curve, const ZYLMathPoint& point, const ZYLCrvLimits& limits,
                                   double tol, std::vector<double> found, std::vector<double>& params);

#endif

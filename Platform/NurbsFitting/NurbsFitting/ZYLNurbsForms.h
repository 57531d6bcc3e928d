// The values the NURBS fitting library works on: one NURBS curve in space
// (ZYLNurbsCurveForm) and one NURBS surface (ZYLNurbsSurfaceForm), held as
// plain values (knot vectors, poles, weights; weights empty when not
// rational), and the exact operations on them (ZYLNurbsKernel), which the
// forms, the fitting operators and the homogenization share. The
// operations are computed by the geometric library behind this one and
// change the representation only: a segment, a reversal, an inserted knot
// or a raised degree describe the same points (within the arithmetic's
// rounding). Ranges are [first, last] of the knot vector less the degree
// at each end; results are clamped (end multiplicity degree + 1).
//
// Surface poles are stored row after row: pole (i, j), both 1-based, at
// (i - 1) * nv + j - 1, as in ZYLNurbsSurface.
//
// Failures: a form that is not valid (ZYLKnotVector::IsValid, pole count,
// positive weights) or a range outside the form's raises ZYLGeoOpInError
// "InvalidInput" naming the operation.
#ifndef ZYLNurbsForms_h
#define ZYLNurbsForms_h

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLKnotVector.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLSurface;

struct ZYLNurbsCurveForm {
  ZYLKnotVector knots;
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;

  int IsRational() const { return weights.empty() ? 0 : 1; }
  double Weight(size_t i) const { return weights.empty() ? 1.0 : weights[i]; }
  double First() const;
  double Last() const;
};

struct ZYLNurbsSurfaceForm {
  ZYLKnotVector knotsU, knotsV;
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;

  int IsRational() const { return weights.empty() ? 0 : 1; }
  int32_t CountU() const { return knotsU.GetNumberOfControlPoints(); }
  int32_t CountV() const { return knotsV.GetNumberOfControlPoints(); }
};

namespace ZYLNurbsKernel {

// 1 when the form is valid (knot vector, pole count, finite poles,
// positive weights).
int IsValid(const ZYLNurbsCurveForm& form);
int IsValid(const ZYLNurbsSurfaceForm& form);

// The point (and the first derivative when d1 is given) at t.
ZYLMathPoint Eval(const ZYLNurbsCurveForm& form, double t, ZYLMathVector* d1 = nullptr);
ZYLMathPoint Eval(const ZYLNurbsSurfaceForm& form, double u, double v);

// The piece over [a, b] (within the range), clamped.
ZYLNurbsCurveForm Segment(const ZYLNurbsCurveForm& form, double a, double b);
// The same points over the same range, run the other way.
ZYLNurbsCurveForm Reversed(const ZYLNurbsCurveForm& form);
// The form with the degree raised to degree (never lowered) and the given
// knots inserted up to the given multiplicities (a knot already present
// keeps the larger of the two multiplicities).
ZYLNurbsCurveForm Refined(const ZYLNurbsCurveForm& form, int32_t degree, const std::vector<double>& knots,
                          const std::vector<int32_t>& multiplicities);
// The knots mapped by the increasing affine map taking the range onto
// [a, b]; the poles kept (the points are the same, reached at the mapped
// parameters).
void MapRange(ZYLNurbsCurveForm& form, double a, double b);
// The arc length over [a, b] (Gauss-Legendre per span).
double Length(const ZYLNurbsCurveForm& form, double a, double b);

// The exact form of a line, circle, ellipse or NURBS curve over limits
// (an unclamped NURBS made clamped); 0 for the other kinds. Lines and
// NURBS keep the curve's parameter, circles and ellipses run over the same
// range in a rational parametrisation.
int ExactForm(const ZYLCurve* curve, const ZYLCrvLimits& limits, ZYLNurbsCurveForm& form);
// The same for plane, cylinder, cone, sphere, torus and NURBS surfaces over
// limits; 0 for the other kinds. Planes and NURBS keep the surface's
// parameters; the quadrics (QuadricForm) run over the same ranges, their
// angles in a rational parametrisation.
int ExactForm(const ZYLSurface* surface, const ZYLSurLimits& limits, ZYLNurbsSurfaceForm& form);
// The arc of the unit circle over [t0, t1] (at most one turn): rational
// quadratic, in spans of at most a quarter turn whose knots are the spans'
// end angles; poles as (x, y).
void UnitArc(double t0, double t1, ZYLKnotVector& knots, std::vector<std::pair<double, double>>& poles,
             std::vector<double>& weights);
// The exact form of a cylinder, cone, sphere or torus over [u0, u1] x
// [v0, v1] (at most one turn along u; a sphere within its poles, a torus
// at most one turn along v); 0 otherwise.
int QuadricForm(const ZYLSurface* surface, double u0, double u1, double v0, double v1, ZYLNurbsSurfaceForm& form);

// Surfaces: the piece over [u0, u1] x [v0, v1], clamped.
ZYLNurbsSurfaceForm Segment(const ZYLNurbsSurfaceForm& form, double u0, double u1, double v0, double v1);
// The pole lines along u (alongU, one curve per pole column j, poles
// (1..nu, j)) or along v (one per row), and the surface they make back.
std::vector<ZYLNurbsCurveForm> Lines(const ZYLNurbsSurfaceForm& form, bool alongU);
ZYLNurbsSurfaceForm FromLines(const std::vector<ZYLNurbsCurveForm>& lines, bool alongU, const ZYLKnotVector& across);

// The length of the iso-curve of a surface at fixed (v when alongU, else
// u) over [a, b].
double IsoLength(const ZYLNurbsSurfaceForm& form, bool alongU, double fixed, double a, double b);
// The knots that give each run of spans its arc length: runs are cut at
// the inner knots of multiplicity degree or more (where the pieces meet
// only in a point, so a change of speed on one side leaves the points
// unchanged); within a run every span keeps its share. length(a, b) is the
// arc length over [a, b]; a run of length 0 keeps its parameter length.
// The first knot stays.
std::vector<double> ArcLengthKnots(const ZYLKnotVector& knots, const std::function<double(double, double)>& length);

// The most spans a fitting makes along one direction.
constexpr int32_t MaxFittingSpans = 1000;
// A cubic C2 approximation of f over [a, b] keeping its parameter: spans
// split at their middle until the distance to f at 20 samples of every
// span is within tolerance. 0 (form unchanged) when maxSpans (at most
// MaxFittingSpans) are not enough or f gives a point that is not finite.
// Errors f raises pass through.
int FitCubic(const std::function<ZYLMathPoint(double)>& f, double a, double b, double tolerance, int32_t maxSpans,
             ZYLNurbsCurveForm& form);
// The same for a surface over [u0, u1] x [v0, v1] (bicubic, at 20 x 20
// samples per patch, maxSpans at most each way).
int FitBicubic(const std::function<ZYLMathPoint(double, double)>& f, const ZYLSurLimits& limits, double tolerance,
               int32_t maxSpans, ZYLNurbsSurfaceForm& form);

}  // namespace ZYLNurbsKernel

#endif

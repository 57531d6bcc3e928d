#include "ZYLTopProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEllipse.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLNurbsForms.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLSplineCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopArcChain.h"
#include "ZYLTopOpErrors.h"

namespace {

using Contour = ZYLTopProfile::Contour;

ZYLMathPoint ProfilePointOf(ZYLCXVertex* vertex) {
  ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint();
}

// Points along each arc besides its ends, for areas and containment.
constexpr int ProfileArcSamples = 16;
// Directions of a plane carrying circles must be unit and orthogonal.
constexpr double ProfileFrameTolerance = 1e-9;
// Angles this close are one.
constexpr double ProfileAngleTolerance = 1e-12;
// Points along an edge read as an elliptic arc, checked on it.
constexpr int ProfileEllipseSamples = 32;
// A curved surface's p-curve lying within this fraction of the resolution
// of a line or a circle is read as that line or circle; otherwise its
// cubic follows it that close.
constexpr double ProfileShapeFraction = 1e-3;
// Points along a curved surface's p-curve checked against its reading.
constexpr int ProfileShapeSamples = 64;

std::vector<ZYLMathPoint> PolylineOf(const Contour& contour) {
  std::vector<ZYLMathPoint> points;
  for (const auto& corner : contour) {
    points.push_back(corner.point);
    if (!corner.arc.is) continue;
    for (int i = 1; i < ProfileArcSamples; ++i)
      points.push_back(ZYLTopProfile::ArcPoint(corner, corner.arc.sweep * i / ProfileArcSamples));
  }
  return points;
}

// Twice the vector area of the contour (Newell on its polyline): its
// direction the normal about which the contour runs anticlockwise.
ZYLMathVector AreaVector(const Contour& contour) {
  const std::vector<ZYLMathPoint> points = PolylineOf(contour);
  ZYLMathVector sum(0, 0, 0);
  const ZYLMathPoint& o = points.front();
  for (size_t k = 1; k + 1 < points.size(); ++k) sum = sum + ((points[k] - o) ^ (points[k + 1] - o));
  return sum;
}

void ReverseContour(Contour& contour) {
  // Corner k keeps its vertex; the edge from it now is the one that ended
  // there, run the other way.
  std::vector<std::pair<ZYLCell*, ZYLTopProfile::Arc>> segments;
  for (const auto& corner : contour) segments.push_back({corner.edge, corner.arc});
  std::reverse(contour.begin(), contour.end());
  const size_t n = contour.size();
  for (size_t k = 0; k < n; ++k) {
    const auto& [edge, arc] = segments[(n - 1 - k + n - 1) % n];
    contour[k].edge = edge;
    contour[k].arc = arc;
    contour[k].arc.axis = arc.axis * -1.0;
    // An ellipse keeps its axis ^ minor turn: its angles change sign.
    contour[k].arc.minor = arc.minor * -1.0;
    if (arc.free) contour[k].arc.free = std::make_shared<const ZYLNurbsCurveForm>(ZYLNurbsKernel::Reversed(*arc.free));
  }
}

// The edge's curve neither straight nor circular (an ellipse, a NURBS or
// spline curve, a p-NURBS of a plane) as a free arc running from a to b: its
// exact form over the edge's parameters, turned the way the contour runs
// it (iBackwards: from its end vertex); false for another kind.
bool FreeArc(ZYLCXEdge* edge, ZYLEdgeCurve* edgeCurve, ZYLCurve* curve, bool backwards, const ZYLMathPoint& a,
             const ZYLMathPoint& b, double resolution, const char* name, ZYLTopProfile::Arc& arc) {
  ZYLCrvParam e0, e1, c0, c1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  if (!edgeCurve->GetParamOnCurve(e0, curve, c0) || !edgeCurve->GetParamOnCurve(e1, curve, c1)) return false;
  const double t0 = c0.GetParam(), t1 = c1.GetParam();
  if (!(std::fabs(t1 - t0) > 0)) ZYLTopOpBadInput(name, "a profile edge of no length");
  const ZYLCrvLimits limits(std::min(t0, t1), std::max(t0, t1));
  ZYLNurbsCurveForm form;
  if (auto* pnurbs = dynamic_cast<ZYLPNurbs*>(curve)) {
    // A plane's parameters map to space affinely: the poles mapped keep
    // the points and their parameters.
    auto* plane = dynamic_cast<ZYLPlane*>(pnurbs->GetSurface());
    if (!plane) return false;
    ZYLNurbsCurveForm whole;
    whole.knots = pnurbs->GetKnotVector();
    for (int32_t i = 1; i <= pnurbs->GetNumberOfControlPoints(); ++i) {
      const ZYLMathPoint2D pole = pnurbs->GetControlPoint(i);
      whole.poles.push_back(plane->EvalPoint(ZYLSurParam(pole.GetX(), pole.GetY())));
      if (pnurbs->IsRational()) whole.weights.push_back(pnurbs->GetWeight(i));
    }
    if (limits.GetLow() < whole.First() || limits.GetHigh() > whole.Last())
      ZYLTopOpBadInput(name, "a profile edge beyond its curve's range");
    form = ZYLNurbsKernel::Segment(whole, limits.GetLow(), limits.GetHigh());
  } else if (dynamic_cast<ZYLEllipse*>(curve) || dynamic_cast<ZYLNurbsCurve*>(curve) ||
             dynamic_cast<ZYLSplineCurve*>(curve)) {
    if (!ZYLNurbsKernel::ExactForm(curve, limits, form)) ZYLTopOpBadInput(name, "a profile edge beyond its curve's range");
  } else {
    return false;
  }
  if ((t1 < t0) != backwards) form = ZYLNurbsKernel::Reversed(form);
  // The form's ends are the edge's vertices.
  if (ZYLNurbsKernel::Eval(form, form.First()).DistanceTo(a) > resolution ||
      ZYLNurbsKernel::Eval(form, form.Last()).DistanceTo(b) > resolution)
    ZYLTopOpBadInput(name, "a profile edge whose curve misses its vertices");
  arc.is = true;
  arc.sweep = form.Last() - form.First();
  arc.free = std::make_shared<const ZYLNurbsCurveForm>(std::move(form));
  return true;
}

// A p-circle of a plane whose directions U and V are not orthonormal:
// centre + r U cos t + r V sin t. Orthogonal and of one length, a circle
// of radius r |U| (its frame U, V made unit: x, y; true); otherwise, when
// free arcs are asked, the ellipse as a free arc, the unit arc's poles
// mapped so, turned the way the contour runs it (true); false else.
bool AffineCircle(ZYLPCircle* pcircle, ZYLPlane* plane, double t0, double t1, bool free, ZYLTopProfile::Arc& arc,
                  ZYLMathVector& x, ZYLMathVector& y) {
  const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
  const double length = u.Norm();
  if (std::fabs(v.Norm() - length) <= ProfileFrameTolerance * length && std::fabs(u * v) <= ProfileFrameTolerance * length * length) {
    arc.radius = pcircle->GetRadius() * length;
    x = u / length, y = v / v.Norm();
    return true;
  }
  if (!free) return false;
  auto form = std::make_shared<ZYLNurbsCurveForm>();
  std::vector<std::pair<double, double>> unit;
  ZYLNurbsKernel::UnitArc(std::min(t0, t1), std::max(t0, t1), form->knots, unit, form->weights);
  const double r = pcircle->GetRadius();
  for (const auto& [cx, cy] : unit) form->poles.push_back(arc.centre + u * (r * cx) + v * (r * cy));
  std::shared_ptr<const ZYLNurbsCurveForm> turned = form;
  if (t1 < t0) turned = std::make_shared<const ZYLNurbsCurveForm>(ZYLNurbsKernel::Reversed(*form));
  arc = ZYLTopProfile::Arc();
  arc.is = true;
  arc.sweep = std::fabs(t1 - t0);
  arc.free = std::move(turned);
  return true;
}

// The highest degree a p-curve of a NURBS surface is composed to.
constexpr int32_t ProfileComposedDegree = 25;
// Samples per span where the p-curve is searched for crossings of the
// surface's knot lines, and per piece where the composed form is checked.
constexpr int ProfileComposedSamples = 32;
constexpr int ProfileComposedHalvings = 60;

// The values of the Bernstein polynomials of degree n at s.
std::vector<double> Bernstein(int n, double s) {
  std::vector<double> b(static_cast<size_t>(n) + 1, 0.0);
  b[0] = 1;
  for (int k = 1; k <= n; ++k) {
    double saved = 0;
    for (int j = 0; j < k; ++j) {
      const double t = b[static_cast<size_t>(j)];
      b[static_cast<size_t>(j)] = saved + (1 - s) * t;
      saved = s * t;
    }
    b[static_cast<size_t>(k)] = saved;
  }
  return b;
}

// Solves m x = r in place (m square, row after row; r one row of four
// values per unknown) by elimination with partial pivoting; false when m
// is singular.
bool SolveRows(std::vector<std::vector<double>>& m, std::vector<std::array<double, 4>>& r) {
  const size_t n = m.size();
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    for (size_t i = c + 1; i < n; ++i)
      if (std::fabs(m[i][c]) > std::fabs(m[pivot][c])) pivot = i;
    if (!(std::fabs(m[pivot][c]) > 0)) return false;
    std::swap(m[c], m[pivot]);
    std::swap(r[c], r[pivot]);
    for (size_t i = c + 1; i < n; ++i) {
      const double f = m[i][c] / m[c][c];
      for (size_t j = c; j < n; ++j) m[i][j] -= f * m[c][j];
      for (size_t k = 0; k < 4; ++k) r[i][k] -= f * r[c][k];
    }
  }
  for (size_t c = n; c-- > 0;) {
    for (size_t j = c + 1; j < n; ++j)
      for (size_t k = 0; k < 4; ++k) r[c][k] -= m[c][j] * r[j][k];
    for (size_t k = 0; k < 4; ++k) r[c][k] /= m[c][c];
  }
  return true;
}

// The weights of a form as a form of their own (poles (w, 0, 0), not
// rational): its value at t is the form's denominator there.
ZYLNurbsCurveForm WeightForm(const ZYLNurbsCurveForm& form) {
  ZYLNurbsCurveForm weights;
  weights.knots = form.knots;
  for (size_t i = 0; i < form.poles.size(); ++i) weights.poles.emplace_back(form.Weight(i), 0, 0);
  return weights;
}

// A p-line or p-NURBS of a NURBS surface over [t0, t1] composed exactly:
// on each piece between the p-curve's knots and its crossings of the
// surface's knot lines the point is a ratio of polynomials of degree q
// (du + dv) (q the p-curve's degree, du, dv the surface's), whose Bezier
// coefficients the values at Chebyshev points give; the pieces joined at
// their ends. False for another p-curve or surface, a degree above
// ProfileComposedDegree, weights that would not stay positive, or a form
// off the curve by more than iTolerance at its checks.
bool ComposedForm(ZYLCurve* iCurve, double t0, double t1, double iTolerance, ZYLNurbsCurveForm& oForm) {
  auto* pcurve = dynamic_cast<ZYLPCurve*>(iCurve);
  auto* surface = pcurve ? dynamic_cast<ZYLNurbsSurface*>(pcurve->GetSurface()) : nullptr;
  if (!surface || t0 == t1) return false;
  const double lo = std::min(t0, t1), hi = std::max(t0, t1);
  // The p-curve as a form of points (u, v, 0).
  ZYLNurbsCurveForm flat;
  if (auto* line = dynamic_cast<ZYLPLine*>(pcurve)) {
    double u = 0, v = 0, du = 0, dv = 0;
    line->GetOrigin(u, v);
    line->GetDirection(du, dv);
    flat.knots = ZYLKnotVector(1, {lo, hi}, {2, 2});
    flat.poles = {ZYLMathPoint(u + du * lo, v + dv * lo, 0), ZYLMathPoint(u + du * hi, v + dv * hi, 0)};
  } else if (auto* pnurbs = dynamic_cast<ZYLPNurbs*>(pcurve)) {
    ZYLNurbsCurveForm whole;
    whole.knots = pnurbs->GetKnotVector();
    for (int32_t i = 1; i <= pnurbs->GetNumberOfControlPoints(); ++i) {
      const ZYLMathPoint2D pole = pnurbs->GetControlPoint(i);
      whole.poles.emplace_back(pole.GetX(), pole.GetY(), 0);
      if (pnurbs->IsRational()) whole.weights.push_back(pnurbs->GetWeight(i));
    }
    if (lo < whole.First() || hi > whole.Last()) return false;
    flat = ZYLNurbsKernel::Segment(whole, lo, hi);
  } else {
    return false;
  }
  ZYLNurbsSurfaceForm sheet;
  if (!ZYLNurbsKernel::ExactForm(surface, ZYLSurLimits(), sheet)) return false;
  const int32_t q = flat.knots.GetDegree(), du = sheet.knotsU.GetDegree(), dv = sheet.knotsV.GetDegree();
  const int32_t degree = q * (du + dv);
  if (degree < 1 || degree > ProfileComposedDegree) return false;
  const bool rational = flat.IsRational() || sheet.IsRational();
  const ZYLNurbsCurveForm flatWeights = WeightForm(flat);
  ZYLNurbsSurfaceForm sheetWeights;
  sheetWeights.knotsU = sheet.knotsU, sheetWeights.knotsV = sheet.knotsV;
  for (size_t i = 0; i < sheet.poles.size(); ++i)
    sheetWeights.poles.emplace_back(sheet.IsRational() ? sheet.weights[i] : 1.0, 0, 0);
  // The homogeneous point at t: (point w, w), w = W(t)^(du + dv) w_S(u, v).
  const auto homogeneous = [&](double t) {
    const ZYLMathPoint uv = ZYLNurbsKernel::Eval(flat, t);
    const ZYLMathPoint p = ZYLNurbsKernel::Eval(sheet, uv.GetX(), uv.GetY());
    double w = 1;
    if (rational)
      w = std::pow(ZYLNurbsKernel::Eval(flatWeights, t).GetX(), du + dv) *
          ZYLNurbsKernel::Eval(sheetWeights, uv.GetX(), uv.GetY()).GetX();
    return std::array<double, 4>{p.GetX() * w, p.GetY() * w, p.GetZ() * w, w};
  };
  // The pieces' ends: the p-curve's knots and where u or v reaches an
  // inner knot of the surface.
  std::vector<double> breaks;
  for (double k : flat.knots.GetKnots())
    if (k >= lo && k <= hi) breaks.push_back(k);
  const auto inner = [](const ZYLKnotVector& knots) {
    const std::vector<double>& all = knots.GetKnots();
    return all.size() > 2 ? std::vector<double>(all.begin() + 1, all.end() - 1) : std::vector<double>();
  };
  const std::vector<double> spans = breaks;
  for (int coordinate = 0; coordinate < 2; ++coordinate)
    for (double line : inner(coordinate ? sheet.knotsV : sheet.knotsU)) {
      const auto offset = [&](double t) {
        const ZYLMathPoint uv = ZYLNurbsKernel::Eval(flat, t);
        return (coordinate ? uv.GetY() : uv.GetX()) - line;
      };
      for (size_t s = 0; s + 1 < spans.size(); ++s)
        for (int k = 0; k < ProfileComposedSamples; ++k) {
          double a = spans[s] + (spans[s + 1] - spans[s]) * k / ProfileComposedSamples;
          double b = spans[s] + (spans[s + 1] - spans[s]) * (k + 1) / ProfileComposedSamples;
          if ((offset(a) > 0) == (offset(b) > 0)) continue;
          const bool low = offset(a) > 0;
          for (int i = 0; i < ProfileComposedHalvings; ++i) {
            const double m = (a + b) / 2;
            ((offset(m) > 0) == low ? a : b) = m;
          }
          breaks.push_back((a + b) / 2);
        }
    }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end(),
                           [&](double x, double y) { return y - x <= 1e-12 * std::max(1.0, hi - lo); }),
               breaks.end());
  if (breaks.size() < 2) return false;
  // Each piece's Bezier coefficients from its values at Chebyshev points.
  std::vector<std::array<double, 4>> coefficients;
  for (size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    const double a = breaks[piece], b = breaks[piece + 1];
    std::vector<std::vector<double>> m;
    std::vector<std::array<double, 4>> r;
    for (int i = 0; i <= degree; ++i) {
      const double s = 0.5 - 0.5 * std::cos(ZYLPI * i / degree);
      m.push_back(Bernstein(degree, s));
      r.push_back(homogeneous(a + (b - a) * s));
    }
    if (!SolveRows(m, r)) return false;
    if (piece == 0) {
      coefficients.push_back(r[0]);
    } else {
      for (size_t k = 0; k < 4; ++k) coefficients.back()[k] = (coefficients.back()[k] + r[0][k]) / 2;
    }
    coefficients.insert(coefficients.end(), r.begin() + 1, r.end());
  }
  ZYLNurbsCurveForm form;
  std::vector<int32_t> multiplicities(breaks.size(), degree);
  multiplicities.front() = multiplicities.back() = degree + 1;
  form.knots = ZYLKnotVector(degree, breaks, multiplicities);
  for (const auto& c : coefficients) {
    if (!(c[3] > 0)) return false;
    form.poles.emplace_back(c[0] / c[3], c[1] / c[3], c[2] / c[3]);
    if (rational) form.weights.push_back(c[3]);
  }
  if (!ZYLNurbsKernel::IsValid(form)) return false;
  // Checked against the curve itself.
  for (size_t piece = 0; piece + 1 < breaks.size(); ++piece)
    for (int k = 0; k <= ProfileComposedSamples; ++k) {
      const double t = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * k / ProfileComposedSamples;
      if (ZYLNurbsKernel::Eval(form, t).DistanceTo(iCurve->Eval(ZYLCrvParam(t))) > iTolerance) return false;
    }
  oForm = t1 < t0 ? ZYLNurbsKernel::Reversed(form) : std::move(form);
  return true;
}

// The edge's p-curve of a surface other than a plane read by its points
// in space, from a to b as the contour runs it (backwards: from the
// edge's end vertex): a straight segment (arc.is unset) or the circular
// arc through its ends and middle when every sample lies within
// ProfileShapeFraction of the resolution of it (an iso-line of a surface
// of revolution is exactly one); otherwise, when free arcs are asked, a
// free arc: a p-line or p-NURBS of a NURBS surface composed exactly,
// another the cubic following the curve that close, its ends the
// vertices (true); false else. A curve missing its vertices, or one the
// cubic cannot follow, is an input error.
bool SurfaceArc(ZYLCXEdge* edge, ZYLEdgeCurve* edgeCurve, ZYLCurve* curve, bool backwards, const ZYLMathPoint& a,
                const ZYLMathPoint& b, double resolution, const char* name, bool free, ZYLTopProfile::Arc& arc) {
  ZYLCrvParam e0, e1, c0, c1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  if (!edgeCurve->GetParamOnCurve(e0, curve, c0) || !edgeCurve->GetParamOnCurve(e1, curve, c1))
    ZYLTopOpBadInput(name, "a profile edge whose curve misses its vertices");
  const double t0 = backwards ? c1.GetParam() : c0.GetParam(), t1 = backwards ? c0.GetParam() : c1.GetParam();
  const auto at = [&](double s) { return curve->Eval(ZYLCrvParam(t0 + (t1 - t0) * s)); };
  std::vector<ZYLMathPoint> points;
  for (int i = 0; i <= ProfileShapeSamples; ++i) points.push_back(at(static_cast<double>(i) / ProfileShapeSamples));
  if (points.front().DistanceTo(a) > resolution || points.back().DistanceTo(b) > resolution)
    ZYLTopOpBadInput(name, "a profile edge whose curve misses its vertices");
  const double tolerance = ProfileShapeFraction * resolution;
  const bool closed = a.DistanceTo(b) <= resolution;
  const ZYLMathVector chord = b - a;
  if (!closed && std::all_of(points.begin(), points.end(), [&](const ZYLMathPoint& p) {
        const double along = (p - a) * chord / (chord * chord);
        return ((p - a) ^ chord).Norm() / chord.Norm() <= tolerance && along > -tolerance && along < 1 + tolerance;
      })) {
    arc.is = false;
    return true;
  }
  constexpr int third = ProfileShapeSamples / 3;
  const ZYLMathPoint& p0 = points.front();
  const ZYLMathPoint& pm = closed ? points[third] : points[ProfileShapeSamples / 2];
  const ZYLMathPoint& p1 = closed ? points[2 * third] : points.back();
  ZYLMathPoint centre;
  double radius = 0;
  if (ZYLTopCircleThrough(p0, pm, p1, centre, radius)) {
    ZYLMathVector n = (pm - p0) ^ (p1 - pm);
    n = n / n.Norm();
    bool on = true;
    double total = 0;
    for (size_t i = 0; i < points.size() && on; ++i) {
      const ZYLMathVector w = points[i] - centre;
      on = std::fabs(w.Norm() - radius) <= tolerance && std::fabs(w * n) <= tolerance;
      if (i > 0) {
        const ZYLMathVector before = points[i - 1] - centre;
        total += std::atan2((before ^ w) * n, before * w);
      }
    }
    if (on && total > 0) {
      arc.is = true;
      arc.centre = centre, arc.radius = radius, arc.axis = n;
      arc.sweep = closed ? ZYL2PI : total;
      return true;
    }
  }
  if (!free) return false;
  // A p-curve of a NURBS surface composed exactly, else its cubic.
  ZYLNurbsCurveForm form;
  if (!ComposedForm(curve, t0, t1, tolerance, form) &&
      !ZYLNurbsKernel::FitCubic(at, 0, 1, tolerance, ZYLNurbsKernel::MaxFittingSpans, form))
    ZYLTopOpBadInput(name, "a profile edge on a surface whose curve no cubic follows");
  form.poles.front() = a, form.poles.back() = b;
  arc.is = true;
  arc.sweep = form.Last() - form.First();
  arc.free = std::make_shared<const ZYLNurbsCurveForm>(std::move(form));
  return true;
}

// The edge as the arc of the ellipse a plane cuts from a cylinder, the
// two surfaces of its p-curves, in the way the contour runs it (iBackwards:
// from its end vertex); false for another edge or points off that
// ellipse.
bool EllipticArc(ZYLCXEdge* edge, ZYLEdgeCurve* edgeCurve, bool backwards, double resolution, ZYLTopProfile::Arc& arc) {
  ZYLPlane* plane = nullptr;
  ZYLCylinder* cylinder = nullptr;
  const auto search = [&](const auto& self, const ZYLEdgeCurve* within) -> void {
    for (int i = 1; within && i <= within->GetNumberOfCurves(); ++i) {
      ZYLCurve* component = within->GetCurve(i);
      if (auto* nested = dynamic_cast<ZYLEdgeCurve*>(component)) {
        self(self, nested);
      } else if (auto* pcurve = dynamic_cast<ZYLPCurve*>(component)) {
        if (auto* p = dynamic_cast<ZYLPlane*>(pcurve->GetSurface()); p && !plane) plane = p;
        if (auto* c = dynamic_cast<ZYLCylinder*>(pcurve->GetSurface()); c && !cylinder) cylinder = c;
      }
    }
  };
  search(search, edgeCurve);
  if (!plane || !cylinder) return false;
  ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection(), a = cylinder->GetAxis();
  n = n / n.Norm(), a = a / a.Norm();
  const ZYLMathVector across = a ^ n;
  if (across.Norm() <= ProfileFrameTolerance) return false;  // a circle
  // The centre where the axis meets the plane; the minor axis across the
  // cylinder's axis, of its radius, the major one in the plane across it.
  const double r = cylinder->GetRadius();
  const ZYLMathPoint o = plane->EvalPointAt(0, 0);
  const ZYLMathPoint centre = cylinder->GetOrigin() + a * (((o - cylinder->GetOrigin()) * n) / (a * n));
  const ZYLMathVector m = across / across.Norm(), M = n ^ m;
  arc.is = arc.elliptic = true;
  arc.centre = centre;
  arc.major = M * (r / std::fabs(a * n)), arc.minor = m * r;
  arc.radius = arc.major.Norm();
  // Its points along the edge, each on both surfaces; their angles summed.
  ZYLCrvParam e0, e1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  double total = 0, previous = 0;
  for (int i = 0; i <= ProfileEllipseSamples; ++i) {
    const double s = static_cast<double>(backwards ? ProfileEllipseSamples - i : i) / ProfileEllipseSamples;
    const ZYLMathPoint p = edgeCurve->Eval(ZYLCrvParam(e0.GetParam() + (e1.GetParam() - e0.GetParam()) * s));
    const ZYLMathVector w = p - centre;
    const ZYLMathVector radial = (p - cylinder->GetOrigin()) - a * ((p - cylinder->GetOrigin()) * a);
    if (std::fabs(w * n) > resolution || std::fabs(radial.Norm() - r) > resolution) return false;
    const double t = std::atan2((w * arc.minor) / (r * r), (w * arc.major) / (arc.major * arc.major));
    if (i > 0) total += std::remainder(t - previous, ZYL2PI);
    previous = t;
  }
  if (total < 0) arc.minor = arc.minor * -1.0;
  arc.sweep = std::fabs(total);
  arc.axis = arc.major ^ arc.minor;
  arc.axis = arc.axis / arc.axis.Norm();
  return true;
}

// The contour of a loop or wire, walked from its first use; each edge
// taken in the direction that follows the previous one.
// An open wire (when open is given) ends with a corner at its last vertex
// without edge.
Contour WalkContour(ZYLCXEdgeDomain* domain, double resolution, const char* name, bool* open = nullptr,
                    bool ellipses = false, bool free = false) {
  std::vector<ZYLCXEdge*> edges;
  if (ZYLSubdBoundingEdge* first = domain->GetFirstEdge()) {
    ZYLSubdBoundingEdge* use = first;
    do {
      auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
      if (!edge || !edge->GetStartVertex() || !edge->GetEndVertex()) ZYLTopOpBadInput(name, "a profile edge without vertices");
      edges.push_back(edge);
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
  }
  if (edges.empty() || (!open && edges.size() == 1 && edges[0]->GetStartVertex() != edges[0]->GetEndVertex()))
    ZYLTopOpBadInput(name, "a profile contour of one open edge or none");
  Contour contour;
  ZYLCXVertex* previous = nullptr;
  for (size_t k = 0; k < edges.size(); ++k) {
    ZYLCXEdge* edge = edges[k];
    ZYLCXVertex* from = edge->GetStartVertex();
    ZYLCXVertex* to = edge->GetEndVertex();
    if (k == 0) {
      ZYLCXEdge* next = edges.size() > 1 ? edges[1] : edge;
      const bool endTouches = next->GetStartVertex() == to || next->GetEndVertex() == to;
      if (!endTouches) std::swap(from, to);
    } else if (from != previous) {
      if (to != previous) ZYLTopOpBadInput(name, "profile edges that do not follow each other");
      std::swap(from, to);
    }
    short orientation = 1;
    ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
    // The component that says what the edge is in space: a line or a
    // circle, or a p-line or a p-circle of a plane (a p-line of another
    // surface says nothing of the edge's shape). The merged curve of
    // edges the booleans joined holds their edge curves: the components
    // of those are searched too, depth first.
    ZYLCurve* curve = nullptr;
    ZYLCurve* firstLeaf = nullptr;
    const auto search = [&](const auto& self, const ZYLEdgeCurve* within) -> void {
      for (int i = 1; within && i <= within->GetNumberOfCurves() && !curve; ++i) {
        ZYLCurve* component = within->GetCurve(i);
        if (auto* nested = dynamic_cast<ZYLEdgeCurve*>(component)) {
          self(self, nested);
          continue;
        }
        if (!firstLeaf) firstLeaf = component;
        auto* pcurve = dynamic_cast<ZYLPCurve*>(component);
        if (!pcurve || dynamic_cast<ZYLPlane*>(pcurve->GetSurface())) curve = component;
      }
    };
    search(search, edgeCurve);
    if (!curve) curve = firstLeaf;
    if (!curve) ZYLTopOpBadInput(name, "a profile edge without curve");
    const ZYLMathPoint a = ProfilePointOf(from), b = ProfilePointOf(to);
    ZYLTopProfile::Arc arc;
    ZYLMathVector x, y;
    // Read whole (its axis and sweep too) by its points in space.
    bool traced = false;
    auto* onSurface = dynamic_cast<ZYLPCurve*>(curve);
    if (onSurface && !dynamic_cast<ZYLPlane*>(onSurface->GetSurface())) {
      // A p-curve of a curved surface: what its points are in space.
      if (!SurfaceArc(edge, edgeCurve, curve, from != edge->GetStartVertex(), a, b, resolution, name, free, arc))
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "a profile edge neither straight nor circular", __FILE__,
                         __LINE__);
      traced = !arc.free;
    } else if (auto* circle = dynamic_cast<ZYLCircle*>(curve)) {
      arc.is = true, arc.centre = circle->GetCenter(), arc.radius = circle->GetRadius();
      x = circle->GetAxisX(), y = circle->GetAxisY();
    } else if (auto* pcircle = dynamic_cast<ZYLPCircle*>(curve)) {
      auto* plane = dynamic_cast<ZYLPlane*>(pcircle->GetSurface());
      double u = 0, v = 0;
      pcircle->GetCenter(u, v);
      arc.is = true, arc.centre = plane->EvalPoint(ZYLSurParam(u, v)), arc.radius = pcircle->GetRadius();
      x = plane->GetFirstDirection(), y = plane->GetSecondDirection();
      ZYLCrvParam e0, e1, c0, c1;
      edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
      edgeCurve->GetParamOnCurve(e0, curve, c0);
      edgeCurve->GetParamOnCurve(e1, curve, c1);
      const bool backwards = from != edge->GetStartVertex();
      if (!AffineCircle(pcircle, plane, backwards ? c1.GetParam() : c0.GetParam(),
                        backwards ? c0.GetParam() : c1.GetParam(), free, arc, x, y))
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "a circle of a frame not orthonormal", __FILE__,
                         __LINE__);
      if (arc.free && (ZYLNurbsKernel::Eval(*arc.free, arc.free->First()).DistanceTo(a) > resolution ||
                       ZYLNurbsKernel::Eval(*arc.free, arc.free->Last()).DistanceTo(b) > resolution))
        ZYLTopOpBadInput(name, "a profile edge whose curve misses its vertices");
    } else if (!dynamic_cast<ZYLLine*>(curve) && !dynamic_cast<ZYLPLine*>(curve)) {
      const bool backwards = from != edge->GetStartVertex();
      if ((!ellipses || !EllipticArc(edge, edgeCurve, backwards, resolution, arc)) &&
          (!free || !FreeArc(edge, edgeCurve, curve, backwards, a, b, resolution, name, arc)))
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "a profile edge neither straight nor circular", __FILE__,
                         __LINE__);
      if (!arc.free && arc.sweep * arc.radius < resolution) ZYLTopOpBadInput(name, "an arc shorter than the resolution");
    }
    if (arc.elliptic || arc.free) {
      // Read above.
    } else if (traced && arc.is) {
      if (arc.sweep * arc.radius < resolution) ZYLTopOpBadInput(name, "an arc shorter than the resolution");
    } else if (arc.is) {
      if (std::fabs(x.Norm() - 1) > ProfileFrameTolerance || std::fabs(y.Norm() - 1) > ProfileFrameTolerance ||
          std::fabs(x * y) > ProfileFrameTolerance)
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "a circle of a frame not orthonormal", __FILE__,
                         __LINE__);
      // The angles at the edge's ends, in the way the contour runs it.
      ZYLCrvParam e0, e1, c0, c1;
      edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
      edgeCurve->GetParamOnCurve(e0, curve, c0);
      edgeCurve->GetParamOnCurve(e1, curve, c1);
      double turn = c1.GetParam() - c0.GetParam();
      if (from != edge->GetStartVertex()) turn = -turn;
      arc.axis = (x ^ y) * (turn < 0 ? -1.0 : 1.0);
      arc.sweep = std::fabs(turn);
      if (arc.sweep * arc.radius < resolution) ZYLTopOpBadInput(name, "an arc shorter than the resolution");
    } else if ((b - a).Norm() < resolution) {
      ZYLTopOpBadInput(name, "a profile segment shorter than the resolution");
    }
    contour.push_back({a, from->GetCellInterface(), edge->GetCellInterface(), arc});
    previous = to;
  }
  if (previous != dynamic_cast<ZYLCXVertex*>(contour.front().vertex->GetImpl())) {
    if (!open) ZYLTopOpRaiseIn(ZYLTopOpInError::OpenWire, name, "", __FILE__, __LINE__);
    *open = true;
    contour.push_back({ProfilePointOf(previous), previous->GetCellInterface(), nullptr, {}});
  }
  return contour;
}

// Whether p lies inside the contour, seen along the normal.
bool InsideContour(const ZYLMathPoint& p, const Contour& contour, const ZYLMathVector& normal) {
  const std::vector<ZYLMathPoint> points = PolylineOf(contour);
  ZYLMathVector u = points[1] - points[0];
  u = u / u.Norm();
  const ZYLMathVector v = normal ^ u;
  const auto at = [&](const ZYLMathPoint& q) { return std::pair((q - p) * u, (q - p) * v); };
  bool inside = false;
  for (size_t k = 0; k < points.size(); ++k) {
    const auto [x0, y0] = at(points[k]);
    const auto [x1, y1] = at(points[(k + 1) % points.size()]);
    if ((y0 > 0) != (y1 > 0) && x0 + (x1 - x0) * (-y0) / (y1 - y0) > 0) inside = !inside;
  }
  return inside;
}

ZYLTopProfile::Region ReadFaceRegion(ZYLCXFace* face, double resolution, const char* name, bool ellipses = false,
                                     bool free = false) {
  ZYLTopProfile::Region region;
  region.face = face->GetCellInterface();
  std::vector<Contour> loops;
  const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
  for (int32_t d = 0; d < domains.Size(); ++d)
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[d])) {
      loops.push_back(WalkContour(loop, resolution, name, nullptr, ellipses, free));
    }
  if (loops.empty()) return region;
  std::sort(loops.begin(), loops.end(),
            [](const Contour& a, const Contour& b) { return AreaVector(a).Norm() > AreaVector(b).Norm(); });
  region.outer = std::move(loops.front());
  region.holes.assign(std::make_move_iterator(loops.begin() + 1), std::make_move_iterator(loops.end()));
  return region;
}

// The faces of the shell as regions: the largest loop outer.
void ReadShellFaces(ZYLCXShell* shell, double resolution, const char* name, std::vector<ZYLTopProfile::Region>& regions,
                    bool free) {
  for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
    short side = 1;
    auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(k, &side));
    if (!face) continue;
    ZYLTopProfile::Region region = ReadFaceRegion(face, resolution, name, false, free);
    if (region.outer.empty()) continue;
    region.side = side;
    regions.push_back(std::move(region));
  }
}

}  // namespace

ZYLTopProfile ZYLTopProfile::Read(ZYLBody* iBody, double iResolution, const char* iName, bool iFree) {
  auto* body = iBody ? dynamic_cast<ZYLCXBody*>(iBody->GetImpl()) : nullptr;
  if (!body) ZYLTopOpBadInput(iName, "no profile body");
  ZYLTopProfile profile;
  std::vector<Contour> wires;
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i) {
    ZYLCXDomain* domain = body->GetDomainImpl(i);
    if (auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(domain); wire && wire->IsWire()) {
      wires.push_back(WalkContour(wire, iResolution, iName, nullptr, false, iFree));
      continue;
    }
    if (auto* shell = dynamic_cast<ZYLCXShell*>(domain))
      ReadShellFaces(shell, iResolution, iName, profile.regions, iFree);
  }
  if (!wires.empty()) {
    std::sort(wires.begin(), wires.end(),
              [](const Contour& a, const Contour& b) { return AreaVector(a).Norm() > AreaVector(b).Norm(); });
    ZYLMathVector normal = AreaVector(wires.front());
    normal = normal / normal.Norm();
    // Depth: the contours around each. Larger ones come first, so the last
    // one found around a contour is its nearest enclosing one.
    std::vector<int> depth(wires.size(), 0), parent(wires.size(), -1);
    for (size_t i = 0; i < wires.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (InsideContour(wires[i].front().point, wires[j], normal)) ++depth[i], parent[i] = static_cast<int>(j);
    std::vector<int> regionOf(wires.size(), -1);
    for (size_t i = 0; i < wires.size(); ++i)
      if (depth[i] % 2 == 0) {
        regionOf[i] = static_cast<int>(profile.regions.size());
        profile.regions.push_back({std::move(wires[i]), {}, nullptr});
      }
    for (size_t i = 0; i < wires.size(); ++i)
      if (depth[i] % 2 == 1) profile.regions[static_cast<size_t>(regionOf[static_cast<size_t>(parent[i])])].holes.push_back(std::move(wires[i]));
  }
  if (profile.regions.empty()) ZYLTopOpBadInput(iName, "a profile without contour");
  // The normal of the largest outer contour; every contour turned about it.
  const Region* largest = &profile.regions.front();
  for (const Region& region : profile.regions)
    if (AreaVector(region.outer).Norm() > AreaVector(largest->outer).Norm()) largest = &region;
  ZYLMathVector normal = AreaVector(largest->outer);
  if (normal.Norm() < iResolution * iResolution) ZYLTopOpBadInput(iName, "a profile of no area");
  normal = normal / normal.Norm();
  const ZYLMathPoint origin = largest->outer.front().point;
  const auto checkPlanar = [&](const Contour& contour) {
    for (const ZYLMathPoint& point : PolylineOf(contour))
      if (std::fabs((point - origin) * normal) > iResolution) ZYLTopOpBadInput(iName, "a profile off one plane");
  };
  for (Region& region : profile.regions) {
    checkPlanar(region.outer);
    if (AreaVector(region.outer) * normal < 0) ReverseContour(region.outer);
    for (Contour& hole : region.holes) {
      checkPlanar(hole);
      if (AreaVector(hole) * normal > 0) ReverseContour(hole);
    }
  }
  profile.normal = normal;
  return profile;
}

void ZYLTopProfile::Flip() {
  for (Region& region : regions) {
    ReverseContour(region.outer);
    for (Contour& hole : region.holes) ReverseContour(hole);
  }
  normal = normal * -1.0;
}

ZYLMathPoint ZYLTopProfile::Centre() const {
  double x = 0, y = 0, z = 0;
  int count = 0;
  for (const Region& region : regions)
    for (const Corner& corner : region.outer)
      x += corner.point.GetX(), y += corner.point.GetY(), z += corner.point.GetZ(), ++count;
  return count ? ZYLMathPoint(x / count, y / count, z / count) : ZYLMathPoint();
}

std::vector<std::pair<ZYLCell*, short>> ZYLTopProfile::FacesOf(ZYLBody* iBody, const char* iName) {
  auto* body = iBody ? dynamic_cast<ZYLCXBody*>(iBody->GetImpl()) : nullptr;
  if (!body) ZYLTopOpBadInput(iName, "no body");
  std::vector<std::pair<ZYLCell*, short>> faces;
  const auto shellFaces = [&](ZYLCXShell* shell) {
    for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
      short side = 1;
      if (auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(k, &side))) faces.emplace_back(face->GetCellInterface(), side);
    }
  };
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i) {
    ZYLCXDomain* domain = body->GetDomainImpl(i);
    if (auto* shell = dynamic_cast<ZYLCXShell*>(domain)) {
      shellFaces(shell);
      continue;
    }
    // A lump: the shells of its volumes.
    for (int32_t k = 1; domain && k <= domain->GetNbCellUses(); ++k)
      if (ZYLCXCell* volume = domain->GetCell(k)) {
        const ZYLCXLocatedDomains& shells = volume->GetDomainsOrNone();
        for (int32_t d = 0; d < shells.Size(); ++d)
          if (auto* shell = dynamic_cast<ZYLCXShell*>(shells[d])) shellFaces(shell);
      }
  }
  return faces;
}

std::vector<ZYLTopProfile::Region> ZYLTopProfile::ReadFaces(ZYLBody* iBody, double iResolution, const char* iName,
                                                             bool iFree) {
  std::vector<Region> regions;
  for (const auto& [cell, side] : FacesOf(iBody, iName)) {
    Region region = ReadFaceRegion(dynamic_cast<ZYLCXFace*>(cell->GetImpl()), iResolution, iName, false, iFree);
    if (region.outer.empty()) continue;
    region.side = side;
    regions.push_back(std::move(region));
  }
  return regions;
}

void ZYLTopProfile::Reverse(Contour& ioContour) { ReverseContour(ioContour); }

double ZYLTopProfile::EllipseAngle(const Corner& iCorner) {
  const Arc& arc = iCorner.arc;
  const ZYLMathVector w = iCorner.point - arc.centre;
  const double t = std::atan2((w * arc.minor) / (arc.minor * arc.minor), (w * arc.major) / (arc.major * arc.major));
  // Just below 0 is 0 (a corner at the major axis's end).
  return t < -ProfileAngleTolerance ? t + ZYL2PI : std::max(t, 0.0);
}

ZYLMathPoint ZYLTopProfile::ArcPoint(const Corner& iCorner, double iT) {
  const Arc& arc = iCorner.arc;
  if (!arc.is) return iCorner.point;
  if (arc.free) return ZYLNurbsKernel::Eval(*arc.free, arc.free->First() + iT);
  if (arc.elliptic) {
    const double t = EllipseAngle(iCorner) + iT;
    return arc.centre + arc.major * std::cos(t) + arc.minor * std::sin(t);
  }
  const ZYLMathVector x = iCorner.point - arc.centre, y = arc.axis ^ x;
  return arc.centre + x * std::cos(iT) + y * std::sin(iT);
}

std::vector<ZYLMathPoint> ZYLTopProfile::Polyline(const Contour& iContour) { return PolylineOf(iContour); }

ZYLMathVector ZYLTopProfile::Area(const Contour& iContour) { return AreaVector(iContour); }

ZYLNurbsCurveForm ZYLTopProfile::EdgeForm(const Corner& iCorner, const ZYLMathPoint& iNext) {
  if (const std::shared_ptr<const ZYLNurbsCurveForm> form = FormOf(iCorner)) return *form;
  const Arc& arc = iCorner.arc;
  ZYLNurbsCurveForm form;
  if (!arc.is) {
    form.knots = ZYLKnotVector(1, {0, 1}, {2, 2});
    form.poles = {iCorner.point, iNext};
    return form;
  }
  // centre + x cos t + (axis ^ x) sin t, t over the sweep (ArcPoint).
  const ZYLMathVector x = iCorner.point - arc.centre, y = arc.axis ^ x;
  std::vector<std::pair<double, double>> unit;
  ZYLNurbsKernel::UnitArc(0, arc.sweep, form.knots, unit, form.weights);
  for (const auto& [cx, cy] : unit) form.poles.push_back(arc.centre + x * cx + y * cy);
  return form;
}

std::shared_ptr<const ZYLNurbsCurveForm> ZYLTopProfile::FormOf(const Corner& iCorner) {
  const Arc& arc = iCorner.arc;
  if (arc.free) return arc.free;
  if (!arc.elliptic) return nullptr;
  // centre + major cos t + minor sin t from the corner's angle: the unit
  // arc's poles mapped so.
  auto form = std::make_shared<ZYLNurbsCurveForm>();
  const double t0 = EllipseAngle(iCorner);
  std::vector<std::pair<double, double>> unit;
  ZYLNurbsKernel::UnitArc(t0, t0 + arc.sweep, form->knots, unit, form->weights);
  for (const auto& [x, y] : unit) form->poles.push_back(arc.centre + arc.major * x + arc.minor * y);
  return form;
}

ZYLTopProfile::Region ZYLTopProfile::ReadFace(ZYLCell* iFace, double iResolution, const char* iName, bool iEllipses,
                                              bool iFree) {
  auto* face = iFace ? dynamic_cast<ZYLCXFace*>(iFace->GetImpl()) : nullptr;
  if (!face) ZYLTopOpBadInput(iName, "no face");
  Region region = ReadFaceRegion(face, iResolution, iName, iEllipses, iFree);
  if (region.outer.empty()) ZYLTopOpBadInput(iName, "a face without loop");
  return region;
}

ZYLTopProfile::Contour ZYLTopProfile::ReadOpenWire(ZYLBody* iBody, double iResolution, const char* iName, bool iFree) {
  auto* body = iBody ? dynamic_cast<ZYLCXBody*>(iBody->GetImpl()) : nullptr;
  if (!body) ZYLTopOpBadInput(iName, "no profile body");
  Contour contour;
  bool open = false;
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i)
    if (auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(body->GetDomainImpl(i)); wire && wire->IsWire()) {
      if (!contour.empty()) return {};
      contour = WalkContour(wire, iResolution, iName, &open, false, iFree);
    }
  return open ? contour : Contour();
}

namespace {

// Points along the edge's curve between its vertices.
void VisitEdgePoints(ZYLCXEdge* edge, const std::function<void(const ZYLMathPoint&)>& visit) {
  constexpr int samples = 16;
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
  if (!curve) return;
  ZYLCrvParam t0, t1;
  edge->GetVerticesParamsOnEdgeCurve(&t0, &t1);
  for (int i = 0; i <= samples; ++i)
    visit(curve->Eval(ZYLCrvParam(t0.GetParam() + (t1.GetParam() - t0.GetParam()) * i / samples)));
}

}  // namespace

void ZYLTopProfile::EdgePoints(ZYLBody* iBody, const std::function<void(const ZYLMathPoint&)>& iVisit) {
  auto* body = iBody ? dynamic_cast<ZYLCXBody*>(iBody->GetImpl()) : nullptr;
  if (!body) return;
  ZYLListPtrZYLIKRNObject links;
  body->GetAllLinks(links);
  for (ZYLKRNObject* link : links) VisitEdgePoints(dynamic_cast<ZYLCXEdge*>(link), iVisit);
}

namespace {

// Each edge use of each loop of the face, in order: iLoop at a loop's
// start, iEdge for each of its edges.
void VisitFaceEdges(ZYLCell* iFace, const std::function<void()>& iLoop, const std::function<void(ZYLCXEdge*)>& iEdge) {
  auto* face = iFace ? dynamic_cast<ZYLCXFace*>(iFace->GetImpl()) : nullptr;
  if (!face) return;
  const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
  for (int32_t d = 0; d < domains.Size(); ++d) {
    auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[d]);
    ZYLSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    if (!first) continue;
    iLoop();
    for (ZYLSubdBoundingEdge* use = first; use;) {
      iEdge(dynamic_cast<ZYLCXEdge*>(use->GetClass()));
      use = use->GetNextInEdgeDomain();
      if (use == first) break;
    }
  }
}

}  // namespace

std::vector<std::vector<ZYLMathPoint>> ZYLTopProfile::FaceLoopPoints(ZYLCell* iFace) {
  std::vector<std::vector<ZYLMathPoint>> loops;
  VisitFaceEdges(
      iFace, [&] { loops.emplace_back(); },
      [&](ZYLCXEdge* iEdge) { VisitEdgePoints(iEdge, [&](const ZYLMathPoint& iPoint) { loops.back().push_back(iPoint); }); });
  return loops;
}

std::vector<std::vector<ZYLMathPoint>> ZYLTopProfile::FaceEdgePoints(ZYLCell* iFace) {
  std::vector<std::vector<ZYLMathPoint>> edges;
  VisitFaceEdges(
      iFace, [] {},
      [&](ZYLCXEdge* iEdge) {
        std::vector<ZYLMathPoint>& points = edges.emplace_back();
        VisitEdgePoints(iEdge, [&](const ZYLMathPoint& iPoint) { points.push_back(iPoint); });
      });
  return edges;
}

std::vector<ZYLCXEdge*> ZYLTopProfile::FaceEdges(ZYLCell* iFace) {
  std::vector<ZYLCXEdge*> edges;
  VisitFaceEdges(iFace, [] {}, [&](ZYLCXEdge* iEdge) { edges.push_back(iEdge); });
  return edges;
}

ZYLMathBox ZYLTopProfile::EdgeBox(ZYLBody* iBody) {
  ZYLMathBox box;
  EdgePoints(iBody, [&](const ZYLMathPoint& iPoint) { box.AddInside(iPoint); });
  return box;
}

/*
 * Builds, evaluates, bounds, streams and clones B-spline curves in space and in a surface's
 * parameter plane, with Open CASCADE doing the numerical work. Both classes keep knots, poles and
 * weights next to a library curve made from them, and replace the four together once that curve
 * has been built. The templates at the top serve both, differing by curve and pole types.
 * Evaluation and boxes use the library curve, while streaming writes the kept data and reading
 * builds the curve again. Library exceptions are turned into a null curve or an InvalidInput
 * error.
 */
#include "ZYLNurbsCurve.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>

#include <algorithm>
#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLPCurveImage.h"
#include "ZYLSurface.h"

// Keeps the library's handle type out of the header. The curve is shared through a pointer to
// const Impl, so code that needs to change it works on a copy.
struct ZYLNurbsCurve::Impl {
  Handle(Geom_BSplineCurve) curve;
};

struct ZYLPNurbs::Impl {
  Handle(Geom2d_BSplineCurve) curve;
};

namespace {
gp_Pnt ToOcc(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
gp_Pnt2d ToOcc(const ZYLMathPoint2D& p) { return gp_Pnt2d(p.GetX(), p.GetY()); }
ZYLMathPoint FromOcc(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }
ZYLMathPoint2D FromOcc(const gp_Pnt2d& p) { return ZYLMathPoint2D(p.X(), p.Y()); }
ZYLMathVector FromOcc(const gp_Vec& v) { return ZYLMathVector(v.X(), v.Y(), v.Z()); }

// The B-spline of the library for checked knots, poles and weights; null
// when the library refuses them.
template <class Curve, class PoleArray, class Point>
opencascade::handle<Curve> MakeCurve(const ZYLKnotVector& k, const std::vector<Point>& poles,
                                     const std::vector<double>& weights) {
  try {
    const int n = static_cast<int>(poles.size());
    const int nk = k.GetNumberOfKnots();
    PoleArray p(1, n);
    // Library arrays here count from 1, so poles[0] lands at index 1 and the last pole at n.
    for (int i = 0; i < n; ++i) p.SetValue(i + 1, ToOcc(poles[static_cast<size_t>(i)]));
    // These arrays wrap the knot vector's own memory from its first element on, so k needs at
    // least one knot and must outlive them; the curve built below takes its own copy.
    const TColStd_Array1OfReal knots(k.GetKnots().front(), 1, nk);
    const TColStd_Array1OfInteger mults(k.GetMultiplicities().front(), 1, nk);
    const bool periodic = k.IsPeriodic() != 0;
    if (weights.empty()) return new Curve(p, knots, mults, k.GetDegree(), periodic);
    const TColStd_Array1OfReal w(weights.front(), 1, n);
    return new Curve(p, w, knots, mults, k.GetDegree(), periodic);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

// The curve for knots, poles and weights, checked first; null when they
// are not valid.
template <class Curve, class PoleArray, class Point>
opencascade::handle<Curve> Build(const ZYLKnotVector& knots, const std::vector<Point>& poles,
                                 const std::vector<double>& weights) {
  if (!knots.IsValid() || !ZYLArePolesValid(poles, weights, static_cast<size_t>(knots.GetNumberOfControlPoints())))
    return nullptr;
  return MakeCurve<Curve, PoleArray>(knots, poles, weights);
}

// Reads a knot vector and poles and builds their curve; false (stream
// marked corrupted) when they are not valid.
template <class Curve, class PoleArray, class Point>
bool Read(ZYLKRNStream& stream, ZYLKnotVector& knots, std::vector<Point>& poles, std::vector<double>& weights,
          opencascade::handle<Curve>& curve) {
  // The knots are read first because they fix how many poles must follow.
  if (!knots.UnStream(stream) ||
      !ZYLUnStreamPoles(stream, poles, weights, static_cast<size_t>(knots.GetNumberOfControlPoints())))
    return false;
  curve = MakeCurve<Curve, PoleArray>(knots, poles, weights);
  if (curve.IsNull()) stream.SetCorrupted();
  return !curve.IsNull();
}

// The part of limits inside the curve's range; false when none.
bool Clip(const ZYLCrvLimits& limits, const ZYLCrvLimits& range, double& low, double& high) {
  if (limits.IsEmpty() || range.IsEmpty()) return false;
  // Limits [-1, 0.5] on a range [0, 1] give [0, 0.5]. Limits [2, 3] give low 2 and high 1, which
  // counts as no overlap, while limits that just touch the range leave a single parameter and
  // pass.
  low = std::max(limits.GetLow(), range.GetLow());
  high = std::min(limits.GetHigh(), range.GetHigh());
  return low <= high;
}

// Adds to box the poles of the piece [low, high] of curve (it contains the
// piece), or the point at low for a piece too short to cut.
template <class Curve, class Box>
void AddPieceToBox(const opencascade::handle<Curve>& curve, double low, double high, Box& box) {
  try {
    // The threshold grows with the parameters' size: for [0, 1] it is 1e-8, but near 1000 it is
    // about 2e-5, so a piece [1000, 1000.00001] is boxed as one point.
    if (!(high - low > 1e-8 * std::max(1.0, std::fabs(low) + std::fabs(high)))) {
      box.AddInside(FromOcc(curve->Value(low)));
      return;
    }
    // Segment cuts the curve in place, so it must run on a copy; the original is shared with the
    // owning object.
    opencascade::handle<Curve> piece = opencascade::handle<Curve>::DownCast(curve->Copy());
    piece->Segment(low, high);
    // With positive weights a curve point is a weighted average of poles, so a box around the
    // poles holds the piece, though it may be larger than needed.
    for (int i = 1; i <= piece->NbPoles(); ++i) box.AddInside(FromOcc(piece->Pole(i)));
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsBox");
  }
}

ZYLCrvLimits RangeOf(const ZYLKnotVector& knots) {
  double low, high;
  knots.GetParamRange(low, high);
  return ZYLCrvLimits(low, high);
}

int InRange(const ZYLCrvLimits& limits, const ZYLCrvLimits& range) {
  if (limits.IsEmpty() || range.IsEmpty()) return 0;
  // The slack is relative to the range but at least 1e-9: a range [0, 10] gives 1e-8, so a high
  // limit of 10.000000005 passes and 10.0000001 does not.
  const double tol = 1e-9 * std::max(1.0, range.GetHigh() - range.GetLow());
  return (limits.GetLow() >= range.GetLow() - tol && limits.GetHigh() <= range.GetHigh() + tol) ? 1 : 0;
}

template <class Point>
Point PoleAt(const std::vector<Point>& poles, int32_t i) {
  return (i >= 1 && static_cast<size_t>(i) <= poles.size()) ? poles[static_cast<size_t>(i - 1)] : Point();
}

double WeightAt(const std::vector<double>& weights, size_t poleCount, int32_t i) {
  // Checked against the number of poles, as the weights are empty for a curve that is not
  // rational.
  if (i < 1 || static_cast<size_t>(i) > poleCount) return 0.0;
  return weights.empty() ? 1.0 : weights[static_cast<size_t>(i - 1)];
}
}  // namespace

// ----------------------------------------------------------- ZYLNurbsCurve

ZYLNurbsCurve::ZYLNurbsCurve() = default;
ZYLNurbsCurve::~ZYLNurbsCurve() = default;

void ZYLNurbsCurve::Set(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint>& poles,
                        const std::vector<double>& weights) {
  CheckModifiable("NurbsCurveSet");
  auto impl = std::make_shared<Impl>();
  // Built apart from the fields, so a refusal leaves the former knots, poles, weights and curve
  // matching one another.
  impl->curve = Build<Geom_BSplineCurve, TColgp_Array1OfPnt>(knots, poles, weights);
  if (impl->curve.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsCurveSet");
  _knots = knots;
  _poles = poles;
  _weights = weights;
  _impl = impl;
}

ZYLMathPoint ZYLNurbsCurve::GetControlPoint(int32_t i) const { return PoleAt(_poles, i); }
double ZYLNurbsCurve::GetWeight(int32_t i) const { return WeightAt(_weights, _poles.size(), i); }
ZYLCrvLimits ZYLNurbsCurve::GetParamRange() const { return RangeOf(_knots); }
int ZYLNurbsCurve::CheckLimits(const ZYLCrvLimits& limits) const { return InRange(limits, GetParamRange()); }

void ZYLNurbsCurve::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  if (!_impl || !std::isfinite(t)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsCurveEval");
  gp_Pnt p;
  gp_Vec d1, d2, d3;
  try {
    const Geom_BSplineCurve& curve = *_impl->curve;
    t = ZYLOccIntoPeriod(curve, t);
    if (iOrder <= ZYLEvalPointOnly) curve.D0(t, p);
    else if (iOrder == ZYLEvalFirstOrder) curve.D1(t, p, d1);
    else if (iOrder == ZYLEvalSecondOrder) curve.D2(t, p, d1, d2);
    else curve.D3(t, p, d1, d2, d3);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsCurveEval");
  }
  // d is written once the library call has succeeded, so an exception leaves it untouched;
  // derivatives above the requested order keep whatever the caller had there.
  d.P = FromOcc(p);
  if (iOrder < ZYLEvalFirstOrder) return;
  d.D1 = FromOcc(d1);
  if (iOrder < ZYLEvalSecondOrder) return;
  d.D2 = FromOcc(d2);
  if (iOrder < ZYLEvalThirdOrder) return;
  d.D3 = FromOcc(d3);
}

void ZYLNurbsCurve::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  double low, high;
  if (!_impl || !Clip(limits, GetParamRange(), low, high)) return;
  AddPieceToBox(_impl->curve, low, high, box);
}

void ZYLNurbsCurve::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  _knots.Stream(stream);
  ZYLStreamPoles(stream, _poles, _weights);
  StreamLimits(stream);
}

void ZYLNurbsCurve::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  // Read into locals so that a bad record leaves the former curve data in place.
  ZYLKnotVector knots;
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;
  auto impl = std::make_shared<Impl>();
  if (!Read<Geom_BSplineCurve, TColgp_Array1OfPnt>(stream, knots, poles, weights, impl->curve)) return;
  // The limits go straight into this object, while _knots still holds the former knots, so the
  // check uses the range of the knots just read.
  UnStreamLimits(stream);
  // Limits outside the knot range are refused on reading as on creation.
  if (!InRange(GetLimits(), RangeOf(knots))) {
    stream.SetCorrupted();
    return;
  }
  _knots = knots, _poles = poles, _weights = weights, _impl = impl;
}

ZYLKRNObject* ZYLNurbsCurve::Clone(ZYLCloneManager& manager) const {
  std::vector<ZYLMathPoint> poles;
  poles.reserve(_poles.size());
  for (const ZYLMathPoint& p : _poles) poles.push_back(manager.Apply(p));
  // The knots, weights and limits go over unchanged: an affine map moves the poles, and a point
  // keeps its parameter.
  ZYLNurbsCurve* copy = manager.GetTargetFactory()->CreateNurbsCurve(_knots, poles, _weights, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

// --------------------------------------------------------------- ZYLPNurbs

ZYLPNurbs::ZYLPNurbs() = default;
ZYLPNurbs::~ZYLPNurbs() = default;

void ZYLPNurbs::Set(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint2D>& poles,
                    const std::vector<double>& weights) {
  CheckModifiable("PNurbsSet");
  auto impl = std::make_shared<Impl>();
  impl->curve = Build<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d>(knots, poles, weights);
  if (impl->curve.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PNurbsSet");
  _knots = knots;
  _poles = poles;
  _weights = weights;
  _impl = impl;
}

ZYLMathPoint2D ZYLPNurbs::GetControlPoint(int32_t i) const { return PoleAt(_poles, i); }
double ZYLPNurbs::GetWeight(int32_t i) const { return WeightAt(_weights, _poles.size(), i); }
ZYLCrvLimits ZYLPNurbs::GetParamRange() const { return RangeOf(_knots); }
int ZYLPNurbs::CheckLimits(const ZYLCrvLimits& limits) const { return InRange(limits, GetParamRange()); }

void ZYLPNurbs::EvalParamAt(double t, ZYLPCrvDerivs& d) const {
  if (!_impl || !std::isfinite(t)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PNurbsEval");
  gp_Pnt2d p;
  gp_Vec2d d1, d2, d3;
  try {
    // Only a periodic curve has its parameter moved; for others t goes to the library as given,
    // even outside the knot range.
    if (_impl->curve->IsPeriodic()) t = ZYLOccIntoPeriod(t, _impl->curve->FirstParameter(), _impl->curve->LastParameter());
    _impl->curve->D3(t, p, d1, d2, d3);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "PNurbsEval");
  }
  d.u = p.X(), d.v = p.Y();
  d.du = d1.X(), d.dv = d1.Y();
  d.d2u = d2.X(), d.d2v = d2.Y();
  d.d3u = d3.X(), d.d3v = d3.Y();
}

void ZYLPNurbs::GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const {
  box.SetToEmpty();
  double low, high;
  if (!_impl || !Clip(limits, GetParamRange(), low, high)) return;
  AddPieceToBox(_impl->curve, low, high, box);
}

void ZYLPNurbs::Stream(ZYLKRNStream& stream) const {
  // The surface opens the record, where a space curve writes a zero count of linked objects;
  // UnStream reads it back first.
  StreamSurface(stream);
  _knots.Stream(stream);
  ZYLStreamPoles(stream, _poles, _weights);
  StreamLimits(stream);
}

void ZYLPNurbs::UnStream(ZYLKRNStream& stream) {
  UnStreamSurface(stream);
  ZYLKnotVector knots;
  std::vector<ZYLMathPoint2D> poles;
  std::vector<double> weights;
  auto impl = std::make_shared<Impl>();
  if (!Read<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d>(stream, knots, poles, weights, impl->curve)) return;
  UnStreamLimits(stream);
  if (!InRange(GetLimits(), RangeOf(knots))) {
    stream.SetCorrupted();
    return;
  }
  _knots = knots, _poles = poles, _weights = weights, _impl = impl;
}

ZYLKRNObject* ZYLPNurbs::Clone(ZYLCloneManager& manager) const {
  ZYLSurface* surface = manager.ReadImageAs(GetSurface());
  // On the image's parameters: the poles go through the surface's
  // parameter map (affine, so the curve follows them; its parameter stays).
  ZYLPCurve* copy = nullptr;
  // With a map, the result comes back through the copy argument, which is why it is typed as the
  // base class; without one, the poles suit the surface's image as they are.
  if (const ZYLMathTransformation2D* map = manager.ReadTransfoUV(GetSurface())) {
    ZYLMathTransformation1D unchanged;
    ZYLCreatePCurveImage(manager.GetTargetFactory(), this, surface, *map, copy, unchanged);
  } else {
    copy = manager.GetTargetFactory()->CreatePNurbs(surface, _knots, _poles, _weights, GetLimits());
  }
  manager.CopyStates(*this, *copy);
  return copy;
}

// Hands out the object's own curve, not a duplicate, so changing it would put it out of step with
// the stored poles; null when the curve is not set.
Handle(Geom_BSplineCurve) ZYLGeoOccAccess::Curve(const ZYLNurbsCurve& curve) {
  return curve._impl ? curve._impl->curve : nullptr;
}

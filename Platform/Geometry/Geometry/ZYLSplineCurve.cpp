/*
 * Fits a B-spline through points with Open CASCADE and answers evaluation, knots, poles and boxes
 * from it. Set and UnStream both finish a new Impl through Interpolate before they assign _points,
 * _closed and _impl, so these three always describe the same curve. Without an Impl the accessors
 * answer empty results, while EvalUpTo raises an error. Library failures caught here become a null
 * curve, or a ZYLKRNError in evaluation and boxes.
 */
#include "ZYLSplineCurve.h"

#include <GeomAPI_Interpolate.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

// Defined here so that the header needs no library type.
struct ZYLSplineCurve::Impl {
  Handle(Geom_BSplineCurve) curve;
};

namespace {
// The curve through the points; null when they do not make one.
Handle(Geom_BSplineCurve) Interpolate(const std::vector<ZYLMathPoint>& points, int closed) {
  const size_t minimum = closed ? 3 : 2;
  // The upper bound, 1048576 points, also keeps the casts of the size to int in range.
  if (points.size() < minimum || points.size() > (1u << 20)) return nullptr;
  for (size_t i = 0; i < points.size(); ++i) {
    const ZYLMathPoint& p = points[i];
    if (!std::isfinite(p.GetX()) || !std::isfinite(p.GetY()) || !std::isfinite(p.GetZ())) return nullptr;
    if (i > 0 && !(p.DistanceTo(points[i - 1]) > ZYLGeoResolution)) return nullptr;
  }
  // The closing piece from last to first point is added by the interpolation, so the first point
  // must not be repeated: a closed curve through the corners of a square takes 4 points, not 5.
  if (closed && !(points.back().DistanceTo(points.front()) > ZYLGeoResolution)) return nullptr;
  try {
    Handle(TColgp_HArray1OfPnt) array = new TColgp_HArray1OfPnt(1, static_cast<int>(points.size()));
    // This array was made with bounds starting at 1, hence the shift by one.
    for (size_t i = 0; i < points.size(); ++i) array->SetValue(static_cast<int>(i) + 1, ZYLToOcc(points[i]));
    GeomAPI_Interpolate interpolate(array, closed != 0, ZYLGeoResolution);
    interpolate.Perform();
    if (!interpolate.IsDone()) return nullptr;
    return interpolate.Curve();
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}
}  // namespace

ZYLSplineCurve::ZYLSplineCurve() = default;
ZYLSplineCurve::~ZYLSplineCurve() = default;

void ZYLSplineCurve::Set(const std::vector<ZYLMathPoint>& points, int closed) {
  CheckModifiable("SplineCurveSet");
  auto impl = std::make_shared<Impl>();
  impl->curve = Interpolate(points, closed);
  if (impl->curve.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SplineCurveSet");
  _points = points;
  _closed = closed ? 1 : 0;
  _impl = impl;
}

ZYLCrvLimits ZYLSplineCurve::GetParamRange() const {
  if (!_impl) return ZYLCrvLimits(1.0, 0.0);
  return ZYLCrvLimits(_impl->curve->FirstParameter(), _impl->curve->LastParameter());
}

ZYLKnotVector ZYLSplineCurve::GetKnotVector() const {
  if (!_impl) return ZYLKnotVector();
  const Geom_BSplineCurve& c = *_impl->curve;
  std::vector<double> knots;
  std::vector<int32_t> mults;
  // The library numbers knots from 1. Each distinct knot is listed once, with its multiplicity
  // beside it.
  for (int i = 1; i <= c.NbKnots(); ++i) knots.push_back(c.Knot(i)), mults.push_back(c.Multiplicity(i));
  return ZYLKnotVector(c.Degree(), knots, mults, c.IsPeriodic() ? 1 : 0);
}

std::vector<ZYLMathPoint> ZYLSplineCurve::GetControlPoints() const {
  std::vector<ZYLMathPoint> poles;
  if (!_impl) return poles;
  for (int i = 1; i <= _impl->curve->NbPoles(); ++i) poles.push_back(ZYLFromOcc(_impl->curve->Pole(i)));
  return poles;
}

void ZYLSplineCurve::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  if (!_impl || !std::isfinite(t)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SplineCurveEval");
  gp_Pnt p;
  gp_Vec d1, d2, d3;
  try {
    t = ZYLOccIntoPeriod(*_impl->curve, t);
    // An order below the point gives the point alone, and one above the third gives the third.
    if (iOrder <= ZYLEvalPointOnly) _impl->curve->D0(t, p);
    else if (iOrder == ZYLEvalFirstOrder) _impl->curve->D1(t, p, d1);
    else if (iOrder == ZYLEvalSecondOrder) _impl->curve->D2(t, p, d1, d2);
    else _impl->curve->D3(t, p, d1, d2, d3);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "SplineCurveEval");
  }
  d.P = ZYLFromOcc(p);
  // Derivatives past iOrder are not written, so d keeps what it held there.
  if (iOrder >= ZYLEvalFirstOrder) d.D1 = ZYLFromOcc(d1);
  if (iOrder >= ZYLEvalSecondOrder) d.D2 = ZYLFromOcc(d2);
  if (iOrder >= ZYLEvalThirdOrder) d.D3 = ZYLFromOcc(d3);
}

void ZYLSplineCurve::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (!_impl || limits.IsEmpty()) return;
  try {
    // SetNotPeriodic and Segment change the curve they are called on, so they work on a copy and
    // leave the one used for evaluation alone.
    Handle(Geom_BSplineCurve) piece = Handle(Geom_BSplineCurve)::DownCast(_impl->curve->Copy());
    const double low = limits.GetLow(), high = limits.GetHigh();
    // A range too short to cut keeps all the poles: for limits 2 to 3 the threshold is 5e-8, and
    // for limits 0.5 to 0.5 the box is that of the whole curve. It is larger than needed but still
    // holds the point.
    if (high - low > 1e-8 * std::max(1.0, std::fabs(low) + std::fabs(high))) {
      if (piece->IsPeriodic()) piece->SetNotPeriodic();
      piece->Segment(std::max(low, piece->FirstParameter()), std::min(high, piece->LastParameter()));
    }
    // A B-spline lies in the convex hull of its poles, so their box holds the piece, though it may
    // be larger than the tightest one.
    for (int i = 1; i <= piece->NbPoles(); ++i) box.AddInside(ZYLFromOcc(piece->Pole(i)));
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "SplineCurveBox");
  }
}

void ZYLSplineCurve::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WriteUChar(static_cast<uint8_t>(_closed));
  stream.WriteULong(static_cast<uint32_t>(_points.size()));
  for (const ZYLMathPoint& p : _points) {
    double c[3];
    p.GetCoord(c);
    stream.WriteDouble(c, 3);
  }
  StreamLimits(stream);
}

void ZYLSplineCurve::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  uint8_t closed = 0;
  uint32_t count = 0;
  // A point takes 3 doubles, 24 bytes, so a count of 10 needs 240 bytes left. The test comes
  // before the vector is sized, so a damaged count cannot ask for a huge allocation, and the
  // 64-bit product cannot wrap.
  if (stream.ReadUChar(closed) != S_OK || closed > 1 || stream.ReadULong(count) != S_OK ||
      static_cast<uint64_t>(count) * 24u > stream.GetRemainingSize())
    return stream.SetCorrupted();
  std::vector<ZYLMathPoint> points(count);
  for (ZYLMathPoint& p : points) {
    double c[3] = {0, 0, 0};
    if (stream.ReadDouble(c, 3) != S_OK) return stream.SetCorrupted();
    p = ZYLMathPoint(c);
  }
  UnStreamLimits(stream);
  auto impl = std::make_shared<Impl>();
  impl->curve = Interpolate(points, closed);
  // Interpolate puts the points read through the same tests as Set, so a record with a single
  // point is refused as corrupted.
  if (impl->curve.IsNull()) return stream.SetCorrupted();
  _points = std::move(points), _closed = closed, _impl = impl;
}

ZYLKRNObject* ZYLSplineCurve::Clone(ZYLCloneManager& manager) const {
  std::vector<ZYLMathPoint> points;
  // The points are transformed rather than the poles, since the points and the closed flag define
  // the curve.
  for (const ZYLMathPoint& p : _points) points.push_back(manager.Apply(p));
  ZYLSplineCurve* copy = manager.GetTargetFactory()->CreateSplineCurve(points, _closed, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

Handle(Geom_BSplineCurve) ZYLGeoOccAccess::Spline(const ZYLSplineCurve& curve) {
  // The handle shares the curve with this object, so a caller that wants to change it must copy it
  // first.
  return curve._impl ? curve._impl->curve : nullptr;
}

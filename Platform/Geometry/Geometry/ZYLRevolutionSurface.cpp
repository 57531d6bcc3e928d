/*
 * Turns a profile curve about an axis, with u running along the profile and v the angle of turn.
 * Set and UnStream validate and store the profile, origin and unit direction, then Build wraps
 * them in an Open CASCADE evaluator. Point and derivative evaluation goes through that evaluator,
 * while the axis system, limits and box are worked out here from the stored fields. The evaluator
 * is derived data: it is not streamed, and it must be rebuilt after the profile or axis changes.
 */
#include "ZYLRevolutionSurface.h"

#include <GeomEvaluator_SurfaceOfRevolution.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>
#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoEvalGuard.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

// Keeps the Open CASCADE type in this source file, out of the class's header.
struct ZYLRevolutionSurface::Impl {
  Handle(GeomEvaluator_SurfaceOfRevolution) evaluator;
};

ZYLRevolutionSurface::ZYLRevolutionSurface() = default;
ZYLRevolutionSurface::~ZYLRevolutionSurface() = default;

void ZYLRevolutionSurface::Build() {
  auto impl = std::make_shared<Impl>();
  try {
    impl->evaluator = new GeomEvaluator_SurfaceOfRevolution(new ZYLOccCurveAdaptor(_profile), gp_Dir(ZYLToOcc(_direction)),
                                                            ZYLToOcc(_origin));
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "RevolutionSurfaceSet");
  }
  // Published only once the evaluator exists, so a failed construction does not install an empty
  // one.
  _impl = impl;
}

void ZYLRevolutionSurface::Set(ZYLCurve* profile, const ZYLMathPoint& axisOrigin, const ZYLMathVector& axisDirection) {
  CheckModifiable("RevolutionSurfaceSet");
  const double norm = axisDirection.Norm();
  // Written as !(norm > ...) so that a NaN norm is refused along with a zero or tiny one; the
  // isfinite test then stops an infinite one.
  if (!profile || !(norm > ZYLSqrtEpsg) || !std::isfinite(norm) || !std::isfinite(axisOrigin.GetX()) ||
      !std::isfinite(axisOrigin.GetY()) || !std::isfinite(axisOrigin.GetZ()))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "RevolutionSurfaceSet");
  ZYLReplaceReference(this, _profile, profile);
  _origin = axisOrigin;
  // The direction must be of unit length: the axis system and the box take dot products with it as
  // lengths along the axis.
  _direction = axisDirection / norm;
  // Comes last because Build reads the three members set above.
  Build();
}

double ZYLRevolutionSurface::LimitV(bool high) const {
  double lu, hu, lv, hv;
  GetLimits().GetExtremities(lu, hu, lv, hv);
  return high ? hv : lv;
}

void ZYLRevolutionSurface::GetAxisSystem(ZYLMathPoint& origin, ZYLMathVector& x, ZYLMathVector& y,
                                         ZYLMathVector& z) const {
  origin = _origin, z = _direction;
  ZYLMathVector radial;
  if (_profile && !_profile->GetLimits().IsEmpty()) {
    const ZYLMathVector toStart = _profile->Eval(ZYLCrvParam(_profile->GetLimits().GetLow())) - _origin;
    // Removes the part along the axis, leaving the perpendicular from the axis to the profile's
    // start. With the axis along Z at the origin and a start at (3, 0, 5), radial is (3, 0, 0), so
    // x = (1, 0, 0) and y = (0, 1, 0).
    radial = toStart - z * (toStart * z);
  }
  // Reached with no usable profile, or with a start on the axis, where the perpendicular has no
  // direction. A unit z cannot be parallel to both X and Y, so one of the two products serves.
  if (!(radial.Norm() > ZYLSqrtEpsg)) {
    radial = z ^ ZYLMathVector(1, 0, 0);
    if (!(radial.Norm() > ZYLSqrtEpsg)) radial = z ^ ZYLMathVector(0, 1, 0);
  }
  x = radial.GetNormalizedVector();
  y = z ^ x;
}

void ZYLRevolutionSurface::GetMaxLimits(ZYLSurLimits& limits) const {
  const ZYLCrvLimits u = _profile ? _profile->GetLimits() : ZYLCrvLimits();
  // The arguments run low u, low v, high u, high v: the profile's own range by one full turn.
  limits = ZYLSurLimits(u.GetLow(), 0.0, u.GetHigh(), ZYL2PI);
}

void ZYLRevolutionSurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  const ZYLGeoEvalGuard guard("RevolutionSurfaceEval");
  // There is no evaluator until Set or UnStream has completed a Build.
  if (!_impl) ZYLKRNThrow(ZYLKRNError::InvalidInput, "RevolutionSurfaceEval");
  ZYLOccEvalSurface(*_impl->evaluator, u, v, true, iOrder, d);
}

int ZYLRevolutionSurface::IsClosedV() const {
  double lu, hu, lv, hv;
  GetLimits().GetExtremities(lu, hu, lv, hv);
  // Closed means that the limits span a full turn, within a relative tolerance; where the turn
  // starts does not matter.
  return (!GetLimits().IsEmpty() && std::fabs(hv - lv - ZYL2PI) <= ZYLEpsg * ZYL2PI) ? 1 : 0;
}

// Returns an enclosing box, not the tightest: the v limits serve only in the emptiness test, and a
// partial turn gets the box of a full one.
void ZYLRevolutionSurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  const ZYLGeoEvalGuard guard("RevolutionSurfaceBox");
  box.SetToEmpty();
  if (!_profile || limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  ZYLMathBox profile;
  _profile->GetBoxOnLimits(ZYLCrvLimits(lu, hu), profile);
  if (profile.IsEmpty()) return;
  // Every point of the turned profile lies within the largest distance of
  // the profile box's corners from the axis, between their axial extremes.
  const ZYLMathPoint low = profile.GetLow(), high = profile.GetHigh();
  double radius = 0, first = 0, last = 0;
  bool started = false;
  for (int corner = 0; corner < 8; ++corner) {
    const ZYLMathPoint p((corner & 1) ? high.GetX() : low.GetX(), (corner & 2) ? high.GetY() : low.GetY(),
                         (corner & 4) ? high.GetZ() : low.GetZ());
    const ZYLMathVector w = p - _origin;
    const double along = w * _direction;
    // Distance to a line is a convex function, so over the profile's box it is largest at a
    // corner.
    radius = std::max(radius, (w - _direction * along).Norm());
    first = started ? std::min(first, along) : along;
    last = started ? std::max(last, along) : along;
    started = true;
  }
  box.AddInside(_origin + _direction * first);
  box.AddInside(_origin + _direction * last);
  const ZYLMathVector grow(radius, radius, radius);
  // Growing by the radius on all three axes covers any axis direction. With the axis along Z at
  // the origin and a profile box from (1, 0, 0) to (2, 0, 5), radius is 2 and the axial range is 0
  // to 5, so the result runs from (-2, -2, -2) to (2, 2, 7).
  box.AddInside(box.GetLow() - grow);
  box.AddInside(box.GetHigh() + grow);
}

void ZYLRevolutionSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_profile));
  double values[6];
  _origin.GetCoord(values);
  _direction.GetCoord(values + 3);
  stream.WriteDouble(values, 6);
  StreamLimits(stream);
}

void ZYLRevolutionSurface::UnStream(ZYLKRNStream& stream) {
  auto* profile = dynamic_cast<ZYLCurve*>(ZYLReadFirstLinkedObject(stream));
  double values[6] = {0, 0, 0, 0, 0, 0};
  if (!profile || stream.ReadDouble(values, 6) != S_OK) return stream.SetCorrupted();
  // The limits are read before the direction is tested, to follow the order in which Stream wrote
  // them.
  UnStreamLimits(stream);
  const ZYLMathVector direction(values + 3);
  // Set stores a unit direction, so a record with any other length, or a NaN, is corrupted. The
  // direction is then kept as read, without normalizing it again.
  if (!(std::fabs(direction.Norm() - 1.0) < ZYLSqrtEpsg)) return stream.SetCorrupted();
  ZYLReplaceReference(this, _profile, profile);
  _origin = ZYLMathPoint(values), _direction = direction;
  Build();
}

ZYLKRNObject* ZYLRevolutionSurface::Clone(ZYLCloneManager& manager) const {
  // A turn seen in a mirror runs the other way: the axis is reversed when
  // the transformation changes orientation, so that v keeps its points.
  const ZYLMathVector ex = manager.Apply(ZYLMathVector(1, 0, 0)), ey = manager.Apply(ZYLMathVector(0, 1, 0)),
                      ez = manager.Apply(ZYLMathVector(0, 0, 1));
  // The triple product of the mapped axes is negative for a mirror. For z to -z, an axis (0, 0, 1)
  // maps to (0, 0, -1) and is turned back to (0, 0, 1), which is right because that mirror leaves
  // turns about Z unchanged.
  const double orientation = ((ex ^ ey) * ez) < 0 ? -1.0 : 1.0;
  ZYLRevolutionSurface* copy = manager.GetTargetFactory()->CreateRevolutionSurface(
      manager.ReadImageAs(_profile), manager.Apply(_origin), manager.Apply(_direction) * orientation, 0.0, 1.0);
  // Replaces the 0 to 1 range given at creation with the source's limits, which still hold because
  // u and v keep their points.
  copy->SetLimits(GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

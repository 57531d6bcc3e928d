/*
 * Recognises a plane or a cylinder in an arbitrary surface. Compute returns a surface that already
 * is one, else tries a plane and then a cylinder. Both tries derive a candidate from the
 * derivatives at the middle of the limits and accept it only if a grid of samples lies within the
 * tolerance. GetSurface hands out the result after a run.
 */
#include "ZYLSurfaceToCanonic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSurfaceToCanonic, ZYLGeoOpPoolChunk)

namespace {
constexpr int kCanonicGrid = 16;  // 17 x 17 samples
// Below this curvature (1/mm) a direction counts as straight: a radius
// beyond the modeler's infinite value.
constexpr double kCanonicFlat = 1e-7;
}  // namespace

ZYLSurfaceToCanonic::ZYLSurfaceToCanonic(ZYLGeoFactory* factory, ZYLSurface* surface, double tolerance, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLSurfaceToCanonic"), _surface(surface), _tolerance(tolerance) {
  if (!surface) ZYLGeoOpBadInput(Name(), "null surface");
  if (!(tolerance >= 0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(Name(), "tolerance");
  // A tolerance of 0 stands for the factory's resolution.
  if (_tolerance == 0) _tolerance = factory->GetResolution();
  _limits = surface->GetLimits();
  RunIfSkill0();
}

void ZYLSurfaceToCanonic::SetLimits(const ZYLSurLimits& limits) {
  if (limits.IsEmpty()) ZYLGeoOpBadInput(Name(), "empty limits");
  _limits = limits;
}

ZYLSurface* ZYLSurfaceToCanonic::GetSurface(ZYLSurLimits& limits) const {
  RequireRun();
  // Without a canonic form the answer is null and the caller's limits stay as they were.
  if (_result) limits = _resultLimits;
  return _result;
}

void ZYLSurfaceToCanonic::Compute() {
  _result = nullptr;
  if (_surface->GetType() == ZYLGeoTypePlane || _surface->GetType() == ZYLGeoTypeCylinder) {
    // Here the result is the input surface itself, not a new one, so removing the result would
    // remove the input.
    _result = _surface, _resultLimits = _limits;
    return;
  }
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  if (_limits.IsEmpty() || !std::isfinite(lu) || !std::isfinite(hu) || !std::isfinite(lv) || !std::isfinite(hv)) return;
  // The plane goes first because the cylinder try needs a direction that clearly bends.
  if (!TryPlane()) TryCylinder();
}

namespace {
// The samples of a grid over the limits.
std::vector<ZYLMathPoint> Samples(const ZYLSurface& s, const ZYLSurLimits& limits) {
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  std::vector<ZYLMathPoint> points;
  for (int i = 0; i <= kCanonicGrid; ++i)
    for (int j = 0; j <= kCanonicGrid; ++j)
      points.push_back(s.EvalPointAt(lu + (hu - lu) * i / kCanonicGrid, lv + (hv - lv) * j / kCanonicGrid));
  return points;
}
}  // namespace

bool ZYLSurfaceToCanonic::TryPlane() {
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  ZYLSurDerivs d;
  _surface->EvalUpTo(0.5 * (lu + hu), 0.5 * (lv + hv), ZYLEvalFirstOrder, d);
  const ZYLMathVector n = d.Du ^ d.Dv;
  if (!(n.Norm() > ZYLEpsg) || !(d.Du.Norm() > ZYLEpsg)) return false;
  // A right-handed frame in the tangent plane, with x along the surface's U direction.
  const ZYLMathVector normal = n.GetNormalizedVector(), x = d.Du.GetNormalizedVector(), y = normal ^ x;
  ZYLSurLimits box;
  box.SetToEmpty();
  for (const ZYLMathPoint& p : Samples(*_surface, _limits)) {
    const ZYLMathVector w = p - d.P;
    if (std::fabs(w * normal) > _tolerance) return false;
    box.AddInside(ZYLSurParam(w * x, w * y));
  }
  // Created only once every sample has passed, so a failed try leaves nothing in the factory.
  _result = GetFactory()->CreatePlane(d.P, x, y, box);
  _resultLimits = box;
  return true;
}

bool ZYLSurfaceToCanonic::TryCylinder() {
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  ZYLSurDerivs d;
  _surface->EvalUpTo(0.5 * (lu + hu), 0.5 * (lv + hv), ZYLEvalSecondOrder, d);
  const ZYLMathVector n = d.Du ^ d.Dv;
  if (!(n.Norm() > ZYLEpsg)) return false;
  const ZYLMathVector normal = n.GetNormalizedVector();
  // Fundamental forms and the principal curvatures.
  const double E = d.Du * d.Du, F = d.Du * d.Dv, G = d.Dv * d.Dv;
  const double L = d.Duu * normal, M = d.Duv * normal, N = d.Dvv * normal;
  // Equals the squared length of Du ^ Dv, which was tested above, so the divisions below are by a
  // positive number.
  const double det = E * G - F * F;
  const double K = (L * N - M * M) / det, H = (E * N - 2 * F * M + G * L) / (2 * det);
  // H * H - K cannot be negative in exact arithmetic; the clamp absorbs rounding when both
  // curvatures agree.
  const double root = std::sqrt(std::max(0.0, H * H - K));
  const double k1 = H + root, k2 = H - root;
  // For a cylinder of radius 5 with an outward normal, H = -0.1 and K = 0 give k1 = 0 and k2 =
  // -0.2, so k2 is the bent one.
  const double bent = std::fabs(k1) >= std::fabs(k2) ? k1 : k2, straight = std::fabs(k1) >= std::fabs(k2) ? k2 : k1;
  if (!(std::fabs(bent) > kCanonicFlat) || std::fabs(straight) > kCanonicFlat * std::max(1.0, std::fabs(bent))) return false;
  // The straight direction (du, dv) solves (L - k E) du + (M - k F) dv = 0
  // (or the second row) for k = the straight curvature.
  const double a1 = L - straight * E, b1 = M - straight * F, a2 = M - straight * F, b2 = N - straight * G;
  double du, dv;
  // (b, -a) solves a * du + b * dv = 0. The longer row is used because the other may be nearly
  // zero and give no direction.
  if (std::hypot(a1, b1) >= std::hypot(a2, b2)) du = b1, dv = -a1;
  else du = b2, dv = -a2;
  ZYLMathVector axis = d.Du * du + d.Dv * dv;
  if (!(axis.Norm() > ZYLEpsg)) return false;
  axis = axis.GetNormalizedVector();
  const double radius = 1.0 / std::fabs(bent);
  // The sign of the curvature picks the side: with -0.2 the centre lies 5 against the normal,
  // whichever way the normal points.
  const ZYLMathPoint center = d.P + normal * (1.0 / bent);
  // With x towards the patch's middle point, that point has angle 0 and the jump of atan2 at half
  // a turn falls opposite it.
  const ZYLMathVector x = (d.P - center).GetNormalizedVector(), y = axis ^ x;
  ZYLSurLimits box;
  box.SetToEmpty();
  for (const ZYLMathPoint& p : Samples(*_surface, _limits)) {
    const ZYLMathVector w = p - center;
    const double along = w * axis;
    const ZYLMathVector radial = w - axis * along;
    // Only the distance to the axis is tested; the position along it is free and just widens the
    // box.
    if (std::fabs(radial.Norm() - radius) > _tolerance) return false;
    box.AddInside(ZYLSurParam(std::atan2(radial * y, radial * x), along));
  }
  if (!(radius > GetFactory()->GetResolution()) || radius >= GetFactory()->GetInfinite()) return false;
  _result = GetFactory()->CreateCylinder(center, axis, x, y, radius, box);
  _resultLimits = box;
  return true;
}

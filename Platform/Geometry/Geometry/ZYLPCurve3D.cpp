/*
 * Finds the exact line or circle that a p-curve traces in space, copies p-curves onto a given
 * surface, and keeps a registry from containers to geometric factories. The 3D conversion picks a
 * case by the surface's class; a case that cannot keep the p-curve's parameter returns null before
 * anything is created. The export copy runs the clone machinery with an identity transformation
 * and a substituted surface. The registry is two shared tables, one searched by container and one
 * by factory, which recording and forgetting change together.
 */
#include "ZYLPCurve3D.h"

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLElementarySurface.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLRuledSurface.h"
#include "ZYLTabulatedCylinder.h"

#include <cmath>
#include <unordered_map>

namespace {

// Relative test of lengths and orthogonality of the plane's directions.
constexpr double kRelativeTolerance = 1e-12;

std::unordered_map<const ZYLKRNContainer*, ZYLGeoFactory*>& Factories() {
  static std::unordered_map<const ZYLKRNContainer*, ZYLGeoFactory*> factories;
  return factories;
}

// The containers each factory was recorded under, so that a factory that
// goes finds its entry without a walk over all of them. Never destroyed:
// factories may go after the statics.
std::unordered_multimap<const ZYLGeoFactory*, const ZYLKRNContainer*>& FactoryContainers() {
  static auto* containers = new std::unordered_multimap<const ZYLGeoFactory*, const ZYLKRNContainer*>;
  return *containers;
}

ZYLCurve* OnPlane(const ZYLPCurve* pcurve, const ZYLPlane* plane, ZYLGeoFactory* factory) {
  const ZYLMathPoint& o = plane->GetOrigin();
  const ZYLMathVector& u = plane->GetFirstDirection();
  const ZYLMathVector& v = plane->GetSecondDirection();
  const ZYLCrvLimits& limits = pcurve->GetLimits();
  if (const auto* line = dynamic_cast<const ZYLPLine*>(pcurve)) {
    double u0, v0, du, dv;
    line->GetOrigin(u0, v0);
    line->GetDirection(du, dv);
    // The direction is passed without normalizing, so that t keeps its meaning: with du = 2, dv =
    // 0 and a unit u, t = 3 lies 6 along u from the origin point.
    return factory->CreateLine(o + u * u0 + v * v0, u * du + v * dv, limits);
  }
  if (const auto* circle = dynamic_cast<const ZYLPCircle*>(pcurve)) {
    const double lu = u.Norm(), lv = v.Norm();
    // Both tests are relative to the lengths, so the plane's scale does not matter. Directions of
    // unequal length or not at right angles would turn the p-circle into an ellipse; a zero or NaN
    // length fails the first test.
    if (!(lu > 0.0) || std::fabs(lu - lv) > kRelativeTolerance * lu ||
        std::fabs(u * v) > kRelativeTolerance * lu * lv)
      return nullptr;
    double cu, cv;
    circle->GetCenter(cu, cv);
    // The common length of the directions goes into the radius: with lengths of 2, a p-circle of
    // radius 3 becomes a circle of radius 6.
    return factory->CreateCircle(o + u * cu + v * cv, u * (1.0 / lu), v * (1.0 / lv), circle->GetRadius() * lu, limits);
  }
  return nullptr;
}

ZYLCurve* OnCylinder(const ZYLPCurve* pcurve, const ZYLCylinder* cylinder, ZYLGeoFactory* factory) {
  const auto* line = dynamic_cast<const ZYLPLine*>(pcurve);
  if (!line) return nullptr;
  double u0, v0, du, dv;
  line->GetOrigin(u0, v0);
  line->GetDirection(du, dv);
  const ZYLCrvLimits& limits = pcurve->GetLimits();
  if (du == 0.0) {
    const ZYLMathPoint base = cylinder->EvalPointAt(u0, v0);
    return factory->CreateLine(base, cylinder->GetAxis() * dv, limits);
  }
  // The circle's parameter is its angle, so a p-line running at another rate, such as u0 + 2t,
  // would not match it and gives null.
  if (dv == 0.0 && du == 1.0) {
    // Angle u0 + t: the circle's axes turned by u0.
    const ZYLMathVector& x = cylinder->GetAxisX();
    const ZYLMathVector& y = cylinder->GetAxisY();
    // With u0 = pi/2 the turned axes are y and -x, so t = 0 falls on the cylinder's point at angle
    // pi/2.
    const double c = std::cos(u0), s = std::sin(u0);
    const ZYLMathPoint center = cylinder->GetOrigin() + cylinder->GetAxis() * v0;
    return factory->CreateCircle(center, x * c + y * s, y * c - x * s, cylinder->GetRadius(), limits);
  }
  return nullptr;
}

// A parallel of a cone (the p-line u0 + t, v0): the circle through its
// points at t = 0, pi/2 and pi, kept only when it passes through the
// parallel's point at t = 1 (the angle is the cone's U); none at the apex.
ZYLCurve* ConeParallel(const ZYLPCurve* pcurve, const ZYLCone* cone, ZYLGeoFactory* factory) {
  const auto* line = dynamic_cast<const ZYLPLine*>(pcurve);
  if (!line) return nullptr;
  double u0, v0, du, dv;
  line->GetOrigin(u0, v0);
  line->GetDirection(du, dv);
  if (!(dv == 0.0 && du == 1.0)) return nullptr;
  constexpr double kQuarter = 1.57079632679489661923;
  const ZYLMathPoint p0 = cone->EvalPointAt(u0, v0), p1 = cone->EvalPointAt(u0 + kQuarter, v0),
                     p2 = cone->EvalPointAt(u0 + 2.0 * kQuarter, v0);
  // p0 and p2 are half a turn apart, so their midpoint is the center.
  const ZYLMathPoint center(0.5 * (p0.GetX() + p2.GetX()), 0.5 * (p0.GetY() + p2.GetY()), 0.5 * (p0.GetZ() + p2.GetZ()));
  ZYLMathVector x = p0 - center, y = p1 - center;
  const double radius = x.Norm();
  const double tolerance = factory->GetResolution();
  if (!(radius > tolerance) || std::fabs(y.Norm() - radius) > tolerance) return nullptr;
  x.Normalize();
  y.Normalize();
  if (std::fabs(x * y) > kRelativeTolerance * 1e3) return nullptr;
  // The quarter points fix the circle but not how the angle runs between them, so the two are
  // compared at one radian as well.
  const ZYLMathPoint check = center + x * (radius * std::cos(1.0)) + y * (radius * std::sin(1.0));
  if (check.DistanceTo(cone->EvalPointAt(u0 + 1.0, v0)) > tolerance) return nullptr;
  return factory->CreateCircle(center, x, y, radius, pcurve->GetLimits());
}

// True when the surface is affine in t along the p-line (u0 + t du, v0 +
// t dv): its rulings, generators, and straight directrices or profiles.
bool AffineAlong(const ZYLSurface* surface, double du, double dv) {
  if (du == 0.0 && dv == 0.0) return false;
  if (const auto* ruled = dynamic_cast<const ZYLRuledSurface*>(surface))
    return du == 0.0 || (dv == 0.0 && dynamic_cast<const ZYLLine*>(ruled->GetFirstCurve()) &&
                         dynamic_cast<const ZYLLine*>(ruled->GetSecondCurve()));
  if (dynamic_cast<const ZYLCone*>(surface)) return du == 0.0;
  if (const auto* tabulated = dynamic_cast<const ZYLTabulatedCylinder*>(surface))
    return du == 0.0 || (dv == 0.0 && dynamic_cast<const ZYLLine*>(tabulated->GetDirectrix()));
  // Here u runs along the profile and v is the angle, so a straight profile gives a straight path
  // at fixed v.
  if (const auto* revolution = dynamic_cast<const ZYLRevolutionSurface*>(surface))
    return dv == 0.0 && dynamic_cast<const ZYLLine*>(revolution->GetProfile());
  return false;
}

ZYLCurve* AlongIsoLine(const ZYLPCurve* pcurve, const ZYLSurface* surface, ZYLGeoFactory* factory) {
  const auto* line = dynamic_cast<const ZYLPLine*>(pcurve);
  if (!line) return nullptr;
  double u0, v0, du, dv;
  line->GetOrigin(u0, v0);
  line->GetDirection(du, dv);
  if (!AffineAlong(surface, du, dv)) return nullptr;
  const ZYLMathPoint base = surface->EvalPointAt(u0, v0);
  // On an affine path the chord from t = 0 to t = 1 is the exact derivative. Points (0, 0, 0) and
  // (2, 0, 0) give the direction (2, 0, 0), and t = 3 lies at x = 6.
  const ZYLMathVector direction = surface->EvalPointAt(u0 + du, v0 + dv) - base;
  // A path that shrinks to one point has no direction to make a line from.
  if (!(direction.SquareNorm() > 0.0)) return nullptr;
  return factory->CreateLine(base, direction, pcurve->GetLimits());
}

}  // namespace

ZYLPCurve* ZYLCreatePCurveToExport(const ZYLPCurve* pcurve, ZYLSurface* surface, ZYLGeoFactory* factory) {
  if (!pcurve || !surface || !factory) return nullptr;
  ZYLTransfoManager copy(factory, ZYLMathTransformation(), 0);
  ZYLSurface* own = pcurve->GetSurface();
  // The surface's image is settled before Run, so the p-curve's Clone, which asks the manager for
  // it, receives the target surface and not a copy of its own.
  copy.Add(own, surface);
  if (own != surface) copy.Add(surface, surface);
  auto* source = const_cast<ZYLPCurve*>(pcurve);
  copy.Add(source);
  copy.Run();
  return copy.ReadImageAs<ZYLPCurve>(pcurve);
}

ZYLCurve* ZYLCreatePCurve3DCurve(const ZYLPCurve* pcurve, ZYLGeoFactory* factory, int, int) {
  if (!pcurve || !factory) return nullptr;
  const ZYLSurface* surface = pcurve->GetSurface();
  if (const auto* plane = dynamic_cast<const ZYLPlane*>(surface)) return OnPlane(pcurve, plane, factory);
  if (const auto* cylinder = dynamic_cast<const ZYLCylinder*>(surface)) return OnCylinder(pcurve, cylinder, factory);
  // A cone that yields no parallel falls through to the iso line case, where its rulings become
  // lines; planes and cylinders return their own result, null included.
  if (const auto* cone = dynamic_cast<const ZYLCone*>(surface))
    if (ZYLCurve* parallel = ConeParallel(pcurve, cone, factory)) return parallel;
  if (surface) return AlongIsoLine(pcurve, surface, factory);
  return nullptr;
}

ZYLGeoFactory* ZYLGeoFactoryOfContainer(const ZYLKRNContainer* container) {
  if (!container) return nullptr;
  auto found = Factories().find(container);
  return found == Factories().end() ? nullptr : found->second;
}

ZYLGeoFactory* ZYLGeoFactoryOf(const ZYLKRNObject* object) {
  return object ? ZYLGeoFactoryOfContainer(object->GetContainer()) : nullptr;
}

// emplace keeps the factory already recorded for a container, and the reverse entry is made only
// when that insertion took place. A second factory on the same container thus leaves both tables
// as they were.
void ZYLRecordGeoFactory(ZYLGeoFactory* factory) {
  if (factory && factory->GetContainer() && factory->IsExplicitCreation())
    if (Factories().emplace(factory->GetContainer(), factory).second)
      FactoryContainers().emplace(factory, factory->GetContainer());
}

void ZYLForgetGeoFactory(ZYLGeoFactory* factory) {
  if (!factory) return;
  // The containers come from the recorded entries, without asking the factory for its own, and a
  // container's entry is erased only if it still names this factory.
  auto [from, to] = FactoryContainers().equal_range(factory);
  for (auto it = from; it != to;) {
    auto found = Factories().find(it->second);
    const bool recorded = found != Factories().end() && found->second == factory;
    it = FactoryContainers().erase(it);
    if (recorded) {
      Factories().erase(found);
      return;
    }
  }
}

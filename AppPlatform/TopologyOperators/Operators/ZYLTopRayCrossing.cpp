/*
 * Turns the search for ray crossings into finding the zeros of one number along the ray. The
 * surface's type picks that number, tested from the most special case to the most general: a plane
 * is divided out directly, a round surface compares its radius with the point's place in the
 * surface's frame, and the rest measure a signed distance. Except for the plane, these functions
 * go to Bracketed, which looks for sign changes between samples and halves each one.
 */
#include "ZYLTopRayCrossing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "ZYLCylinder.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"

namespace {

// Samples of the ray, at most and at least; and of a surface solved by
// its distance.
constexpr int MostSamples = 20000;
constexpr int LeastSamples = 512;
constexpr int DistanceSamples = 200;
// Samples per smallest radius of the surface.
constexpr double SamplesPerRadius = 8;
// Halvings of a bracketed crossing.
constexpr int Halvings = 80;

// Position in a surface of revolution's frame: the distance from the axis
// and the height, in the units of the frame's vectors.
struct Meridian {
  double rho, zeta;
};

template <class Surface>
Meridian MeridianOf(const Surface& s, const ZYLMathPoint& p) {
  const ZYLMathVector w = p - s.GetOrigin();
  const ZYLMathVector &x = s.GetAxisX(), &y = s.GetAxisY(), &z = s.GetAxis();
  // Dividing by the squared length allows axes that are not unit: 6 up along an axis of length 2
  // gives 12 / 4 = 3.
  const double a = (w * x) / (x * x), b = (w * y) / (y * y);
  return {std::hypot(a, b), (w * z) / (z * z)};
}

// Brackets are visited outwards from 0, so the result ascends. Two crossings within one step leave
// the sign unchanged and are lost.
std::vector<double> Bracketed(const std::function<double(double)>& f, double reach, double step, double tolerance,
                              const std::function<bool(double)>& accept) {
  std::vector<double> found;
  const int samples = std::max(1, static_cast<int>(std::ceil(reach / step)));
  double t0 = 0, f0 = f(0);
  for (int i = 1; i <= samples; ++i) {
    const double t1 = reach * i / samples, f1 = f(t1);
    // Zero counts with the negative side, so samples 1, 0, -1 give one bracket, not two.
    if (std::isfinite(f0) && std::isfinite(f1) && ((f0 <= 0) != (f1 <= 0))) {
      double lo = t0, hi = t1, flo = f0;
      // With a tolerance of zero the count ends the loop, since neighbouring doubles never close
      // the gap.
      for (int k = 0; k < Halvings && hi - lo > tolerance; ++k) {
        const double mid = (lo + hi) / 2, fm = f(mid);
        if ((fm <= 0) == (flo <= 0)) lo = mid, flo = fm;
        else hi = mid;
      }
      const double t = (lo + hi) / 2;
      if (t > 0 && accept(t)) found.push_back(t);
    }
    t0 = t1, f0 = f1;
  }
  return found;
}

}  // namespace

std::vector<double> ZYLTopRayCrossings(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLMathPoint& iFrom,
                                       const ZYLMathVector& iAlong, double iReach) {
  const double resolution = iFactory->GetResolution();
  std::vector<double> hits;
  if (!iSurface || !(iReach > 0)) return hits;
  if (auto* plane = dynamic_cast<ZYLPlane*>(iSurface)) {
    const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    const double across = iAlong * normal;
    if (std::fabs(across) < resolution * normal.Norm()) return hits;
    // The normal's length cancels in the quotient, so it needs no normalising.
    const double t = ((plane->EvalPointAt(0, 0) - iFrom) * normal) / across;
    if (t > 0 && t <= iReach) hits.push_back(t);
    return hits;
  }
  const auto at = [&](double t) { return iFrom + iAlong * t; };
  const double tolerance = resolution * 1e-3;
  const auto along = [&](double radius, const std::function<double(double)>& f) {
    // Radius 4 over reach 1000 gives step 0.5, between the bounds 0.05 and about 1.95.
    const double step = std::clamp(radius / SamplesPerRadius, iReach / MostSamples, iReach / LeastSamples);
    return Bracketed(f, iReach, step, 0.0, [](double) { return true; });
  };
  if (auto* c = dynamic_cast<ZYLCylinder*>(iSurface))
    return along(c->GetRadius(), [&](double t) { return MeridianOf(*c, at(t)).rho - c->GetRadius(); });
  if (auto* s = dynamic_cast<ZYLElementarySurface*>(iSurface)) {
    std::function<double(const Meridian&)> f;
    double radius = 0;
    if (auto* c = dynamic_cast<ZYLCone*>(s)) {
      // Heights count in axis lengths, so the slope is scaled by the axis to match.
      const double slope = std::tan(c->GetHalfAngle()) * c->GetAxis().Norm();
      // Past the apex the bracketed radius is negative while rho is not, so the cone's mirror half
      // gives no zero.
      f = [r = c->GetRadius(), slope](const Meridian& m) { return m.rho - (r + m.zeta * slope); };
      radius = std::max(c->GetRadius(), resolution * 1e3);
    } else if (auto* c = dynamic_cast<ZYLSphere*>(s)) {
      f = [r = c->GetRadius()](const Meridian& m) { return std::hypot(m.rho, m.zeta) - r; }, radius = c->GetRadius();
    } else if (auto* c = dynamic_cast<ZYLTorus*>(s)) {
      f = [R = c->GetMajorRadius(), r = c->GetMinorRadius()](const Meridian& m) { return std::hypot(m.rho - R, m.zeta) - r; };
      radius = c->GetMinorRadius();
    }
    // An elementary surface of another kind leaves f empty and falls through to the distance.
    if (f) return along(radius, [&](double t) { return f(MeridianOf(*s, at(t))); });
  }
  // Any other surface: the signed distance to its nearest point.
  const auto distance = [&](double t, double* oAbsolute) {
    std::unique_ptr<ZYLDistanceMinPtSur> nearest(new ZYLDistanceMinPtSur(iFactory, at(t), iSurface));
    if (oAbsolute) *oAbsolute = nearest->GetDistance();
    return (at(t) - nearest->GetPoint()) * nearest->GetNormal();
  };
  return Bracketed([&](double t) { return distance(t, nullptr); }, iReach, iReach / DistanceSamples, tolerance,
                   [&](double t) {
                     double absolute = 0;
                     distance(t, &absolute);
                     // The signed value can also change sign off the surface, where the nearest
                     // point lies on a border, so the true distance decides.
                     return absolute <= resolution;
                   });
}

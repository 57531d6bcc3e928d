// Exact rational forms of the quadrics of revolution. Each is
//   P(u, v) = origin + rho(v) (cos u X + sin u Y) + zeta(v) Z,
// so its form is the tensor product of the arc of the unit circle along u
// (rational quadratic, spans of at most a quarter turn, knots at the span
// ends' angles) and of its profile (rho, zeta) along v: a segment for
// cylinders and cones (v kept), an arc of a circle for spheres and tori.
// With the arc's poles (x_i, y_i) and weights a_i, and the profile's poles
// (rho_j, zeta_j) and weights b_j, pole (i, j) is origin + rho_j (x_i X +
// y_i Y) + zeta_j Z with the weight a_i b_j.
#include <cmath>

#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoTypes.h"
#include "ZYLNurbsForms.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kTurn = 6.283185307179586;
// Spans a little beyond a quarter turn still make one span.
constexpr double kAngleSlack = 1e-12;

// A planar NURBS: knots, poles (x, y), weights.
struct Planar {
  ZYLKnotVector knots;
  std::vector<std::pair<double, double>> poles;
  std::vector<double> weights;
};

// The arc of the circle of centre (cx, cy) and radius r over [t0, t1].
Planar CircleArc(double t0, double t1, double cx, double cy, double r) {
  Planar arc;
  ZYLNurbsKernel::UnitArc(t0, t1, arc.knots, arc.poles, arc.weights);
  for (auto& [x, y] : arc.poles) x = cx + r * x, y = cy + r * y;
  return arc;
}

Planar ProfileSegment(double v0, double v1, double rho0, double rho1) {
  Planar s;
  s.knots = ZYLKnotVector(1, {v0, v1}, {2, 2});
  s.poles = {{rho0, v0}, {rho1, v1}};
  s.weights = {1.0, 1.0};
  return s;
}

}  // namespace

void ZYLNurbsKernel::UnitArc(double t0, double t1, ZYLKnotVector& knots,
                             std::vector<std::pair<double, double>>& poles, std::vector<double>& weights) {
  const int spans = std::max(1, static_cast<int>(std::ceil((t1 - t0) / kQuarterTurn - kAngleSlack)));
  const double step = (t1 - t0) / spans, w = std::cos(step / 2);
  std::vector<double> values;
  std::vector<int32_t> mults;
  poles.clear();
  weights.clear();
  for (int k = 0; k <= spans; ++k) {
    const double t = k == spans ? t1 : t0 + k * step;
    values.push_back(t);
    mults.push_back(k == 0 || k == spans ? 3 : 2);
    if (k > 0) {
      const double m = t - step / 2;
      poles.emplace_back(std::cos(m) / w, std::sin(m) / w);
      weights.push_back(w);
    }
    poles.emplace_back(std::cos(t), std::sin(t));
    weights.push_back(1.0);
  }
  knots = ZYLKnotVector(2, values, mults);
}

int ZYLNurbsKernel::QuadricForm(const ZYLSurface* surface, double u0, double u1, double v0, double v1,
                                ZYLNurbsSurfaceForm& form) {
  if (!surface || !(u0 < u1) || u1 - u0 > kTurn + kAngleSlack || !(v0 < v1)) return 0;
  ZYLMathPoint origin;
  ZYLMathVector x, y, z;
  Planar profile;
  switch (surface->GetType()) {
    case ZYLGeoTypeCylinder: {
      const auto* c = static_cast<const ZYLCylinder*>(surface);
      origin = c->GetOrigin(), x = c->GetAxisX(), y = c->GetAxisY(), z = c->GetAxis();
      profile = ProfileSegment(v0, v1, c->GetRadius(), c->GetRadius());
      break;
    }
    case ZYLGeoTypeCone: {
      const auto* c = static_cast<const ZYLCone*>(surface);
      origin = c->GetOrigin(), x = c->GetAxisX(), y = c->GetAxisY(), z = c->GetAxis();
      const double slope = z.Norm() * std::tan(c->GetHalfAngle());
      profile = ProfileSegment(v0, v1, c->GetRadius() + v0 * slope, c->GetRadius() + v1 * slope);
      break;
    }
    case ZYLGeoTypeSphere: {
      const auto* s = static_cast<const ZYLSphere*>(surface);
      if (v0 < -kQuarterTurn - kAngleSlack || v1 > kQuarterTurn + kAngleSlack) return 0;
      origin = s->GetOrigin(), x = s->GetAxisX(), y = s->GetAxisY(), z = s->GetAxis();
      profile = CircleArc(v0, v1, 0.0, 0.0, s->GetRadius());
      break;
    }
    case ZYLGeoTypeTorus: {
      const auto* t = static_cast<const ZYLTorus*>(surface);
      if (v1 - v0 > kTurn + kAngleSlack) return 0;
      origin = t->GetOrigin(), x = t->GetAxisX(), y = t->GetAxisY(), z = t->GetAxis();
      profile = CircleArc(v0, v1, t->GetMajorRadius(), 0.0, t->GetMinorRadius());
      break;
    }
    default:
      return 0;
  }
  const Planar around = CircleArc(u0, u1, 0.0, 0.0, 1.0);
  form.knotsU = around.knots;
  form.knotsV = profile.knots;
  form.poles.clear();
  form.weights.clear();
  for (size_t i = 0; i < around.poles.size(); ++i)
    for (size_t j = 0; j < profile.poles.size(); ++j) {
      const auto [c, s] = around.poles[i];
      const auto [rho, zeta] = profile.poles[j];
      form.poles.push_back(origin + (x * c + y * s) * rho + z * zeta);
      form.weights.push_back(around.weights[i] * profile.weights[j]);
    }
  return 1;
}

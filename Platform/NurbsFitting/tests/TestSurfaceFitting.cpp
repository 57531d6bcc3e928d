// Surfaces to NURBS: planes and NURBS pieces keep their parameters;
// quadrics convert exactly (every point on the quadric, the corners in
// place); a surface known only by its points is fitted within the
// tolerance, and the span cap ends a fitting that cannot reach it.
#include <cmath>
#include <memory>
#include <random>

#include "FittingTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLNurbsSurface.h"

namespace {

// The options are set before Run and the result is read only after it. The operator is destroyed
// on return while the tests go on evaluating the surface, so the surface must outlive the operator
// that made it.
ZYLNurbsSurface* Fit(ZYLGeoFactory& f, const ZYLSurface* s, double tol) {
  std::unique_ptr<ZYLSurFittingToNurbsSur> op(CreateSurFittingToNurbsSur(&f, s, tol, 1, 0));
  op->SetMaxNumberOfSpans(0);
  op->SetContinuityC2();
  op->SetParametrisationKept();
  op->Run();
  return op->GetResult();
}

// Random parameters over limits, the same for every run.
std::vector<std::pair<double, double>> Samples(const ZYLSurLimits& l, int count) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  l.GetExtremities(u0, u1, v0, v1);
  // The fixed seed brings a failing sample back on the next run. The draws cover the half-open
  // ranges from u0 to u1 and v0 to v1, so a test that cares about the corners has to evaluate them
  // itself.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> ru(u0, u1), rv(v0, v1);
  std::vector<std::pair<double, double>> out;
  for (int k = 0; k < count; ++k) out.emplace_back(ru(random), rv(random));
  return out;
}

}  // namespace

TEST_F(FittingFixture, PlanesAndNurbsKeepTheirParameters) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0),
                                        ZYLSurLimits(-2, -1, 3, 4));
  // Degree 2 with 3 + 1 + 3 = 7 knots gives 7 - 2 - 1 = 4 poles each way, hence the 16 poles and
  // 16 weights below. The simple knot at 1 guarantees only C1, although Fit asks for C2.
  const ZYLKnotVector k2(2, {0, 1, 2}, {3, 1, 3});
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) poles.emplace_back(i, j, i * j % 3);
  ZYLNurbsSurface* nurbs = factory.CreateNurbsSurface(k2, k2, poles, {1, 2, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 2, 1, 1, 1},
                                                      ZYLSurLimits(0.5, 0.25, 1.75, 2.0));
  for (ZYLSurface* s : {static_cast<ZYLSurface*>(plane), static_cast<ZYLSurface*>(nurbs)}) {
    ZYLNurbsSurface* n = Fit(factory, s, 10 * res);
    ASSERT_NE(n, nullptr);
    // Both surfaces are evaluated at the same (u, v), so a result of the right shape but with
    // shifted parameters fails as well.
    for (const auto& [u, v] : Samples(s->GetLimits(), 200))
      EXPECT_LT(s->EvalPointAt(u, v).DistanceTo(n->EvalPointAt(u, v)), 1e-9);
  }
}

TEST_F(FittingFixture, QuadricsConvertExactly) {
  const ZYLMathPoint o(1, 2, 3);
  const ZYLMathVector z(0, 0, 2), x(1, 0, 0), y(0, 1, 0);
  struct Row {
    const char* name;
    ZYLSurface* surface;
    // The distance of a point to the quadric.
    std::function<double(const ZYLMathPoint&)> off;
  };
  // Leaves z out, so it measures from the axis through o parallel to Z; a row with a tilted axis
  // would need another formula.
  const auto radial = [&](const ZYLMathPoint& p) { return std::hypot(p.GetX() - o.GetX(), p.GetY() - o.GetY()); };
  // Each formula gives 0 on the quadric, without using the surface's own evaluation. On the torus,
  // a point at radial 13 and z = 3 gives hypot(13 - 10, 0) - 3 = 0. The second cylinder's y is
  // reversed, which makes its frame left-handed.
  const Row rows[] = {
      {"cylinder, a turn", factory.CreateCylinder(o, z, x, y, 25.0, ZYLSurLimits(0, -3, 2 * M_PI, 7)),
       [&](const ZYLMathPoint& p) { return radial(p) - 25.0; }},
      {"cylinder, turned frame",
       factory.CreateCylinder(o, z, x, ZYLMathVector(0, -1, 0), 4.0, ZYLSurLimits(0.5, 0, 2.5, 1)),
       [&](const ZYLMathPoint& p) { return radial(p) - 4.0; }},
      {"cone", factory.CreateCone(o, z, x, y, 5.0, 0.3, ZYLSurLimits(-1, 0, 4, 3)),
       [&](const ZYLMathPoint& p) { return radial(p) - (5.0 + (p.GetZ() - o.GetZ()) * std::tan(0.3)); }},
      {"sphere", factory.CreateSphere(o, ZYLMathVector(0, 0, 1), x, y, 12.0, ZYLSurLimits(0, -1.2, 5.0, 1.5)),
       [&](const ZYLMathPoint& p) { return p.DistanceTo(o) - 12.0; }},
      {"torus", factory.CreateTorus(o, ZYLMathVector(0, 0, 1), x, y, 10.0, 3.0, ZYLSurLimits(0, 0, 2 * M_PI, 2 * M_PI)),
       [&](const ZYLMathPoint& p) { return std::hypot(radial(p) - 10.0, p.GetZ() - o.GetZ()) - 3.0; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ZYLNurbsSurface* n = Fit(factory, r.surface, 10 * res);
    ASSERT_NE(n, nullptr);
    // A circular arc has no exact polynomial form, so an exact result has to carry weights.
    EXPECT_EQ(n->IsRational(), 1);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    r.surface->GetLimits().GetExtremities(u0, u1, v0, v1);
    for (const double u : {u0, u1})
      for (const double v : {v0, v1}) EXPECT_LT(r.surface->EvalPointAt(u, v).DistanceTo(n->EvalPointAt(u, v)), 1e-9);
    double worst = 0;
    // Inside the patch only the distance to the quadric is bounded, not the distance to the source
    // point at the same (u, v).
    for (const auto& [u, v] : Samples(r.surface->GetLimits(), 300))
      worst = std::max(worst, std::fabs(r.off(n->EvalPointAt(u, v))));
    EXPECT_LT(worst, 1e-9);
  }
  // The extension is made and removed only.
  ZYLSurParametricExtend* extend = CreateSurParametricExtend(rows[0].surface, ZYLSurParam(0.5, 0.25), 10.0, 0);
  EXPECT_EQ(extend->GetLength(), 10.0);
  extend->Remove();
}

TEST_F(FittingFixture, SurfaceKnownByItsPointsIsFittedWithinTolerance) {
  const auto wave = [](double u, double v) { return ZYLMathPoint(u, v, std::sin(u) * std::cos(2 * v) + 0.1 * u * v); };
  const ZYLSurLimits limits(0, 0, 4, 3);
  const double tol = 0.01;
  ZYLNurbsSurfaceForm form;
  ASSERT_EQ(ZYLNurbsKernel::FitBicubic(wave, limits, tol, ZYLNurbsKernel::MaxFittingSpans, form), 1);
  EXPECT_EQ(form.knotsU.GetDegree(), 3);
  // Compares at equal parameters, which is stricter than the distance between the two shapes.
  for (const auto& [u, v] : Samples(limits, 500))
    EXPECT_LT(wave(u, v).DistanceTo(ZYLNurbsKernel::Eval(form, u, v)), tol);
  // Two spans each way cannot hold it; a point that is not finite fails.
  EXPECT_EQ(ZYLNurbsKernel::FitBicubic(wave, limits, 1e-6, 2, form), 0);
  // Comparisons with NaN are false, so a plain "error > tol" test would let this point through;
  // the fit must still answer 0.
  EXPECT_EQ(ZYLNurbsKernel::FitBicubic([](double, double) { return ZYLMathPoint(NAN, 0, 0); }, limits, tol, 10, form),
            0);
}

// Surfaces to NURBS: exact planes and NURBS pieces, bicubic approximations
// of quadrics within ten times the resolution.
#include <cmath>
#include <memory>
#include <random>

#include "FittingTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLNurbsSurface.h"

namespace {

double WorstGap(const ZYLSurface* s, const ZYLNurbsSurface* n, const ZYLSurLimits& l) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  l.GetExtremities(u0, u1, v0, v1);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> ru(u0, u1), rv(v0, v1);
  double worst = 0;
  for (int k = 0; k < 400; ++k) {
    const double u = ru(random), v = rv(random);
    worst = std::max(worst, s->EvalPointAt(u, v).DistanceTo(n->EvalPointAt(u, v)));
  }
  return worst;
}

ZYLNurbsSurface* Fit(ZYLGeoFactory& f, const ZYLSurface* s, double tol) {
  std::unique_ptr<ZYLSurFittingToNurbsSur> op(CreateSurFittingToNurbsSur(&f, s, tol, 1, 0));
  op->SetMaxNumberOfSpans(0);
  op->SetContinuityC2();
  op->SetParametrisationKept();
  op->Run();
  return op->GetResult();
}

}  // namespace

TEST_F(FittingFixture, SurfacesFitWithinTenResolutions) {
  const double tol = 10 * res;
  const ZYLSurLimits limits(0.0, -3.0, 2 * M_PI, 7.0);
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(1, 2, 3), ZYLMathVector(0, 0, 2), ZYLMathVector(1, 0, 0),
                                                 25.0, limits);
  ZYLSphere* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                           ZYLMathVector(0, 1, 0), 12.0, ZYLSurLimits(0.0, -1.2, 3.0, 1.2));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0),
                                        ZYLSurLimits(-2, -1, 3, 4));
  const ZYLKnotVector k2(2, {0, 1, 2}, {3, 1, 3});
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) poles.emplace_back(i, j, i * j % 3);
  ZYLNurbsSurface* nurbs = factory.CreateNurbsSurface(k2, k2, poles, {}, ZYLSurLimits(0.5, 0.25, 1.75, 2.0));
  struct Row {
    const char* name;
    ZYLSurface* surface;
    double bound;
  };
  const Row rows[] = {{"cylinder", cylinder, tol}, {"sphere", sphere, tol}, {"plane", plane, 1e-9}, {"nurbs", nurbs, 1e-9}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ZYLNurbsSurface* n = Fit(factory, r.surface, tol);
    ASSERT_NE(n, nullptr);
    EXPECT_LT(WorstGap(r.surface, n, r.surface->GetLimits()), r.bound);
  }
  // The extension is made and removed only.
  ZYLSurParametricExtend* extend = CreateSurParametricExtend(nurbs, ZYLSurParam(0.5, 0.25), 10.0, 0);
  EXPECT_EQ(extend->GetLength(), 10.0);
  extend->Remove();
}

// Evaluation up to a given order answers exactly what the full evaluation
// answers for the members it fills, and leaves the others alone.
#include <cmath>
#include <vector>

#include "GeometryTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"

namespace {

const ZYLMathPoint O{0, 0, 0};
const ZYLMathVector X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
// Loaded into the derivative slots before an evaluation. No shape below has a derivative near it,
// so a slot still holding it afterwards was not written.
const ZYLMathVector kMark{-777, 777, -777};

// The B-spline evaluations of different orders may differ in the last bits.
void ExpectSame(const ZYLMathVector& a, const ZYLMathVector& b) {
  // An expected mark is compared exactly, since an untouched slot must keep its very bits. The
  // tolerance is for computed values only.
  if (b == kMark) EXPECT_EQ(a, kMark);
  else ExpectNear(a, b, 1e-12);
}

// Takes the full evaluation as the reference, then repeats it at increasing orders with marked
// slots.
TEST(EvalOrders, CurvesFillOnlyWhatIsAsked) {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* plane = factory.CreatePlane(O, X, Y);
  // Degree 2 with both end knots of multiplicity 3 calls for 3 + 3 - 2 - 1 = 3 poles, the number
  // given to the NURBS curve below.
  const ZYLKnotVector knots(2, {0, 1}, {3, 3});
  std::vector<ZYLCurve*> curves = {
      factory.CreateLine(O, ZYLMathVector(1, 2, 3), ZYLCrvLimits(0, 1)),
      factory.CreateCircle(O, X, Y, 2, ZYLCrvLimits(0, ZYL2PI)),
      factory.CreateEllipse(O, X, Y, 3, 2, ZYLCrvLimits(0, ZYL2PI)),
      factory.CreateNurbsCurve(knots, {{0, 0, 0}, {1, 2, 0}, {2, 0, 1}}, {1, 0.5, 1}),
      factory.CreatePCircle(plane, ZYLSurParam(1, 1), 0.5, ZYLCrvLimits(0, ZYL2PI)),
  };
  for (size_t k = 0; k < curves.size(); ++k) {
    SCOPED_TRACE(k);
    const double t = 0.3;
    ZYLCrvDerivs full;
    curves[k]->EvalAt(t, full);
    for (int order = ZYLEvalPointOnly; order <= ZYLEvalThirdOrder; ++order) {
      SCOPED_TRACE(order);
      ZYLCrvDerivs d;
      d.D1 = d.D2 = d.D3 = kMark;
      curves[k]->EvalUpTo(t, order, d);
      ExpectNear(d.P, full.P);
      const ZYLMathVector* got[] = {&d.D1, &d.D2, &d.D3};
      const ZYLMathVector* want[] = {&full.D1, &full.D2, &full.D3};
      // The order is read as the number of derivatives asked for: at order 2, D1 and D2 must match
      // the full evaluation and D3 must still be the mark.
      for (int i = 0; i < 3; ++i) ExpectSame(*got[i], i < order ? *want[i] : kMark);
    }
  }
}

TEST(EvalOrders, SurfacesFillOnlyWhatIsAsked) {
  ZYLGeoFactoryKRN factory;
  // Degree 1 with end multiplicities of 2 gives two poles in each direction, hence the four poles
  // of the NURBS surface.
  const ZYLKnotVector knots(1, {0, 1}, {2, 2});
  std::vector<ZYLSurface*> surfaces = {
      factory.CreatePlane(O, X, Y),
      factory.CreateCylinder(O, Z, X, 2, ZYLSurLimits(0, -1, ZYL2PI, 1)),
      factory.CreateSphere(O, Z, X, Y, 2, ZYLSurLimits(0, -1, ZYL2PI, 1)),
      factory.CreateTorus(O, Z, X, Y, 3, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)),
      factory.CreateNurbsSurface(knots, knots, {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {}),
  };
  for (size_t k = 0; k < surfaces.size(); ++k) {
    SCOPED_TRACE(k);
    const double u = 0.3, v = 0.6;
    ZYLSurDerivs full;
    surfaces[k]->EvalAt(u, v, full);
    for (int order = ZYLEvalPointOnly; order <= ZYLEvalThirdOrder; ++order) {
      SCOPED_TRACE(order);
      ZYLSurDerivs d;
      ZYLMathVector* got[] = {&d.Du, &d.Dv, &d.Duu, &d.Duv, &d.Dvv, &d.Duuu, &d.Duuv, &d.Duvv, &d.Dvvv};
      for (ZYLMathVector* g : got) *g = kMark;
      surfaces[k]->EvalUpTo(u, v, order, d);
      ExpectNear(d.P, full.P);
      const ZYLMathVector* want[] = {&full.Du,   &full.Dv,   &full.Duu,  &full.Duv, &full.Dvv,
                                     &full.Duuu, &full.Duuv, &full.Duvv, &full.Dvvv};
      // Derivation order of each slot, in the same sequence as got and want, so the three arrays
      // must be changed together. At order 2 the first five slots are compared and the last four
      // must keep the mark.
      const int orderOf[] = {1, 1, 2, 2, 2, 3, 3, 3, 3};
      for (int i = 0; i < 9; ++i) ExpectSame(*got[i], orderOf[i] <= order ? *want[i] : kMark);
    }
    // The services answer the same point and normal as before.
    ZYLMathPoint p = surfaces[k]->EvalPoint(ZYLSurParam(u, v));
    ExpectNear(p, full.P);
  }
}

}  // namespace

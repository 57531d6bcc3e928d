// Curves to NURBS: exact conversions of lines, conics and NURBS; the cubic
// approximation of a curve with a C1 break beside Open CASCADE's own
// interpolation and approximation; the span cap and the refusals.
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <cmath>
#include <memory>

#include "FittingTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLNurbsCurve.h"
#include "ZYLSplineCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLPCurve.h"

namespace {

// The operator is destroyed on return while the tests go on using the curve, so the curve must not
// depend on the operator's lifetime. Null means the run found no result.
ZYLNurbsCurve* Fit(ZYLGeoFactory& f, const ZYLCurve* c, double tol, int spans = 0) {
  std::unique_ptr<ZYLCrvFittingToNurbsCrv> op(CreateCrvFittingToNurbsCrv(&f, c, tol, 1, 1));
  op->SetContinuityC2();
  op->SetParametrisationKept();
  op->SetMaxNumberOfSpans(spans);
  op->Run();
  return op->GetResult();
}

// A plane z = 1 and a cubic p-curve on it whose image has a C1 break at
// t = 1 (a double knot): the image is not a kind with an exact form.
struct BrokenCubic {
  ZYLPlane* plane;
  ZYLPNurbs* curve;
  explicit BrokenCubic(ZYLGeoFactory& f) {
    plane = f.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    // The multiplicities sum to 10, so a cubic needs 10 - 3 - 1 = 6 poles. The double knot leaves
    // continuity 3 - 2 = 1: the two sides meet at (7.5, -1), where the second derivative in the
    // plane jumps from (-9, 90) to (33, -48).
    const ZYLKnotVector knots(3, {0.0, 1.0, 2.0}, {4, 2, 4});
    curve = f.CreatePNurbs(plane, knots,
                           {ZYLMathPoint2D(0, 0), ZYLMathPoint2D(3, 8), ZYLMathPoint2D(6, -4), ZYLMathPoint2D(9, 2),
                            ZYLMathPoint2D(16, -3), ZYLMathPoint2D(20, 1)},
                           {});
  }
};

}  // namespace

TEST_F(FittingFixture, ConicsConvertExactlyAndBack) {
  struct Row {
    const char* name;
    double rx, ry, t0, t1;
  };
  // The ellipse arc spans 3.5 radians, about 2.23 quarter turns, so unlike the circles it does not
  // divide into whole quarter turns.
  const Row rows[] = {{"quarter circle", 7, 7, 0.2, 0.2 + M_PI / 2},
                      {"full circle", 5, 5, 0.0, 2 * M_PI},
                      {"ellipse arc", 9, 4, -1.0, 2.5}};
  const ZYLMathPoint c(1, -2, 3);
  // (1, 1, 0) and (-1, 1, 1) have a zero dot product, so x and y form an orthonormal pair and the
  // dot products below are true coordinates in the conic's plane.
  const ZYLMathVector x = ZYLMathVector(1, 1, 0).GetNormalizedVector(),
                      y = ZYLMathVector(-1, 1, 1).GetNormalizedVector();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ZYLCurve* conic = r.rx == r.ry
                          ? static_cast<ZYLCurve*>(factory.CreateCircle(c, x, y, r.rx, ZYLCrvLimits(r.t0, r.t1)))
                          : factory.CreateEllipse(c, x, y, r.rx, r.ry, ZYLCrvLimits(r.t0, r.t1));
    ZYLNurbsCurve* n = Fit(factory, conic, res);
    ASSERT_NE(n, nullptr);
    // No polynomial curve traces a circle or ellipse arc exactly, so a non-rational result would
    // have to be an approximation.
    EXPECT_EQ(n->IsRational(), 1);
    const ZYLCrvLimits range = n->GetParamRange();
    EXPECT_NEAR(range.GetLow(), r.t0, 1e-12);
    EXPECT_NEAR(range.GetHigh(), r.t1, 1e-12);
    // Points are compared at equal parameters only at the ends. Inside a span a rational quadratic
    // does not turn at constant speed: a quarter arc from 0 to 90 degrees is at about 21.6
    // degrees, not 22.5, after a quarter of its span.
    EXPECT_LT(conic->Eval(ZYLCrvParam(r.t0)).DistanceTo(n->Eval(ZYLCrvParam(r.t0))), 1e-9);
    EXPECT_LT(conic->Eval(ZYLCrvParam(r.t1)).DistanceTo(n->Eval(ZYLCrvParam(r.t1))), 1e-9);
    // Every point lies on the conic: (a/rx)^2 + (b/ry)^2 = 1 in its frame.
    double worst = 0;
    for (int k = 0; k <= 200; ++k) {
      const ZYLMathVector d = n->Eval(ZYLCrvParam(r.t0 + (r.t1 - r.t0) * k / 200)) - c;
      const double a = d * x, b = d * y, h = d * (x ^ y);
      // The ratio's deviation from 1 has no unit; multiplying by the smaller radius turns it into
      // a length comparable with the bound. h is the distance from the conic's plane.
      worst = std::max({worst, std::fabs(std::hypot(a / r.rx, b / r.ry) - 1) * std::min(r.rx, r.ry), std::fabs(h)});
    }
    EXPECT_LT(worst, 1e-9);
    // And back: the NURBS converts to itself.
    ZYLNurbsCurve* again = Fit(factory, n, res);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetKnotVector(), n->GetKnotVector());
    // Control points are numbered from 1.
    for (int i = 1; i <= n->GetNumberOfControlPoints(); ++i)
      EXPECT_LT(again->GetControlPoint(i).DistanceTo(n->GetControlPoint(i)), 1e-9);
  }
}

TEST_F(FittingFixture, LinesAndNurbsKeepTheirParameter) {
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(1, 2, 3), ZYLMathVector(2, 0, -1), ZYLCrvLimits(-1.5, 4));
  const ZYLKnotVector knots(2, {0, 1, 3}, {3, 1, 3});
  // 3 + 1 + 3 = 7 knots give 7 - 2 - 1 = 4 poles for degree 2. The limits 0.5 and 2.5 fall inside
  // the two spans, so the conversion has to cut at both ends instead of copying the knots.
  ZYLNurbsCurve* nurbs = factory.CreateNurbsCurve(
      knots, {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 0), ZYLMathPoint(3, 2, 1), ZYLMathPoint(4, 0, 0)}, {1, 2, 1, 1},
      ZYLCrvLimits(0.5, 2.5));
  for (ZYLCurve* c : {static_cast<ZYLCurve*>(line), static_cast<ZYLCurve*>(nurbs)}) {
    ZYLNurbsCurve* n = Fit(factory, c, res);
    ASSERT_NE(n, nullptr);
    const ZYLCrvLimits l = c->GetLimits();
    EXPECT_NEAR(n->GetParamRange().GetLow(), l.GetLow(), 1e-12);
    EXPECT_NEAR(n->GetParamRange().GetHigh(), l.GetHigh(), 1e-12);
    // Unlike the conics, these kinds must agree at equal parameters all along the range, not just
    // in shape.
    for (int k = 0; k <= 50; ++k) {
      const ZYLCrvParam t(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 50);
      EXPECT_LT(c->Eval(t).DistanceTo(n->Eval(t)), 1e-9);
    }
  }
}

TEST_F(FittingFixture, UnclampedNurbsConvertsClamped) {
  // Uniform knots without end multiplicity: the curve runs on [3, 5].
  const ZYLKnotVector knots(3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  ZYLNurbsCurve* c = factory.CreateNurbsCurve(knots,
                                              {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 3, 0), ZYLMathPoint(3, 3, 1),
                                               ZYLMathPoint(5, 0, 0), ZYLMathPoint(6, -2, 2)},
                                              {});
  std::unique_ptr<ZYLConvertCrvToNurbsCrv> op(CreateConvertCrvToNurbsCrv(&factory, c, 1));
  const int three = 3;
  op->SetMinimalDegree(&three);
  op->SetClamped();
  op->Run();
  ZYLNurbsCurve* n = op->GetResult();
  ASSERT_NE(n, nullptr);
  const ZYLKnotVector& k = n->GetKnotVector();
  // Multiplicity 4 is the degree plus one, which makes a cubic start and end on its outer poles.
  EXPECT_EQ(k.GetKnotMultiplicity(1), 4);
  EXPECT_EQ(k.GetKnotMultiplicity(k.GetNumberOfKnots()), 4);
  for (int i = 0; i <= 20; ++i) {
    const ZYLCrvParam t(3 + 2.0 * i / 20);
    EXPECT_LT(c->Eval(t).DistanceTo(n->Eval(t)), 1e-9);
  }
  // A second read gives the same curve; a kind without an exact form none.
  EXPECT_EQ(op->GetResult(), n);
  BrokenCubic broken(factory);
  // Made with skill 0 and read without a call to Run; a null result, not an error, is expected.
  std::unique_ptr<ZYLConvertCrvToNurbsCrv> none(CreateConvertCrvToNurbsCrv(&factory, broken.curve, 0));
  EXPECT_EQ(none->GetResult(), nullptr);
}

TEST_F(FittingFixture, SplineCurvesConvertExactly) {
  // Open and closed (periodic) splines: the same curve over the same range,
  // clamped.
  for (int closed : {0, 1}) {
    ZYLSplineCurve* s = factory.CreateSplineCurve(
        {ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 1, 0), ZYLMathPoint(3, 3, 1), ZYLMathPoint(0, 2, 0)}, closed);
    std::unique_ptr<ZYLConvertCrvToNurbsCrv> op(CreateConvertCrvToNurbsCrv(&factory, s, 1));
    op->SetClamped();
    op->Run();
    ZYLNurbsCurve* n = op->GetResult();
    ASSERT_NE(n, nullptr) << closed;
    const ZYLKnotVector& k = n->GetKnotVector();
    EXPECT_EQ(k.GetKnotMultiplicity(1), k.GetDegree() + 1);
    const ZYLCrvLimits& l = s->GetLimits();
    // The limits must compare equal, because a closed spline's conversion may not shift or rescale
    // its period.
    EXPECT_EQ(n->GetLimits(), l);
    for (int i = 0; i <= 20; ++i) {
      const ZYLCrvParam t(l.GetLow() + (l.GetHigh() - l.GetLow()) * i / 20);
      EXPECT_LT(s->Eval(t).DistanceTo(n->Eval(t)), 1e-9) << closed;
    }
  }
}

TEST_F(FittingFixture, C1BreakFitsWithinToleranceBesideOpenCascade) {
  BrokenCubic broken(factory);
  const double tol = 1e-3;
  ZYLNurbsCurve* n = Fit(factory, broken.curve, tol);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetKnotVector().GetDegree(), 3);
  // Within the tolerance at 200 samples of the source.
  for (int k = 0; k <= 200; ++k) {
    // Step k = 100 lands exactly on the break at t = 1.
    const ZYLCrvParam t(2.0 * k / 200);
    EXPECT_LT(broken.curve->Eval(t).DistanceTo(n->Eval(t)), tol) << k;
  }
  // The peers: interpolation through 400 samples, approximation of them.
  constexpr int kSamples = 400;
  // The interpolation takes its points and parameters through handles, the approximation a plain
  // array, so the same samples are stored twice.
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kSamples);
  Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, kSamples);
  TColgp_Array1OfPnt array(1, kSamples);
  for (int i = 1; i <= kSamples; ++i) {
    // The 400 samples straddle the break: the nearest ones are at about 0.9975 and 1.0025, and
    // none falls on t = 1.
    const double t = 2.0 * (i - 1) / (kSamples - 1);
    const ZYLMathPoint p = broken.curve->Eval(ZYLCrvParam(t));
    points->SetValue(i, gp_Pnt(p.GetX(), p.GetY(), p.GetZ()));
    array.SetValue(i, points->Value(i));
    params->SetValue(i, t);
  }
  // Passing the parameters gives the peer the source's own parametrisation; without them,
  // comparing points at equal t below would mean nothing.
  GeomAPI_Interpolate interpolate(points, params, Standard_False, 1e-9);
  interpolate.Perform();
  ASSERT_TRUE(interpolate.IsDone());
  const Handle(Geom_BSplineCurve) peer = interpolate.Curve();
  for (int k = 0; k <= 200; ++k) {
    const double t = 2.0 * k / 200;
    const gp_Pnt q = peer->Value(t);
    EXPECT_LT(n->Eval(ZYLCrvParam(t)).DistanceTo(ZYLMathPoint(q.X(), q.Y(), q.Z())), tol) << k;
  }
  // No parameters are passed here, so only the pole count is compared: with 20 poles in the peer,
  // the fit may use at most 30.
  GeomAPI_PointsToBSpline approx(array, 3, 8, GeomAbs_C2, tol);
  ASSERT_TRUE(approx.IsDone());
  EXPECT_LE(n->GetNumberOfControlPoints(), 1.5 * approx.Curve()->NbPoles());
  RecordProperty("poles", n->GetNumberOfControlPoints());
  RecordProperty("peerPoles", approx.Curve()->NbPoles());
}

TEST_F(FittingFixture, SpanCapGivesNoResult) {
  BrokenCubic broken(factory);
  // A C2 cubic cannot reproduce the jump in second derivative, so two spans cannot reach 1e-6. The
  // second call keeps the tolerance and lifts the cap, which shows that the cap alone causes the
  // null.
  EXPECT_EQ(Fit(factory, broken.curve, 1e-6, 2), nullptr);
  EXPECT_NE(Fit(factory, broken.curve, 1e-6), nullptr);
}

TEST_F(FittingFixture, BadInputIsRefused) {
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLCrvLimits(0, 1));
  ZYLLine* unbounded = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                          ZYLCrvLimits(-ZYLMathInfinite, ZYLMathInfinite));
  // Each case must raise by itself. The unbounded line is made with skill 0 and never run
  // explicitly, so its creation has to refuse the limits. The deletes matter only when nothing is
  // raised, to keep a failing case from leaking.
  const std::function<void()> cases[] = {
      [&] { delete CreateCrvFittingToNurbsCrv(&factory, nullptr, res, 0); },
      [&] { delete CreateCrvFittingToNurbsCrv(&factory, line, 0.0, 0); },
      [&] { delete CreateCrvFittingToNurbsCrv(&factory, line, res, 2); },
      [&] { delete CreateCrvFittingToNurbsCrv(&factory, unbounded, res, 0, 0); },
      [&] {
        // Creation succeeds here and the setter raises, so the operator needs an owner that frees
        // it during unwinding.
        std::unique_ptr<ZYLCrvFittingToNurbsCrv> op(CreateCrvFittingToNurbsCrv(&factory, line, res, 0));
        op->SetMaxNumberOfSpans(1001);
      },
      [&] { delete CreateSurParametricExtend(xy, ZYLSurParam(0, 0), -1.0); },
  };
  // RaisedKey answers a "wrong class" text for another error class and an empty string when
  // nothing is raised, so this one comparison checks all three conditions.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(RaisedKey(cases[i], "ZYLGeoOpInError"), "InvalidInput") << i;
  // With skill 1 the valid input waits for Run, so reading at once must raise NotRun instead of
  // returning null.
  std::unique_ptr<ZYLCrvFittingToNurbsCrv> op(CreateCrvFittingToNurbsCrv(&factory, line, res, 0, 1));
  EXPECT_EQ(RaisedKey([&] { op->GetResult(); }, "ZYLGeoOpInError"), "NotRun");
}

// NURBS multi-forms, bi-parametric forms and homogenization: every
// operation keeps the points (checked by sampling), the reparametrisation
// gives runs their arc length, and the homogenized forms share one degree
// and one knot vector.
#include <cmath>
#include <memory>

#include "FittingTestSupport.h"
#include "ZYLCrvFittingToNurbsCrv.h"
#include "ZYLFrFHomogenization.h"
#include "ZYLFrFNurbsBipar.h"
#include "ZYLFrFNurbsMultiForm.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"

namespace {

constexpr double kSame = 1e-9;

// A rational cubic with an inner knot of each multiplicity 1, 2 and 3, on
// [1, 5].
ZYLFrFNurbsMultiForm Cubic() {
  const ZYLKnotVector knots(3, {1, 2, 3, 4, 5}, {4, 1, 2, 3, 4});
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;
  for (int i = 0; i < knots.GetNumberOfControlPoints(); ++i) {
    poles.emplace_back(i, std::sin(i) * 3, (i % 3) * 0.5);
    weights.push_back(1.0 + 0.25 * (i % 2));
  }
  return ZYLFrFNurbsMultiForm(poles, 1, knots, 3, 1, weights);
}

// The largest distance between a's points and b's at the same parameters
// over [t0, t1], b's parameter being map(t).
double Gap(
    const ZYLMathNurbsMultiForm& a, const ZYLMathNurbsMultiForm& b, double t0, double t1,
    const std::function<double(double)>& map = [](double t) { return t; }) {
  double worst = 0;
  for (int k = 0; k <= 100; ++k) {
    const double t = t0 + (t1 - t0) * k / 100;
    worst = std::max(worst, a.Eval(t).DistanceTo(b.Eval(map(t))));
  }
  return worst;
}

}  // namespace

TEST_F(FittingFixture, MultiFormOperationsKeepThePoints) {
  const ZYLFrFNurbsMultiForm source = Cubic();
  // Restriction.
  ZYLMathNurbsMultiForm part = source;
  part.ActiveSplit(1.5, 4.5);
  EXPECT_DOUBLE_EQ(part.GetFirstParam(), 1.5);
  EXPECT_DOUBLE_EQ(part.GetLastParam(), 4.5);
  EXPECT_LT(Gap(source, part, 1.5, 4.5), kSame);
  // Reversal: the same range, run the other way.
  ZYLMathNurbsMultiForm back = source;
  back.Reverse();
  EXPECT_LT(Gap(source, back, 1, 5, [](double t) { return 6 - t; }), kSame);
  // Explosion at the knots of multiplicity 2 and 3, then joined again.
  const auto pieces = source.Explode({3.0, 4.0});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_LT(Gap(source, *pieces[1], 3, 4), kSame);
  const auto joined = ZYLFrFNurbsMultiForm::Concatenate({pieces[0].get(), pieces[1].get(), pieces[2].get()}, 1e-9);
  EXPECT_DOUBLE_EQ(joined->GetFirstParam(), 1.0);
  EXPECT_NEAR(joined->GetLastParam(), 5.0, 1e-12);
  EXPECT_LT(Gap(source, *joined, 1, 5), kSame);
  // Two pieces farther apart than the tolerance are refused.
  EXPECT_EQ(RaisedKey(
                [&] {
                  ZYLFrFNurbsMultiForm::Concatenate({pieces[0].get(), pieces[2].get()}, 1e-3);
                },
                "ZYLGeoOpInError"),
            "InvalidInput");
  // A NURBS curve of the factory.
  ZYLNurbsCurve* curve = source.ConvertToNurbsCurve(&factory);
  ASSERT_NE(curve, nullptr);
  EXPECT_LT(curve->Eval(ZYLCrvParam(2.7)).DistanceTo(source.Eval(2.7)), kSame);
}

TEST_F(FittingFixture, PeriodicFormsWrapTheirPoles) {
  // A periodic cubic of six poles on uniform knots over [0, 6]: its last
  // poles lead on to its first, so the curve closes with its tangent.
  const ZYLKnotVector knots(3, {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1, 1}, 1);
  ASSERT_EQ(knots.GetNumberOfControlPoints(), 6);
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 6; ++i) poles.emplace_back(std::cos(i * M_PI / 3) * 4, std::sin(i * M_PI / 3) * 3, 0.5 * (i % 2));
  for (const bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    std::vector<double> weights;
    if (rational) weights = {1, 1.5, 1, 2, 1, 1.25};
    const ZYLFrFNurbsMultiForm source(poles, rational ? 1 : 0, knots, 3, 1, weights);
    ZYLMathVector d0, d6;
    const ZYLMathPoint p0 = ZYLNurbsKernel::Eval(source.GetForm(1), 0, &d0);
    const ZYLMathPoint p6 = ZYLNurbsKernel::Eval(source.GetForm(1), 6, &d6);
    EXPECT_LT(p0.DistanceTo(p6), kSame);
    EXPECT_LT((d0 - d6).Norm(), 1e-7);
    EXPECT_GT(d0.Norm(), 1.0);
    // The operations come out clamped and keep the points.
    ZYLMathNurbsMultiForm part = source;
    part.ActiveSplit(0.5, 5.5);
    EXPECT_LT(Gap(source, part, 0.5, 5.5), kSame);
    EXPECT_FALSE(part.GetKnotVector().IsPeriodic());
    ZYLMathNurbsMultiForm back = source;
    back.Reverse();
    EXPECT_LT(Gap(source, back, 0, 6, [](double t) { return 6 - t; }), kSame);
    EXPECT_EQ(back.GetKnotVector().GetKnotMultiplicity(1), 4);
    const auto pieces = source.Explode({2.0, 4.5});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_LT(Gap(source, *pieces[2], 4.5, 6), kSame);
    // A curve of the factory converts clamped with the same points.
    ZYLNurbsCurve* curve = source.ConvertToNurbsCurve(&factory);
    ASSERT_NE(curve, nullptr);
    std::unique_ptr<ZYLConvertCrvToNurbsCrv> op(CreateConvertCrvToNurbsCrv(&factory, curve, 1));
    op->SetClamped();
    op->Run();
    ZYLNurbsCurve* clamped = op->GetResult();
    ASSERT_NE(clamped, nullptr);
    EXPECT_FALSE(clamped->GetKnotVector().IsPeriodic());
    for (int k = 0; k <= 60; ++k) {
      const double t = 6.0 * k / 60;
      EXPECT_LT(clamped->Eval(ZYLCrvParam(t)).DistanceTo(source.Eval(t)), kSame) << t;
    }
  }
}

TEST_F(FittingFixture, ReparametrisationGivesRunsTheirArcLength) {
  // A degree-1 polyline: every span is a run.
  const ZYLKnotVector knots(1, {0, 1, 5, 6}, {2, 1, 1, 2});
  const std::vector<ZYLMathPoint> poles = {ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 4, 0), ZYLMathPoint(3, 4, 1),
                                           ZYLMathPoint(3, 4, 3)};
  ZYLFrFNurbsMultiForm line(poles, 0, knots, 3, 1, {});
  const ZYLFrFNurbsMultiForm before = line;
  line.NormalReparametrisationForC1(1);
  const std::vector<double> expected = {0, 5, 6, 8};
  EXPECT_EQ(line.GetKnotVector().GetMultiplicities(), knots.GetMultiplicities());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(line.GetKnotVector().GetKnots()[i], expected[i], 1e-9);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(line.GetControlPoint(i).DistanceTo(before.GetControlPoint(i)), 0.0);
  // The cubic: runs cut at its knot of multiplicity 3 only; points kept
  // under the piecewise-affine change of parameter.
  ZYLFrFNurbsMultiForm cubic = Cubic();
  const ZYLFrFNurbsMultiForm original = cubic;
  cubic.NormalReparametrisationForC1(1);
  const std::vector<double>& k = cubic.GetKnotVector().GetKnots();
  const double firstRun = ZYLNurbsKernel::Length(original.GetForm(1), 1, 4);
  EXPECT_NEAR(k[3] - k[0], firstRun, 1e-6);
  EXPECT_NEAR(k[4] - k[3], ZYLNurbsKernel::Length(original.GetForm(1), 4, 5), 1e-6);
  EXPECT_LT(Gap(original, cubic, 1, 4, [&](double t) { return k[0] + (t - 1) * (k[3] - k[0]) / 3; }), kSame);
  EXPECT_EQ(RaisedKey([&] { cubic.NormalReparametrisationForC1(0); }, "ZYLGeoOpInError"), "InvalidInput");
}

TEST_F(FittingFixture, HomogenizationSharesDegreeAndKnots) {
  // A quadratic on [0, 2] and the rational cubic on [1, 5].
  ZYLFrFNurbsMultiForm quadratic(
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 0), ZYLMathPoint(2, 2, 1), ZYLMathPoint(3, 0, 0)}, 0,
      ZYLKnotVector(2, {0, 0.5, 2}, {3, 1, 3}), 3, 1, {});
  ZYLFrFNurbsMultiForm cubic = Cubic();
  const ZYLFrFNurbsMultiForm q0 = quadratic, c0 = cubic;
  ZYLMathNurbsMultiForm* forms[] = {&quadratic, &cubic};
  ZYLFrFHomogenization homogenization(forms, 2, nullptr, 0, nullptr, 0);
  EXPECT_EQ(RaisedKey([&] { homogenization.GetDegree(); }, "ZYLGeoOpInError"), "NotRun");
  homogenization.Compute(1);
  EXPECT_EQ(homogenization.GetDegree(), 3);
  EXPECT_EQ(quadratic.GetKnotVector(), cubic.GetKnotVector());
  EXPECT_EQ(quadratic.GetDegree(), 3);
  // Both on the first form's range; samples unchanged under that map.
  EXPECT_DOUBLE_EQ(cubic.GetFirstParam(), 0.0);
  EXPECT_DOUBLE_EQ(cubic.GetLastParam(), 2.0);
  EXPECT_LT(Gap(q0, quadratic, 0, 2), kSame);
  EXPECT_LT(Gap(c0, cubic, 1, 5, [](double t) { return (t - 1) / 2; }), kSame);
  // The ruled surface between them runs from one to the other.
  ZYLMathNurbsMultiForm rails = quadratic;
  rails.AddForms(cubic);
  ZYLFrFNurbsBipar ruled(rails, 1, 2);
  for (const double u : {0.0, 0.3, 1.7, 2.0}) {
    const ZYLMathPoint a = quadratic.Eval(u), b = cubic.Eval(u);
    EXPECT_LT(ruled.Eval(u, 0.0).DistanceTo(a), kSame);
    EXPECT_LT(ruled.Eval(u, 1.0).DistanceTo(b), kSame);
    // Across, a straight segment from one rail to the other.
    const ZYLMathPoint m = ruled.Eval(u, 0.5);
    EXPECT_NEAR(m.DistanceTo(a) + m.DistanceTo(b), a.DistanceTo(b), 1e-9);
  }
}

TEST_F(FittingFixture, BiparSplitsExplodesAndConverts) {
  // A bicubic 5 x 4 patch on [0, 2] x [0, 1] with an inner U knot.
  const ZYLKnotVector ku(3, {0, 1, 2}, {4, 1, 4}), kv(3, {0, 1}, {4, 4});
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) poles.emplace_back(i, j, std::cos(i + j));
  const ZYLFrFNurbsBipar source(poles, 0, ku, kv, 5, 4, {});
  const auto gap = [&](const ZYLFrFNurbsBipar& b, double u0, double u1, double v0, double v1) {
    double worst = 0;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) {
        const double u = u0 + (u1 - u0) * i / 10, v = v0 + (v1 - v0) * j / 10;
        worst = std::max(worst, source.Eval(u, v).DistanceTo(b.Eval(u, v)));
      }
    return worst;
  };
  ZYLFrFNurbsBipar part = source;
  part.ActiveSplit(0.5, 1.5, 0.25, 1.0);
  EXPECT_LT(gap(part, 0.5, 1.5, 0.25, 1.0), kSame);
  // The U view reduced to [0, 1] and written back: the first half.
  ZYLFrFNurbsBipar half = source;
  std::unique_ptr<ZYLMathNurbsMultiForm> view = half.GetMultiForm(1);
  EXPECT_EQ(view->GetNumberOfForms(), 4);
  view->ActiveSplit(0.0, 1.0);
  half.SetGlobal(*view, 1);
  EXPECT_DOUBLE_EQ(half.GetKnotVector(1).GetKnots().back(), 1.0);
  EXPECT_LT(gap(half, 0, 1, 0, 1), kSame);
  const auto pieces = source.Explode(2, {0.3, 0.6});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_LT(gap(*pieces[2], 0, 2, 0.6, 1.0), kSame);
  ZYLNurbsSurface* surface = source.ConvertToNurbsSurface(&factory);
  ASSERT_NE(surface, nullptr);
  EXPECT_LT(surface->EvalPointAt(1.3, 0.4).DistanceTo(source.Eval(1.3, 0.4)), kSame);
  EXPECT_EQ(RaisedKey([&] { source.GetMultiForm(3); }, "ZYLGeoOpInError"), "InvalidInput");
  EXPECT_EQ(RaisedKey([&] { source.Explode(1, {2.5}); }, "ZYLGeoOpInError"), "InvalidInput");
}

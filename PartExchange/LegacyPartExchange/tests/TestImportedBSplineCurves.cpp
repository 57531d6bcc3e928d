// Imports of B-spline curves: holes closed, cuts at the knots that are not
// C2, limits by parameters and by end points, opposed elements, and the
// counts and knots refused before anything is made. Shapes are checked
// against Open CASCADE's curves of the same data.
#include <gtest/gtest.h>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPartImportedBSplineCurve.h"

// A B-spline element whose data the test sets as they are, valid or not.
class TestBSpline : public TestElement {
  ZYLDeclareClass;

 public:
  int degree = 3;
  std::vector<Point3> poles;
  std::vector<double> knots, weights;
  int announcedKnots = -1;  // the knot count the element announces (-1: its own)

  static TestBSpline* Make(ZYLBaseUnknown_var& oHandle) {
    auto* e = new TestBSpline;
    oHandle = ZYLBaseUnknown_var(e, ZYLAdopt);
    return e;
  }
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]) {
    oDegree = degree, oPoles = static_cast<int>(poles.size());
    oKnots = announcedKnots >= 0 ? announcedKnots : static_cast<int>(knots.size());
    oRational = 0;
    for (double w : weights) oRational = oRational || w != 1.0;
    oClosed = oPeriodic = oPlanar = 0;
    oNormal[0] = oNormal[1] = oNormal[2] = 0;
    return S_OK;
  }
  HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights) {
    for (int i = 0; i < iPoles && i < static_cast<int>(poles.size()); ++i)
      for (int c = 0; c < 3; ++c) oPoles[3 * i + c] = poles[static_cast<size_t>(i)][static_cast<size_t>(c)];
    for (int i = 0; i < iKnots; ++i) oKnots[i] = i < static_cast<int>(knots.size()) ? knots[static_cast<size_t>(i)] : 0;
    for (int i = 0; i < iWeights; ++i)
      oWeights[i] = i < static_cast<int>(weights.size()) ? weights[static_cast<size_t>(i)] : 1.0;
    return S_OK;
  }
  // Parameters when set, else no parameters at all (the end-point road).
  HRESULT GetParamExtents(double& a, double& b) { return hasExtents ? (a = t0, b = t1, S_OK) : E_NOINTERFACE; }
};

ZYLImplementClass(TestBSpline, TestElement, ZYLImplementation, "ZYLNull", "LegacyPartExchangeTests");
ZYLBindInterface(ZYLIExchangeCurve, TestBSpline);
ZYLBindInterface(ZYLIExchangeBSplineCurve, TestBSpline);

namespace {

// The cubic of 9 poles with a hole at 2: knots 0,0,0,0,1,2,2,2,2,3,3,3,3.
const std::vector<double> kHoleKnots = {0, 0, 0, 0, 1, 2, 2, 2, 2, 3, 3, 3, 3};
const std::vector<Point3> kHolePoles = {{0, 0, 0},  {10, 5, 0}, {20, -5, 2}, {30, 0, 4}, {40, 5, 0},
                                        {42, 7, 0}, {50, 0, 0}, {60, 5, 3},  {70, 0, 0}};

// Open CASCADE's clamped curve of the poles first..last (0-based) on the
// distinct knots and multiplicities given.
Handle(Geom_BSplineCurve) Peer(const std::vector<Point3>& iPoles, size_t iFirst, size_t iLast,
                               const std::vector<double>& iKnots, const std::vector<int>& iMults, int iDegree) {
  TColgp_Array1OfPnt poles(1, static_cast<int>(iLast - iFirst + 1));
  for (size_t i = iFirst; i <= iLast; ++i)
    poles.SetValue(static_cast<int>(i - iFirst + 1), gp_Pnt(iPoles[i][0], iPoles[i][1], iPoles[i][2]));
  TColStd_Array1OfReal knots(1, static_cast<int>(iKnots.size()));
  TColStd_Array1OfInteger mults(1, static_cast<int>(iKnots.size()));
  for (size_t i = 0; i < iKnots.size(); ++i) {
    knots.SetValue(static_cast<int>(i + 1), iKnots[i]);
    mults.SetValue(static_cast<int>(i + 1), iMults[i]);
  }
  return new Geom_BSplineCurve(poles, knots, mults, iDegree);
}

// The distance from P to the curve over its limits: dense samples, then a
// golden-section search around the nearest.
double DistanceTo(const ZYLCurve* iCurve, const ZYLMathPoint& iPoint) {
  const double a = iCurve->GetLimits().GetLow(), b = iCurve->GetLimits().GetHigh();
  constexpr int kSamples = 2000;
  int best = 0;
  double bestDistance = std::numeric_limits<double>::max();
  for (int i = 0; i <= kSamples; ++i) {
    const double d = iCurve->Eval(ZYLCrvParam(a + (b - a) * i / kSamples)).DistanceTo(iPoint);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  double lo = a + (b - a) * std::max(best - 1, 0) / kSamples, hi = a + (b - a) * std::min(best + 1, kSamples) / kSamples;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < 80; ++k) {
    const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    if (iCurve->Eval(ZYLCrvParam(m1)).DistanceTo(iPoint) < iCurve->Eval(ZYLCrvParam(m2)).DistanceTo(iPoint)) hi = m2;
    else lo = m1;
  }
  return std::min(bestDistance, iCurve->Eval(ZYLCrvParam((lo + hi) / 2)).DistanceTo(iPoint));
}

ZYLMathPoint At(const ZYLCurve* c, bool iEnd) {
  return c->Eval(ZYLCrvParam(iEnd ? c->GetLimits().GetHigh() : c->GetLimits().GetLow()));
}
ZYLMathPoint P(const Point3& p) { return ZYLMathPoint(p[0], p[1], p[2]); }

class ImportedBSplineTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  std::vector<ZYLNurbsCurve*> Curves() {
    std::vector<ZYLNurbsCurve*> curves;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
    for (int i = 1; i <= list->Size(); ++i)
      if (auto* c = dynamic_cast<ZYLNurbsCurve*>((*list)[i].Get())) curves.push_back(c);
    return curves;
  }
  // Creates the element directly (opposed when asked); the list made.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> Create(ZYLBaseUnknown_var& ioElement, bool iOpposed = false) {
    ZYLPartImportedBSplineCurve imported;
    if (iOpposed) imported.SetOpposedToGeometry();
    return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(imported.CreateInSolidShaping(ioElement, Impl(out)));
  }
  static std::vector<ZYLNurbsCurve*> Of(const ZYLListValZYLBaseUnknown_var* iList) {
    std::vector<ZYLNurbsCurve*> curves;
    for (int i = 1; iList && i <= iList->Size(); ++i)
      if (auto* c = dynamic_cast<ZYLNurbsCurve*>((*iList)[i].Get())) curves.push_back(c);
    return curves;
  }
  ZYLIExchangeInterface_var out;
};

TEST_F(ImportedBSplineTest, AHoleIsClosedAndTheCurveCutThereOnly) {
  ZYLBaseUnknown_var element;
  TestBSpline* e = TestBSpline::Make(element);
  e->poles = kHolePoles, e->knots = kHoleKnots;
  EXPECT_FALSE(Import(element, out));
  const std::vector<ZYLNurbsCurve*> curves = Curves();
  // Cut at 2 (multiplicity 3 after the hole is closed), not at 1.
  ASSERT_EQ(2u, curves.size());
  EXPECT_EQ(5 + 4, curves[0]->GetNumberOfControlPoints() + curves[1]->GetNumberOfControlPoints());
  // The two poles at the hole became their middle, where both pieces meet.
  const ZYLMathPoint middle(41, 6, 0);
  EXPECT_LT(At(curves[0], true).DistanceTo(middle), 1e-9);
  EXPECT_LT(At(curves[1], false).DistanceTo(middle), 1e-9);
  EXPECT_LT(At(curves[0], false).DistanceTo(P(kHolePoles.front())), 1e-9);
  EXPECT_LT(At(curves[1], true).DistanceTo(P(kHolePoles.back())), 1e-9);
  // Away from the hole (the first span, which the moved pole does not
  // reach) the first piece is the source curve.
  Handle(Geom_BSplineCurve) peer = Peer(kHolePoles, 0, 4, {0, 1, 2}, {4, 1, 4}, 3);
  for (int i = 0; i <= 20; ++i) {
    const gp_Pnt q = peer->Value(i / 20.0);
    EXPECT_LT(DistanceTo(curves[0], ZYLMathPoint(q.X(), q.Y(), q.Z())), 1e-6) << i;
  }
  // Both pieces are parametrised by arc length (within the fit of the
  // reparametrisation, the spans are run at unit mean speed).
  for (ZYLNurbsCurve* c : curves) EXPECT_GT(c->GetLimits().GetHigh() - c->GetLimits().GetLow(), 10.0);
}

TEST_F(ImportedBSplineTest, ASmoothCurveIsOneCurveOfTheSameShape) {
  ZYLBaseUnknown_var element;
  TestBSpline* e = TestBSpline::Make(element);
  e->poles = {{0, 0, 0}, {10, 10, 0}, {20, -10, 0}, {30, 10, 5}, {40, 0, 0}, {50, 3, 0}};
  e->knots = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list = Create(element);
  const std::vector<ZYLNurbsCurve*> curves = Of(list.get());
  ASSERT_EQ(1u, curves.size());
  Handle(Geom_BSplineCurve) peer = Peer(e->poles, 0, 5, {0, 1, 2, 3}, {4, 1, 1, 4}, 3);
  for (int i = 0; i <= 30; ++i) {
    const gp_Pnt q = peer->Value(3.0 * i / 30);
    EXPECT_LT(DistanceTo(curves[0], ZYLMathPoint(q.X(), q.Y(), q.Z())), 1e-6) << i;
  }
}

TEST_F(ImportedBSplineTest, LimitsByParametersAndByEndPoints) {
  // A cubic Bezier-like curve over [0, 2] with one inner knot.
  const std::vector<Point3> poles = {{0, 0, 0}, {10, 10, 0}, {20, 10, 0}, {30, 0, 0}, {40, -5, 0}};
  const std::vector<double> knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  Handle(Geom_BSplineCurve) peer = Peer(poles, 0, 4, {0, 1, 2}, {4, 1, 4}, 3);
  const auto peerAt = [&](double t) {
    const gp_Pnt q = peer->Value(t);
    return ZYLMathPoint(q.X(), q.Y(), q.Z());
  };
  struct Case {
    const char* name;
    bool extents, endPoints, opposed;
    double a, b;          // parameters, or the source parameters of the end points
    double from, to;      // the source parameters the made curve should run between
  };
  const Case cases[] = {
      {"by parameters", true, false, false, 0.5, 1.5, 0.5, 1.5},
      {"by parameters, clamped", true, false, false, -3, 1.5, 0, 1.5},
      {"by end points", false, true, false, 0.25, 1.75, 0.25, 1.75},
      {"end points reversed on an open curve", false, true, false, 1.75, 0.25, 0.25, 1.75},
      {"no parameters and no end points", false, false, false, 0, 0, 0, 2},
      {"opposed", true, false, true, 0.5, 1.5, 1.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element;
    TestBSpline* e = TestBSpline::Make(element);
    e->poles = poles, e->knots = knots;
    e->hasExtents = c.extents, e->t0 = c.a, e->t1 = c.b;
    e->hasEndPoints = c.endPoints;
    if (c.endPoints) {
      const ZYLMathPoint s = peerAt(c.a), f = peerAt(c.b);
      e->start = {s.GetX(), s.GetY(), s.GetZ()}, e->end = {f.GetX(), f.GetY(), f.GetZ()};
    }
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list = Create(element, c.opposed);
    const std::vector<ZYLNurbsCurve*> curves = Of(list.get());
    ASSERT_EQ(1u, curves.size());
    // The parameters go through the arc-length map: the ends are checked
    // in space (a parameter's image, or the end point itself).
    if (c.extents) {
      EXPECT_LT(At(curves[0], false).DistanceTo(peerAt(c.from)), 0.05);
      EXPECT_LT(At(curves[0], true).DistanceTo(peerAt(c.to)), 0.05);
    } else {
      EXPECT_LT(At(curves[0], false).DistanceTo(peerAt(c.from)), 1e-6);
      EXPECT_LT(At(curves[0], true).DistanceTo(peerAt(c.to)), 1e-6);
    }
    EXPECT_LT(DistanceTo(curves[0], peerAt((c.from + c.to) / 2)), 1e-6);
  }
}

TEST_F(ImportedBSplineTest, APeriodicCurveKeepsItsLeadingPolesAndWrapsItsLimits) {
  // Unclamped uniform knots: the first multiplicity 1 makes the curve
  // periodic, its last three poles repeating the first three (the curve
  // is made on the six leading ones, clamped over its whole turn).
  const std::vector<Point3> ring = {{10, 0, 0}, {5, 9, 1}, {-5, 9, 0}, {-10, 0, -1}, {-5, -9, 0}, {5, -9, 2}};
  std::vector<Point3> poles = ring;
  poles.insert(poles.end(), ring.begin(), ring.begin() + 3);
  std::vector<double> knots;
  for (int i = 0; i <= 12; ++i) knots.push_back(i);
  TColgp_Array1OfPnt peerPoles(1, 6);
  for (int i = 0; i < 6; ++i) peerPoles.SetValue(i + 1, gp_Pnt(ring[i][0], ring[i][1], ring[i][2]));
  TColStd_Array1OfReal peerKnots(1, 7);
  TColStd_Array1OfInteger peerMults(1, 7);
  for (int i = 0; i < 7; ++i) peerKnots.SetValue(i + 1, i), peerMults.SetValue(i + 1, 1);
  Handle(Geom_BSplineCurve) peer = new Geom_BSplineCurve(peerPoles, peerKnots, peerMults, 3, true);
  const auto peerAt = [&](double t) {
    const gp_Pnt q = peer->Value(t);
    return ZYLMathPoint(q.X(), q.Y(), q.Z());
  };
  struct Case {
    const char* name;
    bool endPoints;
    double from, to;  // the peer's parameters of the end points
  };
  // An end point on the closing point may be found at either end of the
  // range: the start wraps to the beginning, the end to the end.
  const Case cases[] = {{"whole", false, 0, 6}, {"from the closing point", true, 0, 3}, {"to the closing point", true, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element;
    TestBSpline* e = TestBSpline::Make(element);
    e->poles = poles, e->knots = knots;
    e->hasEndPoints = c.endPoints;
    const ZYLMathPoint s = peerAt(c.from), f = peerAt(c.to);
    e->start = {s.GetX(), s.GetY(), s.GetZ()}, e->end = {f.GetX(), f.GetY(), f.GetZ()};
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list = Create(element);
    const std::vector<ZYLNurbsCurve*> curves = Of(list.get());
    ASSERT_EQ(1u, curves.size());
    EXPECT_LT(At(curves[0], false).DistanceTo(s), 1e-6);
    EXPECT_LT(At(curves[0], true).DistanceTo(f), 1e-6);
    for (int i = 0; i <= 12; ++i) {
      const double t = c.from + (c.to - c.from) * i / 12;
      EXPECT_LT(DistanceTo(curves[0], peerAt(t)), 1e-6) << t;
    }
  }
}

TEST_F(ImportedBSplineTest, BadCountsAndKnotsAreRefusedBeforeAnythingIsMade) {
  const std::vector<Point3> poles = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int degree;
    std::vector<double> knots;
    int announced;
    Point3 pole0;
  };
  const Case cases[] = {
      {"degree 0", 0, {0, 1, 2, 3, 4}, -1, {0, 0, 0}},
      {"one knot short", 3, {0, 0, 0, 0, 1, 1, 1}, -1, {0, 0, 0}},
      {"more knots announced than poles allow", 3, {0, 0, 0, 0, 1, 1, 1, 1}, 40, {0, 0, 0}},
      {"decreasing knots", 3, {0, 0, 0, 0, 1, 1, 0.5, 1}, -1, {0, 0, 0}},
      {"a NaN knot", 3, {0, 0, 0, 0, nan, 1, 1, 1}, -1, {0, 0, 0}},
      {"a NaN pole", 3, {0, 0, 0, 0, 1, 1, 1, 1}, -1, {nan, 0, 0}},
      {"an empty range", 3, {0, 0, 0, 0, 0, 0, 0, 0}, -1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.Clear();
    const size_t before = Objects(out);
    ZYLBaseUnknown_var element;
    TestBSpline* e = TestBSpline::Make(element);
    e->degree = c.degree, e->poles = poles, e->knots = c.knots, e->announcedKnots = c.announced;
    e->poles[0] = c.pole0;
    EXPECT_TRUE(Import(element, out));
    EXPECT_TRUE(HasMessage("ZYLPartImportedBSplineCurve.Error.Knot"));
    EXPECT_EQ(before, Objects(out));
  }
}

TEST_F(ImportedBSplineTest, NoKnotsOrNoPolesMakeNothingQuietly) {
  ZYLBaseUnknown_var element;
  TestBSpline* e = TestBSpline::Make(element);
  e->poles = {};
  e->knots = {};
  EXPECT_FALSE(Create(element));
  EXPECT_TRUE(messages.GetMessages().empty());
  EXPECT_TRUE(Curves().empty());
}

}  // namespace

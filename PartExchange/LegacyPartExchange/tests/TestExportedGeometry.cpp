// The exported curves, points and surfaces: canonical data, B-spline forms
// within resolution of their source, the order of the operations, the
// caller's room, the 3D curves of p-curves and edge curves, handedness.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLCloudOfPoints.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLError.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLMathAxis.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedCurve.h"
#include "ZYLPartExportedPlane.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnCurve.h"
#include "ZYLProceduralSurface.h"
#include "ZYLSplineCurve.h"
#include "ZYLSurface.h"
#include "ZYLSkinOperator.h"
#include "ZYLSweepSurface.h"
#include "ZYLBody.h"
#include "ZYLCell.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Written once as a derived-to-base conversion, so each handler below is built from a
// ZYLBaseUnknown pointer whatever concrete geometry class the test holds.
ZYLBaseUnknown* U(ZYLGeometry* g) { return g; }
// Reaches the implementation object behind a surface's interfaces. The tests need it to read
// GetFittedSurface, which tells whether a call has produced a fit and which object that fit is.
ZYLPartExportedSurface* SurfaceBase(ZYLGeometry* g) { return ZYLPartExportedPlane::SurfaceBaseOf(U(g)); }

// Rebuilds the exchange form as a NURBS curve (knots compressed) to sample it.
struct CurveForm {
  // The member order matters: one test builds a CurveForm with a positional brace list (degree,
  // poles, knots, four flags, normal, P, K, W), and swapping two members of like type would still
  // compile.
  int degree = 0, poles = 0, knots = 0;
  // The flags start at -1 and the normal at 9, values none of the tests expect back, so an output
  // the exporter leaves unwritten shows up in the comparisons.
  short rational = -1, closed = -1, periodic = -1, planar = -1;
  double normal[3] = {9, 9, 9};
  std::vector<double> P, K, W;
};

// Asks for the counts first and sizes the arrays from them, then fetches the data. The order is
// needed: GetBSplineData on a NURBS curve raises an error without an earlier GetBSplineInfo, and
// on a circle this call is also what creates the fitted curve.
CurveForm ReadCurve(ZYLGeometry* g) {
  CurveForm f;
  ZYLIExchangeBSplineCurve_var b(U(g));
  EXPECT_TRUE(b);
  EXPECT_EQ(b->GetBSplineInfo(f.degree, f.poles, f.knots, f.rational, f.closed, f.periodic, f.planar, f.normal), S_OK);
  // Three doubles per pole, one per flat knot and one per weight; the weights get their room even
  // when the form is not rational.
  f.P.assign(3 * f.poles, 0.0), f.K.assign(f.knots, 0.0), f.W.assign(f.poles, 0.0);
  EXPECT_EQ(b->GetBSplineData(f.poles, f.knots, f.poles, f.P.data(), f.K.data(), f.W.data()), S_OK);
  return f;
}

// Turns the flat knot list into distinct values with multiplicities, as the knot vector wants
// them: {0, 0, 0, 0, 1, 1, 1, 1} becomes values {0, 1} with multiplicities {4, 4}. Knots are
// compared exactly, so repeated knots must be bit for bit equal to be merged. The periodic flag is
// handed on as it stands, which is why callers with clamped knots set it to 0 first.
ZYLNurbsCurve* Rebuild(ZYLGeoFactory& factory, const CurveForm& f) {
  std::vector<double> values;
  std::vector<int32_t> mults;
  for (double k : f.K)
    if (!values.empty() && k == values.back())
      ++mults.back();
    else
      values.push_back(k), mults.push_back(1);
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < f.poles; ++i) poles.emplace_back(f.P[3 * i], f.P[3 * i + 1], f.P[3 * i + 2]);
  // An empty weight list asks for a non-rational curve; the weights are passed on only when the
  // form reports itself rational.
  return factory.CreateNurbsCurve(ZYLKnotVector(f.degree, values, mults, f.periodic), poles,
                                  f.rational ? f.W : std::vector<double>());
}

// The largest distance from the source's points (100 samples over its
// limits) to the form.
double Deviation(ZYLGeoFactory& factory, const ZYLCurve* source, const ZYLNurbsCurve* form) {
  double worst = 0.0;
  const ZYLCrvLimits& l = source->GetLimits();
  for (int i = 0; i <= 100; ++i) {
    const ZYLMathPoint p = source->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * i / 100.0));
    // Whatever parameter ends up in t, the distance is taken to a real point of the form, so a
    // poor search result can make the deviation larger but never hide one.
    double t = 0.0;
    const ZYLCrvLimits& r = form->GetLimits();
    // The form need not share the source's parameter range, so the search starts at the same
    // fraction of its own range: sample 37 starts 37 percent of the way along the form.
    form->LocateParam(p, r.GetLow() + (r.GetHigh() - r.GetLow()) * i / 100.0, factory.GetResolution(), t);
    worst = std::max(worst, form->Eval(ZYLCrvParam(t)).DistanceTo(p));
  }
  return worst;
}

// Counts the method-failure messages, or with a second argument just those whose second parameter,
// the class name, equals it. The parameter is read with at(1) only when a name is given, so a
// message with fewer than two parameters would throw in that case alone.
size_t Records(const ZYLExchangeErr& m, const std::string& second = "") {
  size_t n = 0;
  for (const ZYLExchangeMessage& x : m.GetMessages())
    if (x._key == "ZYLPartExpElement.Msg.PbInMethod" && (second.empty() || x._parameters.at(1) == second)) ++n;
  return n;
}

template <class F>
bool RaisesPartError(F&& f) {
  // True only if f throws a ZYLErrorException holding a ZYLPartError or a kind of it. No
  // exception, or another kind of error in it, gives false; an exception of another C++ type
  // passes through to the test framework.
  try {
    f();
  } catch (ZYLErrorException& e) {
    // Take hands the error object over, so it is released here, and its kind has to be read before
    // that.
    ZYLError* error = e.Take();
    const bool part = error->IsAKindOf("ZYLPartError");
    error->Release();
    return part;
  }
  return false;
}

// The test framework builds a new fixture for every test, so fits, limits and messages left by one
// test do not reach the next. Within a test they do persist, and several tests rely on this to
// check what an earlier call leaves behind.
class ExportedGeometryTest : public ::testing::Test {
 protected:
  // Both forms have knot vectors that fix the number of poles. The clamped one has 8 flat knots,
  // which at degree 3 means 8 - 3 - 1 = 4 poles. The periodic one has nine simple knots, hence
  // eight spans and eight poles.
  ZYLNurbsCurve* Cubic(const std::vector<ZYLMathPoint>& poles, int periodic = 0) {
    if (periodic)
      return factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1),
                                      poles, {});
    return factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 1}, {4, 4}), poles, {});
  }
  // A patch of 4 x 3 poles, cubic in U and quadratic in V, so 4 + 3 + 1 = 8 knots in U and 3 + 2 +
  // 1 = 6 in V. With a type name the same data goes into a procedural surface of that type, which
  // the exporter has to fit, while the plain patch is exported from its own data.
  ZYLNurbsSurface* Patch(const char* lateType = nullptr) {
    std::vector<ZYLMathPoint> poles;
    // This order is V fastest, whereas the exported data is U fastest. Counting from zero, pole
    // (3, 1) has index 3 * 3 + 1 = 10 here and 1 * 4 + 3 = 7 in the exchange arrays.
    for (int i = 0; i < 4; ++i)  // pole (i, j) at i * nv + j
      for (int j = 0; j < 3; ++j) poles.emplace_back(i, j, 0.1 * i * j);
    const ZYLKnotVector u(3, {0, 1}, {4, 4}), v(2, {0, 1}, {3, 3});
    if (lateType) return factory.CreateProceduralSurface(lateType, u, v, poles, {});
    return factory.CreateNurbsSurface(u, v, poles, {});
  }
  // The resolution 0.001 is the bound for the fits and also decides whether a curve's ends count
  // as meeting.
  ZYLGeoFactoryKRN factory{0.001};
  ZYLExchangeErr messages;
  // Declared after messages because it is built on a reference to it; members are destroyed in
  // reverse order, so the scope ends while the message list still exists.
  ZYLExchangeErrScope installed{messages};
  const ZYLMathVector X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
};

TEST_F(ExportedGeometryTest, CanonicalData) {
  ZYLCircle* circle = factory.CreateCircle({1, 2, 3}, X, Y, 10.0, ZYLCrvLimits(0.0, kPi));
  double c[3], n[3], r = 0;
  ZYLIExchangeCircle_var ci(U(circle));
  ASSERT_TRUE(ci);
  EXPECT_EQ(ci->GetCircleData(c, n, r), S_OK);
  EXPECT_EQ((std::array{c[0], c[1], c[2], n[0], n[1], n[2], r}), (std::array{1.0, 2.0, 3.0, 0.0, 0.0, 1.0, 10.0}));
  // Start, quarter and half turn on radius 10 about (1, 2, 3): the second point is (1, 12, 3),
  // seen in pts[3] and pts[4], and the third is (-9, 2, 3), seen in pts[6].
  const double params[3] = {0.0, kPi / 2, kPi};
  double pts[9];
  EXPECT_EQ(ci->GetPointAtParam(3, params, pts), S_OK);
  EXPECT_NEAR(pts[3], 1.0, 1e-12);
  EXPECT_NEAR(pts[4], 12.0, 1e-12);
  EXPECT_NEAR(pts[6], -9.0, 1e-12);

  ZYLLine* line = factory.CreateLine({1, 1, 1}, {0, 2, 0}, ZYLCrvLimits(-1, 4));
  double o[3], d[3];
  // The direction comes back with its length, (0, 2, 0) and not a unit vector, so a caller can
  // combine it with the curve's parameters unchanged.
  EXPECT_EQ(ZYLIExchangeLine_var(U(line))->GetLineData(o, d), S_OK);
  EXPECT_EQ((std::array{o[0], o[1], o[2], d[0], d[1], d[2]}), (std::array{1.0, 1.0, 1.0, 0.0, 2.0, 0.0}));

  ZYLEllipse* ellipse = factory.CreateEllipse({0, 0, 5}, X, Y, 4.0, 2.0, ZYLCrvLimits(0, 2 * kPi));
  ZYLIExchangeEllipse_var ei(U(ellipse));
  double a[3], b[3], big = 0, small = 0;
  EXPECT_EQ(ei->GetEllipseData(c, a, b, big, small), S_OK);
  EXPECT_EQ((std::array{c[2], a[0], b[1], big, small}), (std::array{5.0, 1.0, 1.0, 4.0, 2.0}));
  double untouched[3] = {7, 7, 7}, m = 7, s = 7;
  // This shorter overload, without the second axis, is refused and must leave the caller's values
  // alone, so the sevens have to survive.
  EXPECT_EQ(ei->GetEllipseData(untouched, untouched, m, s), E_NOINTERFACE);
  EXPECT_EQ((std::array{untouched[0], m, s}), (std::array{7.0, 7.0, 7.0}));

  // Every kind answers the generic curve's identifier.
  ZYLNurbsCurve* nurbs = Cubic({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  ZYLSplineCurve* spline = factory.CreateSplineCurve({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}, 0);
  for (ZYLGeometry* g : std::initializer_list<ZYLGeometry*>{circle, line, ellipse, nurbs, spline}) {
    IID type{};
    ZYLIExchangeCurve_var curve(U(g));
    ASSERT_TRUE(curve) << g->IsA();
    EXPECT_EQ(curve->GetCurveType(type), S_OK);
    // The answer is the generic identifier even for a circle or a line, so GetCurveType cannot be
    // used to tell the kinds apart; the specific interface has to be asked for.
    EXPECT_TRUE(type == ZYLIExchangeCurve::ClassId()) << g->IsA();
  }

  // End points: the limits' ends; unusable limits leave the outputs.
  double p0[3], p1[3];
  EXPECT_EQ(ZYLIExchangeCurve_var(U(line))->GetEndPoints(p0, p1), S_OK);
  // Y at the limits -1 and 4 with direction length 2: 1 - 2 = -1 and 1 + 8 = 9.
  EXPECT_EQ((std::array{p0[1], p1[1]}), (std::array{-1.0, 9.0}));
  line->SetLimits(ZYLCrvLimits(), 0);
  double q0[3] = {5, 5, 5}, q1[3] = {5, 5, 5};
  // The call still answers S_OK, so a caller cannot learn from the return code that the end points
  // were not written.
  EXPECT_EQ(ZYLIExchangeCurve_var(U(line))->GetEndPoints(q0, q1), S_OK);
  EXPECT_EQ((std::array{q0[0], q1[2]}), (std::array{5.0, 5.0}));
}

TEST_F(ExportedGeometryTest, BSplineFormsMatchTheirSource) {
  ZYLNurbsCurve* cubic = Cubic({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  CurveForm f = ReadCurve(cubic);
  EXPECT_EQ((std::array{f.degree, f.poles, f.knots}), (std::array{3, 4, 8}));
  // The planar flag is 0 although the four poles share z = 0: the exporter does not report
  // planarity here, and the normal checked below is written as zeros over the starting nines.
  EXPECT_EQ((std::array{f.rational, f.closed, f.periodic, f.planar}), (std::array<short, 4>{0, 0, 0, 0}));
  EXPECT_EQ(f.K, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ((std::array{f.normal[0], f.normal[1], f.normal[2]}), (std::array{0.0, 0.0, 0.0}));

  // Ends within the resolution: closed, not periodic.
  ZYLNurbsCurve* loop = Cubic({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {0.0005, 0, 0}});
  // The end poles are 0.0005 apart, under the resolution of 0.001, which makes the curve closed
  // without making it periodic.
  f = ReadCurve(loop);
  EXPECT_EQ((std::array{f.closed, f.periodic}), (std::array<short, 2>{1, 0}));

  // A periodic curve: closed, periodic, given as its clamped conversion.
  ZYLNurbsCurve* periodic =
      Cubic({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}}, 1);
  f = ReadCurve(periodic);
  EXPECT_EQ((std::array{f.closed, f.periodic}), (std::array<short, 2>{1, 1}));
  // Degree + 1 equal knots at the start, K[0] to K[3], mark the clamped form, although the flag
  // still reports the source as periodic.
  EXPECT_EQ(f.K.front(), f.K[f.degree]);  // clamped
  // Closed and periodic are passed as 0 because the data is already clamped; keeping the periodic
  // flag would make the knot vector be read as a periodic one, which these knots and poles do not
  // describe.
  EXPECT_LT(Deviation(factory, periodic, Rebuild(factory, {f.degree, f.poles, f.knots, f.rational, 0, 0, 0, {}, f.P, f.K, f.W})), 0.001);

  // Every kind: the counts are what the data writes, and the form lies on
  // the source within the resolution.
  ZYLSplineCurve* spline = factory.CreateSplineCurve({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 3, 1}}, 0);
  // The ranges are chosen to include an arc that does not start at 0, a full turn and a line
  // starting at a negative parameter, so a form that ignored the limits would miss the source.
  std::vector<ZYLCurve*> curves{factory.CreateCircle({1, 2, 3}, X, Y, 10.0, ZYLCrvLimits(0.3, 5.0)),
                                factory.CreateEllipse({0, 0, 5}, X, Z, 4.0, 2.0, ZYLCrvLimits(0, 2 * kPi)),
                                factory.CreateLine({1, 1, 1}, {0.6, 0.8, 0}, ZYLCrvLimits(-2, 3)), cubic, spline};
  for (ZYLCurve* curve : curves) {
    f = ReadCurve(curve);
    EXPECT_EQ(static_cast<int>(f.K.size()), f.knots);
    CurveForm copy = f;
    // The flat knots describe a clamped curve, so the flag is cleared before the rebuild whatever
    // the source reported.
    copy.periodic = 0;
    EXPECT_LT(Deviation(factory, curve, Rebuild(factory, copy)), factory.GetResolution()) << curve->IsA();
  }
  // The spline: its own closed flag.
  ZYLSplineCurve* closedSpline = factory.CreateSplineCurve({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1);
  // The first and last given points, (0, 0, 0) and (0, 2, 0), lie 2 apart, so the closed answer
  // cannot come from comparing them.
  EXPECT_EQ(ReadCurve(closedSpline).closed, 1);
}

// The state under test is the fitted curve. GetParamAtPoint on a circle needs it and refuses
// without it, GetBSplineInfo creates it, and later calls reuse the same object.
TEST_F(ExportedGeometryTest, OrderOfOperations) {
  ZYLCircle* circle = factory.CreateCircle({0, 0, 0}, X, Y, 10.0, ZYLCrvLimits(0.0, kPi));
  ZYLIExchangeCurve_var curve(U(circle));
  const double points[6] = {10, 0, 0, 0, 12, 0};  // on the arc, and 2 off it
  double params[2] = {-1, -1};
  // No B-spline question has been asked yet, so there is no fit to search on; the call fails and
  // params keeps its -1.
  EXPECT_EQ(curve->GetParamAtPoint(2, points, params), E_NOINTERFACE);
  EXPECT_EQ(params[0], -1.0);

  CurveForm f = ReadCurve(circle);
  // The interface does not show the fit, so the test goes to the implementation object to see that
  // it exists and keeps its address.
  auto* base = dynamic_cast<ZYLPartExportedCurve*>(curve->GetImpl(1));
  ASSERT_TRUE(base && base->GetFittedCurve());
  ZYLNurbsCurve* fitted = base->GetFittedCurve();
  EXPECT_EQ(ReadCurve(circle).poles, f.poles);
  EXPECT_EQ(base->GetFittedCurve(), fitted);  // no new fit
  // The container owns what is created in it, so any helper point the search left there would stay
  // for the container's life and show in this count.
  const size_t before = factory.GetContainer()->GetObjectCount();
  EXPECT_EQ(curve->GetParamAtPoint(2, points, params), S_OK);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);  // temporary points removed
  EXPECT_LT(fitted->Eval(ZYLCrvParam(params[0])).DistanceTo(ZYLMathPoint(10, 0, 0)), 0.001);
  // The point (0, 12, 0) is answered with the parameter of its nearest curve point, (0, 10, 0).
  // The parameters belong to the fitted curve, so they are evaluated on it and not on the circle.
  EXPECT_LT(fitted->Eval(ZYLCrvParam(params[1])).DistanceTo(ZYLMathPoint(0, 10, 0)), 0.001);

  // Data before Info on a NURBS curve: the error and one record.
  ZYLNurbsCurve* cubic = Cubic({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  // The room is exactly right for four poles, eight knots and four weights, so the error comes
  // from the missing GetBSplineInfo and not from the sizes.
  double P[12], K[8], W[4];
  messages.Clear();
  EXPECT_TRUE(RaisesPartError([&] { ZYLIExchangeBSplineCurve_var(U(cubic))->GetBSplineData(4, 8, 4, P, K, W); }));
  EXPECT_EQ(Records(messages), 1u);
  // A procedural surface: two records, the surface base's first.
  ZYLNurbsSurface* chamfer = Patch("ZYLChamferSurfaceKRN");
  messages.Clear();
  // Again full room: 12 poles take 36 doubles, with 8 U knots, 6 V knots and 12 weights.
  double SP[36], SU[8], SV[6], SW[12];
  EXPECT_TRUE(RaisesPartError([&] {
    ZYLIExchangeBSplineSurface_var(U(chamfer))->GetBSplineData(12, 8, 6, 12, SP, SU, SV, SW, ZYLBaseUnknown_var());
  }));
  // The test must stop here on a wrong count, since the next checks index both records.
  ASSERT_EQ(Records(messages), 2u);
  EXPECT_EQ(messages.GetMessages()[0]._parameters, (std::vector<std::string>{"GetFittingData", "ZYLPartExportedSurface"}));
  EXPECT_EQ(messages.GetMessages()[1]._parameters,
            (std::vector<std::string>{"GetBSplineData", "ZYLPartExportedChamferSurface"}));
}

TEST_F(ExportedGeometryTest, CallerRoomIsNeverOverrun) {
  ZYLNurbsCurve* cubic = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 1}, {4, 4}),
                                                  {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, {1, 2, 2, 1});
  ZYLIExchangeBSplineCurve_var b(U(cubic));
  // Makes the GetBSplineInfo call that GetBSplineData depends on, and gives the full data for
  // comparison with the shortened arrays.
  CurveForm f = ReadCurve(cubic);
  ASSERT_EQ(f.poles, 4);
  // One short of each: heap arrays of that size (the sanitizer sees any overrun).
  auto poles = std::make_unique<double[]>(9), knots = std::make_unique<double[]>(7),
       weights = std::make_unique<double[]>(3);
  // Short room is no error: each array is filled up to the size given. The last slots hold the
  // third pole's x = 2, the seventh of the knots {0, 0, 0, 0, 1, 1, 1, 1} = 1 and the third weight
  // = 2.
  EXPECT_EQ(b->GetBSplineData(3, 7, 3, poles.get(), knots.get(), weights.get()), S_OK);
  EXPECT_EQ((std::array{poles[6], knots[6], weights[2]}), (std::array{2.0, 1.0, 2.0}));
  // Sized right: whole.
  EXPECT_EQ(f.W, (std::vector<double>{1, 2, 2, 1}));
  EXPECT_EQ(f.P[9], 3.0);

  // The canonical curves' fitted form and the surfaces alike.
  ZYLCircle* circle = factory.CreateCircle({0, 0, 0}, X, Y, 1.0, ZYLCrvLimits(0.0, kPi));
  // Needed for the counts and for the fit itself, which the shortened request below reads from.
  f = ReadCurve(circle);
  auto p = std::make_unique<double[]>(3 * (f.poles - 1)), k = std::make_unique<double[]>(f.knots - 1),
       w = std::make_unique<double[]>(f.poles - 1);
  EXPECT_EQ(ZYLIExchangeBSplineCurve_var(U(circle))->GetBSplineData(f.poles - 1, f.knots - 1, f.poles - 1, p.get(),
                                                                     k.get(), w.get()),
            S_OK);
  ZYLNurbsSurface* patch = Patch();
  ZYLIExchangeBSplineSurface_var s(U(patch));
  // One short in each array of the patch's 12 poles, 8 U knots, 6 V knots and 12 weights.
  auto sp = std::make_unique<double[]>(3 * 11), su = std::make_unique<double[]>(7), sv = std::make_unique<double[]>(5),
       sw = std::make_unique<double[]>(11);
  // Unlike a NURBS curve, a NURBS surface gives its data here with no GetBSplineInfo call before
  // it.
  EXPECT_EQ(s->GetBSplineData(11, 7, 5, 11, sp.get(), su.get(), sv.get(), sw.get(), ZYLBaseUnknown_var()), S_OK);
  // Index 10 with four poles per row is 2 * 4 + 2, so x = 2. If the poles were copied in the
  // factory's V-fastest order, index 10 would be 3 * 3 + 1 and x would be 3.
  EXPECT_EQ(sp[3 * 10], 2.0);  // pole (3, 3) with U fastest: x = 2

  // A cloud asked for more points than it holds.
  ZYLCloudOfPoints* cloud = factory.CreateCloudOfPoints({{1, 0, 0}, {2, 0, 0}}, 0.001);
  auto cp = std::make_unique<double[]>(6);
  // The count asked for is 3, but the array has room for the two points the cloud holds; copying
  // must stop at the cloud's own size.
  EXPECT_EQ(ZYLIExchangePolyLine_var(U(cloud))->GetPolyLineData(3, cp.get()), S_OK);
  EXPECT_EQ(cp[3], 2.0);
}

TEST_F(ExportedGeometryTest, Points) {
  ZYLCartesianPoint* point = factory.CreateCartesianPoint({1.5, -2, 0});
  double xyz[3] = {9, 9, 9};
  EXPECT_EQ(ZYLIExchangePoint_var(U(point))->GetPointData(xyz), S_OK);
  EXPECT_EQ((std::array{xyz[0], xyz[1], xyz[2]}), (std::array{1.5, -2.0, 0.0}));
  ZYLLine* line = factory.CreateLine({0, 0, 0}, {0, 0, 2}, ZYLCrvLimits(0, 5));
  ZYLPointOnCurve* on = factory.CreatePointOnCurve(line, ZYLCrvParam(1.5));
  EXPECT_EQ(ZYLIExchangePoint_var(U(on))->GetPointData(xyz), S_OK);
  // The point is evaluated on its curve: parameter 1.5 times the direction (0, 0, 2) gives z = 3.
  EXPECT_EQ((std::array{xyz[0], xyz[1], xyz[2]}), (std::array{0.0, 0.0, 3.0}));

  ZYLIExchangeProperty_var property(U(point));
  ASSERT_TRUE(property);
  // A point without a name gives a null pointer, not an empty string, so callers must test for it.
  EXPECT_EQ(property->GetName(), nullptr);
  int type = 5;
  EXPECT_EQ(property->GetType(type), E_NOINTERFACE);
  ZYLUnicodeString name;
  EXPECT_EQ(property->GetTypeName(name), S_OK);
  EXPECT_EQ(name.Std(), "ZYLCartesianPoint");

  struct CloudCase {
    std::vector<ZYLMathPoint> points;
  };
  // An empty cloud is a valid case: it answers S_OK with a count of 0, and its data call writes
  // nothing.
  for (const CloudCase& c : {CloudCase{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}}}, CloudCase{{}}}) {
    ZYLCloudOfPoints* cloud = factory.CreateCloudOfPoints(c.points, 0.001);
    ZYLIExchangePolyLine_var poly(U(cloud));
    int count = -1;
    short a = 9, b = 9;
    double d[3] = {9, 9, 9};
    EXPECT_EQ(poly->GetPolyLineInfo(count, a, b, d), S_OK);
    EXPECT_EQ((std::array{count, int{a}, int{b}}), (std::array{static_cast<int>(c.points.size()), 0, 0}));
    // The extra last slot catches a write past the points, and it keeps the array non-empty for
    // the empty cloud.
    std::vector<double> out(3 * c.points.size() + 1, -7.0);
    EXPECT_EQ(poly->GetPolyLineData(count, out.data()), S_OK);
    EXPECT_EQ(out.back(), -7.0);
    if (count) {
      // Index 12 is the x of the fifth point, 4 * 3 doubles in.
      EXPECT_EQ(out[12], 4.0);
    }
  }
}

TEST_F(ExportedGeometryTest, SurfaceBoxesNormalsAndFits) {
  // The constructor takes low U, low V, high U, high V, so U runs from 0.5 to 1 and V from -1 to
  // 2.
  const ZYLSurLimits current(0.5, -1.0, 1.0, 2.0);
  struct BoxCase {
    ZYLSurface* surface;
    double lu, lv, hu, hv;
  };
  ZYLSurface* cylinder = factory.CreateCylinder({0, 0, 0}, Z, X, 2.0, current);
  ZYLSurface* sphere = factory.CreateSphere({0, 0, 0}, Z, X, Y, 2.0, ZYLSurLimits(0.5, -0.5, 1.0, 0.5));
  ZYLSurface* plane = factory.CreatePlane({0, 0, 0}, X, Y, current);
  ZYLSurLimits sphereMax;
  sphere->GetMaxLimits(sphereMax);
  double smu0, smu1, smv0, smv1;
  // GetExtremities gives both U values before both V values, an order unlike that of the limits'
  // constructor.
  sphereMax.GetExtremities(smu0, smu1, smv0, smv1);
  // The box depends on the kind of surface. The cylinder answers a full turn in U but its current
  // range in V, the sphere its maximum limits and the plane its current limits.
  for (const BoxCase& c : {BoxCase{cylinder, 0.0, -1.0, 2 * kPi, 2.0}, BoxCase{sphere, smu0, smv0, smu1, smv1},
                           BoxCase{plane, 0.5, -1.0, 1.0, 2.0}}) {
    double low[2], high[2];
    EXPECT_EQ(ZYLIExchangeSurface_var(U(c.surface))->GetParamRangeRect(low, high, ZYLBaseUnknown_var()), S_OK);
    EXPECT_EQ((std::array{low[0], low[1], high[0], high[1]}), (std::array{c.lu, c.lv, c.hu, c.hv})) << c.surface->IsA();
  }

  // GetNormal with n = 3 evaluates the first pair only.
  const double params[6] = {0.0, 0.0, kPi / 2, 0.0, kPi, 0.0};
  double normal[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(ZYLIExchangeSurface_var(U(cylinder))->GetNormal(3, params, normal), S_OK);
  // At parameter (0, 0) the cylinder's normal runs along X; the absolute value leaves its sense
  // out of this check.
  EXPECT_NEAR(std::fabs(normal[0]), 1.0, 1e-12);
  EXPECT_EQ(normal[3], 7.0);

  // A NURBS surface: its own counts, no fit.
  ZYLNurbsSurface* patch = Patch();
  int deg[2], poles[2], knots[2];
  short rational = 9, closed[2] = {9, 9}, periodic[2] = {9, 9}, further = 9;
  EXPECT_EQ(ZYLIExchangeBSplineSurface_var(U(patch))->GetBSplineInfo(deg, poles, knots, rational, closed, periodic,
                                                                      further, ZYLBaseUnknown_var()),
            S_OK);
  EXPECT_EQ((std::array{deg[0], deg[1], poles[0], poles[1], knots[0], knots[1]}), (std::array{3, 2, 4, 3, 8, 6}));
  EXPECT_EQ((std::array{rational, closed[0], periodic[0], further}), (std::array<short, 4>{0, 0, 0, 0}));
  auto* base = SurfaceBase(patch);
  EXPECT_EQ(base->GetFittedSurface(), nullptr);

  // A sweep gives its NURBS form's own counts (the stand-in's sweeps
  // always hold one).
  ZYLLine* profile = factory.CreateLine({1, 0, 0}, {2, 0, 0});
  ZYLLine* spine = factory.CreateLine({0, 0, 0}, {0, 0, 1});
  ZYLSweepSurface* sweep = factory.CreateSweepSurface(profile, spine);
  ASSERT_TRUE(sweep->GetNurbsSurface());
  int sd[2] = {-1, -1}, sp[2] = {-1, -1}, sk[2] = {-1, -1};
  short sr = -1, sc[2] = {-1, -1}, spd[2] = {-1, -1}, sf = -1;
  EXPECT_EQ(ZYLIExchangeBSplineSurface_var(U(sweep))->GetBSplineInfo(sd, sp, sk, sr, sc, spd, sf, ZYLBaseUnknown_var()),
            S_OK);
  EXPECT_EQ((std::array{sd[0], sp[0], sp[1]}),
            (std::array{sweep->GetNurbsSurface()->GetKnotVectorU().GetDegree(),
                        sweep->GetNurbsSurface()->GetNumberOfControlPointsU(),
                        sweep->GetNurbsSurface()->GetNumberOfControlPointsV()}));
  EXPECT_EQ(SurfaceBase(sweep)->GetFittedSurface(), nullptr);

  // After GetBSplineInfo on a procedural surface, points come from the fit.
  ZYLNurbsSurface* draft = Patch("ZYLDraftSurfaceKRN");
  EXPECT_EQ(ZYLIExchangeBSplineSurface_var(U(draft))->GetBSplineInfo(deg, poles, knots, rational, closed, periodic,
                                                                      further, ZYLBaseUnknown_var()),
            S_OK);
  ZYLPartExportedSurface* draftBase = SurfaceBase(draft);
  ASSERT_TRUE(draftBase->GetFittedSurface());
  // Both pointers are converted to the common base so that they can be compared: the fit must be a
  // separate object and not the draft surface itself.
  EXPECT_NE(static_cast<ZYLSurface*>(draftBase->GetFittedSurface()), static_cast<ZYLSurface*>(draft));
  const double uv[2] = {0.25, 0.75};
  double xyz[3];
  EXPECT_EQ(ZYLIExchangeSurface_var(U(draft))->GetPointAtParam(1, uv, xyz), S_OK);
  // Both surfaces are evaluated at the same (0.25, 0.75), so the fit has to keep the
  // parametrization as well as the shape, here to within 0.01.
  EXPECT_LT(ZYLMathPoint(xyz[0], xyz[1], xyz[2]).DistanceTo(draft->EvalPointAt(0.25, 0.75)), 0.01);

  // A plane's B-spline patch covers its current box (no face named).
  EXPECT_EQ(ZYLIExchangeBSplineSurface_var(U(plane))->GetBSplineInfo(deg, poles, knots, rational, closed, periodic,
                                                                      further, ZYLBaseUnknown_var()),
            S_OK);
  ZYLNurbsSurface* fit = SurfaceBase(plane)->GetFittedSurface();
  ASSERT_TRUE(fit);
  // The corner of the current box at (1, 2) maps to (1, 2, 0), so the patch has the plane's own
  // parameters and reaches the upper limits.
  EXPECT_LT(fit->EvalPointAt(1.0, 2.0).DistanceTo(ZYLMathPoint(1.0, 2.0, 0.0)), 0.01);
}

TEST_F(ExportedGeometryTest, AFaceRestrictsTheBoxAndThePatch) {
  ZYLPlane* plane = factory.CreatePlane({0, 0, 0}, X, Y, ZYLSurLimits(-10, -10, 10, 10));
  // The plane spans -10 to 10 both ways, but the skin, and so its face, covers U from 1 to 3 and V
  // from 2 to 5. The differing numbers show which of the two boxes an answer came from.
  ZYLSkinOperator skin(&factory, plane, ZYLSurLimits(1, 2, 3, 5));
  skin.Run();
  ZYLBody* body = skin.GetResult();
  ASSERT_TRUE(body);
  ZYLListPtrZYLCell faces;
  // Dimension 2 asks for the faces. The list counts from 1, so the single face is faces[1].
  body->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 1);
  const ZYLBaseUnknown_var face(static_cast<ZYLBaseUnknown*>(faces[1]));
  ZYLIExchangeSurface_var surface(U(plane));
  double low[2], high[2];
  EXPECT_EQ(surface->GetParamRangeRect(low, high, face), S_OK);
  EXPECT_EQ((std::array{low[0], low[1], high[0], high[1]}), (std::array{1.0, 2.0, 3.0, 5.0}));
  // The patch covers the face's box only, and the plane keeps its limits.
  int deg[2], poles[2], knots[2];
  short rational, closed[2], periodic[2], further;
  // Naming the face here sizes the patch by the face's box; that patch stays with the plane and
  // affects the later calls.
  EXPECT_EQ(ZYLIExchangeBSplineSurface_var(U(plane))->GetBSplineInfo(deg, poles, knots, rational, closed, periodic,
                                                                      further, face),
            S_OK);
  ZYLNurbsSurface* fit = SurfaceBase(plane)->GetFittedSurface();
  ASSERT_TRUE(fit);
  ZYLSurLimits range;
  fit->GetLimits(range);
  double lu, hu, lv, hv;
  range.GetExtremities(lu, hu, lv, hv);
  EXPECT_EQ((std::array{lu, lv, hu, hv}), (std::array{1.0, 2.0, 3.0, 5.0}));
  EXPECT_LT(fit->EvalPointAt(3.0, 5.0).DistanceTo(ZYLMathPoint(3, 5, 0)), 0.01);
  EXPECT_EQ(plane->GetLimits(), ZYLSurLimits(-10, -10, 10, 10));
  // With a face the box is the face's even once a fit exists; without one
  // the fitted patch's.
  EXPECT_EQ(surface->GetParamRangeRect(low, high, ZYLBaseUnknown_var()), S_OK);
  // The null face would give the plane's -10 to 10 before a fit exists. After the fit it gives the
  // patch's box, so this answer depends on the calls made earlier.
  EXPECT_EQ((std::array{low[0], low[1], high[0], high[1]}), (std::array{1.0, 2.0, 3.0, 5.0}));
}

TEST_F(ExportedGeometryTest, ThreeDCurvesOfPCurvesAndEdgeCurves) {
  ZYLLine* line = factory.CreateLine({0, 0, 0}, {1, 0, 0});
  // A curve that is already three-dimensional is returned as the same object, not a copy, so the
  // caller must not treat the result as newly made.
  EXPECT_EQ(GlobalCreate3DCurve(line), line);
  EXPECT_EQ(GlobalCreate3DCurve(nullptr), nullptr);

  ZYLPlane* plane = factory.CreatePlane({0, 0, 1}, X, Y, ZYLGeoFactory::InfiniteLimits());
  ZYLPLine* pline = factory.CreatePLine(plane, ZYLSurParam(1, 1), ZYLSurParam(3, 2));
  ZYLCurve* image = GlobalCreate3DCurve(pline);
  ASSERT_TRUE(dynamic_cast<ZYLLine*>(image));
  ZYLCylinder* cylinder = factory.CreateCylinder({0, 0, 0}, Z, X, 2.0, ZYLSurLimits(0, -5, 2 * kPi, 5));
  // U varies and V stays at 1, so the curve runs round the cylinder at constant height and its
  // image can be an exact circle.
  ZYLPLine* iso = factory.CreatePLine(cylinder, ZYLSurParam(0.5, 1.0), 1.0, 0.0, ZYLCrvLimits(0.0, 1.0));
  ZYLCurve* arc = GlobalCreate3DCurve(iso);
  ASSERT_TRUE(dynamic_cast<ZYLCircle*>(arc));
  // The parallels of a widening and of a narrowing cone are circles too.
  std::vector<ZYLCurve*> parallels;
  // Both signs of the half angle are tried, since the radius grows along one cone and shrinks
  // along the other.
  for (double half : {0.4, -0.4}) {
    ZYLCone* cone = factory.CreateCone({1, 2, 3}, Z, X, Y, 6.0, half, ZYLSurLimits(0, 0, 2 * kPi, 8));
    parallels.push_back(factory.CreatePLine(cone, ZYLSurParam(0.3, 5.0), 1.0, 0.0, ZYLCrvLimits(0.0, 4.0)));
    ASSERT_TRUE(dynamic_cast<ZYLCircle*>(GlobalCreate3DCurve(parallels.back()))) << half;
  }
  // The line on the plane and the cylinder's arc join the cone curves, so the exact images go
  // through one comparison.
  parallels.push_back(pline);
  parallels.push_back(iso);
  for (ZYLCurve* c : parallels) {
    ZYLCurve* made = GlobalCreate3DCurve(c);
    const ZYLCrvLimits& l = c->GetLimits();
    for (double r : {0.0, 0.37, 1.0}) {
      const double t = l.GetLow() + r * (l.GetHigh() - l.GetLow());
      // Source and image are evaluated at the same t with no search between them: an exact image
      // has to keep the parametrization, and a circle started elsewhere or run backwards would
      // fail.
      EXPECT_LT(made->Eval(ZYLCrvParam(t)).DistanceTo(c->Eval(ZYLCrvParam(t))), 1e-9) << c->IsA();
    }
  }

  // A p-NURBS on a NURBS surface is fitted within the resolution.
  ZYLNurbsSurface* patch = Patch();
  ZYLPNurbs* pnurbs = factory.CreatePNurbs(patch, ZYLKnotVector(2, {0, 1}, {3, 3}),
                                          {ZYLMathPoint2D(0.1, 0.1), ZYLMathPoint2D(0.9, 0.2), ZYLMathPoint2D(0.5, 0.9)}, {});
  ZYLCurve* fitted = GlobalCreate3DCurve(pnurbs);
  ASSERT_TRUE(dynamic_cast<ZYLNurbsCurve*>(fitted));
  // The fitted image is judged by distance alone, through a parameter search, and so is held to
  // the resolution and not to equal parameters.
  EXPECT_LE(Deviation(factory, pnurbs, static_cast<ZYLNurbsCurve*>(fitted)), factory.GetResolution());

  // An edge curve gives its first curve's 3D curve.
  ZYLSimCurve* sim = factory.CreateSimCurve(line);
  // The edge curve built on the line gives back that very line, with no new curve made.
  EXPECT_EQ(GlobalCreate3DCurve(sim), line);
}

TEST_F(ExportedGeometryTest, Handedness) {
  struct AxisCase {
    ZYLMathVector x, y, z;
    int direct;
  };
  // The triple product of the three directions decides: X, Y, Z give 1 and count as direct;
  // turning Z round gives -1 and the answer 0. The repeated X gives a product of 0, so a
  // degenerate axis system also counts as not direct.
  for (const AxisCase& c : {AxisCase{X, Y, Z, 1}, AxisCase{X, Y, Z * -1.0, 0}, AxisCase{X, X, Z, 0}})
    EXPECT_EQ(ZYLDXisAxisDirect(ZYLMathAxis(ZYLMathPoint(0, 0, 0), c.x, c.y, c.z)), c.direct);
}

}  // namespace

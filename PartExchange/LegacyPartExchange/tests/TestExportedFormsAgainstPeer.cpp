// The exported curves' B-spline forms against Open CASCADE's conversion of
// the same curves; a curve outside any geometric container and a face
// without parameter box; and the way back: a kit model imported into a
// container and exported again into a kit model gives its elements again.
#include "PartExchangeTestSupport.h"

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLKnotVector.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLegacyModelInterface.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPlane.h"
#include "ZYLRevolutionSurface.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

ZYLBaseUnknown* U(ZYLGeometry* g) { return g; }

// Flat knots as distinct values and their multiplicities.
void Compress(const double* iKnots, size_t iCount, std::vector<double>& oValues, std::vector<int>& oMults) {
  for (size_t i = 0; i < iCount; ++i)
    if (!oValues.empty() && iKnots[i] == oValues.back())
      ++oMults.back();
    else
      oValues.push_back(iKnots[i]), oMults.push_back(1);
}
void Fill(const std::vector<double>& iValues, const std::vector<int>& iMults, TColStd_Array1OfReal& oKnots,
          TColStd_Array1OfInteger& oMults) {
  for (size_t i = 0; i < iValues.size(); ++i)
    oKnots.SetValue(static_cast<int>(i) + 1, iValues[i]), oMults.SetValue(static_cast<int>(i) + 1, iMults[i]);
}

// An exchange B-spline form (knots expanded) as an Open CASCADE curve.
Handle(Geom_BSplineCurve) PeerOfForm(int degree, const std::vector<double>& poles, const std::vector<double>& knots,
                                     const std::vector<double>& weights, bool rational) {
  const int n = static_cast<int>(poles.size() / 3);
  TColgp_Array1OfPnt p(1, n);
  TColStd_Array1OfReal w(1, n);
  for (int i = 0; i < n; ++i) {
    p.SetValue(i + 1, gp_Pnt(poles[3 * i], poles[3 * i + 1], poles[3 * i + 2]));
    w.SetValue(i + 1, rational ? weights[i] : 1.0);
  }
  std::vector<double> values;
  std::vector<int> mults;
  Compress(knots.data(), knots.size(), values, mults);
  TColStd_Array1OfReal k(1, static_cast<int>(values.size()));
  TColStd_Array1OfInteger m(1, static_cast<int>(values.size()));
  Fill(values, mults, k, m);
  return new Geom_BSplineCurve(p, w, k, m, degree);
}

// A kit B-spline surface (degrees, pole counts, rational; poles U fastest,
// knots U, knots V, weights) as an Open CASCADE surface.
Handle(Geom_BSplineSurface) SurfaceForm(const ZYLLegacyElement& iSurface) {
  const std::vector<int>& ints = iSurface.Ints();
  const std::vector<double>& v = iSurface.Values();
  const int du = ints[0], dv = ints[1], nu = ints[2], nv = ints[3];
  const size_t n = static_cast<size_t>(nu) * nv, ku = nu + du + 1, kv = nv + dv + 1;
  TColgp_Array2OfPnt p(1, nu, 1, nv);
  TColStd_Array2OfReal w(1, nu, 1, nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const size_t at = static_cast<size_t>(j) * nu + i;
      p.SetValue(i + 1, j + 1, gp_Pnt(v[3 * at], v[3 * at + 1], v[3 * at + 2]));
      w.SetValue(i + 1, j + 1, ints[4] ? v[3 * n + ku + kv + at] : 1.0);
    }
  std::vector<double> uValues, vValues;
  std::vector<int> uMults, vMults;
  Compress(v.data() + 3 * n, ku, uValues, uMults);
  Compress(v.data() + 3 * n + ku, kv, vValues, vMults);
  TColStd_Array1OfReal uk(1, static_cast<int>(uValues.size())), vk(1, static_cast<int>(vValues.size()));
  TColStd_Array1OfInteger um(1, static_cast<int>(uValues.size())), vm(1, static_cast<int>(vValues.size()));
  Fill(uValues, uMults, uk, um);
  Fill(vValues, vMults, vk, vm);
  return new Geom_BSplineSurface(p, w, uk, vk, um, vm, du, dv);
}

// The largest distance from an 11 x 11 grid of a (over its box) to b.
double SurfaceDeviation(const Handle(Geom_BSplineSurface)& a, const Handle(Geom_BSplineSurface)& b) {
  double u0, u1, v0, v1, worst = 0.0;
  a->Bounds(u0, u1, v0, v1);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const gp_Pnt p = a->Value(u0 + (u1 - u0) * i / 10.0, v0 + (v1 - v0) * j / 10.0);
      GeomAPI_ProjectPointOnSurf projection(p, b);
      worst = std::max(worst, projection.NbPoints() > 0 ? projection.LowerDistance() : 1e300);
    }
  return worst;
}

// Our exported form of a curve, as an Open CASCADE curve.
Handle(Geom_BSplineCurve) FormOf(ZYLCurve* curve) {
  ZYLIExchangeBSplineCurve_var b(U(curve));
  int degree = 0, poles = 0, knots = 0;
  short rational = 0, closed = 0, periodic = 0, planar = 0;
  double normal[3];
  EXPECT_EQ(b->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, normal), S_OK);
  std::vector<double> P(3 * poles), K(knots), W(poles);
  EXPECT_EQ(b->GetBSplineData(poles, knots, poles, P.data(), K.data(), W.data()), S_OK);
  return PeerOfForm(degree, P, K, W, rational != 0);
}

// The largest distance from 101 points of a (over its range) to b.
double Deviation(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_Curve)& b) {
  double worst = 0.0;
  for (int i = 0; i <= 100; ++i) {
    const gp_Pnt p = a->Value(a->FirstParameter() + (a->LastParameter() - a->FirstParameter()) * i / 100.0);
    GeomAPI_ProjectPointOnCurve projection(p, b, b->FirstParameter(), b->LastParameter());
    double d = p.Distance(b->Value(b->FirstParameter()));
    d = std::min(d, p.Distance(b->Value(b->LastParameter())));
    if (projection.NbPoints() > 0) d = std::min(d, projection.LowerDistance());
    worst = std::max(worst, d);
  }
  return worst;
}

class ExportedFormsAgainstPeerTest : public PartExchangeTest {
 protected:
  ZYLGeoFactoryKRN factory{0.001};
  const ZYLMathVector X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
};

TEST_F(ExportedFormsAgainstPeerTest, BSplineFormsLieOnOpenCascadesConversions) {
  struct Case {
    const char* name;
    ZYLCurve* ours;
    Handle(Geom_Curve) peer;
  };
  const gp_Ax2 frame(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
  const gp_Ax2 tilted(gp_Pnt(0, 0, 5), gp_Dir(0, -1, 0), gp_Dir(1, 0, 0));  // x = X, y = Z
  std::vector<ZYLMathPoint> poles{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}, {6, 1, 2}};
  ZYLNurbsCurve* nurbs = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}), poles, {});
  TColgp_Array1OfPnt p(1, 5);
  for (int i = 0; i < 5; ++i) p.SetValue(i + 1, gp_Pnt(poles[i].GetX(), poles[i].GetY(), poles[i].GetZ()));
  TColStd_Array1OfReal k(1, 3);
  TColStd_Array1OfInteger m(1, 3);
  k.SetValue(1, 0), k.SetValue(2, 0.5), k.SetValue(3, 1), m.SetValue(1, 4), m.SetValue(2, 1), m.SetValue(3, 4);
  // The same poles weighted, and a closed cubic on five poles and six
  // simple knots (the first and last meet).
  const std::vector<double> weights{1.0, 2.5, 0.5, 1.5, 1.0};
  ZYLNurbsCurve* rational = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}), poles, weights);
  TColStd_Array1OfReal w(1, 5);
  for (int i = 0; i < 5; ++i) w.SetValue(i + 1, weights[i]);
  const std::vector<double> loopKnots{0, 1, 2.5, 3, 4, 5};
  ZYLNurbsCurve* periodic =
      factory.CreateNurbsCurve(ZYLKnotVector(3, loopKnots, {1, 1, 1, 1, 1, 1}, 1), poles, {});
  TColStd_Array1OfReal pk(1, 6);
  TColStd_Array1OfInteger pm(1, 6);
  for (int i = 0; i < 6; ++i) pk.SetValue(i + 1, loopKnots[i]), pm.SetValue(i + 1, 1);
  const Case cases[] = {
      {"arc", factory.CreateCircle({1, 2, 3}, X, Y, 10.0, ZYLCrvLimits(0.3, 5.0)),
       new Geom_TrimmedCurve(new Geom_Circle(frame, 10.0), 0.3, 5.0)},
      {"full circle", factory.CreateCircle({1, 2, 3}, X, Y, 4.0, ZYLCrvLimits(0.0, 2 * kPi)),
       new Geom_TrimmedCurve(new Geom_Circle(frame, 4.0), 0.0, 2 * kPi)},
      {"ellipse", factory.CreateEllipse({0, 0, 5}, X, Z, 4.0, 2.0, ZYLCrvLimits(0, 2 * kPi)),
       new Geom_TrimmedCurve(new Geom_Ellipse(tilted, 4.0, 2.0), 0.0, 2 * kPi)},
      {"line", factory.CreateLine({1, 1, 1}, {0.6, 0.8, 0}, ZYLCrvLimits(-2, 3)),
       new Geom_TrimmedCurve(new Geom_Line(gp_Pnt(1, 1, 1), gp_Dir(0.6, 0.8, 0)), -2, 3)},
      {"nurbs", nurbs, new Geom_BSplineCurve(p, k, m, 3)},
      {"rational nurbs", rational, new Geom_BSplineCurve(p, w, k, m, 3)},
      {"periodic nurbs", periodic, new Geom_BSplineCurve(p, pk, pm, 3, Standard_True)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Handle(Geom_BSplineCurve) ours = FormOf(c.ours);
    const Handle(Geom_BSplineCurve) peer = GeomConvert::CurveToBSplineCurve(c.peer);
    // Within the resolution of each other, both ways, and the same ends.
    EXPECT_LT(Deviation(ours, peer), factory.GetResolution());
    EXPECT_LT(Deviation(peer, ours), factory.GetResolution());
    EXPECT_LT(ours->StartPoint().Distance(peer->StartPoint()), factory.GetResolution());
    EXPECT_LT(ours->EndPoint().Distance(peer->EndPoint()), factory.GetResolution());
    // The same sense: a full circle run backwards has the same points and
    // ends, not the same tangent.
    const double mid = 0.5 * (ours->FirstParameter() + ours->LastParameter());
    gp_Pnt at;
    gp_Vec ourTangent, peerTangent;
    ours->D1(mid, at, ourTangent);
    GeomAPI_ProjectPointOnCurve onPeer(at, peer, peer->FirstParameter(), peer->LastParameter());
    ASSERT_GT(onPeer.NbPoints(), 0);
    peer->D1(onPeer.LowerDistanceParameter(), at, peerTangent);
    EXPECT_GT(ourTangent.Normalized().Dot(peerTangent.Normalized()), 1.0 - 1e-6);
  }
}

// A circle outside any geometric container gives its canonical data but
// no B-spline form: nothing is fitted and nothing written, and the point
// search still has no fit to run on.
TEST_F(ExportedFormsAgainstPeerTest, ACircleWithoutFactoryGivesItsDataAndNoForm) {
  // A container owns its objects: this one is freed here, after its
  // handlers.
  auto circle = std::make_unique<ZYLCircle>();
  circle->Set(ZYLMathPoint(1, 2, 3), X, Y, 10.0);
  const ZYLBaseUnknown_var held(U(circle.get()));
  double c[3] = {0, 0, 0}, n[3] = {0, 0, 0}, r = 0;
  ASSERT_EQ(ZYLIExchangeCircle_var(held.Get())->GetCircleData(c, n, r), S_OK);
  EXPECT_EQ((std::vector<double>{c[0], c[1], c[2], n[0], n[1], n[2], r}), (std::vector<double>{1, 2, 3, 0, 0, 1, 10}));
  ZYLIExchangeBSplineCurve_var b(held.Get());
  int degree = -1, poles = -1, knots = -1;
  short rational = -1, closed = -1, periodic = -1, planar = -1;
  double normal[3] = {9, 9, 9};
  EXPECT_EQ(b->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, normal), S_OK);
  EXPECT_EQ((std::vector<int>{degree, poles, knots, rational, closed, periodic, planar}),
            (std::vector<int>{-1, -1, -1, -1, -1, -1, -1}));
  double P[3] = {7, 7, 7}, K[1] = {7}, W[1] = {7};
  EXPECT_EQ(b->GetBSplineData(1, 1, 1, P, K, W), S_OK);
  EXPECT_EQ((std::vector<double>{P[0], K[0], W[0]}), (std::vector<double>{7, 7, 7}));
  const double point[3] = {11, 2, 3};
  double param = -1;
  EXPECT_EQ(ZYLIExchangeCurve_var(held.Get())->GetParamAtPoint(1, point, &param), E_NOINTERFACE);
}

// A face without parameter box (no loop) counts as no face for the surface
// box, the cone's angles and the surface of revolution's profile.
TEST_F(ExportedFormsAgainstPeerTest, AFaceWithoutBoxCountsAsNoFace) {
  ZYLBody* body = factory.CreateBody();
  ZYLFace* face = body->CreateFace();
  ZYLPlane* plane = factory.CreatePlane({0, 0, 0}, X, Y, ZYLSurLimits(-3, -4, 5, 6));
  face->SetSurface(plane, 1);
  ASSERT_EQ(face->Get2DBoundingBox(), nullptr);
  const ZYLBaseUnknown_var boxless(static_cast<ZYLBaseUnknown*>(face));
  double low[2], high[2], noLow[2], noHigh[2];
  ZYLIExchangeSurface_var surface(U(plane));
  EXPECT_EQ(surface->GetParamRangeRect(low, high, boxless), S_OK);
  EXPECT_EQ(surface->GetParamRangeRect(noLow, noHigh, ZYLBaseUnknown_var()), S_OK);
  EXPECT_EQ((std::vector<double>{low[0], low[1], high[0], high[1]}), (std::vector<double>{-3, -4, 5, 6}));
  EXPECT_EQ((std::vector<double>{noLow[0], noLow[1], noHigh[0], noHigh[1]}), (std::vector<double>{-3, -4, 5, 6}));

  ZYLCone* cone = factory.CreateCone({0, 0, 0}, Z, X, Y, 2.0, 0.3, ZYLSurLimits(0.5, 0, 2.5, 4));
  ZYLIExchangeCone_var exchange(U(cone));
  double o[3], a[3], r, half, s0 = -1, s1 = -1;
  int expanding = -1;
  ASSERT_EQ(exchange->GetConeData(o, a, r, half, expanding, s0, s1, boxless), S_OK);
  EXPECT_EQ((std::vector<double>{s0, s1}), (std::vector<double>{0.5, 2.5}));
  EXPECT_EQ(expanding, 1);

  ZYLLine* profile = factory.CreateLine({3, 0, 0}, {0, 0, 1}, ZYLCrvLimits(0, 5));
  ZYLRevolutionSurface* revolution = factory.CreateRevolutionSurface(profile, {0, 0, 0}, Z, 0.0, kPi);
  ZYLIExchangeSurfaceOfRevolution_var rev(U(revolution));
  double start = 0, end = 0;
  ZYLIExchangeCurve_var withFace = rev->GetSurfaceOfRevolutionData(a, o, start, end, boxless);
  ASSERT_TRUE(withFace);
  double p0[3], p1[3];
  ASSERT_EQ(withFace->GetEndPoints(p0, p1), S_OK);
  EXPECT_NEAR(std::hypot(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]), 5.0, 1e-9);
}

// Whether an exported object is geometry the topology holds for its cells.
bool UnderTopology(const ZYLBaseUnknown_var& iObject) {
  for (const char* kind : {"ZYLMacroPointKRN", "ZYLPointOnEdgeCurveKRN", "ZYLSimCurveKRN", "ZYLMergedCurveKRN",
                           "ZYLPLineKRN"})
    if (std::string(iObject->IsA()) == kind) return true;
  return false;
}

// The way back: kit elements imported into a container and exported again
// into a kit model come back of their kind, with their data.
TEST_F(ExportedFormsAgainstPeerTest, AKitModelImportedAndExportedGivesItsElementsAgain) {
  ZYLLegacyModelBuilder kit;
  kit.Point({1.5, -2, 0});
  kit.Line({0, 0, 0}, {10, 5, 1});
  kit.Circle({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 10.0, 0.0, 2 * kPi);
  kit.Circle({0, 0, 50}, {1, 0, 0}, {0, 1, 0}, 4.0, 0.5, 2.5);
  kit.BSplineCurve(3, {{0, 0, 0}, {10, 5, 0}, {20, 5, 3}, {30, 0, 0}, {40, 2, 1}}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                   {1, 1, 1, 1, 1});
  kit.Plane({0, 0, 20}, {0, 0, 1}, {1, 0, 0}, -5, 15, -5, 10);
  kit.Add(ZYLLegacyKind::Ellipse, "ellipse", {}, {5, 5, 5, 1, 0, 0, 0, 0, 1, 8.0, 3.0, 0.0, 2 * kPi});
  kit.Add(ZYLLegacyKind::Cylinder, "cylinder", {}, {0, 0, -30, 0, 0, 1, 1, 0, 0, 6.0, 0, 2 * kPi, 0, 12});
  kit.Add(ZYLLegacyKind::PolyLine, "cloud", {4}, {0, 0, 70, 1, 2, 70, 3, -1, 71, 5, 0, 72});
  // A 3 x 2 patch, quadratic in U and linear in V, rational.
  kit.Add(ZYLLegacyKind::BSplineSurface, "patch", {2, 1, 3, 2, 1},
          {0, 0, 90, 5, 0, 92, 10, 0, 90, 0, 8, 90, 5, 8, 93, 10, 8, 90,  // poles, U fastest
           0, 0, 0, 1, 1, 1,                                              // knots U
           0, 0, 1, 1,                                                    // knots V
           1, 2, 1, 1, 0.5, 1});                                          // weights
  // Surfaces by the direct road (below level 4 every element is).
  ZYLExchangeSetProductLevel(3);
  {
    ZYLIExchangeInterface_var container = Output("kitcopy");
    for (const ZYLLegacyElement_var& element : kit.Elements())
      EXPECT_FALSE(Import(ZYLBaseUnknown_var(element.Get()), container)) << static_cast<int>(element->Kind());
    ASSERT_EQ(S_OK, container->Close());
    container->Clean();
  }
  StaticMapping().Clear();
  ZYLIExchangeInterface_var in(new ZYLNKRNInterface, ZYLAdopt);
  ASSERT_EQ(S_OK, in->InitializeAsInput(ZYLUnicodeString((scratch / "kitcopy").c_str())));
  const double tolerance = 10.0 * Factory(in)->GetResolution();
  ZYLLegacyModelInterface back;
  // Each listed element of a kind the kit holds, with its copy.
  std::vector<std::pair<ZYLBaseUnknown_var, ZYLLegacyElement_var>> copies;
  {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
    for (int i = 1; i <= list->Size(); ++i)
      // The listing holds every object of the container: those the kit has
      // no kind for are the geometry under the topology (vertex points,
      // edge curves and their points, p-curves), read through the bodies.
      if (ZYLLegacyElement_var copy = back.CopyElement((*list)[i])) {
        copies.emplace_back((*list)[i], copy);
      } else {
        EXPECT_TRUE(UnderTopology((*list)[i])) << (*list)[i]->IsA();
      }
  }
  using K = ZYLLegacyKind;
  auto near3 = [&](const std::vector<double>& a, size_t from, const std::vector<double>& b, size_t at) {
    return std::hypot(a[from] - b[at], a[from + 1] - b[at + 1], a[from + 2] - b[at + 2]) <= tolerance;
  };
  auto same = [](const std::vector<double>& a, size_t from, const std::vector<double>& b, size_t at) {
    return std::hypot(a[from] - b[at], a[from + 1] - b[at + 1], a[from + 2] - b[at + 2]) < 1e-9;
  };
  auto equal = [](double a, double b, double within) { return std::fabs(a - b) <= within; };
  auto endsOfLine = [](const std::vector<double>& v, int end) {
    const double t = v[6 + end];
    return std::vector<double>{v[0] + t * v[3], v[1] + t * v[4], v[2] + t * v[5]};
  };
  auto segment = [&](const std::vector<double>& c, const std::vector<double>& a, const std::vector<double>& b) {
    const auto c0 = endsOfLine(c, 0), c1 = endsOfLine(c, 1);
    return (near3(a, 0, c0, 0) && near3(b, 0, c1, 0)) || (near3(a, 0, c1, 0) && near3(b, 0, c0, 0));
  };
  auto curveForm = [](const ZYLLegacyElement& e) {
    const std::vector<double>& v = e.Values();
    const int degree = e.Ints()[0], n = e.Ints()[1];
    return PeerOfForm(degree, std::vector<double>(v.begin(), v.begin() + 3 * n),
                      std::vector<double>(v.begin() + 3 * n, v.begin() + 4 * n + degree + 1),
                      std::vector<double>(v.begin() + 4 * n + degree + 1, v.end()), e.Ints()[2] != 0);
  };
  // Whether copy c holds the data of source s (directions with their sign,
  // parameters as the source gave them).
  auto matches = [&](const ZYLLegacyElement& source, const ZYLLegacyElement& copy) {
    const std::vector<double>& s = source.Values();
    const std::vector<double>& c = copy.Values();
    if (source.Kind() == K::PolyLine) return false;  // by its segments, below
    if (source.Kind() != copy.Kind()) return false;
    switch (source.Kind()) {
      case K::Point:
        return near3(s, 0, c, 0);
      case K::Line:
        return segment(c, endsOfLine(s, 0), endsOfLine(s, 1));
      case K::Circle:  // centre, normal, reference (the start of the range), radius, range
        return near3(s, 0, c, 0) && same(s, 3, c, 3) && same(s, 6, c, 6) && equal(s[9], c[9], tolerance) &&
               equal(s[10], c[10], 1e-9) && equal(s[11], c[11], 1e-9);
      case K::Ellipse:  // centre, both axes, both radii, range
        return near3(s, 0, c, 0) && same(s, 3, c, 3) && same(s, 6, c, 6) && equal(s[9], c[9], tolerance) &&
               equal(s[10], c[10], tolerance) && equal(s[11], c[11], 1e-9) && equal(s[12], c[12], 1e-9);
      case K::BSplineCurve: {
        const Handle(Geom_BSplineCurve) a = curveForm(source), b = curveForm(copy);
        return Deviation(a, b) <= tolerance && Deviation(b, a) <= tolerance &&
               a->StartPoint().Distance(b->StartPoint()) <= tolerance &&
               a->EndPoint().Distance(b->EndPoint()) <= tolerance;
      }
      case K::Plane: {  // origin, normal, reference, extents
        bool ok = near3(s, 0, c, 0) && same(s, 3, c, 3) && same(s, 6, c, 6);
        for (int i = 9; i < 13; ++i) ok = ok && equal(s[i], c[i], tolerance);
        return ok;
      }
      case K::Cylinder: {  // the axis, reference, radius, angles, and the ends of the height range
        bool ok = same(s, 3, c, 3) && same(s, 6, c, 6) && equal(s[9], c[9], tolerance) &&
                  equal(s[10], c[10], 1e-9) && equal(s[11], c[11], 1e-9);
        for (int end = 12; end < 14; ++end) {
          std::vector<double> a(3), b(3);
          for (int i = 0; i < 3; ++i) a[i] = s[i] + s[end] * s[3 + i], b[i] = c[i] + c[end] * c[3 + i];
          ok = ok && near3(a, 0, b, 0);
        }
        return ok;
      }
      case K::BSplineSurface: {
        const Handle(Geom_BSplineSurface) a = SurfaceForm(source), b = SurfaceForm(copy);
        return SurfaceDeviation(a, b) <= tolerance && SurfaceDeviation(b, a) <= tolerance;
      }
      default:
        return false;
    }
  };
  // The source as an Open CASCADE curve, for the B-spline answer of the
  // exported element that holds it.
  auto sourceCurve = [&](const ZYLLegacyElement& e) -> Handle(Geom_Curve) {
    const std::vector<double>& v = e.Values();
    const gp_Pnt o(v[0], v[1], v[2]);
    switch (e.Kind()) {
      case K::Line: {
        const gp_Vec d(v[3], v[4], v[5]);
        return new Geom_TrimmedCurve(new Geom_Line(o, gp_Dir(d)), v[6] * d.Magnitude(), v[7] * d.Magnitude());
      }
      case K::Circle:
        return new Geom_TrimmedCurve(
            new Geom_Circle(gp_Ax2(o, gp_Dir(v[3], v[4], v[5]), gp_Dir(v[6], v[7], v[8])), v[9]), v[10], v[11]);
      case K::Ellipse: {
        const gp_Dir major(v[3], v[4], v[5]), minor(v[6], v[7], v[8]);
        return new Geom_TrimmedCurve(new Geom_Ellipse(gp_Ax2(o, major.Crossed(minor), major), v[9], v[10]), v[11],
                                     v[12]);
      }
      case K::BSplineCurve:
        return curveForm(e);
      default:
        return {};
    }
  };
  for (const ZYLLegacyElement_var& source : kit.Elements()) {
    SCOPED_TRACE(static_cast<int>(source->Kind()));
    if (source->Kind() == K::PolyLine) {
      const std::vector<double>& s = source->Values();
      for (size_t i = 0; i + 5 < s.size(); i += 3) {
        const std::vector<double> a(s.begin() + i, s.begin() + i + 3), b(s.begin() + i + 3, s.begin() + i + 6);
        bool found = false;
        for (const ZYLLegacyElement_var& copy : back.Elements())
          found = found || (copy->Kind() == K::Line && segment(copy->Values(), a, b));
        EXPECT_TRUE(found) << "segment " << i / 3;
      }
      continue;
    }
    // Exactly one element of the kit model holds the source's data (the
    // edges of the faces hold other curves).
    int holders = 0;
    for (const ZYLLegacyElement_var& copy : back.Elements()) holders += matches(*source, *copy) ? 1 : 0;
    EXPECT_EQ(holders, 1);
    const ZYLBaseUnknown_var* exported = nullptr;
    for (const auto& [element, copy] : copies)
      if (!exported && matches(*source, *copy)) exported = &element;
    if (!exported) continue;
    // The exported element's B-spline answer lies on the source curve.
    const Handle(Geom_Curve) peer = sourceCurve(*source);
    if (peer.IsNull()) continue;
    ZYLIExchangeBSplineCurve_var b(exported->Get());
    ASSERT_TRUE(b);
    int degree = 0, poles = 0, knots = 0;
    short rational = 0, closed = 0, periodic = 0, planar = 0;
    double normal[3];
    ASSERT_EQ(b->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, normal), S_OK);
    ASSERT_GT(poles, degree);
    std::vector<double> P(3 * poles), Kn(knots), W(poles);
    ASSERT_EQ(b->GetBSplineData(poles, knots, poles, P.data(), Kn.data(), W.data()), S_OK);
    const Handle(Geom_BSplineCurve) form = PeerOfForm(degree, P, Kn, W, rational != 0);
    EXPECT_LE(Deviation(form, peer), tolerance);
    EXPECT_LE(Deviation(GeomConvert::CurveToBSplineCurve(peer), form), tolerance);
    EXPECT_LE(form->StartPoint().Distance(peer->Value(peer->FirstParameter())), tolerance);
    EXPECT_LE(form->EndPoint().Distance(peer->Value(peer->LastParameter())), tolerance);
  }
  EXPECT_EQ(S_OK, in->Close());
  StaticMapping().Clear();
}

}  // namespace

// The exported canonical surfaces: cones, cylinders, spheres, tori,
// surfaces of revolution, tabulated cylinders and ruled surfaces give
// their analytic data, restricted to a face's parameter box where the kind
// uses one; the reference direction, the handedness, and the B-spline
// answer through the surface base.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartExportedPlane.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLProceduralSurface.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLRuledSurface.h"
#include "ZYLSkinOperator.h"
#include "ZYLTabulatedCylinder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using V3 = std::array<double, 3>;

ZYLBaseUnknown* U(ZYLGeometry* g) { return g; }

V3 Round(const double v[3]) {
  V3 r;
  for (int i = 0; i < 3; ++i) r[i] = std::fabs(v[i]) < 1e-12 ? 0.0 : std::round(v[i] * 1e9) / 1e9;
  return r;
}

// The end points of an exchange curve, rounded.
std::array<V3, 2> Ends(const ZYLIExchangeCurve_var& curve) {
  double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
  EXPECT_EQ(curve->GetEndPoints(s, e), S_OK);
  return {Round(s), Round(e)};
}

class ExportedCanonicalTest : public ::testing::Test {
 protected:
  // The face of a skin over a rectangle of the surface's parameters.
  ZYLBaseUnknown_var FaceOn(ZYLSurface* surface, const ZYLSurLimits& box) {
    auto skin = std::make_unique<ZYLSkinOperator>(&factory, surface, box);
    skin->Run();
    ZYLBody* body = skin->GetResult();
    EXPECT_TRUE(body);
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), 1);
    return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(faces[1]));
  }
  ZYLGeoFactoryKRN factory{0.001};
  ZYLExchangeErr messages;
  ZYLExchangeErrScope installed{messages};
  const ZYLMathVector X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  ZYLBaseUnknown_var none;
};

TEST_F(ExportedCanonicalTest, ConeDataAnglesAndExpansion) {
  struct Case {
    double half;
    int expanding;
  };
  for (const Case& c : {Case{0.3, 1}, Case{-0.3, 0}}) {
    ZYLCone* cone = factory.CreateCone({1, 2, 3}, Z * 2.0, X, Y, 4.0, c.half, ZYLSurLimits(0.5, 0, 2.5, 3));
    ZYLIExchangeCone_var exchange(U(cone));
    double o[3], a[3], r = 0, half = 0, s0 = 0, s1 = 0;
    int expanding = -1;
    ASSERT_EQ(exchange->GetConeData(o, a, r, half, expanding, s0, s1, none), S_OK);
    EXPECT_EQ(expanding, c.expanding);
    EXPECT_EQ(Round(o), (V3{1, 2, 3}));
    EXPECT_EQ(Round(a), (V3{0, 0, 1}));  // the third direction, unit
    EXPECT_EQ((std::array{r, half, s0, s1}), (std::array{4.0, c.half, 0.5, 2.5}));
  }
  // Restricted to a face: the face's angles; the copy read goes away.
  ZYLCone* cone = factory.CreateCone({0, 0, 0}, Z, X, Y, 4.0, 0.3, ZYLSurLimits(0, 0, 2 * kPi, 3));
  const ZYLBaseUnknown_var face = FaceOn(cone, ZYLSurLimits(1.0, 0.5, 2.0, 2.5));
  const size_t before = factory.GetContainer()->GetObjectCount();
  double o[3], a[3], r, half, s0, s1;
  int expanding;
  ASSERT_EQ(ZYLIExchangeCone_var(U(cone))->GetConeData(o, a, r, half, expanding, s0, s1, face), S_OK);
  EXPECT_EQ((std::array{s0, s1}), (std::array{1.0, 2.0}));
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  double lu, hu, lv, hv;
  cone->GetLimits().GetExtremities(lu, hu, lv, hv);
  EXPECT_EQ((std::array{lu, hu}), (std::array{0.0, 2 * kPi}));
  // Not a cone: E_FAIL, the flag 0, nothing else written.
  ZYLIExchangeCone_var cylinderAsCone(U(factory.CreateCylinder({0, 0, 0}, Z, X, 1.0, ZYLSurLimits(0, 0, 1, 1))));
  EXPECT_FALSE(cylinderAsCone);
}

TEST_F(ExportedCanonicalTest, ReferenceDirections) {
  // A cone starting at its apex: the point at (uLow, vHigh) gives it.
  ZYLCone* apex = factory.CreateCone({0, 0, 0}, Z, X, Y, 0.0, kPi / 4, ZYLSurLimits(0, 0, 2 * kPi, 3));
  double o[3], a[3], r, half, s0, s1, ref[3] = {9, 9, 9};
  int expanding;
  ASSERT_EQ(ZYLIExchangeCone_var(U(apex))->GetAllConeData(o, a, r, half, expanding, s0, s1, none, ref), S_OK);
  EXPECT_EQ(Round(ref), (V3{1, 0, 0}));
  // A sphere pole to pole: the equator's direction at uLow.
  ZYLSphere* sphere = factory.CreateSphere({1, 1, 1}, Z, Y, Y * -1.0 ^ Z, 5.0,
                                          ZYLSurLimits(0, -kPi / 2, 2 * kPi, kPi / 2));
  ASSERT_EQ(ZYLIExchangeSphere_var(U(sphere))->GetSphereInfo(ref), S_OK);
  EXPECT_EQ(Round(ref), Round(std::array{sphere->GetAxisX().GetX(), sphere->GetAxisX().GetY(), sphere->GetAxisX().GetZ()}.data()));
  // A torus: its point at (uLow, vLow) lies off the axis.
  ZYLTorus* torus = factory.CreateTorus({0, 0, 0}, Z, Y, X * -1.0, 10.0, 2.0, ZYLSurLimits(0, 0, 2 * kPi, 2 * kPi));
  ASSERT_EQ(ZYLIExchangeTorus_var(U(torus))->GetTorusData(ref), S_OK);
  EXPECT_EQ(Round(ref), (V3{0, 1, 0}));
  // The temporary axis lines go.
  const size_t before = factory.GetContainer()->GetObjectCount();
  ZYLIExchangeTorus_var(U(torus))->GetTorusData(ref);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
}

TEST_F(ExportedCanonicalTest, HandednessAndAxes) {
  struct Case {
    ZYLMathVector y;
    int direct;
  };
  for (const Case& c : {Case{Y, 1}, Case{Y * -1.0, 0}}) {
    ZYLCone* cone = factory.CreateCone({0, 0, 0}, Z, X, c.y, 1.0, 0.3, ZYLSurLimits(0, 0, 1, 1));
    ZYLTorus* torus = factory.CreateTorus({0, 0, 0}, Z, X, c.y, 5.0, 1.0, ZYLSurLimits(0, 0, 1, 1));
    int direct = -1;
    EXPECT_EQ(ZYLIExchangeCone_var(U(cone))->IsAxisDirect(direct), S_OK);
    EXPECT_EQ(direct, c.direct);
    direct = -1;
    EXPECT_EQ(ZYLIExchangeTorus_var(U(torus))->IsAxisDirect(direct), S_OK);
    EXPECT_EQ(direct, c.direct);
    // The torus gives its third direction, whatever the face.
    double o[3], a[3], R = 0, r = 0;
    EXPECT_EQ(ZYLIExchangeTorus_var(U(torus))->GetTorusData(o, a, R, r, none), S_OK);
    EXPECT_EQ(Round(a), (V3{0, 0, 1}));
    EXPECT_EQ((std::array{R, r}), (std::array{5.0, 1.0}));
  }
  // A cylinder's axis is X ^ Y; a left-handed cylinder's points down.
  ZYLCylinder* cylinder = factory.CreateCylinder({1, 0, 0}, Z, X, Y * -1.0, 2.0, ZYLSurLimits(0, 0, 1, 1));
  double o[3], a[3], r = 0;
  EXPECT_EQ(ZYLIExchangeCylinder_var(U(cylinder))->GetCylinderData(o, a, r, none), S_OK);
  EXPECT_EQ(Round(a), (V3{0, 0, -1}));
  EXPECT_EQ(Round(o), (V3{1, 0, 0}));
  EXPECT_EQ(r, 2.0);
  // A sphere's axis is X ^ Y; the face changes nothing.
  ZYLSphere* sphere = factory.CreateSphere({0, 0, 0}, Z, X, Y, 3.0, ZYLSurLimits(0, -1, 6, 1));
  const ZYLBaseUnknown_var face = FaceOn(sphere, ZYLSurLimits(1, -0.5, 2, 0.5));
  double c1[3], c2[3], a1[3], a2[3], r1 = 0, r2 = 0;
  ZYLIExchangeSphere_var(U(sphere))->GetSphereData(c1, r1, a1, none);
  ZYLIExchangeSphere_var(U(sphere))->GetSphereData(c2, r2, a2, face);
  EXPECT_EQ(Round(a1), (V3{0, 0, 1}));
  EXPECT_EQ((std::array{Round(c1), Round(a1)}), (std::array{Round(c2), Round(a2)}));
  EXPECT_EQ(r1, r2);
}

TEST_F(ExportedCanonicalTest, RevolutionProfileAndAngles) {
  ZYLLine* profile = factory.CreateLine({3, 0, 0}, {0, 0, 1}, ZYLCrvLimits(0, 5));
  ZYLRevolutionSurface* surface = factory.CreateRevolutionSurface(profile, {0, 0, 0}, Z, 0.5, 2.0);
  ZYLIExchangeSurfaceOfRevolution_var exchange(U(surface));
  double a[3], o[3], s0 = 0, s1 = 0;
  ZYLIExchangeCurve_var whole = exchange->GetSurfaceOfRevolutionData(a, o, s0, s1, none);
  ASSERT_TRUE(whole);
  EXPECT_EQ(Ends(whole), (std::array{V3{3, 0, 0}, V3{3, 0, 5}}));
  EXPECT_EQ(Round(a), (V3{0, 0, 1}));
  EXPECT_EQ((std::array{s0, s1}), (std::array{0.5, 2.0}));
  // With a face: the straight profile cut to the face's U extent, at the
  // face's low V; the angles stay the surface's own.
  const ZYLBaseUnknown_var face = FaceOn(surface, ZYLSurLimits(1, 1.0, 4, 1.5));
  ZYLIExchangeCurve_var cut = exchange->GetSurfaceOfRevolutionData(a, o, s0, s1, face);
  ASSERT_TRUE(cut);
  const double c = std::cos(1.0) * 3, s = std::sin(1.0) * 3;
  const double p0[3] = {c, s, 1}, p1[3] = {c, s, 4};
  EXPECT_EQ(Ends(cut), (std::array{Round(p0), Round(p1)}));
  EXPECT_EQ((std::array{s0, s1}), (std::array{0.5, 2.0}));
}

TEST_F(ExportedCanonicalTest, TabulatedCylinderWithAndWithoutFace) {
  ZYLLine* directrix = factory.CreateLine({0, 0, 0}, {1, 0, 0}, ZYLCrvLimits(0, 10));
  ZYLTabulatedCylinder* surface = factory.CreateTabulatedCylinder(directrix, Y * 2.0, -1.0, 6.0);
  ZYLIExchangeTabulatedCylinder_var exchange(U(surface));
  double d[3], begin = 0, end = 0;
  ZYLIExchangeCurve_var own = exchange->GetTabulatedCylinderData(d, begin, end, none);
  ASSERT_TRUE(own);
  EXPECT_EQ(Ends(own), (std::array{V3{0, 0, 0}, V3{10, 0, 0}}));
  EXPECT_EQ(Round(d), (V3{0, 1, 0}));
  EXPECT_EQ((std::array{begin, end}), (std::array{-1.0, 6.0}));
  const ZYLBaseUnknown_var face = FaceOn(surface, ZYLSurLimits(2, 1, 5, 4));
  ZYLIExchangeCurve_var cut = exchange->GetTabulatedCylinderData(d, begin, end, face);
  ASSERT_TRUE(cut);
  EXPECT_EQ(Ends(cut), (std::array{V3{2, 1, 0}, V3{5, 1, 0}}));
  EXPECT_EQ(Round(d), (V3{0, 1, 0}));
  EXPECT_EQ((std::array{begin, end}), (std::array{0.0, 3.0}));
}

TEST_F(ExportedCanonicalTest, RuledSurfaceRails) {
  // Rulings along V: the rails are the U iso-curves at the low and high V.
  ZYLLine* first = factory.CreateLine({0, 0, 0}, {10, 0, 0});
  ZYLLine* second = factory.CreateLine({0, 5, 2}, {10, 5, 2});
  ZYLRuledSurface* ruled = factory.CreateRuledSurface(first, second);
  ZYLIExchangeRuledSurface_var exchange(U(ruled));
  short flag = 7;
  ZYLIExchangeCurve_var a(exchange->GetRuledSurfaceFirstCurve(flag, none).Get());
  EXPECT_EQ(flag, 0);
  flag = 7;
  ZYLIExchangeCurve_var b(exchange->GetRuledSurfaceSecondCurve(flag, none).Get());
  EXPECT_EQ(flag, 0);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(Ends(a), (std::array{V3{0, 0, 0}, V3{10, 0, 0}}));
  EXPECT_EQ(Ends(b), (std::array{V3{0, 5, 2}, V3{10, 5, 2}}));
  // With a face: both across the face's box, in increasing U.
  const ZYLBaseUnknown_var face = FaceOn(ruled, ZYLSurLimits(2, 0.2, 6, 0.8));
  ZYLIExchangeCurve_var fa(exchange->GetRuledSurfaceFirstCurve(flag, face).Get());
  ZYLIExchangeCurve_var fb(exchange->GetRuledSurfaceSecondCurve(flag, face).Get());
  ASSERT_TRUE(fa);
  ASSERT_TRUE(fb);
  EXPECT_EQ(Ends(fa), (std::array{V3{2, 1, 0.4}, V3{6, 1, 0.4}}));
  EXPECT_EQ(Ends(fb), (std::array{V3{2, 4, 1.6}, V3{6, 4, 1.6}}));

  // A generic ruled surface (a bilinear NURBS form): its V iso-curves are
  // fitted curves, not lines, so they are the curves handed over, through
  // the low and the high corner; with a face through the face's corners,
  // not cut (their fit keeps the p-line's length only within the fit, not
  // within the length test's tolerance).
  std::vector<ZYLMathPoint> poles{{0, 0, 0}, {0, 5, 2}, {10, 0, 0}, {10, 5, 2}};
  ZYLProceduralSurface* generic = factory.CreateProceduralSurface(
      "ZYLGenericRuledSurfaceKRN", ZYLKnotVector(1, {0, 1}, {2, 2}), ZYLKnotVector(1, {0, 1}, {2, 2}), poles, {});
  ZYLIExchangeRuledSurface_var g(U(generic));
  ASSERT_TRUE(g);
  ZYLIExchangeCurve_var ga(g->GetRuledSurfaceFirstCurve(flag, none).Get());
  ZYLIExchangeCurve_var gb(g->GetRuledSurfaceSecondCurve(flag, none).Get());
  ASSERT_TRUE(ga);
  ASSERT_TRUE(gb);
  EXPECT_EQ(Ends(ga), (std::array{V3{0, 0, 0}, V3{0, 5, 2}}));
  EXPECT_EQ(Ends(gb), (std::array{V3{10, 0, 0}, V3{10, 5, 2}}));
  const ZYLBaseUnknown_var gface = FaceOn(generic, ZYLSurLimits(0.2, 0.2, 0.6, 0.8));
  ZYLIExchangeCurve_var gfa(g->GetRuledSurfaceFirstCurve(flag, gface).Get());
  ASSERT_TRUE(gfa);
  EXPECT_EQ(Ends(gfa), (std::array{V3{2, 0, 0}, V3{2, 5, 2}}));
}

TEST_F(ExportedCanonicalTest, BSplineAnswersComeFromTheSurfaceBase) {
  ZYLCylinder* cylinder = factory.CreateCylinder({0, 0, 0}, Z, X, 2.0, ZYLSurLimits(0, 0, kPi, 4));
  const ZYLBaseUnknown_var face = FaceOn(cylinder, ZYLSurLimits(0.5, 1, 1.5, 3));
  int deg[2], poles[2], knots[2];
  short rational, closed[2], periodic[2], further;
  ZYLIExchangeBSplineSurface_var b(U(cylinder));
  ASSERT_EQ(b->GetBSplineInfo(deg, poles, knots, rational, closed, periodic, further, face), S_OK);
  ZYLNurbsSurface* fit = ZYLPartExportedPlane::SurfaceBaseOf(U(cylinder))->GetFittedSurface();
  ASSERT_TRUE(fit);
  double lu, hu, lv, hv;
  fit->GetLimits().GetExtremities(lu, hu, lv, hv);
  EXPECT_EQ((std::array{lu, lv, hu, hv}), (std::array{0.5, 1.0, 1.5, 3.0}));
  std::vector<double> P(3 * poles[0] * poles[1]), KU(knots[0]), KV(knots[1]), W(poles[0] * poles[1]);
  ASSERT_EQ(b->GetBSplineData(poles[0] * poles[1], knots[0], knots[1], poles[0] * poles[1], P.data(), KU.data(),
                              KV.data(), W.data(), none),
            S_OK);
  EXPECT_EQ(KU.front(), fit->GetKnotVectorU().GetKnotValue(1));
  // The tabulated cylinder fits its own limits, whatever the face.
  ZYLLine* directrix = factory.CreateLine({0, 0, 0}, {1, 0, 0}, ZYLCrvLimits(0, 10));
  ZYLTabulatedCylinder* tabulated = factory.CreateTabulatedCylinder(directrix, Y, 0.0, 6.0);
  const ZYLBaseUnknown_var tabFace = FaceOn(tabulated, ZYLSurLimits(2, 1, 5, 4));
  ASSERT_EQ(ZYLIExchangeBSplineSurface_var(U(tabulated))
                ->GetBSplineInfo(deg, poles, knots, rational, closed, periodic, further, tabFace),
            S_OK);
  ZYLPartExportedPlane::SurfaceBaseOf(U(tabulated))->GetFittedSurface()->GetLimits().GetExtremities(lu, hu, lv, hv);
  EXPECT_EQ((std::array{lu, lv, hu, hv}), (std::array{0.0, 0.0, 10.0, 6.0}));
}

}  // namespace

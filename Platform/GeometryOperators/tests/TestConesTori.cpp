// Cones and tori in the operators: plane sections in closed form (lines
// and circles, checked against the known curves), the conics and the other
// pairs through the general slice (checked on both surfaces), identities,
// and points found on both surfaces across their seams.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLInclusion.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

// A point's distance from a surface, measured from the surface's own
// definition (0 on it).
using Residual = std::function<double(const ZYLMathPoint&)>;

const ZYLMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// The cone of apex (0, 0, apex) about z opening by slope (radius per
// height), both nappes.
Residual OnCone(double apex, double slope) {
  return [=](const ZYLMathPoint& p) {
    return std::fabs(std::hypot(p.GetX(), p.GetY()) - std::fabs(slope * (p.GetZ() - apex))) /
           std::sqrt(1 + slope * slope);
  };
}
// The cone about the vertical through (x, y) of radius r at height z,
// growing by slope per height.
Residual OnConeAt(double x, double y, double z, double r, double slope) {
  return [=](const ZYLMathPoint& p) {
    return std::fabs(std::hypot(p.GetX() - x, p.GetY() - y) - std::fabs(r + slope * (p.GetZ() - z))) /
           std::sqrt(1 + slope * slope);
  };
}
// The torus about z through the origin.
Residual OnTorus(double major, double minor) {
  return [=](const ZYLMathPoint& p) {
    return std::fabs(std::hypot(std::hypot(p.GetX(), p.GetY()) - major, p.GetZ()) - minor);
  };
}
Residual OnPlane(const ZYLMathPoint& o, const ZYLMathVector& n) {
  return [=](const ZYLMathPoint& p) { return std::fabs((p - o) * n.GetNormalizedVector()); };
}
Residual OnSphere(const ZYLMathPoint& c, double radius) {
  return [=](const ZYLMathPoint& p) { return std::fabs(p.DistanceTo(c) - radius); };
}
// The cylinder about the line through (x, y) along z.
Residual OnCylinder(double x, double y, double radius) {
  return [=](const ZYLMathPoint& p) { return std::fabs(std::hypot(p.GetX() - x, p.GetY() - y) - radius); };
}

struct ConeTorusTest : GeoOpFixture {
  ZYLSurLimits wide{-5, -5, 5, 5};
  // Radius 1 at z = 0, half-angle 0.4 (growing upwards), z in [-1, 2]: the
  // apex at z = -1 / tan 0.4, below the limits.
  ZYLCone* cone = factory.CreateCone(ZYLMathPoint(0, 0, 0), kZ, kX, kY, 1, 0.4, ZYLSurLimits(0, -1, ZYL2PI, 2));
  double slope = std::tan(0.4), apex = -1 / std::tan(0.4);
  ZYLTorus* torus = factory.CreateTorus(ZYLMathPoint(0, 0, 0), kZ, kX, kY, 2, 0.5, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI));

  ZYLPlane* Plane(const ZYLMathPoint& o, const ZYLMathVector& u, const ZYLMathVector& v) {
    return factory.CreatePlane(o, u, v, wide);
  }
  std::unique_ptr<ZYLIntersectionSurSur> Run(ZYLSurface* a, ZYLSurface* b) {
    return std::make_unique<ZYLIntersectionSurSur>(&factory, a, a->GetLimits(), b, b->GetLimits(), 0);
  }
};

// One section: the surfaces, the curves and the kinds of their p-curves
// expected, and how close to both residuals every point must lie. The
// general slice may answer a curve in pieces (where it crosses a seam or
// turns back in a parameter): for it, curves is the fewest.
struct SectionRow {
  const char* name;
  ZYLSurface* a;
  ZYLSurface* b;
  Residual onA, onB;
  int curves;
  int32_t kindOnA;  // 0: not told
  int32_t kindOnB;
  double accuracy;
};

// Every curve of the section: its p-curves of the kinds expected, every
// point of both within accuracy of both surfaces and of each other,
// transversal crossings of opposite signs (or tangent ones), and the
// edge curve's ends on the listed extremities.
void ExpectSection(ZYLIntersectionSurSur& op, const SectionRow& row, double res) {
  if (row.kindOnA == ZYLGeoTypePNurbs || row.kindOnA == 0) {
    ASSERT_GE(op.GetNumberOfCurves(), row.curves);
  } else {
    ASSERT_EQ(op.GetNumberOfCurves(), row.curves);
  }
  op.BeginningCurve();
  while (op.NextCurve()) {
    ZYLPCurve* pa = op.GetPCurve(row.a);
    ZYLPCurve* pb = op.GetPCurve(row.b);
    ZYLEdgeCurve* e = op.GetEdgeCurve();
    ASSERT_TRUE(pa && pb && e);
    if (row.kindOnA) {
      EXPECT_EQ(pa->GetType(), row.kindOnA);
    }
    if (row.kindOnB) {
      EXPECT_EQ(pb->GetType(), row.kindOnB);
    }
    if (op.GetCrossing(row.a) == 1) {
      EXPECT_EQ(op.GetSign(row.a), -op.GetSign(row.b));
    }
    const ZYLCrvLimits& l = e->GetLimits();
    EXPECT_GT(l.GetHigh() - l.GetLow(), res);
    for (int k = 0; k <= 32; ++k) {
      ZYLCrvParam t(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 32), ta, tb;
      ASSERT_TRUE(e->GetParamOnCurve(t, pa, ta));
      ASSERT_TRUE(e->GetParamOnCurve(t, pb, tb));
      const ZYLMathPoint p = pa->Eval(ta), q = pb->Eval(tb);
      EXPECT_LE(row.onA(p), row.accuracy) << "at " << k;
      EXPECT_LE(row.onB(p), row.accuracy) << "at " << k;
      EXPECT_LE(p.DistanceTo(q), std::max(row.accuracy, res / 10)) << "at " << k;
    }
  }
}

}  // namespace

// Planes across the axis cut parallels, planes through the apex cut
// generators (one where the plane touches the cone), in closed form: a
// p-circle or p-line on the plane, a p-line on the cone, exact to
// rounding. Any other plane cuts a conic, through the general slice.
TEST_F(ConeTorusTest, PlaneSectionsOfACone) {
  const double exact = 1e-12, general = res / 10;
  const double alpha = 0.4;
  const ZYLMathPoint top(0, 0, apex);
  // The plane through the apex that holds the generator at angle 0.
  const ZYLMathVector along(std::sin(alpha), 0, std::cos(alpha));
  const SectionRow rows[] = {
      {"across the axis", Plane(ZYLMathPoint(0, 0, 1), kX, kY), cone, OnPlane(ZYLMathPoint(0, 0, 1), kZ),
       OnCone(apex, slope), 1, ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"across the axis, facing down", Plane(ZYLMathPoint(0, 0, -0.5), kY, kX), cone,
       OnPlane(ZYLMathPoint(0, 0, -0.5), kZ), OnCone(apex, slope), 1, ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"through the axis", Plane(ZYLMathPoint(0, 0, 0), kX, kZ), cone, OnPlane(ZYLMathPoint(0, 0, 0), kY),
       OnCone(apex, slope), 2, ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
      {"through the apex, slanted", Plane(top, kY, ZYLMathVector(0.3, 0, 1)), cone, OnPlane(top, ZYLMathVector(1, 0, -0.3)),
       OnCone(apex, slope), 2, ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
      {"touching along a generator", Plane(top, along, kY), cone, OnPlane(top, along ^ kY), OnCone(apex, slope), 1,
       ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
      {"ellipse", Plane(ZYLMathPoint(0, 0, 0.5), kX, ZYLMathVector(0, 1, 0.2)), cone,
       OnPlane(ZYLMathPoint(0, 0, 0.5), ZYLMathVector(0, -0.2, 1)), OnCone(apex, slope), 1, ZYLGeoTypePNurbs,
       ZYLGeoTypePNurbs, general},
      {"hyperbola", Plane(ZYLMathPoint(0.5, 0, 0), kY, kZ), cone, OnPlane(ZYLMathPoint(0.5, 0, 0), kX),
       OnCone(apex, slope), 2, ZYLGeoTypePNurbs, ZYLGeoTypePNurbs, general},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool planeFirst : {true, false}) {
      SectionRow turned = row;
      if (!planeFirst) std::swap(turned.a, turned.b), std::swap(turned.onA, turned.onB), std::swap(turned.kindOnA, turned.kindOnB);
      auto op = Run(turned.a, turned.b);
      ExpectSection(*op, turned, res);
      EXPECT_EQ(op->GetNumberOfPoints(), 0);
    }
  }
  // A parallel's length and the tangent line's crossing.
  auto across = Run(Plane(ZYLMathPoint(0, 0, 1), kX, kY), cone);
  across->BeginningCurve();
  across->NextCurve();
  int s = 0, e = 0;
  across->GetStartingPointsIndex(s, e);
  EXPECT_EQ(s, e) << "a closed circle";
  const ZYLCrvLimits l = across->GetEdgeCurve()->GetLimits();
  EXPECT_NEAR(across->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetLow())).GetZ(), 1, exact);
  auto touching = Run(Plane(top, along, kY), cone);
  touching->BeginningCurve();
  touching->NextCurve();
  EXPECT_NE(touching->GetCrossing(cone), 1);
  // Beyond the limits: nothing.
  EXPECT_EQ(Run(Plane(ZYLMathPoint(0, 0, 3), kX, kY), cone)->GetNumberOfCurves(), 0);
}

// Planes across the axis cut two parallels (one where the plane touches
// the top), planes through the axis two meridians, in closed form; others
// through the general slice.
TEST_F(ConeTorusTest, PlaneSectionsOfATorus) {
  const double exact = 1e-12, general = res / 10;
  const Residual onTorus = OnTorus(2, 0.5);
  const SectionRow rows[] = {
      {"across the axis", Plane(ZYLMathPoint(0, 0, 0.3), kX, kY), torus, OnPlane(ZYLMathPoint(0, 0, 0.3), kZ), onTorus, 2,
       ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"across the axis, facing down", Plane(ZYLMathPoint(0, 0, -0.2), kY, kX), torus,
       OnPlane(ZYLMathPoint(0, 0, -0.2), kZ), onTorus, 2, ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"on the top", Plane(ZYLMathPoint(0, 0, 0.5), kX, kY), torus, OnPlane(ZYLMathPoint(0, 0, 0.5), kZ), onTorus, 1,
       ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"through the axis", Plane(ZYLMathPoint(0, 0, 0), kX, kZ), torus, OnPlane(ZYLMathPoint(0, 0, 0), kY), onTorus, 2,
       ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"through the axis, turned", Plane(ZYLMathPoint(0, 0, 0), kZ, ZYLMathVector(1, 1, 0).GetNormalizedVector()), torus,
       OnPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, -1, 0)), onTorus, 2, ZYLGeoTypePCircle, ZYLGeoTypePLine, exact},
      {"along the axis, off it", Plane(ZYLMathPoint(0, 1, 0), kZ, kX), torus, OnPlane(ZYLMathPoint(0, 1, 0), kY), onTorus,
       2, ZYLGeoTypePNurbs, ZYLGeoTypePNurbs, general},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool planeFirst : {true, false}) {
      SectionRow turned = row;
      if (!planeFirst) std::swap(turned.a, turned.b), std::swap(turned.onA, turned.onB), std::swap(turned.kindOnA, turned.kindOnB);
      auto op = Run(turned.a, turned.b);
      ExpectSection(*op, turned, res);
    }
  }
  // The meridians and parallels measured: radius 0.5 about (0, +-2, 0), and
  // 2 +- 0.4 at z = 0.3.
  auto meridians = Run(Plane(ZYLMathPoint(0, 0, 0), kX, kZ), torus);
  meridians->BeginningCurve();
  while (meridians->NextCurve()) {
    ZYLEdgeCurve* e = meridians->GetEdgeCurve();
    const ZYLMathPoint p = e->Eval(ZYLCrvParam(e->GetLimits().GetLow()));
    EXPECT_NEAR(std::hypot(std::fabs(p.GetX()) - 2, p.GetZ()), 0.5, exact);
    int s = 0, end = 0;
    meridians->GetStartingPointsIndex(s, end);
    EXPECT_EQ(s, end);
  }
  std::vector<double> radii;
  auto parallels = Run(Plane(ZYLMathPoint(0, 0, 0.3), kX, kY), torus);
  parallels->BeginningCurve();
  while (parallels->NextCurve()) {
    const ZYLMathPoint p = parallels->GetEdgeCurve()->Eval(ZYLCrvParam(parallels->GetEdgeCurve()->GetLimits().GetLow()));
    radii.push_back(std::hypot(p.GetX(), p.GetY()));
  }
  std::sort(radii.begin(), radii.end());
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_NEAR(radii[0], 1.6, exact);
  EXPECT_NEAR(radii[1], 2.4, exact);
  // Above the top: nothing.
  EXPECT_EQ(Run(Plane(ZYLMathPoint(0, 0, 0.6), kX, kY), torus)->GetNumberOfCurves(), 0);
}

// Cones and tori against the other quadrics: through the general slice,
// every curve on both surfaces.
TEST_F(ConeTorusTest, QuadricPairsThroughTheGeneralSlice) {
  const double general = res / 10;
  ZYLCylinder* cylinder =
      factory.CreateCylinder(ZYLMathPoint(0, 1, -2), kZ, kX, 0.5, ZYLSurLimits(0, 0, ZYL2PI, 5));
  ZYLSphere* ball = factory.CreateSphere(ZYLMathPoint(0, 0, 0), kZ, kX, kY, 1.5, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  // Radius 0.8 at z = 0, half-angle -0.3 (narrowing upwards), z in [-1, 3].
  ZYLCone* other = factory.CreateCone(ZYLMathPoint(0.5, 0, 0), kZ, kX, kY, 0.8, -0.3, ZYLSurLimits(0, -1, ZYL2PI, 3));
  const double otherSlope = -std::tan(0.3), otherApex = 0.8 / std::tan(0.3);
  const Residual onOther = [=](const ZYLMathPoint& p) {
    return OnCone(otherApex, otherSlope)(ZYLMathPoint(p.GetX() - 0.5, p.GetY(), p.GetZ()));
  };
  // Away from the torus's seams: a tube through it at longitude pi / 2,
  // a bead on its top there.
  ZYLCylinder* tube = factory.CreateCylinder(ZYLMathPoint(0, 2, -2), kZ, kX, 0.3, ZYLSurLimits(0, 0, ZYL2PI, 4));
  ZYLSphere* bead = factory.CreateSphere(ZYLMathPoint(0, 2, 0.5), kZ, kX, kY, 0.4, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  // Slope 1 from the apex at z = -1.5 (radius 1.5 at z = 0) through the
  // torus's tube.
  ZYLCone* funnel = factory.CreateCone(ZYLMathPoint(0, 0, 0), kZ, kX, kY, 2, ZYLPI / 4, ZYLSurLimits(0, -1, ZYL2PI, 1));
  const Residual onCone = OnCone(apex, slope), onTorus = OnTorus(2, 0.5);
  const SectionRow rows[] = {
      {"cone and cylinder", cone, cylinder, onCone, OnCylinder(0, 1, 0.5), 1, 0, 0, general},
      {"cone and cone", cone, other, onCone, onOther, 1, 0, 0, general},
      {"cone and sphere on its axis", cone, ball, onCone, OnSphere(ZYLMathPoint(0, 0, 0), 1.5), 1, 0, 0, general},
      {"torus and cylinder", torus, tube, onTorus, OnCylinder(0, 2, 0.3), 2, 0, 0, general},
      {"torus and sphere", torus, bead, onTorus, OnSphere(ZYLMathPoint(0, 2, 0.5), 0.4), 1, 0, 0, general},
      {"torus and cone", torus, funnel, onTorus, OnCone(-2, 1), 2, 0, 0, general},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto op = Run(row.a, row.b);
    ExpectSection(*op, row, res);
  }
}

// A face across the cone's seam asks for its section within u in [-1.2,
// 1.2]: the plane x = 0.5 cuts it in both branches of a hyperbola, one on
// each side of the seam (u = 0, towards x). Both are answered, on the cone
// in the range asked (not in the base period, where the face's p-curves do
// not run), on both surfaces; either surface first.
TEST_F(ConeTorusTest, ASectionAcrossTheSeamLiesInTheLimitsAsked) {
  const ZYLSurLimits across(-1.2, -1, 1.2, 0.5);
  ZYLPlane* plane = Plane(ZYLMathPoint(0.5, 0, 0), kY, kZ);
  for (const bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst ? "plane first" : "cone first");
    auto op = planeFirst ? std::make_unique<ZYLIntersectionSurSur>(&factory, plane, wide, cone, across, 0)
                         : std::make_unique<ZYLIntersectionSurSur>(&factory, cone, across, plane, wide, 0);
    int below = 0, above = 0;
    op->BeginningCurve();
    while (op->NextCurve()) {
      ZYLPCurve* onCone = op->GetPCurve(cone);
      ZYLEdgeCurve* e = op->GetEdgeCurve();
      ASSERT_TRUE(onCone && e);
      const ZYLCrvLimits& l = e->GetLimits();
      for (int k = 0; k <= 16; ++k) {
        ZYLCrvParam t(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 16), tc;
        ASSERT_TRUE(e->GetParamOnCurve(t, onCone, tc));
        ZYLSurParam uv;
        onCone->EvalParam(tc, uv);
        EXPECT_GE(uv.GetParamU(), -1.2 - 1e-9) << "at " << k;
        EXPECT_LE(uv.GetParamU(), 1.2 + 1e-9) << "at " << k;
        const ZYLMathPoint p = onCone->Eval(tc);
        EXPECT_LE(OnCone(apex, slope)(p), res / 10) << "at " << k;
        EXPECT_NEAR(p.GetX(), 0.5, res / 10) << "at " << k;
        (uv.GetParamU() < 0 ? below : above) += k == 8 ? 1 : 0;
      }
    }
    EXPECT_GE(below, 1) << "the branch on the far side of the seam";
    EXPECT_GE(above, 1);
  }
}

// Cones are identical when their apexes, axes and openings agree (either
// nappe, either way along the axis), tori when their centres, axes and
// radii do; the maps carry each point onto itself.
TEST_F(ConeTorusTest, IdenticalConesAndTori) {
  const ZYLSurLimits coneLimits(0, -1, ZYL2PI, 2), torusLimits(0, 0, ZYL2PI, ZYL2PI);
  auto makeCone = [&](const ZYLMathPoint& o, const ZYLMathVector& z, const ZYLMathVector& x, const ZYLMathVector& y,
                      double radius, double angle) { return factory.CreateCone(o, z, x, y, radius, angle, coneLimits); };
  auto makeTorus = [&](const ZYLMathVector& z, const ZYLMathVector& x, const ZYLMathVector& y, double major) {
    return factory.CreateTorus(ZYLMathPoint(0, 0, 0), z, x, y, major, 0.5, torusLimits);
  };
  // The same cone: its origin moved up the axis (radius 1 + tan 0.4), its
  // axis twice as long, its frame turned, its axis reversed (the angle's
  // sign with it), read from the apex's other side.
  ZYLCone* movedUp = makeCone(ZYLMathPoint(0, 0, 1), kZ, kX, kY, 1 + slope, 0.4);
  ZYLCone* longAxis = makeCone(ZYLMathPoint(0, 0, 0), kZ * 2, kY, -kX, 1, 0.4);
  ZYLCone* reversed = makeCone(ZYLMathPoint(0, 0, 0), -kZ, kX, -kY, 1, -0.4);
  ZYLCone* inward = makeCone(ZYLMathPoint(0, 0, 0), kZ, kX, -kY, 1, 0.4);
  ZYLCone* wider = makeCone(ZYLMathPoint(0, 0, 0), kZ, kX, kY, 1, 0.41);
  ZYLCone* shifted = makeCone(ZYLMathPoint(0.01, 0, 0), kZ, kX, kY, 1, 0.4);
  ZYLTorus* turned = makeTorus(kZ, kY, -kX, 2);
  ZYLTorus* flipped = makeTorus(-kZ, kX, -kY, 2);
  ZYLTorus* inside = makeTorus(kZ, kX, -kY, 2);
  ZYLTorus* bigger = makeTorus(kZ, kX, kY, 2.01);
  ZYLCylinder* around = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), kZ, kX, 1, ZYLSurLimits(0, -5, ZYL2PI, 5));
  struct Case {
    const char* name;
    ZYLSurface* a;
    ZYLSurface* b;
    int identical, orientation;
  };
  const Case cases[] = {
      {"cone, origin moved up", cone, movedUp, 1, 1},
      {"cone, longer axis, turned frame", cone, longAxis, 1, 1},
      {"cone, axis reversed", cone, reversed, 1, 1},
      {"cone, normal inwards", cone, inward, 1, -1},
      {"cone, wider", cone, wider, 0, 0},
      {"cone, apex moved", cone, shifted, 0, 0},
      {"cone and cylinder", cone, around, 0, 0},
      {"torus, turned frame", torus, turned, 1, 1},
      {"torus, axis flipped", torus, flipped, 1, 1},
      {"torus, normal inwards", torus, inside, 1, -1},
      {"torus, bigger", torus, bigger, 0, 0},
      {"torus and cone", torus, cone, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIdenticalSurSur op(&factory, c.a, c.b, 0);
    ASSERT_EQ(op.IsIdentical(), c.identical);
    if (!c.identical) continue;
    EXPECT_EQ(op.GetOrientation(), c.orientation);
    const ZYLMathTransformation2D& t12 = op.GetTransfo2D(1);
    double lu, hu, lv, hv;
    c.a->GetLimits().GetExtremities(lu, hu, lv, hv);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const ZYLMathPoint2D p(lu + (hu - lu) * i / 4, lv + (hv - lv) * j / 4);
        const ZYLMathPoint2D q = t12 * p;
        EXPECT_LE(c.b->EvalPoint(ZYLSurParam(q.GetX(), q.GetY())).DistanceTo(c.a->EvalPoint(ZYLSurParam(p.GetX(), p.GetY()))),
                  1e-12);
      }
  }
}

// A point found on a cone or a torus: every solution within the limits
// (both ends of a seam; on a torus's outer equator both ends in v too),
// none off the surface or outside the limits.
TEST_F(ConeTorusTest, PointsOnConesAndToriEveryTurn) {
  struct Case {
    const char* name;
    ZYLSurface* surface;
    ZYLSurParam at;  // the point's parameters
    double off;      // along the normal
    size_t solutions;
  };
  const Case cases[] = {
      {"cone", cone, ZYLSurParam(1, 0.5), 0, 1},
      {"cone, on the seam", cone, ZYLSurParam(0, 1.5), 0, 2},
      {"cone, near within the resolution", cone, ZYLSurParam(4, -0.5), 0.9 * res, 1},
      {"cone, beyond the resolution", cone, ZYLSurParam(4, -0.5), 1.1 * res, 0},
      {"torus", torus, ZYLSurParam(1, 2), 0, 1},
      {"torus, inner equator", torus, ZYLSurParam(2, ZYLPI), 0, 1},
      {"torus, on the meridian seam", torus, ZYLSurParam(0, 1), 0, 2},
      {"torus, on both seams", torus, ZYLSurParam(0, 0), 0, 4},
      {"torus, beyond the resolution", torus, ZYLSurParam(3, 4), 1.1 * res, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZYLMathPoint p = c.surface->EvalPoint(c.at) + c.surface->EvalNormal(c.at).GetNormalizedVector() * c.off;
    ZYLInclusionPtSur op(&factory, p, c.surface, res, 1, 0);
    ASSERT_EQ(static_cast<size_t>(op.GetNumberOfSolutions()), c.solutions);
    op.BeginningSolution();
    while (op.NextSolution()) {
      ZYLSurParam uv;
      op.GetParam(uv);
      EXPECT_LE(c.surface->EvalPoint(uv).DistanceTo(p), res);
      EXPECT_LE(c.surface->EvalPoint(uv).DistanceTo(c.surface->EvalPoint(c.at)), 1e-12);
    }
  }
}

// Lines and circles crossing cones and tori: lines against a cone in closed
// form (two crossings, a touching one, one along the axis), a parallel
// apart from either surface meets nothing, and the other pairs go through
// the general slice; every point on both, with its signature.
TEST_F(ConeTorusTest, CurvesCrossConesAndTori) {
  const double r1 = 1 + slope;  // the cone's radius at z = 1
  struct Case {
    const char* name;
    ZYLCurve* curve;
    ZYLSurface* surface;
    std::vector<ZYLMathPoint> points;  // in the curve's order
    std::vector<int> signatures;
    double accuracy;
  };
  const double general = res;
  const Case cases[] = {
      {"line across the cone", factory.CreateLine(ZYLMathPoint(-3, 0, 1), kX, ZYLCrvLimits(0, 6)), cone,
       {ZYLMathPoint(-r1, 0, 1), ZYLMathPoint(r1, 0, 1)}, {-1, 1}, 1e-9},
      {"line touching the cone", factory.CreateLine(ZYLMathPoint(-3, r1, 1), kX, ZYLCrvLimits(0, 6)), cone,
       {ZYLMathPoint(0, r1, 1)}, {0}, 1e-6},
      {"line along the axis", factory.CreateLine(ZYLMathPoint(1.2, 0, -1), kZ, ZYLCrvLimits(0, 3)), cone,
       {ZYLMathPoint(1.2, 0, 0.2 / slope)}, {-1}, 1e-9},
      {"parallel apart from the cone", factory.CreateCircle(ZYLMathPoint(0, 0, 1), kX, kY, 2, ZYLCrvLimits(0, ZYL2PI)),
       cone, {}, {}, 1e-9},
      {"parallel apart from the torus", factory.CreateCircle(ZYLMathPoint(0, 0, 0.2), kX, kY, 2, ZYLCrvLimits(0, ZYL2PI)),
       torus, {}, {}, 1e-9},
      {"line through the torus", factory.CreateLine(ZYLMathPoint(-3, 0, 0.1), kX, ZYLCrvLimits(0, 6)), torus,
       {ZYLMathPoint(-2 - std::sqrt(0.24), 0, 0.1), ZYLMathPoint(-2 + std::sqrt(0.24), 0, 0.1),
        ZYLMathPoint(2 - std::sqrt(0.24), 0, 0.1), ZYLMathPoint(2 + std::sqrt(0.24), 0, 0.1)},
       {-1, 1, -1, 1}, general},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLIntersectionCrvSur op(&factory, c.curve, c.surface, 0);
    ASSERT_EQ(static_cast<size_t>(op.GetNumberOfPoints()), c.points.size());
    op.BeginningPoint();
    for (size_t i = 0; i < c.points.size(); ++i) {
      ASSERT_TRUE(op.NextPoint());
      ZYLCrvParam t;
      ZYLSurParam uv;
      op.GetParams(t, uv);
      EXPECT_LE(c.curve->Eval(t).DistanceTo(c.points[i]), c.accuracy);
      EXPECT_LE(c.surface->EvalPoint(uv).DistanceTo(c.points[i]), std::max(c.accuracy, res));
      EXPECT_EQ(op.GetPointSignature(), c.signatures[i]);
    }
  }
  // A circle of a cylinder's cap crossing the torus's tube, as an edge
  // curve: through the general slice, every point on both.
  ZYLCircle* cap = factory.CreateCircle(ZYLMathPoint(2, 0, 0), kY, kZ, 1, ZYLCrvLimits(0, ZYL2PI));
  ZYLEdgeCurve* edge = factory.CreateSimCurve(cap);
  ZYLCrossingInterEdgeCrvSur crossing(&factory, edge, factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(0)),
                                      factory.CreatePointOnEdgeCurve(edge, ZYLCrvParam(ZYL2PI)), torus,
                                      torus->GetLimits(), 0);
  const std::vector<EdgeCrossing> points = EdgeCrossings(crossing, edge, torus);
  ASSERT_EQ(points.size(), 4u);
  for (const EdgeCrossing& p : points) {
    EXPECT_LE(OnTorus(2, 0.5)(p.onEdge), res);
    EXPECT_LE(p.onEdge.DistanceTo(p.onSurface), res);
    EXPECT_NE(p.signature, 0);
  }
}


// A sphere across a cone's frustum, off its axis (a narrowing cone whose
// lower rim the sphere crosses, a widening one the sphere cuts through
// both rims): the algorithm's own p-curves, and there its 3D curve too,
// stray from the intersection by up to two thousandths between its points
// while telling a tolerance of 1e-8, so that curves taken from them as
// they are failed their check and the pair was not solved. Each sample is
// brought onto both surfaces: every point of the answer lies on both.
TEST_F(ConeTorusTest, ASphereAcrossAConeOffItsAxisLiesOnBoth) {
  const double general = res / 10;
  const ZYLSurLimits whole(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2);
  ZYLSphere* small = factory.CreateSphere(ZYLMathPoint(1.313, 1.631, 2.231), kZ, kX, kY, 0.5, whole);
  ZYLCone* narrowing = factory.CreateCone(ZYLMathPoint(2.631, 1.579, 1.779), kZ, kX, kY, 1.2, std::atan(-0.125),
                                          ZYLSurLimits(0, 0.421, ZYL2PI, 2.4));
  ZYLSphere* big = factory.CreateSphere(ZYLMathPoint(3.713, 1.013, 2.457), kZ, kX, kY, 1.4, whole);
  ZYLCone* widening = factory.CreateCone(ZYLMathPoint(2.831, 1.079, 1.113), kZ, kX, kY, 0.9, std::atan(0.3 / 2.2),
                                         ZYLSurLimits(0, 1.087, ZYL2PI, 2.2));
  const SectionRow rows[] = {
      {"a small sphere over a narrowing cone's rim", small, narrowing, OnSphere(ZYLMathPoint(1.313, 1.631, 2.231), 0.5),
       OnConeAt(2.631, 1.579, 1.779, 1.2, -0.125), 1, 0, 0, general},
      {"a big sphere through a widening cone", big, widening, OnSphere(ZYLMathPoint(3.713, 1.013, 2.457), 1.4),
       OnConeAt(2.831, 1.079, 1.113, 0.9, 0.3 / 2.2), 2, 0, 0, general},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLIntersectionSurSur> op;
    ASSERT_EQ(RaisedKey([&] { op = Run(row.a, row.b); }, "ZYLGeoOpIntError"), "");
    ExpectSection(*op, row, res);
  }
}

// Two cones of one opening on parallel axes as far apart as their radii
// differ touch along the generator through both apexes (a narrowing cone
// hollowed by a smaller one on its rim, and the second turned upside
// down): one tangent line in closed form, where the general slice answered
// the contact twice; cones whose axes stand farther apart still cross
// there.
TEST_F(ConeTorusTest, ConesOfOneOpeningTouchingAlongAGenerator) {
  const double exact = 1e-9;
  const double third = std::atan(-1.0 / 3);
  ZYLCone* outer = factory.CreateCone(ZYLMathPoint(4, 4, 0.5), kZ, kX, kY, 1.5, third, ZYLSurLimits(0, 0, ZYL2PI, 1.5));
  ZYLCone* inner = factory.CreateCone(ZYLMathPoint(3.5, 4, 0.5), kZ, kX, kY, 1, third, ZYLSurLimits(0, 0, ZYL2PI, 1.5));
  // The same cone as inner, its axis turned down and its origin at the top.
  ZYLCone* downwards = factory.CreateCone(ZYLMathPoint(3.5, 4, 2), -kZ, kX, -kY, 0.5, -third, ZYLSurLimits(0, 0, ZYL2PI, 1.5));
  const Residual onOuter = OnConeAt(4, 4, 0.5, 1.5, -1.0 / 3), onInner = OnConeAt(3.5, 4, 0.5, 1, -1.0 / 3);
  const SectionRow rows[] = {
      {"one way", outer, inner, onOuter, onInner, 1, ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
      {"the other way", inner, outer, onInner, onOuter, 1, ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
      {"the second upside down", outer, downwards, onOuter, onInner, 1, ZYLGeoTypePLine, ZYLGeoTypePLine, exact},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto op = Run(row.a, row.b);
    ExpectSection(*op, row, res);
    op->BeginningCurve();
    ASSERT_TRUE(op->NextCurve());
    EXPECT_NE(op->GetCrossing(row.a), 1);
    // The line at x = 4 - r1: from (2.5, 4, 0.5) up to (3, 4, 2).
    const ZYLCrvLimits l = op->GetEdgeCurve()->GetLimits();
    ZYLMathPoint ends[2] = {op->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetLow())),
                            op->GetEdgeCurve()->Eval(ZYLCrvParam(l.GetHigh()))};
    if (ends[0].GetZ() > ends[1].GetZ()) std::swap(ends[0], ends[1]);
    EXPECT_LE(ends[0].DistanceTo(ZYLMathPoint(2.5, 4, 0.5)), res);
    EXPECT_LE(ends[1].DistanceTo(ZYLMathPoint(3, 4, 2)), res);
  }
  // Farther apart: the circles of each height cross, no longer a line.
  ZYLCone* apart = factory.CreateCone(ZYLMathPoint(3.3, 4, 0.5), kZ, kX, kY, 1, third, ZYLSurLimits(0, 0, ZYL2PI, 1.5));
  auto op = Run(outer, apart);
  ExpectSection(*op, {"apart", outer, apart, onOuter, OnConeAt(3.3, 4, 0.5, 1, -1.0 / 3), 1, 0, 0, res / 10}, res);
}

// A plane as far from a widening cone's axis as its lower rim's radius:
// the hyperbola's vertex lies on that rim, both branches rise inside the
// limits from it. The section is one curve through the vertex, from the
// upper rim to the upper rim, not two ending where it touches the rim (a
// vertex there would stand inside the stretch where the curve runs within
// the resolution of the rim).
TEST_F(ConeTorusTest, AHyperbolaTouchingTheRimFromInsideIsOneCurve) {
  ZYLCone* widening = factory.CreateCone(ZYLMathPoint(2, 3, 0.5), kZ, kX, kY, 1, std::atan(0.5), ZYLSurLimits(0, 0, ZYL2PI, 1));
  ZYLPlane* wall = factory.CreatePlane(ZYLMathPoint(0, 4, 0), kZ, kX, ZYLSurLimits(0, 0, 2, 4));
  for (const bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst ? "plane first" : "cone first");
    std::unique_ptr<ZYLIntersectionSurSur> op = planeFirst ? Run(wall, widening) : Run(widening, wall);
    const SectionRow row{"touching the rim", planeFirst ? static_cast<ZYLSurface*>(wall) : widening,
                         planeFirst ? static_cast<ZYLSurface*>(widening) : wall,
                         planeFirst ? OnPlane(ZYLMathPoint(0, 4, 0), kY) : OnConeAt(2, 3, 0.5, 1, 0.5),
                         planeFirst ? OnConeAt(2, 3, 0.5, 1, 0.5) : OnPlane(ZYLMathPoint(0, 4, 0), kY), 1,
                         ZYLGeoTypePNurbs, ZYLGeoTypePNurbs, res / 10};
    ExpectSection(*op, row, res);
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    op->BeginningCurve();
    ASSERT_TRUE(op->NextCurve());
    ZYLEdgeCurve* curve = op->GetEdgeCurve();
    const ZYLCrvLimits& l = curve->GetLimits();
    for (const double end : {l.GetLow(), l.GetHigh()}) EXPECT_NEAR(curve->Eval(ZYLCrvParam(end)).GetZ(), 1.5, res);
    double lowest = 2;
    for (int k = 0; k <= 256; ++k)
      lowest = std::min(lowest, curve->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * k / 256)).GetZ());
    EXPECT_NEAR(lowest, 0.5, res);
  }
}

// Conics of a cone off its apex are taken along its generators, each
// meeting the plane at a height found in closed form: a hyperbola whose
// vertex lies on the cone's rim touches the limits there and is no curve
// (Open CASCADE's own slice raised a numeric error on it); a plane close
// to the axis cuts a hyperbola hugging its asymptotes, two pieces narrow
// in the cone's u between its rim and the plane's limit; a plane's limits
// cut an ellipse short at their line.
TEST_F(ConeTorusTest, ConicsOfAConeWithinBothLimits) {
  const double general = res / 10;
  ZYLCone* rimmed = factory.CreateCone(ZYLMathPoint(4, 2.5, -0.5), kZ, kX, kY, 1, std::atan(0.2), ZYLSurLimits(0, 0, ZYL2PI, 2.5));
  ZYLPlane* wall = factory.CreatePlane(ZYLMathPoint(0, 4, 0), kZ, kX, ZYLSurLimits(0, 0, 2, 4));
  for (const bool planeFirst : {true, false}) {
    std::unique_ptr<ZYLIntersectionSurSur> op;
    ASSERT_EQ(RaisedKey([&] { op = planeFirst ? Run(wall, rimmed) : Run(rimmed, wall); }, "ZYLGeoOpIntError"), "");
    EXPECT_EQ(op->GetNumberOfCurves(), 0);
  }
  ZYLCone* nearAxis =
      factory.CreateCone(ZYLMathPoint(2.213, 3.979, 2.057), kZ, kX, kY, 1.2, std::atan(0.3 / 1.4), ZYLSurLimits(0, 0, ZYL2PI, 1.4));
  ZYLPlane* face = factory.CreatePlane(ZYLMathPoint(0, 4, 0), kZ, kX, ZYLSurLimits(0, 0, 2.2, 4));
  const ZYLPlane* halfLimited = factory.CreatePlane(ZYLMathPoint(0, 0, 0.5), kX, ZYLMathVector(0, 1, 0.2), ZYLSurLimits(-5, 0, 5, 5));
  const SectionRow rows[] = {
      {"near the axis", face, nearAxis, OnPlane(ZYLMathPoint(0, 4, 0), kY), OnConeAt(2.213, 3.979, 2.057, 1.2, 0.3 / 1.4),
       2, ZYLGeoTypePNurbs, ZYLGeoTypePNurbs, general},
      {"an ellipse cut by the plane's limits", const_cast<ZYLPlane*>(halfLimited), cone,
       OnPlane(ZYLMathPoint(0, 0, 0.5), ZYLMathVector(0, -0.2, 1)), OnCone(apex, slope), 1, ZYLGeoTypePNurbs,
       ZYLGeoTypePNurbs, general},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto op = Run(row.a, row.b);
    ExpectSection(*op, row, res);
    // Every piece from the plane's limit z = 2.2 (u = 2.2 on the face) to
    // the cone's rim, or from the half plane's line v = 0 round to it.
    op->BeginningCurve();
    while (op->NextCurve()) {
      ZYLPCurve* onPlane = op->GetPCurve(row.a);
      const ZYLCrvLimits& l = onPlane->GetLimits();
      ZYLSurParam ends[2];
      onPlane->EvalParam(ZYLCrvParam(l.GetLow()), ends[0]), onPlane->EvalParam(ZYLCrvParam(l.GetHigh()), ends[1]);
      for (const ZYLSurParam& end : ends) {
        if (row.a == face) {
          const ZYLMathPoint p = face->EvalPoint(end);
          EXPECT_TRUE(std::fabs(p.GetZ() - 2.2) <= res || std::fabs(p.GetZ() - 2.057) <= res) << p.GetZ();
        } else {
          EXPECT_NEAR(end.GetParamV(), 0, res);
        }
      }
    }
  }
}

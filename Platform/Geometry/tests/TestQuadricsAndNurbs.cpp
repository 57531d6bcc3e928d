/*
 * Checks the evaluation, bounding boxes and input checks of conics, quadrics, tori and NURBS
 * against values known in closed form. The shapes come from one factory held by the fixture, and
 * their parameters are chosen so that points and derivatives can be worked out by hand. Where a
 * table would be weak or long, a second route is used: central differences of the next lower
 * derivative, an exact circle beside its rational spline, or sampled points inside a box. Refused
 * input is observed through RaisedId, which turns a raised error into an id to compare.
 */
#include <cmath>
#include <vector>

#include "GeometryTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPlane.h"
#include "ZYLPointOnCurve.h"
#include "ZYLPointOnSurface.h"

namespace {

const double kQuadricsAndNurbsPi = ZYLPI;
// Appears in the tables wherever a 45 degree angle does: a radius of 2 at that angle has
// components 2 / sqrt(2) = sqrt(2).
const double kR2 = std::sqrt(2.0);

// GoogleTest builds a new fixture for each test, so object counts and use counts start from this
// test's own factory alone.
class Quadrics : public ::testing::Test {
 protected:
  ZYLGeoFactoryKRN factory;
  const ZYLMathPoint O{0, 0, 0};
  const ZYLMathVector X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
};

// The rows follow P(t) = 3 cos t X + 2 sin t Y. At t = 0 that gives (3, 0, 0), and differentiating
// gives (0, 2, 0), (-3, 0, 0) and (0, -2, 0); the third derivative is the first with its sign
// turned.
TEST_F(Quadrics, EllipseToTheThirdDerivativeAndBox) {
  ZYLEllipse* e = factory.CreateEllipse(O, X, Y, 3, 2, ZYLCrvLimits(0, ZYL2PI));
  const struct {
    double t;
    ZYLMathPoint p;
    ZYLMathVector d1, d2, d3;
  } cases[] = {
      {0, {3, 0, 0}, {0, 2, 0}, {-3, 0, 0}, {0, -2, 0}},
      {kQuadricsAndNurbsPi / 2, {0, 2, 0}, {-3, 0, 0}, {0, -2, 0}, {3, 0, 0}},
      {kQuadricsAndNurbsPi, {-3, 0, 0}, {0, -2, 0}, {3, 0, 0}, {0, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ZYLMathPoint p;
    ZYLMathVector d1, d2, d3;
    e->EvalUpToThirdDerivative(ZYLCrvParam(c.t), p, d1, d2, d3);
    ExpectNear(p, c.p);
    ExpectNear(d1, c.d1);
    ExpectNear(d2, c.d2);
    ExpectNear(d3, c.d3);
  }
  EXPECT_EQ(e->IsClosed(), 1);
  ZYLMathBox box;
  // Only the first quarter is boxed, where x falls from 3 to 0 and y rises from 0 to 2. The low
  // corner is therefore the origin and not (-3, -2, 0), which the whole ellipse would give.
  e->GetBoxOnLimits(ZYLCrvLimits(0, kQuadricsAndNurbsPi / 2), box);
  ExpectNear(box.GetLow(), ZYLMathPoint(0, 0, 0));
  ExpectNear(box.GetHigh(), ZYLMathPoint(3, 2, 0));
  // Minor above major, or a minor radius at the resolution, is refused.
  EXPECT_EQ(RaisedId([&] { factory.CreateEllipse(O, X, Y, 1, 2, ZYLCrvLimits(0, 1)); }), ZYLKRNError::InvalidInput);
  // The radii are in the right order here, so the refusal comes from the size of the minor one.
  EXPECT_EQ(RaisedId([&] { factory.CreateEllipse(O, X, Y, 1, 0.001, ZYLCrvLimits(0, 1)); }),
            ZYLKRNError::InvalidInput);
  // The range 0 to 7 is longer than a full turn of about 6.283.
  EXPECT_EQ(RaisedId([&] { factory.CreateEllipse(O, X, Y, 3, 2, ZYLCrvLimits(0, 7)); }), ZYLKRNError::InvalidInput);
}

// Every derivative a case names is checked (unnamed ones are zero).
struct Case {
  const char* name;
  const ZYLSurface* surface;
  double u, v;
  ZYLSurDerivs d;
  // The zero vector stands for a point without a normal, as at a cone's apex or a sphere's pole.
  ZYLMathVector normal;
};

TEST_F(Quadrics, ConesSpheresAndToriToTheThirdDerivativeWithNormals) {
  // The limits are given as low u, low v, high u, high v. This range is a full turn in u and pole
  // to pole in v.
  const ZYLSurLimits turn(0, -kQuadricsAndNurbsPi / 2, ZYL2PI, kQuadricsAndNurbsPi / 2);
  // With radius 1 and half angle pi/4 the radius at height v is 1 + v, so the lower limit v = -1
  // is exactly the apex.
  ZYLCone* cone = factory.CreateCone(O, Z, X, Y, 1, kQuadricsAndNurbsPi / 4, ZYLSurLimits(0, -1, ZYL2PI, 1));
  // Height in units of an axis of length 2.
  ZYLCone* tall = factory.CreateCone(O, Z * 2, X, Y, 1, kQuadricsAndNurbsPi / 4, ZYLSurLimits(0, 0, ZYL2PI, 1));
  ZYLSphere* sphere = factory.CreateSphere(O, Z, X, Y, 2, turn);
  ZYLTorus* torus = factory.CreateTorus(O, Z, X, Y, 3, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI));
  // Arguments left off at the end become zero vectors, which the loop below reads as an order that
  // is not given. An empty {} between given ones is a real expected zero: the sphere at (0, 0) has
  // Duv = 0, and that is compared because its Duu is not zero.
  auto D = [](ZYLMathPoint p, ZYLMathVector du, ZYLMathVector dv, ZYLMathVector duu = {}, ZYLMathVector duv = {},
              ZYLMathVector dvv = {}, ZYLMathVector duuu = {}, ZYLMathVector duuv = {}, ZYLMathVector duvv = {},
              ZYLMathVector dvvv = {}) {
    return ZYLSurDerivs{p, du, dv, duu, duv, dvv, duuu, duuv, duvv, dvvv};
  };
  const double h = 1 / kR2;
  // Example for the scaled axis at (0, 1): v = 1 climbs one axis length, 2, and the radius grows
  // by 2 tan(pi/4) = 2 to 3, hence the point (3, 0, 2). The normal is Du ^ Dv made unit: (0, 3, 0)
  // ^ (2, 0, 2) = (6, 0, -6), which gives (h, 0, -h).
  const Case cases[] = {
      {"cone (0, 0)", cone, 0, 0, D({1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {}, {0, -1, 0}, {-1, 0, 0}),
       ZYLMathVector(h, 0, -h)},
      {"cone (pi/2, 1)", cone, kQuadricsAndNurbsPi / 2, 1, D({0, 2, 1}, {-2, 0, 0}, {0, 1, 1}, {0, -2, 0}, {-1, 0, 0}, {}, {2, 0, 0}, {0, -1, 0}),
       ZYLMathVector(0, h, -h)},
      {"cone apex", cone, 0, -1, D({0, 0, -1}, {0, 0, 0}, {1, 0, 1}), ZYLMathVector()},
      {"scaled axis (0, 1)", tall, 0, 1, D({3, 0, 2}, {0, 3, 0}, {2, 0, 2}), ZYLMathVector(h, 0, -h)},
      {"sphere (0, 0)", sphere, 0, 0,
       D({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {-2, 0, 0}, {}, {-2, 0, 0}, {0, -2, 0}, {}, {0, -2, 0}, {0, 0, -2}),
       ZYLMathVector(1, 0, 0)},
      {"sphere (pi/2, pi/4)", sphere, kQuadricsAndNurbsPi / 2, kQuadricsAndNurbsPi / 4,
       D({0, kR2, kR2}, {-kR2, 0, 0}, {0, -kR2, kR2}, {0, -kR2, 0}, {kR2, 0, 0}, {0, -kR2, -kR2}),
       ZYLMathVector(0, h, h)},
      {"sphere pole", sphere, 1, kQuadricsAndNurbsPi / 2, D({0, 0, 2}, {0, 0, 0}, {-2 * std::cos(1.0), -2 * std::sin(1.0), 0}),
       ZYLMathVector()},
      {"torus (0, 0)", torus, 0, 0, D({4, 0, 0}, {0, 4, 0}, {0, 0, 1}, {-4, 0, 0}, {}, {-1, 0, 0}), X},
      {"torus (0, pi/2)", torus, 0, kQuadricsAndNurbsPi / 2,
       D({3, 0, 1}, {0, 3, 0}, {-1, 0, 0}, {-3, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, -3, 0}, {1, 0, 0}, {}, {1, 0, 0}),
       Z},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLSurDerivs d;
    c.surface->EvalAt(c.u, c.v, d);
    ExpectNear(d.P, c.d.P);
    ExpectNear(d.Du, c.d.Du);
    ExpectNear(d.Dv, c.d.Dv);
    // Duu alone decides for its whole order, so a row that names Duv or Dvv must have a nonzero
    // Duu for them to be compared. Duuu does the same for the third order.
    if (c.d.Duu.SquareNorm() > 0) {  // second and third orders where given
      ExpectNear(d.Duu, c.d.Duu);
      ExpectNear(d.Duv, c.d.Duv);
      ExpectNear(d.Dvv, c.d.Dvv);
    }
    if (c.d.Duuu.SquareNorm() > 0) {
      ExpectNear(d.Duuu, c.d.Duuu);
      ExpectNear(d.Duuv, c.d.Duuv);
      ExpectNear(d.Duvv, c.d.Duvv);
      ExpectNear(d.Dvvv, c.d.Dvvv);
    }
    // At the apex and the pole Du vanishes, so the cross product has no direction and the zero
    // vector is expected.
    ExpectNear(c.surface->EvalNormal(ZYLSurParam(c.u, c.v)), c.normal);
  }
  // Third derivatives against central differences of the second ones.
  for (const ZYLSurface* s : {static_cast<const ZYLSurface*>(cone), static_cast<const ZYLSurface*>(sphere),
                              static_cast<const ZYLSurface*>(torus)}) {
    // The point lies inside the limits of all three surfaces and away from the axis directions,
    // where many terms vanish. With a step of 1e-5 the error of a central difference is of the
    // order of 1e-10, well within the 1e-8 allowed.
    const double u = 0.7, v = 0.3, e = 1e-5;
    ZYLSurDerivs d, up, um, vp, vm;
    s->EvalAt(u, v, d);
    s->EvalAt(u + e, v, up), s->EvalAt(u - e, v, um), s->EvalAt(u, v + e, vp), s->EvalAt(u, v - e, vm);
    ExpectNear(d.Duuu, (up.Duu - um.Duu) / (2 * e), 1e-8);
    // Mixed derivatives are reached by stepping the other parameter: Duuv from Duu along v, Duvv
    // from Dvv along u.
    ExpectNear(d.Duuv, (vp.Duu - vm.Duu) / (2 * e), 1e-8);
    ExpectNear(d.Duvv, (up.Dvv - um.Dvv) / (2 * e), 1e-8);
    ExpectNear(d.Dvvv, (vp.Dvv - vm.Dvv) / (2 * e), 1e-8);
    // This ties the second order to the first, so an error shared by the second and third orders
    // would still show.
    ExpectNear(d.Duv, (vp.Du - vm.Du) / (2 * e), 1e-8);
  }
  EXPECT_EQ(sphere->IsClosedU(), 1);
  // In v the sphere runs from one pole to the other, two different points; the torus makes a full
  // turn in v and comes back.
  EXPECT_EQ(sphere->IsClosedV(), 0);
  EXPECT_EQ(torus->IsClosedV(), 1);
  EXPECT_EQ(cone->IsClosedV(), 0);
}

TEST_F(Quadrics, BoxesAreExactOverFullTurnsAndContainEveryPatch) {
  // The expected corners follow from the radii: the torus reaches 3 + 1 = 4 sideways and 1 in
  // height, the cone widens to 1 + tan(pi/4) = 2 at its top.
  const struct {
    const ZYLSurface* s;
    ZYLMathPoint low, high;
  } full[] = {
      {factory.CreateSphere(O, Z, X, Y, 2, ZYLSurLimits(0, -kQuadricsAndNurbsPi / 2, ZYL2PI, kQuadricsAndNurbsPi / 2)), {-2, -2, -2}, {2, 2, 2}},
      {factory.CreateTorus(O, Z, X, Y, 3, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)), {-4, -4, -1}, {4, 4, 1}},
      {factory.CreateCone(O, Z, X, Y, 1, kQuadricsAndNurbsPi / 4, ZYLSurLimits(0, 0, ZYL2PI, 1)), {-2, -2, 0}, {2, 2, 1}},
  };
  for (const auto& f : full) {
    ZYLMathBox box;
    f.s->GetBoundingBox(box);
    ExpectNear(box.GetLow(), f.low);
    ExpectNear(box.GetHigh(), f.high);
  }
  // Tilted frames and partial limits: every sampled point is in the box.
  const ZYLMathVector axis(1, 2, 2), x(2, -1, 0);
  // The axis (1, 2, 2) and x are perpendicular (2 - 2 + 0 = 0) but not of unit length. The
  // negative half angle narrows the cone as v grows: with an axis of length 3 the radius 1 - 3 v
  // tan(0.3) reaches zero near v = 1.08, so the patch crosses its apex.
  const ZYLSurface* tilted[] = {
      factory.CreateSphere(ZYLMathPoint(1, 1, 1), axis, x, axis ^ x, 2, ZYLSurLimits(0.3, -0.4, 2.0, 1.2)),
      factory.CreateTorus(ZYLMathPoint(1, 1, 1), axis, x, axis ^ x, 3, 1, ZYLSurLimits(-1, 2, 1.5, 5)),
      factory.CreateCone(ZYLMathPoint(1, 1, 1), axis, x, axis ^ x, 1, -0.3, ZYLSurLimits(1, -2, 4, 3)),
  };
  for (const ZYLSurface* s : tilted) {
    ZYLMathBox box;
    s->GetBoundingBox(box);
    double lu, hu, lv, hv;
    // The order here is low u, high u, low v, high v, unlike the constructor's low u, low v, high
    // u, high v.
    s->GetLimits().GetExtremities(lu, hu, lv, hv);
    // Both ends are included, so the 21 by 21 samples cover the corners and borders of the patch,
    // where extremes often lie.
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j) {
        const ZYLMathPoint p = s->EvalPoint(ZYLSurParam(lu + (hu - lu) * i / 20, lv + (hv - lv) * j / 20));
        ZYLMathBox one(p, p);
        EXPECT_TRUE(box.IsContaining(one, 1e-12)) << i << " " << j;
      }
  }
  // Degenerate shapes are refused.
  EXPECT_EQ(RaisedId([&] { factory.CreateCone(O, Z, X, Y, 1, 0, ZYLSurLimits(0, 0, 1, 1)); }),
            ZYLKRNError::InvalidInput);
  // Z is given both as the axis and as the first direction, so the frame is degenerate.
  EXPECT_EQ(RaisedId([&] { factory.CreateSphere(O, Z, Z, Y, 1, ZYLSurLimits(0, 0, 1, 1)); }),
            ZYLKRNError::InvalidInput);
  EXPECT_EQ(RaisedId([&] { factory.CreateTorus(O, Z, X, Y, 3, 0, ZYLSurLimits(0, 0, 1, 1)); }),
            ZYLKRNError::InvalidInput);
}

// The full circle of radius r about the origin in (X, Y) as a rational
// quadratic B-spline: the corners of the square have weight sqrt(2)/2, the
// knots 0..4 fall at the quarter turns.
ZYLNurbsCurve* NurbsCircle(ZYLGeoFactory& f, double r) {
  // The multiplicities add up to 12 = 9 poles + degree 2 + 1. An inner knot of multiplicity 2,
  // equal to the degree, makes the curve pass through the pole at that quarter turn.
  const ZYLKnotVector knots(2, {0, 1, 2, 3, 4}, {3, 2, 2, 2, 3});
  const std::vector<ZYLMathPoint> poles = {{r, 0, 0},   {r, r, 0},   {0, r, 0},  {-r, r, 0}, {-r, 0, 0},
                                           {-r, -r, 0}, {0, -r, 0},  {r, -r, 0}, {r, 0, 0}};
  // The weight is the cosine of half the arc's angle, cos(pi/4). At t = 0.5 the blend gives x = r
  // (0.25 + w / 2) / (0.5 + w / 2) = 0.60355 r / 0.85355 = 0.70711 r, and y the same, which is the
  // point at 45 degrees.
  const double w = 1 / kR2;
  return f.CreateNurbsCurve(knots, poles, {1, w, 1, w, 1, w, 1, w, 1});
}

TEST_F(Quadrics, NurbsCircleMatchesTheExactCircle) {
  const double r = 5;
  ZYLNurbsCurve* nurbs = NurbsCircle(factory, r);
  ZYLCircle* circle = factory.CreateCircle(O, X, Y, r, ZYLCrvLimits(0, ZYL2PI));
  EXPECT_EQ(nurbs->GetLimits(), ZYLCrvLimits(0, 4));
  EXPECT_EQ(nurbs->IsRational(), 1);
  // Knots are counted from 1: the first one has multiplicity 3.
  EXPECT_EQ(nurbs->GetKnotVector().GetKnotMultiplicity(1), 3);
  for (int i = 0; i <= 400; ++i) {
    const double t = 4.0 * i / 400;
    ZYLCrvDerivs d;
    nurbs->EvalAt(t, d);
    // The spline's parameter is not proportional to the angle, so the angle is read back from the
    // point. The distance check then measures radius and plane, while the tangent check covers the
    // direction of travel.
    double angle = std::atan2(d.P.GetY(), d.P.GetX());
    if (angle < 0) angle += ZYL2PI;
    ZYLCrvDerivs exact;
    circle->EvalAt(angle, exact);
    ASSERT_LE(d.P.DistanceTo(exact.P), 1e-9) << t;
    // Same tangent direction (the speeds differ).
    ASSERT_LE((d.D1.GetNormalizedVector() - exact.D1.GetNormalizedVector()).Norm(), 1e-9) << t;
    // At a knot the angle is known exactly: t = 3 gives 3 pi / 2. At t = 4 the full turn is
    // brought to 0 by fmod, matching the angle of the closing point.
    if (i % 100 == 0) {
      ASSERT_NEAR(angle, std::fmod(kQuadricsAndNurbsPi / 2 * t, ZYL2PI), 1e-12) << t;
    }
  }
  EXPECT_EQ(nurbs->IsClosed(), 1);
  ZYLMathBox box;
  nurbs->GetBoundingBox(box);
  ExpectNear(box.GetLow(), ZYLMathPoint(-r, -r, 0));
  ExpectNear(box.GetHigh(), ZYLMathPoint(r, r, 0));
  nurbs->GetBoxOnLimits(ZYLCrvLimits(0, 1), box);  // the first quarter
  ExpectNear(box.GetLow(), ZYLMathPoint(0, 0, 0), 1e-9);
  ExpectNear(box.GetHigh(), ZYLMathPoint(r, r, 0), 1e-9);
  // Second and third derivatives against differences of the first ones.
  ZYLCrvDerivs d, p, m;
  // All three parameters stay inside the first knot span, since derivatives of the spline may jump
  // at a knot.
  nurbs->EvalAt(0.4, d), nurbs->EvalAt(0.4 + 1e-6, p), nurbs->EvalAt(0.4 - 1e-6, m);
  ExpectNear(d.D2, (p.D1 - m.D1) / 2e-6, 1e-5);
  ExpectNear(d.D3, (p.D2 - m.D2) / 2e-6, 1e-4);
}

TEST_F(Quadrics, NurbsInputIsCheckedBeforeAnythingIsStored) {
  // Compared again after the refused calls, to show that a refusal leaves no object behind in the
  // container.
  const size_t before = factory.GetContainer()->GetObjectCount();
  const std::vector<ZYLMathPoint> three = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  const struct {
    const char* name;
    // Degree 2 with multiplicities {3, 3} calls for 3 + 3 - 2 - 1 = 3 poles, so two poles are
    // refused, and so are two weights for three poles.
    ZYLKnotVector knots;
    std::vector<ZYLMathPoint> poles;
    std::vector<double> weights;
  } bad[] = {
      {"degree 0", ZYLKnotVector(0, {0, 1}, {1, 1}), three, {}},
      {"decreasing knots", ZYLKnotVector(2, {1, 0}, {3, 3}), three, {}},
      {"interior multiplicity above degree", ZYLKnotVector(1, {0, 1, 2}, {2, 2, 2}), three, {}},
      {"pole count", ZYLKnotVector(2, {0, 1}, {3, 3}), {{0, 0, 0}, {1, 0, 0}}, {}},
      {"zero weight", ZYLKnotVector(2, {0, 1}, {3, 3}), three, {1, 0, 1}},
      {"weight count", ZYLKnotVector(2, {0, 1}, {3, 3}), three, {1, 1}},
      {"infinite pole", ZYLKnotVector(2, {0, 1}, {3, 3}), {{0, 0, 0}, {INFINITY, 0, 0}, {1, 0, 0}}, {}},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(RaisedId([&] { factory.CreateNurbsCurve(b.knots, b.poles, b.weights); }), ZYLKRNError::InvalidInput);
  }
  // Limits beyond the knot range are refused.
  EXPECT_EQ(RaisedId([&] {
              // The knots end at 1, so limits up to 2 would ask for points where the curve is not
              // defined.
              factory.CreateNurbsCurve(ZYLKnotVector(2, {0, 1}, {3, 3}), three, {}, ZYLCrvLimits(0, 2));
            }),
            ZYLKRNError::InvalidInput);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  // Built without the factory, this curve has no knots or poles; evaluating it must raise.
  ZYLNurbsCurve unset;
  ZYLCrvDerivs d;
  EXPECT_EQ(RaisedId([&] { unset.EvalAt(0, d); }), ZYLKRNError::InvalidInput);
}

TEST_F(Quadrics, NurbsSurfaceAndPNurbsEvaluation) {
  // P(u, v) = (u, v, u^2 v): degree 2 in u (Bernstein), 1 in v.
  const ZYLKnotVector ku(2, {0, 1}, {3, 3}), kv(1, {0, 1}, {2, 2});
  std::vector<ZYLMathPoint> poles;
  // The poles are listed with v running fastest. In Bernstein form u has the coefficients 0, 0.5,
  // 1 and u^2 has 0, 0, 1, so the height u^2 v is nonzero only at the last pole.
  for (double x : {0.0, 0.5, 1.0})
    for (double y : {0.0, 1.0}) poles.emplace_back(x, y, (x == 1.0 && y == 1.0) ? 1.0 : 0.0);
  ZYLNurbsSurface* s = factory.CreateNurbsSurface(ku, kv, poles, {});
  for (double u : {0.0, 0.3, 1.0})
    for (double v : {0.0, 0.6}) {
      ZYLSurDerivs d;
      s->EvalAt(u, v, d);
      ExpectNear(d.P, ZYLMathPoint(u, v, u * u * v));
      ExpectNear(d.Du, ZYLMathVector(1, 0, 2 * u * v));
      ExpectNear(d.Dv, ZYLMathVector(0, 1, u * u));
      ExpectNear(d.Duu, ZYLMathVector(0, 0, 2 * v));
      ExpectNear(d.Duv, ZYLMathVector(0, 0, 2 * u));
      ExpectNear(d.Dvv, ZYLMathVector());
      ExpectNear(d.Duuu, ZYLMathVector());
      ExpectNear(d.Duuv, ZYLMathVector(0, 0, 2));
      ExpectNear(d.Duvv, ZYLMathVector());
      ExpectNear(d.Dvvv, ZYLMathVector());
    }
  // Indices start at 1, u first: (3, 2) is the last of the 3 by 2 poles.
  EXPECT_EQ(s->GetControlPoint(3, 2), ZYLMathPoint(1, 1, 1));
  EXPECT_EQ(s->IsClosedU(), 0);
  ZYLMathBox box;
  // On this half the height u^2 v is at most 0.5^2 * 1 = 0.25, while the full pole grid reaches 1.
  s->GetBoxOnLimits(ZYLSurLimits(0, 0, 0.5, 1), box);
  EXPECT_TRUE(box.IsContaining(ZYLMathBox(s->EvalPoint(ZYLSurParam(0.5, 1)), s->EvalPoint(ZYLSurParam(0, 0)))));
  EXPECT_LE(box.GetHigh().GetZ(), 0.25 + 1e-12);  // the piece's poles, not the whole grid

  // A p-NURBS segment (degree 1) on a plane is the plane along that segment.
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 1), X, Y * 2);
  // The plane maps (u, v) to (u, 2 v, 1). At t = 1.5 the parameters are halfway from (1, 1) to (3,
  // 1), that is (2, 1), giving the point (2, 2, 1); the step of (2, 0) over a unit knot span gives
  // the derivative (2, 0, 0).
  ZYLPNurbs* p = factory.CreatePNurbs(plane, ZYLKnotVector(1, {0, 1, 2}, {2, 1, 2}),
                                      {ZYLMathPoint2D(0, 0), ZYLMathPoint2D(1, 1), ZYLMathPoint2D(3, 1)}, {});
  ExpectNear(p->Eval(ZYLCrvParam(0.5)), ZYLMathPoint(0.5, 1, 1));
  ExpectNear(p->Eval(ZYLCrvParam(1.5)), ZYLMathPoint(2, 2, 1));
  ExpectNear(p->EvalFirstDeriv(ZYLCrvParam(1.5)), ZYLMathVector(2, 0, 0));
  // The box still holds the surface's extent from height 0; the low corner at height 1 shows that
  // the call replaces the contents and does not extend them.
  p->GetBoundingBox(box);
  ExpectNear(box.GetLow(), ZYLMathPoint(0, 0, 1));
  ExpectNear(box.GetHigh(), ZYLMathPoint(3, 2, 1));
}

TEST_F(Quadrics, PointsOnCurvesAndSurfaces) {
  ZYLEllipse* e = factory.CreateEllipse(O, X, Y, 3, 2, ZYLCrvLimits(0, ZYL2PI));
  ZYLSphere* s = factory.CreateSphere(O, Z, X, Y, 2, ZYLSurLimits(0, -kQuadricsAndNurbsPi / 2, ZYL2PI, kQuadricsAndNurbsPi / 2));
  ZYLPointOnCurve* poc = factory.CreatePointOnCurve(e, ZYLCrvParam(kQuadricsAndNurbsPi / 2));
  ZYLPointOnSurface* pos = factory.CreatePointOnSurface(s, ZYLSurParam(0, kQuadricsAndNurbsPi / 2));
  ExpectNear(poc->GetMathPoint(), ZYLMathPoint(0, 2, 0));
  ExpectNear(pos->GetMathPoint(), ZYLMathPoint(0, 0, 2));
  EXPECT_EQ(poc->GetCurve(), e);
  EXPECT_EQ(pos->GetSurface(), s);
  // Creating a point on a support counts as one use of that support.
  EXPECT_EQ(e->GetUseCount(), 1u);
  EXPECT_EQ(s->GetUseCount(), 1u);
  EXPECT_TRUE(poc->IsATypeOf(ZYLGeoCode::Point));
  EXPECT_FALSE(pos->IsATypeOf(ZYLGeoCode::PointOnCurve));
  // The position follows the parameter on the same sphere: from the pole (0, 0, 2) to (2, 0, 0).
  pos->SetParam(ZYLSurParam(0, 0));
  ExpectNear(pos->GetMathPoint(), ZYLMathPoint(2, 0, 0));
  EXPECT_LT(ZYLCrvParam(1), ZYLCrvParam(2));
  // A frozen point refuses changes; a null support is refused.
  poc->SetFrozen(1);
  // Any error id is accepted here; only the refusal itself is required.
  EXPECT_NE(RaisedId([&] { poc->SetParam(ZYLCrvParam(0)); }), 0u);
  EXPECT_EQ(RaisedId([&] { factory.CreatePointOnSurface(nullptr, ZYLSurParam()); }), ZYLKRNError::InvalidInput);
}

}  // namespace

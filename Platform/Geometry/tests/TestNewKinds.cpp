/*
 * Checks the factory's surface and curve kinds against independent answers: Open CASCADE twins
 * built from the same poles, knots and weights, or results known from plain geometry. The shared
 * poles, knots and weights at the top feed both sides, so a change to them must reach our version
 * and the twin alike. The surface table pairs each of our surfaces with its reference through a
 * maker function, and one loop samples and compares both. The later tests cover sweeps, splines,
 * periodic knots, iso curves, rings of references, maximal limits and late types, each test making
 * its objects in a factory of its own.
 */
#include <GeomFill.hxx>
#include <GeomFill_Pipe.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "ZYLBaseUnknown.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLPlane.h"
#include "ZYLCloudOfPoints.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPCurve.h"
#include "ZYLProceduralSurface.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLRuledSurface.h"
#include "ZYLSplineCurve.h"
#include "ZYLSweepSurface.h"
#include "ZYLTabulatedCylinder.h"

namespace {

gp_Pnt Occ(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
ZYLMathPoint Ours(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }
ZYLMathVector Ours(const gp_Vec& v) { return ZYLMathVector(v.X(), v.Y(), v.Z()); }

// A cubic NURBS curve, rational, on [0, 1], and its Open CASCADE twin.
const std::vector<ZYLMathPoint> kPoles = {ZYLMathPoint(3, 0, 0), ZYLMathPoint(4, 0, 1), ZYLMathPoint(3.5, 0, 2),
                                          ZYLMathPoint(5, 0, 3), ZYLMathPoint(4, 0, 4)};
// The unequal weights 2 and 0.5 make the curve truly rational, so the quotient terms in its
// derivatives are compared too. As every pole has y = 0 and x of at least 3 and the weights are
// positive, the curve stays clear of the z axis it is revolved about.
const std::vector<double> kWeights = {1, 2, 0.5, 1, 1};
// Degree 3, then the distinct knots, then their multiplicities: 4 + 1 + 4 = 9, which is the five
// poles plus the degree plus one. Adding a pole means changing this sum as well.
ZYLKnotVector Knots() { return ZYLKnotVector(3, {0, 0.4, 1}, {4, 1, 4}); }

// Repeats the values of Knots() by hand, so the two must be changed together. It reads exactly
// five poles, and Open CASCADE arrays count from 1, hence the i + 1.
Handle(Geom_BSplineCurve) OccCurve(const std::vector<ZYLMathPoint>& poles) {
  TColgp_Array1OfPnt p(1, 5);
  TColStd_Array1OfReal w(1, 5);
  for (int i = 0; i < 5; ++i) p.SetValue(i + 1, Occ(poles[i])), w.SetValue(i + 1, kWeights[i]);
  TColStd_Array1OfReal k(1, 3);
  TColStd_Array1OfInteger m(1, 3);
  k.SetValue(1, 0), k.SetValue(2, 0.4), k.SetValue(3, 1);
  m.SetValue(1, 4), m.SetValue(2, 1), m.SetValue(3, 4);
  return new Geom_BSplineCurve(p, w, k, m, 3);
}

// Moving every pole by one vector moves the whole curve by it, while knots and weights can stay as
// they are.
std::vector<ZYLMathPoint> Shifted(const ZYLMathVector& by) {
  std::vector<ZYLMathPoint> out;
  for (const ZYLMathPoint& p : kPoles) out.push_back(p + by);
  return out;
}

// A bicubic NURBS patch and its twin.
std::vector<ZYLMathPoint> PatchPoles() {
  // The v index runs fastest: pole (i, j) sits at i * 4 + j, so (1, 2) is element 6. The sine
  // height bends the patch in both directions, which keeps its second derivatives from being zero
  // throughout.
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) poles.emplace_back(i, j, 0.3 * std::sin(i + 2.0 * j));
  return poles;
}
Handle(Geom_BSplineSurface) OccPatch() {
  TColgp_Array2OfPnt p(1, 4, 1, 4);
  const std::vector<ZYLMathPoint> poles = PatchPoles();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.SetValue(i + 1, j + 1, Occ(poles[i * 4 + j]));
  TColStd_Array1OfReal k(1, 2);
  TColStd_Array1OfInteger m(1, 2);
  // One knot array and one multiplicity array serve both directions. Each has 4 + 4 = 8 knots for
  // four poles of degree 3, matching the knot vectors given to our patch in the offset case.
  k.SetValue(1, 0), k.SetValue(2, 1), m.SetValue(1, 4), m.SetValue(2, 4);
  return new Geom_BSplineSurface(p, k, k, m, m, 3, 3);
}

// One row of the comparison table. The maker fills its last three arguments and returns a surface
// owned by the factory passed in, so the result must not be used after that factory is gone.
struct KindCase {
  const char* name;
  // Makes our surface in the factory; sets the reference surface, whether
  // its (u, v) are ours exchanged, and the rectangle to sample.
  std::function<ZYLSurface*(ZYLGeoFactory&, Handle(Geom_Surface)&, bool&, ZYLSurLimits&)> make;
  int orders;  // derivative orders compared (the offset's third is not its own)
};

TEST(NewSurfaceKinds, EvaluateAsOpenCascadeAtAHundredPoints) {
  const KindCase cases[] = {
      {"revolution of a NURBS curve",
       [](ZYLGeoFactory& f, Handle(Geom_Surface)& ref, bool& swap, ZYLSurLimits& box) {
         ZYLNurbsCurve* c = f.CreateNurbsCurve(Knots(), kPoles, kWeights);
         ref = new Geom_SurfaceOfRevolution(OccCurve(kPoles), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)));
         // Open CASCADE puts the angle in its first parameter and the profile in its second, the
         // reverse of ours, so the evaluations must be exchanged. The limits read low u, low v,
         // high u, high v: here u runs 0 to 1 along the profile and v 0 to 4 radians.
         swap = true, box = ZYLSurLimits(0, 0, 1, 4);
         // The axis vector has length 2 while gp_Dir is normalised, so agreement also shows that
         // the length of the axis does not affect the result.
         return f.CreateRevolutionSurface(c, ZYLMathPoint(), ZYLMathVector(0, 0, 2), 0, 4);
       },
       3},
      {"revolution of a circle about a slanted axis",
       [](ZYLGeoFactory& f, Handle(Geom_Surface)& ref, bool& swap, ZYLSurLimits& box) {
         ZYLCircle* c = f.CreateCircle(ZYLMathPoint(5, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), 1,
                                       ZYLCrvLimits(0, ZYL2PI));
         // The reference circle is given by normal and X direction. Normal (0, -1, 0) crossed with
         // (1, 0, 0) gives (0, 0, 1), the second axis of our circle, so both start at the same
         // point and turn the same way.
         ref = new Geom_SurfaceOfRevolution(new Geom_Circle(gp_Ax2(gp_Pnt(5, 0, 0), gp_Dir(0, -1, 0), gp_Dir(1, 0, 0)), 1),
                                            gp_Ax1(gp_Pnt(0, 1, 0), gp_Dir(0.2, 0.1, 1)));
         swap = true, box = ZYLSurLimits(0, -1, ZYL2PI, 2);
         return f.CreateRevolutionSurface(c, ZYLMathPoint(0, 1, 0), ZYLMathVector(0.2, 0.1, 1), -1, 2);
       },
       3},
      {"tabulated cylinder",
       [](ZYLGeoFactory& f, Handle(Geom_Surface)& ref, bool& swap, ZYLSurLimits& box) {
         ZYLNurbsCurve* c = f.CreateNurbsCurve(Knots(), kPoles, kWeights);
         // gp_Dir reduces the direction to unit length, so v is a distance here. Ours gets (3, 3,
         // 3) and must still move 5 units at v = 5, not 5 times the vector.
         ref = new Geom_SurfaceOfLinearExtrusion(OccCurve(kPoles), gp_Dir(1, 1, 1));
         swap = false, box = ZYLSurLimits(0, -2, 1, 5);
         return f.CreateTabulatedCylinder(c, ZYLMathVector(3, 3, 3), -2, 5);
       },
       3},
      {"ruled surface",
       [](ZYLGeoFactory& f, Handle(Geom_Surface)& ref, bool& swap, ZYLSurLimits& box) {
         // The far curve keeps the knots and weights of the near one. With equal weights, a
         // rational surface linear in v is the same as the straight blend between points at equal
         // u, so the two parametrisations can be compared.
         const std::vector<ZYLMathPoint> far = Shifted(ZYLMathVector(0, 4, 1));
         ZYLNurbsCurve* c1 = f.CreateNurbsCurve(Knots(), kPoles, kWeights);
         ZYLNurbsCurve* c2 = f.CreateNurbsCurve(Knots(), far, kWeights);
         ref = GeomFill::Surface(OccCurve(kPoles), OccCurve(far));
         swap = false, box = ZYLSurLimits(0, 0, 1, 1);
         return f.CreateRuledSurface(c1, c2);
       },
       3},
      {"offset of a NURBS patch",
       [](ZYLGeoFactory& f, Handle(Geom_Surface)& ref, bool& swap, ZYLSurLimits& box) {
         ZYLNurbsSurface* s = f.CreateNurbsSurface(ZYLKnotVector(3, {0, 1}, {4, 4}), ZYLKnotVector(3, {0, 1}, {4, 4}),
                                                   PatchPoles(), {});
         // The negative distance checks the side as well as the size of the offset: both surfaces
         // must agree on which way the normal points.
         ref = new Geom_OffsetSurface(OccPatch(), -0.25);
         swap = false, box = ZYLSurLimits(0, 0, 1, 1);
         return f.CreateOffsetSurface(-0.25, s);
       },
       2},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    Handle(Geom_Surface) ref;
    bool swap = false;
    ZYLSurLimits box;
    ZYLSurface* surface = c.make(factory, ref, swap, box);
    double lu, hu, lv, hv;
    // GetExtremities answers in the order low u, high u, low v, high v, unlike the constructor,
    // which takes both lows first.
    box.GetExtremities(lu, hu, lv, hv);
    ZYLMathBox bounds;
    surface->GetBoundingBox(bounds);
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        // Dividing by 9 puts the first and last samples on the limits themselves. No sample falls
        // on the curve's inner knot: 3/9 and 4/9 lie on either side of 0.4, where a cubic's third
        // derivative may jump and either one-sided value could be answered.
        const double u = lu + (hu - lu) * i / 9.0, v = lv + (hv - lv) * j / 9.0;
        ZYLSurDerivs d;
        surface->EvalAt(u, v, d);
        gp_Pnt p;
        gp_Vec da, db, daa, dbb, dab, daaa, dbbb, daab, dabb;
        // a and b are the reference's parameters. When exchanged, our u goes in as b, and each
        // derivative below must trade its a and b in the same way.
        const double a = swap ? v : u, b = swap ? u : v;
        ref->D3(a, b, p, da, db, daa, dbb, dab, daaa, dbbb, daab, dabb);
        constexpr double tol = 1e-9;
        ExpectNear(d.P, Ours(p), tol);
        // The box was taken once for the whole surface, so each sample, edges included, must lie
        // in it up to rounding.
        EXPECT_TRUE(bounds.IsContaining(d.P, 1e-9)) << u << " " << v;
        ExpectNear(d.Du, Ours(swap ? db : da), tol), ExpectNear(d.Dv, Ours(swap ? da : db), tol);
        if (c.orders < 2) continue;
        // The tolerance loosens by a factor of ten with each order from here on, as rounding
        // errors grow with differentiation. The mixed Duv needs no exchange because it is
        // symmetric.
        ExpectNear(d.Duu, Ours(swap ? dbb : daa), 1e-8), ExpectNear(d.Dvv, Ours(swap ? daa : dbb), 1e-8);
        ExpectNear(d.Duv, Ours(dab), 1e-8);
        if (c.orders < 3) continue;
        ExpectNear(d.Duuu, Ours(swap ? dbbb : daaa), 1e-7), ExpectNear(d.Dvvv, Ours(swap ? daaa : dbbb), 1e-7);
        // With the exchange, Duuv differentiates twice by b and once by a, so it is matched with
        // dabb, and Duvv with daab.
        ExpectNear(d.Duuv, Ours(swap ? dabb : daab), 1e-7), ExpectNear(d.Duvv, Ours(swap ? daab : dabb), 1e-7);
      }
  }
}

// A circle swept along a straight spine is a cylinder around the spine.
TEST(NewSurfaceKinds, SweepOfACircleAlongALineIsACylinder) {
  ZYLGeoFactoryKRN f;
  ZYLCircle* profile = f.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                      ZYLCrvLimits(0, ZYL2PI));
  ZYLLine* spine = f.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 10));
  ZYLSweepSurface* sweep = f.CreateSweepSurface(profile, spine);
  ASSERT_NE(sweep->GetNurbsSurface(), nullptr);
  EXPECT_EQ(sweep->GetNurbsSurface()->IsExplicit(), 0);
  double lu, hu, lv, hv;
  sweep->GetLimits().GetExtremities(lu, hu, lv, hv);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      const ZYLMathPoint p = sweep->EvalPoint(ZYLSurParam(lu + (hu - lu) * i / 9.0, lv + (hv - lv) * j / 9.0));
      // Only the distance from the z axis and the height range are checked, so the test does not
      // depend on how the sweep spreads its parameters around the circle or along the spine.
      EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 2.0, f.GetResolution());
      EXPECT_GE(p.GetZ(), -f.GetResolution());
      EXPECT_LE(p.GetZ(), 10 + f.GetResolution());
    }
  // A p-curve is no curve the sweep can take.
  ZYLPLine* pline = f.CreatePLine(sweep, ZYLSurParam(lu, lv), ZYLSurParam(hu, hv));
  // The p-curve itself is valid, running corner to corner on the sweep, so the refusal comes from
  // its use as a profile.
  EXPECT_EQ(RaisedId([&] { f.CreateSweepSurface(pline, spine); }), ZYLKRNError::InvalidInput);
}

TEST(NewCurveKinds, SplinesPassThroughTheirPointsAndPeriodicKnotsClose) {
  ZYLGeoFactoryKRN f;
  const std::vector<ZYLMathPoint> points = {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 0), ZYLMathPoint(2, 0, 1),
                                            ZYLMathPoint(3, -1, 0)};
  for (int closed : {0, 1}) {
    ZYLSplineCurve* spline = f.CreateSplineCurve(points, closed);
    EXPECT_EQ(spline->IsClosedSpline(), closed);
    EXPECT_EQ(spline->IsClosed(), closed);
    EXPECT_EQ(spline->GetKnotVector().IsPeriodic(), closed);
    const ZYLCrvLimits range = spline->GetParamRange();
    EXPECT_EQ(spline->GetLimits(), range);
    ExpectNear(spline->Eval(ZYLCrvParam(range.GetLow())), points.front(), 1e-9);
    // The far end is compared only for the open spline. A closed one returns to its first point
    // there, not to the last point given.
    if (!closed) ExpectNear(spline->Eval(ZYLCrvParam(range.GetHigh())), points.back(), 1e-9);
    // Its B-spline form is a valid NURBS curve of the same points.
    ZYLNurbsCurve* form = f.CreateNurbsCurve(spline->GetKnotVector(), spline->GetControlPoints(), {});
    // The sample positions are fractions of the spline's own range, since that range is not fixed
    // by the test.
    for (double r : {0.1, 0.5, 0.77}) {
      const ZYLCrvParam t(range.GetLow() + r * (range.GetHigh() - range.GetLow()));
      ExpectNear(form->Eval(t), spline->Eval(t), 1e-9);
    }
  }
  // Bad input: too few points, two equal neighbours, a NaN.
  for (const std::vector<ZYLMathPoint>& bad :
       {std::vector<ZYLMathPoint>{ZYLMathPoint()}, std::vector<ZYLMathPoint>{ZYLMathPoint(), ZYLMathPoint()},
        std::vector<ZYLMathPoint>{ZYLMathPoint(), ZYLMathPoint(std::nan(""), 0, 0)}})
    EXPECT_EQ(RaisedId([&] { f.CreateSplineCurve(bad, 0); }), ZYLKRNError::InvalidInput);
  // A periodic knot vector: first and last multiplicities equal, the poles
  // counted without the last; its curve closes with matching tangents.
  const ZYLKnotVector periodic(3, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, 1);
  ASSERT_TRUE(periodic.IsValid());
  // Five simple knots less the multiplicity of the last give 5 - 1 = 4 poles, the number passed to
  // the ring below.
  EXPECT_EQ(periodic.GetNumberOfControlPoints(), 4);
  EXPECT_FALSE(ZYLKnotVector(3, {0, 1, 2, 3, 4}, {2, 1, 1, 1, 1}, 1).IsValid());
  ZYLNurbsCurve* ring = f.CreateNurbsCurve(
      periodic, {ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0), ZYLMathPoint(-1, 0, 0), ZYLMathPoint(0, -1, 0)}, {});
  EXPECT_EQ(ring->GetLimits(), ZYLCrvLimits(0, 4));
  EXPECT_EQ(ring->IsClosed(), 1);
  ExpectNear(ring->EvalFirstDeriv(ZYLCrvParam(0)), ring->EvalFirstDeriv(ZYLCrvParam(4)), 1e-12);
  // Far outside its period (as a damaged file may ask) a periodic curve
  // answers the point a whole number of periods back, at once: stepping a
  // period at a time never ended.
  ExpectNear(ring->Eval(ZYLCrvParam(4e12 + 1.5)), ring->Eval(ZYLCrvParam(1.5)), 1e-3);
  // Below the range the remainder must be brought up into the period: -4e12 + 2.5 leaves -1.5
  // after whole periods of 4, and one more period gives 2.5. Doubles of this size are about 0.0005
  // apart, hence the loose tolerance.
  ExpectNear(ring->Eval(ZYLCrvParam(-4e12 + 2.5)), ring->Eval(ZYLCrvParam(2.5)), 1e-3);
  ZYLSplineCurve* loop = f.CreateSplineCurve(points, 1);
  const ZYLCrvLimits period = loop->GetParamRange();
  const double far = period.GetLow() + 1e12 * (period.GetHigh() - period.GetLow());
  // A whole number of periods past the start must answer the first point. The period need not be a
  // round number, so the product is rounded, and this tolerance is wider than for the ring.
  EXPECT_LT(loop->Eval(ZYLCrvParam(far)).DistanceTo(points.front()), 1e-2);
}

TEST(NewKinds, IsoCurvesRunAlongTheirDirection) {
  ZYLGeoFactoryKRN f;
  ZYLNurbsCurve* c = f.CreateNurbsCurve(Knots(), kPoles, kWeights);
  ZYLRevolutionSurface* s = f.CreateRevolutionSurface(c, ZYLMathPoint(), ZYLMathVector(0, 0, 1), 0, 3);
  // Kind 1 at u = 0.3: a parallel (the profile point turned); kind 2 at
  // v = 1: the profile turned by one radian.
  ZYLPLine* parallel = s->CreateIsoCurve(1, ZYLSurParam(0.3, 99), &f);
  // The 99 lies outside the surface in the coordinate that the kind should ignore, so using the
  // wrong coordinate would show. The curve's own parameter is the other coordinate: v for kind 1,
  // u for kind 2, which gives the limits 0 to 3 and 0 to 1.
  ZYLPLine* meridian = s->CreateIsoCurve(2, ZYLSurParam(99, 1), &f);
  EXPECT_EQ(parallel->GetLimits(), ZYLCrvLimits(0, 3));
  EXPECT_EQ(meridian->GetLimits(), ZYLCrvLimits(0, 1));
  for (double t : {0.0, 0.5, 2.0}) ExpectNear(parallel->Eval(ZYLCrvParam(t)), s->EvalPoint(ZYLSurParam(0.3, t)), 1e-12);
  for (double t : {0.0, 0.5, 1.0}) ExpectNear(meridian->Eval(ZYLCrvParam(t)), s->EvalPoint(ZYLSurParam(t, 1)), 1e-12);
  EXPECT_EQ(std::string(parallel->IsA()), "ZYLPLineKRN");
  for (int bad : {0, 3}) EXPECT_EQ(RaisedId([&] { s->CreateIsoCurve(bad, ZYLSurParam(0, 0), &f); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(RaisedId([&] { s->CreateIsoCurve(1, ZYLSurParam(0, 0), nullptr); }), ZYLKRNError::InvalidInput);
}

// A surface over a p-curve of itself (a ring a file may hold) is refused
// when evaluated or bounded, not followed for ever.
TEST(NewKinds, ARingOfReferencesIsRefusedWhenEvaluated) {
  ZYLGeoFactoryKRN f;
  ZYLLine* a = f.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLLine* b = f.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 1));
  ZYLRuledSurface* ruled = f.CreateRuledSurface(a, b);
  ZYLPLine* own = f.CreatePLine(ruled, ZYLSurParam(0, 0.5), ZYLSurParam(1, 0.5));
  // The offset is not part of the ring but evaluates through the ruled surface, so the refusal
  // must also reach a caller that enters from outside.
  ZYLOffsetSurface* offset = f.CreateOffsetSurface(1, ruled);
  // Closes the ring: the ruled surface now needs its first curve, and that curve is defined by
  // points of the same surface.
  ruled->Set(own, b);
  ZYLMathBox box;
  // The casts give both entries one type, which the braced list needs to be deduced.
  for (const ZYLSurface* s : {static_cast<const ZYLSurface*>(ruled), static_cast<const ZYLSurface*>(offset)}) {
    EXPECT_EQ(RaisedId([&] { s->EvalPoint(ZYLSurParam(0.5, 0.5)); }), ZYLKRNError::InvalidInput);
    EXPECT_EQ(RaisedId([&] { s->GetBoundingBox(box); }), ZYLKRNError::InvalidInput);
  }
  // Once the ring is broken the surface evaluates again.
  ruled->Set(a, b);
  // The lines' midpoints are (0.5, 0, 0) and (0.5, 1, 0.5), and halfway between them lies (0.5,
  // 0.5, 0.25). A refusal that left state behind would make this call fail.
  ExpectNear(ruled->EvalPoint(ZYLSurParam(0.5, 0.5)), ZYLMathPoint(0.5, 0.5, 0.25));
}

// The maximal limits: each kind's whole natural domain, whatever its
// current limits.
TEST(NewKinds, MaximalLimitsAreTheNaturalDomains) {
  ZYLGeoFactoryKRN f;
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const double inf = ZYLGeoInfinite;
  // The trimmed range 0.2 to 0.8 tells two rules apart. Surfaces built on this curve take its
  // current limits as their u domain, whereas the patch below ignores its own limits and answers
  // its knot ranges, 0 to 2 and -1 to 1, as does the offset made from it.
  ZYLNurbsCurve* c = f.CreateNurbsCurve(Knots(), kPoles, kWeights, ZYLCrvLimits(0.2, 0.8));
  ZYLNurbsSurface* patch = f.CreateNurbsSurface(ZYLKnotVector(3, {0, 2}, {4, 4}), ZYLKnotVector(3, {-1, 1}, {4, 4}),
                                                PatchPoles(), {}, ZYLSurLimits(0.5, 0, 1, 0.5));
  const struct {
    const char* name;
    ZYLSurface* surface;
    ZYLSurLimits max;
  } table[] = {
      {"plane", f.CreatePlane(ZYLMathPoint(), X, Y, ZYLSurLimits(0, 0, 1, 1)), ZYLSurLimits(-inf, -inf, inf, inf)},
      {"cylinder", f.CreateCylinder(ZYLMathPoint(), Z, X, 1, ZYLSurLimits(0, 0, 1, 1)), ZYLSurLimits(0, -inf, ZYL2PI, inf)},
      {"sphere", f.CreateSphere(ZYLMathPoint(), Z, X, Y, 1, ZYLSurLimits(0, 0, 1, 1)),
       ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2)},
      {"torus", f.CreateTorus(ZYLMathPoint(), Z, X, Y, 3, 1, ZYLSurLimits(0, 0, 1, 1)), ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)},
      {"NURBS", patch, ZYLSurLimits(0, -1, 2, 1)},
      {"revolution", f.CreateRevolutionSurface(c, ZYLMathPoint(), Z, 0, 1), ZYLSurLimits(0.2, 0, 0.8, ZYL2PI)},
      {"tabulated", f.CreateTabulatedCylinder(c, Y, 1, 2), ZYLSurLimits(0.2, -inf, 0.8, inf)},
      {"ruled", f.CreateRuledSurface(c, f.CreateLine(ZYLMathPoint(), ZYLMathPoint(0, 0, 5))), ZYLSurLimits(0.2, 0, 0.8, 1)},
      {"offset", f.CreateOffsetSurface(0.1, patch), ZYLSurLimits(0, -1, 2, 1)},
  };
  for (const auto& row : table) {
    ZYLSurLimits max;
    row.surface->GetMaxLimits(max);
    EXPECT_EQ(max, row.max) << row.name;
  }
}

TEST(NewKinds, LateTypesNameEachKindAndItsClasses) {
  ZYLGeoFactoryKRN f;
  ZYLCircle* circle = f.CreateCircle(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1,
                                     ZYLCrvLimits(0, 1));
  ZYLCloudOfPoints* cloud = f.CreateCloudOfPoints({ZYLMathPoint(1, 2, 3)}, 0.01);
  ZYLProceduralSurface* fillet = f.CreateProceduralSurface("ZYLFilletSurfaceKRN", ZYLKnotVector(3, {0, 1}, {4, 4}),
                                                           ZYLKnotVector(3, {0, 1}, {4, 4}), PatchPoles(), {});
  const struct {
    const ZYLBaseUnknown* object;
    const char* lateType;
    const char* kindOf;
  } table[] = {
      {circle, "ZYLCircleKRN", "ZYLCurve"},
      {cloud, "ZYLCloudOfPointsKRN", "ZYLCloudOfPoints"},
      {fillet, "ZYLFilletSurfaceKRN", "ZYLNurbsSurface"},
      {f.CreateRuledSurface(circle, f.CreateLine(ZYLMathPoint(), ZYLMathPoint(1, 1, 1))), "ZYLRuledSurfaceKRN",
       "ZYLSurface"},
  };
  for (const auto& row : table) {
    EXPECT_STREQ(row.object->IsA(), row.lateType);
    EXPECT_TRUE(row.object->IsAKindOf(row.kindOf)) << row.lateType;
    EXPECT_TRUE(row.object->IsAKindOf("ZYLGeometricObject")) << row.lateType;
    // Without a negative case, an IsAKindOf that always said yes would pass the checks above.
    EXPECT_FALSE(row.object->IsAKindOf("ZYLLine")) << row.lateType;
  }
  // Knots and poles are the same as for the accepted fillet, so only the type name can cause the
  // refusal: a plane is not a procedural kind.
  EXPECT_EQ(RaisedId([&] {
              f.CreateProceduralSurface("ZYLPlaneKRN", ZYLKnotVector(3, {0, 1}, {4, 4}),
                                        ZYLKnotVector(3, {0, 1}, {4, 4}), PatchPoles(), {});
            }),
            ZYLKRNError::InvalidInput);
}

}  // namespace

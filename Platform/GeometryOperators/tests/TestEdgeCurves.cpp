#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLCurveConfusion.h"
#include "ZYLEdgeCurve.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLLine.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTabulatedCylinder.h"

namespace {

struct EdgeTest : GeoOpFixture {
  ZYLSimCurve* Segment(const ZYLMathPoint& a, const ZYLMathPoint& b) {
    return factory.CreateSimCurve(factory.CreateLine(a, b));
  }
  ZYLSimCurve* Arc(double r, double t0, double t1, double z = 0) {
    return factory.CreateSimCurve(factory.CreateCircle(ZYLMathPoint(0, 0, z), ZYLMathVector(1, 0, 0),
                                                       ZYLMathVector(0, 1, 0), r, ZYLCrvLimits(t0, t1)));
  }
  ZYLPointOnEdgeCurve* At(ZYLEdgeCurve* e, double t) { return factory.CreatePointOnEdgeCurve(e, ZYLCrvParam(t)); }
  ZYLPointOnEdgeCurve* Low(ZYLEdgeCurve* e) { return At(e, e->GetLimits().GetLow()); }
  ZYLPointOnEdgeCurve* High(ZYLEdgeCurve* e) { return At(e, e->GetLimits().GetHigh()); }
  std::unique_ptr<ZYLIntersectionEdgeCrvEdgeCrv> Run(ZYLEdgeCurve* a, ZYLEdgeCurve* b) {
    return std::make_unique<ZYLIntersectionEdgeCrvEdgeCrv>(&factory, a, Low(a), High(a), b, Low(b), High(b), 0);
  }
  enum Which { Start, Extremity, New };
  // A propagation from s1 towards x1 on a and from s2 towards x2 on b.
  struct Case {
    const char* name;
    ZYLEdgeCurve* a;
    double s1, x1;
    ZYLEdgeCurve* b;
    double s2, x2;
    int confused;
    ZYLMathPoint end;
    Which onA, onB;  // for both the end and the projected end
  };
  // The propagation of c along curveA and curveB (the edge curves' own
  // curves or components): confused or not, its zone's ends, and the
  // couple of start parameters in the mapping.
  void ExpectPropagation(const Case& c, ZYLCurve* curveA, ZYLCurve* curveB) {
    ZYLPointOnEdgeCurve *sa = At(c.a, c.s1), *xa = At(c.a, c.x1), *sb = At(c.b, c.s2), *xb = At(c.b, c.x2);
    ZYLConfusionPropagationCrvCrv op(&factory, sa, xa, curveA, sb, xb, curveB, res, 1);
    ZYLMathSetOfPointsND mapping(2);
    op.FillParamMapping(mapping);
    op.Run();
    ASSERT_EQ(op.GetConfusion(), c.confused);
    if (!c.confused) {
      EXPECT_EQ(op.GetConfusionEndOnCurve(c.a), nullptr);
      EXPECT_EQ(op.GetConfusionProjectionEndOnCurve(c.b), nullptr);
      EXPECT_EQ(mapping.GetNumberOfPoints(), 0);
      return;
    }
    ExpectZoneEnd(op, c.a, sa, xa, c.onA, c.end);
    ExpectZoneEnd(op, c.b, sb, xb, c.onB, c.end);
    ASSERT_EQ(mapping.GetNumberOfPoints(), 2);
    EXPECT_NEAR(mapping.GetCoord(0, 0), c.s1, 1e-12);
    EXPECT_NEAR(mapping.GetCoord(0, 1), c.s2, 1e-12);
  }
  // The end and the projected end of a confusion zone on edge: points of
  // edge at end, the given start or extremity itself where which says so.
  void ExpectZoneEnd(const ZYLConfusionPropagationCrvCrv& op, ZYLEdgeCurve* edge, ZYLPointOnEdgeCurve* start,
                     ZYLPointOnEdgeCurve* extremity, Which which, const ZYLMathPoint& end) {
    for (ZYLPointOnEdgeCurve* p : {op.GetConfusionEndOnCurve(edge), op.GetConfusionProjectionEndOnCurve(edge)}) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->GetEdgeCurve(), edge);
      EXPECT_LE(p->GetMathPoint().DistanceTo(end), res / 10);
      EXPECT_EQ(p == start, which == Start);
      EXPECT_EQ(p == extremity, which == Extremity);
    }
  }
};

}  // namespace

TEST_F(EdgeTest, PointsInSpaceAndOnACommonSurface) {
  struct Case {
    const char* name;
    ZYLEdgeCurve* a;
    ZYLEdgeCurve* b;
    int points;
  };
  const Case cases[] = {
      {"coplanar lines", Segment({0, 0, 0}, {2, 2, 0}), Segment({0, 2, 0}, {2, 0, 0}), 1},
      {"skew lines", Segment({0, 0, 0}, {2, 0, 0}), Segment({1, -1, 0.002}, {1, 1, 0.002}), 0},
      {"skew lines within the resolution", Segment({0, 0, 0}, {2, 0, 0}), Segment({1, -1, 0.0005}, {1, 1, 0.0015}), 1},
      {"line through a circle's plane on it", Segment({1, 0, -1}, {1, 0, 1}), Arc(1, 0, ZYL2PI), 1},
      {"line through a circle's plane inside it", Segment({0.5, 0, -1}, {0.5, 0, 1}), Arc(1, 0, ZYL2PI), 0},
      {"line across a circle in its plane", Segment({-2, 0, 0}, {2, 0, 0}), Arc(1, 0, ZYL2PI), 2},
      {"circles of two planes", Arc(1, 0, ZYL2PI),
       factory.CreateSimCurve(factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
                                                   1, ZYLCrvLimits(0, ZYL2PI))),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = Run(c.a, c.b);
    ASSERT_EQ(op->GetNumberOfPoints(), c.points);
    EXPECT_EQ(op->GetNumberOfCurves(), 0);
    op->BeginningPoint();
    while (op->NextPoint()) {
      ZYLPointOnEdgeCurve* p1 = op->GetPoint(1);
      ZYLPointOnEdgeCurve* p2 = op->GetPoint(2);
      EXPECT_EQ(p1->GetEdgeCurve(), c.a);
      EXPECT_EQ(p2->GetEdgeCurve(), c.b);
      EXPECT_LE(p1->GetMathPoint().DistanceTo(p2->GetMathPoint()), res);
    }
  }
  // Two p-lines of one plane, merged with 3D lines: solved in the plane,
  // with its signature.
  ZYLPLine* pa = factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0));
  ZYLPLine* pb = factory.CreatePLine(xy, ZYLSurParam(0, -1), ZYLSurParam(0, 1));
  ZYLLine* la = factory.CreateLine(ZYLMathPoint(-1, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLLine* lb = factory.CreateLine(ZYLMathPoint(0, -1, 0), ZYLMathPoint(0, 1, 0));
  ZYLMergedCurve* ea = factory.CreateMergedCurve(la, ZYLCrvParam(0), ZYLCrvParam(2), pa, ZYLCrvParam(0), ZYLCrvParam(2), res);
  ZYLMergedCurve* eb = factory.CreateMergedCurve(lb, ZYLCrvParam(0), ZYLCrvParam(2), pb, ZYLCrvParam(0), ZYLCrvParam(2), res);
  auto op = Run(ea, eb);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  op->BeginningPoint();
  op->NextPoint();
  EXPECT_EQ(op->GetPointSignature(1), 1);
  EXPECT_EQ(op->GetPointSignature(2), 2);
  EXPECT_EQ(op->GetPointCrossing(1), 1);
  EXPECT_EQ(op->GetPointCrossing(2), 1);
  ZYLCrvParam t1, t2;
  op->GetParams(t1, t2);
  EXPECT_NEAR(t1.GetParam(), 1, 1e-12);
  EXPECT_NEAR(t2.GetParam(), 1, 1e-12);
}

TEST_F(EdgeTest, CommonPartsBecomeOneMergedCurve) {
  struct Case {
    const char* name;
    ZYLEdgeCurve* a;
    ZYLEdgeCurve* b;
    ZYLMathPoint from, to;  // the common part
    int sense;               // the second's orientation in the merged curve
  };
  const Case cases[] = {
      {"collinear segments", Segment({0, 0, 0}, {4, 0, 0}), Segment({6, 0, 0}, {2, 0, 0}), {2, 0, 0}, {4, 0, 0}, -1},
      {"arcs of one circle", Arc(2, 0, ZYLPI), Arc(2, ZYLPIBY2, 3 * ZYLPIBY2), {0, 2, 0}, {-2, 0, 0}, 1},
      {"arcs run the other way", Arc(2, 0, ZYLPI),
       factory.CreateSimCurve(factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0),
                                                   2, ZYLCrvLimits(-ZYLPI, -ZYLPIBY2))),
       {0, 2, 0}, {-2, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = Run(c.a, c.b);
    EXPECT_EQ(op->GetNumberOfPoints(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    op->BeginningCurve();
    op->NextCurve();
    ZYLEdgeCurve* m;
    ZYLPointOnEdgeCurve *ma, *mb, *f1, *f2, *s1, *s2;
    op->GetEdgeCurve(m, ma, mb);
    op->GetFirstConfusionPoint(f1, f2);
    op->GetSecondConfusionPoint(s1, s2);
    EXPECT_LE(ma->GetParam().GetParam(), mb->GetParam().GetParam());
    EXPECT_LE(ma->GetMathPoint().DistanceTo(c.from), res / 10);
    EXPECT_LE(mb->GetMathPoint().DistanceTo(c.to), res / 10);
    for (auto* p : {f1, f2}) EXPECT_LE(p->GetMathPoint().DistanceTo(c.from), res / 10);
    for (auto* p : {s1, s2}) EXPECT_LE(p->GetMathPoint().DistanceTo(c.to), res / 10);
    EXPECT_EQ(f1->GetEdgeCurve(), c.a);
    EXPECT_EQ(f2->GetEdgeCurve(), c.b);
    // The merged curve holds the two edge curves themselves (the callers
    // orient the confused edges by them), and through them their curves.
    EXPECT_EQ(m->GetOrientation(c.a), 1);
    EXPECT_EQ(m->GetOrientation(c.b), c.sense);
    EXPECT_EQ(m->GetOrientation(c.b->GetCurve(1)), c.sense);
    EXPECT_LE(m->Eval(ma->GetParam()).DistanceTo(c.from), res / 10);
    // The merged curve's two components agree along the part.
    ASSERT_EQ(m->GetNumberOfCurves(), 2);
    for (double r : {0.0, 0.3, 0.7, 1.0}) {
      ZYLCrvParam t, t1, t2;
      t.SetParam(r, ma->GetParam(), mb->GetParam());
      m->GetParamOnCurve(t, m->GetCurve(1), t1);
      m->GetParamOnCurve(t, m->GetCurve(2), t2);
      EXPECT_LE(m->GetCurve(1)->Eval(t1).DistanceTo(m->GetCurve(2)->Eval(t2)), res / 10);
    }
  }
  // Two stretches of one edge curve: the edge curve is their common curve.
  ZYLSimCurve* one = Segment({0, 0, 0}, {4, 0, 0});
  ZYLIntersectionEdgeCrvEdgeCrv self(&factory, one, At(one, 0), At(one, 3), one, At(one, 1), At(one, 4), 0);
  ASSERT_EQ(self.GetNumberOfCurves(), 1);
  self.BeginningCurve();
  self.NextCurve();
  ZYLEdgeCurve* m;
  ZYLPointOnEdgeCurve *ma, *mb;
  self.GetEdgeCurve(m, ma, mb);
  EXPECT_EQ(m, one);
  EXPECT_NEAR(ma->GetParam().GetParam(), 1, 1e-12);
  EXPECT_NEAR(mb->GetParam().GetParam(), 3, 1e-12);
  // Ends touching give one point; apart, nothing.
  auto touch = Run(Segment({0, 0, 0}, {1, 0, 0}), Segment({1, 0, 0}, {3, 0, 0}));
  EXPECT_EQ(touch->GetNumberOfCurves(), 0);
  EXPECT_EQ(touch->GetNumberOfPoints(), 1);
  auto apart = Run(Segment({0, 0, 0}, {1, 0, 0}), Segment({2, 0, 0}, {3, 0, 0}));
  EXPECT_EQ(apart->GetNumberOfCurves() + apart->GetNumberOfPoints(), 0);
}

// The ends of the zone are asked per edge curve; where an end falls on
// the given start or extremity the answer is that very point (the callers
// compare by identity), elsewhere a new point of that edge curve.
TEST_F(EdgeTest, ConfusionPropagatesToTheNearerExtremity) {
  ZYLSimCurve* line = Segment({0, 0, 0}, {4, 0, 0});
  ZYLSimCurve* shorter = Segment({1, 0, 0}, {3, 0, 0});
  ZYLSimCurve* backwards = Segment({3, 0, 0}, {0, 0, 0});
  ZYLSimCurve* slanted = Segment({1, 0, 0}, {3, 1, 0});
  ZYLSimCurve* arc = Arc(1, 0, ZYLPI);
  ZYLSimCurve* arc2 = Arc(1, -ZYLPI, ZYLPIBY2);
  const Case cases[] = {
      {"same way, the other ends first", line, 1, 4, shorter, 0, 2, 1, {3, 0, 0}, New, Extremity},
      {"same way from the far end", line, 3, 0, backwards, 0, 3, 1, {0, 0, 0}, Extremity, Extremity},
      // From x = 1 towards x = 0 on the second: the zone ends at the starts.
      {"opposite ways", line, 1, 4, backwards, 2, 3, 1, {1, 0, 0}, Start, Start},
      {"a start that is its extremity", line, 1, 1, shorter, 0, 2, 1, {1, 0, 0}, Start, Start},
      {"lines crossing at the start", line, 1, 4, slanted, 0, 1, 0, {}, New, New},
      {"starts apart", line, 0, 4, shorter, 0, 2, 0, {}, New, New},
      {"arcs of one circle", arc, 0, ZYLPI, arc2, 0, ZYLPIBY2, 1, {0, 1, 0}, New, Extremity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPropagation(c, c.a->GetCurve(1), c.b->GetCurve(1));
  }
  // An edge curve of neither start point is refused.
  ZYLConfusionPropagationCrvCrv op(&factory, At(line, 1), At(line, 4), line->GetCurve(1), At(shorter, 0),
                                   At(shorter, 2), shorter->GetCurve(1), res, 0);
  EXPECT_EQ(RaisedKey([&] { op.GetConfusionEndOnCurve(arc); }, "ZYLGeoOpInError"), "InvalidInput");
}

// P-lines of a cylinder that are neither generators nor whole circles
// (helices, arcs along u) are compared in its parameter plane: one line
// there is confused from the common start to the nearer extremity, on any
// turn; lines crossing at the start, or starts apart, are not confused.
TEST_F(EdgeTest, ConfusionPropagatesAlongPLinesOfOneSurface) {
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(-10, -10, 20, 10));
  const auto pline = [&](double u, double v, double du, double dv, double lo, double hi) {
    return factory.CreateSimCurve(factory.CreatePLine(cyl, ZYLSurParam(u, v), du, dv, ZYLCrvLimits(lo, hi)));
  };
  ZYLSimCurve* helix = pline(0, 0, 1, 1, 0, 2);
  ZYLSimCurve* helixShifted = pline(1, 1, 1, 1, -1, 1);
  ZYLSimCurve* helixBack = pline(2, 2, -1, -1, 0, 2);
  ZYLSimCurve* helixTurn = pline(ZYL2PI, 0, 1, 1, 0, 2);
  ZYLSimCurve* besides = pline(0, 0.5, 1, 1, 0, 2);
  ZYLSimCurve* crossing = pline(0, 0, 1, -1, 0, 2);
  ZYLSimCurve* arc = pline(0, 0, 1, 0, 0, 3);
  ZYLSimCurve* arcShifted = pline(1, 0, 1, 0, -1, 1);
  const auto at = [&](double u, double v) { return cyl->EvalPoint(ZYLSurParam(u, v)); };
  const Case cases[] = {
      {"one helix, both to one end", helix, 0.5, 2, helixShifted, -0.5, 1, 1, at(2, 2), Extremity, Extremity},
      {"one helix, the second ends first", helix, 0.5, 2, helixShifted, -0.5, 0, 1, at(1, 1), New, Extremity},
      {"one helix, opposite ways", helix, 1, 2, helixBack, 1, 2, 1, at(1, 1), Start, Start},
      {"one helix a turn later", helix, 0.5, 2, helixTurn, 0.5, 1, 1, at(1, 1), New, Extremity},
      {"arcs of one circle", arc, 1, 3, arcShifted, 0, 1, 1, at(2, 0), New, Extremity},
      {"helices crossing at the start", helix, 0, 2, crossing, 0, 2, 0, {}, New, New},
      {"parallel helices apart", helix, 0, 2, besides, 0, 2, 0, {}, New, New},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPropagation(c, c.a, c.b);
  }
  // P-lines of two surfaces are still not compared.
  ZYLSimCurve* onPlane = factory.CreateSimCurve(factory.CreatePLine(xy, ZYLSurParam(1, 0), ZYLSurParam(1, 2)));
  ZYLConfusionPropagationCrvCrv other(&factory, At(helix, 0), At(helix, 2), helix, Low(onPlane), High(onPlane),
                                      onPlane, res, 1);
  EXPECT_EQ(RaisedKey([&] { other.Run(); }, "ZYLGeoOpIntError"), "NotSupported");
}

TEST_F(EdgeTest, EdgeCurveComputationMergesConfusedCurvesOnly) {
  ZYLLine* a = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 0, 0));
  ZYLLine* b = factory.CreateLine(ZYLMathPoint(3, 0, 0), ZYLMathPoint(1, 0, 0));  // t = 0 at x = 3
  ZYLEdgeCurveComputation op(&factory, a, b, 1);
  op.SetParameters(ZYLCrvParam(1), ZYLCrvParam(3), ZYLCrvParam(2), ZYLCrvParam(0));
  op.Run();
  ZYLEdgeCurve* m = op.GetResult();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetOrientation(b), -1);
  ZYLCrvParam tb;
  m->GetParamOnCurve(ZYLCrvParam(2.5), b, tb);
  EXPECT_NEAR(tb.GetParam(), 0.5, 1e-12);
  // The ranges do not run onto each other: no result.
  op.SetParameters(ZYLCrvParam(1), ZYLCrvParam(3), ZYLCrvParam(0), ZYLCrvParam(2));
  op.Run();
  EXPECT_EQ(op.GetResult(), nullptr);
  ZYLLine* parallel = factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(4, 1, 0));
  ZYLEdgeCurveComputation apart(&factory, a, parallel, 1);
  apart.SetParameters(ZYLCrvParam(0), ZYLCrvParam(4), ZYLCrvParam(0), ZYLCrvParam(4));
  apart.Run();
  EXPECT_EQ(apart.GetResult(), nullptr);
}

TEST_F(EdgeTest, CouplingOfAnEdgeCurveWithASurface) {
  ZYLSimCurve* lying = Segment({-1, 0, 0}, {1, 0, 0});
  ZYLCouplingEdgeCrvSur op(&factory, lying, Low(lying), High(lying), nullptr, nullptr, xy, 1);
  ZYLPointOnEdgeCurve* q = At(lying, 0.5);
  op.SetInputData(q, nullptr, nullptr);
  op.Run();
  ASSERT_EQ(op.GetCoupling(), 1);
  ZYLEdgeCurve* merged;
  ZYLPCurve* onSurface;
  op.GetMergedCurve(merged, onSurface);
  ASSERT_TRUE(merged && onSurface);
  EXPECT_EQ(onSurface->GetSurface(), xy);
  EXPECT_EQ(op.GetOutputPOEC(), q);
  ZYLPointOnEdgeCurve* onMerged = op.GetCorrespondingPOEC(q);
  ASSERT_NE(onMerged, nullptr);
  EXPECT_EQ(onMerged->GetEdgeCurve(), merged);
  EXPECT_LE(onMerged->GetMathPoint().DistanceTo(q->GetMathPoint()), res / 10);
  ZYLSimCurve* above = Segment({-1, 0, 1}, {1, 0, 1});
  ZYLCouplingEdgeCrvSur no(&factory, above, Low(above), High(above), nullptr, nullptr, xy, 1);
  no.SetInputData(At(above, 0.5), nullptr, nullptr);
  no.Run();
  EXPECT_EQ(no.GetCoupling(), 0);
  // A segment through the plane: two points where it crosses stand for
  // that one crossing (no merged curve); one of them elsewhere does not.
  ZYLSimCurve* across = Segment({0, 0, -1}, {0, 0, 1});
  const double low = across->GetLimits().GetLow(), high = across->GetLimits().GetHigh();
  const struct {
    const char* name;
    double second;
    int coupled;
  } rows[] = {{"both at the crossing", 0.5, 1}, {"one above it", 0.75, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCouplingEdgeCrvSur crossing(&factory, across, Low(across), High(across), nullptr, nullptr, xy, 1);
    ZYLPointOnEdgeCurve* first = At(across, low + 0.5 * (high - low));
    crossing.SetInputData(first, nullptr, nullptr, At(across, low + row.second * (high - low)), nullptr, nullptr);
    crossing.Run();
    EXPECT_EQ(crossing.GetCoupling(), row.coupled);
    crossing.GetMergedCurve(merged, onSurface);
    EXPECT_EQ(merged, nullptr);
    EXPECT_EQ(crossing.GetOutputPOEC(), row.coupled ? first : nullptr);
  }
}

// A half turn of a circle in a plane slanted to z (radius 2, its angle
// from x towards (0, 1, 1) / sqrt 2, 0 to pi) moved along z, as a column
// seen along z makes it: a segment along y at x = 1, z = 5 meets that
// surface at the angles pi / 3 (on the half turn, y = sqrt 1.5) and -pi / 3
// (off it, y = -sqrt 1.5). Two points at the first crossing stand for it;
// at the second they are no meeting with the face's surface.
TEST_F(EdgeTest, TwoPointsAtACrossingOfATabulatedCylinderCouple) {
  ZYLCircle* half = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 1) / std::sqrt(2.0), 2, ZYLCrvLimits(0, ZYLPI));
  ZYLTabulatedCylinder* column = factory.CreateTabulatedCylinder(half, ZYLMathVector(0, 0, 1), -10, 10);
  ZYLSimCurve* across = Segment({1, -3, 5}, {1, 3, 5});
  const double low = across->GetLimits().GetLow(), high = across->GetLimits().GetHigh();
  const double y = std::sqrt(1.5);
  const struct {
    const char* name;
    double y;
    int coupled;
  } rows[] = {{"on the half turn", y, 1}, {"off it", -y, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double t = low + (row.y + 3) / 6 * (high - low);
    ZYLCouplingEdgeCrvSur crossing(&factory, across, Low(across), High(across), nullptr, nullptr, column, 1);
    ZYLPointOnEdgeCurve* first = At(across, t);
    crossing.SetInputData(first, nullptr, nullptr, At(across, t), nullptr, nullptr);
    crossing.Run();
    EXPECT_EQ(crossing.GetCoupling(), row.coupled);
    EXPECT_EQ(crossing.GetOutputPOEC(), row.coupled ? first : nullptr);
  }
}

// A segment grazing the plane, climbing 1e-4 per unit: it stays within the
// resolution (1e-3) of the plane for 10 on each side of its crossing at
// x = 0. Two points of it in that stretch stand for the one crossing, even
// more than the resolution apart; a point beyond the stretch does not.
TEST_F(EdgeTest, CouplingOfAGrazingEdgeCurveWithASurface) {
  constexpr double kGrazingSlope = 1e-4;
  ZYLSimCurve* grazing = Segment({-100, 0, -100 * kGrazingSlope}, {100, 0, 100 * kGrazingSlope});
  const double low = grazing->GetLimits().GetLow(), high = grazing->GetLimits().GetHigh();
  const auto atX = [&](double x) { return At(grazing, low + (x + 100) / 200 * (high - low)); };
  const struct {
    const char* name;
    double first;
    double second;
    int coupled;
  } rows[] = {{"at the crossing and 1.05 resolutions along", 0, 0.00105, 1},
              {"on both sides of the crossing, in the stretch", -8, 8, 1},
              {"one beyond the stretch", 0, 20, 0},
              {"both beyond it, on both sides", -20, 20, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCouplingEdgeCrvSur op(&factory, grazing, Low(grazing), High(grazing), nullptr, nullptr, xy, 1);
    ZYLPointOnEdgeCurve* first = atX(row.first);
    op.SetInputData(first, nullptr, nullptr, atX(row.second), nullptr, nullptr);
    op.Run();
    EXPECT_EQ(op.GetCoupling(), row.coupled);
    ZYLEdgeCurve* merged;
    ZYLPCurve* onSurface;
    op.GetMergedCurve(merged, onSurface);
    EXPECT_EQ(merged, nullptr);
    EXPECT_EQ(op.GetOutputPOEC(), row.coupled ? first : nullptr);
  }
}

// A segment crossing the plane at x = 0 with slope 1/8 and ending at
// x = 4e-3, half a resolution above it: its end touches the plane too, and
// the segment lies within the resolution of it from the crossing to that
// end. A point at the end and one 4 resolutions from it stand for two
// meetings, the crossing and the end, not one grazing meeting; two points
// of the stretch away from the end still stand for the one crossing.
TEST_F(EdgeTest, AGrazingEdgeCurveEndingOnTheSurfaceMeetsItTwice) {
  constexpr double kSlope = 0.125;
  ZYLSimCurve* segment = Segment({-0.04, 0, -0.04 * kSlope}, {0.004, 0, 0.004 * kSlope});
  const double low = segment->GetLimits().GetLow(), high = segment->GetLimits().GetHigh();
  const auto atX = [&](double x) { return At(segment, low + (x + 0.04) / 0.044 * (high - low)); };
  const struct {
    const char* name;
    double first;
    double second;
    int coupled;
  } rows[] = {{"at the crossing and at the end", 0, 0.004, 0},
              {"at the end and at the crossing", 0.004, 0, 0},
              {"at the end and within the resolution of it", 0.004, 0.0035, 1},
              {"both on the stretch, away from the end", -0.003, 0.0015, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCouplingEdgeCrvSur op(&factory, segment, Low(segment), High(segment), nullptr, nullptr, xy, 1);
    ZYLPointOnEdgeCurve* first = atX(row.first);
    op.SetInputData(first, nullptr, nullptr, atX(row.second), nullptr, nullptr);
    op.Run();
    EXPECT_EQ(op.GetCoupling(), row.coupled);
    EXPECT_EQ(op.GetOutputPOEC(), row.coupled ? first : nullptr);
  }
}

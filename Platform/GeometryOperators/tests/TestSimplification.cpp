/*
 * Checks that runs of edge curves on one plane are joined where they continue each other, and that
 * the curves two faces hold for one edge are merged into a single curve. The chain tests fill a
 * Chain segment by segment, hand it to Run, and read back the number of joined curves, the index
 * each segment ended up in, and the end points. The last test drives the two-face operator
 * directly, then feeds its result into a second operator to see it reused.
 */
#include <cmath>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEdgeCurveSimplification.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

// Parallel arrays: entry i of each vector describes segment i. Run takes the count from curves
// alone, so all four must grow together, as Add makes them do.
struct Chain {
  std::vector<ZYLEdgeCurve*> curves;
  std::vector<ZYLPCurve*> pcurves;
  std::vector<ZYLPointOnEdgeCurve*> starts, ends;
};

struct SimplifyTest : GeoOpFixture {
  void AddLine(Chain& c, double u0, double v0, double u1, double v1) {
    ZYLPLine* l = factory.CreatePLine(xy, ZYLSurParam(u0, v0), ZYLSurParam(u1, v1));
    Add(c, l, l->GetLimits().GetLow(), l->GetLimits().GetHigh());
  }
  // The values a and b are parameters, not lengths, and bound the part of the segment that takes
  // part. Both callers pass the ends of the p-curve's own limits, so whole segments are used.
  void Add(Chain& c, ZYLPCurve* p, double a, double b) {
    ZYLSimCurve* e = factory.CreateSimCurve(p);
    c.curves.push_back(e), c.pcurves.push_back(p);
    c.starts.push_back(factory.CreatePointOnEdgeCurve(e, ZYLCrvParam(a)));
    c.ends.push_back(factory.CreatePointOnEdgeCurve(e, ZYLCrvParam(b)));
  }
  std::unique_ptr<ZYLSimplifEdgeCrvOnSupport> Run(Chain& c, bool closure) {
    auto op = std::make_unique<ZYLSimplifEdgeCrvOnSupport>(&factory, static_cast<int>(c.curves.size()),
                                                           c.curves.data(), c.pcurves.data(), c.starts.data(),
                                                           c.ends.data(), xy, 1);
    // The closure choice has to be set before the operator runs.
    op->SetClosureSimplification(closure ? 1 : 0);
    op->Run();
    return op;
  }
};

}  // namespace

TEST_F(SimplifyTest, SplitSidesOfASquareJoin) {
  // The unit square from the middle of its bottom side, each side in two.
  Chain c;
  const double pts[9][2] = {{0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}};
  // Nine points give eight segments. The last point repeats the first, so segment 7, from (0, 0)
  // to (0.5, 0), ends where segment 0 begins and the chain is closed.
  for (int i = 0; i < 8; ++i) AddLine(c, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]);
  auto closing = Run(c, true);
  // Fatal on a mismatch, because the loop below asks for curves 0 to 3.
  ASSERT_EQ(closing->GetNumberOfCurves(), 4);
  EXPECT_EQ(closing->GetSimplifiedIndex(7), closing->GetSimplifiedIndex(0)) << "joined across the closure";
  EXPECT_EQ(closing->GetSimplifiedIndex(1), closing->GetSimplifiedIndex(2));
  for (int k = 0; k < 4; ++k) {
    ZYLEdgeCurve* e;
    ZYLPCurve* p;
    ZYLPointOnEdgeCurve *s, *t;
    closing->GetCurve(k, e, p, s, t);
    EXPECT_NEAR(s->GetMathPoint().DistanceTo(t->GetMathPoint()), 1, 1e-12) << "one whole side";
    EXPECT_EQ(p->GetSurface(), xy);
  }
  auto keeping = Run(c, false);
  EXPECT_EQ(keeping->GetNumberOfCurves(), 5) << "the bottom side stays cut at the closure";
}

TEST_F(SimplifyTest, QuarterArcsJoinIntoOneCircleAndOthersStay) {
  Chain c;
  for (int q = 0; q < 4; ++q) {
    ZYLPCircle* arc = factory.CreatePCircle(xy, ZYLSurParam(0, 0), 1, ZYLCrvLimits(q * ZYLPIBY2, (q + 1) * ZYLPIBY2));
    Add(c, arc, q * ZYLPIBY2, (q + 1) * ZYLPIBY2);
  }
  auto op = Run(c, true);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ZYLEdgeCurve* e;
  ZYLPCurve* p;
  ZYLPointOnEdgeCurve *s, *t;
  op->GetCurve(0, e, p, s, t);
  EXPECT_EQ(p->GetType(), ZYLGeoTypePCircle);
  // The ends of a full circle coincide in space, so the span is measured in parameters: four
  // quarters of pi / 2 make 2 pi.
  EXPECT_NEAR(t->GetParam().GetParam() - s->GetParam().GetParam(), ZYL2PI, 1e-12);
  // A bend between two segments keeps both.
  Chain bend;
  AddLine(bend, 0, 0, 1, 0);
  AddLine(bend, 1, 0, 1, 1);
  EXPECT_EQ(Run(bend, true)->GetNumberOfCurves(), 2);
}

TEST_F(SimplifyTest, EdgeCurveOfTheTwoFaces) {
  // The edge y = 0 of the faces z = 0 (p-line u along x) and x z-plane
  // (parameters (x, z), p-line v = 0).
  ZYLPlane* xz = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  ZYLPLine* onXY = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ZYLPLine* onXZ = factory.CreatePLine(xz, ZYLSurParam(3, 0), ZYLSurParam(-1, 0));  // backwards, x = 3 - t
  ZYLSimCurve* own = factory.CreateSimCurve(onXY);
  ZYLSimCurve* other = factory.CreateSimCurve(onXZ);
  ZYLEdgeCrvSimplify op(&factory);
  // Only x from 0.5 to 1.5 of this curve is merged; on the backwards p-line that stretch is t from
  // 2.5 down to 1.5.
  op.AddMergedCurve(own, factory.CreatePointOnEdgeCurve(own, ZYLCrvParam(0.5)),
                    factory.CreatePointOnEdgeCurve(own, ZYLCrvParam(1.5)));
  op.AddMergedCurve(other);
  op.SetEntries(onXY, xy, onXZ, xz);
  op.Run();
  ZYLEdgeCurve* result;
  int orientation, isNew;
  op.GetResult(result, orientation, isNew);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(isNew, 1);
  EXPECT_EQ(orientation, 1);
  EXPECT_NE(result->GetOrientation(onXY), 0);
  // The result runs along increasing x like the first curve, while this p-line runs towards
  // decreasing x, hence -1.
  EXPECT_EQ(result->GetOrientation(onXZ), -1);
  ZYLPointOnEdgeCurve *s, *e;
  op.GetPoecs(s, e);
  EXPECT_LE(s->GetMathPoint().DistanceTo(ZYLMathPoint(0.5, 0, 0)), res / 10);
  EXPECT_LE(e->GetMathPoint().DistanceTo(ZYLMathPoint(1.5, 0, 0)), res / 10);
  // Given that curve, nothing new is made.
  ZYLEdgeCrvSimplify again(&factory);
  again.AddMergedCurve(own, factory.CreatePointOnEdgeCurve(own, ZYLCrvParam(0.5)),
                       factory.CreatePointOnEdgeCurve(own, ZYLCrvParam(1.5)));
  // The first result already carries both p-curves, so it can serve as the answer itself; the
  // check below compares pointers, not geometry.
  again.AddMergedCurve(result);
  again.SetEntries(onXY, xy, onXZ, xz);
  again.Run();
  ZYLEdgeCurve* same;
  again.GetResult(same, orientation, isNew);
  EXPECT_EQ(same, result);
  EXPECT_EQ(isNew, 0);
}

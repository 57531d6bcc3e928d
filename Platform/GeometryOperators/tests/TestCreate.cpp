/*
 * Exercises the geometry operators through their creation functions, first for results and then
 * for memory. Each test builds planes, lines and p-curves in its own factory, creates operators on
 * them and reads the answers back. Skill decides the order of calls: an operator made with 0 can
 * be read at once, one made with 1 only after Run. The pool test takes statistics snapshots around
 * creations and removals and compares differences, so earlier use of the same pool does not
 * disturb most of its checks.
 */
#include <algorithm>
#include <memory>

#include "GeoOpTestSupport.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLCircle.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"

// The creation functions and the operators' own constructors answer alike,
// and skill 0 runs at once while skill 1 waits for Run.
TEST(GeoOpCreate, CreateFunctionsShareTheComputationAndTheSkill) {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* xy = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPLine* a = factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0));
  ZYLPCircle* c = factory.CreatePCircle(xy, ZYLSurParam(0, 0), 0.5, ZYLCrvLimits(0, ZYL2PI));
  // The segment runs along y = 0 from x = -1 to 1 and the circle has radius 0.5 about the origin,
  // so they meet at x = -0.5 and x = 0.5: two points.
  ZYLIntersectionPCrvPCrv* now = CreateIntersection(&factory, a, a->GetLimits(), c, c->GetLimits(), 0);
  EXPECT_EQ(now->GetNumberOfPoints(), 2);
  now->Remove();
  ZYLIntersectionPCrvPCrv* later = CreateIntersectionNoCheck(&factory, a, a->GetLimits(), c, c->GetLimits(), 1);
  // Reading before Run must raise NotRun rather than return a count of zero, which would look like
  // a real answer.
  EXPECT_EQ(RaisedKey([&] { later->GetNumberOfPoints(); }, "ZYLGeoOpInError"), "NotRun");
  later->Run();
  EXPECT_EQ(later->GetNumberOfPoints(), 2);
  delete later;
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, -1), ZYLMathPoint(0, 0, 1));
  // Declared after the factory, so the operator is destroyed before the factory that holds its
  // geometry.
  std::unique_ptr<ZYLIntersectionCrvSur> cs(CreateIntersection(&factory, line, xy, 0));
  EXPECT_EQ(cs->GetNumberOfPoints(), 1);
  std::unique_ptr<ZYLInclusionPtSur> in(CreateInclusion(&factory, ZYLMathPoint(1, 2, 0), xy, factory.GetResolution(), 1, 0));
  EXPECT_EQ(in->GetNumberOfSolutions(), 1);
  std::unique_ptr<ZYLDistanceMinPtCrv> d(ZYLDynCreateDistanceMin(&factory, ZYLMathPoint(0, 3, 0), line));
  EXPECT_NEAR(d->GetDistance(), 3, 1e-12);
  // Skill takes only 0 or 1; 2 raises, so no operator comes back that would need removing.
  EXPECT_EQ(RaisedKey([&] { CreateIdentical(&factory, xy, xy, 2); }, "ZYLGeoOpInError"), "InvalidInput");
  EXPECT_EQ(ZYLCheckCurve(line), 0);
}

// Operators made by the creation functions come from their class's pool
// and go back to it when removed; an operator of the stack takes none.
TEST(GeoOpCreate, OperatorsComeFromTheirPoolsAndGoBack) {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* xy = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPLine* a = factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0));
  ZYLPLine* b = factory.CreatePLine(xy, ZYLSurParam(0, -1), ZYLSurParam(0, 1));
  ZYLCGAMEM::Statistics before{}, during{}, after{};
  ZYLCGAMEM::GetStatistics(&ZYLIntersectionPCrvPCrv::cganew, before);
  ZYLIntersectionPCrvPCrv* first = CreateIntersection(&factory, a, a->GetLimits(), b, b->GetLimits(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNumberOfPoints(), 1);
  // Taken while the first operator is still alive, so both live and allocations stand one above
  // the earlier snapshot.
  ZYLCGAMEM::GetStatistics(&ZYLIntersectionPCrvPCrv::cganew, during);
  EXPECT_EQ(during.live, before.live + 1);
  EXPECT_EQ(during.allocations, before.allocations + 1);
  first->Remove();
  // These operators are removed without ever being run, so removal must not depend on Run.
  for (int i = 0; i < 100; ++i) CreateIntersectionNoCheck(&factory, a, a->GetLimits(), b, b->GetLimits(), 1)->Remove();
  { ZYLIntersectionPCrvPCrv onStack(&factory, a, a->GetLimits(), b, b->GetLimits(), 0); }
  ZYLCGAMEM::GetStatistics(&ZYLIntersectionPCrvPCrv::cganew, after);
  EXPECT_EQ(after.live, before.live);
  // One operator from the first creation plus 100 from the loop make 101; the one on the stack
  // adds nothing.
  EXPECT_EQ(after.allocations, before.allocations + 101);
  // A pool not used before may need its first chunk, hence the floor of 1; otherwise the count
  // must not grow.
  EXPECT_LE(after.chunks, std::max<int64_t>(before.chunks, 1)) << "the slots are reused";

  // A derived operator has its own pool.
  ZYLCGAMEM::GetStatistics(&ZYLInclusionPtPCrv::cganew, before);
  std::unique_ptr<ZYLInclusionPtPCrv> in(CreateInclusion(&factory, ZYLSurParam(0.5, 0), a, factory.GetResolution(), 0));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->GetNumberOfSolutions(), 1);
  ZYLCGAMEM::GetStatistics(&ZYLInclusionPtPCrv::cganew, during);
  EXPECT_EQ(during.live, before.live + 1);
  in.reset();

  // The propagation's own removal; null is ignored.
  ZYLSimCurve* ea = factory.CreateSimCurve(a);
  ZYLConfusionPropagationCrvCrv* p = CreateConfusionPropagation(
      &factory, factory.CreatePointOnEdgeCurve(ea, ZYLCrvParam(0)), factory.CreatePointOnEdgeCurve(ea, ZYLCrvParam(2)),
      a, factory.CreatePointOnEdgeCurve(ea, ZYLCrvParam(0)), factory.CreatePointOnEdgeCurve(ea, ZYLCrvParam(1)), a,
      factory.GetResolution());
  // Made without a skill, it has run (its callers read it at once); a
  // mapping asked afterwards is filled at once, and running again changes
  // nothing.
  EXPECT_EQ(p->GetConfusion(), 1);
  // Kept to compare by address after the second Run, which must not replace the end point with a
  // new one.
  ZYLPointOnEdgeCurve* end = p->GetConfusionEndOnCurve(ea);
  ZYLMathSetOfPointsND mapping(2);
  p->FillParamMapping(mapping);
  EXPECT_EQ(mapping.GetNumberOfPoints(), 2);
  p->Run();
  EXPECT_EQ(p->GetConfusionEndOnCurve(ea), end);
  EXPECT_EQ(mapping.GetNumberOfPoints(), 2);
  RemoveConfusionPropagation(p);
  RemoveConfusionPropagation(nullptr);
  ZYLCGAMEM::GetStatistics(&ZYLConfusionPropagationCrvCrv::cganew, after);
  // An absolute zero, not a difference: it holds only while nothing else in the process keeps such
  // an operator alive.
  EXPECT_EQ(after.live, 0);
}

#include "GeoOpTestSupport.h"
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
  ZYLIntersectionPCrvPCrv* now = CreateIntersection(&factory, a, a->GetLimits(), c, c->GetLimits(), 0);
  EXPECT_EQ(now->GetNumberOfPoints(), 2);
  now->Remove();
  ZYLIntersectionPCrvPCrv* later = CreateIntersectionNoCheck(&factory, a, a->GetLimits(), c, c->GetLimits(), 1);
  EXPECT_EQ(RaisedKey([&] { later->GetNumberOfPoints(); }, "ZYLGeoOpInError"), "NotRun");
  later->Run();
  EXPECT_EQ(later->GetNumberOfPoints(), 2);
  delete later;
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, -1), ZYLMathPoint(0, 0, 1));
  std::unique_ptr<ZYLIntersectionCrvSur> cs(CreateIntersection(&factory, line, xy, 0));
  EXPECT_EQ(cs->GetNumberOfPoints(), 1);
  std::unique_ptr<ZYLInclusionPtSur> in(CreateInclusion(&factory, ZYLMathPoint(1, 2, 0), xy, factory.GetResolution(), 1, 0));
  EXPECT_EQ(in->GetNumberOfSolutions(), 1);
  std::unique_ptr<ZYLDistanceMinPtCrv> d(ZYLDynCreateDistanceMin(&factory, ZYLMathPoint(0, 3, 0), line));
  EXPECT_NEAR(d->GetDistance(), 3, 1e-12);
  EXPECT_EQ(RaisedKey([&] { CreateIdentical(&factory, xy, xy, 2); }, "ZYLGeoOpInError"), "InvalidInput");
  EXPECT_EQ(ZYLCheckCurve(line), 0);
}

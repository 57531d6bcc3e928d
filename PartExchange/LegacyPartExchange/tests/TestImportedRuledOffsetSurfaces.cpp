// Imports of ruled and offset surfaces: the rails and the basis come
// through the run's mapping; the pieces and grids they give, and the
// failures that leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPartImportedOffsetSurface.h"
#include "ZYLPartImportedRuledSurface.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPartTrace.h"
#include "ZYLTestScratch.h"
#include "ZYLTrace.h"

namespace {

class ImportedRuledOffsetTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  struct Made {
    std::vector<ZYLSurface*> surfaces;
    int nU = -1, nV = -1;
    std::unique_ptr<ZYLPartImportedSurface> imported;
  };
  template <class Imported>
  Made Create(const ZYLLegacyElement_var& iElement) {
    Made made;
    made.imported = std::make_unique<Imported>();
    made.imported->PutSurfaceAndInterface(ZYLBaseUnknown_var(iElement.Get()), Impl(out));
    made.imported->CreateC2(made.surfaces, made.nU, made.nV);
    return made;
  }
  // A cubic rail along x at (y, z) with C2 breaks at the inner knots of
  // multiplicity 3 when asked.
  ZYLLegacyElement_var Rail(double iY, double iZ, bool iBreaks) {
    if (!iBreaks) return kit.Line({0, iY, iZ}, {30, iY, iZ});
    std::vector<ZYLLegacyPoint3> poles;
    for (int i = 0; i < 10; ++i) poles.push_back({10.0 * i / 3, iY + (i % 2), iZ});
    return kit.BSplineCurve(3, poles, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, std::vector<double>(10, 1.0));
  }
  ZYLLegacyElement_var Ruled(const ZYLLegacyElement_var& iFirst, const ZYLLegacyElement_var& iSecond) {
    return kit.Add(ZYLLegacyKind::RuledSurface, "ruled", {}, {}, {iFirst, iSecond});
  }
  // A bicubic surface cut by C2 breaks into a 2 x 3 grid.
  ZYLLegacyElement_var Basis() {
    const int nu = 7, nv = 10;
    std::vector<double> values;
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) values.insert(values.end(), {10.0 * i, 10.0 * j, std::sin(0.7 * i + 0.3 * j)});
    const std::vector<double> ku = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    const std::vector<double> kv = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    values.insert(values.end(), ku.begin(), ku.end());
    values.insert(values.end(), kv.begin(), kv.end());
    values.insert(values.end(), static_cast<size_t>(nu * nv), 1.0);
    return kit.Add(ZYLLegacyKind::BSplineSurface, "basis", {3, 3, nu, nv, 0}, values);
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedRuledOffsetTest, RuledRailsGiveOneSurfacePerPieceBetweenThem) {
  struct Case {
    const char* name;
    bool breaks;
    int pieces;
    const char* traced;  // the line of the pair's creation, in the trace
  };
  const Case cases[] = {{"lines", false, 1, "Creation d'une MultiFormes a 2 formes (2 profils)\n"},
                        {"two C2 breaks", true, 3, "Creation d'une Multiformes a 2 formes (2 profils)\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLLegacyElement_var element = Ruled(Rail(0, 0, c.breaks), Rail(0, 8, c.breaks));
    ASSERT_TRUE(element);
    Made made;
    {
      ScopedEnv on("ZYLTRACE", "PartTrace");
      ZYLTrace::ReadSwitches();
      std::unique_ptr<ZYLTrace> trace(ZYLPartNewTrace());
      SetPartTrace(trace.get());
      testing::internal::CaptureStderr();
      made = Create<ZYLPartImportedRuledSurface>(element);
      trace->TraFlush();
      const std::string text = testing::internal::GetCapturedStderr();
      SetPartTrace(nullptr);
      EXPECT_NE(std::string::npos, text.find(c.traced));
    }
    ZYLTrace::ReadSwitches();
    ASSERT_EQ(static_cast<size_t>(c.pieces), made.surfaces.size());
    EXPECT_EQ(c.pieces, made.nU);
    EXPECT_EQ(1, made.nV);
    EXPECT_EQ(c.pieces, made.imported->GetNbOfWorkingSurfaces());
    // Across (V) the surface runs straight from the first rail (z = 0) to
    // the second (z = 8), each point above its rail's.
    for (ZYLSurface* s : made.surfaces) {
      double u0, u1, v0, v1;
      s->GetLimits().GetExtremities(u0, u1, v0, v1);
      for (int i = 0; i <= 6; ++i) {
        const double u = u0 + (u1 - u0) * i / 6;
        const ZYLMathPoint a = s->EvalPointAt(u, v0), b = s->EvalPointAt(u, v1);
        EXPECT_NEAR(0.0, a.GetZ(), 1e-9);
        EXPECT_NEAR(8.0, b.GetZ(), 1e-9);
        const ZYLMathPoint m = s->EvalPointAt(u, (v0 + v1) / 2);
        EXPECT_NEAR(4.0, m.GetZ(), 1e-9);
        EXPECT_NEAR(a.GetX(), b.GetX(), 1e-9);
        EXPECT_NEAR(a.GetY(), m.GetY(), 1e-9);
      }
    }
  }
}

TEST_F(ImportedRuledOffsetTest, ARailThatIsNoCurveIsRefusedAndLeavesNothing) {
  ZYLLegacyElement_var point = kit.Point({1, 2, 3});
  ZYLLegacyElement_var line = Rail(0, 0, false);
  ZYLLegacyElement_var element = Ruled(line, Rail(0, 8, false));
  ASSERT_TRUE(element);
  // The kit holds only curves as rails: the point is put in afterwards.
  element->Refs()[1] = point;
  const size_t before = Objects(out);
  EXPECT_THROW(Create<ZYLPartImportedRuledSurface>(element), ZYLErrorException);
  EXPECT_TRUE(HasMessage("ZYLPartImportedRuledSurface.Error.RuledSur"));
  EXPECT_EQ(4, Status(ZYLBaseUnknown_var(element.Get())));
  // The first rail's curve goes too.
  EXPECT_EQ(before, Objects(out));
}

TEST_F(ImportedRuledOffsetTest, AnOffsetFollowsItsBasisGrid) {
  ZYLLegacyElement_var basis = Basis();
  ASSERT_TRUE(basis);
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::OffsetSurface, "offset", {}, {2.5}, {basis});
  ASSERT_TRUE(element);
  Made made = Create<ZYLPartImportedOffsetSurface>(element);
  ASSERT_EQ(6u, made.surfaces.size());
  EXPECT_EQ(2, made.nU);
  EXPECT_EQ(3, made.nV);
  EXPECT_EQ(6, made.imported->GetNbOfWorkingSurfaces());
  for (ZYLSurface* s : made.surfaces) {
    auto* offset = dynamic_cast<ZYLOffsetSurface*>(s);
    ASSERT_TRUE(offset);
    // Each point lies 2.5 from the basis piece's point along its normal.
    double u0, u1, v0, v1;
    s->GetLimits().GetExtremities(u0, u1, v0, v1);
    const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
    EXPECT_NEAR(2.5, s->EvalPointAt(u, v).DistanceTo(offset->GetBasis()->EvalPointAt(u, v)), 1e-9);
  }
  // Grid order, V fastest: pieces (0, k) then (1, k), neighbours sharing.
  EXPECT_EQ(made.imported->GetOneOfWorkingSurface(0)->GetIsoVMax(),
            made.imported->GetOneOfWorkingSurface(1)->GetIsoVMin());
  EXPECT_EQ(made.imported->GetOneOfWorkingSurface(0)->GetIsoUMax(),
            made.imported->GetOneOfWorkingSurface(3)->GetIsoUMin());
}

TEST_F(ImportedRuledOffsetTest, AnOffsetThatFailsLeavesNothing) {
  ZYLLegacyElement_var basis = Basis();
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::OffsetSurface, "offset", {}, {1.0}, {basis});
  ASSERT_TRUE(element);
  element->Values()[0] = std::numeric_limits<double>::quiet_NaN();
  const size_t before = Objects(out);
  Made made = Create<ZYLPartImportedOffsetSurface>(element);
  EXPECT_TRUE(made.surfaces.empty());
  EXPECT_EQ(0, made.imported->GetNbOfWorkingSurfaces());
  EXPECT_TRUE(HasMessage("ZYLPartImportedOffsetSurface.Error.SurRev"));
  made.imported.reset();
  EXPECT_EQ(before, Objects(out));
}

}  // namespace

// The curve tools: the C2 break selection, the closing of B-spline holes,
// the wire check of created curves, and the curve base's reparametrisation.
#include <gtest/gtest.h>

#include <vector>

#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPartCurveTools.h"
#include "ZYLPartImportedLine.h"

namespace {

TEST(PartCurveTools, FindC2BreaksInBothForms) {
  // Multiplicities 4, 1, 2, 3, 4 of a cubic: the knots of multiplicity 2
  // and 3 are breaks of order 2.
  const int mults[] = {4, 1, 2, 3, 4};
  const double knots[] = {0, 1, 2, 3, 4};
  int found = -1, indices[3] = {};
  double at[3] = {};
  FindC2Breaks(0, 2, 3, 5, mults, knots, &found, indices, at);
  ASSERT_EQ(2, found);
  EXPECT_EQ(2, indices[0]);
  EXPECT_EQ(3, indices[1]);
  EXPECT_EQ(2.0, at[0]);
  EXPECT_EQ(3.0, at[1]);
  // The same in flat form: the last position of each distinct knot.
  const double flat[] = {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4};
  const int last[] = {3, 4, 6, 9, 13};
  FindC2Breaks(1, 2, 3, 5, last, flat, &found, indices, at);
  ASSERT_EQ(2, found);
  EXPECT_EQ(2.0, at[0]);
  EXPECT_EQ(3.0, at[1]);
}

TEST(PartCurveTools, CloseCurveHolesMergesThePolesAcrossAHole) {
  std::vector<double> poles;
  for (int i = 0; i < 7; ++i) poles.insert(poles.end(), {double(i), double(10 * i), 0});
  std::vector<double> weights = {1, 1, 1, 2, 4, 1, 1};
  int mults[] = {4, 4, 4};
  int count = 7;
  EXPECT_EQ(1, CloseCurveHoles(3, 3, &count, poles.data(), 0, mults, 1, weights.data()));
  EXPECT_EQ(6, count);
  EXPECT_EQ(3.5, poles[9]);
  EXPECT_EQ(35.0, poles[10]);
  EXPECT_EQ(3.0, weights[3]);
  EXPECT_EQ(5.0, poles[12]);  // the old sixth pole moved down
  EXPECT_EQ(3, mults[1]);
  EXPECT_EQ(4, mults[2]);  // end knots are never holes
  EXPECT_EQ(0, CloseCurveHoles(3, 3, &count, poles.data(), 0, mults, 1, weights.data()));
}

TEST(PartCurveTools, CloseSurfaceHolesInU) {
  // 3 x 2 poles of degree 1 in U with a hole at the middle knot (mult 2).
  std::vector<double> poles;
  for (int v = 0; v < 2; ++v)
    for (int u = 0; u < 3; ++u) poles.insert(poles.end(), {double(u), double(v), 0});
  int nU = 3, nV = 2, multsU[] = {2, 2, 2}, multsV[] = {2, 2};
  // Holes hold two separate poles: here columns 0 and 1 become one.
  multsU[0] = 1;
  EXPECT_EQ(1, CloseSurfaceHoles(1, 1, 3, 2, &nU, &nV, poles.data(), 0, multsU, 0, multsV, 0, nullptr));
  EXPECT_EQ(2, nU);
  EXPECT_EQ(0.5, poles[0]);  // (0, 0) merged with (1, 0)
  EXPECT_EQ(2.0, poles[3]);  // (2, 0) now second
  EXPECT_EQ(0.5, poles[6]);  // (0, 1) merged with (1, 1)
  EXPECT_EQ(1.0, poles[7]);
}

TEST(PartCurveTools, CheckCurvesForWireKeepsOrderAndReportsGaps) {
  ZYLGeoFactoryKRN factory;
  const double tol = factory.GetResolution();
  const auto line = [&](double x0, double x1) {
    return ZYLBaseUnknown_var(
        factory.CreateLine(ZYLMathPoint(x0, 0, 0), ZYLMathVector(1, 0, 0), ZYLCrvLimits(0, x1 - x0)));
  };
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> lines;
    int result, kept;
  };
  const Case cases[] = {
      {"chained", {{0, 1}, {1, 2}, {2, 3}}, 1, 3},
      {"short middle skipped", {{0, 1}, {1, 1 + tol / 2}, {1, 2}}, 1, 2},
      {"gap past the tolerance", {{0, 1}, {1 + 1.25 * tol, 2}}, 0, 2},
      {"all short", {{0, tol / 2}, {0, tol / 3}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLListValZYLBaseUnknown_var list;
    for (const auto& [a, b] : c.lines) list.Append(line(a, b));
    ZYLListValZYLBaseUnknown_var* address = &list;
    std::vector<ZYLCurve*> curves(c.lines.size(), nullptr);
    int kept = -1;
    EXPECT_EQ(c.result, CheckCurvesForWire(&address, list.Size(), tol, curves.data(), &kept));
    EXPECT_EQ(c.kept, kept);
    if (kept > 0) {
      EXPECT_EQ(list[1].Get(), static_cast<ZYLBaseUnknown*>(curves[0]));
    }
  }
}

TEST(PartCurveTools, NewParametrisation) {
  ZYLBaseUnknown_var held(new ZYLPartImportedLine, ZYLAdopt);
  auto* curve = dynamic_cast<ZYLPartImportedLine*>(held.Get());
  EXPECT_EQ(0.5, curve->GetNewParam(0.5));
  curve->SetNewParametrisation(2, 2, 10, 12);  // an empty old range leaves it unset
  EXPECT_EQ(0, curve->IsReparametrised());
  curve->SetNewParametrisation(0, 1, 10, 12);
  EXPECT_DOUBLE_EQ(11.0, curve->GetNewParam(0.5));
}

}  // namespace

// Gaps of loop continuity: one p-curve of the unit box's top loop moved
// away from its neighbours, and the same loop laid on a cylinder with one
// p-curve a turn away (across the seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "TestCheckUpCube.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCylinder.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNDebug.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"

namespace {

int Count(const ZYLCX_CHECKUP& reporter, int kind, const std::string& subject, const std::string& keyword,
          int category = -2) {
  return static_cast<int>(
      std::count_if(reporter.GetFindings().begin(), reporter.GetFindings().end(), [&](const ZYLCX_CHECKUP::Finding& f) {
        return f.kind == kind && f.subject == subject && f.keyword == keyword &&
               (category == -2 || f.category == category);
      }));
}

class CheckUpGapTest : public CheckUpCubeTest {
 protected:
  // The p-lines of the top loop, in chain order.
  std::vector<ZYLPLine*> TopLines() const {
    std::vector<ZYLPLine*> lines;
    ZYLSubdBoundingEdge* first = cube->loops[1]->GetFirstEdge();
    ZYLSubdBoundingEdge* use = first;
    do {
      lines.push_back(dynamic_cast<ZYLPLine*>(use->RetrievePCurve()));
      use = use->GetNextInEdgeDomain();
    } while (use != first);
    return lines;
  }
  static void ShiftU(ZYLPLine* line, double shift) {
    double u = 0, v = 0, du = 0, dv = 0;
    line->GetOrigin(u, v);
    line->GetDirection(du, dv);
    line->Set(u + shift, v, du, dv);
  }

};

TEST_F(CheckUpGapTest, AGapUpToAHundredResolutionsIsAWarningBeyondItIsTolerated) {
  struct Row {
    double resolutions;
    int warnings, tolerated, uvFindings;
  };
  // Each moved p-curve leaves two joints open.
  for (const Row row : {Row{50, 2, 0, 2}, Row{150, 0, 2, 0}}) {
    cube = NewCube();
    ZYLPLine* line = TopLines()[0];
    ASSERT_NE(line, nullptr);
    ShiftU(line, row.resolutions * ZYLGeoResolution);
    ZYLCX_CHECKUP reporter("gap", 0);
    reporter.Generate(cube->loops[1]);
    EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindWarning, "LoopContinuity", "GapXYZPoec"), row.warnings);
    EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindPotDeVin, "LoopContinuity", "GapXYZPoec",
                    ZYLCX_CHECKUP::CategoryContinuity),
              row.tolerated);
    int uv = 0;
    for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings()) uv += f.keyword == "GapUVPoec";
    EXPECT_EQ(uv, row.uvFindings);
    // A gap is no offence of the chain: the loop still turns as it must.
    EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindOffense, "GeometryMatterSide", "failed"), 0);
  }
}

TEST_F(CheckUpGapTest, AJointAcrossTheSeamIsTheUVGapOffence) {
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 1.0, ZYLSurLimits(0, -10, 2 * M_PI, 10));
  ASSERT_NE(cylinder->IsClosedU(), 0);
  ASSERT_EQ(cylinder->IsClosedV(), 0);
  const std::vector<ZYLPLine*> lines = TopLines();
  for (ZYLPLine* line : lines) line->SetSurface(cylinder);
  ShiftU(lines[0], 2 * M_PI);
  ZYLCX_CHECKUP reporter("seam", 0);
  reporter.Generate(cube->loops[1]);
  EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindOffense, "LoopContinuity", "GapUVPoec",
                  ZYLCX_CHECKUP::CategoryContinuity),
            2);
  EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindWarning, "LoopContinuity", "GapUVPoec"), 0);
  // The two sides of the seam are one point in space.
  int xyz = 0;
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings()) xyz += f.keyword == "GapXYZPoec";
  EXPECT_EQ(xyz, 0);
}

}  // namespace

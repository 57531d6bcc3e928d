// Gaps of loop continuity: one p-curve of the unit box's top loop moved
// away from its neighbours, and the same loop laid on a cylinder with one
// p-curve a turn away (across the seam), and on a sphere and a cone with
// the joints jumping a turn in u at the poles, the apex or elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "TestCheckUpCube.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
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
  // Lays the top loop on surface as a revolution lays a face: down the
  // meridian u = 0 from vTop through vMid to vBottom, a turn across in u,
  // up the meridian u = 2 pi, and a turn back at vTop. Each p-line keeps
  // the sense in which the loop runs it.
  void LayAsMeridians(ZYLSurface* surface, double vTop, double vMid, double vBottom) {
    const std::vector<ZYLPLine*> lines = TopLines();
    ASSERT_EQ(lines.size(), 4u);
    const double u[4] = {0, 0, 2 * M_PI, 2 * M_PI};
    const double from[4] = {vTop, vMid, vBottom, vMid}, to[4] = {vMid, vBottom, vMid, vTop};
    // The end of a line the loop leaves it by: the one it shares with the next.
    const auto ends = [](ZYLPLine* line, double end[2][2]) {
      double u0 = 0, v0 = 0, du = 0, dv = 0;
      line->GetOrigin(u0, v0);
      line->GetDirection(du, dv);
      end[0][0] = u0, end[0][1] = v0, end[1][0] = u0 + du, end[1][1] = v0 + dv;
    };
    const auto same = [](const double* p, const double* q) {
      return std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) < 1e-9;
    };
    bool forward[4] = {};
    for (int k = 0; k < 4; ++k) {
      double here[2][2], next[2][2];
      ends(lines[k], here);
      ends(lines[(k + 1) % 4], next);
      forward[k] = same(here[1], next[0]) || same(here[1], next[1]);
    }
    for (int k = 0; k < 4; ++k) {
      lines[k]->SetSurface(surface);
      if (forward[k])
        lines[k]->Set(u[k], from[k], 0, to[k] - from[k]);
      else
        lines[k]->Set(u[k], to[k], 0, from[k] - to[k]);
    }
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

TEST_F(CheckUpGapTest, AJumpInUIsNoGapOnlyWhereTheSurfaceShrinksToAPoint) {
  const ZYLMathPoint o(0, 0, 0);
  const ZYLMathVector z(0, 0, 1), x(1, 0, 0), y(0, 1, 0);
  ZYLSphere* sphere = factory.CreateSphere(o, z, x, y, 1.0, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  // The apex at v = 0.
  ZYLCone* cone = factory.CreateCone(o, z, x, y, 0.0, M_PI / 4, ZYLSurLimits(0, 0, 2 * M_PI, 1));
  ASSERT_NE(sphere->IsClosedU(), 0);
  ASSERT_EQ(sphere->IsClosedV(), 0);
  struct Row {
    const char* name;
    ZYLSurface* surface;
    double vTop, vMid, vBottom;
    int seamOffences;
  };
  const double nearPole = M_PI / 2 - 1e-3;
  for (const Row& row : {Row{"sphere, both poles", sphere, M_PI / 2, 0, -M_PI / 2, 0},
                         Row{"sphere, just off the poles", sphere, nearPole, 0, -nearPole, 2},
                         Row{"sphere, north pole and the equator", sphere, M_PI / 2, M_PI / 4, 0, 1},
                         Row{"cone, rim and apex", cone, 1, 0.5, 0, 1}}) {
    SCOPED_TRACE(row.name);
    cube = NewCube();
    LayAsMeridians(row.surface, row.vTop, row.vMid, row.vBottom);
    ZYLCX_CHECKUP reporter("poles", 0);
    reporter.Generate(cube->loops[1]);
    EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindOffense, "LoopContinuity", "GapUVPoec",
                    ZYLCX_CHECKUP::CategoryContinuity),
              row.seamOffences);
    EXPECT_EQ(Count(reporter, ZYLCX_CHECKUP::KindWarning, "LoopContinuity", "GapUVPoec"), 0);
    // Every joint is one point in space: the seam's two sides or the pole.
    int xyz = 0;
    for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings()) xyz += f.keyword == "GapXYZPoec";
    EXPECT_EQ(xyz, 0);
  }
}

}  // namespace

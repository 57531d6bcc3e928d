// The standard views of a viewpoint.
#include "ZYLViewer.h"
#include "ZYLViewpointViews.h"

#include <gtest/gtest.h>

namespace {

// The two directions are given in single precision, so results are compared with a tolerance well
// above float rounding.
constexpr double kStandardViewsTol = 1e-5;

void ExpectVector(const ZYLMathVector& iActual, double iX, double iY, double iZ) {
  EXPECT_NEAR(iActual.GetX(), iX, kStandardViewsTol);
  EXPECT_NEAR(iActual.GetY(), iY, kStandardViewsTol);
  EXPECT_NEAR(iActual.GetZ(), iZ, kStandardViewsTol);
}

struct StandardViews : testing::Test {
  void SetUp() override {
    viewpoint = ZYLMake<ZYL3DViewpoint>();
    // The target lies at origin plus focus distance times sight: (0,0,-10) + 10 * (0,0,1) =
    // (0,0,0). The expected origins below follow from it.
    viewpoint->SetOrigin(ZYLMathPoint(0, 0, -10));
    viewpoint->SetSightDirection(ZYLMathVector(0, 0, 1));
    viewpoint->SetUpDirection(ZYLMathVector(0, 1, 0));
    viewpoint->SetFocusDistance(10);
  }
  ZYLHandler<ZYL3DViewpoint> viewpoint;
  const ZYLMathDirectionf d1{1.0f, 0.0f, 0.0f};
  const ZYLMathDirectionf d2{0.0f, 0.0f, 1.0f};
};

TEST_F(StandardViews, TypeOneKeepsTheTargetAndLooksAlongD1) {
  const int events = viewpoint->GetModifiedEventCount();
  ViewpointGetOtherView(*viewpoint, d1, d2, 1, 1, 7);
  // Keeping the target means stepping back from it along the new sight: (0,0,0) - 10 * (1,0,0) =
  // (-10,0,0).
  ExpectVector(viewpoint->GetOrigin().GetVector(), -10, 0, 0);
  ExpectVector(viewpoint->GetSightDirection(), 1, 0, 0);
  ExpectVector(viewpoint->GetUpDirection(), 0, 0, 1);
  EXPECT_EQ(viewpoint->GetModifiedEventCount(), events + 1);  // one bracket
  EXPECT_EQ(viewpoint->GetLastEndMode(), 7);
}

TEST_F(StandardViews, EachTypeGivesItsSightAndUp) {
  // N = d1 x d2 = (0,-1,0). Type, sight, up after the right-handed fix.
  struct Case {
    int type;
    double s[3];
    double u[3];
  };
  const double r3 = 1.0 / std::sqrt(3.0);
  // Isometric: S = (1,1,-1)/sqrt3, U = (S x d2) x S (then corrected when R sums > 0).
  ZYLMathVector s0(r3, r3, -r3);
  // The up vector is worked out here as the views do it. S x d2 is (r3,-r3,0), and crossing that
  // with S gives (1/3, 1/3, 2/3). R then points along (1,-1,0), whose parts sum to 0 in exact
  // arithmetic, so the correction is not due.
  ZYLMathVector u0 = (s0 ^ ZYLMathVector(0, 0, 1)) ^ s0;
  ZYLMathVector r0 = (s0 ^ u0) / (s0 ^ u0).Norm();
  if (r0.GetX() + r0.GetY() + r0.GetZ() > 0) u0 = (r0 ^ s0) / (r0 ^ s0).Norm();
  const Case cases[] = {
      {0, {r3, r3, -r3}, {u0.GetX(), u0.GetY(), u0.GetZ()}},
      {2, {-1, 0, 0}, {0, 0, 1}},
      {3, {0, -1, 0}, {0, 0, 1}},
      {4, {0, 1, 0}, {0, 0, 1}},
      {5, {0, 0, -1}, {1, 0, 0}},
      {6, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each call changes the viewpoint, so every case starts again from a new one.
    SetUp();
    ViewpointGetOtherView(*viewpoint, d1, d2, c.type, 0, 1);
    SCOPED_TRACE(c.type);
    ExpectVector(viewpoint->GetSightDirection(), c.s[0], c.s[1], c.s[2]);
    ExpectVector(viewpoint->GetUpDirection(), c.u[0], c.u[1], c.u[2]);
    // Keep-target 0 keeps the origin.
    ExpectVector(viewpoint->GetOrigin().GetVector(), 0, 0, -10);
  }
}

TEST_F(StandardViews, LevelViewProjectsTheSightOrKeepsItWhenVertical) {
  viewpoint->SetSightDirection(ZYLMathVector(1, 1, 1) / std::sqrt(3.0));
  ViewpointGetOtherView(*viewpoint, d1, d2, 7, 0, 1);
  // The part along d2 is removed and the rest normalized: (1,1,1) becomes (1,1,0) / sqrt2.
  ExpectVector(viewpoint->GetSightDirection(), 1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0);
  // Along d2: sight and up unchanged, the origin too (keep-target 1).
  SetUp();
  // The sight is (0,0,1), the same as d2, so its projection is null and gives no direction to use.
  ViewpointGetOtherView(*viewpoint, d1, d2, 7, 1, 1);
  ExpectVector(viewpoint->GetSightDirection(), 0, 0, 1);
  ExpectVector(viewpoint->GetUpDirection(), 0, 1, 0);
  ExpectVector(viewpoint->GetOrigin().GetVector(), 0, 0, -10);
}

TEST_F(StandardViews, UnknownTypesAndParallelDirectionsLeaveTheViewpointAlone) {
  const int events = viewpoint->GetModifiedEventCount();
  ViewpointGetOtherView(*viewpoint, d1, d2, 8, 1, 1);
  ViewpointGetOtherView(*viewpoint, d1, d2, -1, 1, 1);
  // Passing d2 twice makes the cross product null, so these types have no side direction to build
  // from.
  for (int type : {0, 3, 4, 7}) ViewpointGetOtherView(*viewpoint, d2, d2, type, 1, 1);
  // The viewpoint sends no modification event for a refused call, not even one without a change.
  EXPECT_EQ(viewpoint->GetModifiedEventCount(), events);
  ExpectVector(viewpoint->GetSightDirection(), 0, 0, 1);
  ExpectVector(viewpoint->GetOrigin().GetVector(), 0, 0, -10);
}

}  // namespace

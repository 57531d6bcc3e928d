// Scrolling the strip of scene thumbnails: bounds from the viewer's room and
// the number of scenes, steps of 10, refusals at the bounds.
#include "ProductScenesFixture.h"
#include "ZYLWorkSceneStrip.h"

#include <memory>

namespace {
using product_scenes_test::ProductScenes;

// The first four coefficients are the 2D identity and the last two the shift, so 37.0 moves by 37
// along x and by nothing along y.
ZYLMathTransformation2D SceneStripTestShift(double iX) {
  const double coefficients[6] = {1, 0, 0, 1, iX, 0};
  return ZYLMathTransformation2D(coefficients);
}

class SceneStrip : public ProductScenes {
 protected:
  void SetUp() override {
    ProductScenes::SetUp();
    ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->SetGraphicSize(800, 600);
  }
  void TearDown() override {
    // The offset is a global that outlives the test, so it is put back to 0 here.
    SceneStripOffset = 0.0f;
    ProductScenes::TearDown();
  }
  ZYLIEditMove2D_var MakeScenes(int iCount) {
    ZYLIWorkScene_var first;
    for (int i = 0; i < iCount; ++i) {
      ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
      if (!first) first = scene;
    }
    SceneStripOffset = 0.0f;
    return ZYLIEditMove2D_var(first.Get());
  }
  // BeginMove runs once and Move once per step; with no steps, only the effect of BeginMove is
  // seen.
  static void Drag(const ZYLIEditMove2D_var& iMove, double iBegin, const std::vector<double>& iSteps) {
    const ZYLMathTransformation2D begin = SceneStripTestShift(iBegin);
    iMove->BeginMove(&begin);
    for (double step : iSteps) {
      const ZYLMathTransformation2D move = SceneStripTestShift(step);
      iMove->Move(&move);
    }
  }
};

TEST_F(SceneStrip, AStripThatFitsIsNotMovableAndDragsResetItsOffset) {
  ZYLIEditMove2D_var move = MakeScenes(10);
  ASSERT_TRUE(move);
  EXPECT_EQ(IsSceneSelectMovable(), 0);
  // A non-zero start makes the reset visible: the drag must bring 30 back to 0, not merely leave
  // the offset alone.
  SceneStripOffset = 30.0f;
  Drag(move, 37.0, {37.0});
  EXPECT_EQ(SceneStripOffset, 0.0f);
}

TEST_F(SceneStrip, ElevenScenesStartWithoutAStepButScroll) {
  ZYLIEditMove2D_var move = MakeScenes(11);
  EXPECT_EQ(IsSceneSelectMovable(), 0);
  Drag(move, 37.0, {});
  EXPECT_EQ(SceneStripOffset, 0.0f) << "the sum of the bounds is 0: no first step";
  Drag(move, 0.0, {37.0});
  EXPECT_EQ(SceneStripOffset, 10.0f);
}

TEST_F(SceneStrip, StepsAreTenPerUnitAndRefusedWholeAtTheBounds) {
  ZYLIEditMove2D_var move = MakeScenes(12);
  // With twelve scenes the bounds sum to 200 - 220 = -20; with eleven the sum is 0 and the answer
  // is still 0.
  EXPECT_EQ(IsSceneSelectMovable(), 1);
  const struct {
    double _x;
    float _offset;
  } cases[] = {{37.0, 10.0f}, {37.4, 374.0f / 37.0f}, {-0.6, 0.0f}, {-37.0, -10.0f}};
  // The expected step is ten times the shift divided by its whole part: 37.0 gives 10, 37.4 gives
  // 374/37, about 10.11, and -0.6, whose whole part is 0, gives nothing.
  for (const auto& c : cases) {
    SceneStripOffset = 0.0f;
    Drag(move, 0.0, {c._x});
    EXPECT_FLOAT_EQ(SceneStripOffset, c._offset) << c._x;
  }
  // Bounds: upper 200, lower -220. 190 + 10 = 200 is refused whole.
  SceneStripOffset = 190.0f;
  Drag(move, 0.0, {5.0});
  EXPECT_EQ(SceneStripOffset, 190.0f);
  // -205 - 10 = -215 is still above -220 and is taken; the next step is refused and the offset
  // stays where it was, not clamped to the bound.
  SceneStripOffset = -205.0f;
  Drag(move, 0.0, {-1.0});
  EXPECT_EQ(SceneStripOffset, -215.0f);
  Drag(move, 0.0, {-1.0});
  EXPECT_EQ(SceneStripOffset, -215.0f) << "-225 lies beyond the lower bound";
  // While a scene is shown the strip does not scroll.
  Scenes()->SetCurrentScene(ZYLIWorkScene_var(move.Get()));
  EXPECT_EQ(IsSceneSelectMovable(), 0);
}

TEST_F(SceneStrip, TheAgentMovesAlongXWithAHandleOnTheStrip) {
  ZYLIEditMove2D_var move = MakeScenes(2);
  ZYLHandler<ZYL2DManipulatorAgent> agent(move->GetManipulatorAgent(), ZYLAdopt);
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->GetDimension(), 1);
  EXPECT_EQ(agent->GetDirection(), ZYLMathVector2D(1.0, 0.0));
  EXPECT_LE(agent->GetManipulatorCount(), 1);
}

}  // namespace

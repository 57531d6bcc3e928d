// The objects of a face cut's planar graph: ids restarting at each cut,
// ownership of the oriented set's path, refusals on bad input.
#include <gtest/gtest.h>

#include <memory>

#include "TestTopologyHelpers.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdInterCrvFace.h"
#include "ZYLSubdOrientedConnectedBarSet.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

// Checks bars, paths, the oriented set, contours and curve/face crossings on their own, with no
// face or geometry behind them. Bar and path ids come from counters shared by all objects of the
// type, so the test that reads GetId resets both first. The others look at the state a constructor
// leaves, or at the error id that RaisedId catches when a call lacks its input.
TEST(SubdGraphObjects, BarAndPathIdsRestartAtEachCut) {
  for (int cut = 0; cut < 2; ++cut) {
    // Without this reset the second pass would go on counting after the first pass's two bars, not
    // from 0.
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    ZYLSubdBar first, second;
    ZYLSubdPath path, other;
    EXPECT_EQ(first.GetId(), 0);
    EXPECT_EQ(second.GetId(), 1);
    EXPECT_EQ(path.GetId(), 0);
    EXPECT_EQ(other.GetId(), 1);
  }
}

TEST(SubdGraphObjects, FreshObjectsAreUnsetAndUnlinked) {
  ZYLSubdBar bar;
  // Path ids start at 0, so -1 cannot be mistaken for a real path.
  EXPECT_EQ(bar.GetPathId(), -1);
  EXPECT_EQ(bar.GetPosition(), ZYLSubdPosUnset);
  EXPECT_EQ(bar.IsUsed(), ZYLSubdUnset);
  EXPECT_EQ(bar.IsVirtual(), ZYLSubdFalse);
  EXPECT_EQ(bar.GetTwinBar(), nullptr);
  ZYLSubdPath path;
  EXPECT_EQ(path.IsClosed(), ZYLSubdFalse);
  EXPECT_EQ(path.HasExternalBars(), ZYLSubdFalse);
}

// The set owns its oriented path: LeakSanitizer reports it otherwise.
TEST(SubdGraphObjects, OrientedSetDeletesItsPath) {
  auto set = std::make_unique<ZYLSubdOrientedConnectedBarSet>(new ZYLSubdPath, 0);
  EXPECT_EQ(set->IsOriented(), ZYLSubdTrue);
  EXPECT_NE(set->GetOrientedPath(), nullptr);
}

TEST(SubdGraphObjects, ContourWithoutPathHasNoComplexity) {
  ZYLSubdContourMax contour;
  EXPECT_EQ(RaisedId([&] { contour.GetComplexity(); }), ZYLSubdErrAbort);
}

TEST(SubdGraphObjects, CurveFaceCrossingsBeforeAndWithoutRun) {
  ZYLSubdInterCrvFace crossings(nullptr, nullptr, nullptr);
  EXPECT_EQ(crossings.GetNumberOfPoints(), -1);
  EXPECT_EQ(crossings.NextPoint(), 0);
  EXPECT_EQ(RaisedId([&] { crossings.Run(); }), ZYLSubdErrAbort);
}

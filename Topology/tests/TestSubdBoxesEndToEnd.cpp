// Two boxes (cubes, or a box whose top is a grid of faces and a box
// holding that top) subdivided end to end as the boolean operator runs
// them: one multi-volume per operand filled from its body,
// SimplifiedCompatible of the first with the second into "1 - 2", "2 - 1"
// and "1 Inter 2", the manifolds, the cleaner. Each result volume is
// measured (divergence theorem), each of its shells must be closed with
// V - E + F - H = 2 (H the holes of its faces), and nothing may be left
// behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestGridBoxBuilder.h"
#include "TestSubdEndToEndRun.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXIterators.h"
#include "ZYLCXShell.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const EndToEndRow kFaceToFace = {
    "face to face", ZYLMathPoint(0, 0, 0), 1, ZYLMathPoint(1, 0, 0), 1, {1, 1}, {1, 1}, {0, 0}};

const EndToEndRow kInnerBox = {"inner box", ZYLMathPoint(0, 0, 0), 3, ZYLMathPoint(1, 1, 1), 1, {1, 26}, {0, 0}, {1, 1}};

const EndToEndRow kOverlappingCorners = {
    "overlapping corners", ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2, {1, 7}, {1, 7}, {1, 1}};

const EndToEndRow kDisjointBoxes = {
    "disjoint boxes", ZYLMathPoint(0, 0, 0), 1, ZYLMathPoint(3, 0, 0), 1, {1, 1}, {1, 1}, {0, 0}};

// The measure of the test support itself, on the operands before any cut.
TEST(SubdBoxesEndToEnd, CubesMeasureTheirVolume) {
  for (const EndToEndRow& row : {kOverlappingCorners, kFaceToFace, kInnerBox, kDisjointBoxes}) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    Cube first(factory, row.low1, row.size1);
    EXPECT_NEAR(SubdCellVolume(first.volume, SubdShellReading::AsBuilt), row.size1 * row.size1 * row.size1, 1e-9);
    EXPECT_EQ(SubdShellEuler(first.shell), 2);
  }
}

// A face of the operands confused with a face of the other copies its
// loop: each side gets a confused edge whose limits are the corners, and
// the corner that ends one side is the one the next side starts on (held
// by that next side's start). The cube's loops are complete, so the corner
// reads its parameter on either side of it: each confused edge runs from
// its side's start to its side's end (a loop left open failed with
// 0x2000d in the homogenization of the face-to-face row).
TEST(SubdBoxesEndToEnd, ACopiedFaceLoopLimitsEachSideAtItsEnds) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  Cube cube(factory, kFaceToFace.low1, kFaceToFace.size1, true);
  run.Get().SetActiveBody(cube.body);
  run.Get().SetSubdSession(ZYLSubdTrue);
  const auto parameterOn = [](ZYLSubdVertex* end, ZYLSubdEdge* side) {
    auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    ZYLCrvParam param;
    if (!limit || !limit->GetLimit()) ADD_FAILURE() << "no limit";
    else EXPECT_EQ(RaisedId([&] { limit->GetLimit()->RetrieveParamOnEdge(side, param); }), 0u);
    return param.GetParam();
  };
  for (ZYLCXLoop* loop : cube.loops) {
    ZYLSubdConfusedLoop* copy = nullptr;
    ASSERT_EQ(RaisedId([&] { copy = loop->Duplicate(ZYLSubdFalse); }), 0u);
    ZYLSubdBoundingEdge* side = loop->GetFirstEdge();
    do {
      ASSERT_EQ(side->GetIsoDimContentsCount(), 1);
      auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>((*side->GetIsoDimContents())[0]);
      ASSERT_NE(confused, nullptr);
      ZYLCrvParam start, end;
      side->GetStart()->RetrieveParam(start);
      side->GetEnd()->RetrieveParam(end);
      EXPECT_NEAR(parameterOn(confused->GetStartVertex(), side), start.GetParam(), 1e-12);
      EXPECT_NEAR(parameterOn(confused->GetEndVertex(), side), end.GetParam(), 1e-12);
      side = side->GetNextInEdgeDomain();
    } while (side != loop->GetFirstEdge());
    EXPECT_EQ(RaisedId([&] { copy->Destroy(nullptr); }), 0u);
    delete copy;
  }
  for (ZYLCXVertex* corner : cube.vertices) EXPECT_EQ(RaisedId([&] { corner->ClearSubd(); }), 0u);
}

// The run subdivided, its arrays as the row says, then what the row asks
// more of them (before the clean-up), then the clean-up.
template <class Operand, class More>
void ExpectSubdivided(EndToEndRunOf<Operand>& run, const EndToEndRow& row, const More& more) {
  SCOPED_TRACE(row.name);
  ASSERT_EQ(run.Subdivide(), 0u);
  run.ExpectArrays(row);
  more(run);
  run.Clean();
  // The 3D graph left nothing alive.
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 0);
  EXPECT_EQ(ZYLSubd3DConnector::GetLiveCount(), 0);
}
void ExpectRowSubdivided(const EndToEndRow& row, const std::function<void(EndToEndRun&)>& more = nullptr) {
  EndToEndRun run(row);
  ExpectSubdivided(run, row, [&more](EndToEndRun& done) {
    if (more) more(done);
  });
}

// [0,2]^3 with [1,3]^3: each edge of one box through a face of the other
// is met once from each face along it, and both meetings are one vertex;
// each box keeps its seven outer unit cubes, the common one is apart.
TEST(SubdBoxesEndToEnd, OverlappingCornersGiveSevenSevenAndOne) { ExpectRowSubdivided(kOverlappingCorners); }

// [0,2]^3 with [1,3]x[0,2]x[-1,1]: the bottom of the first and the side
// x = 1 of the second cross from edge to edge, the faces y = 0 and y = 2
// are partly confused; each box keeps three quarters, the common quarter
// is apart.
TEST(SubdBoxesEndToEnd, FacesCrossingEdgeToEdgeGiveSixSixAndTwo) {
  ExpectRowSubdivided({"crossing edges", ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 0, -1), 2, {1, 6}, {1, 6}, {1, 2}});
}

// [0,1]^3 with [1,2]^3: the faces on the shared plane are confused, and so
// are the coplanar faces that touch along an edge only (their confusion is
// relimited to nothing and dropped, with the corners the copy of the loop
// hung on them); nothing is common, each box comes out whole: its six
// faces uncut.
TEST(SubdBoxesEndToEnd, FaceToFace) {
  ExpectRowSubdivided(kFaceToFace, [](EndToEndRun& run) {
    for (ZYLSubdArrayOccurenceP* array : {&run.OnlyFirst(), &run.OnlySecond()}) {
      ASSERT_EQ(array->GetCount(), 1);
      const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>((*array)[0])->GetDomains();
      ASSERT_EQ(domains.Size(), 1);
      ZYLCXShell* shell = domains[0]->CastToShell();
      ASSERT_NE(shell, nullptr);
      EXPECT_EQ(shell->GetNbFaces(), 6);
    }
  });
}

// A box inside the other meets none of its faces: the whole inner box is
// common, and the first keeps the rest, the inner box's shell its hole
// (an outer shell of 27 and an inner one of -1).
TEST(SubdBoxesEndToEnd, InnerBoxIsCommonAndAHoleOfTheFirst) {
  ExpectRowSubdivided(kInnerBox, [](EndToEndRun& run) {
    ASSERT_EQ(run.OnlyFirst().GetCount(), 1);
    const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>(run.OnlyFirst()[0])->GetDomains();
    ASSERT_EQ(domains.Size(), 2);
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXShell* shell = domains[d]->CastToShell();
      ASSERT_NE(shell, nullptr);
      EXPECT_EQ(shell->GetNbFaces(), 6);
      EXPECT_NEAR(SubdShellVolume(shell), shell->GetLocation() == 1 ? 27 : -1, 1e-6);
    }
  });
}

// Two boxes that do not meet: the intersection test answers false, with
// or without a stop flag, and leaves the operands untouched; each box
// comes out whole in its own array with its manifold, and nothing is
// common.
TEST(SubdBoxesEndToEnd, DisjointBoxesEachStayWhole) {
  EndToEndRun run(kDisjointBoxes);
  ASSERT_EQ(run.Subdivide(true), 0u);
  EXPECT_EQ(run.MetBare(), ZYLSubdFalse);
  EXPECT_EQ(run.MetStopped(), ZYLSubdFalse);
  EXPECT_EQ(run.Stop(), 0);
  EXPECT_FALSE(run.OperandsTouched());
  run.ExpectArrays(kDisjointBoxes);
  run.Clean();
}

// Every loop of the cubes before the run and of the result volumes after
// it (faces the cut rebuilt) answers an orientation of 1 or -1 for each
// edge use, its border iterator the same: walked with them the loop closes
// on itself, encloses the area measured from the corners where its edges
// meet, and turns round its face's material normal as its location says
// (anticlockwise outside, clockwise round a hole).
void ExpectLoopsWalkedBySides(ZYLCXShell* shell, const char* what) {
  SCOPED_TRACE(what);
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
    auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank));
    ASSERT_NE(face, nullptr);
    short geometry = 1;
    auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(&geometry));
    ASSERT_NE(plane, nullptr);
    const ZYLMathVector normal = (plane->GetFirstDirection() ^ plane->GetSecondDirection()) * geometry;
    const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      const SubdLoopWalk walk = SubdWalkLoop(loop);
      ASSERT_TRUE(walk.known) << rank << ' ' << d;
      EXPECT_TRUE(walk.chained) << rank << ' ' << d;
      EXPECT_NEAR(walk.area.Norm(), SubdLoopArea(loop), 1e-9) << rank << ' ' << d;
      EXPECT_EQ(walk.area * normal > 0 ? 1 : -1, loop->GetLocation()) << rank << ' ' << d;
      std::unique_ptr<ZYLCXDomainBrdrIter> border(loop->CreateBrdrIter());
      for (int32_t use = 1; use <= loop->GetNbCellUses(); ++use) {
        short fromRank = 0, fromBorder = 0;
        ZYLCXCell* cell = loop->GetCell(use, &fromRank);
        ZYLCell* bordering = border->Next(&fromBorder);
        EXPECT_EQ(bordering ? bordering->GetImpl() : nullptr, cell) << rank << ' ' << d << ' ' << use;
        EXPECT_EQ(fromBorder, fromRank) << rank << ' ' << d << ' ' << use;
      }
    }
  }
}

TEST(SubdBoxesEndToEnd, EveryLoopWalksByTheOrientationsOfItsUses) {
  EndToEndRun run(kOverlappingCorners);
  {
    ZYLGeoFactoryKRN factory;
    Cube cube(factory, kOverlappingCorners.low1, kOverlappingCorners.size1, true);
    ExpectLoopsWalkedBySides(cube.shell, "an operand before the run");
  }
  ASSERT_EQ(run.Subdivide(), 0u);
  int32_t shells = 0;
  for (ZYLSubdArrayOccurenceP* array : {&run.OnlyFirst(), &run.OnlySecond(), &run.Common()})
    for (int32_t i = 0; i < array->GetCount(); ++i) {
      const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>((*array)[i])->GetDomains();
      for (int32_t d = 0; d < domains.Size(); ++d, ++shells)
        ExpectLoopsWalkedBySides(domains[d]->CastToShell(), "a result volume");
    }
  EXPECT_EQ(shells, 3);
  run.Clean();
}

// Two runs of one subdivision give the same order of results (the
// contours' children are sorted stably).
TEST(SubdBoxesEndToEnd, TwoRunsGiveTheSameResultOrder) {
  std::vector<double> orders[2];
  for (std::vector<double>& order : orders) {
    EndToEndRun run(kOverlappingCorners);
    ASSERT_EQ(run.Subdivide(), 0u);
    for (ZYLSubdArrayOccurenceP* array : {&run.OnlyFirst(), &run.OnlySecond(), &run.Common()})
      for (const double volume : run.Volumes(*array)) order.push_back(volume);
    run.Clean();
  }
  EXPECT_EQ(orders[0], orders[1]);
}

// The unit box whose top is a grid of n x n faces sharing their edges
// (TestGridBoxBuilder.h) and the box [-0.5,1.5]^2 x [0.5,1.5] that holds
// the whole top: every grid face lies inside the second box, the sides are
// cut at half height. The bottom half is the first's alone, the top half
// (with every grid face, uncut) common, the second keeps its box less the
// top half: 2 x 2 x 1 - 0.5.
class SubdGridBoxEndToEnd : public ::testing::TestWithParam<int32_t> {};

const EndToEndRow kGridTop = {"grid top", {}, 0, {}, 0, {1, 0.5}, {1, 3.5}, {1, 0.5}};

GridBox GridTopBox(ZYLGeoFactoryKRN& factory, int32_t cells) {
  return GridBox(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), cells);
}

// The builder's solid, before any cut: the unit volume, one closed shell
// of 5 + n x n faces, V - E + F = 2.
TEST_P(SubdGridBoxEndToEnd, GridBoxIsAClosedUnitSolid) {
  ZYLGeoFactoryKRN factory;
  const GridBox box = GridTopBox(factory, GetParam());
  EXPECT_NEAR(SubdCellVolume(box.volume, SubdShellReading::AsBuilt), 1, 1e-9);
  EXPECT_EQ(box.shell->GetNbFaces(), GridBox::FaceCount(GetParam()));
  EXPECT_TRUE(box.shell->IsClosed());
  EXPECT_EQ(SubdShellEuler(box.shell), 2);
}

TEST_P(SubdGridBoxEndToEnd, TopHalfIsCommonWithEveryGridFace) {
  const int32_t cells = GetParam();
  EndToEndRunOf<GridBox> run([cells](ZYLGeoFactoryKRN& factory) { return GridTopBox(factory, cells); },
                             [](ZYLGeoFactoryKRN& factory) {
                               return GridBox(factory, ZYLMathPoint(-0.5, -0.5, 0.5), ZYLMathPoint(1.5, 1.5, 1.5), 1);
                             });
  ExpectSubdivided(run, kGridTop, [cells](EndToEndRunOf<GridBox>& done) {
    ASSERT_EQ(done.Common().GetCount(), 1);
    const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>(done.Common()[0])->GetDomains();
    ASSERT_EQ(domains.Size(), 1);
    ZYLCXShell* shell = domains[0]->CastToShell();
    ASSERT_NE(shell, nullptr);
    // The grid, four half sides and the second box's bottom inside the first.
    EXPECT_EQ(shell->GetNbFaces(), GridBox::FaceCount(cells));
    int32_t onTop = 0;
    for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
      auto* plane = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(shell->GetCell(rank))->GetSurface(nullptr));
      if (plane && std::abs(plane->GetOrigin().GetZ() - 1) < 1e-9 &&
          std::abs((plane->GetFirstDirection() ^ plane->GetSecondDirection()).GetZ()) > 0.5)
        ++onTop;
    }
    EXPECT_EQ(onTop, cells * cells);
    // The second keeps its six faces, its bottom with a square hole where
    // the first's sides cross it, and wraps the common half's other faces.
    ASSERT_EQ(done.OnlySecond().GetCount(), 1);
    ZYLCXShell* second = dynamic_cast<ZYLSubdVolume*>(done.OnlySecond()[0])->GetDomains()[0]->CastToShell();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNbFaces(), GridBox::FaceCount(cells) + 5);
    int32_t holed = 0;
    for (int32_t rank = 1; rank <= second->GetNbFaces(); ++rank)
      if (second->GetCell(rank)->GetDomainsOrNone().Size() == 2) ++holed;
    EXPECT_EQ(holed, 1);
    for (ZYLSubdArrayOccurenceP* array : {&done.OnlyFirst(), &done.OnlySecond(), &done.Common()})
      for (int32_t i = 0; i < array->GetCount(); ++i) {
        const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>((*array)[i])->GetDomains();
        for (int32_t d = 0; d < domains.Size(); ++d)
          ExpectLoopsWalkedBySides(domains[d]->CastToShell(), "a result volume");
      }
  });
}

INSTANTIATE_TEST_SUITE_P(Cells, SubdGridBoxEndToEnd, ::testing::Values(1, 2, 3));

}  // namespace

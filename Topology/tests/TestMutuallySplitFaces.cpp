// The operator's mutual split of two faces of two boxes: the part of the
// first face outside the second, the part of the second outside the first
// and the common part, as face lists. The pieces' areas must add up to the
// faces', the two boxes must come out whole (each face still in its shell
// on its own loop), and nothing may be left behind once the session is
// cleaned up and the factory goes, also after a split that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

namespace {

// Face indices of the cube builder.
constexpr int kSplitBottom = 0;  // z = low
constexpr int kSplitLeft = 4;    // x = low
constexpr int kSplitRight = 5;   // x = high

struct SplitRow {
  const char* name;
  ZYLMathPoint low1;
  double size1;
  int face1;
  ZYLMathPoint low2;
  double size2;
  int face2;
  // Number of faces and total area of each list.
  int32_t firstCount, secondCount, commonCount;
  double firstArea, secondArea, commonArea;
  // The first face is given as the second too.
  bool againstItself = false;
  // Both boxes are frozen whole, as a boolean's operands are.
  bool frozenBodies = false;
};

double SplitFaceArea(ZYLFace* face) {
  auto* impl = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
  if (!impl) return std::nan("");
  double area = 0;
  const ZYLCXLocatedDomains& domains = impl->GetDomainsOrNone();
  for (int32_t d = 0; d < domains.Size(); ++d)
    if (ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr)
      area += SubdLoopArea(loop) * loop->GetLocation();
  return area;
}

double SplitListArea(ZYLListPtrZYLFace& faces) {
  double area = 0;
  for (int i = 1; i <= faces.Size(); ++i) area += SplitFaceArea(faces[i]);
  return area;
}

// One mutual split of a face of each of two cubes, run as a caller of the
// operator runs it: a result body active in the session, the operator
// made and gone, the session cleaned up before the factory goes.
class MutualSplitRun {
 public:
  explicit MutualSplitRun(const SplitRow& row)
      : _first(_factory, row.low1, row.size1, true), _second(_factory, row.low2, row.size2, true), _row(row) {
    if (!row.frozenBodies) return;
    _first.bodyItf->Freeze();
    _second.bodyItf->Freeze();
    for (Cube* cube : {&_first, &_second})
      for (ZYLCXVertex* vertex : cube->vertices) _frozenPoints.push_back(MacroPointCount(vertex));
  }
  ~MutualSplitRun() { EXPECT_EQ(RaisedId([this] { Clean(); }), 0u); }
  MutualSplitRun(const MutualSplitRun&) = delete;
  MutualSplitRun& operator=(const MutualSplitRun&) = delete;

  uint32_t Split() {
    return RaisedId([this] {
      ZYLSubdParameters& parameters = _run.Get();
      _result = _factory.CreateBody();
      parameters.SetActiveBody(dynamic_cast<ZYLCXBody*>(_result->GetImpl()));
      parameters.SetSubdSession(ZYLSubdTrue);
      ZYLTopologicalOperator op(&_factory, nullptr, nullptr);
      ZYLFace* first = Face(_first, _row.face1);
      ZYLFace* second = _row.againstItself ? first : Face(_second, _row.face2);
      op.MutuallySplitFaces(first, second, firstOnly, secondOnly, common);
    });
  }
  // Every face of both boxes is still the one its shell lists, bounded by
  // the loop it was built with, and frozen only when its box was (read
  // with its box active).
  void ExpectBoxesWhole() {
    for (Cube* cube : {&_first, &_second}) {
      cube->body->Activate();
      const ZYLSubdArrayBoundingFaceP& listed = cube->shell->GetFaces();
      ASSERT_EQ(listed.GetCount(), 6);
      for (int f = 0; f < 6; ++f) {
        ZYLCXFace* face = cube->faces[f];
        EXPECT_EQ(static_cast<ZYLSubdBoundingFace*>(face->GetSubdFace()), listed[f]);
        EXPECT_EQ(face->IsFrozen(), _row.frozenBodies);
        const ZYLCXLocatedDomains& loops = face->GetDomainsOrNone();
        ASSERT_EQ(loops.Size(), 1);
        EXPECT_EQ(loops[0], static_cast<ZYLCXDomain*>(cube->loops[f]));
      }
    }
    // A frozen box keeps its corners' macro points as they were.
    size_t k = 0;
    for (Cube* cube : {&_first, &_second})
      for (ZYLCXVertex* vertex : cube->vertices)
        if (k < _frozenPoints.size()) {
          EXPECT_EQ(MacroPointCount(vertex), _frozenPoints[k]);
          ++k;
        }
  }
  static int MacroPointCount(ZYLCXVertex* vertex) {
    auto* macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetOwnPoint());
    return macro ? macro->GetNumberOfPoints() : -1;
  }
  static ZYLFace* Face(Cube& cube, int index) { return dynamic_cast<ZYLFace*>(cube.faces[index]->GetCellInterface()); }
  void Clean() {
    if (_cleaned) return;
    _cleaned = true;
    ZYLListPtrZYLBody bodies;
    bodies.Append(_first.bodyItf);
    bodies.Append(_second.bodyItf);
    if (_result) bodies.Append(_result);
    ZYLSubdBooleanCleaner(bodies);
  }

  ZYLListPtrZYLFace firstOnly, secondOnly, common;

 private:
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  Cube _first;
  Cube _second;
  const SplitRow& _row;
  ZYLBody* _result = nullptr;
  bool _cleaned = false;
  std::vector<int> _frozenPoints;
};

class MutuallySplitFacesTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(MutuallySplitFacesTest, PiecesAddUpToTheFaces) {
  const SplitRow& row = GetParam();
  MutualSplitRun run(row);
  run.ExpectBoxesWhole();
  ASSERT_EQ(run.Split(), 0u);
  EXPECT_EQ(run.firstOnly.Size(), row.firstCount);
  EXPECT_EQ(run.secondOnly.Size(), row.secondCount);
  EXPECT_EQ(run.common.Size(), row.commonCount);
  EXPECT_NEAR(SplitListArea(run.firstOnly), row.firstArea, 1e-9);
  EXPECT_NEAR(SplitListArea(run.secondOnly), row.secondArea, 1e-9);
  EXPECT_NEAR(SplitListArea(run.common), row.commonArea, 1e-9);
  EXPECT_NEAR(SplitListArea(run.firstOnly) + SplitListArea(run.common), row.size1 * row.size1, 1e-9);
  EXPECT_NEAR(SplitListArea(run.secondOnly) + SplitListArea(run.common), row.size2 * row.size2, 1e-9);
  run.ExpectBoxesWhole();
  run.Clean();
  run.ExpectBoxesWhole();
}

const SplitRow kSplitRows[] = {
    // The bottoms of [0,2]^3 and [1,3]x[1,3]x[0,2]: coplanar, sharing the
    // square [1,2]x[1,2].
    {"CoplanarOverlappingSquares", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, 1, 0), 2, kSplitBottom, 1, 1, 1, 3,
     3, 1},
    // The bottoms of two unit cubes, the second moved by half a side in x
    // and y.
    {"OverlappingUnitCubes", ZYLMathPoint(0, 0, 0), 1, kSplitBottom, ZYLMathPoint(0.5, 0.5, 0), 1, kSplitBottom, 1, 1, 1,
     0.75, 0.75, 0.25},
};

INSTANTIATE_TEST_SUITE_P(Rows, MutuallySplitFacesTest, ::testing::ValuesIn(kSplitRows),
                         [](const ::testing::TestParamInfo<SplitRow>& info) { return info.param.name; });

// The same splits with both boxes frozen whole: the same pieces, the boxes
// whole, their corners' macro points untouched (the run appends to its own
// copies of them).
const SplitRow kFrozenSplitRows[] = {
    {"FrozenCoplanarOverlappingSquares", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, 1, 0), 2, kSplitBottom, 1,
     1, 1, 3, 3, 1, false, true},
    {"FrozenOverlappingUnitCubes", ZYLMathPoint(0, 0, 0), 1, kSplitBottom, ZYLMathPoint(0.5, 0.5, 0), 1, kSplitBottom, 1, 1,
     1, 0.75, 0.75, 0.25, false, true},
};

INSTANTIATE_TEST_SUITE_P(FrozenRows, MutuallySplitFacesTest, ::testing::ValuesIn(kFrozenSplitRows),
                         [](const ::testing::TestParamInfo<SplitRow>& info) { return info.param.name; });

// A split the engine refuses raises its error; the boxes come out whole
// and the clean-up leaves nothing behind.
struct RefusedSplitRow {
  SplitRow split;
  uint32_t id;
};

class MutuallySplitFacesRefusedTest : public ::testing::TestWithParam<RefusedSplitRow> {};

TEST_P(MutuallySplitFacesRefusedTest, RaisesAndLeavesTheBoxesWhole) {
  const RefusedSplitRow& row = GetParam();
  MutualSplitRun run(row.split);
  EXPECT_EQ(run.Split(), row.id);
  run.ExpectBoxesWhole();
  run.Clean();
  run.ExpectBoxesWhole();
}

const RefusedSplitRow kRefusedSplitRows[] = {
    // The bottom of [0,2]^3 crossed by the side x = 1 of a larger box: the
    // cut ends inside the larger face, which it cannot disconnect.
    {{"CutEndingInsideAFace", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, -1, -1), 4, kSplitLeft, 0, 0, 0,
      0, 0, 0},
     0x20004},
    // A face against itself.
    {{"SameFace", ZYLMathPoint(0, 0, 0), 1, kSplitBottom, ZYLMathPoint(2, 0, 0), 1, kSplitBottom, 0, 0, 0, 0, 0, 0,
      true},
     0x2000d},
};

INSTANTIATE_TEST_SUITE_P(Rows, MutuallySplitFacesRefusedTest, ::testing::ValuesIn(kRefusedSplitRows),
                         [](const ::testing::TestParamInfo<RefusedSplitRow>& info) {
                           return info.param.split.name;
                         });

// Two faces crossing each other from edge to edge: where a boundary edge
// of one face crosses a boundary edge of the other, the point found from
// each face is one vertex, and each face is cut in two halves. Where a
// boundary edge of the second face lies across the first, its corners on
// the first's boundary edges, only the first is cut.
struct CrossingRow {
  SplitRow split;
  // The areas of the pieces of the first and of the second face, the
  // smaller first (as many as the counts of the split row).
  double firstPieces[2], secondPieces[2];
};

// The areas of the faces of the list, smallest first.
std::vector<double> SplitSortedAreas(ZYLListPtrZYLFace& faces) {
  std::vector<double> areas;
  for (int i = 1; i <= faces.Size(); ++i) areas.push_back(SplitFaceArea(faces[i]));
  std::sort(areas.begin(), areas.end());
  return areas;
}

class MutuallySplitFacesCrossingTest : public ::testing::TestWithParam<CrossingRow> {};

TEST_P(MutuallySplitFacesCrossingTest, CrossedFacesAreCutAcross) {
  const CrossingRow& row = GetParam();
  MutualSplitRun run(row.split);
  ASSERT_EQ(run.Split(), 0u);
  ASSERT_EQ(run.firstOnly.Size(), row.split.firstCount);
  ASSERT_EQ(run.secondOnly.Size(), row.split.secondCount);
  EXPECT_EQ(run.common.Size(), 0);
  const std::vector<double> first = SplitSortedAreas(run.firstOnly);
  const std::vector<double> second = SplitSortedAreas(run.secondOnly);
  for (size_t k = 0; k < first.size(); ++k) EXPECT_NEAR(first[k], row.firstPieces[k], 1e-9);
  for (size_t k = 0; k < second.size(); ++k) EXPECT_NEAR(second[k], row.secondPieces[k], 1e-9);
  EXPECT_NEAR(SplitListArea(run.firstOnly), row.split.firstArea, 1e-9);
  EXPECT_NEAR(SplitListArea(run.secondOnly), row.split.secondArea, 1e-9);
  run.ExpectBoxesWhole();
  run.Clean();
  run.ExpectBoxesWhole();
}

const CrossingRow kCrossingRows[] = {
    // The bottom of [0,2]^3 and the side x = 1 of [1,3]x[0,2]x[-1,1]: the
    // boundaries cross at (1, 0, 0) and (1, 2, 0).
    {{"BottomThenSide", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, 0, -1), 2, kSplitLeft, 2, 2, 0, 4, 4,
      0},
     {2, 2},
     {2, 2}},
    // The same two faces, the side first: the other face's boundary is
    // met first.
    {{"SideThenBottom", ZYLMathPoint(1, 0, -1), 2, kSplitLeft, ZYLMathPoint(0, 0, 0), 2, kSplitBottom, 2, 2, 0, 4, 4,
      0},
     {2, 2},
     {2, 2}},
    // The side x = 1 facing the other way (of [-1,1]x[0,2]x[-1,1]).
    {{"BottomThenOppositeSide", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(-1, 0, -1), 2, kSplitRight, 2, 2,
      0, 4, 4, 0},
     {2, 2},
     {2, 2}},
    // Unequal halves: the side x = 1.5 of [1.5,3.5]x[0,2]x[-0.5,1.5]
    // crosses the bottom a quarter from its edge, the bottom crosses the
    // side a quarter from its lower edge.
    {{"UnequalHalves", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1.5, 0, -0.5), 2, kSplitLeft, 2, 2, 0, 4, 4,
      0},
     {1, 3},
     {1, 3}},
    // The side x = 1 of [1,3]x[0,2]x[0,2]: its lower edge lies across the
    // bottom, its corners on the bottom's edges; the side is not cut.
    {{"SideEdgeAcrossTheBottom", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, 0, 0), 2, kSplitLeft, 2, 1, 0,
      4, 4, 0},
     {2, 2},
     {4, 0}},
    // The same with the upper edge of the side of [1,3]x[0,2]x[-2,0].
    {{"SideUpperEdgeAcrossTheBottom", ZYLMathPoint(0, 0, 0), 2, kSplitBottom, ZYLMathPoint(1, 0, -2), 2, kSplitLeft, 2,
      1, 0, 4, 4, 0},
     {2, 2},
     {4, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rows, MutuallySplitFacesCrossingTest, ::testing::ValuesIn(kCrossingRows),
                         [](const ::testing::TestParamInfo<CrossingRow>& info) { return info.param.split.name; });

}  // namespace

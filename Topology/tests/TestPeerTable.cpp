// The peer table: our booleans beside Open CASCADE's on the same solids.
// The inputs: each description built in both kernels with the same cells,
// our body measured through its converted shape as Open CASCADE measures
// its own primitive. The rows: boxes, cylinders and spheres pairwise,
// touching, overlapping, on coincident faces, one inside the other,
// disjoint; each runs the union, the intersection and both differences
// (simplification on) and expects Open CASCADE's simplified result: equal
// volumes within 1e-6 relative, equal distinct cell counts, closed shells
// of the same Euler characteristics, a converted solid valid for
// BRepCheck_Analyzer, and no body exactly where Open CASCADE's result
// holds no solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "TestSubdSwitch.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLElementarySurface.h"
#include "ZYLCXShell.h"
#include "ZYLCylinder.h"
#include "ZYLPCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsSurface.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLEdgeCurve.h"
#include "ZYLCXCell.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"

namespace {

struct PeerInputRow {
  const char* name;
  PeerSolid solid;
  PeerCounts counts;
};

const PeerInputRow kPeerInputs[] = {
    {"unit cube", PeerBox(0, 0, 0, 1, 1, 1), {6, 12, 8}},
    {"moved box", PeerBox(-1.5, 2, 0.25, 2, 0.5, 3), {6, 12, 8}},
    {"cylinder", PeerCylinder(0, 0, 0, 1, 2), {3, 3, 2}},
    {"moved cylinder", PeerCylinder(3, -1, 0.5, 0.75, 4), {3, 3, 2}},
    {"sphere", PeerSphere(0, 0, 0, 1), {1, 1, 2}},
    {"moved sphere", PeerSphere(1, 2, 3, 2.5), {1, 1, 2}},
    {"pentagonal prism", PeerPrism(0, 0, 0, 5, 1, 1, 0), {7, 15, 10}},
    {"turned raised prism", PeerPrism(1, -1, 0.5, 12, 2, 3, 0.1), {14, 36, 24}},
    {"cone frustum", PeerCone(0, 0, 0, 1, 0.5, 2), {3, 3, 2}},
    {"widening raised cone frustum", PeerCone(1, 2, -1, 0.25, 1.5, 0.75), {3, 3, 2}},
    {"torus", PeerTorus(0, 0, 0, 2, 0.5), {1, 2, 1}},
    {"moved turned torus", PeerTorus(1, -2, 3, 1.5, 1, 0.7), {1, 2, 1}},
};

void PrintTo(const PeerInputRow& row, std::ostream* os) { *os << row.name; }

class PeerInputs : public ::testing::TestWithParam<PeerInputRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

TEST_P(PeerInputs, BothKernelsBuildTheSameCells) {
  const PeerInputRow& row = GetParam();
  ZYLBody* body = BuildPeerBody(factory, row.solid);
  const TopoDS_Shape peer = BuildPeerShape(row.solid);
  EXPECT_EQ(PeerCountBody(body), row.counts);
  EXPECT_EQ(PeerCountShape(peer), row.counts);
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_TRUE(shells[0]->IsClosed());
  // A sphere's shell, a torus's of genus 1.
  EXPECT_EQ(SubdShellEuler(shells[0]), row.solid.kind == PeerKind::Torus ? 0 : 2);
  // Oriented as the booleans take their operands: against the material.
  EXPECT_EQ(shells[0]->GetOriVsFederator(), ZYLSubdTrue);
  if (row.solid.kind == PeerKind::Box || row.solid.kind == PeerKind::Prism) {
    const double expected = PeerVolume(peer);
    EXPECT_NEAR(SubdShellVolume(shells[0]), expected, 1e-9 * expected);
  }
}

// The converter is the measure of our results: on the inputs it must give
// Open CASCADE's own volume and a valid closed solid of the same cells.
TEST_P(PeerInputs, ConvertedBodyMeasuresAsThePeer) {
  const PeerInputRow& row = GetParam();
  ZYLBody* body = BuildPeerBody(factory, row.solid);
  const TopoDS_Shape peer = BuildPeerShape(row.solid);
  const PeerConversion converted = PeerShapeOfBody(body);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_TRUE(PeerValid(converted.shape));
  EXPECT_TRUE(PeerValid(peer));
  EXPECT_EQ(PeerCountShape(converted.shape), row.counts);
  const double expected = PeerVolume(peer);
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(PeerVolume(converted.shape), expected, 1e-6 * expected);
}

// Each edge keeps its ends' points in its own order whatever the p-curves
// of its uses: the builder lays every edge along its curve's parameter, so
// the start's parameter is below the end's. (A p-curve running against the
// edge curve, the cylinder's bottom circle on its cap, once exchanged the
// points of that closed edge, and the side's loop lost its closure in the
// parameters.)
TEST_P(PeerInputs, EdgesKeepTheirEndsInOrder) {
  const PeerInputRow& row = GetParam();
  ZYLBody* body = BuildPeerBody(factory, row.solid);
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), row.counts.edges);
  for (int32_t e = 1; e <= edges.Size(); ++e) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(edges[e]->GetImpl());
    ASSERT_NE(edge, nullptr);
    ZYLCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    EXPECT_LT(start.GetParam(), end.GetParam()) << "edge " << e;
  }
}

INSTANTIATE_TEST_SUITE_P(Solids, PeerInputs, ::testing::ValuesIn(kPeerInputs),
                         RowName());

// What the converter cannot measure it says, and answers no shape: a body
// without volume, a face on another surface.
TEST(PeerConverter, SaysWhyItCannotConvert) {
  ZYLGeoFactoryKRN factory;
  const PeerConversion empty = PeerShapeOfBody(factory.CreateBody());
  EXPECT_TRUE(empty.shape.IsNull());
  EXPECT_EQ(empty.failure, "no volume");
  ZYLBody* body = factory.CreateBody();
  ZYLCell* volume = body->CreateVolume();
  ZYLShell* shell = body->CreateShell(1);
  ZYLFace* face = body->CreateFace();
  const ZYLKnotVector linear(1, {0.0, 1.0}, {2, 2});
  face->SetSurface(factory.CreateNurbsSurface(linear, linear,
                                              {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0),
                                               ZYLMathPoint(1, 1, 1)},
                                              {}),
                   1);
  volume->AddBoundingCell(face, 1, shell);
  ZYLLump* lump = body->CreateLump();
  lump->AddCell(volume, 1);
  body->AddDomain(lump);
  const PeerConversion patch = PeerShapeOfBody(body);
  EXPECT_TRUE(patch.shape.IsNull());
  EXPECT_EQ(patch.failure, "a face on another surface");
}

// The table: two solids, and the booleans each row runs (a bit per
// PeerOperation).
struct PeerRow {
  const char* name;
  PeerSolid first;
  PeerSolid second;
};

void PrintTo(const PeerRow& row, std::ostream* os) { *os << row.name; }

constexpr const char* kPeerOperationNames[] = {"union", "intersection", "first minus second", "second minus first"};
constexpr PeerOperation kPeerOperations[] = {PeerOperation::Union, PeerOperation::Inter, PeerOperation::Diff,
                                             PeerOperation::ReverseDiff};

// Open CASCADE's side of each row, the reference: every operation answers
// a shape, and a result that holds solids encloses a volume. (Its
// simplified results are not always valid for its own analyzer: the
// common of two overlapping spheres is not.)
class PeerReference : public ::testing::TestWithParam<PeerRow> {};

TEST_P(PeerReference, EveryOperationAnswers) {
  const PeerRow& row = GetParam();
  const TopoDS_Shape first = BuildPeerShape(row.first), second = BuildPeerShape(row.second);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    const TopoDS_Shape result = PeerBoolean(kPeerOperations[o], first, second);
    ASSERT_FALSE(result.IsNull());
    if (!PeerIsEmpty(result)) {
      EXPECT_GT(PeerVolume(result), 0);
    }
  }
}

std::string PeerRowName(const ::testing::TestParamInfo<PeerRow>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ' || c == ',') c = '_';
  return name;
}

// Boxes, cylinders (axis along z) and spheres pairwise, in five
// configurations: touching, overlapping, coincident faces, one inside the
// other, disjoint. A sphere has no face to coincide with another kind's.
const PeerRow kPeerRows[] = {
    {"box box touching full face", PeerBox(0, 0, 0, 1, 1, 1), PeerBox(1, 0, 0, 1, 1, 1)},
    {"box box touching partial face", PeerBox(0, 0, 0, 1, 1, 1), PeerBox(1, 0.5, 0.5, 1, 1, 1)},
    {"box box overlapping", PeerBox(0, 0, 0, 2, 2, 2), PeerBox(1, 1, 1, 2, 2, 2)},
    {"box box coincident faces", PeerBox(0, 0, 0, 2, 2, 1), PeerBox(1, 1, 0, 2, 2, 1)},
    {"box box inside", PeerBox(0, 0, 0, 3, 3, 3), PeerBox(1, 1, 1, 1, 1, 1)},
    {"box box disjoint", PeerBox(0, 0, 0, 1, 1, 1), PeerBox(3, 0, 0, 1, 1, 1)},
    // The pieces shared on neighbouring planes meet along the boxes' edges.
    {"box box sharing four planes", PeerBox(0, 0, 0, 2, 2, 2), PeerBox(1, 0, 0, 2, 2, 2)},
    {"box cylinder touching cap on face", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(1, 1, 1, 0.5, 1)},
    {"box cylinder touching side on face", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(3, 1, 0, 1, 1)},
    {"box cylinder overlapping", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(2, 1, -0.5, 0.5, 2)},
    {"box cylinder coincident faces", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(1, 1, 0, 0.5, 2)},
    {"box cylinder inside", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(1, 1, 0.25, 0.5, 0.5)},
    {"box cylinder disjoint", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(5, 5, 0, 1, 1)},
    {"box sphere tangent to face", PeerBox(0, 0, 0, 2, 2, 1), PeerSphere(1, 1, 2, 1)},
    {"box sphere overlapping", PeerBox(0, 0, 0, 2, 2, 1), PeerSphere(1, 1, 1, 0.5)},
    {"box sphere inside", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(1, 1, 1, 0.5)},
    {"box sphere disjoint", PeerBox(0, 0, 0, 1, 1, 1), PeerSphere(4, 0, 0, 1)},
    {"cylinder cylinder touching full cap", PeerCylinder(0, 0, 0, 1, 1), PeerCylinder(0, 0, 1, 1, 1)},
    {"cylinder cylinder touching partial cap", PeerCylinder(0, 0, 0, 1, 1), PeerCylinder(1, 0, 1, 1, 1)},
    {"cylinder cylinder touching sides", PeerCylinder(0, 0, 0, 1, 1), PeerCylinder(2, 0, 0, 1, 1)},
    {"cylinder cylinder overlapping", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(1, 0, 0.5, 1, 2)},
    {"cylinder cylinder coaxial one radius", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(0, 0, 1, 1, 2)},
    {"cylinder cylinder inside", PeerCylinder(0, 0, 0, 2, 3), PeerCylinder(0.5, 0, 1, 0.5, 1)},
    {"cylinder cylinder disjoint", PeerCylinder(0, 0, 0, 1, 1), PeerCylinder(3, 0, 0, 1, 1)},
    {"cylinder sphere tangent to cap", PeerCylinder(0, 0, 0, 1, 1), PeerSphere(0, 0, 2, 1)},
    {"cylinder sphere overlapping", PeerCylinder(0, 0, 0, 1, 1), PeerSphere(0, 0, 1, 0.75)},
    {"cylinder sphere inside", PeerCylinder(0, 0, 0, 1, 2), PeerSphere(0, 0, 1, 0.5)},
    {"cylinder sphere disjoint", PeerCylinder(0, 0, 0, 1, 1), PeerSphere(4, 0, 0, 1)},
    // Touching off their seams: where both seams meet at the contact,
    // Open CASCADE's union encloses no volume and its difference a
    // negative one.
    {"sphere sphere touching", PeerSphere(0, 0, 0, 1), PeerSphere(0, 2, 0, 1)},
    {"sphere sphere overlapping", PeerSphere(0, 0, 0, 1), PeerSphere(1, 0, 0, 1)},
    {"sphere sphere equal", PeerSphere(0, 0, 0, 1), PeerSphere(0, 0, 0, 1)},
    {"sphere sphere inside", PeerSphere(0, 0, 0, 2), PeerSphere(0.5, 0, 0, 0.5)},
    {"sphere sphere disjoint", PeerSphere(0, 0, 0, 1), PeerSphere(3, 0, 0, 1)},
};

INSTANTIATE_TEST_SUITE_P(Rows, PeerReference, ::testing::ValuesIn(kPeerRows), PeerRowName);

// Our side of a row beside Open CASCADE's: each operation on fresh
// bodies in a fresh factory, simplification on (the operator's default).
class PeerTable : public ::testing::TestWithParam<PeerRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

// Where our result differs from Open CASCADE's by a rule of our own, what
// we give instead (unset fields: the peer's). A point contact is dropped
// (the booleans keep no point solution), so the peer's extra vertex at the
// contact and its pinched shells are not ours; side faces that cover a
// closed surface's whole period stay apart (the simplification gives such
// a class up), so the peer's single side face is two or three of ours;
// where the peer's common of two overlapping spheres is no reference, ours
// joins the pieces of the circle of the cut into one closed edge and
// encloses the exact lens (measured adaptively, as exact volumes are).
struct PeerOwnResult {
  std::string_view row;
  PeerOperation operation;
  std::optional<PeerCounts> counts;
  std::optional<std::vector<int32_t>> characteristics;
  double volume = 0;  // 0: the peer's
};

const PeerOwnResult kPeerOwnResults[] = {
    {"box sphere tangent to face", PeerOperation::Union, {}, std::vector<int32_t>{2, 2}},
    {"box sphere tangent to face", PeerOperation::Diff, PeerCounts{6, 12, 8}, std::vector<int32_t>{2}},
    {"cylinder sphere tangent to cap", PeerOperation::Union, {}, std::vector<int32_t>{2, 2}},
    {"cylinder sphere tangent to cap", PeerOperation::Diff, PeerCounts{3, 3, 2}, std::vector<int32_t>{2}},
    {"sphere sphere touching", PeerOperation::Union, PeerCounts{2, 2, 4}, std::vector<int32_t>{2, 2}},
    {"sphere sphere touching", PeerOperation::Diff, PeerCounts{1, 1, 2}, std::vector<int32_t>{2}},
    {"sphere sphere touching", PeerOperation::ReverseDiff, PeerCounts{1, 1, 2}, std::vector<int32_t>{2}},
    {"sphere sphere overlapping", PeerOperation::Inter, PeerCounts{2, 1, 1}, std::vector<int32_t>{2},
     5 * ZYLPI / 12},
    {"sphere sphere overlapping", PeerOperation::ReverseDiff, PeerCounts{2, 2, 3}, std::vector<int32_t>{2},
     11 * ZYLPI / 12},
    {"box cylinder touching side on face", PeerOperation::ReverseDiff, PeerCounts{4, 6, 4}, {}},
    {"cylinder cylinder touching sides", PeerOperation::ReverseDiff, PeerCounts{4, 6, 4}, {}},
    {"cylinder cylinder touching full cap", PeerOperation::Union, PeerCounts{4, 5, 3}, {}},
    {"cylinder cylinder coaxial one radius", PeerOperation::Union, PeerCounts{5, 7, 4}, {}},
};

const PeerOwnResult* PeerOwnResultOf(const PeerRow& row, PeerOperation operation) {
  for (const PeerOwnResult& own : kPeerOwnResults)
    if (own.row == row.name && own.operation == operation) return &own;
  return nullptr;
}

TEST(PeerTableGroups, EveryOwnResultNamesARow) {
  for (const PeerOwnResult& own : kPeerOwnResults) {
    const auto named = std::find_if(std::begin(kPeerRows), std::end(kPeerRows),
                                    [&own](const PeerRow& row) { return own.row == row.name; });
    EXPECT_NE(named, std::end(kPeerRows)) << own.row;
  }
}

TEST_P(PeerTable, MatchesOpenCascade) {
  const PeerRow& row = GetParam();
  const TopoDS_Shape first = BuildPeerShape(row.first), second = BuildPeerShape(row.second);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    const TopoDS_Shape expected = PeerBoolean(kPeerOperations[o], first, second);
    const PeerOwnResult* own = PeerOwnResultOf(row, kPeerOperations[o]);
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, row.first);
    ZYLBody* ours2 = BuildPeerBody(factory, row.second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    const char* errorClass = nullptr;
    const uint32_t raised =
        RaisedId([&] { result = PeerRunOurs(op, kPeerOperations[o], ours1, ours2); }, &errorClass);
    if (raised) {
      ADD_FAILURE() << "raises " << std::hex << "0x" << raised << " " << (errorClass ? errorClass : "");
      continue;
    }
    if (PeerIsEmpty(expected)) {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result), own && own->counts ? *own->counts : PeerCountShape(expected));
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    EXPECT_EQ(PeerBodyCharacteristics(result),
              own && own->characteristics ? *own->characteristics : PeerShapeCharacteristics(expected));
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
    double measured = 0, volume = 0;
    if (own && own->volume > 0) {
      volume = own->volume;
      measured = PeerVolumeFine(converted.shape);
    } else {
      PeerVolumesBeside(converted.shape, expected, measured, volume);
    }
    EXPECT_NEAR(measured, volume, 1e-6 * volume);
  }
}

// Each boolean of two solids on fresh bodies, whatever it answers: the
// ids raised, in the order of kPeerOperations. Every run leaves both
// operands as they were built (cells and volumes).
std::vector<uint32_t> PeerRunKeepingOperands(const PeerSolid& firstSolid, const PeerSolid& secondSolid) {
  std::vector<uint32_t> raised;
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, firstSolid);
    ZYLBody* second = BuildPeerBody(factory, secondSolid);
    const PeerCounts firstCounts = PeerCountBody(first), secondCounts = PeerCountBody(second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    raised.push_back(RaisedId([&] { PeerRunOurs(op, kPeerOperations[o], first, second); }));
    EXPECT_EQ(PeerCountBody(first), firstCounts);
    EXPECT_EQ(PeerCountBody(second), secondCounts);
    for (const auto& [body, solid] : {std::pair{first, firstSolid}, std::pair{second, secondSolid}}) {
      const double volume = PeerVolume(BuildPeerShape(solid));
      EXPECT_NEAR(PeerVolume(PeerShapeOfBody(body).shape), volume, 1e-6 * volume);
    }
  }
  return raised;
}

// A plane crossing a sphere cuts its seam: the cut of the seam's edge
// replaces both of its uses in the sphere's one loop, the second before
// the loop's disconnection reaches it. Whatever each boolean answers, it
// runs on live edges only (the sanitizers watch) and leaves the operands
// as they were.
TEST(PeerSeamCut, BothUsesOfACutSeamAreReplacedSafely) {
  PeerRunKeepingOperands(PeerBox(0, 0, 0, 2, 2, 1), PeerSphere(1, 1, 1, 0.5));
}

// Two equal spheres: each face is confused with the other whole. The
// confused loops' destruction hands the corners the limit edges' own ends
// hang on to the limit edges, which free them when nothing else holds
// them. Where the flattened bar of the seam cannot isolate its edges, the
// failed cut frees that bar all the same. Whatever each boolean answers, it
// runs on live objects only and leaks nothing (the sanitizers watch), and
// leaves the operands as they were.
TEST(PeerEqualSpheres, EveryOperationRunsOnLiveObjects) {
  PeerRunKeepingOperands(PeerSphere(0, 0, 0, 1), PeerSphere(0, 0, 0, 1));
}

// A cylinder's side on a box's face along a line: the face and the side
// are confused there. Where the confusion is destroyed, its corners make
// point solutions of pairs of intersection vertices, whose former left and
// right vertices must forget them too: none of them, isolated with its
// confusion-limit edge, may find a link that does not point back
// (0x2000c). The face cut then stops while its loops make their bars: a
// bar whose unlinking stopped on one edge leaves no other concrete edge
// holding it as it goes, for the cut's clean-up reads them afterwards.
// Whatever each boolean answers, it runs on live objects only (the
// sanitizers watch) and leaves the operands as they were.
TEST(PeerSideOnFace, DestroyedConfusionLeavesNoOneSidedLink) {
  const std::vector<uint32_t> raised = PeerRunKeepingOperands(PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(3, 1, 0, 1, 1));
  for (size_t o = 0; o < raised.size(); ++o)
    EXPECT_NE(raised[o], uint32_t{ZYLSubdErrLinkBroken}) << kPeerOperationNames[o];
}

// Two cylinders touching along their sides, the first one's seam on the
// line of contact: that seam lies on the second one's side, and the
// intersection edge along it ends inside each circle of the second one on
// its side's use only. Coupling with a surface leaves such confusion ends
// alone, so the purge of the missing list reports them onto the caps' uses
// itself: the second minus the first runs through, closed and with the
// second cylinder's whole volume.
TEST(PeerContactLine, TheEndsOfASeamOnTheOtherSideCutBothUsesOfItsCircles) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 1, 1));
  ZYLBody* second = BuildPeerBody(factory, PeerCylinder(2, 0, 0, 1, 1));
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Diff(second, first); }), 0u);
  ASSERT_NE(result, nullptr);
  for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
  const PeerConversion converted = PeerShapeOfBody(result);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  const double volume = PeerVolume(BuildPeerShape(PeerCylinder(2, 0, 0, 1, 1)));
  EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
}

// The same cut with the dump of the faces' graphs on: the sphere's loop
// meets its seam twice, and the boundary twin bars the dump lists are live
// bars (the sanitizers watch); the operand stays as it was.
TEST(PeerSeamCut, GraphDumpListsLiveBarsOnly) {
  const PeerSolid box = PeerBox(0, 0, 0, 2, 2, 1), sphere = PeerSphere(1, 1, 1, 0.5);
  SubdSwitchOn graphDump(ZYLSubdDebug::SwitchGraph);
  OutputCapture standard(ZYLKRNOutput::GetStandardOutput());
  OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, box);
  ZYLBody* second = BuildPeerBody(factory, sphere);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { op.Diff(second, first); }), 0u);
  EXPECT_NE(standard.text.str().find("DUMP du GRAPHE"), std::string::npos);
  EXPECT_EQ(PeerCountBody(second), (PeerCounts{1, 1, 2}));
}

// A plane through a sphere's centre: the circle of the cut meets the seam
// at one point, which stands at both ends of the sphere's parameter range.
// Each half of the sphere is one region of its own, bounded by a half of
// the seam and the circle: every operation answers closed shells of the
// peer's volume.
TEST(PeerSeamCut, CutAcrossTheSeamGivesTheHalvesOfTheSphere) {
  const PeerSolid box = PeerBox(0, 0, 0, 2, 2, 1), sphere = PeerSphere(1, 1, 1, 0.5);
  const TopoDS_Shape first = BuildPeerShape(box), second = BuildPeerShape(sphere);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, box);
    ZYLBody* ours2 = BuildPeerBody(factory, sphere);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, kPeerOperations[o], ours1, ours2); }), 0u);
    ASSERT_NE(result, nullptr);
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
    const double volume = PeerVolume(PeerBoolean(kPeerOperations[o], first, second));
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-5 * volume);
  }
}

// Boxes in contact: the edges along the contact merge their curves, and
// the curves left over go. Each result vertex's macro point names points
// on live curves only (the result's simplification copies them all).
TEST(PeerMergedCurves, ResultVerticesKeepNoPointOnARemovedCurve) {
  // Touching on a part of a face; on coincident faces.
  const std::pair<PeerSolid, PeerSolid> pairs[] = {{PeerBox(0, 0, 0, 1, 1, 1), PeerBox(1, 0.5, 0.5, 1, 1, 1)},
                                                   {PeerBox(0, 0, 0, 2, 2, 1), PeerBox(1, 1, 0, 2, 2, 1)}};
  for (const auto& [firstSolid, secondSolid] : pairs)
    for (const PeerOperation operation : {PeerOperation::Diff, PeerOperation::ReverseDiff}) {
      SCOPED_TRACE(static_cast<int>(operation));
      ZYLGeoFactoryKRN factory;
      ZYLBody* ours1 = BuildPeerBody(factory, firstSolid);
      ZYLBody* ours2 = BuildPeerBody(factory, secondSolid);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      ZYLBody* result = nullptr;
      ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, operation, ours1, ours2); }), 0u);
      ASSERT_NE(result, nullptr);
      ZYLListPtrZYLCell vertices;
      result->GetAllCells(vertices, 0);
      for (int32_t v = 1; v <= vertices.Size(); ++v) {
        auto* vertex = dynamic_cast<ZYLCXVertex*>(vertices[v]->GetImpl());
        auto* macro = vertex ? dynamic_cast<ZYLMacroPoint*>(vertex->GetOwnPoint()) : nullptr;
        ASSERT_NE(macro, nullptr);
        for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
          if (auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(macro->GetPoint(i))) {
            ASSERT_NE(point->GetEdgeCurve(), nullptr);
            EXPECT_FALSE(point->GetEdgeCurve()->IsDeleted()) << "vertex " << v << " point " << i;
          }
      }
    }
}

// Boxes in contact whose result is a box: an edge cut where it ran onto
// the other box's face (its piece there carried the curve merged with its
// image on that face), and the edges of both boxes that run on along one
// line, are one edge again, so the result's vertices are the box's eight
// corners. The booleans let edges on coincident curves merge for their
// own run only: the curve switch is back as it was afterwards. A box minus
// a cylinder touching its face along a line: the lump of the cylinder,
// which keeps nothing, is trimmed first, so that the line of contact bounds
// the box's two pieces of that face only when they are simplified, and
// they are one face again.
TEST(PeerContactCells, EdgesCutAtTheContactAreWholeAgain) {
  struct Case {
    const char* name;
    PeerSolid first, second;
    PeerOperation operation;
    PeerSolid result;
  };
  const PeerSolid cube = PeerBox(0, 0, 0, 1, 1, 1), beside = PeerBox(1, 0.5, 0.5, 1, 1, 1);
  const Case cases[] = {
      {"partial face, first minus second", cube, beside, PeerOperation::Diff, cube},
      {"partial face, second minus first", cube, beside, PeerOperation::ReverseDiff, beside},
      {"full face, union", cube, PeerBox(1, 0, 0, 1, 1, 1), PeerOperation::Union, PeerBox(0, 0, 0, 2, 1, 1)},
      {"cylinder side on a face, box minus cylinder", PeerBox(0, 0, 0, 2, 2, 1), PeerCylinder(3, 1, 0, 1, 1),
       PeerOperation::Diff, PeerBox(0, 0, 0, 2, 2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int previous = ZYLGetSimplifySwitches().curves;
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, c.first);
    ZYLBody* second = BuildPeerBody(factory, c.second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, c.operation, first, second); }), 0u);
    EXPECT_EQ(ZYLGetSimplifySwitches().curves, previous);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result), (PeerCounts{6, 12, 8}));
    ZYLListPtrZYLCell vertices;
    result->GetAllCells(vertices, 0);
    for (int32_t v = 1; v <= vertices.Size(); ++v) {
      auto* vertex = dynamic_cast<ZYLCXVertex*>(vertices[v]->GetImpl());
      ASSERT_NE(vertex, nullptr);
      const ZYLMathPoint p = vertex->GetPoint()->GetMathPoint();
      const ZYLMathPoint& o = c.result.origin;
      const double offsets[3] = {p.GetX() - o.GetX(), p.GetY() - o.GetY(), p.GetZ() - o.GetZ()};
      const double sizes[3] = {c.result.a, c.result.b, c.result.c};
      for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(std::abs(offsets[k]) < 1e-9 || std::abs(offsets[k] - sizes[k]) < 1e-9)
            << "vertex " << v << " coordinate " << k << " at " << offsets[k];
    }
  }
}

// A boolean that stops on an error leaves no pooled object behind: the
// cylinders touching along their sides stop while a confused loop drops
// the limit edges it keeps out (a point solution their destruction
// cannot make), and the dropped edge, out of the loop already, goes all
// the same with its ends and their twin data. The box and the cylinder
// on its bottom face, which stopped in the cut of a flattened face, and
// the box minus the cylinder standing on it, which stopped in the
// simplification of a composite volume of its result, run to their end.
// The coaxial cylinders of one radius, which stopped in the cut of a side
// face of one operand's smart form after the duplication of the forms had
// handed the confused faces to cells that no operand nor the result holds
// yet (the compatible test frees the cuttings of its forms on the way
// out), now run to their end.
// Each operation is measured once its factory is gone.
TEST(PeerFailedBoolean, LeavesNoPooledObject) {
  for (const std::string_view name :
       {"cylinder cylinder touching sides", "box cylinder coincident faces", "box cylinder touching cap on face",
        "cylinder cylinder coaxial one radius"}) {
    const PeerRow* row = nullptr;
    for (const PeerRow& candidate : kPeerRows)
      if (name == candidate.name) row = &candidate;
    ASSERT_NE(row, nullptr) << name;
    for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
      SCOPED_TRACE(std::string(name) + ", " + kPeerOperationNames[o]);
      const PoolCounts pools = PoolLiveCounts();
      uint32_t raised = 0;
      {
        ZYLGeoFactoryKRN factory;
        ZYLBody* first = BuildPeerBody(factory, row->first);
        ZYLBody* second = BuildPeerBody(factory, row->second);
        ZYLTopologicalOperator op(&factory, nullptr, nullptr);
        raised = RaisedId([&] { PeerRunOurs(op, kPeerOperations[o], first, second); });
      }
      EXPECT_EQ(PoolsChangedSince(pools), "") << "raised 0x" << std::hex << raised;
    }
  }
}

// A cap wholly on the other's cap, whatever each operation answers: the cut
// of the confused caps frees the bars its loops' confusion-limit edges stand
// in (such an edge reaches its concrete edge through its limit); no edge of
// either operand is left naming a bar, no bar's edge array stays in the
// pools, and the pool listener finds nothing else left alive.
TEST(PeerFailedBoolean, ACutOfConfusedCapsFreesItsBars) {
  const PeerSolid lower = PeerCylinder(0, 0, 0, 1, 1), upper = PeerCylinder(0, 0, 1, 1, 1);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    const PoolCounts pools = PoolLiveCounts();
    {
      ZYLGeoFactoryKRN factory;
      ZYLBody* first = BuildPeerBody(factory, lower);
      ZYLBody* second = BuildPeerBody(factory, upper);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      RaisedId([&] { PeerRunOurs(op, kPeerOperations[o], first, second); });
      for (ZYLBody* body : {first, second}) {
        ZYLListPtrZYLCell edges;
        body->GetAllCells(edges, 1);
        for (int i = 1; i <= edges.Size(); ++i)
          EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl())->GetGraphObject(), nullptr);
      }
    }
    EXPECT_EQ(PoolsChangedSince(pools).find("ZYLSubdArrayEdgeP"), std::string::npos) << PoolsChangedSince(pools);
  }
}

// A session on a cylinder of radius 1 and height 1: its body made active,
// and the first loop of each of its faces (null where one is missing).
struct PeerCylinderSession {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  ZYLBody* body = nullptr;
  std::vector<ZYLCXEdgeDomain*> loops;

  PeerCylinderSession() {
    body = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 1, 1));
    run.Get().SetActiveBody(dynamic_cast<ZYLCXBody*>(body->GetImpl()));
    run.Get().SetSubdSession(ZYLSubdTrue);
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (int32_t f = 1; f <= faces.Size(); ++f) {
      auto* face = dynamic_cast<ZYLCXFace*>(faces[f]->GetImpl());
      ZYLSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
      ZYLCXEdgeDomain* loop = subd ? subd->GetDomains()[0]->CastToLoop() : nullptr;
      if (loop) loops.push_back(loop);
    }
  }
};

// Isolates and deletes the intersection vertices lying on end, each with
// its twin.
void PeerDropContents(ZYLSubdBoundingVertex* end) {
  while (end->GetIsoDimContentsCount() > 0) {
    auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*end->GetIsoDimContents())[0]);
    ZYLSubdIntersectionVertex* twin = iv->GetInter();
    iv->Isolate();
    delete iv;
    if (twin) {
      twin->Isolate();
      delete twin;
    }
  }
}

// A cylinder's cap is bounded by one use of its circle, closed on itself
// at the circle's closing vertex. The coincident copy of that loop keeps
// two limit vertices of the closing vertex's concrete vertex, each on its
// own end of the use, so that a cut of the copy leaves its last piece
// ending on the use's end (caps touching in part, whose overlap runs over
// the closing vertex, used to read that end at the start and stopped on
// tables of 3 and 5 intervals). Destroyed and deleted, the copy leaves
// nothing alive.
TEST(PeerClosedCap, CopyOfTheCapLoopKeepsALimitOnEachEnd) {
  const PoolCounts pools = PoolLiveCounts();
  {
    PeerCylinderSession session;
    ASSERT_EQ(session.loops.size(), 3u);
    int32_t caps = 0;
    for (ZYLCXEdgeDomain* loop : session.loops) {
      if (loop->GetNbRingUses() != 1) continue;
      ++caps;
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      for (const ZYLSubdBoolean orientation : {ZYLSubdTrue, ZYLSubdFalse}) {
        SCOPED_TRACE(orientation == ZYLSubdTrue ? "same orientation" : "opposite orientation");
        ZYLSubdConfusedLoop* copy = nullptr;
        ASSERT_EQ(RaisedId([&] { copy = loop->Duplicate(orientation); }), 0u);
        const std::vector<ZYLSubdConfusionLimitEdge*> edges = copy->RetrieveLimitEdges();
        ASSERT_EQ(edges.size(), 1u);
        ZYLSubdIntersectionEdge* limit = edges[0]->GetLimit();
        ZYLSubdEdge* confused = limit ? limit->GetConfusedEdge() : nullptr;
        ASSERT_NE(confused, nullptr);
        auto* startLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(confused->GetStart());
        auto* endLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(confused->GetEnd());
        ASSERT_TRUE(startLimit && endLimit);
        ZYLSubdIntersectionVertex* start = startLimit->GetLimit();
        ZYLSubdIntersectionVertex* end = endLimit->GetLimit();
        ASSERT_TRUE(start && end);
        EXPECT_NE(start, end);
        EXPECT_NE(start->GetClass(), nullptr);
        EXPECT_EQ(start->GetClass(), end->GetClass());
        EXPECT_EQ(start->GetClass(), use->GetStart()->GetClass());
        EXPECT_EQ(start->GetContainer(), use->GetStart());
        EXPECT_EQ(end->GetContainer(), use->GetEnd());
        EXPECT_EQ(RaisedId([&] { copy->SubdCheck(); }), 0u);
        EXPECT_EQ(RaisedId([&] { copy->Destroy(nullptr); }), 0u);
        delete copy;
      }
    }
    EXPECT_EQ(caps, 2);
  }
  EXPECT_EQ(PoolsChangedSince(pools), "");
}

// The end of a cap's use meets the start of the same use. A crossing found
// at that point from both ends keeps a vertex on each end: the one on the
// start limits what starts on the use, the one on the end what ends on it.
// The corner's pass must not fold the start's vertex into the end's, which
// turned the piece starting on the use into one running backwards.
TEST(PeerClosedCap, CornerOfTheCapUseKeepsAVertexOnEachEnd) {
  const PoolCounts pools = PoolLiveCounts();
  {
    PeerCylinderSession session;
    ASSERT_EQ(session.loops.size(), 3u);
    // The twins lie on a corner of the side's loop, one on each of its two
    // vertices: so they are one crossing.
    std::vector<ZYLCXEdgeDomain*> loops;
    ZYLSubdBoundingVertex* corner[2] = {};
    for (ZYLCXEdgeDomain* loop : session.loops) {
      if (loop->GetNbRingUses() == 1) {
        loops.push_back(loop);
        continue;
      }
      ZYLSubdBoundingVertex* start = nullptr;
      loop->GetFirstEdge()->RetrieveLimitsVsEdgeDomain(&start, &corner[0]);
      corner[1] = corner[0] ? corner[0]->GetAdjacentVertexInEdgeDomain() : nullptr;
    }
    ASSERT_TRUE(corner[0] && corner[1]);
    int32_t caps = 0;
    for (ZYLCXEdgeDomain* loop : loops) {
      ++caps;
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      ZYLSubdBoundingVertex* first = nullptr;
      ZYLSubdBoundingVertex* second = nullptr;
      use->RetrieveLimitsVsEdgeDomain(&first, &second);
      ASSERT_TRUE(first && second);
      ASSERT_NE(first, second);
      ASSERT_EQ(second->GetAdjacentVertexInEdgeDomain(), first);
      // One vertex on each end, each with a twin at the same point.
      std::vector<ZYLSubdIntersectionVertex*> hung;
      for (ZYLSubdBoundingVertex* end : {first, second}) {
        auto* iv = new ZYLSubdIntersectionVertex(end->GetSupportPoint());
        ZYLSubdBoundingVertex* other = corner[hung.size()];
        auto* twin = new ZYLSubdIntersectionVertex(other->GetSupportPoint());
        other->LinkIsoDimContent(twin);
        end->LinkIsoDimContent(iv);
        iv->SetStatus(ZYLSubdIntersectionZero);
        iv->SetInter(twin);
        twin->SetInter(iv);
        hung.push_back(iv);
      }
      ASSERT_EQ(hung[1]->GetInter()->IsConfused(hung[0]->GetInter()), ZYLSubdTrue);
      EXPECT_EQ(RaisedId([&] { use->EliminateIntersectionRedondancy2x2(); }), 0u);
      EXPECT_EQ(first->GetIsoDimContentsCount(), 1);
      EXPECT_EQ(second->GetIsoDimContentsCount(), 1);
      for (ZYLSubdBoundingVertex* end : {first, second}) PeerDropContents(end);
    }
    EXPECT_EQ(caps, 2);
  }
  EXPECT_EQ(PoolsChangedSince(pools), "");
}

// The start of a cap's use has the use's end for adjacent vertex, and the
// end the start: the cuttings of the use take each end's contents once.
// Taken twice, a cutting absorbed by another was deleted once and left in
// the list, which then read it after its release.
TEST(PeerClosedCap, CuttingsOfTheCapUseTakeEachEndOnce) {
  const PoolCounts pools = PoolLiveCounts();
  {
    PeerCylinderSession session;
    int32_t caps = 0;
    for (ZYLCXEdgeDomain* loop : session.loops) {
      if (loop->GetNbRingUses() != 1) continue;
      ++caps;
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      ZYLSubdBoundingVertex* ends[2] = {use->GetStart(), use->GetEnd()};
      ASSERT_TRUE(ends[0] && ends[1]);
      ASSERT_EQ(ends[0]->GetAdjacentVertex(), ends[1]);
      ASSERT_EQ(ends[1]->GetAdjacentVertex(), ends[0]);
      for (ZYLSubdBoundingVertex* end : ends)
        end->LinkIsoDimContent(new ZYLSubdIntersectionVertex(end->GetSupportPoint()));
      ZYLSubdArrayIntersectionVertexP free(5);
      ZYLSubdArrayIntersectionVertexP bound(5);
      EXPECT_EQ(RaisedId([&] { use->RetrieveCuttings(nullptr, &free, &bound, nullptr); }), 0u);
      EXPECT_EQ(free.GetCount() + bound.GetCount(), 2);
      for (ZYLSubdBoundingVertex* end : ends)
        EXPECT_GE(free.Find(dynamic_cast<ZYLSubdIntersectionVertex*>((*end->GetIsoDimContents())[0])), 0);
      for (ZYLSubdBoundingVertex* end : ends) PeerDropContents(end);
    }
    EXPECT_EQ(caps, 2);
  }
  EXPECT_EQ(PoolsChangedSince(pools), "");
}

// Both caps' circles confused whole: on each cap's use a confused edge
// runs from a vertex on the start (its confusion forward) around to a
// vertex on the end (its confusion backward), the twins on the other cap's
// use. The side behind the start's vertex is that same edge, reached
// through the corner: no confusion starts there (the slot is decided
// empty on both operands) and nothing is searched, where the search found
// the end's vertex and the twin's repetition and stopped. A vertex left on
// the wrong end by a confusion followed through the corner goes back to
// the end its confusion leaves from.
TEST(PeerClosedCap, WholeConfusionOfTheCapUseStartsNothingBehindItsStart) {
  const PoolCounts pools = PoolLiveCounts();
  {
    PeerCylinderSession session;
    std::vector<ZYLSubdBoundingEdge*> uses;
    for (ZYLCXEdgeDomain* loop : session.loops)
      if (loop->GetNbRingUses() == 1) uses.push_back(loop->GetFirstEdge());
    ASSERT_EQ(uses.size(), 2u);
    ZYLSubdConfusionLimitVertex* const unset = session.run.Get().GetUnsetCLV();
    ASSERT_NE(unset, nullptr);
    for (const bool movedOntoTheEnd : {false, true}) {
      SCOPED_TRACE(movedOntoTheEnd ? "start's vertex moved onto the end" : "start's vertex on the start");
      // starts[k], ends[k]: the vertices on the start and the end of use k.
      ZYLSubdIntersectionVertex* starts[2] = {};
      ZYLSubdIntersectionVertex* ends[2] = {};
      for (size_t k = 0; k < 2; ++k) {
        ZYLSubdBoundingVertex* const start = uses[k]->GetStart();
        ZYLSubdBoundingVertex* const end = uses[k]->GetEnd();
        starts[k] = new ZYLSubdIntersectionVertex(start->GetSupportPoint());
        ends[k] = new ZYLSubdIntersectionVertex(end->GetSupportPoint());
        (movedOntoTheEnd ? end : start)->LinkIsoDimContent(starts[k]);
        end->LinkIsoDimContent(ends[k]);
        for (ZYLSubdIntersectionVertex* iv : {starts[k], ends[k]}) {
          iv->SetStatus(ZYLSubdIntersectionZero);
          iv->SetClass(start->GetClass());
          for (const ZYLSubdConfusionLimitType type : {ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusPlus})
            iv->SetConfusionLimitVertexFromType(type, nullptr);
        }
      }
      for (size_t k = 0; k < 2; ++k) {
        starts[k]->SetInter(starts[1 - k]);
        ends[k]->SetInter(ends[1 - k]);
      }
      auto* mine = new ZYLSubdConfusedEdge();
      auto* its = new ZYLSubdConfusedEdge();
      mine->SetTopologicalFeatures(starts[0], ends[0], ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus,
                                   ZYLSubdTrue, ZYLSubdTrue);
      its->SetTopologicalFeatures(starts[1], ends[1], ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus,
                                  ZYLSubdTrue, ZYLSubdTrue);
      mine->LinkConfusedEdge(its, ZYLSubdTrue);
      for (size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(starts[k]->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus), unset);
        ends[k]->SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, nullptr);
      }
      ZYLSubdArrayIntersectionVertexP found(10);
      if (!movedOntoTheEnd) {
        ZYLSubdBoolean out = ZYLSubdUnset;
        ZYLSubdIntersectionVertex* started = nullptr;
        EXPECT_EQ(RaisedId([&] { started = starts[0]->InitializeConfusion(ZYLSubdFalse, ZYLSubdFalse, &found, out); }),
                  0u);
        EXPECT_EQ(started, nullptr);
        EXPECT_EQ(out, ZYLSubdTrue);
      }
      EXPECT_EQ(RaisedId([&] { starts[0]->EliminateConfusionRedondancy2x2(&found); }), 0u);
      EXPECT_EQ(found.GetCount(), 0);
      for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(starts[k]->GetContainer(), uses[k]->GetStart());
        EXPECT_EQ(ends[k]->GetContainer(), uses[k]->GetEnd());
        EXPECT_EQ(starts[k]->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus), nullptr);
        EXPECT_NE(starts[k]->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
        EXPECT_NE(ends[k]->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus), nullptr);
      }
      mine->Destroy(nullptr);  // its partner with it
      delete mine;
      for (ZYLSubdIntersectionVertex* iv : {starts[0], starts[1], ends[0], ends[1]}) {
        iv->Isolate();
        delete iv;
      }
    }
  }
  EXPECT_EQ(PoolsChangedSince(pools), "");
}

// The rows each instantiation below runs, by name: those that match the
// peer throughout, then those where we differ by a rule of our own
// (kPeerOwnResults), grouped by that rule (an emptied group stays, left
// out of the instantiations).
// Every row of kPeerRows stands in one group.
const std::vector<std::vector<std::string_view>> kPeerGroups = {
    {"box box disjoint", "box cylinder disjoint", "box sphere disjoint", "cylinder cylinder disjoint",
     "cylinder sphere disjoint", "sphere sphere disjoint", "box box overlapping", "box box inside",
     "box cylinder inside", "box sphere inside", "cylinder cylinder inside", "cylinder sphere inside",
     "sphere sphere inside", "box box coincident faces", "box box touching partial face",
     "box box touching full face", "box cylinder overlapping", "box sphere overlapping",
     "cylinder sphere overlapping", "box cylinder coincident faces", "cylinder cylinder overlapping",
     "box cylinder touching cap on face", "cylinder cylinder touching partial cap", "sphere sphere equal",
     "box box sharing four planes"},
    {},
    {"box sphere tangent to face", "cylinder sphere tangent to cap", "sphere sphere touching"},
    {},
    {},
    {},
    {"sphere sphere overlapping"},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {"box cylinder touching side on face", "cylinder cylinder touching sides"},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {"cylinder cylinder touching full cap", "cylinder cylinder coaxial one radius"},
    {},
};

// The rows of group g.
std::vector<PeerRow> PeerGroup(size_t g) {
  std::vector<PeerRow> rows;
  for (const std::string_view name : kPeerGroups[g])
    for (const PeerRow& row : kPeerRows)
      if (name == row.name) rows.push_back(row);
  return rows;
}

TEST(PeerTableGroups, EveryRowStandsInOneGroup) {
  for (const PeerRow& row : kPeerRows) {
    int32_t groups = 0;
    for (const std::vector<std::string_view>& group : kPeerGroups)
      for (const std::string_view name : group) groups += name == row.name ? 1 : 0;
    EXPECT_EQ(groups, 1) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerTable, ::testing::ValuesIn(PeerGroup(0)), PeerRowName);
// Other cells than Open CASCADE's: a point contact (a sphere's pole on a plane, touching spheres)
// gives one vertex less than its results, which keep a vertex at the point of contact; the booleans
// drop point solutions, only an intersection body keeps them.
INSTANTIATE_TEST_SUITE_P(PointContactDropped, PeerTable, ::testing::ValuesIn(PeerGroup(2)), PeerRowName);
// The union and the first difference match. Open CASCADE's common of two overlapping
// spheres and its second difference are no reference: 2/1/2 and 2/1/3 cells of characteristics 3
// and 4, each enclosing the whole sphere's volume (PeerExactVolumes checks ours against the exact
// lens instead). Our cap of the first sphere is one face across its seam, but the circle of the cut
// stays in two edges at the seam's vertices (2/2/2 and 2/3/4 cells where one closed edge would give
// 2/1/1 and 2/2/3): each half lies on a curve of its own, p-nurbs over its half of the circle
// only, so that neither half can be put on the other's curve as the arcs of two overlapping
// cylinders are; one edge needs one curve over the whole circle, made of both halves.
INSTANTIATE_TEST_SUITE_P(InvalidPeerCommon, PeerTable, ::testing::ValuesIn(PeerGroup(6)), PeerRowName);

// The union, the intersection and the first difference match. The second difference keeps
// the line of contact that splits the cylinder's side in two halves (4/6/4 cells where the peer has
// 3/3/2; for two cylinders touching along their sides, the first one's seam is that line): both
// halves lie between the line and the seam, cover the whole period together, and the closed-geometry
// check drops one of them (ZYLSimplifyPass.cpp SurfaceClassMayMerge): a class of faces spanning a
// closed surface's whole period loses its face of lowest U and, left with one face, is not merged.
// That is the simplification's rule, not a step missing; Open CASCADE keeps one face whose loop
// uses the seam twice.
INSTANTIATE_TEST_SUITE_P(HalvesCoverThePeriod, PeerTable, ::testing::ValuesIn(PeerGroup(17)), PeerRowName);
// A cap wholly on the other's cap: the intersection and both
// differences match. The union counts 4 faces, 5 edges and 3 vertices where
// the peer has 3/3/2: the two side faces stay apart, with the contact circle
// between them and a seam each. Each covers the whole period of the
// cylinder, so the closed-geometry check gives their class up by the
// simplification's rule (ZYLSimplifyPass.cpp SurfaceClassMayMerge, as in
// HalvesCoverThePeriod).
// Coaxial sides of one radius: the intersection and both differences
// match; the union, closed, valid and of the peer's volume, counts 5
// faces, 7 edges and 4 vertices where the peer has 3/3/2: its side stays
// in three bands (below, across and above the other operand), each
// covering the whole period, so the same check gives their class up. A
// merge would also have to keep each band's seam edge, which bounds its
// face twice, out of the separators (MergeClass takes an edge met twice
// for an inner one).
INSTANTIATE_TEST_SUITE_P(UnionKeepsTheContactCircle, PeerTable, ::testing::ValuesIn(PeerGroup(27)),
                         PeerRowName);

// Where a sphere is cut by a plane or by another sphere, the cut's curve
// comes from the general intersection as p-nurbs: our results enclose
// the exact volumes within 1e-6, closed and valid, the lens of two
// spheres included, for which Open CASCADE's common answers no reference.
TEST(PeerExactVolumes, CutsOfSpheresEncloseTheExactVolumes) {
  // Spheres of radii 1.5 and 0.5 whose centres lie sqrt(1.5) apart: the
  // lens is pi (R + r - d)^2 (d^2 + 2 d (R + r) - 3 (R - r)^2) / (12 d).
  const struct {
    PeerSolid first, second;
    double lens;
  } kPoleCut = {PeerSphere(2, 0.5, 0.5, 1.5), PeerSphere(1, 1, 0, 0.5), [] {
                  const double d = std::sqrt(1.5), R = 1.5, r = 0.5;
                  return ZYLPI * (R + r - d) * (R + r - d) * (d * d + 2 * d * (R + r) - 3 * (R - r) * (R - r)) /
                         (12 * d);
                }()};
  struct Case {
    const char* name;
    PeerSolid first, second;
    PeerOperation operation;
    double volume;
  };
  const Case cases[] = {
      {"box and sphere: lower half", PeerBox(0, 0, 0, 2, 2, 1), PeerSphere(1, 1, 1, 0.5), PeerOperation::Inter,
       ZYLPI / 12},
      {"box and sphere: upper half", PeerBox(0, 0, 0, 2, 2, 1), PeerSphere(1, 1, 1, 0.5),
       PeerOperation::ReverseDiff, ZYLPI / 12},
      {"two spheres: lens", PeerSphere(0, 0, 0, 1), PeerSphere(1, 0, 0, 1), PeerOperation::Inter, 5 * ZYLPI / 12},
      {"two spheres: second minus lens", PeerSphere(0, 0, 0, 1), PeerSphere(1, 0, 0, 1), PeerOperation::ReverseDiff,
       11 * ZYLPI / 12},
      // The circle of these two passes through the small sphere's south
      // pole (1, 1, -0.5): Open CASCADE's p-curve on it strays to the other
      // hemisphere and to any longitude near the pole (the general
      // intersection raised NotSupported), and Open CASCADE's own booleans
      // take the small sphere for one inside the other.
      {"small sphere through its pole: lens", kPoleCut.first, kPoleCut.second, PeerOperation::Inter, kPoleCut.lens},
      {"small sphere through its pole: first minus lens", kPoleCut.first, kPoleCut.second, PeerOperation::Diff,
       4 * ZYLPI * 1.5 * 1.5 * 1.5 / 3 - kPoleCut.lens},
      {"small sphere through its pole: second minus lens", kPoleCut.first, kPoleCut.second,
       PeerOperation::ReverseDiff, 4 * ZYLPI * 0.5 * 0.5 * 0.5 / 3 - kPoleCut.lens},
      {"sphere touching a box face from inside at its seam", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(3.5, 1, 1, 0.5),
       PeerOperation::Inter, ZYLPI / 6},
      {"small sphere through its pole: union", kPoleCut.first, kPoleCut.second, PeerOperation::Union,
       4 * ZYLPI * (1.5 * 1.5 * 1.5 + 0.5 * 0.5 * 0.5) / 3 - kPoleCut.lens},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, c.first);
    ZYLBody* second = BuildPeerBody(factory, c.second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, c.operation, first, second); }), 0u);
    ASSERT_NE(result, nullptr);
    ExpectPeerSolid(result, c.volume, true);
  }
}

// The parameter points at the two ends of each edge of face, loop by
// loop, in the loops' order.
std::vector<std::vector<std::pair<ZYLSurParam, ZYLSurParam>>> PeerSeamLoopEnds(ZYLCXFace* face) {
  std::vector<std::vector<std::pair<ZYLSurParam, ZYLSurParam>>> loops;
  ZYLCell* faceItf = face->GetCellInterface();
  for (int d = 1; d <= faceItf->GetNbDomains(); ++d) {
    ZYLDomain* loop = faceItf->GetDomain(d);
    auto& ends = loops.emplace_back();
    for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
      short side = 1;
      auto* edge = dynamic_cast<ZYLCXEdge*>(loop->GetCell(k, &side)->GetImpl());
      ZYLCrvParam start, end;
      ZYLPCurve* pcurve = edge ? edge->GetGeometryOnFace(face, side, nullptr, &start, &end) : nullptr;
      if (!pcurve) continue;
      ZYLSurParam a, b;
      pcurve->EvalParam(start, a);
      pcurve->EvalParam(end, b);
      ends.emplace_back(a, b);
    }
  }
  return loops;
}

// Two overlapping cylinders: the second holds the first one's seam, so the
// part of the first's side inside the second is cut in two at the seam.
// The simplification joins the two parts across it (together they cover
// a third of the period): the common and the second difference have one
// face on each side, and every loop runs on in the parameter plane from
// edge to edge, without a jump of a period.
TEST(PeerSeamJoin, TwoPartsOfASideAcrossItsSeamBecomeOneFace) {
  const PeerSolid first = PeerCylinder(0, 0, 0, 1, 2), second = PeerCylinder(1, 0, 0.5, 1, 2);
  for (const PeerOperation operation : {PeerOperation::Inter, PeerOperation::ReverseDiff}) {
    SCOPED_TRACE(static_cast<int>(operation));
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, first);
    ZYLBody* ours2 = BuildPeerBody(factory, second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, operation, ours1, ours2); }), 0u);
    ASSERT_NE(result, nullptr);
    ZYLListPtrZYLCell faces;
    result->GetAllCells(faces, 2);
    int sides = 0;
    for (int32_t f = 1; f <= faces.Size(); ++f) {
      auto* face = dynamic_cast<ZYLCXFace*>(faces[f]->GetImpl());
      ASSERT_NE(face, nullptr);
      if (dynamic_cast<ZYLCylinder*>(face->GetSurface(nullptr))) ++sides;
      for (const auto& ends : PeerSeamLoopEnds(face))
        for (size_t k = 0; k < ends.size(); ++k) {
          const auto& [a, b] = ends[k];
          const auto& [c, e] = ends[(k + 1) % ends.size()];
          double gap = 1e9;
          for (const ZYLSurParam* p : {&a, &b})
            for (const ZYLSurParam* q : {&c, &e})
              gap = std::min(gap, std::hypot(p->GetParamU() - q->GetParamU(), p->GetParamV() - q->GetParamV()));
          EXPECT_LT(gap, 1e-6) << "face " << f << " edge " << k;
        }
    }
    EXPECT_EQ(sides, 2);
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

// The same cylinders: the first one's top and bottom arcs inside the
// second cross its seam, where the face pass carried the piece of each on
// the far side a period down with its face. The vertex pass puts that
// piece on the other piece's curve a period away and joins the two: the
// first cylinder's side is bounded by four edges, each arc one edge that
// runs through the seam (its middle there, a third of the circle long, not
// the two thirds of the complementary arc), and the cells are the peer's.
class PeerSeamEdgeJoin : public ::testing::Test {
 protected:
  // The upward links are checked as in the peer table.
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

TEST_F(PeerSeamEdgeJoin, BothPiecesOfAnArcCutAtTheSeamBecomeOneEdge) {
  const PeerSolid first = PeerCylinder(0, 0, 0, 1, 2), second = PeerCylinder(1, 0, 0.5, 1, 2);
  const std::pair<PeerOperation, PeerCounts> cases[] = {{PeerOperation::Inter, {4, 6, 4}},
                                                        {PeerOperation::ReverseDiff, {5, 9, 6}}};
  for (const auto& [caseOperation, counts] : cases) {
    const PeerOperation operation = caseOperation;
    SCOPED_TRACE(static_cast<int>(operation));
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, first);
    ZYLBody* ours2 = BuildPeerBody(factory, second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, operation, ours1, ours2); }), 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result), counts);
    ZYLListPtrZYLCell faces;
    result->GetAllCells(faces, 2);
    int32_t sides = 0;
    for (int32_t f = 1; f <= faces.Size(); ++f) {
      auto* face = dynamic_cast<ZYLCXFace*>(faces[f]->GetImpl());
      ASSERT_NE(face, nullptr);
      auto* cylinder = dynamic_cast<ZYLCylinder*>(face->GetSurface(nullptr));
      if (!cylinder || std::abs(cylinder->GetOrigin().GetX()) > 1e-9) continue;
      ++sides;
      ZYLListPtrZYLCell edges;
      faces[f]->GetAllCells(edges, 1);
      EXPECT_EQ(edges.Size(), 4);
      int32_t arcs = 0;
      for (int32_t e = 1; e <= edges.Size(); ++e) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(edges[e]->GetImpl());
        ASSERT_NE(edge, nullptr);
        const ZYLMathPoint a = edge->GetStartVertex()->GetPoint()->GetMathPoint();
        const ZYLMathPoint b = edge->GetEndVertex()->GetPoint()->GetMathPoint();
        if (std::abs(a.GetZ() - b.GetZ()) > 1e-9) continue;
        ++arcs;
        EXPECT_NEAR(edge->CalcLength(), 2 * ZYLPI / 3, 1e-6) << "edge " << e;
        ZYLCrvParam start, end;
        edge->GetVerticesParamsOnEdgeCurve(&start, &end);
        const ZYLMathPoint middle = edge->GetCurve(nullptr)->Eval(ZYLCrvParam(0.5 * (start.GetParam() + end.GetParam())));
        EXPECT_NEAR(middle.GetX(), 1, 1e-9) << "edge " << e;
        EXPECT_NEAR(middle.GetY(), 0, 1e-9) << "edge " << e;
      }
      EXPECT_EQ(arcs, 2);
    }
    EXPECT_EQ(sides, 1);
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

// A chain of boxes of size 2, box k at (1.5 k, 0.5 (k mod 2), 0), fused
// one after the other into the growing result: each union meets the
// result on coincident bottoms and tops and overlaps its last box.
TEST(PeerChainFuse, EachUnionOfTheChainMatchesOpenCascade) {
  constexpr int32_t kChainFuseBoxes = 6;
  ZYLGeoFactoryKRN factory;
  std::vector<PeerSolid> solids;
  for (int32_t k = 0; k < kChainFuseBoxes; ++k) solids.push_back(PeerBox(1.5 * k, 0.5 * (k % 2), 0, 2, 2, 2));
  ZYLBody* result = BuildPeerBody(factory, solids[0]);
  TopoDS_Shape expected = BuildPeerShape(solids[0]);
  for (int32_t k = 1; k < kChainFuseBoxes; ++k) {
    SCOPED_TRACE(k);
    ZYLBody* box = BuildPeerBody(factory, solids[static_cast<size_t>(k)]);
    expected = PeerBoolean(PeerOperation::Union, expected, BuildPeerShape(solids[static_cast<size_t>(k)]));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* next = nullptr;
    ASSERT_EQ(RaisedId([&] { next = op.Union(result, box); }), 0u);
    ASSERT_NE(next, nullptr);
    result = next;
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(expected));
    EXPECT_EQ(PeerBodyCharacteristics(result), PeerShapeCharacteristics(expected));
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    const double volume = PeerVolume(expected);
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
  }
}

}  // namespace

namespace {

// A plate crossed by a cylinder: cutting the plate's faces by the hole's
// loops exports the loops into the face's graph, and a loop that fails
// there (as the top's hole once did) leaves the connectors it
// listed to the graph alone. Whatever the difference answers, it runs on
// live objects only (the sanitizers and the pool listener watch) and
// leaves the operands as they were.
TEST(PeerPlateHole, AFailedLoopExportLeavesTheGraphItsConnectors) {
  const PeerSolid plate = PeerBox(0, 0, 0, 10, 10, 5), hole = PeerCylinder(5, 5, -1, 3, 7);
  const double plateVolume = PeerVolume(BuildPeerShape(plate));
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, plate);
  ZYLBody* second = BuildPeerBody(factory, hole);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  RaisedId([&] { op.Diff(first, second); });
  EXPECT_EQ(PeerCountBody(first), (PeerCounts{6, 12, 8}));
  EXPECT_EQ(PeerCountBody(second), (PeerCounts{3, 3, 2}));
  EXPECT_NEAR(PeerVolume(PeerShapeOfBody(first).shape), plateVolume, 1e-6 * plateVolume);
}

// A cylinder through a plate: its side's loop holds two whole circles,
// each closed on its vertex on the seam, and the seam's two uses. Neither
// circle flattens the side, and each use of the seam stands in a bar of
// its own, twinned with the other: each boolean runs and measures as the
// peer's (faces, volume, closed shells).
TEST(PeerPlateHole, AThroughHoleMeasuresAsThePeer) {
  const PeerSolid plate = PeerBox(0, 0, 0, 10, 10, 5), hole = PeerCylinder(5, 5, -1, 3, 7);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    const TopoDS_Shape expected = PeerBoolean(kPeerOperations[o], BuildPeerShape(plate), BuildPeerShape(hole));
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, plate);
    ZYLBody* second = BuildPeerBody(factory, hole);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, kPeerOperations[o], first, second); }), 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result).faces, PeerCountShape(expected).faces);
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    const double volume = PeerVolume(expected);
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
  }
}

}  // namespace


namespace {

// A cylinder through a box: the face intersection hands each circle out
// in two pieces, and the simplification makes each one closed edge on the
// vertex where the pieces close, as the peer has it, in all four booleans.
TEST(PeerClosedCut, EachCircleCutThroughACylinderIsOneClosedEdge) {
  const PeerSolid box = PeerBox(0, 0, 0, 4, 4, 1), cylinder = PeerCylinder(2, 2, -1, 1, 3);
  const TopoDS_Shape first = BuildPeerShape(box), second = BuildPeerShape(cylinder);
  for (size_t o = 0; o < std::size(kPeerOperations); ++o) {
    SCOPED_TRACE(kPeerOperationNames[o]);
    const TopoDS_Shape expected = PeerBoolean(kPeerOperations[o], first, second);
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, box);
    ZYLBody* ours2 = BuildPeerBody(factory, cylinder);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, kPeerOperations[o], ours1, ours2); }), 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(expected));
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    // The results that keep a cylinder's own cap circle (the union, the
    // cylinder minus the box) convert to shapes the peer's check refuses,
    // with the circles in one edge or in two alike; the others are checked.
    if (kPeerOperations[o] == PeerOperation::Inter || kPeerOperations[o] == PeerOperation::Diff) {
      EXPECT_TRUE(PeerValid(converted.shape));
    }
    const double volume = PeerVolume(expected);
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
  }
  // The box with a hole: its six faces and the hole's side; the hole's two
  // circles and its seam, each circle on one vertex.
  const PeerCounts holed{7, 15, 10};
  EXPECT_EQ(PeerCountShape(PeerBoolean(PeerOperation::Diff, first, second)), holed);
}

// A plate minus a grid of holes, the cylinders all in one body of one lump
// each, as the benchmark cuts them (there a hundred): sequential and with
// workers, the difference answers one closed shell per boundary of the
// peer's volume and the peer's cells: a face per hole side besides the
// plate's six, each hole's circles one closed edge.
TEST(PeerPlateHoles, APlateMinusAGridOfHolesMeasuresAsThePeer) {
  constexpr int32_t kGrid = 3;
  constexpr double kStep = 10;
  const PeerSolid plate = PeerBox(0, 0, 0, kGrid * kStep, kGrid * kStep, 5);
  std::vector<PeerSolid> holes;
  for (int32_t i = 0; i < kGrid; ++i)
    for (int32_t j = 0; j < kGrid; ++j) holes.push_back(PeerCylinder(kStep * (i + 0.5), kStep * (j + 0.5), -1, 3, 7));
  TopoDS_Shape expected = BuildPeerShape(plate);
  for (const PeerSolid& hole : holes) expected = PeerBoolean(PeerOperation::Diff, expected, BuildPeerShape(hole));
  const double volume = PeerVolume(expected);
  const int previous = ZYLTopBooleanOperator::GetMultiThreadMode();
  for (const int workers : {0, 4}) {
    SCOPED_TRACE(workers);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, plate);
    ZYLBody* second = factory.CreateBody();
    for (const PeerSolid& hole : holes) AddPeerSolid(factory, second, hole);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLTopBooleanOperator::SetMultiThreadMode(workers);
    ZYLBody* result = nullptr;
    const uint32_t raised = RaisedId([&] { result = op.Diff(first, second); });
    ZYLTopBooleanOperator::SetMultiThreadMode(previous);
    ASSERT_EQ(raised, 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(expected));
    for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
    const PeerConversion converted = PeerShapeOfBody(result);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
  }
}

}  // namespace

// The peer rows of the relimitation and the sewing: our operations beside
// Open CASCADE's on the same inputs. A box built in both kernels from one
// description is cut by a planar square skin across it (larger than the
// box, at a given height, facing up); each side keeps one half. Our
// RelimitBody (a skin tool splits the volumes) and SewSkin are compared
// with BRepAlgoAPI_Splitter's solid on the same side: kept volume within
// 1e-6 relative, the same distinct face, edge and vertex counts, a closed
// valid converted solid. The same two operations run with an open
// cylindrical patch (bent up or down) across the box in place of the
// square, each side keeping the solid on its side of the patch.
// RelimitSkin of the square by the box is compared with BRepAlgoAPI_Common
// (inside) and BRepAlgoAPI_Cut (outside) of the face and the box: the kept
// area within 1e-6 relative.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <ostream>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestPeerSolids.h"
#include "TestPlanarFaceFixture.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The skin: a square in the plane z = height over [low, low + size]^2.
struct PeerSkinSquare {
  double height;
  double low;
  double size;
};

struct PeerRelimitRow {
  const char* name;
  PeerSolid box;  // a cube: a, b and c equal
  PeerSkinSquare skin;
  int side;  // 1 keeps the half above the skin, -1 the one below
};

void PrintTo(const PeerRelimitRow& row, std::ostream* os) { *os << row.name << " side " << row.side; }

const PeerRelimitRow kPeerRelimitRows[] = {
    {"unit cube at half height", PeerBox(0, 0, 0, 1, 1, 1), {0.5, -0.5, 2}, 1},
    {"unit cube at half height", PeerBox(0, 0, 0, 1, 1, 1), {0.5, -0.5, 2}, -1},
    {"moved cube, skin low", PeerBox(-1, 2, 0.5, 2, 2, 2), {1.0, -3, 8}, 1},
    {"moved cube, skin low", PeerBox(-1, 2, 0.5, 2, 2, 2), {1.0, -3, 8}, -1},
};

// Our box of a row: the test cube (with p-curves, its shell run along its
// volume), or the peer support's body.
enum class PeerRelimitBuild : uint8_t { TestCube, PeerBody };

// The planar square of our kernel, one face in one open shell of a new
// skin body.
ZYLBody* PeerSkinBody(PlanarFaces& faces, const PeerSkinSquare& square) {
  ZYLFace* face = faces.Face(faces.Plane(ZYLMathPoint(square.low, square.low, square.height), ZYLMathVector(1, 0, 0),
                                         ZYLMathVector(0, 1, 0)),
                             {{1, {{0, 0}, {square.size, 0}, {square.size, square.size}, {0, square.size}}}});
  ZYLShell* shell = faces.bodyItf->CreateShell(1);
  dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
  faces.bodyItf->AddDomain(shell);
  return faces.bodyItf;
}

// The same square as an Open CASCADE face.
TopoDS_Face PeerSkinFace(const PeerSkinSquare& square) {
  return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, square.height), gp_Dir(0, 0, 1)), square.low,
                                 square.low + square.size, square.low, square.low + square.size)
      .Face();
}

// The solid of the splitter's result on the row's side of the skin: the
// side whose centre of mass lies where the skin's normal points for side
// 1, the other for -1.
TopoDS_Shape PeerSplitterSide(const TopoDS_Shape& box, const TopoDS_Shape& skin,
                              const std::function<bool(const ZYLMathPoint&)>& aboveSkin, int side) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(box);
  tools.Append(skin);
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  if (!splitter.IsDone()) return TopoDS_Shape();
  for (TopExp_Explorer solids(splitter.Shape(), TopAbs_SOLID); solids.More(); solids.Next()) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(solids.Current(), properties);
    const gp_Pnt centre = properties.CentreOfMass();
    if (aboveSkin(ZYLMathPoint(centre.X(), centre.Y(), centre.Z())) == (side == 1)) return solids.Current();
  }
  return TopoDS_Shape();
}

// The relimitation's and the sewing's comparison with the splitter, on a
// box and a skin given by the row of the test.
class PeerRelimitBase : public ::testing::Test {
 protected:
  virtual PeerRelimitBuild Build() const { return PeerRelimitBuild::TestCube; }
  ZYLBody* OurBox(const PeerSolid& box) {
    if (Build() == PeerRelimitBuild::PeerBody) return BuildPeerBody(factory, box);
    cubes.push_back(std::make_unique<Cube>(factory, box.origin, box.a, true));
    cubes.back()->shell->Invert();
    cubes.back()->shell->SetOriVsFederator(ZYLSubdTrue);
    return cubes.back()->bodyItf;
  }

  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  // Runs operation on our box and skin and compares the kept solid with
  // the splitter's on the same side of peerSkin.
  void CompareWithSplitter(const std::function<ZYLBody*(ZYLTopBooleanOperator&, ZYLBody*, ZYLBody*, int)>& operation,
                           const PeerSolid& solid, ZYLBody* skin, const TopoDS_Shape& peerSkin,
                           const std::function<bool(const ZYLMathPoint&)>& aboveSkin, int side) {
    ZYLBody* box = OurBox(solid);
    ZYLBody* result = nullptr;
    const char* errorClass = nullptr;
    const uint32_t raised = RaisedId([&] { result = operation(op, box, skin, side); }, &errorClass);
    ASSERT_EQ(raised, 0u) << std::hex << "0x" << raised << " " << (errorClass ? errorClass : "");
    ASSERT_NE(result, nullptr);
    const TopoDS_Shape peer = PeerSplitterSide(BuildPeerShape(solid), peerSkin, aboveSkin, side);
    ASSERT_FALSE(peer.IsNull());
    const PeerConversion ours = PeerShapeOfBody(result);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(peer);
    // The skin cuts the box: the side kept is a proper part of it.
    EXPECT_GT(expected, 0);
    EXPECT_LT(expected, 0.999 * PeerVolume(BuildPeerShape(solid)));
    EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * std::fabs(expected));
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(peer));
    EXPECT_TRUE(PeerValid(ours.shape));
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }

  ZYLSubdParametersScope run{nullptr};
  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
  std::vector<std::unique_ptr<Cube>> cubes;
  ZYLTopBooleanOperator op{&factory, nullptr, nullptr};

 private:
  int _previousCheck = 0;
};

// The operations the rows run against the splitter.
ZYLBody* PeerRelimitByTool(ZYLTopBooleanOperator& o, ZYLBody* box, ZYLBody* skin, int side) {
  return o.RelimitBody(skin, box, side);
}
// Sewing side 1 toggles the out volume (below the skin), so it keeps the
// half above, as the row's side 1 does.
ZYLBody* PeerSewSkinOn(ZYLTopBooleanOperator& o, ZYLBody* box, ZYLBody* skin, int side) {
  return o.SewSkin(box, skin, side);
}

class PeerRelimit : public PeerRelimitBase, public ::testing::WithParamInterface<PeerRelimitRow> {
 protected:
  void CompareWithSplitter(const std::function<ZYLBody*(ZYLTopBooleanOperator&, ZYLBody*, ZYLBody*, int)>& operation) {
    const PeerRelimitRow& row = GetParam();
    const double height = row.skin.height;
    PeerRelimitBase::CompareWithSplitter(
        operation, row.box, PeerSkinBody(faces, row.skin), PeerSkinFace(row.skin),
        [height](const ZYLMathPoint& point) { return point.GetZ() > height; }, row.side);
  }
};

}  // namespace

TEST_P(PeerRelimit, RelimitBodyBySkinAgainstSplitter) { CompareWithSplitter(PeerRelimitByTool); }

// RelimitSkin of the square by the box: inside against the common of face
// and box, outside against the face minus the box.
TEST_P(PeerRelimit, RelimitSkinAgainstCommonAndCut) {
  const PeerRelimitRow& row = GetParam();
  ZYLBody* box = OurBox(row.box);
  ZYLBody* skin = PeerSkinBody(faces, row.skin);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.RelimitSkin(box, skin, row.side); }), 0u);
  ASSERT_NE(result, nullptr);
  const TopoDS_Shape peerBox = BuildPeerShape(row.box);
  const TopoDS_Face peerSkin = PeerSkinFace(row.skin);
  const TopoDS_Shape peer = row.side == 1 ? BRepAlgoAPI_Common(peerSkin, peerBox).Shape()
                                          : BRepAlgoAPI_Cut(peerSkin, peerBox).Shape();
  const double expected = PeerArea(peer);
  EXPECT_NEAR(SubdSkinArea(result), expected, 1e-6 * expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerRelimit, ::testing::ValuesIn(kPeerRelimitRows));

// The same rows on the peer support's box (its merged edge curves).
class PeerRelimitOnPeerBox : public PeerRelimit {
 protected:
  PeerRelimitBuild Build() const override { return PeerRelimitBuild::PeerBody; }
};

TEST_P(PeerRelimitOnPeerBox, RelimitBodyBySkinAgainstSplitter) { CompareWithSplitter(PeerRelimitByTool); }

INSTANTIATE_TEST_SUITE_P(Rows, PeerRelimitOnPeerBox, ::testing::ValuesIn(kPeerRelimitRows));

// The sewing rows: the part of the skin outside the box is dropped and the
// part inside cuts it.
class PeerSewSkin : public PeerRelimit {};

TEST_P(PeerSewSkin, SewSkinAgainstSplitter) { CompareWithSplitter(PeerSewSkinOn); }

INSTANTIATE_TEST_SUITE_P(Rows, PeerSewSkin, ::testing::ValuesIn(kPeerRelimitRows));

// --- the cylindrical patch across a box

namespace {

struct PeerPatchRow {
  const char* name;
  PeerSolid box;  // a cube: a, b and c equal
  PeerPatch patch;
  int side;  // 1 keeps the solid on the side of the patch's normal (away from its axis), -1 the other
};

void PrintTo(const PeerPatchRow& row, std::ostream* os) { *os << row.name << " side " << row.side; }

// Bent up: the axis along -y under the unit cube, radius 2, the patch over
// the top of the circle (x in [-0.63, 1.63]) through the cube at heights
// 0.44 to 0.5. Bent down: the axis along y over the cube, radius 1.5, the
// patch under the circle, through the cube at heights 0.7 to 0.79.
const PeerPatch kPeerPatchUp{ZYLMathPoint(0.5, 2, -1.5), ZYLMathVector(0, -1, 0), ZYLMathVector(1, 0, 0), 2,
                             ZYLPI / 2 - 0.6, ZYLPI / 2 + 0.6, 0, 3};
const PeerPatch kPeerPatchDown{ZYLMathPoint(0.5, -1, 2.2), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0), 1.5,
                               ZYLPI / 2 - 0.8, ZYLPI / 2 + 0.8, 0, 3};

const PeerPatchRow kPeerPatchRows[] = {
    {"patch bent up", PeerBox(0, 0, 0, 1, 1, 1), kPeerPatchUp, 1},
    {"patch bent up", PeerBox(0, 0, 0, 1, 1, 1), kPeerPatchUp, -1},
    {"patch bent down", PeerBox(0, 0, 0, 1, 1, 1), kPeerPatchDown, 1},
    {"patch bent down", PeerBox(0, 0, 0, 1, 1, 1), kPeerPatchDown, -1},
};

class PeerRelimitPatch : public PeerRelimitBase, public ::testing::WithParamInterface<PeerPatchRow> {
 protected:
  void CompareWithSplitter(const std::function<ZYLBody*(ZYLTopBooleanOperator&, ZYLBody*, ZYLBody*, int)>& operation) {
    const PeerPatchRow& row = GetParam();
    const PeerPatch& patch = row.patch;
    PeerRelimitBase::CompareWithSplitter(
        operation, row.box, BuildPeerPatchBody(factory, patch), BuildPeerPatchFace(patch),
        [&patch](const ZYLMathPoint& point) { return PeerPatchOutside(patch, point); }, row.side);
  }
};

}  // namespace

TEST_P(PeerRelimitPatch, RelimitBodyBySkinAgainstSplitter) { CompareWithSplitter(PeerRelimitByTool); }
TEST_P(PeerRelimitPatch, SewSkinAgainstSplitter) { CompareWithSplitter(PeerSewSkinOn); }

INSTANTIATE_TEST_SUITE_P(Rows, PeerRelimitPatch, ::testing::ValuesIn(kPeerPatchRows));

namespace {

// A box with holes (our differences) and the square skin at a height, for
// the sewing of each side against the splitter.
struct PeerHoledRow {
  const char* name;
  std::vector<PeerSolid> holes;
  double height;
};

// Our sewing of the row's skin into the holed box, keeping side, against
// the splitter's solid on that side: volume, validity, and the counts with
// fewer faces, edges and vertices where given.
void ExpectHoledSewAsSplitter(ZYLGeoFactoryKRN& factory, const PeerHoledRow& row, int side,
                              const PeerCounts& fewer = {}, ZYLKRNJournalList* journal = nullptr) {
  SCOPED_TRACE(std::string(row.name) + " side " + std::to_string(side));
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 20);
  ZYLBody* holed = BuildPeerBody(factory, box);
  TopoDS_Shape peerHoled = BuildPeerShape(box);
  for (const PeerSolid& hole : row.holes) {
    ZYLTopologicalOperator diff(&factory, nullptr, nullptr);
    holed = diff.Diff(holed, BuildPeerBody(factory, hole));
    ASSERT_NE(holed, nullptr);
    peerHoled = PeerBoolean(PeerOperation::Diff, peerHoled, BuildPeerShape(hole));
  }
  const PeerSkinSquare square{row.height, -5, 20};
  // A skin of a face container of its own: one sewn before is frozen.
  PlanarFaces skinFaces{factory};
  ZYLTopBooleanOperator sew{&factory, journal, nullptr};
  ZYLBody* result = nullptr;
  const char* errorClass = nullptr;
  const uint32_t raised =
      RaisedId([&] { result = sew.SewSkin(holed, PeerSkinBody(skinFaces, square), side); }, &errorClass);
  ASSERT_EQ(raised, 0u) << std::hex << "0x" << raised << " " << (errorClass ? errorClass : "");
  ASSERT_NE(result, nullptr);
  const double height = row.height;
  const TopoDS_Shape peer = PeerSplitterSide(
      peerHoled, PeerSkinFace(square), [height](const ZYLMathPoint& p) { return p.GetZ() > height; }, side);
  ASSERT_FALSE(peer.IsNull());
  const PeerConversion ours = PeerShapeOfBody(result);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double expected = PeerVolume(peer);
  EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
  const PeerCounts theirs = PeerCountShape(peer);
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{theirs.faces - fewer.faces, theirs.edges - fewer.edges,
                                               theirs.vertices - fewer.vertices}));
  EXPECT_TRUE(PeerValid(ours.shape));
}

}  // namespace

// A box holed through by cylinders or a cone, blind from the top, or with
// a spherical cavity, sewn with the square skin across the holes: each
// side of the skin outside them. The skin's discs inside the holes are
// closed by their scar (the walls' arcs) as the kept piece is, yet lie
// outside the solid: they are dropped, so that the arcs stay on the kept
// piece's scar and cut the walls (else the sew stopped at 0x2000d, or kept
// the box whole at the cavity).
TEST_F(PeerRelimitBase, ASkinSewsAcrossAHoledBox) {
  const PeerHoledRow rows[] = {
      {"through hole", {PeerCylinder(5, 5, -2, 3, 24)}, 5},
      {"two through holes", {PeerCylinder(3, 3, -2, 1.5, 24), PeerCylinder(7, 7, -2, 1.5, 24)}, 5},
      {"conical hole", {PeerCone(5, 5, -2, 3, 1, 24)}, 5},
      {"blind hole", {PeerCylinder(4, 6, 12, 2.5, 10)}, 15},
      {"spherical cavity, through its centre", {PeerSphere(5, 5, 10, 3)}, 10},
      {"spherical cavity, above its centre", {PeerSphere(5, 5, 10, 3)}, 11},
  };
  for (const PeerHoledRow& row : rows)
    for (const int side : {-1, 1}) ExpectHoledSewAsSplitter(factory, row, side);
}

// The skin on the bottom of a blind hole from the top. Below it, the
// splitter's solid: the skin's disc and the hole's bottom make one face
// with the ring, where the splitter keeps the circle between them (one
// face, edge and vertex fewer).
TEST_F(PeerRelimitBase, ASkinOnABlindHolesBottomSewsTheSideBelow) {
  ExpectHoledSewAsSplitter(factory, {"blind hole, skin on its bottom", {PeerCylinder(4, 6, 12, 2.5, 10)}, 12}, -1,
                           {1, 1, 1});
}

// The skin on a blind hole's bottom, the hole from the top or (the mirror)
// from the bottom, each side kept. The skin's disc lies on the hole's
// bottom, beside the ring that crosses the box: the side the hole opens
// into has the ring alone as its face there (it came out inside out, the
// disc and the hole's bottom both kept); the side of the hole's bottom has
// it merged with the ring (one face, edge and vertex fewer than the
// splitter, as above).
TEST_F(PeerRelimitBase, ASkinOnABlindHolesBottomSewsEitherSide) {
  struct Row {
    PeerHoledRow holed;
    int side;
    PeerCounts fewer;
  };
  const Row rows[] = {
      {{"blind hole from the top, skin on its bottom", {PeerCylinder(4, 6, 12, 2.5, 10)}, 12}, 1, {}},
      {{"blind hole from the bottom, skin on its bottom", {PeerCylinder(4, 6, -2, 2.5, 10)}, 8}, -1, {}},
      {{"blind hole from the bottom, skin on its bottom", {PeerCylinder(4, 6, -2, 2.5, 10)}, 8}, 1, {1, 1, 1}},
  };
  for (const Row& row : rows) ExpectHoledSewAsSplitter(factory, row.holed, row.side, row.fewer);
}

// The journal of such a sew tells one story of each cell: the cut that
// found the disc on the hole's bottom reported the operands' faces taken
// into cells it then discarded, before the split reported them again.
// Each cell is the old object of one report that makes something of it at
// most (deletions aside), and the ring is reported made from the skin's
// face, as a sewing reports its skin.
TEST_F(PeerRelimitBase, ASkinOnABlindHolesBottomJournalsEachCellOnce) {
  for (const int side : {-1, 1}) {
    SCOPED_TRACE(side);
    ZYLKRNJournalList journal;
    ExpectHoledSewAsSplitter(factory, {"blind hole, skin on its bottom", {PeerCylinder(4, 6, 12, 2.5, 10)}, 12},
                             side, side == 1 ? PeerCounts{} : PeerCounts{1, 1, 1}, &journal);
    std::map<const ZYLGeometry*, int> stories;
    int creations = 0;
    const std::function<void(ZYLKRNJournalList&)> walk = [&](ZYLKRNJournalList& list) {
      for (ZYLKRNJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
        if (ZYLKRNJournalList* child = entry->CastToReportList()) {
          walk(*child);
          continue;
        }
        const ZYLKRNJournalItem* item = entry->CastToReportItem();
        if (!item || item->GetType() == ZYLKRNJournalItem::Deletion) continue;
        for (int i = 1; i <= item->GetOldObjects().Size(); ++i) ++stories[item->GetOldObjects()[i]];
        creations += item->GetType() == ZYLKRNJournalItem::Creation ? 1 : 0;
      }
    };
    walk(journal);
    int told = 0;
    for (const auto& [cell, count] : stories) told = std::max(told, count);
    EXPECT_EQ(told, 1);
    EXPECT_GE(creations, 1);
  }
}

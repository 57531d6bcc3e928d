// The peer rows of the relimitation and the sewing: our operations beside
// Open CASCADE's on the same inputs. A box built in both kernels from one
// description is cut by a planar square skin across it (larger than the
// box, at a given height, facing up); each side keeps one half. Our
// RelimitBody (a skin tool splits the volumes) and SewSkin are compared
// with BRepAlgoAPI_Splitter's solid on the same side: kept volume within
// 1e-6 relative, the same distinct face, edge and vertex counts, a closed
// valid converted solid. RelimitSkin of the square by the box is compared
// with BRepAlgoAPI_Common (inside) and BRepAlgoAPI_Cut (outside) of the
// face and the box: the kept area within 1e-6 relative.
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
#include <memory>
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

// The solid of the splitter's result on the row's side of the skin.
TopoDS_Shape PeerSplitterSide(const TopoDS_Shape& box, const TopoDS_Face& skin, double height, int side) {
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
    if ((properties.CentreOfMass().Z() > height) == (side == 1)) return solids.Current();
  }
  return TopoDS_Shape();
}

class PeerRelimit : public ::testing::TestWithParam<PeerRelimitRow> {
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
  // the splitter's.
  void CompareWithSplitter(const std::function<ZYLBody*(ZYLTopBooleanOperator&, ZYLBody*, ZYLBody*, int)>& operation) {
    const PeerRelimitRow& row = GetParam();
    ZYLBody* box = OurBox(row.box);
    ZYLBody* skin = PeerSkinBody(faces, row.skin);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = operation(op, box, skin, row.side); }), 0u);
    ASSERT_NE(result, nullptr);
    const TopoDS_Shape peer =
        PeerSplitterSide(BuildPeerShape(row.box), PeerSkinFace(row.skin), row.skin.height, row.side);
    ASSERT_FALSE(peer.IsNull());
    const PeerConversion ours = PeerShapeOfBody(result);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(peer);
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

}  // namespace

TEST_P(PeerRelimit, RelimitBodyBySkinAgainstSplitter) {
  CompareWithSplitter([](ZYLTopBooleanOperator& o, ZYLBody* box, ZYLBody* skin, int side) {
    return o.RelimitBody(skin, box, side);
  });
}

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

TEST_P(PeerRelimitOnPeerBox, RelimitBodyBySkinAgainstSplitter) {
  CompareWithSplitter([](ZYLTopBooleanOperator& o, ZYLBody* box, ZYLBody* skin, int side) {
    return o.RelimitBody(skin, box, side);
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerRelimitOnPeerBox, ::testing::ValuesIn(kPeerRelimitRows));

// The sewing rows: the part of the skin outside the box is dropped and the
// part inside cuts it.
class PeerSewSkin : public PeerRelimit {};

TEST_P(PeerSewSkin, SewSkinAgainstSplitter) {
  // Sewing side 1 toggles the out volume (below the skin), so it keeps the
  // half above, as the row's side 1 does.
  CompareWithSplitter([](ZYLTopBooleanOperator& o, ZYLBody* box, ZYLBody* skin, int side) {
    return o.SewSkin(box, skin, side);
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerSewSkin, ::testing::ValuesIn(kPeerRelimitRows));

// Pads, cut-outs and holes of board objects: the checks before anything is
// made, the pad's link, the face features, the holes' behaviour, and the
// board's solid against Open CASCADE's.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Ax2.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "BoardShapeFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCkeParm.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtSketch.h"
#include "ZYLPcbRepresentationImpl.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYL3DWFFactory.h"
#include "ZYLScriptDispatch.h"
#include "ZYLSketchFeature.h"

namespace {

using Outline = std::vector<std::array<double, 3>>;

ZYLRawColldouble ListOf(const Outline& iPoints) {
  ZYLRawColldouble list;
  for (const auto& p : iPoints)
    for (double v : p) list.Append(v);
  return list;
}

// 100 x 50, its right end a half circle bulging to x = 125.
const Outline kBoard = {{0, 0, 0}, {100, 0, 0}, {100, 50, 180}, {0, 50, 0}, {0, 0, 0}};
// A circle of radius 5 about (50, 25), as two half circles.
const Outline kCutOut = {{45, 25, 0}, {55, 25, 180}, {45, 25, 180}};
const std::vector<std::array<double, 2>> kHoles = {{10, 10}, {10, 40}, {90, 10}, {90, 40}};
constexpr double kThickness = 1.6;
// The sagitta of 0.0009 degrees over 5000.
const double kFlatSagitta = 2500 * std::tan(0.0009 * std::numbers::pi / 180 / 4);

// Holes: where they are and their diameter.
using Holes = std::vector<std::array<double, 3>>;
Holes Sized(const std::vector<std::array<double, 2>>& iAt, double iDiameter) {
  Holes holes;
  for (const auto& [x, y] : iAt) holes.push_back({x, y, iDiameter});
  return holes;
}

// The same board in Open CASCADE: the outline's prism less the cut-out's
// and the holes' cylinders.
TopoDS_Shape PeerBoard(const Holes& iHoles = Sized(kHoles, 3.0)) {
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(100, 0, 0)).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Pnt(100, 0, 0), gp_Pnt(125, 25, 0), gp_Pnt(100, 50, 0)).Value())
               .Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(100, 50, 0), gp_Pnt(0, 50, 0)).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 50, 0), gp_Pnt(0, 0, 0)).Edge());
  TopoDS_Shape board =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(wire.Wire()).Face(), gp_Vec(0, 0, kThickness)).Shape();
  const double margin = 1.0;
  auto cylinder = [&](double x, double y, double r) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -margin), gp_Dir(0, 0, 1)), r, kThickness + 2 * margin)
        .Shape();
  };
  // The cut-out drawn as two half circles: two faces, as ours.
  BRepBuilderAPI_MakeWire round;
  round.Add(BRepBuilderAPI_MakeEdge(
                GC_MakeArcOfCircle(gp_Pnt(45, 25, -margin), gp_Pnt(50, 20, -margin), gp_Pnt(55, 25, -margin)).Value())
                .Edge());
  round.Add(BRepBuilderAPI_MakeEdge(
                GC_MakeArcOfCircle(gp_Pnt(55, 25, -margin), gp_Pnt(50, 30, -margin), gp_Pnt(45, 25, -margin)).Value())
                .Edge());
  board = BRepAlgoAPI_Cut(board, BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(round.Wire()).Face(),
                                                       gp_Vec(0, 0, kThickness + 2 * margin))
                                     .Shape())
              .Shape();
  for (const auto& [x, y, d] : iHoles) board = BRepAlgoAPI_Cut(board, cylinder(x, y, d / 2)).Shape();
  return board;
}

class BoardShape : public BoardShapeTest {
 protected:
  // A board with the pad of kBoard on the plane.
  ZYLIProduct_var PaddedBoard(const ZYLMathPlane& iPlane = ZYLMathPlane(), const char* iName = "Board") {
    ZYLIProduct_var board = AddObject(iName, "ElecBoard");
    ZYLRawColldouble outline = ListOf(kBoard);
    double thickness = kThickness;
    EXPECT_EQ(Shape(board)->AddRepresentation(&outline, iPlane, iPlane.GetNormal(), &thickness), S_OK);
    return board;
  }
  ZYLBody* BodyOf(const ZYLIProduct_var& iProduct) { return PartOf(iProduct)->GetBRepContainer()->GetCurrentBody(); }
  std::vector<ZYLISpecObject_var> Features(const ZYLIProduct_var& iProduct, const char* iType) {
    std::vector<ZYLISpecObject_var> found;
    ZYLIMechanicalTool_var tool = PartOf(iProduct)->GetPrtPart()->GetMainTool();
    for (ZYLSpecObject* feature : tool ? tool->GetFeatures() : std::vector<ZYLSpecObject*>{})
      if (ZYLISpecObject_var(feature)->IsSubTypeOf(iType)) found.emplace_back(feature);
    return found;
  }
  static ZYLIPad_var PadFeature(const ZYLIProduct_var& iProduct) {
    return ZYLIPad_var(static_cast<ZYLBaseUnknown*>(PadOf(iProduct).Get()));
  }
};

}  // namespace

// The pad is checked first, then the direction, then the thickness; a
// refused call makes nothing.
TEST_F(BoardShape, AddRepresentationChecksPadDirectionThicknessInOrder) {
  ZYLIProduct_var padded = PaddedBoard();
  ZYLIProduct_var bare = AddObject("U1", "ElecComponent");
  const ZYLMathPlane plane;
  const ZYLMathDirection normal(0, 0, 1), across(1, 0, 0);
  struct Row {
    bool padded;
    ZYLMathDirection direction;
    double thickness;
    const char* key;
  } rows[] = {
      {true, across, 0.0, "PadAlreadyExists"},
      {false, across, 0.0, "BadDirection"},
      {false, normal, 0.0, "BadThickness"},
      {false, normal, -1.0, "BadThickness"},
  };
  for (const Row& row : rows) {
    const ZYLIProduct_var& product = row.padded ? padded : bare;
    ZYLRawColldouble outline = ListOf(kBoard);
    double thickness = row.thickness;
    EXPECT_EQ(BoardErrorKey([&] { Shape(product)->AddRepresentation(&outline, plane, row.direction, &thickness); }),
              row.key);
  }
  EXPECT_EQ(FeaturesOfType(padded, "Pad"), 1);
  EXPECT_EQ(FeaturesOfType(bare, "Pad"), 0);
  EXPECT_FALSE(PadOf(bare));
}

TEST_F(BoardShape, ThePadIsLinkedOnceAndFoundAgain) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  ASSERT_EQ(Shape(board)->GetPad(part, pad), S_OK);
  ASSERT_TRUE(part && pad);
  EXPECT_EQ(ZYLPcbPartFeature(part)->GetImpl(0), static_cast<ZYLBaseUnknown*>(PartOf(board)->GetPart())->GetImpl(0));
  EXPECT_EQ(BoardErrorKey([&] { Shape(board)->AddRepresentationCmp(pad); }), "ComportmentAlreadyExists");
  // Green.
  unsigned r = 1, g = 1, b = 1;
  ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(pad.Get()));
  ASSERT_TRUE(mesh);
  mesh->GetColor(r, g, b);
  EXPECT_EQ(r * 1000000 + g * 1000 + b, 128000u);
}

TEST_F(BoardShape, WithoutDefaultRepresentationOrPartNothingIsFound) {
  ZYLIProduct_var loose = AddObject("Z1", "ElecZone", false);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  EXPECT_EQ(Shape(loose)->GetPad(part, pad), E_FAIL);
  EXPECT_FALSE(part);
  EXPECT_FALSE(pad);
  // Nothing is made on it either.
  ZYLRawColldouble outline = ListOf(kBoard);
  double thickness = 1.0;
  EXPECT_EQ(BoardErrorKey([&] {
              Shape(loose)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1), &thickness);
            }),
            "NoPart");
}

// A pad the part refuses is neither linked nor coloured.
TEST_F(BoardShape, ARefusedPadLinksNothing) {
  ZYLIProduct_var board = AddObject("Board", "ElecBoard");
  static bool refuse = false;
  ZYLSetCallExits(nullptr, [](ZYLBaseUnknown*, int iExit, void*, HRESULT* ioStatus, void* const*, size_t) {
    if (refuse && iExit == 1) *ioStatus = E_FAIL;
  });
  refuse = true;
  ZYLRawColldouble outline = ListOf(kBoard);
  double thickness = kThickness;
  const HRESULT status =
      Shape(board)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1), &thickness);
  refuse = false;
  ZYLSetCallExits(nullptr, nullptr);
  EXPECT_EQ(status, E_FAIL);
  EXPECT_FALSE(PadOf(board));
}

TEST_F(BoardShape, AnOppositeDirectionReversesThePad) {
  ZYLIProduct_var up = PaddedBoard();
  ZYLIProduct_var down = AddObject("Board2", "ElecBoard");
  ZYLRawColldouble outline = ListOf(kBoard);
  double thickness = kThickness;
  ASSERT_EQ(Shape(down)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, -1), &thickness), S_OK);
  EXPECT_GT(PadFeature(up)->GetDirection().GetZ(), 0.0);
  EXPECT_LT(PadFeature(down)->GetDirection().GetZ(), 0.0);
  ASSERT_NE(BodyOf(up), nullptr);
  ASSERT_NE(BodyOf(down), nullptr);
  const PeerConversion ours = PeerShapeOfBody(BodyOf(down));
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double prism = kThickness * (100 * 50 + std::numbers::pi * 25 * 25 / 2);
  EXPECT_NEAR(PeerVolume(ours.shape), prism, 1e-6 * prism);
}

// 100 x 50 with a half-circle end, a round cut-out and four holes: the
// volume, the faces and the validity of Open CASCADE's.
TEST_F(BoardShape, TheBoardsSolidMatchesThePeers) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLRawColldouble cutOut = ListOf(kCutOut);
  ASSERT_EQ(Shape(board)->AddPocket(&cutOut), S_OK);
  for (const auto& [x, y] : kHoles) ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(x, y, 0), 3.0), S_OK);
  ZYLBody* body = BodyOf(board);
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const TopoDS_Shape peer = PeerBoard();
  const double expected =
      kThickness * (100 * 50 + std::numbers::pi * 25 * 25 / 2 - std::numbers::pi * 25 - 4 * std::numbers::pi * 2.25);
  EXPECT_NEAR(PeerVolume(peer), expected, 1e-6 * expected);
  EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(peer), 1e-6 * expected);
  EXPECT_TRUE(PeerValid(ours.shape));
  EXPECT_EQ(PeerCountBody(body), PeerCountShape(peer));
}

// Many holes of two sizes around the cut-out, in rows and columns: each
// new hole is a further loop of faces already holding many, which keep
// their order and their nesting (the volume, the faces and the validity
// of Open CASCADE's).
TEST_F(BoardShape, ManyHolesMatchThePeers) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLRawColldouble cutOut = ListOf(kCutOut);
  ASSERT_EQ(Shape(board)->AddPocket(&cutOut), S_OK);
  Holes holes;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 8; ++column)
      if (row == 0 || row == 3 || column == 0 || column == 7)
        holes.push_back({6.0 + 12.5 * column, 7.0 + 12.0 * row, (row + column) % 2 ? 1.0 : 2.2});
  holes.push_back({50, 25 + 7.5, 0.8});  // beside the cut-out
  double removed = std::numbers::pi * 25;
  for (const auto& [x, y, d] : holes) {
    ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(x, y, 0), d), S_OK) << x << " " << y;
    removed += std::numbers::pi * d * d / 4;
  }
  ZYLBody* body = BodyOf(board);
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const TopoDS_Shape peer = PeerBoard(holes);
  const double expected = kThickness * (100 * 50 + std::numbers::pi * 25 * 25 / 2 - removed);
  EXPECT_NEAR(PeerVolume(peer), expected, 1e-6 * expected);
  EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(peer), 1e-6 * expected);
  EXPECT_TRUE(PeerValid(ours.shape));
  EXPECT_EQ(PeerCountBody(body), PeerCountShape(peer));
}

TEST_F(BoardShape, HolesAndPocketsNeedADiameterAndAPad) {
  ZYLIProduct_var bare = AddObject("Bare", "ElecBoard");
  ZYLRawColldouble cutOut = ListOf(kCutOut);
  // The diameter is checked before the pad.
  EXPECT_EQ(BoardErrorKey([&] { Shape(bare)->AddHole(ZYLMathPoint(1, 1, 0), 0.0); }), "BadDiameter");
  EXPECT_EQ(BoardErrorKey([&] { Shape(bare)->AddHole(ZYLMathPoint(1, 1, 0), 3.0); }), "NoPad");
  EXPECT_EQ(BoardErrorKey([&] { Shape(bare)->AddPocket(&cutOut); }), "NoPad");
  ZYLIProduct_var board = PaddedBoard();
  EXPECT_EQ(BoardErrorKey([&] { Shape(board)->AddHole(ZYLMathPoint(1, 1, 0), 0.0); }), "BadDiameter");
  EXPECT_EQ(Shape(board)->AddPocket(nullptr), E_FAIL);
  EXPECT_EQ(FeaturesOfType(board, "Pocket"), 0);
  EXPECT_EQ(FeaturesOfType(board, "Hole"), 0);
}

// The hole point is O + xU + yV of the pad's sketch plane, whatever z is.
TEST_F(BoardShape, AHoleLiesAtItsCentreInTheBoardPlane) {
  const ZYLMathPlane tilted(ZYLMathPoint(5, -3, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0));
  ZYLIProduct_var board = PaddedBoard(tilted);
  ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(10, 5, 99), 3.0), S_OK);
  const std::vector<ZYLISpecObject_var> holes = Features(board, "Hole");
  ASSERT_EQ(holes.size(), 1u);
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLIHole_var(holes.front())->GetOrigin(origin, direction);
  double u = 0, v = 0;
  tilted.Project(origin, u, v);
  EXPECT_NEAR(u, 10.0, 1e-9);
  EXPECT_NEAR(v, 5.0, 1e-9);
  EXPECT_TRUE(direction.IsParallel(ZYLMathVector(tilted.GetNormal()), 1e-9));
}

TEST_F(BoardShape, TheFaceFeaturesAreMadeOnceAndNamedByTheirSide) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLISpecObject_var untouched(static_cast<ZYLBaseUnknown*>(PartOf(board)->GetPart()));
  ZYLISpecObject_var face = untouched;
  ASSERT_EQ(Shape(board)->GetFsur("TOP", face), S_OK);
  EXPECT_EQ(face.Get(), untouched.Get());
  ZYLISpecObject_var top, bottom, again;
  Shape(board)->GetFsur("Top", top);
  Shape(board)->GetFsur("Bottom", bottom);
  ASSERT_TRUE(top && bottom);
  EXPECT_NE(top->GetImpl(0), bottom->GetImpl(0));
  EXPECT_NE(std::string(ZYLIMfBRep_var(top)->GetPrintableName().ConvertToChar()).find("MfKeyTop"),
            std::string::npos);
  ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(10, 10, 0), 3.0), S_OK);
  Shape(board)->GetFsur("Top", again);
  EXPECT_EQ(again->GetImpl(0), top->GetImpl(0));
}

// A hole becomes a board hole, NPTH on the board; a pocket a board
// pocket; a second behaviour is refused.
TEST_F(BoardShape, HolesAndPocketsGetTheirBehaviour) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLRawColldouble cutOut = ListOf(kCutOut);
  ASSERT_EQ(Shape(board)->AddPocket(&cutOut), S_OK);
  ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(10, 10, 0), 3.0), S_OK);
  const ZYLISpecObject_var hole = Features(board, "Hole").at(0);
  const ZYLISpecObject_var pocket = Features(board, "Pocket").at(0);
  ZYLUnicodeString type;
  ZYLIPcbObject_var(hole)->GetClassType(type);
  EXPECT_EQ(std::string(type.ConvertToChar()), "ElecHole");
  ZYLIPcbObject_var(pocket)->GetClassType(type);
  EXPECT_EQ(std::string(type.ConvertToChar()), "ElecPocket");
  for (const auto& [name, value] : {std::pair{"ElecSubType", "NPTH"}, std::pair{"ElecCompName", "BOARD"}}) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var(hole)->GetAttribute(name, parameter);
    ASSERT_TRUE(parameter && parameter->GetParm()) << name;
    EXPECT_EQ(parameter->GetParm()->Show(), value);
  }
  EXPECT_EQ(BoardErrorKey([&] { ZYLIPcbHole_var(hole)->CreateExtension(); }), "ERR_1000");
}

// The points an outline puts in a sketch: its corners (a closed outline
// ends on its first) and the middle of each arc, on the right of the
// travel for a positive angle; CreatePadSketch's arcs need a square above
// 1e-6, the others any angle but 0.
TEST_F(BoardShape, OutlinesDrawLinesAndArcs) {
  ZYLIProduct_var board = AddObject("Board", "ElecBoard");
  struct Row {
    Outline outline;
    double threshold;
    std::vector<std::array<double, 2>> points;
  } rows[] = {
      {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}}, 1e-6, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {{{0, 0, 0}, {10, 0, 0}, {10, 5, 180}, {0, 5, 0}, {0, 0, 0}},
       1e-6,
       {{0, 0}, {10, 0}, {12.5, 2.5}, {10, 5}, {0, 5}}},
      {{{0, 0, 0}, {10, 0, 0}, {10, 5, -180}, {0, 5, 0}, {0, 0, 0}},
       0.0,
       {{0, 0}, {10, 0}, {7.5, 2.5}, {10, 5}, {0, 5}}},
      // An angle whose square is not above 1e-6: a line for the pad
      // sketch, an arc for the others (over a chord long enough for the
      // arc to leave it by more than the resolution).
      {{{0, 0, 0}, {5000, 0, 0.0009}}, 1e-6, {{0, 0}, {5000, 0}}},
      {{{0, 0, 0}, {5000, 0, 0.0009}}, 0.0, {{0, 0}, {2500, -kFlatSagitta}, {5000, 0}}},
      // Too flat an arc is its chord; a repeated point adds nothing.
      {{{0, 0, 0}, {10, 0, 0.0009}, {10, 0, 0}, {10, 5, 0}}, 0.0, {{0, 0}, {10, 0}, {10, 5}}},
      // Open: no closing segment, the last point its own.
      {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1e-6, {{0, 0}, {10, 0}, {10, 5}}},
  };
  const ZYLBaseUnknown_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(PartOf(board))));
  for (const Row& row : rows) {
    const ZYLISpecObject_var sketch = ZYLPcbSketchOnPlane(container, ZYLMathPlane());
    ZYLRawColldouble list = ListOf(row.outline);
    ASSERT_EQ(ZYLPcbDrawOutline(sketch, &list, row.threshold), 1);
    std::vector<ZYLI2DPoint*> points = ZYLISketch_var(sketch)->GetPoints();
    ASSERT_EQ(points.size(), row.points.size());
    // Creation order: each segment's end after its middle.
    std::vector<std::array<double, 2>> seen;
    for (ZYLI2DPoint* p : points) {
      double h = 0, v = 0;
      p->GetCoordinates(h, v);
      seen.push_back({h, v});
    }
    std::sort(seen.begin(), seen.end());
    std::vector<std::array<double, 2>> wanted = row.points;
    std::sort(wanted.begin(), wanted.end());
    for (size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_NEAR(seen[i][0], wanted[i][0], 1e-6);
      EXPECT_NEAR(seen[i][1], wanted[i][1], 1e-6);
    }
  }
  EXPECT_EQ(ZYLPcbDrawOutline(ZYLPcbSketchOnPlane(container, ZYLMathPlane()), nullptr, 0.0), 0);
}

// A zone's pad stands on its board's top face, or on its bottom face
// reversed, outside the board either way.
TEST_F(BoardShape, AZonesPadStandsOnTheBoardFaceOfItsSide) {
  PaddedBoard();
  for (const char* side : {"TOP", "BOTTOM"}) {
    ZYLIProduct_var zone = AddObject(side, "ElecZone");
    ZYLRawColldouble outline = ListOf({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
    ASSERT_EQ(Shape(zone)->AddZoneRepresentation(side, _root, &outline, 0.0, 2.0), S_OK) << side;
    ZYLIPad_var pad = PadFeature(zone);
    ASSERT_TRUE(pad) << side;
    ZYLMathPlane plane;
    ASSERT_EQ(ZYLIPrtSketch_var(pad->GetSketch())->GetPlane(plane), S_OK);
    const bool bottom = std::string(side) == "BOTTOM";
    EXPECT_NEAR(plane.GetOrigin().GetZ(), bottom ? 0.0 : kThickness, 1e-9) << side;
    // The sketch faces the board's up on both faces (its axes the board's
    // x and y); the bottom zone's reversed pad leaves the board downwards.
    const double facing = ZYLMathVector(plane.GetNormal()).GetZ();
    EXPECT_NEAR(facing, 1.0, 1e-9) << side;
    EXPECT_NEAR(ZYLMathVector(plane.GetFirstDirection()).GetX(), 1.0, 1e-9) << side;
    EXPECT_NEAR(ZYLMathVector(plane.GetSecondDirection()).GetY(), 1.0, 1e-9) << side;
    EXPECT_EQ(pad->GetDirection() * ZYLMathVector(plane.GetNormal()) < 0, bottom) << side;
    EXPECT_NEAR(pad->GetDirection().GetZ(), bottom ? -1.0 : 1.0, 1e-9) << side;
  }
}

// The paths a zone is built from: from the root through the zone's
// instance to its part; through the board's instance, part, main body and
// pad to the face of the side ("Bottom" for "BOTTOM", else "Top").
TEST_F(BoardShape, AZonesPathsLeadToItsPartAndToTheBoardFace) {
  const ZYLIProduct_var board = PaddedBoard();
  const ZYLIProduct_var zone = AddObject("Z1", "ElecZone");
  ZYLISpecObject_var top, bottom;
  Shape(board)->GetFsur("Top", top);
  Shape(board)->GetFsur("Bottom", bottom);
  ASSERT_TRUE(top && bottom);
  // The extension behind the zone's shape interface.
  const ZYLIPcbRepresentation_var shape = Shape(zone);
  auto* impl = dynamic_cast<ZYLPcbRepresentationImpl*>(shape->GetImpl(1));
  ASSERT_NE(impl, nullptr);
  for (const auto& [side, face] : {std::pair{"TOP", top}, std::pair{"BOTTOM", bottom}, std::pair{"LEFT", top}}) {
    SCOPED_TRACE(side);
    ZYLPathElement* zonePath = nullptr;
    ZYLPathElement* boardPath = nullptr;
    ASSERT_EQ(impl->CreatePathElements(side, _root, zonePath, boardPath), S_OK);
    ASSERT_EQ(zonePath->GetSize(), 3);
    EXPECT_EQ(zonePath->GetElement(1)->GetImpl(0), _root->GetImpl(0));
    EXPECT_EQ(zonePath->GetElement(2)->GetImpl(0), Instance(zone)->GetImpl(0));
    EXPECT_EQ(zonePath->GetElement(3)->GetImpl(0), static_cast<ZYLBaseUnknown*>(PartOf(zone)->GetPart())->GetImpl(0));
    ASSERT_EQ(boardPath->GetSize(), 6);
    EXPECT_EQ(boardPath->GetElement(2)->GetImpl(0), Instance(board)->GetImpl(0));
    EXPECT_EQ(boardPath->GetElement(3)->GetImpl(0), static_cast<ZYLBaseUnknown*>(PartOf(board)->GetPart())->GetImpl(0));
    EXPECT_EQ(boardPath->GetElement(4)->GetImpl(0), PartOf(board)->GetPrtPart()->GetMainTool()->GetImpl(0));
    EXPECT_EQ(boardPath->GetElement(5)->GetImpl(0), ZYLBaseUnknown_var(PadOf(board).Get())->GetImpl(0));
    EXPECT_EQ(boardPath->GetLeaf()->GetImpl(0), face->GetImpl(0));
    zonePath->Release();
    boardPath->Release();
  }
}

// The zone's sketch stands on the board face as the zone's instance sees
// it: moved by the board instance's placement and back by the zone's.
TEST_F(BoardShape, AZonesPadFollowsWhereTheInstancesStand) {
  const ZYLIProduct_var board = PaddedBoard();
  ZYLMathTransformation raised;
  raised.SetVector(ZYLMathVector(0, 0, 10));
  ASSERT_EQ(ZYLIMovable_var(Instance(board))->SetAbsPosition(raised), S_OK);
  const struct {
    const char* side;
    double zoneAt;
    double planeZ;
  } rows[] = {{"TOP", 0.0, 10 + kThickness}, {"TOP", 4.0, 6 + kThickness}, {"BOTTOM", 4.0, 6.0}};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.side) + " " + std::to_string(row.zoneAt));
    const ZYLIProduct_var zone = AddObject(("Z" + std::to_string(++n)).c_str(), "ElecZone");
    ZYLMathTransformation at;
    at.SetVector(ZYLMathVector(0, 0, row.zoneAt));
    ASSERT_EQ(ZYLIMovable_var(Instance(zone))->SetAbsPosition(at), S_OK);
    ZYLRawColldouble outline = ListOf({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
    ASSERT_EQ(Shape(zone)->AddZoneRepresentation(row.side, _root, &outline, 0.0, 2.0), S_OK);
    ZYLIPad_var pad = PadFeature(zone);
    ASSERT_TRUE(pad);
    ZYLMathPlane plane;
    ASSERT_EQ(ZYLIPrtSketch_var(pad->GetSketch())->GetPlane(plane), S_OK);
    EXPECT_NEAR(plane.GetOrigin().GetZ(), row.planeZ, 1e-9);
  }
}

// A pad's sketch stands on a reference plane of the part, the plane given.
TEST_F(BoardShape, APadSketchStandsOnAReferencePlane) {
  const ZYLMathPlane tilted(ZYLMathPoint(5, -3, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0));
  const ZYLIProduct_var board = PaddedBoard(tilted);
  ZYLIPad_var pad = PadFeature(board);
  ASSERT_TRUE(pad);
  const ZYLISpecObject_var support = ZYLISketch_var(pad->GetSketch())->GetSupportFeature();
  ASSERT_TRUE(support);
  EXPECT_TRUE(support->IsSubTypeOf("RefPlane"));
  EXPECT_EQ(support->GetName().Std(), "RefPlane");
  ZYLMathPlane plane;
  ASSERT_EQ(ZYLIPrtSketch_var(pad->GetSketch())->GetPlane(plane), S_OK);
  EXPECT_NEAR((plane.GetOrigin() - tilted.GetOrigin()).Norm(), 0.0, 1e-9);
  EXPECT_TRUE(ZYLMathVector(plane.GetNormal()).IsParallel(ZYLMathVector(tilted.GetNormal()), 1e-9));
}

// A board from a board file: its pad on the plane the plane path ends on,
// starting on it, in the part the board path ends on; the board path less
// its part and instance is kept for the zones.
TEST_F(BoardShape, ABoardRepresentationStandsOnThePlaneOfItsPath) {
  ZYLIProduct_var board = AddObject("Board", "ElecBoard");
  ZYLBaseUnknown_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(PartOf(board))));
  const ZYLMathPlane raised(ZYLMathPoint(0, 0, 3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const ZYLISpecObject_var plane = ZYLI3DWFFactory_var(container)->CreatePlane(raised, "Plane");
  ZYLBaseUnknown* partFeature = static_cast<ZYLBaseUnknown*>(PartOf(board)->GetPart());
  ZYLPathElement* planePath = new ZYLPathElement(_root->GetImpl(0));
  planePath->AddChildElement(Instance(board)->GetImpl(0));
  planePath->AddChildElement(partFeature);
  planePath->AddChildElement(plane.Get());
  ZYLPathElement* boardPath = new ZYLPathElement(*planePath);
  boardPath->RemoveElement(plane.Get());
  ZYLRawColldouble outline = ListOf(kBoard);
  double thickness = kThickness;
  EXPECT_EQ(Shape(board)->AddBoardRepresentation(planePath, boardPath, &outline, &thickness), S_OK);
  planePath->Release();
  boardPath->Release();
  ZYLIPad_var pad = PadFeature(board);
  ASSERT_TRUE(pad);
  EXPECT_DOUBLE_EQ(pad->GetStartOffset(), 0.0);
  ZYLMathPlane drawn;
  ASSERT_EQ(ZYLIPrtSketch_var(pad->GetSketch())->GetPlane(drawn), S_OK);
  EXPECT_NEAR(drawn.GetOrigin().GetZ(), 3.0, 1e-9);
  const PeerConversion ours = PeerShapeOfBody(BodyOf(board));
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double prism = kThickness * (100 * 50 + std::numbers::pi * 25 * 25 / 2);
  EXPECT_NEAR(PeerVolume(ours.shape), prism, 1e-6 * prism);
  // No path: nothing made.
  ZYLIProduct_var other = AddObject("Other", "ElecBoard");
  EXPECT_EQ(Shape(other)->AddBoardRepresentation(nullptr, nullptr, &outline, &thickness), E_FAIL);
  EXPECT_FALSE(PadOf(other));
}

// A zone's pad is shown as a zone: its mesh value 0; nothing without pad.
TEST_F(BoardShape, MakeZoneRepresentationMarksThePad) {
  ZYLIProduct_var board = PaddedBoard();
  ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(PadOf(board).Get()));
  ASSERT_TRUE(mesh);
  mesh->SetValue(5);
  EXPECT_EQ(Shape(board)->MakeZoneRepresentation(), S_OK);
  EXPECT_EQ(mesh->GetValue(), 0);
  ZYLIProduct_var bare = AddObject("Bare", "ElecZone");
  EXPECT_EQ(Shape(bare)->MakeZoneRepresentation(), S_OK);
  EXPECT_FALSE(PadOf(bare));
}

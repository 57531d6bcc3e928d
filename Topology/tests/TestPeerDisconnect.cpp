// The peer rows of the disconnection of a face along imposed cuttings: our
// DisconnectFace beside BRepAlgoAPI_Splitter on the same inputs. A unit
// square of the plane z = 0, with or without a square hole, bounds a
// volume through a shell of its own; edges of a wire body are imposed
// inside it, their ends imposed on the face's loops, and the face is
// disconnected along them. Its pieces are compared with the splitter's
// faces of the same square split by the same segments: the same count,
// the same areas. A piece's loops are counted too: an edge from the outer
// boundary to the hole leaves one face without hole.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "TestPeerSolids.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr double PeerDisconnectAreaTolerance = 1e-9;

// Where an end of an imposed edge lies: on side (rank in the loop, from
// its first edge) of loop (0 the outer one, 1 the hole), at parameter at
// of that side's curve (its length from the side's start).
struct PeerDisconnectEnd {
  int32_t loop;
  int32_t side;
  double at;
};

// An imposed edge: the segment from from to to (plane parameters, which
// are x and y) and the places of its two ends.
struct PeerDisconnectCut {
  ZYLSurParam from;
  ZYLSurParam to;
  PeerDisconnectEnd start;
  PeerDisconnectEnd end;
};

struct PeerDisconnectRow {
  const char* name;
  std::vector<PlanarRing> rings;
  std::vector<PeerDisconnectCut> cuts;
  int32_t loopsPerPiece;
};

void PrintTo(const PeerDisconnectRow& row, std::ostream* os) { *os << row.name; }

const PlanarRing PeerDisconnectSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
// Clockwise: its first side runs up x = 0.25.
const PlanarRing PeerDisconnectHole{-1, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}};

// The square's sides: 0 along y = 0, 1 up x = 1, 2 back along y = 1, 3
// down x = 0; the hole's: 0 up x = 0.25, 2 down x = 0.75.
const PeerDisconnectRow kPeerDisconnectRows[] = {
    {"an imposed edge across the square", {PeerDisconnectSquare}, {{{0, 0.5}, {1, 0.5}, {0, 3, 0.5}, {0, 1, 0.5}}}, 1},
    {"an imposed edge off the middle", {PeerDisconnectSquare}, {{{0, 0.25}, {1, 0.25}, {0, 3, 0.75}, {0, 1, 0.25}}}, 1},
    {"an imposed edge from the boundary to the hole",
     {PeerDisconnectSquare, PeerDisconnectHole},
     {{{0, 0.5}, {0.25, 0.5}, {0, 3, 0.5}, {1, 0, 0.25}}},
     1},
    {"two imposed edges through the hole",
     {PeerDisconnectSquare, PeerDisconnectHole},
     {{{0, 0.5}, {0.25, 0.5}, {0, 3, 0.5}, {1, 0, 0.25}}, {{0.75, 0.5}, {1, 0.5}, {1, 2, 0.25}, {0, 1, 0.5}}},
     1},
};

// The ring as a closed polygon of the plane z = 0.
TopoDS_Wire PeerDisconnectWire(const PlanarRing& ring) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const ZYLSurParam& corner : ring.corners) polygon.Add(gp_Pnt(corner.GetParamU(), corner.GetParamV(), 0));
  polygon.Close();
  return polygon.Wire();
}

// The splitter's faces of the row's square split by its segments, their
// areas sorted; empty when the splitter fails.
std::vector<double> PeerSplitterAreas(const PeerDisconnectRow& row) {
  BRepBuilderAPI_MakeFace face(PeerDisconnectWire(row.rings[0]), true);
  for (size_t i = 1; i < row.rings.size(); ++i) face.Add(PeerDisconnectWire(row.rings[i]));
  TopTools_ListOfShape arguments, tools;
  arguments.Append(face.Face());
  for (const PeerDisconnectCut& cut : row.cuts)
    tools.Append(BRepBuilderAPI_MakeEdge(gp_Pnt(cut.from.GetParamU(), cut.from.GetParamV(), 0),
                                         gp_Pnt(cut.to.GetParamU(), cut.to.GetParamV(), 0))
                     .Edge());
  BRepAlgoAPI_Splitter splitter;
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  std::vector<double> areas;
  if (!splitter.IsDone()) return areas;
  for (TopExp_Explorer faces(splitter.Shape(), TopAbs_FACE); faces.More(); faces.Next())
    areas.push_back(PeerArea(faces.Current()));
  std::sort(areas.begin(), areas.end());
  return areas;
}

class PeerDisconnect : public ::testing::TestWithParam<PeerDisconnectRow> {
 protected:
  void SetUp() override {
    from = factory.GetContainer()->GetNextTag();
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    face = faces.Face(plane, GetParam().rings);
    ZYLCell* volume = faces.bodyItf->CreateVolume();
    volume->AddBoundingCell(face, 1, faces.bodyItf->CreateShell(1));
  }
  // What a failed expectation leaves goes with its cells, as after a run.
  void TearDown() override { ClearSubdOfCellsFrom(*factory.GetContainer(), from); }

  ZYLCXFace* CXFace() const { return dynamic_cast<ZYLCXFace*>(face->GetImpl()); }
  // The side of a loop of the face where end lies.
  ZYLCXEdge* Side(const PeerDisconnectEnd& end) const {
    ZYLCXEdgeDomain* loop = CXFace()->GetSubdFace()->GetDomains()[end.loop]->CastToLoop();
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    for (int32_t i = 0; i < end.side; ++i) use = use->GetNextInEdgeDomain();
    return dynamic_cast<ZYLCXEdge*>(use->GetClass());
  }
  // A vertex of the wire body at the point of the plane.
  ZYLCXVertex* WireVertex(const ZYLSurParam& at) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(plane->EvalPointAt(at.GetParamU(), at.GetParamV())));
    auto* vertex = dynamic_cast<ZYLCXVertex*>(wires.bodyItf->CreateVertex()->GetImpl());
    vertex->SetPoint(macro);
    return vertex;
  }
  // The cut's edge in a wire of the wire body, imposed inside the face
  // along its p-line, its ends imposed on the face's loops.
  void Impose(const PeerDisconnectCut& cut) {
    ZYLPCurve* along = factory.CreatePLine(plane, cut.from, cut.to);
    const double length =
        std::hypot(cut.to.GetParamU() - cut.from.GetParamU(), cut.to.GetParamV() - cut.from.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(along);
    ZYLCXEdge* edge = wires.body->CreateEdgeInContainer();
    edge->SetStartVertex(WireVertex(cut.from));
    edge->SetEndVertex(WireVertex(cut.to));
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    wires.body->CreateWireInContainer()->InsertEdgeImpl(edge, 0, 1, 1);
    op.SetCutting(face, static_cast<ZYLEdge*>(edge->GetCellInterface()), along);
    for (const auto& [place, vertex] : {std::pair{cut.start, edge->GetStartVertex()}, std::pair{cut.end, edge->GetEndVertex()}}) {
      ZYLCXEdge* side = Side(place);
      op.SetCutting(face, static_cast<ZYLEdge*>(side->GetCellInterface()), 2,
                    static_cast<ZYLVertex*>(vertex->GetCellInterface()),
                    factory.CreatePointOnEdgeCurve(side->GetCurve(nullptr), ZYLCrvParam(place.at)), nullptr);
    }
  }

  ZYLSubdParametersScope run{nullptr};
  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
  PlanarFaces wires{factory};
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
  uint32_t from = 0;
  ZYLPlane* plane = nullptr;
  ZYLFace* face = nullptr;
};

}  // namespace

TEST_P(PeerDisconnect, DisconnectFaceAgainstSplitter) {
  const PeerDisconnectRow& row = GetParam();
  for (const PeerDisconnectCut& cut : row.cuts) ASSERT_EQ(RaisedId([&] { Impose(cut); }), 0u);
  int count = -1;
  ZYLFace** made = nullptr;
  ASSERT_EQ(RaisedId([&] { made = op.DisconnectFace(face, count, faces.bodyItf, nullptr, 0); }), 0u);
  std::unique_ptr<ZYLFace*[]> pieces(made);
  const std::vector<double> expected = PeerSplitterAreas(row);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  std::vector<double> areas;
  for (int i = 0; i < count; ++i) {
    areas.push_back(std::fabs(pieces[static_cast<size_t>(i)]->CalcArea()));
    auto* piece = dynamic_cast<ZYLCXFace*>(pieces[static_cast<size_t>(i)]->GetImpl());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetSubdFace()->GetDomains().Size(), row.loopsPerPiece);
  }
  std::sort(areas.begin(), areas.end());
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], expected[i], PeerDisconnectAreaTolerance);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerDisconnect, ::testing::ValuesIn(kPeerDisconnectRows));

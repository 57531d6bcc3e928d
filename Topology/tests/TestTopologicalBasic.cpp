// The topological basic functions: normals and tangents, vertices made on
// edges and edges split, the cells around a vertex or an edge, continuity
// at a vertex, and the geometry of a vertex on an edge found through the
// cells the vertex lies on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLElementarySurface.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopTools.h"
#include "ZYLTopologicalBasic.h"

namespace {

ZYLCell* BasicItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }
ZYLEdge* BasicEdge(ZYLCXCell* cell) { return static_cast<ZYLEdge*>(cell->GetCellInterface()); }
ZYLFace* BasicFace(ZYLCXCell* cell) { return static_cast<ZYLFace*>(cell->GetCellInterface()); }
ZYLVertex* BasicVertex(ZYLCXCell* cell) { return static_cast<ZYLVertex*>(cell->GetCellInterface()); }

// Builds faces and edges in one body; vertices may be shared between them.
struct BasicBuilder {
  explicit BasicBuilder(ZYLGeoFactoryKRN& f) : factory(f), body(f.CreateBody()) {}
  ZYLCXVertex* Vertex(const ZYLMathPoint& at) {
    auto* v = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
    v->SetPoint(factory.CreateCartesianPoint(at), 1);
    return v;
  }
  // A straight edge from a to b (points of the vertices).
  ZYLEdge* Line(ZYLCXVertex* a, ZYLCXVertex* b) {
    ZYLMathPoint pa, pb;
    a->EstimateCenter(pa);
    b->EstimateCenter(pb);
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(pa, pb));
    auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
    edge->SetStartVertex(a);
    edge->SetEndVertex(b);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(pa.DistanceTo(pb))));
    return BasicEdge(edge);
  }
  // A face on plane through corners (parameters), sides on p-lines; a
  // given vertex takes the place of the corner's new one.
  ZYLFace* Face(ZYLPlane* plane, const std::vector<ZYLSurParam>& corners, std::vector<ZYLCXVertex*> vertices) {
    ZYLFace* face = body->CreateFace();
    face->SetSurface(plane, 1);
    ZYLLoop* loop = body->CreateLoop(1);
    const size_t n = corners.size();
    vertices.resize(n, nullptr);
    for (auto*& v : vertices)
      if (!v) v = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
    for (size_t i = 0; i < n; ++i) {
      const ZYLSurParam& a = corners[i];
      const ZYLSurParam& b = corners[(i + 1) % n];
      const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
      auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % n]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
      face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    }
    return face;
  }
  ZYLGeoFactoryKRN& factory;
  ZYLBody* body;
};

}  // namespace

TEST(TopologicalBasic, NormalsAndTangents) {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0, 3, 0));
  ZYLSurParam at(0.5, 0.5);
  ZYLMathVector normal(9, 9, 9);
  EXPECT_EQ(NormalOnSurface(plane, at, normal, 0), 1);
  EXPECT_EQ(normal, ZYLMathVector(0, 0, 1));
  // At the apex of a cone (radius 1 at v = 0, half-angle 45 degrees) the
  // normal vanishes: 0, and the vector is left alone.
  ZYLCone* cone = factory.CreateCone(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                     ZYLMathVector(0, 1, 0), 1, std::numbers::pi / 4, ZYLSurLimits(0, -1, 6, 1));
  ZYLSurParam apex(0.3, -1);
  normal = ZYLMathVector(9, 9, 9);
  EXPECT_EQ(NormalOnSurface(cone, apex, normal, 1), 0);
  EXPECT_EQ(normal, ZYLMathVector(9, 9, 9));
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 4, 0), ZYLCrvLimits(0, 1));
  ZYLCrvParam middle(0.5);
  ZYLMathVector tangent;
  EXPECT_EQ(TangentToCurve(line, middle, tangent, 0), 1);
  EXPECT_EQ(tangent, ZYLMathVector(0, 4, 0));
  EXPECT_EQ(TangentToCurve(line, middle, tangent, 1), 1);
  EXPECT_EQ(tangent, ZYLMathVector(0, 1, 0));
}

using TopologicalBasicCube = CubeTest;

TEST_F(TopologicalBasicCube, CellsAroundAVertexAndAnEdge) {
  ZYLListPtrZYLEdge edges;
  ZYLRawCollint sides;
  ZYLListPtrZYLFace faces;
  GetAllBnddCell(BasicVertex(cube->vertices[0]), cube->bodyItf, edges, sides, faces);
  EXPECT_EQ(edges.Size(), 3);
  ASSERT_EQ(sides.Size(), 3);
  for (int side : sides) EXPECT_EQ(side, 1);  // every edge starts at vertex 0
  EXPECT_EQ(faces.Size(), 3);
  ZYLListPtrZYLFace bounded;
  GetBnddFaces(BasicEdge(cube->Edge(0, 1).first), cube->bodyItf, bounded);
  ASSERT_EQ(bounded.Size(), 2);
  EXPECT_TRUE(bounded.Locate(BasicFace(cube->faces[0])) && bounded.Locate(BasicFace(cube->faces[2])));
  ZYLListPtrZYLCell cells;
  GetBnddCells(BasicItf(cube->vertices[7]), cube->bodyItf, cells);
  EXPECT_EQ(cells.Size(), 3);
  GetBnddCells(nullptr, cube->bodyItf, cells);
  EXPECT_EQ(cells.Size(), 3);

  // Edge 0-1 bounds faces 0 and 2. Face 1 (the top) shares an edge with
  // face 2 only; face 5 (x = 1) with both.
  ZYLEdge* edge = BasicEdge(cube->Edge(0, 1).first);
  EXPECT_EQ(GetAdjacentFace(edge, BasicFace(cube->faces[0]), cube->bodyItf, 0), BasicFace(cube->faces[0]));
  EXPECT_EQ(GetAdjacentFace(edge, BasicFace(cube->faces[1]), cube->bodyItf, 0), BasicFace(cube->faces[2]));
  EXPECT_EQ(GetAdjacentFace(edge, BasicFace(cube->faces[5]), cube->bodyItf, 0), nullptr);

  ZYLListPtrZYLCell common;
  GetCommonBorderCells(BasicItf(cube->faces[0]), BasicItf(cube->faces[5]), 2, common);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common[1], BasicItf(cube->Edge(1, 3).first));
  common.RemoveAll();
  GetCommonBorderCells(BasicItf(cube->faces[0]), BasicItf(cube->faces[1]), 2, common);
  EXPECT_EQ(common.Size(), 0);
  EXPECT_EQ(RaisedId([&] { GetCommonBorderCells(BasicItf(cube->faces[0]), BasicItf(cube->edges[0]), 1, common); }),
            0x20002u);

  ZYLListPtrZYLCell onSide;
  EXPECT_EQ(RaisedId([&] { GetBoundedCellsOnSide(BasicItf(cube->edges[0]), 3, cube->bodyItf, onSide); }), 0x20007u);
  GetBoundedCellsOnSide(BasicItf(cube->edges[0]), 2, cube->bodyItf, onSide);
  EXPECT_EQ(onSide.Size(), 2);
}

TEST_F(TopologicalBasicCube, BordersDomainsAndSides) {
  ZYLCell* edge = BasicItf(cube->Edge(0, 1).first);
  short side = 0;
  EXPECT_EQ(IsOnBorder(edge, BasicItf(cube->faces[0]), side), 1);
  EXPECT_EQ(side, -1);  // face 0 runs 0 -> 2 -> 3 -> 1 -> 0: the edge backwards
  EXPECT_EQ(IsOnBorder(nullptr, BasicItf(cube->faces[0]), side), 0);
  EXPECT_EQ(IsOnBorder(edge, BasicItf(cube->faces[1]), side), 0);
  EXPECT_EQ(GetDomainOfBorderCell(BasicItf(cube->faces[2]), edge), cube->loops[2]->GetDomainInterface());
  EXPECT_EQ(GetDomainOfBorderCell(cube->bodyItf, BasicItf(cube->faces[2]), edge), cube->loops[2]->GetDomainInterface());
  EXPECT_EQ(GetDomainOfBorderCell(BasicItf(cube->faces[1]), edge), nullptr);
  short orientation = 0;
  EXPECT_EQ(GetDomain(cube->bodyItf, BasicItf(cube->volume), orientation), cube->lump->GetDomainInterface());
  EXPECT_EQ(orientation, 1);

  // Sides of a vertex: both edges leave vertex 0 (-1); 0-1 arrives at 1
  // where 1-3 leaves (1); a vertex on neither edge (0).
  EXPECT_EQ(GetGoodOrientation(edge, BasicItf(cube->Edge(0, 2).first), BasicItf(cube->vertices[0])), -1);
  EXPECT_EQ(GetGoodOrientation(edge, BasicItf(cube->Edge(1, 3).first), BasicItf(cube->vertices[1])), 1);
  EXPECT_EQ(GetGoodOrientation(edge, BasicItf(cube->Edge(2, 3).first), BasicItf(cube->vertices[7])), 0);

  // The closed shell is on both sides of an edge; with a face gone, the
  // edge's side towards the matter of the remaining face.
  ZYLDomain* shell = cube->shell->GetDomainInterface();
  EXPECT_EQ(GetSideEdgeVsShell(cube->bodyItf, shell, BasicEdge(cube->Edge(0, 1).first)), 2);
  EXPECT_EQ(GetSideEdgeVsShell(cube->bodyItf, cube->loops[0]->GetDomainInterface(), BasicEdge(cube->edges[0])), 2);
  cube->shell->RemoveCell(BasicItf(cube->faces[2]));
  EXPECT_EQ(GetSideEdgeVsShell(cube->bodyItf, shell, BasicEdge(cube->Edge(0, 1).first)), -1);
}

TEST_F(TopologicalBasicCube, VertexOnAnEdgeAndSplitting) {
  ZYLEdge* edge = BasicEdge(cube->Edge(0, 4).first);
  ZYLCrvParam quarter(0.25);
  ZYLEdge* first = nullptr;
  ZYLEdge* second = nullptr;
  ZYLVertex* vertex = nullptr;
  SplitEdgeAtPoint(cube->bodyItf, edge, quarter, first, vertex, second);
  ASSERT_TRUE(first && second && vertex);
  EXPECT_EQ(first, edge);
  auto* head = CubeOf<ZYLCXEdge>(first);
  auto* tail = CubeOf<ZYLCXEdge>(second);
  EXPECT_EQ(head->GetStartVertex(), cube->vertices[0]);
  EXPECT_EQ(head->GetEndVertex(), CubeOf<ZYLCXVertex>(vertex));
  EXPECT_EQ(tail->GetStartVertex(), CubeOf<ZYLCXVertex>(vertex));
  EXPECT_EQ(tail->GetEndVertex(), cube->vertices[4]);
  EXPECT_EQ(vertex->GetPoint()->GetMathPoint(), ZYLMathPoint(0, 0, 0.25));
  ZYLCrvParam low, high;
  tail->GetVerticesParamsOnEdgeCurve(&low, &high);
  EXPECT_EQ(low.GetParam(), 0.25);
  EXPECT_EQ(high.GetParam(), 1);
  // The new vertex's parameter on both edges, from its macro point.
  ZYLCrvParam onEdge;
  GetGeometryOn(vertex, first, onEdge);
  EXPECT_EQ(onEdge.GetParam(), 0.25);
  ASSERT_NE(GetGeometryOn(vertex, second), nullptr);
  // Only a parameter strictly inside the edge splits it.
  for (double bad : {0.25, 0.0, -1.0, 2.0}) {
    SCOPED_TRACE(bad);
    ZYLCrvParam at(bad);
    EXPECT_EQ(RaisedId([&] { SplitEdgeAtPoint(cube->bodyItf, first, at, first, vertex, second); }), 0x20009u);
  }
  ZYLCrvParam inside(0.1);
  EXPECT_EQ(CreateVertexOnEdge(cube->bodyItf, first, inside)->GetPoint()->GetMathPoint(), ZYLMathPoint(0, 0, 0.1));
}

TEST_F(TopologicalBasicCube, BorderOfANewEdge) {
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(5, 0, 0), ZYLMathPoint(5, 2, 0)));
  ZYLEdge* edge = cube->bodyItf->CreateEdge();
  edge->SetCurve(curve, 1);
  ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2));
  ZYLVertex* made[2] = {};
  CreateBorder(cube->bodyItf, edge, start, end, &made[0], &made[1]);
  ASSERT_TRUE(made[0] && made[1]);
  EXPECT_EQ(CubeOf<ZYLCXEdge>(edge)->GetStartVertex(), CubeOf<ZYLCXVertex>(made[0]));
  EXPECT_EQ(CubeOf<ZYLCXEdge>(edge)->GetEndVertex(), CubeOf<ZYLCXVertex>(made[1]));
  EXPECT_EQ(made[1]->GetPoint()->GetMathPoint(), ZYLMathPoint(5, 2, 0));
  auto* macro = dynamic_cast<ZYLMacroPoint*>(made[0]->GetPoint());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->Locate(start), 1);
  // A vertex given keeps itself and takes the point into its macro point.
  ZYLEdge* next = cube->bodyItf->CreateEdge();
  ZYLSimCurve* other = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(5, 2, 0), ZYLMathPoint(5, 2, 3)));
  next->SetCurve(other, 1);
  ZYLPointOnEdgeCurve* shared = factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0));
  ZYLVertex* given[2] = {made[1], nullptr};
  CreateBorder(cube->bodyItf, next, shared, factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(1)), &given[0], &given[1]);
  EXPECT_EQ(given[0], made[1]);
  EXPECT_EQ(dynamic_cast<ZYLMacroPoint*>(made[1]->GetPoint())->Locate(shared), 2);
}

TEST(TopologicalBasic, NormalContinuityOfFacesMeetingAtAVertex) {
  ZYLGeoFactoryKRN factory;
  BasicBuilder build(factory);
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0);
  ZYLCXVertex* shared = build.Vertex(ZYLMathPoint(1, 0, 0));
  ZYLFace* base = build.Face(factory.CreatePlane(ZYLMathPoint(0, 0, 0), x, y), {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                             {nullptr, shared});
  const double tilt = std::numbers::pi / 180;  // one degree about the x axis
  struct Case {
    const char* name;
    ZYLMathVector du, dv;
    short answer;
    int sign;
  } cases[] = {
      {"coplanar", x, y, 2, 1},
      {"coplanar, turned over", y, x, 2, -1},
      {"one degree", x, ZYLMathVector(0, std::cos(tilt), std::sin(tilt)), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second face starts at the shared vertex (1, 0, 0).
    ZYLFace* other = build.Face(factory.CreatePlane(ZYLMathPoint(1, 0, 0), c.du, c.dv),
                                {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {shared});
    int sign = 7;
    EXPECT_EQ(CheckNormalContinuity(base, other, BasicVertex(shared), sign), c.answer);
    EXPECT_EQ(sign, c.sign);
  }
  // A vertex on no edge of the faces: nothing to evaluate.
  int sign = 7;
  EXPECT_EQ(CheckNormalContinuity(base, base, BasicVertex(build.Vertex(ZYLMathPoint(9, 9, 9))), sign), 0);
}

// The angle of nearly parallel unit tangents used to come from arccos of a
// dot product rounded past 1 (not a number); it is clamped.
TEST(TopologicalBasic, TangencyOfCollinearEdgesHasAnAngleOfZero) {
  ZYLGeoFactoryKRN factory;
  BasicBuilder build(factory);
  const ZYLMathVector directions[] = {ZYLMathVector(1, 0, 0), ZYLMathVector(0.1, 0.7, 0.3),
                                      ZYLMathVector(1, 1, 1), ZYLMathVector(0.3, -0.2, 0.9),
                                      ZYLMathVector(3, 7, 11)};
  for (const ZYLMathVector& d : directions) {
    SCOPED_TRACE(d.GetX());
    ZYLCXVertex* a = build.Vertex(ZYLMathPoint(0, 0, 0));
    ZYLCXVertex* b = build.Vertex(ZYLMathPoint(0, 0, 0) + d);
    ZYLCXVertex* c = build.Vertex(ZYLMathPoint(0, 0, 0) + 2.0 * d);
    ZYLEdge* ab = build.Line(a, b);
    ZYLEdge* bc = build.Line(b, c);
    ZYLEdge* cb = build.Line(c, b);
    double angle = -1;
    int orientation = 0;
    EXPECT_EQ(CheckTangencyContinuity(ab, bc, BasicVertex(b), angle, orientation), 2);
    EXPECT_EQ(orientation, 1);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 0, 1e-7);
    angle = -1;
    EXPECT_EQ(CheckTangencyContinuity(ab, cb, BasicVertex(b), angle, orientation), 2);
    EXPECT_EQ(orientation, -1);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 0, 1e-7);
  }
  ZYLCXVertex* a = build.Vertex(ZYLMathPoint(0, 0, 0));
  ZYLCXVertex* b = build.Vertex(ZYLMathPoint(1, 0, 0));
  ZYLCXVertex* c = build.Vertex(ZYLMathPoint(1, 1, 0));
  double angle = 0;
  int orientation = 0;
  EXPECT_EQ(CheckTangencyContinuity(build.Line(a, b), build.Line(b, c), BasicVertex(b), angle, orientation), 1);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(CheckTangencyContinuity(build.Line(a, b), build.Line(b, c), BasicVertex(build.Vertex(ZYLMathPoint())),
                                    angle, orientation),
            0);
}

TEST_F(TopologicalBasicCube, TangencyOfAFaceAcrossAnEdge) {
  // The edge on the face's border: 2. Face 0 and face 2 meet at a right
  // angle (and the cube's faces have no p-curves to evaluate): 1.
  EXPECT_EQ(CheckTangencyContinuity(BasicFace(cube->faces[0]), BasicEdge(cube->Edge(0, 1).first), cube->bodyItf,
                                    BasicVertex(cube->vertices[0])),
            2);
  EXPECT_EQ(CheckTangencyContinuity(BasicFace(cube->faces[1]), BasicEdge(cube->Edge(0, 1).first), cube->bodyItf,
                                    BasicVertex(cube->vertices[0])),
            1);
}

// A vertex whose point is no macro point finds its point on an edge through
// the vertices it lies on; supports that lead back to a vertex already
// asked used to be followed for ever.
class TopologicalBasicSupports : public CubeTest {
 protected:
  TopologicalBasicSupports() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory);
  }
  void TearDown() override {
    for (Cube* c : {cube.get(), other.get()})
      for (ZYLCXVertex* v : c->vertices) v->DestroyCutting(nullptr);
    CubeTest::TearDown();
  }
  // Vertex v lies on the start vertex of the first edge of c's first loop
  // (c's vertex 0).
  void LieOnVertexZero(ZYLCXVertex* v, Cube& c) {
    ZYLSubdOccurence* container = c.loops[0]->RetrieveEdge(0)->GetStartVertex();
    ZYLEdgeCurve* curve = c.edges[0]->GetCurve(nullptr);
    v->CreateIntersectionVertex(container, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)), ZYLSubdFalse,
                                ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
  ZYLSubdParametersScope run;
  std::unique_ptr<Cube> other;
};

TEST_F(TopologicalBasicSupports, PointOnAnEdgeThroughSupportsAndCycles) {
  LieOnVertexZero(cube->vertices[6], *other);
  ZYLListPtrZYLCell supports;
  GetAllCellSupports(BasicItf(cube->vertices[6]), supports, 0);
  ASSERT_EQ(supports.Size(), 1);
  EXPECT_EQ(supports[1], BasicItf(other->vertices[0]));
  GetAllCellSupports(BasicItf(cube->volume), supports, 0);
  EXPECT_EQ(supports.Size(), 1);  // a volume adds nothing
  // Whatever the cell, the list comes back without duplicates, even when
  // the cell adds nothing to it.
  for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(cube->volume), static_cast<ZYLCXCell*>(cube->faces[0]),
                          static_cast<ZYLCXCell*>(cube->vertices[6])}) {
    SCOPED_TRACE(cell->GetLowDimension());
    ZYLListPtrZYLCell twice;
    twice.Append(BasicItf(other->vertices[0]));
    twice.Append(BasicItf(other->vertices[0]));
    GetAllCellSupports(BasicItf(cell), twice, 0);
    ASSERT_EQ(twice.Size(), 1);
    EXPECT_EQ(twice[1], BasicItf(other->vertices[0]));
  }
  // Other's vertex 0 starts other's edge 0-1: its point there.
  ZYLEdge* edge = BasicEdge(other->Edge(0, 1).first);
  EXPECT_EQ(GetGeometryOn(BasicVertex(cube->vertices[6]), edge), other->Edge(0, 1).first->GetStartPointOnEdgeCurve());
  // Cube's vertex 0 and other's vertex 0 lie on each other; neither has a
  // point on other's edge 2-3.
  LieOnVertexZero(cube->vertices[0], *other);
  LieOnVertexZero(other->vertices[0], *cube);
  EXPECT_EQ(GetGeometryOn(BasicVertex(cube->vertices[0]), BasicEdge(other->Edge(2, 3).first)), nullptr);
  EXPECT_EQ(GetGeometryOn(nullptr, edge), nullptr);
}

TEST(TopologicalBasic, GeometryOfAnEdgeAndItsVerticesOnAFace) {
  ZYLGeoFactoryKRN factory;
  BasicBuilder build(factory);
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* face = build.Face(plane, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {});
  ZYLListPtrZYLEdge edges;
  ZYLTopTools::GetAllEdges(face, edges);
  ASSERT_EQ(edges.Size(), 4);
  ZYLEdge* edge = edges[2];  // (2, 0) -> (2, 2)
  short orientation = 0;
  ZYLPCurve* pcurve = GetGeometryOn(edge, face, orientation);
  ASSERT_NE(pcurve, nullptr);
  EXPECT_EQ(pcurve->GetSurface(), plane);
  EXPECT_EQ(orientation, 1);
  auto* cxEdge = CubeOf<ZYLCXEdge>(edge);
  ZYLVertex* end = BasicVertex(cxEdge->GetEndVertex());
  ZYLCrvParam param;
  ZYLPCurve* onFace = nullptr;
  EXPECT_EQ(GetGeometryOn(end, edge, face, param, onFace), 1);
  EXPECT_EQ(onFace, pcurve);
  ZYLSurParam uv;
  onFace->EvalParam(param, uv);
  EXPECT_EQ(uv, ZYLSurParam(2, 2));
  EXPECT_EQ(GetGeometryOn(end, edge, face, onFace), cxEdge->GetEndPointOnEdgeCurve());
  // A vertex off the edge has no point on it.
  ZYLVertex* far = BasicVertex(build.Vertex(ZYLMathPoint(7, 7, 7)));
  EXPECT_EQ(RaisedId([&] { GetGeometryOn(far, edge, face, param, onFace); }), 0x20007u);
  EXPECT_EQ(RaisedId([&] { GetGeometryOn(far, edge, param); }), 0x20007u);
  EXPECT_EQ(RaisedId([&] { GetGeometryOn(far, nullptr, face, param, onFace); }), 0x20007u);
  EXPECT_EQ(GetGeometryOn(nullptr, face, orientation), nullptr);
  EXPECT_EQ(orientation, 2);
}

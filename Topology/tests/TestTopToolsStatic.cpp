// The static topology tools: shells and domains of cells, the edges of a
// face, normals and curvatures on faces, shells grown from faces, and the
// closedness of a shell.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "TestCubeFixture.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCylinder.h"
#include "ZYLPCurve.h"
#include "ZYLTopTools.h"

namespace {

ZYLCell* TopToolsItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }
ZYLEdge* TopToolsEdge(ZYLCXCell* cell) { return static_cast<ZYLEdge*>(cell->GetCellInterface()); }
ZYLFace* TopToolsFace(ZYLCXCell* cell) { return static_cast<ZYLFace*>(cell->GetCellInterface()); }

// A face on surface bounded by one loop through corners (parameters), each
// side an edge on a p-line of the surface; the edges are returned in order.
ZYLFace* TopToolsFaceOn(ZYLGeoFactoryKRN& factory, ZYLBody* body, ZYLSurface* surface,
                        const std::vector<ZYLSurParam>& corners, std::vector<ZYLEdge*>* edges = nullptr) {
  ZYLFace* face = body->CreateFace();
  face->SetSurface(surface, 1);
  ZYLLoop* loop = body->CreateLoop(1);
  const size_t n = corners.size();
  std::vector<ZYLCXVertex*> vertices(n);
  for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
  for (size_t i = 0; i < n; ++i) {
    const ZYLSurParam& a = corners[i];
    const ZYLSurParam& b = corners[(i + 1) % n];
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(surface, a, b));
    auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
    edge->SetStartVertex(vertices[i]);
    edge->SetEndVertex(vertices[(i + 1) % n]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    if (edges) edges->push_back(TopToolsEdge(edge));
  }
  return face;
}

}  // namespace

using TopToolsCubeTest = CubeTest;

TEST_F(TopToolsCubeTest, ShellOfFacesEdgesAndVertices) {
  auto* shell = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  short orientation = 0;
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->faces[2]), &orientation), shell);
  EXPECT_EQ(orientation, 1);
  // An edge and a vertex answer the shell of the faces around them; on the
  // active body their orientation stays 0.
  orientation = 5;
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->Edge(0, 1).first), &orientation), shell);
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->vertices[7]), &orientation), shell);
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(RaisedId([&] { ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->volume)); }), 0x20007u);
  EXPECT_EQ(ZYLTopTools::GetShell(nullptr, TopToolsItf(cube->faces[0]), &orientation), nullptr);
  // The cells active in another body that shares the lump: the domains of
  // the cube's body are walked; a vertex answers with orientation 2.
  ZYLBody* sharing = factory.CreateBody();
  sharing->AddDomain(cube->lump->GetDomainInterface());
  CubeOf<ZYLCXBody>(sharing)->Activate();
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->vertices[0]), &orientation), shell);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, TopToolsItf(cube->faces[3]), &orientation), shell);
  EXPECT_EQ(orientation, 1);
}

TEST_F(TopToolsCubeTest, BoundedDomainsAndEdgesOfAFace) {
  ZYLDomain* domains[1] = {};
  short orientations[1] = {};
  // Edge 0-1 lies in the loops of faces 0 and 2: both counted, one written.
  EXPECT_EQ(ZYLTopTools::GetBoundedDomains(TopToolsItf(cube->Edge(0, 1).first), cube->bodyItf, domains, orientations, 1), 2);
  EXPECT_TRUE(domains[0] == cube->loops[0]->GetDomainInterface() || domains[0] == cube->loops[2]->GetDomainInterface());
  EXPECT_EQ(std::abs(orientations[0]), 1);
  ZYLFace* face = TopToolsFace(cube->faces[0]);
  ZYLListPtrZYLEdge all, atVertex;
  ZYLTopTools::GetAllEdges(face, all);
  ASSERT_EQ(all.Size(), 4);
  EXPECT_EQ(all[1], TopToolsEdge(cube->Edge(0, 2).first));
  ZYLTopTools::GetBnddEdgesOnFace(static_cast<ZYLVertex*>(TopToolsItf(cube->vertices[3])), face, atVertex);
  ASSERT_EQ(atVertex.Size(), 2);
  EXPECT_EQ(atVertex[1], TopToolsEdge(cube->Edge(2, 3).first));
  EXPECT_EQ(atVertex[2], TopToolsEdge(cube->Edge(1, 3).first));
}

TEST_F(TopToolsCubeTest, ExtremitiesMiddleAndClosedShell) {
  ZYLMathPoint start, end, middle;
  ZYLTopTools::EvalExtremities(TopToolsEdge(cube->Edge(2, 6).first), start, end);
  ZYLTopTools::EvalMiddle(TopToolsEdge(cube->Edge(2, 6).first), middle);
  EXPECT_EQ(start, ZYLMathPoint(0, 1, 0));
  EXPECT_EQ(end, ZYLMathPoint(0, 1, 1));
  EXPECT_EQ(middle, ZYLMathPoint(0, 1, 0.5));
  auto* shell = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  EXPECT_EQ(ZYLTopTools::IsShellAVolume(cube->bodyItf, shell), 1);
  ZYLFace* faces[2] = {};
  EXPECT_EQ(ZYLTopTools::GetBnddFacesOnShell(TopToolsItf(cube->Edge(0, 2).first), shell, cube->bodyItf, faces, 2), 2);
  cube->shell->RemoveCell(TopToolsItf(cube->faces[4]));
  EXPECT_EQ(ZYLTopTools::IsShellAVolume(cube->bodyItf, shell), 0);
  // Edge 0-2 now bounds face 0 alone in the shell: the second entry is
  // cleared.
  EXPECT_EQ(ZYLTopTools::GetBnddFacesOnShell(TopToolsItf(cube->Edge(0, 2).first), shell, cube->bodyItf, faces, 2), 1);
  EXPECT_EQ(faces[0], TopToolsFace(cube->faces[0]));
  EXPECT_EQ(faces[1], nullptr);
  // A missing edge or shell is a null cell: 0x20007, entries cleared.
  faces[0] = TopToolsFace(cube->faces[0]);
  EXPECT_EQ(RaisedId([&] { ZYLTopTools::GetBnddFacesOnShell(nullptr, shell, cube->bodyItf, faces, 2); }), 0x20007u);
  EXPECT_EQ(faces[0], nullptr);
  EXPECT_EQ(RaisedId([&] {
              ZYLTopTools::GetBnddFacesOnShell(TopToolsItf(cube->Edge(0, 2).first), nullptr, cube->bodyItf, faces, 2);
            }),
            0x20007u);
}

TEST_F(TopToolsCubeTest, ShellFromFacesKeepsTheOtherGroup) {
  Cube other(factory);
  ZYLListPtrZYLFace faces;
  for (ZYLCXFace* face : cube->faces) faces.Append(TopToolsFace(face));
  for (ZYLCXFace* face : other.faces) faces.Append(TopToolsFace(face));
  faces.Append(TopToolsFace(cube->faces[1]));  // a duplicate goes
  ZYLDomain* built = ZYLTopTools::MakeShellFromFaces(cube->bodyItf, faces, TopToolsFace(cube->faces[3]), -1);
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built->GetNbCellUses(), 6);
  // Every face turned like the start face, against the cube's shell.
  for (ZYLCXFace* face : cube->faces) {
    short orientation = 0;
    EXPECT_TRUE(dynamic_cast<ZYLCXDomain*>(built->GetImpl())->Owns(TopToolsItf(face), &orientation));
    EXPECT_EQ(orientation, -1);
  }
  EXPECT_EQ(ZYLTopTools::IsShellAVolume(cube->bodyItf, static_cast<ZYLShell*>(built)), 1);
  ASSERT_EQ(faces.Size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(faces[i + 1], TopToolsFace(other.faces[i]));
}

// A third face on an edge used to replace the second one in the edge's
// pair, so the shell crossed into it; such an edge is not crossed now.
TEST_F(TopToolsCubeTest, ShellFromFacesStopsAtAnEdgeOfThreeFaces) {
  ZYLFace* fin = cube->bodyItf->CreateFace();
  ZYLLoop* loop = cube->bodyItf->CreateLoop(1);
  auto* apex = CubeOf<ZYLCXVertex>(cube->bodyItf->CreateVertex());
  auto* up = CubeOf<ZYLCXEdge>(cube->bodyItf->CreateEdge());
  auto* down = CubeOf<ZYLCXEdge>(cube->bodyItf->CreateEdge());
  up->SetStartVertex(cube->vertices[1]);
  up->SetEndVertex(apex);
  down->SetStartVertex(apex);
  down->SetEndVertex(cube->vertices[0]);
  fin->AddBoundingCell(TopToolsItf(cube->Edge(0, 1).first), 1, loop);
  fin->AddBoundingCell(TopToolsItf(up), 1, loop);
  fin->AddBoundingCell(TopToolsItf(down), 1, loop);
  ZYLListPtrZYLFace faces;
  for (ZYLCXFace* face : cube->faces) faces.Append(TopToolsFace(face));
  faces.Append(fin);
  ZYLDomain* built = ZYLTopTools::MakeShellFromFaces(cube->bodyItf, faces, TopToolsFace(cube->faces[0]), 1);
  EXPECT_EQ(built->GetNbCellUses(), 6);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], fin);
}

TEST(TopToolsGeometry, NormalOnShellAtAPointInsideAnLShapedFace) {
  ZYLGeoFactoryKRN factory;
  PlanarFaces planar(factory);
  ZYLPlane* plane = planar.Plane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // The middle of the box, (1.5, 1.5), lies outside the L.
  ZYLFace* face = planar.Face(plane, {{1, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}}});
  ZYLShell* shell = planar.bodyItf->CreateShell(1);
  shell->AddCell(face, -1);
  ZYLMathPoint point;
  ZYLMathVector normal;
  ZYLTopTools::EvalNormalOnShell(shell, point, normal);
  EXPECT_DOUBLE_EQ(point.GetZ(), 2);
  const double x = point.GetX(), y = point.GetY();
  EXPECT_TRUE(x > 0 && y > 0 && x < 3 && y < 3 && (x < 1 || y < 1)) << x << " " << y;
  EXPECT_EQ(normal, ZYLMathVector(0, 0, -1));
  ZYLTopTools::EvalNormalOnShell(shell, point, normal, face);
  EXPECT_EQ(normal, ZYLMathVector(0, 0, -1));
}

TEST(TopToolsGeometry, TransversalCurvatureOfAPlaneAndACylinder) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = factory.CreateBody();
  std::vector<ZYLEdge*> flatEdges, roundEdges;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* flat = TopToolsFaceOn(factory, body, plane, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, &flatEdges);
  constexpr double radius = 2;
  constexpr double quarter = std::numbers::pi / 2;
  const ZYLSurLimits limits(0, 0, quarter, 1);
  ZYLCylinder* cylinder =
      factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), radius, limits);
  ZYLFace* round = TopToolsFaceOn(factory, body, cylinder, {{0, 0}, {quarter, 0}, {quarter, 1}, {0, 1}}, &roundEdges);
  unsigned char ok = 9;
  EXPECT_EQ(ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam(0.5), flatEdges[1], flat, ok), 0);
  EXPECT_EQ(ok, 1);
  // Across the straight edge along the axis (the second side): the
  // curvature of the circle, bending away from the outward normal.
  ok = 9;
  EXPECT_NEAR(ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam(0.5), roundEdges[1], round, ok), -1 / radius, 1e-12);
  EXPECT_EQ(ok, 1);
  round->SetSurface(cylinder, -1);
  EXPECT_NEAR(ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam(0.5), roundEdges[1], round, ok), 1 / radius, 1e-12);
  EXPECT_EQ(RaisedId([&] { ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam(0.5), nullptr, round, ok); }), 0x20007u);
}

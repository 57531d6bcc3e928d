// Whether a cell lies on a shell's boundary: on the two-square shell the
// outer edges and every vertex do, the shared edge does not (it is used
// twice in the shell); in the closed cube shell nothing does; another
// shell, a face, and missing concrete cells are answered or refused.
#include <gtest/gtest.h>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

class ShellBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildTestTwoSquares(factory, bodyItf, body, plane, vertices, edges, shell, faces);
    publicShell = static_cast<ZYLShell*>(shell->GetDomainInterface());
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXShell* shell = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLShell* publicShell = nullptr;
};

TEST_F(ShellBoundaryTest, OuterEdgesAndVerticesOfTwoSquares) {
  ASSERT_NE(publicShell, nullptr);
  // Edge 1 is shared by both squares; the six others bound the shell.
  const int onBoundary[7] = {1, 0, 1, 1, 1, 1, 1};
  for (int e = 0; e < 7; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(IsCellOnShellBoundary(edges[e]->GetCellInterface(), publicShell), onBoundary[e]);
  }
  // Every vertex ends an outer edge, the shared edge's two as well.
  for (int v = 0; v < 6; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(IsCellOnShellBoundary(vertices[v]->GetCellInterface(), publicShell), 1);
  }
  // A face is no border of the shell; a vertex of no edge lies nowhere.
  EXPECT_EQ(IsCellOnShellBoundary(faces[0]->GetCellInterface(), publicShell), 0);
  ZYLCXVertex* alone = body->CreateVertexInContainer();
  EXPECT_EQ(IsCellOnShellBoundary(alone->GetCellInterface(), publicShell), 0);
}

TEST_F(ShellBoundaryTest, AnotherShellSeesNoBoundaryHere) {
  Cube cube(factory);
  auto* cubeShell = static_cast<ZYLShell*>(cube.shell->GetDomainInterface());
  ASSERT_NE(cubeShell, nullptr);
  // The squares' edges do not lie in the cube's shell.
  EXPECT_EQ(IsCellOnShellBoundary(edges[0]->GetCellInterface(), cubeShell), 0);
  // In the closed cube every edge is used twice: no boundary at all.
  GetParameters()->SetActiveShell(cube.shell);
  for (int e = 0; e < 12; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(IsCellOnShellBoundary(cube.edges[e]->GetCellInterface(), cubeShell), 0);
  }
  for (int v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(IsCellOnShellBoundary(cube.vertices[v]->GetCellInterface(), cubeShell), 0);
  }
}

TEST_F(ShellBoundaryTest, MissingShellOrCellIsRefused) {
  EXPECT_EQ(RaisedId([&] { IsCellOnShellBoundary(edges[0]->GetCellInterface(), nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { IsCellOnShellBoundary(nullptr, publicShell); }), ZYLSubdErrAbort);
}

}  // namespace

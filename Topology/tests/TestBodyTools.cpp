// Body tools: border cells, domains of one dimension, infinite bodies,
// activation, and the edits of edges, wires and faces.
#include <gtest/gtest.h>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLTopBodyTools.h"

namespace {

ZYLCell* BodyToolsItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }

}  // namespace

TEST_F(CubeTest, BorderCellsOfTheBodyAndOfADomain) {
  // The closed cube has no border: every face bounds the volume once, but
  // every edge bounds two faces and every vertex three edges.
  ZYLListPtrZYLCell border;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, border, 1, nullptr);
  EXPECT_EQ(border.Size(), 0);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, border, 2, nullptr);
  EXPECT_EQ(border.Size(), 6);
  // Within one face's loop, each edge bounds that single face: all four
  // edges border the loop, and its vertices bound two loop edges each.
  ZYLDomain* loop = cube->loops[0]->GetDomainInterface();
  ZYLListPtrZYLCell loopEdges, loopVertices;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, loopEdges, 1, loop);
  EXPECT_EQ(loopEdges.Size(), 4);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, loopVertices, 0, loop);
  EXPECT_EQ(loopVertices.Size(), 0);
  // Out-of-range dimensions and a null body leave the list alone.
  ZYLListPtrZYLCell untouched;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, untouched, 4, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, untouched, -2, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(nullptr, untouched, 1, nullptr);
  EXPECT_EQ(untouched.Size(), 0);
}

TEST_F(CubeTest, BorderOfAnOpenFace) {
  // A lone face: its four edges bound one face each and are border cells,
  // listed from the last cell of the body to the first.
  ZYLBody* body = factory.CreateBody();
  ZYLFace* face = body->CreateFace();
  ZYLLoop* loop = body->CreateLoop(1);
  for (int k = 0; k < 4; ++k) {
    const auto [edge, side] = cube->Edge(Cube::Faces[0][k], Cube::Faces[0][(k + 1) % 4]);
    face->AddBoundingCell(BodyToolsItf(edge), side, loop);
  }
  ZYLShell* shell = body->CreateShell(1);
  shell->AddCell(face, 1);
  body->AddDomain(shell);
  ZYLListPtrZYLCell all, border;
  body->GetAllCells(all, 1);
  ZYLTopBodyTools::GetDomainBoundingCells(body, border, 1, nullptr);
  ASSERT_EQ(border.Size(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(border[i], all[5 - i]);
}

TEST_F(CubeTest, MonoDimensionBodySharesTheDomains) {
  ZYLBody* result = nullptr;
  for (short dimension : {short{-1}, short{4}}) {
    ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, dimension, result, 0);
    EXPECT_EQ(result, nullptr);
  }
  ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, 1, result, 0);
  EXPECT_EQ(result, nullptr);  // no wire in the cube
  ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, 3, result, ZYLTopBodyTools::FreezeOn);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  EXPECT_EQ(result->GetDomain(1), cube->lump->GetDomainInterface());
  EXPECT_FALSE(result->IsModifiable());
}

TEST_F(CubeTest, FiniteCubeAndRefusedEdgeRemoval) {
  EXPECT_EQ(ZYLTopBodyTools::GetInfinite(nullptr), 0);
  EXPECT_EQ(ZYLTopBodyTools::GetInfinite(cube->bodyItf), 0);
  EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::RemoveEdge(cube->bodyItf, nullptr); }), 0x20001u);
  ZYLTopBodyTools::ForceActivate(cube->bodyItf);
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  EXPECT_EQ(cube->faces[0]->GetActiveBody(), cube->body);
}

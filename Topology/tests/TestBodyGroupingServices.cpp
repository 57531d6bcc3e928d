// The body's grouping services on the unit cube, a seamed cylinder face
// and a long chain of edges in a wire.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLTopTools.h"

namespace {

// Gives the interface pointer of an implementation cell, because the fixture stores implementation
// objects while the body's services take and return interface cells.
ZYLCell* BodyGroupingItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }

}  // namespace

// Edges 2-3, 0-2 and 1-3 chain through vertices 2 and 3, while 4-5 touches none of them, so the
// expected groups hold three cells and one. Lists count from 1.
TEST_F(CubeTest, BodyGroupsCellsStartingWithTheFirstGiven) {
  ZYLListPtrZYLCell cells;
  cells.Append(BodyGroupingItf(cube->Edge(2, 3).first));
  cells.Append(BodyGroupingItf(cube->Edge(0, 2).first));
  cells.Append(BodyGroupingItf(cube->Edge(4, 5).first));
  cells.Append(BodyGroupingItf(cube->Edge(1, 3).first));
  ZYLList<long> sizes;
  // The groups come back flattened into one list, and sizes tells where each ends: entries 1 to 3
  // are the first group, entry 4 the second.
  const ZYLListPtrZYLCell grouped = cube->bodyItf->GroupCells(&cells, sizes);
  ASSERT_EQ(sizes.Size(), 2);
  EXPECT_EQ(sizes[1], 3);
  EXPECT_EQ(sizes[2], 1);
  ASSERT_EQ(grouped.Size(), 4);
  EXPECT_EQ(grouped[1], cells[1]);
  EXPECT_EQ(grouped[4], cells[3]);
  // On a null list this overload returns an empty list and also empties sizes, which still held
  // two entries from the call above. The iterator overload below raises 0x20008 for the same
  // input.
  EXPECT_EQ(cube->bodyItf->GroupCells(nullptr, sizes).Size(), 0);
  EXPECT_EQ(sizes.Size(), 0);
  ZYLListPtrZYLConnectedCellsIterator groups;
  EXPECT_EQ(RaisedId([&] { cube->bodyItf->GroupCells(nullptr, groups); }), 0x20008u);
  cube->bodyItf->GroupCells(&cells, groups);
  EXPECT_EQ(groups.Size(), 2);
  // The iterators filled in by GroupCells outlive the call, so the test releases them itself once
  // the count is checked.
  ZYLCXConnectedCells::ClearIterators(groups);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, BodyServicesRefuseBadInput) {
  ZYLListPtrZYLCell vertexFirst, mixed, none;
  vertexFirst.Append(BodyGroupingItf(cube->vertices[0]));
  mixed.Append(BodyGroupingItf(cube->Edge(0, 1).first));
  mixed.Append(BodyGroupingItf(cube->faces[0]));
  ZYLList<long> limits, sizes, orientations;
  ZYLBody* body = cube->bodyItf;
  // Each call is stored unexecuted so that RaisedId can run it later and catch what it raises. The
  // lambdas capture the lists by reference, so those must stay alive until the loop ends.
  struct Row {
    const char* name;
    std::function<void()> call;
    uint32_t id;
  };
  // The mixed list gives 0x20010 with limits but 0x20008 without them, so a missing argument is
  // reported ahead of the mismatch in dimension.
  const Row rows[] = {
      {"neighbours of a vertex", [&] { body->CellNeighbours(&vertexFirst, &limits, sizes); }, 0x20002u},
      {"neighbours of an edge and a face", [&] { body->CellNeighbours(&mixed, &limits, sizes); }, 0x20010u},
      {"neighbours of nothing", [&] { body->CellNeighbours(&none, &limits, sizes); }, 0x20008u},
      {"neighbours without limits", [&] { body->CellNeighbours(&mixed, nullptr, sizes); }, 0x20008u},
      {"neighbours of no list", [&] { body->CellNeighbours(nullptr, &limits, sizes); }, 0x20008u},
      {"edges of no faces", [&] { body->SelectEdgesFromFaces(nullptr); }, 0x20008u},
      {"common edges without first", [&] { body->CommonEdges(nullptr, nullptr, orientations, sizes); }, 0x20008u},
      {"propagation of no faces", [&] { body->ZYLFacePropagate(nullptr); }, 0x20008u},
      {"propagation of no edges", [&] { body->ZYLEdgePropagate(nullptr, ZYLBody::ZYLEdgePropagAuto, nullptr); },
       0x20008u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId(row.call), row.id);
    ZYLCXBody::CheckActivation();
  }
  // No edge: no chain.
  ZYLListPtr<ZYLEdge> edges;
  // An empty list is a valid request with an empty answer, unlike the null list in the table,
  // which raises.
  EXPECT_EQ(body->ZYLEdgePropagate(&edges, ZYLBody::ZYLEdgePropagAuto, nullptr).Size(), 0);
}

// Bottom face 0 and front face 2 meet along edge 0-1 only, which fixes the counts expected below.
TEST_F(CubeTest, CommonEdgesAndEdgesOfFaces) {
  ZYLListPtr<ZYLFace> bottom, side, both;
  bottom.Append(static_cast<ZYLFace*>(BodyGroupingItf(cube->faces[0])));
  side.Append(static_cast<ZYLFace*>(BodyGroupingItf(cube->faces[2])));
  ZYLList<long> orientations, sizes;
  const ZYLListPtrZYLCell common = cube->bodyItf->CommonEdges(&bottom, &side, orientations, sizes);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common[1], BodyGroupingItf(cube->Edge(0, 1).first));
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 1);
  ASSERT_EQ(orientations.Size(), 1);
  // Either sign is accepted, so the test fixes the range of the orientation but not its direction.
  EXPECT_TRUE(orientations[1] == 1 || orientations[1] == -1);
  // Opposite faces share nothing.
  ZYLListPtr<ZYLFace> top;
  top.Append(static_cast<ZYLFace*>(BodyGroupingItf(cube->faces[1])));
  EXPECT_EQ(cube->bodyItf->CommonEdges(&bottom, &top, orientations, sizes).Size(), 0);
  // sizes held one entry after the previous call, so this also shows that output lists are reset
  // when nothing is found.
  EXPECT_EQ(sizes.Size(), 0);
  both.Append(bottom[1]);
  both.Append(side[1]);
  // Two faces of four edges make eight uses. The shared edge 0-1 takes up two of them and is left
  // out altogether, which leaves 6; counting it once would give 7.
  EXPECT_EQ(cube->bodyItf->SelectEdgesFromFaces(&both).Size(), 6);
  ZYLList<long> limits;
  ZYLListPtrZYLCell faces;
  faces.Append(BodyGroupingItf(cube->faces[0]));
  const ZYLListPtrZYLCell around = cube->bodyItf->CellNeighbours(&faces, &limits, sizes);
  // The four side faces each share an edge with the bottom; the top shares none and is not
  // counted. One input face gives one entry in sizes.
  EXPECT_EQ(around.Size(), 4);
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 4);
  ZYLCXBody::CheckActivation();
}

// A cylinder's lateral face bounded by its bottom circle, its seam, its top
// circle backwards and its seam backwards, with a cap on each circle.
class SeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call returns the former setting, which TearDown puts back so that the change does not
    // leak into other tests.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    body = factory.CreateBody();
    ZYLCell* bottomVertex = body->CreateVertex();
    ZYLCell* topVertex = body->CreateVertex();
    // Builds an edge with its start vertex on side 1 and its end vertex on side -1. No curve is
    // attached, so the geometry orientation is set by hand.
    auto edge = [&](ZYLCell* from, ZYLCell* to) {
      ZYLEdge* e = body->CreateEdge();
      e->AddBoundingCell(from, 1, nullptr);
      e->AddBoundingCell(to, -1, nullptr);
      dynamic_cast<ZYLCXEdge*>(e->GetImpl())->SetGeometryOrientation(1);
      return e;
    };
    // A circle is an edge with the same vertex at both ends.
    bottom = edge(bottomVertex, bottomVertex);
    top = edge(topVertex, topVertex);
    seam = edge(bottomVertex, topVertex);
    lateral = body->CreateFace();
    ZYLLoop* loop = body->CreateLoop(1);
    lateral->AddBoundingCell(bottom, 1, loop);
    lateral->AddBoundingCell(seam, 1, loop);
    lateral->AddBoundingCell(top, -1, loop);
    lateral->AddBoundingCell(seam, -1, loop);
    ZYLShell* shell = body->CreateShell(1);
    shell->AddCell(lateral, 1);
    // Each cap uses its circle on the side opposite to the lateral face's use (bottom 1 there, -1
    // here), so every edge of the shell is used once each way.
    const std::pair<ZYLEdge*, short> caps[2] = {{bottom, -1}, {top, 1}};
    for (auto [circle, side] : caps) {
      ZYLFace* cap = body->CreateFace();
      cap->AddBoundingCell(circle, side, body->CreateLoop(1));
      shell->AddCell(cap, 1);
    }
    body->AddDomain(shell);
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  ZYLGeoFactoryKRN factory;
  ZYLBody* body = nullptr;
  ZYLEdge* bottom = nullptr;
  ZYLEdge* top = nullptr;
  ZYLEdge* seam = nullptr;
  ZYLFace* lateral = nullptr;

 private:
  int _previousCheck = 0;
};

// The seam bounds the lateral face twice, with sides 1 and -1, so it is interior to the group;
// what remains is two separate boundaries of one circle each.
TEST_F(SeamTest, SeamUsedTwiceIsNoBoundary) {
  ZYLListPtrZYLCell cells;
  cells.Append(lateral);
  ZYLListPtrZYLConnectedCellsIterator groups, boundaries;
  ZYLCXConnectedCells::GroupCells(cells, body, groups, nullptr, 1, nullptr, 0);
  ASSERT_EQ(groups.Size(), 1);
  groups[1]->SelectBoundaryOfCells(boundaries);
  ASSERT_EQ(boundaries.Size(), 2);
  for (ZYLConnectedCellsIterator* circle : boundaries) {
    EXPECT_EQ(circle->Size(), 1);
    EXPECT_EQ(circle->Locate(seam), 0);
  }
  // The order of the two boundaries is left open, so either circle may come first.
  EXPECT_TRUE((*boundaries[1])[1] == bottom || (*boundaries[1])[1] == top);
  ZYLCXConnectedCells::ClearIterators(boundaries);
  ZYLCXConnectedCells::ClearIterators(groups);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, LongChainsGroupOnASmallStack) {
  // An open chain of many edges in a wire of the body, given backwards.
  constexpr int edgesInChain = 4000;
  ZYLWire* wire = cube->bodyItf->CreateWire();
  std::vector<ZYLCell*> vertices;
  // One vertex more than there are edges: edge i runs from vertex i to vertex i + 1, where the
  // next edge starts.
  for (int i = 0; i <= edgesInChain; ++i) vertices.push_back(cube->bodyItf->CreateVertex());
  ZYLListPtrZYLCell chain;
  for (int i = 0; i < edgesInChain; ++i) {
    ZYLEdge* edge = cube->bodyItf->CreateEdge();
    edge->AddBoundingCell(vertices[static_cast<size_t>(i)], 1, nullptr);
    edge->AddBoundingCell(vertices[static_cast<size_t>(i) + 1], -1, nullptr);
    wire->AddCell(edge, 1);
    // Inserting at position 1 reverses the list, so the last edge of the wire is the first cell
    // given.
    chain.InsertAt(1, edge);
  }
  cube->bodyItf->AddDomain(wire);
  ZYLListPtrZYLConnectedCellsIterator groups, ends;
  // With 4000 linked edges, a grouping that recursed once per edge could exhaust the small stack,
  // so depth must not grow with the chain.
  ASSERT_TRUE(RunOnSmallStack([&] {
    ZYLCXConnectedCells::GroupCells(chain, cube->bodyItf, groups, nullptr, 1, nullptr, 0);
    // The size is tested here because the assertion on it comes only after the lambda, and
    // groups[1] needs a group to exist.
    if (groups.Size() == 1) groups[1]->SelectBoundaryOfCells(ends);
  }));
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1]->Size(), edgesInChain);
  EXPECT_TRUE(groups[1]->IsManifold());
  // Inner vertices are shared by two edges and cancel out, leaving the two free ends as separate
  // boundaries.
  ASSERT_EQ(ends.Size(), 2);
  ZYLCXConnectedCells::ClearIterators(ends);
  ZYLCXConnectedCells::ClearIterators(groups);
}

TEST_F(CubeTest, ShellOfACellAndFacesAlongAnEdge) {
  auto* shell = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  short side = 0;
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, BodyGroupingItf(cube->faces[0]), &side), shell);
  short owned = 0;
  cube->shell->Owns(BodyGroupingItf(cube->faces[0]), &owned);
  // The side reported by GetShell must agree with the one the shell itself gives through Owns.
  EXPECT_EQ(side, owned);
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, BodyGroupingItf(cube->Edge(0, 1).first)), shell);
  EXPECT_EQ(ZYLTopTools::GetShell(cube->bodyItf, BodyGroupingItf(cube->vertices[0])), shell);
  // A null body yields a null shell, whereas a null cell raises 0x20007.
  EXPECT_EQ(ZYLTopTools::GetShell(nullptr, BodyGroupingItf(cube->faces[0])), nullptr);
  EXPECT_EQ(RaisedId([&] { ZYLTopTools::GetShell(cube->bodyItf, nullptr); }), 0x20007u);
  ZYLFace* faces[2] = {};
  // The last argument matches the length of the array, and the return value is the number of faces
  // found. Their order is not fixed, so both are accepted below.
  ASSERT_EQ(ZYLTopTools::GetBnddFacesOnShell(BodyGroupingItf(cube->Edge(0, 1).first), shell, cube->bodyItf, faces, 2), 2);
  EXPECT_TRUE((faces[0] == BodyGroupingItf(cube->faces[0]) && faces[1] == BodyGroupingItf(cube->faces[2])) ||
              (faces[1] == BodyGroupingItf(cube->faces[0]) && faces[0] == BodyGroupingItf(cube->faces[2])));
  ZYLCXBody::CheckActivation();
}

// Grouping, chain orientation, boundaries and neighbours of connected
// cells on the unit cube.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLKRNAttribute.h"

namespace {

using ConnectedCellsSets = ZYLListPtrZYLConnectedCellsIterator;

// Owns the sets of a list for the test.
struct ConnectedCellsOwnedSets {
  // GroupCells and the other calls fill this list with sets that the test has to release. Doing it
  // in the destructor means they are released even when a failed ASSERT leaves the test early.
  ConnectedCellsSets sets;
  ~ConnectedCellsOwnedSets() { ZYLCXConnectedCells::ClearIterators(sets); }
};

// The grouping calls take lists of interface cells, while the cube fixture hands out
// implementation objects, so each cell passes through here before it is appended or compared.
ZYLCell* ConnectedCellsItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }

// Every edge of an oriented chain ends where the next one starts (and the
// last where the first starts when closed).
void ConnectedCellsExpectChained(ZYLConnectedCellsIterator& chain, bool closed) {
  const int n = static_cast<int>(chain.Size());
  // Gives the vertex where the walk leaves edge i (head true) or enters it (head false). With
  // orientation 1 the head is the end vertex; with -1, forward is false, so head true yields the
  // start vertex. Any value other than 1 counts as reversed, so the chain must not hold an
  // undetermined orientation of 2.
  auto endOf = [&](int i, bool head) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(chain[i]->GetImpl());
    const bool forward = chain.Orientation(i) == 1;
    return (forward == head) ? edge->GetEndVertex() : edge->GetStartVertex();
  };
  // Positions start at 1, and n edges have n - 1 inner joints, so i stops before n to keep i + 1
  // in range.
  for (int i = 1; i < n; ++i) EXPECT_EQ(endOf(i, true), endOf(i + 1, false)) << "at " << i;
  if (closed) {
    EXPECT_EQ(endOf(n, true), endOf(1, false));
  }
}

}  // namespace

TEST_F(CubeTest, GroupingOrdersAndOrientsEdges) {
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> edges;
    int manifold;
    int undetermined;  // cells of orientation 2
  };
  // In the ring, the first two edges given, (2,3) and (0,1), share no vertex, so grouping has to
  // find the order 0-1-3-2-0 itself. The open chain 0-2-3-1 is given from its middle edge, so it
  // must grow at both ends. In the junction three edges meet at vertex 0, where no single walk can
  // pass through all of them, and one orientation stays undetermined.
  const Row rows[] = {
      {"scrambled ring", {{2, 3}, {0, 1}, {0, 2}, {1, 3}}, 1, 0},
      {"open chain", {{2, 3}, {0, 2}, {1, 3}}, 1, 0},
      {"T junction", {{0, 1}, {0, 2}, {0, 4}}, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLListPtrZYLCell cells;
    for (auto [a, b] : row.edges) cells.Append(ConnectedCellsItf(cube->Edge(a, b).first));
    ConnectedCellsOwnedSets groups;
    ZYLCXConnectedCells::GroupCells(cells, cube->bodyItf, groups.sets, nullptr, 1, nullptr, 0);
    // Stops the test here, because the next line reads position 1, which exists only if a set was
    // produced.
    ASSERT_EQ(groups.sets.Size(), 1);
    ZYLConnectedCellsIterator& set = *groups.sets[1];
    EXPECT_EQ(set.Size(), static_cast<long>(row.edges.size()));
    EXPECT_EQ(set.IsManifold(), row.manifold);
    int undetermined = 0;
    for (int i = 1; i <= set.Size(); ++i) undetermined += set.Orientation(i) == 2 ? 1 : 0;
    EXPECT_EQ(undetermined, row.undetermined);
    // Four edges stand for "closed" in this table: only the ring has that many. A new row with
    // four edges in an open chain would need its own flag.
    if (row.manifold) ConnectedCellsExpectChained(set, row.edges.size() == 4);
    ZYLCXBody::CheckActivation();
  }
}

TEST_F(CubeTest, SeparateEdgesMakeSeparateGroupsAndRepeatsStay) {
  ZYLListPtrZYLCell cells;
  cells.Append(ConnectedCellsItf(cube->Edge(0, 1).first));
  cells.Append(ConnectedCellsItf(cube->Edge(6, 7).first));
  cells.Append(ConnectedCellsItf(cube->Edge(0, 1).first));
  ZYLRawColllong orientations;
  orientations.Append(1);
  orientations.Append(1);
  // The second copy of edge (0,1) comes with the opposite sign, and it still has to be kept beside
  // the first.
  orientations.Append(-1);
  ConnectedCellsOwnedSets groups;
  ZYLCXConnectedCells::GroupCells(cells, cube->bodyItf, groups.sets, nullptr, 1, &orientations, 0);
  // Edges (0,1) and (6,7) have no vertex in common, hence two sets, even though the copies of
  // (0,1) stand at positions 1 and 3 of the input.
  ASSERT_EQ(groups.sets.Size(), 2);
  EXPECT_EQ(groups.sets[1]->Size(), 2);  // the edge given twice
  EXPECT_EQ(groups.sets[2]->Size(), 1);
  // Orientations given with another length are refused.
  orientations.Append(1);
  // The list now has four orientations for three cells. A fresh owner keeps this call away from
  // the sets of the successful one.
  ConnectedCellsOwnedSets refused;
  EXPECT_EQ(RaisedId([&] {
              ZYLCXConnectedCells::GroupCells(cells, cube->bodyItf, refused.sets, nullptr, 1, &orientations, 0);
            }),
            0x20010u);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, GroupingMarksAreRemovedWhenGroupingFails) {
  ZYLListPtrZYLCell cells;
  cells.Append(ConnectedCellsItf(cube->Edge(0, 1).first));
  cells.Append(ConnectedCellsItf(cube->Edge(0, 2).first));
  // Takes a key just before grouping, so that the key grouping takes for its marks can be
  // predicted as before + 1. This relies on keys being given out consecutively, and no other key
  // may be taken in between.
  const int before = ZYLGiveUniqueAttributeKey();
  ConnectedCellsOwnedSets groups;
  // No body: the neighbour search of the first cell refuses after marking.
  EXPECT_EQ(RaisedId([&] { ZYLCXConnectedCells::GroupCells(cells, nullptr, groups.sets, nullptr, 1, nullptr, 1); }),
            0x20008u);
  EXPECT_EQ(groups.sets.Size(), 0);
  for (ZYLCell* cell : cells) {
    // Starting from -1 shows that GetAttribute really wrote the 0, rather than leaving the
    // variable untouched.
    int size = -1;
    cube->Edge(0, 1).first->GetAttribute(before + 1, size);
    EXPECT_EQ(size, 0);
    dynamic_cast<ZYLCXCell*>(cell->GetImpl())->GetAttribute(before + 1, size);
    EXPECT_EQ(size, 0);
  }
}

TEST_F(CubeTest, InversionAndOrderOfChains) {
  ZYLListPtrZYLCell ring, rotated;
  const std::pair<int, int> order[4] = {{0, 2}, {2, 3}, {1, 3}, {0, 1}};
  for (int k = 0; k < 4; ++k) ring.Append(ConnectedCellsItf(cube->Edge(order[k].first, order[k].second).first));
  // Shifts the start by two: k = 0 takes order[2], edge (1,3), and k = 3 takes order[5 % 4], edge
  // (0,1). The ring is the same, entered elsewhere, so the comparisons below must not depend on
  // the starting edge.
  for (int k = 0; k < 4; ++k)
    rotated.Append(ConnectedCellsItf(cube->Edge(order[(k + 2) % 4].first, order[(k + 2) % 4].second).first));
  ConnectedCellsOwnedSets a, b;
  ZYLCXConnectedCells::GroupCells(ring, cube->bodyItf, a.sets, nullptr, 1, nullptr, 0);
  ZYLCXConnectedCells::GroupCells(rotated, cube->bodyItf, b.sets, nullptr, 1, nullptr, 0);
  ASSERT_EQ(a.sets.Size(), 1);
  ASSERT_EQ(b.sets.Size(), 1);
  auto* first = static_cast<ZYLCXConnectedCells*>(a.sets[1]);
  EXPECT_TRUE(first->HasTheSameOrder(b.sets[1]));
  EXPECT_TRUE(first->IsSimilarTo(b.sets[1]));

  // Copies the cells and signs before inverting, to check later that a second inversion restores
  // every position exactly.
  ZYLListPtrZYLCell cells;
  std::vector<short> signs;
  for (int i = 1; i <= first->Size(); ++i) {
    cells.Append((*first)[i]);
    signs.push_back(first->Orientation(i));
  }
  first->InvertGlobalOrientation_1Manifold();
  EXPECT_EQ(first->IsInverted(), 1);
  // Inversion separates the two comparisons: HasTheSameOrder depends on the direction of the walk,
  // IsSimilarTo does not.
  EXPECT_FALSE(first->HasTheSameOrder(b.sets[1]));
  EXPECT_TRUE(first->IsSimilarTo(b.sets[1]));
  // Still chained after inversion, which needs both the sequence reversed and the signs flipped;
  // either change alone would break the joints.
  ConnectedCellsExpectChained(*first, true);
  first->InvertGlobalOrientation_1Manifold();
  EXPECT_EQ(first->IsInverted(), 0);
  for (int i = 1; i <= first->Size(); ++i) {
    EXPECT_EQ((*first)[i], cells[i]);
    // The vector counts from 0 and the set from 1, hence i - 1.
    EXPECT_EQ(first->Orientation(i), signs[static_cast<size_t>(i - 1)]);
  }
  // The ring has four cells, so position 5 is the first one past the end and must raise.
  EXPECT_EQ(RaisedId([&] { (*first)[5]; }), 0x20010u);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, FacesTakeTheirShellOrientation) {
  ZYLListPtrZYLCell cells;
  cells.Append(ConnectedCellsItf(cube->faces[0]));
  cells.Append(ConnectedCellsItf(cube->faces[2]));
  ConnectedCellsOwnedSets groups;
  ZYLCXConnectedCells::GroupCells(cells, cube->bodyItf, groups.sets, nullptr, 1, nullptr, 0);
  ASSERT_EQ(groups.sets.Size(), 1);
  auto* set = static_cast<ZYLCXConnectedCells*>(groups.sets[1]);
  // No orientations were passed in, so the signs have to come from a domain that owns both faces,
  // here the shell.
  EXPECT_EQ(set->GetReferenceDomain(), cube->shell);
  for (int i = 1; i <= set->Size(); ++i) {
    short expected = 0;
    // Looks up the shell's sign for the cell at this position of the set, so the check holds in
    // whatever order grouping placed the faces.
    cube->shell->Owns((*set)[i], &expected);
    EXPECT_EQ(set->Orientation(i), expected);
  }
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, BoundariesOfEdgeChainsAndFacePatches) {
  // An open chain has its two end vertices, a closed one none.
  ZYLListPtrZYLCell open, closed, patch;
  for (auto [a, b] : {std::pair{0, 2}, std::pair{2, 3}}) open.Append(ConnectedCellsItf(cube->Edge(a, b).first));
  for (auto [a, b] : {std::pair{0, 2}, std::pair{2, 3}, std::pair{1, 3}, std::pair{0, 1}})
    closed.Append(ConnectedCellsItf(cube->Edge(a, b).first));
  patch.Append(ConnectedCellsItf(cube->faces[0]));
  patch.Append(ConnectedCellsItf(cube->faces[2]));
  struct Row {
    const char* name;
    ZYLListPtrZYLCell* cells;
    int boundaries;
    long firstSize;
  };
  // An open chain gives two boundary sets of one vertex each. Two faces of four edges give 4 + 4 -
  // 2 = 6, since their common edge drops out of both. For the closed chain the size is not used.
  const Row rows[] = {{"open chain", &open, 2, 1}, {"closed chain", &closed, 0, 0}, {"two faces", &patch, 1, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConnectedCellsOwnedSets groups, boundaries;
    ZYLCXConnectedCells::GroupCells(*row.cells, cube->bodyItf, groups.sets, nullptr, 1, nullptr, 0);
    ASSERT_EQ(groups.sets.Size(), 1);
    groups.sets[1]->SelectBoundaryOfCells(boundaries.sets);
    ASSERT_EQ(boundaries.sets.Size(), row.boundaries);
    // Without boundaries there is no position 1 to read.
    if (row.boundaries) {
      EXPECT_EQ(boundaries.sets[1]->Size(), row.firstSize);
    }
    ZYLCXBody::CheckActivation();
  }
  // The two faces' boundary leaves out their common edge (0, 1) and is one
  // closed oriented chain.
  ConnectedCellsOwnedSets groups, boundaries;
  ZYLCXConnectedCells::GroupCells(patch, cube->bodyItf, groups.sets, nullptr, 1, nullptr, 0);
  groups.sets[1]->SelectBoundaryOfCells(boundaries.sets);
  ASSERT_EQ(boundaries.sets.Size(), 1);
  // Locate returns 0 for a cell that is not in the list, which cannot be mistaken for a position,
  // as those start at 1.
  EXPECT_EQ(boundaries.sets[1]->Locate(ConnectedCellsItf(cube->Edge(0, 1).first)), 0);
  EXPECT_TRUE(boundaries.sets[1]->IsManifold());
  ConnectedCellsExpectChained(*boundaries.sets[1], true);
  ZYLListPtrZYLFace faces;
  faces.Append(static_cast<ZYLFace*>(ConnectedCellsItf(cube->faces[0])));
  faces.Append(static_cast<ZYLFace*>(ConnectedCellsItf(cube->faces[2])));
  ZYLListPtrZYLCell edges;
  ZYLCXConnectedCells::SelectEdgesFromFaces(cube->bodyItf, faces, edges);
  EXPECT_EQ(edges.Size(), 6);
  EXPECT_EQ(edges.Locate(ConnectedCellsItf(cube->Edge(0, 1).first)), 0);
  faces.RemovePosition(2);
  ZYLCXConnectedCells::SelectEdgesFromFaces(cube->bodyItf, faces, edges);
  // The list still held six edges from the call before, so a size of 4 also shows that its
  // contents are replaced, not added to.
  EXPECT_EQ(edges.Size(), 4);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, NeighboursAndCommonCells) {
  // Around the ends of the open chain 0-2-3: at each end vertex the face
  // not along the chain's limit edge (the cube's edges there all have two
  // faces, so none of them counts).
  ZYLListPtrZYLCell chain;
  chain.Append(ConnectedCellsItf(cube->Edge(0, 2).first));
  chain.Append(ConnectedCellsItf(cube->Edge(2, 3).first));
  ConnectedCellsOwnedSets neighbours;
  ZYLCXConnectedCells::CellNeighbours(cube->bodyItf, chain, nullptr, neighbours.sets);
  ASSERT_GT(neighbours.sets.Size(), 0);
  ZYLListPtrZYLCell all;
  // Flattens the sets, because the test fixes only which faces are found, not how they are split
  // into sets.
  for (ZYLConnectedCellsIterator* set : neighbours.sets) set->AppendIntoList(all);
  EXPECT_EQ(all.Size(), 2);
  // This face is found at vertex 0 and faces[5] at vertex 3, the two ends of the chain.
  EXPECT_GT(all.Locate(ConnectedCellsItf(cube->faces[2])), 0);
  EXPECT_GT(all.Locate(ConnectedCellsItf(cube->faces[5])), 0);
  // A face patch: the four faces beyond the boundary of the bottom face,
  // which wrap around it, come out as one run.
  ZYLListPtrZYLCell bottom;
  bottom.Append(ConnectedCellsItf(cube->faces[0]));
  ConnectedCellsOwnedSets around;
  ZYLCXConnectedCells::CellNeighbours(cube->bodyItf, bottom, nullptr, around.sets);
  ASSERT_EQ(around.sets.Size(), 1);
  EXPECT_EQ(around.sets[1]->Size(), 4);
  EXPECT_EQ(around.sets[1]->GetDimension(), 2);
  // Cells shared by the bottom face with the side face 2: their edge.
  ConnectedCellsOwnedSets one, other, common;
  ZYLListPtrZYLCell side;
  side.Append(ConnectedCellsItf(cube->faces[2]));
  ZYLCXConnectedCells::GroupCells(bottom, cube->bodyItf, one.sets, nullptr, 1, nullptr, 0);
  ZYLCXConnectedCells::GroupCells(side, cube->bodyItf, other.sets, nullptr, 1, nullptr, 0);
  one.sets[1]->CommonCells(other.sets, common.sets);
  ASSERT_EQ(common.sets.Size(), 1);
  EXPECT_EQ(common.sets[1]->Size(), 1);
  EXPECT_EQ((*common.sets[1])[1], ConnectedCellsItf(cube->Edge(0, 1).first));
  // With an edge set among the others: nothing.
  ConnectedCellsOwnedSets edgesSet;
  ZYLCXConnectedCells::GroupCells(chain, cube->bodyItf, edgesSet.sets, nullptr, 1, nullptr, 0);
  // The result list still holds the common edge from the call before, so it must come back empty,
  // not merely unchanged.
  one.sets[1]->CommonCells(edgesSet.sets, common.sets);
  EXPECT_EQ(common.sets.Size(), 0);
  ZYLCXBody::CheckActivation();
}

/*
 * Exercises the ring of edge uses held by a wire or a loop: inserting, removing, replacing,
 * reversing and walking it. Inserting an edge makes a use, which is linked into the ring and also
 * counted by the edge, so the tests compare the ring's order with the edge's usage and occurrence
 * counts. The fixture supplies a triangle whose loop already uses the three edges, plus an empty
 * wire for each test to fill. CheckActivation follows many of the changes, refused ones included,
 * to check the body after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The triangle's three edges, oriented along their curves, and a wire.
class RingTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    // Needed before any insertion: an edge whose orientation is left at 2 is refused by
    // InsertEdgeImpl.
    for (ZYLCXEdge* edge : edges) edge->SetGeometryOrientation(1);
    wire = body->CreateWireInContainer();
  }
  // The classes of the ring from the first edge.
  std::vector<ZYLCXCell*> Order(ZYLCXEdgeDomain* domain) const {
    std::vector<ZYLCXCell*> cells;
    // RetrieveEdge counts from 0 and gives null past the last use, which ends the walk; an empty
    // ring gives an empty list.
    for (int32_t i = 0; ZYLSubdBoundingEdge* use = domain->RetrieveEdge(i); ++i) cells.push_back(use->GetClass());
    return cells;
  }
  ZYLCXWire* wire = nullptr;
};

TEST_F(RingTest, InsertionPlaces) {
  // An empty ring takes position 1 only.
  EXPECT_EQ(RaisedId([&] { wire->InsertEdgeImpl(edges[0], 2, 1, 0); }), ZYLTopErrOutOfRange);
  // A lone use is its own next and previous, so the ring is closed from its first use on.
  ZYLSubdEdgeCurve* only = wire->InsertEdgeImpl(edges[0], 1, 1, 0);
  EXPECT_EQ(only->GetNextInEdgeDomain(), only);
  EXPECT_EQ(only->GetPreviousInEdgeDomain(), only);
  EXPECT_EQ(wire->GetFirstEdge(), only);
  ZYLCXBody::CheckActivation();
  // With a last argument of 1, position 0 appends; with 0 in its place, as in the rows below,
  // position 0 is out of range.
  wire->InsertEdgeImpl(edges[1], 0, 1, 1);
  wire->InsertEdgeImpl(edges[2], 0, 1, 1);
  // Row order matters. Positions count from 1 and may be one past the end: with three uses, 5 is
  // refused and 4 lands at index 3. Run after that success, 5 would be in range. Position 1 then
  // puts its use in front, at index 0, making five uses.
  const struct {
    uint32_t position;
    uint32_t error;
    int32_t at;  // where the new use lands
  } rows[] = {{5, ZYLTopErrOutOfRange, -1}, {0, ZYLTopErrOutOfRange, -1}, {4, 0, 3}, {1, 0, 0}};
  for (const auto& row : rows) {
    ZYLCXEdge* extra = body->CreateEdgeInContainer();
    extra->SetGeometryOrientation(1);
    ZYLSubdEdgeCurve* use = nullptr;
    EXPECT_EQ(RaisedId([&] { use = wire->InsertEdgeImpl(extra, row.position, 1, 0); }), row.error) << row.position;
    if (use) {
      EXPECT_EQ(wire->GetPosition(use), row.at) << row.position;
    }
    ZYLCXBody::CheckActivation();
  }
  EXPECT_EQ(wire->GetNbCellUses(), 5);
  EXPECT_EQ(wire->GetNbRingUses(), 5);
  EXPECT_EQ(wire->RetrieveEdge(5), nullptr);
  // An edge of unknown orientation cannot be used.
  ZYLCXEdge* unknown = body->CreateEdgeInContainer();
  unknown->SetGeometryOrientation(2);
  EXPECT_EQ(RaisedId([&] { wire->InsertEdgeImpl(unknown, 0, 1, 1); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(RaisedId([&] { wire->InsertEdgeImpl(nullptr, 0, 1, 1); }), ZYLTopErrMissingObject);
}

TEST_F(RingTest, UsageCounterFollowsTheUses) {
  const uint32_t before = edges[0]->GetTopologyUsage();  // its use in the triangle's loop
  ZYLSubdEdgeCurve* first = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  wire->InsertEdgeImpl(edges[0], 0, -1, 1);
  // Usage counts uses, not rings: two uses of one edge in the same wire add 2. RemoveUse gives
  // back one and ClearRing the other.
  EXPECT_EQ(edges[0]->GetTopologyUsage(), before + 2);
  EXPECT_EQ(RaisedId([&] { edges[0]->CheckTopologyUsage(-1); }), 0u);
  wire->RemoveUse(first);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), before + 1);
  ZYLCXBody::CheckActivation();
  wire->ClearRing();
  EXPECT_EQ(wire->GetFirstEdge(), nullptr);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), before);
  ZYLCXBody::CheckActivation();
}

TEST_F(RingTest, ReplacingTheOnlyUseByARun) {
  for (short o : {short{1}, short{-1}}) {
    ZYLSubdEdgeCurve* only = wire->InsertEdgeImpl(edges[0], 0, o, 1);
    ZYLSubdEdgeCurve run[3];
    ZYLSubdBoundingEdge* pieces[3] = {&run[0], &run[1], &run[2]};
    wire->ChainReplace(only, pieces, 3);
    // The run follows the sense of the use it replaces: for 1 the ring reads run[0], run[1],
    // run[2]; for -1 it reads run[2], run[1], run[0].
    EXPECT_EQ(wire->GetFirstEdge(), o == 1 ? &run[0] : &run[2]) << o;
    EXPECT_EQ(wire->GetFirstEdge()->GetNextInEdgeDomain(), &run[1]) << o;
    EXPECT_EQ(run[1].GetNextInEdgeDomain(), o == 1 ? &run[2] : &run[0]) << o;
    // Taken out again (the run belongs to the test), then the replaced use.
    for (ZYLSubdBoundingEdge* piece : pieces) wire->ChainRemove(piece);
    EXPECT_EQ(wire->GetFirstEdge(), nullptr);
    // ChainReplace only swaps the links, so the edge is told separately that the use is gone. This
    // must precede the delete, since the link passed is the use itself. The ring is then empty for
    // the next orientation.
    edges[0]->RemovedFrom(wire, ZYLCXLinkType(only), 0);
    delete only;
  }
}

TEST_F(RingTest, RefusedReplacementsLeaveTheRingAlone) {
  ZYLSubdEdgeCurve* a = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  ZYLSubdEdgeCurve* b = wire->InsertEdgeImpl(edges[1], 0, 1, 1);
  EXPECT_EQ(RaisedId([&] { wire->ChainReplace(a, nullptr, 0); }), ZYLSubdErrAbort);
  ZYLSubdBoundingEdge* inRing[1] = {b};
  EXPECT_EQ(RaisedId([&] { wire->ChainReplace(a, inRing, 1); }), ZYLSubdErrAbort);
  ZYLSubdEdgeCurve free;
  ZYLSubdBoundingEdge* twice[2] = {&free, &free};
  EXPECT_EQ(RaisedId([&] { wire->ChainReplace(a, twice, 2); }), ZYLSubdErrAbort);
  // A use inserted twice.
  EXPECT_EQ(RaisedId([&] { wire->ChainInsertAfter(a, b); }), ZYLSubdErrAbort);
  // Each refusal comes before any link changes: an empty run, a piece already in the ring, a piece
  // listed twice. The doubled piece is not left half chained either.
  EXPECT_EQ(Order(wire), (std::vector<ZYLCXCell*>{edges[0], edges[1]}));
  EXPECT_FALSE(free.IsInChain());
  ZYLCXBody::CheckActivation();
}

TEST_F(RingTest, NeighboursAlongAnOpenAndAClosedWire) {
  ZYLSubdEdgeCurve* uses[3];
  for (int i = 0; i < 3; ++i) uses[i] = wire->InsertEdgeImpl(edges[i], 0, 1, 1);
  EXPECT_EQ(wire->IsClosed(), 1);
  // Edge k runs from vertex k to the next one, so e0 meets e1 at vertex 1 and e2 at vertex 0.
  // Vertex 2 is not an end of e0, which raises an error instead of giving null.
  EXPECT_EQ(wire->GetNeighborEdge(uses[0], vertices[1]), edges[1]);
  EXPECT_EQ(wire->GetNeighborEdge(uses[0], vertices[0]), edges[2]);
  EXPECT_EQ(RaisedId([&] { wire->GetNeighborEdge(uses[0], vertices[2]); }), ZYLSubdErrAbort);
  // Open: without e2 the free ends have no neighbour.
  wire->RemoveUse(uses[2]);
  EXPECT_EQ(wire->IsClosed(), 0);
  // With two uses left, e1 is still linked on both sides of e0 in the ring, but they meet only at
  // vertex 1. A neighbour therefore has to share the vertex asked about.
  EXPECT_EQ(wire->GetNeighborEdge(uses[0], vertices[0]), nullptr);
  EXPECT_EQ(wire->GetNeighborEdge(uses[1], vertices[2]), nullptr);
  EXPECT_EQ(wire->GetNeighborEdge(uses[1], vertices[1]), edges[0]);
  ZYLCXBody::CheckActivation();
}

TEST_F(RingTest, ReversalKeepsTheFirstEdge) {
  for (ZYLCXEdge* edge : edges) wire->InsertEdgeImpl(edge, 0, 1, 1);
  wire->ChainReverse();
  // The first use stays in place and the others are walked backwards: e0, e1, e2 becomes e0, e2,
  // e1. The orientation reported for each use is not flipped.
  EXPECT_EQ(Order(wire), (std::vector<ZYLCXCell*>{edges[0], edges[2], edges[1]}));
  short orientation = 0;
  EXPECT_EQ(wire->GetCell(2, &orientation), edges[2]);
  EXPECT_EQ(orientation, 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(RingTest, ALoopBuiltThroughItsFaceUsesItsRing) {
  // The triangle's loop got its edges through the face: one ring use each,
  // in order, each an occurrence of its edge.
  ASSERT_EQ(loop->GetNbRingUses(), 3);
  for (int32_t k = 0; k < 3; ++k) {
    ZYLSubdBoundingEdge* use = loop->RetrieveEdge(k);
    EXPECT_EQ(use->GetClass(), edges[k]) << k;
    // GetCell counts from 1 where RetrieveEdge counts from 0, hence k + 1.
    EXPECT_EQ(loop->GetCell(k + 1), edges[k]) << k;
    EXPECT_EQ(use->GetOriVsEdgeDomain(), 1) << k;
    EXPECT_EQ(use->GetStartVertex()->GetClass(), vertices[k]) << k;
    EXPECT_EQ(edges[k]->GetNbOccurences(), 1) << k;
    EXPECT_EQ(edges[k]->GetTopologyUsage(), 1u) << k;
  }
  ZYLSubdEdgeCurve* extra = loop->InsertEdgeImpl(edges[0], 0, -1, 1);
  EXPECT_EQ(loop->GetNbCellUses(), 4);
  EXPECT_EQ(loop->RemoveCellImpl(edges[0]), 1);  // the first from the first edge
  EXPECT_EQ(loop->GetFirstEdge()->GetClass(), edges[1]);
  // The ring was e0, e1, e2, e0; dropping the leading use makes e1 first and moves the extra one
  // to index 2, which is cell 3.
  EXPECT_EQ(loop->GetCell(3), edges[0]);
  EXPECT_EQ(loop->RetrieveEdge(2), extra);
  ZYLCXBody::CheckActivation();
}

TEST_F(RingTest, BorderSideOfAnEdgeInALoopRing) {
  // A loop made of ring uses gives the side of each edge in its face.
  ZYLCXFace* other = body->CreateFaceInContainer();
  ZYLCXLoop* ring = body->CreateLoopInContainer(1);
  other->AddDomainImpl(ring);
  ring->InsertEdgeImpl(edges[0], 0, -1, 1);
  short side = 0;
  ZYLDomain* domain = nullptr;
  // The answer is for the face asked about: this edge is also in the triangle's loop on side 1,
  // yet here its single use, inserted with -1, gives side -1 and the ring as its domain.
  EXPECT_EQ(edges[0]->IsOnBorder(other->GetCellInterface(), &side, &domain), 1);
  EXPECT_EQ(side, -1);
  EXPECT_EQ(domain, ring->GetDomainInterface());
  EXPECT_EQ(edges[0]->GetMatterSide(other->GetCellInterface()), -1);
  ZYLCXBody::CheckActivation();
}

}  // namespace

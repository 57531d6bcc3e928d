// The undo log of an operation making linked objects: what it made goes
// back unless the operation commits, and an object the operation deleted
// itself is never touched again, even when a later object takes its place
// in the pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdUndo.h"

namespace {

int64_t LiveVertices() {
  return ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
}

TEST(SubdUndoTest, MadeObjectsGoBackUnlessCommitted) {
  struct Row {
    const char* name;
    bool deleteFirst;  // the operation deletes its first vertex itself
    bool commit;
  };
  const Row rows[] = {
      {"undone", false, false},
      {"first deleted, undone", true, false},
      {"committed", false, true},
      {"first deleted, committed", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t live = LiveVertices();
    ZYLSubdIntersectionVertex* first = new ZYLSubdIntersectionVertex();
    ZYLSubdIntersectionVertex* second = nullptr;
    ZYLSubdIntersectionVertex* third = nullptr;
    {
      ZYLSubdUndo undo;
      undo.Made(first);
      if (row.deleteFirst) {
        delete first;
        undo.Deleted(first);
      }
      // Made after the deletion: the pool may hand out the same place.
      second = new ZYLSubdIntersectionVertex();
      undo.Made(second);
      third = new ZYLSubdIntersectionVertex();
      undo.Made(third);
      if (row.commit) undo.Commit();
    }
    if (row.commit) {
      EXPECT_EQ(LiveVertices(), live + (row.deleteFirst ? 2 : 3));
      if (!row.deleteFirst) delete first;
      delete second;
      delete third;
    }
    EXPECT_EQ(LiveVertices(), live);
  }
}

// A long log, far more steps than one chunk holds: the ends of a concrete
// edge recorded before and after its start moves, made vertices after
// them, some deleted by the operation itself, then its end moves. Undone
// in reverse order, the later record puts the first move's ends back and
// the earlier one the original ends last; the vertices deleted are passed
// over and the others go. When the original start is announced deleted
// after the records, the record naming it is passed over and the other
// still runs.
TEST(SubdUndoTest, ALongLogIsUndoneInReverseOrder) {
  constexpr int32_t kMade = 1000;  // vertices made between the two records
  struct Row {
    const char* name;
    bool startDeletedAfterMove;  // the original start announced deleted after the moves
  };
  const Row rows[] = {{"undone", false}, {"original start announced deleted", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SubdFaceCutFixture fx;
    fx.NewFace({SubdFaceCutPolygonSquare(1)});
    ZYLSubdBoundingEdge* use = fx.face->GetDomains()[0]->CastToLoop()->GetFirstEdge();
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    auto* next = dynamic_cast<ZYLCXEdge*>(use->GetNextInEdgeDomain()->GetClass());
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(next, nullptr);
    ZYLCXVertex* const start = edge->GetStartVertex();
    ZYLCXVertex* const end = edge->GetEndVertex();
    // A corner of the square that is neither end of the edge.
    ZYLCXVertex* const elsewhere = next->GetEndVertex() != end ? next->GetEndVertex() : next->GetStartVertex();
    ASSERT_NE(elsewhere, start);
    ASSERT_NE(elsewhere, end);
    const int64_t live = LiveVertices();
    {
      ZYLSubdUndo undo;
      undo.EdgeEnds(edge);
      edge->SetStartVertex(elsewhere, 1);
      undo.EdgeEnds(edge);
      for (int32_t i = 0; i < kMade; ++i) {
        auto* vertex = new ZYLSubdIntersectionVertex();
        undo.Made(vertex);
        if (i % 7 == 3) {
          delete vertex;
          undo.Deleted(vertex);
        }
      }
      edge->SetEndVertex(start, 1);
      if (row.startDeletedAfterMove) undo.Deleted(start);
    }
    EXPECT_EQ(LiveVertices(), live);
    if (row.startDeletedAfterMove) {
      // The first record names the original start: passed over, the edge
      // keeps what the second record put back.
      EXPECT_EQ(edge->GetStartVertex(), elsewhere);
      EXPECT_EQ(edge->GetEndVertex(), end);
      edge->SetStartVertex(start, 1);
      edge->SetEndVertex(end, 1);
    } else {
      EXPECT_EQ(edge->GetStartVertex(), start);
      EXPECT_EQ(edge->GetEndVertex(), end);
    }
  }
}

}  // namespace

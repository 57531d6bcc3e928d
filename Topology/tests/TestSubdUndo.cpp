// The undo log of an operation making linked objects: what it made goes
// back unless the operation commits, and an object the operation deleted
// itself is never touched again, even when a later object takes its place
// in the pool.
#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace

// The homogenization table a bounding edge starts from, on two unit
// squares of one plane sharing the edge from (1, 0) to (1, 1): one
// interval per confused edge among the edge's iso-dimension contents,
// bounded by that confused edge's own limits, and no table without any.
// After each row the confused edges are destroyed, the corners stay
// joined and no intersection vertex is left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestConfusedEdgeLimits.h"
#include "TestTopologyHelpers.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class BoundingAfterMergeTest : public BoundingCornersTest {
 protected:
  void TearDown() override {
    DestroyMade();
    BoundingCornersTest::TearDown();
  }
  void DestroyMade() {
    for (ZYLSubdConfusedEdge* edge : made) DestroyConfusedEdge(edge, loose);
    made.clear();
    for (ZYLSubdIntersectionVertex* limit : loose) {
      limit->Isolate();
      delete limit;
    }
    loose.clear();
  }
  // A confused edge over [t0, t1] of use, hung on it as an iso-dimension
  // content; its limits are cuttings of use when placed is set.
  ZYLSubdConfusedEdge* Confused(ZYLSubdEdgeCurve* use, double t0, double t1, bool placed) {
    auto* edge = new ZYLSubdConfusedEdge();
    made.push_back(edge);
    ZYLSubdIntersectionVertex* const ends[2] = {Limit(use, t0), Limit(use, t1)};
    for (ZYLSubdIntersectionVertex* end : ends)
      if (placed)
        use->LinkLowerDimContent(end);
      else
        loose.push_back(end);
    edge->SetFeatures(use->RetrievePCurve(), ends[0], ends[1], ZYLSubdTrue);
    use->LinkIsoDimContent(edge);
    return edge;
  }
  ZYLSubdIntersectionVertex* Limit(ZYLSubdEdgeCurve* use, double t) {
    ZYLEdgeCurve* curve = use->RetrieveEdgeCurve(nullptr);
    return ZYLSubdIntersectionVertex::CreateZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)),
                                                 use->RetrievePCurve(), ZYLSubdLocationNoGeometry);
  }
  static ZYLSubdIntersectionVertex* LimitOf(ZYLSubdBoundingVertex* end) {
    return static_cast<ZYLSubdConfusionLimitVertex*>(end)->GetLimit();
  }

  std::vector<ZYLSubdConfusedEdge*> made;
  std::vector<ZYLSubdIntersectionVertex*> loose;
};

}  // namespace

// --- the table a bounding edge starts from

TEST_F(BoundingAfterMergeTest, InitHomogenizationTableHasOneIntervalPerConfusedEdgeInParameterOrder) {
  ZYLSubdEdgeCurve* const use = uses[0][0];
  const struct {
    const char* name;
    std::vector<double> starts;  // each confusion runs over [start, start + 0.1]
    std::vector<int> order;      // the confusions' indices along the table
  } rows[] = {{"none", {}, {}},
              {"one", {0.4}, {0}},
              {"two in order", {0.1, 0.6}, {0, 1}},
              {"three out of order", {0.7, 0.1, 0.4}, {1, 2, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<ZYLSubdConfusedEdge*> mine;
    for (double t : row.starts) mine.push_back(Confused(use, t, t + 0.1, true));
    std::unique_ptr<ZYLSubdHomogenizationTable> table(use->InitHomogenizationTable());
    if (row.starts.empty()) {
      EXPECT_EQ(table, nullptr);
      continue;
    }
    ASSERT_NE(table, nullptr);
    ZYLSubdArrayIntervalP* const intervals = table->GetTable();
    ASSERT_EQ(intervals->GetCount(), static_cast<int32_t>(row.order.size()));
    for (size_t i = 0; i < row.order.size(); ++i) {
      SCOPED_TRACE(i);
      ZYLSubdInterval* const interval = (*intervals)[static_cast<int32_t>(i)];
      ZYLSubdConfusedEdge* const confused = mine[static_cast<size_t>(row.order[i])];
      EXPECT_EQ(interval->GetConfusion(), confused);
      EXPECT_EQ(interval->GetInferiorLimit(), LimitOf(confused->GetStart()));
      EXPECT_EQ(interval->GetSuperiorLimit(), LimitOf(confused->GetEnd()));
      EXPECT_NE(interval->GetInferiorLimit(), nullptr);
    }
    // The table owns its intervals, not the confused edges.
    table.reset();
    EXPECT_EQ(use->GetIsoDimContentsCount(), static_cast<int32_t>(row.starts.size()));
    DestroyMade();
    TearDownContents();
  }
  ExpectSound();
}

// A confusion whose limits are not cuttings of the edge cannot be placed
// in the table: refused, and the interval made for it goes (the
// sanitizer sees it).
TEST_F(BoundingAfterMergeTest, InitHomogenizationTableRefusesAnUnplacedConfusionWithoutLeaking) {
  ZYLSubdEdgeCurve* const use = uses[0][0];
  Confused(use, 0.2, 0.3, false);
  ZYLSubdHomogenizationTable* table = nullptr;
  EXPECT_EQ(RaisedId([&] { table = use->InitHomogenizationTable(); }), ZYLSubdErrAbort);
  EXPECT_EQ(table, nullptr);
  DestroyMade();
  ExpectSound();
}

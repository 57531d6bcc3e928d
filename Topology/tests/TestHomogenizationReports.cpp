// The two sides of the shared edge of two unit squares made to agree, on
// the shell of the session (TestBoundingCornersFixture.h): the redundant
// cuttings of one side absorbed, the cuttings of a corner where two
// bounding edges meet made one, the 2x1 and 2x2 passes between the two
// bounding vertices of a corner when the intersection vertices' twins are
// confused, the elimination with one of a corner's reports, the report of
// a confused edge onto the other side, the homogenization of two sides of
// which one only holds a confusion, and the point solutions and dead ends
// of an edge whose twin data holds an intersection edge along the same
// concrete edge.
//
// After each row every report cycle closes on one concrete vertex, the
// corners stay joined, the shell keeps V - E + F = 1 and no intersection
// vertex is left behind (the pool's count; ASan finds the rest).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestBoundingCornersFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using HomogenizationReportsIV = ZYLSubdIntersectionVertex;

// V - E + F of the cells the shell's faces bound.
int64_t HomogenizationReportsEuler(ZYLCXShell* shell) {
  std::set<ZYLCell*> faces, edges, vertices;
  for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
    ZYLCXCell* const face = shell->GetCell(k);
    faces.insert(face->GetCellInterface());
    ZYLListPtrZYLCell bounding;
    face->GetBoundingCells(bounding, 1);
    for (ZYLCell* edge : bounding) {
      edges.insert(edge);
      ZYLListPtrZYLCell ends;
      edge->GetBoundingCells(ends, 0);
      for (ZYLCell* end : ends) vertices.insert(end);
    }
  }
  return static_cast<int64_t>(vertices.size()) - static_cast<int64_t>(edges.size()) +
         static_cast<int64_t>(faces.size());
}

class HomogenizationReportsTest : public BoundingCornersTest {
 protected:
  void TearDown() override {
    GetParameters()->SetInterTopoResult(nullptr);
    BoundingCornersTest::TearDown();
  }

  // A vertex inside use at t with a concrete vertex of its own.
  HomogenizationReportsIV* Cut(ZYLSubdEdgeCurve* use, double t) {
    HomogenizationReportsIV* const iv = Inside(use, t);
    iv->BuildClass();
    return iv;
  }
  // A vertex on the bounding vertex v with a concrete vertex of its own.
  HomogenizationReportsIV* CutOn(ZYLSubdBoundingVertex* v) {
    HomogenizationReportsIV* const iv = Hang(v);
    iv->BuildClass();
    return iv;
  }
  // iv made the cutting of the twin bounding vertex side (its left link).
  static void LinkLeft(HomogenizationReportsIV* iv, ZYLSubdBoundingVertex* side) {
    iv->SetLeft(side);
    side->SetInter(iv);
  }

  // Every cycle closes on one concrete vertex, the corners are joined, the
  // activation check passes, the shell keeps its Euler characteristic.
  void ExpectRowSound(const std::vector<HomogenizationReportsIV*>& alive) {
    for (HomogenizationReportsIV* iv : alive) {
      ExpectCycleCloses(iv);
      for (HomogenizationReportsIV* at = iv->GetReport(); at && at != iv; at = at->GetReport())
        EXPECT_EQ(at->GetClass(), iv->GetClass());
    }
    ExpectSound();
    EXPECT_EQ(HomogenizationReportsEuler(shell), 1);
  }
};

}  // namespace

// --- redundant cuttings of one side

// Cuttings of the shared edge found at one place by two intersections
// become one: a point solution takes a cutting's links, two cuttings share
// theirs, a cutting at a reported vertex's place goes into that vertex;
// those apart all stay and go to the side list in order.
TEST_F(HomogenizationReportsTest, AbsorbRedondantCutting) {
  ZYLSubdEdgeCurve* const use = uses[0][1];
  enum Kind { kSolution, kCutting, kReported };
  const struct {
    const char* name;
    double at[2];
    Kind kind[2];
    int32_t kept;  // cuttings kept (first ones), each appended to the side list
    bool firstTakesLinks;  // the first ends with the second's link
  } rows[] = {
      {"two point solutions at one place", {0.5, 0.5}, {kSolution, kSolution}, 1, false},
      {"a point solution takes a cutting's links", {0.5, 0.5}, {kSolution, kCutting}, 1, true},
      {"a cutting absorbs a point solution", {0.5, 0.5}, {kCutting, kSolution}, 1, false},
      {"two cuttings share their links", {0.5, 0.5}, {kCutting, kCutting}, 1, true},
      {"apart", {0.6, 0.3}, {kCutting, kSolution}, 2, false},
      {"a cutting at a reported vertex", {0.5, 0.5}, {kReported, kSolution}, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingVertex sides[2];
    for (ZYLSubdBoundingVertex& side : sides) side.BecomeTwin();
    HomogenizationReportsIV* made[2] = {};
    HomogenizationReportsIV* partner = nullptr;
    for (int i = 0; i < 2; ++i) {
      made[i] = Cut(use, row.at[i]);
      if (row.kind[i] == kCutting) LinkLeft(made[i], &sides[i]);
      if (row.kind[i] == kReported) {
        partner = Inside(uses[1][3], row.at[i], static_cast<ZYLCXVertex*>(made[i]->GetClass()));
        made[i]->AddReport(partner);
      }
    }
    ZYLCXCell* const firstClass = made[0]->GetClass();
    ZYLSubdArrayIntersectionVertexP list(4);
    for (HomogenizationReportsIV* iv : made) list.Add(iv);
    ZYLSubdArrayOccurenceP results(2);
    for (HomogenizationReportsIV* iv : made) results.Add(iv);
    GetParameters()->SetInterTopoResult(&results);
    ZYLSubdArrayIntersectionVertexP side(2);
    const int64_t before = BoundingCornersLiveVertices();
    ASSERT_EQ(RaisedId([&] { use->AbsorbRedondantCutting(nullptr, &side, &list); }), 0u);
    GetParameters()->SetInterTopoResult(nullptr);
    const int32_t gone = row.kept == 2 ? 0 : 1;
    EXPECT_EQ(BoundingCornersLiveVertices(), before - gone);
    EXPECT_EQ(list.GetCount(), 2 - gone);
    // The vertex that stays is the first (the reported one, or the first
    // cutting by parameter).
    HomogenizationReportsIV* const kept = made[0];
    EXPECT_EQ(list.Find(kept) >= 0, true);
    EXPECT_EQ(kept->GetClass(), firstClass);
    ASSERT_EQ(side.GetCount(), row.kept);
    if (row.kept == 2) {
      // In parameter order: 0.3 then 0.6.
      EXPECT_EQ(side[0], made[1]);
      EXPECT_EQ(side[1], made[0]);
    } else if (row.kept == 1) {
      EXPECT_EQ(side[0], kept);
    }
    if (row.firstTakesLinks) {
      ZYLSubdBoundingVertex* const taken = &sides[1];
      EXPECT_TRUE(kept->GetLeft() == taken || kept->GetRight() == taken);
      EXPECT_EQ(taken->GetInter(), kept);
    }
    // A point solution that took a cutting's links is no longer a result
    // of the intersection; nothing else leaves the results.
    const bool leaves = row.kind[0] == kSolution && row.kind[1] == kCutting;
    EXPECT_EQ(results.Find(kept) < 0, leaves);
    if (row.kind[0] == kCutting) {
      EXPECT_EQ(kept->GetLeft(), &sides[0]);
    }
    std::vector<HomogenizationReportsIV*> alive{kept};
    if (partner) alive.push_back(partner);
    ExpectRowSound(alive);
    TearDownContents();
    for (ZYLSubdBoundingVertex& s : sides) s.CleanTwin(ZYLSubdFalse);
  }
}

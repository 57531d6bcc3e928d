// Homogenization tables and vertex coupling on the two-square shell: rows
// for states the main suites do not reach (an empty table asked to
// homogenize confusion vertices, ...). The fixture deletes what it made
// (ASan finds a leak).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNDebug.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using TablesCouplingReviewIV = ZYLSubdIntersectionVertex;
using TablesCouplingReviewTable = ZYLSubdHomogenizationTable;

class TablesCouplingReviewTest : public ::testing::Test {
 protected:
  TablesCouplingReviewTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
  }
  void TearDown() override {
    for (TablesCouplingReviewIV* v : made) {
      v->Isolate();
      delete v;
    }
    made.clear();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }

  ZYLEdgeCurve* Curve() { return edges[1]->GetCurve(nullptr); }
  // A vertex inside use f at parameter t of the shared edge's curve, with a
  // concrete vertex of its own.
  TablesCouplingReviewIV* Inside(int f, double t) {
    auto* v = TablesCouplingReviewIV::CreateNonZero(factory.CreatePointOnEdgeCurve(Curve(), ZYLCrvParam(t)), Curve(),
                                                    ZYLSubdLocationInside);
    uses[f]->LinkLowerDimContent(v);
    v->BuildClass();
    made.push_back(v);
    return v;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  std::vector<TablesCouplingReviewIV*> made;
  int previousCheck = 0;
};

// A table without intervals (empty, or a singleton only) asked to
// homogenize confusion vertices has no confused interval to work on: it
// stays as it was, and a point-solution candidate stays in the list.
TEST_F(TablesCouplingReviewTest, ConfusionVerticesOnATableWithoutIntervals) {
  for (bool withSingleton : {false, true}) {
    SCOPED_TRACE(withSingleton ? "singleton" : "empty");
    ZYLSubdArrayIntersectionVertexP list;
    if (withSingleton) list.Add(Inside(0, 0.25));
    TablesCouplingReviewTable mine(uses[0], &list);
    TablesCouplingReviewTable theirs(static_cast<ZYLSubdEdge*>(uses[1]));
    TablesCouplingReviewIV* candidate = Inside(1, 0.5);
    ZYLSubdArrayIntersectionVertexP candidates;
    candidates.Add(candidate);
    ZYLSubdArrayIntersectionVertexP all;
    mine.HomogenizeConfusionVertices(uses[1], &candidates, ZYLSubdTrue, &theirs, &all);
    EXPECT_EQ(mine.GetTable()->GetCount(), 0);
    EXPECT_EQ(mine.IsEmpty(), withSingleton ? ZYLSubdFalse : ZYLSubdTrue);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates[0], candidate);
  }
}

}  // namespace

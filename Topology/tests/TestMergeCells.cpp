// The merges of vertices and edges, the temporary-state check of an edge
// that they run, and the destruction of an edge's subdivision objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLMergeCells.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// The identifier and source line of the error fn raises (0, 0 for none).
std::pair<uint32_t, int> MergeRaisedAt(const std::function<void()>& fn) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    return {error ? error->GetId() : 0xFFFFFFFFu, error ? error->GetSourceLineNumber() : -1};
  }
  return {0u, 0};
}

// Two edges on one line from (0,0,0) to (1,0,0), each in a wire of its
// own, each from a vertex to a vertex of its own (macro points), both
// along the curve: a and b. The engine's factory is the fixture's for the
// test.
class MergeEdgesTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    _previousFactory = IsFactorySet() ? GetFactory() : nullptr;
    SetFactory(&factory);
    curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)));
    a = MakeEdge(aVertices, aWire);
    b = MakeEdge(bVertices, bWire);
  }
  void TearDown() override {
    SetFactory(_previousFactory);
    TriangleTest::TearDown();
  }

  ZYLCXEdge* MakeEdge(ZYLCXVertex* (&ends)[2], ZYLCXWire*& wire) {
    for (int k = 0; k < 2; ++k) {
      ends[k] = body->CreateVertexInContainer();
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(k, 0, 0)));
      ends[k]->SetPoint(macro);
    }
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(ends[0]);
    edge->SetEndVertex(ends[1]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    wire = body->CreateWireInContainer();
    wire->InsertEdgeImpl(edge, 0, 1, 1);
    return edge;
  }

  static ZYLSubdEdge* OnlySubdEdge(ZYLCXEdge* edge) {
    EXPECT_EQ(edge->GetSubdEdgesCount(), 1);
    return dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(0));
  }

  ZYLSimCurve* curve = nullptr;
  ZYLCXVertex* aVertices[2] = {};
  ZYLCXVertex* bVertices[2] = {};
  ZYLCXWire* aWire = nullptr;
  ZYLCXWire* bWire = nullptr;
  ZYLCXEdge* a = nullptr;
  ZYLCXEdge* b = nullptr;

 private:
  ZYLGeoFactory* _previousFactory = nullptr;
};

// Each test of the temporary-state check, made to fail alone on a sound
// edge and put back: the error and its line.
TEST_F(MergeEdgesTest, TemporaryStateTable) {
  constexpr uint32_t incoherent = 0x20007;
  ZYLSubdEdge* use = OnlySubdEdge(a);
  ASSERT_NE(use, nullptr);
  ZYLPointOnEdgeCurve* late = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* start = use->GetStart()->ReturnPOEC();
  ZYLCurve* stranger = factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 0));
  struct Row {
    const char* name;
    std::function<void()> breakIt, mendIt;
    int line;  // 0: the check passes
  } rows[] = {
      {"sound", [] {}, [] {}, 0},
      {"no support curve", [&] { use->SetSupportCurve(nullptr); }, [&] { use->SetSupportCurve(curve); }, 141},
      {"no edge curve",
       [&] {
         a->SetCurve(nullptr, 1);
         use->SetSupportCurve(curve);
       },
       [&] {
         a->SetCurve(curve, 1);
         use->SetSupportCurve(curve);
       },
       69},
      {"orientation against the class", [&] { use->SetOriVsClass(-1); }, [&] { use->SetOriVsClass(1); }, 78},
      {"start after end on the curve", [&] { use->GetStart()->SetSupportPoint(late); },
       [&] { use->GetStart()->SetSupportPoint(start); }, 99},
      {"support curve not of the edge curve",
       [&] {
         use->SetSupportCurve(stranger);
         use->SetOriVsClass(-1);
       },
       [&] {
         use->SetSupportCurve(curve);
         use->SetOriVsClass(1);
       },
       99},
  };
  for (const Row& row : rows) {
    row.breakIt();
    const auto [id, line] = MergeRaisedAt([&] { a->CheckTemporaryState(); });
    row.mendIt();
    EXPECT_EQ(id, row.line ? incoherent : 0u) << row.name;
    EXPECT_EQ(line, row.line) << row.name;
  }
  EXPECT_EQ(MergeRaisedAt([&] { a->CheckTemporaryState(); }).first, 0u);
}

// A merge refused for its orientation raises before anything moves: both
// edges keep their vertices, points and subdivision edges, and the second
// stays in its container.
TEST_F(MergeEdgesTest, WrongReversedFlagRaisesAndNothingMoves) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLSubdEdge* aUse = OnlySubdEdge(a);
  ZYLSubdEdge* bUse = OnlySubdEdge(b);
  ZYLPointOnEdgeCurve* bStart = b->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* bEnd = b->GetEndPointOnEdgeCurve();
  auto* first = dynamic_cast<ZYLEdge*>(a->GetCellInterface());
  auto* second = dynamic_cast<ZYLEdge*>(b->GetCellInterface());
  EXPECT_EQ(RaisedId([&] { op.MergeEdges(first, second, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(OnlySubdEdge(a), aUse);
  EXPECT_EQ(OnlySubdEdge(b), bUse);
  EXPECT_EQ(bUse->GetClass(), b);
  EXPECT_EQ(b->GetStartVertex(), bVertices[0]);
  EXPECT_EQ(b->GetEndVertex(), bVertices[1]);
  EXPECT_EQ(bUse->GetStart()->ReturnPOEC(), bStart);
  EXPECT_EQ(bUse->GetEnd()->ReturnPOEC(), bEnd);
  EXPECT_FALSE(b->IsDeleted());
  EXPECT_FALSE(bVertices[0]->IsDeleted());
  EXPECT_FALSE(bVertices[1]->IsDeleted());
  // A merge of an edge with itself is refused alike.
  EXPECT_EQ(RaisedId([&] { op.MergeEdges(first, first, 0); }), ZYLSubdErrAbort);
}

// Two edges end to end on one curve: the second's use, vertices and points
// move to the first, which passes its temporary-state check.
TEST_F(MergeEdgesTest, EndToEndMergeTakesTheSecondEdge) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLSubdEdge* bUse = OnlySubdEdge(b);
  op.MergeEdges(dynamic_cast<ZYLEdge*>(a->GetCellInterface()), dynamic_cast<ZYLEdge*>(b->GetCellInterface()), 0);
  EXPECT_EQ(a->GetSubdEdgesCount(), 2);
  EXPECT_EQ(bUse->GetClass(), a);
  EXPECT_EQ(bUse->GetStart()->ReturnPOEC(), a->GetStartPointOnEdgeCurve());
  EXPECT_EQ(bUse->GetEnd()->ReturnPOEC(), a->GetEndPointOnEdgeCurve());
  EXPECT_EQ(bUse->GetStart()->GetClass(), aVertices[0]);
  EXPECT_EQ(bUse->GetEnd()->GetClass(), aVertices[1]);
  EXPECT_EQ(MergeRaisedAt([&] { a->CheckTemporaryState(); }).first, 0u);
}

// Under the trace, each vertex pair that an edge merge fuses is traced
// like a merge of vertices of its own.
TEST_F(MergeEdgesTest, EdgeMergeTracesEachVertexMerge) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  op.SetTraceMode(1);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  op.MergeEdges(dynamic_cast<ZYLEdge*>(a->GetCellInterface()), dynamic_cast<ZYLEdge*>(b->GetCellInterface()), 0);
  int traced = 0;
  for (const std::string& line : TextLines(out.text.str())) traced += line.rfind("MergeVertices ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(traced, 2);
}

// A vertex merge with the points asked for refuses a vertex without point
// before its first change.
TEST_F(MergeEdgesTest, VertexMergeWithPointsNeedsTwoMacroPoints) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLCXVertex* bare = body->CreateVertexInContainer();
  auto* first = dynamic_cast<ZYLVertex*>(aVertices[0]->GetCellInterface());
  auto* second = dynamic_cast<ZYLVertex*>(bare->GetCellInterface());
  EXPECT_EQ(RaisedId([&] { op.MergeVertices(first, second, 1); }), ZYLSubdErrAbort);
  EXPECT_FALSE(bare->IsDeleted());
  EXPECT_EQ(RaisedId([&] { op.MergeVertices(first, nullptr, 0); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { op.MergeVertices(first, first, 0); }), ZYLSubdErrAbort);
}

TEST_F(MergeEdgesTest, PointsMergeRefusesOnePoint) {
  ZYLPointOnEdgeCurve* point = a->GetStartPointOnEdgeCurve();
  EXPECT_EQ(RaisedId([&] { MergePOECS(point, point); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { MergePOECS(point, nullptr); }), ZYLSubdErrAbort);
}

// The edges met at a vertex: those it bounds and the one given, each once.
TEST_F(MergeEdgesTest, EdgesBoundedByAVertex) {
  EXPECT_EQ(NbEdgesBoundedByVertex(aVertices[0], nullptr), 1);
  EXPECT_EQ(NbEdgesBoundedByVertex(aVertices[0], a), 1);
  EXPECT_EQ(NbEdgesBoundedByVertex(aVertices[0], b), 2);
  EXPECT_EQ(RaisedId([] { NbEdgesBoundedByVertex(nullptr, nullptr); }), ZYLSubdErrAbort);
}

// An edge without subdivision edge leaves the factory and is reported
// deleted once (item 26), and not at all when the operator does not
// report edges.
TEST_F(MergeEdgesTest, DestroyEdgeGivesOneDeletionItem) {
  for (const unsigned char reporting : {1, 0}) {
    ZYLKRNJournalList journal;
    ZYLTopologicalOperator op(&factory, &journal, body->GetBodyInterface());
    op.SetEdgeReporting(reporting);
    ZYLCXEdge* bare = body->CreateEdgeInContainer();
    bare->KRNAddRef();
    auto* itf = dynamic_cast<ZYLEdge*>(bare->GetCellInterface());
    op.DestroyEdge(itf, 0, nullptr);
    EXPECT_TRUE(bare->IsDeleted());
    bare->KRNRelease();
    ASSERT_EQ(journal.GetNumberOfEntries(), reporting ? 1 : 0);
    if (!reporting) continue;
    ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 26);
    ASSERT_EQ(item->GetOldObjects().Size(), 1);
    EXPECT_EQ(item->GetOldObjects()[1], itf);
    EXPECT_EQ(item->GetNewObjects().Size(), 0);
  }
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// A cutting edge confused with an edge of a wire: the cutting edge goes,
// but its confused edge is no loop's and the destruction refuses it,
// leaving the wire's edge in place.
TEST_F(MergeEdgesTest, DestroyEdgeRefusesAConfusedEdgeOfAWire) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLSubdEdge* aUse = OnlySubdEdge(a);
  ASSERT_NE(aUse, nullptr);
  auto* cutting = new ZYLSubdIntersectionEdge(curve, a->GetStartPointOnEdgeCurve(), a->GetEndPointOnEdgeCurve());
  cutting->SetOriVsClass(ZYLSubdTrue);
  cutting->LinkConfusedEdge(aUse, ZYLSubdTrue);
  ASSERT_EQ(cutting->GetClass(), a);
  ASSERT_EQ(a->GetSubdEdgesCount(), 2);
  EXPECT_EQ(RaisedId([&] { op.DestroyEdge(dynamic_cast<ZYLEdge*>(a->GetCellInterface()), 0, nullptr); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(OnlySubdEdge(a), aUse);
  EXPECT_EQ(aUse->ReturnWire(), aWire);
  EXPECT_FALSE(a->IsDeleted());
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// An edge of the triangle's loop removed from the body: the loop loses
// it, its end vertex is merged into its start vertex (the next edge now
// starts there) and the edge leaves the factory.
TEST_F(MergeEdgesTest, RemoveEdgeMergesItsVertices) {
  ZYLCXEdge* removed = edges[0];
  removed->KRNAddRef();
  ZYLTopBodyTools::RemoveEdge(body->GetBodyInterface(), dynamic_cast<ZYLEdge*>(removed->GetCellInterface()));
  EXPECT_TRUE(removed->IsDeleted());
  removed->KRNRelease();
  EXPECT_EQ(loop->GetNbRingUses(), 2);
  EXPECT_EQ(edges[1]->GetStartVertex(), vertices[0]);
  EXPECT_EQ(edges[2]->GetEndVertex(), vertices[0]);
}

}  // namespace

// The bounding vertex's neighbourhood and twin life on two unit squares of
// one plane sharing the edge from (1, 0) to (1, 1): adjacency round the
// first square's loop and across a gap, homologues on the shared edge,
// the intersection vertices hung on a corner sorted by kind, the twin
// data's life (BecomeTwin, LightIsolate, Destroy, CleanTwin, Isolate) and
// CloneSelf. After each row the loop stays closed, the activation check
// passes and no vertex is left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

template <class Impl, class Itf>
Impl* BoundingVertexLinksOf(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// Bounding vertices alive (the pool's count).
int64_t BoundingVertexLinksLiveVertices() {
  return ZYLSubdBoundingVertex::cganew.nballoc - ZYLSubdBoundingVertex::cganew.nbfree;
}

// An edge without parametric support: a gap between two corners.
class BoundingVertexLinksGap : public ZYLSubdEdge {
 public:
  ZYLCurve* HasParametricSupport() override { return nullptr; }
};

class BoundingVertexLinksTest : public ::testing::Test {
 protected:
  BoundingVertexLinksTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int e = 0; e < 4; ++e) square[e] = static_cast<ZYLSubdEdgeCurve*>(edges[e]->GetSubdEdge(faces[0], 2));
    shared = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[1], 2));
    // The corners of the first square: the end of each use joined to the
    // start of the next one.
    for (int e = 0; e < 4; ++e) square[e]->GetEnd()->LinkAdjacentVertex(square[(e + 1) % 4]->GetStart());
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck); }

  // What every row leaves: the corners still joined round the loop, the
  // activation sound.
  void ExpectSound() {
    for (int e = 0; e < 4; ++e) {
      SCOPED_TRACE(e);
      EXPECT_EQ(square[e]->GetEnd()->GetAdjacentVertex(), square[(e + 1) % 4]->GetStart());
      EXPECT_EQ(square[(e + 1) % 4]->GetStart()->GetAdjacentVertex(), square[e]->GetEnd());
    }
    EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
  }

  // A new intersection vertex on v's point, hung on v.
  ZYLSubdIntersectionVertex* Hang(ZYLSubdBoundingVertex* v) {
    auto* iv = new ZYLSubdIntersectionVertex(v->GetSupportPoint());
    v->LinkIsoDimContent(iv);
    made.emplace_back(iv);
    return iv;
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
  ZYLSubdEdgeCurve* square[4] = {};
  ZYLSubdEdgeCurve* shared = nullptr;
  int previousCheck = 0;
  std::vector<std::unique_ptr<ZYLSubdIntersectionVertex>> made;
};

// --- adjacency and gaps

TEST_F(BoundingVertexLinksTest, AdjacencyRoundTheLoop) {
  for (int e = 0; e < 4; ++e) {
    SCOPED_TRACE(e);
    ZYLSubdBoundingVertex* start = square[e]->GetStart();
    ZYLSubdEdgeCurve* before = square[(e + 3) % 4];
    ZYLSubdEdgeCurve* twoBefore = square[(e + 2) % 4];
    EXPECT_EQ(start->GetAdjacentVertexInEdgeDomain(), before->GetEnd());
    // Across the edge before: its start's corner, the end of the one
    // before it.
    ZYLSubdEdge* edge = nullptr;
    ZYLPointOnEdgeCurve* point = nullptr;
    start->RetrieveAdjacentBoundary(edge, point);
    EXPECT_EQ(edge, twoBefore);
    EXPECT_EQ(point, twoBefore->GetEnd()->ReturnPOEC());
  }
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(lone.GetAdjacentVertexInEdgeDomain(), nullptr);
  ZYLSubdEdge* edge = nullptr;
  ZYLPointOnEdgeCurve* point = nullptr;
  EXPECT_EQ(RaisedId([&] { lone.RetrieveAdjacentBoundary(edge, point); }), ZYLSubdErrLinkBroken);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, GapJumpingFollowsTheMaterial) {
  ZYLSubdEdgeCurve* use = square[1];
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  use->RetrieveTopologicalLimits(first, last);
  ASSERT_TRUE(first && last && first != last);
  // Beyond the edge adjacent at each limit: the corner at its other end.
  auto beyond = [](ZYLSubdBoundingVertex* v) {
    ZYLSubdBoundingVertex* a = v->GetAdjacentVertex();
    ZYLSubdEdge* across = a->GetEdge();
    return (a == across->GetStart() ? across->GetEnd() : across->GetStart())->GetAdjacentVertex();
  };
  const struct {
    const char* name;
    ZYLSubdBoundingVertex* vertex;
    ZYLSubdBoolean side;
    ZYLSubdBoundingVertex* expected;
    uint32_t raised;
  } rows[] = {
      {"first, False", first, ZYLSubdFalse, beyond(first), 0},
      {"first, True", first, ZYLSubdTrue, nullptr, 0},
      {"last, True", last, ZYLSubdTrue, beyond(last), 0},
      {"last, False", last, ZYLSubdFalse, nullptr, 0},
      {"side unset", first, ZYLSubdUnset, nullptr, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingVertex* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = row.vertex->GapJumping(row.side); }), row.raised);
    EXPECT_EQ(got, row.expected);
    ExpectSound();
  }
  EXPECT_NE(beyond(first), nullptr);
  EXPECT_NE(beyond(last), nullptr);
}

TEST_F(BoundingVertexLinksTest, AGapIsJumped) {
  // start of square[1] - gap - start of square[3]: the gap's ends are
  // joined to the two corners.
  const int64_t live = BoundingVertexLinksLiveVertices();
  {
    BoundingVertexLinksGap gap;
    auto* from = new ZYLSubdBoundingVertex();
    auto* to = new ZYLSubdBoundingVertex();
    gap.LinkStart(from);
    gap.LinkEnd(to);
    ZYLSubdBoundingVertex* a = square[1]->GetStart();
    ZYLSubdBoundingVertex* b = square[3]->GetStart();
    ZYLSubdBoundingVertex* formerA = a->GetAdjacentVertex();
    ZYLSubdBoundingVertex* formerB = b->GetAdjacentVertex();
    a->SetAdjacentVertex(from);
    from->SetAdjacentVertex(a);
    b->SetAdjacentVertex(to);
    to->SetAdjacentVertex(b);
    EXPECT_EQ(a->GetAdjacentVertexInEdgeDomain(), b);
    EXPECT_EQ(b->GetAdjacentVertexInEdgeDomain(), a);
    // On the gap itself nothing is jumped, whatever the side.
    for (ZYLSubdBoolean side : {ZYLSubdTrue, ZYLSubdFalse, ZYLSubdUnset}) {
      EXPECT_EQ(from->GapJumping(side), nullptr);
      EXPECT_EQ(to->GapJumping(side), nullptr);
    }
    // An adjacent vertex that is neither end of the gap.
    ZYLSubdBoundingVertex stray;
    stray.SetEdge(&gap);
    a->SetAdjacentVertex(&stray);
    EXPECT_EQ(RaisedId([&] { a->GetAdjacentVertexInEdgeDomain(); }), ZYLSubdErrAbort);
    a->SetAdjacentVertex(formerA);
    b->SetAdjacentVertex(formerB);
    from->SetAdjacentVertex(nullptr);
    to->SetAdjacentVertex(nullptr);
  }
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, AdjacencyLinksAndClasses) {
  ZYLSubdBoundingVertex a;
  ZYLSubdBoundingVertex b;
  ZYLSubdBoundingVertex c;
  // One side only, then both cleared.
  a.SetAdjacentVertex(&b);
  EXPECT_EQ(a.GetAdjacentVertex(), &b);
  EXPECT_EQ(b.GetAdjacentVertex(), nullptr);
  b.SetAdjacentVertex(&a);
  a.UnlinkAdjacentVertex();
  EXPECT_EQ(a.GetAdjacentVertex(), nullptr);
  EXPECT_EQ(b.GetAdjacentVertex(), nullptr);
  // The corner keeps one concrete vertex: a class alone goes to the other
  // vertex; two different ones are refused with nothing changed.
  vertices[0]->LinkOccurence(&a);
  a.LinkAdjacentVertex(&b);
  EXPECT_EQ(b.GetClass(), vertices[0]);
  vertices[1]->LinkOccurence(&c);
  EXPECT_EQ(RaisedId([&] { c.LinkAdjacentVertex(&a); }), ZYLSubdErrAbort);
  EXPECT_EQ(c.GetAdjacentVertex(), nullptr);
  EXPECT_EQ(a.GetAdjacentVertex(), &b);
  a.UnlinkAdjacentVertex();
  for (ZYLSubdBoundingVertex* v : {&a, &b, &c}) v->Isolate();
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, HomologuesOnTheSharedEdge) {
  // The two uses of the shared edge both run along its concrete edge.
  ASSERT_EQ(square[1]->GetClass(), shared->GetClass());
  ASSERT_EQ(square[1]->GetOriVsClass(), ZYLSubdTrue);
  ASSERT_EQ(shared->GetOriVsClass(), ZYLSubdTrue);
  ZYLSubdBoundingVertex* corner = square[0]->GetEnd();
  const struct {
    const char* name;
    ZYLSubdBoundingVertex* vertex;
    ZYLSubdEdge* seenOn;
    ZYLSubdEdge* other;
    ZYLSubdBoundingVertex* expected;
    uint32_t raised;
  } rows[] = {
      {"start", square[1]->GetStart(), square[1], shared, shared->GetStart(), 0},
      {"end", square[1]->GetEnd(), square[1], shared, shared->GetEnd(), 0},
      {"back", shared->GetEnd(), shared, square[1], square[1]->GetEnd(), 0},
      // Seen from the adjacent vertex's edge.
      {"from the corner", corner, square[1], shared, shared->GetStart(), 0},
      {"two concrete edges", corner, square[1], square[2], nullptr, ZYLSubdErrAbort},
      {"no other edge", corner, square[1], nullptr, nullptr, ZYLSubdErrAbort},
      {"an edge not at the vertex", corner, square[2], square[2], nullptr, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingVertex* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = row.vertex->RetrieveHomologue(row.seenOn, row.other); }), row.raised);
    EXPECT_EQ(got, row.expected);
  }
  // An edge with an unknown orientation against its class.
  const short kept = square[2]->GetOriVsClass();
  square[2]->SetOriVsClass(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { square[2]->GetStart()->RetrieveHomologue(square[2], square[2]); }), ZYLSubdErrAbort);
  square[2]->SetOriVsClass(kept);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, FindFaceAndClassReference) {
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  ZYLSubdFace* face = v->RetrieveFace();
  ASSERT_NE(face, nullptr);
  ZYLCXShell* sides[2] = {face->GetLeftShell(), face->GetRightShell()};
  ASSERT_TRUE(sides[0] || sides[1]);
  for (ZYLCXShell* side : sides)
    if (side) {
      EXPECT_EQ(v->FindFace(side), face);
    }
  EXPECT_EQ(v->FindFace(nullptr), nullptr);
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(RaisedId([&] { lone.FindFace(shell); }), ZYLSubdErrAbort);
  const struct {
    ZYLCXEdge* edge;
    ZYLSubdBoolean expected;
  } rows[] = {{edges[1], ZYLSubdTrue}, {edges[2], ZYLSubdFalse}, {nullptr, ZYLSubdFalse}};
  for (const auto& row : rows) EXPECT_EQ(v->IsEdgeClassReference(row.edge), row.expected);
  EXPECT_EQ(RaisedId([&] { lone.IsEdgeClassReference(edges[1]); }), ZYLSubdErrAbort);
  // A plain edge is neither an intersection nor a confused edge.
  ZYLSubdArrayOccurenceP found(2);
  EXPECT_EQ(v->ConnectedToOtherEdge(edges[1], &found, nullptr), ZYLSubdUndetermined);
  EXPECT_EQ(found.GetCount(), 0);
  // An edge curve without twin data has no intersection edge.
  EXPECT_EQ(v->IsDeadEnd(), ZYLSubdFalse);
  ExpectSound();
}

// --- contents

TEST_F(BoundingVertexLinksTest, ContentsSortedByKind) {
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  ZYLSubdBoundingVertex* adjacent = v->GetAdjacentVertex();
  ZYLSubdBoundingVertex helper;
  ZYLSubdConfusionLimitVertex limit;
  ZYLSubdIntersectionVertex* cutting = Hang(v);  // a left bounding vertex
  cutting->SetLeft(&helper);
  ZYLSubdIntersectionVertex* reported = Hang(v);
  ZYLSubdIntersectionVertex* reportPartner = Hang(adjacent);
  reported->AddReport(reportPartner);
  ZYLSubdIntersectionVertex* bare = Hang(v);  // a point solution
  ZYLSubdIntersectionVertex* limiting = Hang(v);
  limiting->SetLeftLeftConfusionLimit(&limit);
  ASSERT_EQ(limiting->LimitsConfusion(), ZYLSubdTrue);

  const struct {
    const char* name;
    std::function<void(ZYLSubdArrayIntersectionVertexP&)> query;
    std::vector<ZYLSubdIntersectionVertex*> expected;
  } rows[] = {
      {"cuttings", [&](ZYLSubdArrayIntersectionVertexP& l) { v->RetrieveCuttings(l); }, {cutting}},
      {"reported", [&](ZYLSubdArrayIntersectionVertexP& l) { v->RetrieveReported(l); }, {reported}},
      // A vertex where an intersection edge ends (its left bounding vertex)
      // is no point solution.
      {"point solutions", [&](ZYLSubdArrayIntersectionVertexP& l) { v->RetrievePointSolutions(l); }, {bare}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdArrayIntersectionVertexP list(4);
    row.query(list);
    std::vector<ZYLSubdIntersectionVertex*> got;
    for (int32_t i = 0; i < list.GetCount(); ++i) got.push_back(list[i]);
    EXPECT_EQ(got, row.expected);
  }
  // Any other content of the vertex, else of the adjacent one.
  EXPECT_EQ(v->RetrieveAReport(cutting), reported);
  ZYLSubdBoundingVertex* far = square[2]->GetStart();
  ZYLSubdIntersectionVertex* beside = Hang(far->GetAdjacentVertex());
  EXPECT_EQ(far->RetrieveAReport(nullptr), beside);
  EXPECT_EQ(far->RetrieveAReport(beside), nullptr);
  // One cutting content per vertex: three here, one on the adjacent side.
  EXPECT_EQ(RaisedId([&] { v->RetrieveACutting(); }), ZYLSubdErrAbort);
  EXPECT_EQ(far->RetrieveACutting(), beside);
  EXPECT_EQ(adjacent->RetrieveACutting(), reportPartner);
  // Touched: with contents the concrete vertex is marked.
  auto* corner = static_cast<ZYLCXVertex*>(v->GetClass());
  ASSERT_NE(corner, nullptr);
  corner->SetTouched(0);
  EXPECT_EQ(v->CalculateTouched(), ZYLSubdTrue);
  EXPECT_EQ(corner->IsTouched(), 1);
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(lone.CalculateTouched(), ZYLSubdFalse);

  limiting->SetLeftLeftConfusionLimit(nullptr);
  cutting->SetLeft(nullptr);
  reported->RemoveReport();
  made.clear();
  EXPECT_EQ(v->GetIsoDimContentsCount(), 0);
  ExpectSound();
}

// --- twin life

TEST_F(BoundingVertexLinksTest, TwinLife) {
  const int64_t live = BoundingVertexLinksLiveVertices();
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  ZYLSubdBoundingVertex* a = v->GetAdjacentVertex();
  const struct {
    const char* name;
    std::function<void()> call;
    uint32_t raised;
  } refusals[] = {
      {"Destroy without twin data", [&] { v->Destroy(nullptr); }, ZYLSubdErrLinkBroken},
      {"RemoveAssociatedGeometry without", [&] { v->RemoveAssociatedGeometry(); }, ZYLSubdErrLinkBroken},
      {"KeepPointSolution without", [&] { v->KeepPointSolution(nullptr); }, ZYLSubdErrAbort},
      {"PropagateMultiConfused without", [&] { v->PropagateMultiConfused(ZYLSubdTrue); }, ZYLSubdErrAbort},
  };
  for (const auto& row : refusals) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId(row.call), row.raised);
    EXPECT_EQ(v->GetTwinData(), nullptr);
  }
  EXPECT_EQ(v->DestroyReportCycle(edges[1], nullptr), ZYLSubdTrue);
  EXPECT_EQ(v->RetrieveCuttingVertex(), nullptr);

  v->BecomeTwin();
  ZYLSubdTwinVertexData* data = v->GetTwinData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOwner(), v);
  EXPECT_EQ(RaisedId([&] { v->BecomeTwin(); }), ZYLSubdErrAbort);
  EXPECT_EQ(v->GetTwinData(), data);
  a->BecomeTwin();
  v->LinkTwin(a);
  ASSERT_EQ(a->GetTwin(), v);
  // Without an intersection vertex there is no report cycle to destroy.
  EXPECT_EQ(v->DestroyReportCycle(edges[1], nullptr), ZYLSubdTrue);
  // A twin keeps its point solution: nothing to decide.
  EXPECT_EQ(v->KeepPointSolution(nullptr), nullptr);
  // An edge of the operand has no cutting edge: refused before the twin
  // data takes the mark.
  EXPECT_EQ(RaisedId([&] { v->PropagateMultiConfused(ZYLSubdTrue); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(v->GetMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(data->GetMultiConfused(), ZYLSubdFalse);

  // LightIsolate keeps the data but leaves the twin.
  v->LightIsolate();
  EXPECT_EQ(v->GetTwinData(), data);
  EXPECT_EQ(v->GetTwin(), nullptr);
  EXPECT_EQ(a->GetTwin(), nullptr);
  // Destroy deletes the data and unlinks the twin.
  v->LinkTwin(a);
  v->Destroy(nullptr);
  EXPECT_EQ(v->GetTwinData(), nullptr);
  EXPECT_EQ(a->GetTwin(), nullptr);
  // CleanTwin the same way.
  v->BecomeTwin();
  v->LinkTwin(a);
  v->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(v->GetTwinData(), nullptr);
  EXPECT_EQ(a->GetTwin(), nullptr);
  a->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

// A vertex disconnected by one intersection vertex from both sides stands
// on its left and on its right: when its twin data goes, the intersection
// vertex names it on neither side (it used to keep naming it on its right,
// and read it after the vertex was freed).
TEST_F(BoundingVertexLinksTest, TwinDataLeavesBothSidesOfItsIntersectionVertex) {
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  v->BecomeTwin();
  auto* iv = new ZYLSubdIntersectionVertex();
  iv->SetLeft(v);
  iv->SetRight(v);
  v->SetInter(iv);
  v->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(v->GetTwinData(), nullptr);
  EXPECT_EQ(iv->GetLeft(), nullptr);
  EXPECT_EQ(iv->GetRight(), nullptr);
  delete iv;
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, DestroyTakesTheNeighboursAlong) {
  const int64_t live = BoundingVertexLinksLiveVertices();
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  v->BecomeTwin();
  // A left neighbour naming v on its right, a right one naming it on its
  // left.
  auto* left = new ZYLSubdBoundingVertex(ZYLSubdTrue);
  auto* right = new ZYLSubdBoundingVertex(ZYLSubdTrue);
  v->SetLeft(left);
  left->SetRight(v);
  v->SetRight(right);
  right->SetLeft(v);
  // A neighbour that may not change refuses the whole destruction.
  square[2]->SetIsModifiable(ZYLSubdFalse);
  right->SetEdge(square[2]);
  right->SetOriVsEdge(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { v->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(v->GetLeft(), left);
  EXPECT_EQ(v->GetRight(), right);
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live + 2);
  right->SetEdge(nullptr);
  square[2]->SetIsModifiable(ZYLSubdTrue);
  v->Destroy(nullptr);
  EXPECT_EQ(v->GetTwinData(), nullptr);
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, IsolateLeavesTheEdgeBySide) {
  const int64_t live = BoundingVertexLinksLiveVertices();
  ZYLCurve* curve = square[0]->GetSupportCurve();
  ZYLPointOnEdgeCurve* start = square[0]->GetStart()->ReturnPOEC();
  ZYLPointOnEdgeCurve* end = square[0]->GetEnd()->ReturnPOEC();
  const struct {
    const char* name;
    bool atStart;
    ZYLSubdBoolean side;
    uint32_t raised;
    bool leaves;
  } rows[] = {
      {"start", true, ZYLSubdTrue, 0, true},
      {"end", false, ZYLSubdFalse, 0, true},
      {"start named the end", true, ZYLSubdFalse, 0, false},
      {"side unset", true, ZYLSubdUnset, ZYLSubdErrAbort, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      ZYLSubdEdge edge(curve, start, end);
      ZYLSubdBoundingVertex* v = row.atStart ? edge.GetStart() : edge.GetEnd();
      ZYLSubdBoundingVertex* other = row.atStart ? edge.GetEnd() : edge.GetStart();
      v->LinkAdjacentVertex(other);
      v->BecomeTwin();
      v->SetOriVsEdge(row.side);
      EXPECT_EQ(RaisedId([&] { v->Isolate(); }), row.raised);
      if (row.raised) {
        // Nothing changed.
        EXPECT_NE(v->GetTwinData(), nullptr);
        EXPECT_EQ(v->GetAdjacentVertex(), other);
        v->SetOriVsEdge(row.atStart ? ZYLSubdTrue : ZYLSubdFalse);
        continue;
      }
      EXPECT_EQ(v->GetTwinData(), nullptr);
      EXPECT_EQ(other->GetAdjacentVertex(), nullptr);
      EXPECT_EQ((row.atStart ? edge.GetStart() : edge.GetEnd()) == nullptr, row.leaves);
      if (row.leaves) delete v;
    }
    EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  }
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, AnEndDestroyedWithItsIntersectionVertexLeavesItsEdge) {
  // An intersection vertex destroys the bounding vertices on its sides;
  // their edge must not keep naming them (it would delete them again).
  const int64_t live = BoundingVertexLinksLiveVertices();
  {
    ZYLSubdIntersectionEdge edge(square[0]->GetSupportCurve(), square[0]->GetStart()->ReturnPOEC(),
                                 square[0]->GetEnd()->ReturnPOEC());
    auto* iv = new ZYLSubdIntersectionVertex();
    iv->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationNoGeometry);
    iv->SetLeft(edge.GetStart());
    edge.GetStart()->SetInter(iv);
    iv->Destroy(nullptr);
    delete iv;
    EXPECT_EQ(edge.GetStart(), nullptr);
    EXPECT_NE(edge.GetEnd(), nullptr);
  }
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, ReportCycleAskedOfTheCornersOccurrences) {
  // A corner standing for an intersection vertex; beside the square's own
  // bounding vertices (neither on an intersection nor on a confused edge)
  // the concrete vertex holds the start of an intersection edge of the
  // bottom edge.
  const int64_t live = BoundingVertexLinksLiveVertices();
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  auto* corner = static_cast<ZYLCXVertex*>(v->GetClass());
  ASSERT_NE(corner, nullptr);
  ZYLSubdIntersectionVertex stand;
  v->BecomeTwin();
  v->GetTwinData()->SetInter(&stand);
  {
    ZYLSubdIntersectionEdge along(square[0]->GetSupportCurve(), square[0]->GetStart()->ReturnPOEC(),
                                  square[0]->GetEnd()->ReturnPOEC());
    edges[0]->LinkOccurence(&along);
    ZYLSubdBoundingVertex* start = along.GetStart();
    corner->LinkOccurence(start);
    const struct {
      const char* name;
      ZYLCXEdge* edge;
      ZYLSubdBoolean expected;
    } rows[] = {
        // The intersection edge's vertex is on the edge asked about: the
        // cycle may go (it holds no intersection vertex to destroy).
        {"on the edge", edges[0], ZYLSubdTrue},
        // Connected to another edge: the cycle stays.
        {"on another edge", edges[1], ZYLSubdFalse},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLSubdArrayIntersectionVertexP vertices(2);
      vertices.Add(&stand);
      EXPECT_EQ(v->DestroyReportCycle(row.edge, &vertices), row.expected);
      EXPECT_EQ(vertices.GetCount(), 1);
      EXPECT_EQ(v->GetTwinData()->GetInter(), &stand);
    }
    start->Isolate();
    delete start;
  }
  v->GetTwinData()->SetInter(nullptr);
  v->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, CloneSelfWithAndWithoutTwinData) {
  const int64_t live = BoundingVertexLinksLiveVertices();
  for (bool twin : {false, true}) {
    SCOPED_TRACE(twin);
    ZYLSubdBoundingVertex* v = square[2]->GetEnd();
    if (twin) v->BecomeTwin();
    std::unique_ptr<ZYLSubdOccurence> clone(v->CloneSelf());
    auto* copy = dynamic_cast<ZYLSubdBoundingVertex*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSupportPoint(), v->GetSupportPoint());
    EXPECT_EQ(copy->GetTwinData() != nullptr, twin);
    if (twin) {
      EXPECT_EQ(copy->GetTwinData()->GetOwner(), copy);
    }
    EXPECT_EQ(copy->GetEdge(), nullptr);
    EXPECT_EQ(copy->GetAdjacentVertex(), nullptr);
    EXPECT_EQ(copy->GetTwinData() != nullptr ? copy->GetTwinData()->GetTwin() : nullptr, nullptr);
    v->CleanTwin(ZYLSubdFalse);
  }
  EXPECT_EQ(BoundingVertexLinksLiveVertices(), live);
  ExpectSound();
}

TEST_F(BoundingVertexLinksTest, PointSolutionRuleChecksItsLinks) {
  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  v->BecomeTwin();
  ZYLSubdIntersectionEdge lonely;
  const struct {
    const char* name;
    ZYLSubdIntersectionEdge* edge;
    uint32_t raised;
  } rows[] = {
      {"no edge", nullptr, ZYLSubdErrAbort},
      {"an edge without twin", &lonely, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId([&] { v->KeepPointSolution(row.edge); }), row.raised);
    EXPECT_NE(v->GetTwinData(), nullptr);
  }
  v->CleanTwin(ZYLSubdFalse);
  ExpectSound();
}

// --- positions, connectors, dumps

TEST_F(BoundingVertexLinksTest, PositionsConnectorsAndDumps) {
  ZYLSubdBoundingVertex lone;
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { lone.PropagatePositionVs2DDisconnector(); }, &kind), 0x20007u);
  EXPECT_STREQ(kind, "ZYLSubdPropagatePositionIntError");
  lone.BecomeTwin();
  EXPECT_EQ(RaisedId([&] { lone.PropagatePositionVs2DDisconnector(); }), 0u);
  EXPECT_EQ(RaisedId([&] { lone.HasDisconnection(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { lone.UpdateConnector(nullptr, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { lone.RetrieveLimitPOEC(); }), ZYLSubdErrVirtualMethodCallIllegal);
  lone.CleanTwin(ZYLSubdFalse);

  ZYLSubdBoundingVertex* v = square[1]->GetStart();
  // No multi-confusion round the corner: no connector.
  EXPECT_EQ(v->HasDisconnection(), nullptr);
  v->BecomeTwin();
  v->SetMultiConfused(ZYLSubdTrue);
  // Multi-confusion at the corner: a connector at its concrete vertex.
  std::unique_ptr<ZYLSubdConnector> made(v->HasDisconnection());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetVertex(), v->GetClass());
  made->Destroy();
  v->CleanTwin(ZYLSubdFalse);

  // The corner at (1, 0) through its edge's p-curve.
  ZYLMathPoint point;
  std::string said;
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    v->SubdDumpVertex("V", point);
    said = out.text.str();
  }
  EXPECT_NEAR(point.GetX(), 1.0, 1e-12);
  EXPECT_NEAR(point.GetY(), 0.0, 1e-12);
  EXPECT_EQ(said.rfind("V 1 0 0", 0), 0u);
  EXPECT_EQ(RaisedId([&] { lone.SubdDumpVertex(nullptr, point); }), ZYLSubdErrAbort);

  // The inventory line without client.
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    v->Inventory(1, "C:");
    said = out.text.str();
  }
  EXPECT_EQ(said.rfind("|     C:BoundingVertex " + KetchupAddress(v) + " ", 0), 0u) << said;
  EXPECT_NE(said.find("/Edge Vertex=" + std::to_string(v->GetClass()->GetPersistentTag()) + " "), std::string::npos)
      << said;
  EXPECT_TRUE(said.ends_with(" (1, 0, 0)\n")) << said;
  ExpectSound();
}

// --- the clean-up after a failed run

// The twins a failed run can leave on the occurrences of a concrete
// vertex. The run's own CleanTwin refuses each of them (an error in a run:
// the state is kept); the cleaner frees every twin data there, cuts each
// link that points back and touches nothing that does not.
TEST_F(BoundingVertexLinksTest, CleanerFreesTheTwinsAFailedRunLeft) {
  enum class Left { LimitVertexTwin, TwinAlreadyGone, IntersectionHalfMade, SoundTwins };
  const struct {
    const char* name;
    Left left;
    uint32_t refused;  // what CleanTwin raises in a run
  } rows[] = {
      {"a confusion-limit vertex holding twin data", Left::LimitVertexTwin, ZYLSubdErrVirtualMethodCallIllegal},
      {"its twin already gone", Left::TwinAlreadyGone, ZYLSubdErrLinkBroken},
      {"an intersection vertex half made", Left::IntersectionHalfMade, ZYLSubdErrLinkBroken},
      {"sound twins", Left::SoundTwins, 0u},
  };
  ZYLCXVertex* corner = vertices[0];
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLSubdBoundingVertex> owner;
    if (row.left == Left::LimitVertexTwin) {
      owner = std::make_unique<ZYLSubdConfusionLimitVertex>();
      owner->BecomeTwin();
    } else {
      owner = std::make_unique<ZYLSubdBoundingVertex>(ZYLSubdTrue);
    }
    // The twin, outside the cell: it keeps its own data.
    ZYLSubdBoundingVertex twin(ZYLSubdTrue);
    // An intersection vertex whose side is the twin, not the owner.
    ZYLSubdIntersectionVertex inter;
    inter.SetLeft(&twin);
    switch (row.left) {
      case Left::LimitVertexTwin:
      case Left::SoundTwins:
        owner->GetTwinData()->SetTwin(&twin);
        twin.GetTwinData()->SetTwin(owner.get());
        break;
      case Left::TwinAlreadyGone:
        owner->GetTwinData()->SetTwin(&twin);
        twin.SetTwinData(nullptr);
        break;
      case Left::IntersectionHalfMade:
        owner->GetTwinData()->SetInter(&inter);
        break;
    }
    corner->LinkOccurence(owner.get());
    ASSERT_EQ(RaisedId([&] { owner->CleanTwin(ZYLSubdFalse); }), row.refused);
    if (row.refused) {
      ASSERT_NE(owner->GetTwinData(), nullptr);
    }

    ZYLSubdCleanIsoAndLowerDimContents(corner);

    EXPECT_EQ(owner->GetTwinData(), nullptr);
    if (twin.GetTwinData()) {
      EXPECT_EQ(twin.GetTwinData()->GetTwin(), nullptr);
    }
    EXPECT_EQ(inter.GetLeft(), &twin);
    inter.SetLeft(nullptr);
    owner->Isolate();
    owner.reset();
    twin.Isolate();
  }
  ExpectSound();
}

// The same for the two uses of the shared edge: the run's CleanTwin
// refuses a half-made twin, the cleaner frees it and cuts what points
// back.
TEST_F(BoundingVertexLinksTest, CleanerFreesTheEdgeTwinsAFailedRunLeft) {
  enum class Left { TwinAlreadyGone, SideHalfMade, SoundTwins };
  const struct {
    const char* name;
    Left left;
    uint32_t refused;
  } rows[] = {
      {"its twin already gone", Left::TwinAlreadyGone, ZYLSubdErrLinkBroken},
      {"a side that does not name it", Left::SideHalfMade, ZYLSubdErrAbort},
      {"sound twins", Left::SoundTwins, 0u},
  };
  ZYLSubdEdgeCurve* owner = square[1];
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    owner->BecomeTwin();
    switch (row.left) {
      case Left::TwinAlreadyGone:
        owner->GetTwinData()->SetTwin(shared);
        break;
      case Left::SideHalfMade:
        owner->GetTwinData()->SetLeft(square[0]);
        break;
      case Left::SoundTwins:
        shared->BecomeTwin();
        owner->GetTwinData()->SetTwin(shared);
        shared->GetTwinData()->SetTwin(owner);
        break;
    }
    ASSERT_EQ(RaisedId([&] { owner->CleanTwin(ZYLSubdFalse); }), row.refused);
    if (row.refused) {
      ASSERT_NE(owner->GetTwinData(), nullptr);
    }

    ZYLSubdCleanIsoAndLowerDimContents(edges[1]);

    EXPECT_EQ(owner->GetTwinData(), nullptr);
    EXPECT_EQ(shared->GetTwinData(), nullptr);  // the shared use is cleaned too
    EXPECT_EQ(square[0]->GetTwinData(), nullptr);
  }
  ExpectSound();
}

}  // namespace

// Confused faces and their confused loops: the relimitation of a confused
// face by a face of the other operand (directly, then through a temporary
// face), the combination of the loops' positions, the loop's coincident
// copy (Duplicate), its report on the partner face and its destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLTopologyErrors.h"

namespace {

struct ConfusedFaceTest : ::testing::Test {
  SubdFaceCutFixture fx;

  // A new point on a p-line of the plane from a to b at parameter t.
  ZYLPointOnEdgeCurve* Point(ZYLPCurve* line, double t) {
    return fx.factory.CreatePointOnEdgeCurve(fx.factory.CreateSimCurve(line), ZYLCrvParam(t));
  }
  // A confused loop of one confusion-limit edge on a p-line of the plane,
  // its ends at position against the 2D disconnector; its limit (made
  // here, kept in limits) is multi-confused, so that it decides nothing.
  ZYLSubdConfusedLoop* LoopAt(ZYLSubdPosition position) {
    ZYLPCurve* line = fx.factory.CreatePLine(fx.plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    ZYLPointOnEdgeCurve* a = Point(line, 0);
    ZYLPointOnEdgeCurve* b = Point(line, 1);
    auto* edge = new ZYLSubdConfusionLimitEdge(line, a, b);
    auto* limit = new ZYLSubdIntersectionEdge(line, a, b);
    limits.push_back(limit);
    limit->_LinkCLEFromType(ZYLSubdConfusionLimitPlusPlus, edge);
    limit->SetMultiConfused(ZYLSubdTrue);
    for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      end->BecomeTwin();
      end->SetPositionVs2DDisconnector(position);
    }
    auto* loop = new ZYLSubdConfusedLoop();
    loop->LinkBoundary(edge, ZYLSubdTrue);
    return loop;
  }
  void TearDown() override {
    // A limit goes with the twin reported from it, as in its Destroy.
    for (ZYLSubdIntersectionEdge* limit : limits) {
      delete limit->GetInter();
      delete limit;
    }
  }
  std::vector<ZYLSubdIntersectionEdge*> limits;
};

// A confused loop's limit edge has no concrete edge of its own: its cut
// pieces, class-less too, take its place in the ring; a class-less piece
// of another kind is refused before the ring changes.
TEST_F(ConfusedFaceTest, CutLimitEdgePiecesReplaceItInItsLoop) {
  std::unique_ptr<ZYLSubdConfusedLoop> loop(LoopAt(ZYLSubdPosIn));
  ZYLSubdBoundingEdge* const edge = loop->GetFirstEdge();
  ZYLPCurve* line = fx.factory.CreatePLine(fx.plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  auto* first = new ZYLSubdConfusionLimitEdge(line, Point(line, 0), Point(line, 0.5));
  auto* second = new ZYLSubdConfusionLimitEdge(line, Point(line, 0.5), Point(line, 1));
  ZYLSubdBoundingEdge plain(line, Point(line, 0.5), Point(line, 1));
  ZYLSubdArrayOccurenceP refused(2);
  refused.Add(first);
  refused.Add(&plain);
  EXPECT_EQ(RaisedId([&] { loop->ReplaceInBoundary(edge, &refused); }), ZYLSubdErrAbort);
  EXPECT_EQ(loop->GetFirstEdge(), edge);
  EXPECT_EQ(loop->GetNbEdges(), 1);
  ZYLSubdArrayOccurenceP pieces(2);
  pieces.Add(first);
  pieces.Add(second);
  ASSERT_EQ(RaisedId([&] { loop->ReplaceInBoundary(edge, &pieces); }), 0u);
  EXPECT_EQ(loop->GetNbEdges(), 2);
  EXPECT_EQ(first->GetNextInEdgeDomain(), second);
  EXPECT_EQ(second->GetNextInEdgeDomain(), first);
  EXPECT_EQ(first->GetOriVsEdgeDomain(), 1);
  edge->Isolate();
  delete edge;
}

// The loops' positions combine: the first replaces "unset", any replaces
// "unknown", two different decided ones cannot be combined.
TEST_F(ConfusedFaceTest, LoopPositionsCombineIntoTheFacePosition) {
  struct Case {
    ZYLSubdPosition outer, inner;
    uint32_t raised;  // 0: answered
    ZYLSubdPosition expected;
  };
  const Case cases[] = {
      {ZYLSubdPosUnknown, ZYLSubdPosIn, 0, ZYLSubdPosIn},
      {ZYLSubdPosIn, ZYLSubdPosUnknown, 0, ZYLSubdPosIn},
      {ZYLSubdPosOut, ZYLSubdPosOut, 0, ZYLSubdPosOut},
      {ZYLSubdPosIn, ZYLSubdPosOut, ZYLSubdErrInvalidPosition, ZYLSubdPosUnset},
  };
  fx.NewFace({SubdFaceCutPolygonSquare(1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner);
    auto face = std::make_unique<ZYLSubdConfusedFace>(fx.plane);
    face->LinkExternalLoop(LoopAt(c.outer), ZYLSubdTrue);
    face->LinkInternalLoop(LoopAt(c.inner), ZYLSubdTrue);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    EXPECT_EQ(RaisedId([&] { position = face->IsPositionnedByFaceSurface(fx.face); }), c.raised);
    EXPECT_EQ(position, c.expected);
    // Inside: the face lies in the face surface.
    EXPECT_EQ(face->GetContainer(), c.expected == ZYLSubdPosIn ? fx.face : nullptr);
    if (face->GetContainer()) fx.face->UnlinkIsoDimContent(face.get());
  }
}

TEST_F(ConfusedFaceTest, TransformationIsSetOnceAndCopied) {
  ZYLSubdConfusedFace face(fx.plane);
  EXPECT_EQ(face.RetrieveTransfo2D(), nullptr);
  ZYLMathTransformation2D transformation;
  face.SetTransfo2D(transformation);
  ASSERT_NE(face.RetrieveTransfo2D(), nullptr);
  EXPECT_NE(face.RetrieveTransfo2D(), &transformation);
  EXPECT_EQ(RaisedId([&] { face.SetTransfo2D(transformation); }), ZYLSubdErrAbort);
}

// A container already given back to its pool is refused when set (nothing
// stored), and a container released while still named is reported when
// asked for instead of being handed out.
TEST_F(ConfusedFaceTest, ReleasedContainerIsRefused) {
  ZYLSubdConfusedFace face(fx.plane);
  auto* released = new ZYLSubdConfusedFace(fx.plane);
  delete released;
  EXPECT_EQ(RaisedId([&] { face.SetContainer(released); }), ZYLSubdErrAbort);
  EXPECT_EQ(face.GetContainer(), nullptr);
  auto* container = new ZYLSubdConfusedFace(fx.plane);
  face.SetContainer(container);
  EXPECT_EQ(face.GetContainer(), container);
  delete container;
  EXPECT_EQ(RaisedId([&] { face.GetContainer(); }), ZYLSubdErrAbort);
  face.SetContainer(nullptr);
  EXPECT_EQ(face.GetContainer(), nullptr);
}

// A confused face pair on the plane of the face that separates them, both
// still covering their containers.
struct RelimitationTest : ConfusedFaceTest {
  void SetUp() override {
    fx.NewFace({SubdFaceCutPolygonSquare(1)});
    mine = new ZYLSubdConfusedFace(fx.plane);
    its = new ZYLSubdConfusedFace(fx.plane);
    mine->SetOriVsClass(1);
    mine->LinkConfusedFace(its, ZYLSubdTrue);
    mine->SetComplete(ZYLSubdTrue);
    its->SetComplete(ZYLSubdTrue);
  }
  void TearDown() override {
    mine->LinkConfusedFace(nullptr);
    delete its;
    delete mine;
    ConfusedFaceTest::TearDown();
  }
  static int64_t LiveIntersectionEdges() {
    return ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree;
  }
  ZYLSubdConfusedFace* mine = nullptr;
  ZYLSubdConfusedFace* its = nullptr;
};

// The first separating face gives its loop, duplicated, to the complete
// face, whose partner reports itself on it: status 1, both relimited.
TEST_F(RelimitationTest, FirstRelimitationTakesTheLoopsDirectly) {
  const int64_t before = LiveIntersectionEdges();
  ZYLSubdArrayOccurenceP results(4);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  const uint32_t raised = RaisedId([&] { status = mine->IsSeparatedByFaceSurface(fx.face, &results); });
  ASSERT_EQ(raised, 0u);
  EXPECT_EQ(status, ZYLSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], mine);
  EXPECT_EQ(mine->GetComplete(), ZYLSubdFalse);
  EXPECT_EQ(its->GetComplete(), ZYLSubdFalse);
  ASSERT_EQ(mine->GetDomains().Size(), 1);
  ASSERT_EQ(its->GetDomains().Size(), 1);
  ZYLSubdConfusedLoop* loop = mine->GetDomains()[0]->CastToLoop()->GetConfusedLoop();
  ZYLSubdConfusedLoop* reported = its->GetDomains()[0]->CastToLoop()->GetConfusedLoop();
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(reported, nullptr);
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = loop->RetrieveLimitEdges();
  const std::vector<ZYLSubdConfusionLimitEdge*> copies = reported->RetrieveLimitEdges();
  ASSERT_EQ(edges.size(), 4u);
  ASSERT_EQ(copies.size(), 4u);
  for (size_t i = 0; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i]->GetPropagatedPositionVs2DDisconnector(), ZYLSubdPosIn);
    // Each reported limit is the twin of the duplicated one.
    ASSERT_NE(edges[i]->GetLimit(), nullptr);
    EXPECT_EQ(edges[i]->GetLimit()->GetInter(), copies[i]->GetLimit());
  }
  // The pair goes through the confused face's Destroy, each loop's with
  // it: the partner's reported limits first (their twins kept), then the
  // duplicated ones with their confused edges. Nothing of the relimitation
  // is left but the corners' intersection vertices.
  EXPECT_EQ(RaisedId([&] { mine->Destroy(nullptr); }), 0u);
  its = nullptr;  // deleted by the Destroy
  EXPECT_EQ(mine->GetConfusedFace(), nullptr);
  EXPECT_EQ(LiveIntersectionEdges(), before);
  fx.FreeCornerIntersectionVertices();
}

// A second separating face goes through a temporary face; a refusal
// there (the face has lost its loops) leaves nothing behind: neither the
// temporary face nor the limits of the loop duplicated into it.
TEST_F(RelimitationTest, SecondRelimitationFreesItsTemporaryFaceWhenItFails) {
  mine->SetComplete(ZYLSubdFalse);
  const int64_t edges = LiveIntersectionEdges();
  ZYLSubdArrayOccurenceP results(4);
  const uint32_t raised = RaisedId([&] { mine->IsSeparatedByFaceSurface(fx.face, &results); });
  EXPECT_EQ(raised, ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(mine->GetDomains().Size(), 0);
  EXPECT_EQ(LiveIntersectionEdges(), edges);
  fx.FreeCornerIntersectionVertices();
}

// A confused loop made by hand on the partner face: a square of
// confusion-limit edges, each the limit edge (type 0) of an intersection
// edge of a class of its own on the plane, the corners shared by
// concrete vertices, closed.
struct ReportTest : RelimitationTest {
  ZYLSubdConfusedLoop* SquareOn(ZYLSubdConfusedFace* face) {
    const ZYLSurParam corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    constexpr int n = 4;
    std::vector<ZYLSubdIntersectionEdge*> edges;
    auto* loop = new ZYLSubdConfusedLoop();
    face->LinkExternalLoop(loop, ZYLSubdTrue);
    for (int i = 0; i < n; ++i) {
      ZYLPCurve* line = fx.factory.CreatePLine(fx.plane, corners[i], corners[(i + 1) % n]);
      ZYLSimCurve* curve = fx.factory.CreateSimCurve(line);
      auto* edge = new ZYLSubdIntersectionEdge(line, fx.factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                               fx.factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      limits.push_back(edge);
      edges.push_back(edge);
      edge->SetOriVsClass(1);
      edge->BuildClass(curve, 1, nullptr, nullptr);
    }
    for (int i = 0; i < n; ++i) ZYLSubdVertex::BuildClass(edges[i]->GetStart(), edges[(i + n - 1) % n]->GetEnd());
    for (ZYLSubdIntersectionEdge* edge : edges) {
      auto* limit = new ZYLSubdConfusionLimitEdge(edge->GetSupportCurve(), edge->GetStart()->ReturnPOEC(),
                                                  edge->GetEnd()->ReturnPOEC());
      limit->SetOriVsClass(1);
      edge->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, limit);
      edge->GetStart()->GetClass()->LinkOccurence(limit->GetStart());
      edge->GetEnd()->GetClass()->LinkOccurence(limit->GetEnd());
      loop->LinkBoundary(limit, ZYLSubdTrue);
    }
    loop->Close();
    return loop;
  }
  static ZYLSubdConfusedLoop* OnlyLoop(ZYLSubdFace* face) {
    return face->GetDomains().Size() == 1 ? face->GetDomains()[0]->CastToLoop()->GetConfusedLoop() : nullptr;
  }
};

// A complete face takes the partner's loop over: each limit reported on
// it (an intersection edge twin of the partner's, on the same concrete
// vertices) with a limit edge of the swapped type, chained and closed.
TEST_F(ReportTest, ReportOnCompleteFaceReportsEveryLimit) {
  ZYLSubdConfusedLoop* source = SquareOn(its);
  ASSERT_EQ(RaisedId([&] { mine->ReportConfusedFace(its); }), 0u);
  EXPECT_EQ(mine->GetComplete(), ZYLSubdFalse);
  ZYLSubdConfusedLoop* reported = OnlyLoop(mine);
  ASSERT_NE(reported, nullptr);
  const std::vector<ZYLSubdConfusionLimitEdge*> from = source->RetrieveLimitEdges();
  const std::vector<ZYLSubdConfusionLimitEdge*> to = reported->RetrieveLimitEdges();
  ASSERT_EQ(to.size(), from.size());
  for (size_t i = 0; i < to.size(); ++i) {
    ZYLSubdIntersectionEdge* limit = from[i]->GetLimit();
    ZYLSubdIntersectionEdge* twin = to[i]->GetLimit();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(limit->GetInter(), twin);
    EXPECT_EQ(twin->GetRightLeftConfusionLimit(), nullptr);
    EXPECT_EQ(twin->GetLeftLeftConfusionLimit(), to[i]);
    EXPECT_EQ(twin->GetStart()->GetClass(), limit->GetStart()->GetClass());
    EXPECT_EQ(twin->GetEnd()->GetClass(), limit->GetEnd()->GetClass());
    EXPECT_EQ(twin->GetGeometricSign(), ZYLSignConfusedSame);
    // Closed: each edge's end is its successor's start, both ways.
    ZYLSubdConfusionLimitEdge* next = to[(i + 1) % to.size()];
    EXPECT_EQ(to[i]->GetEnd()->GetAdjacentVertex(), next->GetStart());
    EXPECT_EQ(next->GetStart()->GetAdjacentVertex(), to[i]->GetEnd());
    EXPECT_EQ(twin->GetEnd()->GetAdjacentVertex(), next->GetLimit()->GetStart());
  }
  EXPECT_EQ(RaisedId([&] { reported->SubdCheck(); }), 0u);
}

// Reported a second time (the face relimited already), a clone of the
// face takes the limit edges over from the first report: they move, and
// their concrete edges stay removable.
TEST_F(ReportTest, SecondReportMovesTheLimitEdgesToAClone) {
  SquareOn(its);
  mine->ReportConfusedFace(its);
  ZYLSubdConfusedLoop* first = OnlyLoop(mine);
  ASSERT_NE(first, nullptr);
  const std::vector<ZYLSubdConfusionLimitEdge*> moved = first->RetrieveLimitEdges();
  std::vector<int> removable;
  for (ZYLSubdConfusionLimitEdge* edge : moved) {
    ASSERT_NE(edge->GetLimit()->GetClass(), nullptr);
    removable.push_back(edge->GetLimit()->GetClass()->IsRemovable());
  }
  ASSERT_EQ(RaisedId([&] { mine->ReportConfusedFace(its); }), 0u);
  auto* clone = dynamic_cast<ZYLSubdConfusedFace*>(its->GetConfusedFace());
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, mine);
  ZYLSubdConfusedLoop* second = OnlyLoop(clone);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->RetrieveLimitEdges(), moved);
  EXPECT_EQ(first->GetFirstEdge(), nullptr);
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i]->GetLimit()->GetClass()->IsRemovable(), removable[i]);
  its->LinkConfusedFace(nullptr);
  delete clone;
}

// A loop running along one limit and back on its other side (the two
// sides of a seam between the poles of a sphere): at each turn the loop
// leaves the limit and enters it again at the same corner, which has no
// other corner to be adjacent to. Its limit edges' ends are linked at the
// turns, and the close refuses nothing.
TEST_F(ConfusedFaceTest, CloseOfALoopTurningBackOnOneLimit) {
  std::unique_ptr<ZYLSubdConfusedLoop> loop(LoopAt(ZYLSubdPosIn));
  ZYLSubdConfusionLimitEdge* up = loop->RetrieveLimitEdges().front();
  ZYLSubdIntersectionEdge* limit = up->GetLimit();
  ASSERT_NE(limit, nullptr);
  ZYLPCurve* line = fx.factory.CreatePLine(fx.plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  auto* down = new ZYLSubdConfusionLimitEdge(line, Point(line, 0), Point(line, 1));
  limit->_LinkCLEFromType(ZYLSubdConfusionLimitMinusMinus, down);
  for (ZYLSubdBoundingVertex* end : {down->GetStart(), down->GetEnd()}) {
    end->BecomeTwin();
    end->SetPositionVs2DDisconnector(ZYLSubdPosIn);
  }
  loop->LinkBoundary(down, ZYLSubdFalse);
  ASSERT_EQ(loop->RetrieveLimitEdges().size(), 2u);
  EXPECT_EQ(RaisedId([&] { loop->Close(); }), 0u);
  EXPECT_EQ(up->GetEnd()->GetAdjacentVertex(), down->GetEnd());
  EXPECT_EQ(down->GetStart()->GetAdjacentVertex(), up->GetStart());
  EXPECT_NE(limit->GetEnd()->GetAdjacentVertex(), limit->GetEnd());
  EXPECT_NE(limit->GetStart()->GetAdjacentVertex(), limit->GetStart());
}

// A loop of one edge closes on itself, its limit too.
TEST_F(ConfusedFaceTest, CloseOfOneEdgeLinksItsEndToItsStart) {
  std::unique_ptr<ZYLSubdConfusedLoop> loop(LoopAt(ZYLSubdPosIn));
  ZYLSubdConfusionLimitEdge* edge = loop->RetrieveLimitEdges().front();
  loop->Close();
  EXPECT_EQ(edge->GetEnd()->GetAdjacentVertex(), edge->GetStart());
  EXPECT_EQ(edge->GetStart()->GetAdjacentVertex(), edge->GetEnd());
  EXPECT_EQ(edge->GetLimit()->GetEnd()->GetAdjacentVertex(), edge->GetLimit()->GetStart());
  EXPECT_EQ(RaisedId([&] { loop->SubdCheck(); }), 0u);
  ZYLSubdConfusedLoop empty;
  EXPECT_EQ(RaisedId([&] { empty.Close(); }), ZYLSubdErrEmptyLoop);
}

// Uncutting a loop deletes its edges, and their limits unless they still
// bound another confusion; the loop leaves its face.
TEST_F(ConfusedFaceTest, UnsetCuttingKeepsTheLimitsThatStillBoundAConfusion) {
  ZYLSubdConfusedFace face(fx.plane);
  ZYLSubdConfusedLoop* loop = LoopAt(ZYLSubdPosIn);
  ZYLSubdConfusedLoop* other = LoopAt(ZYLSubdPosIn);
  ZYLSubdConfusionLimitEdge* moved = other->RetrieveLimitEdges().front();
  other->RemoveEdge(moved);
  delete other;
  loop->LinkBoundary(moved, ZYLSubdTrue);
  // The first limit also bounds a confusion elsewhere.
  ZYLSubdIntersectionEdge* kept = limits[0];
  auto* elsewhere = new ZYLSubdConfusionLimitEdge();
  kept->_LinkCLEFromType(ZYLSubdConfusionLimitMinusMinus, elsewhere);
  face.LinkExternalLoop(loop, ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { loop->UnsetCutting(); }), 0u);
  limits.pop_back();  // deleted with its only limit edge
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(loop->GetFace(), nullptr);
  EXPECT_EQ(kept->GetLeftLeftConfusionLimit(), nullptr);
  EXPECT_EQ(kept->GetRightRightConfusionLimit(), elsewhere);
  delete elsewhere;
}

// A confused face has no class, so its loops hold locks, not links. When
// it is cut, a piece whose region follows a loop whole takes that loop
// from it (as the graph's export does): the loop leaves the face without
// an owner to be removed from, and the emptied face then isolates without
// loops before it goes.
TEST_F(ConfusedFaceTest, ALoopTakenByAPieceLeavesTheClasslessFace) {
  auto* face = new ZYLSubdConfusedFace(fx.plane);
  ZYLSubdConfusedLoop* loop = LoopAt(ZYLSubdPosIn);
  const uint32_t uses = loop->GetUseCount();
  face->LinkExternalLoop(loop, ZYLSubdFalse);
  ASSERT_EQ(face->GetClass(), nullptr);
  EXPECT_EQ(loop->GetUseCount(), uses + 1);
  std::unique_ptr<ZYLSubdOccurence> piece(face->CloneSelf());
  auto* confusedPiece = dynamic_cast<ZYLSubdConfusedFace*>(piece.get());
  ASSERT_NE(confusedPiece, nullptr);
  ASSERT_EQ(RaisedId([&] { face->UnlinkExternalLoop(loop); }), 0u);
  EXPECT_EQ(loop->GetUseCount(), uses);
  EXPECT_EQ(face->GetDomains().Size(), 0);
  confusedPiece->LinkExternalLoop(loop, ZYLSubdFalse);
  EXPECT_EQ(loop->GetFace(), confusedPiece);
  EXPECT_EQ(RaisedId([&] { face->Isolate(); }), 0u);
  delete face;
  // The piece keeps the loop, turned as it was.
  ASSERT_EQ(confusedPiece->GetDomains().Size(), 1);
  EXPECT_EQ(confusedPiece->GetDomains()[0], loop);
  EXPECT_EQ(loop->GetOriVsFace(), ZYLSubdFalse);
}

// An export that fails gives the concrete face and loops it made back:
// the body holds nothing more than before.
TEST_F(ConfusedFaceTest, FailedExportLeavesNothingInTheBody) {
  ZYLSubdConfusedFace face(fx.plane);
  face.LinkExternalLoop(LoopAt(ZYLSubdPosIn), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { face.ExportFaceSurface(nullptr); }), ZYLTopErrMissingObject);
  ZYLKRNContainer* container = fx.faces.body->GetContainer();
  const size_t before = container->GetObjectCount();
  // Its limit edge has no concrete edge to bound the new face with.
  EXPECT_EQ(RaisedId([&] { face.ExportFaceSurface(fx.faces.bodyItf); }), ZYLTopErrMissingObject);
  EXPECT_EQ(container->GetObjectCount(), before);
}

// A confused face stops cutting its container while its limits' cutting
// is desactivated (it lies on the container's class), cuts it again when
// activated in the class's body, and goes when activated for good in
// another body.
TEST_F(ConfusedFaceTest, LimitsCuttingMovesTheirConfusedFace) {
  fx.NewFace({SubdFaceCutPolygonSquare(1)});
  auto* face = new ZYLSubdConfusedFace(fx.plane);
  ZYLSubdConfusedLoop* loop = LoopAt(ZYLSubdPosIn);
  face->LinkExternalLoop(loop, ZYLSubdTrue);
  fx.face->LinkIsoDimContent(face);
  ZYLSubdIntersectionEdge* limit = limits.back();
  ZYLCXBody* body = fx.face->GetClass()->GetActiveBody();
  ASSERT_NE(body, nullptr);

  limit->DesactivateCutting();
  EXPECT_EQ(fx.face->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(face->GetContainer(), fx.face);
  EXPECT_EQ(face->IsLyingOn(), ZYLSubdTrue);
  limit->ActivateCutting(body, 0);
  EXPECT_EQ(fx.face->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(face->IsLyingOn(), ZYLSubdFalse);

  PlanarFaces others(fx.factory);
  limit->DesactivateCutting();
  limit->ActivateCutting(others.body, 1);  // the face and its loop go
  EXPECT_EQ(fx.face->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(limit->LimitsConfusion(), ZYLSubdFalse);
}

// The coincident copy of the square's loop: one limit edge per side on
// the side's p-curve, each the limit of an intersection edge that holds a
// confused edge of the side's concrete edge; consecutive limits share
// their intersection vertices (four, not eight).
TEST_F(ConfusedFaceTest, DuplicateCopiesEachSideAsAConfusionLimit) {
  fx.NewFace({SubdFaceCutPolygonSquare(1)});
  ZYLCXEdgeDomain* loop = fx.face->GetDomains()[0]->CastToLoop();
  EXPECT_EQ(RaisedId([&] { loop->Duplicate(ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  ZYLSubdConfusedLoop* copy = nullptr;
  const uint32_t raised = RaisedId([&] { copy = loop->Duplicate(ZYLSubdFalse); });
  ASSERT_EQ(raised, 0u);
  const std::unique_ptr<ZYLSubdConfusedLoop> owned(copy);
  EXPECT_EQ(copy->GetLocation(), loop->GetLocation());
  const std::vector<ZYLSubdConfusionLimitEdge*> edges = copy->RetrieveLimitEdges();
  ASSERT_EQ(edges.size(), 4u);
  std::vector<ZYLSubdIntersectionVertex*> vertices;
  ZYLSubdBoundingEdge* side = loop->GetFirstEdge();
  for (ZYLSubdConfusionLimitEdge* edge : edges) {
    ZYLSubdIntersectionEdge* limit = edge->GetLimit();
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetGeometricSign(), ZYLSignConfusedOpposite);
    ASSERT_NE(limit->GetConfusedEdge(), nullptr);
    EXPECT_EQ(limit->GetConfusedEdge()->GetClass(), side->GetClass());
    EXPECT_EQ(edge->GetSupportCurve(), side->RetrievePCurve());
    for (ZYLSubdBoundingVertex* end : {limit->GetConfusedEdge()->GetStart(), limit->GetConfusedEdge()->GetEnd()}) {
      auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
      ASSERT_NE(limitVertex, nullptr);
      ZYLSubdIntersectionVertex* at = limitVertex->GetLimit();
      if (at && std::find(vertices.begin(), vertices.end(), at) == vertices.end()) vertices.push_back(at);
    }
    side = side->GetNextInEdgeDomain();
  }
  EXPECT_EQ(vertices.size(), 4u);
  EXPECT_EQ(RaisedId([&] { copy->SubdCheck(); }), 0u);
  EXPECT_EQ(RaisedId([&] { copy->Destroy(nullptr); }), 0u);
  fx.FreeCornerIntersectionVertices();
}

// A copy refused after every use is copied leaves nothing behind: with
// one use running against the ring (its orientation flipped), the uses
// are copied and chained, then the ring does not close (two corners stand
// for different concrete vertices). The limit edges, intersection edges,
// confused edges and vertices made are taken back: the pools, the uses'
// contents and the concrete cells' occurrences are as before.
TEST_F(ConfusedFaceTest, DuplicateRefusedAtTheCloseLeavesNothing) {
  fx.NewFace({SubdFaceCutPolygonSquare(1)});
  ZYLCXEdgeDomain* loop = fx.face->GetDomains()[0]->CastToLoop();
  ZYLSubdBoundingEdge* flipped = loop->GetFirstEdge()->GetNextInEdgeDomain();
  flipped->SetOriVsEdgeDomain(static_cast<short>(-flipped->GetOriVsEdgeDomain()));
  // What each use holds: its contents and those of its ends, and the
  // occurrences of its concrete edge and vertices.
  const auto held = [&] {
    std::vector<int32_t> counts;
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    do {
      for (ZYLSubdOccurence* at : {static_cast<ZYLSubdOccurence*>(use), static_cast<ZYLSubdOccurence*>(use->GetStart()),
                                   static_cast<ZYLSubdOccurence*>(use->GetEnd())}) {
        counts.push_back(at->GetIsoDimContentsCount());
        counts.push_back(at->GetClass()->GetNbOccurences());
      }
      use = use->GetNextInEdgeDomain();
    } while (use != loop->GetFirstEdge());
    return counts;
  };
  const std::vector<int32_t> before = held();
  const auto pools = PoolLiveCounts();
  ZYLSubdConfusedLoop* copy = nullptr;
  EXPECT_EQ(RaisedId([&] { copy = loop->Duplicate(ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(held(), before);
  // The uses keep the contents arrays made by their first content.
  EXPECT_EQ(PoolsChangedSince(pools, {"ZYLSubdArrayOccurenceP"}), "");
}

// A destroyed copy, once deleted, leaves on each corner's concrete vertex
// only the square's two bounding vertices there (the limit edges' ends
// used to stay listed, freed, and the corner's cleaning read them), and
// the loop's uses hold nothing of it: the copy's corner intersection
// vertices go with it (left on the corners' bounding vertices, they looked
// like point solutions without data to the vertex coupling of a later
// cut). So they do when the copy's limits have twin edges, as once the
// partner face reported itself on the copy (the limits then go one by
// one, each handing its ends over; the corners used to stay, and the
// face-to-face boxes stopped on them).
TEST_F(ConfusedFaceTest, DeletedDuplicateLeavesNoFreedOccurrenceOnTheCorners) {
  for (const bool twinned : {false, true}) {
    SCOPED_TRACE(twinned ? "limits with twins" : "limits alone");
    fx.NewFace({SubdFaceCutPolygonSquare(1)});
    ZYLCXEdgeDomain* loop = fx.face->GetDomains()[0]->CastToLoop();
    std::vector<ZYLCXVertex*> corners;
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    do {
      corners.push_back(dynamic_cast<ZYLCXVertex*>(use->GetStart()->GetClass()));
      ASSERT_NE(corners.back(), nullptr);
      use = use->GetNextInEdgeDomain();
    } while (use != loop->GetFirstEdge());
    ZYLSubdConfusedLoop* copy = nullptr;
    ASSERT_EQ(RaisedId([&] { copy = loop->Duplicate(ZYLSubdTrue); }), 0u);
    // The twins outlive the copy (the partner's loop holds them).
    std::vector<std::unique_ptr<ZYLSubdIntersectionEdge>> twins;
    if (twinned) {
      for (ZYLSubdConfusionLimitEdge* edge : copy->RetrieveLimitEdges()) {
        ZYLSubdIntersectionEdge* limit = edge->GetLimit();
        ASSERT_NE(limit, nullptr);
        twins.push_back(std::make_unique<ZYLSubdIntersectionEdge>(
            limit->GetSupportCurve(), limit->GetStart()->ReturnPOEC(), limit->GetEnd()->ReturnPOEC()));
        twins.back()->SetOriVsClass(limit->GetOriVsClass());
        ASSERT_EQ(RaisedId([&] { limit->LinkInter(twins.back().get(), ZYLSubdTrue); }), 0u);
      }
    }
    EXPECT_EQ(RaisedId([&] { copy->Destroy(nullptr); }), 0u);
    delete copy;
    for (const auto& twin : twins) EXPECT_EQ(twin->GetInter(), nullptr);
    for (ZYLCXVertex* corner : corners) {
      int32_t bounding = 0, inter = 0;
      for (int32_t i = 0; i < corner->GetNbOccurences(); ++i) {
        ZYLSubdOccurence* occurrence = corner->GetOccurence(i);
        if (auto* vertex = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence)) {
          auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>(vertex->GetEdge());
          ASSERT_NE(edge, nullptr);
          EXPECT_EQ(edge->RetrieveEdgeDomain(), loop);
          ++bounding;
        } else if (dynamic_cast<ZYLSubdIntersectionVertex*>(occurrence)) {
          ++inter;
        }
      }
      EXPECT_EQ(bounding, 2);
      EXPECT_EQ(inter, 0);
      EXPECT_EQ(corner->GetNbOccurences(), 2);
    }
    use = loop->GetFirstEdge();
    do {
      EXPECT_EQ(use->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(use->GetStart()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(use->GetEnd()->GetIsoDimContentsCount(), 0);
      use = use->GetNextInEdgeDomain();
    } while (use != loop->GetFirstEdge());
    // The engine's cleaning of the corners after a run takes the rest.
    for (ZYLCXVertex* corner : corners) EXPECT_EQ(RaisedId([&] { corner->ClearSubd(); }), 0u);
  }
}

// Flattening a loop: an edge holding a confused edge is laid on the
// confusion's intersection edge (a twin edge curve not to be simplified)
// and the confused edge goes.
TEST_F(ConfusedFaceTest, FlattenLaysTheEdgeOnItsConfusion) {
  fx.NewFace({SubdFaceCutPolygonSquare(1)});
  ZYLCXEdgeDomain* loop = fx.face->GetDomains()[0]->CastToLoop();
  auto* edge = dynamic_cast<ZYLSubdEdgeCurve*>(loop->GetFirstEdge());
  ASSERT_NE(edge, nullptr);
  auto* confusion = new ZYLSubdIntersectionEdge(edge->GetSupportCurve(), edge->GetStart()->ReturnPOEC(),
                                                edge->GetEnd()->ReturnPOEC());
  confusion->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignMinus);
  edge->LinkConfusedEdge(confusion, ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { loop->Flatten(); }), 0u);
  EXPECT_EQ(edge->GetConfusedEdge(), nullptr);
  ASSERT_NE(edge->GetTwinData(), nullptr);
  EXPECT_EQ(edge->IsToSimplify(), ZYLSubdFalse);
  // The other sides had nothing to flatten.
  for (ZYLSubdBoundingEdge* other = edge->GetNextInEdgeDomain(); other != edge; other = other->GetNextInEdgeDomain())
    EXPECT_EQ(dynamic_cast<ZYLSubdEdgeCurve*>(other)->GetTwinData(), nullptr);
}

// Destroying a confused loop of two limit edges running P -> Q -> P, each
// the limit edge of an intersection edge I1, I2 with a twin D1, D2 (no
// confused partners): the ends of I1 and I2 hang on the intersection
// vertices at P (I1's start left, I2's end right) and Q (I1's end left,
// I2's start right); D2 holds a limit edge of the swapped type. I1 goes
// first: the limit beyond each of its ends, I2, holds the other side of
// the vertex already. I2 goes next, with no limit beyond: the vertex of
// D2's swapped limit edge decides, an intersection vertex W there making
// a point solution with the vertex, none putting I2's end back.
struct ConfusedLoopDestroyTest : ConfusedFaceTest {
  ZYLPointOnEdgeCurve* On(ZYLPCurve* line, double t) { return Point(line, t); }
  ZYLSubdIntersectionEdge* Edge(ZYLPCurve* line) {
    auto* edge = new ZYLSubdIntersectionEdge(line, On(line, 0), On(line, 1));
    edge->SetOriVsClass(1);
    return edge;
  }
  ZYLSubdConfusionLimitEdge* LimitEdge(ZYLPCurve* line, ZYLSubdIntersectionEdge* on, ZYLSubdConfusionLimitType type) {
    auto* edge = new ZYLSubdConfusionLimitEdge(line, on->GetStart()->ReturnPOEC(), on->GetEnd()->ReturnPOEC());
    edge->SetOriVsClass(1);
    on->LinkConfusionLimitEdgeFromType(type, edge);
    return edge;
  }
  // An intersection vertex at the end of edge, on its p-curve.
  static ZYLSubdIntersectionVertex* VertexAt(ZYLSubdEdge* edge, bool atStart) {
    auto* vertex = new ZYLSubdIntersectionVertex();
    vertex->SetFeatures((atStart ? edge->GetStart() : edge->GetEnd())->ReturnPOEC(),
                        dynamic_cast<ZYLPCurve*>(edge->GetSupportCurve()), ZYLCrossingUnknown,
                        atStart ? ZYLSubdLocationStart : ZYLSubdLocationEnd, ZYLSubdIntersectionNonZero);
    return vertex;
  }
  static void Hang(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex* end, bool left) {
    if (left)
      vertex->SetLeft(end);
    else
      vertex->SetRight(end);
    end->SetInter(vertex);
  }
  void SetUp() override {
    ZYLPCurve* forward = fx.factory.CreatePLine(fx.plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    ZYLPCurve* backward = fx.factory.CreatePLine(fx.plane, ZYLSurParam(1, 0), ZYLSurParam(0, 0));
    i1 = Edge(forward);
    i2 = Edge(backward);
    d1 = Edge(forward);
    d2 = Edge(backward);
    i1->LinkInter(d1, ZYLSubdTrue);
    i2->LinkInter(d2, ZYLSubdTrue);
    p = VertexAt(i1, true);
    q = VertexAt(i1, false);
    Hang(p, i1->GetStart(), true);
    Hang(q, i1->GetEnd(), true);
    Hang(q, i2->GetStart(), false);
    Hang(p, i2->GetEnd(), false);
    e1 = LimitEdge(forward, i1, ZYLSubdConfusionLimitPlusPlus);
    e2 = LimitEdge(backward, i2, ZYLSubdConfusionLimitPlusPlus);
    swapped = LimitEdge(backward, d2, ZYLSubdConfusionLimitTypeSwap(ZYLSubdConfusionLimitPlusPlus));
    loop = std::make_unique<ZYLSubdConfusedLoop>();
    loop->LinkBoundary(e1, ZYLSubdTrue);
    loop->LinkBoundary(e2, ZYLSubdTrue);
    loop->Close();
  }
  void TearDown() override {
    loop.reset();
    for (ZYLSubdIntersectionEdge* twin : {d1, d2}) {
      twin->Isolate();
      delete twin;
    }
    delete swapped;
    ConfusedFaceTest::TearDown();
  }
  ZYLSubdIntersectionEdge *i1 = nullptr, *i2 = nullptr, *d1 = nullptr, *d2 = nullptr;
  ZYLSubdIntersectionVertex *p = nullptr, *q = nullptr;
  ZYLSubdConfusionLimitEdge *e1 = nullptr, *e2 = nullptr, *swapped = nullptr;
  std::unique_ptr<ZYLSubdConfusedLoop> loop;
};

// No vertex on D2's side: I2's ends go back where they were, and the
// vertices, holding nothing once I2 is gone, go with it.
TEST_F(ConfusedLoopDestroyTest, EndsGoBackWithoutAVertexBeyond) {
  ZYLSubdArrayOccurenceP results(2);
  ASSERT_EQ(RaisedId([&] { loop->Destroy(&results); }), 0u);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(e1->GetLimit(), nullptr);
  EXPECT_EQ(e2->GetLimit(), nullptr);
  EXPECT_EQ(d1->GetInter(), nullptr);
  EXPECT_EQ(d2->GetInter(), nullptr);
}

// A vertex W on D2's side at I2's start: the vertex at Q makes a point
// solution with it and W is handed out; the one at P goes with I2.
TEST_F(ConfusedLoopDestroyTest, AVertexBeyondMakesAPointSolution) {
  ZYLSubdIntersectionVertex* w = VertexAt(swapped, true);
  Hang(w, swapped->GetStart(), true);
  ZYLSubdArrayOccurenceP results(2);
  ASSERT_EQ(RaisedId([&] { loop->Destroy(&results); }), 0u);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], w);
  EXPECT_EQ(q->GetInter(), w);
  EXPECT_EQ(q->GetLeft(), nullptr);
  EXPECT_EQ(q->GetRight(), nullptr);
  EXPECT_EQ(w->GetLeft(), nullptr);
  swapped->GetStart()->SetInter(nullptr);
  for (ZYLSubdIntersectionVertex* vertex : {q, w}) {
    vertex->Isolate();
    delete vertex;
  }
}


}  // namespace

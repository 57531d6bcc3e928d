// The bounding vertex's twin side on two unit squares of one plane sharing
// the edge from (1, 0) to (1, 1): forwarding to twin data, the
// disconnection of a corner holding an intersection vertex, the check; and
// the report ring of confused edges standing for the shared edge.
#include <gtest/gtest.h>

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
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

template <class Impl, class Itf>
Impl* OpsOf(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

class BoundingVertexOpsTest : public ::testing::Test {
 protected:
  BoundingVertexOpsTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    ZYLPlane* plane = nullptr;
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
    // The corner at (1, 0) of the first square: the end of the bottom edge
    // and the start of the shared edge.
    auto* bottom = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
    uses[0]->GetStart()->LinkAdjacentVertex(bottom->GetEnd());
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck); }


  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  int previousCheck = 0;

  // A twin pair of intersection vertices at the start of the shared edge;
  // the first is laid on the start of the first use.
  ZYLSubdIntersectionVertex* LayOnCorner() {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    ZYLSubdIntersectionVertex* first = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)), factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
        curve, curve, ZYLSubdLocationStart, ZYLSubdLocationStart);
    for (ZYLSubdIntersectionVertex* v : {first, first->GetInter()})
      v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    uses[0]->GetStart()->LinkIsoDimContent(first);
    return first;
  }
};

TEST_F(BoundingVertexOpsTest, ForwardersWithoutTwinData) {
  ZYLSubdBoundingVertex* v = uses[0]->GetStart();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->GetAdjacentVertex(), nullptr);
  ASSERT_EQ(v->GetTwinData(), nullptr);
  const struct {
    const char* name;
    std::function<void()> call;
  } raising[] = {
      {"GetLeft", [&] { v->GetLeft(); }},
      {"SetLeft", [&] { v->SetLeft(nullptr); }},
      {"GetRight", [&] { v->GetRight(); }},
      {"SetRight", [&] { v->SetRight(nullptr); }},
      {"GetTwin", [&] { v->GetTwin(); }},
      {"SetTwin", [&] { v->SetTwin(nullptr); }},
      {"LinkTwin", [&] { v->LinkTwin(nullptr); }},
      {"CopyIntersectionLinks", [&] { v->CopyIntersectionLinks(nullptr, ZYLSubdTrue); }},
      {"CopyIntersectionFeatures", [&] { v->CopyIntersectionFeatures(nullptr, ZYLSubdTrue); }},
  };
  for (const auto& row : raising) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId(row.call), ZYLSubdErrLinkBroken);
  }
  EXPECT_EQ(v->RetrieveMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(v->RetrieveInter(), nullptr);
  EXPECT_EQ(v->HasAdjacent(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { v->SetPositionVs2DDisconnector(ZYLSubdPosIn); }), 0u);
  EXPECT_EQ(RaisedId([&] { v->VisuVertex(1, 2, 3); }), 0u);
  // Without twin data the position is the adjacent edge's; a lone vertex
  // has none.
  ZYLSubdEdge* adjacentEdge = v->GetAdjacentVertex()->GetEdge();
  EXPECT_EQ(RaisedId([&] { v->RetrievePositionVs2DDisconnector(); }),
            RaisedId([&] { adjacentEdge->RetrievePositionVs2DDisconnector(); }));
  ZYLSubdBoundingVertex lone;
  EXPECT_EQ(lone.RetrievePositionVs2DDisconnector(), ZYLSubdPosUnknown);
  EXPECT_EQ(lone.HasAdjacent(), ZYLSubdFalse);

  // With twin data each call reaches it.
  ZYLSubdBoundingVertex other;
  v->SetTwinData(new ZYLSubdTwinVertexData(v));
  v->SetLeft(&other);
  EXPECT_EQ(v->GetTwinData()->GetLeft(), &other);
  v->SetRight(&other);
  EXPECT_EQ(v->GetRight(), &other);
  v->SetPositionVs2DDisconnector(ZYLSubdPosOut);
  EXPECT_EQ(v->RetrievePositionVs2DDisconnector(), ZYLSubdPosOut);
  v->SetLeft(nullptr);
  v->SetRight(nullptr);
  v->SetTwinData(nullptr);
}

TEST_F(BoundingVertexOpsTest, DisconnectInteriorWithoutContentsKeepsTheVertex) {
  ZYLSubdBoundingVertex* v = uses[0]->GetStart();
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(v->DisconnectInterior(&results), ZYLSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], v);
  EXPECT_EQ(v->GetTwinData(), nullptr);
}

TEST_F(BoundingVertexOpsTest, DisconnectInteriorMakesTwinsOfTheCorner) {
  ZYLSubdBoundingVertex* v = uses[0]->GetStart();
  ZYLSubdBoundingVertex* a = v->GetAdjacentVertex();
  ASSERT_NE(a, nullptr);
  ZYLSubdIntersectionVertex* iv = LayOnCorner();
  ZYLSubdIntersectionVertex* other = iv->GetInter();
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(v->DisconnectInterior(&results), ZYLSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], v);
  EXPECT_EQ(v->GetIsoDimContentsCount(), 0);
  ASSERT_NE(v->GetTwinData(), nullptr);
  ASSERT_NE(a->GetTwinData(), nullptr);
  EXPECT_EQ(v->GetTwin(), a);
  EXPECT_EQ(a->GetTwin(), v);
  EXPECT_EQ(v->RetrieveInter(), other);
  EXPECT_EQ(v->GetClass(), a->GetClass());
  EXPECT_EQ(v->HasAdjacent(), ZYLSubdTrue);
  // Both sides now hang on the other operand's intersection vertex.
  EXPECT_TRUE(other->GetLeft() == v || other->GetRight() == v);
  // A twin standing for an intersection vertex is drawn at its place.
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(1);
  const int32_t drawn = garbage->GetCount();
  v->VisuVertex(0, 15, 0);
  EXPECT_EQ(garbage->GetCount(), drawn + 1);
  garbage->Flush();
  v->CleanTwin(ZYLSubdFalse);
  a->CleanTwin(ZYLSubdFalse);
  other->Isolate();
  delete other;
}

TEST_F(BoundingVertexOpsTest, DisconnectInteriorRefusalsChangeNothing) {
  ZYLSubdBoundingVertex* v = uses[0]->GetStart();
  ZYLSubdBoundingVertex* a = v->GetAdjacentVertex();
  ZYLSubdIntersectionVertex* iv = LayOnCorner();
  ZYLSubdArrayOccurenceP results(2);
  // Two sides that do not face each other.
  const ZYLSubdBoolean side = a->GetOriVsEdge();
  a->SetOriVsEdge(static_cast<ZYLSubdBoolean>(-side));
  EXPECT_EQ(RaisedId([&] { v->DisconnectInterior(&results); }), ZYLSubdErrInvalidBoolean);
  a->SetOriVsEdge(side);
  // Two intersection vertices on one vertex.
  ZYLSubdIntersectionVertex* second = LayOnCorner();
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { v->DisconnectInterior(&results); }, &kind), 0x20005u);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(v->GetTwinData(), nullptr);
  EXPECT_EQ(a->GetTwinData(), nullptr);
  EXPECT_EQ(v->GetIsoDimContentsCount(), 2);
  for (ZYLSubdIntersectionVertex* made : {iv, second}) {
    ZYLSubdIntersectionVertex* twin = made->GetInter();
    made->Isolate();
    delete made;
    twin->Isolate();
    delete twin;
  }
}

TEST_F(BoundingVertexOpsTest, SubdCheckNamesTheFirstFault) {
  ZYLSubdBoundingVertex* v = uses[0]->GetStart();
  // The fixture's concrete vertex stands on a plain point, not a macro point.
  EXPECT_EQ(RaisedId([&] { v->SubdCheck(); }), ZYLSubdErrAbort);
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  ZYLMacroPoint* empty = factory.CreateMacroPoint();
  ASSERT_EQ(macro->Append(v->ReturnPOEC()), 1);
  ZYLPoint* plain = vertices[1]->GetPoint();
  vertices[1]->SetPoint(macro, 1);
  ZYLSubdBoundingVertex lone;
  const ZYLSubdBoolean side = v->GetOriVsEdge();
  const struct {
    const char* name;
    std::function<void()> spoil, mend;
    ZYLSubdBoundingVertex* vertex;
    uint32_t id;
  } rows[] = {
      {"sound: only the concrete vertex's own check is missing", [] {}, [] {}, v, ZYLSubdErrToDo},
      {"no class", [] {}, [] {}, &lone, ZYLSubdErrLinkBroken},
      {"a content", [&] { LayOnCorner(); },
       [&] {
         auto* iv = static_cast<ZYLSubdIntersectionVertex*>((*v->GetIsoDimContents())[0]);
         ZYLSubdIntersectionVertex* twin = iv->GetInter();
         iv->Isolate();
         delete iv;
         twin->Isolate();
         delete twin;
       },
       v, ZYLSubdErrAbort},
      {"point not among the macro point's", [&] { vertices[1]->SetPoint(empty, 1); },
       [&] { vertices[1]->SetPoint(macro, 1); }, v, ZYLSubdErrAbort},
      {"the other end", [&] { v->SetOriVsEdge(static_cast<ZYLSubdBoolean>(-side)); },
       [&] { v->SetOriVsEdge(side); }, v, ZYLSubdErrLinkBroken},
      {"unknown end", [&] { v->SetOriVsEdge(ZYLSubdUnset); }, [&] { v->SetOriVsEdge(side); }, v,
       ZYLSubdErrInvalidBoolean},
      {"twin data", [&] { v->SetTwinData(new ZYLSubdTwinVertexData(v)); }, [&] { v->SetTwinData(nullptr); }, v,
       ZYLSubdErrLinkBroken},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.spoil();
    EXPECT_EQ(RaisedId([&] { row.vertex->SubdCheck(); }), row.id);
    row.mend();
  }
  vertices[1]->SetPoint(plain, 1);
}

// Confused edges of the shared edge with both ends on its curve.
class ReportCycleTest : public BoundingVertexOpsTest {
 protected:
  void Make(ZYLSubdConfusedEdge& edge, ZYLSubdOccurence* container) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    edges[1]->LinkOccurence(&edge);
    edge.LinkStart(new ZYLSubdBoundingVertex(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25))));
    edge.LinkEnd(new ZYLSubdBoundingVertex(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75))));
    edge.SetContainer(container);
  }
  void TearDown() override {
    for (ZYLSubdConfusedEdge& edge : e) {
      edge.RemoveReport();
      edges[1]->RemoveUpwardLink(&edge);
      edge.AbandonClasses();
    }
    BoundingVertexOpsTest::TearDown();
  }
  ZYLSubdConfusedEdge e[4];
};

TEST_F(ReportCycleTest, UpdateJoinsTheEdgesOfReportedContainers) {
  auto* bottom = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  Make(e[0], uses[0]);
  Make(e[1], uses[1]);
  Make(e[2], bottom);  // its container's concrete edge has no report yet
  edges[1]->SetReportDone(ZYLSubdTrue);
  edges[1]->UpdateReportCycle();
  EXPECT_EQ(e[0].IsInReportCycle(&e[1]), ZYLSubdTrue);
  EXPECT_EQ(e[0].IsInReportCycle(&e[2]), ZYLSubdFalse);
  EXPECT_EQ(e[2].GetReport(), nullptr);
  // Run again, the ring stays one of two.
  edges[1]->UpdateReportCycle();
  EXPECT_EQ(e[1].GetReport(), &e[0]);
  EXPECT_EQ(e[0].GetReport(), &e[1]);
  // A confused edge without container is refused before any change.
  e[1].RemoveReport();
  edges[1]->LinkOccurence(&e[3]);
  EXPECT_EQ(RaisedId([&] { edges[1]->UpdateReportCycle(); }), ZYLSubdErrAbort);
  EXPECT_EQ(e[0].GetReport(), nullptr);
}

TEST_F(ReportCycleTest, CheckFindsOneSoundRing) {
  for (ZYLSubdConfusedEdge& edge : e) Make(edge, uses[0]);
  EXPECT_EQ(RaisedId([&] { e[0].CheckReportCycle(); }), ZYLSubdErrAbort);  // not in a ring
  e[0].AddReport(&e[1]);
  e[0].AddReport(&e[2]);
  EXPECT_EQ(RaisedId([&] { e[0].CheckReportCycle(); }), 0u);
  EXPECT_EQ(RaisedId([&] { edges[1]->CheckReportCycle(); }), 0u);
  // A second ring.
  e[2].RemoveReport();
  e[2].AddReport(&e[3]);
  ASSERT_EQ(e[0].IsInReportCycle(&e[3]), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { edges[1]->CheckReportCycle(); }), ZYLSubdErrAbort);
  // A member whose end lies on another curve.
  ZYLEdgeCurve* other = edges[0]->GetCurve(nullptr);
  e[1].GetEnd()->SetSupportPoint(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0.5)));
  EXPECT_EQ(RaisedId([&] { e[0].CheckReportCycle(); }), ZYLSubdErrAbort);
}

// An intersection edge's confused edge in a ring of three, one member
// with a partner of its own: the whole ring goes, the partner stays.
TEST_F(ReportCycleTest, IntersectionEdgeDestroysTheRingOfItsConfusedEdge) {
  ZYLSubdIntersectionEdge ie;
  auto* own = new ZYLSubdConfusedEdge;
  auto* second = new ZYLSubdConfusedEdge;
  auto* third = new ZYLSubdConfusedEdge;
  ZYLSubdConfusedEdge partner;
  ie.SetConfusedEdge(own);
  own->SetConfusedEdge(&ie);
  second->SetConfusedEdge(&partner);
  partner.SetConfusedEdge(second);
  own->AddReport(second);
  own->AddReport(third);
  ie.DestroyReportCycle();  // ASan reports any member left behind
  EXPECT_EQ(ie.GetConfusedEdge(), nullptr);
  EXPECT_EQ(partner.GetConfusedEdge(), nullptr);
  // Without a ring nothing goes.
  ZYLSubdConfusedEdge alone;
  ie.SetConfusedEdge(&alone);
  ie.DestroyReportCycle();
  EXPECT_EQ(ie.GetConfusedEdge(), &alone);
  ie.SetConfusedEdge(nullptr);
}

}  // namespace

// The subdivision operations of an edge domain on its ring: linking and
// replacing uses, closing junctions, authorised meeting points, dump.
#include <gtest/gtest.h>

#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class EdgeDomainSubdTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    wire = body->CreateWireInContainer();
  }
  // A free use of edge.
  ZYLSubdEdgeCurve* NewUse(ZYLCXEdge* edge) {
    auto* use = new ZYLSubdEdgeCurve();
    use->SetClass(edge);
    return use;
  }
  ZYLCXWire* wire = nullptr;
};

TEST_F(EdgeDomainSubdTest, LinkBoundaryAppendsWithItsOrientation) {
  const uint32_t before = edges[1]->GetTopologyUsage();
  ZYLSubdEdgeCurve* a = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  ZYLSubdEdgeCurve* b = NewUse(edges[1]);
  wire->LinkBoundary(b, ZYLSubdFalse);
  EXPECT_EQ(wire->GetNbEdges(), 2);
  EXPECT_EQ(a->GetNextInEdgeDomain(), b);
  EXPECT_EQ(b->GetOriVsEdgeDomain(), -1);
  EXPECT_EQ(edges[1]->GetTopologyUsage(), before + 1);
  // An unknown orientation or a use already linked: nothing changes.
  ZYLSubdEdgeCurve* c = NewUse(edges[2]);
  EXPECT_EQ(RaisedId([&] { wire->LinkBoundary(c, ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(RaisedId([&] { wire->LinkBoundary(b, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(wire->GetNbEdges(), 2);
  EXPECT_FALSE(c->IsInChain());
  delete c;
  EXPECT_EQ(wire->IsHermetic(), ZYLSubdFalse);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeDomainSubdTest, ReplacementKeepsOrientationAndUsage) {
  ZYLSubdEdgeCurve* a = wire->InsertEdgeImpl(edges[0], 0, -1, 1);
  ZYLSubdEdgeCurve* b = wire->InsertEdgeImpl(edges[1], 0, 1, 1);
  const uint32_t usage0 = edges[0]->GetTopologyUsage();
  // Same edge: the counts stay; the replacement takes the place and the
  // orientation, and becomes first.
  ZYLSubdEdgeCurve* same = NewUse(edges[0]);
  wire->ReplaceInBoundary(a, same);
  delete a;
  EXPECT_EQ(wire->GetFirstEdge(), same);
  EXPECT_EQ(same->GetOriVsEdgeDomain(), -1);
  EXPECT_EQ(same->GetNextInEdgeDomain(), b);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), usage0);
  // Another edge: the link moves from one edge to the other.
  ZYLCXEdge* other = body->CreateEdgeInContainer();
  ZYLSubdEdgeCurve* moved = NewUse(other);
  const uint32_t usage1 = edges[1]->GetTopologyUsage();
  wire->ReplaceInBoundary(b, moved);
  delete b;
  EXPECT_EQ(edges[1]->GetTopologyUsage(), usage1 - 1);
  EXPECT_EQ(other->GetTopologyUsage(), 1u);
  EXPECT_EQ(moved->GetOriVsEdgeDomain(), 1);
  // A replacement without edge is refused before any change.
  ZYLSubdEdgeCurve bare;
  EXPECT_EQ(RaisedId([&] { wire->ReplaceInBoundary(moved, &bare); }), ZYLSubdErrAbort);
  EXPECT_EQ(wire->GetNbEdges(), 2);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeDomainSubdTest, ReplacementByPiecesRestoresTheUpwardCheck) {
  ZYLSubdEdgeCurve* a = wire->InsertEdgeImpl(edges[0], 0, -1, 1);
  ZYLSubdEdgeCurve* b = wire->InsertEdgeImpl(edges[1], 0, 1, 1);
  ZYLCXEdge* half[2] = {body->CreateEdgeInContainer(), body->CreateEdgeInContainer()};
  ZYLSubdArrayOccurenceP pieces;
  ZYLSubdEdgeCurve* p0 = NewUse(half[0]);
  ZYLSubdEdgeCurve* p1 = NewUse(half[1]);
  pieces.Add(p0);
  pieces.Add(p1);
  for (int previous : {0, 1}) {
    // A piece already in the ring makes the replacement fail inside the
    // suspended check: the check comes back as it was.
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previous);
    ZYLSubdArrayOccurenceP bad;
    bad.Add(b);
    EXPECT_EQ(RaisedId([&] { wire->ReplaceInBoundary(a, &bad); }), ZYLSubdErrAbort) << previous;
    EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previous), previous);
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  const uint32_t usage0 = edges[0]->GetTopologyUsage();
  wire->ReplaceInBoundary(a, &pieces);
  delete a;
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), 1);
  // Against the domain: the pieces in reverse order, each against it too.
  EXPECT_EQ(wire->GetFirstEdge(), p1);
  EXPECT_EQ(p1->GetNextInEdgeDomain(), p0);
  EXPECT_EQ(p0->GetNextInEdgeDomain(), b);
  EXPECT_EQ(p0->GetOriVsEdgeDomain(), -1);
  EXPECT_EQ(p1->GetOriVsEdgeDomain(), -1);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), usage0 - 1);
  EXPECT_EQ(half[0]->GetTopologyUsage(), 1u);
  EXPECT_EQ(half[1]->GetTopologyUsage(), 1u);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeDomainSubdTest, ClosingJunctionsOfOpenAndClosedWires) {
  ZYLSubdEdgeCurve* uses[3];
  for (int i = 0; i < 2; ++i) uses[i] = wire->InsertEdgeImpl(edges[i], 0, 1, 1);
  wire->CloseBoundary();
  // Open: the inner junction only; the free ends stay free.
  EXPECT_EQ(uses[0]->GetEndVertex()->GetAdjacentVertex(), uses[1]->GetStartVertex());
  EXPECT_EQ(uses[0]->GetStartVertex()->GetAdjacentVertex(), nullptr);
  EXPECT_EQ(uses[1]->GetEndVertex()->GetAdjacentVertex(), nullptr);
  uses[2] = wire->InsertEdgeImpl(edges[2], 0, 1, 1);
  wire->CloseBoundary();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(uses[i]->GetEndVertex()->GetAdjacentVertex(), uses[(i + 1) % 3]->GetStartVertex()) << i;
  // A loop that does not close refuses.
  ZYLCXLoop* open = body->CreateLoopInContainer(1);
  open->InsertEdgeImpl(edges[0], 0, 1, 1);
  EXPECT_EQ(RaisedId([&] { open->CloseBoundary(); }), ZYLSubdErrAbort);
}

TEST_F(EdgeDomainSubdTest, AuthorisedPointsOfSelfIntersection) {
  ZYLSubdEdgeCurve* uses[3];
  for (int i = 0; i < 3; ++i) uses[i] = wire->InsertEdgeImpl(edges[i], 0, 1, 1);
  struct Case {
    const char* name;
    int a, b;
    unsigned char closed;
    int first, second;
    int32_t points;
  };
  const Case cases[] = {
      {"next", 0, 1, 0, 0, 1, 2},
      {"previous", 1, 0, 0, 0, 1, 2},
      {"closed last and first", 0, 2, 1, 2, 0, 2},
      {"open last and first", 0, 2, 0, 2, 0, 0},
      {"open first then last", 2, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    ZYLSubdBoundingEdge* first = nullptr;
    ZYLSubdBoundingEdge* second = nullptr;
    ZYLSubdArrayPointOnEdgeCurveP points;
    wire->ComputeAuthorizedPOECSForSelfIntersection(uses[c.a], uses[c.b], c.closed, &first, &second, &points);
    EXPECT_EQ(first, uses[c.first]) << c.name;
    EXPECT_EQ(second, uses[c.second]) << c.name;
    EXPECT_EQ(points.GetCount(), c.points) << c.name;
  }
  EXPECT_EQ(RaisedId([&] {
              ZYLSubdBoundingEdge* f = nullptr;
              ZYLSubdBoundingEdge* s = nullptr;
              wire->ComputeAuthorizedPOECSForSelfIntersection(uses[0], uses[0], 1, &f, &s, nullptr);
            }),
            ZYLSubdErrAbort);
  // The two uses of an open wire meet once; taken as closed, their other
  // ends are different vertices.
  wire->RemoveUse(uses[2]);
  for (unsigned char closed : {0, 1}) {
    ZYLSubdBoundingEdge* f = nullptr;
    ZYLSubdBoundingEdge* s = nullptr;
    ZYLSubdArrayPointOnEdgeCurveP points;
    EXPECT_EQ(RaisedId([&] {
                wire->ComputeAuthorizedPOECSForSelfIntersection(uses[0], uses[1], closed, &f, &s, &points);
              }),
              closed ? ZYLSubdErrAbort : 0u);
    if (!closed) {
      EXPECT_EQ(points.GetCount(), 2);
    }
  }
  // Two uses of different domains sharing one vertex.
  ZYLSubdArrayPointOnEdgeCurveP points;
  ZYLSubdArrayCXVertexP shared;
  wire->ComputeAuthorizedPOECSForIntersection(uses[0], loop->RetrieveEdge(2), &points, &shared);
  EXPECT_EQ(points.GetCount(), 2);
  ASSERT_EQ(shared.GetCount(), 1);
  EXPECT_EQ(shared[0], vertices[0]);
}

TEST_F(EdgeDomainSubdTest, DumpListsTheRing) {
  wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  wire->InsertEdgeImpl(edges[1], 0, -1, 1);
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  wire->SubdDump();
  const std::string text = capture.text.str();
  EXPECT_NE(text.find(" Wire["), std::string::npos);
  EXPECT_NE(text.find("] - 2 aretes => "), std::string::npos);
  EXPECT_NE(text.find(" + "), std::string::npos);
  EXPECT_NE(text.find(" - , Start["), std::string::npos);
}

}  // namespace

// Confusion limits on the two-square shell: the side check of a limit
// vertex's geometric type, the walk along a chain of confused edges from
// one of its limits, and the limit edge standing for a confusion along an
// intersection edge across face 0 (y = 0.5, x from 0 to 1): its cut
// together with its limit and partner, and its destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// The fixture needs the edge curves declared first.
#include "ZYLEdgeCurve.h"

#include "TestConfusedEdgeLimits.h"
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

using IE = ZYLSubdIntersectionEdge;
using IV = ZYLSubdIntersectionVertex;
using CLV = ZYLSubdConfusionLimitVertex;
using CLE = ZYLSubdConfusionLimitEdge;

int64_t ConfusionLimitsLiveEdges() { return IE::cganew.nballoc - IE::cganew.nbfree; }
int64_t ConfusionLimitsLiveLimitEdges() { return CLE::cganew.nballoc - CLE::cganew.nbfree; }

class ConfusionLimitsTest : public ::testing::Test {
 protected:
  ConfusionLimitsTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    ResetIsolateGarbage();
    liveEdges = ConfusionLimitsLiveEdges();
    liveLimitEdges = ConfusionLimitsLiveLimitEdges();
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces, lines);
    along = factory.CreatePLine(plane, ZYLSurParam(0, 0.5), ZYLSurParam(1, 0.5));
    curve = factory.CreateSimCurve(along);
  }
  void TearDown() override {
    for (ZYLSubdConfusedEdge* edge : confused) DestroyConfusedEdge(edge, limitVertices);
    for (CLE* edge : limitEdges) {
      edge->Isolate();
      delete edge;
    }
    for (IE* edge : intersections) {
      edge->Isolate();
      delete edge;
    }
    for (IV* vertex : limitVertices) {
      vertex->Isolate();
      delete vertex;
    }
    EXPECT_EQ(ConfusionLimitsLiveEdges(), liveEdges);
    EXPECT_EQ(ConfusionLimitsLiveLimitEdges(), liveLimitEdges);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }
  ZYLSubdFaceSurface* Face(int f) { return faces[f]->GetSubdFace(); }
  ZYLPointOnEdgeCurve* At(double t) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)); }
  // An intersection vertex at t with a concrete vertex.
  IV* Vertex(double t) {
    IV* vertex = IV::CreateZero(At(t), along, ZYLSubdLocationNoGeometry);
    vertex->BuildClass();
    return vertex;
  }
  // A confused edge from start to end on the line, in a class of its own.
  ZYLSubdConfusedEdge* Confused(IV* start, IV* end) {
    auto* edge = new ZYLSubdConfusedEdge();
    confused.push_back(edge);
    edge->SetFeatures(along, start, end, ZYLSubdTrue);
    body->CreateEdgeInContainer()->LinkOccurence(edge);
    edge->SetOriVsClass(1);
    return edge;
  }
  // The intersection edge over [0, 1] in face 0, in a class on the line.
  IE* Limit() {
    auto* edge = new IE(along, At(0), At(1));
    intersections.push_back(edge);
    edge->SetOriVsClass(1);
    Face(0)->LinkLowerDimContent(edge);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    return edge;
  }
  // A limit edge along limit in its left-left slot.
  CLE* LimitEdge(IE* limit) {
    auto* edge = new CLE(along, At(0), At(1));
    limitEdges.push_back(edge);
    edge->SetOriVsClass(1);
    limit->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, edge);
    return edge;
  }
  // A cutting vertex at t of edge.
  IV* CutAt(ZYLSubdEdge* edge, double t) {
    IV* vertex = IV::CreateNonZero(At(t), along, ZYLSubdLocationInside);
    edge->LinkLowerDimContent(vertex);
    vertex->BuildClass();
    return vertex;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXShell* shell = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLPCurve* lines[7] = {};
  ZYLPCurve* along = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  std::vector<ZYLSubdConfusedEdge*> confused;
  std::vector<CLE*> limitEdges;
  std::vector<IE*> intersections;
  // Limit vertices a test leaves to the fixture, freed after the edges.
  std::vector<IV*> limitVertices;
  int64_t liveEdges = 0;
  int64_t liveLimitEdges = 0;
  int previousCheck = 0;
};

// A linked limit vertex takes only the types of its side on its edge: left
// types at a start, right types at an end; an unlinked one takes any. A
// refused type leaves the one it had.
TEST_F(ConfusionLimitsTest, GeometricTypeFollowsTheSideOnceLinked) {
  const struct {
    const char* name;
    bool linked;
    ZYLSubdBoolean side;
    ZYLSubdConfusionLimitType type;
    uint32_t raised;
  } rows[] = {
      {"unlinked, right type at a start", false, ZYLSubdTrue, ZYLSubdConfusionLimitMinusPlus, 0},
      {"start, right type", true, ZYLSubdTrue, ZYLSubdConfusionLimitMinusPlus, ZYLSubdErrAbort},
      {"start, left type", true, ZYLSubdTrue, ZYLSubdConfusionLimitPlusMinus, 0},
      {"end, left type", true, ZYLSubdFalse, ZYLSubdConfusionLimitPlusPlus, ZYLSubdErrAbort},
      {"end, right type", true, ZYLSubdFalse, ZYLSubdConfusionLimitMinusMinus, 0},
      {"end, no type", true, ZYLSubdFalse, ZYLSubdConfusionLimitUnset, 0},
      {"no side", true, ZYLSubdUnset, ZYLSubdConfusionLimitPlusPlus, ZYLSubdErrAbort},
  };
  IV limit;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CLV vertex;
    vertex.SetOriVsEdge(row.side);
    if (row.linked) vertex.SetLimit(&limit);
    EXPECT_EQ(RaisedId([&] { vertex.SetGeometricType(row.type); }), row.raised);
    EXPECT_EQ(vertex.GetGeometricType(), row.raised ? ZYLSubdConfusionLimitUnset : row.type);
    vertex.SetLimit(nullptr);
  }
}

// A limit vertex is modifiable even on an edge that is not.
TEST_F(ConfusionLimitsTest, LimitVertexIsModifiableOnAFrozenEdge) {
  ZYLSubdEdgeCurve frozen(along, At(0), At(1));
  frozen.SetIsModifiable(ZYLSubdFalse);
  CLV vertex;
  vertex.SetEdge(&frozen);
  EXPECT_EQ(vertex.IsModifiable(), ZYLSubdTrue);
  vertex.SetEdge(nullptr);
}

// From the end of a confused edge the walk follows the confused edges that
// continue it: a chain coming back to the edge answers 1, an open one -1;
// both give the classes met and their orientations.
TEST_F(ConfusionLimitsTest, WalkAlongTheChainOfConfusedEdges) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    IV* a = Vertex(0.1);
    IV* b = Vertex(0.5);
    IV* c = closed ? a : Vertex(0.9);
    limitVertices.insert(limitVertices.end(), {a, b});
    if (c != a) limitVertices.push_back(c);
    ZYLSubdConfusedEdge* origin = Confused(a, b);
    ZYLSubdConfusedEdge* next = Confused(b, c);
    ZYLSubdArrayCXEdgeP classes(2);
    ZYLSubdArrayBoolean orientations(2);
    auto* from = static_cast<CLV*>(origin->GetEnd());
    ZYLSubdBoolean answer = ZYLSubdUnset;
    ASSERT_EQ(RaisedId([&] { answer = from->FindNextEdgeWire(origin, &classes, &orientations); }), 0u);
    EXPECT_EQ(answer, closed ? ZYLSubdTrue : ZYLSubdFalse);
    ASSERT_EQ(classes.GetCount(), 1);
    EXPECT_EQ(classes[0], next->GetClass());
    ASSERT_EQ(orientations.GetCount(), 1);
    EXPECT_EQ(orientations[0], ZYLSubdTrue);
    // A limit vertex of no limit cannot walk.
    CLV lone;
    EXPECT_EQ(RaisedId([&] { lone.FindNextEdgeWire(origin, &classes, &orientations); }), ZYLSubdErrAbort);
  }
}

// The limit edge carries a cutting vertex its partner does not share, and
// the partner one of its own: they would be cut into different numbers of
// pieces. Refused before anything is reported, cut or linked.
TEST_F(ConfusionLimitsTest, PartnerCutOtherwiseIsRefusedWithNothingLinked) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  auto* partner = new CLE(along, At(0), At(1));
  limitEdges.push_back(partner);
  partner->SetOriVsClass(1);
  edge->SetConfusedEdge(partner);
  partner->SetConfusedEdge(edge);
  CutAt(edge, 0.5);
  CutAt(partner, 0.25);
  ZYLSubdBoundingVertex* const ends[2] = {edge->GetStart(), edge->GetEnd()};
  ZYLSubdArrayOccurenceP pieces(4);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { edge->DisconnectInterior(&pieces); }, &kind), 0x20004u);
  EXPECT_STREQ(kind, "ZYLSubdDisconnectIntError");
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(partner->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(limit->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(edge->GetStart(), ends[0]);
  EXPECT_EQ(edge->GetEnd(), ends[1]);
  EXPECT_EQ(edge->GetConfusedEdge(), partner);
  EXPECT_EQ(limit->GetLeftLeftConfusionLimit(), edge);
  edge->SetConfusedEdge(nullptr);
  partner->SetConfusedEdge(nullptr);
  for (ZYLSubdEdge* e : {static_cast<ZYLSubdEdge*>(edge), static_cast<ZYLSubdEdge*>(partner)}) e->DestroyContents();
}

// Without cutting vertex the limit edge is its own piece, whatever its
// limit carries.
TEST_F(ConfusionLimitsTest, LimitEdgeWithoutCuttingVertexIsItsOwnPiece) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  // The ends of the limit and of the limit edge stand for the concrete
  // vertices of the limit's class.
  ZYLSubdVertex::BuildClass(limit->GetStart(), edge->GetStart());
  ZYLSubdVertex::BuildClass(limit->GetEnd(), edge->GetEnd());
  static_cast<ZYLCXEdge*>(limit->GetClass())->UpdateRefToVertices(limit);
  ZYLSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(edge->DisconnectInterior(&pieces), ZYLSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], static_cast<ZYLSubdOccurence*>(edge));
  EXPECT_EQ(edge->GetLimit(), limit);
  // Without limit there is no class to cut by.
  CLE lone;
  EXPECT_EQ(RaisedId([&] { lone.DisconnectInterior(&pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(pieces.GetCount(), 1);
}

// A limit edge confused with an edge of a class hands that class to an
// intersection edge that has none yet (a piece just cut) when it links it.
TEST_F(ConfusionLimitsTest, APieceWithoutClassJoinsItsLimitEdgesConfusedClass) {
  IE* classed = Limit();
  auto* bare = new IE(along, At(0), At(1));
  intersections.push_back(bare);
  bare->SetOriVsClass(1);
  auto* edge = new CLE(along, At(0), At(1));
  limitEdges.push_back(edge);
  edge->SetOriVsClass(1);
  edge->LinkConfusedEdge(classed, ZYLSubdTrue);
  ASSERT_EQ(bare->GetClass(), nullptr);
  ASSERT_EQ(RaisedId([&] { bare->LinkLeftConfusionLimit(edge, ZYLSubdTrue); }), 0u);
  EXPECT_EQ(bare->GetClass(), classed->GetClass());
  EXPECT_EQ(bare->GetLeftLeftConfusionLimit(), edge);
  EXPECT_EQ(edge->RetrieveClass(), classed->GetClass());
  edge->UnlinkConfusedEdge();
}

// A limit edge stands for its limit in a class. Confused with an edge of
// another class, the two classes become one and the limit edge keeps no
// class of its own; confused with an edge of a class while its limit has
// none, the limit joins that class.
TEST_F(ConfusionLimitsTest, ConfusedLimitEdgeJoinsAClassThroughItsLimit) {
  for (const bool limitClassed : {true, false}) {
    SCOPED_TRACE(limitClassed ? "limit in a class of its own" : "limit without class");
    IE* limit = nullptr;
    if (limitClassed) {
      limit = Limit();
    } else {
      limit = new IE(along, At(0), At(1));
      intersections.push_back(limit);
      limit->SetOriVsClass(1);
    }
    CLE* edge = LimitEdge(limit);
    IE* other = Limit();
    ASSERT_NE(other->GetClass(), limit->GetClass());
    ASSERT_EQ(RaisedId([&] { other->LinkConfusedEdge(edge, ZYLSubdTrue); }), 0u);
    EXPECT_EQ(edge->GetClass(), nullptr);
    EXPECT_EQ(limit->GetClass(), other->GetClass());
    ZYLCXCell* cell = nullptr;
    EXPECT_EQ(RaisedId([&] { cell = edge->RetrieveClass(); }), 0u);
    EXPECT_EQ(cell, other->GetClass());
    edge->UnlinkConfusedEdge();
  }
}

// A limit whose ends the disconnection already cut holds no intersection
// vertex there: its limit edge goes with it, with nothing to release. An
// intersection vertex left at the limit edge's own end alone is refused
// before anything changes.
TEST_F(ConfusionLimitsTest, LimitEdgeOfACutLimitGoesWithIt) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  IV* stray = Vertex(0);
  stray->SetRight(edge->GetStart());
  edge->GetStart()->SetInter(stray);
  EXPECT_EQ(RaisedId([&] { edge->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(edge->GetLimit(), limit);
  EXPECT_EQ(limit->GetLeftLeftConfusionLimit(), edge);
  stray->SetRight(nullptr);
  edge->GetStart()->SetInter(nullptr);
  stray->Isolate();
  delete stray;
  intersections.erase(std::find(intersections.begin(), intersections.end(), limit));  // goes with the edge
  const int64_t live = ConfusionLimitsLiveEdges();
  ASSERT_EQ(RaisedId([&] { edge->Destroy(nullptr); }), 0u);
  EXPECT_EQ(edge->GetLimit(), nullptr);
  EXPECT_EQ(ConfusionLimitsLiveEdges(), live - 1);
}

// A destroyed limit edge takes its limit with it and leaves no slot naming
// it, its own or another's; the ends' intersection vertices keep both their
// sides.
TEST_F(ConfusionLimitsTest, DestroyedLimitEdgeLeavesNoSlotNamingIt) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  // A neighbour on each side keeps the limit's end vertices in use.
  IE* before = new IE(along, At(-1), At(0));
  IE* after = new IE(along, At(1), At(2));
  intersections.push_back(before);
  intersections.push_back(after);
  IV* ends[2] = {Vertex(0), Vertex(1)};
  const auto side = [](IV* vertex, ZYLSubdBoundingVertex* left, ZYLSubdBoundingVertex* right) {
    vertex->SetLeft(left);
    left->SetInter(vertex);
    vertex->SetRight(right);
    right->SetInter(vertex);
  };
  side(ends[0], before->GetEnd(), limit->GetStart());
  side(ends[1], limit->GetEnd(), after->GetStart());
  CLE* other = LimitEdge(new IE(along, At(0), At(1)));  // a limit edge of another limit, untouched
  intersections.push_back(other->GetLimit());
  intersections.erase(intersections.begin());  // the limit goes with the edge
  const int64_t live = ConfusionLimitsLiveEdges();
  ASSERT_EQ(RaisedId([&] { edge->Destroy(nullptr); }), 0u);
  EXPECT_EQ(edge->GetLimit(), nullptr);
  EXPECT_EQ(ConfusionLimitsLiveEdges(), live - 1);
  EXPECT_EQ(other->GetLimit()->GetLeftLeftConfusionLimit(), other);
  for (IV* vertex : ends) {
    EXPECT_NE(vertex->GetLeft() == nullptr && vertex->GetRight() == nullptr, true);
    vertex->IsolateLeftAndRight();
    vertex->Isolate();
    delete vertex;
  }
}

// A limit edge's multi-confusion is destroyed through its partner's
// cutting edge, which must have no twin. A confused edge partner has no
// cutting edge (it lies on its container, cut by nothing of its own):
// refused like a missing partner or a twinned cutting edge, with nothing
// changed.
TEST_F(ConfusionLimitsTest, MultiConfusionDestroyedOnlyThroughAnUntwinnedCuttingEdge) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  ZYLSubdConfusedEdge lying;
  IE* cutting = new IE(along, At(0), At(1));
  IE* twin = new IE(along, At(0), At(1));
  intersections.push_back(cutting);
  intersections.push_back(twin);
  cutting->SetInter(twin);
  twin->SetInter(cutting);
  ZYLSubdEdge* const partners[] = {nullptr, &lying, cutting};
  for (ZYLSubdEdge* partner : partners) {
    edge->SetConfusedEdge(partner);
    const int64_t liveLimits = ConfusionLimitsLiveLimitEdges();
    const int64_t live = ConfusionLimitsLiveEdges();
    EXPECT_EQ(RaisedId([&] { edge->DestroyMultiConfused(); }), ZYLSubdErrAbort);
    EXPECT_EQ(edge->GetConfusedEdge(), partner);
    EXPECT_EQ(edge->GetLimit(), limit);
    EXPECT_EQ(limit->GetLeftLeftConfusionLimit(), edge);
    EXPECT_EQ(ConfusionLimitsLiveLimitEdges(), liveLimits);
    EXPECT_EQ(ConfusionLimitsLiveEdges(), live);
  }
  edge->SetConfusedEdge(nullptr);
  cutting->SetInter(nullptr);
  twin->SetInter(nullptr);
}

// A destroyed limit edge whose limit held only one side of each end's
// intersection vertex releases those sides, and the limits there of the
// limit's partner; a partner whose ends are not limits of those vertices
// is a broken link, refused before anything changes.
TEST_F(ConfusionLimitsTest, DestroyedLimitEdgeReleasesItsLimitsPartnerEnds) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "partner ends elsewhere" : "partner ends at the limit's ends");
    IE* limit = Limit();
    CLE* edge = LimitEdge(limit);
    IV* at[2] = {Vertex(0), Vertex(1)};     // the limit's ends' intersection vertices
    // The edge's ends' intersection vertices, made point solutions with
    // the limit's: they take their classes.
    IV* mine[2] = {IV::CreateZero(At(0), along, ZYLSubdLocationNoGeometry),
                   IV::CreateZero(At(1), along, ZYLSubdLocationNoGeometry)};
    limitVertices.insert(limitVertices.end(), {at[0], at[1], mine[0], mine[1]});
    // Point solutions made of 3D vertices carry no surface data.
    for (IV* v : mine) v->SetFrom2DIntersection(ZYLSubdFalse);
    for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd(), limit->GetStart(), limit->GetEnd()})
      if (!end->GetTwinData()) end->BecomeTwin();
    at[0]->SetRight(limit->GetStart());
    limit->GetStart()->SetInter(at[0]);
    mine[0]->SetRight(edge->GetStart());
    edge->GetStart()->SetInter(mine[0]);
    at[1]->SetLeft(limit->GetEnd());
    limit->GetEnd()->SetInter(at[1]);
    mine[1]->SetLeft(edge->GetEnd());
    edge->GetEnd()->SetInter(mine[1]);
    IV* elsewhere[2] = {Vertex(0.2), Vertex(0.8)};
    limitVertices.insert(limitVertices.end(), {elsewhere[0], elsewhere[1]});
    ZYLSubdConfusedEdge* partner = broken ? Confused(elsewhere[0], elsewhere[1]) : Confused(at[0], at[1]);
    limit->SetConfusedEdge(partner);
    partner->SetConfusedEdge(limit);
    const int64_t liveConfused = ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
    const uint32_t raised = RaisedId([&] { edge->Destroy(nullptr); });
    if (broken) {
      EXPECT_EQ(raised, ZYLSubdErrLinkBroken);
      EXPECT_EQ(edge->GetLimit(), limit);
      EXPECT_EQ(at[0]->GetRight(), limit->GetStart());
      EXPECT_EQ(mine[1]->GetLeft(), edge->GetEnd());
      partner->SetConfusedEdge(nullptr);
      limit->SetConfusedEdge(nullptr);
      for (int i = 0; i < 2; ++i) {
        at[i]->IsolateLeftAndRight();
        mine[i]->IsolateLeftAndRight();
      }
      continue;
    }
    EXPECT_EQ(raised, 0u);
    intersections.erase(std::find(intersections.begin(), intersections.end(), limit));
    limitEdges.erase(std::find(limitEdges.begin(), limitEdges.end(), edge));
    delete edge;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(at[i]->GetLeft(), nullptr);
      EXPECT_EQ(at[i]->GetRight(), nullptr);
      EXPECT_EQ(mine[i]->GetLeft(), nullptr);
      EXPECT_EQ(mine[i]->GetRight(), nullptr);
    }
    EXPECT_EQ(at[0]->LimitsConfusion(), ZYLSubdFalse);
    EXPECT_EQ(at[1]->LimitsConfusion(), ZYLSubdFalse);
    // The limit took its partner with it.
    EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree, liveConfused - 1);
    confused.erase(std::find(confused.begin(), confused.end(), partner));
  }
}

// The position of a limit edge against the 2D disconnector follows its
// ends: one known side is taken (the other end, still open, propagates;
// one on the boundary, where the confusion meets the other face's
// boundary, stops there), two opposite sides conflict, two boundary ends
// give "unknown".
TEST_F(ConfusionLimitsTest, PositionPropagatedFromTheEnds) {
  const struct {
    const char* name;
    ZYLSubdPosition start, end, result;
    uint32_t raised;
  } rows[] = {
      {"in and out", ZYLSubdPosIn, ZYLSubdPosOut, ZYLSubdPosUnset, 0x20006},
      {"in and not yet known", ZYLSubdPosIn, ZYLSubdPosUnset, ZYLSubdPosIn, 0},
      {"not yet known and out", ZYLSubdPosUnset, ZYLSubdPosOut, ZYLSubdPosOut, 0},
      {"both on the boundary", ZYLSubdPosBoundary, ZYLSubdPosBoundary, ZYLSubdPosUnknown, 0},
      {"in and on the boundary", ZYLSubdPosIn, ZYLSubdPosBoundary, ZYLSubdPosIn, 0},
      {"boundary and unknown", ZYLSubdPosBoundary, ZYLSubdPosUnknown, ZYLSubdPosUnset, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CLE edge(along, At(0), At(1));
    for (ZYLSubdBoundingVertex* end : {edge.GetStart(), edge.GetEnd()}) end->BecomeTwin();
    edge.GetStart()->SetPositionVs2DDisconnector(row.start);
    edge.GetEnd()->SetPositionVs2DDisconnector(row.end);
    EXPECT_EQ(RaisedId([&] { edge.PropagatePositionVs2DDisconnector(); }), row.raised);
    EXPECT_EQ(edge.RetrievePositionVs2DDisconnector(), row.result);
    // A vertex across the corner from the edge hands the propagation on.
    ZYLSubdBoundingVertex corner;
    corner.LinkAdjacentVertex(edge.GetEnd());
    EXPECT_EQ(RaisedId([&] { corner.PropagatePositionVs2DDisconnector(); }), row.raised);
    corner.LinkAdjacentVertex(nullptr);
    for (ZYLSubdBoundingVertex* end : {edge.GetStart(), edge.GetEnd()}) end->CleanTwin(ZYLSubdFalse);
  }
}

// An intersection vertex ending a limit edge is cut by the edge's limit.
TEST_F(ConfusionLimitsTest, CuttingEdgeOfAVertexOnALimitEdge) {
  IE* limit = Limit();
  CLE* edge = LimitEdge(limit);
  IV vertex;
  vertex.SetRight(edge->GetStart());
  EXPECT_EQ(vertex.RetrieveIntersectionEdge(), limit);
  EXPECT_EQ(edge->RetrieveIntersector(), limit->RetrieveIntersector());
  EXPECT_EQ(edge->RetrieveClass(), limit->GetClass());
  EXPECT_EQ(edge->RetrieveClassifiableOcc(), static_cast<ZYLSubdOccurence*>(limit));
  vertex.SetRight(nullptr);
  // Linked as the partner of a confused edge, the edge joins its limit's
  // class (the cut of a limit edge lying on a boundary edge does): that
  // class is still the one answered; without the limit it is foreign.
  limit->GetClass()->LinkOccurence(edge);
  EXPECT_EQ(edge->RetrieveClass(), limit->GetClass());
  EXPECT_EQ(edge->RetrieveClassifiableOcc(), static_cast<ZYLSubdOccurence*>(limit));
  limit->UnlinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus);
  EXPECT_EQ(RaisedId([&] { edge->RetrieveClass(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { edge->RetrieveClassifiableOcc(); }), ZYLSubdErrAbort);
  limit->GetClass()->RemoveOccurence(edge, 1);
  limit->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, edge);
}

// A vertex record in a report: a vertex that limits no confusion gets a
// circle and, as a point solution, a point; one that limits a confusion a
// point in a triangle; both a tick on the edge's line and its point. A side
// or sense other than 1 or -1 draws nothing.
TEST_F(ConfusionLimitsTest, VertexRecordMarks) {
  IE* limit = Limit();
  IV* vertex = Vertex(0.3);
  limit->LinkLowerDimContent(vertex);
  ZYLSubdVisualIV record;
  record.vertex = vertex;
  record.abscissa = 30;
  record.level = 1;
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(4);
  const struct {
    const char* name;
    bool limits;
    int32_t side, sense;
    int32_t drawn;
    uint32_t raised;
  } rows[] = {
      {"point solution", false, 1, -1, 4, 0},
      {"limiting a confusion", true, -1, 1, 6, 0},
      {"no side", false, 0, 1, 0, ZYLSubdErrAbort},
      {"no sense", false, 1, 2, 0, ZYLSubdErrAbort},
  };
  CLV held;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.limits) vertex->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &held);
    const int32_t before = garbage->GetCount();
    EXPECT_EQ(RaisedId([&] { record.Display(limit, plane, nullptr, 0, row.side, row.sense); }), row.raised);
    EXPECT_EQ(garbage->GetCount() - before, row.drawn);
    if (!row.raised) {
      // The tick stands at the abscissa read in the sense of the report.
      auto* tick = dynamic_cast<ZYLPLine*>(garbage->GetGeometry(garbage->GetCount() - 2));
      ASSERT_NE(tick, nullptr);
      double u = 0, v = 0;
      tick->GetOrigin(u, v);
      EXPECT_NEAR(u, row.sense == 1 ? 30 : 70, 1e-12);
    }
    if (row.limits) vertex->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
  }
  garbage->Flush();
  limit->UnlinkLowerDimContent(vertex);
  vertex->Isolate();
  delete vertex;
}

}  // namespace

namespace {

// A limit edge cut at its middle: its limit is cut alike, each half of the
// limit holding one half of the edge in the same slot, each half answering
// its limit half's class; the limit goes. With a partner, the partner is
// cut too and the halves are paired by the relative orientation; with a
// twin of the limit, the limit's halves are paired with the twin's.
TEST_F(ConfusionLimitsTest, LimitEdgeCutInTwoCutsItsLimitAndPartnerAlike) {
  const struct {
    const char* name;
    bool partner;
    ZYLSubdBoolean partnerOri;
    bool twin;
  } rows[] = {
      {"no partner", false, ZYLSubdTrue, true},
      {"partner the same way", true, ZYLSubdTrue, true},
      {"partner the other way", true, ZYLSubdFalse, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IE* limit = Limit();
    CLE* edge = LimitEdge(limit);
    ZYLSubdVertex::BuildClass(limit->GetStart(), edge->GetStart());
    ZYLSubdVertex::BuildClass(limit->GetEnd(), edge->GetEnd());
    static_cast<ZYLCXEdge*>(limit->GetClass())->UpdateRefToVertices(limit);
    CLE* partner = nullptr;
    if (row.partner) {
      partner = new CLE(along, At(0), At(1));
      limitEdges.push_back(partner);
      partner->SetOriVsClass(row.partnerOri);
      edge->SetConfusedEdge(partner);
      partner->SetConfusedEdge(edge);
    }
    IE* twin = nullptr;
    if (row.twin) {
      twin = new IE(along, At(0), At(1));
      intersections.push_back(twin);
      twin->SetOriVsClass(1);
      Face(1)->LinkLowerDimContent(twin);
      twin->BuildClass(curve, 1, nullptr, nullptr);
      limit->LinkInter(twin, ZYLSubdTrue);
    }
    CutAt(edge, 0.5);
    ZYLSubdArrayOccurenceP pieces(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    const uint32_t raised = RaisedId([&] { status = edge->DisconnectInterior(&pieces); });
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(status, ZYLSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 2);
    // The limit went with the cut; its halves hold the edge's halves.
    intersections.erase(std::find(intersections.begin(), intersections.end(), limit));
    limitEdges.erase(std::find(limitEdges.begin(), limitEdges.end(), edge));
    edge->Isolate();
    delete edge;
    const auto& got = static_cast<const ZYLSubdArrayOccurenceP&>(pieces);
    ZYLSubdEdge* partnerPieces[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
      auto* piece = dynamic_cast<CLE*>(got[i]);
      ASSERT_NE(piece, nullptr);
      limitEdges.push_back(piece);
      IE* half = piece->GetLimit();
      ASSERT_NE(half, nullptr);
      intersections.push_back(half);
      EXPECT_EQ(half->GetLeftLeftConfusionLimit(), piece);
      ASSERT_NE(half->GetClass(), nullptr);
      EXPECT_EQ(piece->RetrieveClass(), half->GetClass());
      if (twin) {
        ASSERT_NE(half->GetInter(), nullptr);
        EXPECT_NE(half->GetInter(), twin);
        // The twin's halves pair in order: both halves run the same way.
        EXPECT_NEAR(half->GetInter()->GetStart()->ReturnPOEC()->GetParam().GetParam(), i == 0 ? 0 : 0.5, 1e-9);
        intersections.push_back(half->GetInter());
      }
      if (partner) {
        partnerPieces[i] = piece->GetConfusedEdge();
        ASSERT_NE(partnerPieces[i], nullptr);
        EXPECT_EQ(partnerPieces[i]->GetConfusedEdge(), piece);
        limitEdges.push_back(static_cast<CLE*>(partnerPieces[i]));
      }
    }
    EXPECT_NE(static_cast<CLE*>(got[0])->RetrieveClass(), static_cast<CLE*>(got[1])->RetrieveClass());
    if (partner) {
      limitEdges.erase(std::find(limitEdges.begin(), limitEdges.end(), partner));
      // The first half runs from the partner's start (same way) or to its
      // end (other way).
      ZYLSubdEdge* const first = partnerPieces[0];
      EXPECT_NEAR(first->GetStart()->ReturnPOEC()->GetParam().GetParam(), row.partnerOri == ZYLSubdTrue ? 0 : 0.5,
                  1e-9);
    }
    if (twin) intersections.erase(std::find(intersections.begin(), intersections.end(), twin));
  }
}


// A limit edge whose partner lies along another intersection edge collapses
// onto that edge: it takes there its limit's type turned by the relative
// orientation of the pair (in the place of the partner), that edge becomes
// the twin of the limit's twin (whose homologue limit edge takes the
// swapped type) and the ends take the limit's twins, crossed when the pair
// runs opposite ways; the limit goes and the two limit edges name each
// other as flattened. Orientation 1 is refused before anything changes.
TEST_F(ConfusionLimitsTest, FlattenedLimitEdgeMovesOntoThePartnersLimit) {
  const struct {
    const char* name;
    ZYLSubdBoolean ori;
    ZYLSubdBoolean orientation;
    ZYLSubdConfusionLimitType type;
    uint32_t raised;
  } rows[] = {
      {"same way", ZYLSubdTrue, ZYLSubdFalse, ZYLSubdConfusionLimitPlusPlus, 0},
      {"other way", ZYLSubdFalse, ZYLSubdFalse, ZYLSubdConfusionLimitMinusPlus, 0},
      {"orientation 1", ZYLSubdTrue, ZYLSubdTrue, ZYLSubdConfusionLimitPlusPlus, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IE* limit = Limit();
    CLE* edge = LimitEdge(limit);
    limit->SetGeometricSign(ZYLSignConfusedSame);
    IE* twin = new IE(along, At(0), At(1));
    intersections.push_back(twin);
    twin->SetOriVsClass(1);
    Face(1)->LinkLowerDimContent(twin);
    twin->BuildClass(curve, 1, nullptr, nullptr);
    limit->LinkInter(twin, ZYLSubdTrue);
    auto* homologue = new CLE(along, At(0), At(1));
    limitEdges.push_back(homologue);
    homologue->SetOriVsClass(1);
    twin->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, homologue);
    IE* onto = new IE(along, At(0), At(1));
    intersections.push_back(onto);
    onto->SetOriVsClass(row.ori);
    auto* partner = new CLE(along, At(0), At(1));
    limitEdges.push_back(partner);
    partner->SetOriVsClass(row.ori);
    onto->LinkConfusionLimitEdgeFromType(row.type, partner);
    edge->SetConfusedEdge(partner);
    partner->SetConfusedEdge(edge);
    for (ZYLSubdEdge* e : std::initializer_list<ZYLSubdEdge*>{limit, twin, onto, edge})
      for (ZYLSubdBoundingVertex* end : {e->GetStart(), e->GetEnd()}) end->BecomeTwin();
    limit->GetStart()->LinkTwin(twin->GetStart());
    limit->GetEnd()->LinkTwin(twin->GetEnd());
    const uint32_t raised = RaisedId([&] { edge->Flatten(onto, row.orientation); });
    EXPECT_EQ(raised, row.raised);
    if (raised) {
      EXPECT_EQ(edge->GetLimit(), limit);
      EXPECT_EQ(limit->GetLeftLeftConfusionLimit(), edge);
      EXPECT_EQ(onto->GetConfusionLimitEdgeFromType(row.type), partner);
      EXPECT_EQ(limit->GetInter(), twin);
      EXPECT_EQ(edge->GetFlattened(), nullptr);
    } else {
      intersections.erase(std::find(intersections.begin(), intersections.end(), limit));
      EXPECT_EQ(edge->GetLimit(), onto);
      EXPECT_EQ(onto->GetConfusionLimitEdgeFromType(row.type), edge);
      EXPECT_EQ(partner->GetLimit(), nullptr);
      EXPECT_EQ(twin->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(row.type)), homologue);
      EXPECT_EQ(onto->GetInter(), twin);
      EXPECT_EQ(twin->GetInter(), onto);
      EXPECT_EQ(edge->GetFlattened(), homologue);
      EXPECT_EQ(homologue->GetFlattened(), edge);
      EXPECT_EQ(onto->GetStart()->GetTwin(), row.ori == ZYLSubdTrue ? twin->GetStart() : twin->GetEnd());
      EXPECT_EQ(edge->GetStart()->RetrievePositionVs2DDisconnector(), ZYLSubdPosBoundary);
      EXPECT_EQ(onto->GetGeometricSign(), ZYLSignConfusedSame);
    }
    edge->SetConfusedEdge(nullptr);
    partner->SetConfusedEdge(nullptr);
  }
}


// A multi-confused limit edge leaves its loop and its limit; the homologue
// limit edge on its limit's twin goes with it. A limit left limiting no
// confusion goes with its twin; one still limiting another confusion is an
// inconsistency, and so is a homologue outside any loop (refused before
// anything changes). Limit and twin both confused keep everything else.
TEST_F(ConfusionLimitsTest, MultiConfusedLimitEdgeLeavesItsLoopAndLimit) {
  enum Setup { NoLimit, LimitAlone, WithTwin, OtherConfusion, HomologueOutside, BothConfused };
  const struct {
    const char* name;
    Setup setup;
    uint32_t raised;
    int64_t edgesGone;  // intersection edges deleted
  } rows[] = {
      {"no limit", NoLimit, 0, 0},
      {"limit limiting nothing else", LimitAlone, 0, 1},
      {"limit and twin", WithTwin, 0, 2},
      {"limit limiting another confusion", OtherConfusion, ZYLSubdErrAbort, 0},
      {"homologue outside any loop", HomologueOutside, ZYLSubdErrAbort, 0},
      {"limit and twin confused", BothConfused, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto loop = std::make_unique<ZYLSubdConfusedLoop>();
    auto twinLoop = std::make_unique<ZYLSubdConfusedLoop>();
    IE* limit = row.setup == NoLimit ? nullptr : Limit();
    CLE* edge = nullptr;
    if (limit) {
      edge = LimitEdge(limit);
    } else {
      edge = new CLE(along, At(0), At(1));
      limitEdges.push_back(edge);
    }
    loop->LinkBoundary(edge, ZYLSubdTrue);
    IE* twin = nullptr;
    CLE* homologue = nullptr;
    if (row.setup == WithTwin || row.setup == HomologueOutside || row.setup == BothConfused) {
      twin = new IE(along, At(0), At(1));
      intersections.push_back(twin);
      twin->SetOriVsClass(1);
      limit->LinkInter(twin, ZYLSubdTrue);
      homologue = new CLE(along, At(0), At(1));
      limitEdges.push_back(homologue);
      homologue->SetOriVsClass(1);
      twin->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, homologue);
      if (row.setup != HomologueOutside) twinLoop->LinkBoundary(homologue, ZYLSubdTrue);
    }
    if (row.setup == OtherConfusion) {
      auto* other = new CLE(along, At(0), At(1));
      limitEdges.push_back(other);
      other->SetOriVsClass(1);
      limit->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus, other);
    }
    std::vector<ZYLSubdEdge*> partners;
    if (row.setup == BothConfused)
      for (IE* e : {limit, twin}) {
        auto* partner = new IE(along, At(0), At(1));
        intersections.push_back(partner);
        e->SetConfusedEdge(partner);
        partner->SetConfusedEdge(e);
        partners.push_back(partner);
      }
    const int64_t live = ConfusionLimitsLiveEdges();
    EXPECT_EQ(RaisedId([&] { edge->IsolateMultiConfused(); }), row.raised);
    EXPECT_EQ(ConfusionLimitsLiveEdges(), live - row.edgesGone);
    if (row.setup == HomologueOutside) {
      EXPECT_EQ(edge->RetrieveEdgeDomain(), loop.get());
      EXPECT_EQ(edge->GetLimit(), limit);
      EXPECT_EQ(twin->GetLeftLeftConfusionLimit(), homologue);
      loop->RemoveEdge(edge);
      edge->SetEdgeDomain(nullptr);
      continue;
    }
    EXPECT_EQ(edge->RetrieveEdgeDomain(), nullptr);
    EXPECT_EQ(edge->GetLimit(), nullptr);
    if (homologue) {
      EXPECT_EQ(twinLoop->GetFirstEdge(), nullptr);
      limitEdges.erase(std::find(limitEdges.begin(), limitEdges.end(), homologue));
    }
    if (row.edgesGone > 0) intersections.erase(std::find(intersections.begin(), intersections.end(), limit));
    if (row.edgesGone > 1) intersections.erase(std::find(intersections.begin(), intersections.end(), twin));
    if (row.setup == BothConfused) {
      EXPECT_EQ(limit->GetInter(), twin);
      EXPECT_EQ(limit->GetLeftLeftConfusionLimit(), nullptr);
      for (ZYLSubdEdge* partner : partners) partner->GetConfusedEdge()->SetConfusedEdge(nullptr);
      for (ZYLSubdEdge* partner : partners) partner->SetConfusedEdge(nullptr);
    }
  }
}


// A flattened pair of bars, each run by a multi-confused limit edge: both
// edges leave their loop and their limit (which, limiting nothing else,
// goes) and are deleted with the twin bar.
TEST_F(ConfusionLimitsTest, FlattenedBarsOfLimitEdgesIsolateThem) {
  auto loop = std::make_unique<ZYLSubdConfusedLoop>();
  IE* const limits[2] = {Limit(), Limit()};
  CLE* const runs[2] = {LimitEdge(limits[0]), LimitEdge(limits[1])};
  for (CLE* edge : runs) loop->LinkBoundary(edge, ZYLSubdTrue);
  ZYLSubdConnector from;
  ZYLSubdConnector to;
  auto bar = std::make_unique<ZYLSubdBar>();
  auto* twin = new ZYLSubdBar();
  bar->LinkStart(&from);
  bar->LinkEnd(&to);
  twin->LinkStart(&to);
  twin->LinkEnd(&from);
  bar->LinkSingleEdge(runs[0], ZYLSubdTrue);
  twin->LinkSingleEdge(runs[1], ZYLSubdFalse);
  bar->LinkTwinBar(twin);
  const int64_t live = ConfusionLimitsLiveEdges();
  const int64_t liveLimits = ConfusionLimitsLiveLimitEdges();
  ASSERT_EQ(RaisedId([&] { bar->EliminateFlattened(); }), 0u);
  for (CLE* edge : runs) limitEdges.erase(std::find(limitEdges.begin(), limitEdges.end(), edge));
  for (IE* limit : limits) intersections.erase(std::find(intersections.begin(), intersections.end(), limit));
  EXPECT_EQ(ConfusionLimitsLiveLimitEdges(), liveLimits - 2);
  EXPECT_EQ(ConfusionLimitsLiveEdges(), live - 2);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(bar->GetTwinBar(), nullptr);
}

// The sides of a limit edge: its limit's edge curves when it has them; else,
// without twin, the edge curves of the limit's class bounding the faces
// given; a twin not lying on a boundary edge is an inconsistency.
TEST_F(ConfusionLimitsTest, LeftAndRightOfALimitEdge) {
  ZYLSubdArrayOccurenceP inFaces(2);
  inFaces.Add(Face(0));
  inFaces.Add(Face(1));
  ZYLSubdBoundingEdge *left = nullptr, *right = nullptr;
  CLE lone(along, At(0), At(1));
  EXPECT_EQ(RaisedId([&] { lone.RetrieveLeftRight(&inFaces, &left, &right, 1); }), ZYLSubdErrLinkBroken);
  // The limit stands on the edge the squares share: its class's edge
  // curves are the sides of both faces.
  auto* limit = new IE(along, At(0), At(1));
  intersections.push_back(limit);
  edges[1]->LinkOccurence(limit);
  limit->SetOriVsClass(1);
  CLE* edge = LimitEdge(limit);
  ASSERT_EQ(RaisedId([&] { edge->RetrieveLeftRight(&inFaces, &left, &right, 1); }), 0u);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->GetClass(), edges[1]);
  EXPECT_EQ(right->GetClass(), edges[1]);
  EXPECT_NE(left->RetrieveFace(), right->RetrieveFace());
  // Edge curves of the limit's own come first.
  ZYLSubdEdgeCurve mine(along, At(0), At(1)), its(along, At(0), At(1));
  limit->SetLeft(&mine);
  limit->SetRight(&its);
  ASSERT_EQ(RaisedId([&] { edge->RetrieveLeftRight(&inFaces, &left, &right, 1); }), 0u);
  EXPECT_EQ(left, static_cast<ZYLSubdBoundingEdge*>(&mine));
  EXPECT_EQ(right, static_cast<ZYLSubdBoundingEdge*>(&its));
  limit->SetLeft(nullptr);
  limit->SetRight(nullptr);
  // A twin inside a face, not on its boundary.
  IE* twin = new IE(along, At(0), At(1));
  intersections.push_back(twin);
  twin->SetOriVsClass(1);
  Face(1)->LinkLowerDimContent(twin);
  limit->LinkInter(twin, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { edge->RetrieveLeftRight(&inFaces, &left, &right, 1); }), ZYLSubdErrAbort);
}

// An edge that records what it is asked and answers a vertex whose twin
// is the end it finds.
struct ConfusionLimitsRecordingEdge : ZYLSubdEdge {
  ZYLSubdBoolean ConfusionIsCalculatedOnEdge(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first,
                                             ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                             ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                             ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                             ZYLPointOnEdgeCurve*& firstDistance,
                                             ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override {
    askedBy = asker;
    points[0] = first, points[1] = second, points[2] = third, points[3] = fourth;
    at = vertex;
    asked = type;
    end = found;
    firstDistance = distances[0];
    secondDistance = distances[1];
    flag = ZYLSubdTrue;
    return ZYLSubdTrue;
  }
  ZYLSubdEdge* askedBy = nullptr;
  ZYLPointOnEdgeCurve* points[4] = {};
  ZYLSubdIntersectionVertex* at = nullptr;
  ZYLSubdConfusionLimitType asked = ZYLSubdConfusionLimitUnset;
  ZYLSubdIntersectionVertex* found = nullptr;
  ZYLPointOnEdgeCurve* distances[2] = {};
};

// A limit edge has its confusion computed by the other edge, roles
// exchanged: the other edge's points first, the twin vertex, the swapped
// type; the end found and the two distance points come back exchanged too.
TEST_F(ConfusionLimitsTest, ConfusionIsComputedByTheOtherEdge) {
  CLE edge(along, At(0), At(1));
  ConfusionLimitsRecordingEdge other;
  IV vertex, twin, found, foundTwin;
  vertex.SetInter(&twin);
  found.SetInter(&foundTwin);
  other.found = &found;
  other.distances[0] = At(0.2);
  other.distances[1] = At(0.8);
  ZYLPointOnEdgeCurve* const p[4] = {At(0), At(0.25), At(0.5), At(0.75)};
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *first = nullptr, *second = nullptr;
  ZYLSubdBoolean flag = ZYLSubdUnset;
  EXPECT_EQ(edge.CalculateConfusion(&other, p[0], p[1], p[2], p[3], &vertex, ZYLSubdConfusionLimitPlusMinus, end,
                                    first, second, flag),
            ZYLSubdTrue);
  EXPECT_EQ(other.askedBy, static_cast<ZYLSubdEdge*>(&edge));
  EXPECT_EQ(other.points[0], p[2]);
  EXPECT_EQ(other.points[1], p[3]);
  EXPECT_EQ(other.points[2], p[0]);
  EXPECT_EQ(other.points[3], p[1]);
  EXPECT_EQ(other.at, &twin);
  EXPECT_EQ(other.asked, ZYLSubdConfusionLimitMinusPlus);
  EXPECT_EQ(end, &foundTwin);
  EXPECT_EQ(first, other.distances[1]);
  EXPECT_EQ(second, other.distances[0]);
  EXPECT_EQ(flag, ZYLSubdTrue);
  vertex.SetInter(nullptr);
  found.SetInter(nullptr);
}

}  // namespace

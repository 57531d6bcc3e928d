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

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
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
    for (ZYLSubdConfusedEdge* edge : confused) {
      edge->Destroy(nullptr);
      delete edge;
    }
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

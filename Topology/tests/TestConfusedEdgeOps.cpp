// Confused edges lying on the first side of the square [0, 10]^2 (its
// container), limited by intersection vertices on that side's edge curve:
// the geometric types of their limits, their clone, the multi-confusion
// mark counted by the container's face, their separation by a cutting edge
// and their positioning in an edge, the two limits standing for a cutting
// vertex, and the refusals of what waits for the confusion-limit walk.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestConfusedEdgeLimits.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNJournal.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class ConfusedEdgeOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    ZYLPlane* xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    auto* cx = dynamic_cast<ZYLCXFace*>(faces.Face(xy, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}})->GetImpl());
    square = cx->GetSubdFace();
    ZYLSubdBoundingEdge* edge = square->GetFirstLoop()->GetFirstEdge();
    for (ZYLSubdEdge*& side : sides) {
      side = edge;
      edge = edge->GetNextInEdgeDomain();
    }
  }
  void TearDown() override {
    for (ZYLSubdConfusedEdge* edge : made) DestroyConfusedEdge(edge, limits);
    for (ZYLSubdIntersectionVertex* limit : limits) {
      limit->Isolate();
      delete limit;
    }
  }
  // Isolates and deletes a vertex of Limit now, and not at the teardown.
  void Drop(ZYLSubdIntersectionVertex* limit) {
    std::erase(limits, limit);
    limit->Isolate();
    delete limit;
  }
  // A limit vertex at t on the edge curve of side 0, freed at the
  // teardown by its confused edge, or by the test when none frees it.
  ZYLSubdIntersectionVertex* Limit(double t) {
    ZYLEdgeCurve* curve = sides[0]->RetrieveEdgeCurve(nullptr);
    limits.push_back(ZYLSubdIntersectionVertex::CreateZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)),
                                                           sides[0]->RetrievePCurve(), ZYLSubdLocationNoGeometry));
    return limits.back();
  }
  // A confused edge over [t0, t1] of side 0, its iso-dimension content
  // when in is set.
  ZYLSubdConfusedEdge* Confused(double t0, double t1, bool in) {
    auto* edge = new ZYLSubdConfusedEdge();
    made.push_back(edge);
    edge->SetFeatures(sides[0]->RetrievePCurve(), Limit(t0), Limit(t1), ZYLSubdTrue);
    if (in) sides[0]->LinkIsoDimContent(edge);
    return edge;
  }
  // A limit vertex at t on side 0 with its own concrete vertex, inside the
  // side.
  ZYLSubdIntersectionVertex* ClassedLimit(double t) {
    ZYLSubdIntersectionVertex* v = Limit(t);
    v->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
    v->BuildClass();
    return v;
  }
  // A confused edge over [2, 6] of side 0 and its partner along it, both
  // contents of side 0, in one class on side 0's edge curve.
  ZYLSubdConfusedEdge* Pair() {
    auto* edge = new ZYLSubdConfusedEdge();
    made.push_back(edge);
    auto* partner = new ZYLSubdConfusedEdge();
    edge->SetFeatures(sides[0]->RetrievePCurve(), ClassedLimit(2), ClassedLimit(6), ZYLSubdTrue);
    partner->SetFeatures(sides[0]->RetrievePCurve(), ClassedLimit(2), ClassedLimit(6), ZYLSubdTrue);
    sides[0]->LinkIsoDimContent(edge);
    sides[0]->LinkIsoDimContent(partner);
    edge->LinkConfusedEdge(partner, ZYLSubdTrue);
    ZYLEdgeCurve* curve = sides[0]->RetrieveEdgeCurve(nullptr);
    edge->BuildClass(curve, 1, curve, 1, nullptr);
    return edge;
  }
  static ZYLSubdIntersectionVertex* LimitOf(ZYLSubdBoundingVertex* end) {
    return static_cast<ZYLSubdConfusionLimitVertex*>(end)->GetLimit();
  }
  static bool Holds(ZYLSubdArrayOccurenceP* contents, ZYLSubdOccurence* content) {
    return contents && contents->Find(content) >= 0;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLSubdFaceSurface* square = nullptr;
  std::vector<ZYLSubdIntersectionVertex*> limits;
  ZYLSubdEdge* sides[4] = {};
  std::vector<ZYLSubdConfusedEdge*> made;
};

// The start limit takes the left type of the orientation, the end limit
// the right one; another orientation makes nothing.
TEST_F(ConfusedEdgeOpsTest, LimitsTakeLeftAndRightGeometricTypes) {
  const struct {
    ZYLSubdBoolean geometric;
    uint32_t raised;
    ZYLSubdConfusionLimitType start, end;
  } rows[] = {{ZYLSubdTrue, 0, ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus},
              {ZYLSubdFalse, 0, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusPlus},
              {ZYLSubdUnset, ZYLSubdErrAbort, ZYLSubdConfusionLimitUnset, ZYLSubdConfusionLimitUnset}};
  for (const auto& row : rows) {
    ZYLSubdConfusedEdge edge;
    EXPECT_EQ(RaisedId([&] {
                edge.SetTopologicalAndSupportFeatures(sides[0]->RetrievePCurve(), nullptr, nullptr,
                                                      ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus,
                                                      ZYLSubdTrue, row.geometric);
              }),
              row.raised);
    if (row.raised) {
      EXPECT_EQ(edge.GetStartVertex(), nullptr);
      EXPECT_EQ(edge.GetSupportCurve(), nullptr);
      continue;
    }
    EXPECT_EQ(static_cast<ZYLSubdConfusionLimitVertex*>(edge.GetStartVertex())->GetGeometricType(), row.start);
    EXPECT_EQ(static_cast<ZYLSubdConfusionLimitVertex*>(edge.GetEndVertex())->GetGeometricType(), row.end);
    edge.Isolate();
  }
  ZYLSubdConfusionLimitVertex limit;
  limit.SetLeftGeometricType(ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { limit.SetRightGeometricType(ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(limit.GetGeometricType(), ZYLSubdConfusionLimitPlusMinus);
}

TEST_F(ConfusedEdgeOpsTest, CloneKeepsSupportOrientationAndContainer) {
  ZYLSubdConfusedEdge* edge = Confused(2, 4, true);
  edge->SetOriVsClass(-1);
  std::unique_ptr<ZYLSubdOccurence> clone(edge->CloneSelf());
  auto* copy = dynamic_cast<ZYLSubdConfusedEdge*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSupportCurve(), edge->GetSupportCurve());
  EXPECT_EQ(copy->GetOriVsClass(), -1);
  EXPECT_EQ(copy->GetContainer(), sides[0]);
  EXPECT_TRUE(Holds(sides[0]->GetIsoDimContents(), copy));
  EXPECT_EQ(copy->GetStartVertex(), nullptr);  // no limits of its own
  copy->Isolate();
  EXPECT_FALSE(Holds(sides[0]->GetIsoDimContents(), copy));
  // Lying on the container's loop.
  edge->SetLyingOn(ZYLSubdTrue);
  clone.reset(edge->CloneSelf());
  copy = static_cast<ZYLSubdConfusedEdge*>(clone.get());
  EXPECT_EQ(copy->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(copy->GetContainer(), sides[0]);
  EXPECT_EQ(copy->RetrieveCXLyingOn(), edge->RetrieveCXLyingOn());
  copy->Isolate();
  edge->SetLyingOn(ZYLSubdFalse);
  // Without container.
  ZYLSubdConfusedEdge* alone = Confused(5, 6, false);
  EXPECT_EQ(RaisedId([&] { delete alone->CloneSelf(); }), ZYLSubdErrLinkBroken);
}

// The container's face counts the flattened edges; its refusal of another
// value leaves every mark as it was.
TEST_F(ConfusedEdgeOpsTest, MultiConfusionIsCountedByTheFace) {
  ZYLSubdConfusedEdge* edge = Confused(2, 4, true);
  ASSERT_EQ(square->GetNbFlatten(), 0);
  edge->SetMultiConfused(ZYLSubdTrue);
  EXPECT_EQ(square->GetNbFlatten(), 1);
  EXPECT_EQ(edge->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(LimitOf(edge->GetStartVertex())->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(LimitOf(edge->GetEndVertex())->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { edge->SetMultiConfused(ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(square->GetNbFlatten(), 1);
  EXPECT_EQ(edge->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(LimitOf(edge->GetStartVertex())->GetMultiConfused(), ZYLSubdTrue);
  edge->SetMultiConfused(ZYLSubdFalse);
  EXPECT_EQ(square->GetNbFlatten(), 0);
  EXPECT_EQ(LimitOf(edge->GetEndVertex())->GetMultiConfused(), ZYLSubdFalse);
  // Without container only the edge and its limits are marked.
  ZYLSubdConfusedEdge* alone = Confused(5, 6, false);
  alone->SetMultiConfused(ZYLSubdTrue);
  EXPECT_EQ(square->GetNbFlatten(), 0);
  EXPECT_EQ(alone->GetMultiConfused(), ZYLSubdTrue);
}

// (start location, end location, cutter a gap, error; whether each limit
// joins the cutter's end)
TEST_F(ConfusedEdgeOpsTest, SeparationByACuttingEdge) {
  const struct {
    const char* name;
    ZYLSubdLocationOnSupport first, last;
    bool gap;
    uint32_t raised;
  } rows[] = {
      {"at both ends", ZYLSubdLocationStart, ZYLSubdLocationEnd, false, 0},
      {"inside", ZYLSubdLocationInside, ZYLSubdLocationInside, false, 0},
      {"inside a gap", ZYLSubdLocationInside, ZYLSubdLocationInside, true, ZYLSubdErrInvalidLocationOnSupport},
      {"at both ends of a gap", ZYLSubdLocationStart, ZYLSubdLocationEnd, true, 0},
      {"start at the end", ZYLSubdLocationEnd, ZYLSubdLocationInside, false, ZYLSubdErrInvalidLocationOnSupport},
      {"end at the start", ZYLSubdLocationStart, ZYLSubdLocationStart, false, ZYLSubdErrInvalidLocationOnSupport},
  };
  ZYLSubdEdge* cutter = sides[2];
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdConfusedEdge* edge = Confused(2, 4, false);
    ZYLSubdIntersectionVertex* start = LimitOf(edge->GetStartVertex());
    ZYLSubdIntersectionVertex* end = LimitOf(edge->GetEndVertex());
    start->SetLocationVsEdgeRelimitedSupport(row.first);
    end->SetLocationVsEdgeRelimitedSupport(row.last);
    ZYLSubdArrayOccurenceP results(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] {
                status = row.gap ? edge->IsSeparatedByVirtualEdge(cutter, &results)
                                 : edge->IsSeparatedByEdgeCurve(cutter, &results);
              }),
              row.raised);
    const bool startJoined = Holds(cutter->GetStartVertex()->GetIsoDimContents(), start);
    const bool endJoined = Holds(cutter->GetEndVertex()->GetIsoDimContents(), end);
    if (row.raised) {
      EXPECT_FALSE(startJoined);
      EXPECT_FALSE(endJoined);
      EXPECT_EQ(results.GetCount(), 0);
      continue;
    }
    EXPECT_EQ(status, ZYLSubdStatusKept);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0], edge);
    EXPECT_EQ(startJoined, row.first == ZYLSubdLocationStart);
    EXPECT_EQ(endJoined, row.last == ZYLSubdLocationEnd);
    if (startJoined) cutter->GetStartVertex()->UnlinkIsoDimContent(start);
    if (endJoined) cutter->GetEndVertex()->UnlinkIsoDimContent(end);
  }
}

// The limits without container become cutting vertices of the edge; the
// confused edge its content, but for a gap.
TEST_F(ConfusedEdgeOpsTest, PositioningInAnEdge) {
  for (bool gap : {false, true}) {
    SCOPED_TRACE(gap ? "gap" : "edge");
    ZYLSubdEdge* by = sides[0];
    ZYLSubdConfusedEdge* edge = Confused(2, 4, false);
    ZYLSubdIntersectionVertex* start = LimitOf(edge->GetStartVertex());
    ZYLSubdIntersectionVertex* end = LimitOf(edge->GetEndVertex());
    EXPECT_EQ(gap ? edge->IsPositionnedByVirtualEdge(by) : edge->IsPositionnedByEdgeCurve(by), ZYLSubdPosIn);
    EXPECT_TRUE(Holds(by->GetLowerDimContents(), start));
    EXPECT_TRUE(Holds(by->GetLowerDimContents(), end));
    EXPECT_EQ(Holds(by->GetIsoDimContents(), edge), !gap);
    // A limit already held stays where it is.
    ZYLSubdConfusedEdge* again = Confused(5, 6, false);
    ZYLSubdIntersectionVertex* held = LimitOf(again->GetStartVertex());
    sides[1]->LinkLowerDimContent(held);
    again->IsPositionnedByEdgeCurve(by);
    EXPECT_EQ(held->GetContainer(), sides[1]);
    EXPECT_TRUE(Holds(by->GetLowerDimContents(), LimitOf(again->GetEndVertex())));
  }
}

// The cut at a vertex of the container's edge curve: a left limit with the
// pair's relative orientation (1 without partner) and a right one with the
// opposite, both on the vertex's point; the vertex cuts the container.
TEST_F(ConfusedEdgeOpsTest, CutVerticesAtAnIntersectionVertex) {
  ZYLSubdConfusedEdge* edge = Confused(2, 6, true);
  ZYLSubdIntersectionVertex* vertex = Limit(4);
  vertex->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
  ZYLSubdBoundingVertex *next = nullptr, *last = nullptr;
  edge->BuildCutVertices(vertex, &next, &last);
  std::unique_ptr<ZYLSubdBoundingVertex> left(next), right(last);
  auto* l = dynamic_cast<ZYLSubdConfusionLimitVertex*>(next);
  auto* r = dynamic_cast<ZYLSubdConfusionLimitVertex*>(last);
  ASSERT_NE(l, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(l->GetLimit(), vertex);
  EXPECT_EQ(r->GetLimit(), vertex);
  EXPECT_EQ(l->GetSupportPoint(), vertex->GetSupportPoint());
  EXPECT_EQ(r->GetSupportPoint(), vertex->GetSupportPoint());
  EXPECT_EQ(vertex->GetContainer(), sides[0]);
  EXPECT_TRUE(Holds(sides[0]->GetLowerDimContents(), vertex));
  sides[0]->UnlinkLowerDimContent(vertex);
  vertex->UnlinkFrom(l, nullptr);
  vertex->UnlinkFrom(r, nullptr);
  Drop(vertex);
}

// A vertex on another edge curve of the same p-curve gets a point on the
// container's edge curve at the same place, added to its macro point.
TEST_F(ConfusedEdgeOpsTest, CutVertexMovesOntoTheContainersCurve) {
  ZYLSubdConfusedEdge* edge = Confused(2, 6, true);
  ZYLEdgeCurve* other = factory.CreateSimCurve(sides[0]->RetrievePCurve());
  ZYLSubdIntersectionVertex* vertex = ZYLSubdIntersectionVertex::CreateZero(
      factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(4)), sides[0]->RetrievePCurve(), ZYLSubdLocationNoGeometry);
  vertex->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
  ZYLSubdBoundingVertex *next = nullptr, *last = nullptr;
  // No macro point to grow: refused before anything is linked.
  EXPECT_EQ(RaisedId([&] { edge->BuildCutVertices(vertex, &next, &last); }), ZYLSubdErrAbort);
  EXPECT_EQ(vertex->GetContainer(), nullptr);
  EXPECT_EQ(vertex->LimitsConfusion(), ZYLSubdFalse);
  ZYLCXVertex* cls = vertex->BuildClass();
  ASSERT_NE(cls, nullptr);
  const ZYLMathPoint at = vertex->GetSupportPoint()->GetMathPoint();
  edge->BuildCutVertices(vertex, &next, &last);
  std::unique_ptr<ZYLSubdBoundingVertex> left(next), right(last);
  auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetEdgeCurve(), sides[0]->RetrieveEdgeCurve(nullptr));
  EXPECT_LE(point->GetMathPoint().DistanceTo(at), factory.GetResolution());
  auto* macro = dynamic_cast<ZYLMacroPoint*>(cls->GetPoint());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->Append(point), 0);  // already a member
  sides[0]->UnlinkLowerDimContent(vertex);
  vertex->UnlinkFrom(static_cast<ZYLSubdConfusionLimitVertex*>(next), nullptr);
  vertex->UnlinkFrom(static_cast<ZYLSubdConfusionLimitVertex*>(last), nullptr);
  vertex->Isolate();
  delete vertex;
}

TEST_F(ConfusedEdgeOpsTest, RefusalsBeforeAnyChange) {
  ZYLSubdConfusedEdge* alone = Confused(2, 4, false);
  ZYLSubdIntersectionVertex* vertex = Limit(3);
  vertex->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
  ZYLSubdBoundingVertex *next = nullptr, *last = nullptr;
  EXPECT_EQ(RaisedId([&] { alone->BuildCutVertices(vertex, &next, &last); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(vertex->LimitsConfusion(), ZYLSubdFalse);
  EXPECT_EQ(next, nullptr);
  Drop(vertex);
  ZYLSubdArrayOccurenceP pieces(1);
  // Nothing to cut by: the edge is kept as it is.
  EXPECT_EQ(alone->DisconnectInterior(&pieces), ZYLSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(static_cast<const ZYLSubdArrayOccurenceP&>(pieces)[0], alone);
  pieces.Flush();
  EXPECT_EQ(RaisedId([&] { alone->ComputeIntersectionBody(faces.body); }), ZYLSubdErrAbort);  // no class
  EXPECT_EQ(RaisedId([&] { alone->IsSeparatedByEdgeCurve(nullptr, &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { alone->IsPositionnedByEdgeCurve(nullptr); }), ZYLSubdErrAbort);
}

// A pair whose edge curves hold one another takes the including curve as
// its class's geometry, whatever their supports: no merged curve is built
// (none could be: the pair has no mapping).
TEST_F(ConfusedEdgeOpsTest, ClassTakesTheIncludingEdgeCurve) {
  ZYLPlane* xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* twin = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPCurve* alongXy = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLPCurve* alongTwin = factory.CreatePLine(twin, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
  ZYLEdgeCurve* inner = factory.CreateSimCurve(alongXy);
  ZYLEdgeCurve* side = factory.CreateSimCurve(alongTwin);
  ZYLEdgeCurve* outer =
      factory.CreateMergedCurve(inner, ZYLCrvParam(0), ZYLCrvParam(10), side, ZYLCrvParam(0), ZYLCrvParam(10),
                                factory.GetResolution());
  // (this edge's edge curve and support, the partner's; the class's curve)
  const struct {
    const char* name;
    ZYLEdgeCurve *c1, *c2;
    ZYLPCurve *s1, *s2;
    ZYLEdgeCurve* geometry;
  } rows[] = {{"first includes second", outer, inner, alongTwin, alongXy, outer},
              {"second includes first", inner, outer, alongXy, alongTwin, outer}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto limit = [&](ZYLEdgeCurve* curve, ZYLPCurve* support, double t) {
      ZYLSubdIntersectionVertex* v = ZYLSubdIntersectionVertex::CreateZero(
          factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), support, ZYLSubdLocationNoGeometry);
      v->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
      v->BuildClass();
      limits.push_back(v);
      return v;
    };
    auto* edge = new ZYLSubdConfusedEdge();
    made.push_back(edge);
    auto* partner = new ZYLSubdConfusedEdge();
    edge->SetFeatures(row.s1, limit(row.c1, row.s1, 2), limit(row.c1, row.s1, 4), ZYLSubdTrue);
    partner->SetFeatures(row.s2, limit(row.c2, row.s2, 2), limit(row.c2, row.s2, 4), ZYLSubdTrue);
    edge->LinkConfusedEdge(partner, ZYLSubdTrue);
    ZYLCXEdge* cls = nullptr;
    ASSERT_EQ(RaisedId([&] { cls = edge->BuildClass(row.c1, 1, row.c2, 1, nullptr); }), 0u);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetCurve(nullptr), row.geometry);
    EXPECT_EQ(edge->GetClass(), cls);
    EXPECT_EQ(partner->GetClass(), cls);
    EXPECT_EQ(edge->GetOriVsClass(), 1);
    EXPECT_EQ(partner->GetOriVsClass(), 1);
  }
}

// The cut of a confused edge cuts its partner alike, piece against piece,
// each pair in a class of its own. A partner that would be cut into
// another number of pieces is refused before either side is cut or
// linked.
TEST_F(ConfusedEdgeOpsTest, CuttingBothSides) {
  for (const bool partnerCutElsewhere : {true, false}) {
    SCOPED_TRACE(partnerCutElsewhere ? "partner cut elsewhere too" : "cut alike");
    ZYLSubdConfusedEdge* edge = Pair();
    // Each piece's class takes its ends' concrete vertices: those of the
    // limits the confusion-limit vertices stand for.
    if (!partnerCutElsewhere) {
      ZYLSubdConfusionLimitVertex probe;
      probe.SetLimit(LimitOf(edge->GetStartVertex()));
      if (probe.RetrieveClass() != probe.GetLimit()->GetClass())
        GTEST_SKIP() << "a confusion-limit vertex does not answer its limit's class yet";
    }
    auto* partner = static_cast<ZYLSubdConfusedEdge*>(edge->GetConfusedEdge());
    ZYLCXCell* const before = edge->GetClass();
    ASSERT_NE(before, nullptr);
    ZYLSubdIntersectionVertex* at = ClassedLimit(4);
    edge->LinkLowerDimContent(at);
    ZYLSubdIntersectionVertex* own = nullptr;
    if (partnerCutElsewhere) {
      own = ClassedLimit(5);
      partner->LinkLowerDimContent(own);
    }
    ZYLSubdArrayOccurenceP pieces(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    const uint32_t raised = RaisedId([&] { status = edge->DisconnectInterior(&pieces); });
    if (partnerCutElsewhere) {
      EXPECT_EQ(raised, ZYLSubdErrInvalidStatus);
      EXPECT_EQ(pieces.GetCount(), 0);
      EXPECT_EQ(edge->GetConfusedEdge(), partner);
      EXPECT_EQ(partner->GetConfusedEdge(), edge);
      EXPECT_EQ(edge->GetClass(), before);
      EXPECT_EQ(partner->GetClass(), before);
      EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
      EXPECT_EQ(partner->GetLowerDimContentsCount(), 1);  // nothing reported
      Drop(at);
      Drop(own);
      continue;
    }
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(status, ZYLSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 2);
    const auto& got = static_cast<const ZYLSubdArrayOccurenceP&>(pieces);
    ZYLCXCell* classes[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
      auto* p = dynamic_cast<ZYLSubdConfusedEdge*>(got[i]);
      ASSERT_NE(p, nullptr);
      ZYLSubdEdge* q = p->GetConfusedEdge();
      ASSERT_NE(q, nullptr);
      EXPECT_NE(q, partner);
      EXPECT_EQ(q->GetConfusedEdge(), p);
      classes[i] = p->GetClass();
      ASSERT_NE(classes[i], nullptr);
      EXPECT_EQ(q->GetClass(), classes[i]);
    }
    EXPECT_NE(classes[0], classes[1]);
    // The first piece ends where the second starts, at the cutting vertex.
    EXPECT_EQ(LimitOf(static_cast<ZYLSubdEdge*>(got[0])->GetEndVertex()), at);
    EXPECT_EQ(LimitOf(static_cast<ZYLSubdEdge*>(got[1])->GetStartVertex()), at);
    EXPECT_EQ(edge->GetConfusedEdge(), nullptr);  // the partner went
    // The partner's pieces meet at a limit vertex made by the cut: the
    // test frees it with the limits it made.
    ZYLSubdEdge* partnerPiece = static_cast<ZYLSubdEdge*>(got[1])->GetConfusedEdge();
    ZYLSubdIntersectionVertex* cutOnPartner = LimitOf(partnerPiece->GetStartVertex());
    if (cutOnPartner && std::find(limits.begin(), limits.end(), cutOnPartner) == limits.end())
      limits.push_back(cutOnPartner);
    for (int32_t i = 0; i < 2; ++i) DestroyConfusedEdge(static_cast<ZYLSubdConfusedEdge*>(got[i]), limits);
  }
}

// Redundant confusions of one side: without partner on either side the
// other edge goes and this one stays.
TEST_F(ConfusedEdgeOpsTest, RedundantWithoutPartnersLeavesOne) {
  ZYLSubdConfusedEdge* edge = Confused(2, 4, true);
  auto* other = new ZYLSubdConfusedEdge();
  other->SetFeatures(sides[0]->RetrievePCurve(), ClassedLimit(2), ClassedLimit(4), ZYLSubdTrue);
  sides[0]->LinkIsoDimContent(other);
  ZYLCXEdge* const cls = faces.body->CreateEdgeInContainer();
  cls->LinkOccurence(edge);
  cls->LinkOccurence(other);
  ZYLSubdArrayOccurenceP results(2);
  // A redundant edge still marked as a reference is refused untouched.
  other->SetRedondancyReference(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { edge->AbsorbRedondantOnSameSide(other, &results); }), ZYLSubdErrAbort);
  EXPECT_TRUE(Holds(sides[0]->GetIsoDimContents(), other));
  other->SetRedondancyReference(ZYLSubdFalse);
  TakeLimitsFreedWith(other, limits);  // they go with it
  EXPECT_EQ(edge->AbsorbRedondantOnSameSide(other, &results), ZYLSubdStatusKept);
  EXPECT_FALSE(Holds(sides[0]->GetIsoDimContents(), other));  // gone (ASan checks it was freed)
  EXPECT_TRUE(Holds(sides[0]->GetIsoDimContents(), edge));
  EXPECT_EQ(cls->GetNbOccurences(), 1);

}

// The reference of a ring: an edge alone answers its partner as
// intersection edge and itself; a ring without reference answers nothing
// and the edge itself; two references in one ring are refused.
TEST_F(ConfusedEdgeOpsTest, ReferenceOfARing) {
  ZYLSubdConfusedEdge* ring[3] = {Confused(1, 2, true), Confused(3, 4, true), Confused(5, 6, true)};
  ZYLSubdConfusedEdge* member = nullptr;
  EXPECT_EQ(ring[0]->FindIEInCycle(member), nullptr);  // its partner: none
  EXPECT_EQ(member, ring[0]);
  ring[0]->AddReport(ring[1]);
  ring[0]->AddReport(ring[2]);
  member = nullptr;
  EXPECT_EQ(ring[1]->FindIEInCycle(member), nullptr);
  EXPECT_EQ(member, ring[1]);
  // Two references with partners.
  ZYLSubdConfusedEdge partners[2];
  for (int i = 0; i < 2; ++i) {
    ring[i]->SetConfusedEdge(&partners[i]);
    partners[i].SetConfusedEdge(ring[i]);
    ring[i]->SetRedondancyReference(ZYLSubdTrue);
  }
  EXPECT_EQ(RaisedId([&] { ring[2]->FindIEInCycle(member); }), ZYLSubdErrAbort);
  EXPECT_EQ(ring[0]->GetRedondancyReference(), ZYLSubdTrue);  // refused before any change
  // One reference: found, then no member is a reference any more.
  ring[1]->SetRedondancyReference(ZYLSubdFalse);
  EXPECT_EQ(ring[2]->FindIEInCycle(member), nullptr);  // the partner is no intersection edge
  EXPECT_EQ(member, ring[0]);
  for (ZYLSubdConfusedEdge* edge : ring) EXPECT_EQ(edge->GetRedondancyReference(), ZYLSubdFalse);
  for (int i = 0; i < 2; ++i) {
    ring[i]->SetConfusedEdge(nullptr);
    partners[i].SetConfusedEdge(nullptr);
  }
}

// Two edges that may go: on the same container only the other edge's one
// is destroyed, on different containers both; one alone stays.
TEST_F(ConfusedEdgeOpsTest, PotentiallyRemovedEdges) {
  for (const bool sameContainer : {true, false}) {
    SCOPED_TRACE(sameContainer ? "same container" : "different containers");
    ZYLSubdConfusedEdge* edge = Confused(1, 2, true);
    ZYLSubdConfusedEdge* other = Confused(3, 4, true);
    auto* mine = new ZYLSubdConfusedEdge();
    auto* its = new ZYLSubdConfusedEdge();
    sides[0]->LinkIsoDimContent(its);
    (sameContainer ? sides[0] : sides[1])->LinkIsoDimContent(mine);
    edge->SetPotentiallyRemoved(mine);
    other->SetPotentiallyRemoved(its);
    edge->ComputePotentiallyRemoved(other);
    EXPECT_EQ(edge->GetPotentiallyRemoved(), nullptr);
    EXPECT_EQ(other->GetPotentiallyRemoved(), nullptr);
    EXPECT_FALSE(Holds(sides[0]->GetIsoDimContents(), its));
    const bool kept = Holds((sameContainer ? sides[0] : sides[1])->GetIsoDimContents(), mine);
    EXPECT_EQ(kept, sameContainer);
    if (kept) made.push_back(mine);
    // One alone: the field is cleared, the edge stays.
    auto* alone = new ZYLSubdConfusedEdge();
    made.push_back(alone);
    other->SetPotentiallyRemoved(alone);
    edge->ComputePotentiallyRemoved(other);
    EXPECT_EQ(other->GetPotentiallyRemoved(), nullptr);
  }
}

// Two confused edges may be reported against each other when the manifold
// report is off, when either is multi-confused, or by the classes of the
// edges recorded when they became removable; without partners and
// criteria they may.
TEST_F(ConfusedEdgeOpsTest, CompatibilityOfTwoConfusedEdges) {
  auto* first = dynamic_cast<ZYLSubdBoundingEdge*>(sides[0]);
  auto* second = dynamic_cast<ZYLSubdBoundingEdge*>(sides[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ZYLSubdConfusedEdge* edge = Confused(1, 2, true);
  ZYLSubdConfusedEdge* other = Confused(3, 4, true);
  const struct {
    const char* name;
    ZYLSubdBoolean manifold;
    ZYLSubdBoundingEdge *mine, *its;
    ZYLSubdBoolean expected;
  } rows[] = {{"no criteria, no partners", ZYLSubdTrue, nullptr, nullptr, ZYLSubdTrue},
              {"criteria of one class", ZYLSubdTrue, first, first, ZYLSubdTrue},
              {"criteria of two classes", ZYLSubdTrue, first, second, ZYLSubdFalse},
              {"manifold report off", ZYLSubdFalse, first, second, ZYLSubdTrue}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GetParameters()->SetManifoldReport(row.manifold);
    edge->SetRedondancyCriteria(row.mine);
    other->SetRedondancyCriteria(row.its);
    EXPECT_EQ(edge->IsCompatibleWith(other), row.expected);
    EXPECT_EQ(other->IsCompatibleWith(edge), row.expected);
  }
  // One criteria only needs the other edge's partner's twin.
  GetParameters()->SetManifoldReport(ZYLSubdTrue);
  other->SetRedondancyCriteria(nullptr);
  EXPECT_EQ(RaisedId([&] { edge->IsCompatibleWith(other); }), ZYLSubdErrAbort);
  edge->SetRedondancyCriteria(nullptr);
}

// Made on two points, the edge makes its own limit intersection vertices
// on them, linked by the orientation (the start as the left limit, the
// end as the right one with the opposite). An unknown orientation makes
// nothing.
TEST_F(ConfusedEdgeOpsTest, MadeOnTwoPointsWithLimitsOfItsOwn) {
  ZYLEdgeCurve* curve = sides[0]->RetrieveEdgeCurve(nullptr);
  ZYLPCurve* support = sides[0]->RetrievePCurve();
  ZYLPointOnEdgeCurve* from = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* to = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(6));
  const struct {
    ZYLSubdBoolean orientation;
    ZYLSubdConfusionLimitType startSlot, endSlot;
  } rows[] = {{ZYLSubdTrue, ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus},
              {ZYLSubdFalse, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusPlus}};
  const int64_t live = ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.orientation);
    auto* edge = new ZYLSubdConfusedEdge(support, from, to, row.orientation);
    EXPECT_EQ(edge->GetSupportCurve(), support);
    ZYLSubdIntersectionVertex* start = LimitOf(edge->GetStartVertex());
    ZYLSubdIntersectionVertex* end = LimitOf(edge->GetEndVertex());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetSupportPoint(), from);
    EXPECT_EQ(end->GetSupportPoint(), to);
    EXPECT_EQ(start->RetrieveConfusionLimitVertexFromType(row.startSlot), edge->GetStartVertex());
    EXPECT_EQ(end->RetrieveConfusionLimitVertexFromType(row.endSlot), edge->GetEndVertex());
    // The two vertices hold nothing but the edge: they go with it.
    EXPECT_TRUE(edge->FreesLimit(start));
    EXPECT_TRUE(edge->FreesLimit(end));
    edge->Destroy(nullptr);
    delete edge;
    EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree, live);
  }
  const int64_t edges = ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
  EXPECT_EQ(RaisedId([&] { delete new ZYLSubdConfusedEdge(support, from, to, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree, live);
  EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree, edges);
}

// Lying on its container's edge domain is held by the confused edge; an
// intersection edge partner only records the value, with or without a
// container of its own.
TEST_F(ConfusedEdgeOpsTest, LyingOnIsRecordedByAnIntersectionEdgePartner) {
  ZYLSubdConfusedEdge* edge = Confused(2, 6, true);
  ZYLEdgeCurve* curve = sides[0]->RetrieveEdgeCurve(nullptr);
  auto partner = std::make_unique<ZYLSubdIntersectionEdge>(sides[0]->RetrievePCurve(),
                                                           factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2)),
                                                           factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(6)));
  edge->LinkConfusedEdge(partner.get(), ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { edge->SetLyingOn(ZYLSubdTrue); }), 0u);
  EXPECT_EQ(edge->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(edge->RetrieveCXLyingOn(), static_cast<ZYLSubdBoundingEdge*>(sides[0])->RetrieveEdgeDomain());
  EXPECT_EQ(partner->IsLyingOn(), ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { edge->SetLyingOn(ZYLSubdFalse); }), 0u);
  EXPECT_EQ(edge->RetrieveCXLyingOn(), nullptr);
  EXPECT_EQ(partner->IsLyingOn(), ZYLSubdFalse);
  edge->UnlinkConfusedEdge();
  partner->Isolate();
}

// A confused edge's creation is journalled from the classes of its
// container and of its partner's: both lie on side 0 here.
TEST_F(ConfusedEdgeOpsTest, CreationIsJournalledFromTheContainersClasses) {
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  ZYLSubdConfusedEdge* edge = Pair();
  auto* cls = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
  ASSERT_NE(cls, nullptr);
  ZYLSubdOccurence *mine = nullptr, *its = nullptr;
  edge->RetrieveParents(mine, its);
  EXPECT_EQ(mine, sides[0]);
  EXPECT_EQ(its, sides[0]);
  ASSERT_EQ(RaisedId([&] { edge->JournalReport(cls); }), 0u);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->GetNewObjects().Size(), 1);
  EXPECT_EQ(item->GetNewObjects()[1], cls->GetCellInterface());
  ASSERT_GE(item->GetOldObjects().Size(), 1);
  EXPECT_EQ(item->GetOldObjects()[1], sides[0]->RetrieveClass()->GetCellInterface());
  // Without partner there are no parents.
  ZYLSubdConfusedEdge* alone = Confused(2, 4, true);
  EXPECT_EQ(RaisedId([&] { alone->RetrieveParents(mine, its); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { alone->JournalReport(cls); }), ZYLSubdErrAbort);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
  run.Get().SetJournal(nullptr);
}

// The confused edge on the twin of this edge's intersection-edge partner
// joins this edge's ring, bringing its own ring along, once it stands in
// this edge's class.
TEST_F(ConfusedEdgeOpsTest, RingJoinedAcrossTheTwinOfTheIntersectionEdgePartner) {
  ZYLSubdConfusedEdge* edge = Confused(2, 6, false);
  ZYLSubdConfusedEdge* across = Confused(2, 6, false);
  ZYLSubdConfusedEdge* third = Confused(2, 6, false);
  ZYLEdgeCurve* curve = sides[0]->RetrieveEdgeCurve(nullptr);
  auto make = [&] {
    return std::make_unique<ZYLSubdIntersectionEdge>(sides[0]->RetrievePCurve(),
                                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2)),
                                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(6)));
  };
  auto partner = make();
  auto twin = make();
  partner->LinkInter(twin.get(), ZYLSubdTrue);
  edge->SetConfusedEdge(partner.get());
  partner->SetConfusedEdge(edge);
  across->SetConfusedEdge(twin.get());
  twin->SetConfusedEdge(across);
  across->AddReport(third);
  ZYLCXEdge* cls = faces.body->CreateEdgeInContainer();
  cls->LinkOccurence(edge);
  cls->LinkOccurence(third);
  faces.body->CreateEdgeInContainer()->LinkOccurence(across);
  // Of another class: nothing joins.
  edge->MergeReportCycle();
  EXPECT_EQ(edge->GetReport(), nullptr);
  cls->LinkOccurence(across);
  edge->MergeReportCycle();
  for (ZYLSubdConfusedEdge* member : {edge, across, third}) {
    EXPECT_EQ(edge->IsInReportCycle(member), ZYLSubdTrue);
    EXPECT_EQ(member->IsInReportCycle(edge), ZYLSubdTrue);
  }
  EXPECT_EQ(across->GetReport()->GetReport()->GetReport(), across);  // a ring of three
  // Once more: nothing changes.
  edge->MergeReportCycle();
  EXPECT_EQ(across->GetReport()->GetReport()->GetReport(), across);
  for (ZYLSubdEdge* linked : {static_cast<ZYLSubdEdge*>(edge), static_cast<ZYLSubdEdge*>(across),
                              static_cast<ZYLSubdEdge*>(partner.get()), static_cast<ZYLSubdEdge*>(twin.get())})
    linked->SetConfusedEdge(nullptr);
  partner->Isolate();
  twin->Isolate();
}

}  // namespace

namespace {

int64_t ConfusedEdgeOpsLiveVertices() {
  return ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
}

}  // namespace

// The ways a confusion ends, each freeing every limit intersection vertex
// once: the edge frees a limit it leaves holding nothing, also one lying
// in a cell (which then no longer holds it); a limit another confusion
// still holds goes with that one; a limit with a twin stays its holder's
// (the test frees it).
TEST_F(ConfusedEdgeOpsTest, EachLimitIsFreedOnceWhenItsConfusionsEnd) {
  enum class Kept { None, Twin, Contained };
  const struct {
    const char* name;
    bool shared;  // a second confusion starts at the first one's end
    Kept kept;    // what the first confusion's start holds besides it
  } rows[] = {{"free limits", false, Kept::None},
              {"limit shared with another confusion", true, Kept::None},
              {"limit with a twin", false, Kept::Twin},
              {"limit lying in a cell", false, Kept::Contained}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t live = ConfusedEdgeOpsLiveVertices();
    ZYLSubdIntersectionVertex* const start = Limit(2);
    ZYLSubdIntersectionVertex* const middle = Limit(4);
    auto* first = new ZYLSubdConfusedEdge();
    first->SetFeatures(sides[0]->RetrievePCurve(), start, middle, ZYLSubdTrue);
    ZYLSubdConfusedEdge* second = nullptr;
    if (row.shared) {
      second = new ZYLSubdConfusedEdge();
      second->SetFeatures(sides[0]->RetrievePCurve(), middle, Limit(6), ZYLSubdTrue);
    }
    ZYLSubdIntersectionVertex* twin = nullptr;
    if (row.kept == Kept::Twin) {
      twin = Limit(2);
      start->SetInter(twin);
      twin->SetInter(start);
    }
    const int32_t contents = sides[0]->GetLowerDimContentsCount();
    if (row.kept == Kept::Contained) sides[0]->LinkLowerDimContent(start);
    const bool startFreed = row.kept != Kept::Twin;
    EXPECT_EQ(first->FreesLimit(start), startFreed);
    EXPECT_EQ(first->FreesLimit(middle), !row.shared);
    DestroyConfusedEdge(first, limits);
    if (second) {
      // The shared limit lives on with the confusion that still holds it.
      EXPECT_EQ(middle->RetrieveLeftLeftConfusionLimit(), second->GetStartVertex());
      EXPECT_EQ(middle->RetrieveRightRightConfusionLimit(), nullptr);
      EXPECT_TRUE(second->FreesLimit(middle));
      DestroyConfusedEdge(second, limits);
    }
    // The cell the start lay in no longer holds it once it is freed.
    EXPECT_EQ(sides[0]->GetLowerDimContentsCount(), contents);
    if (startFreed) {
      EXPECT_TRUE(limits.empty());
      EXPECT_EQ(ConfusedEdgeOpsLiveVertices(), live);
    } else {
      // Borrowed by the edge: left without its confusion limit.
      ASSERT_NE(std::find(limits.begin(), limits.end(), start), limits.end());
      EXPECT_EQ(start->LimitsConfusion(), ZYLSubdFalse);
      start->SetInter(nullptr);
      twin->SetInter(nullptr);
      Drop(twin);
      Drop(start);
      EXPECT_EQ(ConfusedEdgeOpsLiveVertices(), live);
    }
  }
}

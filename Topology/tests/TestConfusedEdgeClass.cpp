// Confused edges sharing a class: their report rings (joined, left,
// merged), the class a pair builds (the edge curve that holds the other,
// or a merged curve made from the pair's mapping), its refusals, which
// leave no class in the body, the one owner of the shared mapping, and
// the light merge of two classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestConfusedEdgeLimits.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCutting.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// The members of e's ring, from e.
std::vector<ZYLSubdConfusedEdge*> Ring(ZYLSubdConfusedEdge* e) {
  std::vector<ZYLSubdConfusedEdge*> members{e};
  for (ZYLSubdConfusedEdge* x = e->GetReport(); x && x != e; x = x->GetReport()) members.push_back(x);
  return members;
}

TEST(ConfusedEdgeReportRing, TwoLoneEdgesMakeARingOfTwoAndRemovalLeavesBothAlone) {
  ZYLSubdConfusedEdge a, b;
  a.AddReport(&b);
  EXPECT_EQ(a.GetReport(), &b);
  EXPECT_EQ(b.GetReport(), &a);
  // Joining again what is already one ring changes nothing.
  b.AddReport(&a);
  EXPECT_EQ(Ring(&a).size(), 2u);
  a.RemoveReport();
  EXPECT_EQ(a.GetReport(), nullptr);
  EXPECT_EQ(b.GetReport(), nullptr);
  EXPECT_EQ(a.IsInReportCycle(&b), ZYLSubdFalse);
  EXPECT_EQ(a.IsInReportCycle(&a), ZYLSubdTrue);
}

TEST(ConfusedEdgeReportRing, TwoRingsOfThreeMakeOneRingOfSixReachedFromEveryMember) {
  ZYLSubdConfusedEdge x[3], y[3];
  x[0].AddReport(&x[1]);
  x[2].AddReport(&x[0]);  // a lone edge taking in a ring
  y[0].AddReport(&y[1]);
  y[0].AddReport(&y[2]);
  ASSERT_EQ(Ring(&x[0]).size(), 3u);
  ASSERT_EQ(Ring(&y[1]).size(), 3u);
  x[1].AddReport(&y[2]);
  std::vector<ZYLSubdConfusedEdge*> all{&x[0], &x[1], &x[2], &y[0], &y[1], &y[2]};
  for (ZYLSubdConfusedEdge* from : all) {
    EXPECT_EQ(Ring(from).size(), 6u);
    for (ZYLSubdConfusedEdge* to : all) EXPECT_EQ(from->IsInReportCycle(to), ZYLSubdTrue);
  }
  // Members of one ring joined again: the ring is not split.
  y[0].AddReport(&x[2]);
  x[0].AddReport(&x[1]);
  EXPECT_EQ(Ring(&y[1]).size(), 6u);
  // Leaving: the others stay one ring of five.
  y[2].RemoveReport();
  EXPECT_EQ(y[2].GetReport(), nullptr);
  EXPECT_EQ(Ring(&x[0]).size(), 5u);
  EXPECT_EQ(x[0].IsInReportCycle(&y[2]), ZYLSubdFalse);
}

TEST(ConfusedEdgeReportRing, AnEdgeWithItselfIsRefused) {
  ZYLSubdConfusedEdge a, b;
  EXPECT_EQ(RaisedId([&] { a.AddReport(&a); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { a.SetReport(&a); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { a.AddReport(nullptr); }), ZYLSubdErrAbort);
  a.AddReport(&b);
  EXPECT_EQ(RaisedId([&] { b.AddReport(&b); }), ZYLSubdErrAbort);
  EXPECT_EQ(Ring(&a).size(), 2u);
}

// Pairs of confused edges over [2, 4] of two coincident lines, each on its
// own plane, limited by intersection vertices that have concrete vertices.
class ConfusedEdgeClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    twin = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    alongXy = factory.CreatePLine(xy, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
    alongTwin = factory.CreatePLine(twin, ZYLSurParam(0, 0), ZYLSurParam(10, 0));
    inner = factory.CreateSimCurve(alongXy);
    side = factory.CreateSimCurve(alongTwin);
  }
  void TearDown() override {
    for (ZYLSubdConfusedEdge* edge : made) DestroyConfusedEdge(edge, limits);
    // The limits no edge freed go after the edges.
    ZYLCXPutAside aside;
    for (ZYLSubdIntersectionVertex* limit : limits) aside.Add(limit);
    aside.Dispose();
  }
  ZYLSubdIntersectionVertex* Limit(ZYLEdgeCurve* curve, ZYLPCurve* support, double t) {
    ZYLSubdIntersectionVertex* v = ZYLSubdIntersectionVertex::CreateZero(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), support, ZYLSubdLocationNoGeometry);
    v->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
    v->BuildClass();
    limits.push_back(v);
    return v;
  }
  // A confused edge of curve over [2, 4] and its partner on other, linked.
  ZYLSubdConfusedEdge* Pair(ZYLEdgeCurve* curve, ZYLPCurve* support, ZYLEdgeCurve* other, ZYLPCurve* otherSupport) {
    auto* edge = new ZYLSubdConfusedEdge();
    made.push_back(edge);
    auto* partner = new ZYLSubdConfusedEdge();
    edge->SetFeatures(support, Limit(curve, support, 2), Limit(curve, support, 4), ZYLSubdTrue);
    partner->SetFeatures(otherSupport, Limit(other, otherSupport, 2), Limit(other, otherSupport, 4), ZYLSubdTrue);
    edge->LinkConfusedEdge(partner, ZYLSubdTrue);
    return edge;
  }
  static ZYLSubdConfusedEdge* PartnerOf(ZYLSubdConfusedEdge* edge) {
    return static_cast<ZYLSubdConfusedEdge*>(edge->GetConfusedEdge());
  }
  // The parameter mapping of the two lines: each parameter its own image.
  static ZYLMathSetOfPointsND* Mapping() {
    auto* mapping = new ZYLMathSetOfPointsND(2);
    for (double t : {0.0, 5.0, 10.0}) {
      const double couple[2] = {t, t};
      mapping->AddPoint(couple);
    }
    return mapping;
  }
  // The concrete edges of the body's container.
  int Edges() {
    std::vector<ZYLKRNObject*> objects;
    factory.GetContainer()->ListObjects(objects);
    int edges = 0;
    for (ZYLKRNObject* object : objects) edges += dynamic_cast<ZYLCXEdge*>(object) ? 1 : 0;
    return edges;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane *xy = nullptr, *twin = nullptr;
  ZYLPCurve *alongXy = nullptr, *alongTwin = nullptr;
  ZYLEdgeCurve *inner = nullptr, *side = nullptr;
  std::vector<ZYLSubdConfusedEdge*> made;
  std::vector<ZYLSubdIntersectionVertex*> limits;
};

// The class's geometry is the curve that holds the other: the common
// curve itself, or a merged curve holding it one level down (either side);
// no merged curve is built (the pair has no mapping to build one).
TEST_F(ConfusedEdgeClassTest, ClassTakesTheCurveThatHoldsTheOther) {
  ZYLEdgeCurve* merged = factory.CreateMergedCurve(inner, ZYLCrvParam(0), ZYLCrvParam(10), side, ZYLCrvParam(0),
                                                   ZYLCrvParam(10), factory.GetResolution());
  ZYLPCurve* alongThird = factory.CreatePLine(
      faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)), ZYLSurParam(0, 0),
      ZYLSurParam(10, 0));
  ZYLEdgeCurve* deeper = factory.CreateMergedCurve(merged, ZYLCrvParam(0), ZYLCrvParam(10),
                                                   factory.CreateSimCurve(alongThird), ZYLCrvParam(0),
                                                   ZYLCrvParam(10), factory.GetResolution());
  const struct {
    const char* name;
    ZYLEdgeCurve *c1, *c2;
    ZYLPCurve *s1, *s2;
    ZYLEdgeCurve* geometry;
  } rows[] = {{"one edge curve", inner, inner, alongXy, alongXy, inner},
              {"first holds second one level down", deeper, inner, alongTwin, alongXy, deeper},
              {"second holds first one level down", inner, deeper, alongXy, alongTwin, deeper}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdConfusedEdge* edge = Pair(row.c1, row.s1, row.c2, row.s2);
    const int before = Edges();
    ZYLCXEdge* cls = nullptr;
    ASSERT_EQ(RaisedId([&] { cls = edge->BuildClass(row.c1, 1, row.c2, 1, nullptr); }), 0u);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(Edges(), before + 1);
    EXPECT_EQ(cls->GetCurve(nullptr), row.geometry);
    EXPECT_EQ(edge->GetClass(), cls);
    EXPECT_EQ(PartnerOf(edge)->GetClass(), cls);
    // Both ends stand on the limits' points.
    EXPECT_EQ(edge->GetStartVertex()->ReturnPOEC(), PartnerOf(edge)->GetStartVertex()->ReturnPOEC());
    EXPECT_EQ(edge->GetEndVertex()->ReturnPOEC(), PartnerOf(edge)->GetEndVertex()->ReturnPOEC());
  }
}

// Curves that hold neither other: the merged curve is built from the
// mapping, which both edges were handed and the partner alone keeps.
TEST_F(ConfusedEdgeClassTest, MergedCurveFromTheMappingLeftWithThePartner) {
  ZYLSubdConfusedEdge* edge = Pair(inner, alongXy, side, alongTwin);
  ZYLMathSetOfPointsND* mapping = Mapping();
  edge->SetMapping(mapping);
  PartnerOf(edge)->SetMapping(mapping);
  ZYLCXEdge* cls = nullptr;
  // Built under the check switch: the points on the merged curve stand
  // where the points they replace stood, so nothing is reported.
  std::string said;
  {
    ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
    const int previous = *check->GetOnOffPointer();
    *check->GetOnOffPointer() = 1;
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    const uint32_t raised = RaisedId([&] { cls = edge->BuildClass(inner, 1, side, 1, nullptr); });
    *check->GetOnOffPointer() = previous;
    said = out.text.str();
    ASSERT_EQ(raised, 0u);
  }
  EXPECT_EQ(said.find("KO"), std::string::npos) << said;
  EXPECT_EQ(said.find("NewOris"), std::string::npos) << said;
  EXPECT_EQ(said.find("StartOnMC"), std::string::npos) << said;
  ASSERT_NE(cls, nullptr);
  ZYLEdgeCurve* merged = cls->GetCurve(nullptr);
  EXPECT_NE(merged, inner);
  EXPECT_NE(merged, side);
  EXPECT_NE(merged->GetOrientation(inner), 0);
  EXPECT_NE(merged->GetOrientation(side), 0);
  EXPECT_EQ(edge->GetMapping(), nullptr);
  EXPECT_EQ(PartnerOf(edge)->GetMapping(), mapping);
  // One point on the merged curve for both starts, one for both ends.
  ZYLPointOnEdgeCurve* start = edge->GetStartVertex()->ReturnPOEC();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetEdgeCurve(), merged);
  EXPECT_EQ(PartnerOf(edge)->GetStartVertex()->ReturnPOEC(), start);
  EXPECT_EQ(PartnerOf(edge)->GetEndVertex()->ReturnPOEC(), edge->GetEndVertex()->ReturnPOEC());
  // The sanitizers see the mapping freed once, with the partner.
}

// Refusals leave no class in the body and the pair as it was: the mapping
// still shared dies once.
TEST_F(ConfusedEdgeClassTest, RefusalsLeaveNoClassInTheBody) {
  ZYLSubdIntersectionVertex* bare[2] = {};
  const struct {
    const char* name;
    bool holding;      // a containing curve (else a merged curve)
    int oriVsClass;    // this edge's orientation against the class
    bool classless;    // the limits without concrete vertices
    uint32_t raised;
  } rows[] = {{"orientation 2, with a containing curve", true, 2, false, ZYLSubdErrInvalidBoolean},
              {"orientation 2, with a merged curve", false, 2, false, ZYLSubdErrInvalidBoolean},
              {"limits without concrete vertices", true, 1, true, ZYLSubdErrAbort}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdConfusedEdge* edge = nullptr;
    if (row.classless) {
      // Limits with no concrete vertex: their points join no macro point,
      // which is only found once the class is made.
      edge = new ZYLSubdConfusedEdge();
      made.push_back(edge);
      auto* partner = new ZYLSubdConfusedEdge();
      for (int i = 0; i < 2; ++i) {
        bare[i] = ZYLSubdIntersectionVertex::CreateZero(factory.CreatePointOnEdgeCurve(inner, ZYLCrvParam(2 + 2 * i)),
                                                        alongXy, ZYLSubdLocationNoGeometry);
        limits.push_back(bare[i]);
      }
      edge->SetFeatures(alongXy, bare[0], bare[1], ZYLSubdTrue);
      partner->SetFeatures(alongXy, Limit(inner, alongXy, 2), Limit(inner, alongXy, 4), ZYLSubdTrue);
      edge->LinkConfusedEdge(partner, ZYLSubdTrue);
    } else {
      edge = row.holding ? Pair(inner, alongXy, inner, alongXy) : Pair(inner, alongXy, side, alongTwin);
    }
    ZYLMathSetOfPointsND* mapping = Mapping();
    edge->SetMapping(mapping);
    PartnerOf(edge)->SetMapping(mapping);
    edge->SetOriVsClass(static_cast<ZYLSubdBoolean>(row.oriVsClass));
    const int before = Edges();
    EXPECT_EQ(RaisedId([&] { edge->BuildClass(inner, 1, row.holding ? inner : side, 1, nullptr); }), row.raised);
    EXPECT_EQ(Edges(), before);
    EXPECT_EQ(edge->GetClass(), nullptr);
    EXPECT_EQ(PartnerOf(edge)->GetClass(), nullptr);
    EXPECT_EQ(edge->GetMapping(), mapping);
    EXPECT_EQ(PartnerOf(edge)->GetMapping(), mapping);
  }
}

// A mapping handed to both edges of a pair that never builds its class is
// freed once, whichever edge goes first.
TEST_F(ConfusedEdgeClassTest, SharedMappingIsFreedOnce) {
  for (bool partnerFirst : {false, true}) {
    SCOPED_TRACE(partnerFirst ? "partner deleted first" : "edge destroyed first");
    auto edge = std::make_unique<ZYLSubdConfusedEdge>();
    auto partner = std::make_unique<ZYLSubdConfusedEdge>();
    edge->LinkConfusedEdge(partner.get(), ZYLSubdTrue);
    ZYLMathSetOfPointsND* mapping = Mapping();
    edge->SetMapping(mapping);
    partner->SetMapping(mapping);
    if (partnerFirst) {
      partner->Isolate();
      partner.reset();
      EXPECT_EQ(edge->GetMapping(), mapping);
    } else {
      edge->Destroy(nullptr);  // takes the partner with it
      partner.release();
    }
  }
}

TEST_F(ConfusedEdgeClassTest, LightMergeMovesTheOtherRingIntoThisClass) {
  ZYLSubdConfusedEdge* edge = Pair(inner, alongXy, inner, alongXy);
  ZYLSubdConfusedEdge* other = Pair(inner, alongXy, inner, alongXy);
  ZYLCXEdge* mine = edge->BuildClass(inner, 1, inner, 1, nullptr);
  ZYLCXEdge* its = other->BuildClass(inner, 1, inner, 1, nullptr);
  ASSERT_NE(mine, its);
  other->AddReport(PartnerOf(other));
  // Already one class: nothing changes.
  EXPECT_EQ(edge->LightMergeClasses(PartnerOf(edge), ZYLSubdTrue), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { edge->LightMergeClasses(nullptr, ZYLSubdTrue); }), ZYLSubdErrAbort);
  const int before = Edges();
  EXPECT_EQ(edge->LightMergeClasses(other, ZYLSubdFalse), ZYLSubdFalse);
  for (ZYLSubdConfusedEdge* member : {other, PartnerOf(other)}) {
    EXPECT_EQ(member->GetClass(), mine);
    EXPECT_EQ(member->GetOriVsClass(), ZYLSubdFalse);
    // Turned against this edge: its start stands on this edge's end.
    EXPECT_EQ(member->GetStartVertex()->ReturnPOEC(), edge->GetEndVertex()->ReturnPOEC());
    EXPECT_EQ(member->GetEndVertex()->ReturnPOEC(), edge->GetStartVertex()->ReturnPOEC());
  }
  // The former class, used no more, left the body.
  EXPECT_EQ(Edges(), before - 1);
  // The ring of the moved edges joins this edge's only once it is
  // multi-confused (its partner, in no ring, stays out).
  edge->MergeReportCycle();
  EXPECT_EQ(edge->GetReport(), nullptr);
  edge->SetMultiConfused(ZYLSubdTrue);
  edge->MergeReportCycle();
  EXPECT_EQ(Ring(edge).size(), 3u);
  EXPECT_EQ(edge->IsInReportCycle(PartnerOf(other)), ZYLSubdTrue);
  EXPECT_EQ(edge->IsInReportCycle(PartnerOf(edge)), ZYLSubdFalse);
  ZYLSubdConfusedEdge classless;
  EXPECT_EQ(RaisedId([&] { classless.MergeReportCycle(); }), ZYLSubdErrAbort);
}

// Rings longer than two: a light merge moves a whole ring of two into
// another class, leaving the rings apart; multi-confused, an edge gathers
// every ring of its class into one ring of four; a light merge from any
// member then moves all four, each turned, and the emptied class leaves
// the body.
TEST_F(ConfusedEdgeClassTest, RingsOfFourAreGatheredAndMovedWhole) {
  ZYLSubdConfusedEdge* edge = Pair(inner, alongXy, inner, alongXy);
  ZYLSubdConfusedEdge* other = Pair(inner, alongXy, inner, alongXy);
  ZYLSubdConfusedEdge* third = Pair(inner, alongXy, inner, alongXy);
  ZYLCXEdge* mine = edge->BuildClass(inner, 1, inner, 1, nullptr);
  ZYLCXEdge* its = other->BuildClass(inner, 1, inner, 1, nullptr);
  third->BuildClass(inner, 1, inner, 1, nullptr);
  other->AddReport(PartnerOf(other));
  third->AddReport(PartnerOf(third));
  const int before = Edges();
  ASSERT_EQ(other->LightMergeClasses(third, ZYLSubdTrue), ZYLSubdFalse);
  EXPECT_EQ(Edges(), before - 1);
  for (ZYLSubdConfusedEdge* member : {third, PartnerOf(third)}) EXPECT_EQ(member->GetClass(), its);
  EXPECT_EQ(Ring(other).size(), 2u);
  EXPECT_EQ(Ring(third).size(), 2u);

  other->SetMultiConfused(ZYLSubdTrue);
  other->MergeReportCycle();
  other->SetMultiConfused(ZYLSubdFalse);
  const std::vector<ZYLSubdConfusedEdge*> four{other, PartnerOf(other), third, PartnerOf(third)};
  ASSERT_EQ(Ring(other).size(), 4u);
  for (ZYLSubdConfusedEdge* member : four) {
    EXPECT_EQ(Ring(member).size(), 4u);
    for (ZYLSubdConfusedEdge* reached : four) EXPECT_EQ(member->IsInReportCycle(reached), ZYLSubdTrue);
  }
  // Gathered again: nothing changes.
  other->SetMultiConfused(ZYLSubdTrue);
  other->MergeReportCycle();
  other->SetMultiConfused(ZYLSubdFalse);
  EXPECT_EQ(Ring(other).size(), 4u);

  ASSERT_EQ(edge->LightMergeClasses(PartnerOf(third), ZYLSubdFalse), ZYLSubdFalse);
  for (ZYLSubdConfusedEdge* member : four) {
    EXPECT_EQ(member->GetClass(), mine);
    EXPECT_EQ(member->GetOriVsClass(), ZYLSubdFalse);
    EXPECT_EQ(member->GetStartVertex()->ReturnPOEC(), edge->GetEndVertex()->ReturnPOEC());
    EXPECT_EQ(member->GetEndVertex()->ReturnPOEC(), edge->GetStartVertex()->ReturnPOEC());
  }
  EXPECT_EQ(Edges(), before - 2);
  // The moved ring stays one ring, apart from this edge's.
  EXPECT_EQ(Ring(other).size(), 4u);
  EXPECT_EQ(edge->IsInReportCycle(other), ZYLSubdFalse);
}

TEST_F(ConfusedEdgeClassTest, MinimumDistancePointCurveIsThePartnersContainers) {
  ZYLSubdConfusedEdge* edge = Pair(inner, alongXy, inner, alongXy);
  ZYLSubdConfusedEdge alone;
  EXPECT_EQ(RaisedId([&] { alone.RetrieveMinDistPtCurve(); }), ZYLSubdErrAbort);
  EXPECT_EQ(edge->RetrieveMinDistPtCurve(), nullptr);  // no container
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  auto* cx = dynamic_cast<ZYLCXFace*>(faces.Face(plane, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}})->GetImpl());
  ZYLSubdEdge* side0 = cx->GetSubdFace()->GetFirstLoop()->GetFirstEdge();
  side0->LinkIsoDimContent(PartnerOf(edge));
  EXPECT_EQ(edge->RetrieveMinDistPtCurve(), side0->RetrieveCurve());
}

}  // namespace

// The boolean's operations on an edge curve: its duplication as a closed
// confusion structure on its own p-curve (and the refusals that make
// nothing), the propagation of the multi-confusion, the twin clean-up and
// the disconnection switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLKRNContainer.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class EdgeCurveBooleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    // A loop of one square: its first use runs from (0, 0) to (10, 0).
    loop = faces.body->CreateLoopInContainer(1);
    ZYLCXVertex* vertices[4];
    for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
    const ZYLSurParam corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, corners[i], corners[(i + 1) % 4]));
      ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % 4]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(10)));
      loop->InsertEdgeImpl(edge, 0, 1, 1);
    }
    curve = dynamic_cast<ZYLSubdEdgeCurve*>(loop->GetFirstEdge());
  }
  // Objects of the kinds Duplicate makes that are alive.
  static int64_t Live() {
    return ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree +
           ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree +
           ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  ZYLCXEdgeDomain* loop = nullptr;
  ZYLSubdEdgeCurve* curve = nullptr;
};

TEST_F(EdgeCurveBooleanTest, DuplicateRefusalChangesNothing) {
  ASSERT_NE(curve, nullptr);
  ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
  ZYLCXVertex* start = faces.body->CreateVertexInContainer();
  ZYLCXVertex* end = faces.body->CreateVertexInContainer();
  // The same edge curve without p-curve: a copy on no curve.
  ZYLSubdEdgeCurve bare(nullptr, curve->GetStartVertex()->ReturnPOEC(), curve->GetEndVertex()->ReturnPOEC());
  bare.SetOriVsClass(1);
  const struct {
    const char* name;
    ZYLSubdEdgeCurve* duplicated;
    ZYLCXEdge* edge;
    ZYLCXVertex* start;
    ZYLCXVertex* end;
  } rows[] = {
      {"no concrete edge", curve, nullptr, start, end},
      {"no start vertex", curve, edge, nullptr, end},
      {"no end vertex", curve, edge, start, nullptr},
      {"no p-curve", &bare, edge, start, end},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t live = Live();
    const int32_t contents = row.duplicated->GetIsoDimContentsCount();
    EXPECT_EQ(RaisedId([&] { row.duplicated->Duplicate(row.edge, row.start, row.end); }), ZYLSubdErrAbort);
    EXPECT_EQ(Live(), live);
    EXPECT_EQ(row.duplicated->GetIsoDimContentsCount(), contents);
    EXPECT_EQ(edge->GetNbOccurences(), 0);
    EXPECT_EQ(start->GetNbOccurences(), 0);
    EXPECT_EQ(end->GetNbOccurences(), 0);
    EXPECT_EQ(curve->GetStartVertex()->GetIsoDimContentsCount(), 0);
  }
}

TEST_F(EdgeCurveBooleanTest, DuplicateBuildsAClosedConfusionOnItsOwnPCurve) {
  ASSERT_NE(curve, nullptr);
  ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
  ZYLCXVertex* start = faces.body->CreateVertexInContainer();
  ZYLCXVertex* end = faces.body->CreateVertexInContainer();
  ZYLSubdIntersectionEdge* a = curve->Duplicate(edge, start, end);
  ASSERT_NE(a, nullptr);
  ZYLSubdIntersectionEdge* b = a->GetInter();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetInter(), a);
  EXPECT_EQ(a->GetClass(), edge);
  EXPECT_EQ(b->GetClass(), edge);
  EXPECT_EQ(a->GetOriVsClass(), curve->GetOriVsClass());
  EXPECT_EQ(a->GetSupportCurve(), curve->RetrievePCurve());
  EXPECT_EQ(a->GetSupportCurve(), b->GetSupportCurve());
  // B carries the confused edge, held by the edge curve, between the two
  // limits held by the edge curve's ends.
  auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(b->GetConfusedEdge());
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetConfusedEdge(), b);
  EXPECT_EQ(b->GetContainerDimension(), 0);
  ASSERT_EQ(curve->GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*curve->GetIsoDimContents())[0], confused);
  ZYLSubdIntersectionVertex* limits[2] = {};
  const ZYLSubdLocationOnSupport locations[2] = {ZYLSubdLocationStart, ZYLSubdLocationEnd};
  ZYLSubdBoundingVertex* ends[2] = {curve->GetStartVertex(), curve->GetEndVertex()};
  ZYLCXVertex* vertices[2] = {start, end};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i ? "end" : "start");
    ASSERT_EQ(ends[i]->GetIsoDimContentsCount(), 1);
    limits[i] = dynamic_cast<ZYLSubdIntersectionVertex*>((*ends[i]->GetIsoDimContents())[0]);
    ASSERT_NE(limits[i], nullptr);
    EXPECT_EQ(limits[i]->GetSupportPoint(), ends[i]->ReturnPOEC());
    EXPECT_EQ(limits[i]->GetLocationVsEdgeRelimitedSupport(), locations[i]);
    EXPECT_EQ(limits[i]->GetStatus(), static_cast<ZYLSubdIntersectionStatus>(-1));
    // One concrete vertex for the limit and both intersection edges' ends.
    EXPECT_EQ(vertices[i]->GetNbOccurences(), 3);
    EXPECT_EQ(limits[i]->GetClass(), vertices[i]);
    EXPECT_EQ((i ? a->GetEndVertex() : a->GetStartVertex())->GetClass(), vertices[i]);
    EXPECT_EQ((i ? b->GetEndVertex() : b->GetStartVertex())->GetClass(), vertices[i]);
  }
  // A, B and the confused edge, which joined B's class.
  EXPECT_EQ(edge->GetNbOccurences(), 3);
  EXPECT_EQ(confused->GetClass(), edge);

  confused->Isolate();
  delete confused;
  for (ZYLSubdIntersectionVertex* limit : limits) {
    limit->Isolate();
    delete limit;
  }
  for (ZYLSubdIntersectionEdge* made : {b, a}) {
    made->Isolate();
    delete made;
  }
}

// The multi-confusion reaches the confused edge, whose link back to the
// edge curve stays.
TEST_F(EdgeCurveBooleanTest, MultiConfusionReachesTheConfusedEdge) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdConfusedEdge confused;
  confused.SetConfusedEdge(curve);
  curve->SetConfusedEdge(&confused);
  curve->PropagateMultiConfused(ZYLSubdTrue);
  EXPECT_EQ(curve->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(confused.GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(confused.GetConfusedEdge(), curve);
  EXPECT_EQ(curve->GetConfusedEdge(), &confused);
  curve->SetConfusedEdge(nullptr);
  confused.SetConfusedEdge(nullptr);
}

// The twin data goes and the concrete edge is no scar any more.
TEST_F(EdgeCurveBooleanTest, CleanTwinDropsTheTwinDataAndTheScar) {
  ASSERT_NE(curve, nullptr);
  auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass());
  ASSERT_NE(edge, nullptr);
  curve->BecomeTwin();
  edge->SetIsScar(ZYLSubdTrue);
  curve->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(curve->GetTwinData(), nullptr);
  EXPECT_EQ(edge->GetIsScar(), ZYLSubdFalse);
}

// The session's switch decides the disconnection: -1 needs a list and cuts
// the modelisable and cutting edges (an edge curve cut by nothing comes back
// as its one piece), another value is refused; a twin with a twin is
// refused first. Nothing changes on a refusal.
TEST_F(EdgeCurveBooleanTest, DisconnectionFollowsTheSessionSwitch) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdArrayOccurenceP pieces(2);
  const struct {
    const char* name;
    ZYLSubdBoolean value;
    bool withList;
    uint32_t expected;
  } rows[] = {
      {"modelisable only, no list", ZYLSubdFalse, false, ZYLSubdErrAbort},
      {"modelisable only", ZYLSubdFalse, true, 0},
      {"undetermined", ZYLSubdUndetermined, true, ZYLSubdErrInvalidBoolean},
      {"unset", ZYLSubdUnset, true, ZYLSubdErrInvalidBoolean},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    run.Get().SetDisconnectOnlyModelisableOccs(row.value);
    EXPECT_EQ(RaisedId([&] { curve->DisconnectInterior(row.withList ? &pieces : nullptr); }), row.expected);
    EXPECT_EQ(pieces.GetCount(), row.expected == 0 ? 1 : 0);
    pieces.Flush();
  }
  run.Get().SetDisconnectOnlyModelisableOccs(ZYLSubdTrue);
  ZYLSubdEdgeCurve twin(ZYLSubdTrue);
  curve->BecomeTwin();
  curve->GetTwinData()->SetTwin(&twin);
  EXPECT_EQ(RaisedId([&] { curve->DisconnectInterior(&pieces); }), ZYLSubdErrAbort);
  curve->GetTwinData()->SetTwin(nullptr);
  curve->CleanTwin(ZYLSubdFalse);
  // Without cutting vertex the class is kept whole.
  EXPECT_EQ(curve->DisconnectInterior(&pieces), ZYLSubdStatusKept);
}

// Flattening refuses before any change: an intersection edge without
// class, a sense other than 1 or -1.
TEST_F(EdgeCurveBooleanTest, FlattenChecksFirst) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdIntersectionEdge classless;
  EXPECT_EQ(RaisedId([&] { curve->Flatten(&classless, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { curve->Flatten(nullptr, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(curve->GetTwinData(), nullptr);
}

// An edge of a face on the square's own surface is the intersection
// itself: one intersection edge on the edge, carrying the confused edge
// that the edge curve holds, its partner on a new concrete edge of the
// edge's edge curve between two new concrete vertices on the edge's end
// points. No crossing operator is made; the body's activation stays sound.
TEST_F(EdgeCurveBooleanTest, AnEdgeInThePlaneGivesOneIntersectionEdge) {
  ZYLSubdFace* square =
      dynamic_cast<ZYLCXFace*>(faces.Face(plane, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}})->GetImpl())->GetSubdFace();
  ZYLSubdFace* inside =
      dynamic_cast<ZYLCXFace*>(faces.Face(plane, {{1, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}}})->GetImpl())->GetSubdFace();
  ASSERT_NE(square, nullptr);
  ASSERT_NE(inside, nullptr);
  auto* side = dynamic_cast<ZYLSubdEdgeCurve*>(inside->GetFirstLoop()->GetFirstEdge());
  ASSERT_NE(side, nullptr);
  const int64_t live = ZYLCrossingInterEdgeCrvSur::cganew.nballoc - ZYLCrossingInterEdgeCrvSur::cganew.nbfree;
  ZYLSubdArrayOccurenceP results(2);
  square->IsIntersectedByEdge(side, &results);
  EXPECT_EQ(ZYLCrossingInterEdgeCrvSur::cganew.nballoc - ZYLCrossingInterEdgeCrvSur::cganew.nbfree, live);
  ASSERT_EQ(results.GetCount(), 1);
  auto* onEdge = dynamic_cast<ZYLSubdIntersectionEdge*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
  ASSERT_NE(onEdge, nullptr);
  ZYLSubdIntersectionEdge* onFace = onEdge->GetInter();
  ASSERT_NE(onFace, nullptr);
  auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(onEdge->GetConfusedEdge());
  ASSERT_NE(confused, nullptr);
  ASSERT_EQ(side->GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*side->GetIsoDimContents())[0], confused);
  // One new concrete edge on the side's edge curve, two new vertices.
  auto* made = dynamic_cast<ZYLCXEdge*>(onFace->GetClass());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, side->GetClass());
  EXPECT_EQ(made->GetGeometry(nullptr), dynamic_cast<ZYLCXEdge*>(side->GetClass())->GetGeometry(nullptr));
  ZYLSubdBoundingVertex* ends[2] = {side->GetStartVertex(), side->GetEndVertex()};
  ZYLSubdIntersectionVertex* limits[2] = {};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i ? "end" : "start");
    ZYLSubdBoundingVertex* onFaceEnd = i ? onFace->GetEndVertex() : onFace->GetStartVertex();
    auto* vertex = dynamic_cast<ZYLCXVertex*>(onFaceEnd->GetClass());
    ASSERT_NE(vertex, nullptr);
    // The point of each new vertex holds the side's end point.
    auto* macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint());
    ASSERT_NE(macro, nullptr);
    EXPECT_LE(macro->GetMathPoint().DistanceTo(ends[i]->ReturnPOEC()->GetMathPoint()), factory.GetResolution());
    ASSERT_EQ(ends[i]->GetIsoDimContentsCount(), 1);
    limits[i] = dynamic_cast<ZYLSubdIntersectionVertex*>((*ends[i]->GetIsoDimContents())[0]);
    ASSERT_NE(limits[i], nullptr);
    EXPECT_EQ(limits[i]->GetClass(), vertex);
    // The confusion's limits were redressed against the topology.
    EXPECT_EQ(limits[i]->GetTopoStatus(), ZYLSubdTopoRedressed);
  }
  ZYLCXBody::CheckActivation();
  confused->Isolate();
  delete confused;
  for (ZYLSubdIntersectionVertex* limit : limits) {
    limit->Isolate();
    delete limit;
  }
  for (ZYLSubdIntersectionEdge* edge : {onEdge, onFace}) {
    edge->Isolate();
    delete edge;
  }
}

// The relimited duplication refuses before it makes anything: another
// curve, a point off the curve, two confused points, the points in the
// wrong order, no active body.
TEST_F(EdgeCurveBooleanTest, RelimitedDuplicateRefusalChangesNothing) {
  ASSERT_NE(curve, nullptr);
  ZYLCurve* own = curve->GetSupportCurve();
  ZYLSimCurve* simple = dynamic_cast<ZYLSimCurve*>(own);
  ASSERT_NE(simple, nullptr);
  ZYLPointOnEdgeCurve* at2 = factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* at7 = factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(7));
  ZYLPointOnEdgeCurve* nearly2 = factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(2 + factory.GetResolution() / 4));
  ZYLSimCurve* elsewhere = factory.CreateSimCurve(factory.CreatePLine(plane, ZYLSurParam(0, 5), ZYLSurParam(10, 5)));
  ZYLPointOnEdgeCurve* off = factory.CreatePointOnEdgeCurve(elsewhere, ZYLCrvParam(3));
  const struct {
    const char* name;
    ZYLPointOnEdgeCurve *from, *to;
    ZYLCurve* on;
  } rows[] = {
      {"another curve", at2, at7, elsewhere},
      {"a point off the curve", at2, off, own},
      {"confused points", at2, nearly2, own},
      {"reversed points", at7, at2, own},
      {"no first point", nullptr, at7, own},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t live = Live();
    EXPECT_EQ(RaisedId([&] { curve->RelimitedDuplicate(row.from, row.to, row.on); }), ZYLSubdErrAbort);
    EXPECT_EQ(Live(), live);
    EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
  }
  run.Get().SetActiveBody(nullptr);
  const int64_t live = Live();
  EXPECT_EQ(RaisedId([&] { curve->RelimitedDuplicate(at2, at7, own); }), ZYLSubdErrAbort);
  EXPECT_EQ(Live(), live);
  run.Get().SetActiveBody(faces.body);
}

// A relimited duplicate refused halfway leaves nothing: on an edge
// bounded at 1 and 9 of its p-line (0 to 10), the part from 2 to 9.5 runs
// out of the edge, which its second limit finds only once the concrete
// cells, the intersection edges and the first limit are made and linked.
// All of them go: the body, the pools and the edge are as before.
TEST_F(EdgeCurveBooleanTest, RelimitedDuplicateRefusedHalfwayLeavesNothing) {
  ZYLPCurve* line = factory.CreatePLine(plane, ZYLSurParam(0, -5), ZYLSurParam(10, -5));
  ZYLSimCurve* simple = factory.CreateSimCurve(line);
  ZYLCXEdge* cell = faces.body->CreateEdgeInContainer();
  cell->SetCurve(simple, 1);
  ZYLSubdEdgeCurve edge(line, factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(1)),
                        factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(9)));
  cell->LinkOccurence(&edge);
  edge.SetOriVsClass(1);
  ZYLPointOnEdgeCurve* from = factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* beyond = factory.CreatePointOnEdgeCurve(simple, ZYLCrvParam(9.5));
  ZYLKRNContainer* container = faces.body->GetContainer();
  const size_t objects = container->GetObjectCount();
  const auto held = [&] {
    return std::vector<int32_t>{cell->GetNbOccurences(), edge.GetIsoDimContentsCount(),
                                edge.GetLowerDimContentsCount(), edge.GetStart()->GetIsoDimContentsCount(),
                                edge.GetEnd()->GetIsoDimContentsCount()};
  };
  const std::vector<int32_t> before = held();
  const auto pools = PoolLiveCounts();
  EXPECT_EQ(RaisedId([&] { edge.RelimitedDuplicate(from, beyond, line); }), ZYLSubdErrAbort);
  EXPECT_EQ(held(), before);
  // Only the new vertices' macro points stay in the factory.
  EXPECT_LE(container->GetObjectCount(), objects + 2);
  EXPECT_EQ(PoolsChangedSince(pools, {"ZYLSubdArrayOccurenceP"}), "");
  ZYLCXBody::CheckActivation();
}

// Separation by a face needs a face, and the edge's concrete cells, before
// the duplicate is made.
TEST_F(EdgeCurveBooleanTest, SeparationByAFaceChecksFirst) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdArrayOccurenceP pieces(2);
  const int64_t live = Live();
  EXPECT_EQ(RaisedId([&] { curve->IsSeparatedByFaceSurface(curve, &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { curve->IsSeparatedByFaceSurface(nullptr, &pieces); }), ZYLSubdErrAbort);
  ZYLSubdEdgeCurve classless(curve->GetSupportCurve(), curve->GetStartVertex()->ReturnPOEC(),
                             curve->GetEndVertex()->ReturnPOEC());
  ZYLSubdFace* square =
      dynamic_cast<ZYLCXFace*>(faces.Face(plane, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}})->GetImpl())->GetSubdFace();
  EXPECT_EQ(RaisedId([&] { classless.IsSeparatedByFaceSurface(square, &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(Live(), live);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
}

// Separated by a face it does not meet, the edge curve is kept whole: the
// duplicate the face was relimited by goes with its limits, so nothing is
// left on the edge curve's ends to cut them at. A piece confused with an
// intersection edge is then flattened onto it: it becomes a twin, and the
// intersection edge goes. Ends that are twins are put on the disconnector;
// plain ends have no position of their own and keep reading the loop's.
TEST_F(EdgeCurveBooleanTest, SeparationByAFaceFlattensAConfusedPieceOntoItsCuttingEdge) {
  ASSERT_NE(curve, nullptr);
  ZYLSubdFace* far =
      dynamic_cast<ZYLCXFace*>(faces.Face(plane, {{1, {{30, 30}, {40, 30}, {40, 40}, {30, 40}}}})->GetImpl())->GetSubdFace();
  ASSERT_NE(far, nullptr);
  ZYLSubdBoundingVertex* const ends[] = {curve->GetStartVertex(), curve->GetEndVertex()};
  const struct {
    const char* name;
    bool twinEnds;
  } rows[] = {{"plain ends", false}, {"twin ends", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.twinEnds)
      for (ZYLSubdBoundingVertex* end : ends) end->BecomeTwin();
    ZYLSubdPosition before[2];
    for (int i = 0; i < 2; ++i) before[i] = ends[i]->RetrievePositionVs2DDisconnector();
    const int64_t live = Live();
    auto cutting = std::make_unique<ZYLSubdIntersectionEdge>(
        curve->RetrievePCurve(), curve->GetStartVertex()->ReturnPOEC(), curve->GetEndVertex()->ReturnPOEC());
    faces.body->CreateEdgeInContainer()->LinkOccurence(cutting.get());
    cutting->SetOriVsClass(curve->GetOriVsClass());
    cutting->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    curve->SetConfusedEdge(cutting.get());
    cutting->SetConfusedEdge(curve);
    ZYLSubdArrayOccurenceP pieces(2);
    ZYLSubdStatus status = ZYLSubdStatusReplaced;
    ASSERT_EQ(RaisedId([&] { status = curve->IsSeparatedByFaceSurface(far, &pieces); }), 0u);
    cutting.release();  // deleted by the separation
    EXPECT_EQ(status, ZYLSubdStatusKept);
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(static_cast<const ZYLSubdArrayOccurenceP&>(pieces)[0], curve);
    EXPECT_NE(curve->GetTwinData(), nullptr);
    EXPECT_EQ(curve->GetConfusedEdge(), nullptr);
    for (int i = 0; i < 2; ++i) {
      // Not cut: the same ends, holding nothing.
      EXPECT_EQ(ends[i], i == 0 ? curve->GetStartVertex() : curve->GetEndVertex());
      EXPECT_EQ(ends[i]->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(ends[i]->GetTwinData() != nullptr, row.twinEnds);
      EXPECT_EQ(ends[i]->RetrievePositionVs2DDisconnector(), row.twinEnds ? ZYLSubdPosBoundary : before[i]);
    }
    // The duplicate the face was relimited by is gone, its limits with it,
    // and so is the cutting edge.
    EXPECT_EQ(Live(), live);
    EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
    curve->CleanTwin(ZYLSubdFalse);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathError.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The triangle with e0 on a p-line of the plane z = 0 from (0, 0) to
// (1, 0), its use in the face on that p-line, and a free edge curve of e0
// made on demand (FreeCurve: from start to end, ends on the vertices given).
class EdgeLifeTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    curve = factory.CreateSimCurve(pline);
    atStart = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    atEnd = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
    middle = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5));
    edges[0]->SetCurve(curve, 1);
    edges[0]->SetGeometryOnFace(face, 2, pline, nullptr, nullptr);
    edges[0]->SetVerticesPointsOnEdgeCurve(atStart, atEnd);
  }
  std::unique_ptr<ZYLSubdEdgeCurve> FreeCurve(ZYLCXEdge* edge, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                                              ZYLCXVertex* first, ZYLCXVertex* last, short oriVsClass = 1) {
    auto made = std::make_unique<ZYLSubdEdgeCurve>(curve, start, end);
    made->SetIsModifiable(ZYLSubdTrue);
    made->SetOriVsClass(oriVsClass);
    made->SetClass(edge);
    if (first) made->GetStartVertex()->SetClass(first);
    if (last) made->GetEndVertex()->SetClass(last);
    return made;
  }

  ZYLPlane* plane = nullptr;
  ZYLPCurve* pline = nullptr;
  ZYLSimCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* atStart = nullptr;
  ZYLPointOnEdgeCurve* atEnd = nullptr;
  ZYLPointOnEdgeCurve* middle = nullptr;
};

// The vertex's point on an edge, read and set through any cell.
TEST_F(EdgeLifeTest, VertexGeometryThroughAnyCell) {
  ZYLCXVertex* start = vertices[0];
  short orientation = 7;
  EXPECT_EQ(start->GetGeometryOnCell(edges[0], 1, &orientation), atStart);
  EXPECT_EQ(orientation, 7);  // not written
  start->SetGeometryOnCell(edges[0], 1, middle);
  EXPECT_EQ(start->GetGeometryOnEdge(edges[0], 1), middle);
  EXPECT_EQ(edges[0]->GetStartPointOnEdgeCurve(), middle);
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } rows[] = {
      {"get on a face", ZYLTopErrWrongCellKind, [&] { start->GetGeometryOnCell(face, 1, nullptr); }},
      {"set on a face", ZYLTopErrWrongCellKind, [&] { start->SetGeometryOnCell(face, 1, atStart); }},
      {"set a surface", ZYLTopErrInvalid, [&] { start->SetGeometryOnCell(edges[0], 1, plane); }},
      {"get on an edge it does not bound", ZYLTopErrInvalid, [&] { start->GetGeometryOnCell(edges[1], 1, nullptr); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  EXPECT_EQ(edges[0]->GetStartPointOnEdgeCurve(), middle);
  EXPECT_THROW(start->GetGeometryOnCell(nullptr, 1, nullptr), ZYLMathError);
  EXPECT_THROW(start->SetGeometryOnCell(nullptr, 1, atStart), ZYLMathError);
  EXPECT_THROW(start->SetGeometryOnCell(edges[0], 1, nullptr), ZYLMathError);
}

TEST_F(EdgeLifeTest, VertexGeometryOnItsEdgeAndFace) {
  ZYLEdgeCurve* on = nullptr;
  ZYLCrvParam param;
  vertices[1]->GetParamOnEdgeCurve(edges[0], on, param, 2);
  EXPECT_EQ(on, curve);
  EXPECT_DOUBLE_EQ(param.GetParam(), 1.0);
  EXPECT_EQ(RaisedId([&] { vertices[2]->GetParamOnEdgeCurve(edges[0], on, param, 2); }), ZYLTopErrInvalid);
  EXPECT_EQ(on, nullptr);  // cleared before the refusal
  EXPECT_EQ(RaisedId([&] { vertices[1]->GetParamOnEdgeCurve(edges[1], on, param, 2); }), ZYLTopErrInvalid);

  ZYLPCurve* pcurve = nullptr;
  vertices[1]->GetGeometryOnEdgeAndFace(edges[0], face, pcurve, param);
  EXPECT_EQ(pcurve, pline);
  EXPECT_DOUBLE_EQ(param.GetParam(), 1.0);
  // Not at an end of the use, or no use in that face: nothing.
  vertices[2]->GetGeometryOnEdgeAndFace(edges[0], face, pcurve, param);
  EXPECT_EQ(pcurve, nullptr);
  vertices[0]->GetGeometryOnEdgeAndFace(edges[0], body->CreateFaceInContainer(), pcurve, param);
  EXPECT_EQ(pcurve, nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeLifeTest, VerticesOfAnEdge) {
  ZYLCXVertex* start = nullptr;
  ZYLCXVertex* end = nullptr;
  edges[2]->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, vertices[2]);
  EXPECT_EQ(end, vertices[0]);
  ZYLVertex* first = nullptr;
  edges[2]->GetVertices(&first, nullptr);
  EXPECT_EQ(first, vertices[2]->GetCellInterface());
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  bare->GetVertices(&first, nullptr);
  EXPECT_EQ(first, nullptr);
}

// The vertex in volume that holds a vertex, and the edges a vertex reaches
// through its subdivision vertices only.
TEST_F(EdgeLifeTest, WhatAVertexBounds) {
  ZYLCXVertex* alone = body->CreateVertexInContainer();
  EXPECT_EQ(alone->GetVertexInVolume(body), nullptr);
  ZYLCXVertexInVolume* holder = body->CreateVertexInVolumeInContainer();
  holder->AddCellImpl(alone, 1);
  EXPECT_EQ(alone->GetVertexInVolume(body), holder);
  std::vector<ZYLCXEdge*> edgesOf;
  alone->GetBoundedCells(edgesOf);
  EXPECT_TRUE(edgesOf.empty());
  EXPECT_EQ(RaisedId([&] { alone->GetVertexInVolume(nullptr); }), ZYLTopErrMissingObject);

  // An edge curve of another edge ends at v2: that edge is bounded too.
  ZYLCXEdge* other = body->CreateEdgeInContainer();
  other->Set(body);
  auto piece = FreeCurve(other, atStart, middle, vertices[2], nullptr);
  vertices[2]->GetBoundedCells(edgesOf);
  EXPECT_EQ(edgesOf, (std::vector<ZYLCXEdge*>{edges[2], edges[1], other}));
  ZYLCXBody::CheckActivation();
}

// Containers of the subdivision edges: three pieces of e0 lie in the
// face's subdivision face.
TEST_F(EdgeLifeTest, ContainersOfTheSubdivisionEdges) {
  ZYLSubdFaceSurface* inFace = face->GetSubdFace();
  auto first = FreeCurve(edges[0], atStart, middle, nullptr, nullptr);
  auto second = FreeCurve(edges[0], middle, atEnd, nullptr, nullptr);
  int count = -1;
  EXPECT_EQ(edges[0]->RetrieveContainer(face, &count), nullptr);
  EXPECT_EQ(count, 0);
  inFace->LinkLowerDimContent(first.get());
  EXPECT_EQ(edges[0]->RetrieveContainer(face, &count), inFace);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges[0]->RetrieveContainer(nullptr, nullptr), inFace);
  EXPECT_EQ(edges[0]->RetrieveContainer(body->CreateFaceInContainer(), &count), nullptr);
  inFace->LinkLowerDimContent(second.get());
  EXPECT_EQ(edges[0]->RetrieveContainer(face, &count), inFace);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(RaisedId([&] { edges[0]->RetrieveContainer(face, nullptr); }), ZYLSubdErrAbort);
  auto third = FreeCurve(edges[0], middle, atEnd, nullptr, nullptr);
  inFace->LinkLowerDimContent(third.get());
  EXPECT_EQ(edges[0]->RetrieveContainer(face, &count), nullptr);
  EXPECT_EQ(count, 2);

  ZYLSubdArrayOccurenceP all;
  edges[0]->RetrieveContainers(all, 0);
  ASSERT_EQ(all.GetCount(), 1);  // the face, once (it is the container too)
  EXPECT_EQ(all[0], inFace);
  // A piece inside a piece that lies in no face.
  auto outer = FreeCurve(edges[1], atStart, atEnd, nullptr, nullptr);
  auto inner = FreeCurve(edges[1], atStart, middle, nullptr, nullptr);
  outer->LinkIsoDimContent(inner.get());
  EXPECT_EQ(RaisedId([&] { edges[1]->RetrieveContainer(nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLSubdArrayOccurenceP faceless;
  edges[1]->RetrieveContainers(faceless, 1);
  ASSERT_EQ(faceless.GetCount(), 1);
  EXPECT_EQ(faceless[0], outer.get());
  ZYLCXBody::CheckActivation();
}

// The edge takes its vertices and points from a subdivision edge, along
// it or crosswise.
TEST_F(EdgeLifeTest, VerticesTakenFromASubdivisionEdge) {
  const struct {
    const char* name;
    short oriVsClass;
    ZYLCXVertex* start;
    ZYLCXVertex* end;
    ZYLPointOnEdgeCurve* startPoint;
    ZYLPointOnEdgeCurve* endPoint;
    uint32_t error;
  } rows[] = {
      {"along", 1, vertices[0], vertices[2], atStart, middle, 0},
      {"crosswise", -1, vertices[2], vertices[0], middle, atStart, 0},
      {"unknown orientation", 2, vertices[0], vertices[1], atStart, atEnd, ZYLSubdErrOccurenceNotInClass},
  };
  for (const auto& row : rows) {
    edges[0]->SetStartVertex(vertices[0]);
    edges[0]->SetEndVertex(vertices[1]);
    edges[0]->SetVerticesPointsOnEdgeCurve(atStart, atEnd);
    auto piece = FreeCurve(edges[0], atStart, middle, vertices[0], vertices[2], row.oriVsClass);
    EXPECT_EQ(RaisedId([&] { edges[0]->UpdateRefToVertices(piece.get()); }), row.error) << row.name;
    EXPECT_EQ(edges[0]->GetStartVertex(), row.start) << row.name;
    EXPECT_EQ(edges[0]->GetEndVertex(), row.end) << row.name;
    EXPECT_EQ(edges[0]->GetStartPointOnEdgeCurve(), row.startPoint) << row.name;
    EXPECT_EQ(edges[0]->GetEndPointOnEdgeCurve(), row.endPoint) << row.name;
    ZYLCXBody::CheckActivation();
  }
  EXPECT_EQ(RaisedId([&] { edges[0]->UpdateRefToVertices(nullptr); }), ZYLTopErrMissingObject);
}

TEST_F(EdgeLifeTest, TouchedFromTheSubdivision) {
  ZYLSubdBoundingEdge* use = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(use, nullptr);
  edges[0]->SetTouched(1);
  EXPECT_EQ(edges[0]->CalculateTouched(), ZYLSubdFalse);
  EXPECT_EQ(edges[0]->IsTouched(), 0);
  EXPECT_EQ(vertices[0]->CalculateTouched(), ZYLSubdFalse);
  // A cutting vertex inside the use touches the edge; a vertex inside the
  // use's start touches that vertex.
  ZYLSubdBoundingVertex cut(middle);
  use->LinkLowerDimContent(&cut);
  EXPECT_EQ(edges[0]->CalculateTouched(), ZYLSubdTrue);
  EXPECT_EQ(edges[0]->IsTouched(), 1);
  ZYLSubdBoundingVertex inside(atStart);
  use->GetStartVertex()->LinkIsoDimContent(&inside);
  EXPECT_EQ(vertices[0]->CalculateTouched(), ZYLSubdTrue);
  EXPECT_EQ(vertices[0]->IsTouched(), 1);
  use->GetStartVertex()->UnlinkIsoDimContent(&inside);
  use->UnlinkLowerDimContent(&cut);
}

TEST_F(EdgeLifeTest, MergingEdges) {
  ZYLCXEdge* twin = body->CreateEdgeInContainer();
  auto stuck = FreeCurve(twin, atStart, atEnd, nullptr, nullptr);
  stuck->SetIsModifiable(ZYLSubdFalse);
  auto moving = FreeCurve(twin, atStart, middle, nullptr, nullptr);
  const struct {
    const char* name;
    ZYLCXCell* other;
    uint32_t error;
  } refusals[] = {
      {"a vertex", vertices[0], ZYLTopErrInvalid},
      {"itself", edges[0], ZYLSubdErrAbort},
      {"a piece that cannot move", twin, ZYLSubdErrAbort},
  };
  for (const auto& row : refusals) {
    EXPECT_EQ(RaisedId([&] { edges[0]->Merge(row.other); }), row.error) << row.name;
    EXPECT_EQ(moving->GetClass(), twin) << row.name;  // nothing moved
    ZYLCXBody::CheckActivation();
  }
  // An unfrozen edge hands its pieces over and leaves its container.
  ZYLCXEdge* spare = body->CreateEdgeInContainer();
  auto piece = FreeCurve(spare, atStart, middle, nullptr, nullptr);
  edges[1]->Merge(spare);
  EXPECT_EQ(piece->GetClass(), edges[1]);
  EXPECT_EQ(edges[1]->GetSubdEdgesCount(), 2);
  // A frozen edge keeps its free pieces and stays in its container (the
  // journal may hold it); its use in a loop moves with the loop's link.
  stuck.reset();
  ZYLCXLoop* other = body->CreateLoopInContainer(1);
  ZYLSubdEdgeCurve* inLoop = other->InsertEdgeImpl(twin, 0, 1, 1);
  twin->PermanentFrozen();
  EXPECT_EQ(moving->IsModifiable(), ZYLSubdFalse);
  EXPECT_EQ(inLoop->IsModifiable(), ZYLSubdTrue);
  ZYLSubdParametersScope run;
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  run.Get().SetEdgeJournalling(ZYLSubdTrue);
  edges[0]->Merge(twin);
  EXPECT_EQ(inLoop->GetClass(), edges[0]);
  EXPECT_EQ(moving->GetClass(), twin);
  EXPECT_EQ(edges[0]->GetTopologyUsage(), 2u);
  EXPECT_EQ(twin->GetTopologyUsage(), 0u);
  EXPECT_EQ(other->GetCellImpl(1), edges[0]);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLCXBody::CheckActivation();
  other->Clear();
}

// A frozen, touched edge hands its uses to a copy of its own: the loop
// then uses the copy, which takes the vertices and points.
TEST_F(EdgeLifeTest, FrozenTouchedEdgeIsDuplicated) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(body);
  ZYLCXEdge* frozen = edges[0];
  frozen->DuplicateIfNecessary();  // not frozen: nothing
  EXPECT_EQ(loop->GetCellImpl(1, nullptr), frozen);
  frozen->PermanentFrozen();
  frozen->DuplicateIfNecessary();  // frozen, untouched, no piece cut: copied
  auto* copy = dynamic_cast<ZYLCXEdge*>(loop->GetCellImpl(1, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(frozen->GetSubdEdge(face, 2), nullptr);
  EXPECT_NE(copy, frozen);
  EXPECT_EQ(copy->GetStartVertex(), vertices[0]);
  EXPECT_EQ(copy->GetEndVertex(), vertices[1]);
  EXPECT_EQ(copy->GetStartPointOnEdgeCurve(), atStart);
  EXPECT_EQ(copy->GetCurve(nullptr), curve);
  EXPECT_EQ(frozen->GetSubdEdgesCount(), 0);
  EXPECT_EQ(copy->GetTopologyUsage(), 1u);
  ZYLCXBody::CheckActivation();
}

// A wire takes the free use an edge made for its p-curve into its ring,
// p-curve and points with it; the tangents at its ends point along the
// wire, here against the edge's curve.
TEST_F(EdgeLifeTest, WireTakesTheFreeUseOfAnEdge) {
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  edge->SetStartVertex(vertices[1]);
  edge->SetEndVertex(vertices[0]);
  edge->SetCurve(curve, -1);
  edge->SetGeometryOnSupport(pline, -1, atEnd, atStart);
  ZYLSubdEdgeCurve* free = edge->GetFreeUse();
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(wire->InsertEdgeImpl(edge, 0, 1, 1), free);
  EXPECT_EQ(edge->GetFreeUse(), nullptr);
  EXPECT_EQ(edge->RetrieveNotFederatedEdge(), nullptr);
  EXPECT_EQ(free->GetSupportCurve(), pline);
  EXPECT_EQ(free->RetrieveEdgeDomain(), wire);
  ZYLCXVertex* start = nullptr;
  ZYLCXVertex* end = nullptr;
  ZYLMathVector startTangent, endTangent;
  wire->GetExtremities(&start, &end, &startTangent, &endTangent);
  EXPECT_EQ(start, vertices[1]);
  EXPECT_EQ(end, vertices[0]);
  EXPECT_DOUBLE_EQ(startTangent.GetX(), -1.0);
  EXPECT_DOUBLE_EQ(endTangent.GetX(), -1.0);
  // A wire lies full, in space or nowhere known yet.
  EXPECT_EQ(RaisedId([&] { wire->Set(body, 1); }), ZYLTopErrImpossible);
  EXPECT_EQ(RaisedId([&] { wire->Set(body, 2); }), 0u);
  ZYLCXBody::CheckActivation();
  wire->Clear();  // the use holds points of the container: gone before it
}

// Clearing a loop takes its uses away from its edges and the loop off its
// body; an empty loop leaves the body as well.
TEST_F(EdgeLifeTest, ClearingEdgeDomains) {
  ZYLCXLoop* empty = body->CreateLoopInContainer(1);
  empty->Set(body, 1);
  ASSERT_EQ(empty->GetActiveBody(), body);
  empty->Clear();
  EXPECT_EQ(empty->GetActiveBody(), nullptr);
  ZYLCXLoop* ring = body->CreateLoopInContainer(1);
  ring->InsertEdgeImpl(edges[1], 0, 1, 1);
  ring->InsertEdgeImpl(edges[2], 0, 1, 1);
  EXPECT_EQ(edges[1]->GetTopologyUsage(), 2u);
  ring->Clear();
  EXPECT_EQ(ring->GetFirstEdge(), nullptr);
  EXPECT_EQ(edges[1]->GetTopologyUsage(), 1u);
  EXPECT_EQ(edges[1]->GetSubdEdgesCount(), 1);
  ZYLCXBody::CheckActivation();
}

// Clearing a vertex or an edge gives its supports back and unbinds it.
TEST_F(EdgeLifeTest, ClearingVerticesAndEdges) {
  ZYLCXEdge* spare = body->CreateEdgeInContainer();
  spare->SetStartVertex(vertices[0]);
  spare->SetEndVertex(vertices[2]);
  spare->SetCurve(curve, 1);
  spare->SetVerticesPointsOnEdgeCurve(atStart, middle);
  const uint32_t curveUses = curve->GetUseCount();
  const uint32_t middleUses = middle->GetUseCount();
  std::vector<ZYLCXEdge*> bounded;
  vertices[2]->GetBoundedCells(bounded);
  ASSERT_EQ(bounded.size(), 3u);
  spare->Clear();
  EXPECT_EQ(spare->GetStartVertex(), nullptr);
  EXPECT_EQ(spare->GetCurve(nullptr), nullptr);
  EXPECT_EQ(curve->GetUseCount(), curveUses - 1);
  EXPECT_EQ(middle->GetUseCount(), middleUses - 1);
  vertices[2]->GetBoundedCells(bounded);
  EXPECT_EQ(bounded.size(), 2u);
  EXPECT_EQ(spare->GetActiveBody(), nullptr);
  ZYLCXVertex* lone = body->CreateVertexInContainer();
  ZYLCartesianPoint* point = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 1));
  lone->SetPoint(point);
  const uint32_t pointUses = point->GetUseCount();
  lone->Clear();
  EXPECT_EQ(lone->GetPoint(), nullptr);
  EXPECT_EQ(point->GetUseCount(), pointUses - 1);
  EXPECT_EQ(lone->GetActiveBody(), nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeLifeTest, FlagWordOfAnEdge) {
  ZYLCXEdge* fresh = body->CreateEdgeInContainer();
  EXPECT_EQ(fresh->GetGeometryOrientation(), 1);
  EXPECT_EQ(fresh->GetOriVsGraphObject(), ZYLSubdUnset);
  EXPECT_EQ(fresh->GetReportDone(), ZYLSubdFalse);
  EXPECT_EQ(fresh->GetIsScar(), ZYLSubdFalse);
  EXPECT_EQ(fresh->GetTopologyUsage(), 0u);
  EXPECT_EQ(fresh->GetEdgeCurveList(), nullptr);
  const struct {
    int written;
    ZYLSubdBoolean read;
  } codes[] = {{0, ZYLSubdUndetermined}, {1, ZYLSubdTrue}, {-1, ZYLSubdFalse}, {2, ZYLSubdUnset}, {7, ZYLSubdUnset}};
  for (const auto& code : codes) {
    fresh->SetIsScar(static_cast<ZYLSubdBoolean>(code.written));
    EXPECT_EQ(fresh->GetIsScar(), code.read) << code.written;
    EXPECT_EQ(fresh->GetReportDone(), ZYLSubdFalse) << code.written;  // its neighbours keep theirs
  }
  // The usage counter turns round within its twelve bits.
  fresh->RemoveTopologyUsage();
  EXPECT_EQ(fresh->GetTopologyUsage(), 4095u);
  EXPECT_EQ(fresh->GetIsScar(), ZYLSubdUnset);
  fresh->AddTopologyUsage();
  EXPECT_EQ(fresh->GetTopologyUsage(), 0u);
  EXPECT_EQ(fresh->GetOriVsGraphObject(), ZYLSubdUnset);
}

// Wires through a vertex: one wire twice only when it closes there.
TEST_F(EdgeLifeTest, SubdivisionVerticesOfAVertexInAFace) {
  ZYLSubdArrayOccurenceP inFace;
  vertices[1]->GetSubdVertices(face, inFace);
  ASSERT_EQ(inFace.GetCount(), 2);  // the end of e0's use and the start of e1's
  EXPECT_EQ(inFace[0], edges[0]->GetSubdEdge(face, 2)->GetEndVertex());
  EXPECT_EQ(inFace[1], edges[1]->GetSubdEdge(face, 2)->GetStartVertex());
  ZYLSubdArrayOccurenceP elsewhere;
  vertices[1]->GetSubdVertices(body->CreateFaceInContainer(), elsewhere);
  EXPECT_EQ(elsewhere.GetCount(), 0);
}

TEST_F(EdgeLifeTest, WiresCutAtAVertex) {
  ZYLCXWire* first = body->CreateWireInContainer();
  ZYLCXWire* second = body->CreateWireInContainer();
  ZYLCXWire* third = body->CreateWireInContainer();
  EXPECT_EQ(vertices[1]->CheckWireDecomposition(), 1);  // in loops only
  first->InsertEdgeImpl(edges[0], 0, 1, 1);
  EXPECT_EQ(vertices[1]->CheckWireDecomposition(), 1);
  second->InsertEdgeImpl(edges[1], 0, 1, 1);
  EXPECT_EQ(vertices[1]->CheckWireDecomposition(), 0);  // two wires end there
  ZYLCXEdge* spoke = body->CreateEdgeInContainer();
  spoke->SetStartVertex(vertices[1]);
  spoke->SetEndVertex(vertices[2]);
  third->InsertEdgeImpl(spoke, 0, 1, 1);
  EXPECT_EQ(vertices[1]->CheckWireDecomposition(), 1);  // three
  // A closed wire comes twice at its closing vertex.
  ZYLCXWire* ring = body->CreateWireInContainer();
  for (ZYLCXEdge* edge : edges) ring->InsertEdgeImpl(edge, 0, 1, 1);
  ASSERT_TRUE(ring->IsClosed());
  EXPECT_EQ(vertices[0]->CheckWireDecomposition(), 1);
  for (ZYLCXWire* wire : {first, second, third, ring}) wire->Clear();
  ZYLCXBody::CheckActivation();
}

// A vertex has its twin to clean again when it gains a subdivision
// vertex, not when one it holds is linked again.
TEST_F(EdgeLifeTest, NewSubdivisionVertexMarksTheTwinUncleaned) {
  ZYLSubdBoundingVertex* end = edges[0]->GetSubdEdge(face, 2)->GetStartVertex();
  vertices[0]->SetCleanedTwin(ZYLSubdTrue);
  vertices[0]->LinkOccurence(end);  // held already
  EXPECT_EQ(vertices[0]->GetCleanedTwin(), ZYLSubdTrue);
  ZYLSubdBoundingVertex added(atStart);
  added.SetClass(vertices[0]);
  EXPECT_EQ(vertices[0]->GetCleanedTwin(), ZYLSubdFalse);
}

}  // namespace

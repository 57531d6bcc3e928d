#include <gtest/gtest.h>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"
#include "ZYLCX_POEC.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

class VertexGeometryTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)));
    atStart = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    atEnd = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
    edges[0]->SetCurve(curve, 1);
    edges[0]->SetVerticesPointsOnEdgeCurve(atStart, atEnd);
  }
  ZYLSimCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* atStart = nullptr;
  ZYLPointOnEdgeCurve* atEnd = nullptr;
};

TEST_F(VertexGeometryTest, PointsAndGeometry) {
  ZYLCXVertex* v = vertices[0];
  ZYLCartesianPoint* point = factory.CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
  const uint32_t uses = point->GetUseCount();
  v->SetGeometry(point, 1);
  EXPECT_EQ(point->GetUseCount(), uses + 1);
  v->SetPoint(point);  // the same point: no second reference
  EXPECT_EQ(point->GetUseCount(), uses + 1);
  short orientation = 0;
  EXPECT_EQ(v->GetGeometry(&orientation), point);
  EXPECT_EQ(orientation, 1);
  ZYLMathPoint center;
  v->EstimateCenter(center);
  EXPECT_EQ(center.GetZ(), 3.0);
  EXPECT_EQ(RaisedId([&] { v->SetGeometry(curve, 1); }), ZYLTopErrWrongCell);
  EXPECT_EQ(v->GetPoint(), point);
  v->SetPoint(nullptr);
  EXPECT_EQ(point->GetUseCount(), uses);
}

TEST_F(VertexGeometryTest, PointOnAnEdgeBySide) {
  const struct {
    const char* name;
    ZYLCXVertex* vertex;
    short side;
    ZYLPointOnEdgeCurve* point;
    uint32_t error;
  } rows[] = {
      {"start, side 1", vertices[0], 1, atStart, 0},
      {"start, side 2", vertices[0], 2, atStart, 0},
      {"end, side 2", vertices[1], 2, atEnd, 0},
      {"end asked as start", vertices[1], 1, nullptr, ZYLTopErrInvalid},
      {"not on the edge", vertices[2], 2, nullptr, ZYLTopErrInvalid},
  };
  for (const auto& row : rows) {
    ZYLPointOnEdgeCurve* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = row.vertex->GetGeometryOnEdge(edges[0], row.side); }), row.error) << row.name;
    EXPECT_EQ(got, row.point) << row.name;
  }
  // A closed edge: side 2 is ambiguous.
  ZYLCXEdge* closed = body->CreateEdgeInContainer();
  closed->SetStartVertex(vertices[2]);
  closed->SetEndVertex(vertices[2]);
  EXPECT_EQ(RaisedId([&] { vertices[2]->GetGeometryOnEdge(closed, 2); }), ZYLTopErrNonManifold);
  EXPECT_EQ(vertices[2]->GetSide(closed), 1);
  EXPECT_EQ(vertices[1]->GetSide(edges[0]), -1);
  EXPECT_EQ(vertices[1]->GetSide(face), 0);
  // Setting through the vertex reaches the edge.
  ZYLPointOnEdgeCurve* moved = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5));
  vertices[1]->SetGeometryOnEdge(edges[0], -1, moved);
  EXPECT_EQ(edges[0]->GetEndPointOnEdgeCurve(), moved);
  EXPECT_EQ(RaisedId([&] { vertices[1]->SetGeometryOnEdge(edges[0], 1, moved); }), ZYLTopErrInvalid);
}

TEST_F(VertexGeometryTest, MergeMovesEdgeEndsAndPoints) {
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  vertices[1]->SetPoint(macro);
  // A vertex that coincides with v1 ends e0 instead of it.
  ZYLCXVertex* twin = body->CreateVertexInContainer();
  twin->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
  edges[0]->SetEndVertex(twin);
  vertices[1]->Merge(twin);
  EXPECT_EQ(edges[0]->GetEndVertex(), vertices[1]);
  EXPECT_EQ(macro->GetNumberOfPoints(), 1);
  EXPECT_EQ(macro->GetPoint(1), atEnd);
  // The absorbed vertex left its container (and, unused, was freed).
  EXPECT_EQ(vertices[1]->GetNbBoundedCells(body->GetBodyInterface()), 2u);
  ZYLCXBody::CheckActivation();
}

TEST_F(VertexGeometryTest, RefusedMergeLeavesBothVerticesUnchanged) {
  // Both have points and the absorbing one's is not a macro point.
  vertices[1]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
  ZYLCXVertex* twin = body->CreateVertexInContainer();
  twin->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
  edges[0]->SetEndVertex(twin);
  EXPECT_EQ(RaisedId([&] { vertices[1]->Merge(twin); }), ZYLTopErrInvalid);
  EXPECT_EQ(edges[0]->GetEndVertex(), twin);
  EXPECT_FALSE(twin->IsDeleted());
  EXPECT_EQ(RaisedId([&] { vertices[1]->Merge(vertices[1]); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { vertices[1]->Merge(edges[0]); }), ZYLTopErrInvalid);
  ZYLCXBody::CheckActivation();
}

TEST_F(VertexGeometryTest, PointRemovedOnlyWhenUnused) {
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  macro->Append(atStart);
  ZYLPointOnEdgeCurve* loose = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25));
  macro->Append(loose);
  vertices[0]->SetPoint(macro);
  EXPECT_EQ(vertices[0]->RemovePointIfUnused(atStart), -1);  // e0's start point
  EXPECT_EQ(vertices[0]->RemovePointIfUnused(loose), 1);
  EXPECT_EQ(macro->GetNumberOfPoints(), 1);
}

TEST_F(VertexGeometryTest, SharedMacroPointIsDuplicated) {
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  macro->Append(atStart);
  macro->Append(atEnd);
  vertices[0]->SetPoint(macro);
  vertices[0]->DuplicateMacroPointIfShared();
  EXPECT_EQ(vertices[0]->GetPoint(), macro);  // not shared: kept
  vertices[2]->SetPoint(macro);
  {
    ZYLSubdFactoryScope current(&factory);
    vertices[0]->DuplicateMacroPointIfShared();
  }
  auto* own = static_cast<ZYLMacroPoint*>(vertices[0]->GetPoint());
  EXPECT_NE(own, macro);
  ASSERT_EQ(own->GetNumberOfPoints(), 2);
  EXPECT_EQ(own->GetPoint(1), atStart);
  EXPECT_EQ(own->GetPoint(2), atEnd);
}

// A frozen vertex keeps its macro point as it is: while a run of the
// engine may write it (a subdivision session with an active body), it
// answers the run's copy of it, which takes what the run appends; outside
// a run, and once the run's copies are reset (an unused copy leaving its
// container), its own point again.
TEST_F(VertexGeometryTest, FrozenVertexAnswersTheRunsCopyOfItsMacroPoint) {
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  macro->Append(atStart);
  ZYLCXVertex* frozen = vertices[0];
  frozen->SetPoint(macro);
  body->GetBodyInterface()->Freeze();
  ASSERT_TRUE(frozen->IsFrozen());
  ASSERT_TRUE(macro->IsFrozen());
  EXPECT_EQ(frozen->GetPoint(), macro);  // no run

  ZYLSubdParametersScope run(&factory);
  ZYLSubdParameters& parameters = run.Get();
  parameters.SetSubdSession(ZYLSubdTrue);
  EXPECT_EQ(frozen->GetPoint(), macro);  // no active body
  ZYLCXBody* result = Of<ZYLCXBody>(factory.CreateBody());
  parameters.SetActiveBody(result);
  auto* copy = static_cast<ZYLMacroPoint*>(frozen->GetPoint());
  ASSERT_NE(copy, macro);
  EXPECT_EQ(frozen->GetOwnPoint(), macro);
  ASSERT_EQ(copy->GetNumberOfPoints(), 1);
  EXPECT_EQ(copy->GetPoint(1), atStart);
  EXPECT_EQ(copy->Append(atEnd), 1);
  EXPECT_EQ(frozen->GetPoint(), copy);  // found again, with what it took
  EXPECT_EQ(copy->GetNumberOfPoints(), 2);
  EXPECT_EQ(macro->GetNumberOfPoints(), 1);
  // A vertex that is not frozen answers its own point in a run.
  ZYLMacroPoint* open = factory.CreateMacroPoint();
  ZYLCXVertex* other = Of<ZYLCXVertex>(result->GetBodyInterface()->CreateVertex());
  other->SetPoint(open);
  EXPECT_EQ(other->GetPoint(), open);

  const uint32_t tag = copy->GetPersistentTag();
  parameters.ResetRunPoints();
  EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
  auto* again = static_cast<ZYLMacroPoint*>(frozen->GetPoint());
  EXPECT_NE(again->GetPersistentTag(), tag);
  EXPECT_EQ(again->GetNumberOfPoints(), 1);
  parameters.SetSubdSession(ZYLSubdFalse);
  EXPECT_EQ(frozen->GetPoint(), macro);
}

// Replacing an edge's end vertex: the subdivision vertices of its uses at
// that end follow; the macro points are left alone while the
// point-on-edge-curve switch is off.
TEST_F(VertexGeometryTest, ReplacingAVertexMovesTheUsesEnds) {
  ZYLSubdBoundingEdge* use = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(use, nullptr);
  ZYLMacroPoint* old = factory.CreateMacroPoint();
  old->Append(atEnd);
  vertices[1]->SetPoint(old);
  ZYLCXVertex* twin = body->CreateVertexInContainer();
  ZYLMacroPoint* other = factory.CreateMacroPoint();
  twin->SetPoint(other);
  const int32_t held = vertices[1]->GetNbOccurences();
  edges[0]->SetEndVertex(twin);
  EXPECT_EQ(use->GetEndVertex()->GetClass(), twin);
  EXPECT_EQ(use->GetStartVertex()->GetClass(), vertices[0]);
  EXPECT_EQ(vertices[1]->GetNbOccurences(), held - 1);
  EXPECT_EQ(twin->GetNbOccurences(), 1);
  if (!getenv("ZYLCX_POEC")) {
    EXPECT_EQ(old->Locate(atEnd), 1);
    EXPECT_EQ(other->Locate(atEnd), 0);
  }
  // A frozen edge refuses before anything moves.
  edges[0]->PermanentFrozen();
  EXPECT_NE(RaisedId([&] { edges[0]->SetEndVertex(vertices[1]); }), 0u);
  EXPECT_EQ(use->GetEndVertex()->GetClass(), twin);
  EXPECT_EQ(edges[0]->GetEndVertex(), twin);
  edges[0]->SetEndVertex(twin);  // the same vertex: nothing, not even on a frozen edge
}

// With the switch on (read once per process, at the first macro point met:
// in a child process), the
// edge's point moves from the old vertex's macro point to the new one's;
// mode 2 only adds it; replacing the point moves it in the macro point.
TEST_F(VertexGeometryTest, PointsFollowTheVertexUnderTheSwitch) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [&] {
    setenv("ZYLCX_POEC", "1", 1);
    if (!ZYLCX_POEC::IsOn()) return false;
    ZYLMacroPoint* old = factory.CreateMacroPoint();
    old->Append(atEnd);
    vertices[1]->SetPoint(old);
    ZYLCXVertex* twin = body->CreateVertexInContainer();
    ZYLMacroPoint* other = factory.CreateMacroPoint();
    twin->SetPoint(other);
    edges[0]->SetEndVertex(twin);
    bool ok = old->Locate(atEnd) == 0 && other->Locate(atEnd) == 1;
    edges[0]->SetEndVertex(vertices[1], 2);
    ok = ok && old->Locate(atEnd) == 1 && other->Locate(atEnd) == 1;
    ZYLPointOnEdgeCurve* moved = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75));
    edges[0]->SetEndPointOnEdgeCurve(moved, 1, 1);
    ok = ok && old->Locate(atEnd) == 0 && old->Locate(moved) > 0;
    const std::string file(ZYLCX_POEC::IsOn());
    std::remove(file.c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());  // the switch's own folder
    return ok;
  };
  EXPECT_EXIT(std::_Exit(run() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

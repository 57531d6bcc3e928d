// The destruction of a dead-end edge curve with its twin, on the unit
// cube: a face cut along an intersection edge gives the pair, which then
// goes with or without its intersection edge and with or without the
// cleaning of its concrete vertices' twins; a refusal changes nothing.
#include <gtest/gtest.h>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class EdgeCurveImpasseTest : public CubeTest {
 protected:
  EdgeCurveImpasseTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
    Build();
  }
  void TearDown() override {
    Release();
    CubeTest::TearDown();
  }
  // The pair, its intersection edge and the marked vertex, made anew.
  void Build() {
    concrete = cube->edges[0];
    ZYLEdgeCurve* curve = concrete->GetCurve(nullptr);
    // The intersection edge the cut pieces lean on, its start at vertex 6.
    inter = new ZYLSubdIntersectionEdge(curve, Point(0.25), Point(0.75));
    inter->GetStartVertex()->SetClass(cube->vertices[6]);
    // The cutting edge: its pieces take the concrete edge and vertex 6.
    auto* cutting = new ZYLSubdIntersectionEdge(curve, Point(0.25), Point(0.75));
    Face()->LinkLowerDimContent(cutting);
    cutting->SetInter(inter);
    inter->SetInter(cutting);
    cutting->SetClass(concrete);
    cutting->SetOriVsClass(ZYLSubdFalse);
    cutting->GetStartVertex()->SetClass(cube->vertices[6]);
    cutting->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignMinus);
    Face()->SetShells(cube->body->CreateShellInContainer(1), nullptr);
    ZYLSubdBoundingEdge* left = nullptr;
    ZYLSubdBoundingEdge* right = nullptr;
    Face()->BuildCutEdges(cutting, &left, &right);
    first = static_cast<ZYLSubdEdgeCurve*>(left);
    second = static_cast<ZYLSubdEdgeCurve*>(right);
    // The cutting edge goes as the cutting step lets it go.
    cutting->GetStartVertex()->SetClass(nullptr);
    cutting->SetClass(nullptr);
    cutting->SetInter(nullptr);
    inter->SetInter(nullptr);
    GetIsolateGarbage()->Flush();
    // A subdivision vertex of vertex 6 with a twin of its own: the
    // cleaning of the vertex's twins takes it.
    const ZYLSubdArrayMemOccurenceP* held = cube->vertices[6]->GetSubdVertices();
    for (int32_t i = 0; held && i < held->GetCount() && !marked; ++i)
      marked = dynamic_cast<ZYLSubdBoundingVertex*>((*held)[i]);
    if (marked && !marked->GetTwinData()) marked->BecomeTwin();
  }
  // Whatever the test left of them goes.
  void Release() {
    if (marked) marked->CleanTwin(ZYLSubdFalse);
    marked = nullptr;
    for (ZYLSubdEdgeCurve* curve : {first, second}) {
      if (!curve) continue;
      curve->Isolate();
      delete curve;
    }
    first = second = nullptr;
    if (inter) {
      inter->Isolate();
      delete inter;
    }
    inter = nullptr;
    if (concrete) concrete->SetIsScar(ZYLSubdFalse);
  }
  ZYLPointOnEdgeCurve* Point(double at) {
    return factory.CreatePointOnEdgeCurve(concrete->GetCurve(nullptr), ZYLCrvParam(at));
  }
  ZYLSubdFaceSurface* Face() { return cube->faces[0]->GetSubdFace(); }

  ZYLSubdParametersScope run;
  ZYLCXEdge* concrete = nullptr;
  ZYLSubdIntersectionEdge* inter = nullptr;
  ZYLSubdEdgeCurve* first = nullptr;
  ZYLSubdEdgeCurve* second = nullptr;
  ZYLSubdBoundingVertex* marked = nullptr;
};

// (clean flag, whether the pair keeps its intersection edge): the pair
// always goes; the intersection edge goes only when cleaning with it; the
// twins of vertex 6 (an end of the pair, and the start of the
// intersection edge given as a dead-end vertex) go only when cleaning.
TEST_F(EdgeCurveImpasseTest, ThePairGoesAndCleaningTakesWhatTheFlagSays) {
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->GetTwin(), second);
  ASSERT_EQ(first->GetInter(), inter);
  ASSERT_NE(marked, nullptr);
  const struct {
    const char* name;
    ZYLSubdBoolean clean;
    bool withInter;
  } rows[] = {
      {"clean with intersection edge", ZYLSubdTrue, true},
      {"clean without intersection edge", ZYLSubdTrue, false},
      {"no clean with intersection edge", ZYLSubdFalse, true},
      {"no clean without intersection edge", ZYLSubdFalse, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Release();
    Build();
    if (!row.withInter) {
      for (ZYLSubdEdgeCurve* curve : {first, second}) curve->GetTwinData()->SetInter(nullptr);
      inter->SetLeft(nullptr);
      inter->SetRight(nullptr);
    }
    ASSERT_EQ(RaisedId([&] { first->DestroyImpasse(row.clean, cube->vertices[6], nullptr); }), 0u);
    // The twin is deleted; this one is isolated, for the caller to delete.
    second = nullptr;
    EXPECT_EQ(first->GetTwinData(), nullptr);
    delete first;
    first = nullptr;
    const bool interGone = row.clean == ZYLSubdTrue && row.withInter;
    if (interGone) inter = nullptr;
    else {
      EXPECT_EQ(inter->GetLeft(), nullptr);
      EXPECT_EQ(inter->GetRight(), nullptr);
    }
    EXPECT_EQ(marked->GetTwinData() == nullptr, row.clean == ZYLSubdTrue);
  }
}

// A piece without twin is refused before anything changes.
TEST_F(EdgeCurveImpasseTest, APieceWithoutTwinIsRefusedWithNothingChanged) {
  ASSERT_NE(first, nullptr);
  first->LinkTwin(nullptr);
  EXPECT_EQ(RaisedId([&] { first->DestroyImpasse(ZYLSubdTrue, cube->vertices[6], nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(first->GetClass(), concrete);
  EXPECT_EQ(first->GetInter(), inter);
  EXPECT_EQ(second->GetInter(), inter);
  EXPECT_NE(marked->GetTwinData(), nullptr);
}

}  // namespace

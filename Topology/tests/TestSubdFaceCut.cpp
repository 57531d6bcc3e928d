// The cut of a planar face by its cutting edges, end to end: the status,
// the pieces and their areas (which add up to the face's), closed loops,
// and no intersection edge left over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing SubdFaceCutSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr double SubdFaceCutAreaTolerance = 1e-9;

int64_t SubdFaceCutLiveEdges() {
  return ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree;
}

class SubdFaceCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  // A new unit square to cut.
  void NewSquare() {
    ResetIsolateGarbage();
    face = dynamic_cast<ZYLCXFace*>(faces.Face(plane, {SubdFaceCutSquare})->GetImpl())->GetSubdFace();
    liveEdges = SubdFaceCutLiveEdges();
  }
  // A cutting edge of the face closed on one concrete vertex, length long.
  void ClosedCuttingEdge(double length, double v = 0.5) {
    ZYLPCurve* along = factory.CreatePLine(plane, ZYLSurParam(0.5, v), ZYLSurParam(0.5 + length, v));
    ZYLSimCurve* curve = factory.CreateSimCurve(along);
    auto* edge = new ZYLSubdIntersectionEdge(along, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    face->LinkLowerDimContent(edge);
    edge->SetOriVsClass(1);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    ZYLSubdVertex::BuildClass(edge->GetStart(), edge->GetEnd());
  }
  // The pieces' areas added up; every loop of every piece must be closed.
  static double Area(const ZYLSubdArrayOccurenceP& results) {
    double area = 0.0;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>(results[i]);
      EXPECT_NE(piece, nullptr);
      if (!piece) continue;
      for (int32_t d = 0; d < piece->GetDomains().Size(); ++d) {
        ZYLCXEdgeDomain* loop = piece->GetDomains()[d]->CastToLoop();
        EXPECT_EQ(loop->IsClosed(), 1);
        area += loop->CalcArea();
      }
    }
    return area;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  ZYLSubdFaceSurface* face = nullptr;
  int64_t liveEdges = 0;
};

TEST_F(SubdFaceCutTest, CutTable) {
  struct Case {
    const char* name;
    double closedEdge;  // 0: no cutting edge
    ZYLSubdStatus status;
    int32_t pieces;
  };
  const double resolution = factory.GetResolution();
  const std::vector<Case> cases = {
      {"no cutting edge: the face itself", 0.0, ZYLSubdStatusKept, 1},
      {"a closed cutting edge within twice the resolution goes", resolution, ZYLSubdStatusReplaced, 1},
  };
  for (const Case& c : cases) {
    NewSquare();
    ZYLCXEdgeDomain* loop = face->GetDomains()[0]->CastToLoop();
    if (c.closedEdge > 0) ClosedCuttingEdge(c.closedEdge);
    ZYLSubdArrayOccurenceP results(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    const uint32_t raised = RaisedId([&] { status = face->CutSelfOnEdges(&results); });
    EXPECT_EQ(raised, 0u) << c.name;
    if (raised) continue;
    EXPECT_EQ(status, c.status) << c.name;
    ASSERT_EQ(results.GetCount(), c.pieces) << c.name;
    EXPECT_NEAR(Area(results), 1.0, SubdFaceCutAreaTolerance) << c.name;
    if (c.status == ZYLSubdStatusKept) {
      EXPECT_EQ(results[0], face) << c.name;
      EXPECT_EQ(face->GetDomains()[0]->CastToLoop(), loop) << c.name;
    }
    EXPECT_EQ(face->GetLowerDimContentsCount(), 0) << c.name;
    EXPECT_EQ(SubdFaceCutLiveEdges(), liveEdges) << c.name;
  }
}

}  // namespace

namespace {

// A closed cutting edge on a straight line walks a path of no area, whose
// orientation is refused: the cut fails after its bars exist. Whatever
// step fails, every bar and connector goes (LeakSanitizer) and no concrete
// cell keeps a graph object.
TEST_F(SubdFaceCutTest, ACutFailingAfterTheImportLeavesNoGraphObject) {
  NewSquare();
  // Two islands: the first one's walk fails, the second is never walked.
  ClosedCuttingEdge(0.25);
  ClosedCuttingEdge(0.25, 0.75);
  const ZYLSubdArrayOccurenceP& cuttingEdges = *face->GetLowerDimContents();
  std::vector<ZYLCXEdge*> cuttingCells;
  for (int32_t i = 0; i < cuttingEdges.GetCount(); ++i) {
    auto* island = dynamic_cast<ZYLSubdIntersectionEdge*>(cuttingEdges[i]);
    ASSERT_NE(island, nullptr);
    island->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignMinus);
    cuttingCells.push_back(dynamic_cast<ZYLCXEdge*>(island->GetClass()));
  }
  auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>(cuttingEdges[0]);
  auto* corner = dynamic_cast<ZYLCXVertex*>(edge->GetStartVertex()->GetClass());
  ASSERT_NE(corner, nullptr);
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { face->CutSelfOnEdges(&results); }), ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  for (ZYLCXEdge* cell : cuttingCells) EXPECT_EQ(cell->GetGraphObject(), nullptr);
  EXPECT_EQ(corner->GetGraphObject(), nullptr);
  ZYLCXEdgeDomain* loop = face->GetDomains()[0]->CastToLoop();
  ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
  ASSERT_NE(use, nullptr);
  do {
    EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(use->GetClass())->GetGraphObject(), nullptr);
    EXPECT_EQ(dynamic_cast<ZYLCXVertex*>(use->GetStartVertex()->GetClass())->GetGraphObject(), nullptr);
    use = use->GetNextInEdgeDomain();
  } while (use != loop->GetFirstEdge());
}

}  // namespace

// An edge of one cube drawn on a face of another cube (an imprint): the
// intersection edge that records it, the lying-on queries, the cutting
// operations, the edge-curve list and the installation of a simplified
// curve.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

using EdgeCuttingIE = ZYLSubdIntersectionEdge;

class EdgeCuttingTest : public CubeTest {
 protected:
  EdgeCuttingTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory);
  }
  void TearDown() override {
    for (Cube* c : {cube.get(), other.get()})
      for (ZYLCXEdge* e : c->edges) e->DestroyCutting(nullptr);
    for (ZYLCXEdge* e : drawn) e->DestroyCutting(nullptr);
    CubeTest::TearDown();
  }
  // A new edge of the cube between its vertices 0 and 1, on a p-line of
  // face f of cube c (from (0, 0) to (1, 0) of its plane).
  ZYLCXEdge* Drawn(Cube& c, int f) {
    ZYLSurface* plane = c.faces[f]->GetSurface(nullptr);
    pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    ZYLSimCurve* curve = factory.CreateSimCurve(pline);
    auto* edge = CubeOf<ZYLCXEdge>(cube->bodyItf->CreateEdge());
    edge->SetStartVertex(cube->vertices[0]);
    edge->SetEndVertex(cube->vertices[1]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    drawn.push_back(edge);
    return edge;
  }
  // The edge's intersection edges, in order.
  static std::vector<EdgeCuttingIE*> Records(ZYLCXEdge* e) {
    std::vector<EdgeCuttingIE*> found;
    for (int32_t i = 0; i < e->GetNbOccurences(); ++i)
      if (auto* ie = dynamic_cast<EdgeCuttingIE*>(e->GetOccurence(i))) found.push_back(ie);
    return found;
  }
  static int Cuts(EdgeCuttingIE* ie) { return ZYLCXIsAmongContents(ie->GetContainer(), 1, ie); }
  ZYLSubdParametersScope run;
  std::unique_ptr<Cube> other;
  std::vector<ZYLCXEdge*> drawn;
  ZYLPCurve* pline = nullptr;
};

TEST_F(EdgeCuttingTest, ImprintLiesOnTheFaceUntilActivated) {
  ZYLCXEdge* e = Drawn(*other, 0);
  ZYLCell* face = other->faces[0]->GetCellInterface();
  e->SetLyingOn(face, pline);
  ASSERT_EQ(Records(e).size(), 1u);
  EdgeCuttingIE* ie = Records(e)[0];
  EXPECT_EQ(ie->GetContainer(), other->faces[0]->GetSubdFace());
  EXPECT_EQ(ie->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(ie->GetOriVsClass(), 1);
  EXPECT_EQ(ie->GetStartVertex()->GetClass(), cube->vertices[0]);
  EXPECT_EQ(ie->GetEndVertex()->GetClass(), cube->vertices[1]);
  EXPECT_EQ(Cuts(ie), 0);
  EXPECT_EQ(e->IsLyingOn(face), 1);
  EXPECT_EQ(e->IsLyingOn(other->faces[1]->GetCellInterface()), 0);
  EXPECT_EQ(e->IsLyingOn(other->edges[0]->GetCellInterface()), 0);
  EXPECT_EQ(e->GetLyingGeometryOn(face), static_cast<ZYLGeometry*>(pline));
  EXPECT_EQ(e->GetLyingGeometryOn(other->faces[1]->GetCellInterface()), nullptr);
  ZYLListPtrZYLCell cells;
  e->GetLyingOn(cells, cube->bodyItf);
  EXPECT_EQ(cells.Size(), 0);
  e->GetLyingOn(cells, other->bodyItf);
  e->GetLyingOn(cells, nullptr);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], face);
  EXPECT_EQ(e->IsLayingOn(other->body), 1);
  EXPECT_EQ(e->IsLayingOn(cube->body), 0);
  EdgeCuttingIE* found = nullptr;
  EXPECT_EQ(e->IsLyingOn(cube->shell, &found), ZYLSubdFalse);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(e->IsLyingOn(other->shell, &found), ZYLSubdTrue);
  EXPECT_EQ(found, ie);
  ZYLSubdArrayMemEdgeP lying;
  e->GetLyingIEandCE(lying);
  EXPECT_EQ(lying.GetCount(), 1);
  ZYLCXBody::CheckActivation();

  // Activation cuts the face and touches it; twice changes nothing.
  other->faces[0]->SetTouched(0);
  e->ActivateCutting(other->body, 0);
  EXPECT_EQ(Cuts(ie), 1);
  EXPECT_EQ(ie->IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(other->faces[0]->ZYLCXTopology::IsTouched(), 1);
  const int32_t contents = other->faces[0]->GetSubdFace()->GetLowerDimContentsCount();
  e->ActivateCutting(other->body, 0);
  EXPECT_EQ(other->faces[0]->GetSubdFace()->GetLowerDimContentsCount(), contents);
  ZYLSubdArrayMemEdgeP none;
  e->GetLyingIEandCE(none);
  EXPECT_EQ(none.GetCount(), 0);
  e->DesactivateCutting();
  EXPECT_EQ(Cuts(ie), 0);
  EXPECT_EQ(ie->IsLyingOn(), ZYLSubdTrue);
  e->ActivateCutting(other->body, 0);
  EXPECT_EQ(Cuts(ie), 1);
  ZYLCXBody::CheckActivation();
  // Other bodies: flag 0 leaves the record, flag 1 deletes it.
  e->DesactivateCutting();
  e->ActivateCutting(cube->body, 0);
  EXPECT_EQ(Records(e).size(), 1u);
  e->ActivateCutting(cube->body, 1);
  EXPECT_EQ(Records(e).size(), 0u);
  // Destroy: the records of the body given only.
  e->SetLyingOn(face, pline);
  e->DestroyCutting(cube->body);
  EXPECT_EQ(Records(e).size(), 1u);
  e->DestroyCutting(other->body);
  EXPECT_EQ(Records(e).size(), 0u);
  ZYLCXBody::CheckActivation();
}

TEST_F(EdgeCuttingTest, ActivateWithoutBodyRefusesBeforeAnyChange) {
  ZYLCXEdge* e = Drawn(*other, 0);
  e->SetLyingOn(other->faces[0]->GetCellInterface(), pline);
  EdgeCuttingIE* ie = Records(e)[0];
  EXPECT_EQ(RaisedId([&] { e->ActivateCutting(nullptr, 0); }), ZYLTopErrMissingObject);
  EXPECT_EQ(Cuts(ie), 0);
  EXPECT_EQ(ie->IsLyingOn(), ZYLSubdTrue);
}

TEST_F(EdgeCuttingTest, ErrorMidWalkStillDisposesWhatWasPutAside) {
  ZYLCXEdge* e = Drawn(*other, 0);
  e->SetLyingOn(other->faces[0]->GetCellInterface(), pline);  // another body's
  e->SetLyingOn(cube->faces[0]->GetCellInterface(), pline);   // the cube's own
  ASSERT_EQ(Records(e).size(), 2u);
  EdgeCuttingIE* broken = Records(e)[1];
  broken->SetContainerDimension(-1);  // the walk cannot place it
  EXPECT_NE(RaisedId([&] { e->ActivateCutting(cube->body, 1); }), 0u);
  ASSERT_EQ(Records(e).size(), 1u);  // the first record is gone all the same
  EXPECT_EQ(Records(e)[0], broken);
  broken->SetContainerDimension(1);
}

TEST_F(EdgeCuttingTest, Refusals) {
  ZYLCXEdge* e = Drawn(*other, 0);
  ZYLCell* face = other->faces[0]->GetCellInterface();
  const struct {
    ZYLCell* cell;
    ZYLGeometry* geometry;
    uint32_t id;
  } cases[] = {
      {nullptr, pline, ZYLTopErrWrongCell},
      {other->edges[0]->GetCellInterface(), pline, ZYLTopErrUnavailable},
      {other->volume->GetCellInterface(), pline, ZYLTopErrWrongCell},
      {face, other->edges[0]->GetCurve(nullptr), ZYLTopErrNoEdgeCurveYet},
  };
  for (const auto& c : cases) EXPECT_EQ(RaisedId([&] { e->SetLyingOn(c.cell, c.geometry); }), c.id);
  EXPECT_EQ(Records(e).size(), 0u);
  ZYLCXEdge* bare = CubeOf<ZYLCXEdge>(cube->bodyItf->CreateEdge());
  EXPECT_EQ(RaisedId([&] { bare->SetLyingOn(face, pline); }), ZYLTopErrNoEdgeCurveYet);
  EXPECT_EQ(RaisedId([&] { e->UnsetLyingOn(face); }), ZYLTopErrUnavailable);
  // A confused edge of the edge on its p-curve: an occurrence of the edge
  // between its vertices.
  ZYLSubdEdge* confused = e->CreateConfusedEdge(nullptr, pline, ZYLSubdTrue);
  EXPECT_EQ(confused->IsCE(), ZYLSubdTrue);
  EXPECT_EQ(confused->GetClass(), e);
  EXPECT_EQ(confused->GetSupportCurve(), pline);
  EXPECT_EQ(confused->GetOriVsClass(), 1);
  EXPECT_EQ(confused->GetStartVertex()->GetClass(), e->GetStartVertex());
  EXPECT_EQ(confused->GetEndVertex()->GetClass(), e->GetEndVertex());
  confused->Isolate();
  delete confused;
  EXPECT_EQ(RaisedId([&] { e->CreateConfusedEdge(nullptr, nullptr, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { e->IsLyingOn(static_cast<ZYLCell*>(nullptr)); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { e->IsLyingOn(other->volume->GetCellInterface()); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { e->GetLyingGeometryOn(other->edges[0]->GetCellInterface()); }), ZYLTopErrWrongCell);
}

TEST_F(EdgeCuttingTest, EdgeCurveListKeepsEachCurveOnce) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLEdgeCurve* curve = cube->edges[1]->GetCurve(nullptr);
  e->AddInEcList(curve);
  e->AddInEcList(curve);
  e->AddInEcList(e->GetCurve(nullptr));
  ASSERT_NE(e->GetEdgeCurveList(), nullptr);
  EXPECT_EQ(e->GetEdgeCurveList()->GetCount(), 2);
  e->ClearEcList();
  EXPECT_EQ(e->GetEdgeCurveList(), nullptr);
  e->ClearEcList();  // nothing to clear
}

TEST_F(EdgeCuttingTest, RefusedSimplifiedCurveLeavesTheEdge) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLEdgeCurve* old = e->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* start = e->GetStartPointOnEdgeCurve();
  ZYLSimCurve* simplified = factory.CreateSimCurve(factory.CreateLine(Cube::Corner(0), Cube::Corner(1)));
  ZYLPointOnEdgeCurve* a = factory.CreatePointOnEdgeCurve(simplified, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* b = factory.CreatePointOnEdgeCurve(simplified, ZYLCrvParam(1));
  // A list left, the same curve, no leader edge: refused, nothing changed.
  e->AddInEcList(old);
  EXPECT_EQ(RaisedId([&] { e->UpdateSimplifiedCurve(simplified, 1, a, b); }), ZYLSubdErrAbort);
  e->ClearEcList();
  EXPECT_EQ(RaisedId([&] { e->UpdateSimplifiedCurve(old, 1, a, b); }), ZYLSubdErrAbort);
  ZYLCXEdge* loose = Drawn(*other, 0);
  ZYLEdgeCurve* looseCurve = loose->GetCurve(nullptr);
  EXPECT_EQ(RaisedId([&] { loose->UpdateSimplifiedCurve(simplified, 1, a, b); }), ZYLSubdErrAbort);
  EXPECT_EQ(loose->GetCurve(nullptr), looseCurve);
  EXPECT_EQ(e->GetCurve(nullptr), old);
  EXPECT_EQ(e->GetStartPointOnEdgeCurve(), start);
}

// The vertices' macro points follow the edge onto its simplified curve:
// they take its new end points and give up the points on the curve that
// leaves the factory (a clone of such a vertex would read a removed
// curve).
TEST_F(EdgeCuttingTest, SimplifiedCurveMovesTheVerticesMacroPoints) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLEdgeCurve* old = e->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* oldStart = e->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* oldEnd = e->GetEndPointOnEdgeCurve();
  ZYLCXVertex* ends[2] = {e->GetStartVertex(), e->GetEndVertex()};
  ZYLMacroPoint* macros[2] = {};
  // Each vertex holds a macro point that the edge's point at that end
  // joined with the edge.
  ZYLPointOnEdgeCurve* olds[2] = {oldStart, oldEnd};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(ends[i], nullptr);
    macros[i] = factory.CreateMacroPoint();
    macros[i]->Append(ends[i]->GetPoint());
    macros[i]->Append(olds[i]);
    ends[i]->SetPoint(macros[i]);
  }
  const uint32_t oldTag = old->GetPersistentTag();
  ZYLSimCurve* simplified =
      factory.CreateSimCurve(factory.CreateLine(oldStart->GetMathPoint(), oldEnd->GetMathPoint()));
  ZYLPointOnEdgeCurve* a = factory.CreatePointOnEdgeCurve(simplified, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* b = factory.CreatePointOnEdgeCurve(simplified, ZYLCrvParam(1));
  ASSERT_NE(e->RetrieveLeaderEdge(), nullptr);
  e->UpdateSimplifiedCurve(simplified, 1, a, b);
  EXPECT_EQ(e->GetCurve(nullptr), simplified);
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(oldTag), nullptr);
  ZYLPointOnEdgeCurve* news[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(macros[i]->Locate(news[i]), 0);
    for (int k = 1; k <= macros[i]->GetNumberOfPoints(); ++k) {
      auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(macros[i]->GetPoint(k));
      EXPECT_FALSE(point && point->GetEdgeCurve() == old) << k;
    }
  }
}

}  // namespace

namespace {

TEST_F(EdgeCuttingTest, SortingTheUsesByShell) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLSubdArrayBoundingEdgeP pairs(2);
  ZYLSubdArrayEdgeP singles(2), others(2);
  EXPECT_EQ(e->RetrieveBinomialAndMonomialEdges(&pairs, &singles, &others, cube->shell, ZYLSubdTrue), ZYLSubdFalse);
  // The two uses in the cube's loops are in the shell: a pair, or two
  // singles while their adjacency is not built; none is anything else.
  EXPECT_EQ(pairs.GetCount() + singles.GetCount(), 2);
  EXPECT_EQ(others.GetCount(), 0);
  // Without shell the uses are edge curves in no shell: singles.
  ZYLSubdArrayBoundingEdgeP noPairs(2);
  ZYLSubdArrayEdgeP noShell(2), rest(2);
  e->RetrieveBinomialAndMonomialEdges(&noPairs, &noShell, &rest, nullptr, ZYLSubdFalse);
  EXPECT_EQ(noPairs.GetCount(), 0);
  EXPECT_EQ(noShell.GetCount(), 2);
  // Uses cut by different numbers of vertices are refused under check.
  ZYLSubdIntersectionVertex cut;
  ZYLSubdOccurence* use = e->GetOccurence(0);
  use->LinkLowerDimContent(&cut);
  EXPECT_EQ(RaisedId([&] { e->RetrieveBinomialAndMonomialEdges(&pairs, &singles, &others, cube->shell, ZYLSubdTrue); }),
            ZYLSubdErrInvalidStatus);
  use->UnlinkLowerDimContent(&cut);
}

TEST_F(EdgeCuttingTest, SimplifiedCurveOfUsesWithoutPCurvesOnlyCleansTheList) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLEdgeCurve* own = e->GetCurve(nullptr);
  ZYLEdgeCurve* curve = own;
  short orientation = 7;
  ZYLPointOnEdgeCurve* start = e->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* end = start;
  // No list: nothing but the outputs cleared.
  e->CalculateSimplifiedCurve(cube->shell, curve, orientation, start, end);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(orientation, 0);
  ZYLSimCurve* merged = factory.CreateSimCurve(factory.CreateLine(Cube::Corner(0), Cube::Corner(1)));
  const uint32_t tag = merged->GetPersistentTag();
  e->AddInEcList(merged);
  e->CalculateSimplifiedCurve(cube->shell, curve, orientation, start, end);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(e->GetCurve(nullptr), own);
  EXPECT_EQ(e->GetEdgeCurveList(), nullptr);
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(tag), nullptr);  // the merged curve left
}

// A merged curve whose point a macro point still holds (not one of the
// edge's vertices') stays: removed, it would leave that point naming a
// removed object, and the saved container would not read back.
TEST_F(EdgeCuttingTest, SimplifiedCurveKeepsAMergedCurveAPointStillNames) {
  ZYLCXEdge* e = cube->edges[0];
  ZYLEdgeCurve* curve = nullptr;
  short orientation = 0;
  ZYLPointOnEdgeCurve* start = nullptr;
  ZYLPointOnEdgeCurve* end = nullptr;
  ZYLSimCurve* merged = factory.CreateSimCurve(factory.CreateLine(Cube::Corner(0), Cube::Corner(1)));
  const uint32_t tag = merged->GetPersistentTag();
  ZYLMacroPoint* holder = factory.CreateMacroPoint();
  holder->Append(factory.CreatePointOnEdgeCurve(merged, ZYLCrvParam(0)));
  e->AddInEcList(merged);
  e->CalculateSimplifiedCurve(cube->shell, curve, orientation, start, end);
  EXPECT_EQ(e->GetEdgeCurveList(), nullptr);
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(tag), merged);
  ZYLKRNStream written;
  ASSERT_EQ(ZYLSaveKRNContainer(&factory, written), S_OK);
  ZYLKRNStream reading(written.GetData(), written.GetSize());
  ZYLGeoFactoryKRN* read = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(reading, read), S_OK);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->GetContainer()->FindObjectFromTag(tag), nullptr);
  delete read;
}

}  // namespace

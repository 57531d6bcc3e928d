// The split of a cut piece of a concrete edge carried to the pieces that
// coincide with it, on the two-square shell: an intersection edge across
// face 0 along y = 0.5 with its twin in face 1 running the other way,
// both on one merged curve; a second such pair, laid the other way round,
// shares the concrete edge. Cutting the first edge cuts its twin and the
// second pair alike, and the matching pieces end in one concrete edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

// The fixture needs the edge curves declared first.
#include "ZYLEdgeCurve.h"

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using IE = ZYLSubdIntersectionEdge;
using IV = ZYLSubdIntersectionVertex;

int64_t EdgeDisconnectLiveEdges() { return IE::cganew.nballoc - IE::cganew.nbfree; }

class EdgeDisconnectTest : public ::testing::Test {
 protected:
  EdgeDisconnectTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    ResetIsolateGarbage();
    liveEdges = EdgeDisconnectLiveEdges();
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    along = factory.CreatePLine(plane, ZYLSurParam(0, 0.5), ZYLSurParam(1, 0.5));
    against = factory.CreatePLine(plane, ZYLSurParam(1, 0.5), ZYLSurParam(0, 0.5));
    curve = factory.CreateMergedCurve(along, ZYLCrvParam(0), ZYLCrvParam(1), against, ZYLCrvParam(1), ZYLCrvParam(0),
                                      factory.GetResolution());
    ASSERT_NE(curve, nullptr);
    start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  }
  void TearDown() override {
    for (IE* edge : made) edge->SetInter(nullptr);
    for (IE* edge : made) {
      edge->Isolate();
      delete edge;
    }
    EXPECT_EQ(EdgeDisconnectLiveEdges(), liveEdges);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }
  ZYLSubdFaceSurface* Face(int f) { return faces[f]->GetSubdFace(); }

  // Edge along the class in face f, twin against it in the other face.
  IE* Twins(int f, IE* edge, IE* twin) {
    made.push_back(edge);
    made.push_back(twin);
    Face(f)->LinkLowerDimContent(edge);
    Face(1 - f)->LinkLowerDimContent(twin);
    edge->SetInter(twin);
    twin->SetInter(edge);
    return edge;
  }
  // The first pair, which makes the concrete edge and its two vertices.
  IE* FirstPair() {
    IE* edge = Twins(0, new IE(along, start, end), new IE(against, end, start));
    edge->SetOriVsClass(1);
    edge->GetInter()->SetOriVsClass(-1);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    ZYLSubdVertex::BuildClass(edge->GetStart(), edge->GetInter()->GetEnd());
    ZYLSubdVertex::BuildClass(edge->GetEnd(), edge->GetInter()->GetStart());
    static_cast<ZYLCXEdge*>(edge->GetClass())->UpdateRefToVertices(edge);
    return edge;
  }
  // A second pair of the same concrete edge, its edge against the class
  // in face 1, on the first pair's concrete vertices.
  IE* SecondPair(IE* first) {
    IE* edge = Twins(1, new IE(against, end, start), new IE(along, start, end));
    edge->SetOriVsClass(-1);
    edge->GetInter()->SetOriVsClass(1);
    auto* cell = static_cast<ZYLCXEdge*>(first->GetClass());
    for (IE* e : {edge, edge->GetInter()}) cell->LinkOccurence(e);
    auto* at0 = static_cast<ZYLCXVertex*>(first->GetStart()->GetClass());
    auto* at1 = static_cast<ZYLCXVertex*>(first->GetEnd()->GetClass());
    at0->LinkOccurence(edge->GetEnd());
    at0->LinkOccurence(edge->GetInter()->GetStart());
    at1->LinkOccurence(edge->GetStart());
    at1->LinkOccurence(edge->GetInter()->GetEnd());
    return edge;
  }
  IV* CutAt(IE* edge, double t) {
    IV* vertex = IV::CreateNonZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), along, ZYLSubdLocationInside);
    edge->LinkLowerDimContent(vertex);
    vertex->BuildClass();
    return vertex;
  }
  // Takes the pieces (and their twins) into the edges to delete.
  void Keep(ZYLSubdArrayOccurenceP& pieces, int32_t from = 0) {
    for (int32_t i = from; i < pieces.GetCount(); ++i)
      for (IE* piece : {static_cast<IE*>(pieces[i]), static_cast<IE*>(pieces[i])->GetInter()})
        if (piece && std::find(made.begin(), made.end(), piece) == made.end()) made.push_back(piece);
  }
  void Forget(IE* edge) {
    if (auto at = std::find(made.begin(), made.end(), edge); at != made.end()) made.erase(at);
  }
  static double Param(ZYLSubdBoundingVertex* vertex) {
    ZYLPointOnEdgeCurve* point = vertex ? vertex->ReturnPOEC() : nullptr;
    return point ? point->GetParam().GetParam() : -1.0;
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
  ZYLPCurve* along = nullptr;
  ZYLPCurve* against = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* start = nullptr;
  ZYLPointOnEdgeCurve* end = nullptr;
  std::vector<IE*> made;
  int64_t liveEdges = 0;
  int previousCheck = 0;
};

// Rows: the piece alone with its twin; with a second coincident pair
// listed among the session's intersection results.
TEST_F(EdgeDisconnectTest, CuttingOnePieceCutsTheCoincidentOnesAlike) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "with a second pair" : "the piece and its twin");
    IE* edge = FirstPair();
    IE* twin = edge->GetInter();
    IE* other = second ? SecondPair(edge) : nullptr;
    IE* otherTwin = other ? other->GetInter() : nullptr;
    ZYLSubdArrayOccurenceP results(4);
    if (other) {
      results.Add(other);
      results.Add(other->GetInter());
      run.Get().SetInterTopoResult(&results);
    }
    auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
    CutAt(edge, 0.7);
    CutAt(edge, 0.3);
    ZYLSubdArrayOccurenceP pieces(4);
    ASSERT_EQ(cell->DisconnectInterior(edge, &pieces), ZYLSubdStatusReplaced);
    run.Get().SetInterTopoResult(nullptr);
    // The cut twin and the cut leaders are gone; the piece is the caller's.
    Forget(twin);
    Forget(other);
    Forget(otherTwin);
    Keep(pieces);
    ASSERT_EQ(pieces.GetCount(), 3);
    const double cuts[4] = {0, 0.3, 0.7, 1};
    std::set<ZYLCXCell*> classes;
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      auto* piece = static_cast<IE*>(pieces[i]);
      EXPECT_NEAR(Param(piece->GetStart()), cuts[i], 1e-12);
      EXPECT_NEAR(Param(piece->GetEnd()), cuts[i + 1], 1e-12);
      ASSERT_NE(piece->GetInter(), nullptr);
      ASSERT_NE(piece->GetClass(), nullptr);
      EXPECT_EQ(piece->GetInter()->GetClass(), piece->GetClass());
      classes.insert(piece->GetClass());
    }
    EXPECT_EQ(classes.size(), 3u);
    if (other) {
      // The second pair was cut into three matched in reverse: its pieces
      // replaced it in the results, each on the concrete edge of the
      // first pair's piece over the same span.
      ASSERT_EQ(results.GetCount(), 6);
      Keep(results);
      for (int32_t k = 0; k < results.GetCount(); ++k) {
        SCOPED_TRACE(k);
        auto* piece = static_cast<IE*>(results[k]);
        EXPECT_TRUE(classes.count(piece->GetClass()) == 1);
        const double a = Param(piece->GetStart()), b = Param(piece->GetEnd());
        for (int32_t i = 0; i < 3; ++i)
          if (pieces[i]->GetClass() == piece->GetClass()) {
            EXPECT_NEAR(std::min(a, b), cuts[i], 1e-12);
            EXPECT_NEAR(std::max(a, b), cuts[i + 1], 1e-12);
          }
      }
      // Each concrete edge holds the piece, its twin and the two pieces of
      // the second pair over that span.
      for (ZYLCXCell* c : classes) EXPECT_EQ(c->GetNbOccurences(), 4);
    }
    for (IE* e : made) e->SetInter(nullptr);
    for (IE* e : made) {
      e->Isolate();
      delete e;
    }
    made.clear();
    edge = nullptr;
  }
}

// A piece of another concrete edge, and a piece with nothing to cut at,
// are refused.
TEST_F(EdgeDisconnectTest, APieceThatDoesNotSplitIsRefused) {
  IE* edge = FirstPair();
  auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
  ZYLSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(RaisedId([&] { cell->DisconnectInterior(edge, &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { edges[0]->DisconnectInterior(edge, &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { cell->DisconnectInterior(nullptr, &pieces); }), ZYLSubdErrAbort);
}

}  // namespace

namespace {

// A confused edge of the class leads the split after the intersection
// edges, unless it has a partner, is the piece itself or is multi-confused
// without report.
TEST_F(EdgeDisconnectTest, ConfusedEdgesThatLead) {
  IE* edge = FirstPair();
  auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
  ZYLSubdConfusedEdge confused;
  confused.SetClass(cell);
  ZYLSubdConfusedEdge partner;
  enum Case { Lone, WithPartner, ThePiece, MultiConfused };
  const struct {
    const char* name;
    Case kind;
    bool leads;
  } rows[] = {{"alone", Lone, true},
              {"with a partner", WithPartner, false},
              {"the piece itself", ThePiece, false},
              {"multi-confused without report", MultiConfused, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.kind == WithPartner) confused.SetConfusedEdge(&partner);
    if (row.kind == MultiConfused) confused.ZYLSubdEdge::SetMultiConfused(ZYLSubdTrue);
    ZYLSubdArrayEdgeP leaders(4);
    cell->RetrieveLeaderEdges(row.kind == ThePiece ? static_cast<ZYLSubdEdge*>(&confused) : edge, &leaders);
    const int32_t at = leaders.Find(&confused);
    EXPECT_EQ(at >= 0, row.leads);
    if (row.leads) {
      EXPECT_EQ(at, leaders.GetCount() - 1);  // after the intersection edges
    }
    confused.SetConfusedEdge(nullptr);
    confused.ZYLSubdEdge::SetMultiConfused(ZYLSubdFalse);
  }
  confused.SetClass(nullptr);
}


// The signs are read on the concrete edge's curve: an edge whose class
// carries another merged curve of the same two components compares the
// two through a component they share. Running along, the signs stay; a
// merged curve that runs the components the other way turns the edge's
// geometric sign (a side) and its twin's; a curve that shares nothing with
// the class's is refused and changes nothing.
TEST_F(EdgeDisconnectTest, SignsReadOnAnotherMergedCurveOfTheSameEdges) {
  IE* const edge = FirstPair();
  ZYLPCurve* const elsewhere = factory.CreatePLine(plane, ZYLSurParam(0, 0.25), ZYLSurParam(1, 0.25));
  ZYLPCurve* const elsewhereBack = factory.CreatePLine(plane, ZYLSurParam(1, 0.25), ZYLSurParam(0, 0.25));
  const double resolution = factory.GetResolution();
  const struct {
    const char* name;
    ZYLEdgeCurve* other;
    uint32_t raised;
    ZYLIntersectionSign sign;
  } rows[] = {
      {"the same components, along",
       factory.CreateMergedCurve(along, ZYLCrvParam(0), ZYLCrvParam(1), against, ZYLCrvParam(1), ZYLCrvParam(0),
                                 resolution),
       0, ZYLSignPlus},
      {"the same components, against",
       factory.CreateMergedCurve(against, ZYLCrvParam(0), ZYLCrvParam(1), along, ZYLCrvParam(1), ZYLCrvParam(0),
                                 resolution),
       0, ZYLSignMinus},
      {"other components",
       factory.CreateMergedCurve(elsewhere, ZYLCrvParam(0), ZYLCrvParam(1), elsewhereBack, ZYLCrvParam(1),
                                 ZYLCrvParam(0), resolution),
       ZYLSubdErrInvalidBoolean, ZYLSignPlus},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.other, nullptr);
    ASSERT_NE(row.other, curve);
    edge->SetGeometricSign(ZYLSignPlus);
    edge->GetInter()->SetGeometricSign(ZYLSignPlus);
    EXPECT_EQ(RaisedId([&] { edge->UpdateSigns(row.other); }), row.raised);
    EXPECT_EQ(edge->GetGeometricSign(), row.sign);
    EXPECT_EQ(edge->GetInter()->GetGeometricSign(), row.sign);
  }
}

}  // namespace

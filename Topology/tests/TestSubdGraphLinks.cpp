// Bars and connectors on the edges of the first of two unit squares: the
// links of concrete vertices and edges to graph objects (and what merging
// and deleting does to them), the bars' orientation against their edges
// through joins and reversals, their points in the face's parameters, the
// scar test of a vertex and the import of subdivision edges into the graph.
// Every row lets go of what it linked: no concrete cell keeps a graph
// object, nothing leaks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestBoundingCornersFixture.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// The first square's uses, edges 0 to 3 forward.
class SubdGraphLinksTest : public BoundingCornersTest {
 protected:
  void SetUp() override {
    BoundingCornersTest::SetUp();
    for (int e = 0; e < 4; ++e) square[e] = uses[0][e];
  }
  void TearDown() override {
    for (ZYLCXEdge* edge : edges) EXPECT_EQ(edge->GetGraphObject(), nullptr);
    for (ZYLCXVertex* vertex : vertices) EXPECT_EQ(vertex->GetGraphObject(), nullptr);
    BoundingCornersTest::TearDown();
  }

  // A bar over the edges of the square given by index, each run forward
  // (orientation 1) or backward (-1).
  std::unique_ptr<ZYLSubdBar> Bar(const std::vector<int>& sides, ZYLSubdBoolean orientation) {
    auto bar = std::make_unique<ZYLSubdBar>();
    bar->SetEdges(new ZYLSubdArrayEdgeP(ZYLSubdBar::EdgeCapacity));
    for (int side : sides) bar->LinkEdge(square[side], orientation);
    return bar;
  }

  static ZYLSurParam Start(ZYLSubdBar& bar) {
    ZYLSurParam uv;
    bar.EvaluateGeometricalStart(uv);
    return uv;
  }
  static ZYLSurParam End(ZYLSubdBar& bar) {
    ZYLSurParam uv;
    bar.EvaluateGeometricalEnd(uv);
    return uv;
  }
  static ZYLSurParam Middle(ZYLSubdBar& bar) {
    ZYLSurParam uv;
    bar.EvaluateGeometricalMiddle(uv);
    return uv;
  }

  ZYLSubdEdgeCurve* square[4] = {};
};

void ExpectAt(const ZYLSurParam& uv, double u, double v) {
  EXPECT_NEAR(uv.GetParamU(), u, 1e-9);
  EXPECT_NEAR(uv.GetParamV(), v, 1e-9);
}

}  // namespace

// --- links of concrete cells

TEST_F(SubdGraphLinksTest, VertexLinkAndUnlink) {
  ZYLCXVertex* vertex = vertices[0];
  ZYLSubdConnector connector, stranger;
  vertex->LinkGraphObject(&connector, static_cast<ZYLSubdBoolean>(5));
  EXPECT_EQ(vertex->GetGraphObject(), &connector);
  EXPECT_EQ(connector.GetVertex(), vertex);
  EXPECT_EQ(vertex->GetOriVsGraphObject(), ZYLSubdUnset);
  // Another object may not take the link away.
  EXPECT_EQ(RaisedId([&] { vertex->UnlinkGraphObject(&stranger); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(vertex->GetGraphObject(), &connector);
  connector.Destroy();
  EXPECT_EQ(vertex->GetGraphObject(), nullptr);
  EXPECT_EQ(connector.GetVertex(), nullptr);
  // A connector stands at vertices only.
  EXPECT_EQ(RaisedId([&] { connector.SetClass(edges[0]); }), ZYLSubdErrAbort);
  EXPECT_EQ(connector.GetVertex(), nullptr);
}

TEST_F(SubdGraphLinksTest, EdgeLetsTheTwinBarGo) {
  ZYLSubdBar bar, twin, stranger;
  bar.LinkTwinBar(&twin);
  edges[0]->LinkGraphObject(&bar, ZYLSubdFalse);
  EXPECT_EQ(edges[0]->GetOriVsGraphObject(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { edges[0]->UnlinkGraphObject(&stranger); }), ZYLSubdErrLinkBroken);
  edges[0]->UnlinkGraphObject(&twin);
  EXPECT_EQ(edges[0]->GetGraphObject(), nullptr);
  EXPECT_EQ(edges[0]->GetOriVsGraphObject(), ZYLSubdUnset);
}

// A connector and a vertex: whichever goes first leaves the other unlinked.
TEST_F(SubdGraphLinksTest, DeletionCutsTheLinkFromEitherSide) {
  auto* connector = new ZYLSubdConnector;
  vertices[0]->LinkGraphObject(connector, ZYLSubdTrue);
  delete connector;
  EXPECT_EQ(vertices[0]->GetGraphObject(), nullptr);

  ZYLSubdConnector survivor;
  auto* vertex = new ZYLCXVertex;
  vertex->LinkGraphObject(&survivor, ZYLSubdTrue);
  delete vertex;
  EXPECT_EQ(survivor.GetVertex(), nullptr);
}

TEST_F(SubdGraphLinksTest, MergeCarriesTheConnectorOver) {
  ZYLSubdConnector connector, other;
  ZYLCXVertex* keeper = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  ZYLCXVertex* absorbed = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  absorbed->LinkGraphObject(&connector, ZYLSubdFalse);
  keeper->LinkGraphObject(&other, ZYLSubdTrue);
  // Two different connectors: nothing moves.
  EXPECT_EQ(RaisedId([&] { keeper->Merge(absorbed); }), ZYLSubdErrAbort);
  EXPECT_EQ(absorbed->GetGraphObject(), &connector);
  other.Destroy();
  // The absorbed vertex leaves its container; the connector stays with the
  // keeper.
  keeper->Merge(absorbed);
  EXPECT_EQ(keeper->GetGraphObject(), &connector);
  EXPECT_EQ(keeper->GetOriVsGraphObject(), ZYLSubdFalse);
  EXPECT_EQ(connector.GetVertex(), keeper);
  connector.Destroy();
  EXPECT_EQ(keeper->GetGraphObject(), nullptr);
}

TEST_F(SubdGraphLinksTest, EdgeMergeCarriesTheBarOver) {
  ZYLSubdBar bar, other;
  ZYLCXEdge* keeper = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
  ZYLCXEdge* absorbed = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
  absorbed->LinkGraphObject(&bar, ZYLSubdFalse);
  keeper->LinkGraphObject(&other, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { keeper->Merge(absorbed); }), ZYLSubdErrAbort);
  EXPECT_EQ(absorbed->GetGraphObject(), &bar);
  keeper->UnlinkGraphObject(&other);
  keeper->Merge(absorbed);
  EXPECT_EQ(keeper->GetGraphObject(), &bar);
  EXPECT_EQ(keeper->GetOriVsGraphObject(), ZYLSubdFalse);
  keeper->UnlinkGraphObject(&bar);
}

TEST_F(SubdGraphLinksTest, VertexOnTheScarUntilItsEdgeHasABar) {
  // Vertex 1 ends edge 0 and starts edge 1 of the square.
  EXPECT_EQ(vertices[1]->IsConnectedToScar(), ZYLSubdFalse);
  square[0]->BecomeTwin();
  EXPECT_EQ(vertices[1]->IsConnectedToScar(), ZYLSubdTrue);
  EXPECT_EQ(vertices[2]->IsConnectedToScar(), ZYLSubdFalse);
  ZYLSubdBar bar;
  edges[0]->LinkGraphObject(&bar, ZYLSubdTrue);
  EXPECT_EQ(vertices[1]->IsConnectedToScar(), ZYLSubdFalse);
  edges[0]->UnlinkGraphObject(&bar);
  square[0]->SetTwinData(nullptr);
}

// --- bars on edges

TEST_F(SubdGraphLinksTest, OrientationAgainstEdgesFollowsTheLinkedTwin) {
  ZYLSubdBar bar, twin;
  bar.LinkSingleEdge(square[0], ZYLSubdFalse);
  bar.LinkTwinBar(&twin);
  bar.UpdateTwinGeometry();
  EXPECT_EQ(twin.GetSingleEdge(), square[0]);
  EXPECT_EQ(bar.RetrieveOriVsEdge(square[0]), ZYLSubdFalse);
  EXPECT_EQ(twin.RetrieveOriVsEdge(square[0]), ZYLSubdTrue);
  // Running backward, the bar starts at the edge's end.
  ExpectAt(Start(bar), 1, 0);
  ExpectAt(End(twin), 1, 0);
  ZYLSubdBar stranger;
  EXPECT_EQ(RaisedId([&] { stranger.RetrieveOriVsEdge(square[0]); }), ZYLSubdErrAbort);
  bar.Destroy();
  EXPECT_EQ(twin.GetTwinBar(), nullptr);
}

// A virtual twin borrows the bar's edges without linking them: removing it
// leaves the bar linked to its edges, for one edge as for several.
TEST_F(SubdGraphLinksTest, RemovedVirtualTwinsLeaveTheBarsLinked) {
  for (const bool single : {true, false}) {
    SCOPED_TRACE(single ? "single edge" : "edge array");
    ZYLSubdConnector start, end;
    std::unique_ptr<ZYLSubdBar> bar = single ? std::make_unique<ZYLSubdBar>() : Bar({0, 1}, ZYLSubdTrue);
    if (single) bar->LinkSingleEdge(square[0], ZYLSubdTrue);
    bar->SetIsExternalBoundary(ZYLSubdFalse);
    bar->SetIsInternalBoundary(ZYLSubdFalse);
    bar->LinkStart(&start);
    bar->LinkEnd(&end);
    ZYLSubdPath path;
    path.AddBar(bar.get());
    path.CreateVirtualTwins();
    ASSERT_NE(bar->GetTwinBar(), nullptr);
    EXPECT_EQ(bar->GetTwinBar()->RetrieveOriVsEdge(square[0]), ZYLSubdFalse);
    path.RemoveVirtualTwins();
    EXPECT_EQ(bar->GetTwinBar(), nullptr);
    EXPECT_EQ(end.GetBars()->GetCount(), 0);
    EXPECT_EQ(edges[0]->GetGraphObject(), bar.get());
    EXPECT_EQ(bar->RetrieveOriVsEdge(square[0]), ZYLSubdTrue);
    bar->Destroy();
  }
}

// A bar destroyed with its virtual twin: the twin leaves its start
// connector and its set before it goes (ASan: nothing reads it after).
TEST_F(SubdGraphLinksTest, DestroyedBarTakesItsVirtualTwinOffEveryList) {
  for (const bool inSet : {false, true}) {
    SCOPED_TRACE(inSet ? "twin in a set" : "twin on its connector only");
    ZYLSubdConnector start, end;
    ZYLSubdConnectedBarSet set(0);
    auto bar = std::make_unique<ZYLSubdBar>();
    bar->LinkSingleEdge(square[0], ZYLSubdTrue);
    bar->SetIsExternalBoundary(ZYLSubdFalse);
    bar->SetIsInternalBoundary(ZYLSubdFalse);
    bar->LinkStart(&start);
    bar->LinkEnd(&end);
    ZYLSubdPath path;
    path.AddBar(bar.get());
    path.CreateVirtualTwins();
    ZYLSubdBar* twin = bar->GetTwinBar();
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(end.GetBars()->GetCount(), 1);
    if (inSet) set.AddBar(twin);
    bar->Destroy();
    EXPECT_EQ(bar->GetTwinBar(), nullptr);
    EXPECT_EQ(end.GetBars()->GetCount(), 0);
    EXPECT_EQ(set.ContainsBar(twin), ZYLSubdFalse);
    EXPECT_EQ(set.HasInternalBars(), ZYLSubdFalse);
    EXPECT_EQ(edges[0]->GetGraphObject(), nullptr);
    start.RemoveBar(bar.get());
  }
}

// A bar one of whose edges holds another object (a cut that failed half
// way): destroying it raises the broken link, yet every other edge lets go
// of it, so that none holds the bar once it is deleted.
TEST_F(SubdGraphLinksTest, DestroyedBarLeavesNoEdgeHoldingItPastABrokenLink) {
  for (const int broken : {0, 1, 2}) {
    SCOPED_TRACE(broken);
    auto* bar = Bar({0, 1, 2}, ZYLSubdTrue).release();
    ZYLSubdBar stranger;
    edges[broken]->LinkGraphObject(&stranger, ZYLSubdTrue);
    EXPECT_EQ(RaisedId([&] { bar->Destroy(); }), ZYLSubdErrLinkBroken);
    delete bar;
    for (int e = 0; e < 3; ++e) EXPECT_EQ(edges[e]->GetGraphObject(), e == broken ? &stranger : nullptr) << e;
    edges[broken]->UnlinkGraphObject(&stranger);
  }
}

TEST_F(SubdGraphLinksTest, PointsOfBarsOfThreeAndFourEdges) {
  const struct {
    const char* name;
    std::vector<int> sides;
    ZYLSubdBoolean orientation;
    double start[2], middle[2], end[2];
  } rows[] = {
      {"three forward: middle of the second", {0, 1, 2}, ZYLSubdTrue, {0, 0}, {1, 0.5}, {0, 1}},
      {"four forward: start of the third", {0, 1, 2, 3}, ZYLSubdTrue, {0, 0}, {1, 1}, {0, 0}},
      {"three backward", {2, 1, 0}, ZYLSubdFalse, {0, 1}, {1, 0.5}, {0, 0}},
      {"four backward: start of the third along the bar", {3, 2, 1, 0}, ZYLSubdFalse, {0, 0}, {1, 1}, {0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLSubdBar> bar = Bar(row.sides, row.orientation);
    EXPECT_EQ(bar->GetNbEdges(), static_cast<int32_t>(row.sides.size()));
    ExpectAt(Start(*bar), row.start[0], row.start[1]);
    ExpectAt(Middle(*bar), row.middle[0], row.middle[1]);
    ExpectAt(End(*bar), row.end[0], row.end[1]);
    bar->Destroy();
  }
  ZYLSubdBar empty;
  empty.SetEdges(new ZYLSubdArrayEdgeP(1));
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { Middle(empty); }, &kind), 0x20002u);
  EXPECT_STREQ(kind, "ZYLSubdBarIntError");
  ZYLSubdBar none;
  EXPECT_EQ(RaisedId([&] { Start(none); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { none.GetNbEdges(); }), ZYLSubdErrAbort);
}

// p -> c -> q over edges 0 then 1, and back: removing c joins each pair and
// every edge keeps its way relative to the bar holding it.
TEST_F(SubdGraphLinksTest, JoinedBarsKeepTheirEdgesWays) {
  ZYLSubdConnector p, c, q;
  auto* cToQ = new ZYLSubdBar;
  auto* cToP = new ZYLSubdBar;
  ZYLSubdBar qToC, pToC;
  pToC.LinkStart(&p);
  pToC.LinkEnd(&c);
  pToC.LinkSingleEdge(square[0], ZYLSubdTrue);
  cToQ->LinkStart(&c);
  cToQ->LinkEnd(&q);
  cToQ->LinkSingleEdge(square[1], ZYLSubdTrue);
  qToC.LinkStart(&q);
  qToC.LinkEnd(&c);
  cToP->LinkStart(&c);
  cToP->LinkEnd(&p);
  pToC.LinkTwinBar(cToP);
  pToC.UpdateTwinGeometry();
  cToQ->LinkTwinBar(&qToC);
  cToQ->UpdateTwinGeometry();
  ASSERT_EQ(c.RemoveIntermediate(), 2);
  EXPECT_EQ(pToC.GetEnd(), &q);
  EXPECT_EQ(qToC.GetEnd(), &p);
  ASSERT_EQ(pToC.GetNbEdges(), 2);
  EXPECT_EQ((*pToC.GetEdges())[0], square[0]);
  EXPECT_EQ((*pToC.GetEdges())[1], square[1]);
  ASSERT_EQ(qToC.GetNbEdges(), 2);
  EXPECT_EQ((*qToC.GetEdges())[0], square[1]);
  EXPECT_EQ((*qToC.GetEdges())[1], square[0]);
  for (int side : {0, 1}) {
    EXPECT_EQ(pToC.RetrieveOriVsEdge(square[side]), ZYLSubdTrue);
    EXPECT_EQ(qToC.RetrieveOriVsEdge(square[side]), ZYLSubdFalse);
  }
  ExpectAt(Start(pToC), 0, 0);
  ExpectAt(End(pToC), 1, 1);
  ExpectAt(Start(qToC), 1, 1);
  ExpectAt(End(qToC), 0, 0);
  pToC.Destroy();
  qToC.Destroy();
}

TEST_F(SubdGraphLinksTest, JoinRefusesBarsThatDoNotMeet) {
  ZYLSubdConnector a, b;
  ZYLSubdBar first, second;
  first.LinkSingleEdge(square[0], ZYLSubdTrue);
  second.LinkSingleEdge(square[1], ZYLSubdTrue);
  first.LinkEnd(&a);
  second.LinkStart(&b);
  EXPECT_EQ(RaisedId([&] { first.Concat(&second); }), ZYLSubdErrAbort);
  // Nothing moved.
  EXPECT_EQ(first.GetSingleEdge(), square[0]);
  EXPECT_EQ(first.GetEdges(), nullptr);
  EXPECT_EQ(edges[1]->GetGraphObject(), &second);
  first.Destroy();
  second.Destroy();
}

// --- the import of subdivision edges

TEST_F(SubdGraphLinksTest, ImportMakesOneBarPerConcreteEdge) {
  ZYLSubdArrayConnectorP connectors(4);
  ZYLSubdArrayBarP bars(4);
  ZYLSubdArrayIntersectionVertexP ivs(1);
  square[0]->_AddConnectorsAndBars(&connectors, &bars, &ivs);
  ASSERT_EQ(bars.GetCount(), 1);
  ZYLSubdBar* bar = bars[0];
  EXPECT_EQ(edges[0]->GetGraphObject(), bar);
  EXPECT_EQ(bar->GetSingleEdge(), square[0]);
  EXPECT_EQ(bar->IsUsed(), ZYLSubdFalse);
  ASSERT_EQ(connectors.GetCount(), 2);
  EXPECT_EQ(bar->GetStart()->GetVertex(), vertices[0]);
  EXPECT_EQ(bar->GetEnd()->GetVertex(), vertices[1]);
  EXPECT_EQ(bar->GetStart()->GetType(), ZYLSubdConnectorExtremity);
  {
    // Met again (checked: it runs from the start to the end connector).
    int& check = *GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck)->GetOnOffPointer();
    const int previous = check;
    check = 1;
    square[0]->_AddConnectorsAndBars(&connectors, &bars, &ivs);
    EXPECT_EQ(bars.GetCount(), 1);
    // A bar standing the wrong way round is refused.
    ZYLSubdConnector* start = bar->GetStart();
    bar->SetStart(bar->GetEnd());
    bar->SetEnd(start);
    EXPECT_EQ(RaisedId([&] { square[0]->_AddConnectorsAndBars(&connectors, &bars, &ivs); }), ZYLSubdErrAbort);
    bar->SetEnd(bar->GetStart());
    bar->SetStart(start);
    check = previous;
  }
  // Round the square: each corner's connector gets two bars, then a third.
  for (int e = 1; e < 4; ++e) square[e]->_AddConnectorsAndBars(&connectors, &bars, &ivs);
  EXPECT_EQ(bars.GetCount(), 4);
  EXPECT_EQ(connectors.GetCount(), 4);
  for (int32_t i = 0; i < connectors.GetCount(); ++i) EXPECT_EQ(connectors[i]->GetType(), ZYLSubdConnectorIntermediate);
  ZYLSubdBar extra;
  square[0]->GetStart()->UpdateConnector(&extra, &connectors);
  EXPECT_EQ(extra.GetStart(), bar->GetStart());
  EXPECT_EQ(bar->GetStart()->GetType(), ZYLSubdConnectorNode);
  EXPECT_EQ(ivs.GetCount(), 0);
  for (int32_t i = 0; i < bars.GetCount(); ++i) {
    bars[i]->Destroy();
    delete bars[i];
  }
  for (int32_t i = 0; i < connectors.GetCount(); ++i) {
    connectors[i]->Destroy();
    delete connectors[i];
  }
}

TEST_F(SubdGraphLinksTest, ImportRefusesAnEdgeWithoutClass) {
  ZYLSubdEdge lone;
  ZYLSubdArrayConnectorP connectors(1);
  ZYLSubdArrayBarP bars(1);
  EXPECT_EQ(RaisedId([&] { lone._AddConnectorsAndBars(&connectors, &bars, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(bars.GetCount(), 0);
  // A bounding vertex with an orientation neither true nor false makes no
  // connector.
  ZYLSubdBar bar;
  ZYLSubdBoundingVertex* start = square[0]->GetStart();
  const ZYLSubdBoolean before = start->GetOriVsEdge();
  start->SetOriVsEdge(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { start->UpdateConnector(&bar, &connectors); }), ZYLSubdErrAbort);
  start->SetOriVsEdge(before);
  EXPECT_EQ(connectors.GetCount(), 0);
}

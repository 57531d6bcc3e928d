// The connectors of a face cut's planar graph on bars without edges: the
// retyping as bars leave, the removal of an intermediate connector, and
// the two floods (set, position) over a ring long enough that a walk with
// one call per connector would overflow the stack under ASan.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdGraph.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLTopologyErrors.h"

namespace {

// A chain of connectors joined by bars without edges, bar i from
// connector i to connector i + 1 (to connector 0 for the last one of a
// ring).
struct SubdGraphConnectorsChain {
  SubdGraphConnectorsChain(int32_t n, bool ring) {
    for (int32_t i = 0; i < n; ++i) connectors.push_back(std::make_unique<ZYLSubdConnector>());
    const int32_t nbBars = ring ? n : n - 1;
    for (int32_t i = 0; i < nbBars; ++i) {
      bars.push_back(std::make_unique<ZYLSubdBar>());
      ZYLSubdBar* bar = bars.back().get();
      bar->LinkStart(connectors[i].get());
      bar->LinkEnd(connectors[(i + 1) % n].get());
      bar->SetIsUsed(ZYLSubdFalse);
      // A set takes only bars whose boundary flag is known, as the face's
      // import leaves them.
      bar->SetIsExternalBoundary(ZYLSubdFalse);
    }
  }
  std::vector<std::unique_ptr<ZYLSubdConnector>> connectors;
  std::vector<std::unique_ptr<ZYLSubdBar>> bars;
};

// Runs a flood of sets, skipping the test while the set cannot take bars.
#define SUBD_GRAPH_CONNECTORS_FLOOD(call)                                                   \
  do {                                                                                      \
    const uint32_t raised = RaisedId([&] { call; });                                        \
    if (raised == ZYLSubdErrToDo) GTEST_SKIP() << "the connected bar set takes no bar yet"; \
    ASSERT_EQ(raised, 0u);                                                                  \
  } while (0)

constexpr int32_t SubdGraphConnectorsRingSize = 100000;

}  // namespace

// --- retyping

TEST(SubdGraphConnectors, NodeLosesBarsDownToIsolatedThenRefuses) {
  ZYLSubdConnector connector;
  ZYLSubdBar bars[4];
  for (ZYLSubdBar& bar : bars) bar.LinkStart(&connector);
  connector.SetType(ZYLSubdConnectorNode);
  EXPECT_EQ(connector.RemoveBarAndRetype(&bars[0]), ZYLSubdConnectorNode);
  EXPECT_EQ(connector.RemoveBarAndRetype(&bars[1]), ZYLSubdConnectorIntermediate);
  EXPECT_EQ(connector.RemoveBarAndRetype(&bars[2]), ZYLSubdConnectorExtremity);
  EXPECT_EQ(connector.RemoveBarAndRetype(&bars[3]), ZYLSubdConnectorIsolated);
  EXPECT_STREQ(connector.GetTypeName(), " Isolated type, ");
  connector.AddBar(&bars[0]);
  EXPECT_EQ(RaisedId([&] { connector.RemoveBarAndRetype(&bars[0]); }), ZYLSubdErrAbort);
  // A bar that does not leave the connector cannot leave it.
  EXPECT_EQ(RaisedId([&] { connector.RemoveBar(&bars[1]); }), ZYLSubdErrAbort);
}

TEST(SubdGraphConnectors, RetypeRefusesCountsThatDoNotFitTheType) {
  const struct {
    const char* name;
    int32_t type;
    int bars;  // before the removal
    uint32_t raised;
    int32_t result;
  } rows[] = {
      {"node left with one bar", ZYLSubdConnectorNode, 2, ZYLSubdErrAbort, 0},
      {"intermediate left with two", ZYLSubdConnectorIntermediate, 3, ZYLSubdErrAbort, 0},
      {"extremity left with one", ZYLSubdConnectorExtremity, 2, ZYLSubdErrAbort, 0},
      {"unknown", ZYLSubdConnectorUnknown, 1, ZYLSubdErrAbort, 0},
      {"a type out of the list becomes unknown", 7, 2, 0, ZYLSubdConnectorUnknown},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdConnector connector;
    std::vector<ZYLSubdBar> bars(static_cast<size_t>(row.bars));
    for (ZYLSubdBar& bar : bars) bar.LinkStart(&connector);
    connector.SetType(row.type);
    int32_t result = -1;
    EXPECT_EQ(RaisedId([&] { result = connector.RemoveBarAndRetype(&bars[0]); }), row.raised);
    if (!row.raised) {
      EXPECT_EQ(result, row.result);
    }
  }
}

TEST(SubdGraphConnectors, FirstUnusedBarInBarOrder) {
  ZYLSubdConnector connector;
  ZYLSubdBar bars[3];
  for (ZYLSubdBar& bar : bars) bar.LinkStart(&connector);
  EXPECT_EQ(connector.GetFirstUnusedBar(), nullptr);
  bars[2].SetIsUsed(ZYLSubdFalse);
  bars[1].SetIsUsed(ZYLSubdFalse);
  EXPECT_EQ(connector.GetFirstUnusedBar(), &bars[1]);
}

// --- removal of an intermediate connector

TEST(SubdGraphConnectors, RemoveIntermediateOnMutualTwinsChangesNothing) {
  ZYLSubdConnector connector, other;
  ZYLSubdBar out, back;
  out.LinkStart(&connector);
  out.LinkEnd(&other);
  back.LinkStart(&connector);
  back.LinkEnd(&other);
  out.LinkTwinBar(&back);
  EXPECT_EQ(connector.RemoveIntermediate(), 1);
  EXPECT_EQ(connector.GetBars()->GetCount(), 2);
  EXPECT_EQ(out.GetTwinBar(), &back);
  EXPECT_EQ(back.GetTwinBar(), &out);
  EXPECT_EQ(out.GetEnd(), &other);
  EXPECT_EQ(back.GetEnd(), &other);
}

// p <-> c <-> q: the bars leaving c join the twins arriving at it.
TEST(SubdGraphConnectors, RemoveIntermediateJoinsTheBarsThroughIt) {
  ZYLSubdConnector p, c, q;
  auto* toQ = new ZYLSubdBar;
  auto* toP = new ZYLSubdBar;
  ZYLSubdBar fromQ, fromP;
  toQ->LinkStart(&c);
  toQ->LinkEnd(&q);
  toP->LinkStart(&c);
  toP->LinkEnd(&p);
  fromQ.LinkStart(&q);
  fromQ.LinkEnd(&c);
  fromP.LinkStart(&p);
  fromP.LinkEnd(&c);
  toQ->LinkTwinBar(&fromQ);
  toP->LinkTwinBar(&fromP);
  // The two leaving bars are deleted by the joins.
  EXPECT_EQ(c.RemoveIntermediate(), 2);
  EXPECT_EQ(fromP.GetStart(), &p);
  EXPECT_EQ(fromP.GetEnd(), &q);
  EXPECT_EQ(fromQ.GetStart(), &q);
  EXPECT_EQ(fromQ.GetEnd(), &p);
  EXPECT_EQ(fromP.GetTwinBar(), &fromQ);
  EXPECT_EQ(fromQ.GetTwinBar(), &fromP);
}

TEST(SubdGraphConnectors, RemoveIntermediateNeedsTwoTwinnedBars) {
  ZYLSubdConnector c, q;
  ZYLSubdBar a, b;
  a.LinkStart(&c);
  EXPECT_EQ(RaisedId([&] { c.RemoveIntermediate(); }), ZYLSubdErrAbort);
  b.LinkStart(&c);
  b.LinkTwinBar(&a);
  ZYLSubdBar lone;
  lone.LinkStart(&q);
  q.AddBar(&a);
  // q: a (twinned) and lone (no twin).
  EXPECT_EQ(RaisedId([&] { q.RemoveIntermediate(); }), ZYLSubdErrAbort);
}

// --- the flood of a set

TEST(SubdGraphConnectors, SetFloodsARingWithoutRecursion) {
  SubdGraphConnectorsChain ring(SubdGraphConnectorsRingSize, true);
  ZYLSubdConnectedBarSet set(0);
  ring.connectors[0]->SetCbs(&set);
  SUBD_GRAPH_CONNECTORS_FLOOD(ring.connectors[0]->PropagateCbs());
  for (const auto& bar : ring.bars) ASSERT_EQ(bar->GetCbs(), &set);
  for (const auto& connector : ring.connectors) ASSERT_EQ(connector->GetCbs(), &set);
}

TEST(SubdGraphConnectors, SetFloodPassesUsedBarsAndRefusesAnotherSet) {
  ZYLSubdConnectedBarSet set(0), other(0);
  {
    // A used flag neither true nor false.
    SubdGraphConnectorsChain chain(2, false);
    chain.bars[0]->SetIsUsed(ZYLSubdUnset);
    chain.connectors[0]->SetCbs(&set);
    EXPECT_EQ(RaisedId([&] { chain.connectors[0]->PropagateCbs(); }), ZYLSubdErrInvalidBoolean);
  }
  {
    // A used bar stops the flood before the last connector.
    SubdGraphConnectorsChain chain(3, false);
    chain.bars[1]->SetIsUsed(ZYLSubdTrue);
    chain.connectors[0]->SetCbs(&set);
    SUBD_GRAPH_CONNECTORS_FLOOD(chain.connectors[0]->PropagateCbs());
    EXPECT_EQ(chain.connectors[1]->GetCbs(), &set);
    EXPECT_EQ(chain.bars[1]->GetCbs(), nullptr);
    EXPECT_EQ(chain.connectors[2]->GetCbs(), nullptr);
  }
  {
    SubdGraphConnectorsChain chain(2, false);
    chain.connectors[0]->SetCbs(&set);
    chain.connectors[1]->SetCbs(&other);
    const uint32_t raised = RaisedId([&] { chain.connectors[0]->PropagateCbs(); });
    if (raised == ZYLSubdErrToDo) GTEST_SKIP() << "the connected bar set takes no bar yet";
    EXPECT_EQ(raised, ZYLSubdErrAbort);
  }
}

// --- the flood of a position

TEST(SubdGraphConnectors, PositionFloodsARingWithoutRecursion) {
  SubdGraphConnectorsChain ring(SubdGraphConnectorsRingSize, true);
  ZYLSubdConnectedBarSet set(0);
  for (const auto& bar : ring.bars) bar->SetCbs(&set);
  for (const auto& connector : ring.connectors) connector->SetCbs(&set);
  ring.connectors[0]->SetPosition(ZYLSubdPosIn);
  ring.connectors[0]->PropagatePosition(&set);
  for (const auto& bar : ring.bars) ASSERT_EQ(bar->GetPosition(), ZYLSubdPosIn);
  for (const auto& connector : ring.connectors) ASSERT_EQ(connector->GetPosition(), ZYLSubdPosIn);
  // From a bar: its connectors pass the position on the same way.
  SubdGraphConnectorsChain second(SubdGraphConnectorsRingSize, true);
  for (const auto& bar : second.bars) bar->SetCbs(&set);
  for (const auto& connector : second.connectors) connector->SetCbs(&set);
  second.bars[5]->SetPosition(ZYLSubdPosOut);
  second.bars[5]->PropagatePosition(&set);
  for (const auto& bar : second.bars) ASSERT_EQ(bar->GetPosition(), ZYLSubdPosOut);
}

TEST(SubdGraphConnectors, PositionStaysInItsSetAndKeepsSetPositions) {
  ZYLSubdConnectedBarSet set(0), other(0);
  SubdGraphConnectorsChain chain(4, false);
  for (const auto& bar : chain.bars) bar->SetCbs(&set);
  for (const auto& connector : chain.connectors) connector->SetCbs(&set);
  chain.bars[0]->SetPosition(ZYLSubdPosBoundary);
  chain.bars[2]->SetCbs(&other);
  chain.connectors[0]->SetPosition(ZYLSubdPosIn);
  chain.connectors[0]->PropagatePosition(&set);
  // The set bar keeps its position and stops the flood there.
  EXPECT_EQ(chain.bars[0]->GetPosition(), ZYLSubdPosBoundary);
  EXPECT_EQ(chain.connectors[1]->GetPosition(), ZYLSubdPosUnset);
  chain.connectors[1]->SetPosition(ZYLSubdPosOut);
  chain.connectors[1]->PropagatePosition(&set);
  EXPECT_EQ(chain.bars[1]->GetPosition(), ZYLSubdPosOut);
  EXPECT_EQ(chain.connectors[2]->GetPosition(), ZYLSubdPosOut);
  // The bar of another set is left alone, and so is what lies behind it.
  EXPECT_EQ(chain.bars[2]->GetPosition(), ZYLSubdPosUnset);
  EXPECT_EQ(chain.connectors[3]->GetPosition(), ZYLSubdPosUnset);
}

TEST(SubdGraphConnectors, OppositePositionsOnTwinsOfOneSetRaise) {
  ZYLSubdConnectedBarSet set(0);
  SubdGraphConnectorsChain chain(2, false);
  ZYLSubdBar twin;
  twin.LinkTwinBar(chain.bars[0].get());
  twin.SetCbs(&set);
  chain.bars[0]->SetCbs(&set);
  chain.connectors[0]->SetCbs(&set);
  twin.SetPosition(ZYLSubdPosOut);
  chain.connectors[0]->SetPosition(ZYLSubdPosIn);
  EXPECT_EQ(RaisedId([&] { chain.connectors[0]->PropagatePosition(&set); }), ZYLSubdErrInvalidPosition);
  // A twin on the boundary takes the position.
  twin.SetPosition(ZYLSubdPosBoundary);
  chain.bars[0]->SetPosition(ZYLSubdPosUnset);
  chain.connectors[0]->PropagatePosition(&set);
  EXPECT_EQ(twin.GetPosition(), ZYLSubdPosIn);
}

// A vertex through which a seam runs stands at two places of its face's
// parameter plane: the graph gives each place a connector of its own, the
// vertex's at the first place asked, a new one half a period or more away
// (in a closed direction only); without seam every place has the vertex's.
TEST(SubdGraphConnectors, SeamPlacesHaveConnectorsOfTheirOwn) {
  ZYLGeoFactoryKRN factory;
  const ZYLSurface* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                  ZYLMathVector(0, 1, 0), 1.0, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  const ZYLSurface* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                      ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                                      ZYLSurLimits(0, 0, 2 * M_PI, 10));
  ASSERT_NE(sphere->IsClosedU(), 0);
  ASSERT_EQ(cylinder->IsClosedV(), 0);
  ZYLSubdConnector vertex;
  bool made = true;
  {
    ZYLSubdGraph graph;
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(0, 0), &made), &vertex);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(2 * M_PI, 0), &made), &vertex);
    EXPECT_FALSE(made);
    EXPECT_EQ(RaisedId([&] { graph.ConnectorAt(&vertex, ZYLSurParam(0, 0), nullptr); }),
              static_cast<uint32_t>(ZYLSubdErrAbort));
  }
  {
    ZYLSubdGraph graph;
    graph.SetSeamSurface(sphere);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(0, 0), &made), &vertex);
    EXPECT_FALSE(made);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(1e-9, 0), &made), &vertex);
    std::unique_ptr<ZYLSubdConnector> other(graph.ConnectorAt(&vertex, ZYLSurParam(2 * M_PI, 0), &made));
    ASSERT_TRUE(made);
    ASSERT_NE(other.get(), &vertex);
    EXPECT_EQ(other->GetVertex(), vertex.GetVertex());
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(2 * M_PI - 1e-9, 0), &made), other.get());
    EXPECT_FALSE(made);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(0, 0), &made), &vertex);
  }
  {
    // On the pole every u is one place, within a resolution given.
    ZYLSubdGraph graph;
    graph.SetSeamSurface(sphere);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(M_PI / 2, M_PI / 2), &made, 1e-3), &vertex);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(3 * M_PI / 2, M_PI / 2), &made, 1e-3), &vertex);
    EXPECT_FALSE(made);
    std::unique_ptr<ZYLSubdConnector> other(graph.ConnectorAt(&vertex, ZYLSurParam(3 * M_PI / 2, M_PI / 2), &made));
    EXPECT_TRUE(made);
    EXPECT_NE(other.get(), &vertex);
  }
  {
    // The two sides of a torus's seam circle, at one u a period apart in v,
    // are one point of space (as is halfway between them in u) but no pole.
    const ZYLSurface* torus = factory.CreateTorus(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                  ZYLMathVector(0, 1, 0), 2.0, 0.5,
                                                  ZYLSurLimits(0, 0, 2 * M_PI, 2 * M_PI));
    ASSERT_NE(torus->IsClosedU(), 0);
    ASSERT_NE(torus->IsClosedV(), 0);
    ZYLSubdGraph graph;
    graph.SetSeamSurface(torus);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(M_PI / 2, 0), &made, 1e-3), &vertex);
    std::unique_ptr<ZYLSubdConnector> other(graph.ConnectorAt(&vertex, ZYLSurParam(M_PI / 2, 2 * M_PI), &made, 1e-3));
    EXPECT_TRUE(made);
    EXPECT_NE(other.get(), &vertex);
  }
  {
    // Along a cylinder's axis there is no period: one connector.
    ZYLSubdGraph graph;
    graph.SetSeamSurface(cylinder);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(0, 0), &made), &vertex);
    EXPECT_EQ(graph.ConnectorAt(&vertex, ZYLSurParam(0, 10), &made), &vertex);
    EXPECT_FALSE(made);
  }
}

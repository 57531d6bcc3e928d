// Boundary twin pairs of a flattened face's graph: a loop running along
// one edge in both directions loses the pair and is replaced by what is
// left of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSurface.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

// Connectors and bars of one test, freed at its end.
struct Ring {
  ZYLSubdConnector* Connector() {
    connectors.push_back(std::make_unique<ZYLSubdConnector>());
    return connectors.back().get();
  }
  ZYLSubdBar* Bar(ZYLSubdConnector* from, ZYLSubdConnector* to) {
    bars.push_back(std::make_unique<ZYLSubdBar>());
    ZYLSubdBar* bar = bars.back().get();
    bar->LinkStart(from);
    bar->LinkEnd(to);
    bar->SetIsExternalBoundary(ZYLSubdTrue);
    return bar;
  }
  std::vector<std::unique_ptr<ZYLSubdConnector>> connectors;
  std::vector<std::unique_ptr<ZYLSubdBar>> bars;
};

// The boundary twin pair of a flattened face's loop [up, down] between two
// poles, up and down its single edges: the answer of its elimination (0
// when it raises) and how many boundary paths are left.
std::pair<int32_t, int32_t> EliminatePoleToPolePair(ZYLSubdEdge* upUse, ZYLSubdEdge* downUse, const ZYLSurface* seam) {
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  Ring ring;
  ZYLSubdConnector* south = ring.Connector();
  ZYLSubdConnector* north = ring.Connector();
  ZYLSubdBar* up = ring.Bar(south, north);
  ZYLSubdBar* down = ring.Bar(north, south);
  up->LinkTwinBar(down);
  up->SetSingleEdge(upUse);
  down->SetSingleEdge(downUse);
  ZYLSubdGraph graph;
  graph.SetFlattened(ZYLSubdTrue);
  if (seam) graph.SetSeamSurface(seam);
  auto* loop = new ZYLSubdPath;
  graph.GetPaths()->Add(loop);
  loop->AddBar(up);
  loop->AddBar(down);
  int32_t answer = 0;
  EXPECT_EQ(RaisedId([&] { answer = graph.EliminateBoundaryTwin(up); }), 0u);
  const int32_t paths = graph.GetPaths()->GetCount();
  up->SetSingleEdge(nullptr);
  down->SetSingleEdge(nullptr);
  return {answer, paths};
}

}  // namespace

// A loop c0 -> c1 -> c0 over one edge: nothing is left of it.
TEST(SubdGraphBoundaryTwins, PairAloneOnItsLoopRemovesTheLoop) {
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  Ring ring;
  ZYLSubdConnector* c0 = ring.Connector();
  ZYLSubdConnector* c1 = ring.Connector();
  ZYLSubdBar* bar = ring.Bar(c0, c1);
  ZYLSubdBar* twin = ring.Bar(c1, c0);
  bar->LinkTwinBar(twin);
  ZYLSubdGraph graph;
  auto* loop = new ZYLSubdPath;
  graph.GetPaths()->Add(loop);
  loop->AddBar(bar);
  EXPECT_EQ(loop->AddBar(twin), nullptr);
  EXPECT_EQ(graph.EliminateBoundaryTwin(bar), 2);
  EXPECT_EQ(graph.GetPaths()->GetCount(), 0);
}

// A loop c0 -> c1 -> c2 -> c3 -> c1 -> c0 whose first and last bars run
// over one edge: the triangle c1 c2 c3 replaces it.
TEST(SubdGraphBoundaryTwins, PairOnItsLoopLeavesTheRest) {
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  Ring ring;
  ZYLSubdConnector* c[4] = {ring.Connector(), ring.Connector(), ring.Connector(), ring.Connector()};
  ZYLSubdBar* bar = ring.Bar(c[0], c[1]);
  ZYLSubdBar* triangle[3] = {ring.Bar(c[1], c[2]), ring.Bar(c[2], c[3]), ring.Bar(c[3], c[1])};
  ZYLSubdBar* twin = ring.Bar(c[1], c[0]);
  bar->LinkTwinBar(twin);
  ZYLSubdGraph graph;
  auto* loop = new ZYLSubdPath;
  graph.GetPaths()->Add(loop);
  loop->AddBar(bar);
  for (ZYLSubdBar* side : triangle) loop->AddBar(side);
  loop->AddBar(twin);
  EXPECT_EQ(graph.EliminateBoundaryTwin(bar), 2);
  ASSERT_EQ(graph.GetPaths()->GetCount(), 1);
  ZYLSubdPath* rest = (*graph.GetPaths())[0];
  ASSERT_EQ(rest->GetBars()->GetCount(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ((*rest->GetBars())[i], triangle[i]);
  EXPECT_EQ(rest->IsClosed(), ZYLSubdTrue);
}

// Refusals before anything changes: a bar without twin, bars on no path.
TEST(SubdGraphBoundaryTwins, RefusesBarsWithoutTwinOrPath) {
  ZYLSubdGraph graph;
  ZYLSubdBar alone;
  EXPECT_EQ(RaisedId([&] { graph.EliminateBoundaryTwin(&alone); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { graph.EliminateBoundaryTwin(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(graph.FindPath(0), nullptr);
}

// Only a flattened face eliminates pairs: otherwise the list is left as it
// is and no bar is looked at.
TEST(SubdGraphBoundaryTwins, PairsStayWhenTheFaceIsNotFlattened) {
  ZYLSubdGraph graph;
  ZYLSubdBar bar;
  graph.GetBars()->Add(&bar);
  graph.SelectBoundaryTwinBars();
  EXPECT_EQ(graph.GetBars()->GetCount(), 1);
}

// A cylinder's side: bottom c0 -> c1, seam up c1 -> c2 at one end of the
// period, top c2 -> c3, seam down c3 -> c0 at the other end. The seam's
// two uses are twins whose ends stand at different connectors: no
// flattened piece lies between them, and splitting the loop there would
// leave the bottom and the top open. A flattened face keeps the pair and
// its loop as they are.
TEST(SubdGraphBoundaryTwins, SeamPairStaysOnAFlattenedFace) {
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  Ring ring;
  ZYLSubdConnector* c[4] = {ring.Connector(), ring.Connector(), ring.Connector(), ring.Connector()};
  ZYLSubdBar* sides[4] = {ring.Bar(c[0], c[1]), ring.Bar(c[1], c[2]), ring.Bar(c[2], c[3]), ring.Bar(c[3], c[0])};
  sides[1]->LinkTwinBar(sides[3]);
  ZYLSubdGraph graph;
  graph.SetFlattened(ZYLSubdTrue);
  auto* loop = new ZYLSubdPath;
  graph.GetPaths()->Add(loop);
  for (ZYLSubdBar* side : sides) loop->AddBar(side);
  ASSERT_EQ(loop->IsClosed(), ZYLSubdTrue);
  graph.GetBars()->Add(sides[1]);
  EXPECT_EQ(RaisedId([&] { graph.SelectBoundaryTwinBars(); }), 0u);
  ASSERT_EQ(graph.GetBars()->GetCount(), 1);
  EXPECT_EQ((*graph.GetBars())[0], sides[1]);
  ASSERT_EQ(graph.GetPaths()->GetCount(), 1);
  EXPECT_EQ((*graph.GetPaths())[0], loop);
  ASSERT_EQ(loop->GetBars()->GetCount(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ((*loop->GetBars())[i], sides[i]);
  EXPECT_EQ(loop->IsClosed(), ZYLSubdTrue);
  EXPECT_EQ(sides[1]->GetTwinBar(), sides[3]);
}

// A sphere's loop: its seam from the south pole up to the north pole at one
// end of the period and back down at the other. The two poles are single
// points, so the seam's uses meet at the same two connectors, but they
// stand a period apart: the pair stays on a flattened face. Two uses laid
// at the same place (a slit) lose the pair, and so does any pair on a
// surface without seam or whose places cannot be read (no p-curve).
TEST(SubdGraphBoundaryTwins, SeamPairBetweenPolesStaysOnAFlattenedFace) {
  ZYLGeoFactoryKRN factory;
  auto* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                      ZYLMathVector(0, 1, 0), 1.0, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  // A use on the seam at u, from the pole at v0 to the pole at v1.
  const auto use = [&](double u, double v0, double v1, bool onSurface) {
    ZYLPCurve* line = factory.CreatePLine(sphere, ZYLSurParam(u, v0), ZYLSurParam(u, v1));
    ZYLSimCurve* curve = factory.CreateSimCurve(line);
    return std::make_unique<ZYLSubdEdgeCurve>(onSurface ? line : nullptr,
                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  };
  const struct {
    const char* name;
    double downAt;  // the u of the use back down
    bool seamSurface;
    bool onSurface;  // the uses know their p-curves
    int32_t answer;
  } rows[] = {
      {"a period apart", 2 * M_PI, true, true, 1},
      {"at the same place", 0, true, true, 2},
      {"no seam surface", 2 * M_PI, false, true, 2},
      {"places unknown", 2 * M_PI, true, false, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLSubdEdgeCurve> upUse = use(0, -M_PI / 2, M_PI / 2, row.onSurface);
    std::unique_ptr<ZYLSubdEdgeCurve> downUse = use(row.downAt, M_PI / 2, -M_PI / 2, row.onSurface);
    const auto [answer, paths] = EliminatePoleToPolePair(upUse.get(), downUse.get(), row.seamSurface ? sphere : nullptr);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(paths, row.answer == 1 ? 1 : 0);
  }
}

// A confused face lying on the whole sphere: its loop runs up the seam and
// back down along the limit edges on either side of one limit, both read
// on the limit's one curve at one place. On the period's limit line (u = 0
// or 2 pi) the face lies on both sides of the seam, and the pair stays.
// Along a meridian inside the period, or when the uses bound two limits,
// they are a slit and lose the pair.
TEST(SubdGraphBoundaryTwins, SeamPairOfOneLimitStaysOnAConfusedFace) {
  ZYLGeoFactoryKRN factory;
  auto* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                      ZYLMathVector(0, 1, 0), 1.0, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  ZYLPCurve* line = nullptr;
  // A curve along the meridian at u, from the pole at v0 to the pole at v1,
  // and a point at each end.
  const auto meridian = [&](double u, double v0, double v1, ZYLPointOnEdgeCurve** from, ZYLPointOnEdgeCurve** to) {
    line = factory.CreatePLine(sphere, ZYLSurParam(u, v0), ZYLSurParam(u, v1));
    ZYLSimCurve* curve = factory.CreateSimCurve(line);
    *from = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    *to = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
    return line;
  };
  const struct {
    const char* name;
    double at;  // the u of the limit
    bool oneLimit;
    int32_t answer;
  } rows[] = {
      {"on the seam at the period's end", 2 * M_PI, true, 1},
      {"on the seam at the period's start", 0, true, 1},
      {"on a meridian inside the period", M_PI, true, 2},
      {"two limits on the seam", 2 * M_PI, false, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    ZYLPointOnEdgeCurve *south = nullptr, *north = nullptr;
    ZYLPCurve* upCurve = meridian(row.at, -M_PI / 2, M_PI / 2, &south, &north);
    auto limit = std::make_unique<ZYLSubdIntersectionEdge>(upCurve, south, north);
    auto other = std::make_unique<ZYLSubdIntersectionEdge>(upCurve, south, north);
    // Both sides on the limit's curve: up, then back down.
    auto upUse = std::make_unique<ZYLSubdConfusionLimitEdge>(upCurve, south, north);
    auto downUse = std::make_unique<ZYLSubdConfusionLimitEdge>(upCurve, north, south);
    upUse->SetLimit(limit.get());
    downUse->SetLimit(row.oneLimit ? limit.get() : other.get());
    const auto [answer, paths] = EliminatePoleToPolePair(upUse.get(), downUse.get(), sphere);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(paths, row.answer == 1 ? 1 : 0);
    upUse->SetLimit(nullptr);
    downUse->SetLimit(nullptr);
  }
}

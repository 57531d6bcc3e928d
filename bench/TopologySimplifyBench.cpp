// The simplification of bodies: a box whose top is split into a grid of
// N x N faces on one plane (N = 100 and 316: 10,000 and 99,856 faces) that
// all merge back into one face; and a wire of 10,000 and 100,000 edges on
// one line that merge into one edge. Only the simplification is timed;
// each iteration builds its body afresh in a new factory. The figures per
// cell show whether the cost grows faster than n log n.
#include <benchmark/benchmark.h>

#include <memory>

#include "TestGridBoxBuilder.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSubdParameters.h"

namespace {

// A wire of count edges from (0,0,0) to (count,0,0), all on one line.
struct CollinearWire {
  CollinearWire(ZYLGeoFactoryKRN& factory, int count) {
    bodyItf = factory.CreateBody();
    ZYLEdgeCurve* curve =
        factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(count, 0, 0)));
    std::vector<ZYLCXVertex*> vertices;
    for (int k = 0; k <= count; ++k) {
      auto* vertex = dynamic_cast<ZYLCXVertex*>(bodyItf->CreateVertex()->GetImpl());
      vertex->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(k, 0, 0)), 1);
      vertices.push_back(vertex);
    }
    wire = bodyItf->CreateWire();
    for (int k = 0; k < count; ++k) {
      auto* edge = dynamic_cast<ZYLCXEdge*>(bodyItf->CreateEdge()->GetImpl());
      edge->SetStartVertex(vertices[k]);
      edge->SetEndVertex(vertices[k + 1]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(k)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(k + 1)));
      wire->AddCell(edge->GetCellInterface(), 1);
    }
    bodyItf->AddDomain(wire);
  }
  ZYLBody* bodyItf = nullptr;
  ZYLWire* wire = nullptr;
};

void BM_SimplifyGridFaces(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>();
    {
      ZYLSubdParametersScope run{factory.get()};
      GridBox box(*factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), n, n, true);
      state.ResumeTiming();
      Simplify(factory.get(), box.bodyItf);
      state.PauseTiming();
      if (box.shell->GetNbFaces() != 6) state.SkipWithError("the grid did not merge into one face");
    }
    factory.reset();
    state.ResumeTiming();
  }
  state.counters["faces"] = static_cast<double>(n) * n;
  // The argument is the grid's side: the growth table divides by the faces.
  state.counters["elements"] = static_cast<double>(n) * n;
  state.counters["per_face"] = benchmark::Counter(static_cast<double>(n) * n,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_SimplifyCollinearEdges(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>();
    {
      ZYLSubdParametersScope run{factory.get()};
      CollinearWire chain(*factory, count);
      state.ResumeTiming();
      Simplify(factory.get(), chain.bodyItf);
      state.PauseTiming();
      if (chain.wire->GetNbCellUses() != 1) state.SkipWithError("the edges did not merge into one");
    }
    factory.reset();
    state.ResumeTiming();
  }
  state.counters["edges"] = count;
  state.counters["per_edge"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SimplifyGridFaces)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimplifyCollinearEdges)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

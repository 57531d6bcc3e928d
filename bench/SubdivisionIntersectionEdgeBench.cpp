// The disconnection of an intersection edge and its twin: an edge across a
// plane, its twin on a p-line running the other way (against their common
// merged curve), and n cutting vertices on the edge, each with its concrete
// vertex; DisconnectInterior reports them onto the twin and cuts both into
// n + 1 pieces matched in reverse, each pair of a new concrete edge, at
// n = 10,000 and 100,000. The edges and vertices are made outside the
// timing; the cut is timed alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"

namespace {

using IE = ZYLSubdIntersectionEdge;

// Every edge left: links dropped first, then isolated and deleted.
void BenchIntersectionEdgeDispose(std::vector<IE*>& edges) {
  for (IE* edge : edges) edge->SetInter(nullptr);
  for (IE* edge : edges) {
    edge->Isolate();
    delete edge;
  }
  edges.clear();
}

void BM_IntersectionEdgeDisconnect(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>();
    {
      ZYLSubdParametersScope run(factory.get());
      ResetIsolateGarbage();
      auto* body = dynamic_cast<ZYLCXBody*>(factory->CreateBody()->GetImpl());
      run.Get().SetActiveBody(body);
      ZYLPlane* plane =
          factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
      ZYLPCurve* along = factory->CreatePLine(plane, ZYLSurParam(0, 0.5), ZYLSurParam(1, 0.5));
      ZYLPCurve* against = factory->CreatePLine(plane, ZYLSurParam(1, 0.5), ZYLSurParam(0, 0.5));
      ZYLEdgeCurve* curve = factory->CreateMergedCurve(along, ZYLCrvParam(0), ZYLCrvParam(1), against, ZYLCrvParam(1),
                                                       ZYLCrvParam(0), factory->GetResolution());
      ZYLPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      auto* edge = new IE(along, start, end);
      auto* twin = new IE(against, end, start);
      edge->SetOriVsClass(1);
      twin->SetOriVsClass(-1);
      edge->SetInter(twin);
      twin->SetInter(edge);
      auto* cell = edge->BuildClass(curve, 1, nullptr, nullptr);
      ZYLSubdVertex::BuildClass(edge->GetStart(), twin->GetEnd());
      ZYLSubdVertex::BuildClass(edge->GetEnd(), twin->GetStart());
      cell->UpdateRefToVertices(edge);
      // Laid in decreasing parameter: the sort has work to do.
      for (int i = n; i >= 1; --i) {
        ZYLSubdIntersectionVertex* v = ZYLSubdIntersectionVertex::CreateNonZero(
            factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(static_cast<double>(i) / (n + 1))), along,
            ZYLSubdLocationInside);
        edge->LinkLowerDimContent(v);
        v->BuildClass();
      }
      ZYLSubdArrayOccurenceP pieces(n + 1);
      state.ResumeTiming();
      benchmark::DoNotOptimize(edge->DisconnectInterior(&pieces));
      state.PauseTiming();
      if (pieces.GetCount() != n + 1) state.SkipWithError("wrong piece count");
      std::vector<IE*> left{edge};
      for (int32_t i = 0; i < pieces.GetCount(); ++i) {
        auto* piece = static_cast<IE*>(pieces[i]);
        left.push_back(piece);
        if (piece->GetInter()) left.push_back(piece->GetInter());
      }
      BenchIntersectionEdgeDispose(left);
    }
    factory.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_IntersectionEdgeDisconnect)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();

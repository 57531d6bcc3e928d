// The homogenization of two facing tables: the shared edge of two unit
// squares carries n twin pairs of intersection vertices, each pair one
// concrete vertex (made with them), one twin on each use of the edge. Each use builds a
// table of n - 1 gaps from its vertices; every limit of each table is
// homogenized into the other (no merge), then the first table is cleaned
// with the second (their gaps paired and deleted), at n = 10,000 and
// 100,000. The body and the vertices are made outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "TestTwoSquaresFixture.h"

namespace {

// The two squares; uses[0] and uses[1] are the shared edge's twins.
struct HomogenizationBenchSquares {
  explicit HomogenizationBenchSquares(ZYLGeoFactoryKRN& factory) {
    ZYLBody* itf = nullptr;
    ZYLPlane* plane = nullptr;
    ZYLCXVertex* vertices[6] = {};
    ZYLCXEdge* edges[7] = {};
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    shared = edges[1];
    for (int f = 0; f < 2; ++f) uses[f] = shared->GetSubdEdge(faces[f], 2);
  }
  ZYLCXBody* body = nullptr;
  ZYLCXShell* shell = nullptr;
  ZYLCXEdge* shared = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLSubdBoundingEdge* uses[2] = {};
};

void BM_HomogenizeAndClean(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>();
    {
      ZYLSubdParametersScope run(factory.get());
      HomogenizationBenchSquares squares(*factory);
      run.Get().SetActiveBody(squares.body);
      run.Get().SetActiveShell(squares.shell);
      ZYLEdgeCurve* curve = squares.shared->GetCurve(nullptr);
      ZYLSubdArrayIntersectionVertexP sides[2] = {ZYLSubdArrayIntersectionVertexP(n),
                                                  ZYLSubdArrayIntersectionVertexP(n)};
      for (int i = 1; i <= n; ++i) {
        const ZYLCrvParam at(static_cast<double>(i) / (n + 1));
        ZYLPointOnEdgeCurve* p = factory->CreatePointOnEdgeCurve(curve, at);
        ZYLPointOnEdgeCurve* q = factory->CreatePointOnEdgeCurve(curve, at);
        ZYLSubdIntersectionVertex* v = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
            p, q, curve, curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
        squares.uses[0]->LinkLowerDimContent(v);
        squares.uses[1]->LinkLowerDimContent(v->GetInter());
        sides[0].Add(v);
        sides[1].Add(v->GetInter());
      }
      ZYLSubdHomogenizationTable first(squares.uses[0], &sides[0]);
      ZYLSubdHomogenizationTable second(squares.uses[1], &sides[1]);
      state.ResumeTiming();
      for (int i = 0; i < n; ++i) {
        delete first.Homogenize(sides[1][i], ZYLSubdFalse);
        delete second.Homogenize(sides[0][i], ZYLSubdFalse);
      }
      first.CleanWith(&second, squares.uses[0], squares.uses[1], ZYLSubdTrue, nullptr, nullptr);
      state.PauseTiming();
      if (first.GetTable()->GetCount() != 0 || second.GetTable()->GetCount() != 0)
        state.SkipWithError("gaps left after the clean");
      // The vertices stay with their uses: isolating them one by one from
      // an array of n would cost n^2 outside the timing.
    }
    factory.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_HomogenizeAndClean)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();

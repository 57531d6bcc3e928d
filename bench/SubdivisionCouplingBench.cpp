// The coupling of the intersection vertices of a bounding edge and its
// adjacent edge (the two uses of the edge two unit squares share): n
// vertices in n / 2 coupled pairs, at n = 16 and 64, under a criterion
// that accepts the pairs and refuses every other couple (each vertex keeps
// one candidate). The tables are made and freed inside the timing, as the
// bounding edge's homogenization does, and each committed pair is
// reported into one concrete vertex. Every round starts from new vertices,
// each in a concrete vertex of its own, the first of a pair inside the
// first use and its partner at the same point inside the second; making
// and deleting them is outside the timing. BM_CouplingIndexed runs the
// same rounds, up to 1,024 vertices, under the boolean criterion, each
// vertex on a cutting plane of its own, through the tables as the
// homogenization gives them: the index keeps the pairs alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLSubdRecords.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "TestTwoSquaresFixture.h"

namespace {

// The partner of each vertex: the criterion's whole knowledge.
std::unordered_map<ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*>* gCouplingBenchPartners = nullptr;

ZYLSubdBoolean CouplingBenchCriterion(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                      ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*, ZYLSubdEdgeCurveSurfaceData*&) {
  const auto found = gCouplingBenchPartners->find(first);
  return found != gCouplingBenchPartners->end() && found->second == second ? ZYLSubdTrue : ZYLSubdFalse;
}

// The two squares; uses[0] and uses[1] are the shared edge's two uses.
struct CouplingBenchSquares {
  explicit CouplingBenchSquares(ZYLGeoFactoryKRN& factory) {
    ZYLBody* itf = nullptr;
    ZYLPlane* plane = nullptr;
    ZYLCXVertex* vertices[6] = {};
    ZYLCXEdge* edges[7] = {};
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdBoundingEdge*>(edges[1]->GetSubdEdge(faces[f], 2));
    curve = edges[1]->GetCurve(nullptr);
  }
  ZYLEdgeCurve* curve = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXShell* shell = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLSubdBoundingEdge* uses[2] = {};
};

// The vertices of one round: n / 2 pairs, pair k at parameter
// (k + 1) / (n / 2 + 1), none a point solution (each holds a confusion
// limit). With planes given, vertex i also holds point-solution data on
// planes[i] (a cutting surface of its own, for the boolean criterion).
// Deleted with the round.
struct CouplingBenchRound {
  CouplingBenchRound(ZYLGeoFactoryKRN& factory, CouplingBenchSquares& squares, int n,
                     const std::vector<ZYLSurface*>* planes = nullptr)
      : list(n) {
    const int pairs = n / 2;
    for (int k = 0; k < pairs; ++k) {
      const ZYLCrvParam at((k + 1.0) / (pairs + 1));
      ZYLSubdIntersectionVertex* pair[2] = {};
      for (int side = 0; side < 2; ++side) {
        ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
            factory.CreatePointOnEdgeCurve(squares.curve, at), factory.CreatePointOnEdgeCurve(squares.curve, at),
            squares.curve, squares.curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
        ZYLSubdIntersectionVertex* twin = vertex->GetInter();
        twin->SetInter(nullptr);
        vertex->SetInter(nullptr);
        placed.push_back(twin);
        squares.uses[side]->LinkLowerDimContent(vertex);
        limits.push_back(std::make_unique<ZYLSubdConfusionLimitVertex>());
        vertex->SetLeftLeftConfusionLimit(limits.back().get());
        placed.push_back(vertex);
        if (planes)
          vertex->SetPointSolutionData(
              new ZYLSubdPointSolutionData((*planes)[static_cast<size_t>(list.GetCount())], ZYLSurParam(), ZYLSubdTrue));
        list.Add(vertex);
        pair[side] = vertex;
      }
      partners[pair[0]] = pair[1];
      partners[pair[1]] = pair[0];
    }
  }
  ~CouplingBenchRound() {
    for (ZYLSubdIntersectionVertex* vertex : placed) {
      vertex->SetLeftLeftConfusionLimit(nullptr);
      vertex->Isolate();
      delete vertex;
    }
  }
  CouplingBenchRound(const CouplingBenchRound&) = delete;
  CouplingBenchRound& operator=(const CouplingBenchRound&) = delete;
  std::vector<ZYLSubdIntersectionVertex*> placed;
  std::vector<std::unique_ptr<ZYLSubdConfusionLimitVertex>> limits;
  ZYLSubdArrayIntersectionVertexP list;
  std::unordered_map<ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*> partners;
};

// The rounds of one size: under the partners' criterion, on the counts,
// lists and matrix of the tables; or, indexed, under the boolean criterion
// (ZYLSubdIntersectionVertex::Coupling) with each vertex on a cutting
// plane of its own, on the tables whole, as the homogenization gives them.
void CouplingBenchRounds(benchmark::State& state, bool indexed) {
  const int n = static_cast<int>(state.range(0));
  auto factory = std::make_unique<ZYLGeoFactoryKRN>();
  int missed = 0;
  {
    ZYLSubdParametersScope run(factory.get());
    CouplingBenchSquares squares(*factory);
    run.Get().SetActiveBody(squares.body);
    run.Get().SetActiveShell(squares.shell);
    const ZYLSubdCouplingFunction criterion = &ZYLSubdIntersectionVertex::Coupling;
    run.Get().SetCouplingFunction(indexed ? criterion : &CouplingBenchCriterion);
    std::vector<ZYLSurface*> planes;
    for (int i = 0; indexed && i < n; ++i)
      planes.push_back(factory->CreatePlane(ZYLMathPoint(0, 0, i + 1.0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
    for (auto _ : state) {
      state.PauseTiming();
      auto round = std::make_unique<CouplingBenchRound>(*factory, squares, n, indexed ? &planes : nullptr);
      gCouplingBenchPartners = &round->partners;
      ZYLSubdArrayIntersectionVertexP missing;
      state.ResumeTiming();
      try {
        ZYLSubdCouplingTables tables(n);
        if (indexed)
          ZYLSubdCoupling(squares.uses[0], squares.uses[1], &round->list, tables, &missing);
        else
          ZYLSubdCoupling(squares.uses[0], squares.uses[1], &round->list, tables.GetCounts(), tables.GetData(),
                          tables.GetMatrix(), &missing);
      } catch (ZYLErrorException&) {
        state.SkipWithError("the coupling raised");
        break;
      }
      state.PauseTiming();
      missed += missing.GetCount();
      gCouplingBenchPartners = nullptr;
      round.reset();
      state.ResumeTiming();
    }
    gCouplingBenchPartners = nullptr;
  }
  state.counters["missing"] = missed;
  state.SetComplexityN(n);
}

void BM_Coupling(benchmark::State& state) { CouplingBenchRounds(state, false); }
BENCHMARK(BM_Coupling)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The pairs stand farther apart than the boolean criterion's reach (up to
// 1,024 vertices on the unit edge), so the index keeps the n / 2 pairs
// alone.
void BM_CouplingIndexed(benchmark::State& state) { CouplingBenchRounds(state, true); }
BENCHMARK(BM_CouplingIndexed)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

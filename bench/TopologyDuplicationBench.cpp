// Smart duplication of a frozen body: one open shell of n quad faces (a
// strip two faces wide) in a body of its own, frozen, with one edge in the
// middle touched, duplicated by the body's smart duplicator into another
// body (n = 10,000 and 100,000). The two faces of the touched edge and
// their loops are renewed; every other face, loop, edge and vertex is
// shared. The time covers the run and the deletion of the duplicator
// (which clears its marks); building the strip is not timed. The work is
// one walk of the shell plus the activation of the body's contents in the
// other body, so it should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLSmartBodyDuplicator.h"

namespace {

// A frozen strip of n faces (3 x (n/2 + 1) vertices, one loop of four
// edges per face, one shell in the body), the middle face's first edge
// touched.
struct DuplicationStrip {
  std::unique_ptr<ZYLGeoFactoryKRN> factory = std::make_unique<ZYLGeoFactoryKRN>();
  ZYLBody* body = nullptr;
  ZYLShell* shell = nullptr;

  explicit DuplicationStrip(int n) {
    body = factory->CreateBody();
    const int rows = n / 2;
    const int columns = 2;
    auto id = [columns](int r, int c) { return static_cast<size_t>(r * (columns + 1) + c); };
    std::vector<ZYLCell*> vertices;
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) vertices.push_back(body->CreateVertex());
    auto makeEdge = [&](size_t a, size_t b) {
      ZYLEdge* edge = body->CreateEdge();
      edge->AddBoundingCell(vertices[a], 1, nullptr);
      edge->AddBoundingCell(vertices[b], -1, nullptr);
      return edge;
    };
    std::vector<ZYLEdge*> horizontal, vertical;
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) horizontal.push_back(makeEdge(id(r, c), id(r, c + 1)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c <= columns; ++c) vertical.push_back(makeEdge(id(r, c), id(r + 1, c)));
    shell = body->CreateShell(3);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        ZYLFace* face = body->CreateFace();
        ZYLLoop* loop = body->CreateLoop(1);
        face->AddBoundingCell(horizontal[static_cast<size_t>(r * columns + c)], 1, loop);
        face->AddBoundingCell(vertical[static_cast<size_t>(r * (columns + 1) + c + 1)], 1, loop);
        face->AddBoundingCell(horizontal[static_cast<size_t>((r + 1) * columns + c)], -1, loop);
        face->AddBoundingCell(vertical[static_cast<size_t>(r * (columns + 1) + c)], -1, loop);
        shell->AddCell(face, 1);
      }
    body->AddDomain(shell);
    body->Freeze();
    // The edge between the two faces of the middle row.
    vertical[static_cast<size_t>((rows / 2) * (columns + 1) + 1)]->Touch(body);
  }
};

void BM_SmartDuplication(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto strip = std::make_unique<DuplicationStrip>(n);
    ZYLBody* result = strip->factory->CreateBody();
    std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(result->CreateSmartDuplicator(strip->body, nullptr));
    state.ResumeTiming();
    duplicator->Run();
    ZYLDomain* shell = result->GetNbDomains() == 1 ? result->GetDomain(1) : nullptr;
    duplicator.reset();
    state.PauseTiming();
    if (!shell || shell == strip->shell || shell->GetNbCellUses() != n) state.SkipWithError("the shell is not duplicated whole");
    strip.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SmartDuplication)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

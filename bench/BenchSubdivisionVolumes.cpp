// The subdivision of volumes: a box whose top is a grid of 100 x 100
// (10,000) and 316 x 316 (about 100,000) planar faces, with a second box
// that holds the whole top, through SimplifiedCompatible of the two
// operands' multi-volumes; a unit box cut by 10 and 100 parallel planar
// skins (one-face open shells of a second operand). The bodies are made
// outside the timing. Each run ends with the session's cleaner, timed
// alone as well. A subdivision that stops on a step not built yet is
// reported as skipped with the error's id.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"

namespace {

const PlanarRing kVolumesUnitSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// One operand in its own body.
struct VolumesOperand {
  explicit VolumesOperand(ZYLGeoFactoryKRN& factory) : faces(factory) {}
  // A new volume in a new lump of the body; Box gives it its shell.
  ZYLVolume* Solid() {
    volume = faces.bodyItf->CreateVolume();
    auto* lump = dynamic_cast<ZYLCXLump*>(faces.bodyItf->CreateLump()->GetImpl());
    lump->AddCellImpl(dynamic_cast<ZYLCXCell*>(volume->GetImpl()), 1);
    faces.bodyItf->AddDomain(lump->GetDomainInterface());
    return volume;
  }
  // The square [x, x + size] x [y, y + size] at height z, facing up.
  ZYLFace* Square(double x, double y, double z, double size) {
    return faces.Face(faces.Plane(ZYLMathPoint(x, y, z), ZYLMathVector(size, 0, 0), ZYLMathVector(0, size, 0)),
                      {kVolumesUnitSquare});
  }
  PlanarFaces faces;
  ZYLVolume* volume = nullptr;
};

// The unit box whose top is a cells x cells grid.
void VolumesGridBox(VolumesOperand& operand, int32_t cells) {
  constexpr int kTop = 1;
  operand.faces.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), operand.Solid(), 1, kTop);
  auto* cx = dynamic_cast<ZYLCXVolume*>(operand.volume->GetImpl());
  auto* shell = dynamic_cast<ZYLShell*>(cx->GetDomainsOrNone()[0]->GetDomainInterface());
  const double size = 1.0 / cells;
  for (int32_t i = 0; i < cells; ++i)
    for (int32_t j = 0; j < cells; ++j)
      operand.volume->AddBoundingCell(operand.Square(i * size, j * size, 1.0, size), 1, shell);
}

// One subdivision of two operands, as the boolean operator runs it; the
// error id that stopped it (0: none).
uint32_t VolumesSubdivide(ZYLSubdParametersScope& run, ZYLGeoFactoryKRN& factory, VolumesOperand& first,
                          VolumesOperand& second) {
  return RaisedId([&] {
    ZYLBody* result = factory.CreateBody();
    run.Get().SetActiveBody(dynamic_cast<ZYLCXBody*>(result->GetImpl()));
    run.Get().SetSubdSession(ZYLSubdTrue);
    auto mine = std::make_unique<ZYLSubdMultiVolume>();
    auto its = std::make_unique<ZYLSubdMultiVolume>();
    first.faces.body->Activate();
    second.faces.body->Activate();
    mine->FillWithBody(first.faces.body);
    its->FillWithBody(second.faces.body);
    ZYLSubdArrayOccurenceP onlyFirst(4), onlySecond(4), common(4);
    const ZYLSubdStatus status =
        mine->SimplifiedCompatible(its.release(), &onlyFirst, &onlySecond, &common, ZYLSubdFalse);
    (void)status;
    mine->CalculateManifolds(&onlyFirst, &onlySecond, &common);
  });
}

// Runs make (which builds both operands) then the subdivision, timed, then
// the cleaner.
template <class Make>
void VolumesRun(benchmark::State& state, Make make) {
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      ZYLGeoFactoryKRN factory;
      ZYLSubdParametersScope run{&factory};
      VolumesOperand first(factory);
      VolumesOperand second(factory);
      make(first, second);
      state.ResumeTiming();
      raised = VolumesSubdivide(run, factory, first, second);
      state.PauseTiming();
      ZYLListPtrZYLBody bodies;
      bodies.Append(first.faces.bodyItf);
      bodies.Append(second.faces.bodyItf);
      ZYLSubdBooleanCleaner(bodies);
    }
    if (raised) {
      state.SkipWithError(("subdivision stops on error " + std::to_string(raised)).c_str());
      break;
    }
    state.ResumeTiming();
  }
}

void BM_SubdivideGridTop(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  VolumesRun(state, [cells](VolumesOperand& first, VolumesOperand& second) {
    VolumesGridBox(first, cells);
    second.faces.Box(ZYLMathPoint(-0.5, -0.5, 0.5), ZYLMathPoint(1.5, 1.5, 1.5), second.Solid(), 1);
  });
  state.SetComplexityN(static_cast<int64_t>(cells) * cells);
}
BENCHMARK(BM_SubdivideGridTop)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SubdivideByParallelSkins(benchmark::State& state) {
  const auto skins = static_cast<int32_t>(state.range(0));
  VolumesRun(state, [skins](VolumesOperand& first, VolumesOperand& second) {
    first.faces.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), first.Solid(), 1);
    for (int32_t k = 0; k < skins; ++k) {
      ZYLShell* skin = second.faces.bodyItf->CreateShell(1);
      auto* shell = dynamic_cast<ZYLCXShell*>(skin->GetImpl());
      shell->AddCellImpl(dynamic_cast<ZYLCXCell*>(second.Square(-0.5, -0.5, (k + 0.5) / skins, 2.0)->GetImpl()),
                         1);
      second.faces.bodyItf->AddDomain(skin);
    }
  });
  state.SetComplexityN(skins);
}
BENCHMARK(BM_SubdivideByParallelSkins)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The cleaner alone over the grid box: every cell of the body visited.
void BM_CleanGridBox(benchmark::State& state) {
  const auto cells = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      ZYLGeoFactoryKRN factory;
      ZYLSubdParametersScope run{&factory};
      VolumesOperand box(factory);
      VolumesGridBox(box, cells);
      ZYLListPtrZYLBody bodies;
      bodies.Append(box.faces.bodyItf);
      state.ResumeTiming();
      ZYLSubdBooleanCleaner(bodies);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(static_cast<int64_t>(cells) * cells);
}
BENCHMARK(BM_CleanGridBox)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();

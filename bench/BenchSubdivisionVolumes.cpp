// The subdivision of volumes: a box whose top is a grid of 100 x 100
// (10,000) and 316 x 316 (about 100,000) planar faces, with a second box
// that holds the whole top, through SimplifiedCompatible of the two
// operands' multi-volumes; a unit cube cut by 10 and 100 parallel planar
// skins, driven as the split of a volume by a skin body runs it
// (TestSubdSkinsRun.h: skins facing in turn up and down). Both cases run
// as the cut does: operands activated for a new result body, shells
// oriented against their volumes, simplification on, the manifolds
// calculated. The bodies are made outside the timing. Each run ends with
// the session's cleaner, timed alone as well. A subdivision that stops on
// a step not built yet is reported as skipped with the error's id.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestSubdSkinsRun.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"

namespace {

// Reported instead of an error id when the skins leave another number of
// pieces than one more than their own.
constexpr uint32_t kVolumesWrongPieces = 1;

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

// The outer shell of an operand's volume.
ZYLCXShell* VolumesShell(VolumesOperand& operand) {
  auto* cx = dynamic_cast<ZYLCXVolume*>(operand.volume->GetImpl());
  return cx->GetDomainsOrNone()[0]->CastToShell();
}

// One subdivision of two operands, as the boolean operator runs it; the
// error id that stopped it (0: none).
uint32_t VolumesSubdivide(ZYLSubdParametersScope& run, ZYLGeoFactoryKRN& factory, VolumesOperand& first,
                          VolumesOperand& second) {
  return RaisedId([&] {
    ZYLBody* resultItf = factory.CreateBody();
    auto* result = dynamic_cast<ZYLCXBody*>(resultItf->GetImpl());
    run.Get().SetActiveBody(result);
    run.Get().SetSubdSession(ZYLSubdTrue);
    auto mineHeld = std::make_unique<ZYLSubdMultiVolume>();
    auto itsHeld = std::make_unique<ZYLSubdMultiVolume>();
    for (auto [multi, operand] : {std::pair{mineHeld.get(), &first}, std::pair{itsHeld.get(), &second}}) {
      multi->SetOnly3D(1);
      operand->faces.body->Activate();
      // The operator orients the shells against their volumes; the boxes'
      // normals point out of the material.
      VolumesShell(*operand)->SetOriVsFederator(ZYLSubdFalse);
      multi->FillWithBody(operand->faces.body);
    }
    // As the cut does, both operands are activated for the result body.
    for (VolumesOperand* operand : {&first, &second}) operand->faces.body->ZYLCXTopology::Activate(result, 1);
    ZYLSubdArrayOccurenceP onlyFirst(4), onlySecond(4), common(4);
    ZYLSubdMultiVolume* mine = mineHeld.release();
    const ZYLSubdStatus status =
        mine->SimplifiedCompatible(itsHeld.release(), &onlyFirst, &onlySecond, &common, ZYLSubdTrue);
    mine->CalculateManifolds(&onlyFirst, &onlySecond, &common);
    if (status == ZYLSubdStatusReplaced) delete mine;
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
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t raised = 0;
    {
      SubdSkinsRun run(skins);
      state.ResumeTiming();
      raised = run.Subdivide();
      state.PauseTiming();
      if (!raised && run.Pieces().GetCount() != skins + 1) raised = kVolumesWrongPieces;
      run.Clean();
    }
    if (raised) {
      state.SkipWithError(("subdivision stops on error " + std::to_string(raised)).c_str());
      break;
    }
    state.ResumeTiming();
  }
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

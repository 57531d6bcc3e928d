// The removal of many instances of one startup in one transaction, its undo
// and its redo: the work every user removal, undo and redo does, per size.
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTransaction.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// A container with its undo log on, a startup and iCount instances.
struct InstancesModel {
  ZYLFeatContainer* _container = new ZYLFeatContainer;
  ZYLSpecObject* _startup = nullptr;
  std::vector<ZYLSpecObject*> _instances;

  explicit InstancesModel(int iCount) {
    // The log is on before the first object is made, so the startup, its attribute and the
    // instances are all created with it on.
    _container->SetUndoLog(1);
    _startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchPad"), ZYLUnicodeString("BenchPad"), _container);
    _startup->AddAttribute("Width", tk_real);
    _instances.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) _instances.push_back(_startup->Instanciate());
  }
  ~InstancesModel() { _container->Release(); }
  InstancesModel(const InstancesModel&) = delete;
  InstancesModel& operator=(const InstancesModel&) = delete;

  // Opens the transaction before the first removal, so that all of them belong to the number it
  // returns. Run hands that number to AbortTransaction and RedoTransaction.
  int RemoveAll() {
    const int n = _container->NewTransaction();
    for (ZYLSpecObject* f : _instances) f->remove();
    return n;
  }
};

enum class Phase { Remove, Undo, Redo };

// Brings a new model to the state just before the phase, untimed: instances present for Remove,
// removed for Undo, removed and then aborted for Redo. Only the phase's own call is timed.
void Run(benchmark::State& state, Phase iPhase) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A phase uses up its starting state, so each iteration needs its own model. The inner braces
    // end the model's life while the timer is still paused, which keeps the container's release
    // out of the time.
    state.PauseTiming();
    {
      InstancesModel model(count);
      int n = 0;
      if (iPhase != Phase::Remove) n = model.RemoveAll();
      if (iPhase == Phase::Redo) model._container->AbortTransaction(n);
      state.ResumeTiming();
      switch (iPhase) {
        case Phase::Remove:
          n = model.RemoveAll();
          break;
        case Phase::Undo:
          model._container->AbortTransaction(n);
          break;
        case Phase::Redo:
          model._container->RedoTransaction(n);
          break;
      }
      state.PauseTiming();
      benchmark::DoNotOptimize(model._instances.back()->IsNull());
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

void BM_RemoveInstances(benchmark::State& state) { Run(state, Phase::Remove); }
void BM_UndoRemoval(benchmark::State& state) { Run(state, Phase::Undo); }
void BM_RedoRemoval(benchmark::State& state) { Run(state, Phase::Redo); }
}  // namespace

// The sizes are 1250, the powers of 2 in between (2048, 4096, 8192) and 10000.
BENCHMARK(BM_RemoveInstances)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UndoRemoval)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RedoRemoval)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();

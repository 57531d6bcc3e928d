// The headless UI engine under load:
// - a command of three states holding 20 agents between them, driven by
//   notifications that each value an agent and fire a transition to the next
//   state (routing counts allocations: none beyond what the test makes);
// - a multi-column list of N lines set, replaced and all selected;
// - N paths added to and removed from the current selection;
// - N line reps put in one bag.
// No other library does this work, so there is nothing to set beside it.
#include "ZYLApplicationFrame.h"
#include "ZYLDlgWidgets.h"
#include "ZYLFrameDriver.h"
#include "ZYLReps.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

#include "BenchKeptHeap.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Every size runs warm (see BenchKeptHeap.h).
[[maybe_unused]] const bool kStateEngineBenchHeapKept = BenchKeepFreedMemory();

std::atomic<long long> gAllocations{0};

// Out of line, so that the compiler pairs no inlined new with this free.
[[gnu::noinline]] void* TakeBlock(std::size_t iSize) { return std::malloc(iSize ? iSize : 1); }
[[gnu::noinline]] void GiveBlock(void* iPointer) noexcept { std::free(iPointer); }

}  // namespace

// Counts the allocations made while notifications are routed.
void* operator new(std::size_t iSize) {
  ++gAllocations;
  if (void* p = TakeBlock(iSize)) return p;
  throw std::bad_alloc();
}
void operator delete(void* iPointer) noexcept { GiveBlock(iPointer); }
void operator delete(void* iPointer, std::size_t) noexcept { GiveBlock(iPointer); }

namespace {

class TickEvent : public ZYLNotification {
 public:
  TickEvent() : ZYLNotification(0) {}
};

constexpr int kStates = 3;
constexpr int kAgents = 20;

class CyclingCommand : public ZYLStateCommand {
 public:
  CyclingCommand() : ZYLStateCommand("Cycling") {
    for (int i = 0; i < kAgents; ++i) {
      _agents.push_back(new ZYLDialogAgent("Agent"));
      _agents.back()->AcceptOnNotify(nullptr, "ZYLNotification");
      _agents.back()->SetRepeatMode(1);
    }
  }
  ~CyclingCommand() override {
    for (ZYLDialogAgent* a : _agents) a->Release();
  }
  void BuildGraph() override {
    ZYLDialogState* states[kStates] = {GetInitialState("S0"), AddDialogState("S1"), AddDialogState("S2")};
    for (int i = 0; i < kAgents; ++i) states[i % kStates]->AddDialogAgent(_agents[static_cast<size_t>(i)]);
    for (int s = 0; s < kStates; ++s)
      AddTransition(states[s], states[(s + 1) % kStates], nullptr, Action(&CyclingCommand::Count));
  }
  ZYLBoolean Count(void*) {
    ++_fired;
    return ZYLTrue;
  }
  std::vector<ZYLDialogAgent*> _agents;
  long long _fired = 0;
};

void BM_ChartRoutesNotifications(benchmark::State& state) {
  const long long count = state.range(0);
  for (auto _ : state) {
    auto* command = new CyclingCommand;
    ZYLHandler<CyclingCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    ZYLCommand widget(command, "widget");
    auto event = ZYLMake<TickEvent>();
    const long long before = gAllocations.load();
    for (long long i = 0; i < count; ++i) widget.SendNotification(command, event);
    state.counters["allocations"] = static_cast<double>(gAllocations.load() - before);
    if (command->_fired != count) state.SkipWithError("not every notification fired");
    ZYLStateEngine::Reset();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ChartRoutesNotifications)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_MultiListLines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<int> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = i;
  for (auto _ : state) {
    ZYLDlgMultiList list(nullptr, "list", 0, 2);
    for (int i = 0; i < count; ++i) list.SetColumnItem(0, "line");
    for (int i = 0; i < count; ++i) list.SetColumnItem(1, "replaced", i, ZYLDlgReplace);
    list.SetSelect(rows.data(), count, 0);
    benchmark::DoNotOptimize(list.GetSelectCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MultiListLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectionAddRemove(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto body = ZYLMake<ZYLBaseUnknown>();
  std::vector<ZYLHandler<ZYLPathElement>> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back(ZYLMake<ZYLPathElement>(body.Get()));
    paths.back()->AddChildElement(ZYLMake<ZYLBaseUnknown>());
  }
  for (auto _ : state) {
    auto cso = ZYLMake<ZYLCSO>();
    for (const auto& p : paths) cso->AddElement(p);
    for (const auto& p : paths) cso->RemoveElement(p);
    benchmark::DoNotOptimize(cso->GetSize());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SelectionAddRemove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same on a highlighted set, which publishes nothing.
void BM_HighlightAddRemove(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto body = ZYLMake<ZYLBaseUnknown>();
  std::vector<ZYLHandler<ZYLPathElement>> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back(ZYLMake<ZYLPathElement>(body.Get()));
    paths.back()->AddChildElement(ZYLMake<ZYLBaseUnknown>());
  }
  for (auto _ : state) {
    auto hso = ZYLMake<ZYLHSO>();
    for (const auto& p : paths) hso->AddElement(p);
    for (const auto& p : paths) hso->RemoveElement(p);
    benchmark::DoNotOptimize(hso->GetSize());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HighlightAddRemove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor under the two sets above: the same paths read in order from a
// plain vector, each hashed from its elements as the sets do and held once
// (no table). What this grows from 10,000 to 100,000 is the cost of
// reaching paths spread over the heap once the working set leaves the
// cache; no set can do with less.
void BM_PathsReadFromAPlainVector(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto body = ZYLMake<ZYLBaseUnknown>();
  std::vector<ZYLHandler<ZYLPathElement>> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back(ZYLMake<ZYLPathElement>(body.Get()));
    paths.back()->AddChildElement(ZYLMake<ZYLBaseUnknown>());
  }
  std::vector<ZYLBaseUnknown_var> held;
  held.reserve(static_cast<size_t>(count));
  auto keyOf = [](ZYLBaseUnknown* iObject) {
    uintptr_t key = 0;
    auto* path = dynamic_cast<ZYLPathElement*>(iObject);
    for (int i = 1; i <= path->GetSize(); ++i) key ^= reinterpret_cast<uintptr_t>(path->GetElement(i)->GetImpl(0));
    return key;
  };
  for (auto _ : state) {
    // Held in one pass and let go in a second, as the sets are filled and
    // emptied.
    uintptr_t keys = 0;
    for (const auto& p : paths) {
      keys ^= keyOf(p.Get());
      held.emplace_back(p.Get());
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      keys ^= keyOf(paths[i].Get());
      held[i] = ZYLBaseUnknown_var();
    }
    held.clear();
    benchmark::DoNotOptimize(keys);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PathsReadFromAPlainVector)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LineRepsInOneBag(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto bag = ZYLMake<ZYL3DBagRep>();
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(i);
      bag->AddChild(ZYLMake<ZYL3DLineRep>(std::vector<ZYLMathPointf>{{x, 0, 0}, {x, 1, 0}}));
    }
    benchmark::DoNotOptimize(bag->GetBoundingElement());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LineRepsInOneBag)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

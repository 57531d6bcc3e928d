// Compact features beside ordinary features: 100,000 instances of one
// reference made, every value read through the relays (reads allocate
// nothing), one value written per instance (its slot copied), and the
// container's compact records written and read back. The compact class is
// the three-slot class of the feature modeler's tests; the ordinary feature
// has the same three attributes (an integer, a list of reals, a list of
// features).
#include "EarlyFixture.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Runs the same kinds of work on compact and on ordinary features so that their costs can be set
// side by side. Each model struct builds a container, one source feature with its values, and this
// many instances of it; the benchmarks then create, read, write or, for the compact class, save
// and reload them. Items are counted as iterations times this constant, so the rates are per
// instance.
constexpr int kInstances = 100000;

// The container is owned through the reference that new gives and is released in the destructor.
// The feature pointers are borrowed and must not be used after that.
struct CompactModel {
  ZYLFeatContainer* _container = new ZYLFeatContainer;
  ZYLTestEarlyFeature* _reference = nullptr;
  std::vector<ZYLEarlySpecAttr*> _instances;

  CompactModel() {
    _reference = new ZYLTestEarlyFeature(ZYLUnicodeString("Ref"), _container);
    // The creating reference is dropped at once, yet the pointer is used below, so its life rests
    // on the container it was constructed in.
    _reference->Release();
    // The setters name no attribute, so one has to be made current first. The values go in before
    // the loop, so the instances are made from a reference already holding 5 and 2.5.
    _reference->SetCurrentAttribute("Values");
    _reference->SetInteger(5, 1);
    _reference->SetDouble(2.5, 1);
    // Reserved because the instantiation benchmark times this constructor, and regrowing the
    // vector would add to the figure.
    _instances.reserve(kInstances);
    for (int i = 0; i < kInstances; ++i) {
      ZYLEarlySpecAttr* instance = _reference->InstanciateEarly(ZYLUnicodeString(), nullptr);
      instance->Release();  // the container holds it
      _instances.push_back(instance);
    }
  }
  ~CompactModel() { _container->Release(); }
  // A copy would release the same container a second time.
  CompactModel(const CompactModel&) = delete;
  CompactModel& operator=(const CompactModel&) = delete;
};

// The attributes are created once, on the start-up feature. Their pointers are kept because each
// read or write on an instance takes one of them as its key.
struct OrdinaryModel {
  ZYLFeatContainer* _container = new ZYLFeatContainer;
  ZYLSpecObject* _startup = nullptr;
  ZYLSpecAttribute* _count = nullptr;
  ZYLSpecAttribute* _lengths = nullptr;
  ZYLSpecAttribute* _inputs = nullptr;
  std::vector<ZYLSpecObject*> _instances;

  OrdinaryModel() {
    _startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BenchPlain"), ZYLUnicodeString("BenchPlain"), _container);
    _count = _startup->AddAttribute("Count", tk_integer);
    _lengths = _startup->AddAttribute("Lengths", tk_list, tk_real);
    _inputs = _startup->AddAttribute("Inputs", tk_list, tk_specobject, "", sp_IN);
    _startup->SetInteger(_count, 5);
    _instances.reserve(kInstances);
    for (int i = 0; i < kInstances; ++i) _instances.push_back(_startup->Instanciate());
  }
  ~OrdinaryModel() { _container->Release(); }
  OrdinaryModel(const OrdinaryModel&) = delete;
  OrdinaryModel& operator=(const OrdinaryModel&) = delete;
};

void BM_CompactInstantiate(benchmark::State& ioState) {
  int64_t size = 0;
  for (auto _ : ioState) {
    // Construction and destruction both fall inside the timed loop, so the figure includes the
    // container, the reference and the teardown.
    CompactModel model;
    size = model._instances.front()->GetSizeInBytes();
    benchmark::DoNotOptimize(model._instances.data());
  }
  ioState.counters["bytes_per_instance"] = static_cast<double>(size);
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_OrdinaryInstantiate(benchmark::State& ioState) {
  int64_t size = 0;
  for (auto _ : ioState) {
    OrdinaryModel model;
    size = model._instances.front()->GetSizeInBytes();
    benchmark::DoNotOptimize(model._instances.data());
  }
  ioState.counters["bytes_per_instance"] = static_cast<double>(size);
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_CompactReadThroughRelays(benchmark::State& ioState) {
  CompactModel model;
  for (auto _ : ioState) {
    int64_t sum = 0;
    for (ZYLEarlySpecAttr* instance : model._instances) {
      // The getters work on the attribute selected last, here by position, so each selection must
      // precede the reads that depend on it.
      instance->SetCurrentAttribute(1);
      sum += instance->GetInteger(1);
      // The cast drops the fraction: 2.5 would add 2. The sum only keeps the reads from being
      // optimised away.
      sum += static_cast<int64_t>(instance->GetDouble(1));
      sum += instance->GetDoubleListSize();
      instance->SetCurrentAttribute(2);
      sum += instance->GetSpecObjectListSize();
      instance->SetCurrentAttribute(3);
      sum += instance->GetComponentListSize();
    }
    benchmark::DoNotOptimize(sum);
  }
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_OrdinaryReadThroughReference(benchmark::State& ioState) {
  OrdinaryModel model;
  for (auto _ : ioState) {
    int64_t sum = 0;
    for (ZYLSpecObject* instance : model._instances) {
      // Three getters and no selection, against five getters and three selections in the compact
      // case.
      sum += instance->GetInteger(model._count);
      sum += instance->GetListSize(model._lengths);
      sum += instance->GetListSize(model._inputs);
    }
    benchmark::DoNotOptimize(sum);
  }
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_CompactWriteOnePerInstance(benchmark::State& ioState) {
  int64_t size = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    // A new model per iteration makes each timed write the first one on its instance. Holding it
    // by pointer lets its destruction fall inside the pause below.
    auto model = std::make_unique<CompactModel>();
    ioState.ResumeTiming();
    int value = 0;
    for (ZYLEarlySpecAttr* instance : model->_instances) {
      instance->SetCurrentAttribute(1);
      instance->SetInteger(++value, 1);
    }
    size = model->_instances.front()->GetSizeInBytes();
    ioState.PauseTiming();
    model.reset();
    ioState.ResumeTiming();
  }
  ioState.counters["bytes_per_written_instance"] = static_cast<double>(size);
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_OrdinaryWriteOnePerInstance(benchmark::State& ioState) {
  for (auto _ : ioState) {
    ioState.PauseTiming();
    auto model = std::make_unique<OrdinaryModel>();
    ioState.ResumeTiming();
    int value = 0;
    for (ZYLSpecObject* instance : model->_instances) instance->SetInteger(model->_count, ++value);
    ioState.PauseTiming();
    model.reset();
    ioState.ResumeTiming();
  }
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}

void BM_CompactSaveAndReload(benchmark::State& ioState) {
  CompactModel model;
  int value = 0;
  for (ZYLEarlySpecAttr* instance : model._instances) {
    instance->SetCurrentAttribute(1);
    instance->SetInteger(++value, 1);
  }
  std::vector<ZYLSpecObject*> features = model._container->GetInstanceList(0);
  size_t bytes = 0;
  for (auto _ : ioState) {
    ZYLSpecNewStream writer;
    writer.SetContainer(model._container);
    writer.StartWrite();
    for (ZYLSpecObject* f : features) writer.WriteSpecInstance(f);
    // This marker divides the two passes: all instance records, then all relation records in the
    // same feature order. The reader has to follow the same layout.
    writer.GetBuffer().WriteUChar(ZYLSpecEndInstances);
    for (ZYLSpecObject* f : features) writer.WriteSpecEarlyRelations(dynamic_cast<ZYLEarlySpecAttr*>(f));
    bytes = writer.GetBuffer().GetLength();

    ZYLFeatContainer* target = new ZYLFeatContainer;
    target->SetInstanceTableSize(static_cast<int32_t>(features.size()));
    ZYLSpecNewStream reader;
    reader.SetContainer(target);
    reader.StartRead(writer.GetBuffer().GetBytes(), writer.GetBuffer().GetLength());
    std::vector<ZYLSpecFeatureRecord> records(features.size());
    for (ZYLSpecFeatureRecord& r : records) reader.ReadSpecInstance(r);
    // Consumes the end marker, so that the next read starts at the first relation record.
    reader.ReadByte();
    // Set only now, when all the instances have been read and the target can list them, and before
    // the relations are read.
    reader.SetObjectList(target->GetInstanceList(0));
    for (ZYLSpecFeatureRecord& r : records)
      reader.ReadSpecEarlyRelations(dynamic_cast<ZYLEarlySpecAttr*>(r._compact.Get()));
    if (reader.Failed()) ioState.SkipWithError("the records did not read back");
    // The records hold handles on the features read, so they are dropped before the container is
    // released.
    records.clear();
    target->Release();
  }
  ioState.counters["stream_bytes"] = static_cast<double>(bytes);
  ioState.SetItemsProcessed(ioState.iterations() * kInstances);
}
}  // namespace

BENCHMARK(BM_CompactInstantiate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrdinaryInstantiate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompactReadThroughRelays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdinaryReadThroughReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactWriteOnePerInstance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrdinaryWriteOnePerInstance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompactSaveAndReload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

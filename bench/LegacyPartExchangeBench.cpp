// The previous-generation import into modeler container files: runs of
// 10,000 and 100,000 lines and arcs from a kit ".model" file into a ".NKRN"
// file (each curve made, joined into its wire body and recorded), beside
// Open CASCADE making the same edges and writing them with BRepTools::Write;
// and the joining of 10,000 and 100,000 chained segments into one wire (the
// wire check of the import, then the wire operator), beside
// BRepBuilderAPI_MakePolygon. Items are elements or segments, so the rate
// gives the time per item and the two sizes its growth.
//
// Each imported curve's wire body passes the body check, whose check-up
// clears the marks of every object of the container first: a run grows with
// the square of its elements while the check-up does so (10,000 elements
// take some 100 s, 100,000 would take hours).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLExchangeRun.h"
#include "ZYLGeoFactory.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLine.h"
#include "ZYLPartCurveTools.h"
#include "ZYLWireOperator.h"

namespace {
constexpr double kArcStart = 0.25;
constexpr double kArcEnd = 2.0;
constexpr double kRadius = 2.0;

// The place of item i: a grid of 100 columns, 10 mm apart.
void Place(int i, double& x, double& y) {
  x = (i % 100) * 10.0 - 500.0;
  y = (i / 100) * 10.0 - 5000.0;
}

std::string Stem(const char* iWhat) { return "/tmp/BenchLegacyPartExchange." + std::string(iWhat) + "." + std::to_string(getpid()); }

void BM_ImportRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZYLLegacyModelBuilder kit;
  for (int i = 0; i < count; ++i) {
    double x, y;
    Place(i, x, y);
    if (i % 2 == 0) kit.Line({x, y, 0}, {x + 5, y, 0});
    else kit.Circle({x, y, 0}, {0, 0, 1}, {1, 0, 0}, kRadius, kArcStart, kArcEnd);
  }
  const std::string source = Stem("source"), target = Stem("target");
  if (FAILED(kit.Write(source + ".model"))) {
    state.SkipWithError("kit file not written");
    return;
  }
  for (auto _ : state) {
    ZYLExchangeRun run("ZYLLegacyModel", "NKRN");
    if (FAILED(run.Run(ZYLUnicodeString(source.c_str()), ZYLUnicodeString(""), ZYLUnicodeString(target.c_str()))) ||
        run.GetErrorCount() != 0) {
      state.SkipWithError("run failed");
      break;
    }
  }
  std::remove((source + ".model").c_str());
  std::remove((target + ".NKRN").c_str());
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_OcctEdgesWrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string target = Stem("occt") + ".brep";
  for (auto _ : state) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (int i = 0; i < count; ++i) {
      double x, y;
      Place(i, x, y);
      if (i % 2 == 0) {
        builder.Add(compound, BRepBuilderAPI_MakeEdge(gp_Pnt(x, y, 0), gp_Pnt(x + 5, y, 0)).Edge());
      } else {
        const gp_Circ circle(gp_Ax2(gp_Pnt(x, y, 0), gp::DZ(), gp::DX()), kRadius);
        builder.Add(compound, BRepBuilderAPI_MakeEdge(circle, kArcStart, kArcEnd).Edge());
      }
    }
    if (!BRepTools::Write(compound, target.c_str())) {
      state.SkipWithError("not written");
      break;
    }
  }
  std::remove(target.c_str());
  state.SetItemsProcessed(state.iterations() * count);
}

// A staircase of segments, each starting where the one before ends.
ZYLMathPoint Step(int i) { return ZYLMathPoint(i * 0.5, (i / 2) * 0.5, 0); }

void BM_WireJoin(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>();
    auto list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    for (int i = 0; i < count; ++i) list->Append(ZYLBaseUnknown_var(factory->CreateLine(Step(i), Step(i + 1))));
    std::vector<ZYLCurve*> curves(static_cast<size_t>(count), nullptr);
    state.ResumeTiming();
    ZYLListValZYLBaseUnknown_var* address = list.get();
    int kept = 0;
    const int chained = CheckCurvesForWire(&address, count, factory->GetResolution(), curves.data(), &kept);
    ZYLWireOperator wire(factory.get(), kept, curves.data(), nullptr, ZYLBodyFreezeOn, nullptr);
    wire.Run();
    benchmark::DoNotOptimize(wire.GetResult());
    state.PauseTiming();
    list.reset();
    factory.reset();
    if (!chained || kept != count) state.SkipWithError("not chained");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// The wire check alone (lengths and chaining), the import's share of the
// joining.
void BM_WireCheck(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLListValZYLBaseUnknown_var list;
  for (int i = 0; i < count; ++i) list.Append(ZYLBaseUnknown_var(factory.CreateLine(Step(i), Step(i + 1))));
  std::vector<ZYLCurve*> curves(static_cast<size_t>(count), nullptr);
  for (auto _ : state) {
    ZYLListValZYLBaseUnknown_var* address = &list;
    int kept = 0;
    benchmark::DoNotOptimize(CheckCurvesForWire(&address, count, factory.GetResolution(), curves.data(), &kept));
  }
  list.RemoveAll();
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_OcctPolygon(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BRepBuilderAPI_MakePolygon polygon;
    for (int i = 0; i <= count; ++i) {
      const ZYLMathPoint p = Step(i);
      polygon.Add(gp_Pnt(p.GetX(), p.GetY(), p.GetZ()));
    }
    benchmark::DoNotOptimize(polygon.Wire());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
}  // namespace

BENCHMARK(BM_ImportRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctEdgesWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireJoin)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireCheck)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctPolygon)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

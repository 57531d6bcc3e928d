// The trim command's face resolution and the body commands' reference
// check at 10,000 and 100,000 elements:
//   TrimPick:        one pick's resolution (CheckSelectedFace: the face as
//                    it is, or its ancestors on both operands, its pieces
//                    on the union and the faces it is seen as) on the union
//                    of two prisms over regular polygons of n sides each,
//                    overlapping in a lens near their common side; 2,000
//                    picks spread over the union's faces, after the union
//                    was built and a first pick indexed its journals
//                    (first_pick_ms: that first pick; first_pass_ms: a
//                    first pass over all picks, which makes the other
//                    indexes picks use on their first use); ns_per_pick over
//                    faces spread over the union, ns_per_cut_pick over the
//                    faces the union made (ancestors, pieces, seen-as);
//   CheckReference:  the boolean command's reference check over a chain of
//                    n bodies each consumed by the next, walked whole (the
//                    answer is false).
// Each case reports its time per element (ns_per_pick, ns_per_body); the
// part's making and the union's build are left out.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchSolidPart.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtBodyPicks.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtModifyTrimCom.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPicks = 2000;

// A prism over a regular polygon of iSides sides of radius 1000 about
// (iX, 0), from iZ up 20.
TopoDS_Shape PolygonPrism(int iSides, double iX, double iZ) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iSides; ++i) {
    const double a = 2 * kPi * (i + 0.5) / iSides;
    polygon.Add(gp_Pnt(iX + 1000 * std::cos(a), 1000 * std::sin(a), iZ));
  }
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, 20)).Shape();
}

// A feature of the body holding the solid, its cells created by its report.
ZYLISpecObject_var SolidIn(BenchSolidPart& ioPart, const ZYLISpecObject_var& iBody, const char* iName,
                           const TopoDS_Shape& iShape) {
  ZYLSpecObject* feature =
      ioPart.part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
  ZYLIMechanicalTool_var tool(iBody.Get());
  feature->SetOwnerTable(iBody->GetSpecObject());
  tool->AppendFeature(feature);
  if (iShape.IsNull()) return ZYLPrtSpecOf(feature);
  ZYLBody* body = ioPart.converter->ToBody(iShape);
  ZYLMfProcReport* report = ioPart.part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone});
  for (short dimension : {short(2), short(1), short(0)}) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i) report->ReportCreation(cells[i], MfKeyNone);
  }
  report->StoreBody(body);
  return ZYLPrtSpecOf(feature);
}

double Counted(int64_t iCount) { return static_cast<double>(iCount); }

void TrimPick(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  BenchSolidPart solid(PolygonPrism(sides, 0, 0));
  ZYLISpecObject_var base(static_cast<ZYLBaseUnknown*>(solid.part->GetPrtPart()->GetMainTool()->GetFirstFeature()));
  ZYLISpecObject_var other(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(solid.part, ZYLUnicodeString("Other"))));
  SolidIn(solid, other, "OtherPrism", PolygonPrism(sides, 1990, 5));
  ZYLIPrtTrimFactory_var trims(static_cast<ZYLFeatContainer*>(solid.part)->GetImpl(0));
  ZYLISpecObject_var trim =
      trims->CreateTrim2(base, other, ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr, nullptr, nullptr, nullptr);
  if (!trim || ZYLITrim_var(trim.Get())->Union() != 0) {
    state.SkipWithError("no union");
    return;
  }
  ZYLISpecObject_var onUnion;
  ZYLIShapeInOutAccess_var(trim.Get())->GetResultOUT(onUnion);
  ZYLMfProcReport* report = solid.part->GetBRepContainer()->Find(trim->GetName().ConvertToChar());
  ZYLListPtrZYLCell faces;
  report->GetResult()->GetAllCells(faces, 2);
  std::vector<ZYLIRSur_var> picks;
  for (int k = 0; k < kPicks; ++k) {
    auto* access =
        new ZYLMfBRepAccess(std::vector<ZYLCell*>{faces[1 + static_cast<int>(int64_t(k) * faces.Size() / kPicks)]},
                            onUnion);
    picks.emplace_back(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
  }
  ZYLPrtModifyTrimCom command(1, 0);
  command.SetTrim(trim);
  ZYLIRSur_var neighbour;
  ZYLISpecObject_var own, second;
  const auto first = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(command.CheckSelectedFace(picks.front().Get(), neighbour, own, second));
  const double firstPick = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
  // The lens's faces are among the picks too: every face the union made.
  std::vector<ZYLIRSur_var> cut;
  for (int i = 1; i <= faces.Size() && cut.size() < static_cast<size_t>(kPicks); ++i) {
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{faces[i]}, onUnion);
    ZYLIRSur_var surface(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    if (!surface->IsOnResultOf(base) && !surface->IsOnResultOf(other)) cut.push_back(surface);
  }
  int64_t resolved = 0;
  double spread = 0, made = 0, slowest = 0;
  int slowestEdges = 0;
  // A first pass: the journals' and bodies' indexes a pick needs are made
  // on their first use (the slowest pick of this pass is one of those).
  const auto warm = std::chrono::steady_clock::now();
  for (const ZYLIRSur_var& pick : picks) {
    const auto begin = std::chrono::steady_clock::now();
    command.CheckSelectedFace(pick.Get(), neighbour, own, second);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (spent > slowest) {
      slowest = spent;
      ZYLListPtrZYLCell cells, edges;
      pick->GetCells(cells);
      cells[1]->GetBoundingCells(edges, 1);
      slowestEdges = edges.Size();
    }
  }
  for (const ZYLIRSur_var& pick : cut) command.CheckSelectedFace(pick.Get(), neighbour, own, second);
  const double warmPass = std::chrono::duration<double>(std::chrono::steady_clock::now() - warm).count();
  for (auto _ : state) {
    for (auto [list, total] : {std::pair{&picks, &spread}, std::pair{&cut, &made}}) {
      const auto begin = std::chrono::steady_clock::now();
      for (const ZYLIRSur_var& pick : *list)
        resolved += command.CheckSelectedFace(pick.Get(), neighbour, own, second) ? 1 : 0;
      *total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["faces"] = Counted(faces.Size());
  state.counters["cut_faces"] = Counted(static_cast<int64_t>(cut.size()));
  state.counters["resolved"] = Counted(resolved / state.iterations());
  state.counters["first_pick_ms"] = firstPick * 1e3;
  state.counters["first_pass_ms"] = warmPass * 1e3;
  state.counters["slowest_first_pass_pick_us"] = slowest * 1e6;
  state.counters["slowest_pick_edges"] = slowestEdges;
  state.counters["ns_per_pick"] = spread * 1e9 / runs / Counted(static_cast<int64_t>(picks.size()));
  state.counters["ns_per_cut_pick"] = cut.empty() ? 0 : made * 1e9 / runs / Counted(static_cast<int64_t>(cut.size()));
  command.SetTrim(ZYLISpecObject_var());
}

void CheckReference(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  BenchSolidPart solid(PolygonPrism(8, 0, 0));
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(solid.part)->GetImpl(0));
  ZYLISpecObject_var main(static_cast<ZYLBaseUnknown*>(solid.part->GetPrtPart()->GetMainTool()->GetFeature()));
  // Body i is consumed by an Add in body i + 1.
  ZYLISpecObject_var previous;
  for (int i = 0; i < bodies; ++i) {
    const std::string name = "Body." + std::to_string(i + 2);
    ZYLISpecObject_var body(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(solid.part, ZYLUnicodeString(name.c_str()))));
    ZYLISpecObject_var feature = SolidIn(solid, body, ("Solid." + std::to_string(i)).c_str(), TopoDS_Shape());
    if (previous && !booleans->CreateAdd(feature, previous)) {
      state.SkipWithError("no chain");
      return;
    }
    previous = body;
  }
  int64_t found = 0;
  for (auto _ : state) found += ZYLPrtCheckReference(main, previous) ? 1 : 0;
  state.counters["found"] = Counted(found);
  state.counters["ns_per_body"] =
      benchmark::Counter(Counted(bodies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TrimPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CheckReference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

// The edge fillet and chamfer commands' per-element work at 10,000 and
// 100,000 elements:
//   ObjectPicks:  the fillet's object agent's questions on n candidate
//                 edges of one polygonal prism (the feature that produced
//                 each and its sharpness), beside Open CASCADE classifying
//                 the same edges (BRepLib::EncodeRegularity, then
//                 BRep_Tool::Continuity of each edge between its faces;
//                 occ_ratio);
//   ObjectList:   the panel's object list given n edge lines, then
//                 withdrawn one by one from the end;
//   Repair:       the repair of a reopened fillet over n stored edges of
//                 which half no longer resolve.
// Each case reports its time per element.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchSolidPart.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtSelector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A prism over a regular polygon of iSides sides: 3 iSides edges.
TopoDS_Shape Prism(int iSides) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iSides; ++i) {
    const double a = 2 * kPi * i / iSides;
    polygon.Add(gp_Pnt(1000 * std::cos(a), 1000 * std::sin(a), 0));
  }
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, 20)).Shape();
}

double Counted(int64_t iCount) { return static_cast<double>(iCount); }

void ObjectPicks(benchmark::State& state) {
  const int edgesWanted = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = Prism(edgesWanted / 3);
  BenchSolidPart solid(shape);
  ZYLListPtrZYLCell edges;
  solid.body->GetAllCells(edges, 1);
  ZYLISpecObject_var base(static_cast<ZYLBaseUnknown*>(solid.part->GetPrtPart()->GetMainTool()->GetFirstFeature()));
  std::vector<ZYLIREdge_var> candidates;
  candidates.reserve(static_cast<size_t>(edges.Size()));
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{edges[i]}, base);
    candidates.emplace_back(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
  }
  int64_t sharp = 0;
  double ours = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    for (const ZYLIREdge_var& edge : candidates) {
      benchmark::DoNotOptimize(edge->GetFeature());
      sharp += edge->GetEdgeType() == ZYLMfEdgeSharp;
    }
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  // The peer's classification of the same edges, timed once.
  const auto start = std::chrono::steady_clock::now();
  TopoDS_Shape coded = shape;
  BRepLib::EncodeRegularity(coded);
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(coded, TopAbs_EDGE, TopAbs_FACE, faces);
  int64_t peerSharp = 0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopTools_ListOfShape& around = faces(i);
    if (around.Extent() != 2) continue;
    peerSharp += BRep_Tool::Continuity(TopoDS::Edge(faces.FindKey(i)), TopoDS::Face(around.First()),
                                       TopoDS::Face(around.Last())) == GeomAbs_C0;
  }
  const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The two classifications differ where the sides meet at angles near the
  // tolerances: both counts are reported.
  state.counters["sharp"] = Counted(sharp / state.iterations());
  state.counters["peer_sharp"] = Counted(peerSharp);
  state.counters["edges"] = Counted(edges.Size());
  state.counters["peer_ns_per_edge"] = peer * 1e9 / Counted(edges.Size());
  state.counters["occ_ratio"] = ours / static_cast<double>(state.iterations()) / peer;
  state.counters["ns_per_edge"] = benchmark::Counter(Counted(edges.Size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void ObjectList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
  for (auto _ : state) {
    ZYLHandler<ZYLPrtSelectObject> list(new ZYLPrtSelectObject(frame.Get(), "ObjectFrame", 0xC0000, 0x40000),
                                        ZYLAdopt);
    const int empty = list->GetEditor()->GetLineCount();
    for (int i = 0; i < n; ++i) list->SetObjectList("Edge");
    for (int i = 0; i < n; ++i) list->DelElemObjectList("Edge");
    if (list->GetEditor()->GetLineCount() != empty) state.SkipWithError("lines left");
  }
  state.counters["ns_per_line"] =
      benchmark::Counter(Counted(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A modify command with no panel, for the repair's displays.
class RepairCommand : public ZYLPrtModifyCmd {
 public:
  RepairCommand() : ZYLPrtModifyCmd("RepairCommand", 0) {}
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(); }
  ZYLDlgDialog* GiveMyPanel() override { return nullptr; }
};

void Repair(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = Prism(n / 3 + 1);
  BenchSolidPart solid(shape);
  ZYLListPtrZYLCell edges;
  solid.body->GetAllCells(edges, 1);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(solid.part)));
  ZYLListVal<ZYLISpecObject_var> stored;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0)
      stored.Append(breps->CreateBRepFeature(edges[i / 2 + 1], MfPermanentBody));
    else
      stored.Append(breps->CreateBRepFeature(
          ZYLUnicodeString(("Edge:(Brp:(Base;MfKeyNone:(" + std::to_string(900000 + i) + "));Base)").c_str()),
          MfPermanentBody));
  }
  auto command = ZYLMake<RepairCommand>();
  int64_t listed = 0;
  int64_t removed = 0;
  for (auto _ : state) {
    try {
      ZYLPrtRepairObjects(
          *command, ZYLISpecObject_var(), &stored, [&](ZYLListVal<ZYLISpecObject_var> iList) { removed += iList.Size(); },
          [&](const char*) { ++listed; }, false, nullptr, nullptr, nullptr);
    } catch (ZYLErrorException& e) {
      e.Take()->Release();
    }
  }
  if (listed != static_cast<int64_t>(n / 2) * state.iterations() || removed != static_cast<int64_t>(n - n / 2) * state.iterations())
    state.SkipWithError("the repair kept or removed another count");
  command->EmptyISO();
  state.counters["ns_per_edge"] =
      benchmark::Counter(Counted(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ObjectPicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ObjectList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Repair)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

// The variable fillet modify command on the n vertical edges of a prism
// over a star polygon of n points (its vertical edges all sharp), n given
// as the argument:
//   Pass:    the n edges in the current selection read by the command's
//            start (one ActReadCSO: the edges referenced, added and given
//            their end radii, the panel's lists, the radius points, the
//            highlighted set, the records while a macro is recorded, the
//            preview off); per edge;
//   Impose:  then radii imposed at the middle of 64 of the edges, one pick
//            each (the point on the edge made, imposed, its radius point
//            made; the preview off); per pick;
//   OK:      with the second argument 1, OkAction, whose update builds
//            the fillet, beside Open CASCADE's BRepFilletAPI_MakeFillet
//            (Add(r1, r2, edge)) on the same edges (occ_s, occ_ratio).
// Each case reports its time per element; one iteration (the part is made
// anew for each).
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchSolidPart.h"
#include "ZYLExecLog.h"
#include "ZYLFrameDriver.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLPoint.h"
#include "ZYLPrtModifyVarFilletCommand.h"
#include "ZYLPrtVarFilletCommon.h"
#include "ZYLStateEngine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHeight = 20;
constexpr int kImposed = 64;

// A prism over a star of iPoints points (radii 1000 and 900 in turn).
TopoDS_Shape Star(int iPoints) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iPoints; ++i) {
    const double a = 2 * kPi * i / iPoints;
    const double r = i % 2 ? 900 : 1000;
    polygon.Add(gp_Pnt(r * std::cos(a), r * std::sin(a), 0));
  }
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, kHeight)).Shape();
}

std::vector<TopoDS_Edge> Verticals(const TopoDS_Shape& iShape) {
  std::vector<TopoDS_Edge> edges;
  TopTools_IndexedMapOfShape all;
  TopExp::MapShapes(iShape, TopAbs_EDGE, all);
  for (int i = 1; i <= all.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(all(i));
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge));
    const gp_Pnt b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(a.Z() - b.Z()) > kHeight / 2) edges.push_back(edge);
  }
  return edges;
}

// The fillet's radii: 1 at the bottom, 2 at the top (the peer's law).
double PeerSeconds(const TopoDS_Shape& iShape, const std::vector<TopoDS_Edge>& iEdges, bool& oDone) {
  const auto begin = std::chrono::steady_clock::now();
  BRepFilletAPI_MakeFillet fillet(iShape);
  for (const TopoDS_Edge& edge : iEdges) {
    const bool up = BRep_Tool::Pnt(TopExp::FirstVertex(edge)).Z() < kHeight / 2;
    fillet.Add(up ? 1.0 : 2.0, up ? 2.0 : 1.0, edge);
  }
  fillet.Build();
  oDone = fillet.IsDone();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void VarFilletCommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool confirm = state.range(1) != 0;
  const TopoDS_Shape shape = Star(n);
  const std::vector<TopoDS_Edge> verticals = Verticals(shape);
  double pass = 0, impose = 0, ok = 0, peer = 0;
  bool peerDone = false;
  int64_t errors = 0;
  for (auto _ : state) {
    BenchSolidPart solid(shape);
    ZYLFrameDriver::OpenWindow(solid.document);
    ZYLBaseUnknown* partFeature = static_cast<ZYLBaseUnknown*>(solid.part->GetPart());
    ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(partFeature));
    ZYLISpecObject_var base(static_cast<ZYLBaseUnknown*>(solid.part->GetPrtPart()->GetMainTool()->GetFirstFeature()));
    auto pathOf = [&](ZYLCell* iCell, const ZYLMathPoint* iAt) {
      auto path = ZYLMake<ZYLPathElement>(partFeature);
      path->AddChildElement(static_cast<ZYLBaseUnknown*>(solid.part->GetPrtPart()->GetMainTool()->GetFeature()));
      auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iCell}, base);
      path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
      access->Release();
      if (iAt) {
        auto* where = new ZYLGraphicElementIntersection(*iAt);
        path->AddChildElement(where);
        where->Release();
      }
      return path;
    };
    std::vector<ZYLCell*> cells;
    for (const TopoDS_Edge& edge : verticals)
      if (ZYLCell* cell = solid.converter->BuiltCellOf(edge)) cells.push_back(cell);
    ZYLSO* cso = ZYLFrameDriver::Editor()->GetCSO();
    for (ZYLCell* cell : cells) cso->AddElement(pathOf(cell, nullptr).Get());
    ZYLISpecObject_var fillet = solid.factory->CreateDefaultVarEdgeFillet();
    auto* modify = new ZYLPrtModifyVarFilletCommand(1, nullptr);
    modify->SetFillet(fillet);
    modify->SetPreview(0);
    ZYLExecLogJournal::StartRecording();
    auto begin = std::chrono::steady_clock::now();
    ZYLStateEngine::StartCommand(modify);
    ZYLFrameDriver::Pump();
    pass += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    cso->Empty();
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> held(ZYLIEdgeFillet_var(fillet.Get())->GetObject());
    if (!held || held->Size() != static_cast<int>(cells.size())) ++errors;
    // Radii at the middles of a few edges.
    modify->GetPanel()->GetPointList()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kImposed && i < static_cast<int>(cells.size()); ++i) {
      const size_t at = static_cast<size_t>(i) * cells.size() / kImposed;
      ZYLVertex* s = nullptr;
      ZYLVertex* e = nullptr;
      dynamic_cast<ZYLEdge*>(cells[at])->GetVertices(&s, &e);
      const ZYLMathPoint a = s->GetPoint()->GetMathPoint();
      const ZYLMathPoint b = e->GetPoint()->GetMathPoint();
      const ZYLMathPoint middle(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()), 0.5 * (a.GetZ() + b.GetZ()));
      ZYLFrameDriver::Pick(pathOf(cells[at], &middle).Get());
    }
    impose += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The end radii as the peer's: 1 at the bottom, 2 at the top.
    ZYLIEdgeFillet_var editing(fillet.Get());
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> places(editing->GetVertex());
    for (int i = 1; places && i <= places->Size(); ++i) {
      ZYLMathPoint where;
      if (ZYLIMfPointOnEdge_var onEdge{(*places)[i].Get()}) {
        onEdge->GetPoint(where);
        if (onEdge->GetRatio() == 0.0 || onEdge->GetRatio() == 1.0)
          editing->ModifyRadiusOnVertex((*places)[i], where.GetZ() < kHeight / 2 ? 1.0 : 2.0);
        else
          editing->RemoveFilletRadius((*places)[i]);
      }
    }
    if (confirm) {
      begin = std::chrono::steady_clock::now();
      ZYLFrameDriver::PressOK("EdgeFilletPanel");
      ZYLFrameDriver::Pump();
      ok += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      peer += PeerSeconds(shape, verticals, peerDone);
    }
    ZYLExecLogJournal::StopRecording();
    ZYLExecLogJournal::Reset();
    ZYLFrameDriver::Teardown();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["pass_us_per_edge"] = 1e6 * pass / iterations / n;
  state.counters["impose_ms_per_pick"] = 1e3 * impose / iterations / kImposed;
  state.counters["ok_s"] = ok / iterations;
  state.counters["occ_s"] = peer / iterations;
  state.counters["occ_ratio"] = peer > 0 ? ok / peer : 0;
  state.counters["occ_done"] = peerDone ? 1 : 0;
  state.counters["missed"] = static_cast<double>(errors);
}

// OK and the peer with the second argument 1 (both fillet makers take
// minutes at 1,000 edges: the prism's two end faces carry every edge).
BENCHMARK(VarFilletCommand)
    ->Args({300, 1})
    ->Args({1000, 1})
    ->Args({300, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({10000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

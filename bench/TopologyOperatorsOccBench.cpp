// The Open CASCADE road of the topological operators beside Open CASCADE
// alone: the converter's round trip (our body to a shape and back) of
// prisms of 10,000 and 100,000 edges beside BRepBuilderAPI_Copy of the
// shape, and a fillet of 1,000 and 10,000 side edges of such a prism
// through our operator (conversion, fillet, check, conversion back)
// beside BRepFilletAPI_MakeFillet alone, on Open CASCADE's own prism and on
// the shape the converter makes of ours. The prisms have a toothed
// profile (corners alternately on two circles) so that neighbouring side
// faces meet at a clear angle.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLOccShapeConverter.h"

namespace {

constexpr double OuterRadius = 100;
constexpr double ToothDepth = 2;
constexpr double Height = 10;
constexpr double FilletRadius = 0.05;

// A prism of 3 n edges: a toothed profile of n corners swept by Height.
TopoDS_Shape ToothedPrism(int n) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * i / n, r = i % 2 ? OuterRadius - ToothDepth : OuterRadius;
    polygon.Add(gp_Pnt(r * std::cos(angle), r * std::sin(angle), 0));
  }
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face(), gp_Vec(0, 0, Height)).Shape();
}

// The side edges of the prism (along z).
std::vector<TopoDS_Edge> SideEdges(const TopoDS_Shape& prism) {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(prism, TopAbs_EDGE, edges);
  std::vector<TopoDS_Edge> sides;
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(std::abs(a.Z() - b.Z()) - Height) < 1e-9) sides.push_back(edge);
  }
  return sides;
}

void BM_ConverterRoundTrip(benchmark::State& state) {
  const int corners = static_cast<int>(state.range(0)) / 3;
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = ZYLOccShapeConverter(&factory).ToBody(ToothedPrism(corners));
  for (auto _ : state) {
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape shape = converter.ToShape(body);
    ZYLBody* back = converter.ToBody(shape);
    benchmark::DoNotOptimize(back);
    state.PauseTiming();
    factory.Remove(back);
    state.ResumeTiming();
  }
  state.counters["edges"] = 3.0 * corners;
}

void BM_OccCopy(benchmark::State& state) {
  const TopoDS_Shape prism = ToothedPrism(static_cast<int>(state.range(0)) / 3);
  for (auto _ : state) {
    BRepBuilderAPI_Copy copy(prism);
    benchmark::DoNotOptimize(copy.Shape());
  }
}

void BM_OurFillet(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* body = converter.ToBody(ToothedPrism(sides));
  // Our side edges: those the converter made from Open CASCADE's.
  ZYLListPtrZYLEdge edges;
  ZYLOccShapeConverter finder(&factory);
  finder.ToShape(body);
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, 1);
  for (int i = 1; i <= cells.Size(); ++i) {
    const TopoDS_Edge edge = TopoDS::Edge(finder.ShapeOf(cells[i]));
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(std::abs(a.Z() - b.Z()) - Height) < 1e-9) edges.Append(dynamic_cast<ZYLEdge*>(cells[i]));
  }
  ZYLDynFilletRadius radius(FilletRadius);
  ZYLListPtrZYLDynFilletRadius radii;
  radii.Append(&radius);
  ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
  for (auto _ : state) {
    std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(&factory, body));
    fillet->Append(&ribbon);
    fillet->Run();
    state.PauseTiming();
    factory.Remove(fillet->GetResult());
    state.ResumeTiming();
  }
  state.counters["edges"] = edges.Size();
}

void BM_OccFillet(benchmark::State& state) {
  const TopoDS_Shape prism = ToothedPrism(static_cast<int>(state.range(0)));
  const std::vector<TopoDS_Edge> sides = SideEdges(prism);
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(prism);
    for (const TopoDS_Edge& edge : sides) fillet.Add(FilletRadius, edge);
    fillet.Build();
    benchmark::DoNotOptimize(fillet.Shape());
  }
  state.counters["edges"] = static_cast<double>(sides.size());
}

// Open CASCADE's fillet alone on the shape our converter makes of the
// prism (the input our operator hands it): the operator's cost beyond it
// is the conversions and the check.
void BM_OccFilletOfConverted(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = ZYLOccShapeConverter(&factory).ToBody(ToothedPrism(static_cast<int>(state.range(0))));
  const TopoDS_Shape prism = ZYLOccShapeConverter(&factory).ToShape(body);
  const std::vector<TopoDS_Edge> sides = SideEdges(prism);
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(prism);
    for (const TopoDS_Edge& edge : sides) fillet.Add(FilletRadius, edge);
    fillet.Build();
    benchmark::DoNotOptimize(fillet.Shape());
  }
  state.counters["edges"] = static_cast<double>(sides.size());
}

}  // namespace

BENCHMARK(BM_OccFilletOfConverted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConverterRoundTrip)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OccCopy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OurFillet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OccFillet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

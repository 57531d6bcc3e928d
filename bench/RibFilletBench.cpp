// Face-face and tritangent fillets on ribs, and the edge fillet's radius
// dimensions along tangent chains.
// - A plate with n parallel ribs (n = 10, 100): per rib a face-face fillet
//   (radius 1) of each side with the plate's top at its foot, then a
//   tritangent fillet rounding its top between its sides; the 3 n features
//   built one after the other as an update builds them. Peer: the plate
//   fused with the ribs cut short and half cylinders on them
//   (BRepPrimAPI, BRepAlgoAPI_Fuse), then BRepFilletAPI_MakeFillet on the
//   foot edges.
// - A prism over a rounded m-gon (its top outline 2 m tangent edges, m =
//   5, 50, 500): an edge fillet of one top edge, its dimension solutions
//   (one per edge of the tangent chain). Peer: BRepFilletAPI_MakeFillet
//   taking the same edge, which walks the same chain into its contour.
// "features" counts the features built, "edges" the chain's edges.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeSegment.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "BenchSolidPart.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMfDimensions.h"
#include "ZYLPrtFilletExtDim.h"

namespace {

// Ribs kRib wide and kRibHeight high every kPitch on a plate kPlate thick
// and kDepth deep.
constexpr double kPitch = 10;
constexpr double kRib = 2;
constexpr double kRibHeight = 6;
constexpr double kPlate = 2;
constexpr double kDepth = 20;
constexpr double kFoot = 1;
constexpr double kTolerance = 1e-6;

double RibLeft(int i) { return kPitch * i + (kPitch - kRib) / 2; }

TopoDS_Shape Fused(const TopoDS_Shape& iPlate, const TopTools_ListOfShape& iTools, bool iUnify) {
  TopTools_ListOfShape arguments;
  arguments.Append(iPlate);
  BRepAlgoAPI_Fuse fuse;
  fuse.SetArguments(arguments);
  fuse.SetTools(iTools);
  fuse.Build();
  if (!fuse.IsDone()) throw std::runtime_error("the fuse failed");
  if (!iUnify) return fuse.Shape();
  ShapeUpgrade_UnifySameDomain unify(fuse.Shape(), true, true, true);
  unify.Build();
  return unify.Shape();
}

TopoDS_Shape RibbedPlate(int n) {
  TopTools_ListOfShape ribs;
  for (int i = 0; i < n; ++i)
    ribs.Append(BRepPrimAPI_MakeBox(gp_Pnt(RibLeft(i), 0, kPlate), kRib, kDepth, kRibHeight).Shape());
  return Fused(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kPitch * n, kDepth, kPlate).Shape(), ribs, true);
}

// The planar face whose vertices all lie on that plane x = c (iAxis 0) or
// z = c (iAxis 2) within [low, high] along x.
bool FaceOn(const TopoDS_Face& iFace, int iAxis, double iAt, double iLow, double iHigh) {
  for (TopExp_Explorer it(iFace, TopAbs_VERTEX); it.More(); it.Next()) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(it.Current()));
    if (std::abs((iAxis == 0 ? p.X() : p.Z()) - iAt) > kTolerance) return false;
    if (p.X() < iLow - kTolerance || p.X() > iHigh + kTolerance) return false;
  }
  return true;
}

TopoDS_Shape FindFace(const TopoDS_Shape& iShape, int iAxis, double iAt, double iLow, double iHigh) {
  for (TopExp_Explorer it(iShape, TopAbs_FACE); it.More(); it.Next())
    if (FaceOn(TopoDS::Face(it.Current()), iAxis, iAt, iLow, iHigh)) return it.Current();
  throw std::runtime_error("a rib face is missing");
}

double Volume(const TopoDS_Shape& iShape);
TopoDS_Shape PeerRibbed(int n);

void RibFillets(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape plate = RibbedPlate(n);
  const double top = kPlate + kRibHeight;
  int built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto part = std::make_unique<BenchSolidPart>(plate);
    std::vector<ZYLISpecObject_var> features;
    for (int i = 0; i < n; ++i) {
      const double left = RibLeft(i), right = left + kRib;
      const ZYLISpecObject_var sideL = part->BRep(FindFace(plate, 0, left, left, left));
      const ZYLISpecObject_var sideR = part->BRep(FindFace(plate, 0, right, right, right));
      const ZYLISpecObject_var floorL = part->BRep(FindFace(plate, 2, kPlate, left - kPitch + kRib, left));
      const ZYLISpecObject_var floorR = part->BRep(FindFace(plate, 2, kPlate, right, right + kPitch - kRib));
      const ZYLISpecObject_var cap = part->BRep(FindFace(plate, 2, top, left, right));
      features.push_back(part->factory->CreateFillet(sideL, floorL, kFoot, ZYLISpecObject_var()));
      features.push_back(part->factory->CreateFillet(sideR, floorR, kFoot, ZYLISpecObject_var()));
      features.push_back(part->factory->CreateFillet(sideL, sideR, cap, ZYLISpecObject_var()));
    }
    state.ResumeTiming();
    for (const ZYLISpecObject_var& feature : features)
      if (!feature || feature->Build() != 0) {
        state.SkipWithError("a fillet's build failed");
        break;
      }
    state.PauseTiming();
    // The solid made is the peer's.
    if (ZYLMfProcReport* last = part->part->GetBRepContainer()->Find(features.back()->GetName().ConvertToChar())) {
      const double ours = Volume(part->converter->ToShape(last->GetResult())), peer = Volume(PeerRibbed(n));
      if (std::abs(ours - peer) > 1e-6 * peer) state.SkipWithError("not the peer's solid");
    }
    built = static_cast<int>(features.size());
    features.clear();
    part.reset();
    state.ResumeTiming();
  }
  state.counters["features"] = built;
  state.counters["per_feature"] =
      benchmark::Counter(built, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double Volume(const TopoDS_Shape& iShape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(iShape, properties);
  return properties.Mass();
}

// The peer's ribbed plate: half cylinders on ribs cut short, the feet
// filleted.
TopoDS_Shape PeerRibbed(int n) {
  const double radius = kRib / 2;
  {
    TopTools_ListOfShape tools;
    for (int i = 0; i < n; ++i) {
      tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(RibLeft(i), 0, kPlate), kRib, kDepth, kRibHeight - radius).Shape());
      tools.Append(BRepPrimAPI_MakeCylinder(
                       gp_Ax2(gp_Pnt(RibLeft(i) + radius, 0, kPlate + kRibHeight - radius), gp_Dir(0, 1, 0)), radius,
                       kDepth)
                       .Shape());
    }
    const TopoDS_Shape ribbed = Fused(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kPitch * n, kDepth, kPlate).Shape(), tools,
                                      true);
    BRepFilletAPI_MakeFillet fillet(ribbed);
    for (TopExp_Explorer it(ribbed, TopAbs_EDGE); it.More(); it.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
      const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
      // The foot edges: along y at the plate's top, at a rib's side.
      if (std::abs(a.Z() - kPlate) > kTolerance || std::abs(b.Z() - kPlate) > kTolerance ||
          std::abs(a.X() - b.X()) > kTolerance || std::abs(a.X()) < kTolerance ||
          std::abs(a.X() - kPitch * n) < kTolerance)
        continue;
      fillet.Add(kFoot, edge);
    }
    fillet.Build();
    if (!fillet.IsDone()) throw std::runtime_error("the peer's fillet failed");
    return fillet.Shape();
  }
}

void PeerRibFillets(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PeerRibbed(n));
  state.counters["features"] = 3 * n;
}

// The prism over the m-gon of sides 2 rounded by kCorner: 2 m tangent
// edges on its top (the sides moved out and the corner arcs).
constexpr double kCorner = 3;
constexpr double kPrism = 5;
constexpr double kChainRadius = 0.5;

TopoDS_Shape RoundedPrism(int m) {
  const double a = 1 / std::sin(M_PI / m);
  const auto vertex = [&](int k) {
    const double t = 2 * M_PI * k / m;
    return gp_Pnt(a * std::cos(t), a * std::sin(t), 0);
  };
  const auto along = [](const gp_Pnt& p, double t, double r) {
    return gp_Pnt(p.X() + r * std::cos(t), p.Y() + r * std::sin(t), 0);
  };
  BRepBuilderAPI_MakeWire wire;
  for (int k = 0; k < m; ++k) {
    const double normal = 2 * M_PI * (k + 0.5) / m, next = 2 * M_PI * (k + 1.5) / m;
    const gp_Pnt corner = vertex(k + 1);
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeSegment(along(vertex(k), normal, kCorner), along(corner, normal, kCorner))
                                         .Value())
                 .Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(along(corner, normal, kCorner),
                                                        along(corner, 2 * M_PI * (k + 1) / m, kCorner),
                                                        along(corner, next, kCorner))
                                         .Value())
                 .Edge());
  }
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, kPrism)).Shape();
}

// A top edge of the prism: a straight one.
TopoDS_Edge FirstTopEdge(const TopoDS_Shape& iPrism) {
  for (TopExp_Explorer it(iPrism, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(a.Z() - kPrism) < kTolerance && std::abs(b.Z() - kPrism) < kTolerance) return edge;
  }
  throw std::runtime_error("no top edge");
}

void ChainDimensions(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const TopoDS_Shape prism = RoundedPrism(m);
  BenchSolidPart part(prism);
  ZYLPrtFeatureList objects;
  objects.Append(part.BRep(FirstTopEdge(prism)));
  const ZYLISpecObject_var fillet = part.factory->CreateFillet(objects, 0, kChainRadius, ZYLISpecObject_var());
  ZYLIDimVisualization_var dimensions(fillet.Get());
  size_t placed = 0;
  for (auto _ : state) {
    ZYLDimSolution solution;
    dimensions->GetDimSolutions(solution);
    placed = solution.placed.size();
    benchmark::DoNotOptimize(solution.placed.data());
  }
  if (placed != static_cast<size_t>(2 * m)) state.SkipWithError("not one dimension per chain edge");
  state.counters["edges"] = static_cast<double>(placed);
  state.counters["per_edge"] = benchmark::Counter(static_cast<double>(placed),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void PeerChainDimensions(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const TopoDS_Shape prism = RoundedPrism(m);
  const TopoDS_Edge edge = FirstTopEdge(prism);
  int edges = 0;
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(prism);
    fillet.Add(kChainRadius, edge);
    edges = fillet.NbEdges(1);
    benchmark::DoNotOptimize(edges);
  }
  state.counters["edges"] = edges;
  state.counters["per_edge"] =
      benchmark::Counter(edges, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(RibFillets)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeerRibFillets)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ChainDimensions)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerChainDimensions)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The prism and the revolution of a profile of many edges beside Open
// CASCADE's primitives (BRepPrimAPI_MakePrism, BRepPrimAPI_MakeRevol) on the
// same profile: a regular polygon of n edges, n = 10,000 and 100,000, of
// radius 50 about (100, 0, 0) in the plane z = 0, swept by 20 along z, and
// turned a whole turn about the y axis (a cone per edge, planes and
// cylinders where an edge is across or along the axis). Our side reads the
// closed wire and builds the solid (ZYLTopPrism, ZYLTopRevol); Open
// CASCADE's sweeps the face of the same polygon. The profiles are built
// outside the timing; each of our cases reports the ratio of its time to
// Open CASCADE's, timed once beside it (occ_ratio), and both their
// complexity in n (the build must stay linear).
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLLine.h"
#include "ZYLMathAxis.h"
#include "ZYLMathConstants.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopPrism.h"
#include "ZYLTopRevol.h"

namespace {

constexpr double kCentreX = 100;
constexpr double kRadius = 50;
constexpr double kHeight = 20;

ZYLMathPoint Corner(int32_t i, int32_t n) {
  const double angle = 2 * ZYLPI * i / n;
  return ZYLMathPoint(kCentreX + kRadius * std::cos(angle), kRadius * std::sin(angle), 0);
}

// The polygon as a closed wire body of ours.
ZYLBody* OurProfile(ZYLGeoFactory& factory, int32_t n) {
  ZYLBody* bodyItf = factory.CreateBody();
  auto* body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
  std::vector<ZYLCXVertex*> vertices;
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXVertex* v = body->CreateVertexInContainer();
    v->SetPoint(factory.CreateCartesianPoint(Corner(i, n)), 1);
    vertices.push_back(v);
  }
  ZYLCXWire* wire = body->CreateWireInContainer();
  for (int32_t i = 0; i < n; ++i) {
    const ZYLMathPoint a = Corner(i, n), b = Corner((i + 1) % n, n);
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(a, b));
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(vertices[static_cast<size_t>(i)]);
    edge->SetEndVertex(vertices[static_cast<size_t>((i + 1) % n)]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam((b - a).Norm())));
    wire->InsertEdgeImpl(edge, 0, 1, 1);
  }
  body->AddDomainImpl(wire);
  return bodyItf;
}

TopoDS_Face PeerProfile(int32_t n) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int32_t i = 0; i < n; ++i) {
    const ZYLMathPoint p = Corner(i, n);
    polygon.Add(gp_Pnt(p.GetX(), p.GetY(), p.GetZ()));
  }
  polygon.Close();
  return BRepBuilderAPI_MakeFace(polygon.Wire()).Face();
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Sweep { Prism, Revolution };

TopoDS_Shape RunPeer(Sweep sweep, const TopoDS_Face& face) {
  if (sweep == Sweep::Prism) return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, kHeight)).Shape();
  return BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 2 * ZYLPI).Shape();
}

// Builds the tool; removes it from the factory afterwards (not timed).
void RunOurs(Sweep sweep, ZYLGeoFactory& factory, ZYLBody* profile, benchmark::State& state, bool timed) {
  std::unique_ptr<ZYLTopExtrude> op;
  if (sweep == Sweep::Prism)
    op.reset(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, kHeight));
  else
    op.reset(ZYLTopCreateRevol(&factory, profile,
                               ZYLMathAxis(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                           ZYLMathVector(0, 1, 0)),
                               0, 360));
  op->SetWireProfile();
  op->Run();
  if (timed) state.PauseTiming();
  factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
  if (timed) state.ResumeTiming();
}

void BM_Ours(benchmark::State& state, Sweep sweep) {
  const auto n = static_cast<int32_t>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLBody* profile = OurProfile(factory, n);
  try {
    const double ours = Seconds([&] { RunOurs(sweep, factory, profile, state, false); });
    const TopoDS_Face face = PeerProfile(n);
    const double occ = Seconds([&] { RunPeer(sweep, face); });
    for (auto _ : state) RunOurs(sweep, factory, profile, state, true);
    state.counters["occ_ratio"] = ours / occ;
  } catch (ZYLErrorException& e) {
    const std::string message = e.Peek()->GetNLSMessage().ConvertToChar();
    state.SkipWithError(message.c_str());
  }
  state.SetComplexityN(n);
}

void BM_Occ(benchmark::State& state, Sweep sweep) {
  const auto n = static_cast<int32_t>(state.range(0));
  const TopoDS_Face face = PeerProfile(n);
  for (auto _ : state) benchmark::DoNotOptimize(RunPeer(sweep, face));
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Ours, Prism, Sweep::Prism)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Occ, Prism, Sweep::Prism)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Ours, Revolution, Sweep::Revolution)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Occ, Revolution, Sweep::Revolution)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();

// The mechanical modeler's stand-ins at scale, each at N = 10,000 and
// 100,000 (time per element is what should stay flat):
// - a closed sketch of N lines (a regular N-gon of radius 1000) updated to
//   its wire body, then filled as one planar face and checked for
//   self-crossings; beside it, Open CASCADE on the same polygon
//   (BRepBuilderAPI_MakePolygon, BRepBuilderAPI_MakeFace on the plane,
//   ShapeAnalysis_Wire::CheckSelfIntersection);
// - N faces created by one feature's report and kept by four later ones,
//   their names made, the container and the reports saved and read back,
//   then every name decoded (one decoding session);
// - a chain of N formulas p(i+1) = p(i) + 1 brought up to date after the
//   first parameter changes.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <ShapeAnalysis_Wire.hxx>
#include <ShapeExtend_WireData.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLDomain.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNStream.h"
#include "ZYLMathStream.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPlane.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLSketch.h"

namespace {

constexpr double Radius = 1000.0;

void SketchToCheckedFace(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ZYLGeoFactoryKRN factory;
    ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *sketch.GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      points.push_back(f.CreatePoint(Radius * std::cos(a), Radius * std::sin(a)));
    }
    for (int i = 0; i < n; ++i) f.CreateLine(points[i], points[(i + 1) % n]);
    sketch.Update();
    std::unique_ptr<ZYLShellFromWireOperator> fill(
        CreateShellFromClosedWire(&factory, sketch.GetBody(), sketch.GetPlane()));
    fill->Run();
    if (fill->CheckAutoCrossing() != 0) state.SkipWithError("the polygon crosses itself");
    benchmark::DoNotOptimize(fill->GetResult());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void OcctPolygonToCheckedFace(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BRepBuilderAPI_MakePolygon polygon;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      polygon.Add(gp_Pnt(Radius * std::cos(a), Radius * std::sin(a), 0));
    }
    polygon.Close();
    BRepBuilderAPI_MakeFace face(gp_Pln(), polygon.Wire(), Standard_True);
    ShapeAnalysis_Wire analysis(polygon.Wire(), TopoDS::Face(face.Shape()), 0.001);
    if (analysis.CheckSelfIntersection()) state.SkipWithError("the polygon crosses itself");
    benchmark::DoNotOptimize(face.Shape());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// N faces reported by "Pad.1", kept by four later features, saved and read
// back; the names are made before saving.
struct NamedFaces {
  ZYLGeoFactoryKRN factory;
  ZYLMfReportHistory history;
  std::unique_ptr<ZYLGeoFactoryKRN> reopened;
  ZYLMfReportHistory again;
  std::vector<std::string> names;

  explicit NamedFaces(int n) {
    ZYLBody* body = factory.CreateBody();
    auto* shell = dynamic_cast<ZYLCXShell*>(body->CreateShell(3)->GetImpl());
    std::vector<ZYLFace*> faces;
    ZYLMfProcReport* pad = history.CreateReport("Pad.1", {}, {MfKeyNone});
    for (int i = 0; i < n; ++i) {
      ZYLFace* face = body->CreateFace();
      shell->AddCellImpl(dynamic_cast<ZYLCXFace*>(face->GetImpl()), 1);
      pad->ReportCreation(face, MfKeyNone);
      faces.push_back(face);
    }
    body->AddDomain(shell->GetDomainInterface());
    pad->StoreBody(body);
    for (int k = 2; k <= 5; ++k) {
      ZYLMfProcReport* later = history.CreateReport("Feature." + std::to_string(k), {}, {MfKeyNone});
      for (ZYLFace* face : faces) later->GetJournal()->ReportKeeping(face);
      later->StoreBody(body);
    }
    ZYLMfDecodeSession session(history);
    for (ZYLFace* face : faces) names.push_back(ZYLMfPrintable(session.Featurize(face)));
    ZYLKRNStream container;
    ZYLSaveKRNContainer(&factory, container);
    ZYLMathStream reports;
    history.Write(reports);
    ZYLKRNStream containerIn(container.GetData(), container.GetSize());
    ZYLGeoFactoryKRN* read = nullptr;
    ZYLLoadKRNContainer(containerIn, read);
    reopened.reset(read);
    ZYLMathStream reportsIn(reports.GetData(), reports.GetSize());
    again.Read(reportsIn, *reopened->GetContainer());
  }
};

void DecodeFacesThroughFiveReports(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NamedFaces named(n);
  for (auto _ : state) {
    ZYLMfDecodeSession session(named.again);
    size_t found = 0;
    for (const std::string& name : named.names) found += session.Decode(name).size();
    if (found != named.names.size()) state.SkipWithError("a face was not found");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void RelationChainAfterOneChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLFeatContainer* container = new ZYLFeatContainer;
  {
    ZYLCkeParmFactory factory(container);
    std::vector<ZYLCkeParm*> parms{factory.CreateLength("p0", 0.0)};
    for (int i = 1; i <= n; ++i) {
      const std::string number = std::to_string(i);
      std::string parm = "p", formula = "f";
      parms.push_back(factory.CreateLength(parm += number, 0.0));
      factory.CreateFormula(formula += number, "", "", parms[i], {parms[i - 1]}, "a1+1mm");
    }
    double value = 0;
    for (auto _ : state) {
      parms[0]->Valuate(++value);
      if (parms[n]->Value() != value + n) state.SkipWithError("the chain did not follow");
    }
  }
  container->Release();
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(SketchToCheckedFace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OcctPolygonToCheckedFace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeFacesThroughFiveReports)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RelationChainAfterOneChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

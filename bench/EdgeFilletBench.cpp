// The edge fillet at scale, beside Open CASCADE's BRepFilletAPI_MakeFillet:
// a plate with a k x k grid of square bosses (k = 3, 10, 30), every boss
// top edge filleted (radius 0.5) by one fillet feature built through the
// update, against the peer's fillet of the same edges on the same shape;
// then 100 and 1,000 radius points added on one edge of a variable fillet
// with the checks on, and their build.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "edge fillet bench";
constexpr double Pitch = 10.0;
constexpr double Boss = 4.0;
constexpr double Plate = 2.0;
constexpr double Height = 3.0;
constexpr double Radius = 0.5;

// The plate with its k x k bosses.
TopoDS_Shape Bosses(int k) {
  TopTools_ListOfShape plate, bosses;
  plate.Append(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), k * Pitch, k * Pitch, Plate).Shape());
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j)
      bosses.Append(BRepPrimAPI_MakeBox(gp_Pnt(i * Pitch + 3, j * Pitch + 3, Plate), Boss, Boss, Height).Shape());
  BRepAlgoAPI_Fuse fuse;
  fuse.SetArguments(plate);
  fuse.SetTools(bosses);
  fuse.Build();
  return fuse.Shape();
}

bool OnTop(const TopoDS_Edge& iEdge) {
  for (TopExp_Explorer it(iEdge, TopAbs_VERTEX); it.More(); it.Next())
    if (std::abs(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).Z() - (Plate + Height)) > 1e-7) return false;
  return true;
}

// A part whose first feature holds the shape, every cell reported.
struct FilletPart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLBody* body = nullptr;
  explicit FilletPart(const TopoDS_Shape& iShape) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    body = converter.ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (int dimension : {2, 1, 0}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, static_cast<short>(dimension));
      for (int i = 1; i <= cells.Size(); ++i) report->ReportCreation(cells[i], MfKeyNone);
    }
    report->StoreBody(body);
  }
  ~FilletPart() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLISpecObject_var BRep(ZYLCell* iCell) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(iCell, MfPermanentBody);
  }
  // The edges of the body at the bosses' top.
  std::vector<ZYLCell*> TopEdges() {
    std::vector<ZYLCell*> top;
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      ZYLListPtrZYLCell vertices;
      edges[i]->GetBoundingCells(vertices, 0);
      bool all = vertices.Size() > 0;
      for (int v = 1; v <= vertices.Size(); ++v) {
        double x = 0, y = 0, z = 0;
        static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint().GetCoord(x, y, z);
        if (std::abs(z - (Plate + Height)) > 1e-7) all = false;
      }
      if (all) top.push_back(edges[i]);
    }
    return top;
  }
};

void EdgeFilletBosses(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = Bosses(k);
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<FilletPart>(shape);
    ZYLPrtFeatureList objects;
    for (ZYLCell* edge : session->TopEdges()) objects.Append(session->BRep(edge));
    ZYLISpecObject_var fillet = session->factory->CreateFillet(objects, 0, Radius, ZYLISpecObject_var());
    state.ResumeTiming();
    benchmark::DoNotOptimize(fillet->Build());
    state.PauseTiming();
    objects.RemoveAll();
    fillet = NULL_var;
    session.reset();
    state.ResumeTiming();
  }
  state.counters["edges"] = 4.0 * k * k;
}
BENCHMARK(EdgeFilletBosses)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void PeerFilletBosses(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = Bosses(k);
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(shape);
    for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next())
      if (OnTop(TopoDS::Edge(it.Current()))) fillet.Add(Radius, TopoDS::Edge(it.Current()));
    fillet.Build();
    benchmark::DoNotOptimize(fillet.IsDone());
  }
  state.counters["edges"] = 4.0 * k * k;
}
BENCHMARK(PeerFilletBosses)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// n radius points along one edge of a variable fillet, checked against
// the ones already there; then the build.
void VariableRadii(benchmark::State& state, bool iBuild) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 20, 20, 20).Shape();
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<FilletPart>(shape);
    ZYLListPtrZYLCell edges;
    session->body->GetAllCells(edges, 1);
    ZYLPrtFeatureList objects;
    objects.Append(session->BRep(edges[1]));
    ZYLISpecObject_var fillet = session->factory->CreateFillet(objects, 0, 1, ZYLISpecObject_var());
    ZYLIEdgeFillet_var editing(fillet.Get());
    std::vector<ZYLISpecObject_var> places;
    for (int i = 0; i < n; ++i) places.push_back(ZYLMfCreatePointOnEdge(objects[1], (i + 1.0) / (n + 1.0)));
    if (!iBuild) state.ResumeTiming();
    for (int i = 0; i < n; ++i) editing->AddFilletRadius(places[static_cast<size_t>(i)], 1.0 + (i % 2) * 0.5);
    if (iBuild) {
      state.ResumeTiming();
      benchmark::DoNotOptimize(fillet->Build());
    }
    state.PauseTiming();
    places.clear();
    objects.RemoveAll();
    editing = NULL_var;
    fillet = NULL_var;
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void AddFilletRadius(benchmark::State& state) { VariableRadii(state, false); }
void BuildFilletRadii(benchmark::State& state) { VariableRadii(state, true); }
BENCHMARK(AddFilletRadius)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFilletRadii)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

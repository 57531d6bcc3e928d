// The thick surface's offset arrows on a surface of n faces (the faces of a
// prism over a regular polygon of n - 2 sides, our body converted from
// Open CASCADE's prism and reported by one feature): the arrows' agent
// configured on the surface (one arrow per face at the middle of its
// parameter box along its oriented normal), beside Open CASCADE
// evaluating the same faces (BRepTools::UVBounds, then
// BRepAdaptor_Surface::D1 at the middle, the normal turned for a reversed
// face). Each case reports its time per face.
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfProcReport.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtModifyOffsetCom.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "surface commands bench";
constexpr double kPi = 3.14159265358979323846;

TopoDS_Shape PeerPrismShape(int iSides) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < iSides; ++i) {
    const double a = 2 * kPi * i / iSides;
    polygon.Add(gp_Pnt(50 * std::cos(a), 50 * std::sin(a), 0));
  }
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 20)).Shape();
}

// A part whose surface is the prism's body, reported by the feature
// "Surface".
struct SurfacePart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLISpecObject_var feature;
  ZYLBody* body = nullptr;

  explicit SurfacePart(const TopoDS_Shape& iShape) {
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    ZYLSpecObject* made = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Surface"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(made);
    feature = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made));
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    body = converter.ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Surface", {}, {MfKeyNone});
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) report->ReportCreation(face, MfKeyNone);
    report->StoreBody(body);
  }
  ~SurfacePart() {
    feature = ZYLISpecObject_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

void PerFace(benchmark::State& state, int iFaces) {
  state.counters["ns_per_face"] = benchmark::Counter(
      static_cast<double>(iFaces), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void OffsetArrows(benchmark::State& state) {
  const int faces = static_cast<int>(state.range(0));
  SurfacePart surface(PeerPrismShape(faces - 2));
  auto* arrows = new ZYLPrtOffsetMultiAxis;
  for (auto _ : state) {
    arrows->SetConfiguration(surface.feature);
    benchmark::DoNotOptimize(arrows->GetDirections().data());
  }
  if (arrows->GetCount() != faces) state.SkipWithError("not one arrow per face");
  arrows->Release();
  PerFace(state, faces);
}

void PeerFaceNormals(benchmark::State& state) {
  const int faces = static_cast<int>(state.range(0));
  const TopoDS_Shape prism = PeerPrismShape(faces - 2);
  std::vector<TopoDS_Face> all;
  for (TopExp_Explorer explorer(prism, TopAbs_FACE); explorer.More(); explorer.Next())
    all.push_back(TopoDS::Face(explorer.Current()));
  std::vector<gp_Pnt> points(all.size());
  std::vector<gp_Vec> normals(all.size());
  for (auto _ : state) {
    for (size_t i = 0; i < all.size(); ++i) {
      double u0, u1, v0, v1;
      BRepTools::UVBounds(all[i], u0, u1, v0, v1);
      gp_Vec du, dv;
      BRepAdaptor_Surface(all[i]).D1((u0 + u1) / 2, (v0 + v1) / 2, points[i], du, dv);
      normals[i] = du.Crossed(dv).Normalized();
      if (all[i].Orientation() == TopAbs_REVERSED) normals[i].Reverse();
    }
    benchmark::DoNotOptimize(normals.data());
  }
  if (static_cast<int>(all.size()) != faces) state.SkipWithError("not n faces");
  PerFace(state, faces);
}

}  // namespace

BENCHMARK(OffsetArrows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeerFaceNormals)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

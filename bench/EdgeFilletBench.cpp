// The edge fillet at scale, beside Open CASCADE's BRepFilletAPI_MakeFillet:
// a plate with a k x k grid of square bosses (k = 3, 10, 30), every boss
// top edge filleted (radius 0.5) by one fillet feature built through the
// update, against the peer's fillet of the same edges on the same shape;
// a variable fillet along the top of a prism over a rounded 10-gon and
// 100-gon, a radius at each vertex, beside the peer's radii set at the
// same vertices (SetRadius); then 100 and 1,000 radius points added on one
// edge of a variable fillet with the checks on, and their build.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp.hxx>
#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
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

// Measures edge fillets built through the part's feature update against Open CASCADE's own fillet
// on the same shapes. Shapes are modelled with Open CASCADE; FilletPart then converts one into a
// body stored under a first feature, in a fresh session, and the benchmark picks edges or vertices
// by height, turns them into BRep features and hands these to the factory's fillet. Building that
// session is kept out of the timing, and whatever refers to it must be dropped before it is
// destroyed. The peer cases work on the shape directly and need no session.
constexpr const char* kSession = "edge fillet bench";
constexpr double Pitch = 10.0;
// A boss fills 3 to 7 of its 10-wide grid cell, so neighbours stand 6 apart and the outer ones 3
// from the plate's border. The radius of 0.5 takes 1 off each 4-wide top, leaving 3 flat.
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
  // One fuse takes all the bosses as tools rather than k * k fuses in turn. For k = 3 that is a 30
  // x 30 plate with 9 bosses and 36 top edges.
  BRepAlgoAPI_Fuse fuse;
  fuse.SetArguments(plate);
  fuse.SetTools(bosses);
  fuse.Build();
  return fuse.Shape();
}

// Only vertices are tested, which is enough for the straight edges of boxes: an upright boss edge
// has one end at 2 and one at 5, and is refused.
bool OnTop(const TopoDS_Edge& iEdge) {
  for (TopExp_Explorer it(iEdge, TopAbs_VERTEX); it.More(); it.Next())
    if (std::abs(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).Z() - (Plate + Height)) > 1e-7) return false;
  return true;
}

// A part whose first feature holds the shape, every cell reported.
struct FilletPart {
  // Declared first, so it is constructed before the session is created and destroyed only after
  // the destructor's body has deleted that session.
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
    // The report carries the same name as the feature instantiated above, "Base"; keep the two
    // strings equal.
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    // Faces, edges and vertices are all reported before the body is stored, because the benchmarks
    // later make BRep features on edges and on vertices.
    for (int dimension : {2, 1, 0}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, static_cast<short>(dimension));
      for (int i = 1; i <= cells.Size(); ++i) report->ReportCreation(cells[i], MfKeyNone);
    }
    report->StoreBody(body);
  }
  ~FilletPart() {
    // Cleared by hand, since a member is otherwise released after this body, when the models and
    // the session are already gone. Callers drop their own feature handles before destroying the
    // FilletPart for the same reason.
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLISpecObject_var BRep(ZYLCell* iCell) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(iCell, MfPermanentBody);
  }
  // The edges of the body at that height (the bosses' top).
  std::vector<ZYLCell*> TopEdges(double iHeight = Plate + Height) {
    std::vector<ZYLCell*> top;
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      ZYLListPtrZYLCell vertices;
      edges[i]->GetBoundingCells(vertices, 0);
      // An edge with no vertices is left out, as there is no height to test.
      bool all = vertices.Size() > 0;
      for (int v = 1; v <= vertices.Size(); ++v) {
        double x = 0, y = 0, z = 0;
        static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint().GetCoord(x, y, z);
        if (std::abs(z - iHeight) > 1e-7) all = false;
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
    // The features go before the session that holds them. The timer is started again afterwards
    // because the loop expects it to be running when the next iteration pauses it.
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
    // Here construction and the search for the edges are timed along with the build, while the
    // feature's case times Build alone.
    BRepFilletAPI_MakeFillet fillet(shape);
    // The explorer reaches an edge once through each face it bounds, so a top edge is passed to
    // Add twice, from the top face and from a side face.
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
    // Dividing by n + 1 keeps the ratios distinct and strictly between 0 and 1: for n = 100 they
    // run from 1/101 to 100/101, never at an end of the edge.
    for (int i = 0; i < n; ++i) places.push_back(ZYLMfCreatePointOnEdge(objects[1], (i + 1.0) / (n + 1.0)));
    // Exactly one of the two phases is timed: the additions when iBuild is false, otherwise the
    // build, with the timer still paused while the points are added.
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
BENCHMARK(AddFilletRadius)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFilletRadii)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A prism of height 10 over a regular n-gon of circumradius R whose
// vertical edges are rounded (radius r): its top contour is one tangent
// chain of lines and arcs.
TopoDS_Shape RoundedPrism(int n, double R, double r) {
  // Each corner's arc joins the tangent points on its two sides.
  const double half = M_PI / 2 - M_PI / n;  // half the interior angle
  // Distance from the corner to each tangent point. For n = 10 and r = 1 the half angle is 72
  // degrees and this is about 0.325; with R = 10 a side is about 6.18 long, so some 5.53 of it
  // stays straight. Twice this distance must stay below the side length.
  const double along = r / std::tan(half);
  std::vector<gp_Pnt> in(n), out(n), middle(n);
  for (int i = 0; i < n; ++i) {
    const gp_Pnt corner(R * std::cos(2 * M_PI * i / n), R * std::sin(2 * M_PI * i / n), 0);
    // Index -1, and n for the next corner, need no wrapping because sine and cosine repeat after a
    // full turn.
    const gp_Pnt previous(R * std::cos(2 * M_PI * (i - 1) / n), R * std::sin(2 * M_PI * (i - 1) / n), 0);
    const gp_Pnt next(R * std::cos(2 * M_PI * (i + 1) / n), R * std::sin(2 * M_PI * (i + 1) / n), 0);
    const gp_Vec toPrevious = gp_Vec(corner, previous).Normalized();
    const gp_Vec toNext = gp_Vec(corner, next).Normalized();
    in[i] = corner.Translated(toPrevious * along);
    out[i] = corner.Translated(toNext * along);
    const gp_Vec inward = (toPrevious + toNext).Normalized();
    // The arc's centre lies on the bisector, r / sin(half) from the corner, about 1.051 for n =
    // 10. Going back by r gives the arc's midpoint, the third point that fixes the circle.
    const gp_Pnt centre = corner.Translated(inward * (r / std::sin(half)));
    middle[i] = centre.Translated(-inward * r);
  }
  BRepBuilderAPI_MakeWire wire;
  for (int i = 0; i < n; ++i) {
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(in[i], middle[i], out[i]).Value()).Edge());
    // Joins this arc to the start of the next one; the modulo brings the last side back to the
    // first arc and closes the wire.
    wire.Add(BRepBuilderAPI_MakeEdge(out[i], in[(i + 1) % n]).Edge());
  }
  if (!wire.IsDone()) return TopoDS_Shape();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(wire.Wire()).Face(), gp_Vec(0, 0, 10)).Shape();
}

// Must equal the extrusion height written in RoundedPrism, or no vertex or edge is found at the
// top.
constexpr double PrismTop = 10.0;
// A radius varying smoothly round the chain, from the vertex's angle.
double RadiusAt(double x, double y) { return 0.3 + 0.1 * std::sin(std::atan2(y, x)); }

bool AtTop(const gp_Pnt& iPoint) { return std::abs(iPoint.Z() - PrismTop) < 1e-7; }

// A variable fillet along the whole top chain, a radius at each vertex.
void VariablePrism(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The circumradius grows with n, so the sides keep nearly the same length, about 6.18 for 10 and
  // 6.28 for 100, and the radii suit both sizes.
  const TopoDS_Shape shape = RoundedPrism(n, n, 1.0);
  if (shape.IsNull()) {
    state.SkipWithError("the rounded prism could not be made");
    return;
  }
  int radii = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<FilletPart>(shape);
    ZYLListPtrZYLCell vertices;
    session->body->GetAllCells(vertices, 0);
    std::vector<std::pair<ZYLCell*, double>> top;
    for (int i = 1; i <= vertices.Size(); ++i) {
      double x = 0, y = 0, z = 0;
      static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint().GetCoord(x, y, z);
      // Each rounded corner gives two top vertices, so n = 10 yields 20 radii, all between 0.2 and
      // 0.4.
      if (std::abs(z - PrismTop) < 1e-7) top.push_back({vertices[i], RadiusAt(x, y)});
    }
    ZYLPrtFeatureList objects;
    // One edge stands for the whole contour, whose lines and arcs are tangent to each other; the
    // radii below are set on vertices all round it.
    objects.Append(session->BRep(session->TopEdges(PrismTop).front()));
    ZYLISpecObject_var fillet = session->factory->CreateFillet(objects, 0, 0, ZYLISpecObject_var());
    ZYLIEdgeFillet_var editing(fillet.Get());
    for (const auto& [vertex, radius] : top) editing->AddFilletRadius(session->BRep(vertex), radius);
    radii = static_cast<int>(top.size());
    state.ResumeTiming();
    bool refused = false;
    try {
      benchmark::DoNotOptimize(fillet->Build());
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      refused = true;
    }
    state.PauseTiming();
    objects.RemoveAll();
    editing = NULL_var;
    // The break skips the normal teardown, so the same order is repeated here: fillet first, then
    // the session.
    if (refused) {
      fillet = NULL_var;
      session.reset();
      state.SkipWithError("the fillet operator refused the radii");
      break;
    }
    fillet = NULL_var;
    session.reset();
    state.ResumeTiming();
  }
  state.counters["radii"] = radii;
}
BENCHMARK(VariablePrism)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void PeerVariablePrism(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = RoundedPrism(n, n, 1.0);
  if (shape.IsNull()) {
    state.SkipWithError("the rounded prism could not be made");
    return;
  }
  TopoDS_Edge first;
  for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More() && first.IsNull(); it.Next()) {
    TopoDS_Vertex a, b;
    TopExp::Vertices(TopoDS::Edge(it.Current()), a, b);
    if (AtTop(BRep_Tool::Pnt(a)) && AtTop(BRep_Tool::Pnt(b))) first = TopoDS::Edge(it.Current());
  }
  // The map holds each vertex once, where an explorer would meet it again through every edge that
  // shares it.
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  bool done = false;
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(shape);
    fillet.Add(first);
    for (int i = 1; i <= vertices.Extent(); ++i) {
      const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
      // The 1 is the contour's index: the single Add above made the only contour, which follows
      // the tangent edges.
      if (AtTop(point)) fillet.SetRadius(RadiusAt(point.X(), point.Y()), 1, TopoDS::Vertex(vertices(i)));
    }
    try {
      fillet.Build();
      done = fillet.IsDone();
    } catch (const Standard_Failure&) {
      // A failed build is not skipped as in VariablePrism: its time still counts, and the "done"
      // counter shows 0 if the last iteration failed.
      done = false;
    }
    benchmark::DoNotOptimize(done);
  }
  state.counters["done"] = done ? 1 : 0;
}
BENCHMARK(PeerVariablePrism)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

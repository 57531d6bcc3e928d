// The board file writer over a board with n drilled holes and n placed
// components (n = 1,000, 4,000, 10,000 and 100,000): one Transcript timed,
// the structure made outside the timing; the time per element must stay
// flat (the walk reads the children, attributes and descendants once, with
// no scan per component or hole). No board file writer peer exists here.
//
// Beside it, the board part's update with n drilled holes (n = 100, 1,000
// and 10,000; each hole a feature through the 1.6 thick board, built in order)
// against Open CASCADE cutting the same cylinders from the same prism in
// one BRepAlgoAPI_Cut (ours cuts hole after hole: the 10,000 case runs
// for hours).
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIdfConverter.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLPartDocument.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLProductServices.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "board export bench";
constexpr double kThickness = 1.6;
constexpr double kStep = 2.0;
constexpr double kDiameter = 0.8;

// The board's side for n holes on a kStep grid.
int Side(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }

// A product document with a board (its pad kStep * side square, its part
// of its own) and, when asked, n components and n holes.
struct BoardSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLIProduct_var root, board;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLISpecObject_var top;
  std::vector<ZYLISpecObject_var> holes;

  explicit BoardSession(int iSide) {
    setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR ";" ZYL_SOLID_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(container);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", container, 1, "ZYLContainer");
    root = ZYLIProduct_var(ZYLPrdCreateRootProduct(document, "Root"), ZYLAdopt);
    // The board factory's own board: a part document of its own whose
    // root product is the board, its part the "Default" shape.
    ZYLIPcbFactory_var(root)->AddBoard("Board", board);
    ZYLBaseUnknown_var shape;
    board->GetShapeRep(shape, "Default", 1);
    part = dynamic_cast<ZYLPrtCont*>(ZYLISpecObject_var(shape)->GetSpecObject()->GetFeatContainer());
    factory = ZYLIPrtFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    factory->OpenCatalog();
    const double side = kStep * iSide;
    ZYLRawColldouble outline;
    for (const double v : {0.0, 0.0, 0.0, side, 0.0, 0.0, side, side, 0.0, 0.0, side, 0.0, 0.0, 0.0, 0.0})
      outline.Append(v);
    double thickness = kThickness;
    ZYLIPcbRepresentation_var(board)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1),
                                                        &thickness);
    ZYLIPcbRepresentation_var(board)->GetFsur("Top", top);
  }
  ~BoardSession() {
    holes.clear();
    top = NULL_var;
    factory = NULL_var;
    board = root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  // n holes of the board on the grid, not built; board holes when asked.
  void Holes(int n, bool iBoardHoles) {
    const int side = Side(n);
    for (int k = 0; k < n; ++k) {
      const double at[3] = {kStep * (k % side + 0.5), kStep * (k / side + 0.5), kThickness};
      ZYLISpecObject_var hole = factory->CreateHole(at, top, ZYLISpecObject_var(), 0);
      ZYLINewHole_var(hole.Get())->SetDiameter(kDiameter);
      if (iBoardHoles) ZYLIPcbHole_var(hole)->CreateExtension();
      holes.push_back(hole);
    }
  }
  // n components without pad, placed on the grid.
  void Components(int n) {
    const int side = Side(n);
    for (int k = 0; k < n; ++k) {
      const std::string name = "U" + std::to_string(k + 1);
      ZYLIProduct_var component(ZYLPrdAddProduct(root, name.c_str()), ZYLAdopt);
      ZYLISpecObject_var behaviour;
      ZYLIElecInternalServ_var(component)->CreateComportment("ElecComponent", behaviour);
      ZYLMathTransformation position;
      position.SetVector(ZYLMathVector(kStep * (k % side + 0.5), kStep * (k / side + 0.5), kThickness));
      ZYLIMovable_var(component)->SetAbsPosition(position);
    }
  }
};

void BoardTranscript(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BoardSession session(Side(n));
  session.Holes(n, true);
  session.Components(n);
  const std::string file = "/tmp/board-export-bench-" + std::to_string(::getpid()) + ".idf";
  const ZYLUnicodeString path(file.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  for (auto _ : state) {
    ZYLIdfConverter converter;
    converter.Transcript(session.document, &area);
    if (converter.GetLastStatus() != S_OK) state.SkipWithError("the file was not written whole");
  }
  std::remove(file.c_str());
  state.counters["per_element"] =
      benchmark::Counter(2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BoardTranscript)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Our board part's update with n holes through the pad.
void BoardHoleUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<BoardSession>(Side(n));
    session->Holes(n, false);
    ZYLSpecObject* last = session->part->GetPrtPart()->GetMainTool()->GetLastFeature();
    state.ResumeTiming();
    ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(last))->Update();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["per_hole"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BoardHoleUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Open CASCADE: the same prism less the n cylinders in one cut.
void PeerHoleCut(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int side = Side(n);
  const double length = kStep * side;
  BRepBuilderAPI_MakePolygon polygon(gp_Pnt(0, 0, 0), gp_Pnt(length, 0, 0), gp_Pnt(length, length, 0),
                                     gp_Pnt(0, length, 0), true);
  const TopoDS_Shape board =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, kThickness)).Shape();
  TopTools_ListOfShape tools;
  for (int k = 0; k < n; ++k)
    tools.Append(BRepPrimAPI_MakeCylinder(
                     gp_Ax2(gp_Pnt(kStep * (k % side + 0.5), kStep * (k / side + 0.5), -1), gp_Dir(0, 0, 1)),
                     kDiameter / 2, kThickness + 2)
                     .Shape());
  TopTools_ListOfShape arguments;
  arguments.Append(board);
  for (auto _ : state) {
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone()) state.SkipWithError("the cut failed");
    benchmark::DoNotOptimize(cut.Shape());
  }
  state.counters["per_hole"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PeerHoleCut)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

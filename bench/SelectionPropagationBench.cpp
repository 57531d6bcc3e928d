// Tangency propagation of a fillet selection: from a top edge of a
// cylinder whose side is split into N faces (N = 10,000 and 100,000), the
// chain of its N tangent top arcs, through the solid features' services,
// beside Open CASCADE's fillet contour of the same edge on the same solid
// (BRepFilletAPI_MakeFillet: Add, NbEdges; the solid converted from ours
// by the topology tests' peer converter).
//   - BM_PropagateSpec: GetPropagation of the edge's B-rep feature (its
//     edge decoded through the part's report, the part's solid looked up,
//     the body's propagation);
//   - BM_PropagateAccess: GetPropagation of a picked access of the edge,
//     which decodes every edge reached into an access and lists the ones
//     added to the selection (a hash set of the selected edges);
//   - BM_PeerFilletContour: Open CASCADE's contour, at 1,000, 3,000 and
//     10,000 only (below).
// Ours should grow linearly in N. The part and the solid are made once per
// size, outside the timing.
#include <benchmark/benchmark.h>

#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>
#include <map>
#include <memory>

#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLSpecObject.h"

namespace {

constexpr double kRadius = 50.0;
constexpr double kHeight = 10.0;

ZYLMathPoint TopCorner(int i, int n) {
  const double angle = 2 * ZYLPI * i / n;
  return ZYLMathPoint(kRadius * std::cos(angle), kRadius * std::sin(angle), kHeight);
}

struct SelectionBenchModel {
  explicit SelectionBenchModel(int n) : sides(n) {
    part = ZYLPrtCont::Create();
    container = ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    body = BuildPeerBody(*part->GetGeometricContainer(), PeerSplitCylinder(0, 0, 0, kRadius, kHeight, n));
    // The first top arc, from angle 0.
    const ZYLMathPoint from = TopCorner(0, n), to = TopCorner(1, n);
    arc = PeerEdgeOfBody(body, from, to);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone});
    report->ReportCreation(arc, MfKeyNone);
    report->StoreBody(body);
    ZYLSpecObject* pad =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(pad);
    part->GetPrtPart()->SetCurrentFeature(pad);
    spec = ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
               ->CreateBRepFeature(arc, MfPermanentBody);
    access = ZYLIBRepAccess_var(ZYLBRepDecodeInScope(part->GetGeometricContainer(), arc, GetPartResultOut(container)),
                                ZYLAdopt);
  }
  // Open CASCADE's solid and edge, converted on the first question.
  void MakePeer() {
    if (!peer.IsNull()) return;
    peer = PeerShapeOfBody(body).shape;
    peerArc = PeerEdgeOfShape(peer, TopCorner(0, sides), TopCorner(1, sides));
  }
  int sides;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtContainer_var container;
  ZYLBody* body = nullptr;
  ZYLCell* arc = nullptr;
  ZYLISpecObject_var spec;
  ZYLIBRepAccess_var access;
  TopoDS_Shape peer;
  TopoDS_Edge peerArc;
};

SelectionBenchModel& SelectionBenchModelOf(int n) {
  static std::map<int, std::unique_ptr<SelectionBenchModel>> models;
  auto& model = models[n];
  if (!model) model = std::make_unique<SelectionBenchModel>(n);
  return *model;
}

void BM_PropagateSpec(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SelectionBenchModel& model = SelectionBenchModelOf(n);
  for (auto _ : state) {
    std::unique_ptr<ZYLListPtrZYLEdge> chain(
        GetPropagation(model.container, model.spec, ZYLPrtFilletTangency, nullptr));
    if (chain->Size() != n) state.SkipWithError("the chain missed top arcs");
    benchmark::DoNotOptimize(chain->Size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PropagateAccess(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SelectionBenchModel& model = SelectionBenchModelOf(n);
  for (auto _ : state) {
    ZYLListPtrZYLIBRepAccess selected;
    selected.Append(model.access);
    auto* added = new ZYLListPtrZYLIBRepAccess;
    ZYLListPtrZYLIBRepAccess* chain = GetPropagation(model.container, &selected, ZYLPrtFilletTangency, added);
    if (chain->Size() != n || added->Size() != n - 1) state.SkipWithError("the chain missed top arcs");
    benchmark::DoNotOptimize(chain->Size());
    ZYLPrtReleaseAccesses(chain);
    ZYLPrtReleaseAccesses(added);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PeerFilletContour(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SelectionBenchModel& model = SelectionBenchModelOf(n);
  model.MakePeer();
  if (model.peerArc.IsNull()) {
    state.SkipWithError("no peer edge");
    return;
  }
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(model.peer);
    fillet.Add(1.0, model.peerArc);
    const int edges = fillet.NbContours() == 1 ? fillet.NbEdges(1) : 0;
    if (edges != n) state.SkipWithError("the contour missed top arcs");
    benchmark::DoNotOptimize(edges);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_PropagateSpec)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropagateAccess)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Open CASCADE's contour grows with the square of N (183 s at 10,000 on the
// shared machine, some 5 hours expected at 100,000): it runs at 1,000,
// 3,000 and 10,000.
BENCHMARK(BM_PeerFilletContour)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

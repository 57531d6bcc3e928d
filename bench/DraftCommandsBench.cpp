// The draft commands' per-face work on a prism over a regular polygon of n
// sides (our body converted from Open CASCADE's prism, its faces reported
// by one feature):
//   FacePicks:   the faces-to-draft agent ("RsurSupport") of a state
//                offered the n side faces in turn, each taken and re-armed;
//   ChosenPicks: the draft modify command asked, for each of the n side
//                faces already chosen, which face to draft it is (the test
//                of a pick: taken out again when drafted);
//   OKRule:      n side faces added to a draft one after the other, the OK
//                rule and its button refreshed after each (the draft modify
//                command's PushButtonOK); with a second argument 1 inside a
//                transaction of the part, undone after the timing (its
//                time per face apart: undo_us);
//   NeutralLine: the neutral-line display of a standard draft of the n
//                sides hinged on the bottom (ZYLPrtDraftReflectLine: the
//                sides' skin cut by the bottom's plane), beside Open
//                CASCADE's BRepAlgoAPI_Section of the prism by that plane
//                (occ_ratio, its time per face beside ours; the peer runs
//                when the second argument is 1).
// Each case reports its time per face.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDraft.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtDraftReflectLine.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* kSession = "draft commands bench";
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

// A part whose body is the prism, reported by the feature "Prism".
struct PrismPart {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLISpecObject_var feature;
  ZYLBody* body = nullptr;
  std::vector<ZYLCell*> sides;
  ZYLCell* bottom = nullptr;

  explicit PrismPart(const TopoDS_Shape& iShape) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* made = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Prism"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(made);
    feature = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made));
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    body = converter.ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Prism", {}, {MfKeyNone});
    for (short dimension : {short(0), short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell vertices;
      face->GetAllCells(vertices, 0);
      bool low = true, high = true;
      for (ZYLCell* vertex : vertices) {
        const double z = static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint().GetZ();
        low = low && std::abs(z) < 1e-9;
        high = high && std::abs(z - 20) < 1e-9;
      }
      if (low)
        bottom = face;
      else if (!high)
        sides.push_back(face);
    }
  }
  ~PrismPart() {
    feature = ZYLISpecObject_var();
    factory = ZYLIPrtFactory_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  ZYLHandler<ZYLPathElement> PathOf(ZYLCell* iFace) {
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({iFace}, feature), ZYLAdopt);
    auto path = ZYLMake<ZYLPathElement>(static_cast<ZYLBaseUnknown*>(part->GetPart()));
    path->AddChildElement(access.Get());
    return path;
  }
  ZYLPrtDraftElements Features(const std::vector<ZYLCell*>& iFaces) {
    ZYLPrtDraftElements features;
    for (ZYLCell* face : iFaces) features.Append(part->CreateBRepFeature(face, MfPermanentBody));
    return features;
  }
};

// A state holding the faces-to-draft agent, re-armed after each face.
class SupportState : public ZYLStateCommand {
 public:
  SupportState() : ZYLStateCommand("Support"), _agent(new ZYLPathElementAgent("RsurSupport", "ZYLIRSur", 0x800804)) {
    _agent->SetRepeatMode(1);
  }
  ~SupportState() override { _agent->Release(); }
  void BuildGraph() override {
    ZYLDialogState* state = GetInitialState("SupportToDraft");
    state->AddDialogAgent(_agent);
    AddTransition(state, state, IsOutputSetCondition(_agent), Action(&SupportState::Taken));
  }
  ZYLBoolean Taken(void*) {
    ++_taken;
    _agent->InitializeAcquisition();
    return 1;
  }
  ZYLPathElementAgent* _agent;
  int64_t _taken = 0;
};

void PerFace(benchmark::State& state, int iFaces) {
  state.counters["ns_per_face"] = benchmark::Counter(
      static_cast<double>(iFaces), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FacePicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrismPart prism(PeerPrismShape(n));
  std::vector<ZYLHandler<ZYLPathElement>> paths;
  for (ZYLCell* face : prism.sides) paths.push_back(prism.PathOf(face));
  auto* command = new SupportState;
  command->Start(0);
  for (auto _ : state)
    for (auto& path : paths)
      command->OfferToAgents(
          [&](ZYLDialogAgent* iAgent) {
            auto* agent = dynamic_cast<ZYLAcquisitionAgent*>(iAgent);
            return agent && agent->OfferObject(path.Get(), ZYLAcquisitionPick);
          },
          nullptr);
  if (command->_taken != static_cast<int64_t>(paths.size()) * state.iterations())
    state.SkipWithError("a face went untaken");
  command->End(ZYLStateEndCancel, nullptr);
  command->Release();
  paths.clear();
  PerFace(state, static_cast<int>(prism.sides.size()));
}

void ChosenPicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrismPart prism(PeerPrismShape(n));
  ZYLISpecObject_var draft = prism.factory->CreateDraft();
  ZYLIDraft_var(draft.Get())->AddSupportToDraft(prism.Features(prism.sides));
  auto* modify = new ZYLPrtDraftModifyCom(0, 0);
  modify->SetDraft(draft);
  std::vector<ZYLIRSur_var> picks;
  for (ZYLCell* face : prism.sides) {
    auto* access = new ZYLMfBRepAccess({face}, prism.feature);
    picks.emplace_back(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
  }
  // The index is read once, before the timing.
  modify->SupportOfFace(picks.front().Get());
  int found = 0;
  for (auto _ : state)
    for (const ZYLIRSur_var& pick : picks) found += modify->SupportOfFace(pick.Get()) ? 1 : 0;
  if (found != static_cast<int>(picks.size()) * static_cast<int>(state.iterations()))
    state.SkipWithError("a chosen face was not found");
  modify->SetDraft(ZYLISpecObject_var());
  modify->Release();
  PerFace(state, static_cast<int>(picks.size()));
}

// With state.range(1) 1, the additions are made inside a transaction of the
// part, as a command's undo mark opens one, and undone after the timing.
void OKRule(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool undoable = state.range(1) != 0;
  PrismPart prism(PeerPrismShape(n));
  ZYLPrtDraftElements faces = prism.Features(prism.sides);
  double adding = 0, rule = 0, undo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ZYLISpecObject_var draft = prism.factory->CreateDraft();
    ZYLIDraft_var itf(draft.Get());
    auto* modify = new ZYLPrtDraftModifyCom(0, 0);
    modify->SetDraft(draft);
    const int transaction = undoable ? static_cast<ZYLFeatContainer*>(prism.part)->NewTransaction() : 0;
    state.ResumeTiming();
    for (int i = 1; i <= faces.Size(); ++i) {
      ZYLPrtDraftElements one;
      one.Append(faces[i]);
      const auto added = std::chrono::steady_clock::now();
      itf->AddSupportToDraft(one);
      const auto ruled = std::chrono::steady_clock::now();
      modify->PushButtonOK();
      adding += std::chrono::duration<double>(ruled - added).count();
      rule += std::chrono::duration<double>(std::chrono::steady_clock::now() - ruled).count();
    }
    state.PauseTiming();
    if (undoable) {
      const auto undone = std::chrono::steady_clock::now();
      static_cast<ZYLFeatContainer*>(prism.part)->AbortTransaction(transaction);
      undo += std::chrono::duration<double>(std::chrono::steady_clock::now() - undone).count();
      const std::unique_ptr<ZYLPrtDraftElements> left(itf->GetSupportToDraft());
      if (!left || left->Size() != 0) state.SkipWithError("the undo left faces in the draft");
    }
    modify->SetDraft(ZYLISpecObject_var());
    modify->Release();
    state.ResumeTiming();
  }
  // The feature's own addition apart from the command's rule and button.
  const double count = static_cast<double>(faces.Size()) * static_cast<double>(state.iterations());
  state.counters["add_us"] = 1e6 * adding / count;
  state.counters["rule_us"] = 1e6 * rule / count;
  if (undoable) state.counters["undo_us"] = 1e6 * undo / count;
  PerFace(state, faces.Size());
}

void NeutralLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const TopoDS_Shape shape = PeerPrismShape(n);
  PrismPart prism(shape);
  ZYLPrtFeatureList sides;
  for (const ZYLISpecObject_var& face : prism.Features(prism.sides)) sides.Append(face);
  const double pull[3] = {0, 0, 1};
  ZYLISpecObject_var neutral = prism.part->CreateBRepFeature(prism.bottom, MfPermanentBody);
  ZYLISpecObject_var draft = prism.factory->CreateDraft(sides, 0, neutral, 0, ZYLISpecObject_var(), pull,
                                                        ZYLISpecObject_var(), 0, 5, 0);
  auto display = ZYLHandler<ZYLPrtDraftReflectLine>(new ZYLPrtDraftReflectLine(ZYLIDraft_var(draft.Get())), ZYLAdopt);
  double ours = 0;
  int lines = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ZYLHandler<ZYL3DBagRep> bag(display->Build3DRep(), ZYLAdopt);
    lines = bag->GetChildCount();
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (lines != 1) state.SkipWithError("no neutral line");
  PerFace(state, n);
  // The peer's section only when asked (second argument 1).
  if (state.range(1) == 0) return;
  const auto start = std::chrono::steady_clock::now();
  BRepAlgoAPI_Section section(shape, gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)));
  benchmark::DoNotOptimize(section.Shape().IsNull());
  const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["occ_ratio"] = ours / static_cast<double>(state.iterations()) / peer;
}

}  // namespace

BENCHMARK(FacePicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChosenPicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OKRule)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(NeutralLine)
    ->Args({10000, 1})
    ->Args({30000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();

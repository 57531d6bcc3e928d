/*
 * Drives a dialog as a state machine: the constructor creates the agents and the panel, BuildGraph
 * links them into states and ends with Initialize, which brings the stored inputs up to date and
 * draws the first preview. From then on a transition's condition validates a pick, its action
 * writes the pick into _sweep, and UpdateShape rebuilds the highlighted body. Enter and leave
 * actions rearm agents so that each state starts waiting for fresh input. Two pieces of shared
 * state steer the flow: _csoCounter, which limits the use of preselected elements, and the
 * sensitivity of the OK button, which also records whether the sweep was already complete before a
 * pick.
 */
#include "ZYLPrtSweepModifyCmd.h"

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIMMNotifier.h"
#include "ZYLIMfFedge.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIRevol.h"
#include "ZYLLine.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLPlane.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

#include <cstring>

ZYLImplementClassNoCreate(ZYLPrtSweepModifyCmd, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kCurveBehavior = 0x800840;
constexpr ZYLDlgEngBehavior kControlBehavior = 0x800820;
constexpr ZYLDlgEngBehavior kRequestBehavior = 0x20;
constexpr int kRequestMode = 3;

// Indexed by the Pick enumeration of the header, so rows and enumerators must keep the same order.
// The name is also the key GetAgent searches for.
const struct {
  const char* name;
  const char* type;
  ZYLDlgEngBehavior behaviour;
} kPicks[] = {{"Profile", "ZYLISketch", kCurveBehavior},         {"CenterCrv", "ZYLISketch", kCurveBehavior},
              {"MonoDim", "ZYLIMfMonoDimResult", kCurveBehavior}, {"Redge", "ZYLIREdge", kCurveBehavior},
              {"Curve", "ZYLCurve", kCurveBehavior},             {"PullDir", "ZYLLine", kControlBehavior},
              {"BiDim", "ZYLIMfBiDimResult", kControlBehavior},   {"Rsur", "ZYLIRSur", kControlBehavior},
              {"Surface", "ZYLSurface", kControlBehavior}};

// Indexed by the Request enumeration in the same order. Constructor and destructor both read the
// event from here, which keeps each AcceptOnNotify paired with an IgnoreOnNotify on the same
// event.
const struct {
  const char* name;
  const char* event;
} kRequests[] = {{"_SelSketch", "ZYLPrtProfileNotification"},
                 {"_SelCenterCrv", "ZYLPrtCenterCrvNotification"},
                 {"_PullDirAgent", "ZYLPrtPullDirNotification"},
                 {"_RefSurfAgent", "ZYLPrtRefSurfaceNotification"},
                 {"_PreviewAgent", "ZYLPrtPreviewNotification"}};

// Turns a validity code into a thrown sketch error and never returns, so callers need no return
// after it. Code 0x20002 is reported as such for a profile only: for a centre curve it falls
// through to the general 0x20001, as do 0 and any code not listed here.
[[noreturn]] void RaiseSketch(int iCode, bool iProfile) {
  if (iProfile && iCode == 0x20002)
    ZYLRaise(new ZYLPrtSketchInputError(0x20002, "PrtSketchInp2", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  if (iCode == 0x20006)
    ZYLRaise(new ZYLPrtSketchInputError(0x20006, "PrtSketchInp6", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  if (iCode == 0x20007)
    ZYLRaise(new ZYLPrtSketchInputError(0x20007, "PrtSketchInp7", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  ZYLRaise(new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// The element of the path answering an interface, held.
ZYLBaseUnknown_var FoundIn(ZYLPathElement* iPath, const IID& iInterface) {
  // A null path gives an empty result. The smart pointer holds its own reference, so the one that
  // came with FindElement is given back before returning.
  ZYLBaseUnknown* found = iPath ? iPath->FindElement(iInterface) : nullptr;
  ZYLBaseUnknown_var held(found);
  if (found) found->Release();
  return held;
}

ZYLISweep_var AsSweep(const ZYLISpecObject_var& iSweep) { return ZYLISweep_var(iSweep.Get()); }

}  // namespace

// The counter starts at twice the mode: 2 in creation, one for each of the two transitions that
// test CondCSO, and 0 in edition, where those transitions can therefore never fire.
ZYLPrtSweepModifyCmd::ZYLPrtSweepModifyCmd(int iMode, int iKind, ZYLISpecObject_var iSweep)
    : ZYLPrtModifyCmd("ZYLPrtSweepModifyCmd", iMode),
      _csoCounter(2 * iMode),
      _mode(iMode),
      _panel(new ZYLPrtSweepPanel(iKind)) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ZYLPrtSweepModifyCmd");
  for (int p = 0; p < PickCount; ++p)
    _picks[p] = new ZYLFeatureImportAgent(kPicks[p].name, kPicks[p].type, kPicks[p].behaviour, MfNoFeaturization,
                                          nullptr, 0);
  // The agent was created for lines; this second type lets a plane be picked too, and
  // ActSelPullDir later asks the agent which of the two it received.
  _picks[PullDir]->AddElementType("ZYLPlane");
  // Relies on the order of Pick: Profile to Curve are exactly the profile and centre curve picks,
  // so an enumerator inserted between them would become a client of the preselection as well.
  for (int p = Profile; p <= Curve; ++p) AddCSOClient(_picks[p]);
  _panel->SetFatherCommand(this);
  for (int r = 0; r < RequestCount; ++r) {
    _requests[r] = new ZYLDialogAgent(kRequests[r].name, kRequestBehavior, kRequestMode);
    _requests[r]->AcceptOnNotify(_panel, kRequests[r].event);
  }
  // OK ends the command (the platform's commands repeat by default).
  SetRepeatMode(0);
  // Comes last because SetSweep hands the sweep to the panel, which must exist by then.
  if (iSweep) SetSweep(iSweep);
}

ZYLPrtSweepModifyCmd::~ZYLPrtSweepModifyCmd() {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::~ZYLPrtSweepModifyCmd");
  // Must run while _sweep is still set, since ManageModelCB does nothing without a sweep. After a
  // cancelled end the sweep is already gone, and SetSweep has removed the subscriptions by then.
  ManageModelCB(0);
  for (ZYLFeatureImportAgent*& pick : _picks) {
    pick->Release();
    pick = nullptr;
  }
  // The panel is destroyed later, not here, so it may outlive the command; its link to the father
  // is cut first to keep it from reaching a dead object.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (int r = 0; r < RequestCount; ++r) {
    _requests[r]->IgnoreOnNotify(nullptr, kRequests[r].event);
    _requests[r]->Release();
    _requests[r] = nullptr;
  }
}

// Maps a level to a resource name: 0 or less is this command, 1 its base class, and higher levels
// continue from ZYLPrtPanelStateCmd with two taken off, so level 3 asks there for level 1.
const char* ZYLPrtSweepModifyCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtSweepModifyCmd";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// Finds a pick agent by its exact, case-sensitive name, for example "PullDir". The request agents
// are not searched, and an unknown name gives null, which the caller must test. The pointer stays
// owned by the command.
ZYLFeatureImportAgent* ZYLPrtSweepModifyCmd::GetAgent(const char* iName) const {
  for (int p = 0; p < PickCount; ++p)
    if (std::strcmp(kPicks[p].name, iName) == 0) return _picks[p];
  return nullptr;
}

void ZYLPrtSweepModifyCmd::SetSweep(ZYLISpecObject_var iSweep) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::SetSweep");
  // The subscriptions go before _sweep is overwritten: once it is null, ManageModelCB returns at
  // once and they would stay in place.
  if (!iSweep) ManageModelCB(0);
  _sweep = iSweep;
  _panel->SetSweep(AsSweep(_sweep));
}

// --- chart --------------------------------------------------------------------

void ZYLPrtSweepModifyCmd::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::BuildGraph");
  // The first state comes from the base class and already has an enter action, unlike the four
  // added here, for which this method simply sets one.
  ZYLDialogState* profile = GetInitialPanelState("ProfileState");
  ZYLDialogState* center = AddPanelState("CenterCrvState");
  ZYLDialogState* pull = AddPanelState("PullDirState");
  ZYLDialogState* surface = AddPanelState("RefSurfState");
  ZYLDialogState* modify = AddPanelState("ModifyState");
  auto agents = [this](ZYLDialogState* iState, std::initializer_list<Pick> iPicks,
                       std::initializer_list<Request> iRequests) {
    for (Pick p : iPicks) iState->AddDialogAgent(_picks[p]);
    for (Request r : iRequests) iState->AddDialogAgent(_requests[r]);
  };
  // Each picking state holds its own picks plus the requests that lead elsewhere, so its own
  // request is missing: ProfileState has no SelSketch. ModifyState has no pick and listens to all
  // the requests.
  agents(profile, {Profile}, {SelCenterCrv, PullDirAgent, RefSurfAgent, PreviewAgent});
  agents(center, {CenterCrv, MonoDim, Redge, Curve}, {SelSketch, PullDirAgent, RefSurfAgent, PreviewAgent});
  agents(pull, {PullDir}, {SelSketch, SelCenterCrv, RefSurfAgent, PreviewAgent});
  agents(surface, {BiDim, Rsur, Surface}, {SelSketch, SelCenterCrv, PullDirAgent, PreviewAgent});
  agents(modify, {}, {SelSketch, SelCenterCrv, PullDirAgent, RefSurfAgent, PreviewAgent});
  using C = ZYLPrtSweepModifyCmd;
  // Chained to the action the base class installed; setting ActInProfile alone would drop that
  // one.
  profile->SetEnterAction(AndAction(profile->GetEnterAction(), Action(&C::ActInProfile)));
  // This state alone has its own leave action, because leaving it also ends the use of preselected
  // elements.
  profile->SetLeaveAction(Action(&C::ActOutProfile));
  center->SetEnterAction(Action(&C::ActInCenterCrv));
  center->SetLeaveAction(Action(&C::ActOut));
  pull->SetEnterAction(Action(&C::ActInPullDir));
  pull->SetLeaveAction(Action(&C::ActOut));
  surface->SetEnterAction(Action(&C::ActInSurface));
  surface->SetLeaveAction(Action(&C::ActOut));
  modify->SetEnterAction(Action(&C::ActInMod));
  modify->SetLeaveAction(Action(&C::ActOut));
  auto last = [this](Request r) { return IsLastModifiedAgentCondition(_requests[r]); };
  auto cond = [this](ZYLBoolean (C::*iMethod)(void*)) { return Condition(static_cast<ZYLStateMethod>(iMethod)); };
  auto both = [this](ZYLStateCondition* a, ZYLStateCondition* b) { return AndCondition(a, b); };
  auto notCond = [this](ZYLBoolean (C::*iMethod)(void*)) { return NotCondition(static_cast<ZYLStateMethod>(iMethod)); };
  // 1-7
  AddTransition(profile, modify, both(both(cond(&C::CondCSO), cond(&C::CondProfile)), cond(&C::CondCenterCrv)),
                AndAction(Action(&C::ActSelProfile), Action(&C::ActSelCenterCrv)));
  // Preselection with a profile but no usable centre curve. It is the second of the two
  // transitions guarded by CondCSO; the one before it takes both inputs at once and goes straight
  // to ModifyState.
  AddTransition(profile, center, both(cond(&C::CondCSO), cond(&C::CondProfile)), Action(&C::ActSelProfile));
  AddTransition(profile, center, last(SelCenterCrv));
  AddTransition(profile, pull, last(PullDirAgent));
  AddTransition(profile, surface, last(RefSurfAgent));
  // After a profile pick the command moves on to whatever is still missing. This guarded
  // transition stands before the next one, whose condition is CondProfile alone and so would also
  // hold with no centre curve picked.
  AddTransition(profile, center, both(cond(&C::CondProfile), notCond(&C::CondCenterCrvSelected)),
                Action(&C::ActSelProfile));
  AddTransition(profile, modify, cond(&C::CondProfile), Action(&C::ActSelProfile));
  // 8-12
  AddTransition(center, profile, last(SelSketch));
  AddTransition(center, pull, last(PullDirAgent));
  AddTransition(center, surface, last(RefSurfAgent));
  // Mirror of the profile case: the centre curve was picked first, so the command goes back for
  // the profile before it rests in ModifyState.
  AddTransition(center, profile, both(cond(&C::CondCenterCrv), notCond(&C::CondProfileSelected)),
                Action(&C::ActSelCenterCrv));
  AddTransition(center, modify, cond(&C::CondCenterCrv), Action(&C::ActSelCenterCrv));
  // 13-18
  AddTransition(pull, profile, last(SelSketch));
  AddTransition(pull, center, last(SelCenterCrv));
  AddTransition(pull, surface, last(RefSurfAgent));
  // The three transitions share one action and differ in where they lead: to the missing profile
  // first, then to the missing centre curve, and to ModifyState when neither guard holds. The
  // reference surface transitions follow the same order.
  AddTransition(pull, profile, both(cond(&C::CondPullDirSelected), notCond(&C::CondProfileSelected)),
                Action(&C::ActSelPullDir));
  AddTransition(pull, center, both(cond(&C::CondPullDirSelected), notCond(&C::CondCenterCrvSelected)),
                Action(&C::ActSelPullDir));
  AddTransition(pull, modify, cond(&C::CondPullDirSelected), Action(&C::ActSelPullDir));
  // 19-24
  AddTransition(surface, profile, last(SelSketch));
  AddTransition(surface, center, last(SelCenterCrv));
  AddTransition(surface, pull, last(PullDirAgent));
  AddTransition(surface, profile, both(cond(&C::CondSurfaceSelected), notCond(&C::CondProfileSelected)),
                Action(&C::ActSelSurface));
  AddTransition(surface, center, both(cond(&C::CondSurfaceSelected), notCond(&C::CondCenterCrvSelected)),
                Action(&C::ActSelSurface));
  AddTransition(surface, modify, cond(&C::CondSurfaceSelected), Action(&C::ActSelSurface));
  // 25-28
  AddTransition(modify, profile, last(SelSketch));
  AddTransition(modify, center, last(SelCenterCrv));
  AddTransition(modify, pull, last(PullDirAgent));
  AddTransition(modify, surface, last(RefSurfAgent));
  // Called once the chart is complete, since it fills the panel, shows the preview and subscribes
  // to the model.
  Initialize();
}

void ZYLPrtSweepModifyCmd::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::Initialize");
  // Profile and centre curve are brought up to date before anything reads them: the panel, the
  // resolution checks and the preview all come afterwards.
  UpdateProfile();
  UpdateCenterCrv();
  _panel->Initialize();
  UpdatePanelButtons();
  if (_mode == 0 && _sweep) {
    ZYLISweep_var sweep = AsSweep(_sweep);
    if (CheckResolution(ZYLPrtSweepCenterElement(sweep)))
      DisplayError(new ZYLPrtSweepInputError(0x20004, "PrtSweepInp4", ZYLPrtErrorCatalog));
    // Stays null when the sweep has no pulling direction, and CheckResolution answers 0 for null,
    // so an absent optional input raises no message.
    ZYLISpecObject_var direction;
    if (sweep && sweep->HasPullingDirection()) sweep->GetPullingDirection(direction);
    if (CheckResolution(direction))
      DisplayError(new ZYLPrtSweepInputError(0x20005, "PrtSweepInp5", ZYLPrtErrorCatalog));
    if (CheckResolution(sweep ? sweep->GetReferenceSurface() : ZYLISpecObject_var()))
      DisplayError(new ZYLPrtSweepInputError(0x20006, "PrtSweepInp6", ZYLPrtErrorCatalog));
  }
  UpdateShape();
  ManageModelCB(1);
  // The shape has just been built, so the next Activate must not build it again.
  _refreshSkip = 1;
}

// A B-rep element that no longer resolves: shown, and counted.
int ZYLPrtSweepModifyCmd::CheckResolution(const ZYLISpecObject_var& iElement) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::Resolution entree");
  ZYLIMfBRep_var brep(iElement.Get());
  int failed = 0;
  if (brep && !brep->IsSolvable()) {
    ++failed;
    DisplayBRepInISO(iElement);
  }
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::Resolution Sortie");
  return failed;
}

int ZYLPrtSweepModifyCmd::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::Activate");
  if (!_sweep) return 1;
  // The first activation after Initialize finds _refreshSkip at 1 and only clears it; the next one
  // finds 0 and refreshes the inputs and the preview, so that changes made while another command
  // was active are picked up.
  if (!_refreshSkip) {
    UpdateProfile();
    UpdateCenterCrv();
    UpdateShape();
  }
  _refreshSkip = 0;
  return 0;
}

int ZYLPrtSweepModifyCmd::Desactivate(ZYLCommand*, ZYLNotification*) { return _sweep ? 0 : 1; }

int ZYLPrtSweepModifyCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::Cancel");
  if (!_sweep) return 1;
  // The engine calls this at every end: only a cancelled end drops the sweep.
  EmptySO();
  if (GetEndType() == ZYLStateEndCancel) {
    // Needs _sweep, so it comes before SetSweep clears it. The preview body was built for inputs
    // being abandoned, hence the mark on the feature.
    if (ZYLIPrtManageFeatBuild_var build{_sweep.Get()}) build->ShapeIsNotUpToDate();
    SetSweep(ZYLISpecObject_var());
  }
  return ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
}

ZYLBoolean ZYLPrtSweepModifyCmd::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::OkAction");
  EmptySO();
  return ZYLPrtModifyCmd::OkAction(iData);
}

ZYLBoolean ZYLPrtSweepModifyCmd::ApplyAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ApplyAction");
  EmptySO();
  return ZYLPrtModifyCmd::ApplyAction(iData);
}

// --- conditions -----------------------------------------------------------------

ZYLBoolean ZYLPrtSweepModifyCmd::CondCSO(void*) {
  // ActOutProfile can set the counter to 0 before both units are used, and edition starts at 0;
  // neither may push it below.
  if (_csoCounter <= 0) return 0;
  --_csoCounter;
  return 1;
}

// Validates the picked sketch and does not touch the sweep; ActSelProfile writes it afterwards.
// Every refusal is thrown and ends in the handler below, which takes the sketch out of the
// highlighted set, rearms the agent for another pick, shows the error and answers 0, so the state
// does not change.
ZYLBoolean ZYLPrtSweepModifyCmd::CondProfile(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::CondProfile");
  if (!_picks[Profile]->IsOutputSet()) return 0;
  try {
    ZYLISpecObject_var sketch(_picks[Profile]->GetElementValue());
    ZYLIPrtSweepSketch_var test(sketch.Get());
    if (!test) RaiseSketch(0, true);
    test->Connect();
    ZYLISweep_var sweep = AsSweep(_sweep);
    int code = 0;
    // Without a sweep the sketch is tested as for the first feature of a tool. On failure the code
    // filled in by the test selects the message.
    if (!test->TestValidity(sweep ? sweep->IsFirstInTool() : 1, code)) RaiseSketch(code, true);
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtSweepModifyCmd::CondProfile");
    _picks[Profile]->RemoveFromHSO();
    _picks[Profile]->InitializeAcquisition();
    DisplayError(e.Take());
    return 0;
  }
}

// Only a sketch is validated here. A wire result, an edge or a curve is accepted as soon as its
// agent has a value, and ActSelCenterCrv extracts the element from it later.
ZYLBoolean ZYLPrtSweepModifyCmd::CondCenterCrv(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::CondCenterCrv");
  if (!_picks[CenterCrv]->IsOutputSet())
    return _picks[MonoDim]->IsOutputSet() || _picks[Redge]->IsOutputSet() || _picks[Curve]->IsOutputSet() ? 1 : 0;
  try {
    ZYLISpecObject_var sketch(_picks[CenterCrv]->GetElementValue());
    ZYLIPrtCenterCurve_var test(sketch.Get());
    if (!test) RaiseSketch(0, false);
    // Connecting is optional here, unlike for a profile: the test goes through ZYLIPrtCenterCurve,
    // and an object that does not answer ZYLIPrtSketch is tested as it is.
    if (ZYLIPrtSketch_var connect{sketch.Get()}) connect->Connect();
    ZYLISweep_var sweep = AsSweep(_sweep);
    int code = 0;
    const int valid = test->TestValidity(sweep ? sweep->IsFirstInTool() : 1, code);
    if (!valid) RaiseSketch(code, false);
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtSweepModifyCmd::CondCenterCrv");
    _picks[CenterCrv]->RemoveFromHSO();
    _picks[CenterCrv]->InitializeAcquisition();
    DisplayError(e.Take());
    return 0;
  }
}

// These four tests look at the pick agents and not at the sweep, so they tell whether something
// has been picked since the agent was last rearmed, not whether the sweep has that input.
ZYLBoolean ZYLPrtSweepModifyCmd::CondProfileSelected(void*) { return _picks[Profile]->IsOutputSet() ? 1 : 0; }
ZYLBoolean ZYLPrtSweepModifyCmd::CondCenterCrvSelected(void*) {
  for (Pick p : {CenterCrv, MonoDim, Redge, Curve})
    if (_picks[p]->IsOutputSet()) return 1;
  return 0;
}
ZYLBoolean ZYLPrtSweepModifyCmd::CondPullDirSelected(void*) { return _picks[PullDir]->IsOutputSet() ? 1 : 0; }
ZYLBoolean ZYLPrtSweepModifyCmd::CondSurfaceSelected(void*) {
  for (Pick p : {BiDim, Rsur, Surface})
    if (_picks[p]->IsOutputSet()) return 1;
  return 0;
}

// --- entry and exit ---------------------------------------------------------------

void ZYLPrtSweepModifyCmd::Rearm(std::initializer_list<Pick> iPicks) {
  for (Pick p : iPicks) _picks[p]->InitializeAcquisition();
}
void ZYLPrtSweepModifyCmd::RearmRequests() {
  // The preview request is left out: these four are the ones the transitions test as last
  // modified.
  for (Request r : {SelSketch, SelCenterCrv, PullDirAgent, RefSurfAgent}) _requests[r]->InitializeAcquisition();
}

ZYLBoolean ZYLPrtSweepModifyCmd::ActInProfile(void*) {
  // While the counter is above 0, the agent may hold a preselected profile, and rearming would
  // lose it before the first transitions could test it. In edition, or after the state has been
  // left once, the counter is 0 and the old pick is cleared.
  if (_csoCounter == 0) Rearm({Profile});
  return 1;
}
ZYLBoolean ZYLPrtSweepModifyCmd::ActInCenterCrv(void*) {
  Rearm({CenterCrv, MonoDim, Redge, Curve});
  return 1;
}
ZYLBoolean ZYLPrtSweepModifyCmd::ActInPullDir(void*) {
  Rearm({PullDir});
  return 1;
}
ZYLBoolean ZYLPrtSweepModifyCmd::ActInSurface(void*) {
  Rearm({BiDim, Rsur, Surface});
  return 1;
}
ZYLBoolean ZYLPrtSweepModifyCmd::ActInMod(void*) { return 1; }
ZYLBoolean ZYLPrtSweepModifyCmd::ActOutProfile(void*) {
  // Whatever caused the exit, preselected elements no longer count: a later return to this state
  // must wait for a real pick.
  _csoCounter = 0;
  RearmRequests();
  return 1;
}
ZYLBoolean ZYLPrtSweepModifyCmd::ActOut(void*) {
  RearmRequests();
  return 1;
}

// --- selections -------------------------------------------------------------------

ZYLBoolean ZYLPrtSweepModifyCmd::ActSelProfile(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ActSelProfile");
  ZYLISweep_var sweep = AsSweep(_sweep);
  if (!sweep) return 1;
  try {
    ZYLISpecObject_var profile(_picks[Profile]->GetElementValue());
    // Read before SetProfile replaces it, because the old sketch must still be notified
    // afterwards.
    ZYLISpecObject_var old = ZYLPrtSweepProfileElement(sweep);
    const bool sketch = old && ZYLISketch_var(old.Get());
    // Sent while the sweep still refers to the old sketch; the matching event with true follows
    // once the new profile is in place.
    if (sketch) ZYLPrtSweepConstraintEvent(sweep, false);
    sweep->SetProfile(profile);
    // Must stay before UpdatePanelButtons. LogSweepCreation recognises the completing pick by OK
    // being still insensitive while the sweep is already complete; with the buttons refreshed
    // first, the creation would never be journaled.
    LogSweepCreation();
    UpdatePanelButtons();
    // The old sketch is redrawn only after the sweep has let go of it, so that its display
    // reflects the new situation.
    if (sketch)
      if (ZYLIMMNotifier_var notifier{old.Get()}) notifier->NotifyDisplay();
    ZYLPrtSweepConstraintEvent(sweep, true);
    UpdateShape();
    return 0;
  } catch (ZYLErrorException& e) {
    _picks[Profile]->InitializeAcquisition();
    DisplayError(e.Take());
    return 1;
  }
}

ZYLBoolean ZYLPrtSweepModifyCmd::ActSelCenterCrv(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ActSelCenterCrv");
  ZYLISweep_var sweep = AsSweep(_sweep);
  if (!sweep) return 1;
  // PickCount stands for no pick. The loop keeps the first agent with a value, so a sketch wins
  // over a wire result, then an edge, then a curve.
  Pick valued = PickCount;
  for (Pick p : {CenterCrv, MonoDim, Redge, Curve})
    if (valued == PickCount && _picks[p]->IsOutputSet()) valued = p;
  if (valued == PickCount) return 1;
  try {
    ZYLISpecObject_var curve;
    if (valued == CenterCrv) {
      curve = ZYLISpecObject_var(_picks[CenterCrv]->GetElementValue());
    } else {
      ZYLBaseUnknown_var found = FoundIn(_picks[valued]->GetValue(), ZYLISpecObject::ClassId());
      // A feature of the path is taken directly only when it is a wire result.
      if (ZYLIMfMonoDimResult_var(found.Get())) curve = ZYLISpecObject_var(found.Get());
      // An edge without such a feature is featurized through the B-rep access in its path, and the
      // outcome is kept only if it really is an edge feature.
      if (!curve && valued == Redge) {
        ZYLBaseUnknown_var access = FoundIn(_picks[Redge]->GetValue(), ZYLIBRepAccess::ClassId());
        if (ZYLIFeaturize_var featurize{access.Get()}) {
          ZYLISpecObject_var edge = featurize->Featurize(MfPermanentBody);
          if (ZYLIMfRedge_var(edge.Get())) curve = edge;
        }
      }
    }
    // The answer only decides whether a trace is written; the element passed to the sweep stays
    // the same.
    if (_picks[valued]->ElementInContext(_picks[valued]->GetValue()))
      ZYLPrtUITraceEntry("SweepModifyCmd::ActSelCenterCrv Import");
    ZYLISpecObject_var old = ZYLPrtSweepCenterElement(sweep);
    const bool sketch = old && ZYLISketch_var(old.Get());
    if (sketch) ZYLPrtSweepConstraintEvent(sweep, false);
    sweep->SetCenterCurve(curve);
    LogSweepCreation();
    UpdatePanelButtons();
    if (sketch)
      if (ZYLIMMNotifier_var notifier{old.Get()}) notifier->NotifyDisplay();
    ZYLPrtSweepConstraintEvent(sweep, true);
    UpdateShape();
    return 0;
  } catch (ZYLErrorException& e) {
    _picks[valued]->InitializeAcquisition();
    DisplayError(e.Take());
    return 1;
  }
}

// Looks for the direction in three steps, each used only if the one before gave nothing: a line or
// plane feature in the path, the picked element featurized, then the deepest element of the path
// that can be featurized.
ZYLBoolean ZYLPrtSweepModifyCmd::ActSelPullDir(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ActSelPullDir");
  ZYLISweep_var sweep = AsSweep(_sweep);
  if (!sweep) return 1;
  try {
    const char* type = _picks[PullDir]->GetValueType();
    const bool plane = type && std::strcmp(type, "ZYLPlane") == 0;
    // A line or plane feature of the path stands for itself; any other
    // feature (the body or solid a B-rep edge or face lies on) is no
    // direction: the picked element is featurized instead.
    ZYLPathElement* path = _picks[PullDir]->GetValue();
    ZYLISpecObject_var element;
    // Positions count from 1 and the search goes from the end to the root: a path of 3 is read as
    // 3, 2, 1, so the most specific element wins. A null path gives 0 and skips the loop. The part
    // is passed over, being a container and no direction.
    for (int pos = path ? path->GetSize() : 0; pos >= 1 && !element; --pos) {
      ZYLBaseUnknown* picked = path->GetElement(pos);
      if (ZYLIPrtPart_var(picked)) continue;
      if (ZYLISpecObject_var feature{picked}; feature && (ZYLPrtLineOf(picked) || ZYLPrtPlaneOf(picked)))
        element = feature;
    }
    auto featurized = [plane](ZYLBaseUnknown* iPicked) {
      ZYLIFeaturize_var featurize{iPicked};
      if (!featurize) return ZYLISpecObject_var();
      // The mode depends on the kind of value: a plane is featurized as a permanent body, a line
      // without featurization.
      return plane ? featurize->Featurize(MfPermanentBody) : featurize->Featurize(MfNoFeaturization);
    };
    if (!element) element = featurized(_picks[PullDir]->GetElementValue());
    for (int pos = path ? path->GetSize() : 0; pos >= 1 && !element; --pos) {
      ZYLBaseUnknown* picked = path->GetElement(pos);
      if (ZYLIPrtPart_var(picked)) continue;
      if (ZYLIFeaturize_var(picked)) {
        element = featurized(picked);
        // Stops at the first element that can be featurized even if the result is null, so the
        // elements above it are not tried.
        break;
      }
    }
    if (_picks[PullDir]->ElementInContext(_picks[PullDir]->GetValue()))
      ZYLPrtUITraceEntry("SweepModifyCmd::ActSelPullDir Import");
    sweep->SetPullingDirection(element);
    // The buttons are not refreshed here, since OK and Apply depend on the profile and centre
    // curve alone.
    UpdateShape();
    return 1;
  } catch (ZYLErrorException& e) {
    _picks[PullDir]->InitializeAcquisition();
    DisplayError(e.Take());
    return 0;
  }
}

ZYLBoolean ZYLPrtSweepModifyCmd::ActSelSurface(void*) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::ActSelSurface");
  ZYLISweep_var sweep = AsSweep(_sweep);
  if (!sweep) return 1;
  Pick valued = PickCount;
  for (Pick p : {BiDim, Rsur, Surface})
    if (valued == PickCount && _picks[p]->IsOutputSet()) valued = p;
  if (valued == PickCount) return 1;
  try {
    ZYLISpecObject_var element;
    if (valued == Rsur) {
      if (ZYLIFeaturize_var featurize{_picks[Rsur]->GetElementValue()}) {
        ZYLISpecObject_var face = featurize->Featurize(MfNoFeaturization);
        // A picked face is kept only if its featurized form answers as a face feature. The other
        // two picks go through the path and must give a surface result.
        if (ZYLIMfFsur_var(face.Get())) element = face;
      }
    } else {
      ZYLBaseUnknown_var found = FoundIn(_picks[valued]->GetValue(), ZYLISpecObject::ClassId());
      if (ZYLIMfBiDimResult_var(found.Get())) element = ZYLISpecObject_var(found.Get());
    }
    sweep->SetReferenceSurface(element);
    UpdateShape();
    return 1;
  } catch (ZYLErrorException& e) {
    _picks[valued]->InitializeAcquisition();
    DisplayError(e.Take());
    return 0;
  }
}

// --- consistency, buttons, preview --------------------------------------------------

int ZYLPrtSweepModifyCmd::IsModelConsistant() {
  ZYLISweep_var sweep = AsSweep(_sweep);
  return ZYLPrtSweepProfileElement(sweep) && ZYLPrtSweepCenterElement(sweep) ? 1 : 0;
}

void ZYLPrtSweepModifyCmd::UpdatePanelButtons() {
  const int state = IsModelConsistant() ? ZYLDlgSensitive : ZYLDlgInsensitive;
  _panel->SetOKSensitivity(state);
  _panel->SetApplySensitivity(state);
}

void ZYLPrtSweepModifyCmd::UpdateShape() {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateShape");
  try {
    // An incomplete sweep is left alone: nothing is built and the highlighted set is not emptied.
    if (!IsModelConsistant()) return;
    // The old body leaves the set before the build may replace it, otherwise the set would keep a
    // body that is no longer the feature's.
    EmptySO();
    if (ZYLIPrtPreview_var preview{_sweep.Get()}) preview->BuildPreviewShape();
    if (ZYLIPrtManageFeatBuild_var build{_sweep.Get()})
      if (ZYLBody_var body = build->GetBody())
        if (ZYLPathElement* path = AddInHSO(body.Get())) path->Release();
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
    // The failure may come after the new body was added, so the set is emptied again and no
    // partial preview remains.
    EmptySO();
  }
}

void ZYLPrtSweepModifyCmd::UpdateProfile() {
  ZYLISweep_var sweep = AsSweep(_sweep);
  ZYLISpecObject_var profile = sweep ? sweep->GetProfile() : ZYLISpecObject_var();
  // A failing update is shown and goes no further, so Initialize and Activate carry on with their
  // remaining steps.
  try {
    if (profile && !profile->IsUpToDate()) profile->Update();
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
  }
}

void ZYLPrtSweepModifyCmd::UpdateCenterCrv() {
  ZYLISweep_var sweep = AsSweep(_sweep);
  ZYLISpecObject_var center = sweep ? sweep->GetCenterCurve() : ZYLISpecObject_var();
  try {
    if (center && !center->IsUpToDate()) center->Update();
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
  }
}

// --- model subscriptions and journal --------------------------------------------------

int ZYLPrtSweepModifyCmd::ManageModelCB(int iFlag) {
  if (!_sweep) return 0;
  if (!iFlag) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  // Makes a repeated subscription harmless: without this test each model change would call the
  // methods below once more for every extra call.
  if (!_subscriptions.IsEmpty()) return 1;
  ZYLPrtSweepFollowers methods;
  methods._profile = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdateProf);
  methods._centerCurve = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdateCtrCrv);
  methods._startLimit = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdateStartLimitType);
  methods._endLimit = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdateEndLimitType);
  methods._pullingDirection = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdatePullDir);
  methods._referenceSurface = ZYLMethod(&ZYLPrtSweepModifyCmd::UpdateRefSurf);
  ZYLPrtFollowSweep(_subscriptions, *this, AsSweep(_sweep), methods);
  return 1;
}

void ZYLPrtSweepModifyCmd::UpdateProf(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateProf entree");
}
void ZYLPrtSweepModifyCmd::UpdateCtrCrv(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateCtrCrv entree");
}
void ZYLPrtSweepModifyCmd::UpdateStartLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateStartLimitType entree");
}
void ZYLPrtSweepModifyCmd::UpdatePullDir(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdatePullDir entree");
}
void ZYLPrtSweepModifyCmd::UpdateRefSurf(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateRefSurf entree");
}

void ZYLPrtSweepModifyCmd::UpdateEndLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtSweepModifyCmd::UpdateEndLimitType entree");
  // OK is sensitive once the sweep is complete and its creation has been handled, so no limit is
  // journaled for a sweep still lacking an input.
  if (_panel->GetOKSensitivity() != ZYLDlgSensitive) return;
  ZYLISweep_var sweep = AsSweep(_sweep);
  // One notification writes two records, limit 2 first and then limit 1, each with its own extent
  // type. A limit that is no simple limit is recorded with type 0.
  for (int index : {2, 1}) {
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (!record) return;
    ZYLISpecObject_var limit = ZYLPrtSweepLimit(sweep, index);
    ZYLIPrtSimpleLimit_var typed(limit.Get());
    record->SetMethod("put_LimitMode", 0);
    record->SetInterfaceName(ZYLMOLimitName);
    record->SetCalledObject(ZYLMOJournalObject(limit.Get(), ZYLMOLimitName).Get());
    record->SetIntegerArgument(typed ? typed->GetExtentType() : 0, 1);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
}

void ZYLPrtSweepModifyCmd::LogSweepCreation() {
  // Both halves are needed. After a first pick of the profile the sweep is incomplete and nothing
  // is written; the centre curve completes it while OK is still insensitive, so the record is
  // made; later picks find OK sensitive and write nothing.
  if (_panel->GetOKSensitivity() != ZYLDlgInsensitive || !IsModelConsistant()) return;
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  ZYLISweep_var sweep = AsSweep(_sweep);
  // Any type other than strRib is journaled as a slot, both in the method name and in the output
  // object.
  const bool rib = _sweep->GetType() == strRib;
  ZYLBaseUnknown_var container = _sweep->GetFeatContainer();
  ZYLIPrtContainer_var parts(container.Get());
  // The call is recorded on the part when the container gives one, otherwise on the container
  // itself.
  ZYLBaseUnknown* part = parts && parts->GetPart() ? static_cast<ZYLBaseUnknown*>(parts->GetPart()) : container.Get();
  record->SetMethod(rib ? "AddNewRib" : "AddNewSlot", 3);
  record->SetInterfaceName(ZYLMOShapeFactoryName);
  record->SetCalledObject(ZYLMOJournalObject(part, ZYLMOShapeFactoryName).Get());
  record->SetInputObject(ZYLMOJournalObject(ZYLPrtSweepProfileElement(sweep).Get(), ZYLMOSketchName).Get(), 1, 1);
  record->SetInputObject(ZYLMOJournalObject(ZYLPrtSweepCenterElement(sweep).Get(), ZYLMOSketchName).Get(), 1, 2);
  // The new feature takes position 3, after the profile at 1 and the centre curve at 2, which
  // matches the 3 given to SetMethod.
  record->SetOutputObject(ZYLMOJournalObject(_sweep.Get(), rib ? ZYLMORibName : ZYLMOSlotName).Get(), 0, 3);
  ZYLIExecLogEnv::InsertLogItem(record);
}

/*
 * Drives the editing of one prism: a state chart takes the panel's and handles' notifications and
 * the user's picks, and turns them into changes of the feature. BuildGraph makes the chart and
 * ends with Initialize, which checks the stored elements, shows the first preview and subscribes
 * to the model. A pick runs through SelectionFrame into a step that tests the element, changes the
 * prism and rebuilds the shape. The model's notifications come back into the Update methods, which
 * refresh dimensions, shape and buttons and write the journal. All of this shares _feature, the
 * awaited and picked flags of the two limits, and the highlight paths; Cancel removes the
 * highlights and lets go of the feature.
 */
#include "ZYLPrtModifyPrismCom.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCell.h"
#include "ZYLIMfFedge.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtPrismAuto.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSimpleLimitExt.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyPrismCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

// The starting behavior of the five pick agents, set by SetUpPick. ActInLimit later replaces it on
// the plane and the three surface agents, while _line keeps it.
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800810;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x4000;
constexpr ZYLDlgEngBehavior kAwaitedBehavior = ZYLFeatureImportAwaited;
constexpr ZYLDlgEngBehavior kOtherBehavior = ZYLFeatureImportSecondary;
// Limit types as GetEndType and GetStartType return them. Types 3 and 4 are the ones that need an
// element; type 0 is the one driven by the length parameter.
constexpr int kLength = 0;
constexpr int kPlane = 3;
constexpr int kSurface = 4;

// Indexed by Event: entry e is the notification class that _events[e] accepts in the constructor
// and ignores again in the destructor. The order here must therefore be the order of Event, or a
// transition would fire on another notification than its name says.
const char* const kEventClasses[] = {
    "ZYLPrtAxisNormalNotification", "ZYLPrtAxisNoNormalNotification", "ZYLPrtAxisRevNotification",
    "ZYLPrtAxisSelNotification",    "ZYLPrtEndDimNotification",       "ZYLPrtEndLastNotification",
    "ZYLPrtEndNextNotification",    "ZYLPrtEndPlaneNotification",     "ZYLPrtEndSurfNotification",
    "ZYLPrtEndSelNotification",     "ZYLPrtStartDimNotification",     "ZYLPrtStartLastNotification",
    "ZYLPrtStartNextNotification",  "ZYLPrtStartPlaneNotification",   "ZYLPrtStartSurfNotification",
    "ZYLPrtStartSelNotification"};

// The agents are made with MfNoFeaturization, so a pick by itself creates no feature. The Step
// methods featurize once they know what was picked.
ZYLFeatureImportAgent* PickAgent(const char* iName) {
  return new ZYLFeatureImportAgent(iName, nullptr, 0, MfNoFeaturization, nullptr, 0);
}

void SetUpPick(ZYLFeatureImportAgent* iAgent, const char* iType, const char* iPrompt) {
  iAgent->SetElementType(iType);
  iAgent->SetBehavior(kPickBehavior);
  iAgent->SetRepeatMode(1);
  iAgent->SetPrompt(iPrompt);
}

// A B-rep element that no longer finds its geometry.
bool IsLostBRep(const ZYLISpecObject_var& iElement) {
  // An element that is not a B-rep, such as a plane feature, does not count as lost, whatever its
  // state.
  ZYLIMfBRep_var brep(iElement.Get());
  if (!brep) return false;
  // The list is the caller's to delete, hence the unique_ptr. A missing list and an empty one both
  // mean that the element has no cell left.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(iElement->GetImplementationValue("ZYLCell"));
  return !cells || cells->Size() == 0;
}

// The first object of the path answering ZYLISpecObject, from the leaf up;
// the part the path starts from is no element of it.
ZYLISpecObject_var FeatureInPath(ZYLPathElement* iPath) {
  // Path positions run from 1 to GetSize(), the leaf being last: a path of 3 is tried as 3, 2, 1.
  // A null path counts as size 0, so the loop is skipped and a null feature is returned.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos) {
    ZYLBaseUnknown* element = iPath->GetElement(pos);
    if (ZYLIPrtPart_var(element)) continue;
    if (ZYLISpecObject_var feature{element}) return feature;
  }
  return ZYLISpecObject_var();
}

// The first feature of the path that is a plane, from the leaf up.
ZYLISpecObject_var PlaneFeatureInPath(ZYLPathElement* iPath) {
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos) {
    ZYLBaseUnknown* element = iPath->GetElement(pos);
    if (ZYLIPrtPart_var(element)) continue;
    // A feature that is not a plane does not stop the search, which goes on with its parent; this
    // is the difference from FeatureInPath.
    if (ZYLISpecObject_var feature{element}; feature && ZYLPrtPlaneOf(element)) return feature;
  }
  return ZYLISpecObject_var();
}

// Both raisers leave by exception, and callers count on it: StepPlane uses its plane right after
// the check without testing it again. The steps that call them run inside SelectionFrame, whose
// catch shows the error, so a new caller needs a catch of its own.
[[noreturn]] void RaiseLimit(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtLimitInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}
[[noreturn]] void RaisePrism(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtPrismInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// Null when the feature does not answer the journal interface; each caller tests the result before
// logging.
ZYLIPrtPrismAuto_var Journal(const ZYLISpecObject_var& iFeature) { return ZYLIPrtPrismAuto_var(iFeature.Get()); }

// The body (mechanical tool) a feature belongs to, or null.
const void* BodyOf(const ZYLISpecObject_var& iFeature) {
  // The pointer serves as an identity to compare and is not to be used as an object. Two features
  // without a mechanical father both give null and so compare as being in the same body.
  ZYLIMechanicalFeature_var mechanical(iFeature.Get());
  ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  return father;
}

}  // namespace

ZYLPrtModifyPrismCom::ZYLPrtModifyPrismCom(int iMode, int iKind, ZYLISpecObject_var iFeature)
    : ZYLPrtModifyCmd("ModifyPrism", iMode),
      _kind(iKind),
      _plane(PickAgent("Plane")),
      _rsur(PickAgent("RSur")),
      _skin(PickAgent("Skin")),
      _surf(PickAgent("Surf")),
      _line(PickAgent("Line")),
      _panel(new ZYLPrtPrismPanel("PrismPanel", iKind)),
      _side(new ZYLPrtPrismSide),
      _axis(new ZYLPrtPrismAxis),
      _endHandle(new ZYLPrtPrismHandle(1, "EndLimitAgent")),
      _startHandle(new ZYLPrtPrismHandle(2, "StartLimitAgent")),
      _preview(new ZYLPrtPrismPreview) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::ZYLPrtModifyPrismCom");
  // The panel and the agents get their link to this command before SetFeature hands them the prism
  // below.
  _panel->SetFatherCommand(this);
  for (ZYLPrtObjectAgent* agent :
       std::initializer_list<ZYLPrtObjectAgent*>{_side, _axis, _endHandle, _startHandle, _preview})
    agent->SetModifyCommand(this);
  for (int e = 0; e < EventCount; ++e) _events[static_cast<size_t>(e)] = new ZYLDialogAgent(kEventClasses[e]);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
  if (iFeature) SetFeature(iFeature);
  SetUpPick(_plane, "ZYLPlane", "Select a Plane");
  SetUpPick(_rsur, "ZYLIRSur", "Select a Surface");
  SetUpPick(_line, "ZYLLine", "Select a Direction");
  SetUpPick(_skin, "ZYLIMfBiDimResult", "Select a Skin");
  SetUpPick(_surf, "ZYLSurface", "");
  for (int e = 0; e < EventCount; ++e) {
    _events[static_cast<size_t>(e)]->SetRepeatMode(1);
    _events[static_cast<size_t>(e)]->AcceptOnNotify(nullptr, kEventClasses[e]);
  }
}

ZYLPrtModifyPrismCom::~ZYLPrtModifyPrismCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::~ZYLPrtModifyPrismCom");
  ManageModelCB(0);
  // ManageModelCB(0) comes before this because it needs _feature to be still set; afterwards no
  // model notification can reach the agents being released.
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_plane, _rsur, _skin, _surf, _line}) agent->Release();
  // The link is cut before the destruction is requested: the panel is destroyed later and would
  // otherwise keep a pointer to a command that is gone.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  for (ZYLPrtObjectAgent* agent :
       std::initializer_list<ZYLPrtObjectAgent*>{_side, _axis, _endHandle, _startHandle, _preview}) {
    // Release gives up this command's reference, but the agent lives on if something else holds
    // one. Clearing its back pointer first keeps it from calling a destroyed command.
    agent->SetModifyCommand(nullptr);
    agent->Release();
  }
  for (int e = 0; e < EventCount; ++e) {
    _events[static_cast<size_t>(e)]->IgnoreOnNotify(nullptr, kEventClasses[e]);
    _events[static_cast<size_t>(e)]->Release();
  }
  // The highlight paths go without leaving the highlighted set, which keeps
  // its own references.
}

const char* ZYLPrtModifyPrismCom::GetResourceFilename(int iLevel) const {
  // Levels walk up the class chain: 0 is this class, 1 its base, and from 2 on the count restarts
  // at ZYLPrtPanelStateCmd, so level 2 asks for its level 0 and level 3 for its level 1.
  if (iLevel <= 0) return "ZYLPrtModifyPrismCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

void ZYLPrtModifyPrismCom::SetFeature(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::SetFeature");
  // The subscriptions must go while _feature still holds the old feature, since ManageModelCB
  // returns at once when it is null.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
  ZYLIPrism_var prism(_feature.Get());
  _panel->SetPrism(prism);
  _side->SetPrism(prism);
  _axis->SetPrism(prism);
  _endHandle->SetPrism(prism);
  _startHandle->SetPrism(prism);
  _preview->SetPrism(prism);
}

// Deactivation leaves the feature, subscriptions and highlights in place, so that Activate can
// resume from them. The cleaning up is done by Cancel.
int ZYLPrtModifyPrismCom::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

// --- chart --------------------------------------------------------------------

void ZYLPrtModifyPrismCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::BuildGraph");
  const char* nullName = _kind == 0 ? "PadNulState" : _kind == 1 ? "PocketNulState" : "";
  // Without a feature there is nothing to edit: the chart is one unconditional transition to the
  // cancel state, and Initialize is not called.
  if (!_feature) {
    AddTransition(GetInitialState(nullName), GetCancelState());
    return;
  }
  ZYLDialogState* nul = GetInitialPanelState(nullName);
  ZYLDialogState* dir = AddPanelState("DirState");
  ZYLDialogState* end = AddPanelState("EndState");
  ZYLDialogState* start = AddPanelState("StartState");
  auto agents = [this](ZYLDialogState* iState, std::initializer_list<ZYLCommand*> iPicks,
                       std::initializer_list<Event> iEvents) {
    for (ZYLCommand* agent : iPicks) iState->AddDialogAgent(agent);
    for (Event e : iEvents) iState->AddDialogAgent(_events[e]);
  };
  // Each state lists exactly the events that have a transition leaving it, and its leave action
  // rearms the same list. An event added to a state has to be added in three places: here, in the
  // transitions below, and in the matching ActOut method.
  agents(nul, {_side, _axis, _endHandle, _startHandle, _preview},
         {AxisSel, AxisNoNormal, EndPlane, EndSurf, EndSel, StartPlane, StartSurf, StartSel});
  agents(dir, {_side, _axis, _line, _endHandle, _startHandle, _preview},
         {AxisRev, AxisNormal, EndPlane, EndSurf, EndSel, StartPlane, StartSurf, StartSel});
  agents(end, {_side, _axis, _skin, _rsur, _surf, _plane, _endHandle, _startHandle, _preview},
         {AxisSel, AxisNoNormal, EndDim, EndLast, EndNext, EndPlane, EndSurf, StartPlane, StartSurf, StartSel});
  agents(start, {_side, _axis, _skin, _rsur, _surf, _plane, _endHandle, _startHandle, _preview},
         {AxisSel, AxisNoNormal, EndPlane, EndSurf, EndSel, StartDim, StartLast, StartNext, StartPlane, StartSurf});
  // The panel state comes with an enter action of its own, so the new one is joined to it instead
  // of replacing it.
  nul->SetEnterAction(AndAction(nul->GetEnterAction(), Action(&ZYLPrtModifyPrismCom::ActInNul)));
  nul->SetLeaveAction(Action(&ZYLPrtModifyPrismCom::ActOutNul));
  dir->SetEnterAction(Action(&ZYLPrtModifyPrismCom::ActInDir));
  dir->SetLeaveAction(Action(&ZYLPrtModifyPrismCom::ActOutDir));
  end->SetEnterAction(Action(&ZYLPrtModifyPrismCom::ActInEnd));
  end->SetLeaveAction(Action(&ZYLPrtModifyPrismCom::ActOutEnd));
  start->SetEnterAction(Action(&ZYLPrtModifyPrismCom::ActInStart));
  start->SetLeaveAction(Action(&ZYLPrtModifyPrismCom::ActOutStart));
  auto on = [this](Event e) { return IsOutputSetCondition(_events[e]); };
  // AddInitialState lets the same transition leave from further states. The user can thus go from
  // either limit to the direction, or from one limit to the other, without passing through the
  // neutral state.
  AddTransition(nul, dir, on(AxisSel))->AddInitialState(end)->AddInitialState(start);
  AddTransition(nul, dir, on(AxisNoNormal))->AddInitialState(end)->AddInitialState(start);
  for (Event e : {EndPlane, EndSurf, EndSel})
    AddTransition(nul, end, on(e))->AddInitialState(dir)->AddInitialState(start);
  for (Event e : {StartPlane, StartSurf, StartSel})
    AddTransition(nul, start, on(e))->AddInitialState(dir)->AddInitialState(end);
  AddTransition(dir, nul, IsOutputSetCondition(_line), Action(&ZYLPrtModifyPrismCom::ActSelDir));
  AddTransition(dir, nul, on(AxisRev));
  AddTransition(dir, nul, on(AxisNormal));
  // The transitions keep the addresses of these numbers and hand them to the actions as iData long
  // after BuildGraph has returned, so they must be static. 1 is the end limit, 2 the start limit.
  static int first = 1, second = 2;
  AddTransition(end, nul, IsOutputSetCondition(_rsur), Action(&ZYLPrtModifyPrismCom::ActSelRSur, &first));
  AddTransition(end, nul, IsOutputSetCondition(_skin), Action(&ZYLPrtModifyPrismCom::ActSelSkin, &first));
  AddTransition(end, nul, IsOutputSetCondition(_surf), Action(&ZYLPrtModifyPrismCom::ActSelSurf, &first));
  AddTransition(end, nul, IsOutputSetCondition(_plane), Action(&ZYLPrtModifyPrismCom::ActSelPlane, &first));
  for (Event e : {EndDim, EndLast, EndNext}) AddTransition(end, nul, on(e));
  // Changing the type from plane to surface inside the state does not leave it for another one, so
  // the action sets the pick behaviors again: going from type 3 to 4 makes the surface, skin and
  // face agents the awaited ones and the plane agent secondary.
  AddTransition(end, end, on(EndPlane), Action(&ZYLPrtModifyPrismCom::ActInEnd));
  AddTransition(end, end, on(EndSurf), Action(&ZYLPrtModifyPrismCom::ActInEnd));
  AddTransition(start, nul, IsOutputSetCondition(_rsur), Action(&ZYLPrtModifyPrismCom::ActSelRSur, &second));
  AddTransition(start, nul, IsOutputSetCondition(_skin), Action(&ZYLPrtModifyPrismCom::ActSelSkin, &second));
  AddTransition(start, nul, IsOutputSetCondition(_surf), Action(&ZYLPrtModifyPrismCom::ActSelSurf, &second));
  AddTransition(start, nul, IsOutputSetCondition(_plane), Action(&ZYLPrtModifyPrismCom::ActSelPlane, &second));
  for (Event e : {StartDim, StartLast, StartNext}) AddTransition(start, nul, on(e));
  AddTransition(start, start, on(StartPlane), Action(&ZYLPrtModifyPrismCom::ActInStart));
  AddTransition(start, start, on(StartSurf), Action(&ZYLPrtModifyPrismCom::ActInStart));
  Initialize();
}

void ZYLPrtModifyPrismCom::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::Initialize");
  // The two results are added, not joined with ||, so that the start limit is checked and
  // highlighted even when the end limit has already dropped its element. One message covers both.
  if (CheckEndInit() + CheckStartInit() != 0)
    DisplayError(new ZYLPrtLimitInputError(0x20005, "PrtLimitInp5", ZYLPrtErrorCatalog));
  if (CheckDirection() != 0) DisplayError(new ZYLPrtPrismInputError(0x20005, "PrtPrismInp5", ZYLPrtErrorCatalog));
  UpdateProfile();
  _panel->Initialize();
  for (ZYLPrtObjectAgent* agent : std::initializer_list<ZYLPrtObjectAgent*>{_side, _axis, _endHandle, _startHandle, _preview})
    agent->Initialize();
  UpdateDim();
  // A limit whose element was dropped builds nothing until one is given.
  if (LimitElementsGiven()) UpdateShape();
  UpdateOkApply();
  // Subscribed last: the elements dropped by the checks above would otherwise come back as
  // notifications while the command is still being set up.
  ManageModelCB(1);
  _justInitialized = 1;
  _initialized = 1;
}

int ZYLPrtModifyPrismCom::CheckEndInit() { return CheckLimitInit(1); }
int ZYLPrtModifyPrismCom::CheckStartInit() { return CheckLimitInit(2); }

// Checks the stored element of limit 1 (end) or 2 (start) and returns 1 if it had to be dropped,
// else 0. An element of a plane or surface limit that has lost its geometry is shown in the ISO,
// removed from the prism and marked as awaited, which turns OK off at the next UpdateOkApply
// unless one was already picked. An element that remains is highlighted.
int ZYLPrtModifyPrismCom::CheckLimitInit(int iLimit) {
  ZYLIPrism_var prism(_feature.Get());
  if (!prism) return 0;
  const bool first = iLimit == 1;
  const int type = first ? prism->GetEndType() : prism->GetStartType();
  ZYLISpecObject_var element = first ? prism->GetEndInit() : prism->GetStartInit();
  int dropped = 0;
  if ((type == kPlane || type == kSurface) && element && IsLostBRep(element)) {
    ++dropped;
    // Shown before the removal, while the element is still at hand, so the user sees which one was
    // lost.
    DisplayInISO(element);
    first ? prism->ModifyEndInit(ZYLISpecObject_var()) : prism->ModifyStartInit(ZYLISpecObject_var());
    element = ZYLISpecObject_var();
    _elementAwaited[iLimit - 1] = 1;
  }
  if (element) Highlight(_limitHighlight[iLimit - 1], element.Get());
  return dropped;
}

// Returns 1 if the direction's reference had lost its geometry, else 0. The direction is then
// given back to the profile, so the prism is not left without one and nothing is awaited, unlike
// for a limit.
int ZYLPrtModifyPrismCom::CheckDirection() {
  ZYLIPrism_var prism(_feature.Get());
  ZYLIPrtAxis1_var axis(prism ? prism->GetAxis().Get() : nullptr);
  if (!axis) return 0;
  ZYLISpecObject_var reference = axis->GetDirReference();
  int dropped = 0;
  if (reference && IsLostBRep(reference)) {
    ++dropped;
    DisplayInISO(reference);
    prism->ModifyDirection(prism->GetProfile());
    reference = ZYLISpecObject_var();
  }
  if (reference && reference->IsAKindOf("ZYLLine")) Highlight(_directionHighlight, reference.Get());
  return dropped;
}

// Subscribes to the feature, its axis, its limits and their parameters (iOn not 0) or drops all
// subscriptions (0). Returns 0 only when there is no feature. Repeated calls with 1 are harmless:
// a list that is not empty is left alone, so no callback is registered twice.
int ZYLPrtModifyPrismCom::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    // Cleared together with the subscriptions; a flag left at 1 would keep UpdateLimitType from
    // following the parameter again.
    _offsetFromSurfaceFollowed[0] = _offsetFromSurfaceFollowed[1] = 0;
    return 1;
  }
  if (!_subscriptions.IsEmpty()) return 1;
  ZYLIPrism_var prism(_feature.Get());
  if (!prism) return 1;
  auto follow = [this](ZYLBaseUnknown* iPublisher, const char* iEvent, auto iMethod) {
    _subscriptions.Add(*this, iPublisher, iEvent, ZYLMethod(iMethod));
  };
  follow(_feature.Get(), ZYLPrtModifySymNotification::ClassName(), &ZYLPrtModifyPrismCom::UpdateSym);
  follow(_feature.Get(), ZYLPrtModifySideNotification::ClassName(), &ZYLPrtModifyPrismCom::UpdateSide);
  ZYLISpecObject_var axis = prism->GetAxis();
  follow(axis.Get(), ZYLPrtModifyDirectionNotification::ClassName(), &ZYLPrtModifyPrismCom::UpdateDirection);
  // Reversal and change of direction share one callback, which tells them apart by the class of
  // the notification.
  follow(axis.Get(), ZYLPrtModifyRevNotification::ClassName(), &ZYLPrtModifyPrismCom::UpdateDirection);
  for (int i = 0; i < 2; ++i) {
    ZYLIPrtLimit_var limit((i == 0 ? prism->GetEndLimit() : prism->GetStartLimit()).Get());
    if (!limit) continue;
    follow(limit.Get(), ZYLPrtModifyTypeNotification::ClassName(),
           i == 0 ? &ZYLPrtModifyPrismCom::UpdateEndType : &ZYLPrtModifyPrismCom::UpdateStartType);
    follow(limit.Get(), ZYLPrtModifyInitNotification::ClassName(),
           i == 0 ? &ZYLPrtModifyPrismCom::UpdateEndInit : &ZYLPrtModifyPrismCom::UpdateStartInit);
    ZYLICkeParm_var length = limit->GetOffsetParm();
    if (ZYLIParmEvents_var events{length.Get()})
      follow(length.Get(), events->GetChangeValueEventName(),
             i == 0 ? &ZYLPrtModifyPrismCom::UpdateEndOffset : &ZYLPrtModifyPrismCom::UpdateStartOffset);
    ZYLICkeParm_var fromSurface = limit->GetOffsetFromSurfaceParm();
    if (ZYLIParmEvents_var events{fromSurface.Get()}) {
      follow(fromSurface.Get(), events->GetChangeValueEventName(), &ZYLPrtModifyPrismCom::UpdateOffsetFromSurface);
      // Remembers that this limit's parameter is followed already. UpdateLimitType follows it
      // later if it did not exist yet, and tests this flag so that one change does not rebuild the
      // shape twice.
      _offsetFromSurfaceFollowed[i] = 1;
    }
  }
  return 1;
}

int ZYLPrtModifyPrismCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::Activate");
  if (!_feature) return 1;
  // Before Initialize nothing is checked yet: it refreshes all.
  if (!_justInitialized && _initialized) {
    UpdateProfile();
    _side->Refresh();
    _axis->Refresh();
    _endHandle->Refresh();
    _startHandle->Refresh();
    _preview->Refresh();
    UpdateDim();
    if (LimitElementsGiven()) UpdateShape();
  }
  // Initialize sets the flag, so the first activation after it skips a refresh that would repeat
  // what was just done. Clearing it here makes later activations refresh everything, as the model
  // may have changed meanwhile.
  _justInitialized = 0;
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_plane, _rsur, _skin, _surf, _line})
    agent->InitializeAcquisition();
  for (ZYLDialogAgent* agent : _events) agent->InitializeAcquisition();
  return 0;
}

// Puts the event agents back to waiting, so that an output already used does not satisfy its
// transition again when the state is entered the next time.
void ZYLPrtModifyPrismCom::Rearm(std::initializer_list<Event> iEvents) {
  for (Event e : iEvents) _events[e]->InitializeAcquisition();
}

ZYLBoolean ZYLPrtModifyPrismCom::ActInNul(void*) { return 1; }
ZYLBoolean ZYLPrtModifyPrismCom::ActInDir(void*) { return 1; }

ZYLBoolean ZYLPrtModifyPrismCom::ActOutNul(void*) {
  Rearm({AxisSel, AxisNoNormal, EndPlane, EndSurf, EndSel, StartPlane, StartSurf, StartSel});
  return 1;
}
ZYLBoolean ZYLPrtModifyPrismCom::ActOutDir(void*) {
  Rearm({AxisRev, AxisNormal, EndPlane, EndSurf, EndSel, StartPlane, StartSurf, StartSel});
  return 1;
}
ZYLBoolean ZYLPrtModifyPrismCom::ActOutEnd(void*) {
  Rearm({AxisSel, AxisNoNormal, EndDim, EndLast, EndNext, EndPlane, EndSurf, StartPlane, StartSurf, StartSel});
  return 1;
}
ZYLBoolean ZYLPrtModifyPrismCom::ActOutStart(void*) {
  Rearm({AxisSel, AxisNoNormal, EndPlane, EndSurf, EndSel, StartDim, StartLast, StartNext, StartPlane, StartSurf});
  return 1;
}

// Sets which picks are awaited from the type of the limit. For types other than plane and surface
// the agents keep the behavior they had.
ZYLBoolean ZYLPrtModifyPrismCom::ActInLimit(int iLimit) {
  ZYLIPrism_var prism(_feature.Get());
  if (!prism) return 1;
  const int type = iLimit == 1 ? prism->GetEndType() : prism->GetStartType();
  if (type == kPlane) {
    _plane->SetBehavior(kAwaitedBehavior);
    for (ZYLFeatureImportAgent* agent : {_rsur, _skin, _surf}) agent->SetBehavior(kOtherBehavior);
  } else if (type == kSurface) {
    for (ZYLFeatureImportAgent* agent : {_rsur, _skin, _surf}) agent->SetBehavior(kAwaitedBehavior);
    _plane->SetBehavior(kOtherBehavior);
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyPrismCom::ActInEnd(void*) { return ActInLimit(1); }
ZYLBoolean ZYLPrtModifyPrismCom::ActInStart(void*) { return ActInLimit(2); }

// --- selections ---------------------------------------------------------------

void ZYLPrtModifyPrismCom::Highlight(ZYLHandler<ZYLPathElement>& ioHighlight, ZYLBaseUnknown* iObject) {
  // Each handle holds one path at most: the former one leaves the highlighted set before the new
  // one is added. If nothing can be added, the handle stays empty.
  Unhighlight(ioHighlight);
  if (ZYLPathElement* path = AddInHSO(iObject)) ioHighlight = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
}

void ZYLPrtModifyPrismCom::Unhighlight(ZYLHandler<ZYLPathElement>& ioHighlight) {
  if (ioHighlight)
    if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(ioHighlight.Get());
  ioHighlight = ZYLHandler<ZYLPathElement>();
}

// The common frame of the pick actions. iInput is 0 for the direction, 1 for the end limit and 2
// for the start limit, so limit 2 uses _limitHighlight[1]. It moves the highlight to the picked
// path, runs the step, shows any error the step raised and rearms the agent. The result is 1 even
// after a refused pick: the command goes on and the feature keeps its former input.
ZYLBoolean ZYLPrtModifyPrismCom::SelectionFrame(ZYLFeatureImportAgent* iAgent, int iInput,
                                                 void (ZYLPrtModifyPrismCom::*iStep)(int)) {
  EmptyISO();
  ZYLHandler<ZYLPathElement>& highlight = iInput == 0 ? _directionHighlight : _limitHighlight[iInput - 1];
  Unhighlight(highlight);
  iAgent->RemoveFromHSO();
  if (ZYLPathElement* picked = iAgent->GetValue()) Highlight(highlight, picked);
  // The agent is the step's for its time only, whatever leaves it.
  struct Selecting {
    ZYLFeatureImportAgent*& _agent;
    ~Selecting() { _agent = nullptr; }
  } selecting{_selecting};
  // StepSkinOrSurf serves two agents and learns from this member which of them was picked.
  _selecting = iAgent;
  try {
    (this->*iStep)(iInput);
  } catch (ZYLErrorException& e) {
    iAgent->InitializeAcquisition();
    DisplayError(e.Take());
  }
  iAgent->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyPrismCom::ActSelDir(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::ActSelDir");
  return SelectionFrame(_line, 0, &ZYLPrtModifyPrismCom::StepDir);
}
ZYLBoolean ZYLPrtModifyPrismCom::ActSelRSur(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::ActSelRSur");
  return SelectionFrame(_rsur, iData ? *static_cast<int*>(iData) : 1, &ZYLPrtModifyPrismCom::StepRSur);
}
ZYLBoolean ZYLPrtModifyPrismCom::ActSelSkin(void* iData) {
  return SelectionFrame(_skin, iData ? *static_cast<int*>(iData) : 1, &ZYLPrtModifyPrismCom::StepSkinOrSurf);
}
ZYLBoolean ZYLPrtModifyPrismCom::ActSelSurf(void* iData) {
  return SelectionFrame(_surf, iData ? *static_cast<int*>(iData) : 1, &ZYLPrtModifyPrismCom::StepSkinOrSurf);
}
ZYLBoolean ZYLPrtModifyPrismCom::ActSelPlane(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::ActSelPlane");
  return SelectionFrame(_plane, iData ? *static_cast<int*>(iData) : 1, &ZYLPrtModifyPrismCom::StepPlane);
}

// The common end of the limit steps. The flags are set before UpdateOkApply, which reads them to
// enable the buttons, and the preview is rebuilt with the new element last.
void ZYLPrtModifyPrismCom::SetLimitElement(int iLimit, const ZYLISpecObject_var& iElement) {
  ZYLIPrism_var prism(_feature.Get());
  if (!prism) return;
  iLimit == 1 ? prism->ModifyEndInit(iElement) : prism->ModifyStartInit(iElement);
  _elementAwaited[iLimit - 1] = 0;
  _elementPicked[iLimit - 1] = 1;
  UpdateOkApply();
  UpdateShape();
}

void ZYLPrtModifyPrismCom::StepDir(int) {
  ZYLPathElement* path = _line->GetValue();
  ZYLLine* line = ZYLPrtLineOf(_line->GetElementValue());
  if (!line) return;
  ZYLISpecObject_var used = FeatureInPath(path);
  // A line with no feature in its path is featurized if it can be. If that fails too, used stays
  // null and the bare vector is given to the prism below.
  if (!used)
    if (ZYLIFeaturize_var featurize{static_cast<ZYLBaseUnknown*>(line)}) used = featurize->Featurize(MfNoFeaturization);
  ZYLMathVector direction = line->GetDirection();
  // The edge's orientation is applied before the test, which must judge the sense the edge really
  // has: with an orientation of -1, a line along (0, 0, 1) is tested as (0, 0, -1).
  if (used && ZYLIMfFedge_var(used.Get())) direction = direction * static_cast<double>(GetFEdgeOrientation(used));
  ZYLIPrtPrism_var extension(_feature.Get());
  ZYLIPrism_var prism(_feature.Get());
  double w = 0.0;
  // Tested before the prism is touched, so a refused direction leaves the old one. The test also
  // fills w, and only its sign is used: with w = -0.5 the direction is accepted and then reversed,
  // with w = 0.5 it stays as picked.
  if (!extension || !prism || !extension->TestDirectionValidity(direction, w)) RaisePrism(0x20003, "PrtPrismInp3");
  // A line that cannot become a feature gives its vector.
  used ? prism->ModifyDirection(used) : prism->ModifyDirection(direction);
  if (w < 0.0) prism->ReverseDirection();
  UpdateShape();
}

void ZYLPrtModifyPrismCom::StepRSur(int iLimit) {
  ZYLIRSur_var face(_rsur->GetElementValue());
  if (!face) return;
  if (ZYLISpecObject_var element = FeaturizeFace(face)) SetLimitElement(iLimit, element);
}

// Turns a picked face into a feature that can serve as a limit. If its carrier has no shape
// access, the face is featurized directly. Otherwise two faces are refused: one made by the edited
// feature, which would make the prism depend on itself, and one in another body. The face is then
// featurized against the input feature of the edited one.
ZYLISpecObject_var ZYLPrtModifyPrismCom::FeaturizeFace(const ZYLIRSur_var& iFace) {
  ZYLISpecObject_var carrier = iFace->GetSelectingFeature();
  ZYLIShapeInOutAccess_var access(carrier.Get());
  ZYLIFeaturize_var featurize(iFace.Get());
  if (!access) return featurize ? featurize->Featurize(MfNoFeaturization) : ZYLISpecObject_var();
  // The face's own feature: the one that created it, else (when the
  // access cannot name its creator) the one it was picked on.
  ZYLISpecObject_var own = iFace->GetFeature();
  if (!own) own = carrier;
  if (own && own->IsEqual(_feature.Get())) RaiseLimit(0x20007, "PrtLimitInp7");
  if (BodyOf(carrier) != BodyOf(_feature)) RaiseLimit(0x20006, "PrtLimitInp6");
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var edited{_feature.Get()}) edited->GetInputFeature(input);
  return featurize ? featurize->Featurize(input, MfNoFeaturization) : ZYLISpecObject_var();
}

void ZYLPrtModifyPrismCom::StepSkinOrSurf(int iLimit) {
  if (!_selecting) return;
  if (ZYLISpecObject_var element = FeatureInPath(_selecting->GetValue())) SetLimitElement(iLimit, element);
}

void ZYLPrtModifyPrismCom::StepPlane(int iLimit) {
  ZYLPathElement* path = _plane->GetValue();
  ZYLISpecObject_var element = PlaneFeatureInPath(path);
  ZYLPlane* plane = nullptr;
  if (element) {
    plane = ZYLPrtPlaneOf(element.Get());
    // A plane feature whose result has a finite face stands for that face.
    if (ZYLISpecObject_var face = ZYLPrtPlaneFeatureFace(element.Get())) element = face;
  } else {
    // The picked element itself, featurized: a face carrying the plane
    // takes the face's way (never a face of the edited feature).
    plane = ZYLPrtPlaneOf(_plane->GetElementValue());
    // From the leaf up, until one element gives a feature. An element that answers neither
    // interface, or whose featurization gives null, passes the search on to its parent.
    for (int pos = path ? path->GetSize() : 0; pos >= 1 && !element; --pos) {
      ZYLBaseUnknown* picked = path->GetElement(pos);
      // Faces are asked for first, because a face can also answer ZYLIFeaturize, and that way
      // would skip FeaturizeFace's checks on the edited feature and the body.
      if (ZYLIRSur_var face{picked})
        element = FeaturizeFace(face);
      else if (ZYLIFeaturize_var featurize{picked})
        element = featurize->Featurize(MfNoFeaturization);
    }
  }
  if (!plane) RaisePrism(0x20002, "PrtPrismInp2");
  const ZYLMathPlane geometry(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
  ZYLIPrtPrism_var extension(_feature.Get());
  // The geometry is tested before the limit is set, so a plane the prism cannot end on changes
  // nothing.
  if (!extension || !extension->TestPlaneValidity(geometry)) RaisePrism(0x20002, "PrtPrismInp2");
  if (element) SetLimitElement(iLimit, element);
}

// --- model callbacks ----------------------------------------------------------

void ZYLPrtModifyPrismCom::UpdateSym(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  UpdateDim();
  if (ZYLIPrtPrismAuto_var journal = Journal(_feature)) journal->LogModifySym();
}

void ZYLPrtModifyPrismCom::UpdateSide(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (ZYLIPrtPrismAuto_var journal = Journal(_feature)) journal->LogModifyInnerSide();
}

void ZYLPrtModifyPrismCom::UpdateDirection(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  UpdateDim();
  ZYLIPrtPrism_var extension(_feature.Get());
  const bool normal = extension && extension->IsDirNormal();
  // Back to the normal direction, the picked line no longer counts and loses its highlight.
  if (_directionHighlight && normal) Unhighlight(_directionHighlight);
  ZYLIPrtPrismAuto_var journal = Journal(_feature);
  if (!journal) return;
  if (iNotification && iNotification->IsAKindOf(ZYLPrtModifyRevNotification::ClassName()))
    journal->LogModifyDirectionOrientation();
  else if (normal)
    journal->LogModifyDirectionType();
  else
    journal->LogModifyDirectionReference();
}

// Follows a change of limit type, wherever it came from. Going from type 0 to 3 deactivates the
// length parameter, marks an element as awaited and removes the old highlight; going back to 0
// activates the length and awaits nothing. Types outside 0 to 5 leave these three as they are.
void ZYLPrtModifyPrismCom::UpdateLimitType(int iLimit) {
  ZYLIPrism_var prism(_feature.Get());
  if (!prism) return;
  const bool first = iLimit == 1;
  ZYLIPrtLimit_var limit((first ? prism->GetEndLimit() : prism->GetStartLimit()).Get());
  const int type = first ? prism->GetEndType() : prism->GetStartType();
  if (type >= 0 && type <= 5) {
    // Only a length limit is driven by its length parameter.
    if (ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var())
      length->SetActivity(type == kLength ? ZYLCke::True : ZYLCke::False);
    _elementAwaited[iLimit - 1] = type == kPlane || type == kSurface ? 1 : 0;
    Unhighlight(_limitHighlight[iLimit - 1]);
  }
  UpdateOkApply();
  UpdateDim();
  if (ZYLIPrtPrismAuto_var journal = Journal(_feature)) first ? journal->LogModifyEndType() : journal->LogModifyStartType();
  // The offset parameter may not have existed when ManageModelCB subscribed, so it is looked for
  // again once the limit is no longer a length.
  if (ZYLPrtUIGetSwitches()._offsetFromSurface && type != kLength && limit && !_offsetFromSurfaceFollowed[iLimit - 1]) {
    ZYLICkeParm_var fromSurface = limit->GetOffsetFromSurfaceParm();
    if (ZYLIParmEvents_var events{fromSurface.Get()}) {
      _subscriptions.Add(*this, fromSurface.Get(), events->GetChangeValueEventName(),
                         ZYLMethod(&ZYLPrtModifyPrismCom::UpdateOffsetFromSurface));
      _offsetFromSurfaceFollowed[iLimit - 1] = 1;
    }
  }
}

void ZYLPrtModifyPrismCom::UpdateEndType(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateLimitType(1); }
void ZYLPrtModifyPrismCom::UpdateStartType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  UpdateLimitType(2);
}

void ZYLPrtModifyPrismCom::UpdateEndOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateShape(); }

void ZYLPrtModifyPrismCom::UpdateStartOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // In symmetric mode the second length follows the first, which rebuilt it.
  ZYLIPrism_var prism(_feature.Get());
  if (prism && prism->GetSym() == 0) UpdateShape();
}

void ZYLPrtModifyPrismCom::UpdateEndInit(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLIPrism_var prism(_feature.Get());
  // Removing an element, as CheckLimitInit does, also counts as a change. Asking for the element
  // first keeps such a removal out of the journal.
  if (prism && prism->GetEndInit())
    if (ZYLIPrtPrismAuto_var journal = Journal(_feature)) journal->LogModifyEndInit();
}

void ZYLPrtModifyPrismCom::UpdateStartInit(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLIPrism_var prism(_feature.Get());
  if (prism && prism->GetStartInit())
    if (ZYLIPrtPrismAuto_var journal = Journal(_feature)) journal->LogModifyStartInit();
}

void ZYLPrtModifyPrismCom::UpdateOffsetFromSurface(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  UpdateShape();
}

// --- supporting operations ----------------------------------------------------

bool ZYLPrtModifyPrismCom::LimitElementsGiven() const {
  // A limit holds things back only while its element is awaited and none was picked: awaited 1 and
  // picked 0 gives false, and SetLimitElement turns that into 0 and 1, which gives true. Both
  // limits must pass before the shape is built or OK is enabled.
  for (int i = 0; i < 2; ++i)
    if (_elementAwaited[i] && !_elementPicked[i]) return false;
  return true;
}

void ZYLPrtModifyPrismCom::UpdateOkApply() {
  const int state = LimitElementsGiven() ? ZYLDlgSensitive : ZYLDlgInsensitive;
  _panel->SetOKSensitivity(state);
  _panel->SetApplySensitivity(state);
}

// Brings the sketch up to date before the preview is built on it. A failure is shown, not passed
// on, so the command still opens and the user can cancel or change inputs.
void ZYLPrtModifyPrismCom::UpdateProfile() {
  ZYLIPrism_var prism(_feature.Get());
  ZYLISpecObject_var profile = prism ? prism->GetProfile() : ZYLISpecObject_var();
  if (!profile) return;
  try {
    profile->Update();
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
  }
}

void ZYLPrtModifyPrismCom::UpdateShape() {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::UpdateShape");
  if (!_feature) return;
  // Marked before _updateAllowed is tested, so that with previews held back the feature still
  // knows that its shape is out of date and has to be built.
  if (ZYLIPrtManageFeatBuild_var build{_feature.Get()}) build->ShapeIsNotUpToDate();
  if (!_updateAllowed) return;
  ZYLIPrtPrism_var extension(_feature.Get());
  if (!extension) return;
  try {
    ZYLBody* body = extension->UpdateShape();
    Unhighlight(_shapeHighlight);
    if (body) Highlight(_shapeHighlight, body);
  } catch (ZYLErrorException& e) {
    // After a failed build the last good shape no longer matches the inputs, so it is not left
    // highlighted.
    Unhighlight(_shapeHighlight);
    DisplayError(e.Take());
  }
}

void ZYLPrtModifyPrismCom::UpdateDim() {
  ZYLIPrtPrism_var extension(_feature.Get());
  if (!extension) return;
  try {
    extension->UpdateDim();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::UpdateDim KO");
    // Take hands over the error, which must then be released here. A dimension that cannot be
    // shown is only traced, since it does not stop the editing.
    e.Take()->Release();
  }
}

// --- panel buttons ------------------------------------------------------------

ZYLBoolean ZYLPrtModifyPrismCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::OkAction");
  // Only a confirmed feature's limit is remembered: a refused OK keeps the
  // command and the defaults as they were.
  const ZYLIPrtPrism_var extension(_feature.Get());
  // The extension was fetched beforehand and holds its own reference, so the two stores below do
  // not depend on _feature, which Cancel sets to null.
  if (!ZYLPrtModifyCmd::OkAction(iData)) return 0;
  if (extension) {
    extension->StoreEndOffsetDefaultValue();
    extension->StoreEndTypeDefaultValue();
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyPrismCom::ApplyAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::ApplyAction");
  ZYLPrtModifyCmd::ApplyAction(iData);
  // The preview's highlight is replaced by the body that the feature has after the base class has
  // applied it.
  if (ZYLIPrtManageFeatBuild_var build{_feature.Get()})
    if (ZYLBody_var body = build->GetBody()) Highlight(_shapeHighlight, body.Get());
  // Applying can change which elements still have geometry, so the limits and the direction are
  // checked, and highlighted, once more.
  CheckEndInit();
  CheckStartInit();
  CheckDirection();
  return 1;
}

int ZYLPrtModifyPrismCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyPrismCom::Cancel");
  // A repeated call ends here, since the first one leaves _feature null.
  if (!_feature) return 1;
  if (GetEndType() == ZYLStateEndCancel)
    if (ZYLIPrtManageFeatBuild_var build{_feature.Get()}) build->ShapeIsNotUpToDate();
  EmptyISO();
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_side, _axis, _endHandle, _startHandle, _preview})
    agent->SetVisibility(0);
  Unhighlight(_shapeHighlight);
  Unhighlight(_limitHighlight[0]);
  Unhighlight(_limitHighlight[1]);
  Unhighlight(_directionHighlight);
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // Last, because the steps above and the base class's Cancel still work on the feature. It also
  // ends the subscriptions and takes the prism away from the panel and the agents.
  SetFeature(ZYLISpecObject_var());
  return 0;
}

/*
 * Runs the panel state around two shared values, the feature's end and start angle parameters.
 * SetRevol gives the feature to the panel and the agents, and must come before BuildGraph, which
 * adds the agents to the state and calls Initialize. From then on a change of either angle comes
 * back as an event and ends in UpdateShape, which rebuilds the shaded body and replaces the
 * highlighted path. Cancel also runs after OK, hides the agents, and lets go of the feature last.
 */
#include "ZYLPrtModifyRevolCom.h"

#include "ZYLError.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyRevolCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLPrtModifyRevolCom::ZYLPrtModifyRevolCom(int iMode, int iType, ZYLISpecObject_var iFeature)
    : ZYLPrtModifyCmd("ModifyRevol", iMode),
      _type(iType),
      _panel(new ZYLPrtRevolPanel("RevolPanel", iType)),
      _axis(new ZYLPrtRevolAxis),
      _endHandle(new ZYLPrtRevolHandle(1, "EndLimitAgent")),
      _startHandle(new ZYLPrtRevolHandle(2, "StartLimitAgent")),
      _preview(new ZYLPrtRevolPreview) {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::ZYLPrtModifyRevolCom");
  _panel->SetFatherCommand(this);
  SetRepeatMode(0);
  // Without a feature the panel and agents stay unset, and BuildGraph takes its branch that goes
  // straight to the cancel state.
  if (iFeature) SetRevol(iFeature);
}

ZYLPrtModifyRevolCom::~ZYLPrtModifyRevolCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::~ZYLPrtModifyRevolCom");
  // Does nothing after a normal end, because Cancel has already emptied _feature and dropped the
  // subscriptions through SetRevol.
  ManageModelCB(0);
  // The panel is destroyed later than this command, so its link back is cut first; otherwise it
  // would point to a deleted object.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_axis, _endHandle, _startHandle, _preview})
    agent->Release();
  _axis = nullptr;
  _endHandle = _startHandle = nullptr;
  _preview = nullptr;
  RemovePreview();
}

const char* ZYLPrtModifyRevolCom::GetResourceFilename(int iLevel) const {
  // Levels 0 and 1 are named here and higher ones are counted from the panel state command, so
  // level 3 asks that class for its level 1.
  if (iLevel <= 0) return "ZYLPrtModifyRevolCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

void ZYLPrtModifyRevolCom::SetRevol(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::SetRevol");
  // Must run while _feature still holds the old feature, since ManageModelCB returns at once when
  // it is empty.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
  ZYLIRevol_var revol(_feature.Get());
  _panel->SetRevol(_feature);
  _axis->SetRevol(revol);
  _endHandle->SetRevol(revol);
  _startHandle->SetRevol(revol);
  _preview->SetRevol(revol);
}

void ZYLPrtModifyRevolCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::BuildGraph");
  if (!_feature) {
    AddTransition(GetInitialState("NulState"), GetCancelState());
    return;
  }
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_axis, _startHandle, _endHandle, _preview})
    nul->AddDialogAgent(agent);
  Initialize();
}

// The profile is brought up to date first because the agents take their positions from its centre
// and axis. The subscriptions come last, after the first shape has been built.
void ZYLPrtModifyRevolCom::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::Initialize");
  UpdateProfile();
  _panel->Initialize();
  for (ZYLPrtObjectAgent* agent : std::initializer_list<ZYLPrtObjectAgent*>{_axis, _startHandle, _endHandle, _preview})
    agent->Initialize();
  UpdateDim();
  UpdateShape();
  ManageModelCB(1);
  // Lets the first Activate skip its refresh, which would only repeat the work done here.
  _justInitialized = 1;
}

int ZYLPrtModifyRevolCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::Activate");
  if (!_feature) return 1;
  // On a later activation the profile or the feature may have changed meanwhile, so everything
  // shown is computed again.
  if (!_justInitialized) {
    UpdateProfile();
    _axis->Refresh();
    _startHandle->Refresh();
    _endHandle->Refresh();
    _preview->Refresh();
    UpdateDim();
    UpdateShape();
  }
  _justInitialized = 0;
  return 0;
}

int ZYLPrtModifyRevolCom::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtModifyRevolCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::Cancel");
  // A second call after the feature was let go changes nothing and returns 1.
  if (!_feature) return 1;
  // The engine calls Cancel at every end: an OK end keeps the shape built.
  if (GetEndType() == ZYLStateEndCancel)
    if (ZYLIPrtManageFeatBuild_var build{_feature.Get()}) build->ShapeIsNotUpToDate();
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_axis, _endHandle, _startHandle, _preview})
    agent->SetVisibility(0);
  RemovePreview();
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // Left to the end because the steps above and the base Cancel can still ask for the feature,
  // which GiveMyFeature returns.
  SetRevol(ZYLISpecObject_var());
  return 0;
}

ZYLBoolean ZYLPrtModifyRevolCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::OkAction");
  ZYLIRevol_var revol(_feature.Get());
  ZYLIShape_var shape(_feature.Get());
  // The defaults are written only when the feature answers both interfaces; the base OkAction runs
  // in either case and gives the result.
  if (revol && shape) {
    shape->SetDefaultValue(strEndAngle, revol->GetEndAngle());
    shape->SetDefaultValue(strStartAngle, revol->GetStartAngle());
  }
  return ZYLPrtModifyCmd::OkAction(iData);
}

int ZYLPrtModifyRevolCom::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  // A filled list means the events are already followed, so a repeated call does not make each
  // change rebuild the shape twice.
  if (!_subscriptions.IsEmpty()) return 1;
  ZYLIRevol_var revol(_feature.Get());
  if (!revol) return 1;
  auto follow = [this](const ZYLICkeParm_var& iParm, auto iMethod) {
    if (ZYLIParmEvents_var events{iParm.Get()})
      _subscriptions.Add(*this, iParm.Get(), events->GetChangeValueEventName(), ZYLMethod(iMethod));
  };
  follow(revol->GetEndAngleParm(), &ZYLPrtModifyRevolCom::UpdateEndAngle);
  follow(revol->GetStartAngleParm(), &ZYLPrtModifyRevolCom::UpdateStartAngle);
  return 1;
}

void ZYLPrtModifyRevolCom::UpdateEndAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback) { UpdateShape(); }
void ZYLPrtModifyRevolCom::UpdateStartAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  UpdateShape();
}

void ZYLPrtModifyRevolCom::UpdateProfile() {
  ZYLIRevol_var revol(_feature.Get());
  ZYLISpecObject_var profile = revol ? revol->GetProfile() : ZYLISpecObject_var();
  if (!profile) return;
  // A failed profile update is shown to the user but does not stop the activation; the agents and
  // the preview are still computed.
  try {
    if (!profile->IsUpToDate()) profile->Update();
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
  }
}

void ZYLPrtModifyRevolCom::RemovePreview() {
  if (_previewPath)
    if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(_previewPath.Get());
  // The handler is emptied even when there is no highlighted set, so the path is not held past
  // this call.
  _previewPath = ZYLHandler<ZYLPathElement>();
}

void ZYLPrtModifyRevolCom::UpdateShape() {
  ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::UpdateShape");
  if (!_feature) return;
  // Comes before the _updateAllowed test, so the shape is marked as out of date during a drag too,
  // although it is not rebuilt until the drag ends.
  if (ZYLIPrtManageFeatBuild_var build{_feature.Get()}) build->ShapeIsNotUpToDate();
  if (!_updateAllowed) return;
  ZYLIPrtRevol_var extension(_feature.Get());
  if (!extension) return;
  try {
    // Counts attempts, including those that throw.
    ++_shapeBuilds;
    ZYLBody* body = extension->UpdateShape();
    // The old body stays highlighted until the new one is built. If the build throws, the catch
    // block removes it, so no body of earlier angles stays on screen.
    RemovePreview();
    if (body)
      if (ZYLPathElement* path = AddInHSO(body)) _previewPath = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
    RemovePreview();
  }
}

void ZYLPrtModifyRevolCom::UpdateDim() {
  ZYLIPrtRevol_var extension(_feature.Get());
  if (!extension) return;
  try {
    extension->UpdateDim();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceEntry("ZYLPrtModifyRevolCom::UpdateDim KO");
    // A failure here is only traced and the error released, without the message that UpdateShape
    // would show.
    e.Take()->Release();
  }
}

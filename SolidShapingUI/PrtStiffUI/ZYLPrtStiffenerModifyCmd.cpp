/*
 * Runs the dialog that modifies a stiffener. Panel and arrow events reach the idle agent, and the
 * transitions made in BuildGraph turn them into actions that write the stiffener, journal the call
 * and finish in Redraw. The command, its panel and its two arrow agents hold the same stiffener,
 * so a new one has to go through SetFeature to keep them in step. Activation also draws the
 * preview, while OK, Apply, deactivation and Cancel clear it through the same Redraw.
 */
#include "ZYLPrtStiffenerModifyCmd.h"

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtStiffenerModifyCmd, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kIdleBehavior = 0x20;
constexpr int kIdleMode = 3;
// The order matters, because BuildGraph picks the events by index: 0 reverses the depth, 1
// reverses the thickness, 2 and 3 switch symmetry on and off, 4 only redraws. A new name inserted
// in the middle would shift the actions.
const char* const kEvents[] = {"ZYLPrtAxisSelNotification", "ZYLPrtThickLengthNotification", "ZYLPrtSymNotification",
                               "ZYLPrtNoSymNotification", "ZYLPrtPreviewNotification"};
// Action data travels as the address of one of these, so they must outlive the graph, and they are
// not const because the parameter is a plain void*.
int kOn = 1;
int kOff = 0;
}  // namespace

ZYLPrtStiffenerModifyCmd::ZYLPrtStiffenerModifyCmd(ZYLIStiffener_var iStiffener, int iMode)
    : ZYLPrtModifyCmd("ZYLPrtStiffenerModifyCmd", iMode),
      _stiffener(iStiffener),
      _idle(new ZYLDialogAgent("_IdleAgent", kIdleBehavior, kIdleMode)),
      _panel(new ZYLPrtStiffenerPanel(iStiffener)),
      _thickness(new ZYLPrtStiffenerThicknessAgent(iStiffener)),
      _depth(new ZYLPrtStiffenerDepthAgent(iStiffener)) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::ZYLPrtStiffenerModifyCmd");
  // OK ends the command (the platform's commands repeat by default).
  SetRepeatMode(0);
  _idle->SetRepeatMode(1);
  for (const char* event : kEvents) _idle->AcceptOnNotify(nullptr, event);
  _panel->SetFatherCommand(this);
}

ZYLPrtStiffenerModifyCmd::~ZYLPrtStiffenerModifyCmd() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::~ZYLPrtStiffenerModifyCmd");
  // Undoes the constructor's subscriptions over the same table while the agent still exists.
  for (const char* event : kEvents) _idle->IgnoreOnNotify(nullptr, event);
  _idle->Release();
  _idle = nullptr;
  // The panel is destroyed later and can outlive this command, so its link to the command is cut
  // first.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  _thickness->Release();
  _thickness = nullptr;
  _depth->Release();
  _depth = nullptr;
}

// Levels 0 and 1 are named here and the rest are counted from ZYLPrtPanelStateCmd: level 2 asks
// for 0 above it, level 3 for 1.
const char* ZYLPrtStiffenerModifyCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtStiffenerModifyCmd";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// When the command was constructed without a stiffener, this has to run before BuildGraph, which
// otherwise builds only the transition to the cancel state. The panel also replaces its thickness
// editor and shows itself here.
void ZYLPrtStiffenerModifyCmd::SetFeature(ZYLIStiffener_var iStiffener) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::SetFeature");
  _stiffener = iStiffener;
  _panel->SetFeature(iStiffener);
  _thickness->SetFeature(iStiffener);
  _depth->SetFeature(iStiffener);
}

void ZYLPrtStiffenerModifyCmd::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::BuildGraph");
  if (!_stiffener) {
    AddTransition(GetInitialState("IdleState"), GetCancelState());
    return;
  }
  ZYLDialogState* idle = GetInitialPanelState("IdleState");
  idle->AddDialogAgent(_thickness);
  idle->AddDialogAgent(_depth);
  idle->AddDialogAgent(_idle);
  // These transitions lead from the idle state back to itself, so the dialog stays open and can
  // take any number of changes in a row.
  AddTransition(idle, idle, IsLastModifiedAgentCondition(_idle, kEvents[0]),
                Action(&ZYLPrtStiffenerModifyCmd::ReverseDepth));
  AddTransition(idle, idle, IsLastModifiedAgentCondition(_idle, kEvents[1]),
                Action(&ZYLPrtStiffenerModifyCmd::ReverseThickness));
  AddTransition(idle, idle, IsLastModifiedAgentCondition(_idle, kEvents[2]),
                Action(&ZYLPrtStiffenerModifyCmd::SymmetrizeThickness, &kOn));
  AddTransition(idle, idle, IsLastModifiedAgentCondition(_idle, kEvents[3]),
                Action(&ZYLPrtStiffenerModifyCmd::SymmetrizeThickness, &kOff));
  AddTransition(idle, idle, IsLastModifiedAgentCondition(_idle, kEvents[4]),
                Action(&ZYLPrtStiffenerModifyCmd::Redraw, &kOn));
}

// Does nothing without an active log. A null iArgument stands for a method without arguments; only
// the symmetry action passes a value.
void ZYLPrtStiffenerModifyCmd::Journal(const char* iMethod, const int* iArgument) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMOStiffenerName);
  record->SetCalledObject(ZYLMOJournalObject(_stiffener.Get(), ZYLMOStiffenerName).Get());
  if (iArgument) record->SetIntegerArgument(*iArgument, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::ReverseDepth(void*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::ReverseDepth");
  if (_stiffener)
    ZYLPrtRunGuarded([&] {
      // The side is flipped by its sign: 1 becomes -1, and a second event brings back 1.
      // Journaling follows the write in the same block, so a write that throws leaves no record.
      _stiffener->SetInnerSide(-_stiffener->GetInnerSide());
      Journal("ReverseDepth", nullptr);
    });
  _idle->InitializeAcquisition();
  return Redraw(&kOn);
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::ReverseThickness(void*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::ReverseThickness");
  if (_stiffener)
    ZYLPrtRunGuarded([&] {
      _stiffener->SetReversedThicknessDirection(_stiffener->IsReversedThicknessDirection() ? 0 : 1);
      Journal("ReverseThickness", nullptr);
    });
  _idle->InitializeAcquisition();
  return Redraw(&kOn);
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::SymmetrizeThickness(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::SymmetrizeThickness");
  // Null data counts as off. The value is copied to a local, whose address stays valid for the
  // Journal call below.
  const int on = iData ? *static_cast<int*>(iData) : 0;
  if (_stiffener)
    ZYLPrtRunGuarded([&] {
      _stiffener->SetSymmetry(on);
      Journal("put_IsSymmetric", &on);
    });
  _idle->InitializeAcquisition();
  return Redraw(&kOn);
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::Redraw(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::Redraw");
  const int draw = iData ? *static_cast<int*>(iData) : 0;
  // Repeated here because the preview event and the direct calls come to Redraw without passing
  // through one of the writing actions.
  if (_idle) _idle->InitializeAcquisition();
  try {
    // Emptying comes first in both cases, so previews don't pile up and a call with kOff is simply
    // a clearing.
    EmptySO();
    if (draw && _stiffener) {
      ZYLISpecObject_var profile = _stiffener->GetProfile();
      if (profile && !profile->IsUpToDate()) {
        // An outdated profile is updated before the preview is built from it. If that fails, the
        // error is dropped and the preview is still tried.
        try {
          profile->Update();
        } catch (ZYLErrorException& e) {
          e.Take()->Release();
        }
      }
      // The preview shape must be built before the body is fetched for display. The path returned
      // by AddInHSO isn't kept, so its reference is released at once.
      if (ZYLIPrtPreview_var preview{_stiffener.Get()}) preview->BuildPreviewShape();
      if (ZYLIPrtManageFeatBuild_var build{_stiffener.Get()})
        if (ZYLBody_var body = build->GetBody())
          if (ZYLPathElement* path = AddInHSO(body.Get())) path->Release();
      ZYLPrtRefreshDimensions(ZYLISpecObject_var(_stiffener.Get()));
    }
  } catch (ZYLErrorException& e) {
    // A failed preview is reported to the user but doesn't stop the dialog: the result is 1 either
    // way.
    DisplayError(e.Take());
  }
  return 1;
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::OkAction");
  Redraw(&kOff);
  return ZYLPrtModifyCmd::OkAction(iData);
}

ZYLBoolean ZYLPrtStiffenerModifyCmd::ApplyAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::ApplyAction");
  Redraw(&kOff);
  return ZYLPrtModifyCmd::ApplyAction(iData);
}

// Answers 0 once the panel, arrows and preview are up, and 1 without a stiffener or after an
// error.
int ZYLPrtStiffenerModifyCmd::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::Activate");
  if (!_stiffener) return 1;
  try {
    _panel->SetVisibility(ZYLDlgShow);
    _thickness->Initialize();
    _depth->Initialize();
    Redraw(&kOn);
    return 0;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return 1;
  }
}

int ZYLPrtStiffenerModifyCmd::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::Desactivate");
  try {
    _panel->SetVisibility(ZYLDlgHide);
    _thickness->SetVisibility(0);
    _depth->SetVisibility(0);
    Redraw(&kOff);
    return 0;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return 1;
  }
}

int ZYLPrtStiffenerModifyCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerModifyCmd::Cancel");
  if (!_stiffener) return 1;
  try {
    _panel->SetVisibility(ZYLDlgHide);
    _thickness->SetVisibility(0);
    _depth->SetVisibility(0);
    Redraw(&kOff);
    // The engine calls Cancel at every end: an OK end keeps the shape built.
    if (GetEndType() == ZYLStateEndCancel)
      if (ZYLIPrtManageFeatBuild_var build{_stiffener.Get()}) build->ShapeIsNotUpToDate();
    // The base class ends the command last, after the widgets are hidden, the preview is cleared
    // and, on a cancelled end, the shape is marked out of date.
    return ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return 1;
  }
}

/*
 * Edits an existing scaling through its panel, in one state that loops on itself so that the
 * reference can be picked again and again. SetScaling comes first: it gives the panel its scaling
 * and subscribes to the ratio's change event. Activate then builds or refreshes the panel. From
 * there a pick goes through ActSelSupport to the model, the panel and the macro, while a ratio
 * edit is written by the panel's editor and reaches this command as an event, which RecordFactor
 * journals.
 */
#include "ZYLPrtModifyScalingCommand.h"

#include <cstdint>
#include <string>

#include "ZYLCkeParamFrame.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIShape.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtTransfoPicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyScalingCommand, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kReferenceBehavior = 0x00800850;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00004000;
}  // namespace

// Each command passes its own behaviour word and gets a new agent, which it must release itself;
// the type list is common, so both accept the same elements.
ZYLFeatureImportAgent* ZYLPrtScalingReferenceAgent(ZYLDlgEngBehavior iBehavior) {
  auto* agent = new ZYLFeatureImportAgent("_RefSupportAcq", nullptr, 0, MfNoFeaturization, nullptr, 0);
  agent->SetElementType("ZYLPlane");
  agent->AddElementType("ZYLPoint");
  agent->AddElementType("ZYLIMfBiDimResult");
  agent->AddElementType("ZYLIRSur");
  agent->AddElementType("ZYLIBRepAccess");
  agent->AddElementType("ZYLIMfGeom");
  agent->AddElementType("ZYLIMfBRep");
  agent->SetBehavior(iBehavior);
  return agent;
}

ZYLPrtModifyScalingCommand::ZYLPrtModifyScalingCommand(int iMode)
    : ZYLPrtModifyCmd("ModifyScaling", iMode),
      _panel(new ZYLPrtCreateScalingPanel("ScalingPanel")),
      _field(new ZYLDialogAgent),
      _reference(ZYLPrtScalingReferenceAgent(kReferenceBehavior)) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCommand::ZYLPrtModifyScalingCom");
  _panel->SetFatherCommand(this);
  _field->AcceptOnNotify(nullptr, ZYLPrtSelectElementNotification::ClassName());
  _field->SetRepeatMode(1);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCommand::ZYLPrtModifyScalingCom - OK");
}

// The panel is detached from this command before its destruction is requested, as a delayed
// destruction can come after this object is gone. The ratio subscription is removed for a like
// reason: its callback points at this command.
ZYLPrtModifyScalingCommand::~ZYLPrtModifyScalingCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCommand::~ZYLPrtModifyScalingCom");
  _reference->RequestDelayedDestruction();
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _field->RequestDelayedDestruction();
  _factorCallback.RemoveAll(*this);
  _scaling = ZYLISpecObject_var();
}

const char* ZYLPrtModifyScalingCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyScalingCommand";
  return ZYLPrtModifyCmd::GetResourceFilename(iLevel - 1);
}

void ZYLPrtModifyScalingCommand::SetScaling(ZYLISpecObject_var iScaling) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCommand::SetScaling");
  ZYLPrtUITraceEntry(("ihScaling=" + std::to_string(reinterpret_cast<std::uintptr_t>(iScaling.Get()))).c_str());
  ZYLPrtUITraceEntry(("hScaling=" + std::to_string(reinterpret_cast<std::uintptr_t>(_scaling.Get()))).c_str());
  // The old subscription goes before _scaling changes, so at most one ratio is listened to. A null
  // scaling yields a null parameter and no new subscription.
  _factorCallback.RemoveAll(*this);
  _scaling = iScaling;
  _panel->SetScaling(ZYLIScaling_var(_scaling.Get()));
  const ZYLICkeParm_var factor = ZYLPrtScalingFactorParm(_scaling);
  if (ZYLIParmEvents_var events{factor.Get()})
    _factorCallback.Add(*this, factor.Get(), events->GetChangeValueEventName(),
                        ZYLMethod(&ZYLPrtModifyScalingCommand::RecordFactor));
}

// The ratio as typed: a macro replays it on the ratio the script reaches
// through the scaling (its "get_Factor").
void ZYLPrtModifyScalingCommand::RecordFactor(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::RecordFactor");
  ZYLCkeParamFrame::SaveInMacro(ZYLPrtScalingFactorParm(_scaling), ZYLMORealParamName);
}

void ZYLPrtModifyScalingCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::BuildGraph");
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  nul->AddDialogAgent(_reference);
  nul->AddDialogAgent(_field);
  AddTransition(nul, nul, IsOutputSetCondition(_reference), Action(&ZYLPrtModifyScalingCommand::ActSelSupport));
  AddTransition(nul, nul, IsOutputSetCondition(_field), Action(&ZYLPrtModifyScalingCommand::ActSelFactor));
}

ZYLBoolean ZYLPrtModifyScalingCommand::ActSelSupport(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::ActSelSupport");
  try {
    EmptySO();
    // The highlight moves to the pick before the pick is checked; the path AddInHSO returns, when
    // not null, is released here.
    if (ZYLPathElement* picked = AddInHSO(_reference->GetValue())) picked->Release();
    ZYLISpecObject_var reference = ZYLPrtTransfoReference(_reference);
    ZYLIScaling_var scaling(_scaling.Get());
    // The model is changed before the panel and the macro, so if ModifyScalingSupport throws,
    // neither shows a reference the scaling did not take.
    if (reference && ZYLPrtTransfoUsable(reference) && scaling) {
      scaling->ModifyScalingSupport(reference);
      _panel->SetObjectList(reference);
      ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (record) {
        record->SetMethod("put_ReferenceScalingSupport", 0);
        record->SetInterfaceName(ZYLMOScalingName);
        record->SetCalledObject(ZYLMOJournalObject(_scaling.Get(), ZYLMOScalingName).Get());
        ZYLPrtTransfoAddReference(*record, reference, 1);
        ZYLIExecLogEnv::InsertLogItem(record);
      }
      _panel->SetOKSensitivity(ZYLDlgSensitive);
    } else {
      // Refused: the scaling keeps its reference, shown again.
      EmptySO();
      if (ZYLISpecObject_var current = scaling ? scaling->GetSupport() : ZYLISpecObject_var())
        if (ZYLPathElement* path = AddInHSO(current.Get())) path->Release();
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyScalingCom::ActSelSupport");
    DisplayError(e.Take());
  }
  // Reached after an error as well: both agents are made ready again, since the state loops on
  // itself and needs them for the next pick.
  _reference->InitializeAcquisition();
  _field->InitializeAcquisition();
  return 1;
}

// Changes nothing in the scaling: it only readies the field agent, so that its next notification
// can fire the transition again.
ZYLBoolean ZYLPrtModifyScalingCommand::ActSelFactor(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::ActSelFactor");
  _field->InitializeAcquisition();
  return 1;
}

// The default is stored before the base action runs: with a ratio of 2.5, 2.5 is stored. The
// creation command does not read it, as it starts at 1.0.
ZYLBoolean ZYLPrtModifyScalingCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::OkAction");
  ZYLIScaling_var scaling(_scaling.Get());
  if (ZYLIShape_var shape{_scaling.Get()}) {
    if (scaling) {
      const ZYLUnicodeString name((std::string(strScaling.ConvertToChar()) + "_" + strFactor.ConvertToChar()).c_str());
      shape->SetDefaultValue(name, scaling->GetScalingFactor());
    }
  }
  return ZYLPrtModifyCmd::OkAction(iData);
}

int ZYLPrtModifyScalingCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::Activate");
  try {
    _panel->Initialize();
    _field->InitializeAcquisition();
    _panel->SetVisibility(ZYLDlgShow);
  } catch (ZYLErrorException& e) {
    // The error is taken and released without being shown, and Activate still returns 0.
    ZYLPrtUITraceError("ZYLPrtModifyScalingCom::Activate");
    e.Take()->Release();
  }
  return 0;
}

int ZYLPrtModifyScalingCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::Desactivate");
  _panel->SetVisibility(ZYLDlgShow);
  return 0;
}

// The panel is hidden before the base class handles the cancel; the base's return value is dropped
// and 0 returned.
int ZYLPrtModifyScalingCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyScalingCom::Cancel");
  _panel->SetVisibility(ZYLDlgHide);
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}

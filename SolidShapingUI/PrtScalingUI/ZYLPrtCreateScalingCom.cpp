/*
 * Runs the dialogue that turns a picked plane or point into a new scaling and hands it to the
 * modify command. BuildGraph lays out three states: picking, an unnamed decision state, and
 * modification. ActCreateScaling runs on the way to the decision state and leaves its result in
 * _scaling, which CondCreated and CondRefused then read to go on or return to the pick.
 */
#include "ZYLPrtCreateScalingCom.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTransfoPicks.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClass(ZYLPrtCreateScalingCom, ZYLMMUIStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateScalingCom() { return new (std::nothrow) ZYLPrtCreateScalingCom; }
ZYLRegisterCreator(ZYLPrtCreateScalingCom);

namespace {
constexpr ZYLDlgEngBehavior kReferenceBehavior = 0x00800844;
constexpr int kCreation = 1;
// A new scaling starts at this ratio, whatever default an OK stored.
constexpr double kNewRatio = 1.0;
}  // namespace

// The modify command is created here in creation mode but has no scaling until ActCreateScaling
// gives it one; the modification state is entered only after that.
ZYLPrtCreateScalingCom::ZYLPrtCreateScalingCom()
    : ZYLMMUIStateCommand("ZYLPrtCreateScalingCom", 0, ZYLCommandModeExclusive),
      _reference(ZYLPrtScalingReferenceAgent(kReferenceBehavior)),
      _modify(new ZYLPrtModifyScalingCommand(kCreation)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::ZYLPrtCreateScalingCom");
  AddCSOClient(_reference);
  SetRepeatMode(0);
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::ZYLPrtCreateScalingCom - OK");
}

ZYLPrtCreateScalingCom::~ZYLPrtCreateScalingCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::~ZYLPrtCreateScalingCom");
  _reference->RequestDelayedDestruction();
  _reference = nullptr;
  _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _scaling = ZYLISpecObject_var();
}

int ZYLPrtCreateScalingCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::Activate");
  return 0;
}

int ZYLPrtCreateScalingCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::Desactivate");
  return 0;
}

int ZYLPrtCreateScalingCom::Cancel(ZYLCommand*, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::Cancel");
  auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification);
  // Only an interruption asks for the undo at the end; another cancel type, or a notification of
  // another class (the cast gives null), just returns 0.
  if (cancel && cancel->GetType() == ZYLStateCancelInterruption) {
    ZYLPrtUITraceEntry("Interrupt");
    ExecuteUndoAtEnd();
  }
  return 0;
}

const char* ZYLPrtCreateScalingCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateScalingCom";
  return ZYLPrtResourceNameAbove(ZYLMMUIStateCommand::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateScalingCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::BuildGraph");
  AddCSOClient(_reference);
  ZYLDialogState* select = GetInitialState("SelSupportState");
  select->AddDialogAgent(_reference);
  ZYLDialogState* modification = AddDialogState("ModFactorState");
  modification->AddDialogAgent(_modify);
  ZYLDialogState* decision = AddDialogState("");
  AddTransition(select, decision, IsOutputSetCondition(_reference), Action(&ZYLPrtCreateScalingCom::ActCreateScaling));
  AddTransition(decision, modification, Condition(&ZYLPrtCreateScalingCom::CondCreated));
  AddTransition(decision, select, Condition(&ZYLPrtCreateScalingCom::CondRefused));
  AddTransition(modification, GetCancelState(), Condition(&ZYLPrtCreateScalingCom::EndCondition));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

// The two conditions make the same test with opposite results, so exactly one transition leaves
// the decision state. A null _scaling fails the interface query and counts as refused.
ZYLBoolean ZYLPrtCreateScalingCom::CondCreated(void*) { return ZYLIScaling_var(_scaling.Get()) ? 1 : 0; }
ZYLBoolean ZYLPrtCreateScalingCom::CondRefused(void*) { return ZYLIScaling_var(_scaling.Get()) ? 0 : 1; }

// No last notification (nothing ended the modify command) is no cancel.
ZYLBoolean ZYLPrtCreateScalingCom::EndCondition(void*) {
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

ZYLBoolean ZYLPrtCreateScalingCom::ActCreateScaling(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingCom::ActCreateScaling");
  try {
    ZYLISpecObject_var part;
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = ZYLPrtTransfoFactory(part, container);
    ZYLISpecObject_var reference = factory ? ZYLPrtTransfoReference(_reference) : ZYLISpecObject_var();
    if (reference && ZYLPrtTransfoUsable(reference)) {
      // The record is filled before the creation but inserted only after it succeeds, so a failed
      // creation leaves no line in the macro. The reference is argument 1, the ratio 1.0 argument
      // 2 and the new scaling output 3.
      ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (record) {
        record->SetMethod("AddNewScaling", 3);
        record->SetInterfaceName(ZYLMOShapeFactoryName);
        record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
        ZYLPrtTransfoAddReference(*record, reference, 1);
        record->SetDoubleArgument(kNewRatio, 2);
      }
      _scaling = factory->CreateScaling(reference, kNewRatio);
      if (record && _scaling) {
        record->SetOutputObject(ZYLMOJournalObject(_scaling.Get(), ZYLMOScalingName).Get(), 0, 3);
        ZYLIExecLogEnv::InsertLogItem(record);
      }
      if (_scaling) _modify->SetScaling(_scaling);
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateScalingCom::ActCreateScaling");
    // Cleared even when the scaling was already made and a later step threw, so that the decision
    // state sees a refusal and returns to the pick.
    _scaling = ZYLISpecObject_var();
    _modify->DisplayError(e.Take());
  }
  // After a refusal the selection is emptied and the agent made ready again; otherwise the old
  // pick would still count as its output when the select state is entered again.
  if (!ZYLIScaling_var(_scaling.Get())) {
    _modify->EmptySO();
    _reference->InitializeAcquisition();
  }
  return 1;
}

/*
 * Creates a chamfer and hands it straight to the modify command for editing. The constructor makes
 * the modify command, BuildGraph places it as the agent of the second state, and ActCreateChamfer
 * runs on the transition into that state. That action creates the feature, applies the defaults,
 * completes the journal record and only then passes the chamfer on. EndCondition decides whether
 * the end of the modify command counts as a cancel.
 */
#include "ZYLPrtCreateChamferCommand.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIChamfer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtChamferImpl.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClass(ZYLPrtCreateChamferCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// The non-throwing new makes this return null when memory runs out.
ZYLBaseUnknown* fctCreateZYLPrtCreateChamferCommand() { return new (std::nothrow) ZYLPrtCreateChamferCommand; }
ZYLRegisterCreator(ZYLPrtCreateChamferCommand);

namespace {
constexpr int kCreationMode = 1;
}  // namespace

ZYLPrtCreateChamferCommand::ZYLPrtCreateChamferCommand()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateChamfer", 0),
      _modify(new ZYLPrtModifyChamferCommand(kCreationMode)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferCommand::ZYLPrtCreateChamferCommand");
  SetRepeatMode(0);
}

ZYLPrtCreateChamferCommand::~ZYLPrtCreateChamferCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferCommand::~ZYLPrtCreateChamferCommand");
  // The modify command is not deleted here, so the pointer must not be used after this request.
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _chamfer = ZYLISpecObject_var();
}

const char* ZYLPrtCreateChamferCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateChamferCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateChamferCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferCommand::BuildGraph");
  using C = ZYLPrtCreateChamferCommand;
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* modification = AddDialogState("ModificationState");
  modification->AddDialogAgent(_modify);
  // There is no condition on this transition, so the chamfer is created without waiting for a
  // selection.
  AddTransition(initial, modification, nullptr, Action(&C::ActCreateChamfer));
  // The cancel transition is declared before the one for the agent's output, whose null target
  // ends the command normally.
  AddTransition(modification, GetCancelState(), Condition(&C::EndCondition));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

// True for an agent end notification of type 1, and also when there is no last notification at
// all.
ZYLBoolean ZYLPrtCreateChamferCommand::EndCondition(void*) {
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    return end && end->GetType() == 1 ? 1 : 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtCreateChamferCommand::CondCancel");
    throw;
  }
}

ZYLBoolean ZYLPrtCreateChamferCommand::ActCreateChamfer(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateChamferCommand::ActCreateChamfer");
  try {
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    // The record is null unless a log is active, so each use of it is guarded.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      record->SetMethod("AddNewChamfer", 7);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      record->SetInputObject(GetNullReference().Get(), 1, 1);
      record->SetIntegerArgument(0, 2);
    }
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    if (factory) _chamfer = factory->CreateChamfer();
    ZYLIChamfer_var chamfer(_chamfer.Get());
    ZYLIPrtChamfer_var defaults(_chamfer.Get());
    if (chamfer && defaults) {
      chamfer->ModifyLength1(defaults->GetDefaultLength1());
      const int mode = defaults->GetDefaultMode();
      const int current = chamfer->GetMode();
      double second = 0.0;
      // The mode is set before the second value because it decides what that value means: an angle
      // when the mode is not 0, a length otherwise. With mode 1 and a default angle of 45,
      // ModifyLength2 receives 45.
      if (mode != 0) {
        if (current == 0) chamfer->ModifyMode(1);
        second = defaults->GetDefaultAngle();
      } else {
        if (current == 1) chamfer->ModifyMode(0);
        second = defaults->GetDefaultLength2();
      }
      chamfer->ModifyLength2(second);
    }
    // Mode and values are read back from the chamfer after the defaults are applied, so the
    // journal shows what the feature really holds.
    if (record && chamfer) {
      record->SetIntegerArgument(chamfer->GetMode() != 0 ? 1 : 0, 3);
      record->SetIntegerArgument(0, 4);
      record->SetDoubleArgument(chamfer->GetLength1(), 5);
      record->SetDoubleArgument(chamfer->GetLength2(), 6);
      record->SetOutputObject(ZYLMOJournalObject(_chamfer.Get(), ZYLMOChamferName).Get(), 0, 7);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    _modify->SetChamfer(_chamfer);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateChamferCommand::ActCreateChamfer");
    // The error is handed to the modify command for display. The action still returns 1, as it
    // does on success.
    _modify->DisplayError(e.Take());
  }
  return 1;
}

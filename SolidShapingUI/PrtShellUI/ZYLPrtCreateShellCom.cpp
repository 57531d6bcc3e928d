/*
 * Creates a shell and lets the user finish it in a nested modify command. The first transition
 * runs ActCreateShell, which makes the shell, applies the stored thicknesses, journals it and
 * passes it to _modify; the next state then runs _modify as its agent. How that agent ends decides
 * how this command ends: a cancelled end goes to the cancel state, an output leads out of the
 * graph. The two free functions hold the end and interruption tests, so that other creation
 * commands can share them.
 */
#include "ZYLPrtCreateShellCom.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIShape.h"
#include "ZYLIShellFeatures.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateShellCom, ZYLStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateShellCom(const ZYLString*) { return new (std::nothrow) ZYLPrtCreateShellCom; }

namespace {
constexpr double kInner = 1.0;
constexpr double kOuter = 0.0;
constexpr int kCreationMode = 1;

// The creator is registered in two forms under the same name, without and with an argument. Both
// lead to the same function, which ignores its argument.
ZYLFillDictionary gCreator("ZYLPrtCreateShellCom",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateShellCom(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateShellCom", +[](void*) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateShellCom(nullptr);
});
}  // namespace

// No notification counts as cancelled, and so does an agent end of type 1. An agent end of another
// type, or a notification of another class, gives 0, so the cancel transition is not taken.
ZYLBoolean ZYLPrtEndedCancelled(ZYLStateCommand& iCommand) {
  ZYLNotification* last = iCommand.GetLastNotification();
  if (!last) return 1;
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
  return end && end->GetType() == 1 ? 1 : 0;
}

// Only a cancel notification of type 1 asks for the undo. A null notification or one of another
// class fails the cast and changes nothing.
void ZYLPrtUndoWhenInterrupted(ZYLStateCommand& iCommand, ZYLNotification* iNotification) {
  if (auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification); cancel && cancel->GetType() == 1) {
    ZYLPrtUITraceEntry("Interrupt");
    iCommand.ExecuteUndoAtEnd();
  }
}

ZYLPrtCreateShellCom::ZYLPrtCreateShellCom()
    : ZYLStateCommand("CreateShell", 0, ZYLCommandModeExclusive), _modify(new ZYLPrtModifyShellCom(kCreationMode)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::ZYLPrtCreateShellCom");
  SetRepeatMode(0);
}

ZYLPrtCreateShellCom::~ZYLPrtCreateShellCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::~ZYLPrtCreateShellCom");
  // Destruction is requested rather than done here, so the modify command may outlive this one for
  // a while; the pointer is dropped at once.
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _shell = ZYLISpecObject_var();
}

const char* ZYLPrtCreateShellCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateShellCom";
  return ZYLPrtResourceNameAbove(ZYLStateCommand::MetaObject(), iLevel - 1);
}

int ZYLPrtCreateShellCom::Cancel(ZYLCommand*, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::Cancel");
  ZYLPrtUndoWhenInterrupted(*this, iNotification);
  return 0;
}

// _modify is the agent of the second state, so its end is what both transitions out of that state
// test.
void ZYLPrtCreateShellCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::BuildGraph");
  using C = ZYLPrtCreateShellCom;
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* modif = AddDialogState("ModifState");
  modif->AddDialogAgent(_modify);
  AddTransition(initial, modif, nullptr, Action(&C::ActCreateShell));
  AddTransition(modif, GetCancelState(), Condition(&C::EndCondition), Action(&C::ActCancel));
  AddTransition(modif, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateShellCom::EndCondition(void*) { return ZYLPrtEndedCancelled(*this); }

// Passing a null shell makes the modify command drop its openings and its panel drop the parameter
// subscriptions, so neither keeps acting on the cancelled shell.
ZYLBoolean ZYLPrtCreateShellCom::ActCancel(void*) {
  _modify->SetShell(ZYLISpecObject_var());
  return 1;
}

ZYLBoolean ZYLPrtCreateShellCom::ActCreateShell(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::ActCreateShell");
  ZYLIPrtContainer_var container = ZYLPrtUIContainer();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
  if (!factory) return 1;
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  // Journaling is optional: with no active log the record is null and the shell is created all the
  // same. Argument 1 is the null reference, 2 and 3 are the thicknesses, 4 is the created shell.
  if (record) {
    ZYLPrtUITraceEntry("ZYLPrtCreateShellCom::Creation du Journaling");
    record->SetMethod("AddNewShell", 4);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    record->SetInputObject(GetNullReference().Get(), 1, 1);
  }
  _shell = factory->CreateShell(ZYLPrtFeatureList(), kInner, kOuter);
  ZYLIShell_var shell(_shell.Get());
  // The shell starts with 1.0 inside and 0.0 outside, and a stored value replaces its own side
  // only. With 0.0 stored inside and 3.0 outside, the new shell gets 1.0 inside and 3.0 outside.
  if (ZYLIShape_var shape{_shell.Get()}; shape && shell) {
    double outer = 0.0;
    shape->GetDefaultValue(strExtOffset, outer);
    if (outer != 0.0) shell->ModifyExtOffset(outer);
    double inner = 0.0;
    shape->GetDefaultValue(strIntOffset, inner);
    if (inner != 0.0) shell->ModifyIntOffset(inner);
  }
  // The record replays the shell as it is handed over.
  if (record && shell) {
    record->SetDoubleArgument(shell->GetIntOffset(), 2);
    record->SetDoubleArgument(shell->GetExtOffset(), 3);
    record->SetOutputObject(ZYLMOJournalObject(_shell.Get(), "ZYLMOShell").Get(), 0, 4);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  // This comes after the thicknesses are final, and the modify command needs it before its graph
  // is built: without a shell its BuildGraph returns before opening the panel.
  _modify->SetShell(_shell);
  return 1;
}

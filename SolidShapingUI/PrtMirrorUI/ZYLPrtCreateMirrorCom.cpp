/*
 * Drives mirror creation as a state graph in which _mirror is the one result passed between steps.
 * A pick in "SelSupportState" runs ActCreateMirror, which leaves either a new mirror or an empty
 * handle in that field; the unnamed state then reads it to choose between "ModState" and another
 * pick. The modify command exists from construction on, before there is a mirror, because it is
 * the agent of "ModState" and also displays the errors of a failed creation.
 */
#include "ZYLPrtCreateMirrorCom.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTransfoPicks.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClass(ZYLPrtCreateMirrorCom, ZYLMMUIStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateMirrorCom() { return new (std::nothrow) ZYLPrtCreateMirrorCom; }
ZYLRegisterCreator(ZYLPrtCreateMirrorCom);

namespace {
constexpr ZYLDlgEngBehavior kPlaneBehavior = 0x800844;
// Mode given to the modify command; the edit command passes 0 instead.
constexpr int kCreation = 1;
}  // namespace

ZYLPrtCreateMirrorCom::ZYLPrtCreateMirrorCom()
    : ZYLMMUIStateCommand("ZYLPrtCreateMirrorCom", 0, ZYLCommandModeExclusive),
      _plane(new ZYLFeatureImportAgent("_RefSupportAcq", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _modify(new ZYLPrtModifyMirrorCommand(kCreation)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::ZYLPrtCreateMirrorCom");
  _plane->SetElementType("ZYLPlane");
  _plane->AddElementType("ZYLIMfBiDimResult");
  _plane->AddElementType("ZYLIRSur");
  _plane->AddElementType("ZYLIMfGeom");
  _plane->AddElementType("ZYLIMfBRep");
  _plane->SetBehavior(kPlaneBehavior);
  AddCSOClient(_plane);
  SetRepeatMode(0);
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::ZYLPrtCreateMirrorCom - OK");
}

ZYLPrtCreateMirrorCom::~ZYLPrtCreateMirrorCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::~ZYLPrtCreateMirrorCom");
  // Destruction is only requested here, so the time of deletion is not this object's to choose;
  // clearing each pointer keeps the rest of the teardown from reaching it.
  _plane->RequestDelayedDestruction();
  _plane = nullptr;
  _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _mirror = ZYLISpecObject_var();
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::~ZYLPrtCreateMirrorCom - OK");
}

int ZYLPrtCreateMirrorCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::Activate");
  return 0;
}

int ZYLPrtCreateMirrorCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::Desactivate");
  return 0;
}

// The cast gives null for other kinds of notification, so an ordinary cancel passes through
// without scheduling the undo.
int ZYLPrtCreateMirrorCom::Cancel(ZYLCommand*, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::Cancel");
  auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification);
  if (cancel && cancel->GetType() == ZYLStateCancelInterruption) {
    ZYLPrtUITraceEntry("Interrupt");
    ExecuteUndoAtEnd();
  }
  return 0;
}

// Level 0 is this class's own name, and higher levels count up from the base class: level 2 asks
// ZYLPrtResourceNameAbove for level 1.
const char* ZYLPrtCreateMirrorCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateMirrorCom";
  return ZYLPrtResourceNameAbove(ZYLMMUIStateCommand::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateMirrorCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::BuildGraph");
  AddCSOClient(_plane);
  ZYLDialogState* select = GetInitialState("SelSupportState");
  select->AddDialogAgent(_plane);
  ZYLDialogState* modification = AddDialogState("ModState");
  modification->AddDialogAgent(_modify);
  // A pick that made no mirror goes back to the pick.
  ZYLDialogState* decision = AddDialogState("");
  AddTransition(select, decision, IsOutputSetCondition(_plane), Action(&ZYLPrtCreateMirrorCom::ActCreateMirror));
  // CondCreated and CondRefused test the same handle with opposite results, so exactly one of
  // these two transitions can leave the unnamed state.
  AddTransition(decision, modification, Condition(&ZYLPrtCreateMirrorCom::CondCreated));
  AddTransition(decision, select, Condition(&ZYLPrtCreateMirrorCom::CondRefused));
  // A cancel in the modify command leads to the cancel state, while its normal output leads to the
  // null target, which ends the command.
  AddTransition(modification, GetCancelState(), Condition(&ZYLPrtCreateMirrorCom::EndCondition));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::BuildGraph - OK");
}

ZYLBoolean ZYLPrtCreateMirrorCom::CondCreated(void*) { return _mirror ? 1 : 0; }
ZYLBoolean ZYLPrtCreateMirrorCom::CondRefused(void*) { return _mirror ? 0 : 1; }

ZYLBoolean ZYLPrtCreateMirrorCom::EndCondition(void*) {
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

// Returns 1 on failure too: success is told by _mirror alone, so a new failure path must leave
// that handle empty or the graph moves on to "ModState".
ZYLBoolean ZYLPrtCreateMirrorCom::ActCreateMirror(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorCom::ActCreateMirror");
  try {
    ZYLISpecObject_var part;
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = ZYLPrtTransfoFactory(part, container);
    // A null factory yields an empty plane, so the single test below covers both failures and the
    // factory is known to be valid after it.
    ZYLISpecObject_var plane = factory ? ZYLPrtTransfoPlane(_plane) : ZYLISpecObject_var();
    // Nothing to mirror about: no mirror is made.
    if (!plane) ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      record->SetMethod("AddNewMirror", 2);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLPrtTransfoAddReference(*record, plane, 1);
    }
    _mirror = factory->CreateMirror(plane, ZYLPrtFeatureList());
    // The call is described before the creation but inserted only once a mirror exists, so a
    // failed creation leaves no item in the journal.
    if (record && _mirror) {
      record->SetOutputObject(ZYLMOJournalObject(_mirror.Get(), ZYLMOMirrorName).Get(), 0, 2);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // This must happen before "ModState" is entered, since activating the modify command fills the
    // panel from the mirror given here.
    if (_mirror) _modify->SetMirror(_mirror);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateMirrorCom::ActCreateMirror");
    // The exception may come after _mirror was assigned, for instance from the journaling;
    // emptying the handle makes CondRefused hold in that case as well.
    _mirror = ZYLISpecObject_var();
    _modify->DisplayError(e.Take());
  }
  if (!_mirror) {
    _modify->EmptySO();
    // Without this the agent would keep its old output, and the return to "SelSupportState" would
    // meet its transition condition with the refused pick.
    _plane->InitializeAcquisition();
  }
  return 1;
}

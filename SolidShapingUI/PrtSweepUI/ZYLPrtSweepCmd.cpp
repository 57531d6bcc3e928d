/*
 * Creates a rib or a slot and lets the sweep modify command fill it in. The derived constructor
 * supplies a modify command for its kind, then BuildGraph creates the sweep, hands it over and
 * makes that command the agent of the only working state. The modify command's end notification
 * decides whether the creation ends normally or cancelled. The two kinds share all of this and
 * differ in the kind number and the factory call.
 */
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtSweepCmd.h"

#include "ZYLError.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtCreateRevolCom.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

#include <new>

ZYLImplementClassNoCreate(ZYLPrtSweepCmd, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtRibCmd, ZYLPrtSweepCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtSlotCmd, ZYLPrtSweepCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// The nothrow form gives null when there is no memory for the command object.
ZYLBaseUnknown* fctCreateZYLPrtRibCmd() { return new (std::nothrow) ZYLPrtRibCmd; }
ZYLBaseUnknown* fctCreateZYLPrtSlotCmd() { return new (std::nothrow) ZYLPrtSlotCmd; }
ZYLRegisterCreator(ZYLPrtRibCmd);
ZYLRegisterCreator(ZYLPrtSlotCmd);

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x40;
constexpr int kCreationMode = 1;
constexpr int kRib = 3;
constexpr int kSlot = 4;
// Transition conditions receive these by address, so they must live as long as the graph. The
// values are compared with the type of the end notification.
int kEndOK = 0;
int kEndCancel = 1;
}  // namespace

ZYLPrtSweepCmd::ZYLPrtSweepCmd() : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "ZYLPrtSweepCmd", kCommandBehavior) {
  ZYLPrtUITraceEntry("ZYLPrtSweepCmd::ZYLPrtSweepCmd");
  SetRepeatMode(0);
}

ZYLPrtSweepCmd::~ZYLPrtSweepCmd() {
  ZYLPrtUITraceEntry("ZYLPrtSweepCmd::~ZYLPrtSweepCmd");
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

int ZYLPrtSweepCmd::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtSweepCmd::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtSweepCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtSweepCmd::Cancel");
  // The base class does the cancelling, but its result is dropped and 0 is returned whatever it
  // was.
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

const char* ZYLPrtSweepCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtSweepCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtSweepCmd::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtSweepCmd::BuildGraph");
  try {
    ZYLISpecObject_var part = ZYLPrtUIActivePart();
    // A missing part is thrown so that it takes the same way out as a failed creation: the handler
    // below clears the sweep and the graph leads to cancel.
    if (!part) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    _sweep = CreateSweep(part);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceEntry("ZYLPrtSweepCmd::BuildGraph Error");
    _sweep = ZYLISweep_var();
    // The error is taken exactly once, either shown by the modify command or, when there is none,
    // released.
    if (_modify)
      _modify->DisplayError(e.Take());
    else
      e.Take()->Release();
  }
  // Also covers a factory that returned no sweep without throwing. The state then has one
  // unconditional transition to cancel.
  if (!_sweep || !_modify) {
    AddTransition(GetInitialState("NulState"), GetCancelState());
    return;
  }
  // The modify command was constructed with an empty feature, so it must get the sweep before it
  // starts work as an agent.
  _modify->SetSweep(ZYLISpecObject_var(_sweep.Get()));
  ZYLDialogState* modify = GetInitialState("ModifyState");
  modify->AddDialogAgent(_modify);
  AddTransition(modify, GetCancelState(), Condition(&ZYLPrtSweepCmd::EndCondition, &kEndCancel));
  AddTransition(modify, nullptr, Condition(&ZYLPrtSweepCmd::EndCondition, &kEndOK));
}

// Any other kind of notification makes the cast null and the condition false. For an end of type
// 1, the test with kEndCancel gives 1 and the test with kEndOK gives 0, so one transition at most
// can fire.
ZYLBoolean ZYLPrtSweepCmd::EndCondition(void* iData) {
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && iData && end->GetType() == *static_cast<int*>(iData) ? 1 : 0;
}

ZYLISweep_var ZYLPrtSweepCmd::CreateThroughFactory(ZYLISpecObject_var& iPart, bool iSlot) {
  ZYLBaseUnknown_var container = iPart->GetFeatContainer();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
  if (!factory) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
  ZYLISweep_var sweep((iSlot ? factory->CreateSlot() : factory->CreateRib()).Get());
  // A null sweep goes back before the limits are touched, and BuildGraph then takes the cancel
  // way.
  if (!sweep) return sweep;
  sweep->SetLimit(2, strNone);
  sweep->SetLimit(1, strNone);
  return sweep;
}

ZYLPrtRibCmd::ZYLPrtRibCmd() {
  // The kind is fixed here, but no sweep exists yet, hence the empty feature.
  SetModifyCommand(new ZYLPrtSweepModifyCmd(kCreationMode, kRib, ZYLISpecObject_var()));
}
ZYLPrtRibCmd::~ZYLPrtRibCmd() = default;
ZYLISweep_var ZYLPrtRibCmd::CreateSweep(ZYLISpecObject_var iPart) {
  ZYLPrtUITraceEntry("ZYLPrtRibCmd::CreateSweep");
  return CreateThroughFactory(iPart, false);
}

ZYLPrtSlotCmd::ZYLPrtSlotCmd() {
  SetModifyCommand(new ZYLPrtSweepModifyCmd(kCreationMode, kSlot, ZYLISpecObject_var()));
}
ZYLPrtSlotCmd::~ZYLPrtSlotCmd() = default;
ZYLISweep_var ZYLPrtSlotCmd::CreateSweep(ZYLISpecObject_var iPart) {
  ZYLPrtUITraceEntry("ZYLPrtSlotCmd::CreateSweep");
  return CreateThroughFactory(iPart, true);
}

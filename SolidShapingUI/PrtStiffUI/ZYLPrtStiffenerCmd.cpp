/*
 * Runs the dialog that creates a stiffener from a sketch. In the first state an agent acquires the
 * sketch and CheckProfile tests it; a refused sketch is cleared from the agent, so the dialog
 * stays there. An accepted one takes the transition whose action, FeaturePreview, creates the
 * stiffener and passes it to the modify command, which is the agent of the second state. That
 * command's end notification is then matched by EndCondition, which either finishes the dialog or
 * leads to the cancel state.
 */
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtStiffenerCmd.h"

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketch.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtCreateRevolCom.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

#include <new>

ZYLImplementClass(ZYLPrtStiffenerCmd, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// A failed allocation gives a null pointer here instead of an exception.
ZYLBaseUnknown* fctCreateZYLPrtStiffenerCmd() { return new (std::nothrow) ZYLPrtStiffenerCmd; }
ZYLRegisterCreator(ZYLPrtStiffenerCmd);

namespace {

constexpr ZYLDlgEngBehavior kProfileBehavior = 0x800844;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x40;
constexpr int kCreationMode = 1;
// The transitions pass the addresses of these two values to EndCondition as untyped data, so they
// need to be non-const and to outlive the graph.
int kEndOK = 0;
int kEndCancel = 1;

// Turns a validity code into its sketch error. A code without a case of its own, such as the 0
// CheckProfile passes for an unsuitable object, gives "PrtSketchInp1". Each raise leaves the
// function, so no case runs into the next.
[[noreturn]] void RaiseTest(int iCode) {
  switch (iCode) {
    case 0x20003:
      ZYLRaise(new ZYLPrtSketchInputError(0x20003, "PrtSketchInp3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    case 0x20004:
      ZYLRaise(new ZYLPrtSketchInputError(0x20004, "PrtSketchInp4", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    case 0x20006:
      ZYLRaise(new ZYLPrtSketchInputError(0x20006, "PrtSketchInp6", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    default:
      ZYLRaise(new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  }
}

}  // namespace

// The modify command is created with no stiffener, since none exists before a sketch is accepted;
// FeaturePreview supplies it later.
ZYLPrtStiffenerCmd::ZYLPrtStiffenerCmd()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "ZYLPrtStiffenerCmd", kCommandBehavior),
      _profileAgent(
          new ZYLFeatureImportAgent("Profile", "ZYLISketch", kProfileBehavior, MfNoFeaturization, nullptr, 0)),
      _modify(new ZYLPrtStiffenerModifyCmd(ZYLIStiffener_var(), kCreationMode)) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::ZYLPrtStiffenerCmd");
  // The command does not repeat.
  SetRepeatMode(0);
}

ZYLPrtStiffenerCmd::~ZYLPrtStiffenerCmd() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::~ZYLPrtStiffenerCmd");
  if (_profileAgent) _profileAgent->Release();
  _profileAgent = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

int ZYLPrtStiffenerCmd::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtStiffenerCmd::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtStiffenerCmd::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::Cancel");
  // A cancel of type 1 differs only by an extra trace entry; the base class handles both kinds.
  if (auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification))
    if (cancel->GetType() == 1) ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::Interrupt");
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

const char* ZYLPrtStiffenerCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtStiffenerCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtStiffenerCmd::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::BuildGraph");
  AddCSOClient(_profileAgent);
  ZYLDialogState* profile = GetInitialState("ProfileState");
  profile->AddDialogAgent(_profileAgent);
  ZYLDialogState* modify = AddDialogState("ModifyState");
  modify->AddDialogAgent(_modify);
  // CheckProfile answers 0 both when nothing is picked and when the sketch is refused, so its
  // negation keeps the dialog in this state in either case.
  AddTransition(profile, profile, NotCondition(&ZYLPrtStiffenerCmd::CheckProfile));
  AddTransition(profile, modify, IsOutputSetCondition(_profileAgent), Action(&ZYLPrtStiffenerCmd::FeaturePreview));
  AddTransition(modify, GetCancelState(), Condition(&ZYLPrtStiffenerCmd::EndCondition, &kEndCancel));
  // A null target state ends the dialog normally, in contrast to the cancel state above.
  AddTransition(modify, nullptr, Condition(&ZYLPrtStiffenerCmd::EndCondition, &kEndOK));
}

// iData points to the expected end type. An end notification of type 1 matches &kEndCancel and not
// &kEndOK; any other kind of notification fails the cast and matches neither.
ZYLBoolean ZYLPrtStiffenerCmd::EndCondition(void* iData) {
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && iData && end->GetType() == *static_cast<int*>(iData) ? 1 : 0;
}

ZYLBoolean ZYLPrtStiffenerCmd::CheckProfile(void*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::CheckProfile");
  if (!_profileAgent->IsOutputSet()) return 0;
  try {
    ZYLISpecObject_var sketch(_profileAgent->GetElementValue());
    ZYLIPrtStiffenerSketch_var stiffenerSketch(sketch.Get());
    if (!sketch || !ZYLISketch_var(sketch.Get()) || !stiffenerSketch) RaiseTest(0);
    stiffenerSketch->Connect();
    int code = 0;
    // The code filled in by the test selects the message: 0x20004 reports "PrtSketchInp4".
    if (!stiffenerSketch->TestValidity(0, code)) RaiseTest(code);
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtStiffenerCmd::CheckProfile");
    // The refused sketch leaves the highlighted set and the agent starts acquiring again. Without
    // this its output would stay set and the transition to the modify state could still fire.
    _profileAgent->RemoveFromHSO();
    _profileAgent->InitializeAcquisition();
    _modify->DisplayError(e.Take());
    return 0;
  }
}

ZYLBoolean ZYLPrtStiffenerCmd::FeaturePreview(void*) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerCmd::FeaturePreview");
  // A failure shows its error; the modify command, given no stiffener,
  // then ends at once and the command is cancelled.
  try {
    ZYLISpecObject_var part = ZYLPrtUIActivePart();
    ZYLISpecObject_var sketch(_profileAgent->GetElementValue());
    if (!part || !sketch) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    ZYLBaseUnknown_var container = part->GetFeatContainer();
    // The handle adopts the reference the query returns. A null record means that nothing is
    // journaled, and the creation goes on without it.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      record->SetMethod("AddNewStiffener", 2);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      record->SetInputObject(ZYLMOJournalObject(sketch.Get(), ZYLMOSketchName).Get(), 1, 1);
    }
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    if (!factory) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    _feature = factory->CreateStiffener(sketch);
    // The call and its input are noted before the creation, but the record is inserted only once a
    // feature exists, so a failed creation leaves no journal entry.
    if (record && _feature) {
      record->SetOutputObject(ZYLMOJournalObject(_feature.Get(), ZYLMOStiffenerName).Get(), 0, 2);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    _modify->SetFeature(ZYLIStiffener_var(_feature.Get()));
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtStiffenerCmd::FeaturePreview");
    _modify->DisplayError(e.Take());
  }
  return 1;
}

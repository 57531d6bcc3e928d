/*
 * Runs the creation of a shaft or a groove as a two-state dialog: the user picks a sketch, the
 * sketch is tested, and the feature is built and handed to a modify command that takes over the
 * dialog. The shared base class holds the states, the sketch test and the creation. The two
 * derived commands supply the modify command in their constructors and choose the factory call.
 * The modify command has to be set before the graph is built, since the graph is wired to it only
 * if it exists; it also displays the errors raised along the way.
 */
#include "ZYLPrtCreateRevolCom.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCkeParamFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIShape.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFirstFeatureMode.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

#include <new>

// The common base is declared without a creator; only the shaft and groove commands can be
// instantiated by name.
ZYLImplementClassNoCreate(ZYLPrtCreateRevolCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreateShaftCom, ZYLPrtCreateRevolCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreateGrooveCom, ZYLPrtCreateRevolCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// The nothrow form gives null if the command itself cannot be allocated; exceptions from
// allocations inside the constructors still get through.
ZYLBaseUnknown* fctCreateZYLPrtCreateShaftCom() { return new (std::nothrow) ZYLPrtCreateShaftCom; }
ZYLBaseUnknown* fctCreateZYLPrtCreateGrooveCom() { return new (std::nothrow) ZYLPrtCreateGrooveCom; }
ZYLRegisterCreator(ZYLPrtCreateShaftCom);
ZYLRegisterCreator(ZYLPrtCreateGrooveCom);

namespace {

constexpr ZYLDlgEngBehavior kSketchBehavior = 0x800840;
constexpr int kCreationMode = 1;
constexpr int kShaft = 5;
constexpr int kGroove = 6;

// Never returns, so callers can use a handler right after the test that guards it. A code outside
// the listed cases, such as the 0 passed for an unusable sketch, becomes the general sketch error
// 0x20001.
[[noreturn]] void RaiseTest(int iCode) {
  ZYLError* error = nullptr;
  switch (iCode) {
    case 0x20003:
      error = new ZYLPrtRevolInputError(0x20003, "PrtRevolInp3", ZYLPrtErrorCatalog);
      break;
    case 0x20002:
      error = new ZYLPrtRevolInputError(0x20002, "PrtRevolInp2", ZYLPrtErrorCatalog);
      break;
    case 0x20007:
      error = new ZYLPrtSketchInputError(0x20007, "PrtSketchInp7", ZYLPrtErrorCatalog);
      break;
    case 0x20006:
      error = new ZYLPrtSketchInputError(0x20006, "PrtSketchInp6", ZYLPrtErrorCatalog);
      break;
    default:
      error = new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog);
      break;
  }
  ZYLRaise(error, __FILE__, __LINE__);
}

}  // namespace

// 1 when the body the part's current feature lies in has no solid feature
// yet. That body is found climbing from the current feature: its father in
// the part's structure (the body that lists a feature, sketches included),
// else the feature that aggregates it, up to the first body; the main body
// when the climb meets none.
ZYLISpecObject_var ZYLPrtUIActivePart() {
  ZYLISpecObject_var part;
  // Walks the UI-active path from its last element back to the first and stops at the first part
  // met, so the deepest part wins: with parts at positions 1 and 2 of a path of 3, position 2 is
  // returned. The result is empty without an editor or without a part in the path.
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    ZYLPathElement active(editor->GetUIActiveObject());
    for (int pos = active.GetSize(); pos >= 1 && !part; --pos)
      if (ZYLIPrtPart_var(active.GetElement(pos))) part = ZYLISpecObject_var(active.GetElement(pos));
  }
  return part;
}

ZYLPrtCreateRevolCom::ZYLPrtCreateRevolCom()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _sketchAgent(new ZYLFeatureImportAgent("Sketch", "ZYLISketch", kSketchBehavior, MfNoFeaturization, nullptr, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::ZYLPrtCreateRevolCom");
  SetRepeatMode(0);
  AddCSOClient(_sketchAgent);
}

ZYLPrtCreateRevolCom::~ZYLPrtCreateRevolCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::~ZYLPrtCreateRevolCom");
  // Destruction is requested rather than done by a direct delete, and both pointers are cleared
  // once given up.
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  if (_sketchAgent) _sketchAgent->Release();
  _sketchAgent = nullptr;
}

int ZYLPrtCreateRevolCom::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtCreateRevolCom::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtCreateRevolCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::Cancel");
  if (auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification))
    if (cancel->GetType() == 1) ZYLPrtUITraceEntry("Interrupt");
  // The notification type matters only for the trace above; the base class handles each cancel
  // alike.
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

const char* ZYLPrtCreateRevolCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateRevolCom";
  // One level is used up by this class, so level 1 asks the base command for its level 0.
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateRevolCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::BuildGraph");
  ZYLDialogState* profile = GetInitialState("ProfState");
  profile->AddDialogAgent(_sketchAgent);
  ZYLDialogState* modify = AddDialogState("ModifState");
  if (_modify) modify->AddDialogAgent(_modify);
  // A refused or absent sketch keeps the dialog in this state. The test has side effects: on
  // refusal it resets the agent, so the output condition of the next transition no longer holds
  // and no feature is built from a refused sketch.
  AddTransition(profile, profile, NotCondition(&ZYLPrtCreateRevolCom::CondSketch));
  AddTransition(profile, modify, IsOutputSetCondition(_sketchAgent), Action(&ZYLPrtCreateRevolCom::ActCreateRevol));
  AddTransition(modify, GetCancelState(), Condition(&ZYLPrtCreateRevolCom::CondCancel),
                Action(&ZYLPrtCreateRevolCom::ActCancel));
  if (_modify) AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
}

// Takes over the caller's error, which must not be used afterwards. With no modify command to
// display it, the error is released unseen.
void ZYLPrtCreateRevolCom::Show(ZYLError* iError) {
  if (_modify)
    _modify->DisplayError(iError);
  else
    iError->Release();
}

ZYLBoolean ZYLPrtCreateRevolCom::CondSketch(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::CondSketch");
  if (!_sketchAgent->IsOutputSet()) return 0;
  try {
    ZYLISpecObject_var sketch(_sketchAgent->GetElementValue());
    ZYLISketch_var drawn(sketch.Get());
    ZYLIPrtRevolSketch_var revolSketch(sketch.Get());
    if (!sketch || !drawn || !revolSketch) RaiseTest(0);
    revolSketch->Connect();
    if (!drawn->GetAxis()) RaiseTest(0x20002);
    // The code stays 0 unless the validity test fills it, and a failure with 0 is then reported as
    // the general sketch error.
    int code = 0;
    if (!revolSketch->TestValidity(ZYLPrtFirstFeatureMode(sketch), code)) RaiseTest(code);
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateRevolCom::CondSketch");
    Show(e.Take());
    // The refused sketch loses its highlight and the agent starts a new acquisition, so the user
    // can pick another one.
    _sketchAgent->RemoveFromHSO();
    _sketchAgent->InitializeAcquisition();
    return 0;
  }
}

ZYLBoolean ZYLPrtCreateRevolCom::CondCancel(void*) {
  // Any other kind of last notification makes the cast null and the answer 0.
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

ZYLBoolean ZYLPrtCreateRevolCom::ActCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::ActCancel");
  try {
    // An empty handler detaches the modify command from the feature. An error here is dropped so
    // that the cancel transition still completes.
    if (_modify) _modify->SetRevol(ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateRevolCom::ActCancel");
    e.Take()->Release();
  }
  return 1;
}

ZYLBoolean ZYLPrtCreateRevolCom::ActCreateRevol(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRevolCom::ActCreateRevol");
  try {
    ZYLISpecObject_var part = ZYLPrtUIActivePart();
    // The sketch is read into a handler before the selections are emptied below, so creation does
    // not depend on the agent keeping its value.
    ZYLISpecObject_var sketch(_sketchAgent->GetElementValue());
    if (!part || !sketch) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    EmptySO();
    if (ZYLSO* cso = GetCSO()) cso->Empty();
    _feature = CreateRevol(part, sketch);
    ZYLIRevol_var revol(_feature.Get());
    ZYLIShape_var shape(_feature.Get());
    if (revol && shape) {
      // Zero stands for no default: the angle is then left as the factory made it. With defaults
      // of 360 for the end and 0 for the start, only the end angle is modified and recorded in the
      // macro.
      double end = 0.0;
      shape->GetDefaultValue(strEndAngle, end);
      if (end != 0.0) {
        revol->ModifyEndAngle(end);
        ZYLCkeParamFrame::SaveInMacro(revol->GetEndAngleParm());
      }
      double start = 0.0;
      shape->GetDefaultValue(strStartAngle, start);
      if (start != 0.0) {
        revol->ModifyStartAngle(start);
        ZYLCkeParamFrame::SaveInMacro(revol->GetStartAngleParm());
      }
    }
    // Handed over last, so the modify command receives the feature with its default angles already
    // applied.
    if (_modify) _modify->SetRevol(_feature);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateRevolCom::ActCreate");
    Show(e.Take());
  }
  return 1;
}

// Both handlers must be non-empty; ActCreateRevol checks them before coming here. The journal
// entry is prepared before the creation but inserted only after it succeeds, so a failed creation
// leaves no entry.
ZYLISpecObject_var ZYLPrtCreateRevolCom::CreateThroughFactory(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch,
                                                              bool iGroove) {
  // The handler adopts the reference returned by the query; it is empty when there is no active
  // log, and the creation then runs unrecorded.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  ZYLBaseUnknown_var container = iPart->GetFeatContainer();
  if (record) {
    record->SetMethod(iGroove ? "AddNewGroove" : "AddNewShaft", 2);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    record->SetInputObject(ZYLMOJournalObject(iSketch.Get(), ZYLMOSketchName).Get(), 1, 1);
  }
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
  if (!factory) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
  ZYLISpecObject_var revol = iGroove ? factory->CreateGroove(iSketch) : factory->CreateShaft(iSketch);
  if (record && revol) {
    record->SetOutputObject(ZYLMOJournalObject(revol.Get(), iGroove ? ZYLMOGrooveName : ZYLMOShaftName).Get(), 0, 2);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  return revol;
}

// --- shaft and groove -----------------------------------------------------------

ZYLPrtCreateShaftCom::ZYLPrtCreateShaftCom() {
  // The modify command starts with no feature; ActCreateRevol supplies it once the sketch is
  // accepted.
  SetModifyCommand(new ZYLPrtModifyRevolCom(kCreationMode, kShaft, ZYLISpecObject_var()));
}
ZYLPrtCreateShaftCom::~ZYLPrtCreateShaftCom() { ZYLPrtUITraceEntry("ZYLPrtCreateShaftCom::~ZYLPrtCreateShaftCom"); }

const char* ZYLPrtCreateShaftCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateShaftCom";
  if (iLevel == 1) return "ZYLPrtCreateRevolCom";
  // Two levels are used up by the shaft and its revolution base, so level 2 is level 0 of the base
  // command.
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 2);
}

ZYLISpecObject_var ZYLPrtCreateShaftCom::CreateRevol(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShaftCom::CreateRevol");
  return CreateThroughFactory(iPart, iSketch, false);
}

ZYLPrtCreateGrooveCom::ZYLPrtCreateGrooveCom() {
  // Same creation mode as the shaft; only the kind differs, and it must agree with the groove flag
  // passed in CreateRevol below.
  SetModifyCommand(new ZYLPrtModifyRevolCom(kCreationMode, kGroove, ZYLISpecObject_var()));
}
ZYLPrtCreateGrooveCom::~ZYLPrtCreateGrooveCom() { ZYLPrtUITraceEntry("ZYLPrtCreateGrooveCom::~ZYLPrtCreateGrooveCom"); }

const char* ZYLPrtCreateGrooveCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateGrooveCom";
  if (iLevel == 1) return "ZYLPrtCreateRevolCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 2);
}

ZYLISpecObject_var ZYLPrtCreateGrooveCom::CreateRevol(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) {
  ZYLPrtUITraceEntry("ZYLPrtCreateGrooveCom::CreateRevol");
  return CreateThroughFactory(iPart, iSketch, true);
}

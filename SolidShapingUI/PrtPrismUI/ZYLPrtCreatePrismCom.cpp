/*
 * Runs the creation of a pad or pocket: the user selects a sketch, the feature is created in the
 * active part, and an embedded modify command takes over to edit it. BuildGraph links the two
 * states; CondSketch filters the selection, ActCreate makes the feature and passes it to the
 * modify command. The pad and pocket classes differ in the modify command they install, their
 * resource name and the flag given to CreateThroughFactory. That method also journals the creation
 * when a macro log is active.
 */
#include "ZYLPrtCreatePrismCom.h"

#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtPrismAuto.h"
#include "ZYLIPrtSketch.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFirstFeatureMode.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

#include <new>

ZYLImplementClassNoCreate(ZYLPrtCreatePrismCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreatePadCom, ZYLPrtCreatePrismCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreatePocketCom, ZYLPrtCreatePrismCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// With std::nothrow, a failed allocation of the command gives null instead of an exception.
ZYLBaseUnknown* fctCreateZYLPrtCreatePadCom() { return new (std::nothrow) ZYLPrtCreatePadCom; }
ZYLBaseUnknown* fctCreateZYLPrtCreatePocketCom() { return new (std::nothrow) ZYLPrtCreatePocketCom; }
ZYLRegisterCreator(ZYLPrtCreatePadCom);
ZYLRegisterCreator(ZYLPrtCreatePocketCom);

namespace {

constexpr ZYLDlgEngBehavior kSketchBehavior = 0x800844;
constexpr int kCreationMode = 1;

// The error of a sketch test code.
ZYLError* SketchError(int iCode) {
  // Every code without a case of its own gets the first error, including the 0 that CondSketch
  // passes for a selection that is no usable sketch.
  switch (iCode) {
    case 0x20002:
      return new ZYLPrtSketchInputError(0x20002, "PrtSketchInp2", ZYLPrtErrorCatalog);
    case 0x20004:
      return new ZYLPrtSketchInputError(0x20004, "PrtSketchInp4", ZYLPrtErrorCatalog);
    case 0x20006:
      return new ZYLPrtSketchInputError(0x20006, "PrtSketchInp6", ZYLPrtErrorCatalog);
    default:
      return new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog);
  }
}

}  // namespace

// Leaves the modify command unset; the derived constructors install it, which must happen before
// BuildGraph runs, as the graph only includes it when present.
ZYLPrtCreatePrismCom::ZYLPrtCreatePrismCom()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _sketchAgent(new ZYLFeatureImportAgent("Sketch", "ZYLISketch", kSketchBehavior, MfNoFeaturization, nullptr, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::ZYLPrtCreatePrismCom");
  SetRepeatMode(0);
  AddCSOClient(_sketchAgent);
}

// Gives up both helpers: the modify command by a delayed destruction request, the agent by
// releasing its count.
ZYLPrtCreatePrismCom::~ZYLPrtCreatePrismCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::~ZYLPrtCreatePrismCom");
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  if (_sketchAgent) _sketchAgent->Release();
  _sketchAgent = nullptr;
}

// Activation and deactivation do nothing here, and the base versions are not called.
int ZYLPrtCreatePrismCom::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtCreatePrismCom::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtCreatePrismCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::Cancel");
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtCreatePrismCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::BuildGraph");
  ZYLDialogState* profile = GetInitialState("ProfState");
  profile->AddDialogAgent(_sketchAgent);
  ZYLDialogState* modify = AddDialogState("ModifState");
  if (_modify) modify->AddDialogAgent(_modify);
  // The first transition stays in the selection state while the sketch is missing or refused. The
  // second tests only that the agent has an output, so it relies on CondSketch having reset the
  // agent after a refusal.
  AddTransition(profile, profile, NotCondition(&ZYLPrtCreatePrismCom::CondSketch));
  AddTransition(profile, modify, IsOutputSetCondition(_sketchAgent), Action(&ZYLPrtCreatePrismCom::ActCreate));
  AddTransition(modify, GetCancelState(), Condition(&ZYLPrtCreatePrismCom::CondCancel));
  if (_modify) AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
}

// More than a test: it connects the sketch, shows the error of a refused one and resets the agent.
// An empty agent returns 0 without a message.
ZYLBoolean ZYLPrtCreatePrismCom::CondSketch(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::CondSketch");
  if (!_sketchAgent->IsOutputSet()) return 0;
  try {
    ZYLISpecObject_var sketch(_sketchAgent->GetElementValue());
    ZYLIPrtPrismSketch_var prismSketch(sketch.Get());
    if (!sketch || !prismSketch) ZYLThrow(SketchError(0));
    prismSketch->Connect();
    // TestValidity fills the code when it fails, and SketchError turns it into the message. The
    // mode from ZYLPrtFirstFeatureMode takes part in the test.
    int code = 0;
    if (!prismSketch->TestValidity(ZYLPrtFirstFeatureMode(sketch), code)) ZYLThrow(SketchError(code));
    return 1;
  } catch (ZYLErrorException& e) {
    // Taking the error out of the exception lets it be passed on, to the modify command if there
    // is one, else to the general display.
    ZYLError* error = e.Take();
    _modify ? _modify->DisplayError(error) : ZYLPrtShowError(nullptr, error);
    // Drops the refused sketch from the highlight and empties the agent, so that another one can
    // be selected.
    _sketchAgent->RemoveFromHSO();
    _sketchAgent->InitializeAcquisition();
    return 0;
  }
}

ZYLBoolean ZYLPrtCreatePrismCom::CondCancel(void*) {
  ZYLNotification* last = GetLastNotification();
  // No last notification counts as a cancel; otherwise only an end notification of the cancel type
  // does.
  if (!last) return 1;
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

// Returns 1 even when the creation fails: the error is shown, _feature is emptied and the modify
// command is given no feature.
ZYLBoolean ZYLPrtCreatePrismCom::ActCreate(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePrismCom::ActCreate");
  try {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLISpecObject_var part;
    if (editor) {
      ZYLPathElement active(editor->GetUIActiveObject());
      // Walks the active path from its last element back to position 1 and stops at the first
      // part, so the innermost one wins. With three elements and a part at position 2, it tests 3,
      // then 2, and ends.
      for (int pos = active.GetSize(); pos >= 1 && !part; --pos)
        if (ZYLIPrtPart_var(active.GetElement(pos))) part = ZYLISpecObject_var(active.GetElement(pos));
    }
    ZYLISpecObject_var sketch(_sketchAgent->GetElementValue());
    if (!part || !sketch) ZYLThrow(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog));
    EmptySO();
    _feature = CreatePrism(part, sketch);
    if (_modify) _modify->SetFeature(_feature);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    _feature = ZYLISpecObject_var();
    _modify ? _modify->DisplayError(error) : ZYLPrtShowError(nullptr, error);
  }
  return 1;
}

// The record is prepared before the creation but inserted after it, so a creation that throws
// leaves no call in the macro. Its arguments are the sketch (1), the end offset (2) and the new
// feature (3).
ZYLISpecObject_var ZYLPrtCreatePrismCom::CreateThroughFactory(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch,
                                                              bool iPocket) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  ZYLBaseUnknown_var container = iPart->GetFeatContainer();
  if (record) {
    record->SetMethod(iPocket ? "AddNewPocket" : "AddNewPad", 3);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    record->SetInputObject(ZYLMOJournalObject(iSketch.Get(), ZYLMOSketchName).Get(), 1, 1);
  }
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
  if (!factory) ZYLThrow(new ZYLPrtInternalError(0x20001, "PrtInt3", ZYLPrtErrorCatalog));
  ZYLISpecObject_var prism = iPocket ? factory->CreatePocket(iSketch) : factory->CreatePad(iSketch);
  ZYLIPrtPrism_var extension(prism.Get());
  ZYLIPrism_var itf(prism.Get());
  if (!prism || !extension || !itf) ZYLThrow(new ZYLPrtInternalError(0x20001, "PrtInt3", ZYLPrtErrorCatalog));
  // The defaults must be fetched before the record is completed, as the end offset and end type
  // read below come from them.
  extension->RetrieveEndOffsetDefaultValue();
  extension->RetrieveEndTypeDefaultValue();
  if (record) {
    record->SetDoubleArgument(itf->GetEndOffset(), 2);
    record->SetOutputObject(ZYLMOJournalObject(prism.Get(), iPocket ? ZYLMOPocketName : ZYLMOPadName).Get(), 0, 3);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  // The creation call has no argument for the end type, so a type other than 0 needs a call of its
  // own. It follows the creation call, because on replay the feature must exist first.
  if (itf->GetEndType() != 0)
    if (ZYLIPrtPrismAuto_var journal{prism.Get()}) journal->LogModifyEndType();
  return prism;
}

// --- pad and pocket -----------------------------------------------------------

ZYLPrtCreatePadCom::ZYLPrtCreatePadCom() {
  // The feature is still empty here; ActCreate supplies it once it has been created. The 0 stands
  // for a pad, where the pocket command passes 1.
  SetModifyCommand(new ZYLPrtModifyPrismCom(kCreationMode, 0, ZYLISpecObject_var()));
}
ZYLPrtCreatePadCom::~ZYLPrtCreatePadCom() = default;

const char* ZYLPrtCreatePadCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreatePadCom";
  // Level 1 continues from ZYLPrtCreateCmd with level 0, so the shared prism class in between is
  // left out of the chain of resource names.
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtCreatePadCom::CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePadCom::CreatePrism");
  return CreateThroughFactory(iPart, iSketch, false);
}

ZYLPrtCreatePocketCom::ZYLPrtCreatePocketCom() {
  SetModifyCommand(new ZYLPrtModifyPrismCom(kCreationMode, 1, ZYLISpecObject_var()));
}
ZYLPrtCreatePocketCom::~ZYLPrtCreatePocketCom() = default;

const char* ZYLPrtCreatePocketCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreatePocketCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

// Differs from the pad only in the flag, which selects the factory method, the journaled method
// name and the interface name of the result.
ZYLISpecObject_var ZYLPrtCreatePocketCom::CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) {
  ZYLPrtUITraceEntry("ZYLPrtCreatePocketCom::CreatePrism");
  return CreateThroughFactory(iPart, iSketch, true);
}

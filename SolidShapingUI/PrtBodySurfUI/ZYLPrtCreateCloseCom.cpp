/*
 * Runs the creation of a close surface from a picked surface, and the edition of an existing one.
 * Creation is a two-state dialog: the pick in InitialState triggers ActCreateClose, which makes
 * the feature and hands it to the modify command, and that command is the agent of ModifState
 * until it ends. Edition skips the pick and gives the existing feature straight to a modify
 * command built in edit mode. Errors caught during creation are displayed through the modify
 * command, so it must exist from the constructor on.
 */
#include "ZYLPrtCreateCloseCom.h"

#include <new>

#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClass(ZYLPrtCreateCloseCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
// Declared without a creator because its constructor needs the feature to edit.
ZYLImplementClassNoCreate(ZYLPrtCloseEditCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCloseEdit, ZYLExtIEdit, ZYLDataExtension, "CloseSurface", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtCloseEdit);

// With nothrow, a failed allocation gives the caller null and not an exception.
ZYLBaseUnknown* fctCreateZYLPrtCreateCloseCom() { return new (std::nothrow) ZYLPrtCreateCloseCom; }
ZYLRegisterCreator(ZYLPrtCreateCloseCom);

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800840;
constexpr int kCreationMode = 1;
constexpr int kEditMode = 0;
}  // namespace

ZYLPrtCreateCloseCom::ZYLPrtCreateCloseCom()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _modify(new ZYLPrtModifyCloseCom(kCreationMode, ZYLISpecObject_var())),
      _skin(new ZYLFeatureImportAgent("_Skin", nullptr, 0, MfNoFeaturization, nullptr, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateCloseCom::ZYLPrtCreateCloseCom");
  SetRepeatMode(0);
  _skin->SetElementType("ZYLIMfBiDimResult");
  _skin->SetFilter(Filter(&ZYLPrtCreateCloseCom::IsNotAPlane));
  _skin->SetBehavior(kPickBehavior);
  AddCSOClient(_skin);
}

ZYLPrtCreateCloseCom::~ZYLPrtCreateCloseCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateCloseCom::~ZYLPrtCreateCloseCom");
  _skin->Release();
  _skin = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

const char* ZYLPrtCreateCloseCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateCloseCom";
  // Level 0 is this command's own name; level 1 becomes level 0 of ZYLPrtCreateCmd, looked up
  // through its meta object.
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

int ZYLPrtCreateCloseCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateCloseCom::Cancel");
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

ZYLBoolean ZYLPrtCreateCloseCom::IsNotAPlane(ZYLDialogAgent* iAgent, void*) { return ZYLPrtCloseAccepts(iAgent); }

void ZYLPrtCreateCloseCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateCloseCom::BuildGraph");
  using C = ZYLPrtCreateCloseCom;
  try {
    ZYLDialogState* initial = GetInitialState("InitialState");
    initial->AddDialogAgent(_skin);
    ZYLDialogState* modify = AddDialogState("ModifState");
    modify->AddDialogAgent(_modify);
    AddTransition(initial, modify, IsOutputSetCondition(_skin), Action(&C::ActCreateClose));
    // ModifState has two exits: a cancelled end goes to the cancel state, while output set on the
    // modify command goes to the null state, which finishes the command normally.
    AddTransition(modify, GetCancelState(), Condition(&C::EndCondition));
    AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateCloseCom::BuildGraph");
    _modify->DisplayError(e.Take());
  }
}

ZYLBoolean ZYLPrtCreateCloseCom::EndCondition(void*) {
  try {
    // The last notification may be of another type or null; the cast then gives null and the
    // answer is 0, so only a real cancel end takes the cancel transition.
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
    return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateCloseCom::CondCancel");
    _modify->DisplayError(e.Take());
    return 0;
  }
}

ZYLBoolean ZYLPrtCreateCloseCom::ActCreateClose(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateCloseCom::ActCreateClose");
  try {
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = ZYLPrtSurfFactory(container);
    // Read before the selection sets are emptied: _skin is a client of the CSO, so its value
    // should not be counted on after that.
    ZYLISpecObject_var surface(_skin->GetElementValue());
    if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
      editor->GetCSO()->Empty();
      editor->GetHSO()->Empty();
    }
    // ZYLAdopt makes the handler take over the reference QueryActiveLog2 returns. The record is
    // empty when no log is active, and the journal steps are then skipped.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      // The recorded call has two arguments: the picked surface at position 1 and the created
      // feature at position 2, filled in once it exists.
      record->SetMethod("AddNewCloseSurface", 2);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var reference;
      GetReferenceFromSpec(surface.Get(), reference);
      record->SetInputObject(reference.Get(), 1, 1);
    }
    _feature = factory->CreateClose(surface);
    // The record is inserted only after a feature was made, so a creation that throws or returns
    // nothing adds no line to the journal.
    if (record && _feature) {
      record->SetOutputObject(ZYLMOJournalObject(_feature.Get(), ZYLMOCloseSurfaceName).Get(), 0, 2);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    _modify->SetClose(_feature);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateCloseCom::ActCreateClose");
    _modify->DisplayError(e.Take());
  }
  // Returned after a caught error too; the modify command has then not been given a feature.
  return 1;
}

// --- edition ------------------------------------------------------------------------

ZYLPrtCloseEditCom::ZYLPrtCloseEditCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditCmd(iFeature, new ZYLPrtModifyCloseCom(kEditMode, ZYLISpecObject_var())),
      _modify(dynamic_cast<ZYLPrtModifyCloseCom*>(GetModifyCommand())) {
  // The modify command is created in the call to the base constructor and read back from the base,
  // so _modify is null if the cast does not match; hence the tests below.
  ZYLPrtUITraceEntry("ZYLPrtCloseEditCom::ZYLPrtCloseEditCom");
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
  SetRepeatMode(0);
  // The modify command was built with an empty feature, so this is where it learns which close
  // surface to edit.
  if (_modify) _modify->SetClose(iFeature);
}

ZYLPrtCloseEditCom::~ZYLPrtCloseEditCom() {
  ZYLPrtUITraceEntry("ZYLPrtCloseEditCom::~ZYLPrtCloseEditCom");
  // Only the pointer is dropped: the base's handle is what holds the modify command, and a release
  // here would be one too many.
  _modify = nullptr;
}

const char* ZYLPrtCloseEditCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCloseEditCom";
  return ZYLPrtEditCmd::GetResourceFilename(iLevel - 1);
}

ZYLPrtCloseEdit::ZYLPrtCloseEdit() = default;
ZYLPrtCloseEdit::~ZYLPrtCloseEdit() = default;

ZYLCommand* ZYLPrtCloseEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtCloseEdit::Activate");
  // The path is ignored, since the extension already sits on the close surface and GetImpl(0)
  // gives that object. Each activation makes a new command, which passes to the caller.
  return new ZYLPrtCloseEditCom(ZYLISpecObject_var(GetImpl(0)));
}

/*
 * Runs the creation of a thick surface from either of two picks: a surface result held by _skin or
 * a face held by _rsur. Both agents wait in InitialState, each with its own check, and both lead
 * to ActCreateOffset. That method turns the pick into a feature usable as input, creates the
 * offset, journals it, applies the remembered offsets and passes the result to the modify command.
 * The modify command then drives ModifState until it ends, and it also displays the errors met on
 * the way.
 */
#include "ZYLPrtCreateOffsetCom.h"

#include <new>

#include "ZYLApplicationFrame.h"
#include "ZYLCkeParamFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClass(ZYLPrtCreateOffsetCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateOffsetCom() { return new (std::nothrow) ZYLPrtCreateOffsetCom; }
ZYLRegisterCreator(ZYLPrtCreateOffsetCom);

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
constexpr int kCreationMode = 1;
constexpr double kFirstOffset = 1.0;
constexpr double kSecondOffset = 0.0;
constexpr int kSide = 0;
}  // namespace

ZYLPrtCreateOffsetCom::ZYLPrtCreateOffsetCom()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _modify(new ZYLPrtModifyOffsetCom(kCreationMode, ZYLISpecObject_var())),
      _skin(new ZYLFeatureImportAgent("_Skin", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _rsur(new ZYLFeatureImportAgent("_Rsur", nullptr, 0, MfNoFeaturization, nullptr, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::ZYLPrtCreateOffsetCom");
  SetRepeatMode(0);
  _skin->AddElementType("ZYLIMfBiDimResult");
  _skin->SetBehavior(kPickBehavior);
  _rsur->AddElementType("ZYLIRSur");
  _rsur->SetBehavior(kPickBehavior);
  AddCSOClient(_skin);
  AddCSOClient(_rsur);
}

ZYLPrtCreateOffsetCom::~ZYLPrtCreateOffsetCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::~ZYLPrtCreateOffsetCom");
  _skin->Release();
  _rsur->Release();
  _skin = _rsur = nullptr;
  // The modify command is not deleted here but asked to go later; the two agents are simply
  // released.
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
}

const char* ZYLPrtCreateOffsetCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateOffsetCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

// The base's activation is not called, here or in Desactivate, so whatever ZYLPrtCreateCmd does at
// those moments does not happen for this command.
int ZYLPrtCreateOffsetCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::Activate");
  return 0;
}

int ZYLPrtCreateOffsetCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::Desactivate");
  return 0;
}

int ZYLPrtCreateOffsetCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::Cancel");
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtCreateOffsetCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::BuildGraph");
  using C = ZYLPrtCreateOffsetCom;
  ZYLDialogState* initial = GetInitialState("InitialState");
  initial->AddDialogAgent(_skin);
  initial->AddDialogAgent(_rsur);
  ZYLDialogState* modify = AddDialogState("ModifState");
  modify->AddDialogAgent(_modify);
  AddTransition(initial, initial, NotCondition(&C::IsaWFSPlane));
  AddTransition(initial, modify, IsOutputSetCondition(_skin), Action(&C::ActDecSkin));
  // NotCondition turns a 0 from the check into a loop back to InitialState, so a refused face
  // leaves the user picking. It is declared ahead of the accepting transition on the same agent.
  AddTransition(initial, initial, NotCondition(&C::CondBodyEnCo));
  AddTransition(initial, modify, IsOutputSetCondition(_rsur), Action(&C::ActDecRsur));
  AddTransition(modify, GetCancelState(), Condition(&C::EndCondition));
  // The null state ends the command normally once the modify command has its output.
  AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateOffsetCom::IsaWFSPlane(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::IsaWFSPlane");
  // Nothing picked means nothing to check, so the condition passes.
  if (!_skin->IsOutputSet() || !_skin->GetValue()) return 1;
  if (ZYLPrtOffsetSkinRefused(_skin))
    ZYLPrtRefusePick(_modify, _skin, new ZYLPrtOffsetInputError(0x20001, "PrtOffsetInp1", ZYLPrtErrorCatalog));
  return 1;
}

ZYLBoolean ZYLPrtCreateOffsetCom::CondBodyEnCo(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::CondBodyEnCo");
  ZYLPathElement* path = _rsur->IsOutputSet() ? _rsur->GetValue() : nullptr;
  // No face picked counts as accepted, since 0 would trigger the loop; the transition on _rsur's
  // output then decides whether to go on.
  if (!path) return 1;
  ZYLPrtUITraceEntry("On a selectionne une Rsur ");
  // A face picked in context is accepted whatever its body, because ActCreateOffset uses the
  // element of its context and makes no import.
  if (_rsur->ElementInContext(path)) return 1;
  // Without an assembly context the datum factory makes no datum of the
  // pick: the face must lie in the current body.
  if (ZYLPrtSurfSame(ZYLPrtSurfToolOf(path).Get(), ZYLPrtSurfCurrentBody(ZYLPrtSurfPart()).Get())) return 1;
  // Reached only by a face out of context and outside the current body. The 0 below then takes the
  // loop back to InitialState.
  ZYLPrtRefusePick(_modify, _rsur, new ZYLPrtFilletInputError(0x20007, "PrtFilletInp7", ZYLPrtErrorCatalog));
  return 0;
}

ZYLBoolean ZYLPrtCreateOffsetCom::ActDecSkin(void*) { return ActCreateOffset(_skin); }
ZYLBoolean ZYLPrtCreateOffsetCom::ActDecRsur(void*) { return ActCreateOffset(_rsur); }

ZYLBoolean ZYLPrtCreateOffsetCom::EndCondition(void*) {
  // Before a feature exists no end counts as cancelled here, which leaves the transition on the
  // modify command's output as the only way out of ModifState.
  if (!_feature) return 0;
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

// Shared by both picks, with the agent telling which one was made. It returns 1 even after a
// caught error, so the result does not tell whether a feature was created.
ZYLBoolean ZYLPrtCreateOffsetCom::ActCreateOffset(ZYLFeatureImportAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom::ActCreateOffset");
  try {
    // 1. The part and its factory.
    ZYLBaseUnknown_var container;
    ZYLIPrtFactory_var factory = ZYLPrtSurfFactory(container);
    // 2. The surface: the element picked, the element of its context, or
    // the import of a picked face.
    ZYLPathElement* path = iAgent->GetValue();
    // Resolved before the selection sets are emptied in step 3, as everything below depends on
    // what the agent holds now.
    ZYLBaseUnknown* value = iAgent->GetElementValue();
    ZYLISpecObject_var surface(value);
    ZYLISpecObject_var import;
    // A pick that is not a ZYLIRSur is used directly. For a face there are three cases: in
    // context, the element of the context; out of context but itself a feature, that feature;
    // otherwise a new import.
    if (ZYLIRSur_var(value)) {
      if (iAgent->ElementInContext(path)) {
        surface = ZYLPrtSurfContextElement(path);
      } else {
        ZYLPrtUITraceEntry("Creation d'un import");
        if (!surface) {
          ZYLPrtUITraceEntry("ZYLPrtCreateOffsetCom:selection de Rsur");
          import = ZYLPrtSurfImportFace(value);
          // The import is kept in its own handler as well, so that it can be placed under the
          // offset once that exists.
          surface = import;
        }
      }
    }
    // 3. The selection sets emptied.
    if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
      editor->GetPSO()->Empty();
      editor->GetHSO()->Empty();
    }
    // 4. to 8. The thick surface, journaled.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      // Five arguments: the surface at 1, the side 0 at 2, the offsets 1.0 and 0.0 at 3 and 4, and
      // the created feature at 5. The values must stay the same as those passed to CreateOffset,
      // or a replayed macro would build something else.
      record->SetMethod("AddNewThickSurface", 5);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var reference;
      GetReferenceFromSpec(surface.Get(), reference);
      record->SetInputObject(reference.Get(), 1, 1);
      record->SetIntegerArgument(kSide, 2);
      record->SetDoubleArgument(kFirstOffset, 3);
      record->SetDoubleArgument(kSecondOffset, 4);
    }
    _feature = factory->CreateOffset(surface, kSide, kFirstOffset, kSecondOffset);
    // Only an import made above is attached; a surface that already existed keeps its place in the
    // tree.
    if (import && _feature)
      if (ZYLIDescendants_var descendants{_feature.Get()}) descendants->AddChild(import);
    // Logged before the remembered offsets are saved, so that in the macro the creation precedes
    // the changes to the feature it creates.
    if (record && _feature) {
      record->SetOutputObject(ZYLMOJournalObject(_feature.Get(), ZYLMOThickSurfaceName).Get(), 0, 5);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // 9. The remembered offsets.
    if (ZYLIOffset_var offset{_feature.Get()}) {
      double top = 0.0;
      offset->GetDefaultValue(strTopOffset, top);
      // Zero means there is nothing to apply. A remembered 2.5 replaces the 1.0 given at creation,
      // while 0 leaves that 1.0 in place. The change is saved in the macro separately, because the
      // journaled call holds only the creation values.
      if (top != 0.0) {
        offset->ModifyTopOffset(top);
        ZYLCkeParamFrame::SaveInMacro(offset->GetTopOffsetParm());
      }
      double bottom = 0.0;
      offset->GetDefaultValue(strBotOffset, bottom);
      // Same rule for the bottom offset, which was created as 0.0 and so stays 0.0 when nothing is
      // remembered.
      if (bottom != 0.0) {
        offset->ModifyBotOffset(bottom);
        ZYLCkeParamFrame::SaveInMacro(offset->GetBotOffsetParm());
      }
    }
    // 10. The modify command takes it.
    _modify->SetOffset(_feature);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateOffsetCom::ActCreateOffset");
    _modify->DisplayError(e.Take());
  }
  return 1;
}

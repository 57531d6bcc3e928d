/*
 * Runs the creation sequence common to fillets defined by faces, leaving the kind-specific steps
 * to virtual methods. The chart calls ActCreateFillet, which makes the fillet, sets the first
 * face, applies defaults, writes the journal record and finally hands the fillet to the modify
 * command. Derived classes reach the new fillet through GetFillet, so _fillet has to be assigned
 * before their hooks run. It also steers the chart: an empty _fillet sends shape mode back to face
 * selection.
 */
#include "ZYLPrtCreateFaceDressupCmd.h"

#include "ZYLError.h"
#include "ZYLIFillet.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFaceDressupCmd, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr int kConnectRelimitation = 2;
}  // namespace

// The modify command is made by the derived class and passed in, and this class disposes of it.
// Only "SHAPE" gives mode 1, in which the agent accepts faces alone.
ZYLPrtCreateFaceDressupCmd::ZYLPrtCreateFaceDressupCmd(const ZYLString& iName, const ZYLString* iArgument,
                                                       ZYLPrtModifyDressupFeatureCmd* iModify)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, iName, 0), _modify(iModify), _object(new ZYLPathElementAgent("Object")) {
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  SetRepeatMode(0);
  if (_mode == 1) {
    _object->AddElementType("ZYLIRSur");
    _object->SetBehavior(kPickBehavior);
    AddCSOClient(_object);
  }
}

// Disposal is the same for both modes, since the agent exists in both. The fillet reference is
// dropped, but the feature itself is not removed from the part here.
ZYLPrtCreateFaceDressupCmd::~ZYLPrtCreateFaceDressupCmd() {
  if (_object) _object->Release();
  _object = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

void ZYLPrtCreateFaceDressupCmd::BuildGraph() {
  ZYLPrtUITraceEntry((std::string(IsA()) + "::BuildGraph").c_str());
  using C = ZYLPrtCreateFaceDressupCmd;
  ZYLDialogState* modification = nullptr;
  if (_mode == 0) {
    ZYLDialogState* initial = GetInitialState("");
    modification = AddDialogState("ModificationState");
    AddTransition(initial, modification, nullptr, Action(&C::ActCreateFillet));
  } else {
    ZYLDialogState* select = GetInitialState("SelFace");
    select->AddDialogAgent(_object);
    // The middle state sorts the outcome of the action, which returns 1 in success and failure
    // alike: a fillet leads on to modification, none leads back to "SelFace".
    ZYLDialogState* middle = AddDialogState("");
    modification = AddDialogState("ModificationState");
    AddTransition(select, middle, IsOutputSetCondition(_object), Action(&C::ActCreateFillet));
    AddTransition(middle, modification, Condition(&C::_ValidationOkCondition));
    AddTransition(middle, select, NotCondition(&C::_ValidationOkCondition));
  }
  modification->AddDialogAgent(_modify);
  AddTransition(modification, GetCancelState(), Condition(&C::CondCancel));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateFaceDressupCmd::_ValidationOkCondition(void*) { return _fillet ? 1 : 0; }

ZYLBoolean ZYLPrtCreateFaceDressupCmd::ActCreateFillet(void*) {
  const std::string name = IsA();
  ZYLPrtUITraceEntry((name + "::ActCreateFillet").c_str());
  try {
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    ZYLISpecObject_var face;
    if (_mode == 1) {
      ZYLHandler<ZYLPathElement> path(_object->GetValue());
      // Reset once the path is held, so that the agent can take another face if this pass makes
      // nothing.
      _object->InitializeAcquisition();
      ZYLIRSur_var picked = ZYLPrtPickedFace(path.Get());
      ZYLISpecObject_var producer = picked ? picked->GetFeature() : ZYLISpecObject_var();
      if (picked) ZYLPrtUITraceEntry("L'acquisition est une Face");
      if (ZYLPrtInsideABody(producer)) {
        // Done before the raise, since the code after it is not reached; the catch block then
        // shows input error 7 and clears the fillet.
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(7);
      }
      // A pick without a face or without a producing feature makes
      // nothing: another pick is awaited.
      if (!producer || !factory) {
        _fillet = ZYLISpecObject_var();
        return 1;
      }
      // The assignment comes first because SetFirstFace takes no fillet argument and works on the
      // one returned by GetFillet.
      _fillet = MakeFillet(factory.Get(), producer);
      if (ZYLIFillet_var fillet{_fillet.Get()}) fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
      face = ZYLPrtReferenceOf(picked.Get(), producer);
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (_fillet) SetFirstFace(face);
    } else {
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (factory) _fillet = MakeFillet(factory.Get(), ZYLISpecObject_var());
    }
    if (!_fillet) return 1;
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      ZYLPrtUITraceEntry("Creation du Journaling");
      record->SetMethod(RecordMethod(), 4);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var first;
      if (_mode == 1)
        GetReferenceFromSpec(face.Get(), first);
      else
        first = GetNullReference();
      record->SetInputObject(first.Get(), 1, 1);
      // Only one face can be known at creation, so the second face is recorded as a null reference
      // in both modes.
      record->SetInputObject(GetNullReference().Get(), 1, 2);
    }
    // Defaults go in before CompleteRecord, which may read values back from the fillet, so the
    // record shows what was applied.
    ApplyDefaults();
    if (record) {
      CompleteRecord(record.Get());
      record->SetOutputObject(ZYLMOJournalObject(_fillet.Get(), ResultInterface()).Get(), 0, 4);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // Only shape mode sets the relimitation, so only there is it journaled, as a call following
    // the creation record.
    if (_mode == 1)
      ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, _fillet,
                           ZYLPrtBoundaryCode(kConnectRelimitation));
    // Comes last, so the modify command receives a fillet that already has its first face and
    // defaults.
    HandOver(_fillet);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError((name + "::ActCreateFillet").c_str());
    ZYLError* error = e.Take();
    if (_modify) _modify->DisplayError(error);
    DropFillet();
  }
  return 1;
}

// The hand-over of an empty fillet stands outside the try block, so the modify command lets go of
// the feature even when its removal raised and was shown.
void ZYLPrtCreateFaceDressupCmd::DropFillet() {
  try {
    ZYLPrtRemoveFeature(_fillet);
  } catch (ZYLErrorException& removal) {
    if (_modify) _modify->DisplayError(removal.Take());
  }
  HandOver(ZYLISpecObject_var());
  _fillet = ZYLISpecObject_var();
}

// Answers 1 for a missing notification or an end notification of type 1, which takes the chart to
// the cancel state; an exception is traced and passed on.
ZYLBoolean ZYLPrtCreateFaceDressupCmd::CondCancel(void*) {
  const std::string name = IsA();
  ZYLPrtUITraceEntry((name + "::EndCondition").c_str());
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    if (end && end->GetType() == 1) return 1;
    // After an OK in shape mode the input is hidden here, yet the answer stays 0: the transition
    // on the modify command's output ends the command.
    if (_mode == 1 && _fillet && _modify && _modify->GetEndType() == ZYLStateEndOK && !_modify->IsRunning()) {
      ZYLPrtUITraceEntry((name + " noShow").c_str());
      ZYLPrtSetShown(ZYLPrtInputShapeOf(_fillet), 0);
    }
    return 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError((name + "::CondCancel").c_str());
    throw;
  }
}

#include "ZYLPrtCreateFaceFilletCommand.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFaceFilletCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateFaceFilletCommand(iArgument);
}

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr double kDefaultRadius = 5.0;
constexpr int kConnectRelimitation = 2;

ZYLFillDictionary gCreator("ZYLPrtCreateFaceFilletCommand",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateFaceFilletCommand(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateFaceFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateFaceFilletCommand(static_cast<const ZYLString*>(iArgument));
});
}  // namespace

ZYLPrtCreateFaceFilletCommand::ZYLPrtCreateFaceFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateFaceFillet", 0),
      _modify(new ZYLPrtModifyFaceFilletCommand(1, iArgument)),
      _object(new ZYLPathElementAgent("Object")) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::ZYLPrtCreateFaceFilletCommand");
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  SetRepeatMode(0);
  if (_mode == 1) {
    _object->AddElementType("ZYLIRSur");
    _object->SetBehavior(kPickBehavior);
    AddCSOClient(_object);
  }
}

ZYLPrtCreateFaceFilletCommand::~ZYLPrtCreateFaceFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::~ZYLPrtCreateFaceFilletCommand");
  if (_object) _object->Release();
  _object = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

const char* ZYLPrtCreateFaceFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateFaceFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateFaceFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::BuildGraph");
  using C = ZYLPrtCreateFaceFilletCommand;
  ZYLDialogState* modification = nullptr;
  if (_mode == 0) {
    ZYLDialogState* initial = GetInitialState("");
    modification = AddDialogState("ModificationState");
    AddTransition(initial, modification, nullptr, Action(&C::ActCreateFillet));
  } else {
    ZYLDialogState* select = GetInitialState("SelFace");
    select->AddDialogAgent(_object);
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

ZYLBoolean ZYLPrtCreateFaceFilletCommand::_ValidationOkCondition(void*) { return _fillet ? 1 : 0; }

ZYLBoolean ZYLPrtCreateFaceFilletCommand::ActCreateFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::ActCreateFillet");
  try {
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    ZYLIPrtFactory_var factory = ZYLPrtUIFactory(container);
    ZYLISpecObject_var face;
    if (_mode == 1) {
      ZYLHandler<ZYLPathElement> path(_object->GetValue());
      _object->InitializeAcquisition();
      ZYLIRSur_var picked = ZYLPrtPickedFace(path.Get());
      ZYLISpecObject_var producer = picked ? picked->GetFeature() : ZYLISpecObject_var();
      if (picked) ZYLPrtUITraceEntry("L'acquisition est une Face");
      if (ZYLPrtInsideABody(producer)) {
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(7);
      }
      // A pick without a face or without a producing feature makes
      // nothing: another pick is awaited.
      if (!producer || !factory) {
        _fillet = ZYLISpecObject_var();
        return 1;
      }
      _fillet = factory->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(), kDefaultRadius, producer);
      if (ZYLIFillet_var fillet{_fillet.Get()}) fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
      face = ZYLPrtReferenceOf(picked.Get(), producer);
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (ZYLIFaceFillet_var fillet{_fillet.Get()}) fillet->SetFace1(face);
    } else {
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (factory) _fillet = factory->CreateDefaultFaceFillet();
    }
    ZYLIFaceFillet_var fillet(_fillet.Get());
    if (!fillet) {
      _fillet = ZYLISpecObject_var();
      return 1;
    }
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      ZYLPrtUITraceEntry("Creation du Journaling");
      record->SetMethod("AddNewFaceFillet", 4);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetObject(ZYLMODispatch::Of(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var first;
      if (_mode == 1)
        GetReferenceFromSpec(face.Get(), first);
      else
        first = GetNullReference();
      record->AddArgument(first.Get(), 1, 1);
      record->AddArgument(GetNullReference().Get(), 1, 2);
    }
    if (ZYLIPrtFaceFillet_var defaults{_fillet.Get()}) fillet->ModifyRadius(defaults->GetDefaultRadius());
    if (record) {
      record->AddRealArgument(fillet->GetRadius(), 1, 3);
      record->SetResult(ZYLMODispatch::Of(_fillet.Get(), ZYLMOFaceFilletName).Get(), 0, 4);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    if (_mode == 1)
      ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, _fillet,
                           ZYLPrtBoundaryCode(kConnectRelimitation));
    _modify->SetFillet(_fillet);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateFaceFilletCommand::ActCreateFillet");
    ZYLError* error = e.Take();
    if (_modify) _modify->DisplayError(error);
    DropFillet();
  }
  return 1;
}

void ZYLPrtCreateFaceFilletCommand::DropFillet() {
  try {
    ZYLPrtRemoveFeature(_fillet);
  } catch (ZYLErrorException& removal) {
    if (_modify) _modify->DisplayError(removal.Take());
  }
  if (_modify) _modify->SetFillet(ZYLISpecObject_var());
  _fillet = ZYLISpecObject_var();
}

ZYLBoolean ZYLPrtCreateFaceFilletCommand::CondCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand::EndCondition");
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    if (end && end->GetType() == 1) return 1;
    if (_mode == 1 && _fillet && _modify && _modify->GetEndType() == ZYLStateEndOK && !_modify->IsRunning()) {
      ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletCommand noShow");
      ZYLPrtSetShown(ZYLPrtInputShapeOf(_fillet), 0);
    }
    return 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtCreateFaceFilletCommand::CondCancel");
    throw;
  }
}

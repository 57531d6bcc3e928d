#include "ZYLPrtCreateTriFilletCommand.h"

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

ZYLImplementClassNoCreate(ZYLPrtCreateTriFilletCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateTriFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateTriFilletCommand(iArgument);
}

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr int kConnectRelimitation = 2;

ZYLFillDictionary gCreator("ZYLPrtCreateTriFilletCommand",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateTriFilletCommand(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateTriFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateTriFilletCommand(static_cast<const ZYLString*>(iArgument));
});
}  // namespace

ZYLPrtCreateTriFilletCommand::ZYLPrtCreateTriFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateTriFillet", 0),
      _modify(new ZYLPrtModifyTriFilletCommand(1, iArgument)),
      _object(new ZYLPathElementAgent("Object")) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::ZYLPrtCreateTriFilletCommand");
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  SetRepeatMode(0);
  if (_mode == 1) {
    _object->AddElementType("ZYLIRSur");
    _object->SetBehavior(kPickBehavior);
    AddCSOClient(_object);
  }
}

ZYLPrtCreateTriFilletCommand::~ZYLPrtCreateTriFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::~ZYLPrtCreateTriFilletCommand");
  if (_object) _object->Release();
  _object = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

const char* ZYLPrtCreateTriFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateTriFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateTriFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::BuildGraph");
  using C = ZYLPrtCreateTriFilletCommand;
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

ZYLBoolean ZYLPrtCreateTriFilletCommand::_ValidationOkCondition(void*) { return _fillet ? 1 : 0; }

ZYLBoolean ZYLPrtCreateTriFilletCommand::ActCreateFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::ActCreateFillet");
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
      _fillet = factory->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(), producer);
      if (ZYLIFillet_var fillet{_fillet.Get()}) fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
      face = ZYLPrtReferenceOf(picked.Get(), producer);
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (ZYLITritangentFillet_var fillet{_fillet.Get()}) fillet->SetFace1(face);
    } else {
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      if (factory)
        _fillet = factory->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(),
                                        ZYLISpecObject_var());
    }
    ZYLITritangentFillet_var fillet(_fillet.Get());
    if (!fillet) {
      _fillet = ZYLISpecObject_var();
      return 1;
    }
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      ZYLPrtUITraceEntry("Creation du Journaling");
      record->SetMethod("AddNewTritangentFillet", 4);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetObject(ZYLMODispatch::Of(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var first;
      if (_mode == 1)
        GetReferenceFromSpec(face.Get(), first);
      else
        first = GetNullReference();
      record->AddArgument(first.Get(), 1, 1);
      record->AddArgument(GetNullReference().Get(), 1, 2);
      record->AddArgument(GetNullReference().Get(), 1, 3);
      record->SetResult(ZYLMODispatch::Of(_fillet.Get(), ZYLMOTritangentFilletName).Get(), 0, 4);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    if (_mode == 1)
      ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, _fillet,
                           ZYLPrtBoundaryCode(kConnectRelimitation));
    _modify->SetFillet(_fillet);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateTriFilletCommand::ActCreateFillet");
    ZYLError* error = e.Take();
    if (_modify) _modify->DisplayError(error);
    DropFillet();
  }
  return 1;
}

void ZYLPrtCreateTriFilletCommand::DropFillet() {
  try {
    ZYLPrtRemoveFeature(_fillet);
  } catch (ZYLErrorException& removal) {
    if (_modify) _modify->DisplayError(removal.Take());
  }
  if (_modify) _modify->SetFillet(ZYLISpecObject_var());
  _fillet = ZYLISpecObject_var();
}

ZYLBoolean ZYLPrtCreateTriFilletCommand::CondCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand::EndCondition");
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    if (end && end->GetType() == 1) return 1;
    if (_mode == 1 && _fillet && _modify && _modify->GetEndType() == ZYLStateEndOK && !_modify->IsRunning()) {
      ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletCommand noShow");
      ZYLPrtSetShown(ZYLPrtInputShapeOf(_fillet), 0);
    }
    return 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtCreateTriFilletCommand::CondCancel");
    throw;
  }
}

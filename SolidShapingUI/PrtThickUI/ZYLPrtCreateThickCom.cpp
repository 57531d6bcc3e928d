/*
 * Creates a thickness feature and lets an embedded modify command edit it. BuildGraph chains the
 * steps: the first transition runs ActCreateThickness, which creates, values and journals the
 * feature and gives it to _modify, and the following state waits for _modify to end. Its outcome
 * selects either the cancel transition or the normal end.
 */
#include "ZYLPrtCreateThickCom.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIShape.h"
#include "ZYLIShellFeatures.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateThickCom, ZYLStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// The argument is ignored, and the nothrow form of new gives null instead of an exception when
// memory runs out.
ZYLBaseUnknown* fctCreateZYLPrtCreateThickCom(const ZYLString*) { return new (std::nothrow) ZYLPrtCreateThickCom; }

namespace {
constexpr double kValue = 1.0;
constexpr int kCreationMode = 1;

// The class is registered under one name with two creator signatures, without and with an
// argument. The unary plus turns each lambda into a plain function pointer.
ZYLFillDictionary gCreator("ZYLPrtCreateThickCom",
                           +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateThickCom(nullptr); });
ZYLFillDictionary gCreatorWithArgument("ZYLPrtCreateThickCom", +[](void*) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateThickCom(nullptr);
});
}  // namespace

ZYLPrtCreateThickCom::ZYLPrtCreateThickCom()
    : ZYLStateCommand("CreateThick", 0, ZYLCommandModeExclusive), _modify(new ZYLPrtModifyThickCom(kCreationMode)) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickCom::ZYLPrtCreateThickCom");
  SetRepeatMode(0);
}

ZYLPrtCreateThickCom::~ZYLPrtCreateThickCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickCom::~ZYLPrtCreateThickCom");
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _thickness = ZYLISpecObject_var();
}

const char* ZYLPrtCreateThickCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateThickCom";
  return ZYLPrtResourceNameAbove(ZYLStateCommand::MetaObject(), iLevel - 1);
}

int ZYLPrtCreateThickCom::Cancel(ZYLCommand*, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickCom::Cancel");
  ZYLPrtUndoWhenInterrupted(*this, iNotification);
  return 0;
}

void ZYLPrtCreateThickCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickCom::BuildGraph");
  using C = ZYLPrtCreateThickCom;
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* modif = AddDialogState("ModifState");
  modif->AddDialogAgent(_modify);
  // No condition is attached to this transition, so the creation does not wait for a pick by the
  // user.
  AddTransition(initial, modif, nullptr, Action(&C::ActCreateThickness));
  AddTransition(modif, GetCancelState(), Condition(&C::EndCondition), Action(&C::ActCancel));
  AddTransition(modif, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateThickCom::EndCondition(void*) { return ZYLPrtEndedCancelled(*this); }

// Replaces the modify command's thickness with null on the way to the cancel state, as the
// creation is about to be undone.
ZYLBoolean ZYLPrtCreateThickCom::ActCancel(void*) {
  _modify->SetThickness(ZYLISpecObject_var());
  return 1;
}

ZYLBoolean ZYLPrtCreateThickCom::ActCreateThickness(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickCom::ActCreateThickness");
  ZYLIPrtContainer_var container = ZYLPrtUIContainer();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
  // Without a factory nothing is created or journaled, and the modify command receives no
  // thickness.
  if (!factory) return 1;
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (record) {
    record->SetMethod("AddNewThickness", 3);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    record->SetInputObject(GetNullReference().Get(), 1, 1);
  }
  _thickness = factory->CreateThickness(ZYLPrtFeatureList(), kValue);
  ZYLIThick_var thick(_thickness.Get());
  // The feature starts with kValue. A stored 2.5 replaces the 1.0 through ModifyOffset, while a
  // value still at 0.0 after the query leaves 1.0 in place.
  if (ZYLIShape_var shape{_thickness.Get()}; shape && thick) {
    double value = 0.0;
    shape->GetDefaultValue(strThick, value);
    if (value != 0.0) thick->ModifyOffset(value);
  }
  // The record replays the thickness as it is handed over.
  if (record && thick) {
    // The offset is read back from the feature because the stored value may have replaced kValue
    // since the record was begun.
    record->SetDoubleArgument(thick->GetOffset(), 2);
    record->SetOutputObject(ZYLMOJournalObject(_thickness.Get(), "ZYLMOThickness").Get(), 0, 3);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  _modify->SetThickness(_thickness);
  return 1;
}

/*
 * Creates a variable radius edge fillet and then lets a modify command work on it. In part kind
 * the fillet is made at once without an edge; in shape kind an edge is picked first, and a failed
 * creation leads back to picking. ActCreateVarFillet makes the feature, journals it and passes it
 * to _modify, and _fillet being non-null is what tells the chart that this worked. Once the modify
 * command ends, CondCancel decides between cancelling and a normal end.
 */
#include "ZYLPrtCreateVarFilletCommand.h"

#include <new>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFillet.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletCreation.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLPrtVarFilletCommon.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateVarFilletCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

// The nothrow form gives null, not an exception, when memory for the command itself cannot be had.
ZYLBaseUnknown* fctCreateZYLPrtCreateVarFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateVarFilletCommand(iArgument);
}

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
// Starting value for the radius that goes into the journal. It stays 5.0 in part kind, and in
// shape kind unless the new fillet supplies its own default.
constexpr double kJournalRadius = 5.0;
constexpr int kConnectRelimitation = 2;
constexpr int kTangency = 0;
constexpr int kCubic = 0;
// The scripting codes of tangency and cubic.
constexpr int kTangencyCode = 1;
constexpr int kCubicCode = 1;

// Two creators are registered under one name, one without and one with an argument; the first
// passes null and so does not select shape kind. The plus sign turns each lambda into a plain
// function pointer.
ZYLFillDictionary gVarFilletCreator("ZYLPrtCreateVarFilletCommand",
                                    +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateVarFilletCommand(nullptr); });
ZYLFillDictionary gVarFilletCreatorWithArgument("ZYLPrtCreateVarFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateVarFilletCommand(static_cast<const ZYLString*>(iArgument));
});

}  // namespace

ZYLPrtCreateVarFilletCommand::ZYLPrtCreateVarFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateVarFillet", 0),
      _modify(new ZYLPrtModifyVarFilletCommand(1, iArgument)),
      _object(new ZYLPathElementAgent("Object")) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletCommand::ZYLPrtCreateVarFilletCommand");
  SetRepeatMode(0);
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  // Only shape kind picks an edge, so only there is the agent set up and made a client of the
  // current selection, which lets an edge selected beforehand serve as the pick.
  if (_mode == 1) {
    _object->AddElementType("ZYLIREdge");
    _object->SetBehavior(kPickBehavior);
    AddCSOClient(_object);
  }
}

ZYLPrtCreateVarFilletCommand::~ZYLPrtCreateVarFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletCommand::~ZYLPrtCreateVarFilletCommand");
  if (_object) _object->RequestDelayedDestruction();
  _object = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

const char* ZYLPrtCreateVarFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateVarFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateVarFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletCommand::BuildGraph");
  using C = ZYLPrtCreateVarFilletCommand;
  ZYLDialogState* modification = nullptr;
  if (_mode == 0) {
    ZYLDialogState* initial = GetInitialState("");
    modification = AddDialogState("ModificationState");
    AddTransition(initial, modification, nullptr, Action(&C::ActCreateVarFillet));
  } else {
    ZYLDialogState* select = GetInitialState("SelEdge");
    select->AddDialogAgent(_object);
    // The unnamed state separates creation from its check: the action has to run before _fillet
    // can show whether to go on or return to "SelEdge".
    ZYLDialogState* middle = AddDialogState("");
    modification = AddDialogState("ModificationState");
    AddTransition(select, middle, IsOutputSetCondition(_object), Action(&C::ActCreateVarFillet));
    AddTransition(middle, modification, Condition(&C::_ValidationOkCondition));
    AddTransition(middle, select, NotCondition(&C::_ValidationOkCondition));
  }
  modification->AddDialogAgent(_modify);
  // CondCancel gives 0 after a normal end, which leaves the transition below to finish the
  // command.
  AddTransition(modification, GetCancelState(), Condition(&C::CondCancel));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

// Tests the fillet and not the action's result, because ActCreateVarFillet returns 1 after a
// failure too.
ZYLBoolean ZYLPrtCreateVarFilletCommand::_ValidationOkCondition(void*) { return _fillet ? 1 : 0; }

// Errors do not leave this action: they are displayed through _modify, and DropFillet then removes
// whatever was made, so a failed pick leaves _fillet null and no half-made feature.
ZYLBoolean ZYLPrtCreateVarFilletCommand::ActCreateVarFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletCommand::ActCreateVarFillet");
  ZYLISpecObject_var made;
  try {
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    // One variable serves both the fillet and the journal, so the recorded radius matches the one
    // given to AddFilletRadius.
    double radius = kJournalRadius;
    ZYLISpecObject_var reference;
    if (_mode == 1) {
      ZYLHandler<ZYLPathElement> path(_object->GetValue());
      _object->InitializeAcquisition();
      // The creation takes the pick: a preselected edge leaves the
      // selection, so that the modify command's reading of the selection
      // does not withdraw the edge the fillet was made with.
      if (path)
        if (ZYLSO* cso = GetCSO()) cso->RemoveElement(path.Get());
      ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
      ZYLISpecObject_var producer = edge ? edge->GetFeature() : ZYLISpecObject_var();
      // An edge whose producer lies in a body is refused before anything is created, so there is
      // no feature to take back.
      if (edge && ZYLPrtFatherIsABody(producer)) {
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(6);
      }
      if (!edge || !producer || !factory) {
        // Nothing to make the fillet on: the pick leaves the highlighted
        // set, "PrtFilletInp1" is shown and another pick is awaited.
        if (path)
          if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(1);
      }
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      made = factory->CreateFillet(ZYLPrtFeatureList(), kTangency, kCubic, producer);
      // Stored right after creation, before the steps that can still fail, because DropFillet
      // removes the feature through _fillet.
      _fillet = made;
      if (ZYLIFillet_var fillet{made.Get()}) fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
      // Only a sharp edge gets a reference. For another edge type reference stays null, the test
      // below raises the error, and the fillet made a few lines above is removed again by
      // DropFillet.
      if (edge->GetEdgeType() == ZYLMfEdgeSharp) reference = ZYLPrtReferenceOf(edge.Get(), producer);
      if (!reference) {
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(1);
      }
      ZYLIEdgeFillet_var fillet(made.Get());
      ZYLListVal<ZYLISpecObject_var> objects;
      objects.Append(reference);
      fillet->AddObject(objects);
      if (ZYLIPrtEdgeFillet_var defaults{made.Get()}) radius = defaults->GetDefaultRadius();
      fillet->AddFilletRadius(reference, radius);
      fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
    } else if (factory) {
      ZYLPrtUITraceEntry("Creation du Feature Fillet");
      made = factory->CreateDefaultVarEdgeFillet();
      _fillet = made;
    }
    // Reached with null in part kind when there is no factory; nothing is journaled and the modify
    // command gets no fillet.
    if (!_fillet) return 1;
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      ZYLPrtUITraceEntry("Creation du Journaling");
      // The arguments are filled in by position: 1 the edge reference, 2 tangency, 3 cubic, 4 the
      // radius and 5 the resulting fillet.
      record->SetMethod("AddNewEdgeFilletWithVaryingRadius", 5);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      // No edge was picked in part kind, so a null reference takes the first position there.
      ZYLMOReference_var argument;
      if (_mode == 1)
        GetReferenceFromSpec(reference.Get(), argument);
      else
        argument = GetNullReference();
      record->SetInputObject(argument.Get(), 1, 1);
      record->SetIntegerArgument(kTangencyCode, 2);
      record->SetIntegerArgument(kCubicCode, 3);
      record->SetDoubleArgument(radius, 4);
      record->SetOutputObject(ZYLMOJournalObject(_fillet.Get(), ZYLMOVarRadEdgeFilletName).Get(), 0, 5);
      ZYLIExecLogEnv::InsertLogItem(record);
      // Comes after the creation record, since a replay needs the fillet to exist before its
      // relimitation can be set.
      if (_mode == 1)
        ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, _fillet,
                             ZYLVarFilletBoundaryCode(kConnectRelimitation));
    }
    _modify->SetFillet(_fillet);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateVarFilletCommand::ActCreateVarFillet");
    if (_modify) _modify->DisplayError(e.Take());
    DropFillet();
  }
  return 1;
}

// Removal has its own try block because it can fail as well; that error is displayed, and the
// modify command and _fillet are still cleared, so neither keeps the dropped feature.
void ZYLPrtCreateVarFilletCommand::DropFillet() {
  try {
    ZYLPrtRemoveCreatedFeature(_fillet);
  } catch (ZYLErrorException& removal) {
    if (_modify) _modify->DisplayError(removal.Take());
  }
  if (_modify) _modify->SetFillet(ZYLISpecObject_var());
  _fillet = ZYLISpecObject_var();
}

// Gives 1 when there is no last notification or when it is an end notification of type 1,
// otherwise 0. It is a condition with a side effect: after an OK end in shape kind it also changes
// the display of the fillet's input shape.
ZYLBoolean ZYLPrtCreateVarFilletCommand::CondCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletCommand::CondCancel");
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    if (end && end->GetType() == 1) return 1;
    // The modify command must have ended with OK and no longer be running, so the input shape is
    // left alone while editing is still under way.
    if (_mode == 1 && _fillet && _modify && _modify->GetEndType() == ZYLStateEndOK && !_modify->IsRunning()) {
      ZYLPrtShowFeature(ZYLPrtInputShapeOf(_fillet), 0);
    }
    return 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtCreateVarFilletCommand::CondCancel");
    throw;
  }
}

/*
 * Builds a constant-radius edge fillet and passes it to an embedded modify command that runs as
 * the last state of the dialog. The mode chosen in the constructor decides the shape of the state
 * chart, and the chart in turn calls the creation action, a validation condition and the end
 * condition. The member _fillet ties them together: the action sets or clears it, the validation
 * reads it to go on or return to picking, and the end condition uses it to find the input to hide.
 * The modify command must receive the fillet before its state is entered, so the action does this
 * itself.
 */
#include "ZYLPrtCreateFilletCommand.h"

#include <new>

#include "ZYLApplicationFrame.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletCreation.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLStateEngine.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFilletCommand, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateFilletCommand(const ZYLString* iArgument) {
  return new (std::nothrow) ZYLPrtCreateFilletCommand(iArgument);
}

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr double kDefaultRadius = 5.0;
constexpr int kConnectRelimitation = 2;
constexpr int kTangency = 0;

// Two creators are registered under the same name during static initialisation, one taking no
// argument and one taking a pointer. The first passes null, which the constructor reads as part
// mode.
ZYLFillDictionary gFilletCreator("ZYLPrtCreateFilletCommand",
                                 +[]() -> ZYLBaseUnknown* { return fctCreateZYLPrtCreateFilletCommand(nullptr); });
ZYLFillDictionary gFilletCreatorWithArgument("ZYLPrtCreateFilletCommand", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateFilletCommand(static_cast<const ZYLString*>(iArgument));
});

}  // namespace

// Only an argument equal to "SHAPE" selects mode 1; null and other strings leave _mode at 0. The
// object agent is created in both modes, but gets its element types and selection client only in
// mode 1, the one mode whose chart uses it.
ZYLPrtCreateFilletCommand::ZYLPrtCreateFilletCommand(const ZYLString* iArgument)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive, "CreateFillet", 0),
      _modify(new ZYLPrtModifyFilletCommand(1, iArgument)),
      _object(new ZYLPathElementAgent("Object")) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand::ZYLPrtCreateFilletCommand");
  SetRepeatMode(0);
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  if (_mode == 1) {
    _object->AddElementType("ZYLIREdge");
    _object->AddElementType("ZYLIRSur");
    _object->SetBehavior(kPickBehavior);
    AddCSOClient(_object);
  }
}

// The agent is released directly, while the modify command is only asked to go later. Both
// pointers are nulled at once so that nothing reaches them through this object afterwards.
ZYLPrtCreateFilletCommand::~ZYLPrtCreateFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand::~ZYLPrtCreateFilletCommand");
  if (_object) _object->Release();
  _object = nullptr;
  if (_modify) _modify->RequestDelayedDestruction();
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

// Level 0 or below gives this command's own name. Higher levels continue from the base class with
// one level less, so level 1 asks for level 0 above ZYLPrtCreateCmd.
const char* ZYLPrtCreateFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

void ZYLPrtCreateFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand::BuildGraph");
  using C = ZYLPrtCreateFilletCommand;
  ZYLDialogState* modification = nullptr;
  if (_mode == 0) {
    ZYLDialogState* initial = GetInitialState("");
    modification = AddDialogState("ModificationState");
    // With no condition on this transition, creation runs as soon as the command starts, without a
    // pick.
    AddTransition(initial, modification, nullptr, Action(&C::ActCreateFillet));
  } else {
    ZYLDialogState* select = GetInitialState("SelEdgeFace");
    select->AddDialogAgent(_object);
    ZYLDialogState* middle = AddDialogState("");
    modification = AddDialogState("ModificationState");
    // The action reports 1 even when it made nothing, so its result cannot steer the chart. The
    // unnamed middle state does so instead: the two opposite conditions on _fillet lead either to
    // modification or back to selection.
    AddTransition(select, middle, IsOutputSetCondition(_object), Action(&C::ActCreateFillet));
    AddTransition(middle, modification, Condition(&C::_ValidationOkCondition));
    AddTransition(middle, select, NotCondition(&C::_ValidationOkCondition));
  }
  modification->AddDialogAgent(_modify);
  // CondCancel also hides the filleted input after an OK, so this transition matters even when it
  // is not taken. The normal end is the next transition, which waits for the modify command's
  // output.
  AddTransition(modification, GetCancelState(), Condition(&C::CondCancel));
  AddTransition(modification, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateFilletCommand::_ValidationOkCondition(void*) { return _fillet ? 1 : 0; }

// Runs in one pass: take the pick, check it, create, hand over, set the radius, journal. Errors
// are caught here and shown through the modify command, and the return value is 1 on all paths.
ZYLBoolean ZYLPrtCreateFilletCommand::ActCreateFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand::ActCreateFillet");
  try {
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    ZYLISpecObject_var reference;
    bool picked = false;
    if (_mode == 1) {
      ZYLHandler<ZYLPathElement> path(_object->GetValue());
      // The path is already held by its handler, so the agent can be reset here, ready for a new
      // pick if this one is refused.
      _object->InitializeAcquisition();
      // A selection made before the command is consumed here: the fillet's
      // own command must not read it again (it would withdraw it).
      if (path)
        if (ZYLSO* cso = GetCSO()) cso->RemoveElement(path.Get());
      if (path) {
        ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
        // An edge takes precedence: the face is looked up only when the path gives no edge, so at
        // most one of the two is set below.
        ZYLIRSur_var face = edge ? ZYLIRSur_var() : ZYLPrtPickedFace(path.Get());
        ZYLIBRepAccess_var access(edge ? static_cast<ZYLBaseUnknown*>(edge.Get()) : face.Get());
        ZYLISpecObject_var producer = access ? access->GetFeature() : ZYLISpecObject_var();
        if (edge || face) ZYLPrtUITraceEntry(edge ? "L'acquisition est une Edge" : "L'acquisition est une Face");
        if ((edge || face) && ZYLPrtFatherIsABody(producer)) {
          // The highlight must be removed before raising, because the raise leaves for the catch
          // block. Input error 6 stands for an edge and 7 for a face.
          if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
          ZYLPrtRaiseFilletInput(edge ? 6 : 7);
        }
        // Without a producing feature or an edge or face, nothing is made:
        // another pick is awaited.
        if ((edge || face) && producer && factory) {
          if (edge) {
            if (edge->GetEdgeType() != ZYLMfEdgeSharp) {
              if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
              ZYLPrtRaiseFilletInput(1);
            }
          } else {
            // The sharpness test needs a result shape. It is sought first as the feature's result,
            // then through the in/out access, and last the producing feature itself serves as the
            // shape.
            ZYLISpecObject_var shape = GetFeatureResultOut(producer);
            if (!shape) {
              ZYLIShapeInOutAccess_var inOut(producer.Get());
              if (inOut) inOut->GetResultOUT(shape);
              if (!shape) shape = producer;
            }
            if (!_modify->IsSharp(face.Get(), shape)) {
              if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
              ZYLPrtRaiseFilletInput(2);
            }
          }
          reference = ZYLPrtReferenceOf(access.Get(), producer);
          if (reference) {
            ZYLPrtUITraceEntry("Creation du Feature Fillet");
            ZYLPrtUITraceEntry(producer->GetName().ConvertToChar());
            // Made with its one element: a fillet made without any holds no
            // ribbon, so that the element added next would not be given the
            // constant radius.
            ZYLPrtFeatureList objects;
            objects.Append(reference);
            _fillet = factory->CreateFillet(objects, kTangency, kDefaultRadius, producer);
            if (ZYLIFillet_var fillet{_fillet.Get()}) fillet->ModifyBoundariesRelimitation(kConnectRelimitation);
          }
          // A null reference leaves picked false, so the pass ends below as if nothing had been
          // picked.
          picked = reference;
        }
      }
      if (!picked) {
        // Nothing made: another pick is awaited.
        DropFillet();
        return 1;
      }
    }
    ZYLPrtUITraceEntry("Creation du Feature Fillet");
    if (_mode == 0) {
      if (factory) _fillet = factory->CreateDefaultEdgeFillet();
    } else {
      // The element is the fillet's object since its creation.
      ZYLPrtUITraceEntry("Ajout arete ou face");
    }
    ZYLIEdgeFillet_var fillet(_fillet.Get());
    if (!fillet) return 1;
    // Handed over before the radius and journal steps; if one of these raises, DropFillet takes
    // the fillet back from the modify command.
    _modify->SetFillet(_fillet);
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    if (record) {
      ZYLPrtUITraceEntry("Creation du Journaling");
      // The 4 matches the last position filled below: 1 is the picked reference or a null one, 2
      // the integer 1, 3 the radius and 4 the resulting fillet.
      record->SetMethod("AddNewEdgeFilletWithConstantRadius", 4);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
      ZYLMOReference_var argument;
      if (_mode == 1)
        GetReferenceFromSpec(reference.Get(), argument);
      else
        argument = GetNullReference();
      record->SetInputObject(argument.Get(), 1, 1);
      record->SetIntegerArgument(1, 2);
    }
    // Must stay ahead of the radius argument below, so that the journal holds the stored default
    // and not the 5.0 used at creation in shape mode.
    if (ZYLIPrtEdgeFillet_var defaults{_fillet.Get()}) fillet->ModifyRadius(defaults->GetDefaultRadius());
    if (record) {
      record->SetDoubleArgument(fillet->GetRadius(), 3);
      record->SetOutputObject(ZYLMOJournalObject(_fillet.Get(), ZYLMOConstRadEdgeFilletName).Get(), 0, 4);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // The relimitation is not among the creation record's arguments, so it is journaled as a
    // separate call after that record. Part mode does not set it and writes nothing.
    if (_mode == 1) ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, _fillet, 2);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateFilletCommand::ActCreateFillet");
    ZYLError* error = e.Take();
    if (_modify) _modify->DisplayError(error);
    DropFillet();
  }
  return 1;
}

// Has its own try block because it is also called from a catch block: a failing removal is shown,
// and the references in the modify command and here are cleared all the same.
void ZYLPrtCreateFilletCommand::DropFillet() {
  if (_fillet) {
    try {
      ZYLPrtRemoveCreatedFeature(_fillet);
    } catch (ZYLErrorException& removal) {
      if (_modify) _modify->DisplayError(removal.Take());
    }
  }
  if (_modify) _modify->SetFillet(ZYLISpecObject_var());
  _fillet = ZYLISpecObject_var();
}

// Answers 1, meaning cancel, when there is no last notification or when an end notification of
// type 1 arrived. In other cases it answers 0.
ZYLBoolean ZYLPrtCreateFilletCommand::CondCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand::CondCancel ");
  try {
    ZYLNotification* last = GetLastNotification();
    if (!last) return 1;
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(last);
    if (end && end->GetType() == 1) return 1;
    // Hiding the input is a side effect of a condition that still answers 0. It waits until the
    // modify command has ended with OK and is no longer running, so the input stays as it is
    // during the dialog.
    if (_mode == 1 && _fillet && _modify && _modify->GetEndType() == ZYLStateEndOK && !_modify->IsRunning()) {
      ZYLPrtUITraceEntry("ZYLPrtCreateFilletCommand noShow");
      ZYLPrtShowFeature(ZYLPrtInputShapeOf(_fillet), 0);
    }
    return 0;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtCreateFilletCommand::CondCancel");
    throw;
  }
}

/*
 * Creates a trim in two forms: one works on a single picked body, the other trims a picked body
 * and places the result after the last feature of a target body. The family class holds what both
 * share: the pick and warning agents, the remembered current feature and the journaled factory
 * call; each concrete command adds its own chart and checks. Conditions validate a pick and store
 * the features found, then an action passes them to Create, which hands the trim to the modify
 * command. HoldCurrentFeature must run before the current feature is moved, since an end without a
 * trim puts it back.
 */
#include "ZYLPrtCreateTrimCom.h"

#include <memory>
#include <new>

#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtBodyPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtTrimFamilyCom, ZYLStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtCreateRemLumpCom, ZYLPrtTrimFamilyCom, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtCreateTrimCom, ZYLPrtTrimFamilyCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLPrtCreateRemLumpCom(void*) { return new (std::nothrow) ZYLPrtCreateRemLumpCom; }
ZYLBaseUnknown* fctCreateZYLPrtCreateTrimCom(void*) { return new (std::nothrow) ZYLPrtCreateTrimCom; }
// The dictionary takes a function without parameters, so a lambda wraps the creator, which has
// one; the unary plus turns the lambda into a plain function pointer.
static ZYLFillDictionary zylCreatorZYLPrtCreateRemLumpCom("ZYLPrtCreateRemLumpCom", +[]() -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateRemLumpCom(nullptr);
});
static ZYLFillDictionary zylCreatorZYLPrtCreateTrimCom("ZYLPrtCreateTrimCom", +[]() -> ZYLBaseUnknown* {
  return fctCreateZYLPrtCreateTrimCom(nullptr);
});

namespace {

constexpr ZYLDlgEngBehavior kBodyBehavior = 0x800800;
constexpr int kPanelAgentMode = 3;
constexpr ZYLDlgStyle kWarningStyle = 0x100200;
constexpr int kHidden = 4;
constexpr int kCreation = 1;
constexpr int kTrimType = 0;
constexpr int kRemoveLumpType = 1;
constexpr int kTrimFormAtOnce = -1;

}  // namespace

// --- shared -------------------------------------------------------------------

ZYLPrtTrimFamilyCom::ZYLPrtTrimFamilyCom(const char* iName, int iType)
    : ZYLStateCommand(iName, 0, ZYLCommandModeExclusive), _catalog(iName) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::ZYLPrtTrimFamilyCom");
  SetRepeatMode(0);
  _modify = new ZYLPrtModifyTrimCom(kCreation, iType);
  _reoToolAgent = new ZYLPathElementAgent("ReoToolAgent", "ZYLIMechanicalTool", kBodyBehavior);
  AddCSOClient(_reoToolAgent);
  // The box lives under the command so that its OK comes up to the agent.
  _warning = new ZYLFrmNotify(this, "WarningPanel", kWarningStyle);
  _warningAgent = new ZYLDialogAgent("warningAgent", 0, kPanelAgentMode);
  // Pressing OK in the box values this agent, which is what the HideWarning transitions of both
  // charts wait for.
  _warningAgent->AcceptOnNotify(_warning, _warning->GetNfyOKNotification());
}

ZYLPrtTrimFamilyCom::~ZYLPrtTrimFamilyCom() {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::~ZYLPrtTrimFamilyCom");
  // Only the trim command creates _speedLocat, hence the null test on each member. Going through
  // the address lets the loop clear the member as well as destroy its object.
  for (ZYLCommand** owned : {reinterpret_cast<ZYLCommand**>(&_reoToolAgent),
                             reinterpret_cast<ZYLCommand**>(&_speedLocat),
                             reinterpret_cast<ZYLCommand**>(&_warningAgent), reinterpret_cast<ZYLCommand**>(&_modify)}) {
    if (*owned) (*owned)->RequestDelayedDestruction();
    *owned = nullptr;
  }
  if (_warning) _warning->Release();
  _warning = nullptr;
}

ZYLIPrtPart_var ZYLPrtTrimFamilyCom::Part() const { return ZYLIPrtPart_var(ZYLPrtActivePart().Get()); }

int ZYLPrtTrimFamilyCom::Cancel(ZYLCommand*, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::Cancel");
  auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification);
  // Undo is requested only for an interruption. With another kind of cancel, or a notification of
  // another class, this step does nothing.
  if (cancel && cancel->GetType() == ZYLStateCancelInterruption) ExecuteUndoAtEnd();
  // A cancelled end takes away the trim made; an OK end keeps it.
  if (cancel) _trim = ZYLISpecObject_var();
  // Whether the feature really goes back depends on _trim: after an OK with a trim it is still set
  // and the current feature stays, while an end without one restores it.
  RestoreCurrentFeature();
  return 0;
}

void ZYLPrtTrimFamilyCom::HoldCurrentFeature() {
  // Only the first call counts; a later one could remember a feature the command itself had
  // already made current.
  if (_held) return;
  _heldPart = Part();
  if (!_heldPart) return;
  // Set only once a part is known, so RestoreCurrentFeature never works on an empty part.
  _held = true;
  _initialCurrent = ZYLPrtSpecOf(_heldPart->GetCurrentFeature());
}

void ZYLPrtTrimFamilyCom::RestoreCurrentFeature() {
  // Nothing is put back while a trim exists, because the current feature must then stay where the
  // trim was made.
  if (!_held || _trim) return;
  ZYLPrtSetBackCurrentFeature(_heldPart, _initialCurrent);
}

ZYLBoolean ZYLPrtTrimFamilyCom::CondCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::CondCancel");
  try {
    auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
    return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtTrimFamilyCom::CondCancel");
    e.Take()->Release();
    // An error while reading the notification counts as "not cancelled", so the cancel transition
    // is not taken.
    return 0;
  }
}

ZYLBoolean ZYLPrtTrimFamilyCom::ActCancel(void*) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::ActCancel");
  try {
    // Only the modify command's reference is dropped here; this command's own _trim is cleared in
    // Cancel.
    if (_modify) _modify->SetTrim(ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtTrimFamilyCom::ActCancel");
    e.Take()->Release();
  }
  return 1;
}

ZYLBoolean ZYLPrtTrimFamilyCom::HideWarning(void*) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::HideWarning");
  _warning->SetVisibility(kHidden);
  // The agent stays set until it is reset, and CondCreateRemLump refuses every body while it is
  // set.
  _warningAgent->InitializeAcquisition();
  // The refused pick made nothing: the current feature goes back.
  RestoreCurrentFeature();
  return 1;
}

ZYLBoolean ZYLPrtTrimFamilyCom::CondNoPart(void*) {
  // The flag works once: it is cleared before the message is shown, so a further evaluation of
  // this condition returns 0 and does not show the message again.
  if (!_noPart) return 0;
  _noPart = 0;
  ZYLPrtShowNoPart(_catalog);
  return 1;
}

// Replaces the agent's value with the top-level body. A caller that needs the body actually picked
// must read it beforehand, as CondCreateTrim does with t0.
void ZYLPrtTrimFamilyCom::GetFatherTool(ZYLPathElementAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::GetFatherTool");
  // The agent keeps its valuation: valued again, it would run its
  // transition a second time.
  ZYLPrtClimbToTopLevel(Part(), iAgent);
}

void ZYLPrtTrimFamilyCom::ChangeCurrentFeature(const ZYLISpecObject_var& iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::ChangeCurrentFeature");
  ZYLPrtChangeCurrentFeature(Part(), iFeature);
}

bool ZYLPrtTrimFamilyCom::CheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB) {
  return ZYLPrtCheckReference(iA, iB);
}

void ZYLPrtTrimFamilyCom::ShowWarning(const ZYLUnicodeString& iName, const char* iKey) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::ShowWarning");
  ZYLPrtShowBodyWarning(_warning, _catalog, iName, iKey);
}

void ZYLPrtTrimFamilyCom::ShowPlacementWarning(const ZYLUnicodeString& iName1, const ZYLUnicodeString& iName2,
                                               const char* iKey) {
  ZYLPrtUITraceEntry("ZYLPrtTrimFamilyCom::ShowPlacementWarning");
  // The key goes between the two names in this call, unlike the order of the method's own
  // parameters.
  ZYLPrtShowBodyWarning(_warning, _catalog, iName1, iKey, iName2);
}

void ZYLPrtTrimFamilyCom::ShowError(ZYLErrorException& iError, const char* iOperation) {
  ZYLPrtUITraceError(iOperation);
  ZYLError* error = iError.Take();
  if (_modify)
    _modify->DisplayError(error);
  else
    error->Release();
}

// Makes the trim, journals it and hands it to the modify command. The single-body form passes the
// body first, an empty second argument and false; the placed form passes the location's last
// feature, the body to trim and true, which requires _speedLocat to hold the target body. Returns
// 0 when the factory makes nothing.
ZYLBoolean ZYLPrtTrimFamilyCom::Create(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                       bool iWorkObject) {
  // 1. The factory and two empty lists.
  ZYLIPrtPart_var part = Part();
  ZYLISpecObject_var partFeature(part.Get());
  ZYLBaseUnknown* container = partFeature ? static_cast<ZYLBaseUnknown*>(partFeature->GetFeatContainer()) : nullptr;
  ZYLIPrtTrimFactory_var factory = ZYLPrtContainerFactory<ZYLIPrtTrimFactory_var>(container);
  // Both callers catch this, show it through ShowError and return 0.
  if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  const ZYLPrtSpecList remove, keep;
  // 2. The journal.
  ZYLICallTrac2_var record;
  if (ZYLICallTrac2_var where{ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt}) {
    // The recorded AddNewTrim names just the body to trim, so the target body is recorded first as
    // the part's in-work object.
    if (iWorkObject) {
      where->SetMethod("put_InWorkObject", 0);
      where->SetInterfaceName(ZYLMOPartName);
      where->SetCalledObject(ZYLMOJournalObject(partFeature.Get(), ZYLMOPartName).Get());
      where->SetInputObject(ZYLMOJournalObject(ZYLPrtElementOf(_speedLocat).Get(), ZYLMOBodyName).Get(), 1, 1);
      ZYLIExecLogEnv::InsertLogItem(where);
      // The first record has just been inserted for the in-work object, so the trim needs a record
      // of its own.
      record = ZYLICallTrac2_var(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    } else {
      record = where;
    }
    if (record) {
      record->SetMethod("AddNewTrim", 2);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container, ZYLMOShapeFactoryName).Get());
      record->SetInputObject(ZYLMOJournalObject(_reoFeat.Get(), ZYLMOBodyName).Get(), 1, 1);
    }
  }
  // 3. The trim.
  _trim = factory->CreateTrim2(iFirst, iSecond, remove, keep, nullptr, nullptr, nullptr, nullptr);
  // Leaving here drops the pending AddNewTrim record without inserting it, so the macro gets no
  // call for a trim that was not made.
  if (!_trim) return 0;
  // 4. The record's result.
  if (record) {
    record->SetOutputObject(ZYLMOJournalObject(_trim.Get(), ZYLMOTrimName).Get(), 0, 2);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  // 5. Handed over and updated.
  _modify->SetTrim(_trim);
  // Comes last: if the update throws, the trim is already journaled and held by the modify
  // command, and the caller reports the error.
  _trim->Update();
  return 1;
}

// --- remove lump ----------------------------------------------------------------

ZYLPrtCreateRemLumpCom::ZYLPrtCreateRemLumpCom() : ZYLPrtTrimFamilyCom("ZYLPrtCreateRemLumpCom", kRemoveLumpType) {}

const char* ZYLPrtCreateRemLumpCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateRemLumpCom";
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateRemLumpCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateRemLumpCom::BuildGraph");
  try {
    ZYLDialogState* initial = GetInitialState("InitialState");
    if (!Part()) {
      // Without a part the chart is a single transition: CondNoPart sees the flag, shows the
      // message and sends the command to its cancel state.
      _noPart = 1;
      AddTransition(initial, GetCancelState(), Condition(&ZYLPrtCreateRemLumpCom::CondNoPart));
      return;
    }
    HoldCurrentFeature();
    initial->AddDialogAgent(_reoToolAgent);
    initial->AddDialogAgent(_warningAgent);
    ZYLDialogState* modify = AddDialogState("ModifState");
    modify->AddDialogAgent(_modify);
    AddTransition(initial, modify, Condition(&ZYLPrtCreateRemLumpCom::CondCreateRemLump),
                  Action(&ZYLPrtCreateRemLumpCom::ActCreateRemLump));
    // The null target ends the command, so a refused body is not followed by a new pick in the
    // same run.
    AddTransition(initial, nullptr, IsOutputSetCondition(_warningAgent), Action(&ZYLPrtTrimFamilyCom::HideWarning));
    // Tested ahead of the plain output of the modify command, so that a cancel is not taken for a
    // normal end.
    AddTransition(modify, GetCancelState(), Condition(&ZYLPrtTrimFamilyCom::CondCancel),
                  Action(&ZYLPrtTrimFamilyCom::ActCancel));
    AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateRemLumpCom::BuildGraph");
  }
}

ZYLBoolean ZYLPrtCreateRemLumpCom::CondCreateRemLump(void*) {
  // 1. The body picked (the warning's OK is the next transition's).
  if (!_reoToolAgent->IsOutputSet() || _warningAgent->IsOutputSet()) return 0;
  ZYLPrtUITraceEntry("ZYLPrtCreateRemLumpCom::CondCreateRemLump");
  try {
    // 2. Climbed to its top-level body.
    GetFatherTool(_reoToolAgent);
    // Read after the climb, so _reoFeat is the top-level body even when a body inside it was
    // picked.
    _reoFeat = ZYLPrtElementOf(_reoToolAgent);
    // 3. A body with a feature.
    ZYLISpecObject_var last = ZYLPrtLastFeature(_reoFeat);
    if (!last) {
      ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
      return 0;
    }
    // 4. Its result's first body.
    ZYLIShapeFeatureBody_var shape(last.Get());
    ZYLISpecObject_var result;
    if (shape) shape->GetResultOUT(result);
    // The list is owned here; the unique_ptr deletes it on every way out, a throw included.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(result ? result->GetImplementationValue("ZYLBody")
                                                                : nullptr);
    // With no list of values there is no lump count to judge, and the body is let through.
    if (!values) return 1;
    // 5. More than one lump. A first value that is no body is refused.
    ZYLBody* body = values->Size() > 0 ? dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*values)[1])) : nullptr;
    // A body of one domain is refused and one of two is accepted, since the operation needs
    // something to leave behind.
    if (body && body->GetNbDomains() > 1) return 1;
    ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
    return 0;
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateRemLumpCom::CondCreateRemLump");
    return 1;
  }
}

ZYLBoolean ZYLPrtCreateRemLumpCom::ActCreateRemLump(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateRemLumpCom::ActCreateRemLump");
  try {
    return Create(_reoFeat, ZYLISpecObject_var(), false);
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateRemLumpCom::ActCreateRemLump");
    return 0;
  }
}

// --- trim ----------------------------------------------------------------------

ZYLPrtCreateTrimCom::ZYLPrtCreateTrimCom() : ZYLPrtTrimFamilyCom("ZYLPrtCreateTrimCom", kTrimType) {
  _localisation = new ZYLPathElementAgent("Localisation");
  _localisation->AddElementType("ZYLIMechanicalTool");
  _localisation->SetBehavior(kBodyBehavior);
  _localisation->SetPrompt("Sel Feature for Reorder location");
  // This agent gets neither prompt nor behavior: its value is set by the code, from the main body
  // in ActBodyTaken or from the picked location in ActLocFeat.
  _speedLocat = new ZYLPathElementAgent("SpeedLocat");
  _speedLocat->AddElementType("ZYLIMechanicalTool");
  // Connected to the panel's Cancel and close only when ActBodyTaken builds the panel.
  _panelCancel = new ZYLDialogAgent("panelCancel", 0, kPanelAgentMode);
}

ZYLPrtCreateTrimCom::~ZYLPrtCreateTrimCom() {
  // _speedLocat is missing here because the base destructor already destroys it.
  for (ZYLCommand** owned :
       {reinterpret_cast<ZYLCommand**>(&_localisation), reinterpret_cast<ZYLCommand**>(&_panelCancel)}) {
    if (*owned) (*owned)->RequestDelayedDestruction();
    *owned = nullptr;
  }
  // The panel is null when the user never had to pick a location, for example in a part of two
  // bodies.
  if (_panel) _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

int ZYLPrtCreateTrimCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  // Hidden before the shared ending, because the command can end while the panel is still waiting
  // for a location.
  if (_panel) _panel->SetVisibility(kHidden);
  return ZYLPrtTrimFamilyCom::Cancel(iFromClient, iNotification);
}

const char* ZYLPrtCreateTrimCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateTrimCom";
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

// Adds a location state between the pick and the modify command. Every accepted body passes
// through it: with a single possible target it is left at once through _speedLocat, otherwise it
// waits for a pick that ActLocFeat accepts.
void ZYLPrtCreateTrimCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimCom::BuildGraph");
  try {
    ZYLDialogState* initial = GetInitialState("InitialState");
    if (!Part()) {
      _noPart = 1;
      AddTransition(initial, GetCancelState(), Condition(&ZYLPrtCreateTrimCom::CondNoPart));
      return;
    }
    HoldCurrentFeature();
    initial->AddDialogAgent(_reoToolAgent);
    initial->AddDialogAgent(_warningAgent);
    ZYLDialogState* location = AddDialogState("StateLoc");
    location->AddDialogAgent(_localisation);
    location->AddDialogAgent(_warningAgent);
    location->AddDialogAgent(_speedLocat);
    location->AddDialogAgent(_panelCancel);
    ZYLDialogState* modify = AddDialogState("ModifState");
    modify->AddDialogAgent(_modify);
    // A refused body keeps the chart here, where the warning's OK ends it.
    AddTransition(initial, location,
                  AndCondition(IsOutputSetCondition(_reoToolAgent), Condition(&ZYLPrtCreateTrimCom::CondCreateTrim)),
                  Action(&ZYLPrtCreateTrimCom::ActBodyTaken));
    AddTransition(initial, nullptr, IsOutputSetCondition(_warningAgent), Action(&ZYLPrtTrimFamilyCom::HideWarning));
    AddTransition(location, nullptr, IsOutputSetCondition(_warningAgent), Action(&ZYLPrtTrimFamilyCom::HideWarning));
    AddTransition(location, GetCancelState(), IsOutputSetCondition(_panelCancel));
    // Has to come ahead of the ActLocFeat transition: that condition empties _locFeat each time it
    // is evaluated, which would lose the feature CondCreateTrim chose when there is a single
    // target.
    AddTransition(location, modify, IsOutputSetCondition(_speedLocat), Action(&ZYLPrtCreateTrimCom::ActCreateTrim));
    // ActLocFeat serves as a condition but also does the work: it stores the location, moves the
    // current feature and hides the panel before returning 1.
    AddTransition(location, modify, Condition(&ZYLPrtCreateTrimCom::ActLocFeat),
                  Action(&ZYLPrtCreateTrimCom::ActCreateTrim));
    AddTransition(modify, GetCancelState(), Condition(&ZYLPrtTrimFamilyCom::CondCancel),
                  Action(&ZYLPrtTrimFamilyCom::ActCancel));
    AddTransition(modify, nullptr, IsOutputSetCondition(_modify));
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateTrimCom::BuildGraph");
  }
}

// Decides whether the picked body can be trimmed and whether the user must choose a target. It
// fills _reoFeat, _atOnce and, for a single target, _locFeat, on which ActBodyTaken and Create
// rely. Each refusal resets the agent, shows a warning and returns 0.
ZYLBoolean ZYLPrtCreateTrimCom::CondCreateTrim(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimCom::CondCreateTrim");
  try {
    // 1.-2. The body picked, climbed.
    if (!_reoToolAgent->IsOutputSet()) return 0;
    ZYLIPrtPart_var part = Part();
    // Read before the climb replaces the agent's value. The feature test and the reference test
    // use this picked body; the identity and part tests use the top-level one.
    const ZYLISpecObject_var t0 = ZYLPrtElementOf(_reoToolAgent);
    GetFatherTool(_reoToolAgent);
    _reoFeat = ZYLPrtElementOf(_reoToolAgent);
    const ZYLISpecObject_var main = ZYLPrtMainBody(part);
    // 3. Not the main body.
    if (ZYLPrtIdentity(_reoFeat.Get()) == ZYLPrtIdentity(main.Get())) {
      _reoToolAgent->InitializeAcquisition();
      ShowWarning(ZYLPrtNameOf(main), "WarningMessage");
      return 0;
    }
    // 4. A picked body with a feature.
    if (!ZYLPrtLastFeature(t0)) {
      _reoToolAgent->InitializeAcquisition();
      ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
      return 0;
    }
    // 5. Of the current part.
    if (ZYLPrtPartIdentityOf(_reoFeat) != ZYLPrtIdentity(part.Get())) {
      _reoToolAgent->InitializeAcquisition();
      ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
      return 0;
    }
    // 6. The top-level bodies.
    const int bodies = ZYLPrtTopLevelBodyCount(part);
    if (bodies == 2) {
      // 7. Into the main body at once.
      if (CheckReference(main, t0)) {
        _reoToolAgent->InitializeAcquisition();
        ShowWarning(ZYLPrtNameOf(main), "WarningMessage");
        return 0;
      }
      // The trim goes after this feature, so a main body without features offers no place and is
      // refused.
      _locFeat = ZYLPrtLastFeature(main);
      if (!_locFeat) {
        _reoToolAgent->InitializeAcquisition();
        ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(main), "ImposibleAfter");
        return 0;
      }
      _atOnce = true;
      return 1;
    }
    if (bodies > 2) {
      // 8. The user picks the target (shown by ActBodyTaken).
      _atOnce = false;
      return 1;
    }
    // 9. Fewer than two.
    _reoToolAgent->InitializeAcquisition();
    ShowWarning(ZYLPrtNameOf(main), "WarningMessage");
    return 0;
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateTrimCom::CondCreateTrim");
    _reoToolAgent->InitializeAcquisition();
    return 0;
  }
}

ZYLBoolean ZYLPrtCreateTrimCom::ActBodyTaken(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimCom::ActBodyTaken");
  // Valued during the transition, the agent is taken in the location state.
  if (_atOnce) {
    // Stands in for a pick of the main body: once valued, the agent fires the location state's
    // transition to ActCreateTrim, and no panel is shown.
    _speedLocat->SetValue(ZYLPrtBodyPath(Part(), ZYLPrtMainBody(Part())).Get());
    _speedLocat->SetValuation();
    ChangeCurrentFeature(_locFeat);
    return 1;
  }
  ChangeCurrentFeature(_reoFeat);
  // The panel is built once, and its notifications are connected with it, so a later pass neither
  // builds nor connects it again.
  if (!_panel) {
    _panel = new ZYLPrtCreateTrimPanel("TrimPanel");
    _panelCancel->AcceptOnNotify(_panel, _panel->GetDiaCANCELNotification());
    _panelCancel->AcceptOnNotify(_panel, _panel->GetWindCloseNotification());
  }
  _panel->SetFatherCommand(this);
  _panel->Initialize(kTrimFormAtOnce);
  // OK and Apply stay disabled because a picked location is what completes this step; only Cancel
  // or closing the window acts on the panel.
  _panel->SetOKSensitivity(ZYLDlgInsensitive);
  _panel->SetApplySensitivity(ZYLDlgInsensitive);
  return 1;
}

// Checks the picked location and, when it is accepted, prepares everything ActCreateTrim needs. It
// runs on every evaluation of its transition, so it must also cope with no pick at all.
ZYLBoolean ZYLPrtCreateTrimCom::ActLocFeat(void*) {
  // 1. A location picked.
  _locFeat = ZYLISpecObject_var();
  if (!_localisation->IsOutputSet()) {
    _localisation->InitializeAcquisition();
    return 0;
  }
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimCom::ActLocFeat");
  // 2. Climbed; the location and the body to trim.
  ZYLIPrtPart_var part = Part();
  GetFatherTool(_localisation);
  const ZYLISpecObject_var location = ZYLPrtElementOf(_localisation);
  // The agent still holds the climbed body from the first state; comparing it with the location
  // keeps a body from being trimmed into itself.
  const ZYLISpecObject_var trimmed = ZYLPrtElementOf(_reoToolAgent);
  if (!trimmed) {
    // No body to trim is held: the location is not taken.
    _localisation->InitializeAcquisition();
    return 0;
  }
  // 3. Another body, not referring to it, with a feature.
  const ZYLISpecObject_var last = ZYLPrtLastFeature(location);
  if (ZYLPrtIdentity(location.Get()) == ZYLPrtIdentity(trimmed.Get()) || CheckReference(location, trimmed) || !last) {
    _localisation->InitializeAcquisition();
    ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(location), "ImposibleAfter");
    return 0;
  }
  _locFeat = last;
  // 4. Of the current part.
  if (ZYLPrtPartIdentityOf(_locFeat) != ZYLPrtIdentity(part.Get())) {
    ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(location), "ImposibleAfter");
    return 0;
  }
  // 5. The location kept; the trim goes after it.
  _speedLocat->SetValue(_localisation->GetValue());
  ChangeCurrentFeature(_locFeat);
  // Reset only after the value has been passed to _speedLocat.
  _localisation->InitializeAcquisition();
  if (_panel) _panel->SetVisibility(kHidden);
  return 1;
}

ZYLBoolean ZYLPrtCreateTrimCom::ActCreateTrim(void*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimCom::ActCreateTrim");
  try {
    // The location's feature goes first and the body to trim second, whereas the single-body
    // command passes its body first.
    return Create(_locFeat, _reoFeat, true);
  } catch (ZYLErrorException& e) {
    ShowError(e, "ZYLPrtCreateTrimCom::ActCreateTrim");
    return 0;
  }
}

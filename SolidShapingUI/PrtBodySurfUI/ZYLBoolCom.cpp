/*
 * Drives a dialog that picks a body, chooses where it goes and makes the boolean operation there.
 * Init stores the operated body in _reoFeat; ActLocFeat, or Init itself for a two-body part,
 * stores the feature to build after in _locFeat; Bool reads both and stores its result in
 * _boolFeat. The current feature moves along with the choice, so each ending that makes nothing
 * goes through RestoreCurrentFeature, which a non-null _boolFeat turns off. An accepted location
 * pick is moved from _localisation to _speedLocat, which frees the first agent for another pick.
 */
#include "ZYLBoolCom.h"

#include <new>
#include <unordered_map>
#include <unordered_set>

#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIMMUICmdHeaderManager.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLModelNotifications.h"
#include "ZYLMsgCatalog.h"
#include "PrtBooleanNames.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtBodyPicks.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtUITrace.h"
#include "ZYLPrtUpdateCom.h"
#include "ZYLSO.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLBoolCom, ZYLStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLBoolCom(ZYLString* iArgument) { return new (std::nothrow) ZYLBoolCom(iArgument); }
// The creator receives a void* while the function takes a ZYLString*, so a lambda without captures
// does the cast; the unary plus turns it into a plain function pointer.
static ZYLFillDictionary zylCreatorZYLBoolCom("ZYLBoolCom", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLBoolCom(static_cast<ZYLString*>(iArgument));
});

namespace {

constexpr const char* kCatalog = "ZYLBoolCom";
constexpr ZYLDlgEngBehavior kBodyBehavior = 0x800800;
constexpr ZYLDlgEngBehavior kLocationBehavior = 0x20;
constexpr int kPanelAgentMode = 3;
constexpr ZYLDlgStyle kWarningStyle = 0x100200;
constexpr int kHidden = 4;

// The body's first feature that is a solid one (answers the shape
// properties), empty when none.
ZYLISpecObject_var FirstSolidFeature(const ZYLISpecObject_var& iBody) {
  ZYLIMechanicalTool_var tool(iBody.Get());
  if (!tool) return ZYLISpecObject_var();
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(feature))) return ZYLPrtSpecOf(feature);
  return ZYLISpecObject_var();
}

// A null feature, or one without shape properties, counts as not adding, so a body with no solid
// feature fails this test.
bool AddsMaterial(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeFeatureProperties_var properties(iFeature.Get());
  return properties && properties->GetPolarity() == PrtAdd;
}

// One row ties together the journaled method, the interface name of the result and the factory
// member, so that a record and the operation made always match.
struct Creation {
  const char* _method;
  const char* _interface;
  ZYLISpecObject_var (ZYLIPrtBooleanFactory::*_create)(const ZYLISpecObject_var&, const ZYLISpecObject_var&);
};

const Creation* CreationOf(int iCode) {
  static const Creation creations[] = {
      {"AddNewAssemble", ZYLMOAssembleName, &ZYLIPrtBooleanFactory::CreateAssemble},
      {"AddNewIntersect", ZYLMOIntersectName, &ZYLIPrtBooleanFactory::CreateIntersect},
      {"AddNewRemove", ZYLMORemoveName, &ZYLIPrtBooleanFactory::CreateRemove},
      {"AddNewAdd", ZYLMOAddName, &ZYLIPrtBooleanFactory::CreateAdd}};
  // The code minus one is the row, so the rows must stay in the order of the operation codes: code
  // 2 gives "AddNewIntersect". A code outside the range gives null, which Bool turns into an
  // error.
  return iCode >= ZYLPrtMergAssemble && iCode <= ZYLPrtMergAdd ? &creations[iCode - 1] : nullptr;
}

}  // namespace

ZYLBoolCom::ZYLBoolCom(const ZYLString* iArgument) : ZYLStateCommand("ZYLBoolCom", 0, ZYLCommandModeExclusive) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ZYLBoolCom");
  SetRepeatMode(0);
  // The panel comes before the agents, which ask it for the notifications they listen to.
  _merge = new ZYLPrtMergFeat(this, iArgument);
  _panAgentOK = new ZYLDialogAgent("panAgentOK", 0, kPanelAgentMode);
  _panAgentOK->AcceptOnNotify(_merge, _merge->GetDiaOKNotification());
  _panAgentCancel = new ZYLDialogAgent("panAgentCancel", 0, kPanelAgentMode);
  _panAgentCancel->AcceptOnNotify(_merge, _merge->GetDiaCANCELNotification());
  // Closing the window feeds the same agent as the Cancel button, so both leave by the same
  // transitions.
  _panAgentCancel->AcceptOnNotify(_merge, _merge->GetWindCloseNotification());
  // The box lives under the command so that its OK comes up to the agent.
  _warning = new ZYLFrmNotify(this, "WarningPanel", kWarningStyle);
  _warningAgent = new ZYLDialogAgent("warningAgent", 0, kPanelAgentMode);
  _warningAgent->AcceptOnNotify(_warning, _warning->GetNfyOKNotification());
  _reoToolAgent = new ZYLPathElementAgent("ReoToolAgent", "ZYLIMechanicalTool", kBodyBehavior);
  AddCSOClient(_reoToolAgent);
  _localisation = new ZYLPathElementAgent("Localisation");
  _localisation->AddElementType("ZYLIMechanicalTool");
  _localisation->SetBehavior(kBodyBehavior);
  _localisation->SetPrompt("Sel Feature for Reorder location");
  _localisation->SetBehavior(kLocationBehavior);
  // Holds the accepted location: Init and ActLocFeat write it, and Bool reads it back as the body
  // to journal.
  _speedLocat = new ZYLPathElementAgent("SpeedLocat");
  _speedLocat->AddElementType("ZYLIMechanicalTool");
}

ZYLBoolCom::~ZYLBoolCom() {
  ZYLPrtUITraceEntry("ZYLBoolCom::~ZYLBoolCom");
  for (ZYLCommand** owned : {reinterpret_cast<ZYLCommand**>(&_speedLocat), reinterpret_cast<ZYLCommand**>(&_warningAgent),
                             reinterpret_cast<ZYLCommand**>(&_reoToolAgent),
                             reinterpret_cast<ZYLCommand**>(&_localisation),
                             reinterpret_cast<ZYLCommand**>(&_panAgentOK),
                             reinterpret_cast<ZYLCommand**>(&_panAgentCancel), reinterpret_cast<ZYLCommand**>(&_merge)}) {
    if (*owned) (*owned)->RequestDelayedDestruction();
    *owned = nullptr;
  }
  if (_warning) _warning->Release();
  _warning = nullptr;
}

const char* ZYLBoolCom::GetResourceFilename(int iLevel) const {
  // Level 0 is this command's own catalog; a deeper level goes to the base class less one, so 1
  // here is the base's 0.
  if (iLevel <= 0) return "ZYLBoolCom";
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

int ZYLBoolCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Activate");
  if (!_part) _part = ZYLIPrtPart_var(ZYLPrtActivePart().Get());
  // Activation can run more than once, since BuildGraph also calls it. Only the first run with a
  // part saves the current feature; a later one could save a feature this command had itself made
  // current.
  if (_part && !_activated) {
    _activated = true;
    _initialCurrent = ZYLPrtSpecOf(_part->GetCurrentFeature());
  }
  return 0;
}

int ZYLBoolCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Desactivate");
  return 0;
}

int ZYLBoolCom::Cancel(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Cancel");
  // The current feature goes back first, so that the headers are refreshed against the restored
  // state.
  RestoreCurrentFeature();
  if (ZYLMMUICmdHeaderManager* headers = ZYLMMUICmdHeaderManager::Of(ZYLFrmEditor::GetCurrentEditor()))
    headers->UpdateCmdHeaders(_part.Get());
  return 0;
}

void ZYLBoolCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLBoolCom::BuildGraph");
  // The graph depends on whether there is a part, so _part must be looked up before any state is
  // built.
  Activate(nullptr, nullptr);
  ZYLDialogState* initial = GetInitialState("InitialState");
  if (!_part) {
    // Nothing to work on: shown, and the command ends cancelled.
    _noPart = 1;
    AddTransition(initial, GetCancelState(), Condition(&ZYLBoolCom::CondNoPart));
    return;
  }
  initial->AddDialogAgent(_reoToolAgent);
  ZYLDialogState* location = AddDialogState("StateLoc");
  for (ZYLCommand* agent : {static_cast<ZYLCommand*>(_localisation), static_cast<ZYLCommand*>(_panAgentCancel),
                            static_cast<ZYLCommand*>(_warningAgent), static_cast<ZYLCommand*>(_speedLocat),
                            static_cast<ZYLCommand*>(_panAgentOK)})
    location->AddDialogAgent(agent);
  ZYLDialogState* end = AddDialogState("EndState");
  for (ZYLCommand* agent : {static_cast<ZYLCommand*>(_localisation), static_cast<ZYLCommand*>(_panAgentCancel),
                            static_cast<ZYLCommand*>(_warningAgent), static_cast<ZYLCommand*>(_panAgentOK)})
    end->AddDialogAgent(agent);
  // A refusal in Init does not keep the dialog in the initial state; the warning is answered from
  // StateLoc.
  AddTransition(initial, location, IsOutputSetCondition(_reoToolAgent), Action(&ZYLBoolCom::Init));
  AddTransition(location, nullptr, IsOutputSetCondition(_panAgentCancel), Action(&ZYLBoolCom::EndWithoutCreation));
  // A warning acknowledged here comes from Init, where the operated body or the only location was
  // refused, so the command ends. One raised by a location pick is acknowledged in EndState and
  // leads back to StateLoc.
  AddTransition(location, nullptr, IsOutputSetCondition(_warningAgent), Action(&ZYLBoolCom::EndWithoutCreation));
  // This is the short way for a two-body part: Init values _speedLocat itself and Bool runs
  // without an OK in the panel.
  AddTransition(location, nullptr, IsOutputSetCondition(_speedLocat), Action(&ZYLBoolCom::Bool));
  AddTransition(location, nullptr, IsOutputSetCondition(_panAgentOK), Action(&ZYLBoolCom::Bool));
  AddTransition(location, end, IsOutputSetCondition(_localisation), Action(&ZYLBoolCom::ActLocFeat));
  AddTransition(end, location, IsOutputSetCondition(_warningAgent), Action(&ZYLBoolCom::HideWarning));
  // The user may change the location as often as needed; each pick runs ActLocFeat again and
  // replaces the previous choice.
  AddTransition(end, end, IsOutputSetCondition(_localisation), Action(&ZYLBoolCom::ActLocFeat));
  AddTransition(end, nullptr, IsOutputSetCondition(_panAgentOK), Action(&ZYLBoolCom::Bool));
  AddTransition(end, nullptr, IsOutputSetCondition(_panAgentCancel), Action(&ZYLBoolCom::EndWithoutCreation));
}

ZYLBoolean ZYLBoolCom::CondNoPart(void*) {
  if (!_noPart) return 0;
  // The flag is cleared before the message is shown, so that evaluating the condition again cannot
  // show it a second time.
  _noPart = 0;
  ZYLPrtUITraceEntry("ZYLBoolCom::CondNoPart");
  ZYLPrtShowNoPart(kCatalog);
  return 1;
}

ZYLHandler<ZYLPathElement> ZYLBoolCom::PathOf(const ZYLISpecObject_var& iBody) const {
  return ZYLPrtBodyPath(_part, iBody);
}

ZYLBoolean ZYLBoolCom::Init(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Init");
  // 1. The main body.
  ZYLIMechanicalTool_var mainTool = _part ? _part->GetMainTool() : ZYLIMechanicalTool_var();
  ZYLISpecObject_var mainBody = mainTool ? ZYLPrtSpecOf(mainTool->GetFeature()) : ZYLISpecObject_var();
  // 2. The operated body, climbed to its top-level body.
  if (_reoToolAgent->GetValue()) {
    // The climb may change the agent's value, so the element is read only afterwards.
    GetFatherTool(_reoToolAgent);
    _reoFeat = ZYLPrtElementOf(_reoToolAgent);
    if (!_reoFeat) return 0;
    // The main body receives operations and cannot be the operated one. Identities are compared
    // because two interface pointers to one object can differ.
    if (ZYLPrtIdentity(_reoFeat.Get()) == ZYLPrtIdentity(mainBody.Get())) {
      ShowWarning(ZYLPrtNameOf(mainBody), "WarningMessage");
      return 0;
    }
    // A body without a last feature is empty and gives the operation nothing to work with.
    if (!ZYLPrtLastFeature(_reoFeat)) {
      ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
      return 0;
    }
    if (ZYLPrtPartIdentityOf(_reoFeat) != ZYLPrtIdentity(_part.Get())) {
      ShowWarning(ZYLPrtNameOf(_reoFeat), "WarningMessage");
      return 0;
    }
  }
  // 3. The bodies no operation consumes.
  ZYLListVal<ZYLISpecObject_var> bodies = ZYLPrtBodiesOf(_part);
  const std::unordered_map<const void*, ZYLISpecObject_var> consumers = ZYLPrtConsumersOf(_part);
  // Counts the bodies that are still top-level, the main body included. Four bodies of which two
  // went into earlier operations leave 2: the main body and the picked one.
  int free = 0;
  for (int i = 1; i <= bodies.Size(); ++i)
    if (!consumers.count(ZYLPrtIdentity(bodies[i].Get()))) ++free;
  if (ZYLTrace* trace = GetPrtUITrace())
    trace->TraPrint(1, "ZYLBoolCom::Init bodies %d, unoperated %d\n", bodies.Size(), free);
  // 4. Two bodies: the main body is the location, at once.
  if (free == 2) {
    // If the operated body already refers to the main body, putting it there would make the main
    // body depend on itself.
    if (CheckReference(mainBody, _reoFeat)) {
      ShowWarning(ZYLPrtNameOf(mainBody), "WarningMessage");
      return 0;
    }
    _speedLocat->SetValue(PathOf(mainBody).Get());
    _locFeat = ZYLPrtLastFeature(mainBody);
    if (!_locFeat) {
      // In an empty main body the operation would come first, with no material before it. The
      // operated body must therefore begin by adding material; one whose first solid feature
      // removes it is refused.
      if (!AddsMaterial(FirstSolidFeature(_reoFeat))) {
        // The location was set before this test, so it is withdrawn; a value left here would stand
        // for a refused body.
        _speedLocat->InitializeAcquisition();
        _speedLocat->SetValue(nullptr);
        ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(mainBody), "ImposibleAfter");
        return 0;
      }
      _locFeat = mainBody;
    }
    ChangeCurrentFeature(_locFeat);
    // Marks the agent as valued without a user pick, which lets the transition to Bool fire.
    // _locFeat must be set by then, because Bool makes nothing without it.
    _speedLocat->SetValuation();
    return 1;
  }
  // 5. The panel, on the default location.
  _merge->InitPanel(ZYLPrtNameOf(_reoFeat), 1);
  // No location has been picked yet, so this call takes the default branch and proposes the main
  // body.
  ActLocFeat(nullptr);
  return 1;
}

ZYLBoolean ZYLBoolCom::ActLocFeat(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ActLocFeat");
  // Cleared first, so that a pick refused before a new location is found leaves none, and an OK
  // then makes nothing instead of using the previous one.
  _locFeat = ZYLISpecObject_var();
  ZYLISpecObject_var locationBody;
  bool display = true;
  if (_localisation->GetValue()) {
    GetFatherTool(_localisation);
    locationBody = ZYLPrtElementOf(_localisation);
    ZYLISpecObject_var operated = ZYLPrtElementOf(_reoToolAgent);
    // A body cannot go into itself, nor into a body it already refers to, which would close a
    // cycle.
    if (ZYLPrtIdentity(locationBody.Get()) == ZYLPrtIdentity(operated.Get()) || CheckReference(locationBody, operated)) {
      _localisation->InitializeAcquisition();
      ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(locationBody), "ImposibleAfter");
      return 0;
    }
    _locFeat = ZYLPrtLastFeature(locationBody);
    // An empty location body has no last feature to ask for its part, so the body itself is asked.
    if (ZYLPrtPartIdentityOf(_locFeat ? _locFeat : locationBody) != ZYLPrtIdentity(_part.Get())) {
      ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(locationBody), "ImposibleAfter");
      return 0;
    }
    if (!_locFeat) {
      // The same rule as for an empty main body in Init: the first feature of a body has to add
      // material.
      if (!AddsMaterial(FirstSolidFeature(_reoFeat))) {
        _localisation->InitializeAcquisition();
        ShowPlacementWarning(ZYLPrtNameOf(_reoFeat), ZYLPrtNameOf(locationBody), "ImposibleAfter");
        return 0;
      }
      _locFeat = locationBody;
      _merge->SetLoc(ZYLPrtNameOf(_locFeat));
      ChangeCurrentFeature(_locFeat);
      // The panel and the current feature were set just above, so the common step at the end is
      // skipped.
      display = false;
    }
    // The previous location leaves the highlight before its agent takes the new one; otherwise
    // both bodies would stay lit.
    if (_speedLocat->GetValue()) {
      _speedLocat->RemoveFromHSO();
      _speedLocat->InitializeAcquisition();
    }
    // The pick is copied before _localisation is reset, or it would be lost. The reset lets the
    // same agent report the next pick.
    _speedLocat->SetValue(_localisation->GetValue());
    _localisation->InitializeAcquisition();
  } else {
    ZYLIMechanicalTool_var mainTool = _part->GetMainTool();
    locationBody = mainTool ? ZYLPrtSpecOf(mainTool->GetFeature()) : ZYLISpecObject_var();
    if (CheckReference(locationBody, _reoFeat)) display = false;
    _locFeat = ZYLPrtLastFeature(locationBody);
    // An empty main body is not proposed as a default. _locFeat stays null, and the user has to
    // pick a location before OK can make anything.
    if (!_locFeat) {
      _localisation->InitializeAcquisition();
      return 0;
    }
  }
  if (display) {
    _merge->SetLoc(ZYLPrtNameOf(locationBody));
    ChangeCurrentFeature(_locFeat);
  }
  return 1;
}

ZYLBoolean ZYLBoolCom::Bool(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Bool");
  ZYLISpecObject_var partFeature(_part.Get());
  ZYLBaseUnknown* container = partFeature ? static_cast<ZYLBaseUnknown*>(partFeature->GetFeatContainer()) : nullptr;
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    // Preselection and highlight are emptied before the model changes, so that neither keeps
    // elements picked for this dialog.
    editor->GetPSO()->Empty();
    editor->GetHSO()->Empty();
  }
  try {
    // Reached when OK comes without an accepted location, for example after a refused pick;
    // nothing is made and the current feature goes back.
    if (!_locFeat) {
      _localisation->InitializeAcquisition();
      RestoreCurrentFeature();
      return 0;
    }
    const Creation* creation = CreationOf(_merge->Operation());
    ZYLIPrtBooleanFactory_var factory = ZYLPrtContainerFactory<ZYLIPrtBooleanFactory_var>(container);
    if (!creation || !factory) {
      // The raise leaves the method, so the current feature has to be put back before it.
      RestoreCurrentFeature();
      ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    // Declared outside the block because it is completed in two steps: the inputs before the
    // creation, the output after it. It enters the log only if the operation was made.
    ZYLICallTrac2_var record;
    if (ZYLICallTrac2_var where{ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt}) {
      // The body the operation goes into: the location's, else the main
      // body, so that a default location replays.
      ZYLISpecObject_var body = ZYLPrtElementOf(_speedLocat);
      if (!body)
        if (ZYLIMechanicalTool_var mainTool = _part->GetMainTool()) body = ZYLPrtSpecOf(mainTool->GetFeature());
      where->SetMethod("put_InWorkObject", 1);
      where->SetInterfaceName(ZYLMOPartName);
      where->SetCalledObject(ZYLMOJournalObject(partFeature.Get(), ZYLMOPartName).Get());
      where->SetInputObject(ZYLMOJournalObject(body.Get(), ZYLMOBodyName).Get(), 1, 1);
      // This record goes in before that of the operation, so that a replay sets the body to work
      // in before it adds anything.
      ZYLIExecLogEnv::InsertLogItem(where);
      record = ZYLICallTrac2_var(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (record) {
        record->SetMethod(creation->_method, 2);
        record->SetInterfaceName(ZYLMOShapeFactoryName);
        record->SetCalledObject(ZYLMOJournalObject(container, ZYLMOShapeFactoryName).Get());
        record->SetInputObject(ZYLMOJournalObject(_reoFeat.Get(), ZYLMOBodyName).Get(), 1, 1);
      }
    }
    // The call goes through the member pointer of the chosen row. The order of the arguments
    // matters: the feature to build after, then the operated body.
    ZYLISpecObject_var made = (factory.Get()->*(creation->_create))(_locFeat, _reoFeat);
    if (record && made) {
      record->SetOutputObject(ZYLMOJournalObject(made.Get(), creation->_interface).Get(), 0, 2);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // Once this is non-null, RestoreCurrentFeature does nothing, so the new operation stays
    // current even if Cancel runs later. A null result keeps the restoring possible.
    _boolFeat = made;
    if (!_boolFeat) {
      RestoreCurrentFeature();
      return 0;
    }
    ChangeCurrentFeature(_boolFeat);
    ZYLPrtUpdateCom update(_boolFeat);
    // Run hands over the error, which is why it is released here; the method still answers 1.
    if (ZYLError* error = update.Run()) {
      // The operation's update error stays on the operation, shown in the
      // tree; the command's part is done.
      ZYLPrtUITraceError("ZYLBoolCom::Bool");
      error->Release();
    }
    return 1;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLBoolCom::Bool");
    throw;
  }
}

ZYLBoolean ZYLBoolCom::HideWarning(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::HideWarning");
  _warning->SetVisibility(kHidden);
  // Resets the acknowledgement, so that the warning agent no longer counts as valued when the
  // dialog is back in StateLoc.
  _warningAgent->InitializeAcquisition();
  // The refused pick left no location: the current feature goes back.
  RestoreCurrentFeature();
  return 1;
}

ZYLBoolean ZYLBoolCom::EndWithoutCreation(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::EndWithoutCreation");
  RestoreCurrentFeature();
  return 1;
}

void ZYLBoolCom::RestoreCurrentFeature() {
  // Nothing is put back without a part, after an operation was made, or before an activation saved
  // a feature to return to. Several endings can therefore call this in turn.
  if (!_part || _boolFeat || !_activated) return;
  // The change is announced only when the set-back call answers true.
  if (ZYLPrtSetBackCurrentFeature(_part, _initialCurrent)) ZYLPrtTellPartChanged(_part);
}

void ZYLBoolCom::GetFatherTool(ZYLPathElementAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLBoolCom::GetFatherTool");
  ZYLPrtClimbToTopLevel(_part, iAgent);
}

bool ZYLBoolCom::CheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB) {
  return ZYLPrtCheckReference(iA, iB);
}

void ZYLBoolCom::ChangeCurrentFeature(const ZYLISpecObject_var& iFeature) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ChangeCurrentFeature");
  ZYLPrtChangeCurrentFeature(_part, iFeature);
  // Told after the change, so that whoever reacts reads the new current feature.
  ZYLPrtTellPartChanged(_part);
}

void ZYLBoolCom::ShowWarning(const ZYLUnicodeString& iName, const char* iKey) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ShowWarning");
  ZYLPrtShowBodyWarning(_warning, kCatalog, iName, iKey);
}

// The operated body's name comes first and the location's second, as Init and ActLocFeat pass
// them. The shared service takes the key between the two, so the order differs in the call below.
void ZYLBoolCom::ShowPlacementWarning(const ZYLUnicodeString& iName1, const ZYLUnicodeString& iName2,
                                      const char* iKey) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ShowPlacementWarning");
  ZYLPrtShowBodyWarning(_warning, kCatalog, iName1, iKey, iName2);
}

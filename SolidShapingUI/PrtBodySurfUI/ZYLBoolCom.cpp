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
#include "ZYLPrtUITrace.h"
#include "ZYLPrtUpdateCom.h"
#include "ZYLSO.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLBoolCom, ZYLStateCommand, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLBaseUnknown* fctCreateZYLBoolCom(ZYLString* iArgument) { return new (std::nothrow) ZYLBoolCom(iArgument); }
static ZYLFillDictionary zylCreatorZYLBoolCom("ZYLBoolCom", +[](void* iArgument) -> ZYLBaseUnknown* {
  return fctCreateZYLBoolCom(static_cast<ZYLString*>(iArgument));
});

namespace {

constexpr const char* kCatalog = "ZYLBoolCom";
constexpr ZYLDlgEngBehavior kBodyBehavior = 0x800800;
constexpr ZYLDlgEngBehavior kLocationBehavior = 0x20;
constexpr int kPanelAgentMode = 3;
constexpr ZYLDlgStyle kWarningStyle = 0x100200;
constexpr int kShown = 2;
constexpr int kHidden = 4;

// The object a handler stands for (its implementation), for comparisons.
const void* Identity(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

ZYLISpecObject_var Spec(ZYLSpecObject* iFeature) {
  return iFeature ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLISpecObject_var();
}

// The name shown for a feature: its alias, else its display name.
ZYLUnicodeString NameOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return ZYLUnicodeString("");
  if (ZYLIAlias_var alias{iFeature.Get()}) return alias->GetAlias();
  return iFeature->GetDisplayName();
}

ZYLISpecObject_var LastFeature(const ZYLISpecObject_var& iBody) {
  ZYLIMechanicalTool_var tool(iBody.Get());
  return tool ? Spec(tool->GetLastFeature()) : ZYLISpecObject_var();
}

// The body's first feature that is a solid one (answers the shape
// properties), empty when none.
ZYLISpecObject_var FirstSolidFeature(const ZYLISpecObject_var& iBody) {
  ZYLIMechanicalTool_var tool(iBody.Get());
  if (!tool) return ZYLISpecObject_var();
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(feature))) return Spec(feature);
  return ZYLISpecObject_var();
}

bool AddsMaterial(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeFeatureProperties_var properties(iFeature.Get());
  return properties && properties->GetPolarity() == PrtAdd;
}

// The boolean operations a body holds, in its order.
std::vector<ZYLIPrtBooleanOperation_var> OperationsOf(const ZYLISpecObject_var& iBody) {
  std::vector<ZYLIPrtBooleanOperation_var> operations;
  ZYLIMechanicalTool_var tool(iBody.Get());
  if (!tool) return operations;
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (ZYLIPrtBooleanOperation_var operation{static_cast<ZYLBaseUnknown*>(feature)}) operations.push_back(operation);
  return operations;
}

// The part's bodies, each once (the part's descendants list a body under
// each of its two links, and the tools' startup among its instances).
ZYLListVal<ZYLISpecObject_var> BodiesOf(const ZYLIPrtPart_var& iPart) {
  ZYLListVal<ZYLISpecObject_var> listed;
  if (ZYLIDescendants_var descendants{iPart.Get()}) descendants->ListChildren("ZYLIMechanicalTool", listed);
  ZYLListVal<ZYLISpecObject_var> bodies;
  std::unordered_set<const void*> seen;
  for (int i = 1; i <= listed.Size(); ++i) {
    ZYLSpecObject* feature = listed[i] ? listed[i]->GetSpecObject() : nullptr;
    if (!feature || feature->IsAStartUp()) continue;
    if (seen.insert(Identity(listed[i].Get())).second) bodies.Append(listed[i]);
  }
  return bodies;
}

// Which body consumes each consumed body (by identity): the body holding
// the operation that takes it as its tool. One walk over the part's
// bodies' features.
std::unordered_map<const void*, ZYLISpecObject_var> ConsumersOf(const ZYLIPrtPart_var& iPart) {
  std::unordered_map<const void*, ZYLISpecObject_var> consumers;
  ZYLListVal<ZYLISpecObject_var> bodies = BodiesOf(iPart);
  for (int i = 1; i <= bodies.Size(); ++i)
    for (const ZYLIPrtBooleanOperation_var& operation : OperationsOf(bodies[i]))
      if (ZYLISpecObject_var tool = operation->GetTool()) consumers.emplace(Identity(tool.Get()), bodies[i]);
  return consumers;
}

// The part of a feature, through its feature container (empty when none).
const void* PartIdentityOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  ZYLIPrtContainer_var container(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  return container ? Identity(static_cast<ZYLBaseUnknown*>(container->GetPart())) : nullptr;
}

ZYLISpecObject_var ActivePart() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLISpecObject_var();
  ZYLPathElement active(editor->GetUIActiveObject());
  for (int pos = active.GetSize(); pos >= 1; --pos)
    if (ZYLIPrtPart_var(active.GetElement(pos))) return ZYLISpecObject_var(active.GetElement(pos));
  return ZYLISpecObject_var();
}

ZYLISpecObject_var ElementOf(ZYLPathElementAgent* iAgent) {
  return iAgent && iAgent->GetValue() ? ZYLISpecObject_var(iAgent->GetElementValue()) : ZYLISpecObject_var();
}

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
  return iCode >= ZYLPrtMergAssemble && iCode <= ZYLPrtMergAdd ? &creations[iCode - 1] : nullptr;
}

}  // namespace

ZYLBoolCom::ZYLBoolCom(const ZYLString* iArgument) : ZYLStateCommand("ZYLBoolCom", 0, ZYLCommandModeExclusive) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ZYLBoolCom");
  SetRepeatMode(0);
  _merge = new ZYLPrtMergFeat(this, iArgument);
  _panAgentOK = new ZYLDialogAgent("panAgentOK", 0, kPanelAgentMode);
  _panAgentOK->AcceptOnNotify(_merge, _merge->GetDiaOKNotification());
  _panAgentCancel = new ZYLDialogAgent("panAgentCancel", 0, kPanelAgentMode);
  _panAgentCancel->AcceptOnNotify(_merge, _merge->GetDiaCANCELNotification());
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
  if (iLevel <= 0) return "ZYLBoolCom";
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

int ZYLBoolCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Activate");
  if (!_part) _part = ZYLIPrtPart_var(ActivePart().Get());
  if (_part && !_activated) {
    _activated = true;
    _initialCurrent = Spec(_part->GetCurrentFeature());
  }
  return 0;
}

int ZYLBoolCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Desactivate");
  return 0;
}

int ZYLBoolCom::Cancel(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Cancel");
  RestoreCurrentFeature();
  if (ZYLMMUICmdHeaderManager* headers = ZYLMMUICmdHeaderManager::Of(ZYLFrmEditor::GetCurrentEditor()))
    headers->UpdateCmdHeaders(_part.Get());
  return 0;
}

void ZYLBoolCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLBoolCom::BuildGraph");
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
  AddTransition(initial, location, IsOutputSetCondition(_reoToolAgent), Action(&ZYLBoolCom::Init));
  AddTransition(location, nullptr, IsOutputSetCondition(_panAgentCancel), Action(&ZYLBoolCom::EndWithoutCreation));
  AddTransition(location, nullptr, IsOutputSetCondition(_warningAgent), Action(&ZYLBoolCom::EndWithoutCreation));
  AddTransition(location, nullptr, IsOutputSetCondition(_speedLocat), Action(&ZYLBoolCom::Bool));
  AddTransition(location, nullptr, IsOutputSetCondition(_panAgentOK), Action(&ZYLBoolCom::Bool));
  AddTransition(location, end, IsOutputSetCondition(_localisation), Action(&ZYLBoolCom::ActLocFeat));
  AddTransition(end, location, IsOutputSetCondition(_warningAgent), Action(&ZYLBoolCom::HideWarning));
  AddTransition(end, end, IsOutputSetCondition(_localisation), Action(&ZYLBoolCom::ActLocFeat));
  AddTransition(end, nullptr, IsOutputSetCondition(_panAgentOK), Action(&ZYLBoolCom::Bool));
  AddTransition(end, nullptr, IsOutputSetCondition(_panAgentCancel), Action(&ZYLBoolCom::EndWithoutCreation));
}

ZYLBoolean ZYLBoolCom::CondNoPart(void*) {
  if (!_noPart) return 0;
  _noPart = 0;
  ZYLPrtUITraceEntry("ZYLBoolCom::CondNoPart");
  const ZYLUnicodeString text = ZYLMsgCatalog::BuildMessage(ZYLPrtErrorCatalog, "PrtInt3", nullptr, 0, "PrtInt3");
  const ZYLUnicodeString title = ZYLMsgCatalog::BuildMessage(kCatalog, "WarningTitle", nullptr, 0, "WarningTitle");
  ZYLDlgNotify box(nullptr, "NoPartPanel", kWarningStyle);
  box.DisplayBlocked(ZYLString(text.ConvertToChar()), ZYLString(title.ConvertToChar()));
  return 1;
}

ZYLHandler<ZYLPathElement> ZYLBoolCom::PathOf(const ZYLISpecObject_var& iBody) const {
  auto path = ZYLMake<ZYLPathElement>(_part.Get());
  if (iBody) path->AddChildElement(iBody.Get());
  return path;
}

ZYLBoolean ZYLBoolCom::Init(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Init");
  // 1. The main body.
  ZYLIMechanicalTool_var mainTool = _part ? _part->GetMainTool() : ZYLIMechanicalTool_var();
  ZYLISpecObject_var mainBody = mainTool ? Spec(mainTool->GetFeature()) : ZYLISpecObject_var();
  // 2. The operated body, climbed to its top-level body.
  if (_reoToolAgent->GetValue()) {
    GetFatherTool(_reoToolAgent);
    _reoFeat = ElementOf(_reoToolAgent);
    if (!_reoFeat) return 0;
    if (Identity(_reoFeat.Get()) == Identity(mainBody.Get())) {
      ShowWarning(NameOf(mainBody), "WarningMessage");
      return 0;
    }
    if (!LastFeature(_reoFeat)) {
      ShowWarning(NameOf(_reoFeat), "WarningMessage");
      return 0;
    }
    if (PartIdentityOf(_reoFeat) != Identity(_part.Get())) {
      ShowWarning(NameOf(_reoFeat), "WarningMessage");
      return 0;
    }
  }
  // 3. The bodies no operation consumes.
  ZYLListVal<ZYLISpecObject_var> bodies = BodiesOf(_part);
  const std::unordered_map<const void*, ZYLISpecObject_var> consumers = ConsumersOf(_part);
  int free = 0;
  for (int i = 1; i <= bodies.Size(); ++i)
    if (!consumers.count(Identity(bodies[i].Get()))) ++free;
  if (ZYLTrace* trace = GetPrtUITrace())
    trace->TraPrint(1, "ZYLBoolCom::Init bodies %d, unoperated %d\n", bodies.Size(), free);
  // 4. Two bodies: the main body is the location, at once.
  if (free == 2) {
    if (CheckReference(mainBody, _reoFeat)) {
      ShowWarning(NameOf(mainBody), "WarningMessage");
      return 0;
    }
    _speedLocat->SetValue(PathOf(mainBody).Get());
    _locFeat = LastFeature(mainBody);
    if (!_locFeat) {
      if (!AddsMaterial(FirstSolidFeature(_reoFeat))) {
        _speedLocat->InitializeAcquisition();
        _speedLocat->SetValue(nullptr);
        ShowPlacementWarning(NameOf(_reoFeat), NameOf(mainBody), "ImposibleAfter");
        return 0;
      }
      _locFeat = mainBody;
    }
    ChangeCurrentFeature(_locFeat);
    _speedLocat->SetValuation();
    return 1;
  }
  // 5. The panel, on the default location.
  _merge->InitPanel(NameOf(_reoFeat), 1);
  ActLocFeat(nullptr);
  return 1;
}

ZYLBoolean ZYLBoolCom::ActLocFeat(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ActLocFeat");
  _locFeat = ZYLISpecObject_var();
  ZYLISpecObject_var locationBody;
  bool display = true;
  if (_localisation->GetValue()) {
    GetFatherTool(_localisation);
    locationBody = ElementOf(_localisation);
    ZYLISpecObject_var operated = ElementOf(_reoToolAgent);
    if (Identity(locationBody.Get()) == Identity(operated.Get()) || CheckReference(locationBody, operated)) {
      _localisation->InitializeAcquisition();
      ShowPlacementWarning(NameOf(_reoFeat), NameOf(locationBody), "ImposibleAfter");
      return 0;
    }
    _locFeat = LastFeature(locationBody);
    if (PartIdentityOf(_locFeat ? _locFeat : locationBody) != Identity(_part.Get())) {
      ShowPlacementWarning(NameOf(_reoFeat), NameOf(locationBody), "ImposibleAfter");
      return 0;
    }
    if (!_locFeat) {
      if (!AddsMaterial(FirstSolidFeature(_reoFeat))) {
        _localisation->InitializeAcquisition();
        ShowPlacementWarning(NameOf(_reoFeat), NameOf(locationBody), "ImposibleAfter");
        return 0;
      }
      _locFeat = locationBody;
      _merge->SetLoc(NameOf(_locFeat));
      ChangeCurrentFeature(_locFeat);
      display = false;
    }
    if (_speedLocat->GetValue()) {
      _speedLocat->RemoveFromHSO();
      _speedLocat->InitializeAcquisition();
    }
    _speedLocat->SetValue(_localisation->GetValue());
    _localisation->InitializeAcquisition();
  } else {
    ZYLIMechanicalTool_var mainTool = _part->GetMainTool();
    locationBody = mainTool ? Spec(mainTool->GetFeature()) : ZYLISpecObject_var();
    if (CheckReference(locationBody, _reoFeat)) display = false;
    _locFeat = LastFeature(locationBody);
    if (!_locFeat) {
      _localisation->InitializeAcquisition();
      return 0;
    }
  }
  if (display) {
    _merge->SetLoc(NameOf(locationBody));
    ChangeCurrentFeature(_locFeat);
  }
  return 1;
}

ZYLBoolean ZYLBoolCom::Bool(void*) {
  ZYLPrtUITraceEntry("ZYLBoolCom::Bool");
  ZYLISpecObject_var partFeature(_part.Get());
  ZYLBaseUnknown* container = partFeature ? static_cast<ZYLBaseUnknown*>(partFeature->GetFeatContainer()) : nullptr;
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    editor->GetPSO()->Empty();
    editor->GetHSO()->Empty();
  }
  try {
    if (!_locFeat) {
      _localisation->InitializeAcquisition();
      RestoreCurrentFeature();
      return 0;
    }
    const Creation* creation = CreationOf(_merge->Operation());
    ZYLIPrtBooleanFactory_var factory(container);
    if (!factory && container) factory = ZYLIPrtBooleanFactory_var(container->GetImpl(0));
    if (!creation || !factory) {
      RestoreCurrentFeature();
      ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    ZYLICallTrac2_var record;
    if (ZYLICallTrac2_var where{ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt}) {
      // The body the operation goes into: the location's, else the main
      // body, so that a default location replays.
      ZYLISpecObject_var body = ElementOf(_speedLocat);
      if (!body)
        if (ZYLIMechanicalTool_var mainTool = _part->GetMainTool()) body = Spec(mainTool->GetFeature());
      where->SetMethod("put_InWorkObject", 1);
      where->SetInterfaceName(ZYLMOPartName);
      where->SetObject(ZYLMODispatch::Of(partFeature.Get(), ZYLMOPartName).Get());
      where->AddArgument(ZYLMODispatch::Of(body.Get(), ZYLMOBodyName).Get(), 1, 1);
      ZYLIExecLogEnv::InsertLogItem(where);
      record = ZYLICallTrac2_var(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (record) {
        record->SetMethod(creation->_method, 2);
        record->SetInterfaceName(ZYLMOShapeFactoryName);
        record->SetObject(ZYLMODispatch::Of(container, ZYLMOShapeFactoryName).Get());
        record->AddArgument(ZYLMODispatch::Of(_reoFeat.Get(), ZYLMOBodyName).Get(), 1, 1);
      }
    }
    ZYLISpecObject_var made = (factory.Get()->*(creation->_create))(_locFeat, _reoFeat);
    if (record && made) {
      record->SetResult(ZYLMODispatch::Of(made.Get(), creation->_interface).Get(), 0, 2);
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    _boolFeat = made;
    if (!_boolFeat) {
      RestoreCurrentFeature();
      return 0;
    }
    ChangeCurrentFeature(_boolFeat);
    ZYLPrtUpdateCom update(_boolFeat);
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
  if (!_part || _boolFeat || !_activated) return;
  ZYLISpecObject_var current = Spec(_part->GetCurrentFeature());
  if (Identity(current.Get()) == Identity(_initialCurrent.Get())) return;
  ChangeCurrentFeature(_initialCurrent);
}

void ZYLBoolCom::GetFatherTool(ZYLPathElementAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLBoolCom::GetFatherTool");
  ZYLISpecObject_var body = ElementOf(iAgent);
  if (!body) return;
  const std::unordered_map<const void*, ZYLISpecObject_var> consumers = ConsumersOf(_part);
  auto found = consumers.find(Identity(body.Get()));
  if (found == consumers.end()) return;
  // Climb to the first body nothing consumes (a cycle stops the climb).
  std::unordered_set<const void*> seen{Identity(body.Get())};
  ZYLISpecObject_var top = found->second;
  while (true) {
    auto next = consumers.find(Identity(top.Get()));
    if (next == consumers.end() || !seen.insert(Identity(top.Get())).second) break;
    top = next->second;
  }
  iAgent->RemoveFromHSO();
  iAgent->SetValue(PathOf(top).Get());
}

bool ZYLBoolCom::CheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB) {
  if (!iB) return false;
  ZYLISpecObject* reference = iB->GetReference();
  if (!reference) return false;
  const bool direct = Identity(reference) == Identity(iA.Get());
  reference->Release();
  if (direct) return true;
  const std::vector<ZYLIPrtBooleanOperation_var> operations = OperationsOf(iB);
  if (ZYLTrace* trace = GetPrtUITrace())
    trace->TraPrint(1, "ZYLBoolCom::CheckReference operations %d\n", static_cast<int>(operations.size()));
  for (const ZYLIPrtBooleanOperation_var& operation : operations)
    if (ZYLISpecObject_var tool = operation->GetTool())
      if (CheckReference(iA, tool)) return true;
  return false;
}

void ZYLBoolCom::ChangeCurrentFeature(const ZYLISpecObject_var& iFeature) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ChangeCurrentFeature");
  if (!_part) return;
  ZYLBaseUnknown* partObject = _part->GetImpl(0) ? _part->GetImpl(0) : _part.Get();
  if (ZYLIPrtManagement_var management{partObject}) management->SetCurrentFeature(iFeature);
  if (ZYLIModelEvents_var events{partObject}) {
    ZYLModify modified(partObject, ZYLModify::ClassId(), 1);
    events->Dispatch(modified);
  }
}

void ZYLBoolCom::ShowWarning(const ZYLUnicodeString& iName, const char* iKey) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ShowWarning");
  const ZYLUnicodeString title = ZYLMsgCatalog::BuildMessage(kCatalog, "WarningTitle", nullptr, 0, "WarningTitle");
  const ZYLUnicodeString text = iName + ZYLMsgCatalog::BuildMessage(kCatalog, iKey, nullptr, 0, iKey);
  _warning->SetVisibility(kShown);
  _warning->Display(ZYLString(text.ConvertToChar()), ZYLString(title.ConvertToChar()));
}

void ZYLBoolCom::ShowPlacementWarning(const ZYLUnicodeString& iName1, const ZYLUnicodeString& iName2,
                                      const char* iKey) {
  ZYLPrtUITraceEntry("ZYLBoolCom::ShowPlacementWarning");
  const ZYLUnicodeString title = ZYLMsgCatalog::BuildMessage(kCatalog, "WarningTitle", nullptr, 0, "WarningTitle");
  const ZYLUnicodeString text = iName1 + ZYLMsgCatalog::BuildMessage(kCatalog, iKey, nullptr, 0, iKey) + iName2;
  _warning->SetVisibility(kShown);
  _warning->Display(ZYLString(text.ConvertToChar()), ZYLString(title.ConvertToChar()));
}

/*
 * Runs the dialog that edits an existing chamfer, writing each gesture to it as it happens.
 * SetChamfer comes first; BuildGraph then sets up one looping panel state, fills the panel,
 * repairs the object list, builds arrow, preview and dimensions, and subscribes to the parameters.
 * Panel events, arrow clicks and picks arrive through agents, whose actions read the panel, change
 * the chamfer, journal the change and refresh what depends on it. Picks first gather in _pending,
 * which ActCreateChamfer sorts into additions and removals. OkAction stores the settings as
 * defaults, while Cancel clears the display, calls the base and drops the chamfer.
 */
#include "ZYLPrtModifyChamferCommand.h"

#include <memory>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtChamferImpl.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyChamferCommand, ZYLPrtModifyDressupFeatureCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00404000;

// Makes an agent that answers to notifications by class name. The strings must match the classes
// the panel and arrow send, and the compiler does not check them. Repeat mode lets the agent serve
// again after its action has re-armed it.
ZYLDialogAgent* EventAgent(const char* iName, std::initializer_list<const char*> iEvents) {
  auto* agent = new ZYLDialogAgent(iName);
  agent->SetRepeatMode(1);
  for (const char* event : iEvents) agent->AcceptOnNotify(nullptr, event);
  return agent;
}
}  // namespace

ZYLPrtModifyChamferCommand::ZYLPrtModifyChamferCommand(int iMode)
    : ZYLPrtModifyDressupFeatureCmd("ModifyChamfer", iMode, nullptr),
      _objectField(EventAgent("ObjectFieldAgent", {"ZYLPrtObjectNotification"})),
      _mode(EventAgent("ModeAgent", {"ZYLPrtModeStandardNotification"})),
      _propagation(EventAgent("PropagationAgent",
                              {"ZYLPrtTangencyPropagNotification", "ZYLPrtMinimalPropagNotification"})),
      _reference(EventAgent("ReferenceAgent", {"ZYLPrtReference1Notification"})),
      _reverse(EventAgent("ReverseAgent", {"ZYLPrtAxisRevNotification"})),
      _panel(new ZYLPrtCreateChamferPanel("ChamferPanel")),
      _object(new ZYLPathElementAgent("Object")),
      _arrow(new ZYLPrtChamferAxis) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ZYLPrtModifyChamferCommand");
  // Edges and faces are both accepted; ActObject finds out which one was picked.
  _object->AddElementType("ZYLIREdge");
  _object->AddElementType("ZYLIRSur");
  _object->SetBehavior(kPickBehavior);
  _object->SetRepeatMode(1);
  SetRepeatMode(0);
  // The panel sends its events to its father command, so without this link no gesture would reach
  // the agents.
  _panel->SetFatherCommand(this);
  _arrow->SetFather(this);
  _arrow->SetModifyCommand(this);
  SetBehavior(kCommandBehavior);
}

// Cuts the ways back into this object before letting go of its parts: parameter callbacks first,
// then the father links of arrow and panel.
ZYLPrtModifyChamferCommand::~ZYLPrtModifyChamferCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::~ZYLPrtModifyChamferCommand");
  _parameterCallbacks.RemoveAll(*this);
  ReleasePending();
  // The father is cleared before Release because another holder could keep the arrow alive beyond
  // this command.
  _arrow->SetFather(nullptr);
  _arrow->Release();
  _arrow = nullptr;
  _panel->SetFatherCommand(nullptr);
  // The panel is destroyed later, not here, so it must already have lost its pointer to this
  // command.
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (ZYLCommand* agent :
       std::initializer_list<ZYLCommand*>{_objectField, _mode, _propagation, _reference, _reverse, _object})
    agent->Release();
  _chamfer = ZYLIChamfer_var();
}

const char* ZYLPrtModifyChamferCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyChamferCommand";
  return ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(iLevel - 1);
}

// Keeps command, panel and arrow on the same chamfer. A null chamfer, as passed by Cancel, also
// drops the parameter callbacks, so later parameter changes no longer reach UpdateParm.
void ZYLPrtModifyChamferCommand::SetChamfer(ZYLISpecObject_var iChamfer) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::SetChamfer");
  if (!iChamfer) _parameterCallbacks.RemoveAll(*this);
  _chamfer = ZYLIChamfer_var(iChamfer.Get());
  _panel->SetChamfer(iChamfer);
  _arrow->SetChamfer(iChamfer);
}

// _pending owns one reference per path, given back here. The list is cleared as well, so a second
// call, as on the error path of ActCreateChamfer, releases nothing twice.
void ZYLPrtModifyChamferCommand::ReleasePending() {
  for (ZYLPathElement* path : _pending) path->Release();
  _pending.clear();
}

unsigned char ZYLPrtModifyChamferCommand::IsSharp(ZYLIRSur* iFace) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::IsSharp (face)");
  try {
    return static_cast<unsigned char>(ZYLPrtFaceHasSharpLimit(iFace, ZYLISpecObject_var()));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::IsSharp (face)");
    throw;
  }
}

void ZYLPrtModifyChamferCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::BuildGraph");
  // With nothing to edit, the chart gets a single transition to the cancel state, and neither
  // panel nor preview is built.
  if (!_chamfer) {
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  // The initial state reads the preselection once, then leads to the
  // panel state.
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* nul = AddPanelState("NulState");
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_mode, _propagation, _reference, _reverse, _object})
    nul->AddDialogAgent(agent);
  ZYLPrtModifyDressupFeatureCmd::BuildGraph();
  using C = ZYLPrtModifyChamferCommand;
  // CondBidon is true at once, so this transition fires without a gesture and ActReadCSO runs a
  // single time, since nothing added here leads back to the initial state.
  AddTransition(initial, nul, Condition(&C::CondBidon), Action(&C::ActReadCSO));
  // These transitions return to the state they leave, so each action must re-arm its own agent to
  // be ready for the next gesture.
  AddTransition(nul, nul, IsOutputSetCondition(_mode), Action(&C::ActMode));
  AddTransition(nul, nul, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  AddTransition(nul, nul, IsOutputSetCondition(_reference), Action(&C::ActFlip));
  AddTransition(nul, nul, IsOutputSetCondition(_reverse), Action(&C::ActReverse));
  AddTransition(nul, nul, IsOutputSetCondition(_object), Action(&C::ActObject));

  // The panel comes first because the later steps use it: the repair writes to its object list,
  // and PropagateChamfer reads its propagation combo. Each step has its own catch, so a failure is
  // displayed and the next step still runs.
  try {
    _panel->Initialize();
    _panel->SetSelectObjectList();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::BuildGraph");
    DisplayError(e.Take());
  }
  // The lost elements are taken out before the arrow and the first preview
  // are built, so that both show the repaired chamfer (and the preview's
  // failure on a lost element is not shown besides the repair's message).
  try {
    ZYLISpecObject_var feature(_chamfer.Get());
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
    ZYLPrtUITraceEntry(("ListObject->Size " + std::to_string(objects ? objects->Size() : 0)).c_str());
    // The repair works through callbacks: one removes lost elements from the chamfer, the other
    // lists the remaining kinds in the panel.
    ZYLPrtRepairObjects(
        *this, feature, objects.get(), [this](ZYLListVal<ZYLISpecObject_var> iList) { _chamfer->RemoveObject(iList); },
        [this](const char* iKind) { _panel->SetObjectList(iKind); }, false, nullptr, nullptr, nullptr);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::BuildGraph");
    DisplayError(e.Take());
  }
  // The arrow's failure leaves the preview and the dimensions to be built.
  try {
    _arrow->Initialize();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::BuildGraph");
    DisplayError(e.Take());
  }
  try {
    PropagateChamfer();
    ActCreateDimensions(nullptr);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::BuildGraph");
    DisplayError(e.Take());
  }
  // Edits of the lengths and the angle change the parameters directly and send no panel event;
  // these callbacks are how the command hears of them. They are added after the first preview, so
  // nothing above triggers UpdateParm. A parameter without the events interface is skipped.
  for (ZYLCkeParm* parm : {_chamfer->GetLength1Parm(), _chamfer->GetLength2Parm(), _chamfer->GetAngleParm()}) {
    ZYLICkeParm_var handle = ZYLPrtParmHandle(parm);
    if (ZYLIParmEvents_var events{handle.Get()})
      _parameterCallbacks.Add(*this, handle.Get(), events->GetChangeValueEventName(),
                              ZYLMethod(&ZYLPrtModifyChamferCommand::UpdateParm));
  }
  // Tells the next Activate that the preview is already up to date.
  _propagated = true;
  _graphBuilt = true;
}

ZYLBoolean ZYLPrtModifyChamferCommand::CondBidon(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::CondBidon");
  return 1;
}

// Turns what was selected before the command started into picks. With no usable selection the
// chamfer is not written at all.
ZYLBoolean ZYLPrtModifyChamferCommand::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActReadCSO");
  try {
    ZYLSO* cso = GetCSO();
    ZYLPrtReadSelection(cso, ZYLIShape_var(_chamfer.Get()).Get(), _pending);
    if (!_pending.empty()) ActCreateChamfer(nullptr);
    // Emptied after reading, so the same elements do not stay selected once they have been taken
    // over.
    if (cso) cso->Empty();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::ActReadCSO");
    throw;
  }
  return 1;
}

// Checks a single pick and queues it for ActCreateChamfer, which decides between adding and
// withdrawing.
ZYLBoolean ZYLPrtModifyChamferCommand::ActObject(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActObject");
  EmptyISO();
  // The value must be fetched before the agent is re-armed below, as re-arming starts a new
  // acquisition.
  ZYLHandler<ZYLPathElement> path(_object->GetValue());
  // Re-armed first, so that the next pick is taken after a refusal too.
  _objectField->InitializeAcquisition();
  _object->InitializeAcquisition();
  if (!path || !_chamfer) return 1;
  try {
    // An edge takes precedence: the path is tried as a face just when it gives no edge. A pick
    // that is neither is ignored without a message.
    ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
    ZYLIRSur_var face = edge ? ZYLIRSur_var() : ZYLPrtPickedFace(path.Get());
    if (!edge && !face) return 1;
    ZYLPrtUITraceEntry(edge ? "L'acquisition est une Edge" : "L'acquisition est une Face");
    // An element off the current tool loses its highlight, and the error raised is displayed by
    // the catch below. That raise must throw, or the refused path would be queued.
    if (!_chamfer->IsOnCurrentTool(path.Get())) {
      if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
      ZYLPrtRaiseFilletInput(edge ? 6 : 7);
    }
    // The queue needs a reference of its own, which ReleasePending gives back; the local handler
    // lets go of its own at the end of this method.
    path->AddRef();
    _pending.push_back(path.Get());
    ActCreateChamfer(nullptr);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::ActObject");
    DisplayError(e.Take());
  }
  return 1;
}

// Makes the panel's list mirror the chamfer's objects again. The list counts from 1, and an object
// whose kind is empty gets no entry.
void ZYLPrtModifyChamferCommand::RefillObjectList() {
  _panel->DeleteObjectList();
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
  for (int i = 1; objects && i <= objects->Size(); ++i)
    if (const char* kind = ZYLPrtReferenceKind((*objects)[i]); *kind) _panel->SetObjectList(kind);
}

// Applies the queued picks in one pass. By the time it returns, _pending has been emptied on each
// of its paths: no chamfer, success or error.
ZYLBoolean ZYLPrtModifyChamferCommand::ActCreateChamfer(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActCreateChamfer");
  if (!_chamfer) {
    ReleasePending();
    return 1;
  }
  try {
    ZYLISpecObject_var feature(_chamfer.Get());
    ZYLISpecObject_var input = ZYLPrtInputShapeOf(feature);
    ZYLListVal<ZYLISpecObject_var> toAdd;
    ZYLListVal<ZYLISpecObject_var> toRemove;
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
    // Sorting comes before the chamfer is written, so a refusal thrown here adds and removes
    // nothing. The panel's list may already have changed through the two callbacks, which is why
    // the catch refills it.
    ZYLPrtSortPicks(
        _pending, objects.get(), input, GetHSO(), [this](const char* iKind) { _panel->SetObjectList(iKind); },
        [this](const char* iKind) { _panel->DelElemObjectList(iKind); }, toAdd, toRemove);
    if (toAdd.Size() > 0) {
      // Additions go in as one call, while the journal gets one entry per element.
      _chamfer->AddObject(toAdd);
      for (int i = 1; i <= toAdd.Size(); ++i)
        ZYLPrtJournalReference("AddElementToChamfer", ZYLMOChamferName, feature, toAdd[i]);
    }
    if (toRemove.Size() > 0) {
      _chamfer->RemoveObject(toRemove);
      for (int i = 1; i <= toRemove.Size(); ++i)
        ZYLPrtJournalReference("WithdrawElementToChamfer", ZYLMOChamferName, feature, toRemove[i]);
    }
    // Mode, propagation and reference face are written again on each pass, even if unchanged, so
    // the chamfer agrees with what the panel shows.
    const int mode = _panel->GetCurrentMode();
    _chamfer->ModifyMode(mode);
    SetMode(mode);
    const int propagation = _panel->GetCurrentPropagation();
    _chamfer->ModifyPropagation(propagation);
    SetPropagation(propagation);
    const int reference = _panel->GetCurrentReferenceFace();
    _chamfer->ModifyReferenceFace(reference);
    SetReferenceFace(reference);
    ActCreateDimensions(nullptr);
    _arrow->Update();
    // The picks are already in the chamfer, so they are let go before the propagation, whose
    // failure would otherwise leave them for the next pass.
    ReleasePending();
    PropagateChamfer();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::ActCreateChamfer");
    ReleasePending();
    // Refilled from what the chamfer holds at this moment, so the list is right whether the error
    // came before or after AddObject.
    RefillObjectList();
    DisplayError(e.Take());
  }
  return 1;
}

// Recomputes which cells the objects reach, then replaces the highlights and the preview. It is
// needed when the objects or the propagation change; for other changes Rebuild is enough.
void ZYLPrtModifyChamferCommand::PropagateChamfer() {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::PropagateChamfer");
  if (!_chamfer) return;
  try {
    ZYLISpecObject_var feature(_chamfer.Get());
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
    ZYLListPtrZYLCell borders;
    // Returns the reached cells and fills borders on the side. The cells go to the HSO and the
    // borders to the PSO, each emptied first so that earlier results do not linger.
    std::unique_ptr<ZYLListPtrZYLCell> cells(PropagateSpecs(
        objects.get(), ZYLPrtFilletPropagation(_panel->GetCurrentPropagation() != 0 ? 1 : 0), ZYLPrtUIContainer(),
        &borders, feature));
    ResetPreviewShape(feature);
    if (ZYLHSO* hso = GetHSO()) hso->Empty();
    // AddInHSO hands back a path that this loop must release. A null cell list simply leaves the
    // HSO empty.
    for (int i = 1; cells && i <= cells->Size(); ++i)
      if (ZYLPathElement* path = AddInHSO(static_cast<ZYLBaseUnknown*>((*cells)[i]))) path->Release();
    if (ZYLSO* pso = GetPSO()) {
      pso->Empty();
      for (int i = 1; i <= borders.Size(); ++i) pso->AddElement(static_cast<ZYLBaseUnknown*>(borders[i]));
    }
    BuildPreviewShape(feature);
    // OK is greyed while the chamfer has no objects, for example after its last edge has been
    // withdrawn.
    _panel->SetOKSensitivity(objects && objects->Size() > 0 ? ZYLDlgSensitive : ZYLDlgInsensitive);
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::PropagateChamfer");
    throw;
  }
}

// Replaces the preview but leaves the highlights alone, as mode, side and parameter values do not
// alter the set of reached cells.
void ZYLPrtModifyChamferCommand::Rebuild() {
  ZYLISpecObject_var feature(_chamfer.Get());
  ResetPreviewShape(feature);
  BuildPreviewShape(feature);
}

ZYLBoolean ZYLPrtModifyChamferCommand::ActMode(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActMode");
  _mode->InitializeAcquisition();
  if (!_chamfer) return 1;
  ZYLPrtRunGuarded(
      [this] {
        try {
          // Choosing the second combo line gives mode 0, which is written and journaled before
          // anything else.
          const int mode = _panel->GetCurrentMode();
          _chamfer->ModifyMode(mode);
          SetMode(mode);
          // Comes after ModifyMode, so the value read back is the one the chamfer reports under
          // the new mode: an angle for 1, a length for 0.
          _chamfer->ModifyLength2(mode == 1 ? _panel->GetCurrentValue3() : _panel->GetCurrentValue2());
          ActCreateDimensions(nullptr);
          Rebuild();
        } catch (ZYLErrorException&) {
          ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::ActMode");
          throw;
        }
      },
      this);
  return 1;
}

// Needs the full PropagateChamfer, since another propagation can reach other cells; dimensions and
// arrow are left as they are.
ZYLBoolean ZYLPrtModifyChamferCommand::ActPropagation(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActPropagation");
  _propagation->InitializeAcquisition();
  if (!_chamfer) return 1;
  ZYLPrtRunGuarded(
      [this] {
        const int propagation = _panel->GetCurrentPropagation();
        _chamfer->ModifyPropagation(propagation);
        SetPropagation(propagation);
        PropagateChamfer();
      },
      this);
  return 1;
}

// The side comes from the check box, so running this twice for one click writes the same side
// again instead of toggling back.
ZYLBoolean ZYLPrtModifyChamferCommand::ActFlip(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActFlip");
  _reference->InitializeAcquisition();
  if (!_chamfer) return 1;
  ZYLPrtRunGuarded(
      [this] {
        const int reference = _panel->GetCurrentReferenceFace();
        _chamfer->ModifyReferenceFace(reference);
        SetReferenceFace(reference);
        ActCreateDimensions(nullptr);
        _arrow->Update();
        Rebuild();
      },
      this);
  return 1;
}

// Handles a click on the arrow by inverting the box: with Flip unchecked, reference becomes 1. The
// preview is not rebuilt here; that is left to ActFlip, which runs on the event sent by the box.
ZYLBoolean ZYLPrtModifyChamferCommand::ActReverse(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActReverse");
  _reverse->InitializeAcquisition();
  if (!_chamfer) return 1;
  ZYLPrtRunGuarded(
      [this] {
        const int reference = _panel->GetCurrentReferenceFace() == 0 ? 1 : 0;
        // The box's change notifies the panel's Flip event: the reference
        // agent takes it; the side is written here once.
        _panel->SetCurrentReferenceFace(reference);
        _chamfer->ModifyReferenceFace(reference);
        SetReferenceFace(reference);
        ActCreateDimensions(nullptr);
        _arrow->Update();
      },
      this);
  return 1;
}

// A parameter's new value is already in the chamfer when this runs, so just the dimensions and the
// preview are refreshed.
void ZYLPrtModifyChamferCommand::UpdateParm(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::UpdateParm");
  if (!_chamfer) return;
  ZYLPrtRunGuarded(
      [this] {
        ActCreateDimensions(nullptr);
        Rebuild();
      },
      this);
}

// Has the signature of a chart action but is called directly, with a null argument, by the other
// methods; errors are passed to them.
ZYLBoolean ZYLPrtModifyChamferCommand::ActCreateDimensions(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::ActCreateDimensions ");
  ZYLPrtUITraceEntry("Visualisation de la cotation du Chamfer");
  try {
    ZYLPrtRefreshDimensions(ZYLISpecObject_var(_chamfer.Get()));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::ActCreateDimensions");
    throw;
  }
  return 1;
}

// Writes a journal entry and leaves the chamfer alone; callers modify it first. Codes other than 1
// are recorded as 0.
void ZYLPrtModifyChamferCommand::SetPropagation(int iCode) {
  ZYLPrtUITraceEntry("Activation du Journaling : Propagation");
  ZYLPrtJournalInteger("put_Propagation", ZYLMOChamferName, ZYLISpecObject_var(_chamfer.Get()), iCode == 1 ? 1 : 0);
}

// Unlike the panel's method of the same name, this just journals. Here any code but 0 is recorded
// as 1.
void ZYLPrtModifyChamferCommand::SetMode(int iCode) {
  ZYLPrtUITraceEntry("Activation du Journaling : Mode");
  ZYLPrtJournalInteger("put_Mode", ZYLMOChamferName, ZYLISpecObject_var(_chamfer.Get()), iCode != 0 ? 1 : 0);
}

void ZYLPrtModifyChamferCommand::SetReferenceFace(int iFlag) {
  ZYLPrtUITraceEntry("Activation du Journaling : ReferenceFace");
  ZYLPrtJournalInteger("put_Orientation", ZYLMOChamferName, ZYLISpecObject_var(_chamfer.Get()), iFlag == 1 ? 1 : 0);
}

// The defaults are taken while the chamfer is still at hand, before the base completes the
// command.
ZYLBoolean ZYLPrtModifyChamferCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::OkAction");
  if (_chamfer)
    if (ZYLIPrtChamfer_var defaults{_chamfer.Get()}) {
      const int mode = _chamfer->GetMode();
      defaults->SetDefaultMode(mode);
      defaults->SetDefaultLength1(_chamfer->GetLength1());
      // In mode 1 the second value is an angle: a chamfer with values 5 and 45 stores 5 as default
      // length and 45 as default angle, leaving the default second length untouched.
      if (mode == 1)
        defaults->SetDefaultAngle(_chamfer->GetLength2());
      else
        defaults->SetDefaultLength2(_chamfer->GetLength2());
    }
  // The preview is removed before the base finishes the command.
  ResetPreviewShape(ZYLISpecObject_var(_chamfer.Get()));
  return ZYLPrtModifyDressupFeatureCmd::OkAction(iData);
}

int ZYLPrtModifyChamferCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::Activate");
  if (!_chamfer) return 1;
  try {
    for (ZYLDialogAgent* agent : {_objectField, _mode, _propagation, _reference}) agent->InitializeAcquisition();
    _object->InitializeAcquisition();
    // The engine activates a command once before its chart is built: the
    // preview waits for the chart (and its repair).
    if (_graphBuilt && !_propagated) PropagateChamfer();
    // The flag skips one activation: after BuildGraph the next Activate finds it true and does not
    // propagate, then clears it, so the one after that rebuilds the preview.
    _propagated = false;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::Activate");
    // The error is flushed, not displayed, and the activation still reports 0.
    e.Take()->Flush();
  }
  return 0;
}

// Returns 1 without calling the base when there is no chamfer, which is also what a second Cancel
// meets after a successful one.
int ZYLPrtModifyChamferCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyChamferCommand::Cancel");
  if (!_chamfer) return 1;
  try {
    ResetPreviewShape(ZYLISpecObject_var(_chamfer.Get()));
    EmptyISO();
    _arrow->SetVisibility(0);
    // The base's undo and rebuild of an edited chamfer need the chamfer:
    // it is forgotten afterwards.
    ZYLPrtModifyDressupFeatureCmd::Cancel(iFromClient, iNotification);
    // Reached when the base has returned normally. If it throws, the chamfer and its callbacks are
    // kept and 1 is returned.
    SetChamfer(ZYLISpecObject_var());
    return 0;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyChamferCommand::Cancel");
    e.Take()->Flush();
    return 1;
  }
}

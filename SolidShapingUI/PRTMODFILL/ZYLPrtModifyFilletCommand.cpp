/*
 * Edits a constant-radius edge fillet through a chart of two states, one for picking the objects
 * to round and one for the edges to keep. Object picks gather in _pending; ActCreateFillet sorts
 * them into additions and removals, applies these to the fillet, journals them and releases the
 * picks. PropagateFillet then rebuilds the highlight, the preview and the OK button from the
 * fillet, and shows the kept edges apart. SetFillet has to come before BuildGraph, which repairs
 * the fillet before its first preview. The panel holds the current propagation and boundary modes,
 * which are read from it whenever they are applied.
 */
#include "ZYLPrtModifyFilletCommand.h"

#include <memory>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLIFillet.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyFilletCommand, ZYLPrtModifyDressupFeatureCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00404000;
// These two values tell AddCellBagRepInISO whether it is given a kept edge's own cell or one of
// the border cells.
constexpr int kCellShown = 0;
constexpr int kBorderShown = 1;

// With an empty event list the agent accepts nothing until events are added, which is how the
// boundary agent starts.
ZYLDialogAgent* EventAgent(const char* iName, std::initializer_list<const char*> iEvents) {
  auto* agent = new ZYLDialogAgent(iName);
  agent->SetRepeatMode(1);
  for (const char* event : iEvents) agent->AcceptOnNotify(nullptr, event);
  return agent;
}

// The element types add up: the object agent takes an edge or a face, the keep-edge agent an edge
// only.
ZYLPathElementAgent* PickAgent(const char* iName, std::initializer_list<const char*> iTypes) {
  auto* agent = new ZYLPathElementAgent(iName);
  for (const char* type : iTypes) agent->AddElementType(type);
  agent->SetBehavior(kPickBehavior);
  agent->SetRepeatMode(1);
  return agent;
}

// The scripting codes: propagation 0 for minimal, 1 for tangency; boundary
// modes 3 and 4 exchanged.
int PropagationCode(int iPropagation) { return iPropagation == 1 ? 0 : 1; }
// The exchange is its own inverse: 3 gives 4, 4 gives 3, and a mode such as 1 stays 1.
int BoundaryCode(int iMode) { return iMode == 3 ? 4 : iMode == 4 ? 3 : iMode; }
}  // namespace

ZYLPrtModifyFilletCommand::ZYLPrtModifyFilletCommand(int iMode, const ZYLString* iArgument)
    : ZYLPrtModifyDressupFeatureCmd("ModifyFillet", iMode, iArgument),
      _radius(EventAgent("RadiusAgent", {"ZYLPrtRadNotification"})),
      _propagation(EventAgent("PropagationAgent",
                              {"ZYLPrtTangencyPropagNotification", "ZYLPrtMinimalPropagNotification"})),
      _objectField(EventAgent("ObjectFieldAgent", {"ZYLPrtObjectNotification"})),
      _secondField(EventAgent("SecondFieldAgent", {"ZYLPrtSelectElementNotification"})),
      _panel(new ZYLPrtCreateFilletPanel("EdgeFilletPanel", iArgument)),
      _object(PickAgent("Object", {"ZYLIREdge", "ZYLIRSur"})),
      _keepEdge(PickAgent("KeepEdge", {"ZYLIREdge"})),
      _boundary(EventAgent("BoundaryAgent", {})) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ZYLPrtModifyFilletCommand");
  SetRepeatMode(0);
  // The boundary agent gets its events in the shape context only, the same test by which
  // BuildGraph puts it in the states.
  if (GetContextKind() == 1)
    for (const char* event : {"ZYLPrtConnectRelimitationNotification", "ZYLPrtMinRelimitationNotification",
                              "ZYLPrtMaxRelimitationNotification", "ZYLPrtUVRelimitationNotification"})
      _boundary->AcceptOnNotify(nullptr, event);
  _panel->SetFatherCommand(this);
  SetBehavior(kCommandBehavior);
}

ZYLPrtModifyFilletCommand::~ZYLPrtModifyFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::~ZYLPrtModifyFilletCommand");
  // Removed first, since the callback would otherwise still lead into an object being destroyed.
  _radiusCallback.RemoveAll(*this);
  // Picks not yet handled still carry a reference owned by this command, which is given back here.
  ReleasePending();
  // The panel may outlive this object, as its destruction is only requested, so it must not keep
  // its father.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_radius, _propagation, _objectField, _secondField,
                                                               _object, _keepEdge, _boundary})
    agent->Release();
  _fillet = ZYLIEdgeFillet_var();
}

const char* ZYLPrtModifyFilletCommand::GetResourceFilename(int iLevel) const {
  // Levels above 0 go to the base less one, so level 1 here asks the base for its level 0.
  if (iLevel <= 0) return "ZYLPrtModifyFilletCommand";
  return ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(iLevel - 1);
}

void ZYLPrtModifyFilletCommand::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::SetFillet");
  // When the fillet is forgotten, the subscription on its radius goes first, while the fillet is
  // still held.
  if (!iFillet && _fillet) _radiusCallback.RemoveAll(*this);
  _fillet = ZYLIEdgeFillet_var(iFillet.Get());
  _panel->SetFillet(iFillet);
}

void ZYLPrtModifyFilletCommand::ReleasePending() {
  // Each path in _pending carries one reference that belongs to the command. The list is cleared
  // after the release, so calling this again releases nothing twice.
  for (ZYLPathElement* path : _pending) path->Release();
  _pending.clear();
}

unsigned char ZYLPrtModifyFilletCommand::IsSharp(ZYLIRSur* iFace, const ZYLISpecObject_var& iShape) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::IsSharp (face)");
  try {
    // ZYLPrtFaceHasSharpLimit makes the test; an error in it is traced here and left to the caller
    // to handle.
    return static_cast<unsigned char>(ZYLPrtFaceHasSharpLimit(iFace, iShape));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::IsSharp (face)");
    throw;
  }
}

void ZYLPrtModifyFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::BuildGraph");
  // Nothing below can work without a fillet, so the chart is reduced to a single way out and the
  // base's part is not built.
  if (!_fillet) {
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  ZYLPrtModifyDressupFeatureCmd::BuildGraph();
  const bool shape = GetContextKind() == 1;
  // The initial state reads the preselection once, then leads to the
  // panel state.
  ZYLDialogState* initial = GetInitialState("");
  // Picks of objects to round are taken in this state. Propagation, radius and, on a shape,
  // boundary are listened to in both states, so these can be changed without leaving the one in
  // use.
  ZYLDialogState* nul = AddPanelState("NulState");
  ZYLDialogState* keep = AddPanelState("KeepEdgeState");
  nul->AddDialogAgent(_object);
  nul->AddDialogAgent(_radius);
  nul->AddDialogAgent(_propagation);
  if (shape) nul->AddDialogAgent(_boundary);
  nul->AddDialogAgent(_secondField);
  // The object agent is absent here, so a picked edge is read as an edge to keep and never as an
  // object to round.
  keep->AddDialogAgent(_keepEdge);
  keep->AddDialogAgent(_objectField);
  keep->AddDialogAgent(_propagation);
  if (shape) keep->AddDialogAgent(_boundary);
  keep->AddDialogAgent(_radius);
  using C = ZYLPrtModifyFilletCommand;
  // The condition is constantly true, so the chart leaves the initial state without waiting for
  // the user.
  AddTransition(initial, nul, Condition(&C::CondByPass), Action(&C::ActReadCSO));
  AddTransition(nul, nul, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  if (shape) AddTransition(nul, nul, IsOutputSetCondition(_boundary), Action(&C::ActBoundary));
  AddTransition(nul, nul, IsOutputSetCondition(_object), Action(&C::ActObject));
  // A click on the keep-edge field changes the state; the click on the object field, below,
  // changes it back. The radius agent has no transition, as UpdateRadiusParm handles that change.
  AddTransition(nul, keep, IsOutputSetCondition(_secondField), Action(&C::ActSelectKeepEdge));
  AddTransition(keep, keep, IsOutputSetCondition(_keepEdge), Action(&C::ActKeepEdge));
  AddTransition(keep, keep, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  if (shape) AddTransition(keep, keep, IsOutputSetCondition(_boundary), Action(&C::ActBoundary));
  AddTransition(keep, nul, IsOutputSetCondition(_objectField), Action(&C::ActSelectObject));

  _panel->Initialize();
  // The lost elements are taken out before the first preview, so that the
  // preview is built from the repaired fillet (and its failure on a lost
  // element is not shown besides the repair's message).
  try {
    // Has a try of its own: if the repair fails, its error is shown and the dimensions and the
    // preview are still attempted.
    Repair();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::BuildGraph");
    DisplayError(e.Take());
  }
  try {
    ActCreateDimensions(nullptr);
    if (shape) {
      // The shape the objects were picked on: the fillet's input.
      _panel->SetReferenceElementList(ZYLPrtInputShapeOf(ZYLISpecObject_var(_fillet.Get())));
    }
    PropagateFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::BuildGraph");
    DisplayError(e.Take());
  }
  // Subscribed after the first preview, so a radius event during the set-up does not rebuild it.
  Subscribe();
  _panel->SetSelectObjectList();
  // Previewed after the repair: the first activation does not build the
  // preview again.
  _propagated = true;
  _graphBuilt = true;
}

void ZYLPrtModifyFilletCommand::Subscribe() {
  ZYLICkeParm_var radius = ZYLPrtParmHandle(_fillet ? _fillet->GetRadiusParm() : nullptr);
  // The test for an existing callback lets this be called again without registering the radius
  // twice.
  if (!radius || !_radiusCallback.IsEmpty()) return;
  if (ZYLIParmEvents_var events{radius.Get()})
    _radiusCallback.Add(*this, radius.Get(), events->GetChangeValueEventName(),
                        ZYLMethod(&ZYLPrtModifyFilletCommand::UpdateRadiusParm));
}

void ZYLPrtModifyFilletCommand::Repair() {
  ZYLISpecObject_var feature(_fillet.Get());
  // The lists returned by the fillet are owned here, and the pointers delete them on every way
  // out, errors included.
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_fillet->GetObject());
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> keep(_fillet->GetKeepEdge());
  ZYLPrtRepairObjects(
      *this, feature, objects.get(), [this](ZYLListVal<ZYLISpecObject_var> iList) { _fillet->RemoveObject(iList); },
      [this](const char* iKind) { _panel->SetObjectList(iKind); }, false, keep.get(),
      [this](ZYLListVal<ZYLISpecObject_var> iList) { _fillet->RemoveKeepEdge(iList); },
      [this] {
        // The keep-edge list shows the edges to keep that resolve.
        _panel->DeleteKeepEdgeList();
        // The list is read again, because the one fetched above dates from before the removals.
        // One row is added for each edge that resolves.
        std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> kept(_fillet->GetKeepEdge());
        for (int i = 1; kept && i <= kept->Size(); ++i)
          if (ZYLPrtReferenceResolves((*kept)[i])) _panel->SetKeepEdgeList("KeepEdge");
      });
}

ZYLBoolean ZYLPrtModifyFilletCommand::CondByPass(void*) { return 1; }

ZYLBoolean ZYLPrtModifyFilletCommand::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActReadCSO");
  try {
    ZYLSO* cso = GetCSO();
    ZYLPrtReadSelection(cso, ZYLIShape_var(_fillet.Get()).Get(), _pending);
    // With nothing usable preselected no work is done here, since BuildGraph has already built the
    // preview.
    if (!_pending.empty()) ActCreateFillet(nullptr);
    // Reached even when the creation fails, as ActCreateFillet shows its own errors and does not
    // throw them on.
    if (cso) cso->Empty();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::ActReadCSO");
    throw;
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActObject(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActObject");
  EmptyISO();
  EmptyCellBagReps();
  // The value is taken before the agents are reset for the next pick.
  ZYLHandler<ZYLPathElement> path(_object->GetValue());
  _objectField->InitializeAcquisition();
  _object->InitializeAcquisition();
  if (!path || !_fillet) return 1;
  try {
    ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
    // The edge has priority: the pick is tried as a face only when it gives no edge. If it is
    // neither, the action ends with no message.
    ZYLIRSur_var face = edge ? ZYLIRSur_var() : ZYLPrtPickedFace(path.Get());
    if (!edge && !face) return 1;
    ZYLPrtUITraceEntry(edge ? "L'acquisition est une Edge" : "L'acquisition est une Face");
    ZYLISpecObject_var feature(_fillet.Get());
    // As long as the fillet has no input shape, the reference list shows the shape the picked edge
    // or face is found on.
    if (GetContextKind() == 1 && !ZYLPrtInputShapeOf(feature)) {
      ZYLIBRepAccess_var access(edge ? static_cast<ZYLBaseUnknown*>(edge.Get()) : face.Get());
      if (ZYLISpecObject_var shape = GetShapeFromSelection(feature, access)) _panel->SetReferenceElementList(shape);
    }
    ZYLIFillet_var contextual(_fillet.Get());
    // The refused pick loses its highlight and the raise jumps to the catch below, so it never
    // enters _pending. The message is 6 for an edge and 7 for a face.
    if (!contextual || !contextual->IsOnCurrentTool(path.Get())) {
      if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
      ZYLPrtRaiseFilletInput(edge ? 6 : 7);
    }
    // The local handler gives up its own reference when the method ends, so the list needs one of
    // its own. ReleasePending gives it back.
    path->AddRef();
    _pending.push_back(path.Get());
    ActCreateFillet(nullptr);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::ActObject");
    DisplayError(e.Take());
  }
  return 1;
}

void ZYLPrtModifyFilletCommand::RefillObjectList() {
  // The panel's rows are made anew from the fillet, one for each object that has a kind, whatever
  // the list showed before.
  _panel->DeleteObjectList();
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_fillet->GetObject());
  for (int i = 1; objects && i <= objects->Size(); ++i)
    if (const char* kind = ZYLPrtReferenceKind((*objects)[i]); *kind) _panel->SetObjectList(kind);
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActCreateFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActCreateFillet");
  // The picks are dropped even with no fillet to receive them, so that their references are not
  // kept.
  if (!_fillet) {
    ReleasePending();
    return 1;
  }
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLISpecObject_var input = ZYLPrtInputShapeOf(feature);
    ZYLListVal<ZYLISpecObject_var> toAdd;
    ZYLListVal<ZYLISpecObject_var> toRemove;
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_fillet->GetObject());
    // A pick is compared with the objects already held and ends up in toAdd or toRemove. The
    // panel's rows are changed during this sort, before the fillet is, so an error later on can
    // leave the two out of step; the catch below then refills the list.
    ZYLPrtSortPicks(
        _pending, objects.get(), input, GetHSO(), [this](const char* iKind) { _panel->SetObjectList(iKind); },
        [this](const char* iKind) { _panel->DelElemObjectList(iKind); }, toAdd, toRemove);
    // The fillet is changed in one call for the whole list, but journaled with one record for each
    // object. The lists count from 1.
    if (toAdd.Size() > 0) {
      _fillet->AddObject(toAdd);
      for (int i = 1; i <= toAdd.Size(); ++i)
        ZYLPrtJournalReference("AddObjectToFillet", ZYLMOConstRadEdgeFilletName, feature, toAdd[i]);
    }
    if (toRemove.Size() > 0) {
      _fillet->RemoveObject(toRemove);
      for (int i = 1; i <= toRemove.Size(); ++i)
        ZYLPrtJournalReference("WithdrawObjectToFillet", ZYLMOConstRadEdgeFilletName, feature, toRemove[i]);
    }
    // The panel's modes are applied again with each change of the objects, so the fillet matches
    // what the panel shows.
    const int propagation = _panel->GetCurrentPropagation();
    _fillet->ModifyPropagation(propagation);
    SetPropagation(propagation);
    if (GetContextKind() == 1) {
      const int boundary = _panel->GetCurrentBoundaryRelimitation();
      _fillet->ModifyBoundariesRelimitation(boundary);
      SetBoundary(boundary);
    }
    ActCreateDimensions(nullptr);
    // Released before the preview is built: if the preview throws, the second release in the catch
    // finds an empty list and does nothing.
    ReleasePending();
    PropagateFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::ActCreateFillet");
    ReleasePending();
    // The fillet tells which changes were really made, so the rows are read back from it and not
    // undone one by one.
    RefillObjectList();
    DisplayError(e.Take());
  }
  return 1;
}

void ZYLPrtModifyFilletCommand::PropagateFillet() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::PropagateFillet");
  if (!_fillet) return;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLIPrtContainer_var container = ZYLPrtUIContainer();
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_fillet->GetObject());
    ZYLListPtrZYLCell borders;
    // The objects are extended to cells before anything on screen is cleared. If this throws, the
    // previous preview and highlight are still there.
    std::unique_ptr<ZYLListPtrZYLCell> cells(PropagateSpecs(
        objects.get(), static_cast<ZYLPrtFilletPropagation>(_panel->GetCurrentPropagation()), container, &borders,
        feature));
    ResetPreviewShape(feature);
    if (ZYLHSO* hso = GetHSO()) hso->Empty();
    // AddInHSO hands back a path with a reference that is not needed here, so it is released at
    // once. A null path is skipped.
    for (int i = 1; cells && i <= cells->Size(); ++i)
      if (ZYLPathElement* path = AddInHSO(static_cast<ZYLBaseUnknown*>((*cells)[i]))) path->Release();
    BuildPreviewShape(feature);
    // The borders of the propagation go to a separate set, emptied each time so that those of the
    // last run do not pile up.
    if (ZYLSO* pso = GetPSO()) {
      pso->Empty();
      for (int i = 1; i <= borders.Size(); ++i) pso->AddElement(static_cast<ZYLBaseUnknown*>(borders[i]));
    }
    // OK depends on the fillet having at least one object, not on how many cells these led to.
    _panel->SetOKSensitivity(objects && objects->Size() > 0 ? ZYLDlgSensitive : ZYLDlgInsensitive);
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> keep(_fillet->GetKeepEdge());
    // The edges to keep are shown once, whatever propagated before.
    EmptyCellBagReps();
    if (keep && keep->Size() > 0) {
      ZYLListPtrZYLCell keepBorders;
      // The mode is fixed at 0 here, so the propagation chosen in the panel applies to the rounded
      // objects and not to the edges to keep.
      std::unique_ptr<ZYLListPtrZYLCell> kept(
          PropagateSpecs(keep.get(), ZYLPrtFilletPropagation(0), container, &keepBorders, feature));
      for (int i = 1; kept && i <= kept->Size(); ++i) {
        ZYLBaseUnknown_var cell(static_cast<ZYLBaseUnknown*>((*kept)[i]));
        AddCellBagRepInISO(cell, kCellShown);
      }
      // The kept edges' borders are drawn in the same set as their cells, but with the other
      // display value.
      for (int i = 1; i <= keepBorders.Size(); ++i) {
        ZYLBaseUnknown_var cell(static_cast<ZYLBaseUnknown*>(keepBorders[i]));
        AddCellBagRepInISO(cell, kBorderShown);
      }
    }
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::PropagateFillet");
    throw;
  }
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActPropagation(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActPropagation");
  _propagation->InitializeAcquisition();
  if (!_fillet) return 1;
  ZYLPrtRunGuarded(
      [this] {
        const int propagation = _panel->GetCurrentPropagation();
        _fillet->ModifyPropagation(propagation);
        SetPropagation(propagation);
        // A new propagation changes which cells are reached, so the highlight has to be computed
        // again along with the preview.
        PropagateFillet();
      },
      this);
  return 1;
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActBoundary(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActBoundary");
  _boundary->InitializeAcquisition();
  if (!_fillet) return 1;
  ZYLPrtRunGuarded(
      [this] {
        // The boundary mode does not change the cells, so only the preview is rebuilt and the
        // highlight stays.
        const int mode = _panel->GetCurrentBoundaryRelimitation();
        _fillet->ModifyBoundariesRelimitation(mode);
        SetBoundary(mode);
        ZYLISpecObject_var feature(_fillet.Get());
        ResetPreviewShape(feature);
        BuildPreviewShape(feature);
      },
      this);
  return 1;
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActSelectObject(void*) {
  // Resets the field's agent, or its old value could trigger the way back to this state again
  // after the next change to "KeepEdgeState".
  _objectField->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActSelectKeepEdge(void*) {
  // Cleared for the same reason as in ActSelectObject, this time for the keep-edge field.
  _secondField->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActKeepEdge(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActKeepEdge");
  ZYLHandler<ZYLPathElement> path(_keepEdge->GetValue());
  _keepEdge->InitializeAcquisition();
  if (!path || !_fillet) return 1;
  ZYLPrtRunGuarded(
      [&] {
        ZYLISpecObject_var feature(_fillet.Get());
        std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> keep(_fillet->GetKeepEdge());
        // Gives the position of the picked edge among those kept, counted from 1, or no positive
        // number if it is not held. With two kept edges, picking the second gives 2 and withdraws
        // it; picking a new edge adds it.
        const int from = LocatePath(path.Get(), keep.get());
        ZYLListVal<ZYLISpecObject_var> edges;
        if (from > 0) {
          edges.Append((*keep)[from]);
          _fillet->RemoveKeepEdge(edges);
          _panel->DelKeepEdgeList("KeepEdge");
          ZYLPrtJournalReference("WithdrawEdgeToKeep", ZYLMOConstRadEdgeFilletName, feature, edges[1]);
        } else {
          ZYLISpecObject_var reference =
              ZYLPrtReferenceOf(ZYLPrtPickedEdge(path.Get()).Get(), ZYLPrtInputShapeOf(feature));
          // Leaves the lambda only. With no reference for the pick, the fillet, the panel and the
          // display stay unchanged.
          if (!reference) return;
          edges.Append(reference);
          _fillet->AddKeepEdge(edges);
          _panel->SetKeepEdgeList("KeepEdge");
          ZYLPrtJournalReference("AddEdgeToKeep", ZYLMOConstRadEdgeFilletName, feature, reference);
        }
        // PropagateFillet empties this display too, but only after its preview is built. Emptying
        // it here keeps an outdated edge from staying shown if that build throws.
        EmptyCellBagReps();
        PropagateFillet();
      },
      this);
  return 1;
}

void ZYLPrtModifyFilletCommand::UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::UpdateRadiusParm");
  // No transition resets the radius agent, so it is done in this callback of the parameter's
  // change event.
  _radius->InitializeAcquisition();
  if (!_fillet) return;
  ZYLISpecObject_var feature(_fillet.Get());
  ResetPreviewShape(feature);
  BuildPreviewShape(feature);
}

ZYLBoolean ZYLPrtModifyFilletCommand::ActCreateDimensions(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::ActCreateDimensions ");
  ZYLPrtUITraceEntry("Visualisation de la cotation du Fillet");
  // The callers show the error: it is only traced here and thrown on.
  try {
    ZYLPrtRefreshDimensions(ZYLISpecObject_var(_fillet.Get()));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::ActCreateDimensions");
    throw;
  }
  return 1;
}

// Writes the journal record and nothing else; the callers have already changed the fillet. Mode 1
// is recorded as 0, any other mode as 1.
void ZYLPrtModifyFilletCommand::SetPropagation(int iPropagation) {
  ZYLPrtUITraceEntry("Activation du Journaling : Propagation");
  ZYLPrtJournalInteger("put_EdgePropagation", ZYLMOConstRadEdgeFilletName, ZYLISpecObject_var(_fillet.Get()),
                       PropagationCode(iPropagation));
}

void ZYLPrtModifyFilletCommand::SetBoundary(int iMode) {
  ZYLPrtUITraceEntry("Activation du Journaling : Boundary");
  ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, ZYLISpecObject_var(_fillet.Get()),
                       BoundaryCode(iMode));
}

ZYLBoolean ZYLPrtModifyFilletCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::OkAction");
  // The radius becomes the default only if the fillet offers the interface that stores it.
  if (_fillet)
    if (ZYLIPrtEdgeFillet_var defaults{_fillet.Get()}) defaults->SetDefaultRadius(_fillet->GetRadius());
  ZYLISpecObject_var feature(_fillet.Get());
  // The preview is taken away before the base finishes the command.
  ResetPreviewShape(feature);
  return ZYLPrtModifyDressupFeatureCmd::OkAction(iData);
}

int ZYLPrtModifyFilletCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::Activate");
  if (!_fillet) return 1;
  try {
    // Values left from before an interruption are cleared, so that they do not trigger a
    // transition when the command comes back.
    for (ZYLDialogAgent* agent : {_radius, _propagation, _objectField, _secondField, _boundary})
      agent->InitializeAcquisition();
    _object->InitializeAcquisition();
    _keepEdge->InitializeAcquisition();
    // The engine activates a command once before its chart is built: the
    // preview waits for the chart (and its repair).
    if (_graphBuilt && !_propagated) PropagateFillet();
    // Valid for one activation: the first after BuildGraph skips the preview and clears the flag,
    // a later one rebuilds it.
    _propagated = false;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::Activate");
    e.Take()->Flush();
  }
  return 0;
}

int ZYLPrtModifyFilletCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFilletCommand::Cancel");
  if (!_fillet) return 1;
  try {
    // The preview and the displays go first, while the fillet is still known.
    ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
    EmptyISO();
    EmptyCellBagReps();
    // The base's undo and rebuild of an edited fillet need the fillet: it
    // is forgotten afterwards.
    const int status = ZYLPrtModifyDressupFeatureCmd::Cancel(iFromClient, iNotification);
    // Ends the radius subscription as well and clears the panel's fillet. It is skipped if the
    // base throws, in which case the fillet is still held and 1 is returned.
    SetFillet(ZYLISpecObject_var());
    return status;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFilletCommand::Cancel");
    e.Take()->Flush();
    return 1;
  }
}

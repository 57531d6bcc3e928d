/*
 * Runs the dialog that edits a variable-radius edge fillet. BuildGraph makes three panel states,
 * for edges, vertices and edges to keep, and ReadFillet loads the feature into the panel and into
 * one radius point per vertex. Edge picks and preselected edges queue in _pending, and
 * ActCreateVarFillet uses them up in one pass, changing the fillet, the panel lists and the points
 * together. PropagateFillet then redraws highlights and preview and decides whether OK is
 * available. SetFillet has to come before BuildGraph, and Cancel drops the fillet only after the
 * base class has finished with it.
 */
#include "ZYLPrtModifyVarFilletCommand.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "ZYLApplicationFrame.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIFillet.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPointOnCurve.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpMoreErrors.h"
#include "ZYLPrtVarFilletCommon.h"

ZYLImplementClassNoCreate(ZYLPrtModifyVarFilletCommand, ZYLPrtModifyDressupFeatureCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x00800804;
constexpr ZYLDlgEngBehavior kDimensionBehavior = 0x00800004;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00404000;
// The two kinds handed to AddCellBagRepInISO: the cells reached from the edges to keep, and the
// border cells where that propagation stops.
constexpr int kCellShown = 0;
constexpr int kBorderShown = 1;
constexpr int kShown = 1;
constexpr int kHidden = 0;

// Builds an agent fed by panel notifications, given by class name. An empty event list is allowed
// and gives an agent without events, which is how _relimitation starts; the constructor body adds
// its events when they apply.
ZYLDialogAgent* EventAgent(const char* iName, std::initializer_list<const char*> iEvents, int iRepeat) {
  auto* agent = new ZYLDialogAgent(iName);
  agent->SetRepeatMode(iRepeat);
  for (const char* event : iEvents) agent->AcceptOnNotify(nullptr, event);
  return agent;
}

ZYLPathElementAgent* PickAgent(const char* iName, const char* iType, ZYLDlgEngBehavior iBehavior, int iRepeat) {
  auto* agent = new ZYLPathElementAgent(iName);
  agent->AddElementType(iType);
  agent->SetBehavior(iBehavior);
  agent->SetRepeatMode(iRepeat);
  return agent;
}

// Takes ownership of a list returned by the fillet's getters, so it is freed at the end of the
// caller's scope. A null list becomes an empty one, which lets callers loop from 1 to Size()
// without a null test.
std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> Owned(ZYLListVal<ZYLISpecObject_var>* iList) {
  return std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(iList ? iList : new ZYLListVal<ZYLISpecObject_var>);
}
}  // namespace

ZYLPrtModifyVarFilletCommand::ZYLPrtModifyVarFilletCommand(int iMode, const ZYLString* iArgument)
    : ZYLPrtModifyDressupFeatureCmd("ModifyVariableFillet", iMode, iArgument),
      _radius(EventAgent("RadiusAgent", {"ZYLPrtRadNotification"}, 1)),
      _propagation(EventAgent("PropagationAgent",
                              {"ZYLPrtTangencyPropagNotification", "ZYLPrtMinimalPropagNotification"}, 1)),
      _variation(EventAgent("VariationAgent", {"ZYLPrtModeStandardNotification"}, 1)),
      _object(EventAgent("ObjectAgent", {"ZYLPrtObjectNotification"}, 0)),
      _pointManipulator(EventAgent("PointManipulatorAgent", {"ZYLPrtPointManipulatorNotification"}, 1)),
      _selectElement(EventAgent("SelectElementAgent", {"ZYLPrtSelectElementNotification"}, 0)),
      _position(EventAgent("PositionAgent", {"ZYLPrtPosNotification"}, 1)),
      _edge(PickAgent("Edge", "ZYLIREdge", kPickBehavior, 1)),
      _vertex(new ZYLFeatureImportAgent("Vertex", nullptr, 0, MfNoFeaturization)),
      _dimensionAgent(PickAgent("Dimension", "ZYLIDimCst", kDimensionBehavior, 0)),
      _keepEdge(PickAgent("KeepEdge", "ZYLIREdge", kPickBehavior, 1)),
      _panel(new ZYLPrtCreateVarFilletPanel("EdgeFilletPanel", iArgument)),
      _relimitation(EventAgent("RelimitationAgent", {}, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ZYLPrtModifyVarFilletCommand");
  _edge->SetPrompt("Sel Edge for fillet location");
  _vertex->SetPrompt("Sel Vertex to Impose");
  // Planes stay among the types (a plane that is no feature is refused
  // with its own message, not passed over).
  _vertex->SetElementType("ZYLPlane");
  _vertex->AddElementType("ZYLPoint");
  _vertex->AddElementType("ZYLIREdge");
  _vertex->AddElementType("ZYLIFVertex");
  _vertex->AddElementType("ZYLGraphicElementIntersection");
  // Point and plane features answer as geometrical elements.
  _vertex->AddElementType("ZYLIGeometricalElement");
  _vertex->SetBehavior(kPickBehavior);
  _vertex->SetRepeatMode(1);
  _dimensionAgent->SetPrompt("Sel Dimension");
  // Boundary relimitation exists for kind 1 alone. For another kind the agent keeps its empty
  // event list, and BuildGraph leaves it out of the states, but it is still created so that
  // Activate and the destructor can treat it like the others.
  if (GetContextKind() == 1) {
    for (const char* event : {"ZYLPrtConnectRelimitationNotification", "ZYLPrtMinRelimitationNotification",
                              "ZYLPrtMaxRelimitationNotification", "ZYLPrtUVRelimitationNotification"})
      _relimitation->AcceptOnNotify(nullptr, event);
    _relimitation->SetRepeatMode(1);
  }
  // The panel keeps a pointer back to this command; the destructor has to clear it before the
  // command goes away.
  _panel->SetFatherCommand(this);
  SetBehavior(kCommandBehavior);
  SetRepeatMode(0);
}

ZYLPrtModifyVarFilletCommand::~ZYLPrtModifyVarFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::~ZYLPrtModifyVarFilletCommand");
  ReleasePending();
  // Destruction of the panel is only requested here and may happen after this command is gone, so
  // its pointer back is cleared first.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_radius, _propagation, _variation, _object, _position,
                                                               _keepEdge, _pointManipulator, _selectElement,
                                                               _dimensionAgent, _edge, _vertex, _relimitation})
    agent->RequestDelayedDestruction();
  // DismissPoints leaves _points empty, so the loop after it has work to do only when no fillet is
  // held.
  if (_fillet) DismissPoints();
  // Points left without fillet were dismissed with it.
  for (ZYLPrtVarFilletPoint* point : ZYLPrtVarFilletPoints(_points)) point->Dismiss();
  DropDimension();
  _fillet = ZYLIEdgeFillet_var();
}

// Level 0 names this class's own resources. Each higher level is passed to the base class less
// one, so level 1 here is level 0 there, and the lookup climbs the class chain.
const char* ZYLPrtModifyVarFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyVarFilletCommand";
  return ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(iLevel - 1);
}

// Gives the part container that holds the fillet. When there is no fillet, or its container does
// not offer the part interface, the container of the user interface is used instead.
ZYLIPrtContainer_var ZYLPrtModifyVarFilletCommand::Container() const {
  ZYLISpecObject_var feature(_fillet.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtContainer_var parts(container.Get());
  return parts ? parts : ZYLPrtUIContainer();
}

// Gives back the one reference taken by AddRef when each path was queued. The list is emptied as
// well, so a second call, as happens when an error follows a finished pass, releases nothing
// twice.
void ZYLPrtModifyVarFilletCommand::ReleasePending() {
  for (ZYLPathElement* path : _pending) path->Release();
  _pending.clear();
}

// _dimension owns the reference returned by AddInHSO. The path is taken out of the highlighted set
// while that reference is still held, then released and set to null, which makes repeated calls
// harmless.
void ZYLPrtModifyVarFilletCommand::DropDimension() {
  if (!_dimension) return;
  if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(_dimension);
  _dimension->Release();
  _dimension = nullptr;
}

ZYLBaseUnknown_var ZYLPrtModifyVarFilletCommand::DimensionOf(const ZYLICkeParm_var& iParm) {
  // The dimension constraint of the parameter on the fillet, else the
  // parameter itself stands for its temporary dimension.
  ZYLISpecObject_var feature(_fillet.Get());
  if (ZYLIDimCst_var constraint = ZYLMfDimConstraintOf(feature ? feature->GetSpecObject() : nullptr, iParm))
    return ZYLBaseUnknown_var(constraint.Get());
  return ZYLBaseUnknown_var(iParm.Get());
}

// Keeps at most one dimension highlighted: the former one is dropped first, even when the new
// parameter is null. The path from AddInHSO is kept with its reference until DropDimension gives
// it back.
void ZYLPrtModifyVarFilletCommand::HighlightDimension(const ZYLICkeParm_var& iParm) {
  DropDimension();
  if (!iParm) return;
  ZYLBaseUnknown_var dimension = DimensionOf(iParm);
  _dimension = AddInHSO(dimension.Get());
}

// Attaches the command and its panel to a fillet. An empty handle detaches them, and the points
// and the dimension are dropped while _fillet still holds the old feature. With a real fillet the
// points are not made here but in ReadFillet, when the chart is built.
void ZYLPrtModifyVarFilletCommand::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::SetFillet");
  if (!iFillet) {
    DismissPoints();
    DropDimension();
  }
  _fillet = ZYLIEdgeFillet_var(iFillet.Get());
  _panel->SetFillet(iFillet);
}

// Loops over a copy of _points, because each point was given the address of that list through
// SetList and its dismissal may change it.
void ZYLPrtModifyVarFilletCommand::DismissPoints() {
  for (ZYLPrtVarFilletPoint* point : ZYLPrtVarFilletPoints(_points)) point->Dismiss();
  _points.clear();
}

// Chooses the label of a vertex in the panel's list. The point-on-edge test comes first, so such a
// vertex is listed as "Vertex" even if it could also be placed as a point; a null or unrecognised
// vertex gets the same label.
const char* ZYLPrtModifyVarFilletCommand::PointKind(const ZYLISpecObject_var& iVertex) {
  if (!iVertex || ZYLIMfPointOnEdge_var(iVertex.Get())) return "Vertex";
  ZYLMathPoint point;
  if (ZYLPrtPlacePoint(iVertex, point)) return "Point";
  if (ZYLPrtPlacePlane(iVertex)) return "Plane";
  return "Vertex";
}

// Rebuilds the panel's list from the fillet, one entry per vertex in the fillet's order, whatever
// the panel showed before.
void ZYLPrtModifyVarFilletCommand::RefillPointList() {
  _panel->DeletePointList();
  auto vertices = Owned(_fillet ? _fillet->GetVertex() : nullptr);
  for (int i = 1; i <= vertices->Size(); ++i) _panel->SetPointList(PointKind((*vertices)[i]));
}

// Puts the panel's edge list back in step with the fillet. ActCreateVarFillet needs this after an
// error, since it edits the panel entries pick by pick before the fillet itself is changed.
void ZYLPrtModifyVarFilletCommand::RefillEdgeList() {
  _panel->DeleteObjectList();
  auto edges = Owned(_fillet ? _fillet->GetObject() : nullptr);
  for (int i = 1; i <= edges->Size(); ++i) _panel->SetObjectList("Edge");
}

// Finds where to draw the radius point of a vertex. A vertex that is not on an edge uses its own
// point, else the origin of its plane, else 0,0,0. One on an edge is asked for its point, and
// certain internal errors lead to a second try through the support edge. iWithFrame is the
// tolerant mode used when a fillet is read: a position that cannot be found gives 0,0,0 where the
// other mode raises the error.
ZYLMathPoint ZYLPrtModifyVarFilletCommand::VertexPosition(const ZYLISpecObject_var& iVertex, bool iWithFrame) {
  ZYLMathPoint position(0, 0, 0);
  if (!iVertex) return position;
  ZYLIMfPointOnEdge_var onEdge(iVertex.Get());
  if (!onEdge) {
    if (!ZYLPrtPlacePoint(iVertex, position))
      if (ZYLPlane* plane = ZYLPrtPlacePlane(iVertex)) position = plane->GetOrigin();
    return position;
  }
  // Tells the errors that permit the second try from those that must reach the caller. A null
  // error counts as one that must.
  auto internal = [](ZYLError* iError) {
    return iError && (iError->IsAKindOf(ZYLMfErrInternalError::ClassName()) ||
                      iError->IsAKindOf(ZYLReportInternalError::ClassName()) ||
                      iError->IsAKindOf(ZYLBasicTopInputError::ClassName()));
  };
  // The support edge gives the position where the point's own edge cannot
  // (an edge of several edges, a closed one, an older naming).
  auto fromSupport = [&] {
    // Writes position only when the fillet returns a support point; otherwise position keeps the
    // value it had.
    ZYLPointOnCurve* point = nullptr;
    ZYLCurve* curve = nullptr;
    if (_fillet->GetSupportEdge(iVertex, onEdge->GetEdgeFeature(), point, curve) && point)
      position = point->GetMathPoint();
  };
  try {
    if (onEdge->GetPoint(position) != S_OK) position = ZYLMathPoint(0, 0, 0);
  } catch (ZYLErrorException& e) {
    // Peek leaves the error inside the exception, so an error of another kind can be rethrown
    // whole. After Take the error belongs to this code, and every path below must release it or
    // raise it again.
    if (!internal(e.Peek())) throw;
    ZYLError* caught = e.Take();
    bool support = false;
    try {
      std::vector<ZYLCell*> cells;
      ZYLIMfBRep_var edge(onEdge->GetEdgeFeature().Get());
      if (edge) edge->GetCells(cells);
      ZYLListPtrZYLCell chain;
      for (ZYLCell* cell : cells) chain.Append(cell);
      // A vertex without the BRep interface counts as version 0 in the comparison below.
      const int version = ZYLIMfBRep_var(iVertex.Get()) ? ZYLIMfBRep_var(iVertex.Get())->GetBRepVersion() : 0;
      // A chain with a single limit is taken as closed.
      const bool closed = GetEdgesLimits(&chain).Size() == 1;
      // Decides whether the support edge may answer. Below QRV3, one cell is enough. From QRV3 on,
      // three cells with one limit qualify, while three cells with two limits, or a lone cell, do
      // not. An edge without cells does not qualify at any version.
      support = !cells.empty() && (version < MFBRepVersion_QRV3 || (cells.size() > 1 && closed));
    } catch (ZYLErrorException& inner) {
      // The examination of the edge can fail too. In tolerant mode an internal error there is
      // dropped and the support edge is tried anyway; otherwise the first error is released and
      // this second one goes to the caller.
      if (!iWithFrame || !internal(inner.Peek())) {
        caught->Release();
        throw;
      }
      inner.Take()->Release();
      support = true;
    }
    if (!support) {
      // The tolerant answer lets ReadFillet go on with the remaining vertices; in the other mode
      // the first error is raised again.
      if (iWithFrame) {
        caught->Release();
        return ZYLMathPoint(0, 0, 0);
      }
      ZYLRaise(caught, __FILE__, __LINE__);
    }
    caught->Release();
    fromSupport();
  }
  return position;
}

// Makes the radius point of one vertex and ties it to the command, the fillet, the parameter and
// the list that holds it. It does not set the visibility, which the callers choose.
ZYLPrtVarFilletPoint* ZYLPrtModifyVarFilletCommand::CreateVarFilletPoint(const ZYLMathPoint& iPoint,
                                                                         const ZYLICkeParm_var& iParm,
                                                                         const ZYLISpecObject_var& iVertex) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::CreateVarFilletPoint");
  auto* point = new ZYLPrtVarFilletPoint;
  point->SetFather(this);
  point->SetModifyCommand(this);
  point->Initialize();
  point->SetOrigin(iPoint);
  point->SetParm(iParm);
  point->SetVertex(iVertex);
  point->SetFeature(ZYLISpecObject_var(_fillet.Get()));
  point->SetList(&_points);
  _points.push_back(point);
  // A change of the parameter's value, wherever it is made, calls UpdateRadiusParm and so
  // refreshes the preview. A null parameter, or one without the events interface, leaves the point
  // without a callback.
  if (ZYLIParmEvents_var events{iParm.Get()})
    point->SetCallback(AddCallback(iParm.Get(), events->GetChangeValueEventName(),
                                   ZYLMethod(&ZYLPrtModifyVarFilletCommand::UpdateRadiusParm), nullptr));
  return point;
}

void ZYLPrtModifyVarFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::BuildGraph");
  // Without a fillet neither the base graph nor the states are built, and _graphBuilt is not set.
  if (!_fillet) {
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  ZYLPrtModifyDressupFeatureCmd::BuildGraph();
  const bool shape = GetContextKind() == 1;
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* selEdge = AddPanelState("SelEdge");
  ZYLDialogState* keep = AddPanelState("KeepEdgeState");
  ZYLDialogState* selVertex = AddPanelState("SelVertexPoint");
  // Adds the agents to a state and skips the relimitation agent outside shape mode, so the lists
  // below can name it in each state.
  auto add = [&](ZYLDialogState* iState, std::initializer_list<ZYLDialogAgent*> iAgents) {
    for (ZYLDialogAgent* agent : iAgents)
      if (agent != _relimitation || shape) iState->AddDialogAgent(agent);
  };
  add(selEdge, {_radius, _propagation, _variation, _edge, _dimensionAgent, _selectElement, _relimitation, _position});
  add(keep, {_keepEdge, _variation, _object, _dimensionAgent, _selectElement, _propagation, _relimitation, _radius});
  add(selVertex, {_vertex, _radius, _propagation, _variation, _object, _pointManipulator, _dimensionAgent,
                  _relimitation, _position});
  using C = ZYLPrtModifyVarFilletCommand;
  // CondByPass returns 1 whatever the input, so the chart leaves the initial state at once and
  // ActReadCSO gets its chance at the edges selected before the command started.
  AddTransition(initial, selEdge, Condition(&C::CondByPass), Action(&C::ActReadCSO));
  AddTransition(selEdge, selEdge, IsOutputSetCondition(_edge), Action(&C::ActEdgen));
  AddTransition(selEdge, selEdge, IsOutputSetCondition(_dimensionAgent), Action(&C::ActDim));
  AddTransition(selEdge, selEdge, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  AddTransition(selEdge, selEdge, IsOutputSetCondition(_variation), Action(&C::ActVariation));
  AddTransition(selEdge, selEdge, IsOutputSetCondition(_relimitation), Action(&C::ActBoundary));
  AddTransition(selEdge, selVertex, IsOutputSetCondition(_selectElement), Action(&C::ActPoint));
  AddTransition(selEdge, keep, IsOutputSetCondition(_position), Action(&C::ActSelectKeepEdge));
  AddTransition(keep, keep, IsOutputSetCondition(_dimensionAgent), Action(&C::ActDim));
  AddTransition(keep, keep, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  AddTransition(keep, keep, IsOutputSetCondition(_variation), Action(&C::ActVariation));
  AddTransition(keep, keep, IsOutputSetCondition(_relimitation), Action(&C::ActBoundary));
  AddTransition(keep, keep, IsOutputSetCondition(_keepEdge), Action(&C::ActKeepEdge));
  AddTransition(keep, selVertex, IsOutputSetCondition(_selectElement), Action(&C::ActPoint));
  AddTransition(keep, selEdge, IsOutputSetCondition(_object), Action(&C::ActEdge));
  AddTransition(selVertex, selEdge, IsOutputSetCondition(_object), Action(&C::ActEdge));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_vertex), Action(&C::ActPointn));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_propagation), Action(&C::ActPropagation));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_variation), Action(&C::ActVariation));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_relimitation), Action(&C::ActBoundary));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_pointManipulator), Action(&C::ActRemovePoint));
  AddTransition(selVertex, selVertex, IsOutputSetCondition(_dimensionAgent), Action(&C::ActDim));
  AddTransition(selVertex, keep, IsOutputSetCondition(_position), Action(&C::ActSelectKeepEdge));
  try {
    // ReadFillet ends by raising an error when it had to drop lost elements. It is displayed here
    // and goes no further, so the chart is complete and the user can go on editing what is left.
    ReadFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::BuildGraph");
    DisplayError(e.Take());
  }
  _graphBuilt = true;
}

// Loads the fillet into the panel in a fixed order: parameter and dimensions, edges, edges to
// keep, then vertices with their points. Elements that no longer resolve are shown and counted on
// the way, and are reported only at the end, when the rest is loaded.
void ZYLPrtModifyVarFilletCommand::ReadFillet() {
  ZYLISpecObject_var feature(_fillet.Get());
  ZYLIPrtEdgeFillet_var defaults(_fillet.Get());
  // This literal parameter backs the panel's current value even when the fillet has no vertex yet.
  // Cancel removes it through ActDeletePanelLitterals.
  ZYLICkeParm_var literal = ZYLPrtParmHandle(defaults ? defaults->AddVarRadiusLitteral() : nullptr);
  _panel->SetParm(literal);
  _panel->SetCurrentValueParm(literal);
  _panel->Initialize();
  _panel->SetSelectEdgeList();
  // The dimensions are refreshed before HighlightDimension, further down, looks for the constraint
  // of the last radius.
  ActCreateDimensions(nullptr);
  if (GetContextKind() == 1) _panel->SetReferenceElementList(ZYLPrtInputShapeOf(feature));

  // Edges: in shape mode the sick features of the input's update error
  // are the lost ones; else each edge that no longer resolves.
  auto edges = Owned(_fillet->GetObject());
  std::vector<ZYLISpecObject_var> sick;
  ZYLMfErrUpdate* error = nullptr;
  // The input shape's update error is consulted only in shape mode with at least one edge. When it
  // lists no sick feature, sick stays empty and the edges are tested one by one as in the other
  // mode.
  if (GetContextKind() == 1 && edges->Size() > 0) {
    ZYLIUpdateError_var holder(ZYLPrtInputShapeOf(feature).Get());
    error = holder ? holder->GetUpdateError() : nullptr;
    if (error) sick = error->GetSickFeatures();
  }
  int lostEdges = 0;
  ZYLListVal<ZYLISpecObject_var> removed;
  if (sick.empty()) {
    for (int i = 1; i <= edges->Size(); ++i) {
      const ZYLISpecObject_var& edge = (*edges)[i];
      if (ZYLPrtReferenceResolves(edge)) {
        _panel->SetObjectList("Edge");
      } else {
        ++lostEdges;
        // Lost edges are gathered and removed by one call after the loop, so the fillet does not
        // change while its edges are being tested.
        removed.Append(edge);
        DisplayInISO(edge);
      }
    }
  } else {
    // Each edge first gets an entry, then one entry is taken away per sick feature: with 5 edges
    // of which 2 are sick, the list goes from 5 to 3 and lostEdges ends at 2.
    for (int i = 1; i <= edges->Size(); ++i) _panel->SetObjectList("Edge");
    for (const ZYLISpecObject_var& s : sick) {
      ++lostEdges;
      // The loop runs over sick, a separate vector, so taking the feature out of the error does
      // not disturb it.
      error->RemoveSickFeature(s);
      removed.Append(s);
      _panel->DelElemObjectList("Edge");
      DisplayInISO(s);
    }
  }
  if (lostEdges > 0) _fillet->RemoveObject(removed);

  auto keep = Owned(_fillet->GetKeepEdge());
  ZYLListVal<ZYLISpecObject_var> lostKeep;
  for (int i = 1; i <= keep->Size(); ++i) {
    const ZYLISpecObject_var& edge = (*keep)[i];
    if (ZYLPrtReferenceResolves(edge)) {
      _panel->SetKeepEdgeList("KeepEdge");
    } else {
      lostKeep.Append(edge);
      DisplayInISO(edge);
    }
  }
  if (keep->Size() > 0) _panel->ClearSelectKeepEdgeList();

  auto vertices = Owned(_fillet->GetVertex());
  int missing = 0;
  ZYLICkeParm_var last;
  for (int i = 1; i <= vertices->Size(); ++i) {
    const ZYLISpecObject_var& vertex = (*vertices)[i];
    ZYLMathPoint ignored;
    // The same order of tests as PointKind, written out because the three results are needed again
    // below: a vertex on an edge shows its radius point, a plane is highlighted, and one that fits
    // no case is counted as missing.
    bool onEdge = vertex && ZYLIMfPointOnEdge_var(vertex.Get());
    bool plane = false;
    if (onEdge) {
      _panel->SetPointList("Vertex");
    } else if (vertex && ZYLPrtPlacePoint(vertex, ignored)) {
      _panel->SetPointList("Point");
    } else if (vertex && ZYLPrtPlacePlane(vertex)) {
      _panel->SetPointList("Plane");
      plane = true;
    } else {
      ++missing;
    }
    last = ZYLPrtParmHandle(vertex ? _fillet->GetRadiusParmOnVertex(vertex) : nullptr);
    // The tolerant mode is asked for, so an internal error on one vertex does not stop the others
    // from loading.
    ZYLPrtVarFilletPoint* point = CreateVarFilletPoint(VertexPosition(vertex, true), last, vertex);
    point->SetVisibility(onEdge ? kShown : kHidden);
    if (plane)
      if (ZYLPathElement* path = AddInHSO(vertex.Get())) {
        point->SetPointPathElement(path);
        path->Release();
      }
    _panel->ClearSelectPointList();
  }
  for (int m = 0; m < missing; ++m) _fillet->RemoveFilletRadius(ZYLISpecObject_var());
  // The highlights and the preview once the lost inputs are out, so that
  // the preview is not built on a lost vertex.
  PropagateFillet();
  // The radius of the last vertex read becomes the one under edit. When last is null the panel
  // stays on the literal set at the start.
  if (last) {
    _panel->ModifyParm(last);
    HighlightDimension(last);
  }
  if (lostEdges + lostKeep.Size() + missing > 0) {
    if (lostKeep.Size() > 0) _fillet->RemoveKeepEdge(lostKeep);
    // Raised last, with the numbers of lost edges and vertices, when the panel already shows what
    // remains. A fillet that lost edges to keep and nothing else is reported as well, with both
    // numbers at 0.
    ZYLPrtRaiseFilletInput(16, lostEdges, missing);
  }
  // Tells the next Activate that the highlights were just drawn. The line is not reached when the
  // report above is raised.
  _justBuilt = true;
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::CondByPass(void*) { return 1; }

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActRad(void*) {
  _radius->InitializeAcquisition();
  return 1;
}

// Queues the edges selected before the command started and handles them in a single pass. Elements
// that are not edge paths, or that lie outside the current tool, are passed over in silence,
// whereas ActEdgen refuses such an edge with an error.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActReadCSO");
  ZYLSO* cso = GetCSO();
  if (!cso || !_fillet) return 1;
  ZYLIShape_var contextual(_fillet.Get());
  const int size = cso->GetSize();
  for (int i = 1; i <= size; ++i) {
    ZYLBaseUnknown* element = cso->GetElement(i);
    if (!element) return 1;
    auto* path = dynamic_cast<ZYLPathElement*>(element);
    if (!path || !ZYLPrtPickedEdge(path)) continue;
    if (!contextual || !contextual->IsOnCurrentTool(path)) continue;
    // The selection owns the path, so the queue takes a reference of its own, which ReleasePending
    // gives back.
    path->AddRef();
    _pending.push_back(path);
  }
  if (!_pending.empty()) ActCreateVarFillet(nullptr);
  // The selection is left as it is.
  return 1;
}

// Keeps the first radius literal, the one in use, and deletes the others: of three literals, the
// second and third go. The loop reads a local list, so the indices hold while the features are
// deleted.
void ZYLPrtModifyVarFilletCommand::DeleteExtraLiterals() {
  ZYLIPrtEdgeFillet_var defaults(_fillet.Get());
  if (!defaults) return;
  ZYLListVal<ZYLISpecObject_var> literals = defaults->GetVarRadiusLitteral();
  ZYLISpecObject_var feature(_fillet.Get());
  for (int i = 2; i <= literals.Size(); ++i) ZYLMfRemoveDescendant(feature->GetSpecObject(), literals[i]);
}

// Handles one edge pick. The acquisition is started again on both the normal and the error path,
// so the agent can take the next pick even after a refusal. Errors inside ActCreateVarFillet are
// displayed there and do not come back to this handler.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActEdgen(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActEdgen");
  ZYLHandler<ZYLPathElement> path(_edge->GetValue());
  try {
    EmptyCellBagReps();
    if (EmptyISO()) DeleteExtraLiterals();
    ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
    if (edge && _fillet) {
      ZYLISpecObject_var feature(_fillet.Get());
      // In shape mode a fillet without an input shape takes the shape of the picked edge as the
      // reference element shown in the panel.
      if (GetContextKind() == 1 && !ZYLPrtInputShapeOf(feature)) {
        ZYLIBRepAccess_var access(edge.Get());
        if (ZYLISpecObject_var shape = GetShapeFromSelection(feature, access)) _panel->SetReferenceElementList(shape);
      }
      ZYLIShape_var contextual(_fillet.Get());
      if (!contextual || !contextual->IsOnCurrentTool(path.Get())) {
        // The refused edge has to leave the highlighted set before the error is raised, since the
        // raise jumps straight to the handler.
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(6);
      }
      // The handler variable releases its own reference when this method returns, so the queue
      // needs one more.
      path->AddRef();
      _pending.push_back(path.Get());
      ActCreateVarFillet(nullptr);
    }
    _edge->InitializeAcquisition();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActEdgen");
    _edge->InitializeAcquisition();
    DisplayError(e.Take());
  }
  return 1;
}

// Toggles every pending edge in one pass. An edge the fillet already holds is withdrawn; a new
// sharp one gets a reference and the panel's radius. The options are then applied, the points of
// gained and lost vertices brought up to date, and the highlights and preview redrawn. On an error
// the pending paths are released and both panel lists are rebuilt from the fillet.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActCreateVarFillet(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActCreateVarFillet");
  if (!_fillet) {
    ReleasePending();
    return 1;
  }
  ZYLListVal<ZYLISpecObject_var> toAdd;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLISpecObject_var input = ZYLPrtInputShapeOf(feature);
    auto objects = Owned(_fillet->GetObject());
    auto before = Owned(_fillet->GetVertex());
    // The number of vertices before the change is the mark that later tells gained vertices from
    // old ones.
    const int vertexCount = before->Size();
    ZYLVarFilletEdgeIndex index(objects.get());
    ZYLListVal<ZYLISpecObject_var> toRemove;
    for (ZYLPathElement* path : _pending) {
      ZYLIREdge_var edge = ZYLPrtPickedEdge(path);
      // Locate gives a position counted from 1, and 0 when the fillet does not hold the edge.
      if (const int from = index.Locate(edge.Get())) {
        _panel->DelElemObjectList("Edge");
        toRemove.Append((*objects)[from]);
        continue;
      }
      ZYLISpecObject_var reference;
      // Only a sharp edge gets a reference. Anything else leaves it null and is refused just
      // below.
      if (edge && edge->GetEdgeType() == ZYLMfEdgeSharp) reference = ZYLPrtReferenceOf(edge.Get(), input);
      if (!reference) {
        // The references made earlier in this pass go with the pass.
        ZYLVarFilletDeleteReferences(toAdd);
        toAdd.RemoveAll();
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path);
        ZYLPrtRaiseFilletInput(1);
      }
      _panel->SetObjectList("Edge");
      toAdd.Append(reference);
    }
    // The fillet is first touched here, once every pick has been accepted, so a refused edge
    // leaves its set of edges as it was.
    if (toAdd.Size() > 0) _fillet->AddObject(toAdd);
    if (toRemove.Size() > 0) {
      _fillet->RemoveObject(toRemove);
      for (int i = 1; i <= toRemove.Size(); ++i)
        ZYLPrtJournalReference("WithdrawEdgeToFillet", ZYLMOVarRadEdgeFilletName, feature, toRemove[i]);
    }
    // The panel's options are applied and journaled on each pass, whether or not they changed, so
    // the fillet follows the panel from its first edges on.
    const int propagation = _panel->GetCurrentPropagation();
    _fillet->ModifyPropagation(propagation);
    SetPropagation(propagation);
    if (GetContextKind() == 1) {
      const int boundary = _panel->GetCurrentBoundaryRelimitation();
      _fillet->ModifyBoundariesRelimitation(boundary);
      SetBoundary(boundary);
    }
    const int variation = _panel->GetCurrentVariation();
    _fillet->ModifyVariation(variation);
    SetVariation(variation);
    const ZYLListVal<ZYLISpecObject_var> added = toAdd;
    toAdd.RemoveAll();
    double radius = 0.0;
    if (added.Size() > 0) {
      // One radius, the panel's current value, serves all the edges added in this pass.
      radius = _panel->GetCurrentValue();
      if (ZYLIParmAsStored_var current{_panel->GetCurrentValueParm().Get()}) current->SetValueStored(radius);
      for (int i = 1; i <= added.Size(); ++i) ZYLVarFilletJournalEdge(feature, added[i], radius);
    }
    bool conflict = false;
    for (int i = 1; i <= added.Size(); ++i) {
      // Each edge has its own try. "PrtFilletInp5" is noted and the remaining edges still get
      // their radius; any other error, or one without a key, ends the pass. The comparison goes
      // through std::string so that it compares the text and not the pointers.
      try {
        _fillet->AddFilletRadius(added[i], radius);
      } catch (ZYLErrorException& e) {
        const char* key = e.Peek() ? e.Peek()->GetMsgId() : nullptr;
        if (!key || std::string(key) != "PrtFilletInp5") throw;
        e.Take()->Release();
        conflict = true;
      }
    }
    // The vertices the added edges brought, in the fillet's order (read
    // once for the whole pass).
    ZYLICkeParm_var lastGained;
    if (added.Size() > 0) {
      auto now = Owned(_fillet->GetVertex());
      std::vector<ZYLISpecObject_var> gained;
      for (int v = vertexCount + 1; v <= now->Size(); ++v) gained.push_back((*now)[v]);
      const std::vector<ZYLCkeParm*> parms = ZYLPrtRadiusParmsOnVertices(_fillet.Get(), gained);
      for (int v = vertexCount + 1; v <= now->Size(); ++v) {
        const ZYLISpecObject_var& vertex = (*now)[v];
        // parms runs from 0 over the gained vertices only. With 4 vertices before and 6 now, v
        // takes 5 and 6, which read parms[0] and parms[1].
        ZYLICkeParm_var parm = ZYLPrtParmHandle(parms[static_cast<size_t>(v - vertexCount - 1)]);
        // A refresh registers the dimensions of every radius, all added
        // before: once for the pass.
        if (v == vertexCount + 1) UpdateParmDimensions(parm);
        ZYLPrtVarFilletPoint* point = CreateVarFilletPoint(VertexPosition(vertex, false), parm, vertex);
        point->SetVisibility(kShown);
        _panel->SetPointList("Vertex");
        // The last gained vertex ends up as the one whose radius the panel edits.
        lastGained = parm;
      }
    }
    if (toRemove.Size() > 0) {
      // The radius points of the vertices the removed edges took away.
      auto now = Owned(_fillet->GetVertex());
      ZYLVarFilletPlaceSet kept(now.get());
      for (ZYLPrtVarFilletPoint* point : ZYLPrtVarFilletPoints(_points))
        if (!kept.Holds(point->GetVertex())) point->Dismiss();
      // Rebuilds the list of points and moves the panel to the last vertex still held, or back to
      // the literal when none is left.
      ActRemovePoint(nullptr);
    }
    PropagateFillet();
    if (lastGained) {
      _panel->ModifyParm(lastGained);
      HighlightDimension(lastGained);
      ZYLIPrtEdgeFillet_var defaults(_fillet.Get());
      // The panel now edits the radius of a vertex, so the current value, used for the next edges,
      // is tied to the literal again.
      _panel->SetCurrentValueParm(ZYLPrtParmHandle(defaults ? defaults->AddVarRadiusLitteral() : nullptr));
    }
    ReleasePending();
    _panel->ClearSelectPointList();
    // Reported once the pass is complete, so the edges that did not conflict keep their radii. The
    // raise lands in the handler below, where the pending list is already empty and the refills
    // read the fillet as it now stands.
    if (conflict) ZYLPrtRaiseFilletInput(5);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActCreateVarFillet");
    ReleasePending();
    // The panel entries may have been changed for picks that the fillet did not receive.
    RefillEdgeList();
    RefillPointList();
    DisplayError(e.Take());
  }
  return 1;
}

// Brings the panel back in step after radius points have gone. The last vertex held gives the
// radius under edit; without one the literal takes its place and OK is disabled, as a fillet needs
// at least one radius. Errors are traced and passed on to the caller.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActRemovePoint(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActRemovePoint");
  try {
    RefillPointList();
    _pointManipulator->InitializeAcquisition();
    auto vertices = Owned(_fillet ? _fillet->GetVertex() : nullptr);
    if (vertices->Size() > 0) {
      const ZYLISpecObject_var& last = (*vertices)[vertices->Size()];
      ZYLICkeParm_var parm = ZYLPrtParmHandle(last ? _fillet->GetRadiusParmOnVertex(last) : nullptr);
      DropDimension();
      _panel->ModifyParm(parm);
      HighlightDimension(parm);
      _panel->SetOKSensitivity(ZYLDlgSensitive);
    } else {
      DropDimension();
      ZYLIPrtEdgeFillet_var defaults(_fillet.Get());
      ZYLICkeParm_var literal = ZYLPrtParmHandle(defaults ? defaults->AddVarRadiusLitteral() : nullptr);
      _panel->ModifyParm(literal);
      _panel->SetCurrentValueParm(literal);
      _panel->SetOKSensitivity(ZYLDlgInsensitive);
    }
    RefreshPreview();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActRemovePoint");
    throw;
  }
  return 1;
}

// Rebuilds the preview alone. It suits changes of radius, variation or relimitation, which leave
// the set of highlighted edges as it is; a change of edges or propagation needs PropagateFillet.
void ZYLPrtModifyVarFilletCommand::RefreshPreview() {
  if (!_fillet) return;
  ZYLISpecObject_var feature(_fillet.Get());
  ResetPreviewShape(feature);
  BuildPreview(feature);
}

// Does nothing while the preview is switched off, though the callers have already reset the old
// preview shape by then.
void ZYLPrtModifyVarFilletCommand::BuildPreview(const ZYLISpecObject_var& iFeature) {
  if (_preview) BuildPreviewShape(iFeature);
}

// Makes a picked dimension the one under edit. A pick without a constraint changes nothing, and
// the agent is made ready again either way.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActDim(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActDim");
  ZYLHandler<ZYLPathElement> path(_dimensionAgent->GetValue());
  try {
    ZYLIDimCst_var constraint;
    // Searches the path from its last element back to the first, so the most deeply nested
    // constraint wins: for a path of 3 the order is 3, 2, 1, stopping at the first match.
    for (int pos = path ? path->GetSize() : 0; pos >= 1 && !constraint; --pos)
      constraint = ZYLIDimCst_var(path->GetElement(pos));
    if (constraint) {
      DropDimension();
      ZYLICkeParm_var parm = constraint->GetParameter();
      _panel->ModifyParm(parm);
      HighlightDimension(parm);
    }
    _dimensionAgent->InitializeAcquisition();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActDim");
    _dimensionAgent->InitializeAcquisition();
    DisplayError(e.Take());
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActPropagation(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActPropagation");
  _propagation->InitializeAcquisition();
  if (!_fillet) return 1;
  const int propagation = _panel->GetCurrentPropagation();
  _fillet->ModifyPropagation(propagation);
  SetPropagation(propagation);
  PropagateFillet();
  // PropagateFillet has emptied the highlighted set, so the dimension under edit is put back.
  if (_dimension)
    if (ZYLHSO* hso = GetHSO()) hso->AddElement(_dimension);
  return 1;
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActVariation(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActVariation");
  _variation->InitializeAcquisition();
  if (!_fillet) return 1;
  const int variation = _panel->GetCurrentVariation();
  _fillet->ModifyVariation(variation);
  SetVariation(variation);
  // The variation changes the surface of the fillet but not which edges it follows, so the preview
  // alone is rebuilt.
  RefreshPreview();
  return 1;
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActBoundary(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActBoundary");
  _relimitation->InitializeAcquisition();
  if (!_fillet) return 1;
  const int mode = _panel->GetCurrentBoundaryRelimitation();
  _fillet->ModifyBoundariesRelimitation(mode);
  SetBoundary(mode);
  RefreshPreview();
  return 1;
}

// Only makes the agent ready again; the move to the state of the edges to keep is done by the
// transition that calls this.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActSelectKeepEdge(void*) {
  _position->InitializeAcquisition();
  return 1;
}

// Toggles one edge among those to keep. An edge already kept is withdrawn, a new one gets a
// reference on the input shape, and one for which no reference can be made is ignored without a
// message.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActKeepEdge(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActKeepEdge");
  ZYLHandler<ZYLPathElement> path(_keepEdge->GetValue());
  _position->InitializeAcquisition();
  ZYLListVal<ZYLISpecObject_var> made;
  try {
    EmptyCellBagReps();
    EmptyISO();
    ZYLIREdge_var edge = ZYLPrtPickedEdge(path.Get());
    if (edge && _fillet) {
      ZYLISpecObject_var feature(_fillet.Get());
      auto keep = Owned(_fillet->GetKeepEdge());
      // A position counted from 1; 0 or less means that the edge is not kept yet.
      const int from = LocatePath(path.Get(), keep.get());
      ZYLListVal<ZYLISpecObject_var> edges;
      if (from > 0) {
        _panel->DelKeepEdgeList("KeepEdge");
        edges.Append((*keep)[from]);
        _fillet->RemoveKeepEdge(edges);
        ZYLPrtJournalReference("WithdrawEdgeToKeep", ZYLMOVarRadEdgeFilletName, feature, edges[1]);
      } else if (ZYLISpecObject_var reference = ZYLPrtReferenceOf(edge.Get(), ZYLPrtInputShapeOf(feature))) {
        made.Append(reference);
        // Kept edges are shown through the ISO by PropagateFillet and not as highlights, so the
        // pick leaves the highlighted set.
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        edges.Append(reference);
        _fillet->AddKeepEdge(edges);
        _panel->SetKeepEdgeList("KeepEdge");
        ZYLPrtJournalReference("AddEdgeToKeep", ZYLMOVarRadEdgeFilletName, feature, reference);
      }
    }
    _keepEdge->InitializeAcquisition();
    // Runs even when the pick changed nothing, because the display of the kept edges was emptied
    // at the start and has to be drawn again.
    PropagateFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActKeepEdge");
    _keepEdge->InitializeAcquisition();
    ZYLVarFilletDeleteReferences(made);
    DisplayError(e.Take());
  }
  return 1;
}

// Redraws all that depends on the fillet's edges: the cells they propagate to, the borders, the
// radius points, the preview and the edges to keep. It also sets the state of OK. It empties the
// highlighted set, so a caller that wants the dimension to stay highlighted must add it
// afterwards, as ActPropagation and Activate do.
void ZYLPrtModifyVarFilletCommand::PropagateFillet() {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::PropagateFillet");
  if (!_fillet) return;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLIPrtContainer_var container = Container();
    auto objects = Owned(_fillet->GetObject());
    ZYLListPtrZYLCell borders;
    // The returned list is owned here and may be null, hence the test of cells in the loop and in
    // the OK condition.
    std::unique_ptr<ZYLListPtrZYLCell> cells(PropagateSpecs(
        objects.get(), static_cast<ZYLPrtFilletPropagation>(_panel->GetCurrentPropagation()), container, &borders,
        feature));
    ResetPreviewShape(feature);
    if (ZYLHSO* hso = GetHSO()) hso->Empty();
    for (int i = 1; cells && i <= cells->Size(); ++i)
      if (ZYLPathElement* path = AddInHSO(static_cast<ZYLBaseUnknown*>((*cells)[i]))) path->Release();
    if (ZYLSO* pso = GetPSO()) {
      pso->Empty();
      for (int i = 1; i <= borders.Size(); ++i) pso->AddElement(static_cast<ZYLBaseUnknown*>(borders[i]));
    }
    // The paths of planes attached to radius points were lost when the set was emptied, so they
    // are added again.
    if (ZYLHSO* hso = GetHSO())
      for (ZYLPrtVarFilletPoint* point : _points)
        if (ZYLPathElement* path = point->GetPointPathElement()) hso->AddElement(path);
    BuildPreview(feature);
    auto vertices = Owned(_fillet->GetVertex());
    // OK needs both an edge that yields at least one cell and a vertex that carries a radius. With
    // 3 cells and no vertex it stays disabled.
    const bool ready = cells && cells->Size() > 0 && vertices->Size() > 0;
    _panel->SetOKSensitivity(ready ? ZYLDlgSensitive : ZYLDlgInsensitive);
    auto keep = Owned(_fillet->GetKeepEdge());
    if (keep->Size() > 0) {
      ZYLListPtrZYLCell keepBorders;
      // Edges to keep are propagated with the fixed mode 0, independent of the propagation chosen
      // in the panel.
      std::unique_ptr<ZYLListPtrZYLCell> kept(
          PropagateSpecs(keep.get(), ZYLPrtFilletPropagation(0), container, &keepBorders, feature));
      for (int i = 1; kept && i <= kept->Size(); ++i) {
        ZYLBaseUnknown_var cell(static_cast<ZYLBaseUnknown*>((*kept)[i]));
        AddCellBagRepInISO(cell, kCellShown);
      }
      for (int i = 1; i <= keepBorders.Size(); ++i) {
        ZYLBaseUnknown_var cell(static_cast<ZYLBaseUnknown*>(keepBorders[i]));
        AddCellBagRepInISO(cell, kBorderShown);
      }
    }
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::PropagateFillet");
    throw;
  }
}

// Called when the value of a radius parameter changes, through the callback set in
// CreateVarFilletPoint. The edges are the same, so the preview alone is refreshed.
void ZYLPrtModifyVarFilletCommand::UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::UpdateRadiusParm");
  _radius->InitializeAcquisition();
  // The default radius is stored on OK only: a cancelled command leaves
  // the next fillet's default as it was.
  RefreshPreview();
}

// The parameter passed in is not used: the refresh covers the whole fillet, so one call does for
// many radii.
void ZYLPrtModifyVarFilletCommand::UpdateParmDimensions(const ZYLICkeParm_var&) {
  ZYLPrtRefreshDimensions(ZYLISpecObject_var(_fillet.Get()));
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActCreateDimensions(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActCreateDimensions");
  try {
    ZYLPrtRefreshDimensions(ZYLISpecObject_var(_fillet.Get()));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActCreateDimensions");
    throw;
  }
  return 1;
}

// Removes the literal that ReadFillet or a later pass had the fillet create for the panel. Cancel
// calls it before the base class undoes the edit.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActDeletePanelLitterals(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActDeletePanelLitterals");
  try {
    if (ZYLIPrtEdgeFillet_var defaults{_fillet.Get()}) defaults->RemoveVarRadiusLitteral();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActDeletePanelLitterals");
    throw;
  }
  return 1;
}

// Only writes the choice to the journal; the callers have already changed the fillet through
// ModifyPropagation. The journal's numbering is reversed: 1 in the panel is written as 0, and any
// other value as 1.
void ZYLPrtModifyVarFilletCommand::SetPropagation(int iPropagation) {
  ZYLPrtJournalInteger("put_EdgePropagation", ZYLMOVarRadEdgeFilletName, ZYLISpecObject_var(_fillet.Get()),
                       iPropagation == 1 ? 0 : 1);
}

// Journal only, with the same reversal as the propagation: 1 is written as 0, anything else as 1.
void ZYLPrtModifyVarFilletCommand::SetVariation(int iVariation) {
  ZYLPrtJournalInteger("put_FilletVariation", ZYLMOVarRadEdgeFilletName, ZYLISpecObject_var(_fillet.Get()),
                       iVariation == 1 ? 0 : 1);
}

// Journal only. The entry goes under the general fillet name, not the variable-radius one used by
// the other entries, and the mode is translated by ZYLVarFilletBoundaryCode.
void ZYLPrtModifyVarFilletCommand::SetBoundary(int iMode) {
  ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, ZYLISpecObject_var(_fillet.Get()),
                       ZYLVarFilletBoundaryCode(iMode));
}

// Writes the imposed vertex and its radius to the journal; the fillet itself is not changed here.
void ZYLPrtModifyVarFilletCommand::SetFilletRadius(const ZYLISpecObject_var& iVertex, double iRadius) {
  ZYLVarFilletJournalReal("AddImposedVertex", ZYLISpecObject_var(_fillet.Get()), iVertex, iRadius);
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::OkAction");
  // The radius edited when the user confirms becomes the next fillets'
  // default.
  const double radius = _panel->GetCurrentValue();
  // A zero or negative value is not stored, so the former default stays; the base class's OK runs
  // in either case.
  if (radius > 0)
    if (ZYLIPrtEdgeFillet_var defaults{_fillet.Get()}) defaults->SetDefaultRadius(radius);
  return ZYLPrtModifyDressupFeatureCmd::OkAction(iData);
}

// Makes the agents ready again when the command regains control, and redraws the highlights that
// another command may have replaced. Returns 1 without a fillet, else 0, even after an error,
// which is discarded and not shown.
int ZYLPrtModifyVarFilletCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::Activate");
  if (!_fillet) return 1;
  try {
    for (ZYLDialogAgent* agent : {_radius, _propagation, _variation, _object, _selectElement, _pointManipulator,
                                  _relimitation, _position})
      agent->InitializeAcquisition();
    for (ZYLPathElementAgent* agent : {_edge, _dimensionAgent, _keepEdge}) agent->InitializeAcquisition();
    _vertex->InitializeAcquisition();
    // The engine activates a command once before its chart is built.
    if (_graphBuilt && !_justBuilt) {
      PropagateFillet();
      if (_dimension)
        if (ZYLHSO* hso = GetHSO()) hso->AddElement(_dimension);
    }
    _justBuilt = false;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::Activate");
    e.Take()->Flush();
  }
  return 0;
}

// Leaves highlights, points and preview as they are; the next Activate redraws them.
int ZYLPrtModifyVarFilletCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::Desactivate");
  return 0;
}

// Clears the temporary display, the literals and the preview before the base class undoes the
// edit, as these steps work on the fillet still attached. If one of them raises, the error is
// discarded, 1 is returned and the fillet stays attached.
int ZYLPrtModifyVarFilletCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::Cancel");
  if (!_fillet) return 1;
  try {
    EmptyCellBagReps();
    if (EmptyISO()) DeleteExtraLiterals();
    ActDeletePanelLitterals(nullptr);
    ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
    // The base's undo and rebuild of an edited fillet need the fillet: it
    // is forgotten afterwards.
    const int status = ZYLPrtModifyDressupFeatureCmd::Cancel(iFromClient, iNotification);
    SetFillet(ZYLISpecObject_var());
    return status;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::Cancel");
    e.Take()->Flush();
    return 1;
  }
}

// The variable fillet modify command's state "SelVertexPoint": the radius
// points made active or inactive with the panel's lists, and a radius
// imposed where the user picks (a point or plane feature, a point of a
// fillet edge, a vertex of the part), with the lookups it uses.
#include <memory>
#include <string>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLIFVertex.h"
#include "ZYLIMfFedge.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfGlobalRatio.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtModifyVarFilletCommand.h"
#include "ZYLPrtUITrace.h"
#include "ZYLPrtVarFilletCommon.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopologyErrors.h"
#include "ZYLEdgeCurve.h"

namespace {
constexpr int kShown = 1;
constexpr int kHidden = 0;

template <class T>
T* Leaf(ZYLPathElement* iPath) {
  // Positions run from 1 to GetSize(), and the walk goes from the last back to the first, so the
  // deepest element of the type wins. A null path counts as size 0 and gives null.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (auto* found = dynamic_cast<T*>(iPath->GetElement(pos))) return found;
  return nullptr;
}

template <class Access>
ZYLHandler<Access> LeafAs(ZYLPathElement* iPath) {
  // Same walk as Leaf, but each element is asked for an interface through a handle instead of
  // being cast to a class. An empty handle means no element of the path answered.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (ZYLHandler<Access> access{iPath->GetElement(pos)}) return access;
  return ZYLHandler<Access>();
}

// The picked element as a feature: the path's leaf when it is a feature
// and no B-rep element.
ZYLISpecObject_var PickedFeature(ZYLPathElement* iPath) {
  // Only the last element counts here. A B-rep leaf gives null, which sends ActPointn on to its
  // plane, edge and vertex cases.
  if (!iPath || iPath->GetSize() == 0) return ZYLISpecObject_var();
  ZYLBaseUnknown* leaf = iPath->GetElement(iPath->GetSize());
  if (ZYLIBRepAccess_var(leaf)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(leaf);
}

// "PART" mode: the feature that produced the element must build a solid.
void CheckProducingBody(ZYLIBRepAccess* iAccess) {
  // A null access leaves the producer null, so it ends in error 14 just like a producer that is no
  // solid body.
  ZYLISpecObject_var producer = iAccess ? iAccess->GetFeature() : ZYLISpecObject_var();
  if (!producer || !ZYLIShapeFeatureBody_var(producer.Get())) ZYLPrtRaiseFilletInput(14);
}

// Tells ActPointn which failures of the point creation it may replace with a more precise input
// error; a null error is not one of them.
bool InternalError(ZYLError* iError) {
  return iError && (iError->IsAKindOf(ZYLMfErrInternalError::ClassName()) ||
                    iError->IsAKindOf(ZYLTopObjInternalError::ClassName()));
}
}  // namespace

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActPoint(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActPoint");
  _selectElement->InitializeAcquisition();
  for (ZYLPrtVarFilletPoint* point : _points) point->SetActive(1);
  return 1;
}

ZYLBoolean ZYLPrtModifyVarFilletCommand::ActEdge(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActEdge");
  _object->InitializeAcquisition();
  for (ZYLPrtVarFilletPoint* point : _points) point->SetActive(0);
  return 1;
}

ZYLISpecObject_var ZYLPrtModifyVarFilletCommand::GetFilletRibbonEdge(ZYLIREdge* iEdge) {
  if (!iEdge || !_fillet) return ZYLISpecObject_var();
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> edges(_fillet->GetObject());
  if (!edges) return ZYLISpecObject_var();
  // The index of the fillet's edges is made again only when they or the
  // body they are read on changed since the previous pick.
  std::vector<const void*> held;
  // The pointers serve only as identities to compare. Null entries are kept so that each position
  // matches the fillet's list.
  held.reserve(static_cast<size_t>(edges->Size()));
  for (int i = 1; i <= edges->Size(); ++i)
    held.push_back((*edges)[i] ? static_cast<const void*>((*edges)[i]->GetSpecObject()) : nullptr);
  ZYLIPrtContainer_var container = Container();
  ZYLMfReportHistory* history = container ? container->GetBRepContainer() : nullptr;
  // The body is part of the key because the index works by cell: the same edge features read on
  // another body need a new index.
  const void* body = history ? static_cast<const void*>(history->GetCurrentBody()) : nullptr;
  // The comparison is sensitive to order, as it must be: Locate answers with a position in the
  // list. If edges A, B become B, A, an old index would still give 1 for A, which is now B.
  if (!_ribbonEdges.index || held != _ribbonEdges.edges || body != _ribbonEdges.body) {
    _ribbonEdges.index = std::make_unique<ZYLVarFilletEdgeIndex>(edges.get());
    _ribbonEdges.edges = std::move(held);
    _ribbonEdges.body = body;
  }
  // The first edge holding a cell of the picked edge; it must hold them
  // all.
  const int at = _ribbonEdges.index->Locate(iEdge);
  if (at <= 0) return ZYLISpecObject_var();
  ZYLIMfRedge_var reference{(*edges)[at].Get()};
  return reference && reference->Contains(iEdge) ? (*edges)[at] : ZYLISpecObject_var();
}

// Used by ActPointn to accept an edge next to a picked vertex that the fillet does not hold yet.
// No preselection or a null edge gives 0.
int ZYLPrtModifyVarFilletCommand::GetPSOEdge(ZYLIREdge* iEdge) {
  ZYLSO* pso = GetPSO();
  if (!pso || !iEdge) return 0;
  ZYLListPtrZYLCell cells;
  try {
    iEdge->GetCells(cells);
  } catch (ZYLErrorException& e) {
    // An edge whose cells cannot be read counts as not preselected. Other errors go on to the
    // caller; this one is taken out of the exception and released here.
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    e.Take()->Release();
    return 0;
  }
  // A cell of the edge preselected as itself is found at once; a
  // preselected path is read for the edge it holds.
  for (int c = 1; c <= cells.Size(); ++c)
    if (pso->IsPresent(static_cast<ZYLBaseUnknown*>(cells[c]))) return 1;
  for (int i = 1; i <= pso->GetSize(); ++i) {
    auto* path = dynamic_cast<ZYLPathElement*>(pso->GetElement(i));
    ZYLEdge* edge = path ? Leaf<ZYLEdge>(path) : nullptr;
    if (!edge) continue;
    for (int c = 1; c <= cells.Size(); ++c)
      if (cells[c] == static_cast<ZYLCell*>(edge)) return 1;
  }
  return 0;
}

// Turns the pick into a vertex, then imposes the panel's radius on it. A feature is the vertex
// itself; a picked edge or B-rep vertex becomes a point on a fillet edge. Input errors raised on
// the way land in the outer catch, and each return path first makes the vertex agent ready for the
// next pick.
ZYLBoolean ZYLPrtModifyVarFilletCommand::ActPointn(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyVarFilletCommand::ActPointn");
  ZYLHandler<ZYLPathElement> path(_vertex->GetValue());
  try {
    EmptyCellBagReps();
    if (EmptyISO()) DeleteExtraLiterals();
    if (path)
      if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
    if (!_fillet || !path) {
      _vertex->InitializeAcquisition();
      return 1;
    }
    ZYLISpecObject_var feature(_fillet.Get());
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> edgesBefore(_fillet->GetObject());
    // Counted before the radius is imposed, so that the end of the method can tell whether the
    // fillet's edge list changed size.
    const int edgeCount = edgesBefore ? edgesBefore->Size() : 0;
    ZYLISpecObject_var picked = PickedFeature(path.Get());
    ZYLPlane* plane = Leaf<ZYLPlane>(path.Get());
    ZYLISpecObject_var vertex;
    bool onEdge = false;
    if (picked) {
      // A radius parameter already on the feature means it was imposed earlier, so the pick acts
      // as a toggle and returns before any radius is added.
      if (_fillet->GetRadiusParmOnVertex(picked)) {
        // Picked again: its radius is withdrawn.
        for (ZYLPrtVarFilletPoint* point : ZYLPrtVarFilletPoints(_points))
          if (point->GetVertex() && point->GetVertex()->GetSpecObject() == picked->GetSpecObject()) {
            // The loop runs over a copy of _points, so a change to the member during this call
            // cannot upset the iteration.
            point->RemoveAssociatedSpec();
            break;
          }
        ActRemovePoint(nullptr);
        _vertex->InitializeAcquisition();
        return 1;
      }
      _panel->SetPointList(ZYLPrtPlacePlane(picked) ? "Plane" : "Point");
      vertex = picked;
    } else if (plane) {
      ZYLPrtRaiseFilletInput(15);
    } else {
      ZYLISpecObject_var input = ZYLPrtInputShapeOf(feature);
      ZYLMathPoint point;
      ZYLISpecObject_var edge;
      ZYLIFVertex_var topVertex = LeafAs<ZYLIFVertex>(path.Get());
      if (ZYLIREdge_var pickedEdge = ZYLPrtPickedEdge(path.Get())) {
        // Context kind 0 is the "PART" mode, the only one in which the producer of the element is
        // checked.
        if (GetContextKind() == 0) CheckProducingBody(pickedEdge.Get());
        if (auto* where = Leaf<ZYLGraphicElementIntersection>(path.Get())) {
          point = where->GetPoint();
        } else {
          // No intersection in the path: the middle of the picked edge.
          ZYLListPtrZYLCell cells;
          pickedEdge->GetCells(cells);
          // Only the first cell is used: for an edge made of several cells, the point is the
          // middle of that cell, not of the whole edge.
          auto* cell = cells.Size() > 0 ? dynamic_cast<ZYLEdge*>(cells[1]) : nullptr;
          short orientation = 1;
          ZYLEdgeCurve* curve = cell ? cell->GetCurve(&orientation) : nullptr;
          if (curve) {
            ZYLCrvParam start, end;
            cell->GetVerticesParamsOnEdgeCurve(&start, &end);
            // The middle is taken in the curve's parameter: limits 2 and 6 give 4, which need not
            // be half of the length.
            point = curve->Eval(ZYLCrvParam(0.5 * (start.GetParam() + end.GetParam())));
          }
        }
        edge = GetFilletRibbonEdge(pickedEdge.Get());
      } else if (topVertex) {
        topVertex->GetPosition(point);
        if (GetContextKind() == 0) CheckProducingBody(ZYLIBRepAccess_var(topVertex.Get()).Get());
        ZYLListPtrZYLCell edges;
        topVertex->GetEdges(edges);
        ZYLMfBRepAccess* access = dynamic_cast<ZYLMfBRepAccess*>(static_cast<ZYLBaseUnknown*>(topVertex.Get()));
        // The edges built below take over the vertex's selecting feature, so that they are read in
        // the same scope as the pick.
        ZYLISpecObject_var scope = access ? access->GetSelectingFeature() : ZYLISpecObject_var();
        std::vector<ZYLIREdge_var> candidates;
        for (int i = 1; i <= edges.Size(); ++i) {
          auto* made = new ZYLMfBRepAccess(std::vector<ZYLCell*>{edges[i]}, scope);
          candidates.emplace_back(static_cast<ZYLBaseUnknown*>(made));
          // The handle in the list holds its own reference, so the one from new is given up here.
          made->Release();
        }
        // Edges already in the fillet come first; the first one found in the vertex's order is
        // kept.
        for (const ZYLIREdge_var& candidate : candidates)
          if ((edge = GetFilletRibbonEdge(candidate.Get()))) break;
        if (!edge) {
          // Next best is a preselected edge at the vertex, searched from the last candidate back.
          // A reference that comes out null lets the search go on.
          for (auto it = candidates.rbegin(); it != candidates.rend() && !edge; ++it)
            if (GetPSOEdge(it->Get())) edge = ZYLPrtReferenceOf(it->Get(), input);
        }
        if (!edge) ZYLPrtRaiseFilletInput(3);
      }
      // Reached without an edge when the picked edge is not one of the fillet's, or when the path
      // holds neither an edge nor a vertex.
      if (!edge) ZYLPrtRaiseFilletInput(3);
      ZYLIMfBRepFactory_var factory(Container().Get());
      try {
        if (factory) vertex = factory->CreatePointOnEdge(edge, point);
        ZYLIMfBRep_var brep(edge.Get());
        ZYLIMfPointOnEdge_var made(vertex.Get());
        ZYLCell* picked0 = topVertex ? topVertex->GetVertex() : nullptr;
        if (brep && brep->GetBRepVersion() >= MFBRepVersion_QRV3 && made && picked0) {
          // A vertex at an end of its edge is placed exactly there.
          ZYLEdge* topEdge = nullptr;
          double local = -1.0;
          // Called for the support cell; the ratio it returns is overwritten below with the exact
          // end value.
          made->GetSupportEdge(topEdge, local);
          ZYLVertex* start = nullptr;
          ZYLVertex* end = nullptr;
          if (topEdge) topEdge->GetVertices(&start, &end);
          if (topEdge && (picked0 == start || picked0 == end)) {
            // 0 stands for the start of the cell and 1 for its end. On a closed cell, where both
            // are the same vertex, 0 is taken.
            local = picked0 == start ? 0.0 : 1.0;
            // The first point is removed and its handle cleared before the replacement is made, so
            // that no unused point stays behind.
            if (LifeCycleObject_var life{vertex.Get()}) life->remove(0);
            vertex = ZYLISpecObject_var();
            double global = local;
            // The ratio is known on one cell, but the point is created on the whole reference
            // edge, which may chain several cells: the end of the first cell is 1 locally without
            // being the end of the chain.
            StaticGlobalRatio::ZYLGRFromLocale(nullptr, edge, topEdge, local, global);
            vertex = factory->CreatePointOnEdge(edge, global);
          }
        }
      } catch (ZYLErrorException& e) {
        if (!InternalError(e.Peek())) throw;
        std::vector<ZYLCell*> cells;
        if (ZYLIMfBRep_var brep{edge.Get()}) brep->GetCells(cells);
        // Only a chain of several cells gets a specific error. The limits are tested before the
        // version, so error 9 wins over 13 when both apply.
        if (cells.size() > 1) {
          ZYLListPtrZYLCell chain;
          for (ZYLCell* cell : cells) chain.Append(cell);
          const int version = ZYLIMfBRep_var(edge.Get())->GetBRepVersion();
          if (GetEdgesLimits(&chain).Size() == 1) {
            // The original error is taken and released first, because the raise below leaves this
            // handler with a new one.
            e.Take()->Release();
            ZYLPrtRaiseFilletInput(9);
          }
          if (version < MFBRepVersion_QRV3) {
            e.Take()->Release();
            ZYLPrtRaiseFilletInput(13);
          }
        }
        // The error was only peeked at, so it is still in the exception for the outer catch to
        // display.
        throw;
      }
      // Also covers a container that offers no factory, since vertex then stays null.
      if (!vertex) ZYLPrtRaiseFilletInput(3);
      _panel->SetPointList("Vertex");
      onEdge = true;
    }
    // The panel's radius at the vertex.
    const double radius = _panel->GetCurrentValue();
    if (ZYLIParmAsStored_var current{_panel->GetCurrentValueParm().Get()}) current->SetValueStored(radius);
    _fillet->AddFilletRadius(vertex, radius);
    SetFilletRadius(vertex, radius);
    // Fetched after the radius is added: until then the fillet has no parameter for this vertex.
    ZYLICkeParm_var parm = ZYLPrtParmHandle(_fillet->GetRadiusParmOnVertex(vertex));
    ZYLPrtVarFilletPoint* point = CreateVarFilletPoint(VertexPosition(vertex, true), parm, vertex);
    point->SetActive(1);
    _panel->SetOKSensitivity(ZYLDlgSensitive);
    // A picked feature is highlighted itself, so the radius point's own mark stays hidden; a point
    // on an edge shows the mark instead.
    if (!onEdge) {
      point->SetVisibility(kHidden);
      if (ZYLPathElement* highlighted = AddInHSO(vertex.Get())) {
        point->SetPointPathElement(highlighted);
        // The radius point has been given the path, so the reference returned by AddInHSO is
        // dropped here.
        highlighted->Release();
      }
    } else {
      point->SetVisibility(kShown);
    }
    DropDimension();
    UpdateParmDimensions(parm);
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> edgesAfter(_fillet->GetObject());
    // With 3 edges before and 4 after, the fillet is propagated again and the panel's edge list
    // reset; with 3 and 3, refreshing the preview is enough.
    if ((edgesAfter ? edgesAfter->Size() : 0) != edgeCount) {
      PropagateFillet();
      _panel->SetObjectList("Edge");
      _panel->ClearSelectEdgeList();
    } else {
      RefreshPreview();
    }
    _panel->ModifyParm(parm);
    HighlightDimension(parm);
    ZYLIPrtEdgeFillet_var defaults(_fillet.Get());
    // The panel's current value moves to another parameter, so it no longer depends on the one
    // used for this pick.
    _panel->SetCurrentValueParm(ZYLPrtParmHandle(defaults ? defaults->AddVarRadiusLitteral() : nullptr));
    _vertex->InitializeAcquisition();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyVarFilletCommand::ActPointn");
    _vertex->InitializeAcquisition();
    DisplayError(e.Take());
    // The failure may come after the panel's list kind was switched or a radius added, so the
    // point list is filled again.
    RefillPointList();
  }
  return 1;
}

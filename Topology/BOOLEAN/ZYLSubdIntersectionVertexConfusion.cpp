// How a confusion that starts at an intersection vertex is followed along
// the edges of both operands, and how a redundant start is recognised.
// Orientations o1 (this vertex's edge) and o2 (the twin's) name the slot t
// of the confusion; t' is its inverse, the type the vertex where the
// confusion ends holds. The confusion of a gap (its propagation operators)
// and the confusion-limit vertices' own redundancy elimination come with
// later work: every branch that needs them raises ZYLSubdInternalError
// 0x20011 before it changes anything. Other inconsistencies raise 0x2000d.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexConfusionSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertexConfusion";

[[noreturn]] void ZYLSubdIntersectionVertexConfusionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexConfusionSource, line);
}


// The macro point of vertex's class (0x2000d without one).
ZYLMacroPoint* ZYLSubdIntersectionVertexConfusionMacro(ZYLSubdVertex* vertex) {
  auto* cell = dynamic_cast<ZYLCXVertex*>(vertex->GetClass());
  ZYLPoint* point = cell ? cell->GetPoint() : nullptr;
  if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint)) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 42);
  return static_cast<ZYLMacroPoint*>(point);
}

// Whether the confusion vertex limits with the inverse of type closes on
// itself at vertex's corner: the other limit of its confused edge stands on
// the same corner (vertex's bounding vertex or the adjacent one) and limits
// that edge with type itself. A use closed on itself and confused whole
// keeps such a pair, one limit on each of its ends: the side type of either
// limit is that very edge, so no other confusion starts there.
bool ZYLSubdIntersectionVertexConfusionClosesAtCorner(ZYLSubdIntersectionVertex* vertex,
                                                      ZYLSubdConfusionLimitType type) {
  ZYLSubdConfusionLimitVertex* const mine =
      vertex->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeInvert(type));
  ZYLSubdEdge* const confused = mine ? mine->RetrieveEdge() : nullptr;
  if (!confused) return false;
  ZYLSubdBoundingVertex* const far = confused->GetStart() == mine ? confused->GetEnd() : confused->GetStart();
  auto* const other = dynamic_cast<ZYLSubdConfusionLimitVertex*>(far);
  ZYLSubdIntersectionVertex* const partner = other ? other->GetLimit() : nullptr;
  if (!partner || partner == vertex || partner->RetrieveConfusionLimitVertexFromType(type) != other) return false;
  auto* const corner = vertex->GetIsoDimContainer() == ZYLSubdTrue
                           ? dynamic_cast<ZYLSubdBoundingVertex*>(vertex->GetContainer())
                           : nullptr;
  if (!corner || partner->GetIsoDimContainer() != ZYLSubdTrue) return false;
  const ZYLSubdOccurence* const at = partner->GetContainer();
  return at == corner || (corner->GetAdjacentVertex() && at == corner->GetAdjacentVertex());
}

}  // namespace

namespace {

// Visits the confusion-limit vertices of vertex, in slot order, whose
// confused edge lies on vertex's container edge.
template <class Visit>
void ZYLSubdIntersectionVertexConfusionOnContainer(ZYLSubdIntersectionVertex* vertex, Visit visit) {
  ZYLSubdConfusionLimitVertex* held[] = {vertex->RetrieveLeftLeftConfusionLimit(),
                                         vertex->RetrieveLeftRightConfusionLimit(),
                                         vertex->RetrieveRightLeftConfusionLimit(),
                                         vertex->RetrieveRightRightConfusionLimit()};
  ZYLSubdOccurence* container = nullptr;
  for (ZYLSubdConfusionLimitVertex* limit : held) {
    ZYLSubdEdge* confused = limit ? limit->RetrieveEdge() : nullptr;
    if (!confused) continue;
    if (!container) {
      const int32_t dimension = vertex->GetContainerDimension();
      container = dimension == 0 || dimension == 1 ? vertex->RetrieveContainerEdge() : vertex->GetContainer();
    }
    if (container && confused->GetContainer() == container) visit(limit);
  }
}

}  // namespace

void ZYLSubdIntersectionVertex::RetrieveGeometricalLeftLimits(ZYLSubdConfusionLimitVertex*& first,
                                                              ZYLSubdConfusionLimitVertex*& second) {
  first = second = nullptr;
  ZYLSubdIntersectionVertexConfusionOnContainer(
      this, [&](ZYLSubdConfusionLimitVertex* limit) { limit->RetrieveLeftGeometricVertex(first, second); });
}

void ZYLSubdIntersectionVertex::RetrieveGeometricalRightLimits(ZYLSubdConfusionLimitVertex*& first,
                                                               ZYLSubdConfusionLimitVertex*& second) {
  first = second = nullptr;
  ZYLSubdIntersectionVertexConfusionOnContainer(
      this, [&](ZYLSubdConfusionLimitVertex* limit) { limit->RetrieveRightGeometricVertex(first, second); });
}

namespace {

// Where a propagation from vertex for orientation goes: the edge it
// follows, and, when the vertex has to move onto the adjacent vertex of the
// one it lies on first, both of those (onto null: it stays).
struct ZYLSubdIntersectionVertexConfusionStep {
  ZYLSubdEdge* edge = nullptr;
  ZYLSubdBoundingVertex* from = nullptr;
  ZYLSubdBoundingVertex* onto = nullptr;
};

ZYLSubdIntersectionVertexConfusionStep ZYLSubdIntersectionVertexConfusionStepOf(ZYLSubdIntersectionVertex* vertex,
                                                                              ZYLSubdBoolean orientation) {
  ZYLSubdIntersectionVertexConfusionStep step;
  const int32_t dimension = vertex->GetContainerDimension();
  ZYLSubdOccurence* const container = vertex->GetContainer();
  if (dimension == 1) {
    step.edge = dynamic_cast<ZYLSubdEdge*>(container);
    if (!step.edge) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 50);
    return step;
  }
  auto* bounding = dimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(container) : nullptr;
  ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (!edge) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 55);
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  edge->RetrieveTopologicalLimits(first, last);
  const int order = bounding == first ? -1 : bounding == last ? 1 : 0;
  if (!order || !ZYLSubdIsOrientation(orientation))
    ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 61);
  if (orientation * order == -1) {
    if (!edge->HasParametricSupport()) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 63);
    step.edge = edge;
    return step;
  }
  ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
  step.edge = adjacent ? adjacent->GetEdge() : nullptr;
  if (step.edge && step.edge->HasParametricSupport()) {
    step.from = bounding;
    step.onto = adjacent;
  }
  return step;
}

// Whether a propagation from vertex for orientation finds its edge and that
// edge's end of propagation, without moving the vertex.
bool ZYLSubdIntersectionVertexConfusionCanPropagate(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  ZYLSubdEdge* const edge = ZYLSubdIntersectionVertexConfusionStepOf(vertex, orientation).edge;
  return edge && edge->RetrieveEndOfPropagation(orientation);
}

// Whether that propagation would first move vertex from one end of a
// closed edge onto its other end.
bool ZYLSubdIntersectionVertexConfusionTurnsOnItself(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  const ZYLSubdIntersectionVertexConfusionStep step = ZYLSubdIntersectionVertexConfusionStepOf(vertex, orientation);
  return step.onto && step.onto->GetEdge() == step.from->GetEdge();
}

}  // namespace

ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrievePropagationEdge(ZYLSubdBoolean orientation) {
  const ZYLSubdIntersectionVertexConfusionStep step = ZYLSubdIntersectionVertexConfusionStepOf(this, orientation);
  ZYLSubdEdge* const next = step.edge;
  if (!step.onto) return next;
  ZYLSubdBoundingVertex* const bounding = step.from;
  ZYLSubdBoundingVertex* const adjacent = step.onto;
  // The vertex moves onto the adjacent vertex, its class's macro point
  // with it; everything is checked before the move.
  ZYLPoint* previous = GetSupportPoint();
  ZYLPoint* point = adjacent->GetSupportPoint();
  ZYLMacroPoint* macro = ZYLSubdIntersectionVertexConfusionMacro(this);
  if (!point) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 74);
  // A's curve: the parametric support of its edge, as for every vertex
  // that lies on an edge of a face (the edge curve of A's point may merge
  // the curves of several faces and lies on no one surface).
  ZYLCurve* curve = adjacent->RetrieveCurve();
  // The old point stays alive until the macro point has let it go.
  if (previous) previous->AddRef();
  bounding->UnlinkIsoDimContent(this);
  SetCurve(curve);
  SetSupportPoint(point);
  adjacent->LinkIsoDimContent(this);
  if (point != previous) {
    macro->Append(point);
    if (previous) macro->Remove(previous);
    if (GetSubdDebug()->GetDumpMacroPoint()) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      out << "ZYLSubdIntersectionVertex::RetrievePropagationEdge : MacroPoint[ " << macro->GetPersistentTag()
          << "]->Append(" << point->GetPersistentTag() << ")" << "\n";
      if (previous)
        out << "ZYLSubdIntersectionVertex::RetrievePropagationEdge : MacroPoint[ " << macro->GetPersistentTag()
            << "]->Remove(" << previous->GetPersistentTag() << ")" << "\n";
    }
  }
  if (previous) previous->Release();
  return next;
}

void ZYLSubdIntersectionVertex::RetrievePropagationItems(ZYLSubdBoolean orientation, ZYLPointOnEdgeCurve*& point,
                                                         ZYLSubdEdge*& edge) {
  edge = RetrievePropagationEdge(orientation);
  point = edge ? edge->RetrieveEndOfPropagation(orientation) : nullptr;
}

ZYLPointOnEdgeCurve* ZYLSubdIntersectionVertex::RetrieveStartPropagation(ZYLSubdEdge* edge,
                                                                         ZYLSubdBoolean orientation) {
  if (!edge) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 102);
  // A gap with gap data starts at the end of its line the walk enters by.
  auto* gap = edge->HasParametricSupport() ? nullptr : dynamic_cast<ZYLSubdVirtualEdge*>(edge);
  if (ZYLSubdGapData* data = gap ? gap->GetGapData() : nullptr) {
    const int along = orientation * gap->GetOriVsEdgeDomain();
    if (along == 1) return data->GetStartPLine();
    if (along == -1) return data->GetEndPLine();
    return nullptr;
  }
  return ReturnPOEC();
}

ZYLSubdStatus ZYLSubdIntersectionVertex::PropagateConfusion(ZYLSubdBoolean first, ZYLSubdBoolean second,
                                                            ZYLSubdBoolean& out) {
  const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(first, second);
  const ZYLSubdConfusionLimitType inverse = ZYLSubdConfusionLimitTypeInvert(type);
  if (ZYLSubdConfusionLimitVertex* held = _limits[type]; held != Unset()) {
    out = held ? ZYLSubdFalse : ZYLSubdTrue;
    return held ? ZYLSubdStatusKept : ZYLSubdStatusReplaced;
  }
  if (!_inter) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 116);
  ZYLPointOnEdgeCurve *mineEnd = nullptr, *itsEnd = nullptr;
  ZYLSubdEdge *mine = nullptr, *its = nullptr;
  RetrievePropagationItems(first, mineEnd, mine);
  _inter->RetrievePropagationItems(second, itsEnd, its);
  ZYLSubdBoolean found = ZYLSubdFalse;
  ZYLSubdIntersectionVertex *redundant = nullptr, *redundantTwin = nullptr;
  CalculateRedondancy(inverse, found, redundant, redundantTwin);
  if (found == ZYLSubdTrue) {
    // The redundant pair takes over this pair's confusion limits.
    if (!redundant || !redundantTwin) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 125);
    redundant->AbsorbNonZeroConfusionLimit(this);
    redundantTwin->AbsorbNonZeroConfusionLimit(_inter);
    out = ZYLSubdFalse;
    return ZYLSubdStatusReplaced;
  }
  if (!mine || !mineEnd || !its || !itsEnd) {
    out = ZYLSubdFalse;
    return ZYLSubdStatusKept;
  }
  if (found != ZYLSubdFalse) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 131);
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *mineDistance = nullptr, *itsDistance = nullptr;
  ZYLSubdBoolean flag = ZYLSubdUnset;
  const ZYLSubdBoolean confused = mine->CalculateConfusion(its, ReturnPOEC(), mineEnd, _inter->ReturnPOEC(), itsEnd,
                                                           this, inverse, end, mineDistance, itsDistance, flag);
  if (confused == ZYLSubdFalse) {
    out = ZYLSubdTrue;
    return ZYLSubdStatusReplaced;
  }
  if (confused != ZYLSubdTrue || !end) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 141);
  out = ZYLSubdFalse;
  const ZYLSubdStatus answer = MoveFrontConfusion(end, flag);
  if (flag == ZYLSubdFalse) UpdateConfusionLimit(end, inverse, mineDistance, itsDistance);
  const ZYLSubdStatus further = end->PropagateConfusion(first, second, out);
  if (further == ZYLSubdStatusReplaced) {
    end->Destroy(nullptr);
    delete end;
  } else if (further == ZYLSubdStatusKept) {
    end->RedressSupportVsTopo();
    if (end->_inter) end->_inter->RedressSupportVsTopo();
  } else {
    ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 153);
  }
  if (out != ZYLSubdTrue) return answer;
  // The confusion closed on itself: the confused edge of the limit of type
  // t goes. This pair stays its callers' (a nested caller destroys it on
  // this answer): its two limits leave the confused pair first, so that the
  // pair, which frees the limits it leaves alone, cannot free it.
  if (ZYLSubdConfusionLimitVertex* limit = RetrieveConfusionLimitVertexFromType(type))
    if (ZYLSubdEdge* confused = limit->GetEdge()) {
      ZYLSubdEdge* const partner = confused->GetConfusedEdge();
      const ZYLSubdConfusionLimitType swapped = ZYLSubdConfusionLimitTypeSwap(type);
      ZYLSubdConfusionLimitVertex* const twinLimit =
          _inter ? _inter->RetrieveConfusionLimitVertexFromType(swapped) : nullptr;
      UnlinkConfusionLimitVertexFromType(type);
      if (twinLimit && partner && twinLimit->GetEdge() == partner) _inter->UnlinkConfusionLimitVertexFromType(swapped);
      confused->Destroy(nullptr);
      delete confused;
    }
  return ZYLSubdStatusReplaced;
}

ZYLSubdStatus ZYLSubdIntersectionVertex::MoveFrontConfusion(ZYLSubdIntersectionVertex* end, ZYLSubdBoolean flag) {
  if (flag == ZYLSubdTrue) return ZYLSubdStatusKept;
  if (flag != ZYLSubdFalse || !end) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 163);
  // Both moves are decided before either is made.
  struct Move {
    ZYLSubdIntersectionVertex* vertex;
    ZYLSubdOccurence* from;
    ZYLSubdOccurence* to;
  };
  Move moves[2] = {};
  const auto decide = [](ZYLSubdIntersectionVertex* at, ZYLSubdIntersectionVertex* moved, Move& move) {
    const ZYLSubdBoolean mine = at->GetIsoDimContainer();
    const ZYLSubdBoolean its = moved->GetIsoDimContainer();
    if (mine == ZYLSubdTrue && its == ZYLSubdFalse)
      move = {moved, moved->GetContainer(), at->GetContainer()};
    else if (!(mine == ZYLSubdTrue && its == ZYLSubdTrue) && mine != ZYLSubdFalse)
      ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 176);
  };
  decide(this, end, moves[0]);
  if (_inter && end->_inter) decide(_inter, end->_inter, moves[1]);
  for (const Move& move : moves) {
    if (!move.vertex) continue;
    move.from->UnlinkLowerDimContent(move.vertex);
    move.to->LinkIsoDimContent(move.vertex);
  }
  return ZYLSubdStatusReplaced;
}

void ZYLSubdIntersectionVertex::UpdateConfusionLimit(ZYLSubdIntersectionVertex* end, ZYLSubdConfusionLimitType type,
                                                     ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second) {
  if (!end || end->RetrieveConfusionLimitVertexFromType(type)) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 189);
  ZYLSubdConfusionLimitVertex* mine = RetrieveConfusionLimitVertexFromType(type);
  ZYLSubdConfusionLimitVertex* its =
      _inter ? _inter->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeSwap(type)) : nullptr;
  if (mine && its) {
    auto* mineEdge = dynamic_cast<ZYLSubdConfusedEdge*>(mine->GetEdge());
    auto* itsEdge = dynamic_cast<ZYLSubdConfusedEdge*>(its->GetEdge());
    const ZYLSubdConfusionLimitType swapped = ZYLSubdConfusionLimitTypeSwap(type);
    if (!mineEdge || !itsEdge || !end->_inter || end->_inter->RetrieveConfusionLimitVertexFromType(swapped))
      ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 196);
    mineEdge->UpdateMinimumDistancePoint(end->_inter->ReturnPOEC(), first);
    itsEdge->UpdateMinimumDistancePoint(end->ReturnPOEC(), second);
    UnlinkConfusionLimitVertexFromType(type);
    _inter->UnlinkConfusionLimitVertexFromType(swapped);
    end->LinkConfusionLimitVertexFromType(type, mine);
    end->_inter->LinkConfusionLimitVertexFromType(swapped, its);
    return;
  }
  if (_status == ZYLSubdIntersectionNonZero) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 198);
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::InitializeConfusion(ZYLSubdBoolean first,
                                                                         ZYLSubdBoolean second,
                                                                         ZYLSubdArrayIntersectionVertexP* vertices,
                                                                         ZYLSubdBoolean& out) {
  const ZYLSubdConfusionLimitType inverse =
      ZYLSubdConfusionLimitTypeInvert(ZYLSubdConfusionLimitTypeFromOrientations(first, second));
  if (!_inter) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 207);
  // A confusion closed on itself around this corner already covers the
  // side to start, on both operands: nothing starts, and this vertex stays
  // where it is. A propagation that cannot start leaves a vertex at the end
  // of a closed edge where it lies: moving it onto the edge's other end
  // first would take it away from the end of the confusions it already
  // limits there.
  const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(first, second);
  if ((ZYLSubdIntersectionVertexConfusionClosesAtCorner(this, type) &&
       ZYLSubdIntersectionVertexConfusionClosesAtCorner(_inter, ZYLSubdConfusionLimitTypeSwap(type))) ||
      ((!ZYLSubdIntersectionVertexConfusionCanPropagate(this, first) ||
        !ZYLSubdIntersectionVertexConfusionCanPropagate(_inter, second)) &&
       (ZYLSubdIntersectionVertexConfusionTurnsOnItself(this, first) ||
        ZYLSubdIntersectionVertexConfusionTurnsOnItself(_inter, second)))) {
    out = ZYLSubdTrue;
    return nullptr;
  }
  ZYLPointOnEdgeCurve *mineEnd = nullptr, *itsEnd = nullptr;
  ZYLSubdEdge *mine = nullptr, *its = nullptr;
  RetrievePropagationItems(first, mineEnd, mine);
  _inter->RetrievePropagationItems(second, itsEnd, its);
  if (!mine || !mineEnd || !its || !itsEnd) {
    out = ZYLSubdTrue;
    return nullptr;
  }
  ZYLSubdBoolean found = ZYLSubdFalse;
  ZYLSubdIntersectionVertex *redundant = nullptr, *redundantTwin = nullptr;
  CalculateRedondancy(inverse, found, redundant, redundantTwin);
  if (found == ZYLSubdTrue) {
    // This pair takes over the redundant pair's confusion limits.
    if (!redundant || !redundantTwin) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 218);
    AbsorbNonZeroConfusionLimit(redundant);
    _inter->AbsorbNonZeroConfusionLimit(redundantTwin);
    if (!vertices) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 221);
    vertices->Add(redundant);
    out = ZYLSubdFalse;
    return nullptr;
  }
  if (found != ZYLSubdFalse) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 220);
  if (mine->HasParametricSupport() && its->HasParametricSupport()) {
    out = ZYLSubdUndetermined;
    return this;
  }
  // A gap on either side: the confusion starts on the gap's line and the
  // confused pair is made here.
  ZYLPointOnEdgeCurve* mineStart = RetrieveStartPropagation(mine, first);
  ZYLPointOnEdgeCurve* itsStart = _inter->RetrieveStartPropagation(its, second);
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *mineDistance = nullptr, *itsDistance = nullptr;
  ZYLSubdBoolean flag = ZYLSubdUnset;
  const ZYLSubdBoolean confused = mine->CalculateConfusion(its, mineStart, mineEnd, itsStart, itsEnd, this, inverse,
                                                           end, mineDistance, itsDistance, flag);
  if (confused == ZYLSubdFalse) {
    out = ZYLSubdTrue;
    return nullptr;
  }
  if (confused != ZYLSubdTrue || !end || !end->_inter) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 228);
  out = ZYLSubdUndetermined;
  ZYLSubdIntersectionVertex* endTwin = end->_inter;
  const ZYLSubdBoolean h = ZYLSubdOrientationProduct(mine->RetrieveOriVsMaterial(), first);
  const ZYLSubdBoolean g = ZYLSubdOrientationProduct(its->RetrieveOriVsMaterial(), second);
  const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(h, g);
  auto k1 = std::make_unique<ZYLSubdConfusedEdge>();
  auto k2 = std::make_unique<ZYLSubdConfusedEdge>();
  k1->SetTopologicalFeatures(this, end, type, inverse, h, relative);
  k2->SetTopologicalFeatures(_inter, endTwin, ZYLSubdConfusionLimitTypeSwap(type), ZYLSubdConfusionLimitTypeSwap(inverse),
                             g, relative);
  k1->LinkConfusedEdge(k2.get(), relative);
  k1->UpdateMinimumDistancePoint(endTwin->ReturnPOEC(), mineDistance);
  k2->UpdateMinimumDistancePoint(end->ReturnPOEC(), itsDistance);
  // The pair is held by its limits from now on; the side with a curve
  // also holds its own piece.
  if (mine->HasParametricSupport())
    mine->LinkIsoDimContent(k1.get());
  else if (its->HasParametricSupport())
    its->LinkIsoDimContent(k2.get());
  k1.release();
  k2.release();
  return end;
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ManageConfusionPropagation(ZYLSubdBoolean first, ZYLSubdBoolean second,
                                                                     ZYLSubdArrayIntersectionVertexP* vertices) {
  ZYLSubdBoolean out = ZYLSubdFalse;
  const ZYLSubdStatus status = PropagateConfusion(first, second, out);
  if (status == ZYLSubdStatusReplaced) {
    if (_status == ZYLSubdIntersectionNonZero) {
      if (!vertices) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 237);
      vertices->Add(this);
    }
  } else if (status == ZYLSubdStatusKept) {
    if (!_inter) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 241);
    RedressSupportVsTopo();
    _inter->RedressSupportVsTopo();
  } else {
    ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 245);
  }
  return out;
}

namespace {

// The orientation, on its own edge, of the confusions vertex limits: 1 when
// every one lies forward, -1 when every one lies backward, 0 for none or
// both.
int ZYLSubdIntersectionVertexConfusionSide(const ZYLSubdIntersectionVertex* vertex) {
  const ZYLSubdConfusionLimitVertex* held[] = {
      vertex->RetrieveLeftLeftConfusionLimit(), vertex->RetrieveLeftRightConfusionLimit(),
      vertex->RetrieveRightLeftConfusionLimit(), vertex->RetrieveRightRightConfusionLimit()};
  int side = 0;
  for (int32_t slot = ZYLSubdConfusionLimitPlusPlus; slot <= ZYLSubdConfusionLimitMinusMinus; ++slot) {
    if (!held[slot]) continue;
    ZYLSubdBoolean first = ZYLSubdUnset, second = ZYLSubdUnset;
    ZYLSubdConfusionLimitOrientationsFromType(static_cast<ZYLSubdConfusionLimitType>(slot), first, second);
    const int here = first == ZYLSubdTrue ? 1 : -1;
    if (side && side != here) return 0;
    side = here;
  }
  return side;
}

void ZYLSubdIntersectionVertexConfusionSettleOnClosedUse(ZYLSubdIntersectionVertex* vertex) {
  // A use closed on itself meets itself at its closing vertex: its end's
  // adjacent vertex is its own start. A confusion followed through that
  // corner moves the vertex onto the other end; once the confusions are
  // settled, a vertex limiting only confusions that leave the corner
  // forward sits on the start, one limiting only confusions that reach it
  // sits on the end, as every limit of a confused edge lying along such a
  // use does. A vertex held by an edge or a face (a sphere's pole on a
  // face's interior) stands at no corner.
  auto* const bounding = vertex->GetContainerDimension() == 0
                             ? dynamic_cast<ZYLSubdBoundingVertex*>(vertex->GetContainer())
                             : nullptr;
  ZYLSubdEdge* const edge = bounding ? bounding->GetEdge() : nullptr;
  ZYLSubdBoundingVertex* const adjacent = bounding ? bounding->GetAdjacentVertex() : nullptr;
  if (!edge || !adjacent || adjacent == bounding || adjacent->GetEdge() != edge) return;
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  edge->RetrieveTopologicalLimits(first, last);
  const int side = ZYLSubdIntersectionVertexConfusionSide(vertex);
  if ((side == 1 && bounding == last) || (side == -1 && bounding == first))
    vertex->RetrievePropagationEdge(side == 1 ? ZYLSubdTrue : ZYLSubdFalse);
}

}  // namespace

void ZYLSubdIntersectionVertex::EliminateConfusionRedondancy2x2(ZYLSubdArrayIntersectionVertexP* vertices) {
  // Each slot is read when its turn comes: an earlier elimination may have
  // removed or moved the limit it held. A slot not decided yet holds the
  // session's unset limit vertex, whose elimination is what starts the
  // confusion of that type here.
  for (int32_t slot = ZYLSubdConfusionLimitPlusPlus; slot <= ZYLSubdConfusionLimitMinusMinus; ++slot) {
    const auto type = static_cast<ZYLSubdConfusionLimitType>(slot);
    ZYLSubdConfusionLimitVertex* held = _limits[type];
    if (!held) continue;
    ZYLSubdBoolean first = ZYLSubdUnset, second = ZYLSubdUnset;
    ZYLSubdConfusionLimitOrientationsFromType(type, first, second);
    held->EliminateConfusionRedondancy2x2(this, first, second, vertices);
  }
  ZYLSubdIntersectionVertexConfusionSettleOnClosedUse(this);
  if (_inter) ZYLSubdIntersectionVertexConfusionSettleOnClosedUse(_inter);
}

void ZYLSubdIntersectionVertex::RedondancyCriteria(ZYLPointOnEdgeCurve* point, ZYLCurve* curve,
                                                   ZYLSubdConfusionLimitType type, int& count,
                                                   ZYLSubdIntersectionVertex*& out) {
  if (!_inter) return;
  ZYLPoint* reference = nullptr;
  ZYLCurve* referenceCurve = nullptr;
  if (_status == ZYLSubdIntersectionZero) {
    ZYLCurve* twinCurve = _inter->_geometry ? _inter->_geometry->GetCurve() : nullptr;
    auto* twinVertex = _inter->_containerDimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(_inter->_container)
                                                        : nullptr;
    ZYLSubdBoundingVertex* beside = twinVertex ? twinVertex->GetAdjacentVertex() : nullptr;
    ZYLSubdEdge* besideEdge = beside ? beside->GetEdge() : nullptr;
    if (curve && curve == twinCurve) {
      reference = _inter->GetSupportPoint();
      referenceCurve = twinCurve;
    } else if (curve && besideEdge && curve == besideEdge->GetSupportCurve()) {
      reference = beside->GetSupportPoint();
      referenceCurve = curve;
    }
    if (reference && RetrieveConfusionLimitVertexFromType(type))
      ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 276);
  } else if (_status == ZYLSubdIntersectionNonZero) {
    // The minimum-distance point of the confused edge of the inverted
    // type's limit, on that edge's curve.
    ZYLSubdConfusionLimitVertex* limit = RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeInvert(type));
    auto* confused = limit ? dynamic_cast<ZYLSubdConfusedEdge*>(limit->GetEdge()) : nullptr;
    if (confused) {
      reference = confused->GetMinimumDistancePoint();
      referenceCurve = confused->GetSupportCurve();
    }
  } else {
    ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 284);
  }
  if (!reference || !curve || !point) return;
  if (!referenceCurve) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 287);
  if (referenceCurve != curve) return;
  ZYLGeoFactory* factory = GetFactory();
  std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(factory, point, reference, curve, factory->GetResolution()));
  confusion->Run();
  if (!confusion->GetConfusion()) return;
  out = this;
  ++count;
}

void ZYLSubdIntersectionVertex::SearchConfusionRedondancy(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& found,
                                                          ZYLSubdIntersectionVertex*& first,
                                                          ZYLSubdIntersectionVertex*& second) {
  ZYLSubdConfusionLimitVertex* const limit = RetrieveConfusionLimitVertexFromType(type);
  if (!limit) return;
  // The point the redundant vertex must stand at: the twin's for a
  // touching vertex, the confused edge's minimum-distance point for a
  // crossing one.
  ZYLPointOnEdgeCurve* point = nullptr;
  ZYLCurve* curve = nullptr;
  if (_status == ZYLSubdIntersectionZero) {
    if (!_inter) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 303);
    point = _inter->ReturnPOEC();
    curve = _inter->_geometry ? _inter->_geometry->GetCurve() : nullptr;
  } else if (_status == ZYLSubdIntersectionNonZero) {
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(limit->GetEdge());
    if (!confused) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 304);
    point = confused->GetMinimumDistancePoint();
    curve = confused->GetSupportCurve();
  } else {
    ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 305);
  }
  auto* bounding = _containerDimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(_container) : nullptr;
  if (!bounding) ZYLSubdIntersectionVertexConfusionRaise(ZYLSubdErrAbort, 307);
  ZYLSubdIntersectionVertex* redundant = nullptr;
  found = bounding->SearchConfusionRedondancy(type, point, curve, this, &redundant);
  first = redundant;
  second = redundant ? redundant->_inter : nullptr;
}

void ZYLSubdIntersectionVertex::CalculateRedondancy(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& found,
                                                    ZYLSubdIntersectionVertex*& first,
                                                    ZYLSubdIntersectionVertex*& second) {
  found = ZYLSubdFalse;
  if (_containerDimension == 0) SearchConfusionRedondancy(type, found, first, second);
  if (found != ZYLSubdTrue && _inter && _inter->_containerDimension == 0)
    _inter->SearchConfusionRedondancy(ZYLSubdConfusionLimitTypeSwap(type), found, second, first);
}

// The confused edge cut, separated, positioned and disconnected with its
// container: its clone, the two confusion-limit vertices that stand for an
// intersection vertex cutting it, the multi-confusion mark that the face
// of its container counts, and the wire of the intersection body through
// its class.
//
// A confused edge is separated by the edge that cuts it when its limit
// vertices lie at that edge's ends or inside it; it is positioned inside
// the edge that positions it, its free limit vertices becoming that edge's
// cutting vertices. Every operation checks what it needs before it changes
// anything.
#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeCuttingSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeCuttingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeCuttingSource, line);
}

// Unset is neither value, so callers use this to refuse an orientation that was never decided
// before they branch on it.
bool ZYLSubdConfusedEdgeCuttingUnit(int o) { return o == ZYLSubdTrue || o == ZYLSubdFalse; }

// The negation relies on True and False being opposite numbers; anything else comes back as Unset,
// so an unknown orientation stays unknown instead of turning into a valid one.
ZYLSubdBoolean ZYLSubdConfusedEdgeCuttingOpposite(ZYLSubdBoolean o) {
  return ZYLSubdConfusedEdgeCuttingUnit(o) ? static_cast<ZYLSubdBoolean>(-o) : ZYLSubdUnset;
}

// The face of the loop of edge (null when none).
ZYLSubdFace* ZYLSubdConfusedEdgeCuttingFace(ZYLSubdOccurence* container) {
  auto* edge = dynamic_cast<ZYLSubdEdge*>(container);
  ZYLCXEdgeDomain* loop = edge ? edge->ReturnLoop() : nullptr;
  return loop ? loop->RetrieveFace() : nullptr;
}

}  // namespace

// Only the support curve and its orientation against the class are copied; limits, partner and
// class are not. The clone is held by a unique_ptr until the end, and release hands its ownership
// to the caller.
ZYLSubdOccurence* ZYLSubdConfusedEdge::CloneSelf() {
  if (!_container) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrLinkBroken, 60);
  if (_lyingOn != ZYLSubdFalse && _lyingOn != ZYLSubdTrue) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 61);
  auto clone = std::make_unique<ZYLSubdConfusedEdge>();
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  // An edge not lying on its container is linked through the container, which then knows the clone
  // as content. One lying on it only names the container, with dimension 0, and the container is
  // not told.
  if (_lyingOn == ZYLSubdFalse) {
    _container->LinkIsoDimContent(clone.get());
  } else {
    clone->SetContainer(_container);
    clone->SetContainerDimension(0);
    clone->SetLyingOn(ZYLSubdTrue);
  }
  return clone.release();
}

void ZYLSubdConfusedEdge::SetMultiConfused(ZYLSubdBoolean value) {
  // The face counts its flattened edges: it refuses first, nothing changed.
  if (ZYLSubdFace* face = ZYLSubdConfusedEdgeCuttingFace(_container)) face->SetFlattened(value);
  // An end without a limit vertex is skipped, so a partly linked edge can still be marked. The
  // edge's own flag is written last, after the face and the limits have taken the value.
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()})
    if (ZYLSubdIntersectionVertex* limit = LimitOf(end)) limit->SetMultiConfused(value);
  SetFlag(MultiConfusedShift, value);
}

// --- separation and positioning

ZYLSubdStatus ZYLSubdConfusedEdge::IsSeparatedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results,
                                                     ZYLSubdBoolean byGap) {
  // Both limits are located on the edge's relimited support before anything is linked. The start
  // must be at Start or Inside, and the end at End or Inside. With byGap the end may no longer be
  // Inside: a pair (Inside, End) passes, while (Start, Inside) raises.
  if (!edge || !results) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 83);
  ZYLSubdIntersectionVertex* start = LimitOf(GetStartVertex());
  ZYLSubdIntersectionVertex* end = LimitOf(GetEndVertex());
  if (!start || !end) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 86);
  const ZYLSubdLocationOnSupport first = start->GetLocationVsEdgeRelimitedSupport();
  const ZYLSubdLocationOnSupport last = end->GetLocationVsEdgeRelimitedSupport();
  if (first != ZYLSubdLocationStart && first != ZYLSubdLocationInside)
    ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrInvalidLocationOnSupport, 90);
  if (last != ZYLSubdLocationEnd && (last != ZYLSubdLocationInside || byGap == ZYLSubdTrue))
    ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrInvalidLocationOnSupport, 92);
  ZYLSubdBoundingVertex* edgeStart = edge->GetStartVertex();
  ZYLSubdBoundingVertex* edgeEnd = edge->GetEndVertex();
  // The end vertices are needed only for a limit that sits on them. Testing both before the first
  // link keeps a refusal from leaving the start linked and the end not.
  if ((first == ZYLSubdLocationStart && !edgeStart) || (last == ZYLSubdLocationEnd && !edgeEnd))
    ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 96);
  // A limit at an end of the edge becomes iso-dimensional content of that end's vertex. A limit
  // Inside gets no link here.
  if (first == ZYLSubdLocationStart) edgeStart->LinkIsoDimContent(start);
  if (last == ZYLSubdLocationEnd) edgeEnd->LinkIsoDimContent(end);
  // The edge is not split: it is itself the single result, which is what the Kept status tells the
  // caller.
  results->Add(this);
  return ZYLSubdStatusKept;
}

// An occurrence that is not an edge becomes null in the cast, and IsSeparatedByEdge raises on
// null, so the type check happens there. The intersection and confusion-limit variants below work
// the same way.
ZYLSubdStatus ZYLSubdConfusedEdge::IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  return IsSeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

ZYLSubdStatus ZYLSubdConfusedEdge::IsSeparatedByIntersectionEdge(ZYLSubdOccurence* by,
                                                                 ZYLSubdArrayOccurenceP* pieces) {
  return IsSeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

ZYLSubdStatus ZYLSubdConfusedEdge::IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence* by,
                                                                   ZYLSubdArrayOccurenceP* pieces) {
  return IsSeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

// A virtual edge is the one case that passes byGap as True, so the end limit must lie exactly at
// End.
ZYLSubdStatus ZYLSubdConfusedEdge::IsSeparatedByVirtualEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  return IsSeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdTrue);
}

// Both limits must exist before either is linked. A limit that already has a container keeps it; a
// free one becomes lower-dimensional content of the edge, that is, one of its cutting vertices.
// The answer is PosIn whenever nothing raises.
ZYLSubdPosition ZYLSubdConfusedEdge::IsPositionnedByEdge(ZYLSubdEdge* edge, ZYLSubdBoolean byGap) {
  if (!edge) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 128);
  ZYLSubdIntersectionVertex* start = LimitOf(GetStartVertex());
  ZYLSubdIntersectionVertex* end = LimitOf(GetEndVertex());
  if (!start || !end) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 131);
  for (ZYLSubdIntersectionVertex* limit : {start, end})
    if (!limit->GetContainer()) edge->LinkLowerDimContent(limit);
  // Under a gap the limits are still placed on the edge, but this confused edge does not become
  // its content.
  if (byGap != ZYLSubdTrue) edge->LinkIsoDimContent(this);
  return ZYLSubdPosIn;
}

ZYLSubdPosition ZYLSubdConfusedEdge::IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by), ZYLSubdFalse);
}

ZYLSubdPosition ZYLSubdConfusedEdge::IsPositionnedByIntersectionEdge(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by), ZYLSubdFalse);
}

ZYLSubdPosition ZYLSubdConfusedEdge::IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by), ZYLSubdFalse);
}

ZYLSubdPosition ZYLSubdConfusedEdge::IsPositionnedByVirtualEdge(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by), ZYLSubdTrue);
}

// --- cutting and disconnection

void ZYLSubdConfusedEdge::BuildCutVertices(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex** nextStart,
                                           ZYLSubdBoundingVertex** pieceEnd) {
  // Cuts the edge at one intersection vertex by making two confusion limits: the left one is
  // returned as the start of the next piece, the right one as the end of the current piece. The
  // checks and the parameter conversion come before the first link.
  if (!vertex || !nextStart || !pieceEnd) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 160);
  auto* container = dynamic_cast<ZYLSubdEdge*>(_container);
  if (!container) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrLinkBroken, 162);
  ZYLSubdEdge* partner = GetConfusedEdge();
  // Without a partner the orientation defaults to True. True gives the types PlusPlus on the left
  // and, through its opposite False, MinusMinus on the right; False gives PlusMinus and MinusPlus.
  const ZYLSubdBoolean relative = partner ? RetrieveConfusionRelativeOri() : ZYLSubdTrue;
  if (!ZYLSubdConfusedEdgeCuttingUnit(relative)) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 165);
  const ZYLSubdBoolean opposite = ZYLSubdConfusedEdgeCuttingOpposite(relative);
  const ZYLSubdConfusionLimitType leftType =
      relative == ZYLSubdTrue ? ZYLSubdConfusionLimitPlusPlus : ZYLSubdConfusionLimitPlusMinus;
  const ZYLSubdConfusionLimitType rightType =
      opposite == ZYLSubdTrue ? ZYLSubdConfusionLimitMinusPlus : ZYLSubdConfusionLimitMinusMinus;
  // Both typed slots of the vertex must be free, since a limit already there would mean that the
  // vertex cuts this pair already.
  if (vertex->RetrieveConfusionLimitVertexFromType(leftType) || vertex->RetrieveConfusionLimitVertexFromType(rightType))
    ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 172);
  ZYLPointOnEdgeCurve* point = vertex->RetrievePOEC();
  // A point on another edge curve than the container's is replaced by one
  // on the container's edge curve, added to the macro point of the vertex.
  ZYLEdgeCurve* edgeCurve = container->RetrieveEdgeCurve(nullptr);
  ZYLCrvParam onEdgeCurve;
  ZYLMacroPoint* macro = nullptr;
  const bool moved = edgeCurve && point->GetEdgeCurve() != edgeCurve;
  if (moved) {
    ZYLCrvParam param;
    vertex->RetrieveParam(param);
    auto* cell = dynamic_cast<ZYLCXVertex*>(vertex->GetClass());
    macro = cell ? dynamic_cast<ZYLMacroPoint*>(cell->GetPoint()) : nullptr;
    // The parameter is converted now, while a failure can still raise with nothing linked; the new
    // point itself is created only after the limits are in place.
    if (!macro || !edgeCurve->GetParamFromCurve(vertex->RetrieveCurve(), param, onEdgeCurve))
      ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 186);
  }
  const ZYLSubdBoolean mine = RetrieveOriVsMaterial();
  const ZYLSubdBoolean its = partner ? partner->RetrieveOriVsMaterial() : ZYLSubdTrue;

  auto left = std::make_unique<ZYLSubdConfusionLimitVertex>();
  auto right = std::make_unique<ZYLSubdConfusionLimitVertex>();
  vertex->LinkLeftConfusionLimit(left.get(), relative);
  vertex->LinkRightConfusionLimit(right.get(), opposite);
  // If the redress throws, the unique_ptrs free both limits during unwinding. They are unlinked
  // first, or the vertex would keep pointers to deleted objects.
  try {
    vertex->RedressConfusionLimitsVsTopo(mine, its);
  } catch (...) {
    vertex->UnlinkFrom(left.get(), nullptr);
    vertex->UnlinkFrom(right.get(), nullptr);
    throw;
  }
  // Both limits take the point the vertex had on entry. When the point is moved, only the vertex
  // switches to the new one, which also joins its macro point.
  left->SetSupportPoint(point);
  right->SetSupportPoint(point);
  if (moved) {
    ZYLPointOnEdgeCurve* replaced = GetFactory()->CreatePointOnEdgeCurve(edgeCurve, onEdgeCurve);
    if (GetSubdDebug()->GetDumpMacroPoint())
      ZYLKRNOutput::GetDebugOutput() << "ZYLSubdConfusedEdge::BuildCutVertices : Creation POEC : "
                                     << replaced->GetPersistentTag() << "\n";
    vertex->SetSupportPoint(replaced);
    macro->Append(replaced);
  }
  container->LinkLowerDimContent(vertex);
  *nextStart = left.release();
  *pieceEnd = right.release();
}

// No arrays are passed for ring pieces, so EdgeDisconnectInterior raises for an edge that has
// cutting vertices and a report ring but no partner.
ZYLSubdStatus ZYLSubdConfusedEdge::DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) {
  return EdgeDisconnectInterior(pieces, nullptr, nullptr);
}

void ZYLSubdConfusedEdge::ComputeIntersectionBody(ZYLCXBody* body) {
  auto* cls = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!cls || !body) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 234);
  // If one use of the class is already in a wire, the class has been placed and nothing is built.
  // This lets the method be called on several edges of one chain without making a second wire.
  if (const ZYLSubdArrayMemOccurenceP* uses = cls->GetSubdEdges()) {
    for (int32_t i = 0; i < uses->GetCount(); ++i) {
      auto* use = dynamic_cast<ZYLSubdEdge*>((*uses)[i]);
      if (use && use->ReturnWire()) return;
    }
  }
  if (!ZYLSubdConfusedEdgeCuttingUnit(GetOriVsClass())) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 241);
  // The ends are swapped when the edge runs against its class, so first is at the start of the
  // class and second at its end.
  const bool along = GetOriVsClass() == ZYLSubdTrue;
  auto* first = dynamic_cast<ZYLSubdConfusionLimitVertex*>(along ? GetStartVertex() : GetEndVertex());
  auto* second = dynamic_cast<ZYLSubdConfusionLimitVertex*>(along ? GetEndVertex() : GetStartVertex());
  if (!first || !second) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 246);
  // The chains of concrete edges that continue the class from each end;
  // the second only when the first did not close on this edge.
  constexpr int32_t chainGrowth = 10;
  ZYLSubdArrayCXEdgeP before(chainGrowth), after(chainGrowth);
  ZYLSubdArrayBoolean beforeOris(chainGrowth), afterOris(chainGrowth);
  if (first->FindNextEdgeWire(this, &before, &beforeOris) == ZYLSubdFalse)
    second->FindNextEdgeWire(this, &after, &afterOris);
  // Edges and orientations are read in parallel by index below, so their counts must agree before
  // the wire is created.
  if (before.GetCount() != beforeOris.GetCount() || after.GetCount() != afterOris.GetCount())
    ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 255);

  // An edge's use in the wire runs along its geometry.
  auto alongGeometry = [](ZYLCXEdge* edge, ZYLSubdBoolean o) {
    return edge->GetGeometryOrientation() == -1 ? ZYLSubdConfusedEdgeCuttingOpposite(o) : o;
  };
  ZYLCXWire* wire = body->CreateWireInContainer();
  body->AddDomainImpl(wire);
  // The chain before the class was collected outwards from it, so it is added backwards with each
  // orientation reversed. With before = [a, b] and after = [c], the wire receives b, a, the class,
  // c.
  for (int32_t i = before.GetCount() - 1; i >= 0; --i)
    wire->AddCellImpl(before[i], ZYLSubdBooleanToZYLOrientation(
                                     alongGeometry(before[i], ZYLSubdConfusedEdgeCuttingOpposite(beforeOris[i]))));
  wire->AddCellImpl(cls, ZYLSubdBooleanToZYLOrientation(alongGeometry(cls, ZYLSubdTrue)));
  UpdateMacroPoints();
  JournalReport(cls);
  for (int32_t i = 0; i < after.GetCount(); ++i)
    wire->AddCellImpl(after[i], ZYLSubdBooleanToZYLOrientation(alongGeometry(after[i], afterOris[i])));
  // Done comes after the last cell, and the optional check runs on the finished wire.
  wire->Done();
  if (GetSubdDebug()->GetCheck()) wire->SubdCheck();
}

// --- geometric types of the limits

void ZYLSubdConfusionLimitVertex::SetLeftGeometricType(ZYLSubdBoolean orientation) {
  // For one orientation this setter and the right one give PlusPlus with MinusMinus, or PlusMinus
  // with MinusPlus: the same pairs that BuildCutVertices looks for. An unset orientation raises.
  if (!ZYLSubdConfusedEdgeCuttingUnit(orientation)) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 250);
  SetGeometricType(orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitPlusPlus : ZYLSubdConfusionLimitPlusMinus);
}

void ZYLSubdConfusionLimitVertex::SetRightGeometricType(ZYLSubdBoolean orientation) {
  if (!ZYLSubdConfusedEdgeCuttingUnit(orientation)) ZYLSubdConfusedEdgeCuttingRaise(ZYLSubdErrAbort, 255);
  SetGeometricType(orientation == ZYLSubdTrue ? ZYLSubdConfusionLimitMinusMinus : ZYLSubdConfusionLimitMinusPlus);
}

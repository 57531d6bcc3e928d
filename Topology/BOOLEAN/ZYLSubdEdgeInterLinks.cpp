// Links between an edge and the intersection edge that runs along it
// (LinkInter): the two become occurrences of one concrete edge, with
// orientations against that class made to agree, the same end points in
// the class's direction, and a mutual intersection link.
//
// Every refusal comes before the first change, so a refused link leaves
// both edges, their classes and their points as they were.
#include <memory>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeInterLinksSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeInterLinksRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeInterLinksSource, line);
}

bool ZYLSubdEdgeInterLinksIsDirection(int orientation) {
  return orientation == ZYLSubdTrue || orientation == ZYLSubdFalse;
}

// The edge's end points in the direction of its class (orientation: the
// edge's against the class, 1 or -1).
void ZYLSubdEdgeInterLinksPoints(ZYLSubdEdge* edge, int orientation, ZYLPointOnEdgeCurve*& start,
                                 ZYLPointOnEdgeCurve*& end) {
  auto point = [](ZYLSubdBoundingVertex* vertex) {
    return vertex ? dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint()) : nullptr;
  };
  start = point(edge->GetStart());
  end = point(edge->GetEnd());
  if (orientation == ZYLSubdFalse) std::swap(start, end);
}

}  // namespace

void ZYLSubdEdge::LinkInter(ZYLSubdIntersectionEdge* inter, ZYLSubdBoolean orientation) {
  if (!inter || inter == this) ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 44);
  // Only an intersection edge holds an intersection edge as its partner.
  if (IsIE() != ZYLSubdTrue) ZYLSubdEdgeInterLinksRaise(ZYLSubdErrVirtualMethodCallIllegal, 46);
  auto* self = static_cast<ZYLSubdIntersectionEdge*>(this);
  if (!ZYLSubdEdgeInterLinksIsDirection(orientation)) ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 48);
  const short mine = GetOriVsClass();
  const short its = inter->GetOriVsClass();
  if (mine == ZYLSubdUnset ? its != ZYLSubdUnset : !ZYLSubdEdgeInterLinksIsDirection(mine))
    ZYLSubdEdgeInterLinksRaise(ZYLSubdErrInvalidBoolean, 52);
  const int settled = mine == ZYLSubdUnset ? static_cast<int>(ZYLSubdTrue) : mine;
  const ZYLSubdBoolean wanted = ZYLSubdOrientationProduct(settled, orientation);
  ZYLCXCell* const first = GetClass();
  ZYLCXCell* const second = inter->GetClass();
  if (first && second && first != second && (!dynamic_cast<ZYLCXEdge*>(first) || !dynamic_cast<ZYLCXEdge*>(second)))
    ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 58);
  // Two edges of one class run as their orientations against it say:
  // another relation cannot be asked between them (turning the class
  // turns both).
  if (first && first == second && its != ZYLSubdUnset && its != wanted) ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 59);
  const bool spreads = GetMultiConfused() == ZYLSubdTrue && inter->GetMultiConfused() != ZYLSubdTrue;
  // An intersection edge with edge curves on its sides (or whose twin has
  // them) refuses multi-confusion: ask before anything changes.
  if (spreads) {
    ZYLSubdIntersectionEdge* twin = inter->GetInter();
    if (inter->GetLeft() || inter->GetRight() || (twin && (twin->GetLeft() || twin->GetRight())))
      ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 65);
  }

  if (mine == ZYLSubdUnset) SetOriVsClass(ZYLSubdTrue);
  if (its == ZYLSubdUnset)
    inter->SetOriVsClass(static_cast<short>(wanted));
  else if (its != wanted)
    inter->ChangeOriVsClass(wanted);
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  if (first && first != second) {
    // inter takes this edge's points (then, with a class of its own, that
    // class is absorbed).
    ZYLSubdEdgeInterLinksPoints(this, settled, start, end);
    if (!second) first->LinkOccurence(inter);
    inter->NewChangePOECS(start, end);
    if (second) static_cast<ZYLCXEdge*>(first)->Merge(second);
  } else if (!first && second) {
    second->LinkOccurence(this);
    ZYLSubdEdgeInterLinksPoints(inter, wanted, start, end);
    NewChangePOECS(start, end);
  }
  if (spreads) inter->PropagateMultiConfused(ZYLSubdTrue);
  self->SetInter(inter);
  inter->SetInter(self);
}

ZYLSubdIntersectionEdge* ZYLSubdEdge::CreateLinkedIntersectionEdges(
    ZYLPCurve* first, ZYLPCurve* second, ZYLEdgeCurve* edge, ZYLIntersectionSign firstSign,
    ZYLIntersectionSign secondSign, ZYLIntersectionCrossing firstCrossing, ZYLIntersectionCrossing secondCrossing,
    ZYLSubdFace* firstFace, ZYLSubdFace* secondFace) {
  if (!first || !second || !edge) ZYLSubdEdgeInterLinksRaise(ZYLSubdErrAbort, 93);
  ZYLCrvParam firstStart, firstEnd, secondStart, secondEnd;
  first->GetLimits().GetLow(firstStart);
  first->GetLimits().GetHigh(firstEnd);
  second->GetLimits().GetLow(secondStart);
  second->GetLimits().GetHigh(secondEnd);
  ZYLPointOnEdgeCurve* start = BuildPOEC(edge, first, firstStart, second, secondStart);
  ZYLPointOnEdgeCurve* end = BuildPOEC(edge, first, firstEnd, second, secondEnd);
  auto mine = std::make_unique<ZYLSubdIntersectionEdge>(first, start, end);
  auto its = std::make_unique<ZYLSubdIntersectionEdge>(second, start, end);
  mine->LinkInter(its.get(), ZYLSubdTrue);
  try {
    mine->BuildClass(edge, ZYLSubdTrue, firstFace, secondFace);
  } catch (...) {
    its->SetInter(nullptr);
    mine->SetInter(nullptr);
    throw;
  }
  mine->SetGeometricFeatures(firstSign, ZYLSubdTopoNotRedressed, firstCrossing);
  its->SetGeometricFeatures(secondSign, ZYLSubdTopoNotRedressed, secondCrossing);
  if (GetSubdDebug()->GetCheck()) ZYLSubdCheckOccurenceEdge("Check IE", mine.get(), 1);
  its.release();
  return mine.release();
}

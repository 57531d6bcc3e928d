// The edge's lying-on records: the intersection edges by which the edge
// lies on, or cuts, a face of another body (and, with the confused edges
// still to come, an edge), the operations that switch them between lying
// and cutting or remove them, and the list of edge curves gathered for a
// simplification of the edge's curve.
#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCutting.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEdgeCurveSimplification.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Builds the records from a curve and its orientation, then keeps two facts about each in step:
// whether it is among its container's contents, and whether it is marked as lying. ActivateCutting
// links a record in and clears the mark, DesactivateCutting does the reverse, and both go on to
// the end vertices. Records to be discarded are gathered during a walk and disposed of after it.
// For simplification, AddInEcList gathers curves, CalculateSimplifiedCurve consumes the list and
// proposes a replacement, and UpdateSimplifiedCurve installs one, refusing while a list is still
// held.
const char* const ZYLCXEdgeLyingOnSource = ZYLCX_SOURCE("EdgeLyingOn");
const char* const ZYLCXEdgeLyingOnEdgeSource = ZYLCX_SOURCE("Edge");
constexpr int32_t ZYLCXEdgeLyingOnListRoom = 4;

// The subdivision edges of edge, in order (the count read once).
std::vector<ZYLSubdEdge*> ZYLCXEdgeLyingOnSubdEdges(const ZYLCXEdge* edge) {
  std::vector<ZYLSubdEdge*> subds;
  const int32_t count = edge->GetNbOccurences();
  for (int32_t i = 0; i < count; ++i)
    if (ZYLSubdOccurence* occurrence = edge->GetOccurence(i); occurrence && occurrence->GetDimension() == 1)
      subds.push_back(static_cast<ZYLSubdEdge*>(occurrence));
  return subds;
}

// Gives null both for a null edge and for one that is not an intersection edge, so callers need a
// single test before using the result.
ZYLSubdIntersectionEdge* ZYLCXEdgeLyingOnIE(ZYLSubdEdge* edge) {
  return edge && edge->IsIE() == ZYLSubdTrue ? static_cast<ZYLSubdIntersectionEdge*>(edge) : nullptr;
}

// The container dimension of a lying subdivision edge: 0 in an edge
// (same dimension), 1 in a face; -1 for anything else.
int32_t ZYLCXEdgeLyingOnDimension(ZYLSubdEdge* edge) {
  const ZYLSubdBoolean iso = edge->GetIsoDimContainer();
  return iso == ZYLSubdTrue ? 0 : iso == ZYLSubdFalse ? 1 : -1;
}

ZYLBody* ZYLCXEdgeLyingOnInterface(ZYLCXBody* body) { return body ? body->GetBodyInterface() : nullptr; }

// The points on curves that leave the factory, taken out of the macro
// points of the edge's vertices: a vertex never names a point on a
// removed curve (a point that a vertex or an edge still uses stays).
void ZYLCXEdgeLyingOnDropPointsOn(const ZYLCXEdge* edge, const std::vector<ZYLEdgeCurve*>& curves) {
  if (curves.empty()) return;
  for (ZYLCXVertex* vertex : {edge->GetStartVertex(), edge->GetEndVertex()}) {
    // A vertex whose point is not a macro point has no list to clean and is skipped, as is a
    // missing vertex.
    auto* macro = vertex ? dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint()) : nullptr;
    if (!macro) continue;
    // Gathered first and removed afterwards: taking a point out during the loop could shift the
    // indices, which run from 1 to the number of points.
    std::vector<ZYLPoint*> onLeaving;
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
      auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(macro->GetPoint(i));
      if (point && std::find(curves.begin(), curves.end(), point->GetEdgeCurve()) != curves.end())
        onLeaving.push_back(point);
    }
    for (ZYLPoint* point : onLeaving) vertex->RemovePointIfUnused(point);
  }
}

// A merged curve the edge gave up leaves its factory, unless a live object
// still refers to it: a point on it that a macro point still holds (of a
// vertex beside this edge's, or one a vertex still uses). Removed, it would
// leave that point naming a removed object, and the container's stream
// could not be read back.
void ZYLCXEdgeLyingOnRemoveUnlessUsed(ZYLEdgeCurve* curve) {
  auto* object = static_cast<ZYLKRNObject*>(curve);
  ZYLKRNContainer* container = object->GetContainer();
  // A curve outside any container, or already deleted, has nothing left to be removed from.
  if (!container || object->IsDeleted()) return;
  const std::vector<ZYLKRNObject*>& referrers = object->GetReferrers();
  if (std::any_of(referrers.begin(), referrers.end(),
                  [](const ZYLKRNObject* iReferrer) { return iReferrer && !iReferrer->IsDeleted(); }))
    return;
  container->Remove(object, ZYLKRNContainer::ZYLRemoveDependancies);
}

}  // namespace

// Finds how curve runs relative to the edge's own edge curve, of which it must be a component. Any
// answer other than 1 or -1 raises, so the caller gets a usable orientation or none at all.
void ZYLCXEdge::CalculateOriVsClass(ZYLCurve* curve, ZYLSubdBoolean& orientation) {
  ZYLEdgeCurve* own = GetCurve(nullptr);
  // The walk over the components runs only in check mode; otherwise a foreign curve is caught only
  // if GetOrientation gives neither 1 nor -1 for it.
  if (GetSubdDebug()->GetCheck()) {
    ZYLEdgeCurveIterator components(own);
    bool found = false;
    while (ZYLCurve* component = components.Next())
      if (component == curve) found = true;
    if (!found) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 61);
  }
  // An edge without a curve gets 0 here, which the next test refuses.
  const short sense = own ? own->GetOrientation(curve) : 0;
  if (sense != 1 && sense != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXEdgeLyingOnSource, 66);
  // The sense is stored directly as a ZYLSubdBoolean. GetOrientedPoecsAndVertices accepts only
  // ZYLSubdTrue and ZYLSubdFalse, so 1 and -1 have to remain the values of those two.
  orientation = static_cast<ZYLSubdBoolean>(sense);
}

void ZYLCXEdge::GetOrientedPoecsAndVertices(ZYLCurve*, ZYLSubdBoolean orientation, ZYLPointOnEdgeCurve*& first,
                                            ZYLPointOnEdgeCurve*& last, ZYLCXCell*& firstVertex,
                                            ZYLCXCell*& lastVertex) {
  const short own = GetGeometryOrientation();
  if ((orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) || (own != 1 && own != -1))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 80);
  // Two reversals cancel out: ZYLSubdFalse with an own orientation of -1 gives 1, so first is
  // _startPoint. ZYLSubdTrue with -1 gives -1, so first is _endPoint and the vertices swap with
  // the points.
  const bool along = (orientation == ZYLSubdTrue ? own : -own) == 1;
  first = along ? _startPoint : _endPoint;
  last = along ? _endPoint : _startPoint;
  firstVertex = along ? _start : _end;
  lastVertex = along ? _end : _start;
}

ZYLSubdIntersectionEdge* ZYLCXEdge::CreateIntersectionEdge(ZYLSubdFace* container, ZYLCurve* curve,
                                                           ZYLSubdBoolean orientation, ZYLSubdOrder order,
                                                           ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter,
                                                           ZYLSubdSign afterBefore, ZYLSubdSign afterAfter) {
  // An undetermined orientation is worked out here, before the ends are chosen, because
  // GetOrientedPoecsAndVertices raises on it.
  if (orientation == ZYLSubdUndetermined) CalculateOriVsClass(curve, orientation);
  ZYLPointOnEdgeCurve* first = nullptr;
  ZYLPointOnEdgeCurve* last = nullptr;
  ZYLCXCell* firstVertex = nullptr;
  ZYLCXCell* lastVertex = nullptr;
  GetOrientedPoecsAndVertices(curve, orientation, first, last, firstVertex, lastVertex);
  // Owned here until the edge holds it: a refusal on the way frees it.
  std::unique_ptr<ZYLSubdIntersectionEdge> made(new ZYLSubdIntersectionEdge(curve, first, last));
  made->SetOriVsClass(static_cast<short>(orientation));
  made->SetSigns(beforeBefore, beforeAfter, afterBefore, afterAfter);
  LinkOccurence(made.get());
  ZYLSubdIntersectionEdge* edge = made.release();
  // The ends are linked only after the edge holds the record. A missing end on either side leaves
  // that vertex unlinked.
  if (firstVertex && edge->GetStartVertex()) firstVertex->LinkOccurence(edge->GetStartVertex());
  if (lastVertex && edge->GetEndVertex()) lastVertex->LinkOccurence(edge->GetEndVertex());
  if (container) {
    edge->SetContainer(container);
    // A face of dimension 2 gives 1, the value ZYLCXEdgeLyingOnDimension uses for a record in a
    // face. The record starts as lying and is not put among the face's contents here;
    // ActivateCutting does that.
    edge->SetContainerDimension(container->GetDimension() - 1);
    edge->SetLyingOn(ZYLSubdTrue);
  }
  if (order != ZYLSubdOrderUnset) edge->SetInitialOrder(order);
  return edge;
}

ZYLSubdEdge* ZYLCXEdge::CreateConfusedEdge(ZYLSubdEdge* container, ZYLCurve* curve, ZYLSubdBoolean orientation) {
  // Tested before the orientation is worked out, since the curve also becomes the support of the
  // confused edge.
  if (!curve) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 149);
  if (orientation == ZYLSubdUndetermined) CalculateOriVsClass(curve, orientation);
  ZYLPointOnEdgeCurve* first = nullptr;
  ZYLPointOnEdgeCurve* last = nullptr;
  ZYLCXCell* firstVertex = nullptr;
  ZYLCXCell* lastVertex = nullptr;
  GetOrientedPoecsAndVertices(curve, orientation, first, last, firstVertex, lastVertex);
  // Owned here until the edge holds it: a refusal on the way frees it.
  auto made = std::make_unique<ZYLSubdConfusedEdge>();
  made->SetSupportCurve(curve);
  // The two limit vertices wrap the oriented end points, so they follow the direction of curve,
  // which can be opposite to that of the edge.
  made->LinkStart(new ZYLSubdConfusionLimitVertex(first));
  made->LinkEnd(new ZYLSubdConfusionLimitVertex(last));
  made->SetOriVsClass(static_cast<short>(orientation));
  if (container) {
    made->SetContainer(container);
    made->SetLyingOn(ZYLSubdTrue);
  }
  LinkOccurence(made.get());
  ZYLSubdConfusedEdge* edge = made.release();
  // Start and end vertices were linked above, so only the edge's own vertices are tested for being
  // absent.
  if (firstVertex) firstVertex->LinkOccurence(edge->GetStartVertex());
  if (lastVertex) lastVertex->LinkOccurence(edge->GetEndVertex());
  return edge;
}

// Keeps the pairing mutual. With one side null the other loses its partner, but a former partner
// outside the call is not told.
void ZYLCXEdge::LinkConfusedEdge(ZYLSubdEdge* first, ZYLSubdEdge* second) {
  if (first) first->SetConfusedEdge(second);
  if (second) second->SetConfusedEdge(first);
}

// Works like LinkConfusedEdge: both directions are set together, and a null argument clears the
// other side.
void ZYLCXEdge::LinkInterEdge(ZYLSubdIntersectionEdge* first, ZYLSubdIntersectionEdge* second) {
  if (first) first->SetInter(second);
  if (second) second->SetInter(first);
}

// Accepts only a face, with a curve of type ZYLPCurve, and raises for an edge or any other cell.
// All the tests come before CreateIntersectionEdge, so a refused argument creates no record.
void ZYLCXEdge::SetLyingOn(ZYLCell* cell, ZYLGeometry* geometry) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 210);
  if (!_curve) ZYLTopObjInternalRaise(ZYLTopErrNoEdgeCurveYet, ZYLCXEdgeLyingOnSource, 212);
  const short dimension = cell->GetDimension();
  if (dimension == 1) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCXEdgeLyingOnSource, 230);
  if (dimension != 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 232);
  auto* pcurve = dynamic_cast<ZYLPCurve*>(geometry);
  if (!pcurve) ZYLTopObjInternalRaise(ZYLTopErrNoEdgeCurveYet, ZYLCXEdgeLyingOnSource, 216);
  auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
  ZYLSubdFace* subdFace = face ? face->GetSubdFace() : nullptr;
  if (!subdFace) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 220);
  // The undetermined orientation makes CreateIntersectionEdge derive it from the edge's curve, so
  // the pcurve must already be one of that curve's components.
  CreateIntersectionEdge(subdFace, pcurve, ZYLSubdUndetermined, ZYLSubdOrderUnset, ZYLSubdSignUnknown,
                         ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
}

void ZYLCXEdge::UnsetLyingOn(ZYLCell*) { ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCXEdgeLyingOnSource, 240); }

void ZYLCXEdge::GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) {
  auto* cxBody = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  if (cxBody) cxBody->Activate();
  ZYLSubdArrayOccurenceP containers(ZYLCXEdgeLyingOnListRoom);
  // The argument 1 asks for direct containers only, so the face around a containing edge is not
  // listed.
  RetrieveContainers(containers, 1);
  const ZYLSubdArrayOccurenceP& read = containers;
  for (int32_t i = 0; i < read.GetCount(); ++i) {
    ZYLCXCell* kind = read[i]->GetClass();
    // Without a body, the cells of all containers are accepted; with one, only those whose active
    // body matches.
    if (!kind || (body && kind->GetActiveBody() != cxBody)) continue;
    cells.Append(kind->GetCellInterface());
  }
  // Two different containers can belong to the same cell, which would then appear twice.
  cells.RemoveDuplicates();
}

ZYLGeometry* ZYLCXEdge::GetLyingGeometryOn(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeLyingOnSource, 260);
  if (cell->GetDimension() != 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 262);
  ZYLSubdIntersectionEdge* ie =
      RetrieveCuttingIEInFaceOrBoundary(static_cast<ZYLFace*>(cell), static_cast<ZYLEdge*>(GetCellInterface()));
  // No record on the face gives null, whereas a null cell or one that is not of dimension 2
  // raises.
  return ie ? ie->RetrievePCurve() : nullptr;
}

unsigned char ZYLCXEdge::IsLyingOn(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeLyingOnSource, 270);
  auto* self = static_cast<ZYLEdge*>(GetCellInterface());
  // Faces and edges are searched by different functions, and a cell of any other dimension is an
  // error rather than a plain no.
  switch (cell->GetDimension()) {
    case 2: return RetrieveCuttingIEInFaceOrBoundary(static_cast<ZYLFace*>(cell), self) ? 1 : 0;
    case 1: return RetrieveCuttingIEInEdge(static_cast<ZYLEdge*>(cell), self, nullptr) ? 1 : 0;
    default: ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 276);
  }
}

unsigned char ZYLCXEdge::IsLayingOn(ZYLCXBody* body) {
  if (body) body->Activate();
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    ZYLSubdOccurence* container = subd->GetContainer();
    if (!container || ZYLCXSupportRemoved(subd)) continue;
    ZYLCXCell* kind = container->GetClass();
    if (!kind || kind->GetActiveBody() != body) continue;
    // Where the cell keeps a list of occurrences, the container must still be in it to count. Only
    // a cell without such a list goes on to the face test, and there anything but a face raises.
    if (const ZYLSubdArrayMemOccurenceP* occurrences = kind->GetOccurences()) {
      if (occurrences->Find(container) >= 0) return 1;
      continue;
    }
    if (kind->CastToFace()) return 1;
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeLyingOnSource, 300);
  }
  return 0;
}

// Stops at the first intersection edge whose containing face has shell on one of its two sides. A
// null shell matches nothing, and ie is written only on success.
ZYLSubdBoolean ZYLCXEdge::IsLyingOn(ZYLCXShell* shell, ZYLSubdIntersectionEdge** ie) {
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    ZYLSubdIntersectionEdge* found = ZYLCXEdgeLyingOnIE(subd);
    if (!found || !found->HasContainer()) continue;
    ZYLSubdFace* face = found->RetrieveContainerFace(nullptr);
    if (!face) continue;
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    face->RetrieveShells(first, second);
    if (!shell || (first != shell && second != shell)) continue;
    // A matching record that is cutting instead of lying is an error here, so cutting must have
    // been switched off before the call.
    if (found->IsLyingOn() != ZYLSubdTrue) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 320);
    if (ie) *ie = found;
    return ZYLSubdTrue;
  }
  return ZYLSubdFalse;
}

void ZYLCXEdge::GetLyingIEandCE(ZYLSubdArrayMemEdgeP& out) {
  ZYLCXPutAside aside;
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    if (ZYLSubdOccurence* container = subd->GetContainer()) {
      // A record on a live support is returned only if it is lying; a cutting one is neither
      // returned nor discarded. A container without a class is treated like a removed support.
      if (container->GetClass() && !ZYLCXSupportRemoved(subd)) {
        if (subd->IsLyingOn() == ZYLSubdTrue) out.Add(subd);
      } else {
        aside.Add(subd);
      }
      continue;
    }
    // With no container of its own, a lying intersection edge counts through its confused partner,
    // and it is the partner's support that decides between returning and discarding it.
    ZYLSubdEdge* confused = subd->GetConfusedEdge();
    if (!confused || !ZYLCXEdgeLyingOnIE(subd) || subd->IsLyingOn() != ZYLSubdTrue) continue;
    if (!ZYLCXSupportRemoved(confused))
      out.Add(subd);
    else
      aside.Add(subd);
  }
  aside.Dispose();
}

void ZYLCXEdge::ActivateCutting(ZYLCXBody* body, int flag) {
  // Linking a record touches its container's cell for the body: without
  // one there is nothing to touch, so the call is refused before any
  // change.
  if (!body && flag == 0) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeLyingOnSource, 3544);
  const std::vector<ZYLSubdEdge*> subds = ZYLCXEdgeLyingOnSubdEdges(this);
  // With a null body, a record whose cell has no active body either would take the linking branch
  // below. Such a record is looked for beforehand, so the refusal comes while nothing has changed;
  // one already among the contents needs no linking and passes.
  if (!body)
    for (ZYLSubdEdge* subd : subds) {
      // A removed support's container is not read: its uses went with it.
      if (ZYLCXSupportRemoved(subd)) continue;
      ZYLSubdOccurence* container = subd->GetContainer();
      ZYLCXCell* kind = container ? container->GetClass() : nullptr;
      if (kind && !kind->GetActiveBody() &&
          !ZYLCXIsAmongContents(container, ZYLCXEdgeLyingOnDimension(subd), subd))
        ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeLyingOnSource, 3545);
    }
  if (body) body->Activate();
  ZYLCXPutAside aside;
  for (ZYLSubdEdge* subd : subds) {
    ZYLSubdOccurence* container = subd->GetContainer();
    if (!container) continue;
    // Tested before the container's class is read, so a removed support is never followed.
    if (ZYLCXSupportRemoved(subd)) {
      aside.Add(subd);
      continue;
    }
    ZYLCXCell* kind = container->GetClass();
    if (!kind) continue;
    const int32_t dimension = ZYLCXEdgeLyingOnDimension(subd);
    if (dimension < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 3560);
    // Sorts each record by body. For body B and flag 1, a record on a face of B is linked and
    // marked as cutting, while one on a face of another body is set aside; with flag 0 the second
    // is left as it is.
    if (kind->GetActiveBody() == body) {
      // A record already among the contents is not linked twice, and its cell is not touched
      // again, so repeating the call adds nothing here.
      if (!ZYLCXIsAmongContents(container, dimension, subd)) {
        ZYLCXCell* cut = container->RetrieveClass();
        if (!cut) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 3570);
        ZYLCXLinkIntoContents(container, dimension, subd);
        subd->SetLyingOn(ZYLSubdFalse);
        cut->Touch(ZYLCXEdgeLyingOnInterface(body));
      }
      // A record in an edge passes the call to its confused partner, one in a face handles it
      // itself. This happens even when the record was already linked.
      if (dimension == 0) {
        if (ZYLSubdEdge* confused = subd->GetConfusedEdge()) confused->ActivateCutting(body, flag);
      } else {
        subd->ActivateCutting(body, flag);
      }
    } else if (flag) {
      if (dimension == 0) {
        // In an edge, the partner is discarded too, but only if it is an intersection edge, and it
        // is activated before being set aside.
        aside.Add(subd);
        ZYLSubdEdge* confused = subd->GetConfusedEdge();
        if (confused && ZYLCXEdgeLyingOnIE(confused)) {
          confused->ActivateCutting(body, flag);
          aside.Add(confused);
        }
      } else {
        subd->ActivateCutting(body, flag);
        aside.Add(subd);
      }
    }
  }
  aside.Dispose();
  // The vertices come last, after the edge's discarded records are gone, and get the same body and
  // flag.
  if (_start) _start->ActivateCutting(body, flag);
  if (_end) _end->ActivateCutting(body, flag);
}

void ZYLCXEdge::DesactivateCutting() {
  ZYLCXPutAside aside;
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    ZYLSubdOccurence* container = subd->GetContainer();
    if (!container) continue;
    if (ZYLCXSupportRemoved(subd)) {
      aside.Add(subd);
      continue;
    }
    const int32_t dimension = ZYLCXEdgeLyingOnDimension(subd);
    if (dimension < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 4010);
    // The lying mark is restored only if the record really was among the contents. A record
    // already lying keeps its state, but its partner or its own DesactivateCutting is still
    // called.
    if (ZYLCXTakeOutOfContents(container, dimension, subd)) subd->SetLyingOn(ZYLSubdTrue);
    if (dimension == 0) {
      if (ZYLSubdEdge* confused = subd->GetConfusedEdge()) confused->DesactivateCutting();
    } else {
      subd->DesactivateCutting();
    }
  }
  aside.Dispose();
  if (_start) _start->DesactivateCutting();
  if (_end) _end->DesactivateCutting();
}

void ZYLCXEdge::DestroyCutting(ZYLCXBody* body) {
  if (body) body->Activate();
  ZYLCXPutAside aside;
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    ZYLSubdOccurence* container = subd->GetContainer();
    if (!container) continue;
    if (ZYLCXSupportRemoved(subd)) {
      aside.Add(subd);
      continue;
    }
    ZYLCXCell* kind = container->GetClass();
    // A null body selects the records of all bodies. Records on a removed support were set aside
    // above, whichever body is asked for.
    if (!kind || (body && kind->GetActiveBody() != body)) continue;
    const int32_t dimension = ZYLCXEdgeLyingOnDimension(subd);
    if (dimension < 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 4030);
    aside.Add(subd);
    if (dimension == 0) {
      ZYLSubdEdge* confused = subd->GetConfusedEdge();
      if (confused && ZYLCXEdgeLyingOnIE(confused)) {
        // The partner is handled only if it is an intersection edge; any other kind is left alone
        // although this record goes.
        confused->ActivateCutting(nullptr, 1);
        aside.Add(confused);
      }
    } else {
      // Called while the record is still in place: being in the list has no effect until Dispose
      // after the loop.
      subd->ActivateCutting(nullptr, 1);
    }
  }
  aside.Dispose();
  if (_start) _start->DestroyCutting(body);
  if (_end) _end->DestroyCutting(body);
}

void ZYLCXEdge::AddInEcList(ZYLEdgeCurve* curve) {
  if (!curve) return;
  if (!_edgeCurves) _edgeCurves = std::make_unique<ZYLSubdArrayMemZYLEdgeCurveP>(ZYLCXEdgeLyingOnListRoom);
  // A negative result means the curve was not yet listed. Only then is a reference taken, so each
  // entry owns exactly one however often the curve is added.
  if (_edgeCurves->FindOrAdd(curve) < 0) curve->AddRef();
}

void ZYLCXEdge::ClearEcList() {
  // The list is moved out first, so the member is already null while the references are released,
  // and a second call finds nothing to do.
  std::unique_ptr<ZYLSubdArrayMemZYLEdgeCurveP> list = std::move(_edgeCurves);
  if (!list) return;
  const ZYLSubdArrayMemZYLEdgeCurveP& read = *list;
  for (int32_t i = 0; i < read.GetCount(); ++i)
    if (ZYLEdgeCurve* curve = read[i]) curve->Release();
}

void ZYLCXEdge::UpdateSimplifiedCurve(ZYLEdgeCurve* curve, short orientation, ZYLPointOnEdgeCurve* start,
                                      ZYLPointOnEdgeCurve* end) {
  // Every check before the first change: a refused call leaves the edge
  // as it was.
  ZYLEdgeCurve* old = GetCurve(nullptr);
  // The edge needs a curve to replace, the new one must differ from it, and a frozen edge may not
  // change.
  if (!old || curve == old || IsFrozen()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 4003);
  ZYLSubdEdge* const leader = RetrieveLeaderEdge();
  if (!leader) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 4010);
  // A list still held means a gathering was not finished; CalculateSimplifiedCurve or ClearEcList
  // has to run first.
  if (_edgeCurves) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 4013);
  // The old curve stays alive until it leaves its factory.
  old->AddRef();
  SetCurve(curve, orientation);
  SetStartPointOnEdgeCurve(start, 1, 1);
  SetEndPointOnEdgeCurve(end, 1, 1);
  // The vertices' macro points take the new end points and give up the
  // old curve's: its points joined them with the edge's former ends.
  leader->UpdateMacroPoints();
  ZYLCXEdgeLyingOnDropPointsOn(this, {old});
  ZYLKRNContainer* container = old->GetContainer();
  old->Release();
  if (container) container->Remove(static_cast<ZYLKRNObject*>(old), ZYLKRNContainer::ZYLRemoveDependancies);
}

int ZYLCXEdge::RetrieveConfusedFaces(ZYLCXBody* body, ZYLSubdArrayFaceP& out) {
  int added = 0;
  for (ZYLSubdEdge* subd : ZYLCXEdgeLyingOnSubdEdges(this)) {
    ZYLSubdIntersectionEdge* ie = ZYLCXEdgeLyingOnIE(subd);
    if (!ie) continue;
    ZYLSubdArrayFaceP faces(ZYLCXEdgeLyingOnListRoom);
    ie->RetrieveLimitedConfusedFaces(&faces);
    const ZYLSubdArrayFaceP& read = faces;
    for (int32_t i = 0; i < read.GetCount(); ++i) {
      ZYLSubdFace* face = read[i];
      ZYLSubdOccurence* container = face ? face->GetContainer() : nullptr;
      if (!container) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 3700);
      if (ZYLCXSupportRemoved(face)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnSource, 3702);
      ZYLCXCell* kind = container->GetClass();
      // The answer becomes 1 for any matching face, even one that out already held, so it does not
      // tell whether out grew.
      if (kind && kind->GetActiveBody() == body) {
        out.FindOrAdd(face);
        added = 1;
      }
    }
  }
  return added;
}

// Sorts the edge's uses into pairs that face each other in a shell, single ones and the rest. Any
// of the three arrays may be null, and its group is then dropped.
ZYLSubdBoolean ZYLCXEdge::RetrieveBinomialAndMonomialEdges(ZYLSubdArrayBoundingEdgeP* pairs,
                                                           ZYLSubdArrayEdgeP* singles, ZYLSubdArrayEdgeP* others,
                                                           ZYLCXShell* shell, ZYLSubdBoolean check) {
  ZYLSubdBoolean result = ZYLSubdFalse;
  bool first = true;
  int32_t reference = 0;
  for (ZYLSubdEdge* q : ZYLCXEdgeLyingOnSubdEdges(this)) {
    // The first subdivision edge sets the reference number of cutting vertices and the others must
    // equal it: with counts 2, 2 and 3, the third prints both numbers and raises.
    if (check == ZYLSubdTrue) {
      const int32_t cut = q->GetLowerDimContentsCount();
      if (first) {
        reference = cut;
      } else if (cut != reference) {
        ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
        out << "Nb vertices coupants sur this        : " << cut << "\n";
        out << "Nb vertices coupants sur la reference: " << reference << "\n";
        ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdErrInvalidStatus), ZYLCXEdgeLyingOnEdgeSource, 2310);
      }
      first = false;
    }
    ZYLCXShell* left = nullptr;
    ZYLCXShell* right = nullptr;
    if (shell) q->RetrieveShells(left, right);
    // Without a shell argument both sides stay null, so everything is sorted here by whether it is
    // an edge curve. The continue also skips the confused edge test below, so these do not affect
    // the result.
    if (!left && !right) {
      ZYLSubdArrayEdgeP* to = q->IsEdgeCurve() == ZYLSubdTrue ? singles : others;
      if (to) to->Add(q);
      continue;
    }
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(q);
    // Both uses of a pair are added together, so when the loop later meets the second one it is
    // found and skipped. For A next to B, pairs holds A, B and not also B, A.
    if (use && pairs && static_cast<const ZYLSubdArrayBoundingEdgeP*>(pairs)->Find(use) < 0) {
      // With shells on both sides the requested one is used and must be one of them. With a shell
      // on one side only, that shell is taken even if it is not the requested one.
      ZYLCXShell* in = left && right ? shell : (left ? left : right);
      if (left && right && shell != left && shell != right)
        ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 2330);
      auto* curve = q->IsEdgeCurve() == ZYLSubdTrue ? static_cast<ZYLSubdEdgeCurve*>(q) : nullptr;
      ZYLSubdEdgeCurve* adjacent = curve ? curve->GetAdjacentEdge(in, 0) : nullptr;
      if (adjacent) {
        pairs->Add(use);
        pairs->Add(adjacent);
      } else if (singles) {
        singles->Add(q);
      }
    }
    if (q->GetConfusedEdge()) result = ZYLSubdTrue;
  }
  return result;
}

void ZYLCXEdge::CalculateSimplifiedCurve(ZYLCXShell* shell, ZYLEdgeCurve*& curve, short& orientation,
                                         ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) {
  // Outputs are emptied first, so a null curve on return means that the edge keeps its own.
  curve = nullptr;
  orientation = 0;
  start = end = nullptr;
  ZYLEdgeCurve* own = GetCurve(nullptr);
  if (!own) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 2400);
  if (!_edgeCurves) return;
  // The list goes on every exit.
  struct ListScope {
    ZYLCXEdge& edge;
    ~ListScope() { edge.ClearEcList(); }
  } scope{*this};
  // The own curve joins the list if it was not gathered already. A count of 1 below then means
  // there is nothing to merge it with.
  AddInEcList(own);
  const ZYLSubdArrayMemZYLEdgeCurveP& list = *_edgeCurves;
  if (list.GetCount() <= 1) return;
  ZYLSubdArrayBoundingEdgeP pairs(2);
  ZYLSubdArrayEdgeP singles(2), others(2);
  RetrieveBinomialAndMonomialEdges(&pairs, &singles, &others, shell, ZYLSubdFalse);
  ZYLEdgeCurve* result = nullptr;
  // Simplification needs exactly one pair of uses in the shell and nothing beside it; pairs counts
  // uses, so one pair is 2.
  if (pairs.GetCount() == 2 && singles.GetCount() == 0 && others.GetCount() == 0) {
    const ZYLSubdArrayBoundingEdgeP& pair = pairs;
    ZYLPCurve* first = pair[0]->RetrievePCurve();
    ZYLPCurve* second = pair[1]->RetrievePCurve();
    // If both uses share one pcurve no merging is tried, yet the other gathered curves still leave
    // below.
    if (first != second) {
      ZYLGeoFactory* factory = GetFactory();
      if (!_startPoint || !_endPoint || !factory) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 2420);
      ZYLEdgeCrvSimplify simplifier(factory);
      for (int32_t i = 0; i < list.GetCount(); ++i) {
        // Only the own curve is given with end points; the other curves are passed without any.
        if (list[i] == own)
          simplifier.AddMergedCurve(own, _startPoint, _endPoint);
        else
          simplifier.AddMergedCurve(list[i]);
      }
      simplifier.SetEntries(first, pair[0]->RetrieveSurface(), second, pair[1]->RetrieveSurface());
      simplifier.Run();
      int resultOrientation = 0, isNew = 0;
      simplifier.GetResult(result, resultOrientation, isNew);
      if (!result || (isNew && result == own)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 2440);
      // If the simplifier settles on the edge's own curve the outputs stay null, as no replacement
      // is needed.
      if (result != own) {
        ZYLPointOnEdgeCurve* newStart = nullptr;
        ZYLPointOnEdgeCurve* newEnd = nullptr;
        simplifier.GetPoecs(newStart, newEnd);
        if (!newStart || !newEnd) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXEdgeLyingOnEdgeSource, 2446);
        curve = result;
        orientation = static_cast<short>(resultOrientation);
        start = newStart;
        end = newEnd;
      }
    }
  }
  // The merged curves that neither stay nor replace the edge's go, once
  // the list no longer names them.
  std::vector<ZYLEdgeCurve*> leaving;
  // With own, A and B in the list, a new result makes A and B leave; if the result is A, only B
  // leaves. The own curve stays even when replaced, because UpdateSimplifiedCurve removes it after
  // the switch.
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (ZYLEdgeCurve* merged = list[i]; merged != own && merged != result) leaving.push_back(merged);
  // Frees the array that list refers to, so list must not be read after this. The call from
  // ListScope at the end then finds no list and does nothing.
  ClearEcList();
  // The end points of a leaving curve joined the macro points of the
  // edge's vertices when its edge was merged into this one: they leave
  // with it.
  ZYLCXEdgeLyingOnDropPointsOn(this, leaving);
  // Runs after the points were dropped: a live point still referring to a curve would keep that
  // curve in its container.
  for (ZYLEdgeCurve* merged : leaving) ZYLCXEdgeLyingOnRemoveUnlessUsed(merged);
}

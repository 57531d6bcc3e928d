// The vertex's lying-on records: the subdivision vertices (intersection
// vertices) by which the vertex lies on, or cuts, a vertex, an edge or a
// face of another body, and the operations that switch them between
// lying and cutting or remove them.
#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCutting.h"
#include "ZYLCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNError.h"
#include "ZYLMathError.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXVertexLyingOnSource = ZYLCX_SOURCE("Vertex");

// The subdivision vertices of vertex that lie in a container, in order.
std::vector<ZYLSubdVertex*> ZYLCXVertexLyingOnRecords(const ZYLCXVertex* vertex) {
  // The result is a snapshot, so callers can put records aside or relink them without disturbing
  // the walk.
  std::vector<ZYLSubdVertex*> records;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = vertex->GetOccurence(i);
    // Dimension 0 is what allows the cast to a subdivision vertex, and the HasContainer test is
    // why the callers use GetContainer()'s result without checking it for null.
    if (occurrence && occurrence->GetDimension() == 0 && occurrence->HasContainer())
      records.push_back(static_cast<ZYLSubdVertex*>(occurrence));
  }
  return records;
}

// The vertex's intersection vertices: its subdivision vertices that lie
// (lying-on 1), in order.
std::vector<ZYLSubdIntersectionVertex*> ZYLCXVertexLyingOnIVs(const ZYLCXVertex* vertex) {
  std::vector<ZYLSubdIntersectionVertex*> ivs;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i) {
    auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex->GetOccurence(i));
    // A record that ActivateCutting has switched to cutting is left out here and comes back after
    // DesactivateCutting, so this list changes with the cutting state.
    if (iv && iv->IsLyingOn() == ZYLSubdTrue) ivs.push_back(iv);
  }
  return ivs;
}

ZYLBody* ZYLCXVertexLyingOnInterface(ZYLCXBody* body) { return body ? body->GetBodyInterface() : nullptr; }

}  // namespace

// Builds the record completely, signs and container included, before the vertex learns of it. The
// pointer returned is for use only: the vertex holds the record from LinkOccurence on.
ZYLSubdIntersectionVertex* ZYLCXVertex::CreateIntersectionVertex(ZYLSubdOccurence* container, ZYLPoint* point,
                                                                 ZYLSubdBoolean multiConfused,
                                                                 ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter,
                                                                 ZYLSubdSign afterBefore, ZYLSubdSign afterAfter) {
  // Owned here until the vertex holds it: a refusal on the way frees it.
  std::unique_ptr<ZYLSubdIntersectionVertex> made(new ZYLSubdIntersectionVertex(point));
  made->SetSigns(beforeBefore, beforeAfter, afterBefore, afterAfter);
  made->SetMultiConfused(multiConfused);
  // Container, container dimension and lying-on flag are set together, because the other methods
  // choose their treatment by the stored dimension. A record made without a container gets none of
  // the three here.
  if (container) {
    made->SetContainer(container);
    made->SetContainerDimension(container->GetDimension());
    made->SetLyingOn(ZYLSubdTrue);
  }
  LinkOccurence(made.get());
  return made.release();
}

// The number is a position counted from 0 among the lying records, not a lasting identifier: with
// A, B and C lying, C is 2, and once B is switched to cutting C becomes 1. A null, cutting or
// foreign iv gives -1.
int ZYLCXVertex::GetIVNumber(const ZYLSubdIntersectionVertex* iv) const {
  const std::vector<ZYLSubdIntersectionVertex*> ivs = ZYLCXVertexLyingOnIVs(this);
  const auto found = std::find(ivs.begin(), ivs.end(), iv);
  return found == ivs.end() ? -1 : static_cast<int>(found - ivs.begin());
}

// Undoes GetIVNumber as long as no record was added, removed or switched in between; an n outside
// the list gives null.
ZYLSubdIntersectionVertex* ZYLCXVertex::GetIV(int n) const {
  const std::vector<ZYLSubdIntersectionVertex*> ivs = ZYLCXVertexLyingOnIVs(this);
  return n >= 0 && static_cast<size_t>(n) < ivs.size() ? ivs[static_cast<size_t>(n)] : nullptr;
}

// More than a query: lying records without a container, or whose support is removed, are disposed
// of on the way. The others are added to out, which is not emptied first.
void ZYLCXVertex::GetIVs(ZYLSubdArrayIntersectionVertexP& out) {
  ZYLCXPutAside aside;
  for (ZYLSubdIntersectionVertex* iv : ZYLCXVertexLyingOnIVs(this)) {
    if (iv->GetContainer() && !ZYLCXSupportRemoved(iv))
      out.Add(iv);
    else
      aside.Add(iv);
  }
  aside.Dispose();
}

// Finds the one container by which the vertex lies on or cuts cell, or anything at all when cell
// is null. Several records may lead to the same cell, so candidates are compared by their class
// and not by the container itself.
ZYLSubdOccurence* ZYLCXVertex::RetrieveContainer(ZYLCXCell* cell, int* count) {
  if (count) *count = 0;
  ZYLSubdOccurence* best = nullptr;
  for (ZYLSubdVertex* record : ZYLCXVertexLyingOnRecords(this)) {
    // A removed support's container is not read: an edge domain's uses go
    // with its removal even while it is kept.
    if (ZYLCXSupportRemoved(record)) continue;
    ZYLSubdOccurence* container = record->GetContainer();
    const int32_t dimension = record->GetContainerDimension();
    if (dimension == 2) {
      // For a face container the filter is direct: its class must be the requested cell.
      if (cell && container->GetClass() != cell) continue;
      // A face is accepted only while nothing has been chosen; a match found earlier, of whatever
      // dimension, aborts.
      if (best) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 972);
      best = container;
      if (count) ++*count;
      continue;
    }
    if (dimension != 0 && dimension != 1) continue;
    auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(record);
    ZYLSubdEdge* edge = iv ? iv->RetrieveContainerEdge() : nullptr;
    // A vertex or edge container must be reachable through an intersection vertex that knows its
    // edge, even when no cell filter applies.
    if (!edge) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 909);
    // A record on an edge also counts for the face of that edge: asked for face F, a record on a
    // border edge of F passes although the edge's class is not F.
    if (cell && edge->GetClass() != cell) {
      // The edge's own face (a use of a loop), else the face it lies in.
      ZYLSubdFace* face = nullptr;
      if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge))
        if (ZYLCXEdgeDomain* loop = bounding->ReturnLoop()) face = loop->RetrieveFace();
      if (!face) face = RetrieveContainingFace(edge);
      if (!face) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 940);
      if (face->GetClass() != cell) continue;
    }
    ZYLCXCell* kind = container->GetClass();
    if (!best) {
      best = container;
      if (count) ++*count;
    } else if (best->GetClass() == kind) {
      // Another use of the cell already chosen adds no candidate, so the count stays as it is.
      continue;
    } else if (best->GetClass() == this) {
      // A container that belongs to this very vertex is only a stopgap. The replacement leaves the
      // count alone: it was 1 for the stopgap and stays 1 for the real container.
      best = container;
    } else if (kind == this) {
      continue;
    } else {
      // Two different foreign cells compete here; HigherCutting picks between them and is given
      // count along with them.
      best = HigherCutting(best, container, cell, count);
    }
  }
  // Ambiguity is reported as null only to callers that pass count; without it they get the best
  // container found.
  return count && *count > 1 ? nullptr : best;
}

void ZYLCXVertex::SetLyingOn(ZYLCell* cell, ZYLGeometry*) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXVertexLyingOnSource, 1346);
  if (cell->GetDimension() == 3) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXVertexLyingOnSource, 1348);
  if (!GetPoint()) ZYLTopObjInternalRaise(ZYLTopErrNoEdgeCurveYet, ZYLCXVertexLyingOnSource, 1349);
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCXVertexLyingOnSource, 1352);
}

void ZYLCXVertex::UnsetLyingOn(ZYLCell*) {
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCXVertexLyingOnSource, 1358);
}

// Lists the cells that carry the vertex, limited to those active in body, or without limit when
// body is null.
void ZYLCXVertex::GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) {
  auto* cxBody = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  // Activation comes first because the filter below compares each cell's active body with this
  // one.
  if (cxBody) cxBody->Activate();
  ZYLSubdArrayOccurenceP containers(4);
  RetrieveContainers(containers, 1);
  for (int32_t i = 0; i < containers.GetCount(); ++i) {
    ZYLSubdOccurence* container = static_cast<const ZYLSubdArrayOccurenceP&>(containers)[i];
    if (ZYLCXSupportRemoved(container)) continue;
    ZYLCXCell* kind = container->GetClass();
    if (!kind || (body && kind->GetActiveBody() != cxBody)) continue;
    cells.Append(kind->GetCellInterface());
  }
  // Several records can lead to one cell. The pass covers the whole list, so duplicates the caller
  // had in it before go too.
  cells.RemoveDuplicates();
}

// Works for edges only and returns the point on the edge's curve. No record in the edge raises an
// error, and so do records that disagree on the point, so a returned point is common to all of
// them.
ZYLGeometry* ZYLCXVertex::GetLyingGeometryOn(ZYLCell* cell) {
  if (!cell) ZYLThrowOnNullPointer(ZYLCXVertexLyingOnSource, 1390);
  if (cell->GetDimension() != 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXVertexLyingOnSource, 1392);
  ZYLSubdArrayIntersectionVertexP found(10);
  RetrieveCuttingIVsInCell(cell, static_cast<ZYLVertex*>(GetCellInterface()), found);
  if (found.GetCount() == 0) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXVertexLyingOnSource, 1399);
  const ZYLSubdArrayIntersectionVertexP& read = found;
  ZYLPointOnEdgeCurve* point = read[0]->RetrievePOEC();
  for (int32_t i = 1; i < read.GetCount(); ++i)
    if (read[i]->RetrievePOEC() != point) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 1406);
  return point;
}

// Uses the same search as GetLyingGeometryOn, but takes a cell of any dimension and answers 0
// where the other raises.
unsigned char ZYLCXVertex::IsLyingOn(ZYLCell* cell) {
  if (!cell) ZYLThrowOnNullPointer(ZYLCXVertexLyingOnSource, 1414);
  ZYLSubdArrayIntersectionVertexP found(10);
  RetrieveCuttingIVsInCell(cell, static_cast<ZYLVertex*>(GetCellInterface()), found);
  return found.GetCount() > 0 ? 1 : 0;
}

// Answers 1 at the first record whose container belongs to a cell active in body. A null body
// matches cells that have no active body.
unsigned char ZYLCXVertex::IsLayingOn(ZYLCXBody* body) {
  if (body) body->Activate();
  for (ZYLSubdVertex* record : ZYLCXVertexLyingOnRecords(this)) {
    if (ZYLCXSupportRemoved(record)) continue;
    ZYLSubdOccurence* container = record->GetContainer();
    ZYLCXCell* kind = container->GetClass();
    if (!kind || kind->GetActiveBody() != body) continue;
    if (const ZYLSubdArrayMemOccurenceP* occurrences = kind->GetOccurences()) {
      // A container its cell no longer lists does not count, and the search goes on with the next
      // record.
      if (occurrences->Find(container) >= 0) return 1;
      continue;
    }
    // Among cells without an occurrence list only a face is accepted; another kind raises.
    if (kind->CastToFace()) return 1;
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXVertexLyingOnSource, 1442);
  }
  return 0;
}

// Turns lying records into cutting ones for the cells active in body, by entering them in their
// container's contents. A nonzero flag also disposes of the records on cells of other bodies; with
// flag 0 those stay untouched.
void ZYLCXVertex::ActivateCutting(ZYLCXBody* body, int flag) {
  // Linking a record touches its container's cell for the body: without
  // one there is nothing to touch, so the call is refused before any
  // change.
  if (!body && flag == 0) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXVertexLyingOnSource, 1540);
  const std::vector<ZYLSubdVertex*> records = ZYLCXVertexLyingOnRecords(this);
  if (!body)
    for (ZYLSubdVertex* record : records) {
      // This pass only looks. After it, a record on a cell without active body is known to be in
      // the contents already, so the main loop skips it and never touches a cell for a null body.
      if (ZYLCXSupportRemoved(record)) continue;
      ZYLSubdOccurence* container = record->GetContainer();
      ZYLCXCell* kind = container->GetClass();
      if (kind && !kind->GetActiveBody() &&
          !ZYLCXIsAmongContents(container, record->GetContainerDimension(), record))
        ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXVertexLyingOnSource, 1541);
    }
  if (body) body->Activate();
  ZYLCXPutAside aside;
  for (ZYLSubdVertex* record : records) {
    if (ZYLCXSupportRemoved(record)) {
      aside.Add(record);
      continue;
    }
    ZYLSubdOccurence* container = record->GetContainer();
    ZYLCXCell* kind = container->GetClass();
    if (!kind) continue;
    if (kind->GetActiveBody() == body) {
      const int32_t dimension = record->GetContainerDimension();
      static constexpr int ZYLCXVertexLyingOnLines[] = {1563, 1575, 1587};
      // The range is checked before the dimension serves as index into the three-entry table
      // above.
      if (dimension < 0 || dimension > 2) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 1591);
      // Already cutting: linking again would enter the record twice, so repeated calls change
      // nothing for it.
      if (ZYLCXIsAmongContents(container, dimension, record)) continue;
      ZYLCXCell* cut = container->RetrieveClass();
      if (!cut) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, ZYLCXVertexLyingOnLines[dimension]);
      // The flag follows the link, so a record that is not in the contents is never marked as
      // cutting.
      ZYLCXLinkIntoContents(container, dimension, record);
      record->SetLyingOn(ZYLSubdFalse);
      cut->Touch(ZYLCXVertexLyingOnInterface(body));
    } else if (flag) {
      aside.Add(record);
    }
  }
  aside.Dispose();
}

// Reverses ActivateCutting for the containers of every body, and drops records whose support is
// removed.
void ZYLCXVertex::DesactivateCutting() {
  ZYLCXPutAside aside;
  for (ZYLSubdVertex* record : ZYLCXVertexLyingOnRecords(this)) {
    if (ZYLCXSupportRemoved(record)) {
      aside.Add(record);
      continue;
    }
    const int32_t dimension = record->GetContainerDimension();
    if (dimension < 0 || dimension > 2) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXVertexLyingOnSource, 1513);
    // Only a record really taken out of the contents gets its flag reset; one that was merely
    // lying is left as it was.
    if (ZYLCXTakeOutOfContents(record->GetContainer(), dimension, record)) record->SetLyingOn(ZYLSubdTrue);
  }
  aside.Dispose();
}

// Removes the records instead of switching them, lying and cutting alike. A null body stands for
// all bodies, while records on a removed support go whatever the body.
void ZYLCXVertex::DestroyCutting(ZYLCXBody* body) {
  if (body) body->Activate();
  ZYLCXPutAside aside;
  for (ZYLSubdVertex* record : ZYLCXVertexLyingOnRecords(this)) {
    if (ZYLCXSupportRemoved(record)) {
      aside.Add(record);
      continue;
    }
    ZYLCXCell* kind = record->GetContainer()->GetClass();
    if (kind && (!body || kind->GetActiveBody() == body)) aside.Add(record);
  }
  aside.Dispose();
}

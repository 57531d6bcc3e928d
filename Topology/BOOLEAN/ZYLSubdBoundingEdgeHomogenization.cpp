// The homogenization of a bounding edge's cuttings before it is cut: the
// intersection vertices found at one place by several intersections become
// one, and those inside a confusion zone (a stretch covered by a confused
// edge) are absorbed by it, through a homogenization table of the edge's
// confused edges. The tables made here are the caller's (InitHomogenizationTable)
// or deleted on every exit (_HomogenizeCuttings).
//
// Failures: ZYLSubdInternalError 0x2000d when two neighbouring vertices are
// neither confused nor apart, or an output list is missing; the rest comes
// from the tables and the vertices.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingEdgeHomogenizationSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingEdgeHomogenization";

// The line argument is a fixed number given by each caller, so it identifies the failure and does
// not follow the text when code moves.
[[noreturn]] void ZYLSubdBoundingEdgeHomogenizationRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingEdgeHomogenizationSource, line);
}

// Tracing is on for any nonzero setting; it only prints and steers none of the homogenization.
bool ZYLSubdBoundingEdgeHomogenizationDump() { return GetSubdDebug()->GetHomoTable() != 0; }

// A missing cell prints as tag 0.
uint32_t ZYLSubdBoundingEdgeHomogenizationTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

void ZYLSubdBoundingEdgeHomogenizationShow(const char* title, ZYLSubdHomogenizationTable* table) {
  ZYLKRNOutput::GetDebugOutput() << title << "\n";
  table->Dump();
}

}  // namespace

// Gives null when the edge's contents hold no confused edge, because the table is made only at the
// first one found. Callers must accept null and delete what they get.
ZYLSubdHomogenizationTable* ZYLSubdEdge::InitHomogenizationTable() {
  const int32_t n = GetIsoDimContentsCount();
  std::unique_ptr<ZYLSubdHomogenizationTable> table;
  for (int32_t i = 0; i < n; ++i) {
    auto* const confused = dynamic_cast<ZYLSubdConfusedEdge*>((*GetIsoDimContents())[i]);
    if (!confused) continue;
    if (!table) table = std::make_unique<ZYLSubdHomogenizationTable>(this);
    // The table owns the interval once it is in; a refused one goes here.
    auto interval = std::make_unique<ZYLSubdInterval>(confused);
    table->AddInterval(interval.get());
    interval.release();
  }
  if (table && ZYLSubdBoundingEdgeHomogenizationDump())
    ZYLSubdBoundingEdgeHomogenizationShow(" ---- Table apres Creation => ", table.get());
  return table.release();
}

// Needs at least two intervals, since a lone zone has no other to be compared with. The limits are
// gathered first and homogenized afterwards, so the walk over the intervals is finished before the
// table is handed to HomogenizeContainer.
void ZYLSubdEdge::HomogenizeConfusionVsConfusion(ZYLSubdHomogenizationTable* table, ZYLSubdBoolean,
                                                 ZYLSubdArrayIntersectionVertexP* out) {
  if (!table) return;
  ZYLSubdArrayIntervalP* const intervals = table->GetTable();
  const int32_t n = intervals ? intervals->GetCount() : 0;
  if (n < 2) return;
  std::vector<ZYLSubdIntersectionVertex*> limits;
  ZYLSubdIntersectionVertex* previousSuperior = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdInterval* const interval = (*intervals)[i];
    // A limit shared by two neighbouring intervals is taken once: [A,B], [B,C], [D,E] give A, B,
    // C, D, E. Only the interval just before is compared, so the sharing is seen only between
    // consecutive entries.
    if (interval->GetInferiorLimit() != previousSuperior) limits.push_back(interval->GetInferiorLimit());
    limits.push_back(interval->GetSuperiorLimit());
    previousSuperior = interval->GetSuperiorLimit();
  }
  for (ZYLSubdIntersectionVertex* limit : limits)
    if (limit) limit->HomogenizeContainer(table, ZYLSubdFalse, out);
}

// Vertices taken by a confusion zone move from the list into the table; what is left in the list
// afterwards lies outside the zones.
void ZYLSubdEdge::HomogenizeConfusionVsVertex(ZYLSubdHomogenizationTable* table,
                                              ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdBoolean flag,
                                              ZYLSubdArrayIntersectionVertexP* out) {
  if (!table || !vertices) return;
  int32_t i = 0;
  while (i < vertices->GetCount()) {
    ZYLSubdIntersectionVertex* const vertex = (*vertices)[i];
    if (vertex->HomogenizeContainer(table, flag, out) == ZYLSubdTrue) {
      vertex->InsertInHTable(table);
      // The index stays put after a removal, as the next vertex has moved into this place.
      vertices->RemoveByIndex(i);
    } else {
      ++i;
    }
  }
}

// Sorting along the edge puts confused vertices next to each other, so one pass over neighbours is
// enough. The survivors stay in the caller's array in sorted order; the absorbed ones are deleted,
// so no other pointer to them may be used afterwards.
void ZYLSubdEdge::HomogenizeVertexVsVertex(ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!vertices || vertices->GetCount() < 2) return;
  {
    std::vector<ZYLSubdVertex*> sorted;
    for (int32_t i = 0; i < vertices->GetCount(); ++i) sorted.push_back((*vertices)[i]);
    ZYLSubdSortOnReferenceEdge(sorted, this);
    // The downcast holds because every sorted vertex came from this same array.
    for (size_t i = 0; i < sorted.size(); ++i)
      (*vertices)[static_cast<int32_t>(i)] = static_cast<ZYLSubdIntersectionVertex*>(sorted[i]);
  }
  const bool dump = ZYLSubdBoundingEdgeHomogenizationDump();
  int32_t i = 0;
  while (i < vertices->GetCount() - 1) {
    ZYLSubdIntersectionVertex* const kept = (*vertices)[i];
    ++i;
    while (i < vertices->GetCount()) {
      ZYLSubdIntersectionVertex* const other = (*vertices)[i];
      // Each candidate is compared with the kept vertex, not with the one absorbed last. With a,
      // b, c, d, e where a is confused with b and c but not with d, a absorbs both, the array
      // becomes a, d, e, and d is the next one kept.
      const ZYLSubdBoolean confused = kept->ComputeOneSideConfusion(other);
      if (confused == ZYLSubdFalse) break;
      if (confused != ZYLSubdTrue) ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrAbort, 2045);
      auto* const keptCell = dynamic_cast<ZYLCXVertex*>(kept->GetClass());
      ZYLCXCell* const otherCell = other->GetClass();
      if (dump)
        ZYLKRNOutput::GetDebugOutput() << "==== Patte de canard IV/IV sur Edge ["
                                       << ZYLSubdBoundingEdgeHomogenizationTag(GetClass()) << "] (" << this << ")\n"
                                       << "  " << ZYLSubdBoundingEdgeHomogenizationTag(keptCell) << " absorbe "
                                       << ZYLSubdBoundingEdgeHomogenizationTag(otherCell) << "\n";
      // The merge is skipped when both vertices already share a cell, as a cell must not be merged
      // with itself. It comes before the other vertex is isolated and deleted, while its class can
      // still be reached.
      if (keptCell && otherCell && keptCell != otherCell) keptCell->Merge(otherCell);
      kept->Degenerate(other);
      // Taken out of the array before its deletion, so the array never holds a freed vertex; i now
      // designates the next candidate.
      vertices->RemoveByIndex(i);
      other->Isolate();
      delete other;
    }
  }
}

// A vertex that has a report or limits a confusion goes to bound, any other to free.
// _HomogenizeCuttings merges or absorbs only the free ones, so this test decides which vertices
// may disappear there.
void ZYLSubdEdge::RetrieveLowerContents(ZYLSubdArrayIntersectionVertexP* free,
                                                ZYLSubdArrayIntersectionVertexP* bound) {
  if (!free || !bound) ZYLSubdBoundingEdgeHomogenizationRaise(ZYLSubdErrAbort, 2030);
  const ZYLSubdArrayOccurenceP* contents = GetLowerDimContents();
  const int32_t n = contents ? GetLowerDimContentsCount() : 0;
  for (int32_t i = 0; i < n; ++i) {
    auto* const vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*contents)[i]);
    if (!vertex) continue;
    (vertex->GetReport() || vertex->LimitsConfusion() == ZYLSubdTrue ? bound : free)->Add(vertex);
  }
}

// Adds to the edge's own vertices those held by its end vertices and by the vertices adjacent to
// them.
void ZYLSubdBoundingEdge::RetrieveCuttings(ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* free,
                                   ZYLSubdArrayIntersectionVertexP* bound, ZYLSubdArrayIntersectionVertexP* list) {
  RetrieveLowerContents(free, bound);
  ZYLSubdBoundingVertex* const start = GetStart();
  ZYLSubdBoundingVertex* const end = GetEnd();
  ZYLSubdBoundingVertex* const ends[4] = {start, end, start ? start->GetAdjacentVertex() : nullptr,
                                          end ? end->GetAdjacentVertex() : nullptr};
  // On a closed edge the adjacent vertex of one end is the other end: each
  // vertex gives its contents once.
  for (size_t i = 0; i < std::size(ends); ++i)
    if (ends[i] && std::find(ends, ends + i, ends[i]) == ends + i)
      ends[i]->RetrieveIsoDimContents(table, free, bound, list);
}

// The order matters: the end vertices come first, then the free vertices among themselves, then
// zones against zones, and last the zones against the vertices that survived the merging.
void ZYLSubdEdge::_HomogenizeCuttings() {
  ZYLSubdArrayIntersectionVertexP free(5);
  ZYLSubdArrayIntersectionVertexP bound(5);
  ZYLSubdArrayIntersectionVertexP out(5);
  // Counted before the end vertices are homogenized; the tests on n below all use this earlier
  // count.
  const int32_t n = GetIsoDimContentsCount();
  if (ZYLSubdBoundingVertex* start = GetStart()) start->HomogenizeCuttings();
  if (ZYLSubdBoundingVertex* end = GetEnd()) end->HomogenizeCuttings();
  RetrieveLowerContents(&free, &bound);
  if (free.GetCount() > 1) HomogenizeVertexVsVertex(&free);
  if (n == 0) return;
  const bool dump = ZYLSubdBoundingEdgeHomogenizationDump();
  if (dump && n > 1)
    ZYLKRNOutput::GetDebugOutput() << "\n==== Patte de canard POTENTIELLE Zdc/Zdc et Zdc/IV sur Edge ["
                                   << ZYLSubdBoundingEdgeHomogenizationTag(GetClass()) << "] (" << this << ")\n";
  // Null when none of the contents is a confused edge; both homogenizations below return at once
  // on a null table.
  std::unique_ptr<ZYLSubdHomogenizationTable> table(InitHomogenizationTable());
  if (n > 1) {
    HomogenizeConfusionVsConfusion(table.get(), ZYLSubdTrue, &out);
    if (dump && table)
      ZYLSubdBoundingEdgeHomogenizationShow(" ---- Table apres Homogeneisation Zdc/Zdc => ", table.get());
  }
  // Also runs with a single zone, which can absorb vertices even though it has no other zone to
  // meet.
  HomogenizeConfusionVsVertex(table.get(), &free, ZYLSubdTrue, &out);
  if (!table) return;
  // Runs last, once zones and vertices have both been entered in the table.
  table->EliminateMultiConfusion();
  if (dump && n > 1)
    ZYLSubdBoundingEdgeHomogenizationShow(" ---- Table apres EliminateMultiConfusion => ", table.get());
}

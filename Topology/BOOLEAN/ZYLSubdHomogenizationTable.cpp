// ZYLSubdHomogenizationTable: building, editing, homogenizing and cleaning
// the interval list of one reference edge.
//
// The intervals are kept in parameter order along the reference edge, so
// the place of a parameter is found by bisection (Homogenize's first
// interval, the vertex's FindInsertionInterval). Long passes rewrite the
// list once (FillGap, the removals of Simplify and CleanWith) instead of
// shifting it per interval, and a growing list doubles its room ahead:
// homogenizing and cleaning two facing tables of n gaps stays n log n.
//
// With the VisuHT debug switch on, CleanWith draws the first edge's visual
// report before and after the cleaning.
#include "ZYLSubdHomogenizationTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoParams.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLMathConstants.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdHomogenizationTableSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdHomogenizationTable";
// A table's intervals and the result list of Homogenize start with room
// for this many.
constexpr int32_t ZYLSubdHomogenizationTableHint = 5;
// From this count on, an interval list doubles its room ahead at each
// power of two, so that building a long table stays linear.
constexpr int32_t ZYLSubdHomogenizationTableDoublingFrom = 128;
constexpr const char* ZYLSubdHomogenizationTableInsertLimitKO =
    "======   ZYLSubdHomogenizationTable::InsertLimit KO   ===========";

[[noreturn]] void ZYLSubdHomogenizationTableRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdHomogenizationTableSource, line);
}

// Room for one more interval, doubled ahead at each power of two.
void ZYLSubdHomogenizationTableMakeRoom(ZYLSubdArrayIntervalP& list) {
  const int32_t count = list.GetCount();
  if (count >= ZYLSubdHomogenizationTableDoublingFrom && count <= INT32_MAX / 2 && (count & (count - 1)) == 0)
    list.Reserve(2 * count);
}

// The concrete vertices of two vertices are one (both known).
bool ZYLSubdHomogenizationTableSameClass(ZYLSubdIntersectionVertex* a, ZYLSubdIntersectionVertex* b) {
  ZYLCXCell* cell = a ? a->GetClass() : nullptr;
  return cell && b && cell == b->GetClass();
}

// Below this many resolutions of the factory a confused edge's run along
// its curve is no run at all.
constexpr double ZYLSubdHomogenizationTableDegenerationFactor = 2.0;

// Whether a confused edge runs along its support curve between its two
// ends: one whose ends lie on one concrete vertex is a point only when
// that run is below the resolution; closed on one vertex it may go round
// the whole of a closed edge (a cap's circle lying on a face). An edge
// whose ends have no place on its curve answers false.
bool ZYLSubdHomogenizationTableRunsAlong(ZYLSubdConfusedEdge* confusion) {
  ZYLCurve* curve = confusion->GetSupportCurve();
  ZYLSubdBoundingVertex* start = confusion->GetStartVertex();
  ZYLSubdBoundingVertex* end = confusion->GetEndVertex();
  ZYLCrvParam first, last;
  if (!curve || !start || !end || !ZYLSubdParamOfPOEC(start->ReturnPOEC(), curve, first) ||
      !ZYLSubdParamOfPOEC(end->ReturnPOEC(), curve, last))
    return false;
  ZYLGeoFactory* factory = ::GetFactory();
  const double length = std::fabs(ZYLMassProperties1D(factory, curve).GetLengthFromParams(first, last));
  return length > ZYLSubdHomogenizationTableDegenerationFactor * factory->GetResolution();
}

// The persistent tag of an occurrence's concrete cell (0 without).
uint32_t ZYLSubdHomogenizationTableTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// Where a vertex lies: 1 on a bounding vertex, -1 inside an edge, 0 in
// neither (no container, or another dimension).
int ZYLSubdHomogenizationTableWhere(ZYLSubdIntersectionVertex* vertex) {
  if (!vertex->GetContainer()) return 0;
  const int32_t dimension = vertex->GetContainerDimension();
  return dimension == 0 ? 1 : dimension == 1 ? -1 : 0;
}

// into's concrete vertex merges from's (both needed, 0x2000d; nothing when
// they are one).
void ZYLSubdHomogenizationTableMergeClass(ZYLSubdIntersectionVertex* into, ZYLSubdIntersectionVertex* from,
                                          int line) {
  ZYLCXCell* a = into->GetClass();
  ZYLCXCell* b = from->GetClass();
  if (!a || !b) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, line);
  if (a != b) static_cast<ZYLCXVertex*>(a)->Merge(b);
}

// The confused edge a gap between two vertices of one concrete vertex is
// reduced through: from the first to the second, each end of the free
// confusion-limit type of its limit, an iso-dimension content of the
// reference edge. Made by Make and destroyed by Release, or by the scope
// when the reduction fails halfway.
class ZYLSubdHomogenizationTableGapConfusion {
 public:
  ZYLSubdHomogenizationTableGapConfusion() = default;
  ZYLSubdHomogenizationTableGapConfusion(const ZYLSubdHomogenizationTableGapConfusion&) = delete;
  ZYLSubdHomogenizationTableGapConfusion& operator=(const ZYLSubdHomogenizationTableGapConfusion&) = delete;
  ~ZYLSubdHomogenizationTableGapConfusion() {
    if (!_edge) return;
    ZYLSubdConfusedEdge* const edge = _edge;
    _edge = nullptr;
    ZYLSubdQuietly([edge] { edge->Destroy(nullptr); });
    delete edge;
  }

  ZYLSubdConfusedEdge* Make(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                            ZYLSubdEdge* reference) {
    const ZYLSubdConfusionLimitType firstType = first->FindFreeType();
    const ZYLSubdConfusionLimitType secondType = second->FindFreeType();
    if (!reference || firstType == ZYLSubdConfusionLimitUnset || secondType == ZYLSubdConfusionLimitUnset)
      ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2384);
    auto edge = std::make_unique<ZYLSubdConfusedEdge>();
    auto start = std::make_unique<ZYLSubdConfusionLimitVertex>();
    auto end = std::make_unique<ZYLSubdConfusionLimitVertex>();
    edge->LinkStart(start.get());
    start.release();
    edge->LinkEnd(end.get());
    end.release();
    auto* const s = static_cast<ZYLSubdConfusionLimitVertex*>(edge->GetStart());
    auto* const e = static_cast<ZYLSubdConfusionLimitVertex*>(edge->GetEnd());
    s->SetGeometricType(firstType);
    e->SetGeometricType(secondType);
    _edge = edge.release();
    first->LinkConfusionLimitVertexFromType(firstType, s);
    second->LinkConfusionLimitVertexFromType(secondType, e);
    reference->LinkIsoDimContent(_edge);
    return _edge;
  }
  // The edge is the caller's to destroy from now on.
  void Release() { _edge = nullptr; }

 private:
  ZYLSubdConfusedEdge* _edge = nullptr;
};

// A confusion about to go takes its partner intersection edge and that
// edge's twin out of results (nothing without).
void ZYLSubdHomogenizationTableForgetCuttingPair(ZYLSubdConfusedEdge* confusion, ZYLSubdArrayOccurenceP* results) {
  auto* const cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(confusion->GetConfusedEdge());
  if (!results || !cutting) return;
  results->Remove(cutting);
  if (ZYLSubdIntersectionEdge* twin = cutting->GetInter()) results->Remove(twin);
}

// Whether the report ring of vertex holds other.
bool ZYLSubdHomogenizationTableRingHolds(ZYLSubdIntersectionVertex* vertex, ZYLSubdIntersectionVertex* other) {
  for (ZYLSubdIntersectionVertex* at = vertex->GetReport(); at && at != vertex; at = at->GetReport())
    if (at == other) return true;
  return false;
}

// Whether the limits of confusion are reported onto edge as the limits of
// gap (an interval of edge's table): each end's report ring holds one of
// them. On a closed edge a limit at its vertex has a report at both ends
// of the other side, only one of which bounds the gap.
bool ZYLSubdHomogenizationTableReportedOnto(ZYLSubdConfusedEdge* confusion, ZYLSubdInterval* gap,
                                            ZYLSubdBoundingEdge* edge) {
  auto* const startLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(confusion->GetStart());
  auto* const endLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(confusion->GetEnd());
  ZYLSubdIntersectionVertex* const start = startLimit ? startLimit->GetLimit() : nullptr;
  ZYLSubdIntersectionVertex* const end = endLimit ? endLimit->GetLimit() : nullptr;
  if (!start || !end || !start->GetReport(edge) || !end->GetReport(edge)) return false;
  ZYLSubdIntersectionVertex* const inferior = gap->GetInferiorLimit();
  ZYLSubdIntersectionVertex* const superior = gap->GetSuperiorLimit();
  const auto holds = ZYLSubdHomogenizationTableRingHolds;
  return (holds(start, inferior) && holds(end, superior)) || (holds(start, superior) && holds(end, inferior));
}

// A limit a reduction dropped goes when it holds nothing any more (no
// confusion limit, no twin, no cutting edge): out of vertices, isolated
// (its place and reports) and deleted.
void ZYLSubdHomogenizationTableDropEmpty(ZYLSubdIntersectionVertex* vertex, ZYLSubdArrayIntersectionVertexP* vertices) {
  if (vertex->LimitsConfusion() == ZYLSubdTrue || vertex->GetInter() || vertex->GetLeft() || vertex->GetRight())
    return;
  if (vertices) vertices->Remove(vertex);
  vertex->Isolate();
  delete vertex;
}

}  // namespace

ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(ZYLSubdEdge* reference) : _reference(reference) {}

ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(ZYLSubdBoundingEdge* reference,
                                                       ZYLSubdArrayIntersectionVertexP* vertices)
    : ZYLSubdHomogenizationTable(static_cast<ZYLSubdEdge*>(reference)) {
  const int32_t n = vertices ? vertices->GetCount() : 0;
  if (n == 1) {
    _singleton = (*vertices)[0];
    return;
  }
  if (n > 1) _table.Reserve(n - 1);
  for (int32_t i = 0; i + 1 < n; ++i) InsertGap((*vertices)[i], (*vertices)[i + 1], i);
}

ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(const ZYLSubdHomogenizationTable&) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrCopyOrEqualOpIllegal, 2295);
}

ZYLSubdHomogenizationTable& ZYLSubdHomogenizationTable::operator=(const ZYLSubdHomogenizationTable&) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrCopyOrEqualOpIllegal, 2295);
}

ZYLSubdHomogenizationTable::~ZYLSubdHomogenizationTable() {
  for (int32_t i = 0; i < _table.GetCount(); ++i) delete _table[i];
  _table.Flush();
  _reference = nullptr;
  _singleton = nullptr;
}

// --- queries

ZYLSubdBoolean ZYLSubdHomogenizationTable::IsEmpty() const {
  return (_table.GetCount() == 0 && !_singleton) ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdInterval* ZYLSubdHomogenizationTable::SearchInterval(ZYLSubdIntersectionVertex* inferior,
                                                            ZYLSubdIntersectionVertex* superior) {
  for (int32_t i = 0; i < _table.GetCount(); ++i) {
    ZYLSubdInterval* interval = _table[i];
    if (interval->GetInferiorLimit() == inferior && interval->GetSuperiorLimit() == superior) return interval;
  }
  return nullptr;
}

ZYLSubdIntersectionVertex* ZYLSubdHomogenizationTable::RetrieveAnExtremity(ZYLSubdBoolean side) {
  const int32_t n = _table.GetCount();
  if (side != ZYLSubdTrue && side != ZYLSubdFalse) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2306);
  if (n == 0) return nullptr;
  ZYLSubdIntersectionVertex* limit =
      side == ZYLSubdTrue ? _table[0]->GetInferiorLimit() : _table[n - 1]->GetSuperiorLimit();
  return (limit && ZYLSubdHomogenizationTableWhere(limit) == 1) ? limit : nullptr;
}

double ZYLSubdHomogenizationTable::ParamOf(ZYLSubdIntersectionVertex* vertex) const {
  ZYLCrvParam param;
  vertex->RetrieveParamOnEdge(_reference, param);
  return param.GetParam();
}

bool ZYLSubdHomogenizationTable::RunsAlong(ZYLSubdInterval* interval) const {
  ZYLSubdIntersectionVertex* inferior = interval->GetInferiorLimit();
  ZYLSubdIntersectionVertex* superior = interval->GetSuperiorLimit();
  ZYLCurve* curve = _reference ? _reference->GetSupportCurve() : nullptr;
  if (!interval->GetConfusion() || !curve || !inferior || !superior) return false;
  // One vertex at both ends has no stretch between them on the reference
  // edge: the confused edge's own ends tell.
  if (inferior == superior) return ZYLSubdHomogenizationTableRunsAlong(interval->GetConfusion());
  ZYLGeoFactory* factory = ::GetFactory();
  const double length = std::fabs(ZYLMassProperties1D(factory, curve)
                                      .GetLengthFromParams(ZYLCrvParam(ParamOf(inferior)), ZYLCrvParam(ParamOf(superior))));
  return length > ZYLSubdHomogenizationTableDegenerationFactor * factory->GetResolution();
}

// --- editing

void ZYLSubdHomogenizationTable::InsertGap(ZYLSubdIntersectionVertex* inferior, ZYLSubdIntersectionVertex* superior,
                                           int32_t index) {
  if (index < 0 || index > _table.GetCount()) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2307);
  auto gap = std::make_unique<ZYLSubdInterval>(inferior, superior);
  gap->SetReportInGap(ZYLSubdFalse);
  ZYLSubdHomogenizationTableMakeRoom(_table);
  _table.InsertByIndex(index, gap.get());
  gap.release();
}

void ZYLSubdHomogenizationTable::AddInterval(ZYLSubdInterval* interval) {
  ZYLSubdIntersectionVertex* limit = interval ? interval->GetInferiorLimit() : nullptr;
  if (!limit) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2339);
  const int where = ZYLSubdHomogenizationTableWhere(limit);
  if (where == 0) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2342);
  int32_t at = _table.GetCount();
  if (where == 1) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(limit->GetContainer());
    if (!bounding) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2340);
    // An interval closed on itself (both limits one vertex, a confusion
    // around a closed edge) covers the whole edge from whichever end of it
    // the vertex lies at.
    const ZYLSubdBoolean side = bounding->RetrieveOriVsEdge(_reference);
    const bool closed = interval->GetSuperiorLimit() == limit && side == ZYLSubdFalse;
    if (side != ZYLSubdTrue && !closed) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2340);
    at = 0;
  } else {
    const double param = ParamOf(limit);
    for (int32_t k = 0; k < _table.GetCount(); ++k) {
      ZYLSubdInterval* other = _table[k];
      ZYLSubdIntersectionVertex* inferior = other->GetInferiorLimit();
      ZYLSubdIntersectionVertex* superior = other->GetSuperiorLimit();
      if (!inferior || !superior) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2341);
      if (limit == inferior) {
        at = k;
        break;
      }
      if (limit == superior) continue;
      if (ZYLSubdHomogenizationTableSameClass(limit, inferior) ||
          (std::fabs(param) + 1.0) * ZYLEpsg > param - ParamOf(inferior)) {
        at = k;
        break;
      }
    }
  }
  ZYLSubdHomogenizationTableMakeRoom(_table);
  _table.InsertByIndex(at, interval);
}

void ZYLSubdHomogenizationTable::DeleteInterval(ZYLSubdInterval* interval) {
  if (!interval || _table.Find(interval) < 0) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2346);
  std::unique_ptr<ZYLSubdInterval> owned(interval);
  _table.Remove(interval);
  ZYLSubdIntersectionVertex* vertex = interval->GetInferiorLimit();
  if (!vertex || vertex != interval->GetSuperiorLimit()) return;
  ZYLSubdIntersectionVertex* confused = nullptr;
  ZYLSubdInterval* containing = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdFalse;
  InsertLimit(vertex, ZYLSubdTrue, &confused, &containing, &inserted);
  if (containing) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2346);
}

void ZYLSubdHomogenizationTable::ReplaceInIntervals(ZYLSubdIntersectionVertex* old, ZYLSubdIntersectionVertex* vertex) {
  for (int32_t i = 0; i < _table.GetCount(); ++i) {
    ZYLSubdInterval* interval = _table[i];
    if (interval->GetInferiorLimit() == old) interval->SetInferiorLimit(vertex);
    if (interval->GetSuperiorLimit() == old) interval->SetSuperiorLimit(vertex);
  }
  if (_singleton == old) _singleton = vertex;
}

void ZYLSubdHomogenizationTable::FailInsertLimit(ZYLSubdIntersectionVertex* vertex, int line) {
  ZYLKRNOutput::GetStandardOutput() << ZYLSubdHomogenizationTableInsertLimitKO << "\n";
  Dump();
  vertex->DumpIntervalLimit("          Limit            : ");
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, line);
}

void ZYLSubdHomogenizationTable::InsertLimit(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean mode,
                                             ZYLSubdIntersectionVertex** confusedOut, ZYLSubdInterval** containingOut,
                                             ZYLSubdBoolean* insertedOut) {
  ZYLSubdIntersectionVertex* scratchVertex = nullptr;
  ZYLSubdInterval* scratchInterval = nullptr;
  ZYLSubdBoolean scratchFlag = ZYLSubdFalse;
  ZYLSubdIntersectionVertex*& confused = confusedOut ? *confusedOut : scratchVertex;
  ZYLSubdInterval*& containing = containingOut ? *containingOut : scratchInterval;
  ZYLSubdBoolean& inserted = insertedOut ? *insertedOut : scratchFlag;
  confused = nullptr;
  containing = nullptr;
  inserted = ZYLSubdFalse;
  if (!vertex) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2319);
  // A query (a mode other than 1 and -1) answers without changing the table.
  const bool query = mode != ZYLSubdTrue && mode != ZYLSubdFalse;
  const int32_t n = _table.GetCount();
  if (n == 0) {
    if (!_singleton) {
      if (!query) _singleton = vertex;
      return;
    }
    if (vertex == _singleton) return;
    if (vertex->ComputeOneSideConfusion(_singleton) == ZYLSubdTrue) {
      confused = _singleton;
      return;
    }
    if (mode == ZYLSubdTrue) {
      if (ParamOf(vertex) < ParamOf(_singleton))
        InsertGap(vertex, _singleton, 0);
      else
        InsertGap(_singleton, vertex, 0);
    }
    inserted = ZYLSubdTrue;
    if (!query) _singleton = nullptr;
    return;
  }
  const int where = ZYLSubdHomogenizationTableWhere(vertex);
  if (where == 1) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(vertex->GetContainer());
    ZYLSubdBoundingVertex* start = _reference ? _reference->GetStartVertex() : nullptr;
    ZYLSubdBoundingVertex* end = _reference ? _reference->GetEndVertex() : nullptr;
    // The vertex itself before the vertex adjacent to it: on a closed
    // edge alone in its loop the start's adjacent vertex is the end.
    ZYLSubdBoolean side = ZYLSubdUnset;
    if (bounding && (bounding == start || bounding == end))
      side = bounding == start ? ZYLSubdTrue : ZYLSubdFalse;
    else if (bounding && start && bounding == start->GetAdjacentVertex())
      side = ZYLSubdTrue;
    else if (bounding && end && bounding == end->GetAdjacentVertex())
      side = ZYLSubdFalse;
    if (side == ZYLSubdUnset) FailInsertLimit(vertex, 2331);
    InsertInExtremity(side, vertex, bounding, mode, &confused, &inserted);
    return;
  }
  if (where != -1) ZYLSubdHomogenizationTableRaise(ZYLSubdErrInvalidBoolean, 2336);
  ZYLSubdIntersectionVertex* first = _table[0]->GetInferiorLimit();
  ZYLSubdIntersectionVertex* last = _table[n - 1]->GetSuperiorLimit();
  if (!first || !last) FailInsertLimit(vertex, 2333);
  if (vertex->IsConfusedWith(first, last, &confused) == ZYLSubdTrue) return;
  // A confusion closed on one vertex that runs round the whole edge holds
  // every point inside the edge, whatever the parameters of its ends.
  if (ZYLSubdConfusedEdge* round = n == 1 ? _table[0]->GetConfusion() : nullptr;
      round && ZYLSubdHomogenizationTableSameClass(first, last) && RunsAlong(_table[0])) {
    containing = _table[0];
    return;
  }
  const double param = ParamOf(vertex);
  if (param < ParamOf(first)) {
    if (mode == ZYLSubdTrue) InsertGap(vertex, first, 0);
    inserted = ZYLSubdTrue;
    return;
  }
  if (param > ParamOf(last)) {
    if (mode == ZYLSubdTrue) InsertGap(last, vertex, n);
    inserted = ZYLSubdTrue;
    return;
  }
  ZYLSubdBoolean made = ZYLSubdFalse;
  const int32_t k = vertex->FindInsertionInterval(this, 0, n, ZYLCrvParam(param), &made);
  if (k < 0 || k >= _table.GetCount()) FailInsertLimit(vertex, 2334);
  ZYLSubdInterval* interval = _table[k];
  if (GetSubdDebug()->GetCheck()) interval->SubdCheck(_reference);
  ZYLSubdIntersectionVertex* inferior = interval->GetInferiorLimit();
  ZYLSubdIntersectionVertex* superior = interval->GetSuperiorLimit();
  // A gap that the search made for the vertex stays only when inserting.
  const bool dropMade = made == ZYLSubdTrue && mode != ZYLSubdTrue;
  if (vertex->IsConfusedWith(inferior, superior, &confused) == ZYLSubdTrue) {
    if (dropMade) DeleteInterval(interval);
    return;
  }
  const double low = ParamOf(inferior);
  const double high = ParamOf(superior);
  if (!(low < param && param < high)) FailInsertLimit(vertex, 2335);
  if (interval->GetConfusion()) {
    containing = interval;
    return;
  }
  if (mode == ZYLSubdTrue) {
    InsertGap(inferior, vertex, k);
    InsertGap(vertex, superior, k + 1);
    DeleteInterval(interval);
  } else if (dropMade) {
    DeleteInterval(interval);
  }
  inserted = ZYLSubdTrue;
}

ZYLSubdBoolean ZYLSubdHomogenizationTable::InsertInExtremity(ZYLSubdBoolean side, ZYLSubdIntersectionVertex* vertex,
                                                             ZYLSubdBoundingVertex* bounding, ZYLSubdBoolean mode,
                                                             ZYLSubdIntersectionVertex** confusedOut,
                                                             ZYLSubdBoolean* insertedOut) {
  ZYLSubdIntersectionVertex* scratchVertex = nullptr;
  ZYLSubdBoolean scratchFlag = ZYLSubdFalse;
  ZYLSubdIntersectionVertex*& confused = confusedOut ? *confusedOut : scratchVertex;
  ZYLSubdBoolean& inserted = insertedOut ? *insertedOut : scratchFlag;
  confused = nullptr;
  inserted = ZYLSubdFalse;
  const int32_t n = _table.GetCount();
  if (n == 0) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2340);
  if (side != ZYLSubdTrue && side != ZYLSubdFalse) ZYLSubdHomogenizationTableRaise(ZYLSubdErrInvalidBoolean, 2340);
  ZYLSubdInterval* interval = side == ZYLSubdTrue ? _table[0] : _table[n - 1];
  ZYLSubdIntersectionVertex* extremity =
      side == ZYLSubdTrue ? interval->GetInferiorLimit() : interval->GetSuperiorLimit();
  ZYLSubdIntersectionVertex* other = side == ZYLSubdTrue ? interval->GetSuperiorLimit() : interval->GetInferiorLimit();
  if (!extremity || !other) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2340);
  if (GetSubdDebug()->GetCheck()) interval->SubdCheck(_reference);
  const int where = ZYLSubdHomogenizationTableWhere(extremity);
  if (where == 1) {
    if (vertex == extremity) return ZYLSubdTrue;
    ZYLSubdOccurence* holder = extremity->GetContainer();
    ZYLSubdOccurence* otherHolder = other->GetContainer();
    ZYLCXCell* holderClass = holder->GetClass();
    if (holderClass && otherHolder && holderClass == otherHolder->GetClass() && vertex == other) return ZYLSubdTrue;
    auto* holderVertex = dynamic_cast<ZYLSubdBoundingVertex*>(holder);
    if (bounding && (bounding == holder || (holderVertex && bounding == holderVertex->GetAdjacentVertex()))) {
      confused = extremity;
      return ZYLSubdTrue;
    }
    ZYLSubdHomogenizationTableRaise(ZYLSubdErrInvalidBoolean, 2341);
  }
  if (where != -1) ZYLSubdHomogenizationTableRaise(ZYLSubdErrInvalidBoolean, 2343);
  if (mode == ZYLSubdTrue) {
    if (side == ZYLSubdTrue)
      InsertGap(vertex, extremity, 0);
    else
      InsertGap(extremity, vertex, n);
  }
  inserted = ZYLSubdTrue;
  return ZYLSubdTrue;
}

// --- homogenization

void ZYLSubdHomogenizationTable::AbsorbLimit(ZYLSubdIntersectionVertex* vertex, ZYLSubdIntersectionVertex* limit,
                                             int line) {
  vertex->Degenerate(limit);
  if (vertex->AbsorbConfusionLimit(limit) != ZYLSubdStatusReplaced) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, line);
  ReplaceInIntervals(limit, vertex);
  limit->Isolate();
  delete limit;
}

int32_t ZYLSubdHomogenizationTable::FindFirstReaching(double param) const {
  // The intervals are ordered, so are their superior limits: the first
  // whose superior limit reaches param is found by bisection.
  int32_t low = 0;
  int32_t high = _table.GetCount();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    ZYLSubdIntersectionVertex* superior = _table[middle]->GetSuperiorLimit();
    if (!superior) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2344);
    if (ZYLCrvParam(ParamOf(superior)) >= ZYLCrvParam(param))
      high = middle;
    else
      low = middle + 1;
  }
  return low < _table.GetCount() ? low : 0;
}

ZYLSubdArrayIntervalP* ZYLSubdHomogenizationTable::Homogenize(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean merge) {
  if (!vertex) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2345);
  std::unique_ptr<ZYLSubdArrayIntervalP> result;
  if (_table.GetCount() == 0) return nullptr;
  const double param = ParamOf(vertex);
  ZYLSubdBoolean found = ZYLSubdFalse;
  for (int32_t k = FindFirstReaching(param); k < _table.GetCount(); ++k) {
    ZYLSubdInterval* interval = _table[k];
    ZYLSubdIntersectionVertex* inferior = interval->GetInferiorLimit();
    ZYLSubdIntersectionVertex* superior = interval->GetSuperiorLimit();
    if (!inferior || !superior) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2346);
    if (vertex == inferior) {
      found = ZYLSubdTrue;
      continue;
    }
    if (vertex == superior) continue;
    if (ZYLSubdHomogenizationTableSameClass(vertex, inferior)) {
      found = ZYLSubdTrue;
      if (merge == ZYLSubdTrue) AbsorbLimit(vertex, inferior, 2347);
      continue;
    }
    if (ZYLSubdHomogenizationTableSameClass(vertex, superior)) continue;
    if (vertex->ComputeOneSideConfusion(inferior) == ZYLSubdTrue) {
      ZYLSubdHomogenizationTableMergeClass(inferior, vertex, 2349);
      found = ZYLSubdTrue;
      if (merge == ZYLSubdTrue) AbsorbLimit(vertex, inferior, 2349);
      continue;
    }
    if (found == ZYLSubdTrue) break;
    if (vertex->ComputeOneSideConfusion(superior) == ZYLSubdTrue) {
      ZYLSubdHomogenizationTableMergeClass(superior, vertex, 2350);
      if (merge == ZYLSubdTrue) AbsorbLimit(vertex, superior, 2350);
      continue;
    }
    if (ParamOf(inferior) < param && param < ParamOf(superior)) {
      // Limits of one concrete vertex make a point of the interval, unless
      // its confusion goes round a closed edge from that vertex back to it:
      // a vertex inside that one lies elsewhere and cuts it as any other.
      ZYLSubdConfusedEdge* const confusion = interval->GetConfusion();
      if (!ZYLSubdHomogenizationTableSameClass(inferior, superior) ||
          (confusion && RunsAlong(interval))) {
        if (!result) result = std::make_unique<ZYLSubdArrayIntervalP>(ZYLSubdHomogenizationTableHint);
        result->Add(interval);
      } else {
        ZYLSubdHomogenizationTableMergeClass(inferior, vertex, 2351);
        found = ZYLSubdTrue;
        if (merge == ZYLSubdTrue) AbsorbLimit(vertex, inferior, 2351);
      }
    }
  }
  return result.release();
}

// --- clean-up

void ZYLSubdHomogenizationTable::FillGap() {
  const int32_t n = _table.GetCount();
  if (n < 2) return;
  // One pass: a gap per place where an interval ends on another vertex
  // than the next one starts on, then the list written back at once.
  std::vector<ZYLSubdInterval*> filled;
  filled.reserve(static_cast<size_t>(2 * n));
  std::vector<std::unique_ptr<ZYLSubdInterval>> made;
  for (int32_t k = 0; k < n; ++k) {
    ZYLSubdInterval* interval = _table[k];
    filled.push_back(interval);
    if (k + 1 == n) break;
    ZYLSubdIntersectionVertex* next = _table[k + 1]->GetInferiorLimit();
    if (interval->GetSuperiorLimit() == next) continue;
    made.push_back(std::make_unique<ZYLSubdInterval>(interval->GetSuperiorLimit(), next));
    made.back()->SetReportInGap(ZYLSubdFalse);
    filled.push_back(made.back().get());
  }
  if (made.empty()) return;
  const auto count = static_cast<int32_t>(filled.size());
  _table.Reserve(count);
  for (int32_t k = 0; k < count; ++k) _table[k] = filled[static_cast<size_t>(k)];
  for (auto& gap : made) gap.release();
}

void ZYLSubdHomogenizationTable::RemoveIntervals(const std::vector<bool>& gone) {
  // One compacting pass; a strictly degenerate interval puts its vertex
  // back afterwards, as DeleteInterval does.
  std::vector<ZYLSubdIntersectionVertex*> back;
  int32_t kept = 0;
  const int32_t n = _table.GetCount();
  if (gone.size() != static_cast<size_t>(n)) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2398);
  for (int32_t k = 0; k < n; ++k) {
    ZYLSubdInterval* interval = _table[k];
    if (!gone[static_cast<size_t>(k)]) {
      _table[kept++] = interval;
      continue;
    }
    if (interval->GetInferiorLimit() && interval->GetInferiorLimit() == interval->GetSuperiorLimit())
      back.push_back(interval->GetInferiorLimit());
    delete interval;
  }
  _table.RemoveAllFrom(kept);
  for (ZYLSubdIntersectionVertex* vertex : back) {
    ZYLSubdIntersectionVertex* confused = nullptr;
    ZYLSubdInterval* containing = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdFalse;
    InsertLimit(vertex, ZYLSubdTrue, &confused, &containing, &inserted);
    if (containing) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2346);
  }
}

void ZYLSubdHomogenizationTable::Simplify(ZYLSubdBoundingEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices) {
  // Every degenerate interval is checked before any is changed.
  const int32_t n = _table.GetCount();
  std::vector<bool> degenerate(static_cast<size_t>(n), false);
  for (int32_t k = 0; k < n; ++k) {
    ZYLSubdInterval* interval = _table[k];
    ZYLSubdIntersectionVertex* inferior = interval->GetInferiorLimit();
    ZYLSubdIntersectionVertex* superior = interval->GetSuperiorLimit();
    if (!inferior || !superior) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2380);
    if (!ZYLSubdHomogenizationTableSameClass(inferior, superior) && inferior != superior) continue;
    if (RunsAlong(interval)) continue;
    if (interval->GetConfusion()) {
      if (GetSubdDebug()->GetCheck()) interval->SubdCheck(_reference);
    } else if (inferior != superior && (inferior->FindFreeType() == ZYLSubdConfusionLimitUnset ||
                                        superior->FindFreeType() == ZYLSubdConfusionLimitUnset)) {
      ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2384);
    }
    degenerate[static_cast<size_t>(k)] = true;
  }
  // A degenerate confusion is reduced to one of its limits (the other
  // replaced by it in the intervals) and goes with its partner. A gap
  // between two vertices of one concrete vertex is reduced the same way,
  // through a confused edge made between them for the time of it.
  std::vector<ZYLSubdInterval*> intervals;
  for (int32_t k = 0; k < n; ++k)
    if (degenerate[static_cast<size_t>(k)]) intervals.push_back(_table[k]);
  for (ZYLSubdInterval* interval : intervals) {
    ZYLSubdIntersectionVertex* const inferior = interval->GetInferiorLimit();
    ZYLSubdIntersectionVertex* const superior = interval->GetSuperiorLimit();
    ZYLSubdConfusedEdge* confusion = interval->GetConfusion();
    if (!confusion && inferior == superior) continue;
    ZYLSubdHomogenizationTableGapConfusion gap;
    if (confusion)
      ZYLSubdHomogenizationTableForgetCuttingPair(confusion, GetParameters()->GetInterTopoResult());
    else
      confusion = gap.Make(inferior, superior, _reference);
    confusion->Simplify(this, inferior, superior, edge, vertices);
    confusion->DestroySimplified(vertices);
    if (confusion == interval->GetConfusion()) interval->SetConfusion(nullptr);
    // The reduction put the kept limit at both ends of the interval. The
    // other one goes: with the confused edge when it is left with nothing
    // but that edge, else by itself when it holds nothing more than its
    // place on the edge and its reports.
    ZYLSubdIntersectionVertex* const kept = interval->GetInferiorLimit();
    ZYLSubdIntersectionVertex* const dropped = kept == inferior ? superior : inferior;
    const bool freedWithEdge = dropped != kept && confusion->FreesLimit(dropped);
    if (vertices && freedWithEdge) vertices->Remove(dropped);
    gap.Release();
    confusion->Destroy(nullptr);
    delete confusion;
    if (dropped != kept && !freedWithEdge) ZYLSubdHomogenizationTableDropEmpty(dropped, vertices);
  }
  std::vector<bool> gone(static_cast<size_t>(_table.GetCount()), false);
  for (int32_t k = 0; k < _table.GetCount(); ++k)
    gone[static_cast<size_t>(k)] =
        std::find(intervals.begin(), intervals.end(), _table[k]) != intervals.end();
  RemoveIntervals(gone);
}

void ZYLSubdHomogenizationTable::CleanWith(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* e1,
                                           ZYLSubdBoundingEdge* e2, ZYLSubdBoolean orientation,
                                           ZYLSubdArrayOccurenceP* occurrences,
                                           ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!other) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2388);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLSubdHomogenizationTableRaise(ZYLSubdErrInvalidBoolean, 2391);
  ZYLSubdDebug* debug = GetSubdDebug();
  if (debug->GetHomoTable()) {
    ZYLKRNOutput::GetStandardOutput() << " ---- Table apres Homogenization, avant Simplify => " << "\n";
    Dump();
    other->Dump();
  }
  if (debug->GetVisuHT()) {
    if (!e1) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2389);
    e1->CreateVisualReport("BeforeSimplif");
  }
  Simplify(e2, vertices);
  other->Simplify(e1, vertices);
  FillGap();
  other->FillGap();
  const int32_t n = _table.GetCount();
  if (n != other->_table.GetCount()) {
    ZYLKRNOutput::GetStandardOutput() << "Homogeneisation sur bord [" << ZYLSubdHomogenizationTableTag(e1)
                                      << "] KO : Nb intervalles incoherent (" << n << " / "
                                      << other->_table.GetCount() << ")" << "\n";
    ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2392);
  }
  auto facingIndex = [&](int32_t i) { return orientation == ZYLSubdTrue ? i : n - 1 - i; };
  auto partner = [&](int32_t i) { return other->_table[facingIndex(i)]; };
  // Every pair is looked at before any is changed: a pair with one
  // confusion has it reported on the other edge (a confused edge of its
  // class there, limited by its limits' reports, which must be the facing
  // gap's limits, taken into its report ring); two confusions without
  // reports absorb one another.
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdConfusedEdge* mine = _table[i]->GetConfusion();
    ZYLSubdConfusedEdge* theirs = partner(i)->GetConfusion();
    if (!mine && !theirs) continue;
    if (mine && theirs) continue;
    ZYLSubdConfusedEdge* const source = mine ? mine : theirs;
    ZYLSubdInterval* const gap = mine ? partner(i) : _table[i];
    ZYLSubdBoundingEdge* const target = mine ? e2 : e1;
    if (!source->GetClass() || !target || !ZYLSubdHomogenizationTableReportedOnto(source, gap, target))
      ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2394);
  }
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdConfusedEdge* mine = _table[i]->GetConfusion();
    ZYLSubdConfusedEdge* theirs = partner(i)->GetConfusion();
    if (!mine && !theirs) continue;
    if (mine && theirs) {
      if (!mine->GetReport(e2) && !theirs->GetReport(e1)) mine->AbsorbRedondant(theirs, occurrences, vertices);
      continue;
    }
    ZYLSubdConfusedEdge* const source = mine ? mine : theirs;
    ZYLSubdInterval* const gap = mine ? partner(i) : _table[i];
    ZYLSubdBoundingEdge* const target = mine ? e2 : e1;
    ZYLSubdConfusedEdge* const made = target->ReportConfusion(source, orientation);
    source->MergeReportCycle();
    source->AddReport(made);
    gap->SetConfusion(made);
  }
  const bool check = debug->GetCheck() != 0;
  std::vector<bool> mineGone(static_cast<size_t>(n), false);
  std::vector<bool> theirsGone(static_cast<size_t>(n), false);
  for (int32_t i = 0; i < n; ++i) {
    ZYLSubdInterval* interval = _table[i];
    ZYLSubdInterval* facing = partner(i);
    if (check) {
      interval->SubdCheck(e1);
      facing->SubdCheck(e2);
      interval->SubdCheck(facing, orientation, e1, e2);
    }
    ZYLSubdConfusedEdge* mine = interval->GetConfusion();
    ZYLSubdConfusedEdge* theirs = facing->GetConfusion();
    if (!mine && !theirs) {
      mineGone[static_cast<size_t>(i)] = true;
      theirsGone[static_cast<size_t>(facingIndex(i))] = true;
      continue;
    }
    if (!check) continue;
    ZYLCXCell* cell = mine->GetClass();
    if (!cell || !theirs->GetClass()) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2397);
    if (cell != theirs->GetClass()) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2397);
    ZYLKRNOutput::GetStandardOutput() << "ThisConfusion[" << static_cast<const void*>(mine) << "]->Clean(TwinConfusion["
                                      << static_cast<const void*>(theirs) << "])" << "\n";
    ZYLSubdCheckOccurenceEdge("HT::Clean", mine, 1);
    ZYLSubdCheckOccurenceEdge("HT::Clean", theirs, 1);
    static_cast<ZYLCXEdge*>(cell)->CheckReportCycle();
  }
  RemoveIntervals(mineGone);
  other->RemoveIntervals(theirsGone);
  if (debug->GetHomoTable()) {
    ZYLKRNOutput::GetStandardOutput() << " ---- Table apres Clean => " << "\n";
    Dump();
    other->Dump();
  }
  if (debug->GetVisuHT()) e1->CreateVisualReport("ExitZdc-Zdc");
  (void)occurrences;
}

void ZYLSubdHomogenizationTable::DegenerateHTable(ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2401);
  if (_table.GetCount() == 0) {
    if (_singleton) vertices->Add(_singleton);
    _singleton = nullptr;
    return;
  }
  // Every interval is checked before the table is emptied.
  for (int32_t k = 0; k < _table.GetCount(); ++k) {
    ZYLSubdInterval* interval = _table[k];
    if (interval->GetConfusion() || !interval->GetInferiorLimit() || !interval->GetSuperiorLimit())
      ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2402);
  }
  ZYLSubdIntersectionVertex* last = nullptr;
  for (int32_t k = 0; k < _table.GetCount(); ++k) {
    ZYLSubdInterval* interval = _table[k];
    if (interval->GetInferiorLimit() != last) vertices->Add(interval->GetInferiorLimit());
    last = interval->GetSuperiorLimit();
    vertices->Add(last);
    delete interval;
  }
  _table.RemoveAllFrom(0);
}

void ZYLSubdHomogenizationTable::Dump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << " HomogenizationTable : " << static_cast<const void*>(this) << ", SubdEdge : "
      << static_cast<const void*>(_reference) << "\n";
  if (_table.GetCount() == 0) {
    if (_singleton) _singleton->DumpIntervalLimit("         Singleton : ");
    return;
  }
  for (int32_t k = 0; k < _table.GetCount(); ++k) {
    out << "      Interval[" << (k + 1) << "] : ";
    _table[k]->Dump(_reference);
  }
}

// --- homogenization of two facing tables

void ZYLSubdHomogenizationTable::HomogenizeWith(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* e1,
                                                ZYLSubdBoundingEdge* e2, ZYLSubdBoolean orientation,
                                                ZYLSubdArrayIntersectionVertexP* first,
                                                ZYLSubdArrayIntersectionVertexP* second,
                                                ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!other) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2353);
  const ZYLSubdBoolean mine = HomogenizeByEdge(other, e2, vertices);
  const ZYLSubdBoolean theirs = other->HomogenizeByEdge(this, e1, vertices);
  if (mine == ZYLSubdTrue) HomogenizeConfusionVertices(e2, second, orientation, other, vertices);
  if (theirs == ZYLSubdTrue) other->HomogenizeConfusionVertices(e1, first, orientation, this, vertices);
}

ZYLSubdBoolean ZYLSubdHomogenizationTable::HomogenizeByEdge(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* edge,
                                                            ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!other) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2355);
  auto* reference = static_cast<ZYLSubdBoundingEdge*>(_reference);
  ZYLSubdIntersectionVertex* limit = nullptr;
  ZYLSubdInterval* interval = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdFalse;
  if (_table.GetCount() == 0) {
    if (_singleton)
      _singleton->ReportOnGivenEdge(nullptr, edge, reference, this, other, vertices, &limit, &interval, &inserted, ZYLSubdTrue);
    return ZYLSubdFalse;
  }
  ZYLSubdBoolean result = ZYLSubdFalse;
  ZYLSubdIntersectionVertex* previous = nullptr;
  ZYLSubdBoolean previousInserted = ZYLSubdFalse;
  for (int32_t k = 0; k < _table.GetCount(); ++k) {
    ZYLSubdInterval* current = _table[k];
    ZYLSubdIntersectionVertex* inferior = current->GetInferiorLimit();
    ZYLSubdIntersectionVertex* superior = current->GetSuperiorLimit();
    if (!inferior || !superior) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2356);
    ZYLSubdBoolean inferiorInserted = previousInserted;
    if (k == 0 || inferior != previous)
      inferior->ReportOnGivenEdge(nullptr, edge, reference, this, other, vertices, &limit, &interval, &inferiorInserted, ZYLSubdTrue);
    ZYLSubdBoolean superiorInserted = ZYLSubdFalse;
    superior->ReportOnGivenEdge(nullptr, edge, reference, this, other, vertices, &limit, &interval, &superiorInserted, ZYLSubdTrue);
    if ((inferiorInserted == ZYLSubdTrue || superiorInserted == ZYLSubdTrue) && current->GetConfusion()) {
      current->SetReportInGap(ZYLSubdTrue);
      result = ZYLSubdTrue;
    } else {
      current->SetReportInGap(ZYLSubdFalse);
    }
    previous = superior;
    previousInserted = superiorInserted;
  }
  return result;
}

void ZYLSubdHomogenizationTable::SimpleReport(ZYLSubdBoundingEdge* e1, ZYLSubdBoundingEdge* e2,
                                              ZYLSubdHomogenizationTable* other, ZYLSubdBoolean orientation,
                                              ZYLSubdArrayIntersectionVertexP* vertices) {
  const int32_t n = _table.GetCount();
  if (n == 0) {
    if (!_singleton) return;
    ZYLSubdIntersectionVertex* limit = nullptr;
    ZYLSubdInterval* interval = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdUndetermined;
    _singleton->ReportOnGivenEdge(nullptr, e1, e2, this, other, vertices, &limit, &interval, &inserted, ZYLSubdTrue);
    return;
  }
  if (orientation == ZYLSubdTrue) {
    for (int32_t k = 0; k < _table.GetCount(); ++k) _table[k]->Report(e1, e2, this, other, orientation, vertices);
  } else if (orientation == ZYLSubdFalse) {
    for (int32_t k = _table.GetCount() - 1; k >= 0; --k)
      _table[k]->Report(e1, e2, this, other, orientation, vertices);
  }
}

void ZYLSubdHomogenizationTable::HomogenizeLimitWithCandidates(
    ZYLSubdInterval* interval, ZYLSubdIntersectionVertex* limit, ZYLSubdBoundingEdge* edge,
    ZYLSubdArrayIntersectionVertexP* candidates, ZYLSubdHomogenizationTable* other,
    ZYLSubdArrayIntersectionVertexP* vertices, bool superiorSide, bool& lastGaveNone) {
  auto* reference = static_cast<ZYLSubdBoundingEdge*>(_reference);
  ZYLSubdArrayIntersectionVertexP found;
  ZYLSubdArrayEdgeCurveSurfaceDataP data;
  limit->FindBestCandidats(candidates, edge, reference, &found, &data);
  // The candidates' records are deleted on every exit.
  std::vector<std::unique_ptr<ZYLSubdEdgeCurveSurfaceData>> records;
  for (int32_t c = 0; c < data.GetCount(); ++c) records.emplace_back(data[c]);
  ZYLSubdIntersectionVertex* reported = nullptr;
  ZYLSubdInterval* hit = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdFalse;
  auto stillLimit = [&] {
    return superiorSide ? interval->GetSuperiorLimit() == limit : interval->GetInferiorLimit() == limit;
  };
  if (found.GetCount() == 0) {
    limit->ReportOnGivenEdge(nullptr, edge, reference, this, other, vertices, &reported, &hit, &inserted, ZYLSubdTrue);
    return;
  }
  const bool inferiorGaveNone = lastGaveNone;
  for (int32_t c = 0; c < found.GetCount(); ++c) {
    ZYLSubdIntersectionVertex* candidate = found[c];
    ZYLSubdEdgeCurveSurfaceData* record = c < data.GetCount() ? data[c] : nullptr;
    candidate->InsertInHTable(other);
    ZYLSubdInterval* answer = candidate->HomogenizeConfusion(record, limit, this, other, vertices);
    if (answer && answer != interval) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2365);
    lastGaveNone = answer == nullptr;
    if (!answer && stillLimit() && (!superiorSide || inferiorGaveNone))
      limit->ReportOnGivenEdge(nullptr, edge, reference, this, other, vertices, &reported, &hit, &inserted, ZYLSubdTrue);
    candidates->Remove(candidate);
  }
}

void ZYLSubdHomogenizationTable::HomogenizeConfusionVertices(ZYLSubdBoundingEdge* edge,
                                                             ZYLSubdArrayIntersectionVertexP* candidates,
                                                             ZYLSubdBoolean orientation,
                                                             ZYLSubdHomogenizationTable* other,
                                                             ZYLSubdArrayIntersectionVertexP* vertices) {
  auto* reference = static_cast<ZYLSubdBoundingEdge*>(_reference);
  if (!other) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2361);
  if (!candidates || candidates->GetCount() == 0) {
    SimpleReport(edge, reference, other, orientation, vertices);
    return;
  }
  // A copy of the list as it is now (the writable [] would grow an empty
  // list by a null slot).
  std::vector<ZYLSubdInterval*> copy;
  copy.reserve(static_cast<size_t>(_table.GetCount()));
  for (int32_t k = 0; k < _table.GetCount(); ++k) copy.push_back(_table[k]);
  for (ZYLSubdInterval* interval : copy) {
    // An interval this pass deleted is no longer in the table.
    if (_table.Find(interval) < 0) continue;
    if (interval->GetReportInGap() != ZYLSubdTrue) continue;
    if (!interval->GetConfusion()) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2363);
    ZYLSubdIntersectionVertex* inferior = interval->GetInferiorLimit();
    ZYLSubdIntersectionVertex* superior = interval->GetSuperiorLimit();
    bool lastGaveNone = false;
    HomogenizeLimitWithCandidates(interval, inferior, edge, candidates, other, vertices, false, lastGaveNone);
    HomogenizeLimitWithCandidates(interval, superior, edge, candidates, other, vertices, true, lastGaveNone);
  }
  for (int32_t i = 0; i < candidates->GetCount();) {
    ZYLSubdIntersectionVertex* vertex = (*candidates)[i];
    if (vertex->IsPointSolution() != ZYLSubdFalse) {
      ++i;
      continue;
    }
    ZYLSubdIntersectionVertex* limit = nullptr;
    ZYLSubdInterval* interval = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdUnset;
    vertex->ReportOnGivenEdge(nullptr, reference, edge, other, this, vertices, &limit, &interval, &inserted, ZYLSubdFalse);
    if (limit || interval) {
      vertex->InsertInHTable(other);
      candidates->Remove(vertex);
      continue;
    }
    if (inserted != ZYLSubdTrue) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2369);
    ZYLSubdIntersectionVertex* report = vertex->GetReport(reference);
    if (report) {
      report->Isolate();
      delete report;
    }
    ++i;
  }
}

void ZYLSubdHomogenizationTable::HomogenizeConfusionVerticesOnSameSide(ZYLSubdArrayIntersectionVertexP* list,
                                                                       ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!list) return;
  for (int32_t i = 0; i < list->GetCount();) {
    ZYLSubdIntersectionVertex* vertex = (*list)[i];
    if (vertex->IsPointSolution() != ZYLSubdTrue) {
      if (vertex->HomogenizeContainer(this, ZYLSubdFalse, vertices) == ZYLSubdTrue) {
        vertex->InsertInHTable(this);
        list->Remove(vertex);
        continue;
      }
      ++i;
      continue;
    }
    ZYLSubdIntersectionVertex* confused = nullptr;
    ZYLSubdInterval* containing = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdFalse;
    InsertLimit(vertex, ZYLSubdFalse, &confused, &containing, &inserted);
    if (confused) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2371);
    if (containing) {
      list->Remove(vertex);
      if (vertices) vertices->Remove(vertex);
      vertex->Isolate();
      delete vertex;
      continue;
    }
    ++i;
  }
}

// --- redundant and multiple confusions

void ZYLSubdHomogenizationTable::EliminateRedondancy(ZYLSubdArrayOccurenceP* occurrences,
                                                     ZYLSubdArrayIntersectionVertexP* vertices) {
  // Two intervals between the same concrete vertices are two confusions of
  // one stretch: the survivor absorbs the other on the same side, the
  // other's interval goes. Every pair is checked before any change.
  const auto redundant = [&](int32_t i, int32_t j) {
    ZYLSubdInterval* first = _table[i];
    ZYLSubdInterval* second = _table[j];
    return ZYLSubdHomogenizationTableSameClass(first->GetSuperiorLimit(), second->GetSuperiorLimit()) &&
           ZYLSubdHomogenizationTableSameClass(first->GetInferiorLimit(), second->GetInferiorLimit());
  };
  for (int32_t i = 0; i < _table.GetCount(); ++i)
    for (int32_t j = i + 1; j < _table.GetCount(); ++j)
      if (redundant(i, j) && (!_table[i]->GetConfusion() || !_table[j]->GetConfusion()))
        ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2372);
  // Each interval meets the later ones in order (the next one is looked at
  // only when nothing was removed); from the second removal against one
  // interval on, the surviving confusion's partner and its twin no longer
  // know their signs.
  for (int32_t i = 0; i < _table.GetCount(); ++i) {
    int32_t removals = 0;
    for (int32_t j = i + 1; j < _table.GetCount();) {
      if (!redundant(i, j)) {
        ++j;
        continue;
      }
      ZYLSubdInterval* const first = _table[i];
      ZYLSubdInterval* const second = _table[j];
      ZYLSubdConfusedEdge* const mine = first->GetConfusion();
      ZYLSubdConfusedEdge* const its = second->GetConfusion();
      const ZYLSubdStatus status = mine->AbsorbRedondantOnSameSide(its, occurrences);
      ZYLSubdConfusedEdge* survivor = nullptr;
      if (status == ZYLSubdStatusKept) {
        // The other confusion went with the absorption.
        second->SetConfusion(nullptr);
        DeleteInterval(second);
        survivor = mine;
      } else if (status == ZYLSubdStatusReplaced) {
        // This confusion goes, with its partner unless that one keeps a
        // reported confusion.
        first->SetConfusion(nullptr);
        if (auto* partner = dynamic_cast<ZYLSubdIntersectionEdge*>(mine->GetConfusedEdge())) {
          partner->KeepReportedAndDestroy(occurrences);
          delete partner;
        } else {
          mine->Destroy(occurrences);
          delete mine;
        }
        DeleteInterval(first);
        survivor = its;
      } else {
        ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2373);
      }
      if (++removals < 2) continue;
      auto* const cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(survivor->GetConfusedEdge());
      ZYLSubdIntersectionEdge* const twin = cutting ? cutting->GetInter() : nullptr;
      if (!twin) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2374);
      for (ZYLSubdIntersectionEdge* edge : {cutting, twin})
        edge->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    }
  }
  // Neighbours meeting at two vertices of one concrete vertex join there;
  // a degenerate neighbour is marked, once, in the order met: the marked
  // confusions are destroyed in that order, whatever their addresses. An
  // interval is met by its two neighbour pairs one after the other, so a
  // second mark is always the last one.
  std::vector<ZYLSubdInterval*> marked;
  const auto mark = [&marked](ZYLSubdInterval* interval) {
    if (marked.empty() || marked.back() != interval) marked.push_back(interval);
  };
  for (int32_t k = 0; k + 1 < _table.GetCount(); ++k) {
    ZYLSubdInterval* first = _table[k];
    ZYLSubdInterval* second = _table[k + 1];
    ZYLSubdIntersectionVertex* a = first->GetInferiorLimit();
    ZYLSubdIntersectionVertex* b = first->GetSuperiorLimit();
    ZYLSubdIntersectionVertex* c = second->GetInferiorLimit();
    ZYLSubdIntersectionVertex* d = second->GetSuperiorLimit();
    if (!a || !b || !c || !d) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2377);
    const bool firstDegenerate = ZYLSubdHomogenizationTableSameClass(a, b);
    const bool secondDegenerate = ZYLSubdHomogenizationTableSameClass(c, d);
    auto markDegenerate = [&](int line) {
      if (!firstDegenerate && secondDegenerate)
        mark(second);
      else if (firstDegenerate && !secondDegenerate)
        mark(first);
      else
        ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, line);
    };
    if (b != c && ZYLSubdHomogenizationTableSameClass(b, c)) {
      const ZYLSubdStatus status = c->AbsorbConfusionLimit(b);
      if (status == ZYLSubdStatusReplaced) {
        ReplaceInIntervals(b, c);
        if (vertices) vertices->Remove(b);
        b->Isolate();
        delete b;
      } else if (status == ZYLSubdStatusKept) {
        markDegenerate(2378);
      } else {
        ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2378);
      }
    } else if (a != d && ZYLSubdHomogenizationTableSameClass(a, d)) {
      // Across the closing vertex of a closed reference edge, the first
      // stretch starts on its start vertex and the last one ends on its
      // end vertex: one confusion running over the vertex, whose two
      // limits stay, each on its own end.
      ZYLSubdBoundingVertex* const start = _reference ? _reference->GetStartVertex() : nullptr;
      ZYLSubdBoundingVertex* const end = _reference ? _reference->GetEndVertex() : nullptr;
      const auto on = [](ZYLSubdIntersectionVertex* limit, ZYLSubdBoundingVertex* extremity) {
        ZYLSubdOccurence* container = limit->GetContainer();
        return extremity && (container == extremity || container == extremity->GetAdjacentVertex());
      };
      const bool acrossClosing =
          !firstDegenerate && !secondDegenerate && start != end && on(a, start) && on(d, end);
      if (!acrossClosing) markDegenerate(2379);
    }
  }
  if (marked.empty()) return;
  for (ZYLSubdInterval* interval : marked)
    if (!interval->GetConfusion()) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2380);
  // A marked confusion is destroyed as a simplified one, its interval with
  // it.
  for (ZYLSubdInterval* interval : marked) {
    ZYLSubdConfusedEdge* const confusion = interval->GetConfusion();
    ZYLSubdHomogenizationTableForgetCuttingPair(confusion, occurrences);
    confusion->DestroySimplified(vertices);
    interval->SetConfusion(nullptr);
    confusion->Destroy(occurrences);
    delete confusion;
    DeleteInterval(interval);
  }
}

void ZYLSubdHomogenizationTable::EliminateMultiConfusion() {
  for (int32_t i = 0; i < _table.GetCount(); ++i) {
    for (int32_t j = i + 1; j < _table.GetCount();) {
      ZYLSubdInterval* first = _table[i];
      ZYLSubdInterval* second = _table[j];
      if (!ZYLSubdHomogenizationTableSameClass(first->GetSuperiorLimit(), second->GetSuperiorLimit()) ||
          !ZYLSubdHomogenizationTableSameClass(first->GetInferiorLimit(), second->GetInferiorLimit())) {
        ++j;
        continue;
      }
      ZYLSubdConfusedEdge* kept = first->GetConfusion();
      ZYLSubdConfusedEdge* gone = second->GetConfusion();
      ZYLSubdEdge* keptEdge = kept ? kept->GetConfusedEdge() : nullptr;
      ZYLSubdEdge* goneEdge = gone ? gone->GetConfusedEdge() : nullptr;
      if (!keptEdge || !goneEdge) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2376);
      gone->SetConfusedEdge(nullptr);
      goneEdge->SetConfusedEdge(nullptr);
      second->GetInferiorLimit()->IsolateFrom();
      second->GetSuperiorLimit()->IsolateFrom();
      goneEdge->PropagateMultiConfused(ZYLSubdTrue);
      if (kept->GetMultiConfused() != ZYLSubdTrue) {
        kept->SetConfusedEdge(nullptr);
        keptEdge->SetConfusedEdge(nullptr);
        kept->PropagateMultiConfused(ZYLSubdTrue);
        keptEdge->PropagateMultiConfused(ZYLSubdTrue);
        kept->SetConfusedEdge(keptEdge);
        keptEdge->SetConfusedEdge(kept);
      }
      // Both confusions run from the intervals' inferior limits, of one
      // concrete vertex: they go the same way.
      if (!kept->CreateFlattenedMergedCurve(gone, ZYLSubdTrue)) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2376);
      DeleteInterval(second);
      gone->Destroy(nullptr);
      delete gone;
    }
  }
  for (int32_t j = 0; j < _table.GetCount(); ++j)
    for (int32_t k = j + 1; k < _table.GetCount(); ++k) {
      ZYLSubdIntersectionVertex* b = _table[j]->GetSuperiorLimit();
      ZYLSubdIntersectionVertex* c = _table[k]->GetInferiorLimit();
      ZYLSubdIntersectionVertex* a = _table[j]->GetInferiorLimit();
      ZYLSubdIntersectionVertex* d = _table[k]->GetSuperiorLimit();
      if (b != c && ZYLSubdHomogenizationTableSameClass(b, c)) {
        if (c->AbsorbConfusionLimit(b) != ZYLSubdStatusReplaced) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2377);
        ReplaceInIntervals(b, c);
        b->Isolate();
        delete b;
      } else if (a != d && ZYLSubdHomogenizationTableSameClass(a, d)) {
        if (d->AbsorbConfusionLimit(a) != ZYLSubdStatusReplaced) ZYLSubdHomogenizationTableRaise(ZYLSubdErrAbort, 2377);
        ReplaceInIntervals(a, d);
        a->Isolate();
        delete a;
      }
    }
}

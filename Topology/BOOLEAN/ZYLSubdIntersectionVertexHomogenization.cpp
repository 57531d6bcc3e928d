// An intersection vertex's part in the homogenization of confusions along
// edges: its insertion into a table, the search of the interval a
// parameter falls into, the carrying of a confusion's limits between two
// facing tables and the cut of the confusions its container's table finds
// around it.
//
// Cutting a confusion strictly inside goes through the concrete edge's
// split of a cut piece, an intersection edge or a confused edge, which
// cuts the other pieces of its class alike; leaders it cannot take are
// refused with the vertex's report made for it deleted again and nothing
// else changed.
#include <cstdint>
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLGeoParams.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Fits an intersection vertex into the homogenization tables of edges and cuts the confusions
// found around it. A table hands back either a limit, which the vertex then absorbs and replaces,
// or intervals whose confusions must be split or matched at an end. A confusion that is hit
// strictly inside goes through a probe report, a check of its leaders and the concrete edge's
// split, and the new pieces then re-enter the table as intervals. Vertices, report cycles, cell
// classes and tables are changed together, so references to an object are moved before that object
// is deleted. Broken expectations raise an internal error.
const char* const ZYLSubdIntersectionVertexHomogenizationSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexHomogenization";

// Being noreturn, it lets the checks below stand without an else: code after a check may use the
// tested pointer. The line value is a constant given by the call site, and some sites share one,
// as both checks at the start of InsertInHTable do with 2041.
[[noreturn]] void ZYLSubdIntersectionVertexHomogenizationRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexHomogenizationSource, line);
}

// The cut of piece, of concrete edge cell, at reported (strictly inside
// it) for vertex, whose table's interval of that confusion is replaced by
// one interval per new piece; vertex leaves its report cycle.
void ZYLSubdIntersectionVertexHomogenizationCutInterior(ZYLSubdIntersectionVertex* vertex,
                                                        ZYLSubdHomogenizationTable* table, ZYLSubdInterval* interval,
                                                        ZYLSubdEdge* piece, ZYLCXEdge* cell,
                                                        ZYLSubdIntersectionVertex* reported) {
  // Leaders the cut cannot take are refused while only the report was
  // made.
  try {
    ZYLSubdArrayEdgeP leaders;
    // The list itself is not used afterwards; what counts is whether this call throws. It must run
    // before CutThroughConcreteEdge, which takes entries out of the result list first thing.
    cell->RetrieveLeaderEdges(piece, &leaders);
  } catch (...) {
    reported->Isolate();
    delete reported;
    // Rethrows the same exception, so the caller sees the refusal itself and not an error raised
    // here.
    throw;
  }
  ZYLSubdArrayOccurenceP pieces(2);
  ZYLSubdIntersectionVertex::CutThroughConcreteEdge(piece, cell, &pieces);
  if (pieces.GetCount() == 0) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2068);
  piece->Isolate();
  delete piece;
  // The cycle stays closed without this vertex.
  vertex->RemoveReport();
  // The interval goes before its replacements are added. The caller's array still holds this
  // pointer, so the caller must not read that entry again.
  table->DeleteInterval(interval);
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    auto* made = dynamic_cast<ZYLSubdEdge*>(pieces[i]);
    if (!made) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2071);
    // A new piece may be linked to a confused edge or be one itself. The linked edge is preferred,
    // because an interval can only be built on a ZYLSubdConfusedEdge.
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(made->GetConfusedEdge() ? made->GetConfusedEdge() : made);
    if (!confused) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2071);
    auto next = std::make_unique<ZYLSubdInterval>(confused);
    table->AddInterval(next.get());
    // Ownership is given up only once AddInterval has returned; if it throws, the unique_ptr still
    // frees the interval.
    next.release();
  }
}

// Parameters are comparable only when read on the same edge, so the bisection below passes the
// table's reference edge for each limit.
double ZYLSubdIntersectionVertexHomogenizationParam(ZYLSubdIntersectionVertex* vertex, ZYLSubdEdge* edge) {
  ZYLCrvParam param;
  vertex->RetrieveParamOnEdge(edge, param);
  return param.GetParam();
}

}  // namespace

// Splits piece through its concrete edge and appends the new pieces to the caller's array.
// Membership in the intersection results carries over: if piece was listed, its parts are listed,
// and if its twin was listed, the twins of the parts are. For a piece that is not an intersection
// edge the result list is left alone.
void ZYLSubdIntersectionVertex::CutThroughConcreteEdge(ZYLSubdEdge* piece, ZYLCXEdge* cell,
                                                       ZYLSubdArrayOccurenceP* pieces) {
  if (!piece || !cell || !pieces) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2073);
  ZYLSubdArrayOccurenceP* const results = GetParameters()->GetInterTopoResult();
  auto* const ie = dynamic_cast<ZYLSubdIntersectionEdge*>(piece);
  bool pieceListed = false, twinListed = false;
  // The piece and its twin leave the results before the cut deletes them.
  if (results && ie) {
    if (const int32_t at = results->Find(ie); at >= 0) {
      results->RemoveByIndex(at);
      pieceListed = true;
    }
    // The twin is searched for after the piece has been removed, so its index refers to the
    // already shortened list.
    if (ZYLSubdIntersectionEdge* twin = ie->GetInter())
      if (const int32_t at = results->Find(twin); at >= 0) {
        results->RemoveByIndex(at);
        twinListed = true;
      }
  }
  // The array may already hold entries from the caller. With 3 entries on arrival and 2 added by
  // the cut, the loop below visits indices 3 and 4 only.
  const int32_t first = pieces->GetCount();
  if (cell->DisconnectInterior(piece, pieces) != ZYLSubdStatusReplaced)
    ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2074);
  for (int32_t i = first; i < pieces->GetCount(); ++i) {
    // Either flag can be true only when results is not null, so the pointer needs no further test
    // in this loop.
    if (pieceListed) results->Add((*pieces)[i]);
    if (!twinListed) continue;
    auto* made = dynamic_cast<ZYLSubdIntersectionEdge*>((*pieces)[i]);
    if (!made || !made->GetInter()) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2075);
    results->Add(made->GetInter());
  }
}

// Offers this vertex to the table as a limit. When the table answers with an existing limit, this
// vertex takes over its content, its class, its place in the intervals and its report cycle, and
// the old limit is deleted. With no limit returned there is nothing to merge.
void ZYLSubdIntersectionVertex::InsertInHTable(ZYLSubdHomogenizationTable* table) {
  if (!table) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2041);
  ZYLSubdIntersectionVertex* limit = nullptr;
  ZYLSubdInterval* interval = nullptr;
  ZYLSubdBoolean inserted = ZYLSubdFalse;
  table->InsertLimit(this, ZYLSubdTrue, &limit, &interval, &inserted);
  if (interval) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2041);
  if (!limit) return;
  // Read now, because the limit is isolated and deleted further down and its link to the cycle is
  // lost with it.
  ZYLSubdIntersectionVertex* report = limit->GetReport();
  const ZYLSubdStatus status = AbsorbConfusionLimit(limit);
  ZYLCXCell* mine = GetClass();
  ZYLCXCell* theirs = limit->GetClass();
  if (mine && theirs && mine != theirs) ZYLSubdAbsorbIntoModifiable(mine, theirs);
  if (status != ZYLSubdStatusReplaced) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2045);
  // Intervals that refer to the limit must be switched to this vertex before the delete, or they
  // would keep a dangling pointer.
  table->ReplaceInIntervals(limit, this);
  // The limit's report cycle is kept: this vertex joins it once the limit
  // has left it.
  limit->Isolate();
  delete limit;
  // If the limit's report was this very vertex, there is no other member to join through, and
  // adding the vertex to itself is avoided.
  if (report && report != this) {
    AddReport(report);
    UnifyPOEC(report);
  }
}

// Returns the index, within the count intervals starting at first, of the one that p falls into,
// or of a gap newly inserted for it. made is written only when a gap is inserted, so the caller
// must initialise it. With count 1, first is returned without comparing p to that interval's
// limits. The intervals must be ordered by parameter along the reference edge.
int32_t ZYLSubdIntersectionVertex::FindInsertionInterval(ZYLSubdHomogenizationTable* table, int32_t first, int32_t count,
                                                         const ZYLCrvParam& param, ZYLSubdBoolean* made) {
  if (!table || count < 1) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2049);
  ZYLSubdEdge* edge = table->GetReference();
  const double p = param.GetParam();
  // Bisection without recursion: each round keeps the half that holds p.
  while (count > 1) {
    ZYLSubdArrayIntervalP& list = *table->GetTable();
    // count is at least 2 here, so both halves hold at least one interval and the search ends.
    // With first 0 and count 5, half and middle are 2: the lower half is intervals 0 and 1, the
    // upper half 2 to 4.
    const int32_t half = count / 2;
    const int32_t middle = first + half;
    if (first < 0 || first + count > list.GetCount()) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2050);
    ZYLSubdIntersectionVertex* a = list[first]->GetInferiorLimit();
    ZYLSubdIntersectionVertex* b = list[middle - 1]->GetSuperiorLimit();
    ZYLSubdIntersectionVertex* c = list[middle]->GetInferiorLimit();
    ZYLSubdIntersectionVertex* d = list[first + count - 1]->GetSuperiorLimit();
    if (!a || !b || !c || !d) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2050);
    const double p0 = ZYLSubdIntersectionVertexHomogenizationParam(a, edge);
    const double p1 = ZYLSubdIntersectionVertexHomogenizationParam(b, edge);
    const double p2 = ZYLSubdIntersectionVertexHomogenizationParam(c, edge);
    const double p3 = ZYLSubdIntersectionVertexHomogenizationParam(d, edge);
    // Different limit vertices on both sides of middle mean uncovered space between the halves.
    // For intervals [0,1] and [3,4] with p = 2, middle is 1, p1 is 1 and p2 is 3, so a gap goes in
    // at 1 and 1 is returned. This test comes first, so a p equal to p1 or p2 also lands in the
    // gap.
    if (b != c && p1 <= p && p <= p2) {
      table->InsertGap(b, c, middle);
      if (made) *made = ZYLSubdTrue;
      return middle;
    }
    if (p0 <= p && p <= p1) {
      count = half;
    } else if (p2 <= p && p <= p3) {
      first = middle;
      // The upper half gets the odd interval: 5 minus 2 leaves 3, starting at middle.
      count -= half;
    } else {
      // Reached when p lies outside the searched range, and also for a NaN, since every comparison
      // with it fails.
      ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2054);
    }
  }
  return first;
}

// Reports this vertex on the other table's edge and then, where needed, the confusion's other
// limit in the opposite direction. Returns the interval the first report produced, or null when it
// ended on an existing limit or gave no interval. Both tables must have a bounding edge as
// reference.
ZYLSubdInterval* ZYLSubdIntersectionVertex::HomogenizeConfusion(ZYLSubdEdgeCurveSurfaceData* data,
                                                                 ZYLSubdIntersectionVertex* other,
                                                                 ZYLSubdHomogenizationTable* mine,
                                                                 ZYLSubdHomogenizationTable* theirs,
                                                                 ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!other || !mine || !theirs) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2055);
  auto* r1 = dynamic_cast<ZYLSubdBoundingEdge*>(mine->GetReference());
  auto* r2 = dynamic_cast<ZYLSubdBoundingEdge*>(theirs->GetReference());
  if (!r1 || !r2) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2055);
  ZYLSubdIntersectionVertex* limit = nullptr;
  ZYLSubdInterval* interval = nullptr;
  ZYLSubdBoolean flag = ZYLSubdFalse;
  ReportOnGivenEdge(data, r1, r2, theirs, mine, vertices, &limit, &interval, &flag, ZYLSubdFalse);
  if (flag == ZYLSubdTrue) {
    ZYLSubdIntersectionVertex* report = GetReport(r1);
    if (!report || !data || !data->GetMC()) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2057);
    // The married vertex is fetched before the data's MC is cleared and the report is deleted; the
    // report structure is then rebuilt with it.
    ZYLSubdIntersectionVertex* married = data->GetMarried(this);
    data->SetMC(nullptr);
    report->Isolate();
    delete report;
    CreateReportStructure(married, nullptr, nullptr, nullptr, nullptr);
    return interval;
  }
  if (flag != ZYLSubdFalse) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrInvalidBoolean, 2058);
  // A limit and an interval exclude each other as outcomes. With a limit found, the other limit is
  // not carried over.
  if (limit) {
    if (interval) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2059);
    return nullptr;
  }
  // The other limit of the confusion goes onto the other edge.
  auto reportOther = [&](int line) {
    ZYLSubdIntersectionVertex* found = nullptr;
    ZYLSubdInterval* hit = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdFalse;
    // Edges and tables are swapped compared with the first call, and the last argument is true
    // instead of false. An interval, or an insertion that also yields a limit, is refused here;
    // the line argument tells which of the two callers failed.
    other->ReportOnGivenEdge(data, r2, r1, mine, theirs, vertices, &found, &hit, &inserted, ZYLSubdTrue);
    if (hit || (inserted == ZYLSubdTrue && found)) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, line);
  };
  if (interval) {
    reportOther(2060);
    return interval;
  }
  ZYLSubdIntersectionVertex* report = GetReport(r1);
  if (!report) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2061);
  // The report on r1 is already the confusion's other limit, so there is nothing left to carry.
  if (report == other) return nullptr;
  reportOther(2062);
  return nullptr;
}

// Returns false when the table finds no interval for this vertex. Otherwise it handles each one: a
// confusion hit strictly inside is cut, and one hit at an end has its limit there merged with this
// vertex. The result is true once all of them are done.
ZYLSubdBoolean ZYLSubdIntersectionVertex::HomogenizeContainer(ZYLSubdHomogenizationTable* table, ZYLSubdBoolean merge,
                                                              ZYLSubdArrayIntersectionVertexP* vertices) {
  (void)vertices;
  if (!table) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2064);
  // The returned array is owned here and freed on every exit, including a raise.
  std::unique_ptr<ZYLSubdArrayIntervalP> intervals(table->Homogenize(this, merge));
  if (!intervals || intervals->GetCount() == 0) return ZYLSubdFalse;
  for (int32_t i = 0; i < intervals->GetCount(); ++i) {
    ZYLSubdInterval* interval = (*intervals)[i];
    ZYLSubdConfusedEdge* confusion = interval->GetConfusion();
    // The edge to cut is the confusion's own confused edge when it has one, and the confusion
    // itself otherwise.
    ZYLSubdEdge* cut = confusion ? (confusion->GetConfusedEdge() ? confusion->GetConfusedEdge() : confusion) : nullptr;
    if (!cut) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2066);
    if (confusion->GetReport()) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2066);
    // A trial report of this vertex on the edge, used to learn where it falls. The end case
    // deletes it at the bottom of the loop, after its location has been used.
    auto* reported = dynamic_cast<ZYLSubdIntersectionVertex*>(cut->Report(this, ZYLSubdFalse, nullptr));
    if (!reported) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2067);
    const ZYLSubdLocationOnSupport location = reported->GetLocationVsEdgeRelimitedSupport();
    if (location == ZYLSubdLocationInside) {
      auto* cell = dynamic_cast<ZYLCXEdge*>(cut->GetClass());
      if (!cell) {
        reported->Isolate();
        delete reported;
        ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2068);
      }
      ZYLSubdIntersectionVertexHomogenizationCutInterior(this, table, interval, cut, cell, reported);
      continue;
    }
    if (location != ZYLSubdLocationStart && location != ZYLSubdLocationEnd)
      ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2069);
    ZYLSubdBoundingVertex* end = location == ZYLSubdLocationStart ? cut->GetStartVertex() : cut->GetEndVertex();
    // The end belongs to the edge that was cut, while the limit hangs on the confusion, so the end
    // is first translated to its homologue there. A missing end gives a null homologue and then
    // the raise below.
    ZYLSubdBoundingVertex* homologue = end ? end->RetrieveHomologue(cut, confusion) : nullptr;
    auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(homologue);
    ZYLSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
    if (!limit) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2069);
    // Container dimension 0 means the limit sits on a bounding vertex, and this vertex must move
    // there too. In other cases it keeps its container and only the classes are merged.
    if (limit->GetContainerDimension() == 0) {
      auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(limit->GetContainer());
      if (!bounding) ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2070);
      const ZYLSubdBoolean orientation = bounding->GetOriVsEdge();
      if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
        ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrAbort, 2070);
      // The old link is undone first, by the call that matches its kind: a vertex inside an edge
      // (dimension 1) is lower-dimensional content, one on a container of another dimension is
      // iso-dimensional.
      if (_container && _containerDimension == 1)
        _container->UnlinkLowerDimContent(this);
      else if (_container)
        _container->UnlinkIsoDimContent(this);
      // Orientation true gives the start and false the end; other values were refused above. The
      // location is set before the link to the bounding vertex is made.
      SetLocationVsEdgeRelimitedSupport(orientation == ZYLSubdTrue ? ZYLSubdLocationStart : ZYLSubdLocationEnd);
      bounding->LinkIsoDimContent(this);
    }
    ZYLCXCell* mine = GetClass();
    ZYLCXCell* theirs = limit->GetClass();
    // Merging is needed only when both vertices already have a class and the two differ.
    if (mine && theirs && mine != theirs) ZYLSubdAbsorbIntoModifiable(mine, theirs);
    reported->Isolate();
    delete reported;
  }
  return ZYLSubdTrue;
}

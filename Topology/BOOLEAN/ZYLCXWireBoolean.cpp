// A wire in the subdivision: intersection with another wire, the positions
// of its pieces against the 2D disconnector propagated from its cut points,
// its cuttings, the one-side homogenization of its confusions, the removal
// of its disconnection data, the duplication of its edges lying on a shell,
// its simplification on a surface and the split of a wire of one closed
// edge.
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEdgeCurveSimplification.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdSavedSupport.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const WireBooleanSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXWire";

// The initial capacities of the scratch arrays.
constexpr int32_t WirePortionSlots = 5;
constexpr int32_t WireSideSlots = 2;
constexpr int32_t WireVertexSlots = 5;

// Does not return, so code after a failed check can use the pointers it tested without a second
// guard.
[[noreturn]] void WireRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, WireBooleanSource, line); }

// The operations of this file are a wire's.
void WireRequire(const ZYLCXEdgeDomain& domain, int line) {
  if (domain.IsWire() != 1) WireRaise(ZYLSubdErrAbort, line);
}

// The uses of the ring in order from the first one: the walk stops at no
// next use, back at the first, or at a use that is its own next.
template <typename F>
void WireForEachUse(const ZYLCXEdgeDomain& wire, F&& visit) {
  ZYLSubdBoundingEdge* first = wire.GetFirstEdge();
  ZYLSubdBoundingEdge* use = first;
  while (use) {
    // Read before the visit, so a visitor that changes the links of its use, as a cleaning may,
    // does not derail the walk.
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    visit(use);
    if (!next || next == first || next == use) break;
    use = next;
  }
}

// The position a bounding vertex's twin data holds (unknown without).
ZYLSubdPosition WireTwinPosition(ZYLSubdBoundingVertex* vertex) {
  ZYLSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin ? twin->RetrievePositionVs2DDisconnector() : ZYLSubdPosUnknown;
}

// The portions of one computation, deleted on every exit.
class WirePortions {
 public:
  WirePortions() : _array(WirePortionSlots) {}
  ~WirePortions() {
    for (int32_t i = 0; i < _array.GetCount(); ++i) delete _array[i];
  }
  // A copy would hold the same portion pointers and delete them a second time.
  WirePortions(const WirePortions&) = delete;
  WirePortions& operator=(const WirePortions&) = delete;
  ZYLSubdArrayWireLimitsP* Get() { return &_array; }

 private:
  ZYLSubdArrayWireLimitsP _array;
};

}  // namespace

// Walks from one limit of edge, use by use, until it meets a cut point (a vertex with twin data),
// a free end or the origin of the ring. The uses crossed go into edges, and position is that of
// the cut point, or unknown when the walk ends without one. The starting edge is left for the
// caller to add.
void ZYLCXEdgeDomain::PropagateInOneDirection(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingVertex* vertex,
                                              ZYLSubdBoolean direction, ZYLSubdArrayEdgeP& edges,
                                              ZYLSubdPosition& position) {
  WireRequire(*this, __LINE__);
  position = ZYLSubdPosUnknown;
  if (direction != ZYLSubdTrue && direction != ZYLSubdFalse) WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (!edge || !vertex || !GetFirstEdge()) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex* firstStart = nullptr;
  ZYLSubdBoundingVertex* firstEnd = nullptr;
  GetFirstEdge()->RetrieveLimitsVsEdgeDomain(&firstStart, &firstEnd);
  // The class of the ring's first vertex marks where a closed wire begins. Stopping there keeps
  // the backward and forward walks from crossing the same uses twice. Without a first vertex, just
  // a cut point or a missing neighbour ends the walk.
  ZYLCXCell* origin = firstStart ? firstStart->GetClass() : nullptr;
  ZYLSubdEdge* current = edge;
  // A ring has as many junctions as uses: a walk longer than that loops.
  const int32_t bound = GetNbRingUses() + 1;
  for (int32_t step = 0; step <= bound; ++step) {
    if (current != edge) {
      // Forward uses are appended and backward ones put at the front, so the array stays in ring
      // order. For a ring A, B, C started at B, the backward walk gives A, B and the forward walk
      // then gives A, B, C.
      if (direction == ZYLSubdTrue)
        edges.Add(current);
      else
        edges.InsertByIndex(0, current);
    }
    // Tested before the origin, so a cut point lying on the first vertex of the ring still yields
    // its position.
    if (vertex->GetTwinData()) {
      position = WireTwinPosition(vertex);
      return;
    }
    // Ending here is a normal result, not an error: position keeps the unknown set at the top, and
    // the caller relies on the walk in the other direction.
    ZYLSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
    if (!adjacent || (origin && vertex->GetClass() == origin)) return;
    ZYLSubdEdge* next = adjacent->GetEdge();
    if (!next) WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    ZYLSubdBoundingVertex* other = nullptr;
    // Crosses the neighbouring edge to its opposite limit. Comparing pointers with both limits
    // makes the step independent of how that edge is oriented in the ring.
    if (adjacent == next->GetStart())
      other = next->GetEnd();
    else if (adjacent == next->GetEnd())
      other = next->GetStart();
    if (!other) WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    current = next;
    vertex = other;
  }
  // Reached when the step bound runs out without a stop, which means the adjacency links loop
  // without passing the origin.
  WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
}

// Gives edge and its uncut neighbours one common position, and returns them in ring order in
// edges, which must come in empty. The wire has to be marked done, since the limits and adjacency
// of its uses are read throughout.
void ZYLCXEdgeDomain::PropagatePositionVsDisconnector(ZYLSubdBoundingEdge* edge, ZYLSubdArrayEdgeP& edges,
                                                      ZYLSubdPosition& position) {
  WireRequire(*this, __LINE__);
  position = ZYLSubdPosUnset;
  if (GetDone() != 1) WireRaise(ZYLSubdErrAbort, __LINE__);
  if (edges.GetCount() != 0 || !edge || edge->ReturnWire() != this) WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLSubdBoundingVertex* start = nullptr;
  ZYLSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(&start, &end);
  if (!start || !end) WireRaise(ZYLSubdErrAbort, __LINE__);
  // Added before the walks, because the backward one inserts in front of it and the forward one
  // appends behind it.
  edges.Add(edge);
  ZYLSubdPosition backward = ZYLSubdPosUnset;
  ZYLSubdPosition forward = ZYLSubdPosUnset;
  PropagateInOneDirection(edge, start, ZYLSubdFalse, edges, backward);
  PropagateInOneDirection(edge, end, ZYLSubdTrue, edges, forward);
  // With nothing found backward, the forward result stands even if it is unknown too, so an uncut
  // wire returns unknown instead of raising.
  if (backward == ZYLSubdPosUnknown && forward != ZYLSubdPosUnset) {
    position = forward;
    return;
  }
  // Here the backward walk did find something. Backward in with forward unknown gives in, and in
  // with in gives in, but in with out raises, because one uncut run cannot lie on both sides.
  const bool agree = forward == backward || forward == ZYLSubdPosUnknown;
  if (agree && (backward == ZYLSubdPosIn || backward == ZYLSubdPosOut || backward == ZYLSubdPosBoundary)) {
    position = backward;
    return;
  }
  WireRaise(ZYLSubdErrInvalidBoolean, __LINE__);
}

// Cuts the ring into portions, each running from an open vertex to the next end that has twin data
// or to the end of the ring, and gives each a position where its two limits allow one. Returns
// true when at least one portion is in or out. A boundary portion does not count, as it says
// nothing about the side of its neighbours.
ZYLSubdBoolean ZYLCXEdgeDomain::InitWireLimits(ZYLSubdArrayWireLimitsP* limits) {
  WireRequire(*this, __LINE__);
  if (!limits || GetDone() != 1) WireRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetDumpEdge()) SubdDump();
  ZYLSubdBoolean decided = ZYLSubdFalse;
  ZYLSubdBoundingVertex* open = nullptr;
  ZYLSubdPosition openPosition = ZYLSubdPosUnknown;
  ZYLSubdBoundingEdge* const first = GetFirstEdge();
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    ZYLSubdBoundingVertex* start = nullptr;
    ZYLSubdBoundingVertex* end = nullptr;
    use->RetrieveLimitsVsEdgeDomain(&start, &end);
    if (!start || !end) WireRaise(ZYLSubdErrAbort, __LINE__);
    // A use confused with another edge lies on the disconnector itself, so its limits become
    // boundary. They must still be unknown at that moment, since a position already set would
    // contradict the confusion.
    const bool coincident = use->GetConfusedEdge() != nullptr;
    if (!open) {
      open = start;
      openPosition = WireTwinPosition(start);
      if (coincident) {
        if (openPosition != ZYLSubdPosUnknown) WireRaise(ZYLSubdErrAbort, __LINE__);
        openPosition = ZYLSubdPosBoundary;
        start->SetPositionVs2DDisconnector(openPosition);
      }
    }
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    const bool last = !next || next == first || next == use;
    // An end without twin data is no cut point, so the portion goes on into the next use with the
    // same open vertex. The last use closes its portion in any case, or the tail of the ring would
    // be lost.
    if (!end->GetTwinData() && !last) return;
    ZYLSubdPosition closePosition = WireTwinPosition(end);
    if (coincident) {
      if (closePosition != ZYLSubdPosUnknown) WireRaise(ZYLSubdErrAbort, __LINE__);
      closePosition = ZYLSubdPosBoundary;
      end->SetPositionVs2DDisconnector(closePosition);
    }
    const auto known = [](ZYLSubdPosition p) {
      return p == ZYLSubdPosIn || p == ZYLSubdPosOut || p == ZYLSubdPosBoundary;
    };
    ZYLSubdPosition position = ZYLSubdPosUnknown;
    // When one limit is known and the other is not, the known position goes to the portion and is
    // written back to the other limit. For example, open unknown and close out gives an out
    // portion and sets open to out.
    if (openPosition == ZYLSubdPosUnknown) {
      if (known(closePosition)) {
        position = closePosition;
        open->SetPositionVs2DDisconnector(position);
      } else if (closePosition != ZYLSubdPosUnknown) {
        WireRaise(ZYLSubdErrAbort, __LINE__);
      }
    } else if (closePosition == ZYLSubdPosUnknown) {
      if (!known(openPosition)) WireRaise(ZYLSubdErrAbort, __LINE__);
      position = openPosition;
      end->SetPositionVs2DDisconnector(position);
    } else if (openPosition != closePosition) {
      // The limits contradict each other, say open in and close out, so neither is trusted. Both
      // return to unknown and the portion is left for the filling step, which settles it from its
      // neighbours.
      open->SetPositionVs2DDisconnector(ZYLSubdPosUnknown);
      end->SetPositionVs2DDisconnector(ZYLSubdPosUnknown);
    } else {
      position = openPosition;
    }
    auto portion = std::make_unique<ZYLSubdWireLimits>(open, end, position);
    if (GetSubdDebug()->GetDumpEdge()) {
      ZYLKRNOutput::GetStandardOutput() << " ZYLCXWire[" << GetPersistentTag() << "] InitWireLimits => ";
      ZYLKRNOutput::GetStandardOutput() << "(" << static_cast<const void*>(open) << ", "
                                        << static_cast<const void*>(end) << ", " << static_cast<int>(position)
                                        << ")\n";
    }
    // Ownership is released after the array has taken the pointer, so a failing Add still frees
    // the portion.
    limits->Add(portion.get());
    portion.release();
    if (position == ZYLSubdPosIn || position == ZYLSubdPosOut) decided = ZYLSubdTrue;
    // Makes the next use open a new portion at its own start.
    open = nullptr;
  });
  return decided;
}

// Spreads the first in or out portion over the undecided ones, on the principle that crossing a
// cut point changes side. It works backward from that portion here and leaves the part after it to
// FillPositionFromIndex.
void ZYLCXEdgeDomain::FillPosition(ZYLSubdArrayWireLimitsP* limits) {
  WireRequire(*this, __LINE__);
  if (!limits) WireRaise(ZYLSubdErrAbort, __LINE__);
  int32_t decided = -1;
  for (int32_t i = 0; i < limits->GetCount() && decided < 0; ++i) {
    const ZYLSubdPosition p = (*limits)[i]->GetWirePosition();
    if (p != ZYLSubdPosUnknown && p != ZYLSubdPosBoundary) decided = i;
  }
  // The caller makes sure one is decided; none is refused rather than read
  // past the end.
  if (decided < 0) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPosition given = (*limits)[decided]->GetWirePosition();
  // Portions before the decided one are unknown or boundary, since the search stopped at the first
  // other value. Boundary ones are skipped without a change of side: unknown, boundary, unknown,
  // in becomes in, boundary, out, in.
  for (int32_t i = decided - 1; i >= 0; --i) {
    ZYLSubdWireLimits* portion = (*limits)[i];
    if (portion->GetWirePosition() != ZYLSubdPosUnknown) continue;
    given = ZYLSubdInvertPosition(given);
    portion->ComputeWirePosition(given);
  }
  // The side is taken again from the decided portion, because the backward loop has changed given.
  FillPositionFromIndex(limits, decided + 1, ZYLSubdInvertPosition((*limits)[decided]->GetWirePosition()));
}

// Fills the undecided portions from index on, starting with position and changing side after each
// one filled. With in as the start, unknown, boundary, unknown becomes in, boundary, out. An index
// at or past the count does nothing, which happens when the decided portion is the last.
void ZYLCXEdgeDomain::FillPositionFromIndex(ZYLSubdArrayWireLimitsP* limits, long index, ZYLSubdPosition position) {
  WireRequire(*this, __LINE__);
  if (!limits || index < 0) WireRaise(ZYLSubdErrAbort, __LINE__);
  for (long i = index; i < limits->GetCount(); ++i) {
    ZYLSubdWireLimits* portion = (*limits)[static_cast<int32_t>(i)];
    const ZYLSubdPosition current = portion->GetWirePosition();
    if (current == ZYLSubdPosUnknown) {
      portion->ComputeWirePosition(position);
      position = ZYLSubdInvertPosition(position);
    } else if (current != ZYLSubdPosBoundary) {
      position = current;
    }
  }
}

// Positions the whole wire in two steps: InitWireLimits reads what the cut points say, then the
// gaps in that knowledge are filled by alternation.
void ZYLCXEdgeDomain::ComputePositions() {
  WireRequire(*this, __LINE__);
  WirePortions portions;
  const ZYLSubdBoolean decided = InitWireLimits(portions.Get());
  if (decided == ZYLSubdTrue) {
    FillPosition(portions.Get());
  } else if (decided == ZYLSubdFalse) {
    if (portions.Get()->GetCount() < 1) WireRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingVertex* start = (*portions.Get())[0]->GetWireStart();
    // No portion is in or out, so a start is chosen by convention: in when the first portion
    // begins at a cut point, out when it begins at a vertex without twin data. The later undecided
    // portions alternate from there.
    const ZYLSubdPosition first = start && start->GetTwinData() ? ZYLSubdPosIn : ZYLSubdPosOut;
    FillPositionFromIndex(portions.Get(), 0, first);
  } else {
    WireRaise(ZYLSubdErrAbort, __LINE__);
  }
}

void ZYLCXEdgeDomain::HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP* results) {
  WireRequire(*this, __LINE__);
  ZYLSubdParameters* parameters = GetParameters();
  ZYLSubdArrayOccurenceP* previous = parameters->GetInterTopoResult();
  parameters->SetInterTopoResult(results);
  try {
    WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
      ZYLSubdArrayIntersectionVertexP vertices(WireSideSlots);
      ZYLSubdArrayIntersectionVertexP side(WireVertexSlots);
      // The use may return a table through this pointer, and it belongs to this loop, which
      // deletes it on both the normal and the failing path. The two scratch arrays are new for
      // each use, so nothing carries over between uses.
      ZYLSubdHomogenizationTable* table = nullptr;
      try {
        use->HomogenizeConfusionOnOneSide(results, &table, &vertices, &side);
      } catch (...) {
        delete table;
        throw;
      }
      delete table;
    });
  } catch (...) {
    parameters->SetInterTopoResult(previous);
    throw;
  }
  parameters->SetInterTopoResult(nullptr);
}

void ZYLCXEdgeDomain::CleanDisconnectInfo() {
  WireRequire(*this, __LINE__);
  if (GetDone() != 1) WireRaise(ZYLSubdErrAbort, __LINE__);
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    use->CleanTwin(ZYLSubdFalse);
    use->CleanBoundaryClassTwinInWire(this);
    use->UnlinkConfusedEdge();
  });
  // The twin data and confusion links are gone, so the wire drops its done mark.
  // PropagatePositionVsDisconnector, InitWireLimits and a second cleaning refuse it until it is
  // done again.
  SetDone(0);
}

// Gaps are walked along with the edges here and in the two vertex queries below. The result is the
// sum of what the uses report, not the size of out, which may already hold occurrences.
int ZYLCXEdgeDomain::GetCuttingEdges(ZYLSubdArrayOccurenceP& out) {
  WireRequire(*this, __LINE__);
  int count = 0;
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) { count += use->GetCuttingEdges(&out); });
  return count;
}

int ZYLCXEdgeDomain::GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP& out) {
  WireRequire(*this, __LINE__);
  int count = 0;
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) { count += use->GetCuttingVerticesInInterior(&out); });
  return count;
}

int ZYLCXEdgeDomain::GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP& out) {
  WireRequire(*this, __LINE__);
  int count = 0;
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) { count += use->GetCuttingVerticesInBoundary(&out); });
  return count;
}

// C++ does not fix which operand of the sum runs first, so the order of interior and boundary
// vertices in out is not guaranteed. The count does not depend on it.
int ZYLCXEdgeDomain::GetCuttingVertices(ZYLSubdArrayOccurenceP& out) {
  return GetCuttingVerticesInInterior(out) + GetCuttingVerticesInBoundary(out);
}

int ZYLCXEdgeDomain::GetCuttings(ZYLSubdArrayOccurenceP& out) { return GetCuttingVertices(out) + GetCuttingEdges(out); }

namespace {

bool WireIsGap(ZYLSubdBoundingEdge* use) { return dynamic_cast<ZYLSubdVirtualEdge*>(use) != nullptr; }

// The edges (gaps false) or the gaps (true) of the ring, in ring order.
std::vector<ZYLSubdBoundingEdge*> WireMembers(const ZYLCXEdgeDomain& wire, bool gaps) {
  // A snapshot of the ring: loops over it keep their order and length whatever the work on each
  // member does to the ring links.
  std::vector<ZYLSubdBoundingEdge*> members;
  WireForEachUse(wire, [&](ZYLSubdBoundingEdge* use) {
    if (WireIsGap(use) == gaps) members.push_back(use);
  });
  return members;
}

uint32_t WireTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cls = occurrence ? occurrence->GetClass() : nullptr;
  return cls ? cls->GetPersistentTag() : 0u;
}

// The session's intersection result list for the time of one call.
class WireResultList {
 public:
  explicit WireResultList(ZYLSubdArrayOccurenceP* results) { GetParameters()->SetInterTopoResult(results); }
  ~WireResultList() { GetParameters()->SetInterTopoResult(nullptr); }
  WireResultList(const WireResultList&) = delete;
  WireResultList& operator=(const WireResultList&) = delete;
};

}  // namespace

// Intersects each member of this wire with each member of the other, gaps included, and gathers
// the occurrences in results. Both wires must be hermetic and have a box on their support.
void ZYLCXEdgeDomain::IntersectTopology(ZYLCXWire* other, ZYLSubdArrayOccurenceP* results) {
  WireRequire(*this, __LINE__);
  if (!other || !results) WireRaise(ZYLSubdErrAbort, __LINE__);
  WireRequire(*other, __LINE__);
  if (IsHermetic() != ZYLSubdTrue || other->IsHermetic() != ZYLSubdTrue) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingBoxXYZ* mine = CalculateBoxOnSupport() ? CalculateBoxOnSupport()->GetXYZ() : nullptr;
  ZYLSubdBoundingBoxXYZ* its = other->CalculateBoxOnSupport() ? other->CalculateBoxOnSupport()->GetXYZ() : nullptr;
  if (!mine || !its || !mine->GetMathBox() || !its->GetMathBox()) WireRaise(ZYLSubdErrAbort, __LINE__);
  const double resolution = ::GetFactory()->GetResolution();
  // A cheap rejection with the factory resolution as tolerance. When the boxes are apart, results
  // is unchanged and neither wire is marked touched.
  if (!mine->GetMathBox()->IsIntersecting(*its->GetMathBox(), resolution)) return;
  const bool inter = GetSubdDebug()->GetInter() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  if (inter)
    out << "------------- Intersect Wire[" << GetPersistentTag() << "] / Wire[" << other->GetPersistentTag()
        << "] -------------" << "\n";
  const int32_t before = results->GetCount();
  {
    WireResultList list(results);
    const std::vector<ZYLSubdBoundingEdge*> edges = WireMembers(*this, false);
    const std::vector<ZYLSubdBoundingEdge*> gaps = WireMembers(*this, true);
    const std::vector<ZYLSubdBoundingEdge*> otherEdges = WireMembers(*other, false);
    const std::vector<ZYLSubdBoundingEdge*> otherGaps = WireMembers(*other, true);
    int32_t rank = 0;
    for (ZYLSubdBoundingEdge* edge : edges) {
      ++rank;
      if (inter) out << "   >   Edge1" << rank << "[" << WireTag(edge) << "]/Wire2[" << other->GetPersistentTag() << "]\n";
      int32_t otherRank = 0;
      for (ZYLSubdBoundingEdge* otherEdge : otherEdges) {
        ++otherRank;
        const int32_t count = results->GetCount();
        {
          // The block holds both savers around the optimization, which works on the supports of
          // the pair, and ends their lifetime before the next pair starts. Pairs with a gap skip
          // the optimization and need no savers.
          const ZYLSubdSavedSupport savedMine(edge);
          const ZYLSubdSavedSupport savedOther(otherEdge);
          edge->OptimizeGeometricalSupport(otherEdge);
          edge->IntersectTopology(otherEdge, results);
        }
        if (inter)
          out << "      >   * Inter Topo Edge1" << rank << "[" << WireTag(edge) << "]/Edge2" << otherRank << "["
              << WireTag(otherEdge) << "]  On Edge1 => " << results->GetCount() - count << "]  On Edge2 => "
              << results->GetCount() - count << "\n";
      }
      otherRank = 0;
      for (ZYLSubdBoundingEdge* gap : otherGaps) {
        ++otherRank;
        const int32_t count = results->GetCount();
        edge->IntersectTopology(gap, results);
        if (inter)
          out << "      >   * Inter Topo Edge1" << rank << "[" << WireTag(edge) << "]/Gap2" << otherRank
              << " On Edge 1 => " << results->GetCount() - count << " On Gap2 => " << results->GetCount() - count
              << "\n";
      }
    }
    for (ZYLSubdBoundingEdge* gap : gaps) {
      for (ZYLSubdBoundingEdge* otherEdge : otherEdges) gap->IntersectTopology(otherEdge, results);
      for (ZYLSubdBoundingEdge* otherGap : otherGaps) gap->IntersectTopology(otherGap, results);
    }
    if (inter)
      out << "   >   " << results->GetCount() - before << " Edges of Wire1[" << GetPersistentTag()
          << "]/Edges of Wire2[" << other->GetPersistentTag() << "]\n";
    // Compared with the count at entry, because the caller may pass a list that already holds
    // results of other intersections.
    if (results->GetCount() > before) {
      SetTouched(1);
      other->SetTouched(1);
    }
    // Runs after all pairs, when duplicates found from two neighbouring edges are all present, and
    // inside the block, so the session still points at results.
    EliminateRedondancy(other);
  }
}

// Sorts the edges of the wire by whether they lie on the shell and duplicates those that do.
// Entries of lying, duplicates and faces with the same index belong together when the three lists
// come in with equal counts. Gaps are left out of the verdict: three edges with two on the shell
// give some, and a wire without edges gives none.
ZYLTopLyingOnDiagnostic ZYLCXEdgeDomain::DuplicateLyingEdges(ZYLCXShell* shell, ZYLSubdArrayCXEdgeP* notLying,
                                                             ZYLSubdArrayCXEdgeP* lying,
                                                             ZYLSubdArrayCXEdgeP* duplicates,
                                                             ZYLSubdArrayCXFaceP* faces) {
  WireRequire(*this, __LINE__);
  if (!shell || !notLying || !lying || !duplicates || !faces) WireRaise(ZYLSubdErrAbort, __LINE__);
  int32_t total = 0;
  int32_t onShell = 0;
  for (ZYLSubdBoundingEdge* use : WireMembers(*this, false)) {
    ++total;
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->RetrieveClass());
    if (!edge) WireRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdIntersectionEdge* ie = nullptr;
    // An edge reported as lying but without an intersection edge has nothing to duplicate, so it
    // is counted as not lying.
    if (edge->IsLyingOn(shell, &ie) != ZYLSubdTrue || !ie) {
      notLying->Add(edge);
      continue;
    }
    ZYLSubdArrayCXVertexP pairs(4);
    ZYLSubdIntersectionEdge* duplicate = ie->Duplicate(&pairs);
    auto* copy = duplicate ? dynamic_cast<ZYLCXEdge*>(duplicate->GetClass()) : nullptr;
    // The face is found through the duplicate: its container in the subdivision leads to the face
    // that holds it. The pairs array is needed by the call alone and is dropped.
    ZYLSubdOccurence* container = duplicate ? duplicate->GetContainer() : nullptr;
    auto* face = container ? dynamic_cast<ZYLCXFace*>(container->GetClass()) : nullptr;
    if (!copy || !face) WireRaise(ZYLSubdErrAbort, __LINE__);
    ++onShell;
    lying->Add(edge);
    duplicates->Add(copy);
    faces->Add(face);
  }
  if (onShell == 0) return ZYLTopLyingOnNone;
  return onShell == total ? ZYLTopLyingOnAll : ZYLTopLyingOnSome;
}

// Returns the one surface carrying the p-curves of all edges, compared by pointer. An edge without
// a p-curve, two different surfaces or a ring made of gaps alone give null.
ZYLSurface* ZYLCXEdgeDomain::RetrieveSupport() {
  WireRequire(*this, __LINE__);
  ZYLSurface* surface = nullptr;
  bool any = false;
  bool same = true;
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    if (WireIsGap(use) || !same) return;
    ZYLCurve* curve = nullptr;
    ZYLPointOnEdgeCurve* start = nullptr;
    ZYLPointOnEdgeCurve* end = nullptr;
    use->GetGeometry(&curve, &start, &end);
    auto* pcurve = dynamic_cast<ZYLPCurve*>(curve);
    ZYLSurface* own = pcurve ? pcurve->GetSurface() : nullptr;
    if (!own || (any && own != surface)) {
      same = false;
      return;
    }
    surface = own;
    any = true;
  });
  return same && any ? surface : nullptr;
}

namespace {

// The journal of the session; none raises 0x2000d.
ZYLKRNJournalList* WireJournal(int line) {
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  if (!journal) WireRaise(ZYLSubdErrAbort, line);
  return journal;
}

// Turns cells into the interface objects the journal takes. A null cell or one without an
// interface raises, so a report is not made with an entry missing.
ZYLListPtrZYLGeometry WireCells(std::initializer_list<ZYLCXCell*> cells) {
  ZYLListPtrZYLGeometry list;
  for (ZYLCXCell* cell : cells) {
    ZYLCell* itf = cell ? cell->GetCellInterface() : nullptr;
    if (!itf) WireRaise(ZYLSubdErrAbort, __LINE__);
    list.Append(itf);
  }
  return list;
}

// A new vertex of body on a new macro point holding point.
ZYLCXVertex* WireNewVertex(ZYLCXBody* body, ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* point) {
  ZYLCXVertex* vertex = body->CreateVertexInContainer();
  ZYLMacroPoint* macro = factory->CreateMacroPoint();
  if (!vertex || !macro) WireRaise(ZYLSubdErrAbort, __LINE__);
  if (point) macro->Append(point);
  vertex->SetPoint(macro);
  return vertex;
}

}  // namespace

// Merges edges of the wire that the simplification can join and builds the result as a new wire in
// body, leaving the ring of this one as it is. Returns null with changed false when the number of
// curves does not drop. The new edges, and the ends of an open wire, are journaled against the old
// ones.
ZYLCXWire* ZYLCXEdgeDomain::Simplify(ZYLCXBody* body, ZYLSurface* surface, ZYLSubdBoolean keepClosure,
                                     ZYLSubdBoolean& changed) {
  WireRequire(*this, __LINE__);
  changed = ZYLSubdFalse;
  if (ZYLKRNObject::IsTouched()) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNJournalList* journal = WireJournal(__LINE__);
  if (!body || !surface) WireRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubdBoundingEdge*> uses = WireMembers(*this, false);
  const int n = static_cast<int>(uses.size());
  if (n == 0) WireRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLEdgeCurve*> curves;
  std::vector<ZYLPCurve*> pcurves;
  std::vector<ZYLPointOnEdgeCurve*> starts;
  std::vector<ZYLPointOnEdgeCurve*> ends;
  std::vector<ZYLCXEdge*> olds;
  for (ZYLSubdBoundingEdge* use : uses) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->RetrieveClass());
    if (!edge) WireRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCurve* curve = nullptr;
    ZYLPointOnEdgeCurve* start = nullptr;
    ZYLPointOnEdgeCurve* end = nullptr;
    use->GetGeometry(&curve, &start, &end);
    // Only p-curves of the surface itself are simplified here.
    auto* pcurve = dynamic_cast<ZYLPCurve*>(curve);
    if (!pcurve || pcurve->GetSurface() != surface || !start || !end) WireRaise(ZYLSubdErrAbort, __LINE__);
    const short orientation = use->GetOriVsEdgeDomain();
    // The points come in the edge's own direction. Swapping them for a reversed use makes each
    // start and end follow the ring, as the chaining of vertices below expects.
    if (orientation == -1)
      std::swap(start, end);
    else if (orientation != 1)
      WireRaise(ZYLSubdErrAbort, __LINE__);
    // The five arrays run in parallel: index i is the same old edge in each, and the same i is
    // later passed to GetSimplifiedIndex.
    curves.push_back(edge->GetCurve(nullptr));
    pcurves.push_back(pcurve);
    starts.push_back(start);
    ends.push_back(end);
    olds.push_back(edge);
  }
  ZYLGeoFactory* factory = ::GetFactory();
  ZYLSimplifEdgeCrvOnSupport simplification(factory, n, curves.data(), pcurves.data(), starts.data(), ends.data(),
                                            surface);
  // The setting has the opposite sense to the argument: keeping the closure vertex passes 0,
  // allowing it to be merged passes 1.
  simplification.SetClosureSimplification(keepClosure == ZYLSubdTrue ? 0 : 1);
  simplification.Run();
  const int simplified = simplification.GetNumberOfCurves();
  // Left before anything is created in body or reported, so a wire that cannot be reduced costs no
  // cleanup.
  if (simplified >= n) return nullptr;
  changed = ZYLSubdTrue;
  const int closed = IsClosed();
  ZYLCXWire* wire = body->CreateWireInContainer();
  if (!wire) WireRaise(ZYLSubdErrAbort, __LINE__);
  body->AddDomainImpl(wire);
  ZYLCXVertex* firstVertex = nullptr;
  ZYLCXVertex* previous = nullptr;
  ZYLCXVertex* lastVertex = nullptr;
  for (int k = 0; k < simplified; ++k) {
    ZYLEdgeCurve* curve = nullptr;
    ZYLPCurve* pcurve = nullptr;
    ZYLPointOnEdgeCurve* start = nullptr;
    ZYLPointOnEdgeCurve* end = nullptr;
    simplification.GetCurve(k, curve, pcurve, start, end);
    if (!curve || !start || !end) WireRaise(ZYLSubdErrAbort, __LINE__);
    // Each new edge starts at the vertex where the previous one ended, which is what makes the
    // wire connected. For three curves of a closed wire the edges run V0 to V1, V1 to V2 and V2
    // back to V0, with three vertices in all.
    ZYLCXVertex* from = k == 0 ? WireNewVertex(body, factory, start) : previous;
    if (k == 0) firstVertex = from;
    const bool closing = closed && k == simplified - 1;
    ZYLCXVertex* to = closing ? firstVertex : WireNewVertex(body, factory, end);
    // A vertex met again holds the point of each edge it bounds.
    for (auto [vertex, point] : {std::pair{from, start}, std::pair{to, end}}) {
      auto* macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint());
      if (!macro) WireRaise(ZYLSubdErrAbort, __LINE__);
      macro->Append(point);
    }
    ZYLCrvParam a;
    ZYLCrvParam b;
    start->GetParamOnCurve(curve, a);
    end->GetParamOnCurve(curve, b);
    // An edge is stored along increasing parameter, and the direction of the ring goes into the
    // orientation. With start at 0.8 and end at 0.2 the orientation is -1, the low point is end,
    // the edge's start vertex is to and its end vertex is from.
    const short orientation = a.GetParam() < b.GetParam() ? 1 : -1;
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    if (!edge) WireRaise(ZYLSubdErrAbort, __LINE__);
    edge->SetCurve(curve, 1);
    ZYLPointOnEdgeCurve* low = orientation == 1 ? start : end;
    ZYLPointOnEdgeCurve* high = orientation == 1 ? end : start;
    edge->SetStartVertex(orientation == 1 ? from : to);
    edge->SetEndVertex(orientation == 1 ? to : from);
    edge->SetVerticesPointsOnEdgeCurve(low, high);
    if (pcurve) edge->SetGeometryOnSupport(pcurve, 1, low, high);
    wire->AddCellImpl(edge, orientation);
    ZYLListPtrZYLGeometry replaced;
    // Collects the old edges merged into curve k, so one report links several old edges to one new
    // edge. A curve that comes from no old edge raises, as its history would be lost.
    for (int i = 0; i < n; ++i)
      if (simplification.GetSimplifiedIndex(i) == k) replaced.Append(olds[static_cast<size_t>(i)]->GetCellInterface());
    if (replaced.Size() == 0) WireRaise(ZYLSubdErrAbort, __LINE__);
    journal->Report(ZYLKRNJournalItem::UnspecifiedModification, replaced, WireCells({edge}));
    previous = to;
    lastVertex = to;
  }
  // A closed wire has no end vertices to follow. For an open one, the first and last new vertices
  // are tied to the old ends, so the history of both survives the rebuild.
  if (!closed) {
    ZYLCXVertex* oldStart = GetRingStartVertex(nullptr);
    ZYLCXVertex* oldEnd = GetRingEndVertex(nullptr);
    if (!oldStart || !oldEnd || !firstVertex || !lastVertex) WireRaise(ZYLSubdErrAbort, __LINE__);
    journal->Report(23, WireCells({oldStart}), WireCells({firstVertex}));
    journal->Report(23, WireCells({oldEnd}), WireCells({lastVertex}));
  }
  // A closed wire reduced to one edge would begin and end on the same vertex, so it is cut in two
  // before the wire is marked done.
  if (closed && simplified == 1) wire->SplitSingleEdgeWire(body);
  wire->Done();
  // The rebuilt wire must be open or closed exactly as the old one was; a difference means the
  // chaining of the vertices failed.
  if (wire->IsClosed() != closed) WireRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetCheck()) wire->SubdCheck();
  return wire;
}

// Cuts the single edge of the wire at its middle parameter, turning the ring of one use into a
// ring of two. The wire must be untouched and hold exactly one use, as Simplify leaves it for a
// closed result of one curve.
void ZYLCXEdgeDomain::SplitSingleEdgeWire(ZYLCXBody* body) {
  WireRequire(*this, __LINE__);
  if (ZYLKRNObject::IsTouched()) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNJournalList* journal = WireJournal(__LINE__);
  if (!body || GetNbRingUses() != 1) WireRaise(ZYLSubdErrAbort, __LINE__);
  auto* edge = dynamic_cast<ZYLCXEdge*>(GetFirstEdge()->RetrieveClass());
  auto* bodyItf = body->GetBodyInterface();
  if (!edge || !bodyItf) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCrvParam start;
  ZYLCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  ZYLGeoFactory* factory = ::GetFactory();
  ZYLPointOnEdgeCurve* middle =
      factory->CreatePointOnEdgeCurve(edge->GetCurve(nullptr), ZYLCrvParam(0.5 * (start.GetParam() + end.GetParam())));
  ZYLCXVertex* vertex = WireNewVertex(body, factory, middle);
  // Kept for the final report, which names this cell as the origin of both pieces.
  ZYLCell* old = edge->GetCellInterface();
  ZYLTopologicalOperator op(factory, journal, bodyItf);
  short location = 0;
  auto* wireItf = dynamic_cast<ZYLWire*>(GetDomainInterface());
  op.SplitVertex(bodyItf, dynamic_cast<ZYLEdge*>(old), dynamic_cast<ZYLVertex*>(vertex->GetCellInterface()), middle,
                 location);
  // The split is followed by the disconnection of the wire and the removal of its disconnection
  // data, in that order, so the ring can be walked with its two new uses.
  op.DisconnectWire(wireItf);
  op.CleanDisconnectInfo(wireItf);
  // Checked before the report, so the journal does not record a split that left another number of
  // pieces.
  if (GetNbRingUses() != 2) WireRaise(ZYLSubdErrAbort, __LINE__);
  ZYLListPtrZYLGeometry pieces;
  WireForEachUse(*this, [&](ZYLSubdBoundingEdge* use) {
    ZYLCXCell* cls = use->RetrieveClass();
    if (!cls || !cls->GetCellInterface()) WireRaise(ZYLSubdErrAbort, __LINE__);
    pieces.Append(cls->GetCellInterface());
  });
  ZYLListPtrZYLGeometry olds;
  olds.Append(old);
  journal->Report(24, olds, pieces);
}

// Gaps of the edge domains, and the passes that run over a domain's uses:
// cutting homogenization and the elimination of redundant intersection
// results.
//
// A hermetic domain holds, besides its uses, one gap per junction that
// needs one. Hermetise checks every junction before it makes anything, so
// a refusal leaves the ring as it was; Dishermetise restores the
// adjacencies the gaps took over.
#include <memory>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXGaps.h"
#include "ZYLCXLoopRingIndex.h"
#include "ZYLGeoFactory.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXGapsSource = ZYLCX_SOURCE("EdgeDomainGaps");

[[noreturn]] void ZYLCXGapsRaise(int id, int line) { ZYLSubdInternalRaise(id, ZYLCXGapsSource, line); }

// The bounding vertex where use starts (start) or ends along the domain;
// a use of unknown orientation raises 0x2000d.
ZYLSubdBoundingVertex* ZYLCXGapsEnd(const ZYLSubdBoundingEdge* use, bool start) {
  const short o = use->GetOriVsEdgeDomain();
  if (o != 1 && o != -1) ZYLCXGapsRaise(ZYLSubdErrAbort, 30);
  return ((o == 1) == start) ? use->GetStartVertex() : use->GetEndVertex();
}

// The members of the ring from first, in ring order.
std::vector<ZYLSubdBoundingEdge*> ZYLCXGapsRing(ZYLSubdBoundingEdge* first) {
  std::vector<ZYLSubdBoundingEdge*> ring;
  if (ZYLSubdBoundingEdge* use = first) do {
      ring.push_back(use);
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
  return ring;
}

// The squared distance between two points in the plane of the parameters.
double ZYLCXGapsSquaredUV(const ZYLSurParam& a, const ZYLSurParam& b) {
  const double du = a.GetParamU() - b.GetParamU();
  const double dv = a.GetParamV() - b.GetParamV();
  return du * du + dv * dv;
}

// A junction that takes a gap: after use, between end (of use) and start
// (of the next use).
struct ZYLCXGapsJunction {
  ZYLSubdBoundingEdge* use;
  ZYLSubdBoundingVertex* end;
  ZYLSubdBoundingVertex* start;
};

}  // namespace

ZYLSubdVirtualEdge* ZYLCXGapsAsGap(ZYLSubdBoundingEdge* use) {
  // Most uses are edge curves or gaps, both told by their exact type
  // without the cast's walk up the class tree: a domain's passes and the
  // loop graph's rings ask this of every use each time.
  if (!use) return nullptr;
  const std::type_info& type = typeid(*use);
  if (type == typeid(ZYLSubdEdgeCurve)) return nullptr;
  if (type == typeid(ZYLSubdVirtualEdge)) return static_cast<ZYLSubdVirtualEdge*>(use);
  return dynamic_cast<ZYLSubdVirtualEdge*>(use);
}

ZYLSubdVirtualEdge* ZYLCXEdgeDomain::GetFirstGap() const {
  if (_hermetic != ZYLSubdTrue) return nullptr;
  if (!_firstEdge) ZYLCXGapsRaise(ZYLSubdErrEmptyLoop, 70);
  if (ZYLSubdVirtualEdge* gap = ZYLCXGapsAsGap(_firstEdge)) return gap;
  return ZYLCXGapsAsGap(_firstEdge->GetNextGapInEdgeDomain());
}

long ZYLCXEdgeDomain::GetNbGaps() const {
  ZYLSubdVirtualEdge* first = GetFirstGap();
  if (!first) return 0;
  long count = 0;
  ZYLSubdBoundingEdge* gap = first;
  do {
    ++count;
    gap = gap->GetNextGapInEdgeDomain();
  } while (gap && gap != first);
  return count;
}

ZYLSubdBoolean ZYLCXEdgeDomain::CreateGap(ZYLSubdBoundingVertex* v1, ZYLSubdBoundingVertex* v2) {
  if (!v1 || !v2) ZYLCXGapsRaise(ZYLSubdErrAbort, 85);
  const bool loop = IsLoop() != 0;
  if (!loop && !IsWire()) ZYLCXGapsRaise(ZYLSubdErrAbort, 87);
  ZYLPointOnEdgeCurve* p1 = v1->RetrievePOEC();
  ZYLPointOnEdgeCurve* p2 = v2->RetrievePOEC();
  const double resolution = ::GetFactory()->GetResolution();
  const double squared = resolution * resolution;
  if (p1->GetMathPoint().SquareDistanceTo(p2->GetMathPoint()) >= squared) return ZYLSubdTrue;
  // A wire compares points only; a loop also parameters (a seam).
  if (!loop) return ZYLSubdFalse;
  ZYLSurParam uv1, uv2;
  v1->EvaluateUV(uv1);
  v2->EvaluateUV(uv2);
  return ZYLCXGapsSquaredUV(uv1, uv2) >= squared ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLCXEdgeDomain::Hermetise() {
  if (_hermetic == ZYLSubdTrue) return;
  // Every junction is checked before the first gap is made.
  std::vector<ZYLCXGapsJunction> junctions;
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge)) {
    ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
    ZYLSubdBoundingVertex* end = ZYLCXGapsEnd(use, false);
    ZYLSubdBoundingVertex* start = ZYLCXGapsEnd(next, true);
    ZYLCXCell* a = end ? end->GetClass() : nullptr;
    ZYLCXCell* b = start ? start->GetClass() : nullptr;
    if (!a || !b) ZYLCXGapsRaise(ZYLSubdErrAbort, 109);
    if (a == b && CreateGap(end, start) == ZYLSubdTrue) junctions.push_back({use, end, start});
  }
  for (const ZYLCXGapsJunction& junction : junctions) {
    auto first = std::make_unique<ZYLSubdBoundingVertex>(junction.end->RetrievePOEC());
    auto last = std::make_unique<ZYLSubdBoundingVertex>(junction.start->RetrievePOEC());
    auto gap = std::make_unique<ZYLSubdVirtualEdge>(first.release(), last.release());
    gap->SetOriVsEdgeDomain(1);
    ChainInsertAfter(gap.get(), junction.use);
    ZYLSubdVirtualEdge* made = gap.release();
    junction.end->LinkAdjacentVertex(made->GetStartVertex());
    junction.start->LinkAdjacentVertex(made->GetEndVertex());
  }
  if (!junctions.empty()) MirrorRing();
  _hermetic = ZYLSubdTrue;
}

void ZYLCXEdgeDomain::Dishermetise() {
  if (_hermetic != ZYLSubdTrue) return;
  std::vector<ZYLSubdVirtualEdge*> gaps;
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge))
    if (ZYLSubdVirtualEdge* gap = ZYLCXGapsAsGap(use)) gaps.push_back(gap);
  for (ZYLSubdVirtualEdge* gap : gaps) {
    ZYLSubdBoundingVertex* before = gap->GetStartVertex() ? gap->GetStartVertex()->GetAdjacentVertex() : nullptr;
    ZYLSubdBoundingVertex* after = gap->GetEndVertex() ? gap->GetEndVertex()->GetAdjacentVertex() : nullptr;
    if (gap->GetStartVertex()) gap->GetStartVertex()->UnlinkAdjacentVertex();
    if (gap->GetEndVertex()) gap->GetEndVertex()->UnlinkAdjacentVertex();
    if (before && after) before->LinkAdjacentVertex(after);
    ChainRemove(gap);
    std::unique_ptr<ZYLSubdVirtualEdge> owned(gap);
    owned->Isolate();
  }
  if (!gaps.empty()) MirrorRing();
  _hermetic = ZYLSubdFalse;
}

void ZYLCXEdgeDomain::HomogenizeCuttings() {
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge)) {
    if (ZYLCXGapsAsGap(use)) continue;
    const ZYLSubdBoolean touched = use->IsTouched();
    if (touched == ZYLSubdFalse) continue;
    if (touched != ZYLSubdTrue) ZYLCXGapsRaise(ZYLSubdErrInvalidBoolean, 155);
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use)) curve->HomogenizeCuttings();
    else use->_HomogenizeCuttings();
  }
}

void ZYLCXEdgeDomain::ClassHomogenizeCuttings() {
  // Every use's edge is found before the first one runs.
  std::vector<ZYLCXEdge*> edges;
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge)) {
    if (ZYLCXGapsAsGap(use)) continue;
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->RetrieveClass());
    if (!edge) ZYLCXGapsRaise(ZYLSubdErrAbort, 163);
    edges.push_back(edge);
  }
  for (ZYLCXEdge* edge : edges) edge->ClassHomogenizeCuttings();
}

void ZYLCXEdgeDomain::EliminateRedondancy(ZYLCXEdgeDomain* other) {
  // The passes move and absorb intersection vertices, never uses: each
  // domain's ring is read and sorted into gaps and edges once, or taken
  // from the ring's index while it holds the ring as it is.
  // The spans name the index's lists, or the vectors read here (a moved
  // vector keeps its storage).
  struct Members {
    std::vector<ZYLSubdVirtualEdge*> gaps;
    std::vector<ZYLSubdBoundingEdge*> edges;
    std::span<ZYLSubdVirtualEdge* const> gapsRead;
    std::span<ZYLSubdBoundingEdge* const> edgesRead;
  };
  const auto membersOf = [](ZYLCXEdgeDomain* domain) {
    Members members;
    if (const ZYLCXLoopRingIndex* index = domain->GetCurrentRingIndex()) {
      members.gapsRead = index->GetGaps();
      members.edgesRead = index->GetEdges();
      return members;
    }
    for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(domain->_firstEdge)) {
      if (ZYLSubdVirtualEdge* gap = ZYLCXGapsAsGap(use))
        members.gaps.push_back(gap);
      else
        members.edges.push_back(use);
    }
    members.gapsRead = members.gaps;
    members.edgesRead = members.edges;
    return members;
  };
  std::vector<Members> domains;
  domains.reserve(2);
  domains.push_back(membersOf(this));
  if (other && other != this) domains.push_back(membersOf(other));
  for (const Members& domain : domains)
    for (ZYLSubdVirtualEdge* gap : domain.gapsRead) gap->EliminateIntersectionRedondancy2x1();
  for (const Members& domain : domains)
    for (ZYLSubdBoundingEdge* use : domain.edgesRead) use->EliminateIntersectionRedondancy2x2();
  if (GetParameters()->GetConfusionManagement() != ZYLSubdTrue) return;
  for (ZYLSubdBoundingEdge* use : domains.front().edgesRead) use->EliminateConfusionRedondancy2x2();
}

void ZYLCXEdgeDomain::SingleEliminateRedondancy() {
  if (IsLoop()) return EliminateRedondancy(nullptr);
  if (!IsWire()) ZYLCXGapsRaise(ZYLSubdErrAbort, 205);
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge))
    if (ZYLSubdVirtualEdge* gap = ZYLCXGapsAsGap(use)) gap->EliminateIntersectionRedondancy2x1FromWire();
  for (ZYLSubdBoundingEdge* use : ZYLCXGapsRing(_firstEdge))
    if (!ZYLCXGapsAsGap(use)) use->EliminateIntersectionRedondancy2x2FromWire();
}

// --- the concrete edge

void ZYLCXEdge::ClassHomogenizeCuttings() {
  // The touched occurrences are found before the first one runs.
  std::vector<ZYLSubdBoundingEdge*> touched;
  std::vector<ZYLSubdOccurence*> occurrences;
  GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(occurrence);
    if (use && use->IsTouched() == ZYLSubdTrue) touched.push_back(use);
  }
  for (ZYLSubdBoundingEdge* use : touched) {
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use)) curve->HomogenizeCuttings();
    else use->_HomogenizeCuttings();
  }
}

// A loop in the cut of its face: intersected with an intersection edge or
// with another loop of the face, disconnected at the cut points, exported
// into the face's planar graph, and filled back from the graph's bars.
//
// The ring of a hermetic loop holds its gaps (virtual edges) between its
// edges: the passes below that speak of the loop's edges skip the gaps,
// and the intersections take the gaps after the edges. Every pass reads
// the ring into a list before it runs, so an operation that changes the
// ring (a split, a removal) never makes a walk lose its place. The
// disconnection's splits replace the edge being visited by its pieces,
// and with it every other use of its concrete edge in the loop (a seam's
// two sides): its walk passes over a listed use that is no longer an
// occurrence of its concrete edge.
//
// The export into the graph walks the edges along the loop's material:
// every vertex carrying a disconnection connector ends the current bar
// and starts the next one; a loop without any such vertex becomes one bar
// closed on a connector of its own. An outer loop's bars make its closed
// boundary path in the graph; an inner loop's bars must close a path of
// their twins (virtual twins made where the face's cut left none).
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXGaps.h"
#include "ZYLCXLoopRingIndex.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathTreeDim.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEnums.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

// The results collected while a loop meets an intersection edge, and
// while it meets another loop.
constexpr int32_t ZYLCXLoopGraphEdgeResults = 5;
constexpr int32_t ZYLCXLoopGraphLoopResults = 10;
// The scratch list of the pieces of one edge split.
constexpr int32_t ZYLCXLoopGraphPieces = 4;

[[noreturn]] void ZYLCXLoopGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLCXLoopGraphSource, line); }

bool ZYLCXLoopGraphIsGap(ZYLSubdBoundingEdge* use) { return ZYLCXGapsAsGap(use) != nullptr; }

// The members of the ring from first, in ring order: its edges, or its
// gaps.
std::vector<ZYLSubdBoundingEdge*> ZYLCXLoopGraphRing(ZYLSubdBoundingEdge* first, bool gaps) {
  std::vector<ZYLSubdBoundingEdge*> ring;
  if (ZYLSubdBoundingEdge* use = first) do {
      if (ZYLCXLoopGraphIsGap(use) == gaps) ring.push_back(use);
      use = use->GetNextInEdgeDomain();
    } while (use && use != first);
  return ring;
}

// The disconnection's walk over the loop's edges as the ring held them
// before it: step runs on each, and answers whether it disconnected the
// edge's interior. That cuts the edge's whole concrete edge, replacing
// (and deleting) its other uses, in this loop too, and the concrete edge
// itself may go with its last use: a later use of a concrete edge already
// cut is visited only while it still stands in the loop's ring, read
// again from the loop's first edge (first names the loop's own member)
// after each step. The concrete edge is only a key here, never read. The
// pieces that replace an edge are not visited.
template <class Step>
void ZYLCXLoopGraphDisconnectWalk(ZYLSubdBoundingEdge* const& first, Step step) {
  // Each use, its concrete edge.
  struct Listed {
    ZYLSubdBoundingEdge* use;
    ZYLCXCell* cell;
  };
  std::vector<Listed> listed;
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(first, false)) listed.push_back({use, use->GetClass()});
  std::unordered_set<ZYLCXCell*> cut;
  // The uses standing in the ring since the last step (compared by address
  // only), read again when a step may have changed the ring.
  std::unordered_set<const ZYLSubdBoundingEdge*> standing;
  bool stale = true;
  for (const Listed& item : listed) {
    if (item.cell && cut.count(item.cell)) {
      if (stale) {
        const std::vector<ZYLSubdBoundingEdge*> ring = ZYLCXLoopGraphRing(first, false);
        standing = std::unordered_set<const ZYLSubdBoundingEdge*>(ring.begin(), ring.end());
        stale = false;
      }
      if (!standing.count(item.use)) continue;
    }
    const bool disconnected = step(item.use);
    stale = true;
    if (disconnected && item.cell) cut.insert(item.cell);
  }
}

// A new connector standing at a use's concrete vertex, which has no graph
// object yet; the caller takes it into its graph.
ZYLSubdConnector* ZYLCXLoopGraphConnectorOf(ZYLSubdBoundingVertex* use) {
  ZYLCXCell* cell = use->GetClass();
  ZYLCXVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex || vertex->GetGraphObject()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  auto* connector = new ZYLSubdConnector;
  vertex->LinkGraphObject(connector, ZYLSubdUndetermined);
  return connector;
}

uint32_t ZYLCXLoopGraphTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// The concrete edge of a use; null when it has none. A confusion-limit edge
// of a confused loop stands for its limit's.
ZYLCXEdge* ZYLCXLoopGraphEdge(ZYLSubdBoundingEdge* use) {
  return dynamic_cast<ZYLCXEdge*>(use->IsCLE() == ZYLSubdTrue ? use->RetrieveClass() : use->GetClass());
}

// The parameter box of an occurrence on its support; one without raises
// 0x2000d.
ZYLSubdBoundingBoxUV* ZYLCXLoopGraphUV(ZYLSubdBoundingBox* box, int line) {
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  if (!uv) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, line);
  return uv;
}

// A two-dimensional box tree over the parameter boxes of uses, in order.
std::unique_ptr<ZYLMathTreeDim> ZYLCXLoopGraphTree(const std::vector<ZYLSubdBoundingEdge*>& uses, double tolerance) {
  auto tree = std::make_unique<ZYLMathTreeDim>(2, static_cast<int>(uses.size()));
  for (ZYLSubdBoundingEdge* use : uses) {
    double lu, hu, lv, hv;
    ZYLCXLoopGraphUV(use->CalculateBoxOnSupport(), __LINE__)->GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
    const double low[2] = {lu, lv};
    const double high[2] = {hu, hv};
    tree->AddBox(low, high);
  }
  tree->Build(tolerance);
  return tree;
}

// use meets every member of others whose box overlaps its own fully.
void ZYLCXLoopGraphMeet(ZYLSubdBoundingEdge* use, const ZYLMathTreeDim* tree,
                        const std::vector<ZYLSubdBoundingEdge*>& others, ZYLSubdArrayOccurenceP* results) {
  if (!tree || others.empty()) return;
  double lu, hu, lv, hv;
  ZYLCXLoopGraphUV(use->CalculateBoxOnSupport(), __LINE__)->GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
  const double low[2] = {lu, lv};
  const double high[2] = {hu, hv};
  // Only the members whose boxes overlap are named (in ring order), so a
  // loop meets another in about n log n.
  std::vector<int> overlapping;
  tree->ListBox(low, high, overlapping);
  const bool inter = GetSubdDebug()->GetInter() != 0;
  for (const int member : overlapping) {
    const auto i = static_cast<size_t>(member);
    const int32_t before = results->GetCount();
    use->IntersectTopology(others[i], results);
    if (inter)
      ZYLKRNOutput::GetDebugOutput() << "      >   * Inter Topo Edge1[" << ZYLCXLoopGraphTag(use->GetClass())
                                     << (ZYLCXLoopGraphIsGap(others[i]) ? "]/Gap2[" : "]/Edge2[")
                                     << ZYLCXLoopGraphTag(others[i]->GetClass())
                                     << "]  On Edge2 => " << results->GetCount() - before << "\n";
  }
}

// The touched state of a use computed from its contents and its ends; a
// touched use marks its concrete edge touched, an untouched one answers
// its concrete edge's own computation.
ZYLSubdBoolean ZYLCXLoopGraphCalculateTouched(ZYLSubdBoundingEdge* use) {
  ZYLSubdBoolean touched =
      (use->GetLowerDimContentsCount() > 0 || use->GetIsoDimContentsCount() > 0) ? ZYLSubdTrue : ZYLSubdFalse;
  // Both ends are computed, for their effect on their concrete vertices.
  if (ZYLSubdBoundingVertex* start = use->GetStartVertex()) {
    const ZYLSubdBoolean answer = start->CalculateTouched();
    if (touched != ZYLSubdTrue) touched = answer;
  }
  if (ZYLSubdBoundingVertex* end = use->GetEndVertex()) {
    const ZYLSubdBoolean answer = end->CalculateTouched();
    if (touched != ZYLSubdTrue) touched = answer;
  }
  ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use);
  if (!edge) return touched;
  if (touched == ZYLSubdTrue) {
    edge->SetTouched(1);
    return touched;
  }
  if (touched != ZYLSubdFalse) ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  return edge->CalculateTouched();
}

// The bars a loop makes while it is exported, owned until the graph or
// the loop's path holds them: a failure deletes those still owned here
// (their concrete edges and connectors first let go of them).
class ZYLCXLoopGraphBars {
 public:
  ZYLCXLoopGraphBars() = default;
  ZYLCXLoopGraphBars(const ZYLCXLoopGraphBars&) = delete;
  ZYLCXLoopGraphBars& operator=(const ZYLCXLoopGraphBars&) = delete;
  ~ZYLCXLoopGraphBars() {
    std::vector<ZYLSubdBar*> gone;
    for (ZYLSubdBar* bar : _owned) {
      if (std::find(gone.begin(), gone.end(), bar) != gone.end()) continue;
      // Each link is let go of on its own: a destructor goes on whatever
      // one of them says. A virtual twin goes with the bar, so its
      // connector forgets it too.
      ZYLSubdBar* twin = bar->GetTwinBar();
      if (twin && twin->IsVirtual() == ZYLSubdTrue) {
        Forget(twin);
        gone.push_back(twin);
      }
      Forget(bar);
      try {
        bar->Destroy();
      } catch (...) {
      }
      LetGoOnEdges(bar);
      delete bar;
    }
  }
  // A new bar owned here, with an edge array.
  ZYLSubdBar* Make() {
    auto made = std::make_unique<ZYLSubdBar>();
    made->SetEdges(new ZYLSubdArrayEdgeP(ZYLSubdBar::EdgeCapacity));
    _owned.push_back(made.get());
    return made.release();
  }
  // A new virtual twin of bar, running from its end to its start.
  ZYLSubdBar* MakeVirtualTwin(ZYLSubdBar* bar) {
    auto made = std::make_unique<ZYLSubdBar>();
    _owned.push_back(made.get());
    ZYLSubdBar* twin = made.release();
    twin->SetIsUsed(ZYLSubdTrue);
    twin->SetIsInternalBoundary(ZYLSubdFalse);
    twin->SetIsExternalBoundary(ZYLSubdFalse);
    twin->SetIsVirtual(ZYLSubdTrue);
    twin->LinkStart(bar->GetEnd());
    twin->LinkEnd(bar->GetStart());
    bar->LinkTwinBar(twin);
    // From now on the bar deletes its virtual twin.
    _owned.pop_back();
    return twin;
  }
  // bar is gone (deleted by someone else) or held elsewhere.
  void Release(ZYLSubdBar* bar) { std::erase(_owned, bar); }
  void ReleaseAll() { _owned.clear(); }

 private:
  // The start connector of bar lets go of it.
  static void Forget(ZYLSubdBar* bar) {
    try {
      if (ZYLSubdConnector* start = bar->GetStart()) start->RemoveBar(bar);
    } catch (...) {
    }
  }

  // The concrete edges of bar that still hold it let go of it: a Destroy
  // stopped on one edge leaves the others linked to a bar about to go.
  static void LetGoOnEdges(ZYLSubdBar* bar) {
    const auto letGo = [bar](ZYLSubdEdge* edge) {
      try {
        auto* concrete = edge ? dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass()) : nullptr;
        if (concrete && concrete->GetGraphObject() == bar) concrete->UnlinkGraphObject(bar);
      } catch (...) {
      }
    };
    letGo(bar->GetSingleEdge());
    if (const ZYLSubdArrayEdgeP* edges = bar->GetEdges())
      for (int32_t i = 0; i < edges->GetCount(); ++i) letGo((*edges)[i]);
  }

  std::vector<ZYLSubdBar*> _owned;
};

}  // namespace

// --- the index of the ring for the intersection edges

namespace {

// The parameter box of an edge once it is computed: the one
// ZYLSubdEdge::IsApartIn2DFrom reads, without computing it (null when it
// has none yet, or when that call would raise on it).
ZYLSubdBoundingBoxUV* ZYLCXLoopGraphKnownUV(ZYLSubdEdge* edge) {
  ZYLSubdBoundingBox* box = edge->GetBox();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint()) return nullptr;
  return span->GetUV();
}

// The tree's items are widened by twice the tolerance of
// ZYLSubdBoundingBoxUV::IsIntersectedBy: it names a superset of the boxes
// that call takes for meeting, whatever the rounding.
constexpr double ZYLCXLoopGraphIndexWidening = 20.0;

}  // namespace

ZYLCXLoopRingIndex::ZYLCXLoopRingIndex(const ZYLCXEdgeDomain* domain, const ZYLSurface* surface)
    : _stamp(domain->GetRingStamp()), _surface(surface), _edges(ZYLCXLoopGraphRing(domain->GetFirstEdge(), false)) {
  for (ZYLSubdBoundingEdge* gap : ZYLCXLoopGraphRing(domain->GetFirstEdge(), true))
    _gaps.push_back(ZYLCXGapsAsGap(gap));
  std::vector<double> corners;
  for (size_t i = 0; i < _edges.size(); ++i) {
    ZYLSubdBoundingEdge* use = _edges[i];
    const auto position = static_cast<int32_t>(i);
    ZYLPCurve* pcurve = use->RetrievePCurve();
    if (!pcurve || pcurve->GetSurface() != surface) {
      _listed.push_back(position);
      continue;
    }
    if (!use->GetBox()) _unboxed.push_back(position);
    ZYLSubdBoundingBoxUV* uv = ZYLCXLoopGraphKnownUV(use);
    if (!uv) {
      _listed.push_back(position);
      continue;
    }
    // An empty box lies apart from every box: the edge is never met.
    if (uv->IsEmpty() == ZYLSubdTrue) continue;
    double lu, hu, lv, hv;
    uv->GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
    corners.insert(corners.end(), {lu, lv, hu, hv});
    _indexed.push_back(position);
  }
  _tree = std::make_unique<ZYLMathTreeDim>(2, static_cast<int>(_indexed.size()));
  for (size_t k = 0; k < _indexed.size(); ++k) _tree->AddBox(&corners[4 * k], &corners[4 * k + 2]);
  _tree->Build(ZYLCXLoopGraphIndexWidening * ::GetFactory()->GetResolution());
}

ZYLCXLoopRingIndex::~ZYLCXLoopRingIndex() = default;

bool ZYLCXLoopRingIndex::HoldsRingOf(const ZYLCXEdgeDomain* domain) const {
  return _stamp == domain->GetRingStamp();
}

bool ZYLCXLoopRingIndex::Serves(const ZYLCXEdgeDomain* domain, const ZYLSurface* surface) const {
  if (!HoldsRingOf(domain) || surface != _surface) return false;
  for (const int32_t position : _unboxed)
    if (_edges[static_cast<size_t>(position)]->GetBox()) return false;
  return true;
}

void ZYLCXLoopRingIndex::Candidates(const ZYLSubdBoundingBoxUV& box, std::vector<ZYLSubdBoundingEdge*>& out) const {
  out.clear();
  std::vector<int> found;
  if (box.IsEmpty() != ZYLSubdTrue) {
    double lu, hu, lv, hv;
    box.GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
    const double low[2] = {lu, lv};
    const double high[2] = {hu, hv};
    _tree->ListBox(low, high, found);
  }
  // Both lists ascend: merged, the candidates come in ring order.
  size_t a = 0, b = 0;
  while (a < _listed.size() || b < found.size()) {
    const bool fromListed =
        b == found.size() ||
        (a < _listed.size() && _listed[a] < _indexed[static_cast<size_t>(found[b])]);
    const int32_t position = fromListed ? _listed[a++] : _indexed[static_cast<size_t>(found[b++])];
    out.push_back(_edges[static_cast<size_t>(position)]);
  }
}

void ZYLCXLoopRingIndex::GapsFromFirst(const ZYLCXEdgeDomain* domain, std::vector<ZYLSubdBoundingEdge*>& out) {
  out.clear();
  if (!_firstGapKnown) {
    _firstGap = domain->GetFirstGap();
    _firstGapKnown = true;
  }
  const auto at = std::find(_gaps.begin(), _gaps.end(), _firstGap);
  if (at == _gaps.end()) return;
  out.insert(out.end(), at, _gaps.end());
  out.insert(out.end(), _gaps.begin(), at);
}

void ZYLCXEdgeDomain::RingIndexDelete::operator()(ZYLCXLoopRingIndex* index) const { delete index; }

const ZYLCXLoopRingIndex* ZYLCXEdgeDomain::GetCurrentRingIndex() const {
  return _ringIndex && _ringIndex->HoldsRingOf(this) ? _ringIndex.get() : nullptr;
}

ZYLCXLoopRingIndex* ZYLCXEdgeDomain::RingIndexFor(ZYLSurface* surface) {
  if (!_ringIndex || !_ringIndex->Serves(this, surface))
    _ringIndex.reset(new ZYLCXLoopRingIndex(this, surface));
  return _ringIndex.get();
}

// --- intersections

void ZYLCXEdgeDomain::IntersectTopology(ZYLSubdEdge* edge) {
  if (!edge || !IsLoop()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (IsHermetic() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingBoxUV* mine = ZYLCXLoopGraphUV(CalculateBoxOnSupport(), __LINE__);
  ZYLSubdBoundingBoxUV* its = ZYLCXLoopGraphUV(edge->CalculateBoxOnSupport(), __LINE__);
  const ZYLSubdBoolean overlap = mine->IsIntersectedBy(*its);
  if (overlap == ZYLSubdFalse) {
    if (GetSubdDebug()->GetDump()) ZYLKRNOutput::GetStandardOutput() << "Inter Topo Loop/Edge : No Overlap" << "\n";
    return;
  }
  if (overlap != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  const bool inter = GetSubdDebug()->GetInter() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t faceTag = RetrieveFace() ? ZYLCXLoopGraphTag(RetrieveFace()->GetClass()) : 0u;
  const uint32_t edgeTag = ZYLCXLoopGraphTag(edge->GetClass());
  if (inter) out << "   >   Relimitation de l'IE[" << edgeTag << "] par la Face[" << faceTag << "] :" << "\n";
  ZYLSubdArrayOccurenceP results(ZYLCXLoopGraphEdgeResults);
  int32_t rank = 0;
  // An edge of the ring (never a gap) meets the intersection edge through
  // its own IsIntersectedByEdge: when that surely finds nothing, the use is
  // passed over without the relimitation's set-up. The trace lists every
  // use, so it goes the long way.
  const bool skipApart = !inter && !dynamic_cast<ZYLSubdVirtualEdge*>(edge);
  // The uses near the edge come from the ring's index: an edge whose box
  // is not known yet, or without a p-curve, passes over the whole ring
  // (the first one gives the uses their boxes).
  ZYLPCurve* pcurve = skipApart ? edge->RetrievePCurve() : nullptr;
  ZYLSubdBoundingBoxUV* near = pcurve ? ZYLCXLoopGraphKnownUV(edge) : nullptr;
  std::vector<ZYLSubdBoundingEdge*> uses;
  if (near)
    RingIndexFor(pcurve->GetSurface())->Candidates(*near, uses);
  else
    uses = ZYLCXLoopGraphRing(_firstEdge, false);
  for (ZYLSubdBoundingEdge* use : uses) {
    if (skipApart && use->IsApartIn2DFrom(edge)) continue;
    const int32_t before = results.GetCount();
    use->IntersectTopology(edge, &results);
    if (inter)
      out << "      >   * Inter Topo Edge1" << ++rank << "[" << ZYLCXLoopGraphTag(use->GetClass()) << "]/IE["
          << edgeTag << "]  : " << "On Edge1 => " << results.GetCount() - before << ", On IE    => "
          << results.GetCount() - before << "\n";
  }
  const int32_t onEdges = results.GetCount();
  rank = 0;
  // The index answers for the gaps while the walk left the ring as it was.
  if (ZYLCXLoopRingIndex* index = near ? _ringIndex.get() : nullptr; index && index->HoldsRingOf(this))
    index->GapsFromFirst(this, uses);
  else
    uses = ZYLCXLoopGraphRing(GetFirstGap(), true);
  for (ZYLSubdBoundingEdge* gap : uses) {
    const int32_t before = results.GetCount();
    gap->IntersectTopology(edge, &results);
    if (inter)
      out << "      >   * Inter Topo Gap1" << ++rank << "/IE[" << edgeTag << "]  : " << "On Gap1 => "
          << results.GetCount() - before << "\n";
  }
  if (inter) {
    out << "   >   " << onEdges << " IE[" << edgeTag << "]/Edges of Loop - Face[" << faceTag << "]" << "\n";
    out << "   >   " << results.GetCount() - onEdges << " IE[" << edgeTag << "]/Gaps of Loop  - Face[" << faceTag
        << "]" << "\n";
  }
  SingleEliminateRedondancy();
}

void ZYLCXEdgeDomain::IntersectTopology(ZYLCXEdgeDomain* loop) {
  if (!loop || !IsLoop() || !loop->IsLoop()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (IsHermetic() != ZYLSubdTrue || loop->IsHermetic() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingBoxUV* mine = ZYLCXLoopGraphUV(CalculateBoxOnSupport(), __LINE__);
  ZYLSubdBoundingBoxUV* its = ZYLCXLoopGraphUV(loop->CalculateBoxOnSupport(), __LINE__);
  const ZYLSubdBoolean overlap = mine->IsIntersectedBy(*its);
  if (overlap == ZYLSubdFalse) return;
  if (overlap != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  const double tolerance = ::GetFactory()->GetResolution();
  const std::vector<ZYLSubdBoundingEdge*> otherEdges = ZYLCXLoopGraphRing(loop->_firstEdge, false);
  const std::vector<ZYLSubdBoundingEdge*> otherGaps = ZYLCXLoopGraphRing(loop->GetFirstGap(), true);
  const std::unique_ptr<ZYLMathTreeDim> edgeTree = ZYLCXLoopGraphTree(otherEdges, tolerance);
  const std::unique_ptr<ZYLMathTreeDim> gapTree =
      otherGaps.empty() ? nullptr : ZYLCXLoopGraphTree(otherGaps, tolerance);
  const bool inter = GetSubdDebug()->GetInter() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t faceTag = loop->RetrieveFace() ? ZYLCXLoopGraphTag(loop->RetrieveFace()->GetClass()) : 0u;
  // What one edge or gap meets is only counted, so the scratch list is
  // emptied after each: kept whole, it would be copied on every growth.
  ZYLSubdArrayOccurenceP results(ZYLCXLoopGraphLoopResults);
  int64_t found = 0;
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    if (inter) out << "   >   Edge1[" << ZYLCXLoopGraphTag(use->GetClass()) << "]/Face2[" << faceTag << "]" << "\n";
    ZYLCXLoopGraphMeet(use, edgeTree.get(), otherEdges, &results);
    ZYLCXLoopGraphMeet(use, gapTree.get(), otherGaps, &results);
    if (results.GetCount() > 0) use->SortVerticesContents();
    found += results.GetCount();
    results.RemoveAllFrom(0);
  }
  for (ZYLSubdBoundingEdge* gap : ZYLCXLoopGraphRing(GetFirstGap(), true)) {
    ZYLCXLoopGraphMeet(gap, edgeTree.get(), otherEdges, &results);
    ZYLCXLoopGraphMeet(gap, gapTree.get(), otherGaps, &results);
    found += results.GetCount();
    results.RemoveAllFrom(0);
  }
  for (ZYLSubdBoundingEdge* use : otherEdges) use->SortVerticesContents();
  if (inter) {
    out << "   >   " << found << "]/Edges of Face2[" << faceTag << "]" << "\n";
    out << "   >   " << otherGaps.size() << "]/Gaps of  Face2[" << faceTag << "]" << "\n";
  }
  if (found > 0) {
    SetTouched(1);
    loop->SetTouched(1);
  }
  EliminateRedondancy(loop);
}

void ZYLCXEdgeDomain::Compatible(ZYLCXEdgeDomain* loop) {
  if (!loop) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  IntersectTopology(loop);
  // Intersection runs on hermetic loops, disconnection on loops without
  // gaps: the gaps go before the loops are split.
  Dishermetise();
  loop->Dishermetise();
  Disconnect();
  loop->Disconnect();
}

void ZYLCXEdgeDomain::Compatible(ZYLSubdEdgeCurve* edge, ZYLSubdArrayOccurenceP* results) {
  if (!edge || !results) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  IntersectTopology(edge);
  Dishermetise();
  Disconnect();
  if (edge->Disconnect(results) == ZYLSubdStatusReplaced) {
    edge->Isolate();
    delete edge;
  }
}

// --- disconnection

void ZYLCXEdgeDomain::Disconnect() {
  const bool dump = GetSubdDebug()->GetDump() != 0;
  if (dump) {
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXLoop::Disconnect DEBUT :" << "\n";
    DumpSubd();
  }
  if (!IsLoop() || IsHermetic() == ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    const ZYLSubdBoolean touched = use->IsTouched();
    if (touched == ZYLSubdTrue)
      use->DisconnectBoundary();
    else if (touched != ZYLSubdFalse)
      ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  ZYLSubdArrayOccurenceP pieces(ZYLCXLoopGraphPieces);
  ZYLCXLoopGraphDisconnectWalk(_firstEdge, [&pieces](ZYLSubdBoundingEdge* use) {
    const bool touched = use->IsTouched() == ZYLSubdTrue;
    if (touched) {
      if (use->DisconnectInterior(&pieces) == ZYLSubdStatusReplaced) {
        use->Isolate();
        delete use;
      }
    } else {
      if (ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use)) edge->SetReportDone(ZYLSubdFalse);
      use->DetectDegeneratedEdge();
    }
    pieces.Flush();
    return touched;
  });
  if (dump) {
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXLoop::Disconnect FIN   :" << "\n";
    DumpSubd();
  }
}

void ZYLCXEdgeDomain::AdjacentDisconnect() {
  ZYLCXShell* shell = GetParameters()->GetActiveShell();
  if (!shell || !IsLoop() || IsHermetic() == ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  const auto adjacent = [shell](ZYLSubdBoundingEdge* use) {
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use);
    return curve && curve->GetAdjacentEdge(shell, 0) != nullptr;
  };
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    const ZYLSubdBoolean touched = use->IsTouched();
    if (touched == ZYLSubdTrue) {
      if (adjacent(use))
        use->AdjacentDisconnectBoundary();
      else
        use->DisconnectBoundary();
    } else if (touched != ZYLSubdFalse) {
      ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
  const bool check = GetSubdDebug()->GetCheck() != 0;
  ZYLSubdArrayOccurenceP pieces(ZYLCXLoopGraphPieces);
  ZYLCXLoopGraphDisconnectWalk(_firstEdge, [&](ZYLSubdBoundingEdge* use) {
    const bool touched = use->IsTouched() == ZYLSubdTrue;
    if (touched) {
      if (check) ZYLSubdCheckOccurenceEdge("Adjacent Disconnect IN ", use, 1);
      const ZYLSubdStatus status =
          adjacent(use) ? use->AdjacentDisconnectInterior(&pieces) : use->DisconnectInterior(&pieces);
      if (check) ZYLSubdCheckEdges("Adjacent Disconnect OUT", &pieces, 1);
      if (status == ZYLSubdStatusReplaced) {
        use->Isolate();
        delete use;
      }
    } else {
      if (ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use)) edge->SetReportDone(ZYLSubdFalse);
      use->DetectDegeneratedEdge();
    }
    pieces.Flush();
    return touched;
  });
}

// --- export into the face's graph

void ZYLCXEdgeDomain::CreateGraphObjects(ZYLSubdGraph& graph) {
  if (!IsLoop()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  const short location = GetLocation();
  if (location != 1 && location != -1) ZYLCXLoopGraphRaise(ZYLSubdErrInvalidLocation, __LINE__);
  const bool outer = location == 1;
  // The outer loop's path goes to the graph at once: the graph owns it
  // and the bars it holds from then on.
  ZYLSubdPath* path = nullptr;
  if (outer) {
    auto owned = std::make_unique<ZYLSubdPath>();
    graph.GetPaths()->Add(owned.get());
    path = owned.release();
  }
  ZYLCXLoopGraphBars bars;
  std::vector<ZYLSubdBar*> stored;
  const auto store = [&](ZYLSubdBar* bar) {
    if (outer) {
      bar->SetIsExternalBoundary(ZYLSubdTrue);
      bar->SetIsInternalBoundary(ZYLSubdFalse);
      path->AddBar(bar);
    } else {
      bar->SetIsInternalBoundary(ZYLSubdTrue);
      bar->SetIsExternalBoundary(ZYLSubdFalse);
    }
    stored.push_back(bar);
  };
  // The walk in the loop's direction.
  std::vector<ZYLSubdBoundingEdge*> walk = ZYLCXLoopGraphRing(_firstEdge, false);
  const short orientation = GetOriVsFace();
  if (orientation == -1)
    std::reverse(walk.begin(), walk.end());
  else if (orientation != 1)
    ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // The graph's connectors by address, indexed at the first disconnection
  // met: a loop disconnected at k vertices lists its connectors with k
  // probes, not k searches of the graph's list.
  ZYLAddressSet listed;
  bool indexed = false;
  const auto list = [&](ZYLSubdConnector* connector) {
    ZYLSubdArrayConnectorP* connectors = graph.GetConnectors();
    if (!indexed) {
      for (int32_t k = 0; k < connectors->GetCount(); ++k) listed.Insert((*connectors)[k]);
      indexed = true;
    }
    if (listed.Insert(connector)) connectors->Add(connector);
  };
  // The concrete edges the loop uses twice (a seam's two sides): each use
  // is twinned with the other, so each stands in a bar of its own, also
  // where one such edge follows another (a torus's two seams).
  std::unordered_set<ZYLCXEdge*> met, twice;
  for (ZYLSubdBoundingEdge* use : walk)
    if (ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use); edge && !met.insert(edge).second) twice.insert(edge);
  const auto bounds = [&](size_t i) {
    ZYLCXEdge* edge = ZYLCXLoopGraphEdge(walk[i]);
    ZYLCXEdge* before = ZYLCXLoopGraphEdge(walk[(i + walk.size() - 1) % walk.size()]);
    const bool edgeTwice = edge && twice.count(edge), beforeTwice = before && twice.count(before);
    return edgeTwice != beforeTwice || (edgeTwice && edge != before);
  };
  ZYLSubdConnector* firstConnector = nullptr;
  ZYLSubdBar* firstBar = nullptr;
  ZYLSubdBoundingVertex* firstVertex = nullptr;
  ZYLSubdBar* current = nullptr;
  bool metTwins = false;
  for (size_t i = 0; i < walk.size(); ++i) {
    ZYLSubdBoundingEdge* use = walk[i];
    const ZYLSubdBoolean material = use->RetrieveOriVsMaterial();
    if (material != ZYLSubdTrue && material != ZYLSubdFalse) ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    ZYLSubdBoundingVertex* start = material == ZYLSubdTrue ? use->GetStartVertex() : use->GetEndVertex();
    if (!start) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdConnector* connector = start->HasDisconnection();
    // An end of a twice used edge ends the bar even where the vertex is
    // not disconnected (a whole circle closed on a seam's vertex).
    if (!connector && walk.size() > 1 && bounds(i)) connector = ZYLCXLoopGraphConnectorOf(start);
    if (connector) {
      ZYLSurParam place;
      start->EvaluateUV(place);
      bool made = false;
      connector = graph.ConnectorAt(connector, place, &made);
      list(connector);
      if (current) current->LinkEnd(connector);
      current = bars.Make();
      current->LinkStart(connector);
      current->SetIsUsed(ZYLSubdFalse);
      store(current);
      if (i == 0) firstConnector = connector;
    } else if (i == 0) {
      current = bars.Make();
      current->SetIsUsed(ZYLSubdFalse);
      firstBar = current;
      firstVertex = start;
    }
    ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use);
    if (!edge) ZYLCXLoopGraphRaise(ZYLSubdErrLinkBroken, __LINE__);
    // The bar the other face made for this concrete edge, read before the
    // edge links the current bar.
    auto* other = dynamic_cast<ZYLSubdBar*>(edge->GetGraphObject());
    if (edge->GetGraphObject() && !other) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    current->LinkEdge(use, material);
    if (!other || other == current) continue;
    if (ZYLSubdBar* twin = other->GetTwinBar()) {
      const bool otherVirtual = other->IsVirtual() == ZYLSubdTrue;
      const bool twinVirtual = twin->IsVirtual() == ZYLSubdTrue;
      if (otherVirtual == twinVirtual) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
      // The virtual one goes, its partner stays: the closed path of its
      // partner's side is linked first when that side has none yet.
      ZYLSubdBar* gone = otherVirtual ? other : twin;
      ZYLSubdBar* kept = otherVirtual ? twin : other;
      if (!kept->GetPreviousBar()) {
        ZYLSubdPath twinPath;
        twinPath.BuildTwinPath(gone);
      }
      if (kept->GetNbEdges() != 1 || current->GetNbEdges() != 1) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
      if (ZYLSubdConnector* from = gone->GetStart()) from->RemoveBar(gone);
      // The kept partner forgets the virtual one as it goes.
      gone->Destroy();
      delete gone;
      other = kept;
    }
    if (other->GetNbEdges() != 1 || current->GetNbEdges() != 1) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    other->LinkTwinBar(current);
    graph.GetBars()->Add(other);
    metTwins = true;
  }
  if (firstConnector) {
    if (current) current->LinkEnd(firstConnector);
  } else if (!firstBar) {
    ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  } else if (current == firstBar) {
    // No vertex of the loop is disconnected: one bar closed on a
    // connector of its own, standing at the first vertex.
    auto* vertex = dynamic_cast<ZYLCXVertex*>(firstVertex->GetClass());
    if (!vertex) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    auto connector = std::make_unique<ZYLSubdConnector>();
    graph.GetConnectors()->Add(connector.get());
    ZYLSubdConnector* own = connector.release();
    firstBar->LinkStart(own);
    firstBar->LinkEnd(own);
    store(firstBar);
    vertex->LinkGraphObject(own, static_cast<ZYLSubdBoolean>(0));
  } else {
    // The first bar joins the last one, which deletes it. On a seam the
    // two may be the twins of the edge's two uses in this loop: the graph
    // forgets the deleted bar, and the joined bar is no twin of itself.
    const bool twinned = firstBar->GetTwinBar() == current;
    current->Concat(firstBar);
    bars.Release(firstBar);
    graph.GetBars()->Remove(firstBar);
    if (twinned) current->LinkTwinBar(nullptr);
  }
  if (outer) {
    if (path->Close() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    // The graph's path holds the bars from now on.
    bars.ReleaseAll();
    return;
  }
  // An inner loop closes the path of its bars when the face's cut met
  // twins, else the path of their twins in reverse order.
  ZYLSubdPath closing;
  if (metTwins) {
    for (ZYLSubdBar* bar : stored) {
      if (!bar->GetTwinBar()) bars.MakeVirtualTwin(bar);
      closing.AddBar(bar);
    }
  } else {
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
      ZYLSubdBar* twin = (*it)->GetTwinBar();
      closing.AddBar(twin ? twin : bars.MakeVirtualTwin(*it));
    }
  }
  if (closing.Close() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  // The bars stand at their concrete edges and connectors from now on.
  bars.ReleaseAll();
}

// --- taking back the edges of a bar

namespace {

// The edges of a bar: its single edge, or its edge array; both or
// neither raise 0x2000d.
std::vector<ZYLSubdEdge*> ZYLCXLoopGraphBarEdges(ZYLSubdBar* bar) {
  if (!bar) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdEdge* single = bar->GetSingleEdge();
  ZYLSubdArrayEdgeP* edges = bar->GetEdges();
  if ((single != nullptr) == (edges != nullptr)) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (single) return {single};
  std::vector<ZYLSubdEdge*> out;
  for (int32_t i = 0; i < edges->GetCount(); ++i) out.push_back((*static_cast<const ZYLSubdArrayEdgeP*>(edges))[i]);
  return out;
}

}  // namespace

void ZYLCXEdgeDomain::BuildBarEdges(ZYLSubdBar* bar) {
  if (!IsLoop()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  for (ZYLSubdEdge* edge : ZYLCXLoopGraphBarEdges(bar)) {
    if (!edge) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLPCurve* pcurve = edge->RetrievePCurve();
    ZYLSubdBoundingVertex* start = edge->GetStartVertex();
    ZYLSubdBoundingVertex* end = edge->GetEndVertex();
    if (!pcurve || !start || !end) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean orientation = bar->RetrieveOriVsEdge(edge);
    auto copy = std::make_unique<ZYLSubdEdgeCurve>(pcurve, start->RetrievePOEC(), end->RetrievePOEC());
    copy->SetIsModifiable(ZYLSubdTrue);
    LinkBoundary(copy.get(), orientation);
    copy.release();
  }
}

void ZYLCXEdgeDomain::ExportBarEdges(ZYLSubdBar* bar) {
  if (!IsLoop()) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  for (ZYLSubdEdge* edge : ZYLCXLoopGraphBarEdges(bar)) {
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
    if (!use) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean orientation = bar->RetrieveOriVsEdge(edge);
    if (ZYLCXEdgeDomain* domain = use->RetrieveEdgeDomain()) domain->RemoveEdge(use);
    LinkBoundary(use, orientation);
  }
}

// --- twins, touched state, scars, references

void ZYLCXEdgeDomain::CleanTwin(ZYLSubdBoolean flag) {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    use->CleanTwin(flag);
    use->CleanBoundaryTwin(ZYLSubdFalse);
  }
}

namespace {

// The intersection edge a confused partner is cut along: an intersection
// edge itself, a confusion-limit edge's limit, a confused edge's
// flattened intersection edge; another kind raises 0x20002, none 0x2000d.
ZYLSubdIntersectionEdge* ZYLCXLoopGraphCuttingEdge(ZYLSubdEdge* partner) {
  ZYLSubdEdge* cutting = nullptr;
  if (auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(partner))
    cutting = inter;
  else if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(partner))
    cutting = limit->RetrieveCuttingEdge();
  else if (auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(partner))
    cutting = confused->GetFlattenedIE();
  else
    ZYLCXLoopGraphRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
  auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(cutting);
  if (!inter) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  return inter;
}

// The use's adjacent edge in the session's active shell (none without
// one), and its flattening onto edge with sense: a use of either kind
// that bounds a loop.
ZYLSubdBoundingEdge* ZYLCXLoopGraphAdjacent(ZYLSubdBoundingEdge* use) {
  ZYLCXShell* shell = GetParameters()->GetActiveShell();
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use)) return curve->GetAdjacentEdge(shell, 0);
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use)) return limit->GetAdjacentEdge(shell, 0);
  return nullptr;
}

void ZYLCXLoopGraphFlatten(ZYLSubdBoundingEdge* use, ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean sense) {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use))
    curve->Flatten(edge, sense);
  else if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use))
    limit->Flatten(edge, sense);
  else
    ZYLCXLoopGraphRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLCXLoopGraphNotToSimplify(ZYLSubdBoundingEdge* use) {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use))
    curve->SetToSimplify(ZYLSubdFalse);
  else if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use))
    limit->SetToSimplify(ZYLSubdFalse);
}

}  // namespace

void ZYLCXEdgeDomain::Flatten() {
  const bool check = GetSubdDebug()->GetCheck() != 0;
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    ZYLSubdEdge* confused = use->GetConfusedEdge();
    if (!confused) {
      auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use);
      ZYLSubdConfusionLimitEdge* flattened = limit ? limit->GetFlattened() : nullptr;
      if (!flattened) continue;
      if (flattened->GetFlattened() != limit) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
      flattened->SetFlattened(nullptr);
      limit->SetFlattened(nullptr);
      continue;
    }
    ZYLSubdIntersectionEdge* cutting = ZYLCXLoopGraphCuttingEdge(confused);
    ZYLSubdBoundingEdge* adjacent = ZYLCXLoopGraphAdjacent(use);
    // The adjacent edge's refusals come before the edge is flattened.
    if (adjacent) {
      if (!adjacent->RetrieveEdgeDomain()) ZYLCXLoopGraphRaise(ZYLSubdErrLinkBroken, __LINE__);
      if (ZYLSubdOrientationProduct(use->IsLeft(), adjacent->IsLeft()) != ZYLSubdFalse)
        ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
    if (confused->IsModifiable() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXLoopGraphFlatten(use, cutting, ZYLSubdFalse);
    if (check) ZYLSubdCheckOccurenceEdge("Flatten Boundary OUT", use, 1);
    if (adjacent) {
      ZYLCXLoopGraphFlatten(adjacent, cutting, ZYLSubdTrue);
      if (check) ZYLSubdCheckOccurenceEdge("Flatten Adjacent OUT", adjacent, 1);
      if (use->ShallNotBeSimplified(adjacent) == ZYLSubdTrue) {
        ZYLCXLoopGraphNotToSimplify(use);
        ZYLCXLoopGraphNotToSimplify(adjacent);
      }
    } else {
      ZYLCXLoopGraphNotToSimplify(use);
    }
    cutting->DestroyIsolatedCLEAndIE();
    confused->Isolate();
    delete confused;
  }
}

void ZYLCXEdgeDomain::CleanBoundaryTwin(ZYLSubdBoolean flag) {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) use->CleanBoundaryTwin(flag);
}

void ZYLCXEdgeDomain::CalculateTouched() {
  ZYLSubdBoolean touched = ZYLSubdFalse;
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    if (ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use)) edge->SetReportDone(ZYLSubdFalse);
    touched = ZYLCXLoopGraphCalculateTouched(use);
    if (touched != ZYLSubdFalse) break;
  }
  if (touched != ZYLSubdTrue && touched != ZYLSubdFalse) ZYLCXLoopGraphRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  SetTouched(touched == ZYLSubdTrue ? 1 : 0);
}

void ZYLCXEdgeDomain::ResetTouchedAndReportDone() {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    if (ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use)) {
      edge->SetTouched(0);
      edge->SetReportDone(ZYLSubdFalse);
    }
  }
}

void ZYLCXEdgeDomain::CleanScar(ZYLSubdIntersectionSkin* skin) {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use);
    if (!curve) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    curve->CleanScar(skin);
  }
}

void ZYLCXEdgeDomain::UpdateRefToVertices() {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) {
    ZYLCXEdge* edge = ZYLCXLoopGraphEdge(use);
    if (!edge) ZYLCXLoopGraphRaise(ZYLSubdErrLinkBroken, __LINE__);
    edge->UpdateRefToVertices(use);
  }
}

void ZYLCXEdgeDomain::UpdateMacroPoints() {
  for (ZYLSubdBoundingEdge* use : ZYLCXLoopGraphRing(_firstEdge, false)) use->UpdateMacroPoints();
}

// --- isolation

void ZYLCXEdgeDomain::Isolate() {
  // A wire is not cut out this way.
  if (!IsLoop()) return ZYLCXDomain::Isolate();
  if (IsHermetic() == ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (GetParameters()->GetSubdSession() != ZYLSubdTrue) return;
  while (ZYLSubdBoundingEdge* use = _firstEdge) {
    ZYLCXEdgeDomain* domain = use->RetrieveEdgeDomain();
    if (domain && domain != this) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    if (!domain) {
      ChainRemove(use);
      MirrorRing();
      continue;
    }
    if (use->IsModifiable() != ZYLSubdTrue) ZYLCXLoopGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXCell* edge = use->GetClass();
    ChainRemove(use);
    MirrorRing();
    // Out of the ring, the use is the caller's: it goes on every path.
    // Its concrete edge lets go of the link first, while the use still
    // holds it. An edge already removed (the isolation of another loop
    // dropped it: an inactive loop's uses are no occurrences of their
    // edge, so that loop's use was taken for the last one) only gives
    // back this loop's reference.
    std::unique_ptr<ZYLSubdBoundingEdge> owned(use);
    if (edge && edge->MayBeLetGo())
      edge->RemovedFrom(this, ZYLCXLinkType(use), 0);
    else if (edge)
      edge->ReleaseReference(static_cast<ZYLKRNObject*>(this));
    owned->Isolate();
  }
  SetFace(nullptr);
}

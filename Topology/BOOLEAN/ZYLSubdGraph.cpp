// The planar graph of a face cut.
#include "ZYLSubdGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <unordered_set>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGraphFace.h"
#include "ZYLSubdOrientedConnectedBarSet.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGraph";

// The location of an outer loop in its face.
constexpr short ZYLSubdGraphOuterLoop = 1;

// Answers of EliminateBoundaryTwin.
constexpr int32_t ZYLSubdGraphKeepPair = 1;
constexpr int32_t ZYLSubdGraphEliminatePair = 2;
// How near (relative to the period) a place stands to the limit of a
// closed direction to lie on the period's limit line.
constexpr double ZYLSubdGraphPeriodLimitTolerance = 1e-9;

[[noreturn]] void ZYLSubdGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdGraphSource, line); }

bool ZYLSubdGraphTraced() { return GetSubdDebug()->GetGraph() != 0; }

// Removes path from paths (absent: Abort) and hands it to the caller;
// answers its former index in index.
std::unique_ptr<ZYLSubdPath> ZYLSubdGraphTakePath(ZYLSubdArrayPathP& paths, ZYLSubdPath* path, int32_t& index,
                                                  int line) {
  index = -1;
  for (int32_t i = 0; i < paths.GetCount() && index < 0; ++i)
    if (paths[i] == path) index = i;
  if (index < 0) ZYLSubdGraphRaise(ZYLSubdErrAbort, line);
  paths.RemoveByIndex(index);
  return std::unique_ptr<ZYLSubdPath>(path);
}

// Path given up to the boundary of the face.
void ZYLSubdGraphRelinkAsBoundary(ZYLSubdPath* path) {
  path->RemoveVirtualTwins();
  path->Relink();
  path->MarkAsBoundary();
}

}  // namespace

ZYLSubdGraph::ZYLSubdGraph() = default;

// The sets are the graph's own, and so are the boundary paths no set took;
// the contour tree is only forgotten.
ZYLSubdGraph::~ZYLSubdGraph() {
  for (int32_t i = 0; i < _boundarySets.GetCount(); ++i) delete _boundarySets[i];
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) delete _innerSets[i];
  for (int32_t i = 0; i < _orderedBoundaries.GetCount(); ++i) delete _orderedBoundaries[i];
  _rootContour = nullptr;
}

// --- boundary twin pairs of a flattened face

void ZYLSubdGraph::SelectBoundaryTwinBars() {
  _barsHeldByEdges = true;
  const bool traced = ZYLSubdGraphTraced();
  if (traced) {
    ZYLKRNOutput::GetStandardOutput() << "ZYLSubdGraph::SelectBoundaryTwinBars\n";
    Dump();
  }
  if (IsFlattened() == ZYLSubdTrue) {
    for (int32_t i = 0; i < _boundaryTwinBars.GetCount();) {
      ZYLSubdBar* bar = _boundaryTwinBars[i];
      if (!bar) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
      if (EliminateBoundaryTwin(bar) == ZYLSubdGraphKeepPair) {
        ++i;
        continue;
      }
      ZYLSubdConnector* start = bar->GetStart();
      ZYLSubdConnector* end = bar->GetEnd();
      // The pair leaves the list with the bars; its twin goes with it
      // should it be listed too.
      _boundaryTwinBars.RemoveByIndex(i);
      const int32_t twin = _boundaryTwinBars.Find(bar->GetTwinBar());
      if (twin >= 0) {
        _boundaryTwinBars.RemoveByIndex(twin);
        if (twin < i) --i;
      }
      // Should the elimination fail before the bar leaves its edges, they
      // still hold it and their clean-up frees it; once its twin is gone
      // (the isolation of the edges failing) nothing holds it but us.
      std::vector<ZYLSubdEdge*> edges;
      bar->AppendEdgesTo(edges);
      if (ZYLSubdBar* twin = bar->GetTwinBar()) twin->AppendEdgesTo(edges);
      try {
        bar->EliminateFlattened();
      } catch (...) {
        if (!bar->GetTwinBar()) delete bar;
        throw;
      }
      delete bar;
      const std::unordered_set<ZYLSubdEdge*> destroyed(edges.begin(), edges.end());
      std::erase_if(_cutEdges, [&destroyed](ZYLSubdEdge* edge) { return destroyed.count(edge) != 0; });
      ZYLSubdConnector* emptied[] = {start, end != start ? end : nullptr};
      for (ZYLSubdConnector* connector : emptied) {
        if (!connector || connector->GetBars()->GetCount() != 0) continue;
        if (_connectors.Remove(connector) < 0) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
        std::unique_ptr<ZYLSubdConnector> gone(connector);
        gone->Destroy();
      }
    }
  }
  if (traced) Dump();
}

int32_t ZYLSubdGraph::EliminateBoundaryTwin(ZYLSubdBar* bar) {
  if (!bar) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* twin = bar->GetTwinBar();
  if (!twin) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t barId = bar->GetPathId();
  const int32_t twinId = twin->GetPathId();
  if (barId < 0 || twinId < 0) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  // A pair whose ends do not meet at the same connectors runs along a
  // seam, the two uses at both ends of the surface's period: no flattened
  // piece lies between them, and without the pair the cycles around it
  // could not close. It stays, as on a face that is not flattened.
  if (bar->GetStart() != twin->GetEnd() || bar->GetEnd() != twin->GetStart()) return ZYLSubdGraphKeepPair;
  // The same holds where the seam's ends are single points of the surface
  // (the poles of a sphere): the ends meet at one connector, the uses stand
  // a period apart.
  if (RunsAlongSeam(bar, twin)) return ZYLSubdGraphKeepPair;
  int32_t index = -1;

  if (barId == twinId) {
    // One closed cycle through both bars: split it at the pair.
    ZYLSubdPath* first = nullptr;
    ZYLSubdPath* second = nullptr;
    bar->BuildAdjacentPaths(first, second);
    std::unique_ptr<ZYLSubdPath> afterBar(first), afterTwin(second);
    ZYLSubdPath* boundary = FindPath(barId);
    if (boundary) {
      if (afterBar && afterTwin && (afterTwin->Contains(afterBar.get()) == 1 || afterBar->Contains(afterTwin.get()) == 1))
        return ZYLSubdGraphKeepPair;
      std::unique_ptr<ZYLSubdPath> former = ZYLSubdGraphTakePath(_orderedBoundaries, boundary, index, __LINE__);
      for (std::unique_ptr<ZYLSubdPath>* side : {&afterBar, &afterTwin}) {
        if (!*side) continue;
        (*side)->Relink();
        _orderedBoundaries.Add(side->get());
        side->release();
      }
      return ZYLSubdGraphEliminatePair;
    }
    // Without a boundary path of that id, the sub-path the other one
    // contains goes to the boundary; with only one sub-path the pair stays.
    if (!afterBar || !afterTwin) return ZYLSubdGraphKeepPair;
    std::unique_ptr<ZYLSubdPath>* inner = nullptr;
    if (afterBar->Contains(afterTwin.get()) == 1)
      inner = &afterTwin;
    else if (afterTwin->Contains(afterBar.get()) == 1)
      inner = &afterBar;
    if (!inner) return ZYLSubdGraphKeepPair;
    ZYLSubdGraphRelinkAsBoundary(inner->get());
    _orderedBoundaries.Add(inner->get());
    inner->release();
    return ZYLSubdGraphEliminatePair;
  }

  // Two cycles, one through each bar.
  ZYLSubdPath* barPath = FindPath(barId);
  ZYLSubdPath* twinPath = FindPath(twinId);
  if (barPath && twinPath) {
    // The two boundary loops become one loop without the pair.
    std::unique_ptr<ZYLSubdPath> joined(barPath->BuildAndReorder(bar->GetEnd()));
    std::unique_ptr<ZYLSubdPath> rest(twinPath->BuildAndReorder(bar->GetStart()));
    if (!joined || !rest) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    joined->RemoveBar(bar);
    rest->RemoveBar(twin);
    joined->Concat(rest.get());
    if (joined->Close() != ZYLSubdTrue) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    std::unique_ptr<ZYLSubdPath> formerBar = ZYLSubdGraphTakePath(_orderedBoundaries, barPath, index, __LINE__);
    std::unique_ptr<ZYLSubdPath> formerTwin = ZYLSubdGraphTakePath(_orderedBoundaries, twinPath, index, __LINE__);
    _orderedBoundaries.Add(joined.get());
    joined.release();
    return ZYLSubdGraphEliminatePair;
  }
  if (barPath || twinPath) {
    // The boundary path less its bar, followed by the rest of the other
    // bar's cycle, takes its place.
    ZYLSubdPath* boundary = barPath ? barPath : twinPath;
    ZYLSubdBar* onBoundary = barPath ? bar : twin;
    ZYLSubdBar* other = barPath ? twin : bar;
    std::unique_ptr<ZYLSubdPath> joined(boundary->BuildAndReorder(onBoundary->GetEnd()));
    if (!joined) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    joined->RemoveBar(onBoundary);
    joined->AddCycleAfter(other);
    if (joined->Close() != ZYLSubdTrue) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    std::unique_ptr<ZYLSubdPath> former = ZYLSubdGraphTakePath(_orderedBoundaries, boundary, index, __LINE__);
    _orderedBoundaries.InsertByIndex(index, joined.get());
    joined.release();
    return ZYLSubdGraphEliminatePair;
  }
  // Neither cycle is a boundary path: the bars of the joined cycle that
  // have no twin receive virtual ones, linked to each other by building
  // their reverse path.
  auto joined = std::make_unique<ZYLSubdPath>();
  joined->AddCycleAfter(bar);
  joined->AddCycleAfter(twin);
  if (joined->Close() != ZYLSubdTrue) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  joined->CreateVirtualTwins();
  std::unique_ptr<ZYLSubdPath> reverse(joined->BuildReverse());
  return ZYLSubdGraphEliminatePair;
}

ZYLSubdPath* ZYLSubdGraph::FindPath(int32_t pathId) {
  for (int32_t i = 0; i < _orderedBoundaries.GetCount(); ++i)
    if (_orderedBoundaries[i] && _orderedBoundaries[i]->GetId() == pathId) return _orderedBoundaries[i];
  return nullptr;
}

// --- sets, walks, contour tree, regions

// A boundary path belongs to the set it seeds from then on; its entry is
// emptied at once. Should a flood fail, no walk will ever consume the bars:
// the sets made free theirs, and so do the bars no flood reached yet.
void ZYLSubdGraph::CreateConnectedBarSets() {
  struct Unfinished {
    ZYLSubdGraph* graph;
    bool done = false;
    ~Unfinished() {
      if (!done) graph->FreeBarsOfUnwalkedSets();
    }
  } unfinished{this};
  _barsHeldByEdges = false;
  for (int32_t i = 0; i < _orderedBoundaries.GetCount(); ++i) {
    ZYLSubdPath* path = _orderedBoundaries[i];
    if (!path || path->GetBars()->GetCount() == 0) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdConnector* end = (*path->GetBars())[0]->GetEnd();
    if (!end) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdConnectedBarSet* reached = end->GetCbs();
    auto set = std::make_unique<ZYLSubdOrientedConnectedBarSet>(path, 0);
    _orderedBoundaries[i] = nullptr;
    if (reached) {
      // Another boundary path's flood reached this one: the bars it encloses
      // are walked by a set of their own, whose regions go to that set.
      reached->SplitChild(set.get(), ZYLSubdTrue);
      set->BuildClosedPaths();
      reached->GetContourMins()->Concat(*set->GetContourMins());
      continue;
    }
    _boundarySets.Add(set.get());
    ZYLSubdOrientedConnectedBarSet* seeded = set.release();
    if (IsFlattened() == ZYLSubdTrue) seeded->SetFlattened(ZYLSubdTrue);
    ZYLSubdArrayBarP* bars = path->GetBars();
    for (int32_t j = 0; j < bars->GetCount(); ++j) (*bars)[j]->GetEnd()->SetCbs(seeded);
    for (int32_t j = 0; j < bars->GetCount(); ++j) (*bars)[j]->GetEnd()->PropagateCbs();
  }
  _orderedBoundaries.RemoveAllFrom(0);
  for (int32_t i = 0; i < _connectors.GetCount(); ++i) {
    ZYLSubdConnector* connector = _connectors[i];
    if (connector->GetCbs()) continue;
    auto set = std::make_unique<ZYLSubdConnectedBarSet>(0);
    _innerSets.Add(set.get());
    ZYLSubdConnectedBarSet* inner = set.release();
    connector->SetCbs(inner);
    connector->PropagateCbs();
  }
  unfinished.done = true;
}

void ZYLSubdGraph::FreeBarsOfUnwalkedSets() noexcept {
  try {
    // The bars in no set are gathered first: a set freeing its bars leaves
    // them listed by their connectors.
    ZYLSubdConnectedBarSet unreached(0);
    for (int32_t i = 0; i < _connectors.GetCount(); ++i) {
      ZYLSubdArrayBarP* bars = _connectors[i] ? _connectors[i]->GetBars() : nullptr;
      for (int32_t k = 0; bars && k < bars->GetCount(); ++k) {
        ZYLSubdBar* bar = (*bars)[k];
        if (!bar || bar->GetCbs()) continue;
        try {
          unreached.AddBar(bar);
        } catch (...) {
          // A bar of unknown side: left to the clean-up of its edges.
        }
      }
    }
    for (ZYLSubdArrayConnectedBarSetP* sets : {&_boundarySets, &_innerSets})
      for (int32_t i = 0; i < sets->GetCount(); ++i) (*sets)[i]->FreeAfterFailedWalk();
    unreached.FreeAfterFailedWalk();
  } catch (...) {
    // Out of memory while gathering: what is left goes with the face's
    // edges.
  }
}

// A set whose walk fails frees what it holds; the sets after it, never
// walked, hold bars no contour will ever free: they let go of them too.
void ZYLSubdGraph::BuildClosedPaths() {
  std::vector<ZYLSubdConnectedBarSet*> sets;
  for (ZYLSubdArrayConnectedBarSetP* from : {&_boundarySets, &_innerSets})
    for (int32_t i = 0; i < from->GetCount(); ++i) sets.push_back((*from)[i]);
  size_t walked = 0;
  try {
    for (; walked < sets.size(); ++walked) sets[walked]->BuildClosedPaths();
  } catch (...) {
    for (size_t i = walked + 1; i < sets.size(); ++i) sets[i]->FreeAfterFailedWalk();
    throw;
  }
}

void ZYLSubdGraph::BuildContourTree() {
  if (_rootContour) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  _rootContour = new ZYLSubdContourMin(nullptr);
  _rootContour->SetContainsAll(ZYLSubdTrue);
  const int32_t count = _boundarySets.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdContourMax* outer = _boundarySets[i]->BuildContoursTree(count != 1 ? ZYLSubdTrue : ZYLSubdFalse);
    if (!outer) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    _rootContour->GetContourMaxs()->Add(outer);
    if (count == 1) outer->SetContainsAll(ZYLSubdTrue);
  }
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) {
    ZYLSubdContourMax* outer = _innerSets[i]->BuildContoursTree(ZYLSubdFalse);
    if (!outer) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    _rootContour->AddContour(outer);
  }
}

void ZYLSubdGraph::CreateGraphFaces() {
  if (!_rootContour) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayContourMaxP* outers = _rootContour->GetContourMaxs();
  for (int32_t i = 0; i < outers->GetCount(); ++i) (*outers)[i]->CreateGraphFaces(&_graphFaces);
}

namespace {

// A piece being built belongs to the face cut until results take it. When
// its export fails (the export has given back the loops it took from other
// faces), the loops made for it leave it - they keep the edges the export
// moved into them and stay with their container, which owns them - and
// the piece's own face goes back to its container. A piece without a
// face of its own (a confused face's) has no other owner: it leaves the
// face it lies in and is deleted.
class ZYLSubdGraphPiece {
 public:
  explicit ZYLSubdGraphPiece(ZYLSubdFace* piece) : _piece(piece) {}
  ZYLSubdGraphPiece(const ZYLSubdGraphPiece&) = delete;
  ZYLSubdGraphPiece& operator=(const ZYLSubdGraphPiece&) = delete;
  ~ZYLSubdGraphPiece() {
    if (!_piece) return;
    try {
      ZYLCXLocatedDomains& domains = _piece->GetDomains();
      while (domains.Size() > 0) {
        auto* loop = dynamic_cast<ZYLCXLoop*>(domains[domains.Size() - 1]);
        if (!loop) return;  // not a loop of this engine: the piece stays
        if (loop->GetLocation() == ZYLSubdGraphOuterLoop)
          _piece->UnlinkExternalLoop(loop);
        else
          _piece->UnlinkInternalLoop(loop);
      }
      ZYLCXCell* cell = _piece->GetClass();
      if (!cell)
        Drop();
      else if (ZYLKRNContainer* container = cell->GetContainer())
        container->Remove(cell);
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      // The container keeps what it could not take back.
    }
  }
  ZYLSubdFace* Release() { return std::exchange(_piece, nullptr); }

 private:
  void Drop() {
    std::unique_ptr<ZYLSubdFace> piece(Release());
    ZYLSubdOccurence* container = piece->GetContainer();
    if (!container) return;
    if (piece->IsLyingOn() == ZYLSubdTrue)
      piece->SetLyingOn(ZYLSubdFalse);
    else
      container->UnlinkIsoDimContent(piece.get());
  }

  ZYLSubdFace* _piece;
};

}  // namespace

void ZYLSubdGraph::CreateFaces(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results) {
  if (!face || !results) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _graphFaces.GetCount(); ++i) {
    auto* copy = dynamic_cast<ZYLSubdFace*>(face->CloneSelf());
    if (!copy) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdGraphPiece piece(copy);
    _graphFaces[i]->ExportFace(copy);
    results->Add(copy);
    piece.Release();
  }
}

// --- clean-up

void ZYLSubdGraph::ReleaseCutEdges() noexcept {
  std::vector<ZYLSubdEdge*> edges;
  edges.swap(_cutEdges);
  for (ZYLSubdEdge* edge : edges) {
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
    if (use && use->RetrieveEdgeDomain()) continue;  // a loop's now
    ZYLSubdEdgeCurve::Release(edge);
  }
}

std::vector<ZYLSubdBar*> ZYLSubdGraph::TakeBarsHeldByTheirTwins() noexcept {
  std::vector<ZYLSubdBar*> taken;
  if (!_barsHeldByEdges) return taken;
  try {
    for (int32_t i = _boundaryTwinBars.GetCount() - 1; i >= 0; --i) {
      ZYLSubdBar* bar = _boundaryTwinBars[i];
      ZYLSubdBar* twin = bar ? bar->GetTwinBar() : nullptr;
      if (!twin || bar->IsVirtual() == ZYLSubdTrue || twin->IsVirtual() == ZYLSubdTrue) continue;
      std::vector<ZYLSubdEdge*> edges;
      bar->AppendEdgesTo(edges);
      const bool heldByTwin = !edges.empty() && std::all_of(edges.begin(), edges.end(), [twin](ZYLSubdEdge* edge) {
        auto* concrete = edge ? dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass()) : nullptr;
        return concrete && concrete->GetGraphObject() == twin;
      });
      if (!heldByTwin) continue;
      taken.push_back(bar);
      _boundaryTwinBars.RemoveByIndex(i);
    }
  } catch (...) {
    // Out of memory: the bars not taken stay listed.
  }
  return taken;
}

// Every entry leaves its list before its object goes. Once graph faces
// exist, they own every region and hole: the root frees only its direct
// pieces. Without graph faces (a build stopped before them) nothing owns
// the contours below those pieces, nor the contours the sets collected
// that no tree holds yet: all of them go here, each once.
namespace {

// A bar's Destroy deletes its virtual twin. The contours cleared together
// may list a bar in one path and its virtual twin in another (a region and
// the inverted boundary made of its twins): such pairs are unlinked first,
// so each bar is freed once, by its own path, whatever the order.
void ZYLSubdGraphSeparateVirtualTwins(const std::vector<ZYLSubdContour*>& contours) {
  std::unordered_set<ZYLSubdBar*> listed;
  for (ZYLSubdContour* contour : contours) {
    ZYLSubdPath* path = contour ? contour->GetPath() : nullptr;
    if (!path) continue;
    for (int32_t i = 0; i < path->GetBars()->GetCount(); ++i) listed.insert((*path->GetBars())[i]);
  }
  for (ZYLSubdBar* bar : listed) {
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin || listed.count(twin) == 0) continue;
    if (twin->IsVirtual() != ZYLSubdTrue && bar->IsVirtual() != ZYLSubdTrue) continue;
    twin->LinkTwinBar(nullptr);
    bar->LinkTwinBar(nullptr);
  }
}

}  // namespace

void ZYLSubdGraph::Clean() {
  const bool wholeTree = _graphFaces.GetCount() == 0;
  std::vector<ZYLSubdContour*> pending;
  std::unordered_set<ZYLSubdContour*> seen;
  auto take = [&](ZYLSubdContour* contour) {
    if (contour && seen.insert(contour).second) pending.push_back(contour);
  };
  auto takeAll = [&](auto* contours) {
    for (int32_t i = contours->GetCount() - 1; i >= 0; --i) take((*contours)[i]);
    contours->Flush();
  };
  std::unique_ptr<ZYLSubdContourMin> root(_rootContour);
  _rootContour = nullptr;
  if (root) takeAll(root->GetContourMaxs());
  if (wholeTree)
    for (ZYLSubdArrayConnectedBarSetP* sets : {&_boundarySets, &_innerSets})
      for (int32_t i = 0; i < sets->GetCount(); ++i) {
        takeAll((*sets)[i]->GetContourMaxs());
        takeAll((*sets)[i]->GetContourMins());
      }
  if (wholeTree)
    for (size_t i = 0; i < pending.size(); ++i) {
      if (auto* outer = dynamic_cast<ZYLSubdContourMax*>(pending[i]))
        takeAll(outer->GetContourMins());
      else if (auto* inner = dynamic_cast<ZYLSubdContourMin*>(pending[i]))
        takeAll(inner->GetContourMaxs());
    }
  std::vector<ZYLSubdContour*> cleared(pending);
  for (int32_t i = 0; i < _graphFaces.GetCount(); ++i) {
    cleared.push_back(_graphFaces[i]->GetContour());
    ZYLSubdArrayContourMaxP* holes = _graphFaces[i]->GetHoles();
    for (int32_t k = 0; k < holes->GetCount(); ++k) cleared.push_back((*holes)[k]);
  }
  ZYLSubdGraphSeparateVirtualTwins(cleared);
  while (!pending.empty()) {
    std::unique_ptr<ZYLSubdContour> contour(pending.back());
    pending.pop_back();
    contour->ClearPath();
  }
  if (root) root->ClearPath();
  while (_graphFaces.GetCount() > 0) {
    std::unique_ptr<ZYLSubdGraphFace> face(_graphFaces[0]);
    _graphFaces.Remove(face.get());
    face->Clean();
  }
  for (int32_t i = _connectors.GetCount() - 1; i >= 0; --i) {
    std::unique_ptr<ZYLSubdConnector> connector(_connectors[i]);
    _connectors.RemoveAllFrom(i);
    connector->Destroy();
  }
  for (int32_t i = _orderedBoundaries.GetCount() - 1; i >= 0; --i) {
    std::unique_ptr<ZYLSubdPath> path(_orderedBoundaries[i]);
    _orderedBoundaries.RemoveAllFrom(i);
  }
}

bool ZYLSubdGraph::SamePlace(const ZYLSurParam& first, const ZYLSurParam& second) const {
  if (!_seamSurface) return true;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  _seamSurface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  const double infinite = std::numeric_limits<double>::infinity();
  const double halfU = _seamSurface->IsClosedU() ? (highU - lowU) / 2 : infinite;
  const double halfV = _seamSurface->IsClosedV() ? (highV - lowV) / 2 : infinite;
  return std::fabs(first.GetParamU() - second.GetParamU()) < halfU &&
         std::fabs(first.GetParamV() - second.GetParamV()) < halfV;
}

bool ZYLSubdGraph::RunsAlongSeam(const ZYLSubdBar* bar, const ZYLSubdBar* twin) const {
  if (!_seamSurface || !bar || !twin) return false;
  std::vector<ZYLSubdEdge*> mine;
  std::vector<ZYLSubdEdge*> theirs;
  bar->AppendEdgesTo(mine);
  twin->AppendEdgesTo(theirs);
  if (mine.empty() || theirs.empty() || !mine.front() || !theirs.back()) return false;
  // The twin runs back over the bar: its last use faces the bar's first.
  // Over one edge at one place of the surface the two uses share their
  // ends' places; along a seam no end of the one stands where an end of
  // the other does.
  ZYLSubdEdge* const use = mine.front();
  ZYLSubdEdge* const facing = theirs.back();
  // Both uses bound a confused face on either side of one limit: where
  // that limit lies on the period's limit line, the face lies on both
  // sides of the seam and the uses stand a period apart, though both are
  // read on the limit's one curve.
  bool seamLimit = false;
  {
    auto* const first = dynamic_cast<ZYLSubdConfusionLimitEdge*>(use);
    auto* const second = dynamic_cast<ZYLSubdConfusionLimitEdge*>(facing);
    seamLimit = first && second && first != second && first->GetLimit() && first->GetLimit() == second->GetLimit();
  }
  bool allOnPeriodLimit = seamLimit;
  for (ZYLSubdBoundingVertex* end : {use->GetStart(), use->GetEnd()}) {
    for (ZYLSubdBoundingVertex* other : {facing->GetStart(), facing->GetEnd()}) {
      if (!end || !other) return false;
      ZYLSurParam here;
      ZYLSurParam there;
      try {
        end->EvaluateUV(here);
        other->EvaluateUV(there);
      } catch (ZYLErrorException& e) {
        // Places that cannot be read tell no seam: the pair is judged as
        // on any flattened face.
        if (ZYLError* error = e.Take()) error->Flush();
        return false;
      }
      if (seamLimit) {
        allOnPeriodLimit = allOnPeriodLimit && OnPeriodLimit(here) && OnPeriodLimit(there);
        continue;
      }
      if (SamePlace(here, there)) return false;
    }
  }
  return seamLimit ? allOnPeriodLimit : true;
}

bool ZYLSubdGraph::OnPeriodLimit(const ZYLSurParam& place) const {
  if (!_seamSurface) return false;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  _seamSurface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  const double tolerance = ZYLSubdGraphPeriodLimitTolerance;
  const auto at = [tolerance](double x, double low, double high) {
    return std::fabs(x - low) <= tolerance * (high - low) || std::fabs(x - high) <= tolerance * (high - low);
  };
  return (_seamSurface->IsClosedU() && at(place.GetParamU(), lowU, highU)) ||
         (_seamSurface->IsClosedV() && at(place.GetParamV(), lowV, highV));
}

bool ZYLSubdGraph::OnOnePole(const ZYLSurParam& first, const ZYLSurParam& second, double resolution) const {
  if (!_seamSurface || !_seamSurface->IsClosedU() || !(resolution > 0)) return false;
  // A pole is a side of the parameters at one v: places a period apart in
  // v (the two sides of a torus's seam circle, at one u) are one point of
  // space, and halfway between them in u too, without being a pole.
  if (_seamSurface->IsClosedV()) {
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    _seamSurface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    if (!(std::fabs(first.GetParamV() - second.GetParamV()) < (highV - lowV) / 2)) return false;
  }
  const ZYLSurParam halfway(0.5 * (first.GetParamU() + second.GetParamU()), first.GetParamV());
  const ZYLMathPoint at = _seamSurface->EvalPoint(first);
  return at.DistanceTo(_seamSurface->EvalPoint(second)) <= resolution &&
         at.DistanceTo(_seamSurface->EvalPoint(halfway)) <= resolution;
}

ZYLSubdConnector* ZYLSubdGraph::ConnectorAt(ZYLSubdConnector* connector, const ZYLSurParam& place, bool* made,
                                             double resolution) {
  if (!made) ZYLSubdGraphRaise(ZYLSubdErrAbort, __LINE__);
  *made = false;
  if (!connector || !_seamSurface) return connector;
  bool known = false;
  for (const SeamPlace& seen : _seamPlaces) {
    if (seen.base != connector) continue;
    known = true;
    if (SamePlace(seen.place, place) || OnOnePole(seen.place, place, resolution)) return seen.at;
  }
  ZYLSubdConnector* at = connector;
  if (known) {
    at = new ZYLSubdConnector;
    at->SetSeamPlaceOf(connector->GetVertex());
    *made = true;
  }
  _seamPlaces.push_back({connector, place, at});
  return at;
}

ZYLSubdConnector* ZYLSubdGraph::PoleMateOf(ZYLSubdConnector* connector, double resolution) const {
  if (!connector) return nullptr;
  for (const SeamPlace& mine : _seamPlaces) {
    if (mine.at != connector) continue;
    for (const SeamPlace& other : _seamPlaces)
      if (other.base == mine.base && other.at != connector && OnOnePole(mine.place, other.place, resolution))
        return other.at;
  }
  return nullptr;
}

void ZYLSubdGraph::Dump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  const char* const rule = "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
  out << rule << "\n";
  out << "@@@@@@@@@" << "           DUMP du GRAPHE        " << "@@@@@@@@@@@@@@@@@@@@" << "\n";
  out << rule << "\n";
  out << "   _Flattened               : " << static_cast<int>(IsFlattened()) << "\n";
  out << "   _OrderedBoundaries       : " << "\n";
  for (int32_t i = 0; i < _orderedBoundaries.GetCount(); ++i) {
    ZYLSubdPath* path = _orderedBoundaries[i];
    if (!path) continue;
    out << "      Path[" << i << "] = {" << path->GetId() << "}";
    path->Dump();
    out << "\n";
  }
  out << "   _BoundaryTwinBars       : " << "\n";
  for (int32_t i = 0; i < _boundaryTwinBars.GetCount(); ++i) {
    ZYLSubdBar* bar = _boundaryTwinBars[i];
    out << "      Bar[" << i << "] = {" << bar->GetId() << "}" << ", Twin = {";
    if (bar->GetTwinBar())
      out << bar->GetTwinBar()->GetId();
    else
      out << "NULL";
    out << "}" << "\n";
  }
  out << rule << "\n" << "\n";
}

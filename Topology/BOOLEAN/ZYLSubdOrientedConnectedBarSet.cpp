// The oriented connected bar sets of a face's planar graph.
#include "ZYLSubdOrientedConnectedBarSet.h"

#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdOrientedConnectedBarSetSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOrientedConnectedBarSet";

// Identifiers of the set's and the bar's own error kinds.
constexpr uint32_t ZYLSubdOrientedConnectedBarSetInvalidMaxNumber = 0x20004;
constexpr uint32_t ZYLSubdOrientedConnectedBarSetNoNextBar = 0x20001;
// Initial capacity of the lists of connectors and bars met on the boundary.
constexpr int32_t ZYLSubdOrientedConnectedBarSetListCapacity = 4;

[[noreturn]] void ZYLSubdOrientedConnectedBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdOrientedConnectedBarSetSource, line);
}

[[noreturn]] void ZYLSubdOrientedConnectedBarSetNoNext(int line) {
  ZYLTopRaise(new ZYLSubdBarIntError(ZYLSubdOrientedConnectedBarSetNoNextBar), ZYLSubdOrientedConnectedBarSetSource,
              line);
}

// The first bar met in the order of preference; none leaves the walk stuck.
ZYLSubdBar* ZYLSubdOrientedConnectedBarSetPreferred(std::initializer_list<ZYLSubdBar*> preference, int line) {
  for (ZYLSubdBar* bar : preference)
    if (bar) return bar;
  ZYLSubdOrientedConnectedBarSetNoNext(line);
}

bool ZYLSubdOrientedConnectedBarSetIsBoolean(ZYLSubdBoolean value) {
  return value == ZYLSubdTrue || value == ZYLSubdFalse;
}

using ZYLSubdOrientedConnectedBarSetPieces = std::vector<std::unique_ptr<ZYLSubdPath>>;

// The connectors whose side a split settled, in the order they were
// listed; taking one off leaves its place empty so that the others keep
// their order. A connector is listed once, when its side is first settled,
// so listing needs no search; only taking off does, which happens at the
// connectors the boundary passes more than once: their places are indexed
// by address the first time one is taken off (one hash probe each from
// then on, whatever the length of the boundary).
class ZYLSubdOrientedConnectedBarSetListed {
 public:
  // Lists connector, not listed before, at the end.
  void Add(ZYLSubdConnector* connector) {
    if (_indexed) _places.Insert(connector, _order.size());
    _order.push_back(connector);
  }
  // False when connector is not listed.
  bool Remove(ZYLSubdConnector* connector) {
    if (!_indexed) {
      for (size_t i = 0; i < _order.size(); ++i)
        if (_order[i]) _places.Insert(_order[i], i);
      _indexed = true;
    }
    const size_t* place = _places.Find(connector);
    if (!place) return false;
    _order[*place] = nullptr;
    _places.Erase(connector);
    return true;
  }
  // The listed connectors in their order (empty places hold null).
  const std::vector<ZYLSubdConnector*>& InOrder() const { return _order; }

 private:
  std::vector<ZYLSubdConnector*> _order;
  ZYLAddressIndex _places;
  bool _indexed = false;
};

}  // namespace

// An empty path has nothing to mark.
ZYLSubdOrientedConnectedBarSet::ZYLSubdOrientedConnectedBarSet(ZYLSubdPath* path, int32_t barCapacity)
    : ZYLSubdConnectedBarSet(barCapacity), _orientedPath(path) {
  if (path && path->GetBars()->GetCount() > 0) path->MarkAsBoundary();
}

ZYLSubdOrientedConnectedBarSet::~ZYLSubdOrientedConnectedBarSet() { delete _orientedPath; }

int32_t ZYLSubdOrientedConnectedBarSet::GetNbExternal() {
  if (_orientedPath) return _orientedPath->GetNbExternal();
  int32_t count = 0;
  ZYLSubdSetBarP* bars = GetBars();
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    const ZYLSubdBoolean external = (*bars)[i]->IsExternalBoundary();
    if (external == ZYLSubdTrue)
      ++count;
    else if (external != ZYLSubdFalse)
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  }
  return count;
}

// --- the walk

bool ZYLSubdOrientedConnectedBarSet::ClosesWithoutWalk() {
  const ZYLSubdBoolean internal = HasInternalBars();
  if (internal == ZYLSubdTrue || IsFlattened() == ZYLSubdTrue) return false;
  // Nothing inside: the boundary is the whole region.
  if (internal != ZYLSubdFalse || IsFlattened() != ZYLSubdFalse || !_orientedPath)
    ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetGraph()) Dump();
  GetContourMins()->Add(new ZYLSubdContourMin(_orientedPath));
  _orientedPath = nullptr;
  return true;
}

ZYLSubdBar* ZYLSubdOrientedConnectedBarSet::FindNextBar(ZYLSubdBar* arriving, ZYLSubdPath* current,
                                                        ZYLSubdArrayConnectorP* connectors) {
  if (!arriving || !current || !arriving->GetEnd()) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  if (!ZYLSubdOrientedConnectedBarSetIsBoolean(arriving->IsUsed()))
    ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLSubdConnector* connector = arriving->GetEnd();
  const int32_t pathId = current->GetId();
  ZYLSubdBar* reverse = arriving->GetTwinBar();
  ZYLSubdArrayBarP* bars = connector->GetBars();
  // A bar of this set, unused and not on the current path.
  auto isCandidate = [&](ZYLSubdBar* bar) {
    if (bar->GetCbs() != this) return false;
    const ZYLSubdBoolean used = bar->IsUsed();
    if (used == ZYLSubdTrue) return false;
    if (used != ZYLSubdFalse) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    return bar->GetPathId() != pathId;
  };
  ZYLSubdBar* kindA = nullptr;  // twin free, not the reverse
  ZYLSubdBar* kindB = nullptr;  // twin used, not internal boundary, not the reverse
  ZYLSubdBar* kindC = nullptr;  // twin used, internal boundary
  ZYLSubdBar* kindD = nullptr;  // the reverse, not internal boundary
  // Sorts a non-external candidate; a missing twin raises missingTwin.
  auto classify = [&](ZYLSubdBar* bar, uint32_t missingTwin) {
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin) ZYLSubdOrientedConnectedBarSetRaise(missingTwin, __LINE__);
    const ZYLSubdBoolean twinUsedFlag = twin->IsUsed();
    if (!ZYLSubdOrientedConnectedBarSetIsBoolean(twinUsedFlag))
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    const bool twinUsed = twinUsedFlag == ZYLSubdTrue || twin->GetPathId() == pathId;
    const ZYLSubdBoolean internalBoundary = bar->IsInternalBoundary();
    if (!ZYLSubdOrientedConnectedBarSetIsBoolean(internalBoundary))
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    if (twinUsed && internalBoundary == ZYLSubdTrue)
      kindC = bar;
    else if (bar == reverse)
      kindD = bar;
    else if (twinUsed)
      kindB = bar;
    else
      kindA = bar;
  };
  int32_t nbExternal = 0;
  auto noteMultiPass = [&] {
    if (nbExternal > 1 && connectors) connectors->FindOrAdd(connector);
  };
  const ZYLSubdBoolean arrivingExternal = arriving->IsExternalBoundary();
  if (arrivingExternal == ZYLSubdTrue) {
    const ZYLSubdBoolean inside = current->HasInternalBars();
    if (inside == ZYLSubdTrue) {
      // Back on the boundary from inside: follow the boundary's own order.
      ZYLSubdBar* follower = nullptr;
      for (int32_t i = 0; i < bars->GetCount(); ++i) {
        ZYLSubdBar* bar = (*bars)[i];
        if (!isCandidate(bar) || bar->IsExternalBoundary() != ZYLSubdTrue) continue;
        ++nbExternal;
        if (bar == reverse || bar->GetPreviousBar() != arriving) continue;
        if (follower) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        follower = bar;
      }
      noteMultiPass();
      if (!follower) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      return follower;
    }
    if (inside != ZYLSubdFalse) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    // Along the boundary.
    ZYLSubdBar* following = nullptr;
    ZYLSubdBar* kindL = nullptr;
    bool followingKnown = false;
    for (int32_t i = 0; i < bars->GetCount(); ++i) {
      ZYLSubdBar* bar = (*bars)[i];
      if (!isCandidate(bar)) continue;
      const ZYLSubdBoolean external = bar->IsExternalBoundary();
      if (external == ZYLSubdTrue) {
        ++nbExternal;
        if (bar == reverse && !_orientedPath) continue;
        if (!_orientedPath) {
          kindL = bar;
          continue;
        }
        if (!followingKnown) {
          following = _orientedPath->GetNextBarOf(arriving);
          followingKnown = true;
        }
        if (bar != following) continue;
        // The boundary itself may run back over the arriving bar (the two
        // uses of a seam whose ends are single points): its own order is
        // then the only way on, taken when nothing else is.
        if (kindL) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        kindL = bar;
      } else if (external == ZYLSubdFalse) {
        classify(bar, ZYLSubdErrAbort);
      } else {
        ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      }
    }
    noteMultiPass();
    return ZYLSubdOrientedConnectedBarSetPreferred({kindA, kindB, kindC, kindL, kindD}, __LINE__);
  }
  if (arrivingExternal != ZYLSubdFalse) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // Inside: the boundary wins, the nearest along the boundary's order.
  if (current->HasExternalBars() != ZYLSubdTrue) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* kept = nullptr;
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*bars)[i];
    if (!isCandidate(bar)) continue;
    const ZYLSubdBoolean external = bar->IsExternalBoundary();
    if (external == ZYLSubdTrue) {
      ++nbExternal;
      if (!kept) {
        kept = bar;
        continue;
      }
      // The nearest external bar before it (a chain without one, or that
      // turns round without one, leaves the walk stuck).
      std::unordered_set<ZYLSubdBar*> met{bar};
      ZYLSubdBar* before = bar->GetPreviousBar();
      while (before && before->IsExternalBoundary() != ZYLSubdTrue && met.insert(before).second)
        before = before->GetPreviousBar();
      if (!before || before->IsExternalBoundary() != ZYLSubdTrue || before == bar)
        ZYLSubdOrientedConnectedBarSetNoNext(__LINE__);
      if (!_orientedPath) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      kept = _orientedPath->FindFirstAfter(before, kept, bar);
    } else if (external == ZYLSubdFalse) {
      if (!kept) classify(bar, ZYLSubdErrInvalidBoolean);
    } else {
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
  noteMultiPass();
  return ZYLSubdOrientedConnectedBarSetPreferred({kept, kindC, kindB, kindA, kindD}, __LINE__);
}

void ZYLSubdOrientedConnectedBarSet::StoreClosedPath(ZYLSubdPath* current, ZYLSubdArrayConnectorP* connectors,
                                                     ZYLSubdArrayPathP* closedPaths) {
  if (!current || !closedPaths) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoolean allExternal = ZYLSubdUnset;
  const int32_t start = current->LocateClosedPart(allExternal);
  if (start < 0 || !ZYLSubdOrientedConnectedBarSetIsBoolean(allExternal))
    ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t nbClosed = current->GetBars()->GetCount() - start;
  if (allExternal == ZYLSubdTrue) {
    // A loop along the boundary only.
    if (GetNbExternal() != nbClosed) AddPath(current->ExtractFrom(start, ZYLSubdTrue));
    if (current->GetBars()->GetCount() == GetBars()->GetCount()) {
      std::unique_ptr<ZYLSubdPath> whole(current->ExtractFrom(0, ZYLSubdFalse));
      closedPaths->Add(whole.release());
    }
    return;
  }
  std::unique_ptr<ZYLSubdPath> closedPart(current->ExtractFrom(start, ZYLSubdFalse));
  const ZYLSubdBoolean touchesBoundary = closedPart->HasExternalBars();
  if (touchesBoundary == ZYLSubdTrue) {
    const ZYLSubdBoolean hadInternal = closedPart->HasInternalBars();
    if (_orientedPath) closedPart->ConnectBoundary(_orientedPath, current, GetPaths(), connectors);
    if (hadInternal == ZYLSubdTrue)
      closedPaths->Add(closedPart.release());
    else if (hadInternal == ZYLSubdFalse)
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    else
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    return;
  }
  if (touchesBoundary != ZYLSubdFalse) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // An inner loop: the region runs along the boundary, in by the way that
  // led to the loop, round the loop and back out the same way.
  const ZYLSubdBoolean orientation = closedPart->CalculateOrientation(ZYLSubdFalse);
  if (!ZYLSubdOrientedConnectedBarSetIsBoolean(orientation))
    ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  std::unique_ptr<ZYLSubdPath> wayIn(current->ExtractLastInternalBars());
  std::unique_ptr<ZYLSubdPath> wayOut(wayIn->BuildReverse());
  ZYLSubdConnector* connector =
      wayIn->GetBars()->GetCount() > 0 ? wayIn->GetStartConnector() : closedPart->GetStartConnector();
  if (!connector || !_orientedPath) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  std::unique_ptr<ZYLSubdPath> region(_orientedPath->BuildAndReorder(connector));
  if (orientation == ZYLSubdTrue) closedPart.reset(closedPart->BuildReverse());
  region->Concat(wayIn.get());
  region->Concat(closedPart.get());
  region->Concat(wayOut.get());
  wayIn.reset();
  closedPart.reset();
  wayOut.reset();
  current->Reset();
  closedPaths->Add(region.release());
}

// --- positions against a child's path

void ZYLSubdOrientedConnectedBarSet::InitializePositions(ZYLSubdOrientedConnectedBarSet* child) {
  ZYLSubdConnectedBarSet::InitializePositions(child);
  if (!_orientedPath) return;
  const int32_t childId = child->GetOrientedPath()->GetId();
  const ZYLSubdArrayBarP* bars = _orientedPath->GetBars();
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*bars)[i];
    bar->SetPosition(bar->GetPathId() == childId ? ZYLSubdPosIn : ZYLSubdPosOut);
  }
}

void ZYLSubdOrientedConnectedBarSet::PropagatePositions(ZYLSubdOrientedConnectedBarSet* child,
                                                        ZYLSubdBoolean boundary) {
  ZYLSubdConnectedBarSet::PropagatePositions(child, boundary);
  ZYLSubdPath* path = _orientedPath;
  if (!path) return;
  // Read only: the const access checks the index without growing.
  const ZYLSubdArrayBarP* bars = path->GetBars();
  const int32_t count = bars->GetCount();
  ZYLSubdOrientedConnectedBarSetListed listed;
  ZYLSubdArrayBarP entering{ZYLSubdOrientedConnectedBarSetListCapacity};
  ZYLSubdArrayBarP leaving{ZYLSubdOrientedConnectedBarSetListCapacity};
  // Whether the twin of bar, when in this set, keeps the start connector
  // from taking the side: vetoing positions veto, passing ones pass.
  auto vetoes = [&](ZYLSubdBar* bar, ZYLSubdPosition passing, bool outSide) {
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin || twin->GetCbs() != this) return false;
    const ZYLSubdPosition position = twin->GetPosition();
    if (position == passing) return false;
    if (!outSide && position == ZYLSubdPosOut) return true;
    if (outSide && (position == ZYLSubdPosIn || (position == ZYLSubdPosBoundary && boundary == ZYLSubdTrue))) return true;
    ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
  };
  // The start connector of bar takes side (in or out); the opposite side
  // only takes it off the list.
  auto settle = [&](ZYLSubdBar* bar, ZYLSubdPosition side) {
    ZYLSubdConnector* start = bar->GetStart();
    if (!start) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdPosition now = start->GetPosition();
    const ZYLSubdPosition opposite = side == ZYLSubdPosIn ? ZYLSubdPosOut : ZYLSubdPosIn;
    if (now == side) return;
    if (now == ZYLSubdPosBoundary || now == ZYLSubdPosUnset) {
      // Only a connector on neither side is listed, and it leaves that
      // state here: never listed twice.
      start->SetPosition(side);
      listed.Add(start);
    } else if (now == opposite) {
      if (!listed.Remove(start)) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    } else {
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  };
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* cur = (*bars)[i];
    ZYLSubdBar* prev = (*bars)[(i + count - 1) % count];
    const ZYLSubdPosition curPosition = cur->GetPosition();
    const ZYLSubdPosition prevPosition = prev->GetPosition();
    if (curPosition != ZYLSubdPosIn && curPosition != ZYLSubdPosOut)
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    const bool outSide = curPosition == ZYLSubdPosOut;
    if (prevPosition == curPosition) {
      // Both on one side: the start connector follows unless a twin vetoes.
      const bool vetoCur = vetoes(cur, curPosition, outSide);
      const bool vetoPrev = vetoes(prev, curPosition, outSide);
      if (!vetoCur && !vetoPrev) settle(cur, curPosition);
    } else if (prevPosition == (outSide ? ZYLSubdPosIn : ZYLSubdPosOut)) {
      (outSide ? leaving : entering).Add(cur);
    } else {
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  }
  for (ZYLSubdConnector* connector : listed.InOrder())
    if (connector) connector->PropagatePosition(this);

  // The boundary left once the child took its region away.
  std::unique_ptr<ZYLSubdPath> remaining;
  if (entering.GetCount() == 0) {
    if (leaving.GetCount() != 0) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  } else {
    if (entering.GetCount() != leaving.GetCount()) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdOrientedConnectedBarSetPieces pieces;
    auto indexOf = [&](ZYLSubdBar* bar) {
      const int32_t index = bars->Find(bar);
      if (index < 0) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      return index;
    };
    for (int32_t i = 0; i < leaving.GetCount(); ++i) {
      auto piece = std::make_unique<ZYLSubdPath>();
      const int32_t first = indexOf(leaving[i]);
      // The run is measured first: past its first slots a path's array
      // grows by a fixed step, which a run of most of the boundary would
      // pay in copies.
      int32_t length = 0;
      while (length < count && (*bars)[(first + length) % count]->GetPosition() == ZYLSubdPosOut) ++length;
      piece->GetBars()->Reserve(length);
      for (int32_t k = 0; k < length; ++k) piece->AddBar((*bars)[(first + k) % count]);
      if (piece->GetBars()->GetCount() > 0) pieces.push_back(std::move(piece));
    }
    // Going back along the child's path from each entering bar, the
    // twins of the bars on the cut make the way back out.
    ZYLSubdArrayBarP* childBars = child->GetOrientedPath()->GetBars();
    const int32_t childCount = childBars->GetCount();
    for (int32_t i = 0; i < entering.GetCount(); ++i) {
      auto piece = std::make_unique<ZYLSubdPath>();
      const int32_t at = childBars->Find(entering[i]);
      if (at < 0 || childCount == 0) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdBar* before = (*childBars)[(at + childCount - 1) % childCount];
      if (before->GetPosition() != ZYLSubdPosBoundary && before->GetPosition() != ZYLSubdPosIn)
        ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
      for (int32_t k = 1; k < childCount; ++k) {
        ZYLSubdBar* bar = (*childBars)[(at + childCount - k) % childCount];
        if (bar->GetPosition() != ZYLSubdPosBoundary) break;
        ZYLSubdBar* twin = bar->GetTwinBar();
        if (!twin || twin->GetPosition() != ZYLSubdPosOut) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        piece->AddBar(twin);
      }
      if (piece->GetBars()->GetCount() > 0) pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    if (pieces.size() > 1) {
      ZYLSubdOrientedConnectedBarSetPieces closed;
      ZYLSubdOrientedConnectedBarSetPieces open;
      for (auto& piece : pieces) (piece->IsClosed() == ZYLSubdTrue ? closed : open).push_back(std::move(piece));
      // Open pieces join end to start.
      bool joined = true;
      while (open.size() > 1 && joined) {
        joined = false;
        for (size_t a = 0; a < open.size() && !joined; ++a) {
          for (size_t b = 0; b < open.size() && !joined; ++b) {
            if (a == b) continue;
            const ZYLSubdBoolean joins = open[a]->JoinsTo(open[b].get());
            if (joins == ZYLSubdTrue) {
              open[a]->Concat(open[b].get());
              open.erase(open.begin() + static_cast<std::ptrdiff_t>(b));
              joined = true;
            } else if (joins != ZYLSubdFalse) {
              ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
            }
          }
        }
      }
      if (!open.empty()) {
        if (open.size() != 1 || open[0]->IsClosed() != ZYLSubdTrue)
          ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        closed.push_back(std::move(open[0]));
      }
      if (closed.empty()) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      // The first closed piece absorbs the others at their one common
      // connector.
      while (closed.size() > 1) {
        bool absorbed = false;
        for (size_t k = 1; k < closed.size() && !absorbed; ++k) {
          ZYLSubdArrayConnectorP common{ZYLSubdOrientedConnectedBarSetListCapacity};
          closed[0]->CollectCommonConnectors(closed[k].get(), &common);
          if (common.GetCount() > 1) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
          if (common.GetCount() != 1) continue;
          std::unique_ptr<ZYLSubdPath> joinedPath(closed[0]->BuildAndReorder(common[0]));
          std::unique_ptr<ZYLSubdPath> other(closed[k]->BuildAndReorder(common[0]));
          joinedPath->Concat(other.get());
          closed[0] = std::move(joinedPath);
          closed.erase(closed.begin() + static_cast<std::ptrdiff_t>(k));
          absorbed = true;
        }
        if (!absorbed) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      }
      pieces.clear();
      pieces.push_back(std::move(closed[0]));
    }
    remaining = std::move(pieces[0]);
    if (remaining->IsClosed() != ZYLSubdTrue) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  }
  if (boundary != ZYLSubdTrue) {
    delete _orientedPath;
    _orientedPath = remaining.release();
  }
}

// --- the contour tree

ZYLSubdContourMax* ZYLSubdOrientedConnectedBarSet::BuildContoursTree(ZYLSubdBoolean flag) {
  if (GetContourMaxs()->GetCount() != 0)
    ZYLTopRaise(new ZYLSubdCBSIntError(ZYLSubdOrientedConnectedBarSetInvalidMaxNumber),
                ZYLSubdOrientedConnectedBarSetSource, __LINE__);
  std::unique_ptr<ZYLSubdContourMax> outer;
  if (flag == ZYLSubdTrue) {
    std::unique_ptr<ZYLSubdPath> inverted(FindInvertedBoundary());
    if (!inverted) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    outer = std::make_unique<ZYLSubdContourMax>(inverted.get(), ZYLSubdTrue);
    inverted.release();  // the contour's from here on
  } else {
    outer = std::make_unique<ZYLSubdContourMax>();
  }
  outer->GetContourMins()->Concat(*GetContourMins());
  GetContourMaxs()->Add(outer.get());
  return outer.release();
}

ZYLSubdPath* ZYLSubdOrientedConnectedBarSet::FindInvertedBoundary() {
  ZYLSubdArrayContourMinP* inner = GetContourMins();
  for (int32_t i = 0; i < inner->GetCount(); ++i) {
    ZYLSubdPath* path = (*inner)[i]->GetPath();
    if (!path) ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    path->CreateVirtualTwins();
  }
  for (int32_t i = 0; i < inner->GetCount(); ++i) {
    ZYLSubdArrayPathP found{ZYLSubdOrientedConnectedBarSetListCapacity};
    try {
      (*inner)[i]->GetPath()->Invert(&found);
    } catch (...) {
      for (int32_t k = 0; k < found.GetCount(); ++k) delete found[k];
      throw;
    }
    if (found.GetCount() == 0) continue;
    if (found.GetCount() != 1) {
      for (int32_t k = 0; k < found.GetCount(); ++k) delete found[k];
      ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    }
    return found[0];
  }
  return nullptr;
}

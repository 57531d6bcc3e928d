// The connected bar sets of a face's planar graph.
#include "ZYLSubdConnectedBarSet.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdOrientedConnectedBarSet.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnectedBarSetSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnectedBarSet";

// Identifiers of the set's and the bar's own error kinds.
constexpr uint32_t ZYLSubdConnectedBarSetInvalidMaxNumber = 0x20004;
constexpr uint32_t ZYLSubdConnectedBarSetBarNotPositionned = 0x20009;
constexpr uint32_t ZYLSubdConnectedBarSetNoNextBar = 0x20001;
constexpr uint32_t ZYLSubdConnectedBarSetUndetectedConfusion = 0x20010;
// Width of the banner around the doubled-trace message.
constexpr size_t ZYLSubdConnectedBarSetBannerWidth = 50;
// Initial capacities of the walk's lists.
constexpr int32_t ZYLSubdConnectedBarSetListCapacity = 4;
// Length past which the walk's path doubles its room at each power of two
// instead of growing by the arrays' fixed step: a walk round a boundary of
// m bars would otherwise copy its path m / step times, m^2 in all, at each
// of the m nested regions a boundary cut corner by corner gives.
constexpr int32_t ZYLSubdConnectedBarSetRoomDoubled = 128;

// Appends bar to the walk's path, doubling the path's room first at each
// power of two past ZYLSubdConnectedBarSetRoomDoubled (the room only: the
// path's bars and its checks stay those of AddBar).
void ZYLSubdConnectedBarSetExtend(ZYLSubdPath* path, ZYLSubdBar* bar) {
  const int32_t count = path->GetBars()->GetCount();
  if (count >= ZYLSubdConnectedBarSetRoomDoubled && (count & (count - 1)) == 0 && count <= INT32_MAX / 2)
    path->GetBars()->Reserve(2 * count);
  path->AddBar(bar);
}

[[noreturn]] void ZYLSubdConnectedBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnectedBarSetSource, line);
}

[[noreturn]] void ZYLSubdConnectedBarSetRaiseCBS(uint32_t id, int line) {
  ZYLTopRaise(new ZYLSubdCBSIntError(id), ZYLSubdConnectedBarSetSource, line);
}

bool ZYLSubdConnectedBarSetIsBoolean(ZYLSubdBoolean value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; }

bool ZYLSubdConnectedBarSetTraces() { return GetSubdDebug()->GetGraph() != 0; }

// The paths of a list that the list still owns (null entries were handed
// over); deleted on every exit.
struct ZYLSubdConnectedBarSetOwnedPaths {
  ZYLSubdArrayPathP paths{ZYLSubdConnectedBarSetListCapacity};
  ZYLSubdConnectedBarSetOwnedPaths() = default;
  ZYLSubdConnectedBarSetOwnedPaths(const ZYLSubdConnectedBarSetOwnedPaths&) = delete;
  ZYLSubdConnectedBarSetOwnedPaths& operator=(const ZYLSubdConnectedBarSetOwnedPaths&) = delete;
  ~ZYLSubdConnectedBarSetOwnedPaths() { Clear(); }
  void Clear() {
    for (int32_t i = 0; i < paths.GetCount(); ++i) delete paths[i];
    paths.Flush();
  }
};

}  // namespace

ZYLSubdConnectedBarSet::ZYLSubdConnectedBarSet(int32_t barCapacity) : _bars(barCapacity) {}

// The kept boundary pieces are the set's own.
ZYLSubdConnectedBarSet::~ZYLSubdConnectedBarSet() {
  for (int32_t i = 0; i < _paths.GetCount(); ++i) delete _paths[i];
}

// --- membership

void ZYLSubdConnectedBarSet::AddBar(ZYLSubdBar* bar) {
  if (!bar) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean external = bar->IsExternalBoundary();
  if (!ZYLSubdConnectedBarSetIsBoolean(external)) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  _bars.Add(bar);
  bar->SetCbs(this);
  if (external == ZYLSubdFalse) ++_nbInternal;
}

void ZYLSubdConnectedBarSet::RemoveBar(ZYLSubdBar* bar) {
  if (!bar) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean external = bar->IsExternalBoundary();
  if (!ZYLSubdConnectedBarSetIsBoolean(external)) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  // An absent bar leaves the set as it was.
  if (_bars.Remove(bar) < 0) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  bar->SetCbs(nullptr);
  if (external == ZYLSubdFalse) --_nbInternal;
}

void ZYLSubdConnectedBarSet::UpdateInternalCount(ZYLSubdBoolean oldValue, ZYLSubdBoolean newValue) {
  if (!ZYLSubdConnectedBarSetIsBoolean(oldValue) || !ZYLSubdConnectedBarSetIsBoolean(newValue))
    ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  if (oldValue == ZYLSubdFalse) --_nbInternal;
  if (newValue == ZYLSubdFalse) ++_nbInternal;
}

ZYLSubdBoolean ZYLSubdConnectedBarSet::ContainsBar(ZYLSubdBar* bar) {
  return _bars.Locate(bar) >= 0 ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- the walk

// Prefers, among the unused bars, an external one; else a non-external one
// whose twin is used (internal boundary first), else one whose twin is
// free; the last met wins within a kind.
ZYLSubdBar* ZYLSubdConnectedBarSet::GetStartBar() {
  ZYLSubdBar* usedTwinInternalBoundary = nullptr;
  ZYLSubdBar* usedTwin = nullptr;
  ZYLSubdBar* freeTwin = nullptr;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = _bars[i];
    if (bar->IsUsed() != ZYLSubdFalse) continue;
    if (bar->IsExternalBoundary() == ZYLSubdTrue) return bar;
    if (bar->IsExternalBoundary() != ZYLSubdFalse) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    if (twin->IsUsed() == ZYLSubdFalse) {
      freeTwin = bar;
    } else if (twin->IsUsed() == ZYLSubdTrue) {
      if (bar->IsInternalBoundary() == ZYLSubdTrue)
        usedTwinInternalBoundary = bar;
      else
        usedTwin = bar;
    } else {
      ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
  if (usedTwinInternalBoundary) return usedTwinInternalBoundary;
  if (usedTwin) return usedTwin;
  return freeTwin;
}

ZYLSubdBar* ZYLSubdConnectedBarSet::FindNextBar(ZYLSubdBar* arriving, ZYLSubdPath* current, ZYLSubdArrayConnectorP*) {
  if (!arriving || !current || !arriving->GetEnd()) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean arrivingInternalBoundary = arriving->IsInternalBoundary();
  if (!ZYLSubdConnectedBarSetIsBoolean(arrivingInternalBoundary))
    ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  const int32_t pathId = current->GetId();
  ZYLSubdBar* reverse = arriving->GetTwinBar();
  ZYLSubdBar* kindA = nullptr;  // twin free, not the reverse
  ZYLSubdBar* kindB = nullptr;  // twin used, not internal boundary, not the reverse
  ZYLSubdBar* kindC = nullptr;  // twin used, internal boundary
  ZYLSubdBar* kindD = nullptr;  // the reverse, not internal boundary
  ZYLSubdArrayBarP* bars = arriving->GetEnd()->GetBars();
  for (int32_t i = 0; i < bars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*bars)[i];
    if (bar->GetCbs() != this) continue;
    const ZYLSubdBoolean used = bar->IsUsed();
    if (used == ZYLSubdTrue) continue;
    if (used != ZYLSubdFalse) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    if (bar->GetPathId() == pathId) continue;
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    const ZYLSubdBoolean twinUsedFlag = twin->IsUsed();
    if (!ZYLSubdConnectedBarSetIsBoolean(twinUsedFlag)) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    const bool twinUsed = twinUsedFlag == ZYLSubdTrue || twin->GetPathId() == pathId;
    const bool internalBoundary = bar->IsInternalBoundary() == ZYLSubdTrue;
    const bool isReverse = bar == reverse;
    if (twinUsed && internalBoundary)
      kindC = bar;
    else if (isReverse)
      kindD = bar;
    else if (twinUsed)
      kindB = bar;
    else
      kindA = bar;
  }
  ZYLSubdBar* const insideFirst[] = {kindA, kindB, kindC, kindD};
  ZYLSubdBar* const boundaryFirst[] = {kindC, kindB, kindA, kindD};
  for (ZYLSubdBar* bar : arrivingInternalBoundary == ZYLSubdTrue ? insideFirst : boundaryFirst)
    if (bar) return bar;
  ZYLTopRaise(new ZYLSubdBarIntError(ZYLSubdConnectedBarSetNoNextBar), ZYLSubdConnectedBarSetSource, __LINE__);
}

void ZYLSubdConnectedBarSet::BuildClosedPaths() { WalkClosedPaths(); }

// One set's walk where it stands: the set, its path being walked, the
// connectors met, the closed paths of the round, the next one to split off
// and the child split off from it and being walked. Members go in the order
// a set's walk drops them when it fails: the child, the path, the
// connectors, then the closed paths still held.
struct ZYLSubdConnectedBarSet::WalkFrame {
  explicit WalkFrame(ZYLSubdConnectedBarSet* walked) : set(walked) {}
  ZYLSubdConnectedBarSet* set;
  bool traces = false;
  ZYLSubdConnectedBarSetOwnedPaths closed;
  ZYLSubdArrayConnectorP connectors{ZYLSubdConnectedBarSetListCapacity};
  // Null until the walk starts.
  std::unique_ptr<ZYLSubdPath> current;
  // The bar the next round starts with (null: the walk is over).
  ZYLSubdBar* bar = nullptr;
  // A round stored its closed paths; index is the next one to split off.
  bool inRound = false;
  int32_t nbClosed = 0;
  int32_t index = 0;
  std::unique_ptr<ZYLSubdOrientedConnectedBarSet> child;
};

// The walk of a child runs while its parent's waits, as deep as regions
// nest in regions (one level per corner a boundary is cut at): the waiting
// walks are frames on the heap, not calls on the stack.
void ZYLSubdConnectedBarSet::WalkClosedPaths() {
  std::vector<std::unique_ptr<WalkFrame>> frames;
  try {
    frames.push_back(std::make_unique<WalkFrame>(this));
    while (!frames.empty()) {
      WalkFrame& frame = *frames.back();
      if (ZYLSubdOrientedConnectedBarSet* child = frame.set->WalkOn(frame)) {
        frames.push_back(std::make_unique<WalkFrame>(child));
      } else {
        frames.pop_back();
        if (!frames.empty()) frames.back()->set->TakeChildContours(*frames.back());
      }
    }
  } catch (...) {
    // From the innermost set out: its frame goes, then the set frees its
    // bars. A child split off that never got its own frame frees first.
    ZYLSubdConnectedBarSet* inner = nullptr;
    while (!frames.empty()) {
      WalkFrame& frame = *frames.back();
      if (frame.child && frame.child.get() != inner) frame.child->FreeAfterFailedWalk();
      inner = frame.set;
      frames.pop_back();
      inner->FreeAfterFailedWalk();
    }
    throw;
  }
}

ZYLSubdOrientedConnectedBarSet* ZYLSubdConnectedBarSet::WalkOn(WalkFrame& frame) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (!frame.current) {
    if (ClosesWithoutWalk()) return nullptr;
    frame.traces = ZYLSubdConnectedBarSetTraces();
    if (frame.traces) Dump();
    if (_paths.GetCount() != 0) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    frame.current = std::make_unique<ZYLSubdPath>();
    frame.bar = GetStartBar();
    if (frame.traces && frame.bar) out << "* StartBar[" << frame.bar->GetId() << "]\n";
  }
  const bool traces = frame.traces;
  ZYLSubdPath* current = frame.current.get();
  ZYLSubdArrayPathP& closed = frame.closed.paths;
  for (;;) {
    if (frame.index < frame.nbClosed) {
      const int32_t i = frame.index++;
      if (traces) {
        closed[i]->Visu("Closed");
        out << (IsOriented() == ZYLSubdTrue ? "Creation Fils de OCbs[" : "Creation Fils de Cbs[") << this << "]\n";
      }
      // The child owns the closed path from here on. It starts with no
      // room of its own: the split counts the bars it takes and gives it
      // room for them at once (room for all this set's bars would cost
      // every split the size of the whole set, a square cut into n strips
      // n^2; room for its boundary first would be made only to be
      // dropped by the split).
      auto child = std::make_unique<ZYLSubdOrientedConnectedBarSet>(closed[i], 0);
      closed[i] = nullptr;
      try {
        SplitChild(child.get(), ZYLSubdFalse);
        current->RestartAfterSplit(child.get());
      } catch (...) {
        // The child's walk did not run: what it took is freed with it.
        child->FreeAfterFailedWalk();
        throw;
      }
      frame.child = std::move(child);
      return frame.child.get();
    }
    if (frame.inRound) {
      frame.inRound = false;
      if (frame.nbClosed > 0) {
        frame.closed.Clear();
        if (IsOriented() == ZYLSubdTrue) {
          auto* oriented = static_cast<ZYLSubdOrientedConnectedBarSet*>(this);
          ZYLSubdPath* boundary = oriented->GetOrientedPath();
          if (HasInternalBars() == ZYLSubdFalse && oriented->IsFlattened() != ZYLSubdTrue && boundary) {
            if (boundary->GetBars()->GetCount() != _bars.GetCount())
              ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
            _contourMins.Add(new ZYLSubdContourMin(boundary));
            oriented->SetOrientedPath(nullptr);
            current->Reset();
            break;
          }
        }
      }
      if (current->GetLastBar()) {
        frame.bar = FindNextBar(current->GetLastBar(), current, &frame.connectors);
      } else {
        frame.bar = GetStartBar();
        frame.connectors.Flush();
        if (traces && frame.bar) out << "* StartBar[" << frame.bar->GetId() << "]\n";
      }
    }
    if (!frame.bar) break;
    // A round: from the bar on until the path closes on itself.
    ZYLSubdConnectedBarSetExtend(current, frame.bar);
    while (current->GetLastBar()->GetEnd()->GetPathId() != current->GetId()) {
      if (traces) out << "::FindNextBar(Current[" << current->GetLastBar()->GetId() << "])\n";
      ZYLSubdBar* next = FindNextBar(current->GetLastBar(), current, &frame.connectors);
      if (traces) out << "* NextBar[" << next->GetId() << "]\n";
      ZYLSubdConnectedBarSetExtend(current, next);
    }
    if (traces) current->Visu("Current");
    StoreClosedPath(current, &frame.connectors, &closed);
    if (closed.GetCount() > 0 && _paths.GetCount() > 0) {
      if (closed.GetCount() != 1) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      closed[0]->SelectLoop(&_paths, &closed);
    }
    frame.inRound = true;
    frame.nbClosed = closed.GetCount();
    frame.index = 0;
  }
  MergeOuterContours();
  if (traces) {
    out << "Fin Cbs[" << this << (_bars.GetCount() == 0 ? "] VIDE\n" : "]\n");
  }
  return nullptr;
}

void ZYLSubdConnectedBarSet::TakeChildContours(WalkFrame& frame) {
  _contourMins.Concat(*frame.child->GetContourMins());
  frame.child->GetContourMins()->Flush();
  frame.child.reset();
  frame.current->StampPathIds();
  if (frame.traces) ZYLKRNOutput::GetStandardOutput() << "On repart sur Cbs[" << this << "]\n";
}

void ZYLSubdConnectedBarSet::FreeAfterFailedWalk() noexcept {
  // Every bar the set answers for, once each, in a fixed order.
  std::vector<ZYLSubdBar*> order;
  std::unordered_set<ZYLSubdBar*> pending;
  auto take = [&](ZYLSubdBar* bar) {
    if (bar && pending.insert(bar).second) order.push_back(bar);
  };
  for (int32_t i = 0; i < _bars.GetCount(); ++i) take(_bars[i]);
  auto takeContour = [&](ZYLSubdContour* contour) {
    ZYLSubdPath* path = contour->GetPath();
    if (path)
      for (int32_t k = 0; k < path->GetBars()->GetCount(); ++k) take((*path->GetBars())[k]);
    delete contour;  // forgets its path
    delete path;     // does not own its bars
  };
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) takeContour(_contourMaxs[i]);
  for (int32_t i = 0; i < _contourMins.GetCount(); ++i) takeContour(_contourMins[i]);
  _contourMaxs.Flush();
  _contourMins.Flush();
  for (int32_t i = 0; i < _paths.GetCount(); ++i) delete _paths[i];
  _paths.Flush();
  while (_bars.GetCount() > 0) {
    ZYLSubdBar* bar = _bars[_bars.GetCount() - 1];
    _bars.Remove(bar);
    bar->SetCbs(nullptr);
  }
  _nbInternal = 0;
  for (ZYLSubdBar* bar : order) {
    if (pending.erase(bar) == 0) continue;  // already gone with its twin
    // Destroy deletes a virtual twin: it must not be freed again here, nor
    // by another set that still lists it.
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (twin && twin->IsVirtual() == ZYLSubdTrue) {
      pending.erase(twin);
      if (ZYLSubdConnectedBarSet* holder = twin->GetCbs()) {
        try {
          holder->RemoveBar(twin);
        } catch (...) {
          twin->SetCbs(nullptr);
        }
      }
    }
    try {
      bar->Destroy();
    } catch (...) {
      // Still linked to what Destroy could not undo: left alone rather
      // than freed under its holders.
      continue;
    }
    delete bar;
  }
}

// --- storing closed paths

void ZYLSubdConnectedBarSet::StoreClosedPath(ZYLSubdPath* current, ZYLSubdArrayConnectorP*,
                                             ZYLSubdArrayPathP* closedPaths) {
  if (!current || !closedPaths) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  std::unique_ptr<ZYLSubdPath> closedPart(current->ExtractClosedPath());
  auto storeAsOuter = [&] {
    auto* contour = new ZYLSubdContourMax(closedPart.get(), ZYLSubdFalse);
    closedPart.release();
    _contourMaxs.Add(contour);
  };
  const ZYLSubdBoolean twinPair = closedPart->IsTwinPair();
  if (twinPair == ZYLSubdTrue) {
    storeAsOuter();
    return;
  }
  if (twinPair != ZYLSubdFalse) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (closedPart->GetBars()->GetCount() == _bars.GetCount() && _contourMaxs.GetCount() == 0) {
    storeAsOuter();
    return;
  }
  const ZYLSubdBoolean orientation = closedPart->CalculateOrientation(ZYLSubdFalse);
  if (orientation == ZYLSubdTrue) {
    closedPaths->Add(closedPart.release());
  } else if (orientation == ZYLSubdFalse) {
    current->UnmarkPathIds();
    const int32_t before = closedPaths->GetCount();
    closedPart->Invert(closedPaths);
    if (closedPaths->GetCount() > before) {
      closedPart->UnmarkPathIds();
      closedPart.reset();
    } else {
      storeAsOuter();
    }
    current->StampPathIds();
  } else {
    ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
}

// --- outer contours

void ZYLSubdConnectedBarSet::MergeOuterContours() {
  if (_contourMaxs.GetCount() < 2) return;
  auto isListed = [&](ZYLSubdContourMax* contour) {
    for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i)
      if (_contourMaxs[i] == contour) return true;
    return false;
  };
  // The merged contour replaces the old one in the list (the old path,
  // whose bars went over to the merged one, goes with the merge); the old
  // contour is ours to delete.
  auto merge = [&](ZYLSubdContourMax* contour) {
    contour->MergeAdjacent(this);
    delete contour;
  };
  std::vector<ZYLSubdContourMax*> alone;
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) {
    ZYLSubdPath* path = _contourMaxs[i]->GetPath();
    if (!path) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean internalBoundary = path->HasInternalBoundaryBars();
    if (internalBoundary == ZYLSubdFalse)
      alone.push_back(_contourMaxs[i]);
    else if (internalBoundary != ZYLSubdTrue)
      ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  for (ZYLSubdContourMax* contour : alone)
    if (isListed(contour)) merge(contour);
  while (_contourMaxs.GetCount() > 1) {
    const int32_t before = _contourMaxs.GetCount();
    merge(_contourMaxs[0]);
    if (_contourMaxs.GetCount() >= before) ZYLSubdConnectedBarSetRaiseCBS(ZYLSubdConnectedBarSetInvalidMaxNumber, __LINE__);
  }
  if (_contourMaxs.GetCount() != 1) ZYLSubdConnectedBarSetRaiseCBS(ZYLSubdConnectedBarSetInvalidMaxNumber, __LINE__);
}

ZYLSubdContourMax* ZYLSubdConnectedBarSet::BuildContoursTree(ZYLSubdBoolean) {
  if (_contourMaxs.GetCount() != 1) ZYLSubdConnectedBarSetRaiseCBS(ZYLSubdConnectedBarSetInvalidMaxNumber, __LINE__);
  ZYLSubdContourMax* outer = _contourMaxs[0];
  outer->GetContourMins()->Concat(_contourMins);
  return outer;
}

ZYLSubdContourMax* ZYLSubdConnectedBarSet::ExtractOuterContour(int32_t pathId) {
  for (int32_t i = 0; i < _contourMaxs.GetCount(); ++i) {
    ZYLSubdContourMax* contour = _contourMaxs[i];
    if (contour->GetPath() && contour->GetPath()->GetId() == pathId) {
      _contourMaxs.Remove(contour);
      return contour;
    }
  }
  ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdConnectedBarSet::AddPath(ZYLSubdPath* path) {
  std::unique_ptr<ZYLSubdPath> owned(path);
  if (!owned) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _paths.GetCount(); ++i) owned->RemoveBarsOf(_paths[i], ZYLSubdTrue);
  if (owned->GetBars()->GetCount() > 0) _paths.Add(owned.release());
}

// --- splitting a child off

void ZYLSubdConnectedBarSet::SplitChild(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdBoolean boundary) {
  if (!child) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPath* childPath = child->GetOrientedPath();
  if (!childPath) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  try {
    SplitChildBars(child, childPath, boundary);
  } catch (...) {
    // Whatever the child took comes back: this set still answers for it.
    TakeBackBars(child);
    throw;
  }
}

void ZYLSubdConnectedBarSet::TakeBackBars(ZYLSubdConnectedBarSet* other) noexcept {
  while (other->_bars.GetCount() > 0) {
    ZYLSubdBar* bar = other->_bars[other->_bars.GetCount() - 1];
    try {
      other->RemoveBar(bar);
      AddBar(bar);
    } catch (...) {
      return;
    }
  }
}

void ZYLSubdConnectedBarSet::SplitChildBars(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdPath* childPath,
                                            ZYLSubdBoolean boundary) {
  RemoveEnclosedContours(child);
  InitializePositions(child);
  PropagatePositions(child, boundary);
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = _bars[i];
    if (bar->GetPosition() != ZYLSubdPosUnset) continue;
    const ZYLSubdPosition position = childPath->CalculatePosition(bar, ZYLSubdFalse);
    if (position == ZYLSubdPosIn || position == ZYLSubdPosOut) {
      bar->SetPosition(position);
      bar->PropagatePosition(this);
    } else if (position == ZYLSubdPosUnknown) {
      bar->SetPosition(position);
    } else if (position == ZYLSubdPosBoundary) {
      const std::string open(ZYLSubdConnectedBarSetBannerWidth, '<');
      const std::string close(ZYLSubdConnectedBarSetBannerWidth, '>');
      ZYLKRNOutput::GetStandardOutput() << open.c_str() << "\n"
                                        << "Erreur : une trace doublee generee en amont par l'intersection Sur/Sur\n"
                                        << "         est detectee a la decoupe d'une face.\n"
                                        << close.c_str() << "\n";
      ZYLSubdConnectedBarSetRaise(ZYLSubdConnectedBarSetUndetectedConfusion, __LINE__);
    } else {
      ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  }
  ZYLSubdArrayBarP* pathBars = childPath->GetBars();
  // The child takes its path and the bars inside at once: room for them
  // all first, rather than doubling as they come.
  int32_t inside = 0;
  for (int32_t i = 0; i < _bars.GetCount(); ++i)
    if (_bars[i]->GetPosition() == ZYLSubdPosIn) ++inside;
  child->_bars.Reserve(child->_bars.GetCount() + pathBars->GetCount() + inside);
  for (int32_t i = 0; i < pathBars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*pathBars)[i];
    RemoveBar(bar);
    child->AddBar(bar);
  }
  // Backwards: a removal moves the last bar into the freed place.
  for (int32_t i = _bars.GetCount() - 1; i >= 0; --i) {
    ZYLSubdBar* bar = _bars[i];
    switch (bar->GetPosition()) {
      case ZYLSubdPosIn:
        RemoveBar(bar);
        child->AddBar(bar);
        break;
      case ZYLSubdPosOut:
        break;
      case ZYLSubdPosBoundary:
        if (bar->GetCbs() != child) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        break;
      case ZYLSubdPosUnknown:
        ZYLSubdConnectedBarSetRaiseCBS(ZYLSubdConnectedBarSetBarNotPositionned, __LINE__);
      default:
        ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  // The set keeps the bars outside, often few: its room goes with the
  // others (a region cut corner by corner nests one child per corner, each
  // waiting on the next with room for all of its bars otherwise).
  _bars.Compact();
}

void ZYLSubdConnectedBarSet::RemoveEnclosedContours(ZYLSubdOrientedConnectedBarSet* child) {
  if (!child || !child->GetOrientedPath()) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPath* childPath = child->GetOrientedPath();
  for (int32_t i = _contourMaxs.GetCount() - 1; i >= 0; --i) {
    ZYLSubdContourMax* contour = _contourMaxs[i];
    ZYLSubdPath* path = contour->GetPath();
    if (!path || childPath->Contains(path) != ZYLSubdTrue) continue;
    path->UnmarkPathIds();
    ZYLSubdArrayBarP* bars = path->GetBars();
    for (int32_t k = 0; k < bars->GetCount(); ++k) {
      ZYLSubdBar* bar = (*bars)[k];
      bar->SetIsUsed(ZYLSubdFalse);
      child->AddBar(bar);
    }
    if (_contourMaxs.Remove(contour) < 0) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    delete contour;
    delete path;  // its bars now belong to the child
  }
}

// --- positions against a child's path

void ZYLSubdConnectedBarSet::InitializePositions(ZYLSubdOrientedConnectedBarSet* child) {
  if (!child || !child->GetOrientedPath()) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPath* childPath = child->GetOrientedPath();
  const int32_t childId = childPath->GetId();
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = _bars[i];
    bar->SetPosition(ZYLSubdPosUnset);
    if (bar->GetStart()) bar->GetStart()->SetPosition(ZYLSubdPosUnset);
    if (bar->GetTwinBar()) bar->GetTwinBar()->SetPosition(ZYLSubdPosUnset);
  }
  ZYLSubdArrayBarP* pathBars = childPath->GetBars();
  for (int32_t i = 0; i < pathBars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*pathBars)[i];
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (twin) twin->SetPosition(twin->GetPathId() == childId ? ZYLSubdPosBoundary : ZYLSubdPosOut);
    if (!bar->GetStart()) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    bar->GetStart()->SetPosition(ZYLSubdPosBoundary);
    const ZYLSubdBoolean internalBoundary = bar->IsInternalBoundary();
    if (internalBoundary == ZYLSubdFalse) {
      bar->SetPosition(ZYLSubdPosBoundary);
    } else if (internalBoundary == ZYLSubdTrue) {
      if (bar->GetPosition() != ZYLSubdPosUnset) {
        if (bar->GetPosition() != ZYLSubdPosIn) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
        continue;
      }
      bar->SetPosition(ZYLSubdPosIn);
      if (!twin) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      // Around the twin's cycle, the twins of this set take their side.
      std::unordered_set<ZYLSubdBar*> met;
      for (ZYLSubdBar* link = twin->GetPreviousBar(); link != twin; link = link->GetPreviousBar()) {
        // A chain that never comes back to the twin is broken.
        if (!link || link->IsUsed() != ZYLSubdTrue || !met.insert(link).second)
          ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        ZYLSubdBar* linkTwin = link->GetTwinBar();
        if (!linkTwin || linkTwin->IsInternalBoundary() != ZYLSubdTrue)
          ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
        if (linkTwin->GetCbs() != this) continue;
        if (linkTwin->GetPosition() != ZYLSubdPosUnset) break;
        linkTwin->SetPosition(linkTwin->GetPathId() == childId ? ZYLSubdPosIn : ZYLSubdPosOut);
      }
    } else {
      ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
}

void ZYLSubdConnectedBarSet::PropagatePositions(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdBoolean) {
  if (!child || !child->GetOrientedPath()) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
  // The end connector of first takes position (in or out) when boundary
  // or unset, and spreads it in this set.
  auto spread = [&](ZYLSubdBar* first, ZYLSubdPosition position) {
    ZYLSubdConnector* end = first->GetEnd();
    if (!end) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdPosition now = end->GetPosition();
    if (now == ZYLSubdPosBoundary || now == ZYLSubdPosUnset) {
      end->SetPosition(position);
      end->PropagatePosition(this);
    } else if (now != position) {
      ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
    }
  };
  auto twinOf = [&](ZYLSubdBar* bar) {
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin || twin->IsInternalBoundary() != ZYLSubdTrue) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    return twin;
  };
  ZYLSubdArrayBarP* pathBars = child->GetOrientedPath()->GetBars();
  for (int32_t i = 0; i < pathBars->GetCount(); ++i) {
    ZYLSubdBar* bar = (*pathBars)[i];
    const ZYLSubdBoolean internalBoundary = bar->IsInternalBoundary();
    if (internalBoundary == ZYLSubdFalse) continue;
    if (internalBoundary != ZYLSubdTrue) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin || twin->IsUsed() != ZYLSubdTrue) ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBar* link = twin;
    std::unordered_set<ZYLSubdBar*> met;
    do {
      ZYLSubdBar* next = link->GetPreviousBar();
      // A chain that never comes back to the twin is broken.
      if (!next || next->IsUsed() != ZYLSubdTrue || (next != twin && !met.insert(next).second))
        ZYLSubdConnectedBarSetRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdBar* x = twinOf(link);
      ZYLSubdBar* y = twinOf(next);
      if (x->GetCbs() == this && y->GetCbs() == this) {
        const ZYLSubdPosition px = x->GetPosition();
        const ZYLSubdPosition py = y->GetPosition();
        if (px != ZYLSubdPosIn && px != ZYLSubdPosOut) ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
        if (py == px)
          spread(x, px);
        else if (py != ZYLSubdPosIn && py != ZYLSubdPosOut)
          ZYLSubdConnectedBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
      }
      link = next;
    } while (link != twin);
  }
}

// --- debug

void ZYLSubdConnectedBarSet::Dump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  ZYLSubdPath* boundary = nullptr;
  if (IsOriented() == ZYLSubdTrue) {
    boundary = static_cast<ZYLSubdOrientedConnectedBarSet*>(this)->GetOrientedPath();
    out << "OCbs{";
    if (boundary)
      out << boundary->GetId();
    else
      out << "No Bnd";
  } else {
    out << "Cbs{" << this;
  }
  out << "} => "
      << " NbBars = " << _bars.GetCount() << " NbMins = " << _contourMins.GetCount()
      << " NbMaxs = " << _contourMaxs.GetCount() << " NbInternal = " << _nbInternal << "\n";
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    _bars[i]->Dump();
    _bars[i]->Visu(i);
  }
  if (boundary) {
    const std::string name = "Bnd OCbs [" + std::to_string(boundary->GetId()) + "]";
    boundary->Visu(name.c_str());
  }
}

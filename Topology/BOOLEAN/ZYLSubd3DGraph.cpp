// The 3D graph: connected 3D bar sets, contours, the contour tree, graph
// volumes and the new volumes, and the clean-up.
#include "ZYLSubd3DGraph.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLError.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLSubd3DGraphVolume.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

// Groups 3D bars into connected sets, nests the sets' contours under one root, turns the nested
// levels into graph volumes and fills real volumes from them. CreateConnected3DBarSets comes first
// on both roads. With a path, ProcessConnected3DBarSets and BuildContourTree follow; without one,
// ProcessInnerConnected3DBarSets and BuildSingleContourTree. Both then need Create3DGraphVolumes
// before CreateVolumes or FillCompositeVolume. A step called out of order mostly meets a missing
// root, a wrong count or a null pointer and raises Abort. Clean and the destructor share Release,
// which gathers everything reachable before it frees anything.
const char* const ZYLSubd3DGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraph";

[[noreturn]] void ZYLSubd3DGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DGraphSource, line); }

// A new set of that orientation, appended to sets (which owns it).
ZYLSubdConnected3DBarSet* ZYLSubd3DGraphNewSet(ZYLSubdArrayConnected3DBarSetP& sets, ZYLSubdBoolean orientation) {
  // The unique_ptr keeps the set until sets holds it, so a failing Add leaks nothing.
  auto set = std::make_unique<ZYLSubdConnected3DBarSet>();
  set->SetOrientation(orientation);
  sets.Add(set.get());
  return set.release();
}

// Takes each object out of list, from the last, and deletes it once
// finish ran on it through run (which decides what a failure does).
template <class T, class Run, class Finish>
void ZYLSubd3DGraphFreeAll(std::vector<T*>& list, Run& run, const Finish& finish) {
  // The object leaves the list before finish runs. If run lets a failure through, this object is
  // still deleted and the rest stay listed for the next call.
  while (!list.empty()) {
    std::unique_ptr<T> object(list.back());
    list.pop_back();
    run([&] { finish(*object); });
  }
}

// The same for the slots of a typed array, which ends empty.
template <class Array, class Run, class Finish>
void ZYLSubd3DGraphFreeSlots(Array& array, Run& run, const Finish& finish) {
  for (int32_t i = array.GetCount() - 1; i >= 0; --i) {
    using Object = std::remove_pointer_t<std::remove_reference_t<decltype(array[i])>>;
    // The slot is nulled before finish runs. After a failure the array keeps its length, and a
    // later pass skips the null slots instead of freeing an object twice.
    std::unique_ptr<Object> object(std::exchange(array[i], nullptr));
    if (object) run([&] { finish(*object); });
  }
  array.Flush();
}

}  // namespace

// The counters belong to the classes, not to this graph, so constructing a second graph while this
// one is at work would restart the counts that Clean checks.
ZYLSubd3DGraph::ZYLSubd3DGraph() {
  ZYLSubd3DBar::ResetIdCounter();
  ZYLSubd3DBar::ResetLiveCount();
  ZYLSubd3DConnector::ResetIdCounter();
  ZYLSubd3DConnector::ResetLiveCount();
}

ZYLSubd3DGraph::~ZYLSubd3DGraph() {
  // Release must precede the deletion of the sets, because its gathering reads their contour lists
  // and their bars.
  Release(Failures::Flush);
  for (int32_t i = 0; i < _outerSets.GetCount(); ++i) delete _outerSets[i];
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) delete _innerSets[i];
  _outerSets.RemoveAllFrom(0);
  _innerSets.RemoveAllFrom(0);
}

void ZYLSubd3DGraph::CreateConnected3DBarSets(ZYLSubd3DPath* path) {
  if (!path) _ownsBars = false;
  if (path) {
    // The path is owned from here, so a raise below deletes it. Its destructor discards only the
    // composite shell; the bars stay reachable through their sets.
    std::unique_ptr<ZYLSubd3DPath> boundary(path);
    ZYLSubdArray3DBarP& bars = boundary->Get3DBars();
    for (int32_t i = 0; i < bars.GetCount(); ++i) {
      ZYLSubd3DBar* bar = bars[i];
      if (!bar) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
      // An earlier bar's spreading has already reached this one. With bars A, B, C and only A and
      // C linked, A starts set 1 and takes C along, B starts set 2, and C is skipped, giving two
      // outer sets.
      if (bar->GetC3bs()) continue;
      ZYLSubdConnected3DBarSet* set = ZYLSubd3DGraphNewSet(_outerSets, ZYLSubdTrue);
      set->AddBar(bar);
      bar->PropagateC3bs(nullptr);
    }
    const int32_t count = _outerSets.GetCount();
    if (count == 0) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    // A single set covers the whole path, so the path itself is handed over as its boundary.
    // Several sets cannot share it, so it is deleted and each set builds its own.
    if (count == 1) {
      _outerSets[0]->SetBoundaryPath(boundary.release());
    } else {
      boundary.reset();
      for (int32_t i = 0; i < count; ++i) _outerSets[i]->BuildBoundaryPath();
    }
  }
  // Non-manifold connectors leave the graph (their bars forget them
  // first); the others not reached yet start inner sets. The survivors
  // close ranks in one pass at the end.
  const int32_t count = _connectors.GetCount();
  bool dropped = false;
  for (int32_t i = count - 1; i >= 0; --i) {
    ZYLSubd3DConnector* connector = _connectors[i];
    if (!connector) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    if (connector->IsNonManifold() == ZYLSubdTrue) {
      // The slot is emptied before the connector is owned locally, so if a step below raises, the
      // connector is deleted once and the clean-up finds only a null slot.
      _connectors[i] = nullptr;
      dropped = true;
      std::unique_ptr<ZYLSubd3DConnector> owned(connector);
      // Bars that still listed the connector would keep a dangling pointer, which GatherStrays
      // would follow through Get3DConnectors.
      for (ZYLSubd3DBar* bar : {connector->GetLeft3DBar(), connector->GetRight3DBar()})
        if (bar) bar->RemoveConnector(connector);
      ZYLSubdArray3DBarP& cutting = connector->GetCutting3DBars();
      for (int32_t k = 0; k < cutting.GetCount(); ++k)
        if (cutting[k]) cutting[k]->RemoveConnector(connector);
      connector->Destroy();
      continue;
    }
    if (connector->GetC3bs()) continue;
    ZYLSubdConnected3DBarSet* set = ZYLSubd3DGraphNewSet(_innerSets, ZYLSubdFalse);
    connector->SetC3bs(set);
    connector->PropagateC3bs(nullptr);
  }
  if (dropped) {
    // With five connectors and slots 1 and 3 dropped, those in 0, 2 and 4 move to 0, 1 and 2, and
    // the array is cut at 3. The write index never passes the read index, so nothing unread is
    // overwritten.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
      if (_connectors[i]) _connectors[kept++] = _connectors[i];
    _connectors.RemoveAllFrom(kept);
  }
}

void ZYLSubd3DGraph::ProcessConnected3DBarSets() {
  // Set before any contour is made, so that an interruption in the middle of a set has its loose
  // bars collected by the clean-up.
  _ownsBars = true;
  for (int32_t i = 0; i < _outerSets.GetCount(); ++i) _outerSets[i]->Create3DContours(&_connectors);
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) _innerSets[i]->Create3DContours(&_connectors);
}

void ZYLSubd3DGraph::BuildContourTree() {
  if (_root) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  // The root has no path: it bounds nothing itself and only holds the outermost contours.
  _root = new ZYLSubd3DContourMin(nullptr);
  _root->SetIsRoot(ZYLSubdTrue);
  const int32_t count = _outerSets.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubd3DContourMax* outer = _outerSets[i]->GetOuterContour();
    if (!outer) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    // Outer sets go directly under the root without a containment test. They must all be there
    // before the inner contours are inserted, so that Insert can find the outer shell that
    // contains each one.
    _root->GetChildren().Add(outer);
    if (count == 1) outer->SetIsRoot(ZYLSubdTrue);
  }
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) {
    ZYLSubd3DContourMax* outer = _innerSets[i]->GetOuterContour();
    if (!outer) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    _root->Insert(outer);
  }
}

void ZYLSubd3DGraph::Create3DGraphVolumes() {
  if (!_root) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArray3DContourMaxP& children = _root->GetChildren();
  // Starts at the children because the root has no path, and a graph volume made from it would
  // raise Abort when filled.
  for (int32_t i = 0; i < children.GetCount(); ++i) children[i]->CreateGraphVolumes(&_volumes);
}

void ZYLSubd3DGraph::CreateVolumes(ZYLSubdVolume* volume, ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) {
    ZYLSubdVolume* made = nullptr;
    if (volume) {
      made = dynamic_cast<ZYLSubdVolume*>(volume->CloneSelf());
    } else {
      ZYLCXBody* body = GetParameters()->GetActiveBody();
      if (!body) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
      ZYLCXVolume* cell = body->CreateVolumeInContainer();
      made = cell ? cell->GetSubdVolume() : nullptr;
    }
    // Catches a clone of another type, for which the dynamic_cast gives null, as well as a missing
    // cell.
    if (!made) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    _volumes[i]->FillVolume(made);
    // A volume is appended only once filled. If the third of four fills raises, results has gained
    // two volumes.
    results->Add(made);
  }
}

void ZYLSubd3DGraph::ProcessInnerConnected3DBarSets() {
  // This road is only for sets started from connectors, that is, after CreateConnected3DBarSets
  // was given no path.
  if (_outerSets.GetCount() > 0) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  _ownsBars = true;
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) _innerSets[i]->CreateSingleContours();
}

void ZYLSubd3DGraph::BuildSingleContourTree() {
  if (_outerSets.GetCount() > 0 || _root) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  _root = new ZYLSubd3DContourMin(nullptr);
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) {
    ZYLSubd3DContourMax* outer = _innerSets[i]->GetOuterContour();
    if (!outer) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
    _root->Insert(outer);
  }
  // One outermost shell must contain all the others. Three sets with one shell around the other
  // two leave one child; two shells side by side leave two and raise Abort.
  if (_root->GetChildren().GetCount() != 1) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  _root->GetChildren()[0]->RemoveDuplicateContours();
}

void ZYLSubd3DGraph::FillCompositeVolume(ZYLSubdCompositeVolume* volume) {
  // A single composite volume is filled, so a tree that yields no graph volume, or a further one
  // from a shell nested inside a hole, is refused.
  if (_volumes.GetCount() != 1) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  _volumes[0]->FillCompositeVolume(volume);
}

void ZYLSubd3DGraph::Clean(int checkLiveCounts) {
  if (!checkLiveCounts) {
    Release(Failures::Flush);
    return;
  }
  _escaped = false;
  Release(Failures::Raise);
  // _escaped is needed beside the live count: Release has already freed the strays, so the count
  // alone could read zero although objects had escaped.
  if (_escaped || ZYLSubd3DBar::GetLiveCount() != 0) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubd3DConnector::GetLiveCount() != 0) ZYLSubd3DGraphRaise(ZYLSubdErrAbort, __LINE__);
}

// Every contour the graph can reach - the tree, the graph volumes, the
// sets' lists - goes once into the doomed list and leaves its holder; a
// path held by two contours (a set's contour min and max) stays with the
// first.
void ZYLSubd3DGraph::GatherContours() {
  // Seeded with contours left by an interrupted clean-up, so that none is listed twice.
  std::unordered_set<ZYLSubd3DContour*> seen(_doomedContours.begin(), _doomedContours.end());
  std::unordered_set<ZYLSubd3DPath*> paths;
  for (ZYLSubd3DContour* contour : _doomedContours)
    if (contour->GetPath()) paths.insert(contour->GetPath());
  const size_t first = _doomedContours.size();
  auto take = [&](ZYLSubd3DContour* contour) {
    if (contour && seen.insert(contour).second) _doomedContours.push_back(contour);
  };
  take(std::exchange(_root, nullptr));
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) {
    ZYLSubd3DGraphVolume* volume = _volumes[i];
    if (!volume) continue;
    take(volume->GetContour());
    // Once emptied here, the graph volume has nothing left for DestroyContours to delete a second
    // time.
    volume->SetContour(nullptr);
    ZYLSubdArray3DContourMaxP& holes = volume->GetContourMaxes();
    for (int32_t k = 0; k < holes.GetCount(); ++k) take(holes[k]);
    holes.Flush();
  }
  for (ZYLSubdArrayConnected3DBarSetP* sets : {&_outerSets, &_innerSets})
    for (int32_t i = 0; i < sets->GetCount(); ++i) {
      ZYLSubdConnected3DBarSet* set = (*sets)[i];
      ZYLSubdArray3DContourMinP* mins = set->GetContourMins();
      for (int32_t k = 0; k < mins->GetCount(); ++k) take((*mins)[k]);
      mins->Flush();
      ZYLSubdArray3DContourMaxP* maxs = set->GetContourMaxs();
      for (int32_t k = 0; k < maxs->GetCount(); ++k) take((*maxs)[k]);
      maxs->Flush();
    }
  // The list grows while it is read: children appended here are visited later in the same loop,
  // down to the deepest level. An index is used because push_back can invalidate iterators.
  for (size_t i = first; i < _doomedContours.size(); ++i) {
    ZYLSubd3DContour* contour = _doomedContours[i];
    for (int32_t k = 0; k < contour->GetChildCount(); ++k) take(contour->GetChildAt(k));
    contour->ForgetChildren();
    // The second holder loses the shared path, so its bars are destroyed only once.
    if (contour->GetPath() && !paths.insert(contour->GetPath()).second) contour->SetPath(nullptr);
  }
}

// The bars and connectors reachable from the sets and the graph's
// connectors (through twins, the bars' connectors and the connectors'
// bars) that no contour path and no graph list holds: what a walk
// interrupted half-way left. Read before anything is freed.
void ZYLSubd3DGraph::GatherStrays() {
  if (!_ownsBars) return;
  // The walk runs once per claim. The sets still list their bars after these are freed, so a
  // second walk, for instance from the destructor after Clean, would read deleted objects.
  _ownsBars = false;
  std::unordered_set<ZYLSubd3DBar*> held;
  for (ZYLSubd3DContour* contour : _doomedContours)
    if (ZYLSubd3DPath* path = contour->GetPath())
      for (int32_t k = 0; k < path->Get3DBars().GetCount(); ++k) held.insert(path->Get3DBars()[k]);
  // Bars and connectors met so far, and those still to read.
  std::unordered_set<ZYLSubd3DBar*> seenBars(_strayBars.begin(), _strayBars.end());
  std::unordered_set<ZYLSubd3DConnector*> seenConnectors(_strayConnectors.begin(), _strayConnectors.end());
  std::vector<ZYLSubd3DBar*> bars;
  std::vector<ZYLSubd3DConnector*> connectors;
  auto meetBar = [&](ZYLSubd3DBar* bar) {
    if (bar && seenBars.insert(bar).second) bars.push_back(bar);
  };
  auto meetConnector = [&](ZYLSubd3DConnector* connector, bool stray) {
    if (!connector || !seenConnectors.insert(connector).second) return;
    connectors.push_back(connector);
    if (stray) _strayConnectors.push_back(connector);
  };
  // The graph's own connectors are met first and not as strays. When the walk reaches one again it
  // counts as a repeat, so only connectors outside the graph's list become strays.
  for (int32_t i = 0; i < _connectors.GetCount(); ++i) meetConnector(_connectors[i], false);
  for (ZYLSubdArrayConnected3DBarSetP* sets : {&_outerSets, &_innerSets})
    for (int32_t i = 0; i < sets->GetCount(); ++i) {
      ZYLSubdSet3DBarP* members = (*sets)[i]->Get3DBars();
      for (int32_t k = 0; k < members->GetCount(); ++k) meetBar((*members)[k]);
    }
  size_t nextBar = 0;
  size_t nextConnector = 0;
  // Each inner loop can refill the other's queue, so both repeat until neither has anything
  // unread. If a connector's bar links to a second connector, that one is read in the second
  // round.
  while (nextBar < bars.size() || nextConnector < connectors.size()) {
    for (; nextConnector < connectors.size(); ++nextConnector) {
      ZYLSubd3DConnector* connector = connectors[nextConnector];
      meetConnector(connector->GetLeft3DConnector(), true);
      meetConnector(connector->GetRight3DConnector(), true);
      meetBar(connector->GetLeft3DBar());
      meetBar(connector->GetRight3DBar());
      ZYLSubdArray3DBarP& cutting = connector->GetCutting3DBars();
      for (int32_t k = 0; k < cutting.GetCount(); ++k) meetBar(cutting[k]);
    }
    for (; nextBar < bars.size(); ++nextBar) {
      ZYLSubd3DBar* bar = bars[nextBar];
      meetBar(bar->GetTwin3DBar());
      ZYLSubdArray3DConnectorP& links = bar->Get3DConnectors();
      for (int32_t k = 0; k < links.GetCount(); ++k) meetConnector(links[k], true);
    }
  }
  for (ZYLSubd3DBar* bar : bars)
    if (!held.count(bar)) _strayBars.push_back(bar);
  if (!_strayBars.empty() || !_strayConnectors.empty()) _escaped = true;
}

void ZYLSubd3DGraph::Release(Failures failures) {
  // With Raise a failure leaves Release at once and the later steps do not run; with Flush it is
  // swallowed and the next object follows.
  auto run = [failures](auto&& step) {
    if (failures == Failures::Raise) {
      step();
      return;
    }
    try {
      step();
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      // The first error is the caller's; this one is dropped.
    }
  };
  // Both gatherings finish before the first deletion because they follow pointers between objects
  // that are about to die. Contours come first, since GatherStrays takes the bars on their paths
  // as held.
  run([this] {
    GatherContours();
    GatherStrays();
  });
  ZYLSubd3DGraphFreeAll(_doomedContours, run, [](ZYLSubd3DContour& contour) { contour.DestroyPath(); });
  // Normally the volumes are already empty here; they still hold contours only if the gathering
  // was cut short.
  ZYLSubd3DGraphFreeSlots(_volumes, run, [](ZYLSubd3DGraphVolume& volume) { volume.DestroyContours(); });
  // The connectors, the graph's and the strays, go in the order they were
  // made: a separated connector before the twins it reads when destroyed.
  for (int32_t i = 0; i < _connectors.GetCount(); ++i)
    if (ZYLSubd3DConnector* connector = std::exchange(_connectors[i], nullptr))
      _strayConnectors.push_back(connector);
  _connectors.Flush();
  // Sorted by descending id because the list is freed from its end: ids 2, 3, 1 become 3, 2, 1 and
  // are destroyed as 1, 2, 3.
  std::stable_sort(_strayConnectors.begin(), _strayConnectors.end(),
                   [](const ZYLSubd3DConnector* a, const ZYLSubd3DConnector* b) { return a->GetId() > b->GetId(); });
  const auto destroy = [](ZYLSubd3DGraphObject& object) { object.Destroy(); };
  ZYLSubd3DGraphFreeAll(_strayConnectors, run, destroy);
  ZYLSubd3DGraphFreeAll(_strayBars, run, destroy);
}

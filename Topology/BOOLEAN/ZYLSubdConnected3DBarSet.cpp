// The connected 3D bar sets: bars, boundary path, separation along the
// internal bars into contours, the contour tree of a set and the dump.
#include "ZYLSubdConnected3DBarSet.h"

#include <memory>
#include <unordered_set>
#include <utility>

#include "ZYLError.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnected3DBarSetSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnected3DBarSet";

[[noreturn]] void ZYLSubdConnected3DBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnected3DBarSetSource, line);
}

constexpr int32_t ZYLSubdConnected3DBarSetExpected = 30;
constexpr int32_t ZYLSubdConnected3DBarSetOnPathExpected = 4;
constexpr int32_t ZYLSubdConnected3DBarSetNewCapacity = 4;
constexpr uint32_t ZYLSubdConnected3DBarSetInvalidMaxNumber = 0x20003;

bool ZYLSubdConnected3DBarSetDumping() { return GetSubdDebug()->GetDumpCmp() != 0; }

// Whether bar is internal; an answer other than true or false raises
// Abort.
bool ZYLSubdConnected3DBarSetIsInternal(ZYLSubd3DBar* bar, int line) {
  switch (bar->IsInternal()) {
    case ZYLSubdTrue:
      return true;
    case ZYLSubdFalse:
      return false;
    default:
      ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, line);
  }
}

// A connector that leaves the graph: its bars forget it first, so that no
// bar keeps a link to a deleted connector; then it is destroyed and
// deleted (also when Destroy fails).
void ZYLSubdConnected3DBarSetDrop(ZYLSubd3DConnector* connector) {
  std::unique_ptr<ZYLSubd3DConnector> owned(connector);
  if (ZYLSubd3DBar* left = connector->GetLeft3DBar()) left->RemoveConnector(connector);
  if (ZYLSubd3DBar* right = connector->GetRight3DBar()) right->RemoveConnector(connector);
  ZYLSubdArray3DBarP& cutting = connector->GetCutting3DBars();
  for (int32_t i = 0; i < cutting.GetCount(); ++i)
    if (cutting[i]) cutting[i]->RemoveConnector(connector);
  connector->Destroy();
}

// The connectors that a separation took out of the graph's list. On every
// exit those still listed are dropped (a failure there is flushed: the
// first error goes on); the delayed ones that the distribution keeps are
// taken off the list before.
class ZYLSubdConnected3DBarSetNewConnectors {
 public:
  ZYLSubdConnected3DBarSetNewConnectors() = default;
  ZYLSubdConnected3DBarSetNewConnectors(const ZYLSubdConnected3DBarSetNewConnectors&) = delete;
  ZYLSubdConnected3DBarSetNewConnectors& operator=(const ZYLSubdConnected3DBarSetNewConnectors&) = delete;
  ~ZYLSubdConnected3DBarSetNewConnectors() {
    for (int32_t i = _list.GetCount() - 1; i >= 0; --i) {
      ZYLSubd3DConnector* connector = _list[i];
      _list.RemoveAllFrom(i);
      if (!connector) continue;
      try {
        ZYLSubdConnected3DBarSetDrop(connector);
      } catch (ZYLErrorException& e) {
        if (ZYLError* error = e.Take()) error->Flush();
      } catch (...) {
        // Nothing more to give back.
      }
    }
  }
  ZYLSubdArray3DConnectorP& List() { return _list; }

 private:
  ZYLSubdArray3DConnectorP _list{ZYLSubdConnected3DBarSetNewCapacity};
};

// Replaces connector in connectors by its two twins, in place.
void ZYLSubdConnected3DBarSetReplace(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DConnector* connector) {
  ZYLSubd3DConnector* left = connector->GetLeft3DConnector();
  ZYLSubd3DConnector* right = connector->GetRight3DConnector();
  if (!left || !right) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrLinkBroken, __LINE__);
  const int32_t count = connectors->GetCount();
  int32_t at = -1;
  for (int32_t i = 0; i < count && at < 0; ++i)
    if ((*connectors)[i] == connector) at = i;
  if (at < 0) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  connectors->Add((*connectors)[count - 1]);
  for (int32_t i = count - 1; i > at + 1; --i) (*connectors)[i] = (*connectors)[i - 1];
  (*connectors)[at] = left;
  (*connectors)[at + 1] = right;
}

}  // namespace

// A sub-component made during Create3DContours. Should the work fail
// before the sub-component is absorbed, its bars and contours go back to
// the parent (so that the 3D graph's clean-up still finds them) and it is
// deleted; nothing raises there.
class ZYLSubdConnected3DBarSet::Child {
 public:
  Child(ZYLSubdConnected3DBarSet* parent, std::unique_ptr<ZYLSubdConnected3DBarSet> set)
      : _parent(parent), _set(std::move(set)) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (_set) _parent->TakeBackAfterFailure(*_set);
  }
  ZYLSubdConnected3DBarSet* Get() const { return _set.get(); }
  std::unique_ptr<ZYLSubdConnected3DBarSet> Release() { return std::move(_set); }
  // The normal end: the sub-component's contours join the parent's and it
  // is deleted.
  void Absorb() {
    _parent->_contourMins.Concat(_set->_contourMins);
    _parent->_contourMaxs.Concat(_set->_contourMaxs);
    _set->_contourMins.Flush();
    _set->_contourMaxs.Flush();
    _set.reset();
  }

 private:
  ZYLSubdConnected3DBarSet* _parent;
  std::unique_ptr<ZYLSubdConnected3DBarSet> _set;
};

ZYLSubdConnected3DBarSet::ZYLSubdConnected3DBarSet() : _bars(ZYLSubdConnected3DBarSetExpected) {}

ZYLSubdConnected3DBarSet::ZYLSubdConnected3DBarSet(ZYLSubd3DPath* path)
    : _bars(ZYLSubdConnected3DBarSetOnPathExpected) {
  std::unique_ptr<ZYLSubd3DPath> owned(path);
  SetBoundary3DPath(owned.release());
}

ZYLSubdConnected3DBarSet::~ZYLSubdConnected3DBarSet() {
  delete _boundaryPath;
  _boundaryPath = nullptr;
}

ZYLSubd3DBar* ZYLSubdConnected3DBarSet::GetAt(int32_t index) const {
  return index >= 0 && index < _bars.GetCount() ? _bars[index] : nullptr;
}

// The path is the set's from the start: a failure of its marking deletes
// it with the set.
void ZYLSubdConnected3DBarSet::SetBoundary3DPath(ZYLSubd3DPath* path) {
  if (path == _boundaryPath) {
    if (path) path->MarkAsBoundary();
    return;
  }
  delete _boundaryPath;
  _boundaryPath = path;
  if (path) path->MarkAsBoundary();
}

void ZYLSubdConnected3DBarSet::Add3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const bool internal = ZYLSubdConnected3DBarSetIsInternal(bar, __LINE__);
  _bars.Add(bar);
  bar->SetC3bs(this);
  if (internal) ++_internalCount;
}

void ZYLSubdConnected3DBarSet::Remove3DBar(ZYLSubd3DBar* bar) {
  if (!bar || _bars.Remove(bar) < 0) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  bar->SetC3bs(nullptr);
  if (ZYLSubdConnected3DBarSetIsInternal(bar, __LINE__)) --_internalCount;
}

ZYLSubd3DPath* ZYLSubdConnected3DBarSet::GetBoundary3DPath() {
  if (_boundaryPath) return _boundaryPath;
  auto path = std::make_unique<ZYLSubd3DPath>();
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubd3DBar* bar = _bars[i];
    if (!ZYLSubdConnected3DBarSetIsInternal(bar, __LINE__)) path->Add3DBar(bar);
  }
  _boundaryPath = path.release();
  return _boundaryPath;
}

void ZYLSubdConnected3DBarSet::Create3DContours(ZYLSubdArray3DConnectorP* connectors) {
  if (!connectors) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdConnected3DBarSetDumping()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "==================================================================================\n";
    out << "ZYLSubdConnected3DBarSet & " << static_cast<const void*>(this)
        << " & ::Create3DContours : Dump du GRAPHE.\n";
    Dump();
    for (int32_t i = 0; i < connectors->GetCount(); ++i)
      if ((*connectors)[i]->GetC3bs() == this) (*connectors)[i]->SubdDump();
    out << "Fin Dump GRAPHE.\n";
  }
  if (HasInternal3DBars() != ZYLSubdTrue) {
    ZYLSubd3DPath* path = GetBoundary3DPath();
    if (_oriented == ZYLSubdTrue) {
      auto contour = std::make_unique<ZYLSubd3DContourMin>(path);
      _contourMins.Add(contour.get());
      contour.release();
    } else if (_oriented == ZYLSubdFalse) {
      auto contour = std::make_unique<ZYLSubd3DContourMax>(path);
      _contourMaxs.Add(contour.get());
      contour.release();
    } else {
      ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
    _boundaryPath = nullptr;
    return;
  }

  // Bars that can be separated first: kind 1, then kind 2. A bar goes into
  // one list only: once separated it has a twin, and a second separation
  // would make another.
  ZYLSubdArray3DBarP first(_bars.GetCount());
  ZYLSubdArray3DBarP second(_bars.GetCount());
  std::unordered_set<ZYLSubd3DBar*> listed;
  for (int32_t i = connectors->GetCount() - 1; i >= 0; --i) {
    ZYLSubd3DConnector* connector = (*connectors)[i];
    if (connector->GetC3bs() != this) continue;
    connector->Simplify();
    ZYLSubd3DBar* bar = nullptr;
    const int32_t kind = connector->AnalyseSeparation(bar);
    if (!bar || (kind != 1 && kind != 2) || !listed.insert(bar).second) continue;
    (kind == 1 ? first : second).Add(bar);
  }
  SeparateBars(connectors, first);
  SeparateBars(connectors, second);

  // The internal bar to split at: the first without delayed connector,
  // else the last one met.
  ZYLSubd3DBar* at = nullptr;
  ZYLSubd3DBar* lastInternal = nullptr;
  for (int32_t i = 0; i < _bars.GetCount() && !at; ++i) {
    ZYLSubd3DBar* bar = _bars[i];
    if (!ZYLSubdConnected3DBarSetIsInternal(bar, __LINE__)) continue;
    lastInternal = bar;
    if (bar->HasDelayedConnector() != ZYLSubdTrue) at = bar;
  }
  if (!at) at = lastInternal;

  if (!at) {
    // The separations took every internal bar: the set is a contour now.
    // A count left above zero would bring the set back here for ever.
    if (_internalCount != 0) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
    delete _boundaryPath;
    _boundaryPath = nullptr;
    Create3DContours(connectors);
    return;
  }

  ZYLSubdConnected3DBarSetNewConnectors created;
  SeparateConnector(connectors, at, created.List());
  const int32_t internalBefore = _internalCount;
  std::unique_ptr<Child> a;
  std::unique_ptr<Child> c;
  SplitAt(at, a, c);
  if (!c && internalBefore == 1) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  if (c) {
    if (ZYLSubdConnected3DBarSetDumping()) {
      ZYLKRNOutput::GetStandardOutput() << " => Separation en deux C3bs : \n";
      a->Get()->Dump();
      c->Get()->Dump();
    }
    for (Child* part : {a.get(), c.get()}) {
      ZYLSubdConnected3DBarSet* set = part->Get();
      // Resolving a delayed connector never moves a bar between sets.
      for (int32_t i = 0; i < set->_bars.GetCount(); ++i) {
        ZYLSubd3DBar* bar = set->_bars[i];
        if (ZYLSubdConnected3DBarSetIsInternal(bar, __LINE__)) bar->RemoveDelayedConnectors();
      }
    }
  }
  DistributeConnectors(at, created.List(), a->Get(), c ? c->Get() : nullptr);
  a->Get()->Create3DContours(connectors);
  a->Absorb();
  if (c) {
    c->Get()->Create3DContours(connectors);
    c->Absorb();
  }
}

ZYLSubd3DContourMax* ZYLSubdConnected3DBarSet::CreateBoundaryContours() {
  if (HasInternal3DBars() == ZYLSubdTrue) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DPath* path = GetBoundary3DPath();
  auto inner = std::make_unique<ZYLSubd3DContourMin>(path);
  auto outer = std::make_unique<ZYLSubd3DContourMax>(path);
  _contourMins.Add(inner.get());
  inner.release();
  _contourMaxs.Add(outer.get());
  _boundaryPath = nullptr;
  return outer.release();
}

ZYLSubd3DContourMax* ZYLSubdConnected3DBarSet::Build3DContoursTree() {
  ZYLSubd3DContourMax* outer = nullptr;
  const ZYLSubdBoolean oriented = _treeOriented != ZYLSubdUnset ? _treeOriented : _oriented;
  if (oriented == ZYLSubdTrue) {
    if (_contourMaxs.GetCount() != 0)
      ZYLTopRaise(new ZYLSubdC3BSIntError(ZYLSubdConnected3DBarSetInvalidMaxNumber), ZYLSubdConnected3DBarSetSource,
                  __LINE__);
    auto grouping = std::make_unique<ZYLSubd3DContourMax>(nullptr);
    _contourMaxs.Add(grouping.get());
    outer = grouping.release();
  } else if (oriented == ZYLSubdFalse) {
    if (_contourMaxs.GetCount() != 1)
      ZYLTopRaise(new ZYLSubdC3BSIntError(ZYLSubdConnected3DBarSetInvalidMaxNumber), ZYLSubdConnected3DBarSetSource,
                  __LINE__);
    outer = _contourMaxs[0];
  } else {
    ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  // The mins move under the outer contour, which the set keeps: a min that
  // the tree later drops (a duplicate of its max) is then deleted once.
  outer->GetChildren().Concat(_contourMins);
  _contourMins.Flush();
  return outer;
}

void ZYLSubdConnected3DBarSet::Dump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "  ZYLSubdConnected3DBarSet & " << static_cast<const void*>(this) << " &\n";
  out << "     Oriented            = " << static_cast<int>(_oriented) << "\n";
  const int32_t count = _bars.GetCount();
  if (count == 0) return;
  out << "     Nb Barres : " << count << "\n";
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubd3DBar* bar = _bars[i];
    ZYLSubdIntersectionSkin* skin = bar->GetIntersectionSkin();
    out << "        3DBar[" << (i + 1) << "] = {" << bar->GetId() << "}, IS = {" << (skin ? skin->GetId() : -1)
        << "}\n";
  }
}

ZYLSubd3DBar* ZYLSubdConnected3DBarSet::SeparateConnector(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DBar* bar,
                                                          ZYLSubdArray3DConnectorP& created) {
  if (!bar) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DBar* twin = bar->CreateTwin3DBar();
  if (!twin) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  // Should the separation fail, the connectors not yet replaced in the
  // graph's list stay the graph's: the caller's clean-up drops only the
  // others.
  int32_t replaced = 0;
  try {
    bar->SeparateConnectors(created);
    for (; replaced < created.GetCount(); ++replaced) ZYLSubdConnected3DBarSetReplace(connectors, created[replaced]);
  } catch (...) {
    created.RemoveAllFrom(replaced);
    throw;
  }
  const bool dumping = ZYLSubdConnected3DBarSetDumping();
  for (int32_t i = 0; i < created.GetCount(); ++i) {
    ZYLSubd3DConnector* connector = created[i];
    if (dumping) {
      ZYLSubd3DConnector* left = connector->GetLeft3DConnector();
      ZYLSubd3DConnector* right = connector->GetRight3DConnector();
      ZYLKRNOutput::GetStandardOutput() << " => separation du connector : {" << connector->GetId() << "} en : {"
                                        << left->GetId() << "} et {" << right->GetId() << "}\n";
      left->SubdDump();
      right->SubdDump();
    }
  }
  return twin;
}

void ZYLSubdConnected3DBarSet::SeparateBars(ZYLSubdArray3DConnectorP* connectors, ZYLSubdArray3DBarP& bars) {
  for (int32_t i = 0; i < bars.GetCount(); ++i) {
    ZYLSubd3DBar* bar = bars[i];
    if (bar->GetC3bs() != this) continue;
    ZYLSubdConnected3DBarSetNewConnectors created;
    ZYLSubd3DBar* twin = SeparateConnector(connectors, bar, created.List());
    Remove3DBar(bar);
    bar->SetIsExternalBoundary(ZYLSubdTrue);
    twin->SetIsExternalBoundary(ZYLSubdTrue);
    const bool twinOff = twin->IsIsolatedCutting() == ZYLSubdTrue;
    ZYLSubd3DBar* off = twinOff ? twin : bar;
    ZYLSubd3DBar* kept = twinOff ? bar : twin;
    Child child(this, SplitOff(off));
    // A component inside (inward, not reached from the boundary) gives the
    // part split off its own orientation, as a split at an internal bar
    // does. Where that part is the inward one (its contour the
    // component's outer contour), the rest goes on outward, the tree still
    // built as the inward component's.
    if (_oriented == ZYLSubdFalse) {
      const ZYLSubdBoolean own = child.Get()->GetBoundary3DPath()->CalculateOrientation();
      if (own != ZYLSubdTrue && own != ZYLSubdFalse) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      child.Get()->SetOriented(own);
      if (own == ZYLSubdFalse) _treeOriented = ZYLSubdFalse, _oriented = ZYLSubdTrue;
    }
    Add3DBar(kept);
    while (created.List().GetCount() > 0) {
      const int32_t last = created.List().GetCount() - 1;
      ZYLSubd3DConnector* connector = created.List()[last];
      created.List().RemoveAllFrom(last);
      ZYLSubdConnected3DBarSetDrop(connector);
    }
    child.Get()->Create3DContours(connectors);
    child.Absorb();
  }
}

std::unique_ptr<ZYLSubdConnected3DBarSet> ZYLSubdConnected3DBarSet::SplitOff(ZYLSubd3DBar* bar) {
  auto set = std::make_unique<ZYLSubdConnected3DBarSet>();
  if (_oriented == ZYLSubdTrue)
    set->SetOriented(ZYLSubdTrue);
  else if (_oriented != ZYLSubdFalse)
    ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  set->Add3DBar(bar);
  // Should the propagation fail, the bars it moved go back with the set.
  Child guard(this, std::move(set));
  bar->PropagateC3bs(this);
  return guard.Release();
}

void ZYLSubdConnected3DBarSet::SplitAt(ZYLSubd3DBar* bar, std::unique_ptr<Child>& first,
                                       std::unique_ptr<Child>& second) {
  first.reset();
  second.reset();
  Remove3DBar(bar);
  ZYLSubd3DBar* twin = bar->GetTwin3DBar();
  if (!twin) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrLinkBroken, __LINE__);
  bar->SetIsExternalBoundary(ZYLSubdTrue);
  twin->SetIsExternalBoundary(ZYLSubdTrue);
  first = std::make_unique<Child>(this, SplitOff(bar));
  ZYLSubdConnected3DBarSet* a = first->Get();
  if (twin->GetC3bs()) {
    if (twin->GetC3bs() != a) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
    a->SetOriented(_oriented);
    return;
  }
  second = std::make_unique<Child>(this, SplitOff(twin));
  ZYLSubdConnected3DBarSet* c = second->Get();
  if (_oriented == ZYLSubdFalse) {
    switch (a->GetBoundary3DPath()->CalculateOrientation()) {
      case ZYLSubdTrue:
        a->SetOriented(ZYLSubdTrue);
        c->SetOriented(ZYLSubdFalse);
        break;
      case ZYLSubdFalse:
        a->SetOriented(ZYLSubdFalse);
        c->SetOriented(ZYLSubdTrue);
        break;
      default:
        ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  } else if (_oriented != ZYLSubdTrue) {
    ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
}

void ZYLSubdConnected3DBarSet::DistributeConnectors(ZYLSubd3DBar*, ZYLSubdArray3DConnectorP& created,
                                                    ZYLSubdConnected3DBarSet* first,
                                                    ZYLSubdConnected3DBarSet* second) {
  if (!first) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
  const bool dumping = ZYLSubdConnected3DBarSetDumping();
  for (int32_t k = 0; k < created.GetCount(); ++k) {
    ZYLSubd3DConnector* connector = created[k];
    ZYLSubdArray3DBarP& bars = connector->Get3DBars();
    if (!second && bars.GetCount() > 0) {
      for (int32_t i = 0; i < bars.GetCount(); ++i) {
        ZYLSubd3DBar* bar = bars[i];
        if (bar->GetC3bs() == this) {
          Remove3DBar(bar);
          first->Add3DBar(bar);
        } else if (bar->GetC3bs() != first) {
          ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
        }
      }
      ZYLSubd3DConnector* left = connector->GetLeft3DConnector();
      ZYLSubd3DConnector* right = connector->GetRight3DConnector();
      if (!left || !right) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
      connector->SetDelayed();
      left->SetFather(connector);
      right->SetFather(connector);
      if (dumping) ZYLKRNOutput::GetStandardOutput() << "Connector {" << connector->GetId() << "} Delayed Twin.\n";
      // Kept: its twins and bars hold it until it is resolved.
      created[k] = nullptr;
      continue;
    }
    if (connector->IsDelayed() == ZYLSubdTrue) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
    for (int32_t i = 0; i < bars.GetCount(); ++i) {
      ZYLSubd3DBar* bar = bars[i];
      bar->RemoveConnector(connector);
      ZYLSubdConnected3DBarSet* set = bar->GetC3bs();
      bool placed = false;
      if (set == this) {
        if (!second) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
        ZYLSubdConnected3DBarSet* outward = first->GetOriented() == ZYLSubdTrue ? first : second;
        if (outward->GetOriented() != ZYLSubdTrue) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidBoolean, __LINE__);
        ZYLSubdConnected3DBarSet* other = outward == first ? second : first;
        ZYLSubdConnected3DBarSet* target = nullptr;
        switch (outward->GetBoundary3DPath()->CalculatePosition(bar, 1)) {
          case ZYLSubdPosIn:
            target = outward;
            break;
          case ZYLSubdPosOut:
            target = other;
            break;
          default:
            ZYLSubdConnected3DBarSetRaise(ZYLSubdErrInvalidPosition, __LINE__);
        }
        Remove3DBar(bar);
        target->Add3DBar(bar);
        placed = true;
      } else if (set != first) {
        if (!second) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrLinkBroken, __LINE__);
        if (set != second) ZYLSubdConnected3DBarSetRaise(ZYLSubdErrAbort, __LINE__);
      }
      ZYLSubd3DConnector* twin = connector->RetrieveTwin3DConnectorByC3bs(bar->GetC3bs());
      if (!twin) ZYLSubdConnected3DBarSetRaise(placed ? ZYLSubdErrAbort : ZYLSubdErrLinkBroken, __LINE__);
      twin->Add3DBar(bar);
    }
    if (dumping) ZYLKRNOutput::GetStandardOutput() << "Destruction Connector {" << connector->GetId() << "}.\n";
    created[k] = nullptr;
    ZYLSubdConnected3DBarSetDrop(connector);
  }
  created.Flush();
}

// The bars and contours of a sub-component whose work failed: the bars
// rejoin this set, the contours this set's lists. Nothing raises.
void ZYLSubdConnected3DBarSet::TakeBackAfterFailure(ZYLSubdConnected3DBarSet& child) noexcept {
  try {
    for (int32_t i = 0; i < child._bars.GetCount(); ++i) {
      ZYLSubd3DBar* bar = child._bars[i];
      _bars.Add(bar);
      bar->SetC3bs(this);
    }
    _contourMins.Concat(child._contourMins);
    _contourMaxs.Concat(child._contourMaxs);
    child._contourMins.Flush();
    child._contourMaxs.Flush();
  } catch (...) {
    // Out of memory: what could not be taken back stays unreachable.
  }
}

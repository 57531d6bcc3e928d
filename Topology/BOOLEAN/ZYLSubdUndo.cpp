// The undo log of an operation that makes several linked objects.
#include "ZYLSubdUndo.h"

#include <algorithm>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVertex.h"

namespace {

// occurrence leaves its class.
void ZYLSubdUndoUnclass(ZYLSubdOccurence* occurrence) {
  // Only vertices and edges are handled here. Any other kind of occurrence keeps its class, so a
  // caller that needs it gone must remove it another way, as the Cell case of Undo does.
  if (auto* vertex = dynamic_cast<ZYLSubdVertex*>(occurrence))
    vertex->SetClass(nullptr);
  else if (auto* edge = dynamic_cast<ZYLSubdEdge*>(occurrence))
    edge->SetClass(nullptr);
}

}  // namespace

ZYLSubdUndo::~ZYLSubdUndo() {
  // The test comes before the decrement: three steps are visited as 2, 1, 0, and an empty or
  // committed log is not entered at all.
  for (size_t index = _steps.size(); index-- > 0;)
    if (!Outlived(_steps[index], index)) Undo(_steps[index]);
}

bool ZYLSubdUndo::Outlived(const void* object, size_t index) const {
  if (!object) return false;
  const auto at = _deletedAt.find(object);
  // Deleted stores the number of steps at that moment. With five steps recorded it stores 5: step
  // 4 naming the address is skipped (5 > 4), while step 5, recorded later for a new object at the
  // same address, is undone (5 > 5 fails).
  return at != _deletedAt.end() && at->second > index;
}

bool ZYLSubdUndo::Outlived(const Step& step, size_t index) const {
  if (_deletedAt.empty()) return false;
  for (const void* object : step.objects)
    if (Outlived(object, index)) return true;
  // An edge that still exists may have ends that do not; putting a deleted vertex or point back on
  // it would leave a dangling pointer, so the whole step is skipped.
  if (step.kind == Kind::EdgeEnds)
    for (const void* object : _ends[step.ends])
      if (Outlived(object, index)) return true;
  return false;
}

void ZYLSubdUndo::Made(ZYLSubdOccurence* occurrence) {
  if (occurrence) _steps.push_back({Kind::Occurrence, 0, {occurrence}});
}

void ZYLSubdUndo::MadePair(ZYLSubdIntersectionVertex* first) {
  if (first) _steps.push_back({Kind::Pair, 0, {first}});
}

void ZYLSubdUndo::MadeCell(ZYLCXCell* cell) {
  if (cell) _steps.push_back({Kind::Cell, 0, {cell}});
}

void ZYLSubdUndo::Classed(ZYLSubdOccurence* occurrence) {
  // The class is read now, so the step must be recorded after the link is made; an occurrence
  // without a class records nothing.
  if (ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr)
    _steps.push_back({Kind::Classed, 0, {occurrence, cell}});
}

void ZYLSubdUndo::Contained(ZYLSubdOccurence* container, ZYLSubdOccurence* content) {
  // Content goes first and container second, the order in which Undo casts them back.
  if (container && content) _steps.push_back({Kind::Contained, 0, {content, container}});
}

void ZYLSubdUndo::Bounded(ZYLCXEdgeDomain* domain, ZYLSubdBoundingEdge* use) {
  if (domain && use) _steps.push_back({Kind::Bounded, 0, {use, domain}});
}

void ZYLSubdUndo::EdgeEnds(ZYLCXEdge* edge) {
  if (!edge) return;
  // The ends are stored before the step, so size() - 1 below is their index.
  _ends.push_back({edge->GetStartVertex(), edge->GetEndVertex(), edge->GetStartPointOnEdgeCurve(),
                   edge->GetEndPointOnEdgeCurve()});
  _steps.push_back({Kind::EdgeEnds, static_cast<uint32_t>(_ends.size() - 1), {edge}});
}

void ZYLSubdUndo::Deleted(const void* object) {
  // The steps naming it are passed over when undoing, not searched for
  // now: an operation deleting what it made as it goes stays linear.
  if (object) _deletedAt[object] = _steps.size();
}

void ZYLSubdUndo::Undo(const Step& step) const {
  // The objects come back from void*, which adjusts no address: each case must cast to the very
  // type its recording method stored.
  switch (step.kind) {
    case Kind::Occurrence: {
      auto* occurrence = static_cast<ZYLSubdOccurence*>(step.objects[0]);
      ZYLSubdQuietly([occurrence] { occurrence->Isolate(); });
      delete occurrence;
      return;
    }
    case Kind::Pair: {
      auto* first = static_cast<ZYLSubdIntersectionVertex*>(step.objects[0]);
      ZYLSubdQuietly([first] { first->Destroy(nullptr); });
      delete first;
      return;
    }
    case Kind::Cell: {
      auto* cell = static_cast<ZYLCXCell*>(step.objects[0]);
      if (cell->IsDeleted()) return;
      // The occurrences it took along with those recorded (a twin, a
      // confused partner) leave it first: a removed cell takes its
      // occurrences with it.
      ZYLSubdQuietly([cell] {
        // The head is read again after the unclassing, which may already have taken it out. One
        // still there is removed directly; otherwise the loop would meet the same head for ever.
        while (cell->GetNbOccurences() > 0) {
          ZYLSubdOccurence* occurrence = cell->GetOccurence(0);
          ZYLSubdUndoUnclass(occurrence);
          if (cell->GetNbOccurences() > 0 && cell->GetOccurence(0) == occurrence) cell->RemoveOccurence(occurrence, 0);
        }
      });
      // This is a separate quiet call, so an error while emptying the cell does not prevent its
      // removal.
      ZYLSubdQuietly([cell] {
        if (ZYLKRNContainer* container = cell->GetContainer()) container->Remove(cell);
      });
      return;
    }
    case Kind::Classed: {
      auto* occurrence = static_cast<ZYLSubdOccurence*>(step.objects[0]);
      // An occurrence moved to another class since then keeps the newer one.
      if (occurrence->GetClass() != static_cast<ZYLCXCell*>(step.objects[1])) return;
      ZYLSubdQuietly([occurrence] { ZYLSubdUndoUnclass(occurrence); });
      return;
    }
    case Kind::Contained: {
      auto* content = static_cast<ZYLSubdOccurence*>(step.objects[0]);
      auto* container = static_cast<ZYLSubdOccurence*>(step.objects[1]);
      if (content->GetContainer() != container) return;
      ZYLSubdQuietly([container, content] { container->UnlinkIsoDimContent(content); });
      return;
    }
    case Kind::Bounded: {
      auto* use = static_cast<ZYLSubdBoundingEdge*>(step.objects[0]);
      auto* domain = static_cast<ZYLCXEdgeDomain*>(step.objects[1]);
      if (use->RetrieveEdgeDomain() != domain) return;
      ZYLSubdQuietly([domain, use] { domain->RemoveEdge(use); });
      return;
    }
    case Kind::EdgeEnds: {
      auto* edge = static_cast<ZYLCXEdge*>(step.objects[0]);
      const Ends& ends = _ends[step.ends];
      ZYLSubdQuietly([edge, &ends] {
        edge->SetStartVertex(static_cast<ZYLCXVertex*>(ends[0]), 1);
        edge->SetEndVertex(static_cast<ZYLCXVertex*>(ends[1]), 1);
        // Vertices are put back even when null, but a point only when one was recorded and it
        // differs from the current one: an edge recorded without a start point keeps any it has
        // gained since.
        if (auto* point = static_cast<ZYLPointOnEdgeCurve*>(ends[2]); point && point != edge->GetStartPointOnEdgeCurve())
          edge->SetStartPointOnEdgeCurve(point, 1, 1);
        if (auto* point = static_cast<ZYLPointOnEdgeCurve*>(ends[3]); point && point != edge->GetEndPointOnEdgeCurve())
          edge->SetEndPointOnEdgeCurve(point, 1, 1);
      });
      return;
    }
  }
}

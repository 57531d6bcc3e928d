// The cleaning of the cuttings that lie on a disconnector, and the count
// of cutting edges at a vertex.
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalBasic.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCuttingCleaningSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCutting";

[[noreturn]] void ZYLSubdCuttingCleaningRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCuttingCleaningSource, line);
}

// The intersection edge that stands for edge: the edge itself when it is
// one, else null.
ZYLSubdIntersectionEdge* ZYLSubdCuttingCleaningIEOf(ZYLSubdEdge* edge) {
  // The kind test has to come first, because the static cast checks nothing by itself.
  return edge && edge->IsIE() == ZYLSubdTrue ? static_cast<ZYLSubdIntersectionEdge*>(edge) : nullptr;
}

// Untouched for the reports: touched mark cleared, report not done.
void ZYLSubdCuttingCleaningUntouch(ZYLCXEdge* edge) {
  edge->SetTouched(0);
  edge->SetReportDone(ZYLSubdFalse);
}

// The loop is marked untouched, with its face's one or two shells.
void ZYLSubdCuttingCleaningUntouchLoop(ZYLCXEdgeDomain* loop) {
  loop->SetTouched(0);
  ZYLSubdFace* face = loop->RetrieveFace();
  // A loop without face still has its own mark cleared; only the shells are then out of reach.
  if (!face) return;
  if (ZYLCXShell* left = face->GetLeftShell()) left->SetTouched(0);
  if (ZYLCXShell* right = face->GetRightShell()) right->SetTouched(0);
}

// The bounding edges of an edge domain, once each, from its first edge.
std::vector<ZYLSubdBoundingEdge*> ZYLSubdCuttingCleaningRing(ZYLCXEdgeDomain* domain) {
  // The ring is copied out before a caller cleans anything, so no next link is read during the
  // cleaning. The walk ends at a null next link or on coming back to the first edge, which suits
  // open and closed chains alike; a domain without first edge gives an empty vector.
  std::vector<ZYLSubdBoundingEdge*> ring;
  ZYLSubdBoundingEdge* first = domain->GetFirstEdge();
  for (ZYLSubdBoundingEdge* edge = first; edge;) {
    ring.push_back(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
  return ring;
}

}  // namespace

int IsEdgeCutting(ZYLCXEdge* edge) {
  if (!edge) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    auto* subd = dynamic_cast<ZYLSubdEdge*>(occurrence);
    if (subd && (ZYLSubdCuttingCleaningIEOf(subd) || subd->GetContainer())) return 1;
  }
  return 0;
}

int EdgeBoundsShell(ZYLCXEdge* edge, ZYLCXShell* shell) {
  if (!edge || !shell) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    occurrence->RetrieveShells(first, second);
    // shell is not null here, so a side that stays null cannot match it.
    if (first == shell || second == shell) return 1;
  }
  return 0;
}

int IsCutting(ZYLCXBody* body, ZYLCXShell* shell, ZYLCXEdge* edge) {
  if (!shell || !edge || !edge->GetCellInterface()) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  // Activation comes before the supports are looked at. NbCuttingEdgesBoundedByVertex passes no
  // body, so its count does not activate the shell.
  if (body) shell->Activate(body, 1);
  ZYLListPtrZYLCell supports;
  GetAllCellSupports(edge->GetCellInterface(), supports, 1);
  // This list counts from 1, unlike the domain lists further down. A null support gets dimension
  // -1 and so reaches the raising default, while a face without subdivision face is passed over.
  for (int32_t i = 1; i <= supports.Size(); ++i) {
    ZYLCell* support = supports[i];
    switch (support ? support->GetDimension() : -1) {
      case 2: {
        auto* face = dynamic_cast<ZYLCXFace*>(support->GetImpl());
        if (!face) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
        ZYLSubdFace* subd = face->GetSubdFace();
        if (subd && (subd->GetLeftShell() == shell || subd->GetRightShell() == shell)) return 1;
        break;
      }
      case 1: {
        auto* supporting = dynamic_cast<ZYLCXEdge*>(support->GetImpl());
        if (!supporting) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
        if (EdgeBoundsShell(supporting, shell)) return 1;
        break;
      }
      default:
        ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  return 0;
}

int NbCuttingEdgesBoundedByVertex(ZYLCXVertex* vertex, ZYLCXShell* shell) {
  if (!vertex) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLCXEdge*> edges;
  // Keeps each concrete edge once by searching those already found, so two subdivision edges of
  // one class at this vertex count as one. An edge without class is skipped, but a class that is
  // not an edge raises.
  auto collect = [&](ZYLSubdEdge* edge) {
    ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
    if (!cell) return;
    auto* concrete = dynamic_cast<ZYLCXEdge*>(cell);
    if (!concrete) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
    for (ZYLCXEdge* known : edges)
      if (known == concrete) return;
    edges.push_back(concrete);
  };
  std::vector<ZYLSubdOccurence*> occurrences;
  vertex->GetCopySubdVertices(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    auto* subd = dynamic_cast<ZYLSubdVertex*>(occurrence);
    if (!subd) continue;
    if (ZYLSubdEdge* edge = subd->RetrieveEdge()) {
      // A vertex that ends an edge stands for that edge alone; its confusion limits are not looked
      // at.
      collect(edge);
      continue;
    }
    // A vertex without edge matters only when it is an intersection vertex lying in a container;
    // its confusion limits, up to four, then lead to the edges.
    auto* inter = subd->GetContainer() ? dynamic_cast<ZYLSubdIntersectionVertex*>(subd) : nullptr;
    if (!inter) continue;
    for (ZYLSubdConfusionLimitVertex* limit :
         {inter->GetLeftLeftConfusionLimit(), inter->GetLeftRightConfusionLimit(), inter->GetRightLeftConfusionLimit(),
          inter->GetRightRightConfusionLimit()})
      if (limit) collect(limit->RetrieveEdge());
  }
  int count = 0;
  // The test runs once per distinct edge, after the collection: three edges found of which two cut
  // give 2.
  for (ZYLCXEdge* edge : edges)
    if (shell ? IsCutting(nullptr, shell, edge) : IsEdgeCutting(edge)) ++count;
  return count;
}

void CleanCuttings(ZYLSubdConfusedFace* face, int untouch) {
  if (!face) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  if (auto* other = dynamic_cast<ZYLSubdConfusedFace*>(face->GetConfusedFace())) {
    // Both links are cleared before the recursion. Otherwise the partner would find this face as
    // its own confused face and the two calls would go on without end; the call also deletes the
    // partner, so no pointer to it may stay here.
    other->SetConfusedFace(nullptr);
    face->SetConfusedFace(nullptr);
    CleanCuttings(other, untouch);
  }
  auto* container = dynamic_cast<ZYLSubdFace*>(face->GetContainer());
  if (!container) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLCXLocatedDomains& around = container->GetDomains();
  // The loops of the containing face and their shells are marked whatever untouch is; the flag is
  // only passed on to the edges and vertices.
  for (int32_t i = 0; i < around.Size(); ++i)
    if (ZYLCXLoop* loop = around[i] ? around[i]->CastToLoop() : nullptr) ZYLSubdCuttingCleaningUntouchLoop(loop);
  const ZYLCXLocatedDomains& own = face->GetDomains();
  for (int32_t i = 0; i < own.Size(); ++i) {
    ZYLCXLoop* loop = own[i] ? own[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    for (ZYLSubdBoundingEdge* edge : ZYLSubdCuttingCleaningRing(loop)) {
      auto* cell = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
      if (!cell) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
      // The edge goes before its vertices, because the vertex cleaning spares a subdivision vertex
      // that still has an edge. A vertex shared by two neighbours is cleaned twice, the second
      // time from a fresh copy of what is left.
      CleanCuttings(cell, untouch);
      if (ZYLCXVertex* start = cell->GetStartVertex()) CleanCuttings(start, untouch);
      if (ZYLCXVertex* end = cell->GetEndVertex()) CleanCuttings(end, untouch);
    }
  }
  face->Destroy(nullptr);
  delete face;
}

void CleanCuttings(ZYLCXEdge* edge, int untouch) {
  if (!edge) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  // The walk is over a copy, since deleting a subdivision edge takes it out of its class.
  for (auto it = occurrences.rbegin(); it != occurrences.rend(); ++it) {
    auto* subd = dynamic_cast<ZYLSubdEdge*>(*it);
    if (!subd) continue;
    if (subd->IsEdgeCurve() == ZYLSubdTrue) {
      // An edge curve that is in no edge domain falls through to the deletion.
      if (static_cast<ZYLSubdEdgeCurve*>(subd)->RetrieveEdgeDomain()) continue;
    } else {
      ZYLSubdIntersectionEdge* inter = ZYLSubdCuttingCleaningIEOf(subd);
      // A contained edge that is no intersection edge is judged by its confused edge: it stays
      // when that one is an intersection edge limiting a confusion.
      if (!inter && subd->GetContainer()) inter = ZYLSubdCuttingCleaningIEOf(subd->GetConfusedEdge());
      if (inter && inter->LimitsConfusion() == ZYLSubdTrue) continue;
    }
    // The marking has to precede Isolate and the deletion: the face is found by climbing from the
    // container that the edge is about to leave.
    if (untouch && subd->GetContainer())
      if (ZYLSubdFace* face = RetrieveContainingFace(subd)) {
        const ZYLCXLocatedDomains& domains = face->GetDomains();
        for (int32_t i = 0; i < domains.Size(); ++i)
          if (ZYLCXLoop* loop = domains[i] ? domains[i]->CastToLoop() : nullptr) {
            loop->SetTouched(0);
            loop->ResetTouchedAndReportDone();
          }
      }
    subd->Isolate();
    delete subd;
  }
}

void CleanCuttings(ZYLCXVertex* vertex, int untouch) {
  if (!vertex) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubdOccurence*> occurrences;
  vertex->GetCopySubdVertices(occurrences);
  for (auto it = occurrences.rbegin(); it != occurrences.rend(); ++it) {
    auto* subd = dynamic_cast<ZYLSubdVertex*>(*it);
    // A vertex that still has an edge is left to that edge, whose destructor deletes the ends
    // naming it.
    if (!subd || subd->RetrieveEdge()) continue;
    if (untouch) {
      ZYLSubdOccurence* container = subd->GetContainer();
      // Only the marking needs the container, so without untouch a vertex that has none is deleted
      // and nothing raises.
      if (!container) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
      ZYLCXCell* cell = container->GetClass();
      if (cell) cell->SetTouched(0);
      switch (subd->GetContainerDimension()) {
        // When the container belongs to a vertex, the edges which that vertex bounds are marked as
        // well. For an edge only the report mark is left to clear, and for a face the mark cleared
        // above is all.
        case 0: {
          auto* concrete = dynamic_cast<ZYLCXVertex*>(cell);
          if (!concrete) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
          std::vector<ZYLCXEdge*> bounded;
          concrete->GetBoundedCells(bounded);
          for (ZYLCXEdge* edge : bounded) {
            if (!edge) ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
            ZYLSubdCuttingCleaningUntouch(edge);
          }
          break;
        }
        case 1:
          if (auto* edge = dynamic_cast<ZYLCXEdge*>(cell)) edge->SetReportDone(ZYLSubdFalse);
          break;
        case 2:
          break;
        default:
          ZYLSubdCuttingCleaningRaise(ZYLSubdErrAbort, __LINE__);
      }
    }
    subd->Isolate();
    delete subd;
  }
}

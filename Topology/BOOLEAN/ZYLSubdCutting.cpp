/*
 * Answers questions about how cells cut each other by walking the occurrences of their classes:
 * which of two occurrences is contained in the other, which intersection vertices or edges stand
 * for a cell inside a support, and whether an edge or a vertex lies on the boundary of a shell.
 * Public cells are first resolved to their implementation classes, then their occurrences are
 * filtered by container, face or shell. Nothing is kept between calls; results are returned or
 * added to the caller's arrays.
 */
#include "ZYLSubdCutting.h"

#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCuttingSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCutting";
const char* const ZYLSubdCuttingRule = "=======================================================";

[[noreturn]] void ZYLSubdCuttingRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdCuttingSource, line); }

// Gives null both for a null cell and for an implementation of another class; some callers raise
// on it, others return null.
template <class Cell>
Cell* ZYLSubdCuttingBehind(ZYLCell* cell) {
  return cell ? dynamic_cast<Cell*>(cell->GetImpl()) : nullptr;
}

// The intersection edge that stands for edge: the edge itself when it is
// one, else null.
ZYLSubdIntersectionEdge* ZYLSubdCuttingIEOf(ZYLSubdEdge* edge) {
  return edge && edge->IsIE() == ZYLSubdTrue ? static_cast<ZYLSubdIntersectionEdge*>(edge) : nullptr;
}

// The container of cell's class in support: a vertex or an edge answers
// its own; a face or a volume ends the chain (null).
ZYLSubdOccurence* ZYLSubdCuttingContainerOf(ZYLCXCell* cell, ZYLCXCell* support) {
  if (ZYLCXVertex* vertex = cell->CastToVertex()) return vertex->RetrieveContainer(support, nullptr);
  if (ZYLCXEdge* edge = cell->CastToEdge()) return edge->RetrieveContainer(support, nullptr);
  return nullptr;
}

// Whether the chain of containers from from's class reaches target.
bool ZYLSubdCuttingReaches(ZYLSubdOccurence* from, ZYLSubdOccurence* target, ZYLCXCell* support, int line) {
  ZYLCXCell* cell = from->RetrieveClass();
  if (!cell) ZYLSubdCuttingRaise(line);
  std::vector<ZYLSubdOccurence*> seen;
  while (!cell->CastToFace() && !cell->CastToVolume()) {
    ZYLSubdOccurence* container = ZYLSubdCuttingContainerOf(cell, support);
    if (!container || container == from) return false;
    // The target is compared before the loop tests the new cell, so a face can be found although a
    // face ends the walk: for a vertex in an edge in a face, the edge is compared first, then the
    // face.
    if (container == target) return true;
    // A chain that turns round without coming back to from ends too.
    for (ZYLSubdOccurence* met : seen)
      if (met == container) return false;
    seen.push_back(container);
    cell = container->RetrieveClass();
    // One more than the number for the starting class, so the two failures can be told apart: 42
    // or 43 in the first walk of HigherCutting, 44 or 45 in the second.
    if (!cell) ZYLSubdCuttingRaise(line + 1);
  }
  return false;
}

}  // namespace

void Error(const char* where, const char* what, const char* severity) {
  ZYLKRNOutput::GetDebugOutput() << (where ? where : "") << " : " << (what ? what : "") << " : "
                                    << (severity ? severity : "") << "\n";
}

ZYLSubdOccurence* HigherCutting(ZYLSubdOccurence* first, ZYLSubdOccurence* second, ZYLCXCell* support, int* count) {
  if (!first || !second) ZYLSubdCuttingRaise(40);
  // The occurrence whose containers lead to the other is the answer, so a vertex is returned
  // rather than the edge that contains it.
  if (ZYLSubdCuttingReaches(first, second, support, 42)) return first;
  if (ZYLSubdCuttingReaches(second, first, support, 44)) return second;
  ZYLKRNOutput::GetStandardOutput() << ZYLSubdCuttingRule << "= HigherCutting : plusieurs solutions au GetCellSupport"
                                    << ZYLSubdCuttingRule;
  // Neither chain reached the other. The same occurrence passed twice also ends here, because a
  // walk stops on coming back to its start before it compares the target. A caller must give a
  // counter to get first as the default answer; without one this raises, after the message is
  // printed.
  if (!count) ZYLSubdCuttingRaise(50);
  ++*count;
  return first;
}

void RetrieveCuttingIVsInCell(ZYLCell* cell, ZYLVertex* vertex, ZYLSubdArrayIntersectionVertexP& out) {
  auto* support = ZYLSubdCuttingBehind<ZYLCXCell>(cell);
  auto* lying = ZYLSubdCuttingBehind<ZYLCXVertex>(vertex);
  if (!support || !lying || !ZYLKRN_WeakAddRef_To_ModelReference(support) || !ZYLKRN_WeakAddRef_To_ModelReference(lying))
    ZYLSubdCuttingRaise(60);
  for (int32_t i = 0; i < lying->GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = lying->GetOccurence(i);
    ZYLSubdOccurence* container = occurrence ? occurrence->GetContainer() : nullptr;
    // Only the direct container counts: an occurrence held by an edge of a face is not reported
    // for the face. Matches are added to out, which is not cleared first.
    if (!container || container->GetClass() != support) continue;
    if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(occurrence)) out.Add(iv);
  }
}

ZYLSubdIntersectionEdge* RetrieveCuttingIEInFaceOrBoundary(ZYLFace* face, ZYLEdge* edge) {
  auto* cxFace = ZYLSubdCuttingBehind<ZYLCXFace>(face);
  auto* cxEdge = ZYLSubdCuttingBehind<ZYLCXEdge>(edge);
  if (!cxFace || !cxEdge) return nullptr;
  ZYLSubdFace* subdFace = cxFace->GetSubdFace();
  if (!subdFace) return nullptr;
  ZYLSubdIntersectionEdge* found = nullptr;
  for (int32_t i = 0; i < cxEdge->GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = cxEdge->GetOccurence(i);
    if (!occurrence || occurrence->GetDimension() != 1 || !occurrence->HasContainer()) continue;
    auto* subd = static_cast<ZYLSubdEdge*>(occurrence);
    if (RetrieveContainingFace(subd) != subdFace) continue;
    ZYLSubdIntersectionEdge* ie = ZYLSubdCuttingIEOf(subd);
    // A plain edge is represented by its confused edge. Having none just skips the occurrence;
    // having one that is no intersection edge raises.
    if (!ie) {
      ZYLSubdEdge* confused = subd->GetConfusedEdge();
      if (!confused) continue;
      ie = ZYLSubdCuttingIEOf(confused);
      if (!ie) ZYLSubdCuttingRaise(90);
    }
    // Several occurrences may lead to the same intersection edge; only a second, different one
    // raises.
    if (found && found != ie) ZYLSubdCuttingRaise(93);
    found = ie;
  }
  return found;
}

ZYLSubdEdge* RetrieveCuttingIEInEdge(ZYLEdge* support, ZYLEdge* edge, ZYLSubdArrayOccurenceP* out) {
  auto* cxSupport = ZYLSubdCuttingBehind<ZYLCXEdge>(support);
  auto* cxEdge = ZYLSubdCuttingBehind<ZYLCXEdge>(edge);
  if (!cxEdge || !cxSupport) return nullptr;
  ZYLSubdEdge* found = nullptr;
  for (int32_t i = 0; i < cxEdge->GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = cxEdge->GetOccurence(i);
    if (!occurrence || occurrence->GetDimension() != 1) continue;
    ZYLSubdOccurence* container = occurrence->GetContainer();
    if (!container || container->GetClass() != cxSupport) continue;
    // Occurrences without a confused edge are added too, so out can be filled while the function
    // returns null.
    if (out) out->Add(occurrence);
    ZYLSubdEdge* confused = static_cast<ZYLSubdEdge*>(occurrence)->GetConfusedEdge();
    if (!confused) continue;
    if (!ZYLSubdCuttingIEOf(confused)) ZYLSubdCuttingRaise(110);
    // Stricter than the search in a face: a second occurrence with a confused edge raises even
    // when it leads to the same edge as the first.
    if (found) ZYLSubdCuttingRaise(112);
    found = confused;
  }
  return found;
}

// --- shell boundary ---

namespace {

// An edge lies on shell's boundary when one of its subdivision edges in
// the shell has no adjacent edge curve there; one that has one (the edge
// is used twice in the shell) ends the scan with 0.
int ZYLSubdCuttingEdgeOnShellBoundary(ZYLCXEdge* edge, ZYLCXShell* shell) {
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  int answer = 0;
  for (ZYLSubdOccurence* occurrence : occurrences) {
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    occurrence->RetrieveShells(first, second);
    if (first != shell && second != shell) continue;
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence);
    // This overrides a 1 set by an earlier occurrence, so the result does not depend on their
    // order. An occurrence that is no ZYLSubdEdgeCurve counts as having no adjacent edge.
    if (curve && curve->GetAdjacentEdge(shell, 0)) return 0;
    answer = 1;
  }
  return answer;
}

}  // namespace

int IsCellOnShellBoundary(ZYLCell* cell, ZYLShell* shell) {
  auto* cxShell = shell ? dynamic_cast<ZYLCXShell*>(shell->GetImpl()) : nullptr;
  if (!cxShell || !cell) ZYLSubdCuttingRaise(__LINE__);
  switch (cell->GetDimension()) {
    case 1: {
      auto* edge = ZYLSubdCuttingBehind<ZYLCXEdge>(cell);
      if (!edge) ZYLSubdCuttingRaise(__LINE__);
      return ZYLSubdCuttingEdgeOnShellBoundary(edge, cxShell);
    }
    case 0: {
      auto* vertex = ZYLSubdCuttingBehind<ZYLCXVertex>(cell);
      if (!vertex) ZYLSubdCuttingRaise(__LINE__);
      std::vector<ZYLSubdOccurence*> occurrences;
      vertex->GetCopySubdVertices(occurrences);
      for (ZYLSubdOccurence* occurrence : occurrences) {
        auto* subdVertex = dynamic_cast<ZYLSubdVertex*>(occurrence);
        ZYLSubdEdge* edge = subdVertex ? subdVertex->RetrieveEdge() : nullptr;
        if (!edge) continue;
        auto* cxEdge = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
        // The recursive call takes a public cell, so the edge's class is turned back into its
        // interface. That cell is an edge, handled by the case above, so the recursion goes one
        // level deep.
        ZYLCell* publicEdge = cxEdge ? cxEdge->GetCellInterface() : nullptr;
        if (!publicEdge) ZYLSubdCuttingRaise(__LINE__);
        // One boundary edge is enough for the vertex; 0 is returned only after the edges of all
        // its occurrences have been tried.
        if (IsCellOnShellBoundary(publicEdge, shell)) return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

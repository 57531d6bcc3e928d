// The imposed cuttings of the operator: setting and unsetting them, their
// status, the finders of the objects they make, their maintenance, tests
// and dumps, and the intersection of two cutting edges of a face.
#include "ZYLImposedCuttings.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLMergeCells.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ImposedCuttingsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCutting";

// Raises with the abort code. The line is a parameter because __LINE__ has to expand at the
// failing check for the report to point there. The noreturn mark matters too: callers dereference
// a pointer right after its null check, and ImposedStatus has no return in its default branch.
[[noreturn]] void ImposedRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, ImposedCuttingsSource, line); }
// Same as ImposedRaise but with the invalid-boolean code, used where an object is present but an
// orientation, dimension or argument has a value that does not fit.
[[noreturn]] void ImposedRaiseValue(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ImposedCuttingsSource, line);
}

// Goes from a public cell to its implementation of the wanted type. A null cell and a cell of
// another kind both give null, so one null test in the caller covers both cases.
template <class Impl>
Impl* ImposedImpl(ZYLCell* cell) {
  return cell ? dynamic_cast<Impl*>(cell->GetImpl()) : nullptr;
}

ZYLCXShell* ImposedShellImpl(ZYLShell* shell) { return shell ? dynamic_cast<ZYLCXShell*>(shell->GetImpl()) : nullptr; }

// The subdivision face of a public face (null for none).
ZYLSubdFace* ImposedSubdFace(ZYLFace* face) {
  auto* cxFace = ImposedImpl<ZYLCXFace>(face);
  return cxFace ? cxFace->GetSubdFace() : nullptr;
}

// Runs body with the common catch of the operator's cutting members: a
// caught error's message text and history are printed, and it is raised
// again.
template <class Body>
auto ImposedCatch(Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (ZYLErrorException& caught) {
    ZYLBooleanPrintError(caught);
    // A bare throw passes on the error object that was caught, with its real type and its history,
    // instead of a copy made as ZYLErrorException.
    throw;
  }
}

// Count convention of the finders: the count starts at 0 and goes up by one
// for every match after the first; without count a second match raises.
class ImposedMatches {
 public:
  // The caller's count is cleared as soon as the object is built, so a finder that leaves early
  // still gives a defined count of 0.
  explicit ImposedMatches(long* count) : _count(count) {
    if (_count) *_count = 0;
  }
  // Whether candidate is the first match (to be answered).
  template <class T>
  bool Take(T* candidate, T*& found, int line) {
    if (!found) {
      found = candidate;
      return true;
    }
    if (!_count) ImposedRaise(line);
    ++*_count;
    return false;
  }

 private:
  long* _count;
};

// The shells of a subdivision face marked touched.
void ImposedTouchShells(ZYLSubdFace* face) {
  if (!face) return;
  if (ZYLCXShell* left = face->GetLeftShell()) left->SetTouched(1);
  if (ZYLCXShell* right = face->GetRightShell()) right->SetTouched(1);
}

// The intersection vertices among the subdivision vertices of vertex, in
// their stored order.
std::vector<ZYLSubdIntersectionVertex*> ImposedIVsOf(ZYLCXVertex* vertex) {
  std::vector<ZYLSubdIntersectionVertex*> ivs;
  if (!vertex) return ivs;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i)
    if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex->GetOccurence(i))) ivs.push_back(iv);
  return ivs;
}

// The subdivision edges of edge, in their stored order.
std::vector<ZYLSubdEdge*> ImposedSubdEdgesOf(ZYLCXEdge* edge) {
  std::vector<ZYLSubdEdge*> edges;
  if (!edge) return edges;
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(i))) edges.push_back(subd);
  return edges;
}

// Appends point to the macro point of vertex (a macro point, checked by the
// caller) with the trace of the macro-point switch.
void ImposedAppendToMacroPoint(ZYLMacroPoint* macro, ZYLPointOnEdgeCurve* point, const char* caller) {
  macro->Append(point);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << caller << " : MacroPoint[ " << static_cast<const void*>(macro) << "]->Append("
                                      << static_cast<const void*>(point) << ")"
                                      << "\n";
}

// The macro point of vertex; none raises 0x2000d.
ZYLMacroPoint* ImposedMacroPoint(ZYLCXVertex* vertex, int line) {
  ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint)) ImposedRaise(line);
  return static_cast<ZYLMacroPoint*>(point);
}

// Isolates and deletes an occurrence.
void ImposedDelete(ZYLSubdOccurence* occurrence) {
  // Isolate comes first because it needs the live object to take it out of its links. After this
  // call other copies of the pointer dangle, so a caller that keeps lists has to clear its entry,
  // as the redundancy removal does.
  occurrence->Isolate();
  delete occurrence;
}

// The bounding edges of an edge domain, once each, from its first edge.
std::vector<ZYLSubdBoundingEdge*> ImposedRing(ZYLCXEdgeDomain* domain) {
  std::vector<ZYLSubdBoundingEdge*> ring;
  const int32_t count = domain->GetNbRingUses();
  for (int32_t i = 0; i < count; ++i) ring.push_back(domain->RetrieveEdge(i));
  return ring;
}

// The orientation of an occurrence against its class as a boolean; 2
// (unknown) and any value other than 1 or -1 raise 0x20006.
ZYLSubdBoolean ImposedProduct(ZYLSubdEdge* first, ZYLSubdEdge* second, int line) {
  const short a = first->GetOriVsClass();
  const short b = second->GetOriVsClass();
  if (a == ZYLSubdUnset || b == ZYLSubdUnset) ImposedRaiseValue(line);
  const int product = a * b;
  // The second failure reports line + 1, so the two causes, an unset orientation and a product out
  // of range, can be told apart in the message.
  if (product != 1 && product != -1) ImposedRaiseValue(line + 1);
  return static_cast<ZYLSubdBoolean>(product);
}

// Restores the engine parameters that IntersectCuttingEdges sets, on every
// exit: the subdivision session goes back to -1, the active body, the
// confusion management and the conditional edge intersection to what they
// were.
class ImposedIntersectionScope {
 public:
  // The earlier values are read in the initializer list, so the object has to be built before any
  // of these parameters is changed; otherwise the destructor would put back the new values.
  ImposedIntersectionScope()
      : _activeBody(GetParameters()->GetActiveBody()),
        _confusion(GetParameters()->GetConfusionManagement()),
        _conditional(GetParameters()->GetConditionalEdgeIntersection()) {}
  ~ImposedIntersectionScope() {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdFalse);
    parameters->SetActiveBody(_activeBody);
    parameters->SetConfusionManagement(_confusion);
    parameters->SetConditionalEdgeIntersection(_conditional);
  }
  ImposedIntersectionScope(const ImposedIntersectionScope&) = delete;
  ImposedIntersectionScope& operator=(const ImposedIntersectionScope&) = delete;

 private:
  ZYLCXBody* _activeBody;
  ZYLSubdBoolean _confusion;
  ZYLSubdBoolean _conditional;
};

}  // namespace

// ------------------------------------------------------------------ finders

ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdEdge(ZYLSubdEdge* edge, ZYLVertex* vertex, long* count) {
  ImposedMatches matches(count);
  ZYLSubdIntersectionVertex* found = nullptr;
  if (!edge) return nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex)))
    if (iv->HasContainer() && iv->GetContainer() == edge) matches.Take(iv, found, __LINE__);
  return found;
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInEdge(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex,
                                                   long* count) {
  // Cleared here as well, since the exits below return before RetrieveCuttingIVInSubdEdge gets a
  // chance to do it.
  if (count) *count = 0;
  auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
  auto* cxFace = ImposedImpl<ZYLCXFace>(face);
  if (!cxEdge || !cxFace) return nullptr;
  ZYLSubdEdge* holder = cxEdge->GetSubdEdge(cxFace, side);
  // An edge with no use on the boundary of the face may still be one imposed in it, so the
  // intersection edge is tried next. With neither, the answer is null and no error is raised.
  if (!holder) holder = RetrieveCuttingIEInFaceOrBoundary(face, edge);
  return holder ? RetrieveCuttingIVInSubdEdge(holder, vertex, count) : nullptr;
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInFaceBoundary(ZYLFace* face, ZYLVertex* vertex, long* count,
                                                           ZYLSubdBoundingEdge** edge) {
  ImposedMatches matches(count);
  if (edge) *edge = nullptr;
  ZYLSubdFace* subdFace = ImposedSubdFace(face);
  ZYLSubdIntersectionVertex* found = nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex))) {
    if (!iv->HasContainer()) continue;
    ZYLSubdEdge* holder = iv->RetrieveContainerEdge();
    // An intersection vertex that has a container must lead to an edge. This is checked before the
    // face is compared, so a broken link raises even when it concerns a face other than the one
    // asked for.
    if (!holder) ImposedRaise(__LINE__);
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
    if (!bounding || !subdFace || bounding->RetrieveFace() != subdFace) continue;
    // The edge is written just for the match that is returned. Further matches raise the count but
    // leave edge paired with the first vertex.
    if (matches.Take(iv, found, __LINE__) && edge) *edge = bounding;
  }
  return found;
}

// Wider than RetrieveCuttingIVInFaceBoundary: it accepts an intersection vertex on a bounding edge
// of the face and also one on an edge lying inside the face.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInFace(ZYLFace* face, ZYLVertex* vertex, long* count) {
  ImposedMatches matches(count);
  ZYLSubdFace* subdFace = ImposedSubdFace(face);
  ZYLSubdIntersectionVertex* found = nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex))) {
    if (!iv->HasContainer()) continue;
    ZYLSubdEdge* holder = iv->RetrieveContainerEdge();
    if (!holder) ImposedRaise(__LINE__);
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
    ZYLSubdFace* holderFace = bounding ? bounding->RetrieveFace() : nullptr;
    // An edge imposed inside a face has no face of its own through a loop, so the face that
    // contains it is asked for. An edge with neither is treated as an error and not as a mismatch.
    if (!holderFace) holderFace = RetrieveContainingFace(holder);
    if (!holderFace) ImposedRaise(__LINE__);
    if (subdFace && holderFace == subdFace) matches.Take(iv, found, __LINE__);
  }
  return found;
}

// Looks for an occurrence of second that is held by an occurrence of first, then checks that this
// holding vertex belongs to an edge of the face. The order of the two vertices therefore matters:
// first is the support and second is the one that cuts.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInVertex(ZYLFace* face, ZYLVertex* first, ZYLVertex* second, long* count) {
  ImposedMatches matches(count);
  ZYLSubdFace* subdFace = ImposedSubdFace(face);
  auto* cxFirst = ImposedImpl<ZYLCXVertex>(first);
  ZYLSubdIntersectionVertex* found = nullptr;
  if (!subdFace || !cxFirst) return nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(second))) {
    ZYLSubdOccurence* container = iv->GetContainer();
    // The comparison is made on the class, because first can have several occurrences, such as one
    // per edge use, and any of them may be the container.
    if (!container || container->GetClass() != cxFirst) continue;
    auto* at = dynamic_cast<ZYLSubdVertex*>(container);
    ZYLSubdEdge* holder = at ? at->RetrieveEdge() : nullptr;
    if (!holder) continue;
    // An edge of a loop answers through its face; an edge imposed inside a
    // face, which has no loop, through the face containing it.
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
    ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr;
    ZYLSubdFace* holderFace = loop ? bounding->RetrieveFace() : RetrieveContainingFace(holder);
    if (holderFace == subdFace) matches.Take(iv, found, __LINE__);
  }
  return found;
}

// At a corner of a loop, two bounding vertices stand for the same place, this one and its adjacent
// one, and the intersection vertex may be linked to either. Both are accepted here so that a
// second one is not built at the same corner. One match in each raises.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdVertexOrAdjacent(ZYLSubdBoundingVertex* bounding, ZYLVertex* vertex) {
  if (!bounding) return nullptr;
  ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertexInEdgeDomain();
  ZYLSubdIntersectionVertex* found = nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex))) {
    ZYLSubdOccurence* container = iv->GetContainer();
    // The container is tested for null first. Without that, a missing adjacent vertex would
    // compare equal to a missing container, and an unlinked intersection vertex would be taken as
    // a match.
    if (!container || (container != bounding && container != adjacent)) continue;
    if (found) ImposedRaise(__LINE__);
    found = iv;
  }
  return found;
}

ZYLSubdIntersectionEdge* RetrieveCuttingIEInFace(ZYLFace* face, ZYLEdge* edge) {
  ZYLSubdFace* subdFace = ImposedSubdFace(face);
  ZYLSubdIntersectionEdge* found = nullptr;
  if (!subdFace) return nullptr;
  for (ZYLSubdEdge* subd : ImposedSubdEdgesOf(ImposedImpl<ZYLCXEdge>(edge))) {
    if (subd->GetContainer() != subdFace) continue;
    if (found) ImposedRaise(__LINE__);
    // An occurrence held directly by a face has to be an intersection edge, and the flag is what
    // justifies the static_cast. Anything else found there raises instead of being passed over.
    found = subd->IsIE() == ZYLSubdTrue ? static_cast<ZYLSubdIntersectionEdge*>(subd) : nullptr;
    if (!found) ImposedRaise(__LINE__);
  }
  return found;
}

// Answers with the first stored occurrence that has the shell on one of its sides and does not
// test for more. An edge used twice in the same shell gives the earlier of the two, so the result
// depends on the stored order.
ZYLSubdEdge* FindSubdEdgeInShell(ZYLShell* shell, ZYLEdge* edge) {
  ZYLCXShell* cxShell = ImposedShellImpl(shell);
  if (!cxShell) return nullptr;
  for (ZYLSubdEdge* subd : ImposedSubdEdgesOf(ImposedImpl<ZYLCXEdge>(edge))) {
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    subd->RetrieveShells(first, second);
    if (first == cxShell || second == cxShell) return subd;
  }
  return nullptr;
}

void ReportOnModelisableAndCuttingEdges(ZYLSubdArrayOccurenceP* edges, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting) {
  // Null arguments raise here, while an empty array is accepted and reports nothing.
  if (!edges || !subdEdge) ImposedRaise(__LINE__);
  // Every orientation is checked before the first report.
  std::vector<ZYLSubdBoolean> products;
  for (int32_t i = 0; i < edges->GetCount(); ++i) {
    auto* other = dynamic_cast<ZYLSubdEdge*>((*edges)[i]);
    if (!other) ImposedRaise(__LINE__);
    // The product is stored for each entry, including subdEdge itself if it is in the list, so
    // that products and edges keep the same indices in the second loop. Stopping at a bad
    // orientation here leaves all the edges as they were.
    products.push_back(ImposedProduct(subdEdge, other, __LINE__));
  }
  for (int32_t i = 0; i < edges->GetCount(); ++i) {
    auto* other = static_cast<ZYLSubdEdge*>((*edges)[i]);
    // The list may hold the source edge itself, and reporting it on itself is skipped.
    if (other == subdEdge) continue;
    // The boundary of the source goes onto the other edge before its contents do. Both calls get
    // the same product, so start and end are swapped consistently when the edges run in opposite
    // directions.
    if (lookForExisting == ZYLSubdTrue) other->ReportBoundary(subdEdge, products[static_cast<size_t>(i)], order);
    other->ReportAllDimContents(subdEdge, products[static_cast<size_t>(i)], 0, order);
  }
}

// Collects both groups of occurrences of the edge, appends the cutting ones to the modelisable
// ones and hands the joined list to the other form. The orientation check there thus covers both
// groups before the first report.
void ReportOnModelisableAndCuttingEdges(ZYLEdge* edge, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting) {
  auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
  if (!cxEdge) ImposedRaise(__LINE__);
  ZYLSubdArrayOccurenceP edges;
  ZYLSubdArrayOccurenceP cutting;
  GetModelisableAndCuttingSubdEdges(cxEdge, edges, cutting);
  for (int32_t i = 0; i < cutting.GetCount(); ++i) edges.Add(cutting[i]);
  ReportOnModelisableAndCuttingEdges(&edges, subdEdge, order, lookForExisting);
}

// Expects at most one cutting intersection vertex in the shell and raises on a second. Where
// several are acceptable, RetrieveCuttingIVsInShell is the one to use. A null shell raises as soon
// as the vertex has an intersection vertex to test, and gives null if it has none.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdBoundingEdge** edge) {
  ZYLCXShell* cxShell = ImposedShellImpl(shell);
  if (edge) *edge = nullptr;
  ZYLSubdIntersectionVertex* found = nullptr;
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex))) {
    ZYLSubdBoundingEdge* through = nullptr;
    if (!IsSubdVertexCuttingInShell(cxShell, iv, &through)) continue;
    if (found) ImposedRaise(__LINE__);
    found = iv;
    if (edge) *edge = through;
  }
  return found;
}

// Adds to out without clearing it, so a caller can gather the results of several calls in one
// array.
void RetrieveCuttingIVsInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdArrayOccurenceP& out) {
  ZYLCXShell* cxShell = ImposedShellImpl(shell);
  for (ZYLSubdIntersectionVertex* iv : ImposedIVsOf(ImposedImpl<ZYLCXVertex>(vertex)))
    if (IsSubdVertexCuttingInShell(cxShell, iv, nullptr)) out.Add(iv);
}

// Unlike the vertex finder, a null shell does not raise here, because IsSubdEdgeCuttingInShell
// answers 0 for it and the result is null. Two matching occurrences still raise.
ZYLSubdEdge* RetrieveCuttingIEInShell(ZYLShell* shell, ZYLEdge* edge) {
  ZYLCXShell* cxShell = ImposedShellImpl(shell);
  ZYLSubdEdge* found = nullptr;
  for (ZYLSubdEdge* subd : ImposedSubdEdgesOf(ImposedImpl<ZYLCXEdge>(edge))) {
    if (!IsSubdEdgeCuttingInShell(cxShell, subd)) continue;
    if (found) ImposedRaise(__LINE__);
    found = subd;
  }
  return found;
}

// ------------------------------------------------------------- maintenance

void TouchInShell(ZYLCXEdge* edge) {
  if (!edge) ImposedRaise(__LINE__);
  // The edge is marked even when none of its occurrences belongs to a loop. Marks on loops and
  // shells follow for the uses that do have one.
  edge->SetTouched(1);
  for (ZYLSubdEdge* subd : ImposedSubdEdgesOf(edge)) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(subd);
    ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr;
    if (!loop) continue;
    loop->SetTouched(1);
    ImposedTouchShells(bounding->RetrieveFace());
  }
}

// Follows the links from the vertex to its container, then to the edge, the loop and the face, and
// compares the shells on both sides of that face. A vertex with no container, or whose edge has no
// loop, answers 0 and does not raise.
int IsSubdVertexCuttingInShell(ZYLCXShell* shell, ZYLSubdVertex* vertex, ZYLSubdBoundingEdge** through) {
  if (!shell) ImposedRaise(__LINE__);
  if (through) *through = nullptr;
  ZYLSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
  if (!container) return 0;
  ZYLSubdEdge* holder = nullptr;
  // The dimension of the container decides how to reach the edge: a vertex (0) gives the edge it
  // bounds, and an edge (1) is already it. With a face (2) the vertex is held by no edge, so it
  // does not count as cutting here.
  switch (vertex->GetContainerDimension()) {
    case 0: {
      auto* bounding = dynamic_cast<ZYLSubdVertex*>(container);
      holder = bounding ? bounding->RetrieveEdge() : nullptr;
      break;
    }
    case 1:
      holder = dynamic_cast<ZYLSubdEdge*>(container);
      break;
    case 2:
      return 0;
    default:
      ImposedRaiseValue(__LINE__);
  }
  auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
  ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr;
  ZYLSubdFace* face = loop ? bounding->RetrieveFace() : nullptr;
  if (!face || (face->GetLeftShell() != shell && face->GetRightShell() != shell)) return 0;
  // Set just on success; on the exits with 0 it keeps the null written at the start.
  if (through) *through = bounding;
  return 1;
}

int IsSubdEdgeCuttingInShell(ZYLCXShell* shell, ZYLSubdEdge* edge) {
  if (!edge) return 0;
  ZYLSubdEdge* ie = edge->IsIE() == ZYLSubdTrue ? edge : nullptr;
  if (!ie) return 0;
  ZYLSubdOccurence* container = edge->GetContainer();
  // In an edge-on-edge cutting, SetCutting links the confused edge into the boundary and not the
  // intersection edge itself. An intersection edge with no container is therefore judged by the
  // container of its confused edge.
  if (!container && edge->GetConfusedEdge()) container = edge->GetConfusedEdge()->GetContainer();
  if (!container) return 0;
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  container->RetrieveShells(first, second);
  return shell && (first == shell || second == shell) ? 1 : 0;
}

// ------------------------------------------------------- setting cuttings

void UpdateCXVertexWithNewIV(ZYLCXVertex* vertex, ZYLSubdIntersectionVertex* iv) {
  if (!iv) ImposedRaise(__LINE__);
  ZYLMacroPoint* macro = ImposedMacroPoint(vertex, __LINE__);
  // The macro point and the point are fetched before the link is made, so a vertex of the wrong
  // kind raises before it has received the new occurrence.
  ZYLPointOnEdgeCurve* point = iv->RetrievePOEC();
  vertex->LinkOccurence(iv);
  ImposedAppendToMacroPoint(macro, point, "UpdateCXVertexWithNewIV");
}

namespace {

// One end of an edge-on-edge cutting, every check made: the intersection
// vertex found there, or what building one needs.
struct ImposedCuttingEnd {
  // When this is set, the fields from vertex to point other than onEdge are left at their
  // defaults, and ImposedBuildEnd returns it without reading them.
  ZYLSubdIntersectionVertex* found = nullptr;
  ZYLCXVertex* vertex = nullptr;
  ZYLMacroPoint* macro = nullptr;
  ZYLSubdOccurence* container = nullptr;
  bool onEdge = false;
  ZYLPointOnEdgeCurve* point = nullptr;
  ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
};

// Makes the checks and lookups for one end of an edge-on-edge cutting and links nothing. The
// caller can prepare both ends first, so that a problem at the second does not leave the first
// half built.
ImposedCuttingEnd ImposedPrepareEnd(ZYLCXCell* cuttingVertex, ZYLCXCell* limit, ZYLSubdBoundingVertex* boundingVertex,
                                    ZYLSubdBoolean orientation, ZYLSubdBoundingEdge* boundingEdge, ZYLCXEdge* support,
                                    ZYLCXVertex* supportStart, ZYLCXVertex* supportEnd, ZYLPointOnEdgeCurve* point) {
  ImposedCuttingEnd end;
  auto* publicVertex = cuttingVertex ? dynamic_cast<ZYLVertex*>(cuttingVertex->GetCellInterface()) : nullptr;
  if (!publicVertex) ImposedRaise(__LINE__);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ImposedRaiseValue(__LINE__);
  // The end of the cutting lies either inside the support, when limit is the support edge itself,
  // or on one of its two end vertices. Any other limit raises.
  end.onEdge = limit && limit == support;
  const bool onVertex = limit && (limit == supportStart || limit == supportEnd);
  if (!end.onEdge && !onVertex) ImposedRaiseValue(__LINE__);
  if (!boundingEdge) ImposedRaise(__LINE__);
  if (end.onEdge) {
    end.found = RetrieveCuttingIVInSubdEdge(boundingEdge, publicVertex, nullptr);
  } else {
    if (!boundingVertex || boundingVertex->GetClass() != limit) ImposedRaiseValue(__LINE__);
    // On a vertex the point is dictated by the bounding vertex. The caller may leave it null, but
    // one that is given has to be that same point.
    if (point && point != boundingVertex->ReturnPOEC()) ImposedRaiseValue(__LINE__);
    end.found = RetrieveCuttingIVInSubdVertexOrAdjacent(boundingVertex, publicVertex);
  }
  // A vertex that already ends a confusion on this side is not reused.
  if (end.found && orientation == ZYLSubdTrue && end.found->RetrieveLeftLeftConfusionLimit()) end.found = nullptr;
  if (end.found && orientation == ZYLSubdFalse && end.found->RetrieveRightRightConfusionLimit()) end.found = nullptr;
  if (end.found) return end;
  // From here on nothing can be reused, so what a new intersection vertex needs is collected. The
  // cast may give null, which ImposedMacroPoint turns into an error.
  end.vertex = dynamic_cast<ZYLCXVertex*>(cuttingVertex);
  end.macro = ImposedMacroPoint(end.vertex, __LINE__);
  if (end.onEdge) {
    // Inside an edge no existing vertex supplies a point, so the caller has to give one. It is
    // checked here and not earlier because it is not needed when an existing intersection vertex
    // is reused.
    if (!point) ImposedRaiseValue(__LINE__);
    end.point = point;
    end.container = boundingEdge;
  } else {
    end.point = boundingVertex->ReturnPOEC();
    if (!end.point) ImposedRaise(__LINE__);
    end.location = ZYLSubdLocationStart;
    end.container = boundingVertex;
  }
  return end;
}

// Returns the vertex found, or builds one from the prepared data. A reused vertex is neither
// linked nor appended to the macro point again, so preparing and building twice does not add a
// second point.
ZYLSubdIntersectionVertex* ImposedBuildEnd(const ImposedCuttingEnd& end, ZYLPCurve* pcurve) {
  if (end.found) return end.found;
  auto* iv = new ZYLSubdIntersectionVertex();
  iv->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  // The kind of link follows the dimensions: a vertex within an edge is content of lower
  // dimension, and a vertex within a vertex is content of the same dimension. The finders depend
  // on this, since they read the container to tell the two cases apart.
  if (end.onEdge)
    end.container->LinkLowerDimContent(iv);
  else
    end.container->LinkIsoDimContent(iv);
  iv->SetFeatures(end.point, pcurve, ZYLCrossingUnknown, end.location, ZYLSubdIntersectionNonZero);
  end.vertex->LinkOccurence(iv);
  ImposedAppendToMacroPoint(end.macro, end.point, "RetrieveOrBuildCuttingIVInEdgeOrBoundary");
  return iv;
}

}  // namespace

// The preparation is evaluated as the argument of the build, so its checks are complete before an
// intersection vertex can be created.
ZYLSubdIntersectionVertex* RetrieveOrBuildCuttingIVInEdgeOrBoundary(
    ZYLCXCell* cuttingVertex, ZYLCXCell* limit, ZYLSubdBoundingVertex* boundingVertex, ZYLSubdBoolean orientation,
    ZYLSubdBoundingEdge* boundingEdge, ZYLCXEdge* support, ZYLCXVertex* supportStart, ZYLCXVertex* supportEnd,
    ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve) {
  return ImposedBuildEnd(ImposedPrepareEnd(cuttingVertex, limit, boundingVertex, orientation, boundingEdge, support,
                                           supportStart, supportEnd, point),
                         pcurve);
}

// The edge makes the occurrence, with its order and signs left unknown and no container. The
// caller has to link it into a face, as SetCutting does for an edge in a face.
ZYLSubdIntersectionEdge* BuildIEInClass(ZYLCXEdge* edge, ZYLPCurve* pcurve) {
  if (!edge || !pcurve) ImposedRaise(__LINE__);
  return edge->CreateIntersectionEdge(nullptr, pcurve, ZYLSubdUndetermined, ZYLSubdOrderUnset, ZYLSubdSignUnknown,
                                      ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
}

// Imposes a vertex inside an edge of the face. The edge may be a boundary of the face or one
// already imposed in it, and the call has no effect if the edge is neither or if the cutting is
// already there.
void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex,
                                        ZYLPointOnEdgeCurve* point, ZYLEdge* /*unused*/) {
  ImposedCatch([&] {
    auto* cxFace = ImposedImpl<ZYLCXFace>(face);
    auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
    auto* cxVertex = ImposedImpl<ZYLCXVertex>(vertex);
    if (!cxFace || !cxEdge || !cxVertex || !point) ImposedRaise(__LINE__);
    ZYLSubdFace* subdFace = cxFace->GetSubdFace();
    ZYLSubdEdge* holder = cxEdge->GetSubdEdge(cxFace, side);
    ZYLCXEdgeDomain* loop = nullptr;
    if (holder) {
      // An edge found through the face and side is a bounding edge, so its own loop is the one to
      // mark. For an edge imposed inside the face, the first loop of the face is used in its
      // place.
      loop = static_cast<ZYLSubdBoundingEdge*>(holder)->RetrieveLoop();
    } else {
      holder = RetrieveCuttingIEInFaceOrBoundary(face, edge);
      loop = subdFace ? subdFace->GetFirstLoop() : nullptr;
    }
    if (!holder) return;
    if (!loop) ImposedRaise(__LINE__);
    // Makes the call repeatable: setting the same cutting twice leaves one intersection vertex. No
    // count is passed, so two that are already there raise.
    if (RetrieveCuttingIVInSubdEdge(holder, vertex, nullptr)) return;
    // UpdateCXVertexWithNewIV makes this check too, but by then the new vertex is already linked
    // to the edge. Testing here keeps a failure from leaving it there.
    ZYLMacroPoint* macro = ImposedMacroPoint(cxVertex, __LINE__);
    (void)macro;  // checked before the vertex is made
    ZYLSubdIntersectionVertex* iv =
        ZYLSubdIntersectionVertex::CreateNonZero(point, holder->RetrievePCurve(), ZYLSubdLocationInside);
    holder->LinkLowerDimContent(iv);
    UpdateCXVertexWithNewIV(cxVertex, iv);
    loop->SetTouched(1);
    ImposedTouchShells(subdFace);
  });
}

void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second, ZYLEdge* /*unused*/) {
  ImposedCatch([&] {
    long found = 0;
    // A count is passed so that several existing cuttings do not raise; one is enough for there to
    // be nothing to do.
    if (RetrieveCuttingIVInVertex(face, first, second, &found)) return;
    ZYLSubdFace* subdFace = ImposedSubdFace(face);
    auto* cxFirst = ImposedImpl<ZYLCXVertex>(first);
    auto* cxSecond = ImposedImpl<ZYLCXVertex>(second);
    if (!subdFace || !cxFirst || !cxSecond) ImposedRaise(__LINE__);
    ZYLSubdVertex* chosen = nullptr;
    ZYLSubdEdge* chosenEdge = nullptr;
    ZYLCXEdgeDomain* chosenLoop = nullptr;
    ZYLSubdVertex* fallback = nullptr;
    ZYLSubdEdge* fallbackEdge = nullptr;
    // Looks through the occurrences of first for one whose edge belongs to the face. A use in a
    // loop of the face ends the search at once, while one on an edge imposed inside the face is
    // remembered and used if no loop use turns up.
    for (int32_t i = 0; i < cxFirst->GetNbOccurences() && !chosen; ++i) {
      auto* candidate = dynamic_cast<ZYLSubdVertex*>(cxFirst->GetOccurence(i));
      ZYLSubdEdge* holder = candidate ? candidate->RetrieveEdge() : nullptr;
      if (!holder) continue;
      auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
      ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr;
      if (loop) {
        if (bounding->RetrieveFace() == subdFace) {
          chosen = candidate;
          chosenEdge = holder;
          chosenLoop = loop;
        }
      } else if (!fallback && RetrieveContainingFace(holder) == subdFace) {
        fallback = candidate;
        fallbackEdge = holder;
      }
    }
    if (!chosen) {
      chosen = fallback;
      chosenEdge = fallbackEdge;
      // The edge of the fallback has no loop, so the first loop of the face takes the touched
      // mark. If there was no fallback either, the check below raises.
      chosenLoop = subdFace->GetFirstLoop();
    }
    if (!chosen || !chosenEdge || !chosenLoop) ImposedRaise(__LINE__);
    ImposedMacroPoint(cxSecond, __LINE__);
    ZYLSubdIntersectionVertex* iv = ZYLSubdIntersectionVertex::CreateNonZero(
        chosen->RetrievePOEC(), chosenEdge->RetrievePCurve(), ZYLSubdLocationNoGeometry);
    // Linked as content of the same dimension, since a vertex is held by a vertex.
    // RetrieveCuttingIVInVertex finds it again through this container.
    chosen->LinkIsoDimContent(iv);
    UpdateCXVertexWithNewIV(cxSecond, iv);
    chosenLoop->SetTouched(1);
    ImposedTouchShells(subdFace);
  });
}

// Imposes the edge lying on the edge support. firstCell and firstPoint go with the start vertex of
// lying, secondCell and secondPoint with its end vertex. Everything is checked or looked up first,
// then an intersection edge and its confused edge are linked, and with a shell the result is also
// reported on the adjacent edge of the support.
void ZYLTopologicalOperator::SetCutting(ZYLShell* shell, ZYLFace* face, ZYLEdge* support, short side, ZYLEdge* lying,
                                        ZYLCell* firstCell, ZYLCell* secondCell, ZYLPointOnEdgeCurve* firstPoint,
                                        ZYLPointOnEdgeCurve* secondPoint) {
  ImposedCatch([&] {
    auto* e1 = ImposedImpl<ZYLCXEdge>(support);
    auto* c1 = ImposedImpl<ZYLCXCell>(firstCell);
    auto* c2 = ImposedImpl<ZYLCXCell>(secondCell);
    if (!e1) ImposedRaise(__LINE__);
    ZYLSubdFace* subdFace = nullptr;
    ZYLSubdBoundingEdge* boundary = nullptr;
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    // A shell given must be a concrete one: it is not to be taken for none.
    if (shell && !cxShell) ImposedRaise(__LINE__);
    // A face, when given, picks the use of the support together with side, even if a shell is
    // given as well. Without a face, the first use of the support in the shell is taken.
    if (face) {
      auto* cxFace = ImposedImpl<ZYLCXFace>(face);
      subdFace = cxFace ? cxFace->GetSubdFace() : nullptr;
      boundary = cxFace ? e1->GetSubdEdge(cxFace, side) : nullptr;
    } else {
      if (!shell) ImposedRaise(__LINE__);
      boundary = dynamic_cast<ZYLSubdBoundingEdge*>(FindSubdEdgeInShell(shell, support));
    }
    if (!boundary) ImposedRaise(__LINE__);
    auto* e1Start = dynamic_cast<ZYLCXVertex*>(e1->GetStartVertex());
    auto* e1End = dynamic_cast<ZYLCXVertex*>(e1->GetEndVertex());
    if (!e1Start || !e1End) ImposedRaise(__LINE__);
    // Each end of lying has to fall on the support itself or on one of its end vertices. A cell
    // that did not convert is null and fails here too.
    for (ZYLCXCell* limit : {c1, c2})
      if (limit != e1 && limit != e1Start && limit != e1End) ImposedRaise(__LINE__);
    auto* e2 = ImposedImpl<ZYLCXEdge>(lying);
    if (!e2) ImposedRaise(__LINE__);
    auto* s2 = dynamic_cast<ZYLCXVertex*>(e2->GetStartVertex());
    auto* t2 = dynamic_cast<ZYLCXVertex*>(e2->GetEndVertex());
    if (!s2 || !t2) ImposedRaise(__LINE__);
    ZYLPointOnEdgeCurve* s2Point = s2->GetGeometryOnEdge(e2, 2);
    ZYLPointOnEdgeCurve* t2Point = t2->GetGeometryOnEdge(e2, 2);
    ZYLPCurve* pcurve = boundary->RetrievePCurve();
    short o2 = 0;
    short o1 = 0;
    ZYLEdgeCurve* g2 = e2->GetCurve(&o2);
    ZYLEdgeCurve* g1 = e1->GetCurve(&o1);
    if (!g1 || !g2) ImposedRaise(__LINE__);
    // The two edges must share their geometry: either the same curve, or a merged curve of lying
    // that has the support's curve among its members. The members are numbered from 1, hence the
    // loop bounds.
    if (g1 != g2) {
      if (!g2->IsATypeOf(ZYLGeoCode::MergedCurve)) ImposedRaise(__LINE__);
      bool merges = false;
      for (int i = 1; i <= g2->GetNumberOfCurves() && !merges; ++i) merges = g2->GetCurve(i) == g1;
      if (!merges) ImposedRaise(__LINE__);
    }
    const short relative = g2->GetOrientation(pcurve);
    if ((o2 != 1 && o2 != -1) || (relative != 1 && relative != -1)) ImposedRaiseValue(__LINE__);
    const auto ieOrientation = static_cast<ZYLSubdBoolean>(relative);
    // Combines the orientation of lying on its curve with that of the pcurve. With o2 = 1 and
    // relative = -1, w is -1, so the intersection edge starts at the end vertex of lying and takes
    // secondCell and secondPoint for its start. With both at -1, w is 1 and the order is kept.
    const short w = relative == 1 ? o2 : static_cast<short>(-o2);
    const bool along = w == 1;
    ZYLCXVertex* startVertex = along ? s2 : t2;
    ZYLCXCell* startCell = along ? c1 : c2;
    ZYLPointOnEdgeCurve* startPoint = along ? firstPoint : secondPoint;
    ZYLCXVertex* endVertex = along ? t2 : s2;
    ZYLCXCell* endCell = along ? c2 : c1;
    ZYLPointOnEdgeCurve* endPoint = along ? secondPoint : firstPoint;
    ZYLPointOnEdgeCurve* from = along ? s2Point : t2Point;
    ZYLPointOnEdgeCurve* to = along ? t2Point : s2Point;
    // What the cutting needs from the support's loop and, in a shell, from
    // its adjacent edge is required before anything is linked.
    ZYLCXEdgeDomain* loop = boundary->RetrieveLoop();
    if (!loop) ImposedRaise(__LINE__);
    ZYLSubdEdgeCurve* adjacent = nullptr;
    ZYLCXEdgeDomain* adjacentLoop = nullptr;
    ZYLSubdBoolean k = ZYLSubdTrue;
    if (cxShell) {
      // A shell cutting has to appear on both uses of the support, so the other use and its loop
      // are found now. k says whether the two uses run the same way.
      auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(boundary);
      adjacent = curve ? curve->GetAdjacentEdge(cxShell, 0) : nullptr;
      adjacentLoop = adjacent ? adjacent->RetrieveLoop() : nullptr;
      if (!adjacent || !adjacentLoop) ImposedRaise(__LINE__);
      k = ImposedProduct(boundary, adjacent, __LINE__);
    }
    if (!from || !to) ImposedRaise(__LINE__);
    // The orientation passed says which side of an existing vertex must be free: true at the start
    // tests its left confusion limit, false at the end tests the right one. The bounding vertex of
    // the same end of the support goes with it.
    const ImposedCuttingEnd startEnd = ImposedPrepareEnd(startVertex, startCell, boundary->GetStart(), ZYLSubdTrue,
                                                         boundary, e1, e1Start, e1End, startPoint);
    const ImposedCuttingEnd endEnd =
        ImposedPrepareEnd(endVertex, endCell, boundary->GetEnd(), ZYLSubdFalse, boundary, e1, e1Start, e1End, endPoint);
    // Every requirement met: from here on the cutting is linked.
    auto* ie = new ZYLSubdIntersectionEdge(pcurve, from, to);
    ie->SetContainerDimension(0);
    ZYLSubdIntersectionVertex* ivStart = ImposedBuildEnd(startEnd, pcurve);
    ZYLSubdIntersectionVertex* ivEnd = ImposedBuildEnd(endEnd, pcurve);
    auto* confused = new ZYLSubdConfusedEdge();
    ie->SetOriVsClass(ieOrientation);
    confused->SetOriVsClass(ieOrientation);
    e2->LinkOccurence(ie);
    ie->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    // The confused edge runs between the intersection vertices on the support, while the
    // intersection edge was built from the points of lying. The pair joins the two descriptions of
    // the same piece.
    confused->SetFeatures(pcurve, ivStart, ivEnd, ZYLSubdTrue);
    ie->LinkConfusedEdge(confused, ZYLSubdTrue);
    // It is the confused edge that becomes content of the boundary, at the same dimension. The
    // intersection edge is reached through it.
    boundary->LinkIsoDimContent(confused);
    // Ties each end of the confused edge to the point of lying at the same end. Both edges already
    // have their vertices here, so this has to follow SetFeatures.
    confused->GetStart()->SetSupportPoint(ie->GetStart()->ReturnPOEC());
    confused->GetEnd()->SetSupportPoint(ie->GetEnd()->ReturnPOEC());
    startVertex->LinkOccurence(ie->GetStart());
    endVertex->LinkOccurence(ie->GetEnd());
    loop->SetTouched(1);
    // Without a shell there is no adjacent use to update, and marking the shells of the face ends
    // the work.
    if (!cxShell) {
      ImposedTouchShells(subdFace ? subdFace : boundary->RetrieveFace());
      return;
    }
    adjacentLoop->SetTouched(1);
    cxShell->SetTouched(1);
    const ZYLSubdIntersectionVertex* ends[2] = {ivStart, ivEnd};
    for (int i = 0; i < 2; ++i) {
      auto* iv = const_cast<ZYLSubdIntersectionVertex*>(ends[i]);
      // An end inside the support has an edge as container and needs no matching of corners. An
      // end on a vertex must first have its corner reported on the adjacent edge.
      if (iv->GetContainerDimension() != 0) continue;
      auto* container = dynamic_cast<ZYLSubdBoundingVertex*>(iv->GetContainer());
      if (!container) ImposedRaise(__LINE__);
      // With k true, start matches start. With k false the uses run in opposite directions, so the
      // start end (i = 0) goes to the end of the adjacent edge and the other (i = 1) to its start.
      const bool atStart = (i == 0) == (k == ZYLSubdTrue);
      ZYLSubdBoundingVertex* matching = atStart ? adjacent->GetStart() : adjacent->GetEnd();
      matching->ReportVertex(container, ZYLSubdTrue);
    }
    // Comes after the corners have been matched, and carries the contents of the boundary,
    // including the new confused edge, over to the adjacent use with orientation k.
    adjacent->ReportAllDimContents(boundary, k, 1, ZYLSubdTrue);
  });
}

void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLEdge* edge, ZYLPCurve* pcurve) {
  ImposedCatch([&] {
    auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
    ZYLSubdFace* subdFace = ImposedSubdFace(face);
    if (!cxEdge || !subdFace || !pcurve) ImposedRaise(__LINE__);
    ZYLSubdIntersectionEdge* ie = BuildIEInClass(cxEdge, pcurve);
    // The intersection edge has no container until this link. RetrieveCuttingIEInFace, and so
    // UnsetCutting, finds it by comparing that container with the face.
    subdFace->LinkLowerDimContent(ie);
    // If the edge has a split master for this pcurve, it is removed once the new intersection edge
    // is in place. Without one the call gives null and nothing is deleted.
    if (ZYLSubdEdge* master = GetSplitMasterSubdEdge(cxEdge, pcurve)) ImposedDelete(master);
    ImposedTouchShells(subdFace);
  });
}

// ----------------------------------------------------- unsetting cuttings

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex) {
  ImposedCatch([&] {
    long count = 0;
    // Passing a count means that several matches do not raise: the first is deleted and the others
    // stay. A cutting that does not exist is an error.
    ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInEdge(face, edge, side, vertex, &count);
    if (!iv) ImposedRaise(__LINE__);
    ImposedDelete(iv);
  });
}

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second) {
  ImposedCatch([&] {
    long count = 0;
    ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInVertex(face, first, second, &count);
    if (!iv) ImposedRaise(__LINE__);
    ImposedDelete(iv);
  });
}

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLEdge* edge) {
  ImposedCatch([&] {
    // There is no count here, so a second intersection edge of this edge in the face raises before
    // anything is deleted.
    ZYLSubdIntersectionEdge* ie = RetrieveCuttingIEInFace(face, edge);
    if (!ie) ImposedRaise(__LINE__);
    ImposedDelete(ie);
  });
}

// The lookup fills contained as well as returning an edge. If it returns none an error is raised,
// and nothing has been deleted by then.
void ZYLTopologicalOperator::UnsetCutting(ZYLEdge* support, ZYLEdge* lying) {
  ImposedCatch([&] {
    ZYLSubdArrayOccurenceP contained;
    ZYLSubdEdge* confused = RetrieveCuttingIEInEdge(support, lying, &contained);
    if (!confused) ImposedRaise(__LINE__);
    if (!confused->GetContainer()) ImposedDelete(confused);
    for (int32_t i = 0; i < contained.GetCount(); ++i) ImposedDelete(contained[i]);
  });
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLFace* face) {
  ImposedCatch([&] {
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    ZYLSubdFace* subdFace = ImposedSubdFace(face);
    if (!subdFace) ImposedRaise(__LINE__);
    auto* confused = dynamic_cast<ZYLSubdConfusedFace*>(subdFace->GetConfusedFace());
    ZYLSubdOccurence* container = confused ? confused->GetContainer() : nullptr;
    if (!container) ImposedRaise(__LINE__);
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    container->RetrieveShells(first, second);
    // The face may be coincident with a face of some other shell, so the container must have the
    // given shell on one of its sides before the cutting is undone.
    if (!cxShell || (first != cxShell && second != cxShell)) ImposedRaise(__LINE__);
    // Undoes the links of the confused face while it still exists; the delete below then frees it.
    confused->UnsetCutting();
    delete confused;
  });
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLVertex* vertex) {
  ImposedCatch([&] {
    ZYLSubdArrayOccurenceP ivs;
    // The matches are gathered in full before the first deletion. Finding none is not an error,
    // unlike in the forms above, and the edge form relies on this when it calls here for both ends
    // of an edge.
    RetrieveCuttingIVsInShell(shell, vertex, ivs);
    for (int32_t i = 0; i < ivs.GetCount(); ++i) ImposedDelete(ivs[i]);
  });
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLWire* wire) {
  ImposedCatch([&] {
    auto* cxWire = wire ? dynamic_cast<ZYLCXEdgeDomain*>(wire->GetImpl()) : nullptr;
    if (!cxWire) ImposedRaise(__LINE__);
    ZYLSubdBoundingEdge* first = cxWire->GetFirstEdge();
    for (ZYLSubdBoundingEdge* edge = first; edge;) {
      // Read before the cutting is removed, so the walk does not depend on the state of the
      // current edge afterwards. The walk stops at a null next for an open wire and on returning
      // to first for a closed one.
      ZYLSubdBoundingEdge* next = edge->GetNextInEdgeDomain();
      auto* cxEdge = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
      auto* publicEdge = cxEdge ? dynamic_cast<ZYLEdge*>(cxEdge->GetCellInterface()) : nullptr;
      if (!publicEdge) ImposedRaise(__LINE__);
      UnsetCutting(shell, publicEdge);
      if (!next || next == first) break;
      edge = next;
    }
  });
}

// Removes an edge from the shell together with its end vertices. It asks which cells support the
// edge and handles each according to its dimension, skipping those that do not belong to the
// shell.
void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLEdge* edge) {
  ImposedCatch([&] {
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
    if (!cxShell || !cxEdge) ImposedRaise(__LINE__);
    auto* start =
        cxEdge->GetStartVertex() ? dynamic_cast<ZYLVertex*>(cxEdge->GetStartVertex()->GetCellInterface()) : nullptr;
    auto* end = cxEdge->GetEndVertex() ? dynamic_cast<ZYLVertex*>(cxEdge->GetEndVertex()->GetCellInterface()) : nullptr;
    ZYLListPtrZYLCell supports;
    GetAllCellSupports(edge, supports, 1);
    // This list is indexed from 1 to Size, unlike the subdivision arrays in the other loops, which
    // start at 0.
    for (int32_t i = 1; i <= supports.Size(); ++i) {
      ZYLCell* supportCell = supports[i];
      switch (supportCell ? supportCell->GetDimension() : -1) {
        case 2: {
          auto* cxFace = ImposedImpl<ZYLCXFace>(supportCell);
          if (!cxFace) ImposedRaise(__LINE__);
          ZYLSubdFace* subdFace = cxFace->GetSubdFace();
          if (!subdFace || (subdFace->GetLeftShell() != cxShell && subdFace->GetRightShell() != cxShell)) break;
          auto* publicFace = static_cast<ZYLFace*>(supportCell);
          UnsetCutting(publicFace, edge);
          for (ZYLVertex* vertex : {start, end}) {
            if (!vertex) continue;
            int info = 0;
            // The end vertices can sit on different cells than the edge does: within an edge of
            // the face, on one of its vertices, or on no such support. The dimension found picks
            // the matching form of UnsetCutting, and no support means nothing to remove for that
            // vertex.
            ZYLCell* at = GetCellSupport(vertex, publicFace, info);
            switch (at ? at->GetDimension() : -1) {
              case -1:
                break;
              case 1:
                UnsetCutting(publicFace, static_cast<ZYLEdge*>(at), 2, vertex);
                break;
              case 0:
                UnsetCutting(publicFace, static_cast<ZYLVertex*>(at), vertex);
                break;
              default:
                ImposedRaise(__LINE__);
            }
          }
          break;
        }
        case 1: {
          auto* supporting = ImposedImpl<ZYLCXEdge>(supportCell);
          if (!supporting) ImposedRaise(__LINE__);
          if (!EdgeBoundsShell(supporting, cxShell)) break;
          UnsetCutting(static_cast<ZYLEdge*>(supportCell), edge);
          // The shell form is used for the ends because their intersection vertices may lie on
          // more than one use of the support. It also accepts that the first of these calls, or
          // another support, already removed them.
          if (start) UnsetCutting(shell, start);
          if (end) UnsetCutting(shell, end);
          break;
        }
        default:
          ImposedRaise(__LINE__);
      }
    }
  });
}

// ------------------------------------------------------------------ status

namespace {

// Turns the status of an intersection vertex into 0 for non-zero and 1 for zero. A missing vertex
// reports line and any other status line + 1, which keeps the two failures apart.
int ImposedStatus(ZYLSubdIntersectionVertex* iv, int line) {
  if (!iv) ImposedRaise(line);
  switch (iv->GetStatus()) {
    case ZYLSubdIntersectionNonZero:
      return 0;
    case ZYLSubdIntersectionZero:
      return 1;
    default:
      ImposedRaise(line + 1);
  }
}

}  // namespace

int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex) {
  return ImposedCatch(
      [&] { return ImposedStatus(RetrieveCuttingIVInEdge(face, edge, side, vertex, nullptr), __LINE__); });
}

int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* first, ZYLVertex* second) {
  return ImposedCatch([&] { return ImposedStatus(RetrieveCuttingIVInVertex(face, first, second, nullptr), __LINE__); });
}

// This form takes no support, so it searches the whole boundary of the face. No count is passed,
// and a vertex that cuts the boundary at two places raises instead of giving the status of one of
// them.
int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* vertex) {
  return ImposedCatch(
      [&] { return ImposedStatus(RetrieveCuttingIVInFaceBoundary(face, vertex, nullptr, nullptr), __LINE__); });
}

// ------------------------------------------- intersection of cutting edges

void ZYLTopologicalOperator::IntersectCuttingEdges(ZYLFace* face, ZYLEdge* first, ZYLEdge* second, int& vertexCount,
                                                   ZYLVertex*** vertices, int confusion, int conditional,
                                                   int* edgeCount, ZYLEdge*** edges) {
  ImposedCatch([&] {
    // Has to come before the parameters are set below, since it records the values to restore.
    ImposedIntersectionScope scope;
    ZYLCXBody* body = GetCreationBodyOfLastCentury("IntersectCuttingEdges");
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(body);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetConfusionManagement(confusion ? ZYLSubdTrue : ZYLSubdFalse);
    parameters->SetConditionalEdgeIntersection(conditional ? ZYLSubdTrue : ZYLSubdFalse);
    ZYLSubdIntersectionEdge* one = RetrieveCuttingIEInFaceOrBoundary(face, first);
    ZYLSubdIntersectionEdge* other = RetrieveCuttingIEInFaceOrBoundary(face, second);
    if (!one || !other) ImposedRaise(__LINE__);
    ZYLSubdArrayOccurenceP results;
    one->IntersectTopology(other, &results);
    // The intersection has been made by now; this skips just the building of the answer. In that
    // case vertexCount and edgeCount are left as the caller passed them.
    if (!vertices && !edges) return;
    std::vector<ZYLVertex*> madeVertices;
    std::vector<ZYLEdge*> madeEdges;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      ZYLCXCell* cell = results[i] ? results[i]->GetClass() : nullptr;
      if (!cell) ImposedRaise(__LINE__);
      if (auto* vertex = cell->CastToVertex()) {
        madeVertices.push_back(static_cast<ZYLVertex*>(vertex->GetCellInterface()));
      } else if (auto* edge = cell->CastToEdge()) {
        ZYLCXCell* start = edge->GetStartVertex();
        ZYLCXCell* end = edge->GetEndVertex();
        if (!start || !end) ImposedRaise(__LINE__);
        madeEdges.push_back(static_cast<ZYLEdge*>(edge->GetCellInterface()));
        // The ends of a resulting edge are listed as vertices too, with no test for repeats. One
        // vertex and one edge as results give vertexCount 3 and edgeCount 1, and two edges with a
        // common end list that end twice.
        madeVertices.push_back(static_cast<ZYLVertex*>(start->GetCellInterface()));
        madeVertices.push_back(static_cast<ZYLVertex*>(end->GetCellInterface()));
      } else {
        ImposedRaise(__LINE__);
      }
    }
    // The outputs are written after all results have been converted, so an unexpected result
    // raises with the caller's variables unchanged.
    vertexCount = static_cast<int>(madeVertices.size());
    // The array is allocated with new[] and passes to the caller, who frees it with delete[]. With
    // no result it has length zero but is not null, so the count has to be used to read it.
    if (vertices) {
      *vertices = new ZYLVertex*[madeVertices.size()];
      for (size_t i = 0; i < madeVertices.size(); ++i) (*vertices)[i] = madeVertices[i];
    }
    if (edgeCount) *edgeCount = static_cast<int>(madeEdges.size());
    if (edges) {
      *edges = new ZYLEdge*[madeEdges.size()];
      for (size_t i = 0; i < madeEdges.size(); ++i) (*edges)[i] = madeEdges[i];
    }
  });
}

// ---------------------------------------------- touched marks and tests

void ZYLTopologicalOperator::RecalculateTouched(ZYLFace* face) {
  if (ZYLSubdFace* subdFace = ImposedSubdFace(face)) subdFace->CalculateTouched();
}

void ZYLTopologicalOperator::RecalculateTouched(ZYLShell* shell) {
  ZYLCXShell* cxShell = ImposedShellImpl(shell);
  if (!cxShell) return;
  bool touched = false;
  const ZYLSubdArrayBoundingFaceP& faces = cxShell->GetFaces();
  for (int32_t i = 0; i < faces.GetCount(); ++i) {
    ZYLSubdFace* face = faces[i];
    if (!face) continue;
    // Each face is recalculated in full before its mark is read, with no early stop once one is
    // found touched, because the faces' own marks are meant to be renewed as well.
    face->CalculateTouched();
    ZYLCXCell* cxFace = face->GetClass();
    touched = touched || (cxFace && cxFace->ZYLKRNObject::IsTouched());
  }
  // The mark is written in both directions: a shell marked earlier goes back to 0 when none of its
  // faces is touched.
  cxShell->SetTouched(touched ? 1 : 0);
}

void ZYLTopologicalOperator::RecalculateTouched(ZYLWire* wire) {
  auto* cxWire = wire ? dynamic_cast<ZYLCXEdgeDomain*>(wire->GetImpl()) : nullptr;
  if (!cxWire) ImposedRaise(__LINE__);
  bool touched = false;
  for (ZYLSubdBoundingEdge* use : ImposedRing(cxWire)) {
    auto* cxEdge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    if (!cxEdge) continue;
    // The call stands on the left of the || so that it runs for each edge. The other way round,
    // the first touched edge would stop the recalculation of those that follow.
    touched = cxEdge->CalculateTouched() == ZYLSubdTrue || touched;
  }
  cxWire->SetTouched(touched ? 1 : 0);
}

int ZYLTopologicalOperator::IsCutting(ZYLBody* body, ZYLShell* shell, ZYLEdge* edge) {
  return ImposedCatch([&] {
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    if (!cxShell) ImposedRaise(__LINE__);
    ZYLCXBody* cxBody = nullptr;
    if (body) {
      cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
      if (!cxBody) ImposedRaise(__LINE__);
    }
    // The global scope operator picks the free function that takes implementation objects; without
    // it the member functions of the same name would hide it. A null body is allowed and is passed
    // on as null.
    return ::IsCutting(cxBody, cxShell, ImposedImpl<ZYLCXEdge>(edge));
  });
}

// With all set, the answer is 1 when each edge of the wire cuts, and the first that does not ends
// the loop with 0. Without all, one cutting edge is enough. An empty wire gives 0 in both cases.
int ZYLTopologicalOperator::IsCutting(ZYLBody* body, ZYLShell* shell, ZYLWire* wire, int all) {
  return ImposedCatch([&] {
    if (!wire || !body || !shell) ImposedRaise(__LINE__);
    auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    auto* cxWire = dynamic_cast<ZYLCXEdgeDomain*>(wire->GetImpl());
    if (!cxBody || !cxShell || !cxWire) ImposedRaise(__LINE__);
    // Done once before the edges are tested, with the body that the per-edge calls use.
    cxShell->Activate(cxBody, 1);
    int answer = 0;
    for (ZYLSubdBoundingEdge* use : ImposedRing(cxWire)) {
      auto* cxEdge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
      auto* publicEdge = cxEdge ? dynamic_cast<ZYLEdge*>(cxEdge->GetCellInterface()) : nullptr;
      if (!publicEdge) ImposedRaise(__LINE__);
      if (IsCutting(body, shell, publicEdge)) {
        answer = 1;
      } else if (all) {
        answer = 0;
        break;
      }
    }
    return answer;
  });
}

// ------------------------------------------------------------------- dumps

namespace {

// Appends the public cell of the class of each occurrence (null: nothing);
// an occurrence without class or public cell raises 0x2000d.
void ImposedAppendClasses(const ZYLSubdArrayOccurenceP* occurrences, ZYLListPtrZYLCell& cells) {
  if (!occurrences) return;
  for (int32_t i = 0; i < occurrences->GetCount(); ++i) {
    ZYLCXCell* cell = (*occurrences)[i] ? (*occurrences)[i]->GetClass() : nullptr;
    if (!cell || !cell->GetCellInterface()) ImposedRaise(__LINE__);
    cells.Append(cell->GetCellInterface());
  }
}

}  // namespace

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLListPtrZYLCell& cells) {
  ImposedCatch([&] {
    if (!face) return;
    ZYLSubdFace* subdFace = ImposedSubdFace(face);
    if (!subdFace) ImposedRaise(__LINE__);
    // Lists what is imposed inside the face, its content of lower dimension. Cuttings on the
    // boundary are obtained from the forms that take an edge or a vertex.
    ImposedAppendClasses(subdFace->GetLowerDimContents(), cells);
  });
}

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLEdge* edge, ZYLListPtrZYLCell& cells) {
  ImposedCatch([&] {
    if (!face || !edge) return;
    auto* cxFace = ImposedImpl<ZYLCXFace>(face);
    auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
    if (!cxFace || !cxEdge) ImposedRaise(__LINE__);
    ZYLSubdBoundingEdge* bounding = cxEdge->GetSubdEdge(cxFace, 2);
    if (!bounding) ImposedRaise(__LINE__);
    // The edges lying on this edge come first, then the vertices inside it, because the two kinds
    // are kept in separate content lists.
    ImposedAppendClasses(bounding->GetIsoDimContents(), cells);
    ImposedAppendClasses(bounding->GetLowerDimContents(), cells);
  });
}

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLVertex* vertex, ZYLListPtrZYLCell& cells) {
  ImposedCatch([&] {
    if (!face || !vertex) return;
    auto* cxFace = ImposedImpl<ZYLCXFace>(face);
    auto* cxVertex = ImposedImpl<ZYLCXVertex>(vertex);
    if (!cxFace || !cxVertex) ImposedRaise(__LINE__);
    ZYLSubdArrayOccurenceP uses;
    cxVertex->GetSubdVertices(cxFace, uses);
    ImposedAppendClasses(&uses, cells);
  });
}

// Prints the role of each occurrence of the vertex, then the edges it bounds, then the vertices
// that cut in it, and finally dumps each of those in turn.
void ZYLTopologicalOperator::DumpCutting(ZYLVertex* vertex) {
  ImposedCatch([&] {
    auto* cxVertex = ImposedImpl<ZYLCXVertex>(vertex);
    if (!cxVertex) ImposedRaise(__LINE__);
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    const auto tag = [](const ZYLCXTopology* object) { return static_cast<unsigned long>(object->GetPersistentTag()); };
    out << "DUMP Vertex de Tag : " << tag(cxVertex) << "\n";
    std::vector<ZYLCXCell*> bounded;
    std::vector<ZYLCXVertex*> cutting;
    for (int32_t i = 0; i < cxVertex->GetNbOccurences(); ++i) {
      auto* subd = dynamic_cast<ZYLSubdVertex*>(cxVertex->GetOccurence(i));
      if (!subd) continue;
      if (ZYLSubdEdge* holder = subd->RetrieveEdge()) {
        ZYLCXCell* cell = holder->GetClass();
        if (!cell) ImposedRaise(__LINE__);
        // A vertex can have several occurrences on the same edge, one per use, so the edges are
        // kept once each and printed after the loop.
        if (std::find(bounded.begin(), bounded.end(), cell) == bounded.end()) bounded.push_back(cell);
      } else if (ZYLSubdOccurence* container = subd->GetContainer()) {
        out << "   - coupant dans : ";
        ZYLCXCell* containerClass = container->GetClass();
        if (!containerClass) ImposedRaise(__LINE__);
        ZYLSubdEdge* holder = nullptr;
        // A container of the same dimension is a vertex, from which the edge still has to be
        // fetched; otherwise the container is the edge itself. Any value other than true or false
        // raises.
        switch (subd->GetIsoDimContainer()) {
          case ZYLSubdTrue:
            out << "Vertex de Tag : " << tag(containerClass);
            holder = static_cast<ZYLSubdVertex*>(container)->RetrieveEdge();
            break;
          case ZYLSubdFalse:
            out << "Edge de Tag : " << tag(containerClass);
            holder = dynamic_cast<ZYLSubdEdge*>(container);
            break;
          default:
            ImposedRaiseValue(__LINE__);
        }
        if (!holder) ImposedRaise(__LINE__);
        auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(holder);
        ZYLCXEdgeDomain* loop = bounding ? bounding->RetrieveLoop() : nullptr;
        if (!loop) {
          out << " : pas de Loop associee.";
        } else if (ZYLSubdFace* face = bounding->RetrieveFace()) {
          out << " par rapport a la face de Tag : " << (face->GetClass() ? tag(face->GetClass()) : 0UL);
        } else {
          out << " : ERROR : Loop de Tag : " << tag(loop) << " n'a pas de face.";
        }
      } else {
        out << "   - ERROR : SubdVertex ne borde aucune arete, et n'est pas coupant.";
      }
      out << "\n";
      // Done for both bounding and cutting occurrences, since either can hold other vertices. A
      // vertex held by two occurrences is collected twice.
      if (ZYLSubdArrayOccurenceP* contents = subd->GetIsoDimContents())
        for (int32_t j = 0; j < contents->GetCount(); ++j) {
          auto* inner = (*contents)[j] ? dynamic_cast<ZYLCXVertex*>((*contents)[j]->GetClass()) : nullptr;
          if (!inner) ImposedRaise(__LINE__);
          cutting.push_back(inner);
        }
    }
    for (ZYLCXCell* cell : bounded) out << "   - bordant l'Edge de Tag : " << tag(cell) << "\n";
    if (cutting.empty()) {
      out << "Aucun autre Vertex n'est coupant dans ce Vertex."
          << "\n";
      out << "Fin de DUMP du Vertex de Tag : " << tag(cxVertex) << "."
          << "\n"
          << "\n";
      return;
    }
    out << "Liste des Vertices coupant dans le Vertex de Tag : " << tag(cxVertex) << " : "
        << "\n";
    for (ZYLCXVertex* inner : cutting) out << "   - Vertex de Tag : " << tag(inner) << "\n";
    // The nested dumps follow the complete list, so that it is not broken up by their output. The
    // recursion ends at vertices that hold no others, through the return above.
    for (ZYLCXVertex* inner : cutting) DumpCutting(static_cast<ZYLVertex*>(inner->GetCellInterface()));
  });
}

// ------------------------------------------------- redundant cuttings

void ZYLTopologicalOperator::EliminateCuttingRedondancies(ZYLVertex* vertex) {
  ImposedCatch([&] {
    auto* cxVertex = ImposedImpl<ZYLCXVertex>(vertex);
    if (!cxVertex) ImposedRaise(__LINE__);
    ZYLSubdArrayOccurenceP list;
    GetCuttingSubdVertices(cxVertex, list);
    const int32_t n = list.GetCount();
    for (int32_t i = 0; i < n; ++i) {
      auto* kept = static_cast<ZYLSubdVertex*>(list[i]);
      // Entries deleted in an earlier pass were set to null in the list, which keeps its length so
      // that the indices remain valid.
      if (!kept) continue;
      ZYLSubdOccurence* container = kept->GetContainer();
      // Lists the containers reached from the kept vertex. If it lies on an intersection edge
      // whose confused edge is held by edge B, the chain is that intersection edge, then B, and so
      // on upwards. An occurrence directly in B then says nothing new.
      std::vector<ZYLSubdOccurence*> chain{container};
      if (kept->GetContainerDimension() == 1)
        for (auto* along = dynamic_cast<ZYLSubdEdge*>(container); along;) {
          ZYLSubdEdge* ie = along->IsIE() == ZYLSubdTrue ? along : nullptr;
          ZYLSubdEdge* confused = ie ? ie->GetConfusedEdge() : nullptr;
          ZYLSubdOccurence* next = confused ? confused->GetContainer() : nullptr;
          if (!next) break;
          chain.push_back(next);
          along = dynamic_cast<ZYLSubdEdge*>(next);
        }
      for (int32_t j = 0; j < n; ++j) {
        auto* other = static_cast<ZYLSubdVertex*>(list[j]);
        if (j == i || !other) continue;
        if (other->GetContainer() == container) {
          auto* keptIV = dynamic_cast<ZYLSubdIntersectionVertex*>(kept);
          auto* otherIV = dynamic_cast<ZYLSubdIntersectionVertex*>(other);
          if (!keptIV || !otherIV) ImposedRaise(__LINE__);
          // Both points are read before the merge, because otherIV may be deleted just below while
          // its point is still needed.
          ZYLPointOnEdgeCurve* otherPoint = otherIV->RetrievePOEC();
          ZYLPointOnEdgeCurve* keptPoint = keptIV->RetrievePOEC();
          // The other vertex is deleted if its confusion limit was taken over. With any other
          // status it stays, but its point is still replaced below.
          if (keptIV->AbsorbConfusionLimit(otherIV) == ZYLSubdStatusReplaced) {
            list[j] = nullptr;
            ImposedDelete(otherIV);
          }
          if (otherPoint != keptPoint) {
            // Remaining uses of the dropped point are moved to the kept one first. The vertex can
            // then find it unused and let go of it, and just in that case the factory removes the
            // point itself.
            ReplacePOECSInSubdVertices(cxVertex, otherPoint, keptPoint);
            ZYLGeoFactory* factory = ::GetFactory();
            if (cxVertex->RemovePointIfUnused(otherPoint) == 1 && factory)
              factory->Remove(static_cast<ZYLKRNObject*>(otherPoint), 0);
          }
        } else if (std::find(chain.begin(), chain.end(), other->GetContainer()) != chain.end()) {
          // Cleared before the deletion so that later passes of both loops skip this entry and do
          // not read a freed object.
          list[j] = nullptr;
          ImposedDelete(other);
        }
      }
    }
  });
}

namespace {

// Puts the session's active shell back to null on every exit.
class ImposedActiveShellScope {
 public:
  explicit ImposedActiveShellScope(ZYLCXShell* shell) { GetParameters()->SetActiveShell(shell); }
  ~ImposedActiveShellScope() { GetParameters()->SetActiveShell(nullptr); }
  ImposedActiveShellScope(const ImposedActiveShellScope&) = delete;
  ImposedActiveShellScope& operator=(const ImposedActiveShellScope&) = delete;
};

}  // namespace

// Works in three steps: it collects the supporting curves of the confused occurrences, deletes the
// contained occurrences that have no confused edge, and then homogenizes the confusions on each
// curve. The first step comes before the deletions so that a bad link raises with nothing changed.
void ZYLTopologicalOperator::EliminateCuttingRedondancies(ZYLEdge* edge, ZYLShell* shell) {
  ImposedCatch([&] {
    auto* cxEdge = ImposedImpl<ZYLCXEdge>(edge);
    ZYLCXShell* cxShell = ImposedShellImpl(shell);
    if (!cxEdge || !cxShell) ImposedRaise(__LINE__);
    // Set for the whole of the work below, and put back to null even if one of the checks raises.
    ImposedActiveShellScope scope(cxShell);
    std::vector<ZYLSubdEdgeCurve*> curves;
    ZYLSubdArrayOccurenceP cutting;
    GetCuttingSubdEdges(cxEdge, cutting);
    for (int32_t i = 0; i < cutting.GetCount(); ++i) {
      auto* subd = static_cast<ZYLSubdEdge*>(cutting[i]);
      ZYLSubdEdge* confused = subd ? subd->GetConfusedEdge() : nullptr;
      if (!confused) continue;
      ZYLSubdOccurence* container = confused->GetContainer();
      // A confused edge must be held by another edge, at the same dimension. The curves gathered
      // here are used after the deletions, so each one is verified now.
      if (confused->GetIsoDimContainer() != ZYLSubdTrue || !container) ImposedRaise(__LINE__);
      auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(container);
      if (!curve || curve->IsEdgeCurve() == ZYLSubdFalse) ImposedRaise(__LINE__);
      curves.push_back(curve);
    }
    // Occurrences that have a container but no confused edge. They are listed first and deleted
    // afterwards, so an intersection edge among them raises before any of the others is gone.
    std::vector<ZYLSubdEdge*> lone;
    for (ZYLSubdEdge* subd : ImposedSubdEdgesOf(cxEdge)) {
      if (!subd->GetContainer() || subd->GetConfusedEdge()) continue;
      if (subd->IsIE() == ZYLSubdTrue) ImposedRaise(__LINE__);
      lone.push_back(subd);
    }
    for (ZYLSubdEdge* subd : lone) ImposedDelete(subd);
    // A curve is entered once per confused occurrence that it holds, so one with two of them is
    // homogenized twice.
    for (ZYLSubdEdgeCurve* curve : curves) {
      ZYLSubdHomogenizationTable* table = nullptr;
      ZYLSubdHomogenizationTable* adjacentTable = nullptr;
      ZYLSubdArrayIntersectionVertexP vertices(5), side(5), adjacentSide(5);
      // The confusion is handled together with the other use of the curve in the shell, so that
      // both sides of the edge describe the same pieces.
      curve->HomogenizeConfusion(curve->GetAdjacentEdge(cxShell, 0), nullptr, &table, &adjacentTable, &vertices, &side,
                                 &adjacentSide);
      // The tables handed back are not used here; they are the caller's.
      std::unique_ptr<ZYLSubdHomogenizationTable> ownedTable(table);
      std::unique_ptr<ZYLSubdHomogenizationTable> ownedAdjacentTable(adjacentTable);
    }
  });
}

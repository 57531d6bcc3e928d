// The subdivision face's links to its confused face and its loops, the
// occurrences that cut it (queries and removal) and its checks.
#include <exception>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// Keeps a subdivision face's links to its confused partner and its loops, gathers or removes the
// occurrences that cut it, and checks its boundary. Queries walk a copied list of the domains'
// loops, then each loop's ring of edges, and append to a list the caller supplies without clearing
// it or filtering duplicates. Removal relies on those queries: it collects everything first and
// destroys afterwards. The checks go from each loop alone to the loops in pairs, using the
// locations stored with the domains. The bounding face adds the questions that depend on its
// shells: side, material orientation, shared uses and journalling.
const char* const ZYLSubdFaceContentsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";
// Room for the vertices two loops share, met while they are compared.
constexpr int32_t ZYLSubdFaceContentsScratch = 4;

// Being noreturn lets functions that return a value, such as RetrieveOriVsMaterial, end on a
// raise. The number each caller passes is a fixed label that tells which check failed.
[[noreturn]] void ZYLSubdFaceContentsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceContentsSource, line);
}

// Raises a different error type from the helper above, so a handler can tell a face that failed
// its check from a broken precondition. Only SubdCheck uses it.
[[noreturn]] void ZYLSubdFaceContentsCheckRaise(uint32_t id, int line) {
  ZYLTopRaise(new ZYLSubdCheckIntError(id), ZYLSubdFaceContentsSource, line);
}

// 2 when either is 2, else the product.
ZYLSubdBoolean ZYLSubdFaceContentsTimes(int a, int b) {
  // Unset is the value 2, so it has to be caught before multiplying: 2 times -1 would give -2,
  // which is no orientation. For set values, -1 times -1 gives 1.
  return (a == ZYLSubdUnset || b == ZYLSubdUnset) ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(a * b);
}

// The loops of the domains in order, with their locations.
struct ZYLSubdFaceContentsLoop {
  ZYLCXEdgeDomain* loop;
  short location;
};

// Builds a separate vector, so callers can index and compare loops without going back to the
// domains. The pointers are borrowed from the domains and last only as long as the loops do.
std::vector<ZYLSubdFaceContentsLoop> ZYLSubdFaceContentsLoops(const ZYLCXLocatedDomains& domains) {
  std::vector<ZYLSubdFaceContentsLoop> loops;
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    // Domains also hold vertices lying in the face; the cast and IsLoop leave out whatever is not
    // a loop, so the result can be empty although the domains are not.
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain); loop && loop->IsLoop()) loops.push_back({loop, location});
  }
  return loops;
}

// Calls visit on every bounding edge of every loop, in domains then ring
// order.
template <class Visit>
void ZYLSubdFaceContentsForEachEdge(const ZYLCXLocatedDomains& domains, Visit visit) {
  for (const ZYLSubdFaceContentsLoop& entry : ZYLSubdFaceContentsLoops(domains)) {
    ZYLSubdBoundingEdge* first = entry.loop->GetFirstEdge();
    ZYLSubdBoundingEdge* use = first;
    while (use) {
      visit(use);
      // The successor is read after the visit, so visit must neither delete the edge nor unlink it
      // from its ring. The walk ends on returning to the first edge, or on null when the chain is
      // open; a loop without edges is not visited.
      use = use->GetNextInEdgeDomain();
      if (use == first) break;
    }
  }
}

int32_t ZYLSubdFaceContentsAppend(ZYLSubdArrayOccurenceP* from, ZYLSubdArrayOccurenceP& list) {
  if (!from) return 0;
  // The count is fixed before anything is added, so the loop still ends if from and list are the
  // same array.
  const int32_t count = from->GetCount();
  for (int32_t i = 0; i < count; ++i) list.Add((*static_cast<const ZYLSubdArrayOccurenceP*>(from))[i]);
  return count;
}

// The intersection edge a cutting edge stands for; 0x2000d when none.
ZYLSubdIntersectionEdge* ZYLSubdFaceContentsIE(ZYLSubdOccurence* occurrence, int line) {
  // The cast also gives null for a null occurrence, so that raises too.
  auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(occurrence);
  if (!ie) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, line);
  return ie;
}

}  // namespace

// --- confused face

void ZYLSubdFace::LinkConfusedFace(ZYLSubdFace* face, ZYLSubdBoolean relative) {
  if (!face || face == this) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 101);
  const short mine = _oriVsClass;
  const short its = face->_oriVsClass;
  // When this face has no orientation yet, one already set on the other side is refused, because
  // this face is about to receive 1 by convention and not from its partner.
  if (mine == ZYLSubdUnset) {
    if (its != ZYLSubdUnset) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 105);
  } else if (mine != 1 && mine != -1) {
    ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 107);
  }
  const short own = mine == ZYLSubdUnset ? short{1} : mine;
  // With both unset and relative -1, this face gets 1 and the other -1. With this face at -1,
  // relative -1 and the other unset, the other gets 1. A relative of 2 makes the expected value 2,
  // so a partner whose orientation is already set is refused.
  const ZYLSubdBoolean expected = ZYLSubdFaceContentsTimes(own, relative);
  if (its != ZYLSubdUnset && its != expected) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 111);
  // Every check done: the changes.
  SetOriVsClass(own);
  if (its == ZYLSubdUnset) face->SetOriVsClass(expected);
  // The one-argument overload makes the links in both directions; only the orientations are
  // handled here.
  LinkConfusedFace(face);
}

ZYLSubdBoolean ZYLSubdFace::RetrieveConfusionRelativeOri() const {
  if (!_confused) ZYLSubdFaceContentsRaise(ZYLSubdErrLinkBroken, 120);
  return ZYLSubdFaceContentsTimes(_oriVsClass, _confused->_oriVsClass);
}

void ZYLSubdFace::Isolate() {
  // Tested before anything is unlinked, so a one-sided confusion link raises while the face still
  // has all its contents.
  if (_confused && _confused->_confused != this) ZYLSubdFaceContentsRaise(ZYLSubdErrLinkBroken, 125);
  ZYLSubdUpperDimContainer::Isolate();
  // Unlinking only notes a departure; counting again on each turn brings the array up to date, so
  // that entry 0 is a content still linked. Taking the count once before the loop would break
  // this.
  while (GetLower2DimContentsCount() > 0)
    UnlinkLower2DimContent((*static_cast<const ZYLSubdArrayOccurenceP*>(_lower2Contents))[0]);
  if (_confused) {
    _confused->_confused = nullptr;
    _confused = nullptr;
  }
}

ZYLSurface* ZYLSubdFace::RetrieveSurface() {
  if (!_surface) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 136);
  return _surface;
}

void ZYLSubdFace::IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 141);
  other->IsIntersectedByFace(this, results);
}

void ZYLSubdFace::ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 146);
  other->IsProjectedXYZOnFace(this, box, results);
}

// --- loops

void ZYLSubdFace::ReplaceLoop(ZYLCXLoop* old, ZYLCXLoop* loop) {
  ZYLCXEdgeDomain* from = old;
  ZYLCXEdgeDomain* to = loop;
  // Subscripting the domains with a loop gives its position, negative when it is not held.
  // Everything is refused here, before either loop changes.
  if (!from || !to || _domains[from] < 0) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 155);
  // The new loop is fully set up from the old one before it takes the place in the domains, and
  // the old one forgets the face last.
  to->SetFace(this);
  to->SetOriVsFace(from->GetOriVsFace());
  to->SetLocation(from->GetLocation());
  _domains.Replace(from, to);
  from->SetFace(nullptr);
}

ZYLCXLoop* ZYLSubdFace::GetFirstLoop() const {
  return _domains.Size() > 0 ? _domains[0]->CastToLoop() : nullptr;
}

long ZYLSubdFace::GetNbEdges() const {
  long count = 0;
  for (const ZYLSubdFaceContentsLoop& entry : ZYLSubdFaceContentsLoops(_domains)) count += entry.loop->GetNbEdges();
  return count;
}

// --- cutting queries

int32_t ZYLSubdFace::GetCuttingFaces(ZYLSubdArrayOccurenceP& list) {
  return ZYLSubdFaceContentsAppend(GetIsoDimContents(), list);
}

int32_t ZYLSubdFace::GetCuttingEdgesInInterior(ZYLSubdArrayOccurenceP& list) {
  ZYLSubdArrayOccurenceP* contents = GetLowerDimContents();
  const int32_t count = contents ? contents->GetCount() : 0;
  int32_t added = 0;
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdIntersectionEdge* ie = ZYLSubdFaceContentsIE((*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i], 187);
    // Edges that limit a confusion are neither listed nor counted, so the answer can be smaller
    // than the number of lower contents. If a later content raises, the edges already appended
    // stay in the list.
    if (ie->LimitsConfusion() == ZYLSubdFalse) list.Add(ie), ++added;
  }
  return added;
}

// Goes from each boundary edge to the edges lying on it, and from those to their confused
// partners, which are the intersection edges wanted. A content that is not an edge or has no
// partner is skipped, but a partner of another kind raises.
int32_t ZYLSubdFace::GetCuttingEdgesInBoundary(ZYLSubdArrayOccurenceP& list) {
  int32_t added = 0;
  ZYLSubdFaceContentsForEachEdge(_domains, [&](ZYLSubdBoundingEdge* use) {
    ZYLSubdArrayOccurenceP* contents = use->GetIsoDimContents();
    const int32_t count = contents ? contents->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
      auto* content = dynamic_cast<ZYLSubdEdge*>((*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i]);
      ZYLSubdEdge* confused = content ? content->GetConfusedEdge() : nullptr;
      if (!confused) continue;
      ZYLSubdIntersectionEdge* ie = ZYLSubdFaceContentsIE(confused, 201);
      if (ie->LimitsConfusion() == ZYLSubdFalse) list.Add(ie), ++added;
    }
  });
  return added;
}

int32_t ZYLSubdFace::GetCuttingEdges(ZYLSubdArrayOccurenceP& list) {
  // The interior call has its own statement because C++ does not fix the order in which the
  // operands of a sum are evaluated; this way interior edges come before boundary ones in the
  // list.
  const int32_t interior = GetCuttingEdgesInInterior(list);
  return interior + GetCuttingEdgesInBoundary(list);
}

int32_t ZYLSubdFace::GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP& list) {
  return ZYLSubdFaceContentsAppend(GetLower2DimContents(), list);
}

int32_t ZYLSubdFace::GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP& list) {
  int32_t added = 0;
  ZYLSubdFaceContentsForEachEdge(_domains, [&](ZYLSubdBoundingEdge* use) {
    added += ZYLSubdFaceContentsAppend(use->GetLowerDimContents(), list);
    // Contents lying on the end vertices are held by those vertices and not by the edge, so they
    // are gathered separately; a missing end is skipped.
    for (ZYLSubdBoundingVertex* end : {use->GetStartVertex(), use->GetEndVertex()})
      if (end) added += ZYLSubdFaceContentsAppend(end->GetIsoDimContents(), list);
  });
  return added;
}

int32_t ZYLSubdFace::GetCuttingVertices(ZYLSubdArrayOccurenceP& list) {
  const int32_t interior = GetCuttingVerticesInInterior(list);
  return interior + GetCuttingVerticesInBoundary(list);
}

// Takes the partner of the boundary edge itself, whereas GetCuttingEdgesInBoundary takes the
// partners of the contents lying on that edge.
int32_t ZYLSubdFace::GetConfusedEdges(ZYLSubdArrayOccurenceP& list) {
  int32_t added = 0;
  ZYLSubdFaceContentsForEachEdge(_domains, [&](ZYLSubdBoundingEdge* use) {
    if (ZYLSubdEdge* confused = use->GetConfusedEdge()) list.Add(confused), ++added;
  });
  return added;
}

ZYLSubdBoolean ZYLSubdFace::IsAWall() {
  // The shells come through a virtual call, so the kind of face decides what they are. The same
  // shell on both sides also counts as a wall.
  ZYLCXShell *first = nullptr, *second = nullptr;
  RetrieveShells(first, second);
  return first && second ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdFace::RemoveCuttings() {
  // The whole list is made before the first deletion, because isolating a cutting changes the
  // content arrays these queries walk. A query that raises therefore leaves every cutting in
  // place. Each entry is deleted, so an occurrence must be listed only once.
  ZYLSubdArrayOccurenceP cuttings;
  GetCuttingFaces(cuttings);
  GetCuttingEdges(cuttings);
  GetConfusedEdges(cuttings);
  GetCuttingVertices(cuttings);
  // Every cutting goes, whatever fails on the way; the first failure is
  // the caller's, the later ones are discarded.
  std::exception_ptr first;
  for (int32_t i = 0; i < cuttings.GetCount(); ++i) {
    ZYLSubdOccurence* cutting = static_cast<const ZYLSubdArrayOccurenceP&>(cuttings)[i];
    try {
      // Isolating comes first, to detach the cutting from its neighbours before its memory goes.
      // If it raises, the delete is skipped, since the cutting may still be linked.
      cutting->Isolate();
      delete cutting;
    } catch (ZYLErrorException& e) {
      if (!first) first = std::current_exception();
      else if (ZYLError* error = e.Take()) error->Flush();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// --- checks

void ZYLSubdFace::SubdCheck() {
  // A self-intersection is only reported on the debug output; it does not stop the checks below.
  // The call itself raises for a face without domains, so the empty test further down catches
  // domains that hold no loop.
  if (CheckBoundarySelfIntersection() == ZYLSubdTrue) {
    const std::string rule(47, 'X');
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << rule.c_str() << "\n";
    out << "XX CheckBoundarySelfIntersection : Face " << (_class ? _class->GetPersistentTag() : 0u) << "\n";
    out << rule.c_str() << "\n";
  }
  const std::vector<ZYLSubdFaceContentsLoop> loops = ZYLSubdFaceContentsLoops(_domains);
  if (loops.empty()) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 271);
  if (loops.front().location != 1) ZYLSubdFaceContentsRaise(ZYLSubdErrInvalidLocation, 272);
  auto sign = [](short location) -> int {
    if (location != 1 && location != -1) ZYLSubdFaceContentsRaise(ZYLSubdErrInvalidLocation, 274);
    return location;
  };
  for (const ZYLSubdFaceContentsLoop& l : loops) {
    const int s = sign(l.location);
    l.loop->SubdCheck();
    const ZYLSubdBoolean orientation = l.loop->MathematicalCalculateOrientation();
    if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
      ZYLSubdFaceContentsCheckRaise(ZYLSubdErrVirtualMethodCallIllegal, 281);
    // For a hole, location -1 and turning sense -1 give 1, so its stored orientation must be 1. An
    // outer loop turning in sense -1 must have -1.
    if (orientation * s != l.loop->GetOriVsFace()) ZYLSubdFaceContentsCheckRaise(ZYLSubdErrInvalidStatus, 283);
    // Each pair is tested from both sides, since being IN or OUT is not symmetric: three loops
    // need six tests. An outer loop must contain the holes, while a hole must have the outer loop
    // and the other holes outside it.
    for (const ZYLSubdFaceContentsLoop& m : loops) {
      if (m.loop == l.loop) continue;
      const int t = sign(m.location);
      // A second outer loop is refused, so a face has one outer loop and any number of holes.
      if (s == 1 && t == 1) ZYLSubdFaceContentsRaise(ZYLSubdErrInvalidLocation, 287);
      const int expected = s == 1 ? ZYLSubdPosIn : ZYLSubdPosOut;
      if (l.loop->MathematicalCalculatePosition(m.loop) != expected)
        ZYLSubdFaceContentsCheckRaise(ZYLSubdErrInvalidLocationOnSupport, 290);
    }
  }
}

ZYLSubdBoolean ZYLSubdFace::CheckBoundarySelfIntersection() {
  if (_domains.Size() == 0) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 296);
  const std::vector<ZYLSubdFaceContentsLoop> loops = ZYLSubdFaceContentsLoops(_domains);
  ZYLSurface* surface = RetrieveSurface();
  for (const ZYLSubdFaceContentsLoop& l : loops)
    if (l.loop->CheckWireSelfIntersection(surface)) return ZYLSubdTrue;
  // Pairs are taken once, with j above i, so four loops make six comparisons. They come after the
  // single-loop tests, and the first meeting found ends the search.
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = i + 1; j < loops.size(); ++j) {
      if (loops[i].loop == loops[j].loop) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 300);
      ZYLSubdArrayCXVertexP shared(ZYLSubdFaceContentsScratch);
      if (loops[i].loop->CheckIntersection(loops[j].loop, surface, &shared)) return ZYLSubdTrue;
    }
  return ZYLSubdFalse;
}

// --- bounding face

ZYLSubdBoolean ZYLSubdBoundingFace::RetrieveOriVsMaterial() {
  ZYLCXShell* shell = DetermineShell();
  if (!shell) {
    if (!GetShared()) return ZYLSubdTrue;
    return GetOriVsShared();
  }
  // The left side is tested first, so a shell standing on both sides answers as the left one.
  if (shell == GetLeftShell()) return shell->GetFederator() ? shell->GetOriVsFederator() : ZYLSubdTrue;
  if (shell == GetRightShell()) {
    if (!shell->GetFederator()) return ZYLSubdFalse;
    const ZYLSubdBoolean orientation = shell->GetOriVsFederator();
    // Unset is passed on as it is, because negating 2 would give -2.
    return orientation == ZYLSubdUnset ? orientation : static_cast<ZYLSubdBoolean>(-orientation);
  }
  ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 331);
}

ZYLSubdBoolean ZYLSubdBoundingFace::GetOriVsShell(ZYLCXShell* shell) const {
  if (GetLeftShell() == GetRightShell()) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 335);
  // Without the null test, a null argument would match the empty side of a face that has only one
  // shell.
  if (shell && shell == GetLeftShell()) return ZYLSubdTrue;
  if (shell && shell == GetRightShell()) return ZYLSubdFalse;
  ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 338);
}

int32_t ZYLSubdBoundingFace::RetrieveCommonShell(ZYLSubdBoundingFace* other, ZYLCXShell*& shell) const {
  if (!other) ZYLSubdFaceContentsRaise(ZYLSubdErrAbort, 342);
  int32_t common = 0;
  const ZYLCXUpwardFace& mine = GetShellUses();
  const ZYLCXUpwardFace& its = other->GetShellUses();
  for (int32_t i = 0; i < mine.Size(); ++i) {
    short orientation = 0;
    ZYLCXShell* s = mine.Access(i, orientation);
    // Uses without a shell are skipped; otherwise two empty uses would count as a common shell.
    if (!s) continue;
    for (int32_t j = 0; j < its.Size(); ++j) {
      short o = 0;
      if (its.Access(j, o) == s) {
        shell = s;
        ++common;
        // Stopping at the first match counts each use of this face at most once, however often the
        // other face lists the shell. With uses A, B here and B, A, A there, the answer is 2 and
        // shell ends as B.
        break;
      }
    }
  }
  return common;
}

void ZYLSubdBoundingFace::LogInJournal(ZYLCXBody*, int, ZYLSubdArrayOccurenceP&) {
  constexpr int deletionType = 26;
  ZYLSubdParameters* parameters = GetParameters();
  ZYLKRNJournalList* journal = parameters->GetJournal();
  ZYLCXCell* face = GetClass();
  if (!journal || parameters->GetFaceJournalling() != ZYLSubdTrue || !face) return;
  // The concrete face goes in the old list and the new list stays empty, which records that
  // nothing replaces it.
  ZYLListPtrZYLGeometry olds, news;
  olds.Append(face->GetCellInterface());
  journal->Report(deletionType, olds, news);
}

void ZYLSubdBoundingFace::IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge*, ZYLSubdArrayOccurenceP*) {
  // The debug switch controls only this trace; the results array is left alone either way.
  if (GetSubdDebug()->GetDumpEdge()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << "\n------------------ Intersection Gap/Surface ------------------\n";
    out << "Face [" << (GetClass() ? GetClass()->GetPersistentTag() : 0u) << "] / Gap\n";
  }
}

// The bounding face's shells, federators, adjacency and checks.
#include <charconv>
#include <cstdint>
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXKeepActiveScope.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLKRNJournal.h"
#include "ZYLCell.h"
#include "ZYLSurface.h"
#include <utility>
#include <vector>
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingFace";

// The modes of UpdateLeftRightShell.
constexpr int ZYLSubdBoundingFaceRefuseAmbiguity = 1;
constexpr int ZYLSubdBoundingFaceReportAmbiguity = 2;

// Does not return, so code after a failed check may use the tested values directly. Each call in
// this file passes its own number as line, which tells the checks apart in an error.
[[noreturn]] void ZYLSubdBoundingFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingFaceSource, line);
}

}  // namespace

ZYLSubdBoundingFace::~ZYLSubdBoundingFace() {
  // The class was bound without telling it (SetClass): it is forgotten
  // the same way.
  StoreClass(nullptr);
  _shellUses.Clear();
  _shared = nullptr;
  // The face is not taken out of the shared faces list here; Isolate does that.
  SetShells(nullptr, nullptr);
}

// The face must have left both its shells first. Both checks come before the base isolation, so a
// refused call leaves the links as they were.
void ZYLSubdBoundingFace::Isolate() {
  if (GetLeftShell() || GetRightShell()) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 40);
  // Checked before anything is released.
  if (_shared && _shared->GetSharedFaces().Find(this) < 0) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 42);
  ZYLSubdFace::Isolate();
  if (_shared) {
    _shared->GetSharedFaces().Remove(this);
    _shared = nullptr;
  }
}

// Beyond the base checks, a face passes only when it has no shared object and its orientation
// against one is unset.
void ZYLSubdBoundingFace::SubdCheck() {
  ZYLSubdFace::SubdCheck();
  if (_shared || _oriVsShared != ZYLSubdUnset) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 48);
}

// Sorts the shells using this face by side: first receives the federator of the positive side,
// second that of the negative one. Either comes back null when no shell takes that side or its
// shell has no federator. The face must have a class with upward links in the context of body.
void ZYLSubdBoundingFace::RetrieveFederators(ZYLCXBody* body, ZYLSubdUpperDimContainer*& first,
                                             ZYLSubdUpperDimContainer*& second) {
  ZYLCXCell* face = GetClass();
  if (!face || !body || !face->HasUpwardLinksInContextOfBody(body)) ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 54);
  ZYLSubdUpperDimContainer* positive = nullptr;
  ZYLSubdUpperDimContainer* negative = nullptr;
  // A shell without federator still takes its side.
  bool positiveFound = false;
  bool negativeFound = false;
  for (int32_t i = _shellUses.Size() - 1; i >= 0; --i) {
    short orientation = 0;
    ZYLCXShell* shell = _shellUses.Access(i, orientation);
    if (!shell) continue;
    ZYLSubdBoolean side = shell->GetOriVsFederator();
    // A face used reversed sees the shell's federator from the other side: a shell at ZYLSubdTrue
    // using the face with -1 counts as ZYLSubdFalse, so its federator goes to second. This relies
    // on the two values being opposite.
    if (side != ZYLSubdUnset && orientation == -1) side = static_cast<ZYLSubdBoolean>(-side);
    if (side == ZYLSubdTrue) {
      // Each side admits one shell; a second one raises even if the first had no federator, which
      // is why a flag is tested and not the pointer.
      if (positiveFound) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 64);
      positiveFound = true;
      positive = shell->GetFederator();
    } else if (side == ZYLSubdFalse) {
      if (negativeFound) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 67);
      negativeFound = true;
      negative = shell->GetFederator();
    } else {
      ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 70);
    }
  }
  // Written only after the whole scan, so the caller's pointers are untouched when a check raises.
  first = positive;
  second = negative;
}

// Walks the edges of this face's loops and asks each for its adjacent edge in shell; one whose
// edge domain belongs to other is enough to answer true.
ZYLSubdBoolean ZYLSubdBoundingFace::IsAdjacentTo(ZYLSubdBoundingFace* other, ZYLCXShell* shell) {
  if (!other) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 78);
  for (ZYLSubdBoundingFace* face : {this, other}) {
    ZYLCXShell* left = nullptr;
    ZYLCXShell* right = nullptr;
    face->RetrieveShells(left, right);
    // Neither face may have a left or right shell other than shell; a missing shell is accepted.
    if ((left && left != shell) || (right && right != shell)) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 83);
  }
  const ZYLCXLocatedDomains& domains = GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    ZYLCXLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    ZYLSubdBoundingEdge* start = loop->GetFirstEdge();
    for (ZYLSubdBoundingEdge* edge = start; edge;) {
      if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge)) {
        ZYLSubdEdgeCurve* adjacent = curve->GetAdjacentEdge(shell, 0);
        ZYLCXEdgeDomain* ring = adjacent ? adjacent->RetrieveEdgeDomain() : nullptr;
        if (ring && ring->RetrieveFace() == other) return ZYLSubdTrue;
      }
      edge = edge->GetNextInEdgeDomain();
      // The edges may form a ring, so the walk ends on returning to the start as well as on a null
      // next edge.
      if (edge == start) break;
    }
  }
  return ZYLSubdFalse;
}

// Records shell as the left shell when it uses the face with 1, as the right with -1. If that side
// already holds another shell, mode 0 keeps it, 1 raises, and 2 prints a message and replaces it.
void ZYLSubdBoundingFace::UpdateLeftRightShell(ZYLCXShell* shell, int mode) {
  ZYLCXCell* face = GetClass();
  if (!shell || !face) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 105);
  // A shell whose upward links have another context is ignored without error, before its use is
  // looked for.
  if (!shell->HasSameContextOfUpwardLinksWith(face)) return;
  int32_t index = -1;
  short orientation = 0;
  // The search stops at the first match, so orientation still belongs to the use found and is not
  // overwritten by a later one.
  for (int32_t i = 0; i < _shellUses.Size() && index < 0; ++i)
    if (_shellUses.Access(i, orientation) == shell) index = i;
  if (index < 0) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 111);
  if (orientation != 1 && orientation != -1) ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 112);
  const bool left = orientation == 1;
  ZYLCXShell* current = left ? GetLeftShell() : GetRightShell();
  if (current == shell) return;
  if (current) {
    if (mode == ZYLSubdBoundingFaceReportAmbiguity)
      ZYLKRNOutput::GetDebugOutput() << (left ? "<*** ZYLSubdBoundingFace::UpdateLeftShell() ambiguity\n"
                                              : "<*** ZYLSubdBoundingFace::UpdateRightShell() ambiguity\n");
    else if (mode == ZYLSubdBoundingFaceRefuseAmbiguity)
      ZYLSubdBoundingFaceRaise(ZYLSubdErrLinkBroken, 121);
  }
  if (mode > 0 || !current) {
    if (left) SetLeftShell(shell);
    else SetRightShell(shell);
  }
}

namespace {

// The face's loops, in domains order.
std::vector<ZYLCXLoop*> ZYLSubdBoundingFaceLoops(const ZYLCXLocatedDomains& domains) {
  std::vector<ZYLCXLoop*> loops;
  // Null domains and those that are not loops are left out.
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXLoop* loop = domains[i] ? domains[i]->CastToLoop() : nullptr) loops.push_back(loop);
  return loops;
}

}  // namespace

// Puts the confused face in this face's place in every shell using it, then cleans the scar and
// journals the replacement.
void ZYLSubdBoundingFace::ReplaceByConfusedInShell() {
  ZYLSubdFace* confused = GetConfusedFace();
  ZYLCXFace* other = confused && confused->GetClass() ? confused->GetClass()->CastToFace() : nullptr;
  // _shared is needed only by CleanScar, but is tested here so that its absence raises before any
  // shell is changed.
  if (!other || !_shared || !GetClass()) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 131);
  const ZYLSubdBoolean relative = confused->RetrieveConfusionRelativeOri();
  // The uses are read first: unlinking changes them.
  std::vector<std::pair<ZYLCXShell*, short>> uses;
  for (int32_t i = _shellUses.Size() - 1; i >= 0; --i) {
    short orientation = 0;
    if (ZYLCXShell* shell = _shellUses.Access(i, orientation)) uses.emplace_back(shell, orientation);
  }
  for (const auto& [shell, used] : uses) {
    const ZYLSubdBoolean orientation = used == -1 ? ZYLSubdFalse : ZYLSubdTrue;
    // The other face's orientation combines this face's use with their relative one: a reversed
    // use and an opposite confused face give ZYLSubdTrue. An unset relative orientation stays
    // unset.
    const ZYLSubdBoolean product =
        relative == ZYLSubdUnset ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(orientation * relative);
    // The other face enters the shell before this one leaves it.
    shell->AddFace(other, product);
    ZYLCXKeepActiveScope keep(shell);
    shell->UnlinkFace(this, orientation, 1);
  }
  CleanScar();
  ZYLSubdParameters* parameters = GetParameters();
  if (ZYLKRNJournalList* journal = parameters->GetJournal(); journal && parameters->GetFaceJournalling() == ZYLSubdTrue) {
    constexpr int replacementType = 23;
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(GetClass()->GetCellInterface());
    news.Append(other->GetCellInterface());
    journal->Report(replacementType, olds, news);
  }
}

void ZYLSubdBoundingFace::CleanScar() {
  if (!_shared) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 138);
  for (ZYLCXLoop* loop : ZYLSubdBoundingFaceLoops(GetDomains())) loop->CleanScar(_shared);
}

// Each loop is asked in turn and the first point found wins. If all answer false, the result is
// false unless force is true; a forced call then returns a point or raises.
ZYLSubdBoolean ZYLSubdBoundingFace::EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean force) {
  const std::vector<ZYLCXLoop*> loops = ZYLSubdBoundingFaceLoops(GetDomains());
  if (loops.empty()) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 143);
  ZYLSubdBoolean answer = ZYLSubdUnset;
  for (ZYLCXLoop* loop : loops) {
    loop->EvaluateXYZPointOutOfScar(point, answer);
    if (answer == ZYLSubdTrue) return answer;
    if (answer != ZYLSubdFalse) ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 149);
  }
  if (force != ZYLSubdTrue) return answer;
  constexpr double middle = 0.5;
  for (ZYLCXLoop* loop : loops) {
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!first) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 155);
    for (ZYLSubdBoundingEdge* edge = first; edge;) {
      ZYLSurParam uv;
      // The fallback tries a point inside the face computed from the middle of each edge, 0.5, and
      // evaluates it on the support surface; edges giving none are passed over.
      if (CalculatePointInside(edge, middle, uv) == ZYLSubdTrue && GetSupportSurface()) {
        point = GetSupportSurface()->EvalPoint(uv);
        return ZYLSubdTrue;
      }
      edge = edge->GetNextInEdgeDomain();
      if (edge == first) break;
    }
  }
  ZYLSubdBoundingFaceRaise(ZYLSubdErrInvalidBoolean, 166);
}

ZYLSubdPosition ZYLSubdBoundingFace::RetrievePositionVs3DDisconnector() {
  if (!_shared) return ZYLSubdPosUnset;
  return _shared->GetPropagatedPositionVs3DDisconnector();
}

ZYLSubdBoolean ZYLSubdBoundingFace::AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell) {
  if (!skin) ZYLSubdBoundingFaceRaise(ZYLSubdErrAbort, 176);
  ZYLSubdBoolean answer = ZYLSubdFalse;
  // The loop goes on after a true answer, because every loop has to add its own adjacent faces to
  // skin.
  for (ZYLCXLoop* loop : ZYLSubdBoundingFaceLoops(GetDomains()))
    if (loop->AddAdjacentFacesVs3DDisconnector(skin, shell) == ZYLSubdTrue) answer = ZYLSubdTrue;
  // A face with a confused face makes the skin's position boundary only while it is still unknown;
  // any other position is kept.
  if (skin->GetPropagatedPositionVs3DDisconnector() == ZYLSubdPosUnknown && GetConfusedFace())
    skin->SetPropagatedPositionVs3DDisconnector(ZYLSubdPosBoundary);
  return answer;
}

/*
 * Keeps the pairings of edge curves within a shell, threading each link through one ring per curve
 * and one per shell. Build gathers the uses of an edge with a scanner and hands them pairwise to
 * Insert, the step that splices a link in; GetAdjacent looks a partner up and may trigger Build.
 * Every DetachAdjacentLinks overload ends in the one taking a link, which repairs the ring heads
 * before deleting. Curve rings are singly linked and the shell ring doubly linked, so unlinking
 * from a curve needs a walk.
 */
#include "ZYLSubdAdjacentLink.h"

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSubdAdjacentLink, 50)

ZYLSubdAdjacentLink::ZYLSubdAdjacentLink(ZYLSubdEdgeCurve* first, ZYLSubdEdgeCurve* second, ZYLCXDomain* shell)
    : _curves{first, second}, _shell(shell), _next{this, this}, _nextInShell(this), _previousInShell(this) {}

void ZYLSubdAdjacentLink::InvalidRequest() {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, ZYLCX_SOURCE("AdjacentLink"), 429);
}

// A null curve never matches, even against an empty slot. If both slots hold the same curve the
// answer is 0, so such a link is followed through _next[0] only.
int ZYLSubdAdjacentLink::SlotOf(const ZYLSubdEdgeCurve* curve) const {
  if (curve && _curves[0] == curve) return 0;
  if (curve && _curves[1] == curve) return 1;
  InvalidRequest();
}

ZYLSubdAdjacentLink* ZYLSubdAdjacentLink::Next(const ZYLSubdAdjacentLink* link, const ZYLSubdEdgeCurve* curve) {
  if (!link) InvalidRequest();
  // The slot is looked up in each link because one curve may sit in slot 0 of one link and slot 1
  // of the next.
  return link->_next[link->SlotOf(curve)];
}

ZYLSubdEdgeCurve* ZYLSubdAdjacentLink::Other(const ZYLSubdAdjacentLink* link, const ZYLSubdEdgeCurve* curve) {
  if (!link || !curve) InvalidRequest();
  if (link->_curves[0] == curve) return link->_curves[1];
  if (link->_curves[1] == curve) return link->_curves[0];
  return nullptr;
}

namespace {

// The link of curve's ring that lies in shell, else null.
ZYLSubdAdjacentLink* LinkIn(const ZYLSubdEdgeCurve* curve, const ZYLCXDomain* shell) {
  ZYLSubdAdjacentLink* const head = curve->GetAdjacentLinks();
  // The ring is circular, so the test comes after the step; the outer if covers a curve without
  // links.
  if (ZYLSubdAdjacentLink* link = head) do {
      if (link->GetShell() == shell) return link;
      link = ZYLSubdAdjacentLink::Next(link, curve);
    } while (link != head);
  return nullptr;
}

}  // namespace

ZYLSubdEdgeCurve* ZYLSubdAdjacentLink::GetAdjacent(ZYLSubdEdgeCurve* curve, ZYLCXDomain* shell, int build) {
  if (!curve || !shell) InvalidRequest();
  if (ZYLSubdAdjacentLink* link = LinkIn(curve, shell)) return Other(link, curve);
  auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass());
  if (!build || !edge) return nullptr;
  Build(edge, shell);
  // Passing 0 for build limits this to one attempt: a use that Build left without a partner gives
  // null instead of recursing again.
  return GetAdjacent(curve, shell, 0);
}

int ZYLSubdAdjacentLink::Insert(ZYLSubdEdgeCurve* first, ZYLSubdEdgeCurve* second, ZYLCXDomain* shell) {
  if (!first || !second || !shell || first == second) InvalidRequest();
  ZYLSubdAdjacentLink* const ofFirst = LinkIn(first, shell);
  ZYLSubdAdjacentLink* const ofSecond = LinkIn(second, shell);
  // Both searches returning the same link means the pair is already joined. Insert thus keeps at
  // most one link per curve in a shell, which lets LinkIn stop at its first match.
  if (ofFirst && ofFirst == ofSecond) return 1;
  if (ofFirst || ofSecond) InvalidRequest();
  if (!first->GetClass() || first->GetClass() != second->GetClass()) InvalidRequest();
  auto* link = new ZYLSubdAdjacentLink(first, second, shell);
  for (int slot = 0; slot < 2; ++slot) {
    ZYLSubdEdgeCurve* curve = link->_curves[slot];
    ZYLSubdAdjacentLink* head = curve->GetAdjacentLinks();
    if (!head) {
      curve->SetAdjacentLinks(link);
      continue;
    }
    const int at = head->SlotOf(curve);
    // The link goes in right after the head, which stays in place: a ring A, B becomes A, C, B
    // when C is added. The head may hold the curve in the other slot, hence its own index.
    link->_next[slot] = head->_next[at];
    head->_next[at] = link;
  }
  if (ZYLSubdAdjacentLink* head = shell->GetAdjacentLinks()) {
    // The head's previous link is the tail, so appending needs no walk. With a single link, last
    // and head are the same and the four assignments still close the ring.
    ZYLSubdAdjacentLink* last = head->_previousInShell;
    link->_previousInShell = last;
    link->_nextInShell = head;
    last->_nextInShell = link;
    head->_previousInShell = link;
  } else {
    shell->SetAdjacentLinks(link);
  }
  return 0;
}

void ZYLSubdAdjacentLink::Build(ZYLCXEdge* edge, ZYLCXDomain* shell) {
  if (!edge || !shell || shell->GetType() != ZYLCXShell::TypeNumber || !shell->GetActiveBody() ||
      edge->GetActiveBody() != shell->GetActiveBody())
    InvalidRequest();
  auto scanner = ZYLCXMakeScanner<ZYLCXScanAdjacentLink>(edge, shell);
  edge->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, scanner.get(), shell);
  // Surplus uses stay unpaired: 3 minus and 2 plus uses give 2 links, and the third minus use gets
  // none. Pairs joined earlier are left as they are, since Insert only answers 1 for them.
  const int pairs = scanner->GetNbMinus() < scanner->GetNbPlus() ? scanner->GetNbMinus() : scanner->GetNbPlus();
  for (int i = 0; i < pairs; ++i) Insert(scanner->GetMinus(i), scanner->GetPlus(i), shell);
}

void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLSubdAdjacentLink* link) {
  if (!link) InvalidRequest();
  ZYLCXDomain* const shell = link->_shell;
  const bool aloneInShell = link->_nextInShell == link;
  // Checked before any ring changes.
  if (aloneInShell && (!shell || shell->GetAdjacentLinks() != link)) InvalidRequest();
  for (int slot = 0; slot < 2; ++slot) {
    ZYLSubdEdgeCurve* curve = link->_curves[slot];
    // SlotOf answers 0 for a curve held twice, so the first pass has already taken the link out of
    // its only ring.
    if (slot == 1 && curve == link->_curves[0]) break;
    // Curve rings have no back pointer; the walk stops at the predecessor, which is link itself
    // when it is alone in the ring.
    ZYLSubdAdjacentLink* before = link;
    while (Next(before, curve) != link) before = Next(before, curve);
    if (before == link) {
      curve->SetAdjacentLinks(nullptr);
      continue;
    }
    before->_next[before->SlotOf(curve)] = link->_next[slot];
    // The head must leave the link before it is deleted; the overloads that loop until the head is
    // null rely on this to advance and finish.
    if (curve->GetAdjacentLinks() == link) curve->SetAdjacentLinks(before);
  }
  if (aloneInShell) {
    shell->SetAdjacentLinks(nullptr);
  } else {
    link->_previousInShell->_nextInShell = link->_nextInShell;
    link->_nextInShell->_previousInShell = link->_previousInShell;
    if (shell && shell->GetAdjacentLinks() == link) shell->SetAdjacentLinks(link->_nextInShell);
  }
  delete link;
}

// The head is read again on each turn because the link just detached no longer exists.
void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLSubdEdgeCurve* curve) {
  if (!curve) InvalidRequest();
  while (ZYLSubdAdjacentLink* link = curve->GetAdjacentLinks()) DetachAdjacentLinks(link);
}

void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLCXDomain* shell) {
  if (!shell) InvalidRequest();
  while (ZYLSubdAdjacentLink* link = shell->GetAdjacentLinks()) DetachAdjacentLinks(link);
}

void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLCXEdge* edge) {
  if (!edge) InvalidRequest();
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge->GetOccurence(i)))
      if (curve->GetAdjacentLinks()) DetachAdjacentLinks(curve);
}

void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLCXEdgeDomain* loop) {
  if (!loop) InvalidRequest();
  ZYLSubdBoundingEdge* const first = loop->GetFirstEdge();
  // Detaching changes only the links, not the loop's own chain of uses, so the walk can go on from
  // the same use.
  if (ZYLSubdBoundingEdge* use = first) do {
      if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(use))
        if (curve->GetAdjacentLinks()) DetachAdjacentLinks(curve);
      use = use->GetNextInEdgeDomain();
    } while (use != first);
}

void ZYLSubdAdjacentLink::DetachAdjacentLinks(ZYLSubdFace* face) {
  if (!face) InvalidRequest();
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    // The type number is what justifies the static_cast; domains other than loops are skipped.
    if (domain && domain->GetType() == ZYLCXLoop::TypeNumber)
      DetachAdjacentLinks(static_cast<ZYLCXEdgeDomain*>(domain));
  }
}

void ZYLSubdAdjacentLink::ChangeEdge(ZYLSubdEdgeCurve* oldCurve, ZYLSubdEdgeCurve* newCurve) {
  if (!oldCurve || !newCurve || newCurve->GetAdjacentLinks()) InvalidRequest();
  ZYLSubdAdjacentLink* const head = oldCurve->GetAdjacentLinks();
  if (!head) return;
  // Every link of the ring holds oldCurve (checked by Next) before any
  // changes.
  ZYLSubdAdjacentLink* link = head;
  do {
    link = Next(link, oldCurve);
  } while (link != head);
  do {
    // The next link is read before the slot is rewritten: afterwards SlotOf(oldCurve) would no
    // longer find the curve and would raise.
    ZYLSubdAdjacentLink* next = Next(link, oldCurve);
    link->_curves[link->SlotOf(oldCurve)] = newCurve;
    link = next;
  } while (link != head);
  newCurve->SetAdjacentLinks(head);
  oldCurve->SetAdjacentLinks(nullptr);
}

void ZYLSubdAdjacentLink::ChangeShell(ZYLCXDomain* oldShell, ZYLCXDomain* newShell) {
  if (!oldShell || !newShell || newShell->GetAdjacentLinks()) InvalidRequest();
  ZYLSubdAdjacentLink* const head = oldShell->GetAdjacentLinks();
  if (!head) return;
  ZYLSubdAdjacentLink* link = head;
  do {
    // Only the owner changes; the ring's order and its head carry over as they are.
    link->_shell = newShell;
    link = link->_nextInShell;
  } while (link != head);
  newShell->SetAdjacentLinks(head);
  oldShell->SetAdjacentLinks(nullptr);
}

int ZYLSubdAdjacentLink::Check(ZYLSubdEdgeCurve* curve, int) {
  if (!curve) InvalidRequest();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  int faults = 0;
  ZYLSubdAdjacentLink* const head = curve->GetAdjacentLinks();
  if (ZYLSubdAdjacentLink* link = head) do {
      ZYLSubdEdgeCurve* other = Other(link, curve);
      if (!other || other == curve) {
        // The printed number is 1 when the partner is missing and 0 when the curve is joined to
        // itself.
        out << " <** AdjacentLink::Check() : inconsistent adjacent Subdedge : " << (other ? 0 : 1) << "\n";
        ++faults;
      } else if (other->GetClass() != curve->GetClass()) {
        ZYLCXCell* mine = curve->GetClass();
        ZYLCXCell* theirs = other->GetClass();
        out << " <** AdjacentLink::Check() : distincts Class " << " myCell = "
            << (mine ? mine->GetPersistentTag() : 0) << " adjCell = " << (theirs ? theirs->GetPersistentTag() : 0)
            << "\n";
        ++faults;
      }
      link = Next(link, curve);
    } while (link != head);
  if (faults) InvalidRequest();
  return 0;
}

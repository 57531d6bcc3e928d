// ZYLSubdAdjacentLink: inside one shell, the pairing of the two edge curves
// (uses of one edge) through which the two faces along that edge use it.
//
// Layout: the two curves (first, second), the shell, and three intrusive
// rings: one per curve (each curve keeps the head of its ring,
// ZYLSubdEdgeCurve::GetAdjacentLinks) and one per shell (the shell keeps
// its head, ZYLCXDomain::GetAdjacentLinks). A new link is alone in all of
// them. Next(link, curve) follows the ring of curve; Other(link, curve) is
// the curve joined to curve.
//
// Lifetime: a link lives from Insert (or Build) until a DetachAdjacentLinks
// overload unlinks it from its three rings and deletes it; an edge curve and
// a shell detach their links when they go, so no ring keeps a dangling
// link. Links come from their class pool.
//
// Failures: every misuse (a null argument, a curve of another edge, a
// curve that has a partner in the shell already, a broken ring) raises
// ZYLSubdInternalError 0x20001 through InvalidRequest, before any change.
#ifndef ZYLSubdAdjacentLink_h
#define ZYLSubdAdjacentLink_h

#include "ZYLCGAMEM.h"

class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLSubdEdgeCurve;
class ZYLSubdFace;

class ZYLSubdAdjacentLink {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdAdjacentLink(ZYLSubdEdgeCurve* first, ZYLSubdEdgeCurve* second, ZYLCXDomain* shell);
  ~ZYLSubdAdjacentLink() = default;
  ZYLSubdAdjacentLink(const ZYLSubdAdjacentLink&) = delete;
  ZYLSubdAdjacentLink& operator=(const ZYLSubdAdjacentLink&) = delete;

  ZYLSubdEdgeCurve* GetFirst() const { return _curves[0]; }
  ZYLSubdEdgeCurve* GetSecond() const { return _curves[1]; }
  ZYLCXDomain* GetShell() const { return _shell; }
  ZYLSubdAdjacentLink* GetNextInShell() const { return _nextInShell; }
  ZYLSubdAdjacentLink* GetPreviousInShell() const { return _previousInShell; }
  // The next link in curve's ring; the curve joined to curve (null when
  // the link does not hold curve).
  static ZYLSubdAdjacentLink* Next(const ZYLSubdAdjacentLink* link, const ZYLSubdEdgeCurve* curve);
  static ZYLSubdEdgeCurve* Other(const ZYLSubdAdjacentLink* link, const ZYLSubdEdgeCurve* curve);
  // 0 or 1: the slot of curve in this link (InvalidRequest for neither).
  int Index(const ZYLSubdEdgeCurve* curve) const { return SlotOf(curve); }

  // The curve joined to curve in shell; none: when build is set, the
  // links of curve's edge in shell are built first (Build), else null.
  static ZYLSubdEdgeCurve* GetAdjacent(ZYLSubdEdgeCurve* curve, ZYLCXDomain* shell, int build);
  // 1 when first and second are already joined in shell; else joins them
  // (0). Either of them joined to another curve in shell, the same curve
  // twice, or curves of different (or no) edges: InvalidRequest.
  static int Insert(ZYLSubdEdgeCurve* first, ZYLSubdEdgeCurve* second, ZYLCXDomain* shell);
  // Joins the uses of edge in the faces of shell pairwise: the uses
  // running against the edge in the shell's sense with those running
  // along it, in the order the upward paths meet them. shell and edge
  // must be active in one body.
  static void Build(ZYLCXEdge* edge, ZYLCXDomain* shell);

  // Unlinks link from its rings and deletes it.
  static void DetachAdjacentLinks(ZYLSubdAdjacentLink* link);
  // Every link of a curve's ring, of a shell's ring, of an edge's edge
  // curves, of a loop's uses, of the loops of a subdivision face.
  static void DetachAdjacentLinks(ZYLSubdEdgeCurve* curve);
  static void DetachAdjacentLinks(ZYLCXDomain* shell);
  static void DetachAdjacentLinks(ZYLCXEdge* edge);
  static void DetachAdjacentLinks(ZYLCXEdgeDomain* loop);
  static void DetachAdjacentLinks(ZYLSubdFace* face);

  // newCurve (without links) takes oldCurve's links, oldCurve none left.
  static void ChangeEdge(ZYLSubdEdgeCurve* oldCurve, ZYLSubdEdgeCurve* newCurve);
  // newShell (without links) takes oldShell's links.
  static void ChangeShell(ZYLCXDomain* oldShell, ZYLCXDomain* newShell);
  // Reports on the standard output each link of curve's ring that joins a
  // curve of another edge, or none, or curve itself; any such link raises
  // InvalidRequest once all are reported. 0 otherwise.
  static int Check(ZYLSubdEdgeCurve* curve, int unused);
  [[noreturn]] static void InvalidRequest();

 private:
  // 0 or 1: the slot of curve in the link; InvalidRequest when it holds
  // neither.
  int SlotOf(const ZYLSubdEdgeCurve* curve) const;

  ZYLSubdEdgeCurve* _curves[2];
  ZYLCXDomain* _shell;
  ZYLSubdAdjacentLink* _next[2];
  ZYLSubdAdjacentLink* _nextInShell;
  ZYLSubdAdjacentLink* _previousInShell;
};

#endif

// ZYLSubdFaceSurface: the subdivision face that stands for one concrete
// face during a boolean (class: the face; support: its surface; domains:
// its loops). The face creates it, owns it and deletes it (ZYLCXFace):
// binding the class neither locks the face nor links back to it, and a
// face surface forgets its class before it goes.
//
// Its boolean operations: separation by another face surface (through its
// loops: 0x20011 until they intersect), positioning by double dispatch,
// disconnection along its cutting edges with a journal item of type 24,
// the two twin edge curves of an intersection edge, a clone in the active
// body, the closing of its loops and the simplification of a confusion
// (journal item of type 23). Failures: ZYLSubdInternalError 0x20001
// (copies), 0x2000c (no class), 0x2000d (no domain, a piece without
// geometry, a confused face that may not change), 0x20004 (a cut status
// other than 1 or 2 while journalling); ZYLSubdFSSeparatedByECIntError
// 0x20001 ("InvertedOperands") from IsSeparatedByEdgeCurve, which asks the
// caller to run the separation the other way.
#ifndef ZYLSubdFaceSurface_h
#define ZYLSubdFaceSurface_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLSubdFace.h"

class ZYLCXFace;
class ZYLCXLoop;
class ZYLSubdIntersectionEdge;

class ZYLSubdFaceSurface : public ZYLSubdBoundingFace {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdFaceSurface() = default;
  explicit ZYLSubdFaceSurface(ZYLSurface* surface) : ZYLSubdBoundingFace(surface) {}
  ~ZYLSubdFaceSurface() override { StoreClass(nullptr); }

  // The face (else 0x2000d) when it differs from the class; it becomes the
  // owner of the domains list.
  void SetClass(ZYLCXCell* cell) override {
    if (cell != GetClass()) StoreClass(cell);
  }

  ZYLSubdFaceSurface(const ZYLSubdFaceSurface&);
  ZYLSubdFaceSurface& operator=(const ZYLSubdFaceSurface&);

  ZYLSubdBoolean MustBeLogged() override { return ZYLSubdTrue; }
  // False when the concrete face is frozen; LinkBroken (0x2000c) without it.
  ZYLSubdBoolean IsModifiable() override;
  ZYLCXCell* RetrieveClass() override { return GetClass(); }

  // The domains are isolated (ZYLCXLocatedDomains::SubdIsolate), then the
  // face.
  void Isolate() override;
  // At least one domain (else 0x2000d); the loops that are not frozen are
  // destroyed (a hermetic one refuses: 0x2000d), then the face is
  // isolated.
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;
  // When other answers 2 to its separation by this face, other is
  // isolated and deleted.
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  // by (a face surface, else 0x2000d) meets this face's topology; both
  // faces' touched flags follow, both give their gaps back (by first),
  // and this face is disconnected into pieces, whose status is the answer.
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // Always ZYLSubdFSSeparatedByECIntError 0x20001.
  ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  void AskForPosition(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  // CleanBoundaryTwin(-1) on every result.
  void CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean simplify) override;
  // A new face of the active body (none: 0x2000d) on this face's surface
  // with its class's geometry orientation; its face surface takes this
  // one's orientation against the class and shells.
  ZYLSubdOccurence* CloneSelf() override;
  // A new loop of the active body (none: 0x2000d).
  ZYLCXLoop* CloneBoundary() override;
  // Closes every loop (at least one domain, else 0x2000d).
  void CloseBoundary() override;
  // Two twin edge curves replacing edge on this face: they take edge's
  // intersection features on either side (this face's orientation against
  // material times edge's against its class); edge goes to the isolate
  // garbage. Nothing is left behind on a refusal.
  void BuildCutEdges(ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right) override;
  // Cuts the face (CutSelfOnEdges); while faces are journalled, a cut
  // face is reported as one item of type 24 from its class to its pieces'
  // classes (each must have a geometry, else 0x2000d, checked first).
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) override;
  // The confused face (modifiable, else 0x2000d) is journalled as type 23
  // to this face's class, destroyed and deleted.
  void SimplifyConfusion() override;
  // The face the journal gives as the only first of the class; null
  // without journal or with another count.
  ZYLCXFace* RetrieveOriginatingFace();

  // --- smart duplication (ZYLSubdSmartDuplicate.cpp)
  // Checks first: a null body, no class, a confused face or no loop raise
  // ZYLSubdInternalError 0x2000d; so does a shared face missing from its
  // skin's faces. A frozen class: a new face surface (shared by the skin
  // in this one's place, with its orientation)
  // on the same support with this one's orientation against the class,
  // flatten count (this one's becomes 0) and contents, bound to the
  // class's duplicate (which takes the optimized-union marks; the class
  // is inactivated), with the loops (touched ones duplicated) and the
  // vertices in face. Otherwise this one, its touched loops duplicated in
  // place. A loop location other than 1 or -1 raises 0x20007.
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
};

// The loops among domains, in order (a domain is a loop when its kind
// says so).
std::vector<ZYLCXLoop*> ZYLSubdFaceSurfaceLoops(const ZYLCXLocatedDomains& domains);

#endif

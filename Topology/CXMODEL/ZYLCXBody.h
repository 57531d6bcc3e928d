// ZYLCXBody: the concrete body. It holds its domains (lumps, shells, wires,
// vertices in volume) with their locations, and is the context of the
// activation: active in itself from birth, with every object active in it
// on its upward circle, and two counters: the circle count and the number
// of circle members that have at least one upward link.
//
// Callers hold its ZYLBody interface, answered by the cell factory
// (ZYLCellFactoryKRN); code on the concrete classes creates through the
// Create...InContainer operations, which ask that same interface.
//
// The bounding box is the union of the domains' boxes, built when the
// box-to-recompute flag is raised and then kept (status 324) until the flag
// is raised again (status 322): by an upward box-reset scan that climbs to
// the body from below (every link made or undone under it starts one), by
// adding or removing a domain, by a move, or by ResetCachedBox.
#ifndef ZYLCXBody_h
#define ZYLCXBody_h

#include <memory>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXTopology.h"
#include "ZYLLists.h"

class ZYLBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXFace;
class ZYLCXLoop;
class ZYLCXLump;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLCXVertexInFace;
class ZYLCXVertexInVolume;
class ZYLCXVolume;
class ZYLCXWire;
class ZYLDomain;
class ZYLSurface;
ZYLDeclareListPtr(ZYLCell);

class ZYLCXBody : public ZYLCXTopology {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXBody();
  ~ZYLCXBody() override;

  static constexpr int32_t TypeNumber = 500;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return 0x08000002u; }
  // An empty body's interface, from the class pool (null without memory).
  static ZYLBaseUnknown* CreationKRN();

  ZYLBody* GetBodyInterface() const;

  // --- domains (the interface forms are 1-based)
  void AddDomain(ZYLDomain* domain);
  void RemoveDomain(ZYLDomain* domain);
  void AddDomainImpl(ZYLCXDomain* domain);
  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  // Move3D: the domains' images take their places; every cached box is
  // reset; the body is marked modified.
  ZYLCX_GEOMETRIC_PROTOCOL
  void RemoveDomainImpl(ZYLCXDomain* domain);
  int32_t GetNbDomains() const { return _domains.Size(); }
  ZYLDomain* GetDomain(int32_t index) const;
  ZYLCXDomain* GetDomainImpl(int32_t index) const;
  const ZYLCXLocatedDomains* GetDomains() const override { return &_domains; }
  void Inventory(int level, const char* prefix) override;

  // --- box
  void GetBoundingBox(ZYLMathBox& box) const override;
  ZYLMathBox GetBoundingBox() const {
    ZYLMathBox box;
    GetBoundingBox(box);
    return box;
  }
  // The box of the domains, built when it is not computed and then kept:
  // the status is 324 (computed) until it is reset, 322 after.
  int GetCachedBoxStatus() const override { return _boxToRecompute ? ZYLCXCachedBoxReset : ZYLCXCachedBoxComputed; }
  void ResetCachedBox() override { _boxToRecompute = 1; }
  void ResetBoundingBox() override { _boxToRecompute = 1; }
  // Bodies are moved through Move3D only: refused (0x20001).
  void ApplyTransformation(const ZYLMathTransformation& transformation);

  // --- self-intersection: 1 when a volume of a lump or a shell domain
  // meets itself (their own checks, given faces unchanged), else 0; with
  // stopAtFirst 1 the walk stops at the first that does. The engine's
  // current factory is the body's for the walk and the previous one (or
  // none) again afterwards, however it ends.
  unsigned char CheckSelfIntersection(ZYLListPtrZYLCell* faces, unsigned char stopAtFirst);
  // 1 when a wire domain meets itself or another wire domain (on surface's
  // p-curves when given, else on a common surface or in space; each pair
  // once, every pair examined), or when the wires through a vertex two of
  // them share are not cut right at it (ZYLCXVertex::
  // CheckWireDecomposition); else 0. Other domains are passed. The engine's
  // current factory is the body's meanwhile, as above; an empty wire
  // raises ZYLSubdInternalError 0x2000d.
  unsigned char CheckWiresIntersection(ZYLSurface* surface);

  // --- creation on behalf of code on the concrete classes (through the
  // body's interface); the objects are not linked to anything.
  ZYLCXCell* CreateCellInContainer(short dimension);
  ZYLCXVertex* CreateVertexInContainer();
  ZYLCXEdge* CreateEdgeInContainer();
  ZYLCXFace* CreateFaceInContainer();
  ZYLCXVolume* CreateVolumeInContainer();
  ZYLCXDomain* CreateDomainInContainer(short dimension, short locationDimension, short location);
  ZYLCXLump* CreateLumpInContainer();
  ZYLCXShell* CreateShellInContainer(short location);
  ZYLCXWire* CreateWireInContainer();
  ZYLCXLoop* CreateLoopInContainer(short location);
  ZYLCXVertexInVolume* CreateVertexInVolumeInContainer();
  ZYLCXVertexInFace* CreateVertexInFaceInContainer();

  // --- activation
  // A body active already (in itself) stays as it is, as
  // ZYLCXTopology::Activate leaves it, without the call.
  void Activate() {
    if (GetActiveBody() != this) ZYLCXTopology::Activate(this, 1);
  }
  using ZYLCXTopology::Activate;
  // Drops from the circle every object that nothing in the body uses.
  void KeepUpwardLinksInsideBoundaries();
  // Moves everything active in this body into other (null or this body:
  // InvalidUpwardModelisation). Between two active bodies the ring is
  // spliced whole and no link is recomputed; this body is left inactive
  // with an empty ring. Otherwise each domain is activated in other.
  void ActivateDomainsInAnotherBody(ZYLCXBody* other);
  // Makes this body the active body of the contents of body1 and body2
  // (null arguments: the platform's null-pointer report, no change).
  void IsActiveBodyForDisjointBodies(ZYLCXBody* body1, ZYLCXBody* body2);
  // Makes this body the active body of two objects; when they share
  // cells, the second activation takes the first one's away and
  // InvalidUpwardModelisation is raised (a temporary body, made in
  // topology1's container when neither is active elsewhere, is removed
  // first).
  void IsActiveBodyForDisjointTopologies(ZYLCXTopology* topology1, ZYLCXTopology* topology2);
  int32_t GetCircleCount() const { return _circleCount; }
  int32_t GetMembersWithUpwardLinks() const { return _membersWithUpwardLinks; }
  // One object more / less active in the body's context (the argument is
  // not read); a decrement below zero raises InvalidUpwardModelisation.
  void AddUpwardTopology(ZYLCXTopology* object) { InsertFirstUpwardLink(object); }
  void RemoveUpwardTopology(ZYLCXTopology* object) { RemoveLastUpwardLink(object); }
  // Empties the body and leaves it inactive.
  void Clear() override;
  // In the first round, every object still whole, the body leaves its
  // context as Clear does, so that the cells of other bodies that joined
  // it (a discarded result running along its operands' cells) leave it
  // with their links and counts, not with those of a body gone.
  void ReleaseBeforeFree(int round) override;
  // When the platform's upward-link check is on: verifies the circle and
  // counters of every body (InvalidUpwardModelisation on a fault).
  static void CheckActivation();
  // The bodies alive now, in no set order.
  static void ListLiveBodies(std::vector<ZYLCXBody*>& bodies);
  void CheckCircle() const;

  // --- links
  int32_t GetNumberOfDownwardLinks(int = 0) const override { return _domains.Size(); }
  // The index-th domain (outside the range the located domains' index
  // error, 0x2000f).
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  int32_t GetNumberOfUpwardLinks(int = 0) const override { return 0; }
  void AddUpwardLink(ZYLCXTopology*, const ZYLCXLinkType&) override { InvalidUpwardModelisation(); }
  void RemoveUpwardLink(ZYLCXTopology*, const ZYLCXLinkType&) override { InvalidUpwardModelisation(); }

  // --- smart duplication (ZYLCXSmartDuplicateDomains.cpp)
  // The body's domains duplicated into body (activated first): in place
  // when body is this one (each domain taken out, duplicated and added
  // back, the keep-active bit set meanwhile), else the domains activated
  // in body and their duplicates added to it; then body keeps only what
  // it uses. A body without domains is only made untouched (when it is
  // not body). Answers this body; a body that loses its activation
  // raises InvalidUpwardModelisation.
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // --- check-up (CheckUpTopo/ZYLCXBodyCheckUp.cpp): the body's own rules,
  // then its domains. The body under check-up, and the same when it is
  // active (else null); both null outside a body check-up.
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  static ZYLCXBody* CheckupCurrent;
  static ZYLCXBody* CheckupCurrentActive;

  static ZYLCXTopology* _NextToInactivate;
  // The body being copied (its copy) while a body is cloned, else null.
  static ZYLCXBody* _CloneBody;

 protected:
  // The circle of active objects against the stored counts, then the
  // objects a downward scan reaches
  // (CheckUpTopo/ZYLCXUpwardLinkControl.cpp).
  void CheckMyRedondancy(ZYLCX_CHECKUP* reporter) override;

 private:
  friend class ZYLCXTopology;

  ZYLCXLocatedDomains _domains;
  mutable ZYLMathBox _box;
  mutable unsigned char _boxToRecompute = 1;
  int32_t _circleCount = 0;
  int32_t _membersWithUpwardLinks = 0;
  std::unique_ptr<ZYLBody> _interface;
};

// The clone body (ZYLCXBody::_CloneBody) for the time of a copy, a move or
// a rebuild: set by the constructor, null again on every exit (or at
// Clear, when the copies are done before the scope ends).
class ZYLCXCloneBodyScope {
 public:
  explicit ZYLCXCloneBodyScope(ZYLCXBody* body) { ZYLCXBody::_CloneBody = body; }
  ~ZYLCXCloneBodyScope() { Clear(); }
  ZYLCXCloneBodyScope(const ZYLCXCloneBodyScope&) = delete;
  ZYLCXCloneBodyScope& operator=(const ZYLCXCloneBodyScope&) = delete;
  void Clear() { ZYLCXBody::_CloneBody = nullptr; }
};

#endif

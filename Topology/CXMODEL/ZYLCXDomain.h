// Concrete domains: loop and vertex in face (inside a face), wire, shell,
// lump and vertex in volume (inside a volume or free in space), from one
// pattern. A domain belongs to a body (Set, with its location: 1 outer,
// -1 inner, 2 full, 3 in 3D space, 0 neutral, 10 unknown) and answers its
// interface (ZYLLoop, ZYLWire, ...).
//
// A domain uses its cells in order (AddCellImpl): a loop or a wire its
// edges, each use a bounding edge of the domain's ring (ZYLCXEdgeDomain),
// a shell its faces with an orientation (1 or -1, else the invalid context
// 0x20009); a lump its volumes; a vertex in face or in volume its one
// vertex. A cell of another dimension raises 0x20002. The
// domain knows the cells that own it (AddOwningCell, with their location
// links) and, through the body-boundary mark, the body that holds it.
#ifndef ZYLCXDomain_h
#define ZYLCXDomain_h

#include <memory>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLMathVector.h"
#include "ZYLCXTopology.h"
#include "ZYLCXUpwardLinks.h"
#include "ZYLSubdBoolean.h"
#include "ZYLSubdBoundingBox.h"

class ZYLBody;
class ZYLCell;
class ZYLCXLoop;
class ZYLCXDomainBrdrIter;
class ZYLCXLoopRingIndex;
class ZYLKRNStream;
class ZYLDomain;
class ZYLCXEdge;
class ZYLCXVertex;
class ZYLSubdAdjacentLink;
class ZYLSubdArrayCXVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdArrayPointOnEdgeCurveP;
class ZYLSubdBoundingBox;
class ZYLSubdBoundingEdge;
class ZYLSubdConfusedLoop;
class ZYLSubdBoundingVertex;
class ZYLSubdEdge;
class ZYLCrvParam;
class ZYLSurParam;
class ZYLSubdEdgeCurve;
class ZYLSubdFace;
class ZYLSubdVirtualEdge;
class ZYLSurface;
class ZYLSubdBar;
class ZYLSubdGraph;
class ZYLSubdIntersectionSkin;
class ZYLCXShell;
class ZYLCXBody;
class ZYLCXWire;
class ZYLSubdArrayCXEdgeP;
class ZYLSubdArrayCXFaceP;
class ZYLSubdArrayEdgeP;
class ZYLSubdArrayWireLimitsP;
enum ZYLSubdPosition : int;

// How much of a domain lies on another.
enum ZYLTopLyingOnDiagnostic : int { ZYLTopLyingOnNone = 0, ZYLTopLyingOnSome = 1, ZYLTopLyingOnAll = 2 };

class ZYLCXDomain : public ZYLCXTopology {
  ZYLDeclareClass;

 public:
  ZYLCXDomain(short dimension, short kind);
  ~ZYLCXDomain() override;

  // Tells the domain its body (it becomes active in it) and its location:
  // one of -1, 1, 2, 3, 4, 10, else 0x2000d before any change.
  void Set(ZYLCXBody* body, short location);
  short GetLocation() const { return _location; }
  // The owners that keep located domains take the domain again under the
  // new location; the other owners' links change their location.
  void SetLocation(short location);
  ZYLDomain* GetDomainInterface() const { return _interface.get(); }
  // The next domain of the ring that the owner of the domain's array makes
  // before streaming (null until then).
  ZYLCXDomain* GetNextDomain() const { return _nextDomain; }
  void SetNextDomain(ZYLCXDomain* next) { _nextDomain = next; }
  // A shell: the head of the ring of adjacent links that pair the uses of
  // its edges (ZYLSubdAdjacentLink); the shell detaches them when it goes.
  ZYLSubdAdjacentLink* GetAdjacentLinks() const { return _adjacentLinks; }
  void SetAdjacentLinks(ZYLSubdAdjacentLink* head) { _adjacentLinks = head; }

  // --- cell uses (rank from 1)
  // A loop adds the edge by AddEdgeImpl, a wire appends it to its ring
  // (InsertEdgeImpl); both refuse a cell that is not an edge (0x20002).
  virtual void AddCellImpl(ZYLCXCell* cell, short orientation = 1);
  // Removes the first use of cell (a loop or a wire: the first from the
  // first edge forward); 0 when the domain does not use it.
  virtual int RemoveCellImpl(ZYLCXCell* cell);
  virtual int32_t GetNbCellUses() const { return static_cast<int32_t>(Uses().size()); }
  // The cell at rank in the domain's order (a loop reads its ring backward
  // when its orientation against its face and the face's own differ). Out
  // of range raises 0x2000f, except a loop (null either way) and a wire
  // (null past the last use). A wire's orientation: the use's against the
  // domain times its against the edge, times the edge's geometry
  // orientation (an unknown one ZYLSubdInternalError 0x20006).
  virtual ZYLCXCell* GetCell(int32_t rank, short* orientation = nullptr) const;
  ZYLCXCell* GetCellImpl(int32_t rank, short* orientation = nullptr) const { return GetCell(rank, orientation); }
  // The interface forms: a null cell or one without concrete object
  // raises 0x20008.
  void AddCell(ZYLCell* cell, short orientation);
  void RemoveCell(ZYLCell* cell);
  // The rank of the first use of cell (orientation: that use's), 0 when
  // absent or null.
  int32_t GetCellRank(ZYLCell* cell, short* orientation = nullptr) const;
  // 1 when cell is used; orientation: the use's when used once, else 2. A
  // null cell raises 0x20008.
  virtual unsigned char Owns(ZYLCell* cell, short* orientation = nullptr) const;
  // The owning cell active in the domain's active body, else the first
  // owner when it is a cell, else null.
  ZYLCXCell* GetExclusiveOwningCell() const;
  // The same as an interface, once the upward links are made under body
  // (null body 0x20008; null when they cannot be made).
  ZYLCell* GetOwningCell(ZYLBody* body);
  // A new iterator over the domain's cell uses, which the caller deletes
  // (ZYLCXIterators.cpp); a domain without uses to walk refuses.
  virtual ZYLCXDomainBrdrIter* CreateBrdrIter();
  // Cuts the domain out of the subdivision of a boolean run: the loop and
  // the shell do it in the boolean engine; the base refuses (0x20001).
  virtual void Isolate();

  // How many cells of this domain lie on a cell of other (ZYLCXCell::
  // IsLyingOn): none (or no use) ZYLTopLyingOnNone, some ZYLTopLyingOnSome,
  // all ZYLTopLyingOnAll. A null domain or one without concrete object
  // raises 0x20008.
  ZYLTopLyingOnDiagnostic IsLyingOn(ZYLDomain* other) const;
  // The topology base's lines.
  void Dump(ZYLKRNOutput& output) override;

  // --- the cached subdivision box (owned; the loop computes it)
  // 324 while a box is cached, else 321 (no box kept): a box reset climbs
  // on through a domain that holds none, so the boxes above it are reset
  // too.
  int GetCachedBoxStatus() const override { return _cachedBox ? ZYLCXCachedBoxComputed : ZYLCXNoCachedBox; }
  void ResetCachedBox() override {
    _cachedBox.reset();
    ++_ringStamp;
  }
  // A number that changes whenever the ring of an edge domain (its uses,
  // their order, its first edge), the cached box or the box of one of its
  // uses may have changed: what was read from the ring under one stamp is
  // current while the stamp stays.
  uint32_t GetRingStamp() const { return _ringStamp; }
  // A use of the ring dropped its box.
  void UseBoxReset() { ++_ringStamp; }
  // A loop: the cached box, else null; other domains null.
  ZYLSubdBoundingBox* HasAlreadyBox() const;
  // A loop: its cached box, else a new parameter box on its surface
  // spanning the parameter boxes of its uses (a use without one
  // ZYLSubdInternalError 0x2000d), cached. Other domains refuse (0x20001).
  ZYLSubdBoundingBox* CalculateBoxOnSupport();

  // --- owning cells (kept by AddedInto / RemovedFrom)
  void AddOwningCell(ZYLCXTopology* cell, const ZYLCXLinkType& linkType);
  void DelOwningCell(ZYLCXTopology* cell, const ZYLCXLinkType& linkType);
  const ZYLCXUpwardDomain& GetOwningCells() const { return _owners; }

  // The cell uses in order (a loop or a wire: 1 at the first one when
  // stopAtFirst is set). An index out of range raises
  // InvalidUpwardModelisation.
  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // The body when the domain bounds it, then the owning cells active in
  // the domain's active body (a loop: 1 at the first one when stopAtFirst
  // is set). An index out of range raises InvalidUpwardModelisation.
  int32_t GetNumberOfUpwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // One level of a scan. Loops and wires: in a box-reset scan every
  // bounding edge resets its own box and no edge is visited; in a freeze
  // scan each bounding edge is made non-modifiable after its edge was
  // visited. A loop climbs to its owning cells first to last; the other
  // domains to their cell, then their body.
  int DOWNWARD(ZYLCXDOWN_DATA& scan) override;
  int UPWARD(ZYLCXUP_DATA& scan) override;
  // The link to the body that holds the domain: the body-boundary mark
  // (the links to owning cells are their records).
  void AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  void RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) override;
  // The links each kind admits (else InvalidUpwardModelisation; the
  // forbidden marker raises its invalid context): a lump under its body
  // with no ambiguity; a shell under its body (no ambiguity) or a volume
  // (location); a loop under a face by a location (outer or inner when
  // added); a wire under its body or a volume, with no ambiguity; a vertex
  // in volume under its body or a volume, a vertex in face under a face,
  // each with no ambiguity or the full location.
  void CheckUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType, int adding) const;

 protected:
  void SetDomainInterface(std::unique_ptr<ZYLDomain> itf);
  // An edge domain's ring changed (uses, order or first edge): its ordered
  // uses are rebuilt from the ring when next read, so a run of changes
  // costs one walk of the ring, not one per change.
  void RingChanged() {
    _ringChanged = true;
    ++_ringStamp;
  }
  // The cached box (any domain kind) and its replacement (owned).
  ZYLSubdBoundingBox* GetCachedBox() const { return _cachedBox.get(); }
  void SetCachedBox(ZYLSubdBoundingBox* box) { _cachedBox.reset(box); }

 private:
  struct Use {
    ZYLCXCell* cell;
    ZYLCXLinkType link;
  };
  // The ordered uses, brought in step with the ring first.
  const std::vector<Use>& Uses() const;
  std::vector<Use>& Uses();
  ZYLCXDomain* _nextDomain = nullptr;
  ZYLSubdAdjacentLink* _adjacentLinks = nullptr;
  short _location = 10;
  mutable bool _ringChanged = false;
  uint32_t _ringStamp = 0;
  // Whether the ordered uses were read backward along the ring (a loop).
  mutable bool _readBackward = false;
  mutable std::vector<Use> _uses;
  ZYLCXUpwardDomain _owners;
  std::unique_ptr<ZYLDomain> _interface;
  std::unique_ptr<ZYLSubdBoundingBox> _cachedBox;
};

// The edge domains (loop and wire) share this base. Their uses made by
// InsertEdgeImpl are bounding edges (edge curves) linked in a ring through
// their own links (the domain holds the entry point, the first edge); each
// is also a use of its edge with a bounding-edge link. The domain owns
// them: removing a use deletes it. Every structural inconsistency raises
// ZYLSubdInternalError 0x2000d (InvalidEdgeDomainSituation), checked
// before any change.
class ZYLCXEdgeDomain : public ZYLCXDomain {
  ZYLDeclareClass;

 public:
  using ZYLCXDomain::ZYLCXDomain;
  // Forgets the uses' curves: they may be gone already. Their references
  // are given back before, by ReleaseBeforeFree.
  ~ZYLCXEdgeDomain() override;
  // In the first round, every object still whole, the uses leave the
  // occurrence lists of their edges and end vertices, so that a domain
  // freed while its cells stay (a discarded result whose loops run along
  // an operand's edges and vertices) is listed on none of them. In the
  // last round the uses give back the references they and their ends
  // hold on their curves and points, so that a domain freed while its
  // curves and points stay (a discarded copy) leaves none on them.
  void ReleaseBeforeFree(int round) override;
  // Frozen for good; its uses that are edge curves become unmodifiable
  // first (a boolean then works on copies of them, as on every use of a
  // frozen domain).
  void PermanentFrozen() override;

  // Adds a use of edge: at the end (atEnd), else before the use at
  // position (from 1; one past the last appends; beyond 0x2000f). The
  // edge's orientation must be known (else 0x2000f); a null edge 0x20008.
  // The use takes orientation as its side.
  ZYLSubdEdgeCurve* InsertEdgeImpl(ZYLCXEdge* edge, uint32_t position, short orientation, int atEnd);
  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  // A record read before some of its edges keeps its references and
  // values on the domain; each such edge's reader calls EdgeOfRecordRead,
  // and the last one builds the uses (so that their ends take the edges'
  // vertices and points whatever order the records come in).
  void UnStream(ZYLKRNStream& stream) override;
  static void EdgeOfRecordRead(ZYLCXEdge* edge, ZYLKRNStream& stream);
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  // A loop's transformed copy is its own (no face, not completed); a
  // wire's the topology base's. Move3D, links and dump differ between the
  // loop and the wire.
  ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager) override;
  ZYLCX_GEOMETRIC_PROTOCOL
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}
  ZYLSubdBoundingEdge* GetFirstEdge() const { return _firstEdge; }
  void Inventory(int level, const char* prefix) override;
  void SetFirstEdge(ZYLSubdBoundingEdge* edge) {
    _firstEdge = edge;
    RingChanged();
  }
  // 0-based position from the first edge, -1 when not in the ring.
  int32_t GetPosition(const ZYLSubdBoundingEdge* use) const;
  // The use at a 0-based position, null past the last.
  ZYLSubdBoundingEdge* RetrieveEdge(int32_t position) const;
  int32_t GetNbRingUses() const;
  // The edge after use across vertex (an end of use) in this domain; null
  // for a ring of one and at the free ends of an open wire.
  ZYLCXEdge* GetNeighborEdge(ZYLSubdBoundingEdge* use, ZYLCXVertex* vertex) const;
  // Removes a use: out of the ring, its edge's link dropped, deleted.
  void RemoveUse(ZYLSubdBoundingEdge* use);
  // Removes every use.
  void ClearRing();
  // A use changed its edge: the domain's cells follow.
  void UsesChanged() { MirrorRing(); }
  // The reader's last steps: the uses of the record (edges read), then the
  // completion of a loop whose p-curves are all there.
  void BuildStreamedUses(ZYLKRNStream& stream, const ZYLKRNObject* const* refs, const int16_t* values, uint32_t n,
                         bool pcurvesPresent);
  // Outside a subdivision run every use leaves the ring, its edge's link
  // and memory (a use of another domain raises 0x2000d); during a run the
  // uses stay and only drop their backward links. Then the domain leaves
  // its body's circle, an empty one too.
  void Clear() override;
  [[noreturn]] static void InvalidEdgeDomainSituation();

  // --- a wire walked by rank (uses from the first edge; a use starts at
  // its start vertex when it runs along the domain, else at its end)
  // Rank 0 to n-1: the start of that use; n: the end of the last use;
  // other ranks 0x2000f. Null for an empty wire.
  ZYLCXVertex* GetVertex(int32_t rank) const;
  // The first rank that gives vertex (a closed wire's closing vertex 0),
  // -1 when none.
  int32_t GetVertexRank(const ZYLCXVertex* vertex) const;
  // A closed wire starts at vertex (a use's start) from now on; open, or
  // no use starting there, 0x20010.
  void ChangeClosureVertex(ZYLCXVertex* vertex);
  // The ends of the wire with the curve's derivative there along the wire
  // (not normalised); empty ZYLSubdInternalError 0x20006, a use of unknown
  // orientation or a missing vertex 0x2000d.
  ZYLCXVertex* GetRingStartVertex(ZYLMathVector* tangent) const;
  ZYLCXVertex* GetRingEndVertex(ZYLMathVector* tangent) const;
  // Both null for a closed wire.
  void GetExtremities(ZYLCXVertex** start, ZYLCXVertex** end, ZYLMathVector* startTangent,
                      ZYLMathVector* endTangent) const;
  // A wire runs the other way: the last use first, each use's orientation
  // reversed; the uses themselves (and their p-curves) stay. A loop turns
  // its orientation against its face (2 stays 2), so it reads its ring the
  // other way.
  void Invert();
  // --- loops (ZYLCXLoop.cpp; other edge domains refuse with 0x2000d)
  // A new use of edge (class the edge, orientation against it 1) with its
  // own bounding vertices on the edge's vertices and points (exchanged
  // unless the edge runs along its curve), linked by AddEdge. A frozen
  // loop refuses; so does AddEdge, before anything is made.
  ZYLSubdEdgeCurve* AddEdgeImpl(ZYLCXEdge* edge, short orientation);
  // Links use after the last use in the loop's order. orientation must be
  // 1 or -1, and the face's geometry orientation times the edge's too (no
  // face: 1), else ZYLSubdInternalError 0x20006. The use's orientation
  // against the loop: orientation x orientation against the face x that
  // product x its orientation against the edge (2 when any is 2).
  void AddEdge(ZYLSubdBoundingEdge* use, short orientation);
  // The new use takes rank (1 to count + 1, else 0x20010) in the loop's
  // order; the others keep theirs.
  ZYLSubdEdgeCurve* InsertEdge(ZYLCXEdge* edge, uint32_t rank, short orientation);
  void Done();
  // Links each use's end to the next use's start (their bounding vertices
  // become adjacent); an empty domain 0x2000e.
  virtual void Close();
  double CalcArea() const;
  // Whether the loop, closed, leaves a gap in its surface's parameters
  // where one use ends and the next starts: the two ends differ and the
  // surface between them is not one point (a pole's line is no gap), so
  // the loop bounds no region of its face (a use on the wrong side of a
  // seam). Uses whose p-curve or ends are not known are not judged.
  bool LeavesParameterGap(double tolerance) const;
  // The loop's orientation against its face: 1 with the face's own, -1
  // against it, 2 or 0 unknown; 1 at construction.
  short GetOriVsFace() const { return _oriVsFace; }
  void SetOriVsFace(short orientation);
  // 1 when the loop reads its ring backward: exactly one of its
  // orientation against the face and its face's geometry orientation is -1.
  int ReadsBackward() const;
  // The subdivision face of the face the loop lies in: the stored one, else
  // (while something holds the loop) that of its exclusive owning cell
  // when it is a face; null for a wire.
  ZYLSubdFace* RetrieveFace() const;
  ZYLSubdFace* GetFace() const { return RetrieveFace(); }
  void SetFace(ZYLSubdFace* face) {
    ZYLCXLinkGeneration::Raise();
    _face = face;
  }
  // The face from the owning cells: none, null; one, its subdivision face
  // when it is a face; several, the only one that is a face active in the
  // loop's active body (null when none, several or the loop inactive).
  void UpdateOwningSubdFace();
  // The surface of the loop's face, else of its first use's p-curve. No
  // face and no use: ZYLSubdInternalError 0x2000e; a face without surface
  // or a use without p-curve 0x2000d.
  ZYLSurface* RetrieveSurface() const;
  // A plain loop is no confused loop; the confused loop answers itself.
  virtual ZYLSubdConfusedLoop* GetConfusedLoop() { return nullptr; }
  virtual int IsConfusedLoop() const { return 0; }
  int IsLoop() const;
  int IsWire() const;
  int32_t GetNbCells() const { return GetNbRingUses(); }
  // The end of the construction (Done) is marked here; 0 at construction.
  short GetDone() const { return _done; }
  // Every use resets its box, then the cached box goes.
  void ResetBoundingBox() override;
  // Takes use out of the ring (its edge forgets it) without deleting it:
  // the caller owns it from then on.
  void RemoveEdge(ZYLSubdBoundingEdge* use);

  // --- a loop in its surface's parameter plane (ZYLCXLoopPositions.cpp)
  // Where point lies against the loop: 1 in, -1 out, 3 on it (edge: the
  // use met, param: the parameter on its p-curve), 2 undecided. Outside the
  // loop's box (grown by the point's parameter tolerance) it is out at
  // once. The uses are read in ring order, each from its start to its end
  // along the domain. A use without p-curve or point, or no factory,
  // raises ZYLSubdInternalError 0x2000d.
  int MathematicalCalculatePosition(const ZYLSurParam& point, ZYLSubdBoundingEdge*& edge, ZYLCrvParam& param);
  // The position of the middle of edge's p-curve between its two points
  // (1 or -1; another answer raises 0x20003).
  int MathematicalCalculatePosition(ZYLSubdEdge* edge);
  // The position of another loop: that of its first edge deciding (a loop
  // without first edge raises 0x2000e).
  int MathematicalCalculatePosition(ZYLCXEdgeDomain* loop);
  // The turning sense of the uses in ring order: 1 counter-clockwise, -1
  // clockwise; a loop enclosing no area raises 0x2000d.
  ZYLSubdBoolean MathematicalCalculateOrientation();

  // --- subdivision operations on the ring (ZYLCXEdgeDomainSubd.cpp)
  // Appends use (free) at the end of the ring with orientation (1 or -1,
  // else 0x20006) against the domain; its edge, when it has one, records
  // the link first, so a refusal leaves the ring as it was.
  void LinkBoundary(ZYLSubdBoundingEdge* use, ZYLSubdBoolean orientation);
  // replacement (free) takes old's place and orientation; both need an
  // edge (else 0x2000d). When the edges differ, old's edge drops the link
  // and replacement's records it; otherwise the usage counts stay.
  void ReplaceInBoundary(ZYLSubdBoundingEdge* old, ZYLSubdBoundingEdge* replacement);
  // The pieces (free bounding edges, at least one, else 0x2000d) take old's
  // place in the ring, in their order when old runs along the domain,
  // reversed otherwise, each with old's orientation. An active domain
  // activates the pieces' edges first when there are several. The
  // platform's upward-link check is off meanwhile and back to its previous
  // state on every exit.
  void ReplaceInBoundary(ZYLSubdBoundingEdge* old, ZYLSubdArrayOccurenceP* pieces);
  // The number of bounding edges in the ring (0 when empty).
  long GetNbEdges() const { return GetNbRingUses(); }
  // 1 once gaps close the domain's junctions, else -1.
  ZYLSubdBoolean IsHermetic() const { return _hermetic; }
  // Links each use's end to the next use's start (vs the domain) as
  // adjacent vertices; an open wire keeps its two free ends. A hermetic
  // domain, or a loop that is not closed, refuses (0x2000d).
  void CloseBoundary();
  // The points on edge curve where first and second (different uses, else
  // 0x2000d) may meet without intersecting: their ends of one concrete
  // vertex, pairwise (start/start, start/end, end/start, end/end); each
  // such vertex is added once to vertices.
  void ComputeAuthorizedPOECSForIntersection(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                             ZYLSubdArrayPointOnEdgeCurveP* points,
                                             ZYLSubdArrayCXVertexP* vertices);
  // The same for two uses of this domain: orders them (previous, next) in
  // firstOut, secondOut (both cleared first; neither neighbour: the given
  // order) and appends the points of their junctions in the ring, the end
  // of the first to the start of the second before the other one. An open
  // domain (closed 0) has no junction between its last and first uses.
  // Uses that meet on different vertices raise 0x2000d.
  void ComputeAuthorizedPOECSForSelfIntersection(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                                 unsigned char closed, ZYLSubdBoundingEdge** firstOut,
                                                 ZYLSubdBoundingEdge** secondOut,
                                                 ZYLSubdArrayPointOnEdgeCurveP* points);
  // The ring on the standard output: kind, tag, count, then per use its
  // edge, its orientation and its vertices (an orientation other than 1
  // or -1 raises 0x2000d).
  void SubdDump();
  // Asks the uses in ring order for their touched state (IsTouched) until
  // one is not untouched (-1), each visited use's edge marked not reported
  // (SetReportDone(-1)); the domain is touched when that last answer is 1
  // and untouched when it is -1 (an empty ring: untouched). Any other
  // answer raises ZYLSubdInternalError 0x20006, the touched flag kept.
  void UpdateTouched();
  // (ZYLCXSmartDuplicateDomains.cpp) A frozen loop or wire is replaced by
  // a new one of body holding its bounding edges' duplicates (neither a
  // loop nor a wire, or a failed creation, ZYLSubdInternalError 0x2000d);
  // the old one is inactivated and marked. A loop that is not frozen is
  // kept as it is unless the duplicator asks for full duplication; a wire
  // (or a loop then) swaps the bounding edges that changed. The result
  // closes its boundary; a wire's is done.
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // --- the ring itself
  void ChainInsertAfter(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* after);
  void ChainInsertBefore(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* before);
  void ChainRemove(ZYLSubdBoundingEdge* use);
  // Puts run (at least one free bounding edge, else 0x2000d) in the place
  // of use, in run order when use runs along the domain, reversed when
  // against (any other orientation ZYLSubdInternalError 0x20006).
  void ChainReplace(ZYLSubdBoundingEdge* use, ZYLSubdBoundingEdge* const* run, int32_t count);
  // Turns the ring round; the first edge stays.
  void ChainReverse();
  // 1 when the ring's ends meet: the start vertex of the first use is the
  // end vertex of the last one (in the domain's direction).
  int IsClosed() const;

 private:
  // The ring changed: the domain's ordered uses follow it (RingChanged).
  void MirrorRing() {
    RingChanged();
    ResetCachedBox();
  }
  void CheckInRing(const ZYLSubdBoundingEdge* use) const;
  // The ring's index for edges on surface, built again when the ring
  // changed or it was built for another surface (ZYLCXLoopGraph.cpp).
  ZYLCXLoopRingIndex* RingIndexFor(ZYLSurface* surface);
  // The ring's index while it holds the ring as it is, else null.
  const ZYLCXLoopRingIndex* GetCurrentRingIndex() const;
  // The only use of the ring that starts at vertex (in the domain's
  // direction), found through the vertex's subdivision vertices; null when
  // none or several are found there (the caller walks the ring).
  ZYLSubdBoundingEdge* SoleUseStartingAt(ZYLCXVertex* vertex) const;
  ZYLSubdBoundingEdge* _firstEdge = nullptr;
  // The index of the ring's uses by their parameter boxes that the
  // intersection edges of the loop's face go through, built when the
  // first of them meets the loop and kept while the ring stamp stays
  // (ZYLCXLoopGraph.cpp).
  struct RingIndexDelete {
    void operator()(ZYLCXLoopRingIndex* index) const;
  };
  std::unique_ptr<ZYLCXLoopRingIndex, RingIndexDelete> _ringIndex;
  ZYLSubdBoolean _hermetic = ZYLSubdFalse;
  ZYLSubdFace* _face = nullptr;
  short _oriVsFace = 1;
  short _done = 0;

 protected:
  void SetDone(short done) { _done = done; }

 public:
  // --- self-intersection of the chain (ZYLCXDomainSelfIntersection.cpp)
  // 1 when the chain meets itself elsewhere than at the junctions of
  // neighbouring uses (the last and first uses' junction counts only when
  // the chain is closed), on surface's p-curves when given, else on a
  // common surface or in space; two uses of one concrete edge meet. A
  // single use meets itself when its ends are different concrete vertices
  // closer than the resolution. An empty chain, or no current factory,
  // raises ZYLSubdInternalError 0x2000d. Every pair is examined; with the
  // subdivision Check switch each meeting is written on the debug output.
  unsigned char CheckWireSelfIntersection(ZYLSurface* surface);
  // 1 when a use of this chain and one of other's (another domain, else
  // ZYLSubdInternalError 0x2000d) meet elsewhere than at the ends they
  // share, checked as above, or hold one concrete edge. The concrete
  // vertices the two chains share at use ends are added to vertices (when
  // given), each once. Gaps are passed; every pair is examined, each
  // meeting traced under the Check switch.
  unsigned char CheckIntersection(ZYLCXEdgeDomain* other, ZYLSurface* surface, ZYLSubdArrayCXVertexP* vertices);

  // --- vertex coupling (ZYLSubdCoupling.cpp)
  // A loop's coupling of the intersection vertices of its bounding edges:
  // sorts them into pairs (the two uses of one edge) and single edges and
  // runs ZYLSubdReport, then ZYLSubdNonManifoldReport.
  void VerticesCoupling(class ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences);

  // --- gaps, homogenization and redundancies (ZYLCXGaps.cpp) ---
  // A gap (ZYLSubdVirtualEdge) closes a junction of the ring where two
  // uses meet on one concrete vertex but apart in space (or, in a loop,
  // in the surface's parameters). Gaps have no edge: they are not cells
  // of the domain, only members of its ring while it is hermetic.
  // The first gap after the first edge; null unless hermetic (a hermetic
  // domain without first edge raises 0x2000e).
  ZYLSubdVirtualEdge* GetFirstGap() const;
  // The gaps counted round the ring from the first one (0 when none).
  long GetNbGaps() const;
  // Whether the junction of v1 and v2 needs a gap: 1 when their points on
  // edge curve lie the resolution or more apart in space or, in a loop,
  // in the (u, v) of their p-curves; else -1. A vertex without point on
  // edge curve raises 0x2000d; neither a loop nor a wire 0x2000d.
  ZYLSubdBoolean CreateGap(ZYLSubdBoundingVertex* v1, ZYLSubdBoundingVertex* v2);
  // Nothing on a hermetic domain. Every junction (end of a use, start of
  // the next, along the domain) must have its concrete vertices (else
  // 0x2000d, nothing changed); one of a single concrete vertex whose
  // CreateGap answers 1 gets a gap on two new bounding vertices at the two
  // points, after the use, its ends adjacent to the junction's vertices.
  // The domain is then hermetic.
  void Hermetise();
  // Nothing unless hermetic. Each gap leaves the ring and is deleted, the
  // vertices adjacent to its ends linked to each other; the domain is then
  // not hermetic.
  void Dishermetise();
  // Each touched use homogenizes its cuttings; untouched ones are passed;
  // another touched state raises 0x20006.
  void HomogenizeCuttings();
  // Each use's concrete edge homogenizes the cuttings of its class (a use
  // without edge raises 0x2000d).
  void ClassHomogenizeCuttings();
  // The redundant intersection results of this domain and other (null:
  // this one only): the gaps' 2x1 eliminations (this domain's, then
  // other's), the uses' 2x2 ones, then, with confusion management on,
  // this domain's uses' confusion 2x2 eliminations.
  void EliminateRedondancy(ZYLCXEdgeDomain* other);
  // The same on this domain alone: a loop as EliminateRedondancy; a wire
  // with the wire forms and no confusion pass; another kind 0x2000d.
  void SingleEliminateRedondancy();

  // --- a loop in the cut of its face (ZYLCXLoopGraph.cpp). Refusals raise
  // ZYLSubdInternalError: 0x2000d a missing or inconsistent object or the
  // wrong hermetic state, 0x20006 a boolean outside 1 and -1, 0x2000c a
  // missing concrete edge, 0x20007 a location neither 1 nor -1.
  // Intersects every edge and gap of the hermetic loop with edge (nothing
  // when their parameter boxes do not overlap).
  void IntersectTopology(ZYLSubdEdge* edge);
  // Intersects this hermetic loop with another of the same face, edge
  // against edge through box trees; both are set touched when anything
  // was found.
  void IntersectTopology(ZYLCXEdgeDomain* loop);
  // IntersectTopology with loop, then both loops give back their gaps
  // (the split refuses a hermetic loop) and are split (Disconnect).
  void Compatible(ZYLCXEdgeDomain* loop);
  // IntersectTopology with edge, the gaps given back, Disconnect of the
  // loop, then the edge's disconnection into results (an edge split away
  // is isolated and deleted).
  void Compatible(ZYLSubdEdgeCurve* edge, ZYLSubdArrayOccurenceP* results);
  // Splits the touched edges of the loop (not hermetic).
  void Disconnect();
  // The same for a loop of the active shell, through the adjacent edges.
  void AdjacentDisconnect();
  // Exports the loop into the face's graph: bars, connectors and, for an
  // outer loop, its closed boundary path (the graph's from the start). A
  // vertex with a disconnection connector ends a bar and starts the next;
  // a loop without one is one bar on a connector of its own, linked to its
  // first vertex. An inner loop's bars, or their (virtual) twins, must
  // close a path. On a failure the bars it made are unlinked and freed
  // (the outer loop's path keeps their addresses only).
  void CreateGraphObjects(ZYLSubdGraph& graph);
  // Appends new edge curves copied from bar's edges, with the bar's
  // orientation for each.
  void BuildBarEdges(ZYLSubdBar* bar);
  // Moves bar's own bounding edges into the loop.
  void ExportBarEdges(ZYLSubdBar* bar);
  // Each edge's CleanTwin with flag, then its CleanBoundaryTwin with -1.
  void CleanTwin(ZYLSubdBoolean flag);
  void CleanBoundaryTwin(ZYLSubdBoolean flag);
  // The touched state from the edges' own computation; every edge's
  // concrete edge untouched and its report not done.
  void CalculateTouched();
  void ResetTouchedAndReportDone();
  void CleanScar(ZYLSubdIntersectionSkin* skin);
  void UpdateRefToVertices();
  void UpdateMacroPoints();
  // Flattens the loop's edges onto the intersection edges of their
  // confusions. A loop none of whose edges holds a confused edge is left as
  // it is; an edge with a confused edge raises 0x20011 until confusions
  // are flattened, before anything changes.
  void Flatten();
  // (ZYLCXLoopDuplicate.cpp) A coincident copy of the loop as a confused
  // loop of the same location, one confusion-limit edge per edge, its
  // orientation along orientation; a missing concrete vertex raises
  // 0x2000d before anything is made.
  ZYLSubdConfusedLoop* Duplicate(ZYLSubdBoolean orientation);
  // A loop cut out of the subdivision: a hermetic one refuses (0x2000d);
  // outside a subdivision session nothing happens; during one every use
  // leaves the ring and is deleted (a use of another domain, or one that
  // may not be modified, refuses with 0x2000d before it changes; a use of
  // no domain only leaves the ring), then the loop leaves its face. A
  // wire refuses as every domain does (0x20001).
  void Isolate() override;

  // --- a loop against the disconnectors, its complexity, checks and
  // unlinking (ZYLCXLoopPositions.cpp). The edges are read in ring order;
  // the gaps of a hermetic loop are not edges and are passed.
  // The orientation of the loop against the volume it bounds: its face's
  // against the material times its own against the face (2 absorbing); a
  // loop without face raises 0x2000c.
  ZYLSubdBoolean RetrieveOriVs3DFederator();
  // From the positions of its vertices against the 2D disconnector, start
  // then end of each use: unset (4) answers are passed, in or out settles
  // an unset, unknown or boundary value, boundary and unknown leave in or
  // out; in and out raise 0x2000d. All unset: 4.
  ZYLSubdPosition RetrievePositionVs2DDisconnector();
  // The first use whose position against the 3D disconnector is in or
  // out; unknown, boundary and unset ones are passed (none decisive: 4);
  // any other answer raises 0x20003.
  ZYLSubdPosition RetrievePositionVs3DDisconnector();
  // Each use with a position against the 3D disconnector sets or checks
  // the face's skin's propagated position and lets its adjacent faces join
  // skin; answers 1 when an inconsistency was met, else -1. A loop without
  // face, or a face without skin, raises 0x2000d (BOOLEAN/ZYLCXLoopSkins.cpp).
  ZYLSubdBoolean AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell);
  // The uses are asked in turn until one sets found to 1 (point is then
  // theirs); found stays -1 when none does. An answer other than 1 and -1
  // raises 0x20006; a use that is not an edge curve 0x2000d.
  void EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean& found);
  // The sum of the uses' complexities (spans covered).
  int64_t EvaluateComplexity();
  // Each use with an adjacent edge curve in the session's active shell
  // must lie opposite it (IsLeft product -1), else ZYLSubdCheckIntError
  // 0x20009. Then, unless hermetic, each junction: the end of a use and
  // the start of the next one share their concrete vertex (else the line
  // "EdgeDomain [tag] : Classes de vertex KO" and 0x2000d) and are each
  // other's adjacent vertices (else "... : Liens d'adjacence KO" and
  // ZYLSubdCheckIntError 0x20003; while temporary subdivision results
  // remain, twin vertices are accepted instead: "... : Liens Twin KO"
  // when they are not). An open ring stops at its last junction. Each use
  // goes through the edge check trace.
  virtual void SubdCheck();
  // Check-up of a loop or a wire (CheckUpTopo/ZYLCXEdgeDomainCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  // "Loop[tag], IsHermetic =" and the flag, then one line per use with its
  // start vertex's and its edge's tags ("(*) " after a multi-confused one)
  // on the standard output; a use without concrete edge or start vertex
  // raises 0x2000d.
  void DumpSubd();
  // Every use's geometry is shown with the colour.
  virtual void VisuLoop(int32_t red, int32_t green, int32_t blue);
  // Refuses a hermetic loop (0x2000d); nothing else.
  virtual void Destroy(ZYLSubdArrayOccurenceP* results);

  // --- a wire in the subdivision (BOOLEAN/ZYLCXWireBoolean.cpp); a null
  // argument that is required raises 0x2000d
  // Intersects this wire with another, the results appended.
  void IntersectTopology(ZYLCXWire* other, ZYLSubdArrayOccurenceP* results);
  // The edges reached from edge up to the cut vertices on both sides are
  // appended to edges (empty on entry); their position against the 2D
  // disconnector is handed out.
  void PropagatePositionVsDisconnector(ZYLSubdBoundingEdge* edge, ZYLSubdArrayEdgeP& edges,
                                       ZYLSubdPosition& position);
  void PropagateInOneDirection(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingVertex* vertex, ZYLSubdBoolean direction,
                               ZYLSubdArrayEdgeP& edges, ZYLSubdPosition& position);
  // The portions between cut vertices; 1 when one has a position in or out.
  ZYLSubdBoolean InitWireLimits(ZYLSubdArrayWireLimitsP* limits);
  void FillPosition(ZYLSubdArrayWireLimitsP* limits);
  void FillPositionFromIndex(ZYLSubdArrayWireLimitsP* limits, long index, ZYLSubdPosition position);
  // The positions of the wire's pieces against the 2D disconnector.
  void ComputePositions();
  void HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP* results);
  void CleanDisconnectInfo();
  // The cutting edges and vertices of the uses appended; their count.
  int GetCuttingEdges(ZYLSubdArrayOccurenceP& out);
  int GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP& out);
  int GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP& out);
  int GetCuttingVertices(ZYLSubdArrayOccurenceP& out);
  int GetCuttings(ZYLSubdArrayOccurenceP& out);
  // The edges lying on shell duplicated: not lying, lying, duplicates and
  // the faces carrying them appended.
  ZYLTopLyingOnDiagnostic DuplicateLyingEdges(ZYLCXShell* shell, ZYLSubdArrayCXEdgeP* notLying,
                                              ZYLSubdArrayCXEdgeP* lying, ZYLSubdArrayCXEdgeP* duplicates,
                                              ZYLSubdArrayCXFaceP* faces);
  // A new simplified wire of body on surface, or null; changed handed out.
  ZYLCXWire* Simplify(ZYLCXBody* body, ZYLSurface* surface, ZYLSubdBoolean keepClosure, ZYLSubdBoolean& changed);
  void SplitSingleEdgeWire(ZYLCXBody* body);
  // The surface every use lies on, or null.
  ZYLSurface* RetrieveSupport();
 protected:
  // A loop's redundancy: the one face of its body using it is its
  // subdivision face's class (CheckUpTopo/ZYLCXUpwardLinkControl.cpp); a
  // wire's: nothing.
  void CheckMyRedondancy(ZYLCX_CHECKUP* reporter) override;
};

// One concrete domain class: name, base, dimension, kind, type number,
// type code, interface, chunk count of its pool.
#define ZYLCX_DOMAIN_CLASSES(Y)                                                          \
  Y(ZYLCXLoop, ZYLCXEdgeDomain, 1, 2, 521, 0x0A100003u, ZYLLoop, 100)                    \
  Y(ZYLCXWire, ZYLCXEdgeDomain, 1, 3, 502, 0x0A600003u, ZYLWire, 100)

#define ZYLCX_DECLARE_DOMAIN(Cls, Base, Dim, Kind, Type, Code, Itf, Chunk) \
  ZYLCX_CONCRETE_CLASS(Cls, Base, Type, Code)
ZYLCX_DOMAIN_CLASSES(ZYLCX_DECLARE_DOMAIN)
#undef ZYLCX_DECLARE_DOMAIN

#endif

// The shell, the lump and the vertex domains have classes of their own.
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"

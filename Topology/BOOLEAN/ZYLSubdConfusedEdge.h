// ZYLSubdConfusedEdge: the piece of an operand's edge (its container) that
// lies, within the resolution, on a piece of an edge of the other operand
// (or on an intersection edge): it and its partner (GetConfusedEdge) end in
// one concrete edge, their class, whose geometry carries both curves.
// Confused edges of one class are chained in a report ring (a circular
// singly linked list; an edge alone has no report).
//
// Lifetime: created by the edge/edge intersection and the confusion
// computation, given its limits (SetFeatures: two confusion-limit vertices
// owned as the edge's start and end, each linked to its limit
// intersection vertex), linked to its partner and given a class
// (BuildClass). The parameter mapping between the two confused curves is
// handed to both partners and has one owner: while both hold it, the one
// that is isolated, destroyed or deleted first lets it go and the other
// deletes it; BuildClass leaves it with the partner. Isolate leaves the
// container, the ring and the lying-on domain; Destroy takes the partner
// with it.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x20002
// (DisconnectBoundary), 0x20006 (an orientation that must be 1 or -1),
// 0x2000c (no container where one is needed), 0x2000d (every other broken
// invariant), raised before any change.
#ifndef ZYLSubdConfusedEdge_h
#define ZYLSubdConfusedEdge_h

#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdSupportHold.h"

class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLMathSetOfPointsND;
class ZYLSubdConfusionLimitVertex;
class ZYLSubdIntersectionEdge;
class ZYLSubdArrayConfusedEdgeP;
class ZYLSubdArrayArrayConfusedEdgePP;
class ZYLSubdArrayVisualCEP;
class ZYLSubdArrayVisualIVP;
class ZYLSubdHomogenizationTable;
class ZYLSubdVisualCE;

class ZYLSubdConfusedEdge : public ZYLSubdEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdConfusedEdge() = default;
  // An edge on support between two new intersection vertices on start and
  // end (SetFeatures with them): the start one holds the edge's start as
  // its left confusion limit with orientation, the end one its end as the
  // right one with the opposite. An orientation other than 1 or -1 raises
  // 0x2000d before anything is made. The two vertices (GetLimit of the
  // ends) go with the edge's Destroy once nothing else holds them.
  ZYLSubdConfusedEdge(ZYLPCurve* support, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                      ZYLSubdBoolean orientation);
  ZYLSubdConfusedEdge(const ZYLSubdConfusedEdge&);
  ZYLSubdConfusedEdge& operator=(const ZYLSubdConfusedEdge&);
  ~ZYLSubdConfusedEdge() override;

  // The support (none yet, else 0x2000d), then new confusion-limit
  // vertices as start and end; start (when given) links the start's as its
  // left confusion limit with orientation, end the end's as its right one
  // with the opposite (2 stays 2).
  void SetFeatures(ZYLCurve* support, ZYLSubdIntersectionVertex* start, ZYLSubdIntersectionVertex* end,
                   ZYLSubdBoolean orientation);
  // New confusion-limit vertices as start and end, the start of left
  // geometric type and the end of right type by geometric (1 or -1, else
  // 0x2000d before anything is made), linked to start and end under the
  // types (crosswise for orientation -1, not at all for another value than
  // 1 or -1).
  void SetTopologicalFeatures(ZYLSubdIntersectionVertex* start, ZYLSubdIntersectionVertex* end,
                              ZYLSubdConfusionLimitType startType, ZYLSubdConfusionLimitType endType,
                              ZYLSubdBoolean orientation, ZYLSubdBoolean geometric);
  void SetTopologicalAndSupportFeatures(ZYLPCurve* support, ZYLSubdIntersectionVertex* start,
                                        ZYLSubdIntersectionVertex* end, ZYLSubdConfusionLimitType startType,
                                        ZYLSubdConfusionLimitType endType, ZYLSubdBoolean orientation,
                                        ZYLSubdBoolean geometric);

  // --- fields
  ZYLSubdConfusedEdge* GetReport() const { return _report; }
  // A report naming the edge itself raises 0x2000d.
  void SetReport(ZYLSubdConfusedEdge* report);
  ZYLSubdConfusedEdge* GetPotentiallyRemoved() const { return _potentiallyRemoved; }
  void SetPotentiallyRemoved(ZYLSubdConfusedEdge* edge) { _potentiallyRemoved = edge; }
  ZYLSubdBoundingEdge* GetRedondancyCriteria() const { return _redondancyCriteria; }
  void SetRedondancyCriteria(ZYLSubdBoundingEdge* edge) { _redondancyCriteria = edge; }
  ZYLSubdBoolean GetRedondancyReference() const { return _redondancyReference; }
  void SetRedondancyReference(ZYLSubdBoolean value) { _redondancyReference = value; }
  ZYLSubdIntersectionEdge* GetFlattenedIE() const { return _flattenedIE; }
  void SetFlattenedIE(ZYLSubdIntersectionEdge* edge) { _flattenedIE = edge; }
  ZYLPointOnEdgeCurve* GetMinimumDistancePoint() const { return _minDistPoint; }
  void SetMinimumDistancePoint(ZYLPointOnEdgeCurve* point) { _minDistPoint = point; }
  void SetIsMinimumDistancePointRemovable(ZYLSubdBoolean value) { _minDistRemovable = value; }
  // Takes the mapping (the former one is deleted unless it is the same or
  // the partner shares it).
  void SetMapping(ZYLMathSetOfPointsND* mapping);
  ZYLMathSetOfPointsND* GetMapping() const { return _mapping; }
  // Lets the mapping go without deleting it (the partner keeps it).
  void ReleaseMapping() { _mapping = nullptr; }

  // --- the kind's answers
  ZYLSubdBoolean IsCE() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  // A container that was released is reported on the error output
  // (ZYLCGAMEMCheck).
  ZYLSubdOccurence* GetContainer() override {
    if (_container) ZYLCGAMEMCheck(_container);
    return _container;
  }
  ZYLSubdBoolean GetIsoDimContainer() override { return ZYLSubdTrue; }
  int32_t GetContainerDimension() override { return 0; }
  // 0 and -1 change nothing; another dimension raises 0x2000d.
  void SetContainerDimension(int32_t dimension) override;
  ZYLSubdOccurence* RetrieveIntersector() override { return GetConfusedEdge(); }
  // This edge's container and its partner's (no partner: 0x2000d, the
  // outputs untouched).
  void RetrieveParents(ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  // The container's, 1 without container.
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  // The container as a bounding edge (0x2000d when none).
  ZYLSubdBoundingEdge* RetrieveBorder() override;
  void RetrieveBorderInRef(ZYLSubdFace*, ZYLSubdArrayBoundingEdgeP*) override {}
  ZYLSubdFace* RetrieveContainerFace(ZYLSubdFace** adjacentFace) override;
  void DisconnectBoundary() override;
  // Lying on the container's edge domain (1, the domain kept whole,
  // ZYLSubdSupportHold) instead of being its iso-dimension content (-1,
  // which forgets the container when the domain was removed: it goes with
  // it); another value 0x2000d. Freed all the same, the domain and the
  // container are forgotten, and RetrieveCXLyingOn answers null.
  ZYLSubdBoolean IsLyingOn() override { return _lyingOn; }
  void SetLyingOn(ZYLSubdBoolean value) override;
  ZYLCXTopology* RetrieveCXLyingOn() override;
  // The reader's hooks: the edge domain (kept in the same hold, not used)
  // and the container's position in it; no domain (none given or freed)
  // makes FinishUnstream raise 0x2000d.
  void SetStreamedContainerInformation(ZYLCXEdgeDomain* domain, long index);
  void FinishUnstream();

  // Leaves the container (as iso-dimension content, or its edge domain),
  // the minimum-distance point it owns and the report ring.
  void Isolate() override;
  // The partner (modifiable, else 0x2000d) is unlinked, destroyed and
  // deleted; then this edge is isolated. Its limit intersection vertices
  // are its own to free: one that its confusion-limit vertices leave with
  // no confusion limit (the session's unset marker counts as none), no
  // left or right side and no twin is isolated (which takes it out of the
  // cell it lies in) and deleted (once when both ends share one). Any
  // other holder only borrows a limit, and a caller that must keep one
  // alive unlinks it from its slot first.
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;
  // True while Destroy takes the partner down: the partner's destruction
  // leaves this edge to it.
  bool IsDestroyingPartner() const { return _destroyingPartner; }
  // 1 when Destroy would free v now: v is the limit of an end of this edge
  // or of its partner, and holds nothing else (no other confusion limit,
  // no side, no twin; lying in a cell does not keep it). Who keeps a list
  // of vertices takes such a v out of it before the edge goes.
  bool FreesLimit(ZYLSubdIntersectionVertex* v) const;
  // "Conf[" class tag "] { " start " - " end "}".
  void SubdDump() override;

  // --- report ring
  // p joins this edge's ring; p itself raises 0x2000d. A lone p goes
  // right after this edge. With both in rings, p and the members after it
  // (round p's ring, or up to this edge when both are in one ring) come
  // right after this edge in reverse order, p last. Linear in the members
  // moved (one ring: in the ring).
  void AddReport(ZYLSubdConfusedEdge* p);
  void RemoveReport();
  // 1 when e is this edge or in its ring, else -1.
  ZYLSubdBoolean IsInReportCycle(ZYLSubdConfusedEdge* e) const;
  // The first other member whose container is container.
  ZYLSubdConfusedEdge* GetReport(ZYLSubdEdge* container) const;
  void PropagateMultiConfused(ZYLSubdBoolean value) override;

  // --- the class
  // A new concrete edge in the active body becomes the class of this edge
  // and its partner: its geometry is the edge curve that holds the other
  // (the same curve, or a merged curve holding it), else merged, else a
  // new merged curve of the two (BuildMergedCurveAndPOECS). This edge's
  // orientation against the class follows the curve; the partner's turns
  // with it. The ends' points join their macro points. A shared mapping is
  // left with the partner. A class already there, no partner, a partner
  // with a class, an orientation neither 1 nor -1 (0x20006) or two
  // different mappings raise before the class is made; a later refusal
  // takes the class out of the body again.
  ZYLCXEdge* BuildClass(ZYLEdgeCurve* c1, short o1, ZYLEdgeCurve* c2, short o2, ZYLEdgeCurve* merged);
  // The merged curve of the four limit points (this edge's start and end
  // on c1, the partner's on c2), with the points on it of the class's
  // extremities given to both edges' ends.
  ZYLEdgeCurve* BuildMergedCurveAndPOECS(ZYLEdgeCurve* c1, ZYLEdgeCurve* c2);
  // One point of merged standing for p and q (the place of p on merged).
  static ZYLPointOnEdgeCurve* BuildPOEC(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* p, ZYLPointOnEdgeCurve* q);
  // The point of each end that has one joins the macro point of its limit
  // intersection vertex's class; an end with a point but no limit, class
  // or macro point raises 0x2000d before any append.
  void UpdateMacroPoints() override;
  // This edge's end points go to e's ends, crosswise for -1 (another value
  // 0x20006).
  void AdaptPOEC(ZYLSubdConfusedEdge* e, ZYLSubdBoolean orientation);
  // The minimum-distance point becomes q (removable when it is not p); a
  // removable former one leaves the factory.
  void UpdateMinimumDistancePoint(ZYLPointOnEdgeCurve* p, ZYLPointOnEdgeCurve* q);

  // --- report ring check (ZYLSubdConfusedEdgeReportCycle.cpp)
  // Debug: lists the ring from this edge on the debug output
  // ("CE::CheckReportCycle [" address, " *" when multi-confused, "] => "
  // rank) and verifies that every member has this edge's class and both end
  // points on the class's curve. Not in a ring, no class or curve, or a
  // member that differs raise 0x2000d.
  void CheckReportCycle();

  // --- cutting, separation and positioning (ZYLSubdConfusedEdgeCutting.cpp) ---
  // A new confused edge on the same support with the same orientation
  // against the class, in the same container: its iso-dimension content
  // (lying on -1) or lying on it (1). No container raises 0x2000c, another
  // lying-on value 0x2000d, before anything is made.
  ZYLSubdOccurence* CloneSelf() override;
  // The face of the container's loop counts one more (1) or one less (-1)
  // flattened edge first (it refuses other values, 0x2000d, nothing
  // changed); then both limit intersection vertices and this edge take
  // value.
  void SetMultiConfused(ZYLSubdBoolean value) override;
  // The start limit must lie at edge's start (it joins that end's
  // iso-dimension contents) or inside edge, the end limit at edge's end
  // (likewise) or inside it, inside refused for a gap (byGap 1): another
  // location raises 0x20005, before any change. The edge is appended to
  // results: Kept. No edge or results, or an end without limit, 0x2000d.
  ZYLSubdStatus IsSeparatedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean byGap);
  ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByIntersectionEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByVirtualEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // Each limit intersection vertex without container becomes a cutting
  // vertex of edge, then this edge its iso-dimension content (not for a
  // gap, byGap 1): IN. No edge, or an end without limit, 0x2000d.
  ZYLSubdPosition IsPositionnedByEdge(ZYLSubdEdge* edge, ZYLSubdBoolean byGap);
  ZYLSubdPosition IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByIntersectionEdge(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByVirtualEdge(ZYLSubdOccurence* by) override;
  // The two confusion-limit vertices standing for vertex in the cut: the
  // left (nextStart) linked with the pair's relative orientation r (1
  // without partner), the right (pieceEnd) with -r, both redressed by the
  // orientations against material of this edge and its partner, on
  // vertex's point. A point on another edge curve than the container's is
  // replaced by one on it, appended to the macro point of vertex's class.
  // vertex becomes a cutting vertex of the container. No container raises
  // 0x2000c; r not 1 or -1, a slot already held, or no macro point to
  // grow 0x2000d; all before any change.
  void BuildCutVertices(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex** nextStart,
                        ZYLSubdBoundingVertex** pieceEnd) override;
  // EdgeDisconnectInterior(pieces, null, null).
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) override;
  // The cut by the cutting vertices, with the partner cut alike
  // (ZYLSubdConfusedEdgeRedundancy.cpp).
  virtual ZYLSubdStatus EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* pieces, ZYLSubdArrayConfusedEdgeP* edges,
                                               ZYLSubdArrayArrayConfusedEdgePP* groups);
  // A new wire of body through the class: the chain of concrete edges
  // walked back from the end the class starts at (reversed, turned), the
  // class along its geometry, then, when that chain did not close, the
  // chain walked on from the other end. The ends' points join their macro
  // points and the class is journalled. Nothing when an edge of the class
  // already lies in a wire; no class or body, an orientation against the
  // class other than 1 or -1, or ends that are not confusion limits
  // 0x2000d, before the wire is made.
  void ComputeIntersectionBody(ZYLCXBody* body) override;

  // --- classes merged and rings joined (ZYLSubdConfusedEdgeClassMerge.cpp)
  // The curve of the partner's container edge (null without container).
  ZYLCurve* RetrieveMinDistPtCurve();
  // e's class (and its ring) joins this edge's class with orientation: 1
  // when merged through a flattened merged curve, -1 otherwise or when
  // already one class.
  ZYLSubdBoolean LightMergeClasses(ZYLSubdConfusedEdge* e, ZYLSubdBoolean orientation);
  // The confused edges of the class that belong with this edge join its
  // ring.
  void MergeReportCycle();

  // --- redundant confusions, flattening and simplification
  // (ZYLSubdConfusedEdgeRedundancy.cpp)
  void AbsorbRedondant(ZYLSubdConfusedEdge* e, ZYLSubdArrayOccurenceP* results, ZYLSubdArrayIntersectionVertexP* vertices);
  void _AbsorbRedondant(ZYLSubdConfusedEdge* e, ZYLSubdIntersectionEdge* mine, ZYLSubdIntersectionEdge* its,
                        ZYLSubdBoolean orientation, ZYLSubdArrayOccurenceP* results,
                        ZYLSubdArrayIntersectionVertexP* vertices);
  // Status 1 when this edge stays, 2 when e stays.
  ZYLSubdStatus AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge* e, ZYLSubdArrayOccurenceP* results);
  void _AbsorbRedondantOnSameSide(ZYLSubdConfusedEdge* e, ZYLSubdEdge* mine, ZYLSubdEdge* its,
                                  ZYLSubdBoolean orientation);
  // The redundancy reference's partner in the ring (member the reference),
  // else null (member this edge).
  ZYLSubdIntersectionEdge* FindIEInCycle(ZYLSubdConfusedEdge*& member);
  void UpdatePotentiallyRemoved(ZYLSubdIntersectionEdge* edge);
  void ComputePotentiallyRemoved(ZYLSubdConfusedEdge* e);
  ZYLSubdBoolean IsCompatibleWith(ZYLSubdConfusedEdge* e);
  void FlattenCuttings(ZYLSubdConfusedEdge* e, ZYLSubdEdge* mine, ZYLSubdEdge* its, ZYLSubdBoolean orientation,
                       ZYLSubdArrayOccurenceP* results);
  // The intersection vertex kept when this edge is below the resolution.
  ZYLSubdIntersectionVertex* ReduceToOnePoint(ZYLSubdEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices);
  void Simplify(ZYLSubdHomogenizationTable* table, ZYLSubdIntersectionVertex* first,
                ZYLSubdIntersectionVertex* second, ZYLSubdEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices);
  void DestroySimplified(ZYLSubdArrayIntersectionVertexP* vertices);
  ZYLSubdConfusedEdge* RetrieveAdjacentConfusion();
  // Debug: the visual record of this edge in the report of edge
  // (ZYLSubdConfusedEdgeVisual.cpp).
  ZYLSubdVisualCE* StockVisualEdge(ZYLSubdEdge* edge, ZYLSubdArrayVisualCEP* visualEdges,
                                   ZYLSubdArrayVisualIVP* visualVertices, ZYLSubdArrayVisualCEP* visualEdgesByClass,
                                   ZYLSubdArrayVisualIVP* visualVerticesOut);

 private:
  // The limit intersection vertex of an end (a confusion-limit vertex).
  static ZYLSubdIntersectionVertex* LimitOf(ZYLSubdBoundingVertex* end);
  // 1 when v holds no confusion limit (the unset marker is none), no left
  // or right side and no twin: nothing else holds it (a cell it lies in
  // lets it go when it is isolated).
  static bool IsLimitLeftAlone(ZYLSubdIntersectionVertex* v);
  // 1 when the partner holds this edge's very mapping.
  bool PartnerSharesMapping() const;
  // Debug: the two points built on merged out of order, or farther than
  // tolerance from the points they stand for (pairs[i]: this edge's on
  // mine, the partner's on its), are printed; never raises.
  static void CheckMergedPoints(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* const built[2],
                                ZYLPointOnEdgeCurve* const* const pairs[2], ZYLCurve* mine, ZYLCurve* its,
                                double tolerance);
  ZYLSubdOccurence* _container = nullptr;
  ZYLSubdConfusedEdge* _report = nullptr;
  ZYLSubdConfusedEdge* _potentiallyRemoved = nullptr;
  ZYLSubdBoundingEdge* _redondancyCriteria = nullptr;
  ZYLSubdIntersectionEdge* _flattenedIE = nullptr;
  ZYLSubdBoolean _redondancyReference = ZYLSubdFalse;
  ZYLPointOnEdgeCurve* _minDistPoint = nullptr;
  ZYLSubdBoolean _minDistRemovable = ZYLSubdFalse;
  ZYLMathSetOfPointsND* _mapping = nullptr;
  ZYLSubdBoolean _lyingOn = ZYLSubdFalse;
  bool _destroyingPartner = false;
  ZYLSubdSupportHold _edgeDomainHeld{this};  // streamed or lain-on domain
  int32_t _streamedIndex = -1;

  // --- limits of a leaving edge (ZYLSubdConfusedEdgeLimits.cpp) ---
  // This edge's own confusion-limit vertices (the ends that name it) and
  // their limit intersection vertices forget each other: the slot that
  // holds an end is emptied and the end loses its limit, so no limit
  // vertex keeps an end that dies with this edge. Run by Isolate and by
  // the destructor; never raises.
  void ForgetLimits() noexcept;

 public:
  // --- geometry against topology (ZYLSubdConfusedEdgeRedress.cpp) ---
  // Each limit intersection vertex whose signs are not redressed yet (-1)
  // redresses its signs and confusion limits by this edge's and its
  // confused partner's orientations against material; answers 1 (Kept).
  // The arguments are not read.
  ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) override;
};

#endif

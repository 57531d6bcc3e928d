// ZYLSubdIntersectionVertex: where a cell of one operand of a boolean meets
// a cell of the other. Intersection vertices come in twin pairs (inter),
// one on each operand, sharing one concrete vertex (the class) whose
// geometry is a macro point of their support points. A vertex lies in a
// bounding vertex (container dimension 0), an edge (1) or a face (2) and
// carries four topological signs (before/after on its own edge versus
// before/after on its twin's edge), four confusion-limit slots (types 0 to
// 3; the subdivision parameters' unset marker until computed, null when
// known to be none), the bounding vertices of the intersection edges that
// end (left) and start (right) at it, a report cycle and its point
// solution.
//
// Lifetime: pooled; it owns its point-solution data and geometrical data;
// it does not own its container, twin, bounding vertices, confusion-limit
// vertices or report partners. Isolate unlinks it from all of them and
// deletes nothing; Destroy also destroys and deletes its twin and its
// bounding vertices, and removes its own point from the factory when it
// lies inside an edge (RemoveAssociatedGeometry). Both check every back-link and the modifiability of
// the bounding vertices before they change anything.
//
// Failures: ZYLSubdInternalError 0x20002 (copies), 0x20006 (a boolean or
// a streamed extremity out of range), 0x20008 (a sign out of range),
// 0x20009 (a streamed edge index out of range), 0x2000c (a broken
// back-link, an unexpected twin), 0x2000d (every other inconsistency).
//
// ZYLSubdGeometricalData: the curve a vertex's point on edge curve is
// evaluated on, with its parameter and 3D point computed once each.
#ifndef ZYLSubdIntersectionVertex_h
#define ZYLSubdIntersectionVertex_h

#include <cstdint>
#include <optional>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdSupportHold.h"
#include "ZYLSubdVertex.h"

class ZYLCXEdgeDomain;
class ZYLCXVertex;
class ZYLCurve;
class ZYLPoint;
class ZYLPointOnEdgeCurve;
class ZYLPointOnSurface;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdPointSolutionData;

class ZYLSubdGeometricalData {
 public:
  ZYLSubdGeometricalData() = default;
  virtual ~ZYLSubdGeometricalData() = default;
  ZYLSubdGeometricalData(const ZYLSubdGeometricalData&) = delete;
  ZYLSubdGeometricalData& operator=(const ZYLSubdGeometricalData&) = delete;

  // A new curve forgets what was computed on the previous one.
  void SetCurve(ZYLCurve* curve);
  ZYLCurve* GetCurve() const { return _curve; }
  // The parameter of point on the curve, computed once (no curve, or a
  // point not on it: 0x2000d).
  void RetrieveParam(ZYLPointOnEdgeCurve* point, ZYLCrvParam& param);
  // The 3D point of point on the curve, evaluated once (no curve 0x2000d).
  void Retrieve3DPoint(ZYLPointOnEdgeCurve* point, ZYLMathPoint& result);
  // The 3D point of a point on surface, computed once.
  void Retrieve3DPoint(ZYLPointOnSurface* point, ZYLMathPoint& result);

 private:
  ZYLCurve* _curve = nullptr;
  std::optional<ZYLCrvParam> _param;
  std::optional<ZYLMathPoint> _point;
};

// How the vertex was made.
enum ZYLSubdIntersectionStatus : int {
  ZYLSubdIntersectionNonZero = -1,
  ZYLSubdIntersectionZero = 1,
  ZYLSubdIntersectionUnknown = 2
};
// Whether the signs are redressed against the topology.
enum ZYLSubdTopologicalStatus : int {
  ZYLSubdTopoNotRedressed = -1,
  ZYLSubdTopoRedressed = 1,
  ZYLSubdTopoUnknown = 2
};

class ZYLSubdIntersectionVertex : public ZYLSubdVertex {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // Every field at its initial value; the confusion limits hold the unset
  // marker of the subdivision parameters.
  ZYLSubdIntersectionVertex();
  // The same on point, with geometric crossing and sign "none" (6).
  explicit ZYLSubdIntersectionVertex(ZYLPoint* point);
  ZYLSubdIntersectionVertex(const ZYLSubdIntersectionVertex&);
  ZYLSubdIntersectionVertex& operator=(const ZYLSubdIntersectionVertex&);
  // Leaves the parameters' list of topological intersection results;
  // never raises.
  ~ZYLSubdIntersectionVertex() override;

  // New vertices on point, curve and location, made by a crossing
  // (CreateNonZero, status -1) or a touch (CreateZero, status 1); no twin;
  // the four signs "?".
  static ZYLSubdIntersectionVertex* CreateNonZero(ZYLPoint* point, ZYLCurve* curve,
                                                  ZYLSubdLocationOnSupport location);
  static ZYLSubdIntersectionVertex* CreateZero(ZYLPoint* point, ZYLCurve* curve, ZYLSubdLocationOnSupport location);
  // Support point, topological status -1, status, crossing, curve and
  // location; a vertex that has a support point refuses (0x2000d).
  void SetFeatures(ZYLPoint* point, ZYLCurve* curve, ZYLIntersectionPCrvPCrvCrossing crossing,
                   ZYLSubdLocationOnSupport location, ZYLSubdIntersectionStatus status);
  // Stores the location: start and end set the container dimension to 0,
  // inside to 1, outside leaves it; unknown only while the dimension is
  // unset; any other value 0x2000d.
  void SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationOnSupport location);
  ZYLSubdLocationOnSupport GetLocationVsEdgeRelimitedSupport() const { return _location; }

  // --- plain fields
  ZYLSubdIntersectionStatus GetStatus() const { return _status; }
  void SetStatus(ZYLSubdIntersectionStatus status) { _status = status; }
  ZYLSubdTopologicalStatus GetTopoStatus() const { return _topoStatus; }
  void SetTopoStatus(ZYLSubdTopologicalStatus status) { _topoStatus = status; }
  ZYLIntersectionPCrvPCrvCrossing GetGeometricCrossing() const { return _crossing; }
  void SetGeometricCrossing(ZYLIntersectionPCrvPCrvCrossing crossing) { _crossing = crossing; }
  ZYLIntersectionPCrvPCrvSign GetGeometricSign() const { return _geometricSign; }
  void SetGeometricSign(ZYLIntersectionPCrvPCrvSign sign) { _geometricSign = sign; }
  ZYLSubdSign GetBeforeVsBefore() const { return _signs[0]; }
  ZYLSubdSign GetBeforeVsAfter() const { return _signs[1]; }
  ZYLSubdSign GetAfterVsBefore() const { return _signs[2]; }
  ZYLSubdSign GetAfterVsAfter() const { return _signs[3]; }
  ZYLSubdBoundingVertex* GetLeft() const { return _left; }
  void SetLeft(ZYLSubdBoundingVertex* vertex) { _left = vertex; }
  ZYLSubdBoundingVertex* GetRight() const { return _right; }
  void SetRight(ZYLSubdBoundingVertex* vertex) { _right = vertex; }
  ZYLSubdIntersectionVertex* GetInter() override { return _inter; }
  void SetInter(ZYLSubdIntersectionVertex* twin) override { _inter = twin; }
  ZYLSubdPointSolutionData* GetPointSolutionData() const { return _pointSolution; }
  // The vertex owns the data from then on (the previous one is deleted).
  void SetPointSolutionData(ZYLSubdPointSolutionData* data);
  ZYLSubdPointSolutionData* HasPointSolutionData() override { return _pointSolution; }
  // Stored on 16 bits: 0, 1 and -1 as such, any other value as 2.
  ZYLSubdBoolean GetMultiConfused() const { return static_cast<ZYLSubdBoolean>(_multiConfused); }
  void SetMultiConfused(ZYLSubdBoolean value) { _multiConfused = Store16(value); }
  int RetrieveMultiConfused() override { return _multiConfused; }
  ZYLSubdBoolean GetFrom2DIntersection() const { return static_cast<ZYLSubdBoolean>(_from2D); }
  void SetFrom2DIntersection(ZYLSubdBoolean value) { _from2D = Store16(value); }
  ZYLSubdBoolean IsIV() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLSubdVertex* RetrieveCuttingVertex() override { return this; }
  ZYLSubdOccurence* RetrieveIntersector() override { return _inter; }
  // 1 for a vertex with neither left nor right bounding vertex that limits
  // no confusion (no intersection edge ends or starts at it), else -1.
  ZYLSubdBoolean IsPointSolution() override;
  int CheckLocation(ZYLSubdLocationOnSupport location) override { return location == _location ? 1 : 0; }
  void CleanTwin(ZYLSubdBoolean) override {}
  // A vertex inside its edge (location 7) removes its support point from
  // the engine's factory (freed once nothing uses it); at an end (1, 2) or
  // without geometry (9) nothing; any other location raises 0x2000d.
  void RemoveAssociatedGeometry() override;
  // A point solution becomes an isolated vertex of body: its concrete
  // vertex goes into a new vertex in volume of body, unless it is in one
  // of body already or another intersection vertex of it is no point
  // solution. With the session's journal, the creation is reported from
  // the cells of the parent containers of this vertex and its twin
  // (missing: 0x2000d, nothing made). Other vertices add nothing; a null
  // body or a point solution without class raises 0x2000d.
  void ComputeIntersectionBody(ZYLCXBody* body) override;

  // --- confusion-limit slots (0 LeftLeft, 1 LeftRight, 2 RightLeft,
  // 3 RightRight). Get: as stored (maybe the unset marker); Retrieve: null
  // for the unset marker; Set: stored without back-link. A type outside
  // 0..3 raises 0x2000d.
  ZYLSubdConfusionLimitVertex* GetLeftLeftConfusionLimit() const { return _limits[0]; }
  ZYLSubdConfusionLimitVertex* GetLeftRightConfusionLimit() const { return _limits[1]; }
  ZYLSubdConfusionLimitVertex* GetRightLeftConfusionLimit() const { return _limits[2]; }
  ZYLSubdConfusionLimitVertex* GetRightRightConfusionLimit() const { return _limits[3]; }
  ZYLSubdConfusionLimitVertex* RetrieveLeftLeftConfusionLimit() const { return Known(_limits[0]); }
  ZYLSubdConfusionLimitVertex* RetrieveLeftRightConfusionLimit() const { return Known(_limits[1]); }
  ZYLSubdConfusionLimitVertex* RetrieveRightLeftConfusionLimit() const { return Known(_limits[2]); }
  ZYLSubdConfusionLimitVertex* RetrieveRightRightConfusionLimit() const { return Known(_limits[3]); }
  void SetLeftLeftConfusionLimit(ZYLSubdConfusionLimitVertex* vertex) { _limits[0] = vertex; }
  void SetLeftRightConfusionLimit(ZYLSubdConfusionLimitVertex* vertex) { _limits[1] = vertex; }
  void SetRightLeftConfusionLimit(ZYLSubdConfusionLimitVertex* vertex) { _limits[2] = vertex; }
  void SetRightRightConfusionLimit(ZYLSubdConfusionLimitVertex* vertex) { _limits[3] = vertex; }
  ZYLSubdConfusionLimitVertex* GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type) const;
  ZYLSubdConfusionLimitVertex* RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type) const;
  // Stores vertex in the slot of type, without back-link.
  void SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitVertex* vertex);
  // Stores vertex in the slot of type and makes this vertex its limit; its
  // geometric type becomes type when it had none. The slot must not hold
  // another vertex (0x2000d).
  void LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitVertex* vertex);
  // The same into the LeftLeft (orientation 1) or LeftRight (-1) slot; any
  // other orientation raises 0x2000d, nothing changed.
  void LinkLeftConfusionLimit(ZYLSubdConfusionLimitVertex* vertex, ZYLSubdBoolean orientation);
  // The same into the RightLeft (orientation 1) or RightRight (-1) slot.
  void LinkRightConfusionLimit(ZYLSubdConfusionLimitVertex* vertex, ZYLSubdBoolean orientation);
  // Empties the slot of type (null: known to be none); the vertex it held
  // forgets its limit. A slot holding no vertex raises 0x2000d, a vertex
  // whose limit is another 0x2000c, nothing changed; a type outside 0..3
  // does nothing.
  void UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitType type);
  // The slot of vertex, the slots asked LeftLeft, LeftRight, RightRight,
  // RightLeft; 0x2000c when none holds it.
  ZYLSubdConfusionLimitType RetrieveLimitType(const ZYLSubdConfusionLimitVertex* vertex) const;
  // The first free slot (null or unset marker) from 3 down to 0, 4 when
  // all four are held.
  ZYLSubdConfusionLimitType FindFreeType() const;
  // 1 when a slot holds a vertex, else -1.
  ZYLSubdBoolean LimitsConfusion() const;
  // Empties the slot that holds vertex (0x2000d when none does, nothing
  // changed) and clears its limit; a given bounding vertex leaves this
  // vertex's left or right link, and forgets this vertex when it was its
  // intersection vertex.
  void UnlinkFrom(ZYLSubdConfusionLimitVertex* vertex, ZYLSubdBoundingVertex* bounding);
  // The one confusion-limit vertex held besides vertex (null when none;
  // 0x2000d when two or more).
  ZYLSubdConfusionLimitVertex* RetrieveOppositeConfusionLimitVertex(const ZYLSubdConfusionLimitVertex* vertex) const;
  // The geometric left (right) limits of the confusions held whose confused
  // edge lies on this vertex's container edge (its edge, or the edge of
  // its bounding vertex); both start null (see
  // ZYLSubdConfusionLimitVertex::RetrieveLeftGeometricVertex).
  void RetrieveGeometricalLeftLimits(ZYLSubdConfusionLimitVertex*& first, ZYLSubdConfusionLimitVertex*& second);
  void RetrieveGeometricalRightLimits(ZYLSubdConfusionLimitVertex*& first, ZYLSubdConfusionLimitVertex*& second);
  // Slots still holding the unset marker become null (known: none).
  void ResetConfusionZone();
  // After intersection: the slots whose first side this vertex's location
  // allows and whose second side the twin's location allows (1 left, 2
  // right, 7 both) become null when still unset, with the twin's slot of
  // the swapped type. No twin or another location: 0x2000d, nothing
  // changed.
  void SetNullConfusionZone();
  // Moves other's confusion limits into this vertex, slot by slot; a slot
  // other knows (null or vertex) must still be unset here. Everything is
  // checked first (0x2000d, nothing moved).
  void AbsorbZeroConfusionLimit(ZYLSubdIntersectionVertex* other);
  // Merges other, confused with this vertex (both with twins, else
  // 0x2000d): signs (masked first when either comes from a 2D
  // intersection) into this vertex and its twin from other and its twin;
  // when other limits a confusion, its confusion limits and its twin's
  // too (zero absorption, checked on both pairs first), and this pair
  // leaves the subdivision's topological results.
  void Absorb(ZYLSubdIntersectionVertex* other);
  // Moves the confusion limits of other (status -1, else 0x2000d) into this
  // vertex: every slot other knows must hold a vertex and be free here
  // (0x2000d), its edge a confused edge and this vertex a twin with a
  // point (0x2000d). Each moved limit's confused edge then takes this
  // vertex's twin's point as its minimum-distance point, not removable.
  // Nothing changes before a raise.
  void AbsorbNonZeroConfusionLimit(ZYLSubdIntersectionVertex* other);
  // Merges other into this vertex along a wire: both need classes (0x2000d;
  // two classes merge), both mask their signs from the wire, this vertex
  // absorbs other's signs and its twin's become "????". Status 2, or
  // AbsorbConfusionLimit(other) when other limits a confusion (2 takes
  // this vertex out of the subdivision's topological results). With both
  // twins, this twin absorbs other's twin's limits the same way, and
  // other's twin is isolated and deleted when that gave 2 or it limits
  // nothing; a twin without partner is isolated and deleted. Every check
  // (classes, signs, both absorptions) runs before anything changes.
  ZYLSubdStatus AbsorbFromWire(ZYLSubdIntersectionVertex* other);
  // Zero absorption, then other is isolated and deleted.
  void AbsorbConfusionLimitAndDelete(ZYLSubdIntersectionVertex* other);
  // Moves every confusion limit of other into this vertex, each to its
  // own type, then fills the free links from other (FillFreeLinks): status
  // 2. A type both hold a vertex of is a conflict: status 1, nothing moved.
  ZYLSubdStatus AbsorbConfusionLimit(ZYLSubdIntersectionVertex* other);
  // Fills this vertex's empty left and right links with other's bounding
  // vertices (both empty: left from left, right from right; one empty:
  // other's left, else its right); the moved ones take this vertex as
  // their intersection vertex. When anything moved and this vertex has a
  // twin, the twin computes its point-solution data and the twin link is
  // cut on both sides.
  void FillFreeLinks(ZYLSubdIntersectionVertex* other);
  // Other's left and right replace this vertex's, the same way (a link
  // given up forgets this vertex), and so does the twin.
  void UpdateDisconnectingLinks(ZYLSubdIntersectionVertex* other);

  // --- propagation of a confusion that starts at this vertex (o1 the
  // orientation on this vertex's edge, o2 on its twin's; t their type, t'
  // its inverse). The confused edges, the gaps' data and the bounding
  // vertices' redundancy search come with later work: a branch that
  // reaches them raises 0x20011.
  // The edge to propagate along: its own edge inside one; at a bounding
  // vertex B, by orientation x B's order, B's edge (-1) or the edge of B's
  // adjacent vertex A (1; null without A), onto which the vertex moves
  // when that edge has a curve of its own (its macro point follows).
  ZYLSubdEdge* RetrievePropagationEdge(ZYLSubdBoolean orientation);
  // That edge and its end of propagation (null point without edge).
  void RetrievePropagationItems(ZYLSubdBoolean orientation, ZYLPointOnEdgeCurve*& point, ZYLSubdEdge*& edge);
  // Where the propagation along edge starts: this vertex's point, or an
  // end of the gap for an edge without a curve of its own.
  ZYLPointOnEdgeCurve* RetrieveStartPropagation(ZYLSubdEdge* edge, ZYLSubdBoolean orientation);
  // Status 1 (confusion goes on, out -1) or 2 (done); a slot of type t
  // already decided answers at once.
  ZYLSubdStatus PropagateConfusion(ZYLSubdBoolean first, ZYLSubdBoolean second, ZYLSubdBoolean& out);
  // The vertex where the confusion ends, and its twin, join this vertex's
  // and its twin's bounding vertex (k -1; k 1 answers 1, else 2).
  ZYLSubdStatus MoveFrontConfusion(ZYLSubdIntersectionVertex* end, ZYLSubdBoolean flag);
  // Moves the confusion limits of type (and the twin's of the swapped type)
  // onto end and its twin; end must have none of that type (0x2000d).
  void UpdateConfusionLimit(ZYLSubdIntersectionVertex* end, ZYLSubdConfusionLimitType type,
                            ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second);
  // The vertex where the confusion started here ends (null: none, or a
  // redundancy; out 1 none, 0 started, -1 redundant).
  ZYLSubdIntersectionVertex* InitializeConfusion(ZYLSubdBoolean first, ZYLSubdBoolean second,
                                                 ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdBoolean& out);
  // PropagateConfusion, a finished vertex of status -1 appended to
  // vertices; answers out.
  ZYLSubdBoolean ManageConfusionPropagation(ZYLSubdBoolean first, ZYLSubdBoolean second,
                                            ZYLSubdArrayIntersectionVertexP* vertices);
  // Every held confusion limit eliminates its redundancy with this vertex
  // (an unset slot 0x2000d).
  void EliminateConfusionRedondancy2x2(ZYLSubdArrayIntersectionVertexP* vertices);
  // Counts this vertex (count + 1, out this) when point is confused on
  // curve with its confusion reference of type.
  void RedondancyCriteria(ZYLPointOnEdgeCurve* point, ZYLCurve* curve, ZYLSubdConfusionLimitType type, int& count,
                          ZYLSubdIntersectionVertex*& out);
  // A redundant pair (found 1: first and its twin second) for type, searched
  // at this vertex's bounding vertex, then at its twin's with the swapped
  // type; found -1 without one.
  void CalculateRedondancy(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& found, ZYLSubdIntersectionVertex*& first,
                           ZYLSubdIntersectionVertex*& second);
  // The search of CalculateRedondancy at this vertex's bounding vertex
  // (another container raises 0x2000d), for a vertex holding a limit of
  // type: a vertex there standing at the twin's point (status 1) or at the
  // minimum-distance point of the limit's confused edge (-1; a limit of no
  // confused edge raises 0x2000d) is first, its twin second.
  void SearchConfusionRedondancy(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& found,
                                 ZYLSubdIntersectionVertex*& first, ZYLSubdIntersectionVertex*& second);

  // --- report cycle: the vertices reported from one another, each
  // linked to the next, the last to the first (and back, so that leaving
  // the cycle costs no walk)
  // Stores the link, vertex's link back included (this vertex itself
  // raises 0x2000d).
  void SetReport(ZYLSubdIntersectionVertex* vertex);
  ZYLSubdIntersectionVertex* GetReport() const { return _report; }
  // The first other member of the cycle that lies in edge, or on a corner
  // of it: on a bounding vertex of edge or on that vertex's adjacent one
  // (null: none).
  ZYLSubdIntersectionVertex* GetReport(ZYLSubdEdge* edge) const;
  ZYLSubdBoolean IsReported() const { return _report ? ZYLSubdTrue : ZYLSubdFalse; }
  // Puts vertex in this vertex's cycle (this vertex itself raises
  // 0x2000d). A lone vertex goes right after this one (this one alone in
  // vertex's cycle: right after vertex). With both in cycles, vertex and
  // the members after it (round its cycle, or up to this vertex when both
  // are in one cycle) come right after this vertex in reverse order,
  // vertex last; linear in the members moved.
  void AddReport(ZYLSubdIntersectionVertex* vertex);
  // Takes this vertex out of its cycle (a cycle of two leaves both out).
  void RemoveReport();

  // --- container
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  int32_t GetContainerDimension() override { return _containerDimension; }
  void SetContainerDimension(int32_t dimension) override { _containerDimension = dimension; }
  // 1 in a bounding vertex, -1 in an edge; 0x2000d otherwise.
  ZYLSubdBoolean GetIsoDimContainer() override;
  // 1 in a bounding vertex, -1 in an edge or a face; 0x2000d unset.
  ZYLSubdBoolean IsFullInVertex();
  // The edge that holds the vertex: the container edge, or the edge of the
  // container bounding vertex.
  ZYLSubdEdge* RetrieveContainerEdge();
  // The container edge when it has a curve of its own; else the edge of
  // the vertex adjacent to the container bounding vertex (null without).
  ZYLSubdEdge* RetrieveAssociatedEdge();
  // The intersection edge ending or starting here: the cutting edge of the
  // edge of the left (else right) bounding vertex, null without either. An
  // intersection edge cuts for itself, a confusion-limit edge is cut by its
  // limit; another kind of edge has no cutting edge (0x20002).
  ZYLSubdEdge* RetrieveIntersectionEdge() const;
  // A vertex on a bounding vertex whose point differs from that vertex's
  // takes the bounding vertex's point; the macro point of its class (which
  // must be one, else 0x2000d) appends the new point and drops the old one
  // when nothing else uses it, and only then does the old point leave the
  // factory. A
  // bounding vertex without point raises 0x2000d, nothing changed.
  void RedressSupportVsTopo();
  // The face of the container edge (else that edge) or the container face.
  ZYLSubdOccurence* RetrieveParentContainer();
  ZYLSubdFace* RetrieveFace() override;
  ZYLSurface* RetrieveSurface() override;
  ZYLPointOnEdgeCurve* ReturnPOEC() const override;
  ZYLPointOnSurface* ReturnPOS() const override;
  ZYLSubdEdge* RetrieveEdge() const override { return nullptr; }
  // The orientation on its edge of the left (else right) bounding vertex;
  // 0x2000c without either.
  ZYLSubdBoolean RetrieveOriVsEdge();
  // The counterpart on the other operand: the vertex of relimitation of
  // the left (else right) bounding vertex; without either, the first
  // homologue of a held confusion-limit vertex (LeftLeft, LeftRight,
  // RightLeft, RightRight) whose edge has a confused edge, taken on the
  // edge curve that holds that confused edge; null when none is found.
  ZYLSubdBoundingVertex* RetrieveTwinIntersector() const;

  // --- geometry (the geometrical data is made on first use)
  void SetCurve(ZYLCurve* curve);
  ZYLCurve* RetrieveCurve() override;
  ZYLPCurve* RetrievePCurve() override;
  void RetrieveParam(ZYLCrvParam& param) override;
  void RetrieveParamOnEdge(ZYLSubdEdge* edge, ZYLCrvParam& param) override;
  void Retrieve3DPoint(ZYLMathPoint& point) override;

  // --- lying on existing topology: 1 holds the edge domain of the
  // container edge (or the face of the container face) whole
  // (ZYLSubdSupportHold); -1 lets it go, and forgets the container when the
  // support was removed (it goes with it). Freed all the same, the support
  // and the container are forgotten, and RetrieveCXLyingOn answers null.
  // Every check comes before the change.
  ZYLSubdBoolean IsLyingOn() override { return _lyingOn; }
  void SetLyingOn(ZYLSubdBoolean value) override;
  ZYLCXTopology* RetrieveCXLyingOn() override;

  // --- streaming: the edge domain, the index of the container edge in it
  // and the extremity (0 the edge, 1 its start, 2 its end). The domain is
  // kept (ZYLSubdSupportHold without holder), not used: its removal goes as
  // without the vertex; freed all the same, it is forgotten.
  void SetStreamedContainerInformation(ZYLCXEdgeDomain* domain, int32_t index, uint8_t extremity);
  // The container from the streamed information: no domain (none given or
  // freed) raises 0x2000d, an index outside the domain 0x20009, an
  // extremity other than 0-2 0x20006, all before any change.
  void FinishUnstream();

  // --- macro points
  // A new concrete vertex of the active body on a new macro point of
  // first and second, shared by this vertex and its twin (this vertex
  // with a class, no active body 0x2000d; no twin 0x2000c).
  ZYLCXVertex* BuildClass(ZYLPoint* first, ZYLPoint* second);
  // The same for a vertex without twin on its own support point (a twin
  // 0x2000c; a class or no support point 0x2000d).
  ZYLCXVertex* BuildClass();

  // --- life cycle
  // Leaves the container (or stops lying on it), the confusion limits,
  // the twin, the bounding vertices and the report cycle. Every back-link
  // is checked (0x2000c) before anything changes; nothing is deleted.
  void Isolate() override;
  // Destroys and deletes the twin and both bounding vertices, then
  // isolates this vertex (it is not deleted). The bounding vertices must
  // be modifiable and every back-link sound (checked first).
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;

  // --- topological signs
  // Every "0" (never set) becomes "?".
  void InitSigns();
  // The four signs; a value outside 0..5 raises 0x20008 before any change.
  void SetSigns(ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore, ZYLSubdSign afterAfter);
  // sign into every slot whose flag is 1.
  void SetSigns(ZYLSubdSign sign, ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter, ZYLSubdBoolean afterBefore,
                ZYLSubdBoolean afterAfter);
  // "?" into every slot whose flag is 1.
  void UnsetSigns(ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter, ZYLSubdBoolean afterBefore,
                  ZYLSubdBoolean afterAfter);
  ZYLSubdBoolean SameSigns() const;
  void _InvertSigns();
  // 3 inside an edge, -1 at the start of its edge's limits, 1 at the end.
  ZYLSubdOrder TopologicalEdgePosition();
  // Valuates this vertex's and its twin's signs from the geometry.
  void ValuateSigns();
  void InteriorVsInteriorSigns();
  void AssociatedSignsFromOrder(int order, int twinOrder);
  void InvertCrossing();
  void InvertSigns(ZYLSubdBoolean orientation);
  // Both twins redressed by the orientations against material of their
  // edges (a x b must be 1 or -1).
  void RedressSignsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  void RedressConfusionLimitsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  void RedressSignAndConfusion(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  // Redresses both twins from the orientations against material of their
  // container edges while their signs are not redressed yet (-1); a twin
  // missing or of another topological status raises 0x2000d, a container
  // edge missing 0x2000c.
  void RedressGeomVsTopo();
  // The same, then a point solution whose twin has no container is
  // positioned in the other's occurrence (first for this vertex, second
  // for the twin): 1 placed (both then mark their surroundings touched),
  // 2 outside.
  ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) override;
  void AbsorbSigns(ZYLSubdIntersectionVertex* other);
  void ReadaptSigns();
  // Both twins without point-solution data: "?" into the slots of the
  // sides that their orders on their edges leave without neighbourhood
  // (the twin raises 0x2000d when it has such data and this one none;
  // nothing when this one has it).
  void MaskSigns();
  // For a vertex at an end of its edge (order 1 or -1; else 0x2000d), the
  // same preconditions: the sign of the side it has copied onto the slots
  // of the side it lacks, in both twins.
  void CompleteSigns();
  // A vertex of a 2D intersection without point solution: a twin at an
  // edge end makes both "????"; a twin inside an edge alone, unless its
  // four signs are equal.
  void DegenerateSigns();
  void MaskSignsFromWire();
  // The signs of a vertex of the wire edge edge against its twin: inside
  // the edge from the geometry, at the start or end of edge (its location
  // 1 or 2) from its order there.
  void ValuateSignsFromWire(ZYLSubdEdge* edge);
  // ValuateSignsFromWire, then redressed by the orientations against
  // material of edge and of face.
  void RedressSignsVsWire(ZYLSubdOccurence* face, ZYLSubdEdge* edge);
  // 1 marks touched, -1 untouched, the concrete cells around the vertex: at
  // a bounding vertex its edge's concrete edge and edge domain and the
  // adjacent vertex's concrete edge; in an edge its concrete edge and
  // edge domain; nothing in a face. Another value, or another container
  // dimension, raises 0x2000d before any mark.
  void ManageTouched(ZYLSubdBoolean touched);
  // ManageTouched(-1) on this vertex and its twin.
  void CleanTouched() override;
  ZYLSubdPosition RetrieveBeforePosition() const;
  ZYLSubdPosition RetrieveAfterPosition() const;
  ZYLSubdBoolean RetrieveCrossing() const;

  void SubdDump() override;

  // --- debug views (no effect on the model). There is no visual debugger:
  // the geometry made goes to visual garbage 1 and each view writes a line
  // to the debug recorder of its name (ZYLCX_NKRN::GetDebug).
  // Prints text, the tag, address, iso-dimension, point-solution answer
  // (unreported vertices only), where the vertex lies and its 3D point on
  // the standard output.
  void DumpIntervalLimit(const char* text);
  // A factory point at the 3D position, coloured, recorded as
  // "Vertex[tag] Point(x, y, z) Color(r, g, b)".
  void VisuVertex(int red, int green, int blue) override;
  // Prints the point, iso-dimension, tag, container and faces of both
  // twins; draws the point and a circle of radius 1 around it, normal to X.
  void VisuReport(int red, int green, int blue);
  // VisuVertex in the colour of kind (1 green, 2 black, 3 orange, others
  // cyan) with implicit events on, a check point named text, then visual
  // garbage 1 flushed.
  void VisuPointSolution(const char* text, int kind);

  // --- reports on bounding vertices (ZYLSubdIntersectionVertexReports.cpp)
  // A new intersection vertex on vertex's point on edge curve and p-curve,
  // at the start of its edge's relimited support when vertex is oriented 1
  // on its edge, at the end when -1 (another orientation 0x20006), in this
  // vertex's class: the class's macro point gains vertex's point, the class
  // links the new vertex and vertex holds it as iso-dimension content. A
  // null vertex, a vertex without point on edge curve or edge, or a class
  // missing or without macro point raises 0x2000d before anything is made.
  ZYLSubdIntersectionVertex* IsReportedOn(ZYLSubdBoundingVertex* vertex);

 private:
  static int16_t Store16(ZYLSubdBoolean value) {
    return static_cast<int16_t>((value == 0 || value == 1 || value == -1) ? value : 2);
  }
  static ZYLSubdConfusionLimitVertex* Unset();
  static ZYLSubdConfusionLimitVertex* Known(ZYLSubdConfusionLimitVertex* vertex) {
    return vertex == Unset() ? nullptr : vertex;
  }
  ZYLSubdGeometricalData& Geometry();
  // Raises 0x2000c unless every back-link points to this vertex.
  void CheckBackLinks() const;
  // FillFreeLinks' checks, made before anything changes.
  void FillFreeLinksCheck(ZYLSubdIntersectionVertex* other) const;
  // AbsorbZeroConfusionLimit's checks, made before anything changes.
  void AbsorbZeroConfusionLimitCheck(ZYLSubdIntersectionVertex* other) const;
  // AbsorbConfusionLimit's checks, made before anything changes: true when
  // a type is in conflict (nothing would move).
  bool AbsorbConfusionLimitConflicts(ZYLSubdIntersectionVertex* other) const;
  // left and right become this vertex's links, each taken from other
  // (cleared there) with this vertex as its intersection vertex.
  void MoveLinks(ZYLSubdIntersectionVertex* other, ZYLSubdBoundingVertex* left, ZYLSubdBoundingVertex* right);
  // After bounding vertices moved here: the twin, when there is one, keeps
  // the point as its point solution and the pair is unlinked.
  void LeaveTwinForMovedLinks();
  // Unlinks from the container (or stops lying on it) with no check.
  void LeaveContainerLinks();

  ZYLSubdOccurence* _container = nullptr;
  int32_t _containerDimension = -1;
  int16_t _multiConfused = -1;
  int16_t _from2D = 1;
  ZYLIntersectionPCrvPCrvCrossing _crossing = ZYLCrossingUnknown;
  ZYLIntersectionPCrvPCrvSign _geometricSign = ZYLPCrvSignUnknown;
  ZYLSubdIntersectionStatus _status = ZYLSubdIntersectionUnknown;
  ZYLSubdTopologicalStatus _topoStatus = ZYLSubdTopoUnknown;
  ZYLSubdSign _signs[4] = {ZYLSubdSignNone, ZYLSubdSignNone, ZYLSubdSignNone, ZYLSubdSignNone};
  ZYLSubdConfusionLimitVertex* _limits[4] = {};
  ZYLSubdIntersectionVertex* _inter = nullptr;
  ZYLSubdBoundingVertex* _left = nullptr;
  ZYLSubdBoundingVertex* _right = nullptr;
  ZYLSubdLocationOnSupport _location = ZYLSubdLocationNoGeometry;
  ZYLSubdIntersectionVertex* _report = nullptr;
  ZYLSubdIntersectionVertex* _reportPrevious = nullptr;
  ZYLSubdPointSolutionData* _pointSolution = nullptr;
  ZYLSubdGeometricalData* _geometry = nullptr;
  ZYLSubdBoolean _lyingOn = ZYLSubdFalse;
  ZYLSubdSupportHold _lyingOnHeld{this};
  ZYLSubdSupportHold _streamedHeld{nullptr};  // kept only, no container step
  int32_t _streamedIndex = -1;
  uint8_t _streamedExtremity = 0;

 public:
  // --- full link to an edge ---
  // (ZYLSubdIntersectionVertexFullLink.cpp) By the vertex's location
  // against the edge's relimited support: at the start (end), an
  // iso-dimension content of the edge's start (end) bounding vertex;
  // inside, a lower-dimension content of the edge. A null edge, a missing
  // end vertex or any other location raises 0x2000d before any change.
  void SetFullLink(ZYLSubdEdge* edge);

  // --- positioning and reports on edges (ZYLSubdIntersectionVertexPositioning.cpp) ---
  // Sets and answers the location of the support point against point: 2
  // (end 1) or 1 (end -1) when it is point, 7 when it is another point;
  // another end flag raises 0x2000d with nothing set.
  ZYLSubdLocationOnSupport RetrieveLocation(ZYLPointOnEdgeCurve* point, ZYLSubdBoolean end);
  // Snaps the support point onto an end (start, end) of the relimited
  // support it is confused with, then sets the location.
  void AdaptSupport(ZYLSubdBoolean check, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // The one of first and second that does not hold this vertex.
  class ZYLSubdBoundingEdge* RetrieveAdequatReceiver(class ZYLSubdBoundingEdge* first,
                                                     class ZYLSubdBoundingEdge* second);
  // The one of first and second (may be null) that holds this vertex, with
  // the vertex's point on it and its location on it.
  class ZYLSubdBoundingEdge* RetrieveAdequatReference(class ZYLSubdBoundingEdge* first,
                                                      class ZYLSubdBoundingEdge* second,
                                                      class ZYLSubdBoundingEdge** edge, ZYLPointOnEdgeCurve** point,
                                                      ZYLSubdLocationOnSupport* location);
  // edge when it holds this vertex, else null.
  ZYLSubdEdge* RetrieveAdequatContainer(ZYLSubdEdge* edge);
  // The edge holding this vertex whose class is cell, else null.
  ZYLSubdEdge* RetrieveContainerEdgeInClass(ZYLCXCell* cell);
  // The edge holding this vertex in edge's class, the vertex reported onto
  // an end of edge when needed (given back in vertex).
  ZYLSubdEdge* RetrieveContainerEdgeInCorner(class ZYLSubdBoundingEdge* edge, ZYLSubdIntersectionVertex** vertex);
  // other shares this vertex's point on edge curve when both lie on one
  // concrete edge.
  void UnifyPOEC(ZYLSubdIntersectionVertex* other);
  // reported joins this vertex's report cycle (first and second made by a
  // twin report, previousFirst and previousSecond the former reports) and
  // the classes merge.
  void CreateReportStructure(ZYLSubdIntersectionVertex* reported, ZYLSubdIntersectionVertex* first,
                             ZYLSubdIntersectionVertex* second, ZYLSubdIntersectionVertex* previousFirst,
                             ZYLSubdIntersectionVertex* previousSecond);
  // Whether the twin report (first, second) of this vertex and other on
  // edge is needed (given back in needed).
  ZYLSubdBoolean ReportValidity(class ZYLSubdBoundingEdge* edge, ZYLSubdIntersectionVertex* other,
                                ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                ZYLSubdBoolean* needed);
  // 1 when this vertex is confused with first or second with third.
  ZYLSubdBoolean ComputeTwinConfusion(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                      ZYLSubdIntersectionVertex* third);
  // 1 when this vertex and other are confused, else -1.
  ZYLSubdBoolean ComputeOneSideConfusion(ZYLSubdIntersectionVertex* other);
  // The answer of the classes and containers alone: 1, -1, or 0 when the
  // geometry must tell.
  ZYLSubdBoolean LogicalComputeOneSideConfusion(ZYLSubdIntersectionVertex* other);
  // Reports this vertex and coupled onto each other's edges (first and
  // second meet there; data may be null), new vertices appended.
  void VerticesReport(ZYLSubdIntersectionVertex* coupled, class ZYLSubdBoundingEdge* first,
                      class ZYLSubdBoundingEdge* second, class ZYLSubdEdgeCurveSurfaceData* data,
                      ZYLSubdArrayIntersectionVertexP* vertices);
  // Reports this vertex onto receiver and inserts it into receiverTable
  // (mode as InsertLimit); the limit vertex, interval and inserted flag
  // are given back. A report strictly inside a confusion of the table cuts
  // the confusion's partner there: the interval is then replaced by the
  // pieces' intervals and the interval given back is the first of them.
  void ReportOnGivenEdge(class ZYLSubdEdgeCurveSurfaceData* data, class ZYLSubdBoundingEdge* receiver,
                         class ZYLSubdBoundingEdge* other, class ZYLSubdHomogenizationTable* sourceTable,
                         class ZYLSubdHomogenizationTable* receiverTable, ZYLSubdArrayIntersectionVertexP* vertices,
                         ZYLSubdIntersectionVertex** limit, class ZYLSubdInterval** interval,
                         ZYLSubdBoolean* inserted, ZYLSubdBoolean mode);
  // Absorbs reported, a vertex on the same bounding vertex (table may be
  // null): 1 when this vertex stays (reported may be deleted and replaced
  // by it in the table's intervals), 2 when reported stands for both.
  ZYLSubdStatus AbsorbReported(ZYLSubdIntersectionVertex* reported, class ZYLSubdHomogenizationTable* table,
                               ZYLSubdArrayIntersectionVertexP* vertices);
  // Cuts piece, an occurrence of cell, at the vertices inside it through
  // cell into pieces (appended; a cut that does not split raises
  // 0x2000d). The session's intersection results keep each new piece
  // where piece was listed and each new piece's twin where piece's twin
  // was (a new piece without twin then raises 0x2000d). piece stays the
  // caller's to delete.
  static void CutThroughConcreteEdge(ZYLSubdEdge* piece, ZYLCXEdge* cell, ZYLSubdArrayOccurenceP* pieces);
  // Absorbs every vertex of vertices confused with this one.
  void AbsorbMissing(ZYLSubdArrayIntersectionVertexP* vertices);
  // Appends to found the candidates the coupling function accepts, with
  // their data to data.
  void FindBestCandidats(ZYLSubdArrayIntersectionVertexP* candidates, class ZYLSubdBoundingEdge* first,
                         class ZYLSubdBoundingEdge* second, ZYLSubdArrayIntersectionVertexP* found,
                         class ZYLSubdArrayEdgeCurveSurfaceDataP* data);
  // Appends once each other intersection vertex of this class lying on
  // edge.
  void FindBestCandidatsInClass(ZYLSubdEdge* edge, ZYLSubdArrayIntersectionVertexP* found);

  // --- missing structure (ZYLSubdIntersectionVertexMissing.cpp) ---
  // Builds what a vertex left without partner needs (data may be null);
  // what it makes is linked into the subdivision and the parameters'
  // topological results.
  void CreateMissingStructure(class ZYLSubdEdgeCurveSurfaceData* data, class ZYLSubdBoundingEdge* first,
                              class ZYLSubdBoundingEdge* second);

  // --- couplings and confusion tests (ZYLSubdIntersectionVertexCoupling.cpp) ---
  // Coupling functions (ZYLSubdCouplingFunction): 1 when first and second
  // couple on firstEdge, secondEdge, else -1; data is the record an
  // edge-curve/surface coupling made (always null for SimpleCoupling).
  static ZYLSubdBoolean Coupling(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                 class ZYLSubdBoundingEdge* firstEdge, class ZYLSubdBoundingEdge* secondEdge,
                                 class ZYLSubdEdgeCurveSurfaceData*& data);
  static ZYLSubdBoolean SimpleCoupling(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                       class ZYLSubdBoundingEdge* firstEdge, class ZYLSubdBoundingEdge* secondEdge,
                                       class ZYLSubdEdgeCurveSurfaceData*& data);
  // 1 when this vertex and other couple across a wire's edges.
  ZYLSubdBoolean WireCoupling(class ZYLSubdBoundingEdge* first, class ZYLSubdBoundingEdge* second,
                              ZYLSubdIntersectionVertex* other);
  // 1 when this vertex couples onto its own point by an edge-curve/surface
  // coupling.
  ZYLSubdBoolean Coupling(class ZYLSubdBoundingEdge* first, class ZYLSubdBoundingEdge* second);
  // 1 when this vertex and other couple on surface at (param, otherParam);
  // the record made is given back.
  ZYLSubdBoolean EdgeCurveSurfaceCoupling(ZYLSubdIntersectionVertex* other, ZYLSurface* surface,
                                          const ZYLSurParam& param, const ZYLSurParam& otherParam,
                                          class ZYLSubdBoundingEdge* first, class ZYLSubdBoundingEdge* second,
                                          class ZYLSubdEdgeCurveSurfaceData** data);
  // 1 when this vertex couples onto its own point on surface at param.
  ZYLSubdBoolean EdgeCurveSurfaceCoupling(ZYLSurface* surface, const ZYLSurParam& param,
                                          class ZYLSubdBoundingEdge* first, class ZYLSubdBoundingEdge* second);
  // 1 when this vertex and other couple across two edge curves (cutting
  // vertices firstCutting, secondCutting).
  ZYLSubdBoolean EdgeCurveEdgeCurveCoupling(class ZYLSubdBoundingEdge* first, class ZYLSubdBoundingEdge* second,
                                            ZYLSubdIntersectionVertex* other, ZYLSubdVertex* firstCutting,
                                            ZYLSubdVertex* secondCutting);
  // 1 when the points of this vertex and other are confused within
  // tolerance on one of the two edges' curves.
  ZYLSubdBoolean ProjectionCouplingCriterion(ZYLSubdIntersectionVertex* other, class ZYLSubdBoundingEdge* first,
                                             class ZYLSubdBoundingEdge* second, double tolerance);
  // The cutting vertex, its surface and its parameter there. The cutting
  // vertex is the twin or, without one, the twin intersector (the end of
  // the twin intersection edge where this vertex's edge stops inside the
  // other face): null when neither.
  void RetrieveCuttingInfo(ZYLSubdVertex** cutting, ZYLSurface** surface, ZYLSurParam* param);
  // 1 when the orientations allow this vertex and other to couple.
  ZYLSubdBoolean OrientationCriterion(ZYLSubdIntersectionVertex* other);
  // 1 when this vertex and other are confused within the resolution.
  ZYLSubdBoolean IsConfused(ZYLSubdIntersectionVertex* other);
  // 1 when this vertex is confused with first or second (given back).
  ZYLSubdBoolean IsConfusedWith(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                ZYLSubdIntersectionVertex** confused);
  // Of this vertex and other, the one to keep.
  ZYLSubdIntersectionVertex* FindBestToKeep(ZYLSubdIntersectionVertex* other);
  // The container edge this vertex and other share, else null.
  ZYLSubdEdge* HasSameContainerEdge(ZYLSubdIntersectionVertex* other);
  // The point solution of this vertex and other that may stand for both,
  // else null.
  ZYLSubdIntersectionVertex* AdmissiblePointSolution(ZYLSubdIntersectionVertex* other,
                                                     class ZYLSubdBoundingEdge* first,
                                                     class ZYLSubdBoundingEdge* second);

  // --- homogenization of confusions (ZYLSubdIntersectionVertexHomogenization.cpp) ---
  // Inserts this vertex as a limit of table, merged with a confused limit.
  void InsertInHTable(class ZYLSubdHomogenizationTable* table);
  // The index of the interval of table (from first, count intervals) where
  // param falls, or of the gap made; flag given back.
  int32_t FindInsertionInterval(class ZYLSubdHomogenizationTable* table, int32_t first, int32_t count,
                                const ZYLCrvParam& param, ZYLSubdBoolean* flag);
  // Homogenizes the confusion of this vertex and other (data may be null)
  // between the two tables; the interval hit, or null.
  class ZYLSubdInterval* HomogenizeConfusion(class ZYLSubdEdgeCurveSurfaceData* data, ZYLSubdIntersectionVertex* other,
                                             class ZYLSubdHomogenizationTable* table,
                                             class ZYLSubdHomogenizationTable* otherTable,
                                             ZYLSubdArrayIntersectionVertexP* vertices);
  // -1 when table gives nothing to do for this vertex's container, else 1.
  ZYLSubdBoolean HomogenizeContainer(class ZYLSubdHomogenizationTable* table, ZYLSubdBoolean flag,
                                     ZYLSubdArrayIntersectionVertexP* vertices);

  // --- point solutions, multi-confusion and simplification (ZYLSubdIntersectionVertexPointSolutions.cpp) ---
  // Makes this vertex and twin a point solution.
  void CreatePointSolution(ZYLSubdIntersectionVertex* twin);
  // Creates the point-solution data from the twin.
  void ComputePointSolutionData();
  // Whether this vertex stays a point solution once vertex (a side of
  // edge) goes.
  ZYLSubdBoolean WillBePointSolution(ZYLSubdBoundingVertex* vertex, class ZYLSubdIntersectionEdge* edge);
  // 1 when the two intersection edges at this vertex only touch there.
  ZYLSubdBoolean IsTouchAndGo();
  // Marks a multi-confusion with other.
  void Degenerate(ZYLSubdIntersectionVertex* other);
  // Cuts the twin, left and right links.
  void IsolateFrom();
  // Cuts the left and right links.
  void IsolateLeftAndRight();
  // What a reduction of confused to one point has to reconnect at limit.
  void FindSimplificationCriteria(class ZYLSubdConfusedEdge* confused, ZYLSubdConfusionLimitVertex* limit,
                                  ZYLSubdBoundingVertex** first, ZYLSubdBoundingVertex** second,
                                  class ZYLSubdConfusedEdge** other, ZYLSubdBoolean* flag);
  // Hands a left or right link at vertex to kept.
  void MoveCuttingEdgeOn(ZYLSubdIntersectionVertex* kept, ZYLSubdBoundingVertex* vertex);
  // Hands a confusion limit of confused to kept, or reports this vertex.
  void MoveConfusionOn(ZYLSubdIntersectionVertex* kept, class ZYLSubdConfusedEdge* confused,
                       class ZYLSubdBoundingEdge* bounding, ZYLSubdEdge* edge,
                       ZYLSubdArrayIntersectionVertexP* vertices);
  // The position of this vertex along edge, in percent.
  double CalculateEquivalentParam(ZYLSubdEdge* edge);
  // The record of this vertex in a visual report of edge: the record of
  // this very vertex among those of confusedVisuals' ends and of
  // vertexVisuals it is confused with (found 1), else a new one (found -1)
  // at its equivalent parameter, one level above the highest record met
  // (index: that highest level), coloured with colour, else with the
  // colour of a record of colouredVisuals on its concrete vertex, else with
  // a new colour of the colour garbage (the record then joins
  // colouredVisuals); a new record of a vertex that limits no confusion
  // joins vertexVisuals. The lists hold the new record, which the report
  // deletes. Missing arguments, or no colour and no concrete vertex, raise
  // 0x2000d before any record is made.
  class ZYLSubdVisualIV* Recover(ZYLSubdEdge* edge, class ZYLSubdColor* colour,
                                 class ZYLSubdArrayVisualCEP* confusedVisuals,
                                 class ZYLSubdArrayVisualIVP* vertexVisuals,
                                 class ZYLSubdArrayVisualIVP* colouredVisuals, int32_t* index,
                                 ZYLSubdBoolean* flag);

  // --- positioning, reports and point-solution helpers ---
  // (ZYLSubdIntersectionVertexPositioning.cpp) Reports this vertex and
  // other onto the edge of first, second that does not hold each (mine,
  // its: the reports, null for a vertex held by neither edge).
  void TwinReport(ZYLSubdIntersectionVertex* other, class ZYLSubdBoundingEdge* first,
                  class ZYLSubdBoundingEdge* second, ZYLSubdArrayIntersectionVertexP* vertices,
                  ZYLSubdIntersectionVertex** mine, ZYLSubdIntersectionVertex** its);
  // (ZYLSubdIntersectionVertexPointSolutions.cpp) Cuts the twin, left or
  // right link that is vertex; vertex forgets this one. Another vertex
  // changes nothing.
  void DetachFrom(ZYLSubdVertex* vertex);
  // (ZYLSubdIntersectionVertexPositioning.cpp) The location from the
  // support point: 1 at start, 2 at end, else 7.
  void SetLocation(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // 3 when the container is an end bounding vertex of edge; otherwise the
  // vertex becomes a lower-dimension content of edge and 1 (a null edge
  // 0x2000d). The receivers by an edge forward to it; by a virtual edge,
  // a vertex not at one of its ends raises 0x20005.
  ZYLSubdPosition IsPositionnedByEdge(ZYLSubdEdge* edge);
  ZYLSubdPosition IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByIntersectionEdge(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence* by) override;
  ZYLSubdPosition IsPositionnedByVirtualEdge(ZYLSubdOccurence* by) override;
  // By a face whose support surface carries this vertex's point on
  // surface (no container yet): inside, it becomes a content two
  // dimensions lower of the face; on the boundary, its point moves onto
  // the boundary edge met (a point on edge curve, the edge's p-curve as
  // curve, signs "?" on both twins) and it becomes a content of that edge
  // or of the bounding vertex at the end it matches; outside, nothing
  // changes. No class, another point, a container, a 2D vertex whose twin
  // and point solution disagree, another surface or a boundary point off
  // the edge raise 0x2000d.
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence* by) override;
  // An intersection vertex is never split: at the start (end) of the
  // separating edge it becomes an iso-dimension content of that end
  // bounding vertex, inside it stays; it goes to pieces whole and the
  // answer is 1. Another location (inside, for a virtual edge) raises
  // 0x20005 before any change. By a face surface it is only appended.
  ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByIntersectionEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByVirtualEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;

 private:
  // The separation by an edge (a virtual one refuses a vertex inside it).
  ZYLSubdStatus SeparatedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces, ZYLSubdBoolean virtualEdge);
  // RetrieveAdequatReceiver answering null instead of raising.
  class ZYLSubdBoundingEdge* AdequatReceiverOrNull(class ZYLSubdBoundingEdge* first,
                                                   class ZYLSubdBoundingEdge* second);
  // point becomes the support point; the class's macro point gains it
  // (append 1, traced under the caller's name with the macro-point dump
  // switch) and drops the former point when nothing uses it any more, and
  // only then does the former point leave the factory. A class without
  // macro point raises 0x2000d before any change.
  void ReplaceSupportPoint(ZYLPointOnEdgeCurve* point, ZYLSubdBoolean append, const char* caller);
  // ReportOnGivenEdge for reported, which fell into the confusion
  // interval *interval of receiverTable.
  void ReportIntoConfusion(ZYLSubdIntersectionVertex* reported, class ZYLSubdInterval** interval,
                           class ZYLSubdBoundingEdge* receiver, class ZYLSubdBoundingEdge* other,
                           class ZYLSubdHomogenizationTable* sourceTable,
                           class ZYLSubdHomogenizationTable* receiverTable, ZYLSubdArrayIntersectionVertexP* vertices);
  // ReportIntoConfusion when this vertex's report point lies strictly
  // inside target, the confusion's partner: target is cut there through
  // its concrete edge (point becomes the cut); target and reported go,
  // and *interval is replaced in receiverTable by one interval per piece,
  // each to be reported or not against other, *interval then naming the
  // first. Refusals before the cut take point back: a target without
  // class or of another kind than an intersection or confused edge
  // (0x2000d), an unknown relative orientation (0x20006), a confused
  // target or leader (0x20011).
  void CutConfusionAtReport(ZYLSubdIntersectionVertex* point, ZYLSubdIntersectionVertex* reported,
                            ZYLSubdEdge* target, class ZYLSubdInterval** interval,
                            class ZYLSubdBoundingEdge* other, class ZYLSubdHomogenizationTable* receiverTable,
                            ZYLSubdArrayIntersectionVertexP* vertices);

 public:
  // --- duplication onto a concrete vertex ---
  // (ZYLSubdIntersectionEdgeCutting.cpp, for the duplication of a lying-on
  // intersection edge) A new vertex on the same support point and curve,
  // with the same crossing, location, status, geometric sign and signs,
  // not lying on, an occurrence of cell, in this vertex's container (its
  // iso-dimension content at dimension 0, lower-dimension content at 1,
  // two dimensions lower at 2). No cell, no support point or no container
  // raise 0x2000d before anything is made.
  ZYLSubdIntersectionVertex* Duplicate(ZYLCXVertex* cell);

 public:
  // --- connection of wires (ZYLSubdIntersectionVertexConnection.cpp) ---
  // A point solution joins intersections (unless its twin is there) and
  // answers 0. Otherwise each held confusion-limit vertex is asked whether
  // edge is its edge's class: 1 appends it to vertices, -1 makes the
  // answer 1 (another edge holds the vertex); -1 when none did. Every
  // answer is read before anything is appended.
  ZYLSubdBoolean ConnectedToOtherEdge(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP* vertices,
                                      ZYLSubdArrayIntersectionVertexP* intersections) override;
  // Its share of the wires' graph: the vertex joins vertices (needed:
  // 0x2000d); connectors and bars are left as they are.
  void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices) override;
};

#endif

// ZYLSubdVertex: the base of the subdivision cells of dimension 0. It holds
// its concrete vertex (the class) and its support point, both as counted
// references, builds the concrete vertex two vertices share (BuildClass),
// links pairs of intersection vertices (LinkInter) and gives its (u, v).
// Operations a kind does not provide raise ZYLSubdInternalError 0x20002;
// inconsistent links raise 0x2000d. Vertices are ordered along an edge by
// ZYLSubdCompareVerticesByParam, or on a reference edge by
// ZYLSubdSortOnReferenceEdge, which holds its edge for the sort's duration
// (sorts may nest). ZYLSubdBoundingVertex: the end of a subdivision edge, with its
// edge, the bounding vertex of the neighbouring edge at the same corner
// (kept symmetric) and its side on the edge (True start, False end, Unset).
#ifndef ZYLSubdVertex_h
#define ZYLSubdVertex_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdOccurence.h"

#include <memory>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"

class ZYLCXEdge;
class ZYLCXVertex;
class ZYLCurve;
class ZYLPCurve;
class ZYLPoint;
class ZYLPointOnEdgeCurve;
class ZYLPointOnSurface;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdEdge;
class ZYLSubdFace;
class ZYLSubdIntersectionVertex;
class ZYLSubdTwinVertexData;
enum ZYLSubdConfusionLimitType : int32_t;

class ZYLSubdVertex : public ZYLSubdOccurence {
 public:
  ZYLSubdVertex() = default;
  explicit ZYLSubdVertex(ZYLPoint* support) { SetSupportPoint(support); }
  ~ZYLSubdVertex() override;

  ZYLSubdVertex(const ZYLSubdVertex&);
  ZYLSubdVertex& operator=(const ZYLSubdVertex&);

  // Detaches the support point (in a run the concrete vertex then drops
  // it when nothing else uses it), then the occurrence's isolation.
  void Isolate() override;
  int32_t GetDimension() override { return 0; }
  ZYLCXCell* GetClass() override { return _class; }
  // Both cleared, then filled by the vertex's edge when it has one.
  void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) override;
  ZYLCXCell* RetrieveClass() override { return _class; }
  // VisuVertex with the implicit debug events on.
  void Visu(int first, int second, int third) override;
  // The surface of the vertex's curve on surface (0x2000d without).
  ZYLSurface* RetrieveSurface() override;
  // Appends the vertices made on on where this vertex lies: one on on's
  // curve at the same point on edge curve when that point lies on on's
  // edge curve, else those of this vertex's 3D point deposited on on
  // (ZYLSubdEdge::Deposit, with this vertex's class); all multi-confused
  // when this vertex is. A vertex with neither point on edge curve nor
  // point on surface, or with only the latter and no class, raises 0x2000d.
  void IsProjectedXYZOnParametricEdge(ZYLSubdEdge* on, ZYLSubdArrayOccurenceP* results) override;

  virtual ZYLPointOnEdgeCurve* ReturnPOEC() const;
  virtual ZYLPointOnSurface* ReturnPOS() const;
  virtual ZYLPCurve* RetrievePCurve();
  virtual ZYLCurve* RetrieveCurve();
  virtual void RetrieveParam(ZYLCrvParam& param);
  virtual void Retrieve3DPoint(ZYLMathPoint& point);
  // The subdivision edge the vertex bounds; null for a vertex of no edge.
  virtual ZYLSubdEdge* RetrieveEdge() const { return nullptr; }
  virtual ZYLSubdVertex* RetrieveCuttingVertex();
  virtual int RetrieveMultiConfused();
  virtual ZYLSubdFace* RetrieveFace();
  virtual void SubdDumpVertex(const char* name, ZYLMathPoint& point);
  virtual void VisuVertex(int first, int second, int third);
  virtual ZYLSubdBoolean IsIV() { return ZYLSubdFalse; }
  // The check of the vertex against its class, as ZYLSubdEdge's.
  int CheckUpInternal(ZYLCXVertex* given, class ZYLCX_CHECKUP* reporter);
  virtual ZYLSubdBoolean ConnectedToOtherEdge(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP* vertices,
                                              ZYLSubdArrayIntersectionVertexP* intersections);
  // The intersection vertex linked to this one: an intersection vertex's
  // twin on the other operand, a bounding vertex's intersection vertex.
  virtual ZYLSubdIntersectionVertex* GetInter();
  virtual void SetInter(ZYLSubdIntersectionVertex* partner);
  // The parameter of the vertex on edge (the ordering on a reference
  // edge); given by the intersection vertices.
  virtual void RetrieveParamOnEdge(ZYLSubdEdge* edge, ZYLCrvParam& param);

  // ReturnPOEC / ReturnPOS, 0x2000d when there is none.
  ZYLPointOnEdgeCurve* RetrievePOEC() const;
  ZYLPointOnSurface* RetrievePOS() const;
  // The (u, v) of the vertex: its curve on surface at its parameter, or its
  // point on surface.
  void EvaluateUV(ZYLSurParam& uv);
  // Makes partner the intersection vertex of this vertex and, when this
  // one is an intersection vertex, the reverse; both end with one class
  // (0x2000d when they have two different ones, before any change).
  void LinkInter(ZYLSubdIntersectionVertex* partner);
  // Appends the iso-dimension contents that do not limit a confusion;
  // answers how many.
  int32_t GetCuttingVertices(ZYLSubdArrayOccurenceP& list);
  // A new concrete vertex in the active body's container, on a new macro
  // point of both support points, shared by first and second (neither may
  // have a class; both need a support point; 0x2000d otherwise).
  static ZYLCXVertex* BuildClass(ZYLSubdVertex* first, ZYLSubdVertex* second);
  // A twin pair of new intersection vertices sharing a new concrete vertex
  // on a macro point of first and second; the first vertex (features
  // first, firstCurve, firstCrossing, firstLocation, status and geometric
  // sign firstSign) is answered, its twin (the second ones) is its
  // GetInter. A refusal leaves neither vertex behind.
  static ZYLSubdIntersectionVertex* CreateLinkedIntersectionVertices(
      ZYLPoint* first, ZYLPoint* second, ZYLCurve* firstCurve, ZYLCurve* secondCurve,
      ZYLSubdLocationOnSupport firstLocation, ZYLSubdLocationOnSupport secondLocation, int firstSign, int secondSign,
      int firstCrossing, int secondCrossing, int status);
  // The same on two points on edge curve, unknown signs and crossings,
  // status -1 (a crossing).
  static ZYLSubdIntersectionVertex* CreateNonZeroIntersectionVertices(ZYLPointOnEdgeCurve* first,
                                                                      ZYLPointOnEdgeCurve* second,
                                                                      ZYLCurve* firstCurve, ZYLCurve* secondCurve,
                                                                      ZYLSubdLocationOnSupport firstLocation,
                                                                      ZYLSubdLocationOnSupport secondLocation);

  // The concrete vertex (raises 0x2000d when cell is not a vertex).
  void SetClass(ZYLCXCell* cell);
  // Forgets the class without telling it (see ZYLSubdEdge::AbandonClasses).
  void AbandonClass() { _class = nullptr; }
  // Forgets the support point without releasing it (its container may
  // have freed it already).
  void AbandonSupport() { _support = nullptr; }
  ZYLPoint* GetSupportPoint() const { return _support; }
  void SetSupportPoint(ZYLPoint* point);

 private:
  ZYLCXCell* _class = nullptr;
  ZYLPoint* _support = nullptr;
};

// 1 when the first vertex's parameter on its curve is greater, -1 when
// smaller, 0 otherwise (arguments: pointers to ZYLSubdVertex*).
int ZYLSubdCompareVerticesByParam(const void* first, const void* second);
// The reference edge of ZYLSubdCompareIntersectionVerticesOnReferenceEdge
// (null: none).
void ZYLSubdSetReferenceEdge(ZYLSubdEdge* edge);
ZYLSubdEdge* ZYLSubdGetReferenceEdge();
// Compares the parameters on the reference edge (0x2000d without one).
int ZYLSubdCompareIntersectionVerticesOnReferenceEdge(const void* first, const void* second);
// Sorts vertices by their parameter on edge, stably. The edge is the
// reference edge while the sort runs, the previous one afterwards.
void ZYLSubdSortOnReferenceEdge(std::vector<ZYLSubdVertex*>& vertices, ZYLSubdEdge* edge);

class ZYLSubdBoundingVertex : public ZYLSubdVertex {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdBoundingVertex() = default;
  explicit ZYLSubdBoundingVertex(ZYLPointOnEdgeCurve* support);
  ~ZYLSubdBoundingVertex() override;

  void Isolate() override;
  // The container of a bounding vertex (a cutting vertex inside an edge).
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  int32_t GetContainerDimension() override { return _containerDimension; }
  void SetContainerDimension(int32_t dimension) override { _containerDimension = dimension; }
  ZYLSubdBoolean GetIsoDimContainer() override {
    return _container ? (_containerDimension == 0 ? ZYLSubdTrue : ZYLSubdFalse) : ZYLSubdUnset;
  }

  // Modifiable as its edge (a vertex of no edge is).
  ZYLSubdBoolean IsModifiable() override;
  // 1 when the vertex contains vertices of its own dimension, else -1.
  ZYLSubdBoolean IsTouched() override;
  ZYLSubdEdge* GetEdge() const { return _edge; }
  ZYLSubdEdge* RetrieveEdge() const override { return _edge; }
  // The support point as a point on an edge curve (null when it is none).
  ZYLPointOnEdgeCurve* ReturnPOEC() const override;
  // The edge's support curve and p-curve, and the parameter of the support
  // point on that curve; no edge, curve, p-curve or point raises 0x2000d.
  ZYLCurve* RetrieveCurve() override;
  ZYLPCurve* RetrievePCurve() override;
  void RetrieveParam(ZYLCrvParam& param) override;
  void SetEdge(ZYLSubdEdge* edge) { _edge = edge; }
  ZYLSubdBoundingVertex* GetAdjacentVertex() const { return _adjacent; }
  // Links both ways (null unlinks); the previous partners are unlinked.
  void LinkAdjacentVertex(ZYLSubdBoundingVertex* vertex);
  // Takes from's support point (null: 0x2000d).
  void CopySupportLinks(ZYLSubdVertex* from);
  ZYLSubdBoolean GetOriVsEdge() const { return _oriVsEdge; }
  void SetOriVsEdge(ZYLSubdBoolean orientation) { _oriVsEdge = orientation; }
  // The intersection vertex whose intersection edge this vertex bounds;
  // setting it sets the twin data's too, so that neither keeps a vertex
  // the other let go.
  ZYLSubdIntersectionVertex* GetInter() override { return _inter; }
  void SetInter(ZYLSubdIntersectionVertex* vertex) override;
  // The twin data of a vertex laid where the operands meet (null for any
  // other); the vertex owns it (the previous one is deleted).
  ZYLSubdTwinVertexData* GetTwinData() const { return _twinData; }
  void SetTwinData(ZYLSubdTwinVertexData* data);
  // The multi-confusion mark kept in the twin data: -1 without twin data,
  // where setting it does nothing.
  ZYLSubdBoolean GetMultiConfused() const;
  void SetMultiConfused(ZYLSubdBoolean value);

  // The orientation on edge: this vertex's own on its edge, the adjacent
  // vertex's on the adjacent vertex's edge; any other edge 0x2000d.
  ZYLSubdBoolean RetrieveOriVsEdge(ZYLSubdEdge* edge) const;
  // The end of other at the place of this vertex seen on edge, both edges
  // of one class (or both without): the orientation on edge times both
  // orientations against the class gives other's start (1) or end (-1).
  // A missing edge, different classes, an orientation against the class
  // other than 1 or -1, or a homologue of another concrete vertex than
  // this one's raise 0x2000d.
  ZYLSubdBoundingVertex* RetrieveHomologue(ZYLSubdEdge* edge, ZYLSubdEdge* other);
  // The homologue of this vertex on its edge's intersector (no edge, or no
  // intersector edge, 0x2000d).
  ZYLSubdBoundingVertex* RetrieveVertexOfRelimitation();
  // The intersection vertex standing on this vertex for the one lying on
  // vertex: null when vertex holds none; with mode 1 the one this vertex
  // already holds (it must hold one, of the same concrete vertex), else a
  // new one on this vertex's point and its edge's curve, an occurrence of
  // the same concrete vertex. Two on vertex raise 0x20005; a mode or an
  // orientation against the edge other than 1 or -1 raises 0x20006; the
  // rest 0x2000d. Every check comes first.
  virtual ZYLSubdIntersectionVertex* ReportVertex(ZYLSubdBoundingVertex* vertex, ZYLSubdBoolean mode);
  // The twin data is isolated and deleted (nothing without).
  void CleanTwin(ZYLSubdBoolean ignored) override;
  // The clean-up after a failed run: the twin data goes whatever state
  // the run left its links in (ZYLSubdTwinVertexData::IsolateLeftover),
  // on every kind of bounding vertex (a confusion-limit vertex refuses
  // CleanTwin). Never raises.
  void ReleaseTwin() noexcept;

  // --- smart duplication (ZYLSubdSmartDuplicate.cpp)
  // No edge or no class raise ZYLSubdInternalError 0x2000d. On an edge
  // that is not modifiable a new bounding vertex (this one may carry no
  // twin data, 0x2000d) with the support point and the same-dimension
  // contents; otherwise this one. The class takes the result, or its
  // duplicate does under full duplication or on a wire.
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // --- twin data, interior disconnection and check (ZYLSubdBoundingVertexOps.cpp)
  // Forwarded to the twin data; without one they raise 0x2000c (the
  // getters then answer null).
  ZYLSubdBoundingVertex* GetLeft();
  void SetLeft(ZYLSubdBoundingVertex* vertex);
  ZYLSubdBoundingVertex* GetRight();
  void SetRight(ZYLSubdBoundingVertex* vertex);
  ZYLSubdBoundingVertex* GetTwin();
  void SetTwin(ZYLSubdBoundingVertex* vertex);
  void LinkTwin(ZYLSubdBoundingVertex* vertex);
  void CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation);
  void CopyIntersectionFeatures(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation);
  // Forwarded without raising: the multi-confusion mark (-1 without twin
  // data), the twin data's intersection vertex (null without), the
  // position against the 2D disconnector (set: nothing without).
  int RetrieveMultiConfused() override { return GetMultiConfused(); }
  ZYLSubdIntersectionVertex* RetrieveInter() const;
  void SetPositionVs2DDisconnector(ZYLSubdPosition position);
  // The twin data's position; without twin data, unknown without adjacent
  // vertex, else the position of the adjacent vertex's edge (0x2000c when
  // it has none).
  ZYLSubdPosition RetrievePositionVs2DDisconnector() override;
  // The twin data's answer; without one, 1 when there is an adjacent vertex.
  ZYLSubdBoolean HasAdjacent();
  // Shows the vertex through its twin data (nothing without).
  void VisuVertex(int red, int green, int blue) override;
  // Nothing to disconnect on the boundary of a vertex.
  void DisconnectBoundary() override {}
  // Makes this vertex (and its adjacent one) twins standing for the single
  // intersection vertex lying on it, then deletes that intersection vertex;
  // the vertex is appended to results. No content: appended, kept. Two or
  // more raise ZYLSubdDisconnectIntError 0x20005 (status unset). Missing
  // edge, content, class or adjacent edge raise 0x2000d / 0x2000c, and two
  // sides that do not face each other 0x20006, all before any change.
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override;
  // Consistency of a vertex left by the disconnection: no contents
  // (0x2000d); a concrete vertex (0x2000c) listing this vertex (0x2000d),
  // on a macro point (0x2000d) holding this vertex's point on edge curve
  // (0x2000c without one, 0x2000d when absent); the edge (0x2000c) with
  // this vertex at the end its orientation names (0x2000c, 0x20006 for an
  // unknown orientation); no twin data (0x2000c). The concrete vertex's own
  // check is not written yet: a vertex passing all of this raises 0x20011.
  void SubdCheck() override;

 private:
  ZYLSubdIntersectionVertex* _inter = nullptr;
  ZYLSubdTwinVertexData* _twinData = nullptr;  // owned
  ZYLSubdEdge* _edge = nullptr;
  ZYLSubdBoundingVertex* _adjacent = nullptr;
  ZYLSubdBoolean _oriVsEdge = ZYLSubdUnset;
  ZYLSubdOccurence* _container = nullptr;
  int32_t _containerDimension = -1;

 public:
  // --- links, contents and twin life (ZYLSubdBoundingVertexLinks.cpp)
  // Refusals: 0x2000c for a link that must exist (twin data, edge,
  // adjacent vertex), 0x2000d for an inconsistent structure, 0x20006 for
  // an orientation other than 1 or -1; what needs graph objects or the
  // loops' propagation raises 0x20011 until they exist.
  // A vertex of no edge and no support point, with twin data of its own
  // when withTwinData is 1.
  explicit ZYLSubdBoundingVertex(ZYLSubdBoolean withTwinData);
  // The adjacent vertex of this side only.
  void SetAdjacentVertex(ZYLSubdBoundingVertex* vertex) { _adjacent = vertex; }
  // Both sides of the adjacency cleared.
  void UnlinkAdjacentVertex();
  // The limit point of a confusion-limit vertex: 0x20002 here.
  virtual ZYLPointOnEdgeCurve* RetrieveLimitPOEC();
  // The edge's face (RetrieveContainerFace without second output; no
  // edge 0x2000d).
  ZYLSubdFace* RetrieveFace() override;
  // Across the adjacent vertex's edge: that edge's other end, then its
  // adjacent vertex, whose edge and point on edge curve are answered.
  void RetrieveAdjacentBoundary(ZYLSubdEdge*& edge, ZYLPointOnEdgeCurve*& point);
  // The adjacent vertex, or across an adjacent gap (an edge without
  // parametric support) the adjacent vertex of the gap's other end; null
  // without adjacent vertex.
  ZYLSubdBoundingVertex* GetAdjacentVertexInEdgeDomain();
  // Null on a gap. Else side times b (b: -1 on the first topological limit
  // of the edge, 1 on the second): 1 answers the vertex beyond the
  // adjacent vertex's edge, -1 null.
  ZYLSubdBoundingVertex* GapJumping(ZYLSubdBoolean side);
  // The face of the loop of the edge when shell is one of its two shells,
  // else null (no edge, loop or face: 0x2000d).
  ZYLSubdFace* FindFace(ZYLCXShell* shell);
  // Contents appended to list: cuttings (no confusion limit, no twin, a
  // left or right bounding vertex, no report), the reported ones, the
  // point solutions without report.
  void RetrieveCuttings(ZYLSubdArrayIntersectionVertexP& list);
  void RetrieveReported(ZYLSubdArrayIntersectionVertexP& list);
  void RetrievePointSolutions(ZYLSubdArrayIntersectionVertexP& list);
  // The first content other than vertex of this vertex, else of the
  // adjacent vertex; null when none.
  ZYLSubdIntersectionVertex* RetrieveAReport(ZYLSubdIntersectionVertex* vertex);
  // The content that limits no confusion, of this vertex, else of the
  // adjacent one (two on one vertex: 0x2000d); null when none.
  ZYLSubdIntersectionVertex* RetrieveACutting();
  // With a concrete vertex: 1 (and the vertex marked touched) when there
  // are contents, else the concrete vertex's answer; without, IsTouched.
  ZYLSubdBoolean CalculateTouched();
  // The twin data's propagation (nothing); with an adjacent vertex (its
  // edge needed: 0x2000c) the propagation of that edge, a confusion-limit
  // edge (another kind: 0x2000d); neither: ZYLSubdPropagatePositionIntError
  // 0x20007.
  virtual void PropagatePositionVs2DDisconnector();
  // The mark given to the twin data (needed), then, unless the edge is
  // its own cutting edge, to the homologue on the cutting edge (its twin
  // data and its intersection vertex needed). Every check first.
  void PropagateMultiConfused(ZYLSubdBoolean mark);
  // The concrete vertex's connector: the concrete vertex is needed
  // (0x2000c); without one, null unless this vertex, its adjacent vertex
  // or its twin is multi-confused: then a new connector (the caller's) is
  // linked to the concrete vertex with orientation 0.
  class ZYLSubdConnector* HasDisconnection();
  // Hangs bar on the concrete vertex's connector (0x2000d without concrete
  // vertex, bar or a true/false orientation against the edge), made and
  // appended to connectors when missing: its start for the edge's start,
  // its end otherwise; the connector lists the bar and its type follows
  // its number of bars (1 extremity, 2 intermediate, more node).
  void UpdateConnector(class ZYLSubdBar* bar, class ZYLSubdArrayConnectorP* connectors);
  // -1 when the edge has no intersection edge; 1 when this vertex or its
  // homologue on the intersection edge (needed) has no intersection
  // vertex; otherwise -1 when both concrete vertices (needed, as are the
  // intersection's two shells: 0x2000d) lie on their shells' boundaries.
  ZYLSubdBoolean IsDeadEnd();
  // 1 when the edge's class (needed: 0x2000d) is edge, else -1.
  ZYLSubdBoolean IsEdgeClassReference(ZYLCXEdge* edge);
  // 0 on an edge neither intersection nor confused; else on an edge of
  // class edge the vertex is appended to vertices and -1 answered, else 1.
  ZYLSubdBoolean ConnectedToOtherEdge(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP* vertices,
                                      ZYLSubdArrayIntersectionVertexP* intersections) override;
  // Isolates the twin data only (kept).
  virtual void LightIsolate();
  // 1 for a confusion-limit vertex.
  virtual ZYLSubdBoolean IsCLV() { return ZYLSubdFalse; }
  // Gives the vertex twin data (one already: 0x2000d).
  void BecomeTwin();
  // A new bounding vertex on the same support point: with twin data the
  // twin data's clone (with twin data of its own), else a plain one.
  ZYLSubdOccurence* CloneSelf() override;
  // Destroys and deletes the twin data (none: 0x2000c).
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;
  // The vertex's inventory line (ZYLKetchup.h): address, orientation
  // against its edge, class vertex's tag, point and coordinates; a client
  // that builds is given the vertex, its class vertex, their link and the
  // point (ZYLSubdInventory.cpp).
  void Inventory(int level, const char* prefix) override;
  // Check-up against the class vertex and the edge's class edge
  // (CheckUpTopo/ZYLSubdEdgeCheckUp.cpp).
  void CheckUp(class ZYLCX_CHECKUP* reporter) override;
  // The edge's p-curve (needed: 0x2000d) at the vertex's parameter into
  // point, printed after name on the debug output when name is given.
  void SubdDumpVertex(const char* name, ZYLMathPoint& point) override;
  // Forwarded to the twin data: without one the first raises 0x2000c,
  // KeepPointSolution 0x2000d, and it answers null when the twin data has
  // a twin; DestroyReportCycle answers 1, RetrieveCuttingVertex null.
  void RemoveAssociatedGeometry() override;
  ZYLSubdIntersectionVertex* KeepPointSolution(class ZYLSubdIntersectionEdge* edge);
  ZYLSubdBoolean DestroyReportCycle(ZYLCXEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices);
  ZYLSubdVertex* RetrieveCuttingVertex() override;

  // --- redundancy elimination and corners (ZYLSubdBoundingVertexRedundancy.cpp) ---
  // 1 when a confusion of type at point on curve other than excluded
  // exists here (given back in found).
  ZYLSubdBoolean SearchConfusionRedondancy(ZYLSubdConfusionLimitType type, ZYLPointOnEdgeCurve* point, ZYLCurve* curve,
                                           ZYLSubdIntersectionVertex* excluded, ZYLSubdIntersectionVertex** found);
  // Between this vertex and its adjacent vertex.
  void EliminateIntersectionRedondancy2x1();
  void EliminateIntersectionRedondancy2x1FromWire();
  // Between this vertex and other.
  void EliminateIntersectionRedondancy2x2(ZYLSubdBoundingVertex* other);
  void EliminateIntersectionRedondancy2x2FromWire(ZYLSubdBoundingVertex* other);
  // Homogenizes this vertex's own cuttings: the first of the corner's
  // intersection vertices (this one's and its adjacent vertex's) absorbs
  // the others, which lie flat on it. One whose partner stands at the other
  // end of the first's partner's edge (across a seam) only shares its
  // concrete vertex.
  void HomogenizeCuttings();
  // The contents: reported or confusion limits to reported, others to
  // plain (redundancies with a report eliminated first).
  void RetrieveIsoDimContents(class ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* plain,
                              ZYLSubdArrayIntersectionVertexP* reported, ZYLSubdArrayIntersectionVertexP* vertices);
  void EliminateRedondanciesWithOneOfMyReport(class ZYLSubdHomogenizationTable* table,
                                              ZYLSubdArrayIntersectionVertexP* vertices);
  // The bounding edge of this vertex on the skin's border.
  class ZYLSubdBoundingEdge* RetrieveSkinBorder();
  void ManageSkinCorner(class ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* vertices);
  void ManageCorner(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex* start,
                    ZYLSubdArrayIntersectionVertexP* vertices);
};

#endif

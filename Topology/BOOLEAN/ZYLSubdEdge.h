// ZYLSubdEdge: a subdivision cell of dimension 1: its concrete edge (the
// class, a counted reference), its support curve (a counted reference),
// its start and end bounding vertices (owned: deleted with the edge when
// they name it), its container and a flag word:
//   bits 0-3   multi-confusion mark (initially -1)
//   bits 4-7   orientation against the class (initially 2, unknown)
//   bits 8-11  orientation against the edge domain (bounding edges; 2)
//   bits 12-15 modifiable mark (edge curves; 2)
//   bit 16     nearly-edge-model mark, bit 17 the bounding flag,
//   bit 18     the in-chain mark (bounding edges).
// Each four-bit mark holds 0 as 0, 1 as 1, -1 as 15 and any other value as
// 2 (read back 2); a new edge's word is 0x222F. ZYLSubdBoundingEdge: a
// subdivision edge that bounds a face or a wire (the base of edge curves).
//
// Layout: a step along the ring of an edge domain reads a use's class and
// its next link; an inversion of the ring reads and writes the flag word
// and both links. A wire or a loop of many uses is walked from memory, one
// use after the other, so these fields sit together: the edge's fields end
// with the flag word and the class, and the bounding edge's begin with the
// next and the previous link. The uses are also kept small, so that the
// uses made one after the other lie in neighbouring lines of their pool,
// which the processor streams ahead of a long walk, and so that a ring of
// ten thousand uses stays in the second-level cache: an edge curve takes
// 64 bytes (its slot 80). The edge's other fields (support curve, bounding
// vertices, container, a bounding edge's edge domain) lie in its body
// (ZYLSubdEdgeBody), made with the edge from a pool of its own, so that the
// bodies of the edges made one after the other lie together too, and
// deleted with it; the links only some edges take during a boolean (the
// confused partner, the cutting vertices, an edge curve's adjacent links
// and twin data) lie in the occurrence's side record, and the in-chain
// mark in the flag word.
//
// The confused edge: the edge of the other operand this one coincides
// with, linked both ways by LinkConfusedEdge (the two end in one class with
// their relative orientation) and unlinked by UnlinkConfusedEdge. Isolate
// (the partner must point back, 0x2000c) and the destructor unlink both
// sides.
//
// Failures raise ZYLSubdInternalError (source ZYLSubdEdge): 0x2000d for an
// inconsistency (no vertex, no curve, no class where one is needed), 0x20006
// for an orientation that must be 1 or -1, 0x2000c for a broken link.
#ifndef ZYLSubdEdge_h
#define ZYLSubdEdge_h

#include <cstdint>
#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLCXLinkGeneration.h"
#include "ZYLGeoParams.h"
#include "ZYLMathVector.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLSurface;
class ZYLPoint;
class ZYLCrvParam;
class ZYLCXVertex;
class ZYLCXEdge;
class ZYLSubdArrayMemZYLEdgeCurveP;
class ZYLIntersectionPCrvPCrv;
class ZYLSubdArrayPointOnEdgeCurveP;
class ZYLSubdBoundingBoxS;
class ZYLSubdArray3DBarP;
class ZYLSubdArrayBoundingEdgeP;
class ZYLSubdArrayCXEdgeP;
class ZYLSubdArrayEdgeP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdArrayIntersectionSkinP;
class ZYLSubdBoundingEdge;
class ZYLSubdIntersectionVertex;
enum ZYLSubdConfusionLimitType : int32_t;
enum ZYLIntersectionSign : int;
enum ZYLIntersectionCrossing : int;
class ZYLSubdCurveExtremity;
class ZYLSubdIntersectionEdge;
class ZYLSubdVirtualEdge;
class ZYLSubdBoundingBox;
class ZYLPlane;
class ZYLSubdArrayVisualCEP;
class ZYLSubdArrayVisualIVP;
class ZYLPointOnEdgeCurve;
class ZYLSubdBoundingVertex;
class ZYLSubdFace;
class ZYLCXEdgeDomain;
class ZYLSubdArrayEdgeCurveP;
class ZYLSubdArrayBarP;
class ZYLSubdArrayConnectorP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdBoundingFace;

// The fields of an edge that a walk along a ring of uses does not read
// (see the layout note above). Owned by its edge.
class ZYLSubdEdgeBody {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCurve* curve = nullptr;
  ZYLSubdBoundingVertex* start = nullptr;
  ZYLSubdBoundingVertex* end = nullptr;
  ZYLSubdOccurence* container = nullptr;
  ZYLCXEdgeDomain* edgeDomain = nullptr;  // bounding edges
};

class ZYLSubdEdge : public ZYLSubdUpperDimContainer {
 public:
  ZYLSubdEdge() = default;
  // An edge on curve with new bounding vertices on the two points.
  ZYLSubdEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  ~ZYLSubdEdge() override;

  void Isolate() override;
  int32_t GetDimension() override { return 1; }
  // Final: a call through an edge pointer reads the class alone, not the
  // object's virtual table first.
  ZYLCXCell* GetClass() final { return _class; }
  ZYLCXCell* RetrieveClass() override { return _class; }
  void SetContainer(ZYLSubdOccurence* container) override { _body->container = container; }
  ZYLSubdOccurence* GetContainer() override { return _body->container; }
  int32_t GetContainerDimension() override { return _containerDimension; }
  void SetContainerDimension(int32_t dimension) override { _containerDimension = dimension; }
  ZYLSubdBoolean GetIsoDimContainer() override {
    return _body->container ? (_containerDimension == 0 ? ZYLSubdTrue : ZYLSubdFalse) : ZYLSubdUnset;
  }
  // Bits 4-7 of the flag word.
  short GetOriVsClass() override { return static_cast<short>(GetFlag(OriVsClassShift)); }
  virtual ZYLSubdBoolean IsEdgeCurve() { return ZYLSubdFalse; }
  // 1 for an intersection edge.
  virtual ZYLSubdBoolean IsIE() { return ZYLSubdFalse; }
  // 1 for a confused edge.
  virtual ZYLSubdBoolean IsCE() { return ZYLSubdFalse; }
  // 1 for a confusion-limit edge.
  virtual ZYLSubdBoolean IsCLE() { return ZYLSubdFalse; }
  // The check of the edge against its class (CheckUpTopo/
  // ZYLSubdEdgeCheckUp.cpp): given, when not null, must be the class; 0
  // sound, 1 a rule broken or the class unreadable, -1 only a tolerated
  // finding. Never raises for bad data.
  int CheckUpInternal(ZYLCXEdge* given, class ZYLCX_CHECKUP* reporter);

  // --- confused edge
  ZYLSubdEdge* GetConfusedEdge() const { return Side() ? Side()->confused : nullptr; }
  void SetConfusedEdge(ZYLSubdEdge* edge) {
    if (edge || Side()) MakeSide().confused = edge;
  }
  ZYLSubdOccurence* RetrieveConfusedOccurence() override { return GetConfusedEdge(); }
  // Puts edge in this edge's class with the relative orientation (the
  // classes merge, an unknown orientation is fixed: see UpdateClassAndOri),
  // drops the former partners of both and links the two both ways. An
  // edge linked to itself raises 0x2000d.
  void LinkConfusedEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation);
  // Clears this side, then the partner's.
  void UnlinkConfusedEdge();
  // This edge's and its confused edge's orientations against their class
  // multiplied (2 when either is 2); 0x2000c without confused edge.
  ZYLSubdBoolean RetrieveConfusionRelativeOri() const;
  // Brings other into this edge's class with the relative orientation:
  // an unset orientation of this edge becomes 1 (other's must be unset
  // too, else 0x20006; 0 raises 0x20006), other's becomes this one's times
  // orientation (changed over its whole class when it was known); the
  // class of one goes to the other, two classes merge. All checks first.
  void UpdateClassAndOri(ZYLSubdEdge* other, ZYLSubdBoolean orientation);
  // Turns the orientation against the class to value: without class this
  // edge only; else every modifiable occurrence of the class by the same
  // factor (value times the current orientation; not 1 or -1: 0x20006).
  void ChangeOriVsClass(ZYLSubdBoolean value);
  // Stores the orientation against the class; intersection edges turn
  // their confusion-limit edges with it.
  virtual void UpdateOriVsClass(ZYLSubdBoolean orientation) { SetOriVsClass(static_cast<short>(orientation)); }
  // Makes the edge multi-confused (value); intersection edges spread it to
  // their twin, confusion limits and confused edge.
  virtual void PropagateMultiConfused(ZYLSubdBoolean value) { SetMultiConfused(value); }
  // Each non-null point that differs from its vertex's support point
  // becomes it; the box is reset when one changed.
  void _UpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // The points in the class's direction: (start, end) for orientation 1,
  // (end, start) for -1; any other orientation 0x2000d, nothing changed.
  virtual void NewUpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // NewUpdatePOECS on this edge without class, else on every modifiable
  // occurrence of the class.
  void NewChangePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  // Multi-confused (bits 0-3): -1 for a new edge; stored 0, 1, -1, any
  // other as 2. Setting it also marks both bounding vertices (those with
  // twin data keep it there).
  ZYLSubdBoolean GetMultiConfused() const { return GetFlag(MultiConfusedShift); }
  virtual void SetMultiConfused(ZYLSubdBoolean value);
  // Sets the nearly-edge-model bit on an edge curve; nothing on others.
  void SetNearlyEdgeModel() {
    if (IsEdgeCurve() == ZYLSubdTrue) _flags |= NearlyEdgeModelFlag;
  }
  // 1 when the edge contains occurrences (of its own or one dimension
  // less), when one of its bounding vertices is touched or when its class
  // is; else -1.
  ZYLSubdBoolean IsTouched() override;
  // The loop or the wire whose ring holds the edge; null for any other
  // edge.
  virtual ZYLCXEdgeDomain* ReturnLoop() const { return nullptr; }
  virtual ZYLCXEdgeDomain* ReturnWire() const { return nullptr; }

  // The ends of the edge in the direction of its material: (start, end)
  // for orientation 1, (end, start) for -1; another 0x2000d with the
  // outputs untouched.
  void RetrieveTopologicalLimits(ZYLSubdBoundingVertex*& first, ZYLSubdBoundingVertex*& last);
  // The point on edge curve of the end reached walking direction (1 or -1)
  // against the material; 0x2000d otherwise or without that point.
  ZYLPointOnEdgeCurve* RetrieveEndOfPropagation(ZYLSubdBoolean direction);
  // The curve the edge lies on (0x2000d without one); an edge without a
  // curve of its own (a gap) answers null.
  virtual ZYLCurve* HasParametricSupport();

  // --- debug views. There is no visual debugger: each view is written as a
  // line to the debug recorder of its name (ZYLCX_NKRN::GetDebug). The
  // curve is the support curve, else the class's edge curve; no curve, or
  // an end without a point on it, raises 0x2000d.
  // A new point of the engine's factory at ratio (0 the start, 1 the end)
  // of the edge's parameter range, marked with the colour; the caller
  // hands it to a visual garbage.
  ZYLPoint* VisuPointOnEdge(double ratio, int red, int green, int blue);
  // The curve limited to the edge, with the colour, recorded as
  // "Edge[tag] Curve[tag] [start, end] Color(r, g, b)".
  void VisuEdgeGeometry(int red, int green, int blue);

  // --- answers each kind of edge gives in its own way; this base raises
  // ZYLSubdInternalError 0x20002 unless told otherwise.
  // The face the edge lies in; with adjacentFace, that gets the second
  // face: for a bounding edge the face of the edge joined to this one in
  // the face's shell (null without shell).
  virtual ZYLSubdFace* RetrieveContainerFace(ZYLSubdFace** adjacentFace);
  // The edge that cuts the faces for this one: an intersection edge
  // itself, a confusion-limit edge its limit; other kinds have none.
  virtual ZYLSubdEdge* RetrieveCuttingEdge();
  // The shells on the two sides of the edge's own face: a subdivision edge
  // that bounds no face (an intersection edge) has none, both null; a
  // bounding edge answers those of its loop's face.
  void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) override { first = second = nullptr; }
  // The bounding edge that stands for this edge on its border.
  virtual ZYLSubdBoundingEdge* RetrieveBorder();
  // Appends the edge to borders when it bounds face.
  virtual void RetrieveBorderInRef(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* borders);
  // Counts the edge's face as flattened (1) or no more (-1).
  virtual void SetFlattenedContainerFace(ZYLSubdBoolean flattened);
  // Whether its twin links are to be cleaned (base: -1).
  virtual ZYLSubdBoolean NeedCleanTwin() { return ZYLSubdFalse; }
  // 1 when other lies on the same surface (not to be simplified with it).
  virtual ZYLSubdBoolean ShallNotBeSimplified(ZYLSubdEdge* other);
  // The edge itself when the 3D bars (skins) of the scars that meet on its
  // concrete edge are exactly bars (skins); base: null.
  virtual ZYLSubdEdge* BelongsToIncidentScars(ZYLSubdArray3DBarP&) { return nullptr; }
  virtual ZYLSubdEdge* BelongsToIncidentISs(ZYLSubdArrayIntersectionSkinP&) { return nullptr; }
  // The confusion between this edge (points first, second) and other
  // (points third, fourth) that starts at vertex with type: 1 when found,
  // with the vertex where it ends and the two minimum-distance points.
  virtual ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first,
                                            ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                            ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                            ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                            ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
                                            ZYLSubdBoolean& flag);
  // The same computed by this edge for asker (its points third, fourth).
  virtual ZYLSubdBoolean ConfusionIsCalculatedOnEdge(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first,
                                                     ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                     ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                                     ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                                     ZYLPointOnEdgeCurve*& firstDistance,
                                                     ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag);

  // The concrete edge (raises 0x2000d when cell is not an edge).
  void SetClass(ZYLCXCell* cell);
  // Forgets the classes of the edge and of its two bounding vertices
  // without telling them: for an owner whose teardown may outlive them
  // (the container deletes its objects in any order).
  void AbandonClasses();
  // Writes bits 4-7 (see the flag word).
  void SetOriVsClass(short orientation) { SetFlag(OriVsClassShift, static_cast<ZYLSubdBoolean>(orientation)); }
  ZYLCurve* GetSupportCurve() const { return _body->curve; }
  // Holds one counted reference of the curve (the old one is released;
  // nothing when unchanged).
  void SetSupportCurve(ZYLCurve* curve);
  // The extremities (GetStart and GetStartVertex are one field). SetStart
  // and SetEnd store the vertex and nothing else.
  ZYLSubdBoundingVertex* GetStart() const { return _body->start; }
  ZYLSubdBoundingVertex* GetEnd() const { return _body->end; }
  void SetStart(ZYLSubdBoundingVertex* vertex) { _body->start = vertex; }
  void SetEnd(ZYLSubdBoundingVertex* vertex) { _body->end = vertex; }
  ZYLSubdBoundingVertex* GetStartVertex() const { return _body->start; }
  ZYLSubdBoundingVertex* GetEndVertex() const { return _body->end; }
  // Makes vertex this edge's start (its orientation against the edge 1) or
  // end (-1); the vertex held before is not deleted.
  void LinkStart(ZYLSubdBoundingVertex* vertex);
  void LinkEnd(ZYLSubdBoundingVertex* vertex);
  // The p-curve of the edge: its support when that is one, else the first
  // p-curve among the components of its edge curve; null when none.
  ZYLPCurve* RetrievePCurve() const;
  // The box of the edge on its support, computed once (reset by
  // ResetBoundingBox): the range between its two support points with, on a
  // p-curve, the parameter rectangle the p-curve covers there; without a
  // p-curve, Calculate3DEdgeBox. No support curve, or an end without its
  // point on edge curve, raises 0x2000d.
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  void ResetBoundingBox() override;

  // --- geometry (ZYLSubdEdgeGeometry.cpp)
  // The box of a 3D edge, computed once: the range between its two support
  // points, an empty parameter rectangle, and the support curve's 3D box
  // between the two points. No curve, end or point raises 0x2000d.
  virtual ZYLSubdBoundingBox* Calculate3DEdgeBox();
  // Gives a support to an edge without one (0x2000d when it has one).
  virtual void AttachPCurve(ZYLPCurve* pcurve);
  // The support when it is a p-curve, else null.
  ZYLPCurve* ReturnPCurve() const;
  // The support curve; 0x2000d without one.
  ZYLCurve* RetrieveCurve() const;
  // The surface of ReturnPCurve, else null.
  ZYLSurface* ReturnSurface() const;
  // The surface of RetrievePCurve; 0x2000d when there is none.
  ZYLSurface* RetrieveSurface() override;
  // The support curve and, for each non-null output, the point on edge
  // curve of the start and of the end vertex.
  void GetGeometry(ZYLCurve** curve, ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const;
  // With a class, its edge curve and orientation; without, the edge curve
  // of both ends' points (two different ones raise 0x2000d) and
  // orientation 2. No edge curve raises 0x2000d.
  virtual ZYLEdgeCurve* RetrieveEdgeCurve(short* orientation);
  // 1 when both edges lie on p-curves of one surface, else -1.
  ZYLSubdBoolean OnSameSurface(ZYLSubdEdge* other) const;
  // Appends the start's then the end's point on edge curve to the macro
  // point of its concrete vertex. Every check (both ends have a concrete
  // vertex whose point is a macro point, and a point on edge curve: else
  // 0x2000d) comes before the first append.
  virtual void UpdateMacroPoints();
  // The parameter at ratio t between the start's (t = 0) and the end's
  // (t = 1) parameters on the support; then its (u, v) on RetrievePCurve
  // (0x2000d without), or its 3D point on the support curve.
  void EvaluateGeometricalMiddle(double t, ZYLCrvParam& param);
  void EvaluateGeometricalMiddle(double t, ZYLSurParam& uv);
  void EvaluateGeometricalMiddle(double t, ZYLMathPoint& point);
  // True when both edges lie on p-curves of one closed surface and meet in
  // space on the two sides of its seam: their middles lie within the
  // resolution of each other while their parameters do not (whole periods
  // apart), as the two uses of a seam edge in one face and what is laid on
  // them. Such edges bound a face on either side of its parameter domain,
  // never on each other. False in every other case; never raises.
  bool LiesAcrossTheSeamFrom(ZYLSubdEdge* other);
  // Turns the orientation against the class to the orientation of the
  // support curve inside cell's edge curve (1 keeps or sets 1, -1 sets
  // -1; an unknown orientation 2 stays). No support curve, a cell that is
  // not an edge, or a curve neither along nor against raises 0x2000d.
  void AdaptOriVsClass(ZYLCXCell* cell) override;
  // The same for an edge leaving its class for cell: a support curve that
  // is not part of cell's edge curve lies on the curve of the class it
  // leaves, which runs along cell's curve when through is 1 and against it
  // when -1; the orientation against that class turns by through (through
  // 0: as AdaptOriVsClass).
  void AdaptOriVsClass(ZYLCXCell* cell, short through);

  // --- cutting (ZYLSubdEdgeCutting.cpp): an edge carrying intersection
  // vertices (its lower-dimension contents) is replaced by pieces, every
  // twin of its class the same way, piece i of each twin in one new class.
  // Orders the cutting vertices along the edge.
  void SortVerticesContents();
  // Disconnects the two ends (an end replaced is isolated and deleted).
  void CutBoundary();
  // The pair of bounding vertices that stands for the cutting vertex: the
  // start of the next piece and the end of the current one. The cutting
  // vertex goes to the isolate garbage.
  virtual void BuildCutVertices(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex** nextStart,
                                ZYLSubdBoundingVertex** pieceEnd);
  // Kept (the edge alone appended to pieces) or Replaced (its pieces
  // appended, its ends now theirs). On any failure the pieces made are
  // deleted, the edge keeps its ends and cutting vertices, pieces is
  // left empty, and the error goes on. An edge not modifiable raises
  // 0x2000d; two confusion-limit edges and no cutting vertex the cutting
  // error 0x20001.
  ZYLSubdStatus CutSelfOnVertices(ZYLSubdArrayOccurenceP* pieces);
  // Takes the place of a confusion-limit edge on the same span (its
  // confusion, its class, its end points) and queues it for deletion.
  void Absorb(ZYLSubdEdge* absorbed);
  // Cuts one twin of origin's class into count + 1 pieces taking the
  // classes (piece i of the class's direction gets classes[i]); status is
  // the status every twin must share (Unset before the first). A twin
  // that behaves differently raises 0x20004 after printing the counts.
  ZYLSubdStatus CutOccurence(ZYLSubdEdge* origin, int32_t count, ZYLSubdArrayCXEdgeP* classes, ZYLSubdStatus* status,
                             ZYLSubdArrayOccurenceP* pieces);
  // Cuts every twin of the class (a twin standing in two pairs once) and
  // answers this edge's status, its pieces appended. All twins must carry
  // as many cutting vertices (else 0x20004) and be modifiable (else
  // 0x2000d) before the new classes are made; the type-24 journal item is
  // written once every twin is cut. A failure on the way gives every twin
  // cut back its place and ends and releases its pieces and the new
  // classes; the cutting vertices a cut consumed stay consumed.
  ZYLSubdStatus CutClass(ZYLCXShell* shell, ZYLSubdBoolean secondGroupFirst, ZYLSubdArrayOccurenceP* pieces);
  // The entry point: a class is needed (0x20004); with reports on
  // adjacent edges ClassReport in the active shell first; then CutClass
  // in the active shell; under the Check switch each piece's class is
  // checked (printed only).
  ZYLSubdStatus DisconnectClass(ZYLSubdBoolean secondGroupFirst, ZYLSubdArrayOccurenceP* pieces);
  // A frozen class of an edge curve left whole gets a new concrete edge
  // (see the cutting notes in the source).
  void DuplicateClassIfNecessary();
  // The twins of the class in the active shell: pairs two by two, then the
  // two groups of the others; 0x2000d without class.
  ZYLSubdBoolean RetrieveBinomialAndMonomialEdges(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayEdgeP* first,
                                                  ZYLSubdArrayEdgeP* second, ZYLSubdBoolean check);
  // Cutting vertices that limit no confusion, inside the edge, on its
  // ends, both; each appends and answers how many.
  int32_t GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP* vertices);
  int32_t GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP* vertices);
  int32_t GetCuttingVertices(ZYLSubdArrayOccurenceP* vertices);
  // The number of twins whose shells include shell (null: 0x2000d).
  int32_t GetNbIncidentFacesInShell(ZYLCXShell* shell);
  // --- the import of the edge into a face cut's planar graph
  // (ZYLSubdEdgeGraph.cpp): the edge's bar, made the first time its class
  // is met and linked to it, with the connectors of its ends; without a
  // class ZYLSubdInternalError 0x2000d.
  void _AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                             ZYLSubdArrayIntersectionVertexP* vertices);

  // --- reports between twins (ZYLSubdEdgeReports.cpp). orientation: 1
  // when the source runs as this edge, -1 against it (else 0x20006).
  // Each end of this edge reports the source's end paired with it (start
  // with start for 1, crosswise for -1), start first.
  void ReportBoundary(ZYLSubdEdge* source, ZYLSubdBoolean orientation, ZYLSubdBoolean mode);
  // The same onto this edge and its confused edge (0x2000c without),
  // then each pair of reports linked (one report without the other:
  // 0x2000d).
  void DoubleReportBoundary(ZYLSubdEdge* source, ZYLSubdBoolean orientation);
  // The source's cutting vertices reported onto this edge and its
  // confused edge, then linked place by place along the common direction.
  void DoubleReport(ZYLSubdEdge* source, ZYLSubdBoolean orientation);
  // ReportContents of the source, then ReportIsoDimContents.
  void ReportAllDimContents(ZYLSubdEdge* source, ZYLSubdBoolean orientation, int reported, ZYLSubdBoolean check);
  // ReportIsoDim for each confused edge lying on the source.
  void ReportIsoDimContents(ZYLSubdEdge* source, ZYLSubdBoolean orientation, int reported, ZYLSubdBoolean check);
  // The occurrence standing for confused (a confused edge lying on a
  // twin) on this edge (ZYLSubdEdgeIsoDimReport.cpp). With check 1: null
  // when confused has been reported already and reported is non-zero or
  // it has no class; else the confused edge of its class lying on this
  // edge when there is one. Otherwise a new confused edge on this edge
  // between the intersection vertices standing here for its limits (found
  // among this edge's cutting vertices, or its ends' contents, by class;
  // reported there when missing), in its class, with orientation against
  // the class orientation x its own. 0x20006 for an orientation or check
  // neither 1 nor -1; 0x2000d for a missing class, end, container or
  // limit class, or two candidates of one class; checked before anything
  // is made, but for the reports of missing limits.
  ZYLSubdOccurence* ReportIsoDim(ZYLSubdEdge* confused, ZYLSubdBoolean orientation, int reported,
                                 ZYLSubdBoolean check);
  // The start's then the end's twin links are cleaned.
  void CleanBoundaryTwin(ZYLSubdBoolean ignored) override;

  // A ZYLSubdBoolean kept in four bits at bit shift of the flag word:
  // 0 for 0, 1 for 1, all bits for -1, 2 for any other value. A field
  // over the bounding flag or the in-chain mark (shifts 14 to 18) raises
  // 0x2000d.
  void SetFlag(int shift, ZYLSubdBoolean value);
  ZYLSubdBoolean GetFlag(int shift) const;
  uint32_t GetFlagWord() const { return _flags; }
  // The shifts of the four-bit marks and the word of a new edge.
  static constexpr int MultiConfusedShift = 0;
  static constexpr int OriVsClassShift = 4;
  static constexpr int OriVsEdgeDomainShift = 8;
  static constexpr int ModifiableShift = 12;
  static constexpr uint32_t InitialFlags = 0x222Fu;
  // The bounding flag: the occurrence is a bounding edge of a loop or a
  // wire (set while it is one of the uses of an edge domain).
  static constexpr uint32_t BoundingFlag = 1u << 17;
  int IsBoundingOccurence() const { return HasFlagBits(BoundingFlag); }
  void SetBoundingOccurence(int on) {
    ZYLCXLinkGeneration::Raise();
    SetFlagBits(BoundingFlag, on);
  }
  // The same bit read as "inserted in an edge domain".
  short IsInsertedInDomain() const { return static_cast<short>(IsBoundingOccurence()); }
  void SetInsertedInDomain() { SetBoundingOccurence(1); }
  void UnsetInsertedInDomain() { SetBoundingOccurence(0); }
  // The nearly-edge-model bit (16) of the flag word.
  static constexpr uint32_t NearlyEdgeModelFlag = 1u << 16;
  int IsNearlyEdgeModel() const { return HasFlagBits(NearlyEdgeModelFlag); }
  // The in-chain mark (bit 18), read and written by the bounding edges.
  static constexpr uint32_t InChainFlag = 1u << 18;

 protected:
  // 1 when one of bits is set in the flag word; sets (on) or clears bits.
  int HasFlagBits(uint32_t bits) const { return (_flags & bits) ? 1 : 0; }
  void SetFlagBits(uint32_t bits, int on) { _flags = on ? (_flags | bits) : (_flags & ~bits); }
  // The edge's body (see the layout note): every edge has one.
  ZYLSubdEdgeBody& Body() const { return *_body; }

 private:
  // A new body from its pool; std::bad_alloc when none is left.
  static ZYLSubdEdgeBody* NewBody();

  std::unique_ptr<ZYLSubdEdgeBody> _body{NewBody()};
  int32_t _containerDimension = -1;
  uint32_t _flags = InitialFlags;
  // Last, so that a bounding edge's next link follows it (see the layout
  // note above).
  ZYLCXCell* _class = nullptr;

  // --- intersection with other edges (ZYLSubdEdgeIntersection.cpp). The
  // tolerance is the engine factory's resolution throughout; every
  // geometric operator is removed on every path.
 public:
  // Double dispatch: other is intersected by this edge.
  void IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) override;
  // asker meets this edge in the parameters of their common surface when
  // both have p-curves of one surface, else in space; the objects on asker
  // go to results.
  void IsIntersectedByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) override;
  // Nothing unless the parameter boxes (3D boxes) overlap.
  void IsIntersected2DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results);
  // True when this edge's own IsIntersectedByEdge(asker) surely finds
  // nothing: both have p-curves of one surface and their parameter boxes
  // do not overlap. Computes the boxes that call would compute and raises
  // as it would (0x2000d) when one is missing; false in every other case.
  bool IsApartIn2DFrom(ZYLSubdEdge* asker);
  void IsIntersected3DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results);
  // Each crossing gives a pair of linked intersection vertices (located on
  // the two spans; the one on asker to results); each overlap a pair of
  // linked confused edges of one class (the one on asker to results). A
  // point between a wire edge and an edge that is not raises 0x2000d.
  void Manage2DGeometricIntersection(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its,
                                     ZYLSubdArrayOccurenceP* results);
  void Manage3DGeometricIntersection(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its,
                                     ZYLSubdArrayOccurenceP* results);
  // The vertex pairs at the current overlap's start (first) and end (last)
  // on this edge, their partners on asker, located on both spans, and
  // whether asker runs along this edge there (orientation).
  void PackIntersectionVerticesOnSupport(ZYLSubdEdge* asker, ZYLIntersectionPCrvPCrv* op, ZYLSubdBoundingBoxS* mine,
                                         ZYLSubdBoundingBoxS* its, ZYLSubdIntersectionVertex** first,
                                         ZYLSubdIntersectionVertex** last, ZYLSubdBoolean* orientation);
  // The points of asker's start (start) and end (end) when they already
  // meet this edge: the same concrete vertices, then the iso-dimension
  // contents of the ends and cutting vertices, then the cells asker's ends
  // lie on, searched breadth first, each cell once. Null when not.
  void HasAlreadyIntersection(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end);
  // 1 when this edge and other (not this one, 0x2000d) meet other than at
  // the known pairs (points two by two: on this edge's curve, on other's;
  // an odd count raises 0x2000d), within the resolution; on surface's
  // p-curves when given, on a common surface else, in space otherwise.
  // Both edges' boxes are dropped afterwards.
  short CheckGeometricIntersection(ZYLSurface* surface, ZYLSubdEdge* other, ZYLSubdArrayPointOnEdgeCurveP* known);
  short Check2DGeometricIntersection(ZYLSubdEdge* other, ZYLPCurve* mine, ZYLPCurve* its,
                                     ZYLSubdArrayPointOnEdgeCurveP* known);
  short Check3DGeometricIntersection(ZYLSubdEdge* other, ZYLSubdArrayPointOnEdgeCurveP* known);
  // The p-curves on surface (on one surface) of both classes' edge curves:
  // 1 with both found, else -1; an edge without class raises 0x2000d.
  ZYLSubdBoolean FindPCurvesOnRefSurface(ZYLSubdEdge* other, ZYLSurface* surface, ZYLPCurve** mine, ZYLPCurve** its);
  ZYLSubdBoolean FindPCurvesOnSameSurface(ZYLSubdEdge* other, ZYLPCurve** mine, ZYLPCurve** its);
  // A point on edge at the parameters of both p-curves (of one).
  static ZYLPointOnEdgeCurve* BuildPOEC(ZYLEdgeCurve* edge, ZYLPCurve* first, ZYLCrvParam& firstParam,
                                        ZYLPCurve* second, ZYLCrvParam& secondParam);
  static ZYLPointOnEdgeCurve* BuildPOEC(ZYLEdgeCurve* edge, ZYLPCurve* curve, ZYLCrvParam& param);

  // --- projection and deposit (ZYLSubdEdgeProjection.cpp)
  // Double dispatch: other projects itself on this edge (box not used).
  void ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results) override;
  // This edge seen on face: when its p-curve lies on the face's surface,
  // one intersection edge on that p-curve between the span points (unknown
  // signs, no twin, this edge's orientation against its class) goes to
  // results. On another surface the p-curve's image there (through the
  // face's 2D transformation when its kind has one and it carries the
  // curve, else the orthogonal projection within the face's parameter box,
  // which must give one curve) and the class's edge curve are merged into
  // the class's new geometry; the image edge runs on the image between the
  // class's new extremity points, oriented against the class as this edge
  // times the image's direction, and joins a frozen class's successor.
  // No class or end points, no span, no p-curve or a failed merge raise
  // 0x2000d; an orientation against the class neither 1 nor -1 raises
  // 0x20006 before anything is made.
  void IsProjectedXYZOnFace(ZYLSubdFace* face, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results) override;
  // One intersection vertex per point of the span within the resolution of
  // point (located on the span; outside it raises 0x2000d), appended to
  // results; with vertex, each vertex's point joins vertex's macro point
  // (a vertex without one raises 0x2000d).
  void Deposit(const ZYLMathPoint& point, ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP* results);

  // --- merged curves (ZYLSubdEdgeConfusion.cpp)
  // This edge's class keeps its own edge curve, then the redundant edge's
  // kept curves (its own curve when its class keeps none). Either edge
  // without class raises 0x2000d.
  void KeepEdgeCurves(ZYLSubdEdge* redundant);
  // The class's kept edge curves (null when none); no class raises 0x2000d.
  ZYLSubdArrayMemZYLEdgeCurveP* RetrieveEdgeCurveList();
  // merged (holding this edge's edge curve) becomes the geometry of the
  // class, and the points of merged standing for (thisStart, otherStart)
  // and (thisEnd, otherEnd) the supports of the class's ends, each edge
  // of the class taking them in its own direction; a frozen class keeps
  // its curve: a new concrete edge carries merged and absorbs it (Merge:
  // the class's modifiable edges move over, journalled). The
  // new points go to start and end. Every orientation (this edge's
  // against its class, the edge curve's in the class, in merged) must be
  // 1 or -1, else 0x20006 before any change; no class raises 0x2000d.
  ZYLCXEdge* CreatePOECOnMergedCurveAndComputeClass(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* thisStart,
                                                    ZYLPointOnEdgeCurve* thisEnd, ZYLPointOnEdgeCurve* otherStart,
                                                    ZYLPointOnEdgeCurve* otherEnd, ZYLPointOnEdgeCurve** start,
                                                    ZYLPointOnEdgeCurve** end);

  // --- debug dumps and drawings (ZYLSubdEdgeDump.cpp)
  // One line on the modeler's standard output: title, " [", the tag of the
  // class (0 without one), "]  => StartPC = ", the first point,
  // ", EndPC = ", the second, ", Distance = " and their distance. On a
  // p-curve support the points are the p-curve's at the points' parameters
  // on it (a point that does not reach it gives its own 3D point); else
  // the points' own. A null title prints nothing before " ["; a null point
  // raises 0x2000d and prints nothing.
  void SubdDumpEdge(const char* title, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second);
  // The same between the points of the start and end vertices (0x2000d
  // when either end or its point on edge curve is missing).
  void SubdDumpEdge(const char* title);
  // An arrow head of size s at position (u, v) in plane's parameters, as
  // four lines of the plane put in the visual garbage of kind 4: with
  // direction 1 it points towards increasing u (tip at (u + 2s, v)), with
  // -1 towards decreasing u. Any other direction, a null plane or a size
  // that is not a positive number raises 0x2000d before any line is made.
  void VisualizeArrow(ZYLPlane* plane, ZYLSurParam& position, double size, ZYLSubdBoolean direction);
  // --- visual reports (ZYLSubdEdgeVisualReport.cpp)
  // The picture of the confusions and intersection vertices found on this
  // edge and on its adjacent edge in the session's active shell (0x2000d
  // without one), drawn between the modeler's implicit-event brackets in
  // the parameters of a debug plane: this edge along v = 0 with its
  // records below, the adjacent edge along v = 5 with its records above,
  // read in its sense against this one. When anything was drawn a debug
  // check point named name + "_" + the tag of the class is taken and
  // written to the debug recorder "VisualReport". Every record made is
  // deleted, and the visual garbage of kind 4 and the colour garbage are
  // flushed, on every exit.
  void CreateVisualReport(const char* name);
  // The records of this edge: each confused edge lying on it
  // (StockVisualEdge), then each cutting vertex of its ends' adjacent
  // vertices, of its ends and of its interior (Recover). The lists are
  // those of the records drawn (edges, vertices) and of the coloured ones
  // (colouredEdges, colouredVertices); the caller deletes the records.
  void VisualReport(ZYLSubdArrayVisualCEP* edges, ZYLSubdArrayVisualIVP* vertices,
                    ZYLSubdArrayVisualCEP* colouredEdges, ZYLSubdArrayVisualIVP* colouredVertices);

  // --- class reports, cutting edges, journal report and class twin
  // cleaning (block of ZYLSubdEdgeCutting.cpp and ZYLSubdEdgeReports.cpp)
  // Makes every twin carry this edge's cutting vertices and confused
  // edges before a class cut: with shell, this edge first takes the
  // confused edges of each other edge-curve twin whose shells include
  // shell; then (with or without shell) it sorts its cutting vertices and
  // disconnects its ends; then each other edge-curve twin takes all of
  // this edge's contents (existing reports are found, not doubled). With
  // the class-coherence switch each twin must then hold as many cutting
  // vertices as this edge, of the same classes in class order (0x2000d,
  // raised after the comparison lines are printed). No class: 0x2000d.
  void ClassReport(ZYLCXShell* shell);
  // Appends, for each confused edge lying on this edge that has a
  // confused partner, the partner's intersection edge when it limits no
  // confusion; answers how many. A partner that is no intersection edge
  // raises 0x2000d.
  int32_t GetCuttingEdges(ZYLSubdArrayOccurenceP* edges);
  // Journals (when the subdivision has a journal) the creation of created
  // from the classes of this edge's parents that must be logged. Only
  // intersection edges (parents: the containers of the edge, or of its
  // confused edge, and of its twin's) and confused edges (their own and
  // their partner's containers) have parents; any other edge raises
  // 0x20002. No first parent, a logged parent without class, or a null
  // created cell raises 0x2000d; nothing is journaled then.
  void JournalReport(ZYLCXCell* created);
  // The concrete vertices of both ends clean their twin links, start
  // first (the bounding vertices at those vertices lose their twin data);
  // an end or its class missing raises 0x2000d before anything is cleaned.
  void CleanBoundaryClassTwin();
  // The same within wire around this edge's class
  // (ZYLCXVertex::CleanTwinInWireContext); a null wire raises 0x2000d.
  void CleanBoundaryClassTwinInWire(ZYLCXEdgeDomain* wire);

  // --- edge/edge intersection, remaining ---
  // (ZYLSubdEdgeIntersection3D.cpp and ZYLSubdEdgeMergedCurve.cpp)
  // The gap asker finds where this edge crosses it; the vertices on the
  // gap (the partners of those on this edge) go to results.
  void IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results) override;
  // Two edges on one p-curve (this edge's support): where their spans
  // meet in one point, a pair of linked intersection vertices (the one on
  // this edge to results); where they overlap, pairs at both ends of the
  // zone and two linked confused edges (relative orientation 1) of one
  // class over both edge curves, the confused edge on this edge to
  // results. Nothing when they do not meet. No p-curve raises 0x2000d.
  void ManageCompleteConfusion(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its,
                               ZYLSubdArrayOccurenceP* results);
  // Two linked intersection edges on first and second between their
  // limits, of one class over edge between the two faces (the first is
  // returned, the second is its twin). Null arguments 0x2000d before
  // anything is made; a failure later leaves nothing made.
  static ZYLSubdIntersectionEdge* CreateLinkedIntersectionEdges(ZYLPCurve* first, ZYLPCurve* second,
                                                                ZYLEdgeCurve* edge, ZYLIntersectionSign firstSign,
                                                                ZYLIntersectionSign secondSign,
                                                                ZYLIntersectionCrossing firstCrossing,
                                                                ZYLIntersectionCrossing secondCrossing,
                                                                ZYLSubdFace* firstFace, ZYLSubdFace* secondFace);
  // A new curve extremity (the caller owns it) on this edge, starting at
  // start, stopping at extremity: reverse runs against the edge towards its
  // start (position 1), forward along it towards its end (position 2),
  // middle in direction and stops inside (position 9).
  ZYLSubdCurveExtremity* CreateReverseCurveExtremity(ZYLSubdIntersectionVertex* start,
                                                     ZYLPointOnEdgeCurve* extremity);
  ZYLSubdCurveExtremity* CreateForwardCurveExtremity(ZYLSubdIntersectionVertex* start,
                                                     ZYLPointOnEdgeCurve* extremity);
  ZYLSubdCurveExtremity* CreateMiddleCurveExtremity(ZYLSubdIntersectionVertex* start, ZYLPointOnEdgeCurve* extremity,
                                                    ZYLSubdBoolean direction);
  // The confusion asked by the gap asker: the gap computes it with the
  // roles exchanged (its points first, the partner of vertex, the type
  // with its sides swapped); the end answered is the partner of its end.
  virtual ZYLSubdBoolean ConfusionIsCalculatedOnVirtualEdge(
      ZYLSubdVirtualEdge* asker, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
      ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
      ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
      ZYLSubdBoolean& flag);
  // The merged edge curve of this edge's edge curve and redundant's (whole
  // edges that coincide; relative: redundant's direction against this
  // one's), at the tolerance of the larger gap between matching ends and
  // twice the resolution. This class takes it (its modifiable twins its
  // end points); redundant's twins join this class, their orientations
  // composed with the merged curve's of redundant's edge curve. Null, with
  // nothing changed, when no merged curve can be made. Every check comes
  // first: no class (either edge) or inconsistent orientations 0x2000d, a
  // frozen class or an orientation of the curves that is not 1 or -1
  // 0x20006; with the check switch, ends that slide or lie apart beyond
  // the largest merge tolerance 0x2000d.
  ZYLEdgeCurve* CreateFlattenedMergedCurve(ZYLSubdEdge* redundant, ZYLSubdBoolean relative);

  // --- projection, reports, geometry ---
  // (ZYLSubdEdgeComplexity.cpp)
  // The number of spans of the support curve the edge covers: the span
  // holding the end's parameter minus the one holding the start's, plus 1.
  // A span is a knot interval of a NURBS support (an edge curve's first
  // curve for an edge on an edge curve); any other curve is one span. An
  // end at a knot counts only the span the edge covers on that side. An
  // end without point on edge curve, or whose parameter cannot be read on
  // the curve, raises 0x2000d.
  long EvaluateComplexity();
  // A copy of the support curve (through the transformation manager, in
  // the subdivision's factory, which keeps it) limited to the edge: from
  // the lower to the higher of its ends' parameters. No support curve or
  // end points, or an empty span, raises 0x2000d; nothing is made then.
  ZYLCurve* CreateRelimitedCurve();
  // Destroys the contents of the start vertex, the end vertex and this
  // edge, in that order.
  void CleanContents();

  // --- links to intersection edges ---
  // (ZYLSubdEdgeInterLinks.cpp)
  // Links this edge to the intersection edge inter that runs along it,
  // both ways, with inter's direction against this edge (orientation):
  // the orientations against the class are fixed as UpdateClassAndOri does
  // (same refusals); a class goes to the edge without one, which takes the
  // other's end points in the class's direction; two classes merge, inter
  // first taking this edge's points; multi-confusion goes to inter. Every
  // check comes first: null or this edge itself, an orientation other than
  // 1 or -1, a class that cannot absorb the other, or a multi-confusion
  // inter cannot take 0x2000d; the orientation rules 0x20006; an edge that
  // carries no intersection link (not an intersection edge) 0x20002.
  void LinkInter(ZYLSubdIntersectionEdge* inter, ZYLSubdBoolean orientation);

 public:
  // --- homogenization of the cuttings (ZYLSubdBoundingEdgeHomogenization.cpp) ---
  // shared by the bounding and the intersection edges
  // The whole homogenization of this edge's cuttings before it is cut.
  void _HomogenizeCuttings();
  // A new table (the caller's) with one interval per iso-dimension
  // content, or null without any.
  class ZYLSubdHomogenizationTable* InitHomogenizationTable();
  // Each limit of table's intervals homogenizes its container against it.
  void HomogenizeConfusionVsConfusion(class ZYLSubdHomogenizationTable* table, ZYLSubdBoolean unused,
                                      ZYLSubdArrayIntersectionVertexP* out);
  // Each vertex homogenizes its container against table (flag); those
  // answering 1 go into table and leave vertices.
  void HomogenizeConfusionVsVertex(class ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* vertices,
                                   ZYLSubdBoolean flag, ZYLSubdArrayIntersectionVertexP* out);
  // Merges coincident vertices of vertices.
  void HomogenizeVertexVsVertex(ZYLSubdArrayIntersectionVertexP* vertices);
  // The cutting vertices in order: reported or confusion limits to bound,
  // the others to free.
  void RetrieveLowerContents(ZYLSubdArrayIntersectionVertexP* free, ZYLSubdArrayIntersectionVertexP* bound);
};

class ZYLSubdBoundingEdge : public ZYLSubdEdge {
 public:
  using ZYLSubdEdge::ZYLSubdEdge;
  // This edge is built on from: it takes from's p-curve and orientation
  // against the class, and vertices on from's ends, the ends exchanged when
  // its confused partner (whose cutting edge must be from, 0x2000d) runs
  // against it. The partner's cutting edge: an intersection edge itself, a
  // confusion-limit edge its limit, a confused edge the intersection edge
  // it holds (GetFlattenedIE); another kind raises 0x20002. Without vertices it makes two, each an
  // occurrence of the concrete vertex of the end it copies; with both, each
  // copies that end's support and, exchanged, they swap places and the
  // orientation against the edge domain turns (2 stays 2). One vertex
  // only, or a missing end of from, raises 0x2000d; a relative orientation
  // neither 1 nor -1 0x20006. Every check comes before the first change.
  void CopySupportLinks(ZYLSubdEdge* from);
  ZYLCXEdgeDomain* ReturnLoop() const override;
  ZYLCXEdgeDomain* ReturnWire() const override;
  // 1 when the edge lies between two shells (both of its face's sides).
  ZYLSubdBoolean IsWallLimit();
  // The shell that uses both edges' bounding faces: the one there is, the
  // active shell when several; none (or no face, or several and no active
  // shell) raises 0x2000d.
  ZYLCXShell* RetrieveCommonShell(ZYLSubdBoundingEdge* other);
  // For the previous edge of the ring (0x2000d without), then this one:
  // marks the edge's face flattened when both its ends are occurrences of
  // one concrete vertex.
  void DetectDegeneratedEdge();
  // 1 without edge domain; else its orientation against the domain, times
  // the loop's orientation against its face for a loop with a face (2 when
  // either is 2).
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  // Null outside a loop; the loop's face (0x2000d without one). The
  // adjacent face is read in the face's shell: the active shell when the
  // face lies between two, else its only one.
  ZYLSubdFace* RetrieveContainerFace(ZYLSubdFace** adjacentFace) override;
  // Both null, then the left and right shells of the face of its loop.
  void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) override;
  // Its own bounding vertices (those whose edge is this one) are
  // forgotten by their vertices, then this one by its edge; an edge curve
  // drops its adjacent links.
  void RemoveBackwardLinks() override;
  // --- the ring of uses of an edge domain (written by the edge domain
  // only): the in-chain mark, the two links and the owning domain.
  int IsInChain() const { return HasFlagBits(InChainFlag); }
  void SetInChain(int on) { SetFlagBits(InChainFlag, on); }
  ZYLSubdBoundingEdge* GetPreviousInEdgeDomain() const { return _previous; }
  ZYLSubdBoundingEdge* GetNextInEdgeDomain() const { return _next; }
  void SetChainLinks(ZYLSubdBoundingEdge* previous, ZYLSubdBoundingEdge* next) {
    _previous = previous;
    _next = next;
  }
  void SetPreviousInEdgeDomain(ZYLSubdBoundingEdge* previous) { _previous = previous; }
  void SetNextInEdgeDomain(ZYLSubdBoundingEdge* next) { _next = next; }
  ZYLCXEdgeDomain* RetrieveEdgeDomain() const { return Body().edgeDomain; }
  // The box is dropped; the edge domain learns that its uses' boxes
  // changed.
  void ResetBoundingBox() override;
  void SetEdgeDomain(ZYLCXEdgeDomain* domain) {
    ZYLCXLinkGeneration::Raise();
    Body().edgeDomain = domain;
  }
  // The bounding edge keeps no side: its side is computed from its
  // orientations (GetSide), and SetSide turns its orientation against its
  // edge domain (bits 8-11 of the flag word; 2 while unknown).
  // The side of the edge against shell: the product of the orientations
  // against the material (1, -1; an undetermined 0 gives 2), of the
  // concrete edge and of the face's concrete face, turned for an edge
  // against its class and, with a shell, for the face's right side of it
  // (useShellSides: the face's left/right shells, else its shell uses). Any
  // product with an unknown factor answers 2, never -2; a shell the face
  // does not lie in answers 2. Another orientation raises 0x20006.
  short GetSide(ZYLCXShell* shell, int useShellSides);
  // Turns the orientation against the edge domain so that GetSide(null, 0)
  // answers side (1 or -1, else 0x20006 before any change): side, negated
  // when the face's and the concrete edge's orientations differ and again
  // for an edge against its class, times the loop's orientation against
  // its face (no loop: 1); 2 when that orientation is unknown.
  void SetSide(short side);
  short GetOriVsEdgeDomain() const { return static_cast<short>(GetFlag(OriVsEdgeDomainShift)); }
  // The inventory of the chain of the edge domain from this use, one line
  // per use (ZYLKetchup.h, ZYLSubdInventory.cpp), each followed by its
  // class edge at the same level and its bounding vertices one deeper.
  void Inventory(int level, const char* prefix) override;
  void SetOriVsEdgeDomain(short orientation) {
    SetFlag(OriVsEdgeDomainShift, static_cast<ZYLSubdBoolean>(orientation));
  }

 private:
  // The next link first, right after the edge's class (see the layout
  // note above), then the previous link: the flag word, the class and both
  // links lie within 32 bytes. The edge domain lies in the edge's body.
  ZYLSubdBoundingEdge* _next = nullptr;
  ZYLSubdBoundingEdge* _previous = nullptr;

 public:
  // --- domain, neighbours, orientations and support (ZYLSubdBoundingEdge.cpp)
  // Leaves its edge domain (and ring links) without telling the domain.
  ~ZYLSubdBoundingEdge() override;
  // The subdivision edge's isolation; an edge still in an edge domain
  // afterwards raises 0x2000d.
  void Isolate() override;
  // The domain's face (a loop's; null without domain or face).
  ZYLSubdFace* RetrieveFace() const;
  // Null without domain; the domain when it is a loop (a wire); a domain
  // of the other kind raises 0x2000d. ReturnLoop/ReturnWire never raise.
  ZYLCXEdgeDomain* RetrieveLoop() const;
  ZYLCXEdgeDomain* RetrieveWire() const;
  // Gaps: the link must be set (0x2000d); the first edge reached walking
  // backwards (forwards) that has no parametric support, null when the
  // walk comes back to this edge.
  ZYLSubdBoundingEdge* GetPreviousGapInEdgeDomain() const;
  ZYLSubdBoundingEdge* GetNextGapInEdgeDomain() const;
  // The ends in the domain's direction: (start, end) for orientation 1,
  // (end, start) for -1; another raises 0x20006, the outputs untouched.
  void RetrieveLimitsVsEdgeDomain(ZYLSubdBoundingVertex** first, ZYLSubdBoundingVertex** second) const;
  // Appends to curves every edge curve of the class other than a and b
  // whose shells include the active shell (nothing without active shell).
  void RetrieveFutureAdjacent(ZYLSubdEdge* a, ZYLSubdEdge* b, ZYLSubdArrayEdgeCurveP* curves);

  // --- flattening of a multi-confused class (ZYLSubdBoundingEdgeFlatten.cpp)
  // The class's bounding edges in face (all multi-confused, at most one
  // reference; 0x2000d otherwise) keep one or two of them: one alone stops
  // being multi-confused; an odd count keeps the first of the larger
  // direction, which takes the reference's partner; an even count keeps
  // one of each direction, linked with the reference's cutting. The
  // face's flatten count drops by what goes. The others are isolated as
  // multi-confused and deleted (and removed from edges), but this edge,
  // left to the caller: then the answer is Replaced, else Kept.
  ZYLSubdStatus FlattenClass(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* edges);
  // The future adjacent edge curves of a and b (at most two, else
  // 0x2000d) become twins of each other and copy the intersection links
  // of this edge's confused edge's intersection edge (required, 0x2000d).
  void LinkWithCutting(ZYLSubdBoundingEdge* a, ZYLSubdBoundingEdge* b);
  // The kind's own isolation of a multi-confused edge, and the kind's own
  // destruction of its multi-confusion: edge curves and confusion-limit
  // edges have them, other kinds raise 0x20002.
  void IsolateAsMultiConfused();
  void DestroyAsMultiConfused();
  // With both faces bounding faces: the shell common to both when there is
  // one, the last found when several. No face, or none in common, raises
  // 0x2000d.
  ZYLCXShell* RetrieveCommonShellIfExists(ZYLSubdBoundingEdge* other);
  // This edge when it is b or c; else a when it is b or c; else null.
  ZYLSubdBoundingEdge* RetrieveCommonEdgeInBinomial(ZYLSubdBoundingEdge* a, ZYLSubdBoundingEdge* b,
                                                    ZYLSubdBoundingEdge* c);
  // The edge's one shell; with two, shell (which must be one of them);
  // none, or a shell that is not one of the two, raises 0x2000d.
  ZYLCXShell* RetrieveMonomeShell(ZYLCXShell* shell);
  // Touched, or one of the ends' adjacent vertices touched.
  ZYLSubdBoolean NeedReport();
  // -1 without confused edge; else that edge's answer: 1 for a
  // confusion-limit edge; an intersection edge's is not written yet
  // (0x20011); other kinds have none (0x20002).
  ZYLSubdBoolean IsMultiConfusedReference();
  // 1 when both edges join the same two concrete vertices (either way);
  // an end without concrete vertex raises 0x2000d.
  ZYLSubdBoolean DetectLogicalFlatten(ZYLSubdBoundingEdge* other);
  // The edge's interior disconnection.
  ZYLSubdStatus AdjacentDisconnectInterior(ZYLSubdArrayOccurenceP* results);
  // Under the Check switch the coupling with the adjacent edge is checked
  // first (CheckVerticesCoupling); then the boundary disconnection.
  void AdjacentDisconnectBoundary();
  // Orientation against the material times, in a loop with a face, the
  // face's, times the orientation against the class (2 absorbing).
  ZYLSubdBoolean IsLeft();
  // Orientation against the material times the loop's face's orientation
  // against its shared skin times the orientation against the class. No
  // loop or face raises 0x2000d.
  ZYLSubdBoolean RetrieveOriClassVsIS();
  // The opposite of (this and the adjacent edge's orientations against
  // their domains) times (their loops' orientations against their 3D
  // federators); 2 absorbing. No active shell 0x2000d; no adjacent edge,
  // no loop on either side, or a loop without face 0x2000c.
  ZYLSubdBoolean RetrieveAdjacentRelativeOri();
  // Both edges take their p-curves of one surface when they have some.
  void OptimizeGeometricalSupport(ZYLSubdBoundingEdge* other);
  // The edge takes its class's curve on face's surface when there is one;
  // no class raises 0x2000d.
  void OptimizeGeometricalSupport(ZYLSubdBoundingFace* face);
  // curve becomes the support (the box reset) when it runs the same way
  // as the old support in the edge curve; otherwise nothing changes.
  void ChangeGeometricalSupport(ZYLCurve* curve);
  // The factory removes the edge's p-curve (nothing without one).
  void RemoveAssociatedGeometry() override;
  // The edge curves of the class whose face is among faces, in class
  // order: one gives left (right null), two give left and right; none,
  // more than two, or no class raise 0x2000d. The last argument is unused.
  void _RetrieveLeftRight(ZYLSubdArrayOccurenceP* faces, ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right,
                          int unused);

  // --- homogenization of the cuttings (ZYLSubdBoundingEdgeHomogenization.cpp):
  // the edge's own part is ZYLSubdEdge's (intersection edges use it too).
  // RetrieveLowerContents into free and bound, then the iso-dimension
  // contents of the ends and their adjacent vertices.
  void RetrieveCuttings(class ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* free,
                        ZYLSubdArrayIntersectionVertexP* bound, ZYLSubdArrayIntersectionVertexP* vertices);

  // --- vertex coupling and confusion homogenization (ZYLSubdBoundingEdgeCoupling.cpp) ---
  // Couples this edge's vertices with adjacent's; the two tables made are
  // given back (the caller's).
  void AdjacentVerticesCoupling(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayOccurenceP* occurrences,
                                ZYLSubdArrayIntersectionVertexP* vertices, class ZYLSubdHomogenizationTable** table,
                                class ZYLSubdHomogenizationTable** adjacentTable);
  // Couples this edge's vertices on its one side; the table is given back.
  void VerticesCouplingOnOneSide(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayIntersectionVertexP* vertices,
                                 class ZYLSubdHomogenizationTable** table);
  // Homogenizes the confusions of this edge and adjacent into two tables.
  void HomogenizeConfusion(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayOccurenceP* occurrences,
                           class ZYLSubdHomogenizationTable** table, class ZYLSubdHomogenizationTable** adjacentTable,
                           ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayIntersectionVertexP* side,
                           ZYLSubdArrayIntersectionVertexP* adjacentSide);
  // The same on this edge's one side.
  void HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP* occurrences, class ZYLSubdHomogenizationTable** table,
                                    ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayIntersectionVertexP* side);
  // A new table of this edge's confusions, or null.
  class ZYLSubdHomogenizationTable* CreateHomogenizationTable(ZYLSubdArrayOccurenceP* occurrences,
                                                             ZYLSubdArrayIntersectionVertexP* vertices);
  // Absorbs the cuttings of side redundant with table's limits.
  void AbsorbRedondantCutting(class ZYLSubdHomogenizationTable* table, ZYLSubdArrayIntersectionVertexP* side,
                              ZYLSubdArrayIntersectionVertexP* vertices);
  // Couples the vertices left on both sides through the coupling driver.
  void HomogenizeVertices(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayIntersectionVertexP* vertices,
                          ZYLSubdArrayIntersectionVertexP* side, ZYLSubdArrayIntersectionVertexP* adjacentSide);
  // The report of vertex (lying on a bounding vertex of edge) held on this
  // edge: on a closed edge, only one at the end homologous to vertex's (or
  // on that end's adjacent vertex when the edge is not alone in its loop);
  // null when none is held there.
  ZYLSubdIntersectionVertex* ReportAtHomologue(ZYLSubdIntersectionVertex* vertex, ZYLSubdEdge* edge);
  // The vertex reported on this edge for vertex (limit may be null) found
  // on edge.
  ZYLSubdIntersectionVertex* ReportOnEdgeCurve(ZYLSubdIntersectionVertex* vertex, ZYLSubdIntersectionVertex* limit,
                                               ZYLSubdEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices);
  // The new confused edge of this side reporting other's (relative
  // orientation).
  class ZYLSubdConfusedEdge* ReportConfusion(class ZYLSubdConfusedEdge* other, ZYLSubdBoolean orientation);
  // The limit at vertex (or its adjacent vertex) of a confused edge of
  // this edge compatible with confused and not reported on edge, or null.
  ZYLSubdIntersectionVertex* RetrieveConfusionLimit(class ZYLSubdConfusedEdge* confused, ZYLSubdBoundingVertex* vertex,
                                                    ZYLSubdEdge* edge);
  // The first confused edge of this edge with a limit on vertex, or null.
  class ZYLSubdConfusedEdge* RetrieveConfusionCriteria(ZYLSubdBoundingVertex* vertex);
  // Reports this edge's table against adjacent's (non-manifold).
  void NonManifoldReport(ZYLSubdBoundingEdge* adjacent, class ZYLSubdHomogenizationTable* table,
                         class ZYLSubdHomogenizationTable* adjacentTable, ZYLSubdArrayOccurenceP* occurrences,
                         ZYLSubdArrayIntersectionVertexP* vertices);
  // Checks the coupling of this edge's vertices with the adjacent edge's.
  void CheckVerticesCoupling(ZYLSubdBoolean orientation);
  // Each valid cutting vertex of this edge (status 1, with a twin), then
  // the contents of the start and of the end vertex (last first), runs
  // its own 2x2 confusion-redundancy elimination; the vertices it gives
  // are destroyed after each group.
  void EliminateConfusionRedondancy2x2();

  // --- redundant intersection vertices at a corner of the edge domain ---
  // The second limit of this edge in its domain against that vertex's
  // adjacent vertex in the domain (across a gap), plainly or along a wire.
  void EliminateIntersectionRedondancy2x2();
  void EliminateIntersectionRedondancy2x2FromWire();
};

// The orientation of a subdivision boolean: 1 for True, -1 for False, 2
// for Undetermined; another value raises ZYLSubdInternalError 0x20006.
short ZYLSubdBooleanToZYLOrientation(ZYLSubdBoolean value);

// The parameter of point on curve: its own when curve is its edge curve,
// else its parameter on curve as a component of its edge curve; 0 when
// neither (or a null argument), 1 when found.
int ZYLSubdParamOfPOEC(const ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, ZYLCrvParam& param);

// The subdivision face that contains edge: the first container of
// dimension 2 up the edge's chain of containers (an edge may lie in an
// edge that lies in a face); null when none or for a null edge.
ZYLSubdFace* RetrieveContainingFace(ZYLSubdEdge* edge);

// --- virtual edges (gaps) (ZYLSubdVirtualEdge.cpp) ---
// A gap of an edge domain: it joins two bounding vertices that should meet
// and do not (the end of one use and the start of the next, on one
// concrete vertex but apart in space or in parameters), so that the
// domain stays closed. It has no curve: its geometry is the straight
// passage between the vertices adjacent to its ends (the neighbouring
// uses' ends). It is a 2D gap when the uses before and after it lie on p-
// curves of one surface, and is then intersected in that surface's
// parameters against edges and other gaps; a 3D gap is never intersected.
// It owns its gap data (the confusion propagation's record, when one was
// made) and its two bounding vertices.
// Failures (ZYLSubdInternalError): 0x20002 for a curve operation (a gap
// has none), 0x20006 for a sign other than 1 or -1, 0x2000d for a box
// without end vertices, a box test or gap flag with an unexpected answer,
// a crossing that is not at a gap end, a missing end of a confusion zone,
// or a gap with a support curve.
class ZYLSubdGapData;

class ZYLSubdVirtualEdge : public ZYLSubdBoundingEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdVirtualEdge() = default;
  // A gap from start to end (LinkStart, LinkEnd): it owns them.
  ZYLSubdVirtualEdge(ZYLSubdBoundingVertex* start, ZYLSubdBoundingVertex* end);
  // Its gap data goes with it.
  ~ZYLSubdVirtualEdge() override;
  ZYLSubdVirtualEdge(const ZYLSubdVirtualEdge&) = delete;
  ZYLSubdVirtualEdge& operator=(const ZYLSubdVirtualEdge&) = delete;

  ZYLSubdGapData* GetGapData() const { return _gapData; }
  // Takes data over (the data held before is deleted).
  void SetGapData(ZYLSubdGapData* data);
  // 1 when the uses before and after the gap in its edge domain lie on p-
  // curves of one surface (their supports', or among the components of
  // their edge curves), else -1 (no domain or no neighbours: -1).
  ZYLSubdBoolean Is2DGap();
  // The surface of the start's adjacent vertex (0x2000d without one).
  ZYLSurface* RetrieveSurface() override;
  ZYLSubdBoundingEdge* _GetPreviousInEdgeDomain() const { return GetPreviousInEdgeDomain(); }
  ZYLSubdBoundingEdge* _GetNextInEdgeDomain() const { return GetNextInEdgeDomain(); }
  // No curve: null; a gap given a support curve raises 0x2000d.
  ZYLCurve* HasParametricSupport() override;
  // A gap is always modifiable.
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  // Curve operations a gap never receives: 0x20002.
  void AttachPCurve(ZYLPCurve* pcurve) override;
  ZYLEdgeCurve* RetrieveEdgeCurve(short* orientation) override;
  void BuildCutVertices(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex** nextStart,
                        ZYLSubdBoundingVertex** pieceEnd) override;
  // The redundancy elimination of both ends, start first.
  void EliminateIntersectionRedondancy2x1();
  void EliminateIntersectionRedondancy2x1FromWire();

  // Boxes, cached in the occurrence. A 2D gap: a span box on its two
  // points whose parameter box spans the (u, v) of the vertices adjacent
  // to its ends on the start neighbour's surface; a 3D gap: the 3D box.
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  // The span box on both end points with the 3D box they span (no end
  // vertex or point: 0x2000d).
  ZYLSubdBoundingBox* Calculate3DEdgeBox() override;

  // Double dispatch: other is separated, positioned, intersected by this
  // gap (a piece answering 2 to the separation is isolated and deleted).
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  void IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) override;
  // asker crosses this gap: in the surface's parameters when this is a 2D
  // gap on asker's p-curve's surface, else nothing. Each crossing lies at
  // an end of the gap (location 1 start, 2 end; elsewhere 0x2000d) and
  // gives a pair of linked intersection vertices, the one on asker (its
  // support adapted to asker's span) to results. With conditional edge
  // intersection on, nothing when asker already meets this gap.
  void IsIntersectedByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) override;
  void IsIntersected2DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results);
  void IsIntersected3DByEdge(ZYLSubdEdge*, ZYLSubdArrayOccurenceP*) {}
  // Two 2D gaps of one surface: each crossing lies at an end of both
  // (else 0x2000d); the pair's vertex on asker goes to results.
  void IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results) override;
  void IsIntersected2DByVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLSubdArrayOccurenceP* results);
  void IsIntersected3DByVirtualEdge(ZYLSubdVirtualEdge*, ZYLSubdArrayOccurenceP*) {}

  // The confusion of this gap (points first, second) with other (third,
  // fourth) from vertex: other computes it with the roles exchanged, as
  // for edge curves; the end answered is the partner of other's.
  ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                    ZYLPointOnEdgeCurve* third, ZYLPointOnEdgeCurve* fourth,
                                    ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
                                    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance,
                                    ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override;
  // The gap's confusion with an edge or another gap (this gap's points
  // first, second; the other's third, fourth): the gap propagation from
  // the signs the type gives (the gaps' other than 1 or -1: 0x20006); a
  // zone reaching past the starts ends at a new pair of non-zero vertices
  // (end: the one on this gap) and answers 1, else -1. The gap's line is
  // built once and kept (the other gap's too). flag is always -1.
  ZYLSubdBoolean ConfusionIsCalculatedOnEdge(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first,
                                             ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                             ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                             ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                             ZYLPointOnEdgeCurve*& firstDistance,
                                             ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override;
  ZYLSubdBoolean ConfusionIsCalculatedOnVirtualEdge(ZYLSubdVirtualEdge* asker, ZYLPointOnEdgeCurve* first,
                                                    ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                                    ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                                    ZYLPointOnEdgeCurve*& firstDistance,
                                                    ZYLPointOnEdgeCurve*& secondDistance,
                                                    ZYLSubdBoolean& flag) override;

 private:
  ZYLSubdGapData* _gapData = nullptr;
};

#endif

// Confusion limits: the four ends a confusion zone can have at one
// intersection vertex, named by two orientations (first, second):
// 0 (1, 1), 1 (1, -1), 2 (-1, 1), 3 (-1, -1), 4 unset. 0 and 1 are left
// types, 2 and 3 right ones. The conversions raise ZYLSubdInternalError
// 0x2000d for a value outside the table.
//
// ZYLSubdConfusionLimitVertex: the bounding vertex that stands for one such
// limit; it knows its limit intersection vertex (not owned) and its type
// (4 until set). Its confused edge is the edge it bounds (RetrieveEdge).
// Pooled; copying raises 0x20001.
//
// ZYLSubdConfusionLimitEdge: the bounding edge that stands for the side of
// a confusion zone along an intersection edge (its limit, not owned, which
// holds it in one of its four typed slots) with a reference concrete edge
// (not held), its position against the 2D disconnector (4 until known)
// and the limit edge it was flattened with (not owned). Deleting it
// empties the slot of its limit that still holds it. Pooled; copying
// raises 0x20001.
//
// The vertex's and the edge's own operations live in
// ZYLSubdConfusionLimitVertex.cpp and ZYLSubdConfusionLimitEdge.cpp; those
// not written yet raise 0x20011, and the overrides of operations the
// bounding vertex or edge already answers keep that answer meanwhile.
#ifndef ZYLSubdConfusionLimit_h
#define ZYLSubdConfusionLimit_h

#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"

class ZYLCXBody;
class ZYLCXCell;
class ZYLCXShell;
class ZYLCXSmartBodyDuplicator;
class ZYLSubdArrayArrayConfusedEdgePP;
class ZYLSubdArrayBoolean;
class ZYLSubdArrayConfusedEdgeP;
class ZYLSubdArrayCXEdgeP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdEdgeCurve;
class ZYLSubdFace;
class ZYLSubdIntersectionEdge;
class ZYLSubdIntersectionVertex;

enum ZYLSubdConfusionLimitType : int32_t {
  ZYLSubdConfusionLimitPlusPlus = 0,
  ZYLSubdConfusionLimitPlusMinus = 1,
  ZYLSubdConfusionLimitMinusPlus = 2,
  ZYLSubdConfusionLimitMinusMinus = 3,
  ZYLSubdConfusionLimitUnset = 4
};

ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeFromOrientations(ZYLSubdBoolean first, ZYLSubdBoolean second);
void ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& first,
                                               ZYLSubdBoolean& second);
// 0 <-> 3, 1 <-> 2; other values unchanged.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeInvert(ZYLSubdConfusionLimitType type);
// 1 <-> 2; other values unchanged.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeSwap(ZYLSubdConfusionLimitType type);
// The type of the orientations (o1 x a, o2 x b), (o1, o2) those of type.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTopoRetrieve(ZYLSubdConfusionLimitType type, ZYLSubdBoolean a,
                                                            ZYLSubdBoolean b);

class ZYLSubdConfusionLimitVertex : public ZYLSubdBoundingVertex {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdConfusionLimitVertex() = default;
  explicit ZYLSubdConfusionLimitVertex(ZYLPointOnEdgeCurve* support) : ZYLSubdBoundingVertex(support) {}
  ~ZYLSubdConfusionLimitVertex() override;
  ZYLSubdConfusionLimitVertex(const ZYLSubdConfusionLimitVertex&);
  ZYLSubdConfusionLimitVertex& operator=(const ZYLSubdConfusionLimitVertex&);

  void SetLimit(ZYLSubdIntersectionVertex* limit) { _limit = limit; }
  ZYLSubdIntersectionVertex* GetLimit() const { return _limit; }
  ZYLSubdConfusionLimitType GetGeometricType() const { return _type; }
  // Stores type. With a limit, the type must agree with the side of the
  // vertex on its edge: a start (1) takes left types (0, 1) or 4, an end
  // (-1) right types (2, 3) or 4; another side, or a type of the other
  // side, raises 0x2000d with the type kept.
  void SetGeometricType(ZYLSubdConfusionLimitType type);
  // The geometric left limits: type 1 writes this vertex to first, type 0
  // to second, types 2 and 3 write nothing; no type yet raises 0x2000d.
  void RetrieveLeftGeometricVertex(ZYLSubdConfusionLimitVertex*& first, ZYLSubdConfusionLimitVertex*& second);
  // The geometric right limits: type 2 to first, type 3 to second, types 0
  // and 1 nothing; no type yet raises 0x2000d.
  void RetrieveRightGeometricVertex(ZYLSubdConfusionLimitVertex*& first, ZYLSubdConfusionLimitVertex*& second);

  // --- geometric type from an orientation (ZYLSubdConfusedEdgeCutting.cpp) ---
  // Left: type 0 for 1, 1 for -1; right: type 3 for 1, 2 for -1; another
  // orientation raises 0x2000d with the type kept.
  void SetLeftGeometricType(ZYLSubdBoolean orientation);
  void SetRightGeometricType(ZYLSubdBoolean orientation);

  // --- the vertex's own operations (ZYLSubdConfusionLimitVertex.cpp). The
  // overrides keep the bounding vertex's behaviour until they are written.
  void Isolate() override;
  int32_t GetDimension() override;
  ZYLCXCell* RetrieveClass() override;
  void DisconnectBoundary() override;
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override;
  void CleanTwin(ZYLSubdBoolean value) override;
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  ZYLSubdBoolean IsCLV() override { return ZYLSubdTrue; }
  // Always modifiable, whatever its edge answers.
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLPointOnEdgeCurve* RetrieveLimitPOEC() override;
  void LightIsolate() override;
  ZYLSubdIntersectionVertex* ReportVertex(ZYLSubdBoundingVertex* vertex, ZYLSubdBoolean mode) override;
  // The limit of the end (orientation 1) or start (-1) topological limit
  // of the vertex's edge.
  ZYLSubdIntersectionVertex* SearchPropagationStart(ZYLSubdBoolean orientation);
  // The extremity of edge that stands for this vertex's limit by classes.
  ZYLSubdBoundingVertex* RetrieveHomologueViaClasses(ZYLSubdEdge* edge);
  // Walks the chain of confused edges that continues origin from this
  // vertex, appending each class and its orientation: 1 when the chain
  // closes on origin, -1 when it ends.
  ZYLSubdBoolean FindNextEdgeWire(ZYLSubdEdge* origin, ZYLSubdArrayCXEdgeP* edges,
                                  ZYLSubdArrayBoolean* orientations);
  // Removes a confusion found twice at vertex (this vertex a real limit or
  // the session's unset one).
  void EliminateConfusionRedondancy2x2(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean first,
                                       ZYLSubdBoolean second, ZYLSubdArrayIntersectionVertexP* vertices);

 private:
  ZYLSubdIntersectionVertex* _limit = nullptr;
  ZYLSubdConfusionLimitType _type = ZYLSubdConfusionLimitUnset;
};

class ZYLSubdConfusionLimitEdge : public ZYLSubdBoundingEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdConfusionLimitEdge() = default;
  ZYLSubdConfusionLimitEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end)
      : ZYLSubdBoundingEdge(curve, start, end) {}
  ~ZYLSubdConfusionLimitEdge() override;
  ZYLSubdConfusionLimitEdge(const ZYLSubdConfusionLimitEdge&);
  ZYLSubdConfusionLimitEdge& operator=(const ZYLSubdConfusionLimitEdge&);

  ZYLSubdIntersectionEdge* GetLimit() const { return _limit; }
  void SetLimit(ZYLSubdIntersectionEdge* limit) { _limit = limit; }
  ZYLCXCell* GetRefClass() const { return _refClass; }
  void SetRefClass(ZYLCXCell* cell) { _refClass = cell; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  ZYLSubdPosition GetPropagatedPositionVs2DDisconnector() const { return _propagatedPosition; }
  void SetPropagatedPositionVs2DDisconnector(ZYLSubdPosition position) { _propagatedPosition = position; }
  ZYLSubdConfusionLimitEdge* GetFlattened() const { return _flattened; }
  void SetFlattened(ZYLSubdConfusionLimitEdge* edge) { _flattened = edge; }

  // --- the edge's own operations (ZYLSubdConfusionLimitEdge.cpp). The
  // overrides of operations the bounding edge already answers keep its
  // behaviour until they are written.
  ZYLSubdOccurence* CloneSelf() override;
  void Isolate() override;
  void Destroy(ZYLSubdArrayOccurenceP* results) override;
  ZYLSubdOccurence* RetrieveIntersector() override;
  ZYLSubdPosition RetrievePositionVs2DDisconnector() override;
  ZYLCXCell* RetrieveClass() override;
  void DisconnectBoundary() override;
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override;
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) override;
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  ZYLSubdPosition IsPositionnedByConfusedFace(ZYLSubdOccurence* face) override;
  ZYLSubdBoolean IsCLE() override { return ZYLSubdTrue; }
  ZYLSubdEdge* RetrieveCuttingEdge() override;
  ZYLSubdOccurence* RetrieveClassifiableOcc();
  ZYLSubdEdgeCurve* GetAdjacentEdge(ZYLCXShell* shell, int build);
  void SetToSimplify(ZYLSubdBoolean value);
  void IsolateMultiConfused();
  ZYLSubdBoolean _IsMultiConfusedReference();
  void SetFlattenedContainerFace(ZYLSubdBoolean flattened) override;
  void PropagateMultiConfused(ZYLSubdBoolean value) override;
  ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                    ZYLPointOnEdgeCurve* third, ZYLPointOnEdgeCurve* fourth,
                                    ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
                                    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance,
                                    ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override;
  void HomogenizeCuttings();
  void DestroyDegeneratedEdge();
  ZYLSubdStatus EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* results, ZYLSubdArrayConfusedEdgeP* edges,
                                       ZYLSubdArrayArrayConfusedEdgePP* groups);
  void RetrieveLeftRight(ZYLSubdArrayOccurenceP* faces, ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right,
                         int build);
  ZYLSubdBoolean RetrieveOriVsLimit();
  ZYLSubdEdgeCurve* RetrieveLeft(ZYLSubdBoolean& orientation);
  ZYLSubdEdgeCurve* RetrieveRight(ZYLSubdBoolean& orientation);
  void SetMultiConfusedOnHomologue(ZYLSubdBoolean value);
  void DestroyMultiConfused();
  // The confusion collapses onto edge (orientation must be -1).
  void Flatten(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);
  ZYLSubdBoundingEdge* _GetPreviousInEdgeDomain() { return this; }
  ZYLSubdBoundingEdge* _GetNextInEdgeDomain() { return this; }
  void PropagatePositionVs2DDisconnector();
  // The container of face's confused face when this edge lies in face.
  ZYLSubdOccurence* RetrieveConfusedFace(ZYLSubdFace* face);

 private:
  ZYLSubdIntersectionEdge* _limit = nullptr;
  ZYLCXCell* _refClass = nullptr;
  ZYLSubdPosition _propagatedPosition = ZYLSubdPosUnset;
  ZYLSubdConfusionLimitEdge* _flattened = nullptr;
};

#endif

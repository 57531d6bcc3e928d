// ZYLSubdVertex: the base of the subdivision cells of dimension 0. It holds
// its concrete vertex (the class) and its support point, both as counted
// references; ZYLSubdBoundingVertex: the end of a subdivision edge, with its
// edge, the bounding vertex of the neighbouring edge at the same corner
// (kept symmetric) and its side on the edge (True start, False end, Unset).
#ifndef ZYLSubdVertex_h
#define ZYLSubdVertex_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdOccurence.h"

class ZYLCXVertex;
class ZYLPoint;
class ZYLPointOnEdgeCurve;
class ZYLSubdEdge;

class ZYLSubdVertex : public ZYLSubdOccurence {
 public:
  ZYLSubdVertex() = default;
  explicit ZYLSubdVertex(ZYLPoint* support) { SetSupportPoint(support); }
  ~ZYLSubdVertex() override;

  // Detaches the support point, then the occurrence's isolation.
  void Isolate() override;
  int32_t GetDimension() override { return 0; }
  ZYLCXCell* GetClass() override { return _class; }
  ZYLCXCell* RetrieveClass() override { return _class; }
  virtual ZYLSubdBoolean IsIV() { return ZYLSubdFalse; }
  // The subdivision edge the vertex bounds; null for a vertex of no edge.
  virtual ZYLSubdEdge* RetrieveEdge() const { return nullptr; }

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
  ZYLPointOnEdgeCurve* ReturnPOEC() const;
  void SetEdge(ZYLSubdEdge* edge) { _edge = edge; }
  ZYLSubdBoundingVertex* GetAdjacentVertex() const { return _adjacent; }
  // Links both ways (null unlinks); the previous partners are unlinked.
  void LinkAdjacentVertex(ZYLSubdBoundingVertex* vertex);
  ZYLSubdBoolean GetOriVsEdge() const { return _oriVsEdge; }
  void SetOriVsEdge(ZYLSubdBoolean orientation) { _oriVsEdge = orientation; }

 private:
  ZYLSubdEdge* _edge = nullptr;
  ZYLSubdBoundingVertex* _adjacent = nullptr;
  ZYLSubdBoolean _oriVsEdge = ZYLSubdUnset;
  ZYLSubdOccurence* _container = nullptr;
  int32_t _containerDimension = -1;
};

#endif

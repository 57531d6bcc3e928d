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
// (not held). Data only so far: its orientation against material is the
// confusion machinery's work (0x20011). Deleting it empties the slot of
// its limit that still holds it. Pooled; copying raises 0x20001.
#ifndef ZYLSubdConfusionLimit_h
#define ZYLSubdConfusionLimit_h

#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"

class ZYLCXCell;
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
  void SetGeometricType(ZYLSubdConfusionLimitType type) { _type = type; }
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

 private:
  ZYLSubdIntersectionEdge* _limit = nullptr;
  ZYLCXCell* _refClass = nullptr;
};

#endif

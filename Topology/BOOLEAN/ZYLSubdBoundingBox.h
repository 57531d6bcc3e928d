// Boxes of the subdivision cells, one kind per kind of support:
//   ZYLSubdBoundingBoxS    the parameter range of an edge on its curve
//                          (two points on the edge curve, not owned) with
//                          an optional UV box (owned)
//   ZYLSubdBoundingBoxUV   a parameter rectangle on a surface (not owned),
//                          with its 3D box computed once and owned
//   ZYLSubdBoundingBoxXYZ  a 3D box (a copy of a math box)
// Any box answers GetS/GetUV/GetXYZ; a kind that has no such box raises
// ZYLSubdInternalError 0x20002. Copying a box raises 0x20001. The three
// kinds come from their own pools.
#ifndef ZYLSubdBoundingBox_h
#define ZYLSubdBoundingBox_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoParams.h"
#include "ZYLMathBox.h"
#include "ZYLSubdEnums.h"

class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;
class ZYLSubdBoundingBoxS;
class ZYLSubdBoundingBoxUV;
class ZYLSubdBoundingBoxXYZ;

class ZYLSubdBoundingBox {
 public:
  ZYLSubdBoundingBox() = default;
  virtual ~ZYLSubdBoundingBox() = default;
  ZYLSubdBoundingBox(const ZYLSubdBoundingBox&);
  ZYLSubdBoundingBox& operator=(const ZYLSubdBoundingBox&);

  virtual ZYLSubdBoundingBoxS* GetS();
  virtual ZYLSubdBoundingBoxUV* GetUV();
  virtual ZYLSubdBoundingBoxXYZ* GetXYZ();
};

class ZYLSubdBoundingBoxXYZ : public ZYLSubdBoundingBox {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdBoundingBoxXYZ() = default;
  explicit ZYLSubdBoundingBoxXYZ(const ZYLMathBox& box) : _copy(box) { _box = &_copy; }
  ~ZYLSubdBoundingBoxXYZ() override { _box = nullptr; }
  ZYLSubdBoundingBoxXYZ* GetXYZ() override { return this; }
  // Null for a box built without a math box.
  const ZYLMathBox* GetMathBox() const { return _box; }

 private:
  ZYLMathBox* _box = nullptr;
  ZYLMathBox _copy;
};

class ZYLSubdBoundingBoxUV : public ZYLSubdBoundingBox {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdBoundingBoxUV() = default;
  ZYLSubdBoundingBoxUV(const ZYLSurLimits& limits, ZYLSurface* surface) : _surface(surface), _limits(limits) {}
  ~ZYLSubdBoundingBoxUV() override;

  ZYLSubdBoundingBoxUV* GetUV() override { return this; }
  // The 3D box of the rectangle on the surface (inflated by 0.1 when the
  // inflate flag is set), computed on the first call; null without surface.
  ZYLSubdBoundingBoxXYZ* GetXYZ() override;
  ZYLSubdBoundingBoxXYZ* HasAlreadyXYZ() const { return _xyz; }
  // Replaces the cached 3D box (the previous one is deleted).
  void SetXYZ(ZYLSubdBoundingBoxXYZ* box);
  void SetInflate(int inflate) { _inflate = inflate; }
  int GetInflate() const { return _inflate; }
  ZYLSurface* GetSurface() const { return _surface; }
  const ZYLSurLimits* GetGeometricBox() const { return &_limits; }
  ZYLSubdBoolean Contains(const ZYLSurParam& param, double tolerance) const;
  // Within ten times the resolution of the engine's factory.
  ZYLSubdBoolean IsIntersectedBy(const ZYLSubdBoundingBoxUV& other) const;
  // Grows the rectangle by delta on every side; the 3D box is recomputed.
  void Increase(double delta);
  // Replaces the rectangle; the 3D box is recomputed.
  void SetGeometricBox(const ZYLSurLimits& limits);
  ZYLSubdBoolean IsEmpty() const { return _limits.IsEmpty() ? ZYLSubdTrue : ZYLSubdFalse; }
  // Draws the rectangle's sides (and, asked for, markers at its low and
  // high corners) into the visual-debug collector index; nothing when
  // empty.
  void VisuBox(int index, ZYLSubdBoolean corners, int, int, int);

 private:
  ZYLSurface* _surface = nullptr;
  int _inflate = 0;
  ZYLSurLimits _limits;
  ZYLSubdBoundingBoxXYZ* _xyz = nullptr;
};

class ZYLSubdBoundingBoxS : public ZYLSubdBoundingBox {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdBoundingBoxS() = default;
  ZYLSubdBoundingBoxS(ZYLPointOnEdgeCurve* smin, ZYLPointOnEdgeCurve* smax) : _smin(smin), _smax(smax) {}
  ~ZYLSubdBoundingBoxS() override;

  ZYLSubdBoundingBoxS* GetS() override { return this; }
  ZYLSubdBoundingBoxUV* GetUV() override { return _uv; }
  // The UV box's 3D box; null without UV box.
  ZYLSubdBoundingBoxXYZ* GetXYZ() override { return _uv ? _uv->GetXYZ() : nullptr; }
  // Keeps uv (owned), deleting the UV box held before.
  void SetUV(ZYLSubdBoundingBoxUV* uv);
  ZYLPointOnEdgeCurve* GetSminSupportPoint() const { return _smin; }
  ZYLPointOnEdgeCurve* GetSmaxSupportPoint() const { return _smax; }
  // The zone where this range (start1..end1, locations loc1, loc2) and
  // other's (start2..end2, loc3, loc4) overlap, measured on pcurve within
  // the factory resolution. The caller sets the points to null and the
  // locations to 9. A single-point zone has no ends; disjoint ranges give
  // four nulls; a zone end inside a range on another edge curve is a new
  // point on that range's edge curve (location 7). 0x2000d when a support
  // point has no parameter on pcurve.
  void CalculateConfusionZone(ZYLSubdBoundingBoxS* other, ZYLPCurve* pcurve, ZYLPointOnEdgeCurve** start1,
                              ZYLPointOnEdgeCurve** end1, ZYLPointOnEdgeCurve** start2, ZYLPointOnEdgeCurve** end2,
                              ZYLSubdLocationOnSupport* loc1, ZYLSubdLocationOnSupport* loc2,
                              ZYLSubdLocationOnSupport* loc3, ZYLSubdLocationOnSupport* loc4);

 private:
  ZYLPointOnEdgeCurve* _smin = nullptr;
  ZYLPointOnEdgeCurve* _smax = nullptr;
  ZYLSubdBoundingBoxUV* _uv = nullptr;
};

#endif

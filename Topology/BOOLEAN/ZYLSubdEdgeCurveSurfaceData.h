// ZYLSubdEdgeCurveSurfaceData: one possible coupling of two intersection
// vertices: the two vertices, the merged curve of their supports when one
// was made, its p-curve on the surface of the face concerned and the two
// vertices' points on it.
//
// Lifetime: a plain record owned by the coupling's data lists; it owns
// none of what it names. The copy constructor copies all six fields (each
// vertex of a pair gets its own record).
//
// Failures: ZYLSubdInternalError 0x20001 (assignment), 0x2000d (a vertex
// that is not one of the pair, null included).
#ifndef ZYLSubdEdgeCurveSurfaceData_h
#define ZYLSubdEdgeCurveSurfaceData_h

class ZYLMergedCurve;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSubdIntersectionVertex;

class ZYLSubdEdgeCurveSurfaceData {
 public:
  ZYLSubdEdgeCurveSurfaceData() = default;
  ZYLSubdEdgeCurveSurfaceData(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second)
      : _first(first), _second(second) {}
  ZYLSubdEdgeCurveSurfaceData(const ZYLSubdEdgeCurveSurfaceData& other) = default;
  ZYLSubdEdgeCurveSurfaceData& operator=(const ZYLSubdEdgeCurveSurfaceData& other);  // 0x20001
  virtual ~ZYLSubdEdgeCurveSurfaceData();

  void SetMC(ZYLMergedCurve* curve) { _mergedCurve = curve; }
  ZYLMergedCurve* GetMC() const { return _mergedCurve; }
  void SetPCOnSurface(ZYLPCurve* pcurve) { _pcurveOnSurface = pcurve; }
  ZYLPCurve* GetPCOnSurface() const { return _pcurveOnSurface; }
  void SetPOEC1OnMC(ZYLPointOnEdgeCurve* point) { _firstOnMC = point; }
  void SetPOEC2OnMC(ZYLPointOnEdgeCurve* point) { _secondOnMC = point; }
  // The other vertex of the pair (vertex neither: 0x2000d).
  ZYLSubdIntersectionVertex* GetMarried(ZYLSubdIntersectionVertex* vertex) const;
  // vertex's point on the merged curve (vertex neither: 0x2000d).
  ZYLPointOnEdgeCurve* GetPOECOnMC(ZYLSubdIntersectionVertex* vertex) const;

 private:
  ZYLSubdIntersectionVertex* _first = nullptr;
  ZYLSubdIntersectionVertex* _second = nullptr;
  ZYLMergedCurve* _mergedCurve = nullptr;
  ZYLPCurve* _pcurveOnSurface = nullptr;
  ZYLPointOnEdgeCurve* _firstOnMC = nullptr;
  ZYLPointOnEdgeCurve* _secondOnMC = nullptr;
};

#endif

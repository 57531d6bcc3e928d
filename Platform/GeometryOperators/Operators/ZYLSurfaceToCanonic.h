// ZYLSurfaceToCanonic: recognises a surface, over limits (the surface's
// own unless set), as a plane or a cylinder within a tolerance (0: the
// factory's resolution), and makes that canonical surface.
// - Plane: every sample of a 17 x 17 grid over the limits lies within the
//   tolerance of the tangent plane at the limits' centre.
// - Cylinder: at the centre one principal curvature is zero and the other
//   is not; the axis runs along the zero-curvature direction through the
//   centre of the other; every sample lies within the tolerance of the
//   cylinder of that radius.
// A plane or cylinder given is answered itself. Otherwise the new surface
// is made in the factory at Run (owned by the caller) with limits that
// hold the samples' images (GetSurface fills them); none is answered
// (null) when the surface is neither.
// Lifetime: a geometric operator (ZYLGeoOperator.h). Failures: a null
// surface, a negative or non-finite tolerance or empty limits raise
// ZYLGeoOpInError InvalidInput; limits that are not finite give none.
#ifndef ZYLSurfaceToCanonic_h
#define ZYLSurfaceToCanonic_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLSurface;

class ZYLSurfaceToCanonic : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSurfaceToCanonic(ZYLGeoFactory* factory, ZYLSurface* surface, double tolerance, int skill = 1);
  void SetLimits(const ZYLSurLimits& limits);
  // The canonical surface (null when none) and its limits.
  ZYLSurface* GetSurface(ZYLSurLimits& limits) const;

 protected:
  void Compute() override;

 private:
  bool TryPlane();
  bool TryCylinder();
  ZYLSurface* _surface;
  double _tolerance;
  ZYLSurLimits _limits;
  ZYLSurface* _result = nullptr;
  ZYLSurLimits _resultLimits;
};

#endif

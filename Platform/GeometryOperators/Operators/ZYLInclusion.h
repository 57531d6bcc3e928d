// Inclusions, confusions and distances of points (a family of small
// operators).
//
// ZYLInclusionPtCrv: every parameter of a curve, within its limits or those
//   set, at which it passes within the tolerance of a point, both sides of
//   a seam included (a circle closed over [0, 2 pi] gives 0 and 2 pi for a
//   point at angle 0). The curve may be an edge curve (parameters are then
//   the edge curve's), a line, a circle, or a p-line or p-circle of a plane
//   or cylinder. When an edge curve is given beside the curve it is seen
//   on (the curve being one of its components), each solution also gives a
//   point on that edge curve, created on request and owned by the caller.
// ZYLInclusionPtPCrv: the same for a p-curve, the point given by its
//   surface parameter.
// ZYLInclusionPtSur: every (u, v) of a plane or cylinder within the limits
//   at which the surface passes within the tolerance of the point (each
//   turn of u on a cylinder); each solution gives a point on the surface on
//   request, owned by the caller.
// ZYLConfusionPtOnCrvPtOnCrv: whether two points (of a curve, or two
//   parameters of a surface) are confused: their distance in space is
//   within the tolerance.
// ZYLDistanceMinPtCrv: the nearest point of a curve, within its limits, to
//   a point: parameter, distance and the unit direction from the curve to
//   the point (zero when on it). Lines and circles in closed form, any
//   other curve with finite limits searched over them (ZYLGeoOpMinimize1D).
//
// Other curves of space (ellipses, NURBS curves) and surfaces (cones,
// spheres, tori, NURBS surfaces) go through the general slice
// (ZYLGeoOpGeneral.h) for the two inclusions; what neither solves raises
// ZYLGeoOpIntError "NotSupported" on Run; null objects,
// non-finite points and a tolerance not above 0 raise ZYLGeoOpInError
// InvalidInput.
#ifndef ZYLInclusion_h
#define ZYLInclusion_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLPoint;
class ZYLPointOnEdgeCurve;
class ZYLPointOnSurface;
class ZYLSurface;

// Walk over the solutions of an inclusion (shared by the three).
class ZYLGeoOpSolutions : public ZYLGeoOperator {
 public:
  int GetNumberOfSolutions() const;
  void BeginningSolution();
  int NextSolution();

 protected:
  using ZYLGeoOperator::ZYLGeoOperator;
  void SetCount(int count) { _count = count, _cursor.Reset(); }
  // The current solution's index; raises NoCurrentResult.
  size_t Current() const;

 private:
  int _count = 0;
  ZYLGeoOpCursor _cursor;
};

class ZYLInclusionPtCrv : public ZYLGeoOpSolutions {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // edge: the edge curve curve is seen on (may be null); mode is kept.
  ZYLInclusionPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve, ZYLEdgeCurve* edge,
                    double tolerance, int mode = 0, int skill = 1);
  // Limits in the parameters of the curve the point is sought on (the
  // component curve when one is given beside its edge curve), as the
  // solutions are.
  void SetLimits(const ZYLCrvLimits& limits);
  void GetParam(ZYLCrvParam& param) const;
  // The current solution as a point on the edge curve (null without one).
  ZYLPointOnEdgeCurve* GetPointOnEdgeCurve();

 protected:
  // For derived operators: checks and keeps the input without running;
  // the derived constructor runs for skill 0.
  struct NoRun {};
  ZYLInclusionPtCrv(NoRun, const char* name, ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                    ZYLEdgeCurve* edge, double tolerance, int skill);
  void Compute() override;

 private:
  ZYLMathPoint _point;
  ZYLCurve* _curve;
  ZYLEdgeCurve* _edge;
  double _tolerance;
  ZYLCrvLimits _limits;
  std::vector<double> _params;
};

class ZYLInclusionPtPCrv : public ZYLInclusionPtCrv {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLInclusionPtPCrv(ZYLGeoFactory* factory, const ZYLSurParam& point, ZYLPCurve* curve, double tolerance,
                     int skill = 1);
};

class ZYLInclusionPtSur : public ZYLGeoOpSolutions {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLInclusionPtSur(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLSurface* surface, double tolerance,
                    int mode = 0, int skill = 1);
  void SetLimits(const ZYLSurLimits& limits);
  void GetParam(ZYLSurParam& param) const;
  ZYLPointOnSurface* GetPointOnSurface();

 protected:
  void Compute() override;

 private:
  ZYLMathPoint _point;
  ZYLSurface* _surface;
  double _tolerance;
  ZYLSurLimits _limits;
  std::vector<ZYLSurParam> _params;
};

class ZYLConfusionPtOnCrvPtOnCrv : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // Two points of a curve (the curve is kept for the record).
  ZYLConfusionPtOnCrvPtOnCrv(ZYLGeoFactory* factory, ZYLPoint* first, ZYLPoint* second, ZYLCurve* curve,
                             double tolerance, int skill = 0);
  // Two parameters of a surface.
  ZYLConfusionPtOnCrvPtOnCrv(ZYLGeoFactory* factory, const ZYLSurParam& first, const ZYLSurParam& second,
                             ZYLSurface* surface, double tolerance, int skill = 0);
  int GetConfusion() const;
  double GetDistance() const;

 protected:
  void Compute() override;

 private:
  ZYLMathPoint _a, _b;
  double _tolerance;
  double _distance = 0;
};

class ZYLDistanceMinPtCrv : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLDistanceMinPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve, int skill = 0);
  void SetLimits(const ZYLCrvLimits& limits);
  double GetDistance() const;
  void GetParam(ZYLCrvParam& param) const;
  ZYLMathVector GetNormal() const;

 protected:
  void Compute() override;

 private:
  ZYLMathPoint _point;
  ZYLCurve* _curve;
  ZYLCrvLimits _limits;
  double _distance = 0, _param = 0;
  ZYLMathVector _normal;
};

#endif

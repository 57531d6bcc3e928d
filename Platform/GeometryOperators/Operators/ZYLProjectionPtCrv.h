// ZYLProjectionPtCrv: the orthogonal projections of a point on a curve
// within its limits (or those set): every parameter where the line from
// the curve to the point is normal to the curve, nearest first. A line is
// solved in closed form; any other curve with finite limits by sampling
// (ZYLProjectionPtCrvSamples) and refining each sign change of
// (C(t) - P) . C'(t) to the parameter resolution. The limits' ends are no
// solutions unless the curve is normal there.
// Each solution gives its parameter, its distance and, on request, a new
// point on the curve (owned by the caller, in the operator's factory).
// Lifetime: a geometric operator made by CreateProjection (factory, point,
// curve, direction, skill) and removed by the caller.
// Failures: a null point or curve, a non-finite point or empty limits
// raise ZYLGeoOpInError InvalidInput; a direction (projection along it) and
// a curve other than a line without finite limits raise ZYLGeoOpIntError
// "NotSupported" on Run.
#ifndef ZYLProjectionPtCrv_h
#define ZYLProjectionPtCrv_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLInclusion.h"

class ZYLCurve;
class ZYLPoint;
class ZYLPointOnCurve;

class ZYLProjectionPtCrv : public ZYLGeoOpSolutions {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLProjectionPtCrv(ZYLGeoFactory* factory, ZYLPoint* point, ZYLCurve* curve, const ZYLMathVector* direction = nullptr,
                     int skill = 0);
  ZYLProjectionPtCrv(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLCurve* curve,
                     const ZYLMathVector* direction = nullptr, int skill = 0);
  void SetLimits(const ZYLCrvLimits& limits);
  void GetParam(ZYLCrvParam& param) const;
  double GetDistance() const;
  ZYLPointOnCurve* GetPointOnCurve();

  static constexpr int ZYLProjectionPtCrvSamples = 256;

 protected:
  void Compute() override;

 private:
  ZYLMathPoint _point;
  ZYLCurve* _curve;
  bool _alongDirection;
  ZYLCrvLimits _limits;
  std::vector<double> _params, _distances;
};

#endif

// A curve against a circle: the points of the curve lying on the circle
// (within its angular limits), in increasing curve parameter.
//
// A line is solved in closed form (the crossings of its line with the
// circle's plane or, lying in that plane, the roots of |P(t) - C|^2 = r^2);
// any other curve with finite limits by sampling
// (ZYLIntersectionCrvCircleSamples) and refining each sign change of
// |P(t) - C|^2 - r^2 to the parameter resolution, a root kept when its
// point lies within the resolution of the circle's plane. A curve that
// only touches the circle's cylinder without crossing it between two
// samples gives no point there.
// Each solution gives its curve parameter and its point.
// Lifetime: a geometric operator made by ZYLDynCreateIntersection
// (factory, curve, circle, skill) and removed by the caller.
// Failures: a null curve or circle, empty limits raise ZYLGeoOpInError
// InvalidInput; a curve other than a line without finite limits raises
// ZYLGeoOpIntError "NotSupported" on Run.
#ifndef ZYLIntersectionCrvCircle_h
#define ZYLIntersectionCrvCircle_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLInclusion.h"

class ZYLCircle;
class ZYLCurve;

class ZYLIntersectionCrvCircle : public ZYLGeoOpSolutions {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLIntersectionCrvCircle(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLCircle* circle, int skill = 0);
  void SetLimits(const ZYLCrvLimits& limits);
  void GetParam(ZYLCrvParam& param) const;
  ZYLMathPoint GetPoint() const;

  static constexpr int ZYLIntersectionCrvCircleSamples = 256;

 protected:
  void Compute() override;

 private:
  bool OnCircle(double iT) const;
  ZYLCurve* _curve;
  ZYLCircle* _circle;
  ZYLCrvLimits _limits;
  std::vector<double> _params;
};

#endif

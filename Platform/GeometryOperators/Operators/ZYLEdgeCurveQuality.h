// ZYLEdgeCurveQuality: how well the two curves that an edge curve merges
// agree between two of its points, and the angle the two faces make along
// it.
//
// Given the edge curve, its points at the edge's ends and the edge's two
// p-curves (components of the edge curve, one on each face's surface),
// the edge is sampled at kSamples + 1 evenly spaced parameters between the
// two points; at each, both p-curves are evaluated at their own parameter
// of that point. GetMaxGap is the largest 3D distance between them;
// GetAngleInterval the smallest and largest angle (radians, 0 to pi)
// between the two surfaces' normals there. Each is computed on first
// demand. Layout: the inputs (not owned: the factory owns the geometry)
// and the two results. Failures (ZYLGeoOpInError InvalidInput): a null
// input, or a curve that is not a component of the edge curve.
#ifndef ZYLEdgeCurveQuality_h
#define ZYLEdgeCurveQuality_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;

class ZYLEdgeCurveQuality : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  static constexpr int kSamples = 16;

  ZYLEdgeCurveQuality(ZYLGeoFactory* factory, ZYLEdgeCurve* curve, ZYLPointOnEdgeCurve* start,
                      ZYLPointOnEdgeCurve* end, ZYLPCurve* first, ZYLPCurve* second, int skill = 1);
  double GetMaxGap();
  void GetAngleInterval(double& low, double& high);

 protected:
  void Compute() override;

 private:
  ZYLEdgeCurve* _curve;
  ZYLPointOnEdgeCurve* _start;
  ZYLPointOnEdgeCurve* _end;
  ZYLPCurve* _pcurves[2];
  double _maxGap = 0;
  double _angleLow = 0;
  double _angleHigh = 0;
};

#endif

// The corners of two p-curves of one plane: the circles of a radius
// tangent to both, as circles of space in the plane, each an arc from its
// tangency point on the first curve to the one on the second (the shorter
// way round). Solved for p-lines and p-circles: the centres are where the
// curves' offsets by the radius cross. The solutions come in decreasing
// distance of their centre from the reference point projected on the
// plane, so that the last is the nearest.
// Lifetime: a geometric operator (ZYLGeoOperator.h), made by
// ZYLDynCreateCornerPCrvPCrv (factory, first, second, reference point,
// radius, skill); the circles are the factory's and belong to the caller.
// Failures: null curves, curves of different surfaces or of a surface
// other than a plane, a point that is not finite, a radius not above 0 (a
// missing radius comes as -1): ZYLGeoOpInError "InvalidInput"; another
// kind of p-curve: ZYLGeoOpIntError "NotSupported".
#ifndef ZYLCornerPCrvPCrv_h
#define ZYLCornerPCrvPCrv_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathVector.h"

class ZYLCircle;
class ZYLPCurve;

class ZYLCornerPCrvPCrv : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCornerPCrvPCrv(ZYLGeoFactory* factory, ZYLPCurve* first, ZYLPCurve* second, const ZYLMathPoint& reference,
                    double radius, int skill = 0);
  int GetNumberOfSolutions() const;
  // 1-based; null outside.
  ZYLCircle* GetSolution(int index) const;

 protected:
  void Compute() override;

 private:
  ZYLGeoFactory* _factory;
  ZYLPCurve* _curves[2];
  ZYLMathPoint _reference;
  double _radius;
  std::vector<ZYLCircle*> _solutions;
};

#endif

// Orientation of a closed loop of p-curves in its surface's parameter
// plane: 1 counter-clockwise (trigonometric), -1 clockwise, from the sign
// of the signed area the loop encloses (ZYLPCurveIntegr, summed over the
// curves run from their start to their end parameters, and over the
// straight steps from a curve's end to the next curve's start where they
// differ, as at a sphere's poles). A loop enclosing
// no area (within ZYLEpsg) answers 0. GetArea gives the signed area.
//
// Failures (ZYLGeoOpInError InvalidInput): a count below 1, null arrays or
// curves, curves of different surfaces, non-finite parameters.
#ifndef ZYLOrientationLoop_h
#define ZYLOrientationLoop_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLPCurve;

class ZYLOrientationLoop : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLOrientationLoop(ZYLGeoFactory* factory, int count, ZYLPCurve* const* curves, const ZYLCrvParam* starts,
                     const ZYLCrvParam* ends, int skill = 1);
  int GetOrientation() const;
  double GetArea() const;

 protected:
  void Compute() override;

 private:
  std::vector<ZYLPCurve*> _curves;
  std::vector<ZYLCrvParam> _starts, _ends;
  double _area = 0;
};

#endif

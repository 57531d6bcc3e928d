// The nearest point of a surface to a point: its distance, its parameters,
// the point and the surface's unit normal there.
//
// A plane is solved in closed form (the projection, brought back inside
// its limits); other surfaces are searched over their limits (a grid, then
// alternate refinements along u and v down to a thousandth of the
// parameter tolerance).
// Lifetime: a geometric operator (ZYLGeoOperator.h), made by
// ZYLDynCreateDistanceMin (factory, point, surface, skill).
// Failures: a null surface or a point that is not finite raises
// ZYLGeoOpInError "InvalidInput"; a surface other than a plane without
// finite limits raises ZYLGeoOpIntError "NotSupported"; a getter before
// the run "NotRun".
#ifndef ZYLDistanceMinPtSur_h
#define ZYLDistanceMinPtSur_h

#include <functional>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathVector.h"

class ZYLSurface;

// The parameter of [iLow, iHigh] where iCost is least: the best of iSamples
// + 1 even samples, refined by golden sections between its neighbours down
// to iTolerance. Used for the curves and surfaces no closed form solves.
double ZYLGeoOpMinimize1D(const std::function<double(double)>& iCost, double iLow, double iHigh, int iSamples,
                          double iTolerance);

class ZYLDistanceMinPtSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLDistanceMinPtSur(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLSurface* surface, int skill = 0);
  double GetDistance() const;
  void GetParam(ZYLSurParam& param) const;
  ZYLMathPoint GetPoint() const;
  ZYLMathVector GetNormal() const;

 protected:
  void Compute() override;

 private:
  ZYLMathPoint _point;
  ZYLSurface* _surface;
  double _distance = 0, _u = 0, _v = 0;
  ZYLMathPoint _nearest;
  ZYLMathVector _normal;
};

#endif

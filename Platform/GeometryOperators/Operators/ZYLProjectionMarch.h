// The orthogonal projection of any curve on any surface with finite
// limits, marched along the curve (the general path of ZYLProjectionCrvSur
// and of the point-curve projection's callers):
// - each sample of the curve gets its foot on the surface by Newton steps
//   from the previous foot (a grid search for the first one, after a jump
//   and from the initial point when one is given);
// - a sample projects when its foot is orthogonal and strictly inside the
//   surface's limits; the samples that do make the parts, whose ends are
//   found by bisection where the foot reaches the limits (the covered
//   limits of each part);
// - each part becomes a cubic p-curve of the surface through the feet, on
//   the curve's own parameter, with enough feet that the p-curve stays
//   within the tolerance of the true feet between them (up to
//   kMaxFeetPerPart feet).
// Nothing is created by the march itself; MakePCurves creates the p-curves
// in the factory. Non-finite or empty limits give no part.
#ifndef ZYLProjectionMarch_h
#define ZYLProjectionMarch_h

#include <vector>

#include "ZYLGeoParams.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLSurface;

struct ZYLProjectionPart {
  double t0 = 0, t1 = 0;          // covered limits on the curve
  std::vector<double> t;          // the feet's curve parameters, increasing
  std::vector<ZYLSurParam> uv;    // the feet
  double maxDistance = 0;         // largest curve-to-foot distance
};

class ZYLProjectionMarch {
 public:
  ZYLProjectionMarch(const ZYLCurve& curve, const ZYLCrvLimits& limits, ZYLSurface& surface,
                     const ZYLSurLimits& surLimits, double tolerance);
  // A foot to start from at the curve parameter t.
  void SetInitialPoint(const ZYLSurParam& uv, double t);
  // The parts, in the curve's order.
  std::vector<ZYLProjectionPart> Run();
  // The p-curve of a part (its limits: the covered limits).
  ZYLPCurve* MakePCurve(ZYLGeoFactory& factory, const ZYLProjectionPart& part) const;

  // The foot of point from guess (grid search when guess is null); false
  // when it is not an orthogonal foot inside the limits.
  bool Foot(const ZYLMathPoint& point, const ZYLSurParam* guess, ZYLSurParam& foot) const;

 private:
  bool FootAt(double t, const ZYLSurParam* guess, ZYLSurParam& foot) const;
  void Refine(ZYLProjectionPart& part) const;
  const ZYLCurve& _curve;
  double _a, _b;
  ZYLSurface& _surface;
  double _lu, _hu, _lv, _hv;
  double _tolerance;
  bool _hasInitial = false;
  ZYLSurParam _initialUV;
  double _initialT = 0;
};

#endif

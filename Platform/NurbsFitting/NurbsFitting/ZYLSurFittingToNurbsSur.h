// Surfaces to NURBS surfaces (ZYLSurFittingToNurbsSur) over the surface's
// current limits, and the parametric extension of a NURBS surface
// (ZYLSurParametricExtend).
//
// Fitting is exact for planes (bilinear, same parameters), cylinders,
// cones, spheres and tori (rational, over the same ranges) and NURBS
// surfaces (the piece within the limits, clamped). Any other surface is
// approximated by a bicubic C2 NURBS along its own parameters
// (ZYLNurbsKernel::FitBicubic): spans are cut at their middle until the
// surface lies within the tolerance at 20 x 20 samples of every patch; when
// 1,000 spans each way (or the set maximum) are not enough, the run gives
// no result. Callers pass 10 x the factory's resolution.
//
// The extension operator holds its surface, parameter and length; it is
// made and removed, and computes nothing.
//
// Lifetime: the fitting is a geometric operator (ZYLGeoOperator.h); both
// are made by CreateSurFittingToNurbsSur and CreateSurParametricExtend
// (ZYLNurbsFittingCreate.h) and removed by the caller. The result surface is made in the operator's
// factory when first asked after a run, as an explicit object that belongs
// to the caller.
// Failures: a null surface, limits that are empty or not finite (beyond
// the modeler's infinite value), a tolerance that is not positive, a mode
// other than 0 or 1, a span maximum outside 0..1,000 raise ZYLGeoOpInError
// "InvalidInput"; GetResult before a run "NotRun".
#ifndef ZYLSurFittingToNurbsSur_h
#define ZYLSurFittingToNurbsSur_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLNurbsForms.h"

class ZYLNurbsSurface;
class ZYLSurface;

class ZYLSurFittingToNurbsSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // mode: 0 or 1, kept for the callers (both fit the current limits).
  ZYLSurFittingToNurbsSur(ZYLGeoFactory* factory, const ZYLSurface* surface, double tolerance, int mode, int skill = 1);
  // The most spans each way: 1 .. 1,000; 0 gives 1,000.
  void SetMaxNumberOfSpans(int32_t spans);
  // Asks for a C2 approximation (what the fitting makes).
  void SetContinuityC2() { _continuityC2 = true; }
  // Asks the result to follow the surface's parameters (what the fitting
  // does).
  void SetParametrisationKept() { _parametrisationKept = true; }
  // The NURBS surface of the last run (made on the first call after it), or
  // null when the run found none.
  ZYLNurbsSurface* GetResult();

 protected:
  void Compute() override;

 private:
  const ZYLSurface* _surface;
  double _tolerance;
  int32_t _maxSpans = ZYLNurbsKernel::MaxFittingSpans;
  bool _continuityC2 = false;
  bool _parametrisationKept = false;
  ZYLNurbsSurfaceForm _form;
  bool _found = false;
  ZYLNurbsSurface* _result = nullptr;
};

class ZYLSurParametricExtend {
 public:
  // length must be finite and positive; skill 0 or 1.
  ZYLSurParametricExtend(const ZYLSurface* surface, const ZYLSurParam& param, double length, int skill);
  ZYLSurParametricExtend(const ZYLSurParametricExtend&) = delete;
  ZYLSurParametricExtend& operator=(const ZYLSurParametricExtend&) = delete;
  const ZYLSurface* GetSurface() const { return _surface; }
  const ZYLSurParam& GetParam() const { return _param; }
  double GetLength() const { return _length; }
  // Deletes an operator made with new.
  void Remove() { delete this; }

 private:
  const ZYLSurface* _surface;
  ZYLSurParam _param;
  double _length;
};

#endif

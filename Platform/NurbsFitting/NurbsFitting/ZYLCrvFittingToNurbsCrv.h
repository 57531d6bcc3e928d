// Curves to NURBS curves: fitting (ZYLCrvFittingToNurbsCrv) and exact
// conversion (ZYLConvertCrvToNurbsCrv), both over the curve's current
// limits.
//
// Fitting is exact where a conversion exists (lines and NURBS keep their
// parameter; circles and ellipses become rational quadratics over the same
// range). Any other curve (p-curves, edge curves ...) is approximated by a
// cubic C2 NURBS along its own parameter (ZYLNurbsKernel::FitCubic): spans
// are cut at their middle until the curve lies within the tolerance at 20
// samples of every span; when 1,000 spans (or the set maximum) are not
// enough, the run gives no result. Conversion answers only the exact kinds
// (lines, circles, ellipses, NURBS and spline curves)
// (no result for the others); a NURBS with unclamped (periodic) ends is
// made clamped over the same range.
//
// Lifetime: geometric operators (ZYLGeoOperator.h) made by
// CreateCrvFittingToNurbsCrv and CreateConvertCrvToNurbsCrv
// (ZYLNurbsFittingCreate.h). The result curve is made in the operator's
// factory when first asked after a run, as an explicit object that belongs
// to the caller; a run without a result makes nothing.
// Failures: a null curve, limits that are empty or not finite (beyond the
// modeler's infinite value), a tolerance
// that is not positive, a mode other than 0 or 1, a span maximum outside
// 0..1,000 raise ZYLGeoOpInError "InvalidInput"; GetResult before a run
// "NotRun". Errors the curve raises while it is evaluated pass through.
#ifndef ZYLCrvFittingToNurbsCrv_h
#define ZYLCrvFittingToNurbsCrv_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLNurbsForms.h"

class ZYLCurve;
class ZYLNurbsCurve;

// What the two operators share: the curve, the computed form and the
// result made from it.
class ZYLCrvToNurbsCrvOperator : public ZYLGeoOperator {
 public:
  // The NURBS curve of the last run (made on the first call after it), or
  // null when the run found none.
  ZYLNurbsCurve* GetResult();

 protected:
  ZYLCrvToNurbsCrvOperator(ZYLGeoFactory* factory, const ZYLCurve* curve, int skill, const char* name);
  // The curve's current limits; InvalidInput when empty or not finite.
  ZYLCrvLimits Limits() const;
  void SetForm(const ZYLNurbsCurveForm* form);

  const ZYLCurve* _curve;

 private:
  ZYLNurbsCurveForm _form;
  bool _found = false;
  ZYLNurbsCurve* _result = nullptr;
};

class ZYLCrvFittingToNurbsCrv : public ZYLCrvToNurbsCrvOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // mode: 0 or 1, kept for the callers (both fit the current limits).
  ZYLCrvFittingToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve, double tolerance, int mode, int skill = 1);
  // Asks for a C2 approximation (what the fitting makes).
  void SetContinuityC2() { _continuityC2 = true; }
  // Asks the result to follow the curve's parameter (what the fitting does
  // where no exact conversion exists).
  void SetParametrisationKept() { _parametrisationKept = true; }
  // The most spans of an approximation: 1 .. 1,000; 0 gives 1,000.
  void SetMaxNumberOfSpans(int32_t spans);

 protected:
  void Compute() override;

 private:
  double _tolerance;
  int32_t _maxSpans = ZYLNurbsKernel::MaxFittingSpans;
  bool _continuityC2 = false;
  bool _parametrisationKept = false;
};

class ZYLConvertCrvToNurbsCrv : public ZYLCrvToNurbsCrvOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLConvertCrvToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve, int skill = 1);
  // The result's degree raised to at least *degree (null, or 1 .. 25).
  void SetMinimalDegree(const int* degree);
  // Asks unclamped (periodic) ends to be made clamped (what the conversion
  // always does).
  void SetClamped() { _clamped = true; }

 protected:
  void Compute() override;

 private:
  int32_t _minimalDegree = 0;
  bool _clamped = false;
};

#endif

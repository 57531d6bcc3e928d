// Curves: evaluation to the third derivative at a parameter, limits, boxes
// over the limits, closure. Every curve keeps limits; evaluation is allowed
// anywhere on the underlying curve.
#ifndef ZYLCurve_h
#define ZYLCurve_h

#include "ZYLGeoParams.h"
#include "ZYLGeometry.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathVector.h"

class ZYLKRNStream;

// Orders of evaluation: the point alone, then up to the first, second or
// third derivatives.
enum ZYLEvalOrder : int { ZYLEvalPointOnly = 0, ZYLEvalFirstOrder = 1, ZYLEvalSecondOrder = 2, ZYLEvalThirdOrder = 3 };

// A point and the first three derivatives of a curve at one parameter.
struct ZYLCrvDerivs {
  ZYLMathPoint P;
  ZYLMathVector D1, D2, D3;
};

class ZYLCurve : public ZYLGeometricObject {
 public:
  // Fills the point and the derivatives up to iOrder (ZYLEvalOrder); the
  // members past that order are left as they were. Throws InvalidInput where
  // the curve cannot be evaluated.
  virtual void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const = 0;
  // The point and all three derivatives.
  void EvalAt(double t, ZYLCrvDerivs& d) const { EvalUpTo(t, ZYLEvalThirdOrder, d); }
  ZYLMathPoint Eval(const ZYLCrvParam& param) const;
  ZYLMathVector EvalFirstDeriv(const ZYLCrvParam& param) const;
  void EvalUpToThirdDerivative(const ZYLCrvParam& param, ZYLMathPoint& point, ZYLMathVector& d1, ZYLMathVector& d2,
                               ZYLMathVector& d3) const;

  void GetLimits(ZYLCrvLimits& limits) const { limits = _limits; }
  const ZYLCrvLimits& GetLimits() const { return _limits; }
  // Verification mode 1 refuses empty limits and limits that the curve does
  // not offer (CheckLimits); 0 sets them as given. Refused when frozen.
  void SetLimits(const ZYLCrvLimits& limits, int verificationMode = 1);
  // Start and end points within the resolution.
  virtual int IsClosed() const;
  void GetBoundingBox(ZYLMathBox& box) const override { GetBoxOnLimits(_limits, box); }
  virtual void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const = 0;
  // Parameter tolerance at param for a 3D tolerance.
  double ComputeParamTolerance(const ZYLCrvParam& param, double tolerance) const;
  // The parameter of the point of the curve nearest to target found by
  // Newton steps from guess: 1 and t when that point lies within tolerance
  // of target, else 0.
  int LocateParam(const ZYLMathPoint& target, double guess, double tolerance, double& t) const;
  // 1 when the curve, within its limits and moved by transformation, lies
  // on other (anywhere on other's underlying curve) within the resolution;
  // 0 otherwise, and for a null other or empty or unbounded limits.
  int IsCoincident(const ZYLCurve* other, const ZYLMathTransformation& transformation) const;

 protected:
  // Answers 1 when limits are acceptable for the curve (the base accepts
  // any non-empty interval).
  virtual int CheckLimits(const ZYLCrvLimits& limits) const { return limits.IsEmpty() ? 0 : 1; }
  void StreamLimits(ZYLKRNStream& stream) const;
  void UnStreamLimits(ZYLKRNStream& stream);
  void SetLimitsUnchecked(const ZYLCrvLimits& limits) { _limits = limits; }

 private:
  ZYLCrvLimits _limits;
};

#endif

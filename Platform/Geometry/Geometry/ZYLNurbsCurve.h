// NURBS curves: ZYLNurbsCurve in space, ZYLPNurbs in a surface's parameter
// plane (a p-curve). Each is a knot vector (ZYLKnotVector), one pole per
// control point (counted from 1) and, when rational, one positive weight
// per pole. Evaluation to the third derivative and boxes are computed by
// the geometric library behind this one; boxes contain the curve over the
// part of its limits that lies in the knot vector's range (they are the
// boxes of the poles of that piece). Limits outside that range are refused
// with verification.
//
// Set validates before anything changes: an invalid knot vector, a pole
// count other than the knot vector's, non-finite poles, or weights that
// are not all positive are refused (ZYLKRNError InvalidInput); refused when
// frozen. Set leaves the limits as they are; the factory sets them to the
// full range unless given.
#ifndef ZYLNurbsCurve_h
#define ZYLNurbsCurve_h

#include <memory>
#include <vector>

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLKnotVector.h"
#include "ZYLPCurve.h"

class ZYLNurbsCurve : public ZYLCurve {
 public:
  ZYLNurbsCurve();
  ~ZYLNurbsCurve() override;
  int32_t GetType() const override { return ZYLGeoTypeNurbsCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::NurbsCurve; }

  void Set(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint>& poles,
           const std::vector<double>& weights = {});
  const ZYLKnotVector& GetKnotVector() const { return _knots; }
  int32_t GetNumberOfControlPoints() const { return static_cast<int32_t>(_poles.size()); }
  const std::vector<ZYLMathPoint>& GetControlPoints() const { return _poles; }
  // 1-based; the origin (weight 0) out of range. Weight 1 when not rational.
  ZYLMathPoint GetControlPoint(int32_t i) const;
  double GetWeight(int32_t i) const;
  int IsRational() const { return _weights.empty() ? 0 : 1; }
  // The knot vector's parameter range.
  ZYLCrvLimits GetParamRange() const;

  // ZYLKRNError InvalidInput when not set or at a non-finite parameter.
  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // Any affine transformation carries a NURBS curve (its poles).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 protected:
  int CheckLimits(const ZYLCrvLimits& limits) const override;

 private:
  friend struct ZYLGeoOccAccess;
  ZYLKnotVector _knots;
  std::vector<ZYLMathPoint> _poles;
  std::vector<double> _weights;
  std::shared_ptr<const Impl> _impl;
};

class ZYLPNurbs : public ZYLPCurve {
 public:
  ZYLPNurbs();
  ~ZYLPNurbs() override;
  int32_t GetType() const override { return ZYLGeoTypePNurbs; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PNurbs; }

  void Set(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint2D>& poles,
           const std::vector<double>& weights = {});
  const ZYLKnotVector& GetKnotVector() const { return _knots; }
  int32_t GetNumberOfControlPoints() const { return static_cast<int32_t>(_poles.size()); }
  const std::vector<ZYLMathPoint2D>& GetControlPoints() const { return _poles; }
  // 1-based, as for ZYLNurbsCurve.
  ZYLMathPoint2D GetControlPoint(int32_t i) const;
  double GetWeight(int32_t i) const;
  int IsRational() const { return _weights.empty() ? 0 : 1; }
  ZYLCrvLimits GetParamRange() const;

  void EvalParamAt(double t, ZYLPCrvDerivs& d) const override;
  void GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 protected:
  int CheckLimits(const ZYLCrvLimits& limits) const override;

 private:
  ZYLKnotVector _knots;
  std::vector<ZYLMathPoint2D> _poles;
  std::vector<double> _weights;
  std::shared_ptr<const Impl> _impl;
};

#endif

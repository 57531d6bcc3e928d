// NURBS surface: a knot vector along u and one along v, a grid of poles
// (nu x nv, stored row after row: the pole (i, j), both 1-based, is at
// (i - 1) * nv + j - 1) and, when rational, one positive weight per pole in
// the same order. Evaluation to the third partial derivatives and boxes are
// computed by the geometric library behind this one; boxes contain the
// surface over the part of its limits inside the knot vectors' ranges.
// Closure along u (v): the first and last pole rows (columns) of the part
// within the limits coincide within the resolution.
//
// Set validates before anything changes, as ZYLNurbsCurve does.
#ifndef ZYLNurbsSurface_h
#define ZYLNurbsSurface_h

#include <memory>
#include <vector>

#include "ZYLGeoTypes.h"
#include "ZYLKnotVector.h"
#include "ZYLSurface.h"

class ZYLNurbsSurface : public ZYLSurface {
 public:
  ZYLNurbsSurface();
  ~ZYLNurbsSurface() override;
  int32_t GetType() const override { return ZYLGeoTypeNurbsSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::NurbsSurface; }

  void Set(const ZYLKnotVector& knotsU, const ZYLKnotVector& knotsV, const std::vector<ZYLMathPoint>& poles,
           const std::vector<double>& weights = {});
  const ZYLKnotVector& GetKnotVectorU() const { return _knotsU; }
  const ZYLKnotVector& GetKnotVectorV() const { return _knotsV; }
  int32_t GetNumberOfControlPointsU() const { return _knotsU.GetNumberOfControlPoints(); }
  int32_t GetNumberOfControlPointsV() const { return _knotsV.GetNumberOfControlPoints(); }
  const std::vector<ZYLMathPoint>& GetControlPoints() const { return _poles; }
  // 1-based; the origin (weight 0) out of range; weight 1 when not rational.
  ZYLMathPoint GetControlPoint(int32_t i, int32_t j) const;
  double GetWeight(int32_t i, int32_t j) const;
  int IsRational() const { return _weights.empty() ? 0 : 1; }
  // The ranges of the two knot vectors.
  ZYLSurLimits GetParamRange() const;
  void GetMaxLimits(ZYLSurLimits& limits) const override { limits = GetParamRange(); }

  // ZYLKRNError InvalidInput when not set or at non-finite parameters.
  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  ZYLMathPoint EvalPointAt(double u, double v) const override;
  int IsClosedU() const override;
  int IsClosedV() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // Any affine transformation carries a NURBS surface (its poles).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 private:
  friend struct ZYLGeoOccAccess;
  // The pole rows of the piece within the limits; 1 when the first and last
  // rows (alongU) or columns coincide.
  int IsClosedAlong(bool alongU) const;
  ZYLKnotVector _knotsU;
  ZYLKnotVector _knotsV;
  std::vector<ZYLMathPoint> _poles;
  std::vector<double> _weights;
  std::shared_ptr<const Impl> _impl;
};

#endif

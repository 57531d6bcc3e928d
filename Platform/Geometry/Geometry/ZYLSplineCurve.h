// Spline curve: the cubic curve through given points (two at least, no two
// consecutive ones within the resolution), closed on itself when asked
// (periodic). It is computed by the geometric library behind this one and
// evaluated as its B-spline form, whose knot vector, poles and parameter
// range the accessors give (the range starts at 0; the limits default to
// it). The record keeps the points and the closed flag; reading rebuilds
// the same curve. Set validates before anything changes.
#ifndef ZYLSplineCurve_h
#define ZYLSplineCurve_h

#include <memory>
#include <vector>

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLKnotVector.h"

class ZYLSplineCurve : public ZYLCurve {
 public:
  ZYLSplineCurve();
  ~ZYLSplineCurve() override;
  int32_t GetType() const override { return ZYLGeoTypeSplineCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::SplineCurve; }

  // ZYLKRNError InvalidInput for fewer than 2 points (3 when closed), a
  // non-finite point or two consecutive points within the resolution.
  void Set(const std::vector<ZYLMathPoint>& points, int closed);
  const std::vector<ZYLMathPoint>& GetPoints() const { return _points; }
  int32_t GetNumberOfPoints() const { return static_cast<int32_t>(_points.size()); }
  // 1 when the spline was made closed (periodic).
  int IsClosedSpline() const { return _closed; }
  ZYLCrvLimits GetParamRange() const;
  // The B-spline form (empty when not set).
  ZYLKnotVector GetKnotVector() const;
  std::vector<ZYLMathPoint> GetControlPoints() const;

  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 private:
  friend struct ZYLGeoOccAccess;
  std::vector<ZYLMathPoint> _points;
  int _closed = 0;
  std::shared_ptr<const Impl> _impl;
};

#endif

// Cloud of points: a set of points (indices from 0) with the tolerance
// they were measured to (not below 0). Set refuses non-finite points or a
// bad tolerance and changes nothing then.
#ifndef ZYLCloudOfPoints_h
#define ZYLCloudOfPoints_h

#include <vector>

#include "ZYLGeoTypes.h"
#include "ZYLGeometry.h"
#include "ZYLMathVector.h"

class ZYLCloudOfPoints : public ZYLGeometricObject {
 public:
  int32_t GetType() const override { return ZYLGeoTypeCloudOfPoints; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::CloudOfPoints; }

  void Set(const std::vector<ZYLMathPoint>& points, double tolerance);
  int32_t GetNumberOfPoints() const { return static_cast<int32_t>(_points.size()); }
  // 0-based; the origin out of range.
  ZYLMathPoint GetPoint(int32_t index) const;
  const std::vector<ZYLMathPoint>& GetPoints() const { return _points; }
  double GetTolerance() const { return _tolerance; }

  void GetBoundingBox(ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  std::vector<ZYLMathPoint> _points;
  double _tolerance = 0;
};

#endif

// Points. ZYLPoint is the base (a position in space); ZYLCartesianPoint
// holds its coordinates.
#ifndef ZYLPoint_h
#define ZYLPoint_h

#include "ZYLGeoTypes.h"
#include "ZYLGeometry.h"
#include "ZYLMathVector.h"

// Derived classes supply only the position; the by-reference getter and the bounding box are both
// built on that one virtual call.
class ZYLPoint : public ZYLGeometricObject {
 public:
  virtual ZYLMathPoint GetMathPoint() const = 0;
  void GetMathPoint(ZYLMathPoint& point) const { point = GetMathPoint(); }
  void GetBoundingBox(ZYLMathBox& box) const override {
    box.SetToEmpty();
    // The box is the single position. For a point lying on a curve or surface this evaluates the
    // support, and raises its error when none is set.
    box.AddInside(GetMathPoint());
  }
};

class ZYLCartesianPoint : public ZYLPoint {
 public:
  int32_t GetType() const override { return ZYLGeoTypeCartesianPoint; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::CartesianPoint; }
  // Hides the by-reference overload, which stays reachable through a ZYLPoint.
  ZYLMathPoint GetMathPoint() const override { return _point; }
  // Refused when frozen.
  void SetMathPoint(const ZYLMathPoint& point);

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLMathPoint _point;
};

#endif

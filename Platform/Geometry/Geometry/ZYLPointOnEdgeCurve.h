// A point on an edge curve at one parameter of it. It takes a reference on
// its edge curve and gives its parameter on each component curve.
#ifndef ZYLPointOnEdgeCurve_h
#define ZYLPointOnEdgeCurve_h

#include "ZYLGeoParams.h"
#include "ZYLPoint.h"

class ZYLCurve;
class ZYLEdgeCurve;

class ZYLPointOnEdgeCurve : public ZYLPoint {
 public:
  int32_t GetType() const override { return ZYLGeoTypePointOnEdgeCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PointOnEdgeCurve; }

  ZYLEdgeCurve* GetEdgeCurve() const { return _curve; }
  void GetParam(ZYLCrvParam& param) const { param = _param; }
  const ZYLCrvParam& GetParam() const { return _param; }
  // The parameter on a component curve of the edge curve (1), or 0 when
  // curve is not one of its components.
  int GetParamOnCurve(const ZYLCurve* curve, ZYLCrvParam& param) const;
  ZYLMathPoint GetMathPoint() const override;

  // Takes a reference on curve; null curve refused; refused when frozen.
  void Set(ZYLEdgeCurve* curve, const ZYLCrvParam& param);
  void SetParam(const ZYLCrvParam& param);

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLEdgeCurve* _curve = nullptr;
  ZYLCrvParam _param;
};

#endif

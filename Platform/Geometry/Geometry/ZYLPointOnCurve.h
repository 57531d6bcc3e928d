// A point on a curve at one parameter of it. It takes a reference on its
// curve; its position is the curve evaluated at the parameter.
// ZYLPointOnEdgeCurve is the kind whose curve is an edge curve.
#ifndef ZYLPointOnCurve_h
#define ZYLPointOnCurve_h

#include "ZYLGeoParams.h"
#include "ZYLPoint.h"

class ZYLCurve;

class ZYLPointOnCurve : public ZYLPoint {
 public:
  int32_t GetType() const override { return ZYLGeoTypePointOnCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PointOnCurve; }

  ZYLCurve* GetCurve() const { return _curve; }
  void GetParam(ZYLCrvParam& param) const { param = _param; }
  const ZYLCrvParam& GetParam() const { return _param; }
  // ZYLKRNError InvalidInput when no curve is set.
  ZYLMathPoint GetMathPoint() const override;

  // Takes a reference on curve (dropping the former one). A null curve, or
  // one this kind of point does not accept, is refused; refused when frozen.
  void Set(ZYLCurve* curve, const ZYLCrvParam& param);
  void SetParam(const ZYLCrvParam& param);

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  virtual bool AcceptsCurve(const ZYLCurve* curve) const { return curve != nullptr; }

 private:
  ZYLCurve* _curve = nullptr;
  ZYLCrvParam _param;
};

#endif

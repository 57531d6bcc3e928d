// A point on an edge curve at one parameter of it. It takes a reference on
// its edge curve and gives its parameter on each component curve.
#ifndef ZYLPointOnEdgeCurve_h
#define ZYLPointOnEdgeCurve_h

#include "ZYLPointOnCurve.h"

class ZYLEdgeCurve;

class ZYLPointOnEdgeCurve : public ZYLPointOnCurve {
 public:
  int32_t GetType() const override { return ZYLGeoTypePointOnEdgeCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PointOnEdgeCurve; }

  ZYLEdgeCurve* GetEdgeCurve() const;
  // The parameter on a component curve of the edge curve (1), or 0 when
  // curve is not one of its components.
  int GetParamOnCurve(const ZYLCurve* curve, ZYLCrvParam& param) const;

  // Takes a reference on curve; null curve refused; refused when frozen.
  void Set(ZYLEdgeCurve* curve, const ZYLCrvParam& param);

  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  bool AcceptsCurve(const ZYLCurve* curve) const override;
};

#endif

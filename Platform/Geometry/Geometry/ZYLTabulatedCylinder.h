// Tabulated cylinder: a directrix curve moved along a direction. u is the
// directrix's parameter, v the length moved along the unit direction. The
// surface references its directrix. Evaluation is the geometric library's
// surface of linear extrusion over the directrix; boxes hold the
// directrix's box moved to both ends of the v limits. Set refuses a null
// directrix or a zero direction and changes nothing then.
#ifndef ZYLTabulatedCylinder_h
#define ZYLTabulatedCylinder_h

#include <memory>

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLTabulatedCylinder : public ZYLSurface {
 public:
  ZYLTabulatedCylinder();
  ~ZYLTabulatedCylinder() override;
  int32_t GetType() const override { return ZYLGeoTypeTabulatedCylinder; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::TabulatedCylinder; }

  void Set(ZYLCurve* directrix, const ZYLMathVector& direction);
  ZYLCurve* GetDirectrix() const { return _directrix; }
  // Unit.
  const ZYLMathVector& GetDirection() const { return _direction; }
  // The lengths of the v limits.
  double GetBeginLength() const { return GetLimits().IsEmpty() ? 0.0 : LimitV(false); }
  double GetEndLength() const { return GetLimits().IsEmpty() ? 0.0 : LimitV(true); }
  // u over the directrix's limits, v unbounded.
  void GetMaxLimits(ZYLSurLimits& limits) const override;
  // Over a circle or an ellipse (u their angle), closed along u when its
  // limits span one turn; over other directrices not taken as closed.
  int IsClosedU() const override;

  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // Refused (InvalidInput) by a transformation that changes lengths along
  // the direction.
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 private:
  double LimitV(bool high) const;
  void Build();
  ZYLCurve* _directrix = nullptr;
  ZYLMathVector _direction;
  std::shared_ptr<const Impl> _impl;
};

#endif

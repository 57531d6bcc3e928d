// Ruled surface: straight rulings between two curves. u is the first
// curve's parameter over the span [a1, b1] it had when set; the second
// curve is run over its own span [a2, b2] at the same ratio; v runs from 0
// on the first curve to 1 on the second, so the rulings are the curves of
// fixed u (iso-curves of kind 1):
//   S(u, v) = (1 - v) C1(u) + v C2(a2 + (u - a1) (b2 - a2) / (b1 - a1)).
// The surface references both curves; boxes hold the two curves' boxes.
// Set refuses a null curve, one curve twice or a span of no length, and
// changes nothing then.
#ifndef ZYLRuledSurface_h
#define ZYLRuledSurface_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLRuledSurface : public ZYLSurface {
 public:
  ~ZYLRuledSurface() override;
  int32_t GetType() const override { return ZYLGeoTypeRuledSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::RuledSurface; }

  void Set(ZYLCurve* first, ZYLCurve* second);
  ZYLCurve* GetFirstCurve() const { return _first; }
  ZYLCurve* GetSecondCurve() const { return _second; }
  // The spans of the two curves that u runs over.
  ZYLCrvLimits GetFirstSpan() const { return ZYLCrvLimits(_a1, _b1); }
  ZYLCrvLimits GetSecondSpan() const { return ZYLCrvLimits(_a2, _b2); }

  // u over the first span, v from 0 to 1.
  void GetMaxLimits(ZYLSurLimits& limits) const override { limits = ZYLSurLimits(_a1, 0.0, _b1, 1.0); }
  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  double SecondParam(double u) const { return _a2 + (u - _a1) * (_b2 - _a2) / (_b1 - _a1); }
  ZYLCurve* _first = nullptr;
  ZYLCurve* _second = nullptr;
  double _a1 = 0, _b1 = 1, _a2 = 0, _b2 = 1;
};

#endif

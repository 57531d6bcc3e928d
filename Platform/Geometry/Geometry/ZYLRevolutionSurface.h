// Surface of revolution: a profile curve turned about an axis. u is the
// profile's parameter, v the angle of the turn (radians, right-handed about
// the axis direction, 0 on the profile itself). The surface references its
// profile. Evaluation (to the third derivatives) is the geometric library's
// surface of revolution over the profile; boxes hold the profile's box
// turned about the axis. Set refuses a null profile or a zero axis and
// changes nothing then.
#ifndef ZYLRevolutionSurface_h
#define ZYLRevolutionSurface_h

#include <memory>

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLRevolutionSurface : public ZYLSurface {
 public:
  ZYLRevolutionSurface();
  ~ZYLRevolutionSurface() override;
  int32_t GetType() const override { return ZYLGeoTypeRevolutionSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::RevolutionSurface; }

  void Set(ZYLCurve* profile, const ZYLMathPoint& axisOrigin, const ZYLMathVector& axisDirection);
  ZYLCurve* GetProfile() const { return _profile; }
  const ZYLMathPoint& GetAxisOrigin() const { return _origin; }
  // Unit.
  const ZYLMathVector& GetAxisDirection() const { return _direction; }
  // The axis system: origin on the axis, x towards the profile's start
  // point (any normal of the axis when that point is on it), z the axis.
  void GetAxisSystem(ZYLMathPoint& origin, ZYLMathVector& x, ZYLMathVector& y, ZYLMathVector& z) const;
  // The angles of the v limits.
  double GetStartAngle() const { return LimitV(false); }
  double GetEndAngle() const { return LimitV(true); }

  // u over the profile's limits, v one turn.
  void GetMaxLimits(ZYLSurLimits& limits) const override;
  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  int IsClosedV() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

  struct Impl;

 private:
  double LimitV(bool high) const;
  void Build();
  ZYLCurve* _profile = nullptr;
  ZYLMathPoint _origin;
  ZYLMathVector _direction;
  std::shared_ptr<const Impl> _impl;
};

#endif

// P-curves: a curve of a surface's parameter plane, evaluated in space as
// surface(u(t), v(t)). The p-curve takes a reference on its surface.
//
// ZYLPLine: (u, v) = origin + t (du, dv). ZYLPCircle: (u, v) = center +
// r (cos t, sin t), t in radians.
#ifndef ZYLPCurve_h
#define ZYLPCurve_h

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLMathBox.h"

class ZYLSurface;

// (u, v) and their first three derivatives along a p-curve.
struct ZYLPCrvDerivs {
  double u = 0, v = 0, du = 0, dv = 0, d2u = 0, d2v = 0, d3u = 0, d3v = 0;
};

class ZYLPCurve : public ZYLCurve {
 public:
  ZYLSurface* GetSurface() const { return _surface; }
  // Takes a reference on surface (dropping the former one); refused when
  // frozen or for a null surface.
  void SetSurface(ZYLSurface* surface);

  virtual void EvalParamAt(double t, ZYLPCrvDerivs& d) const = 0;
  void EvalParam(const ZYLCrvParam& param, ZYLSurParam& surParam) const;
  void EvalFirstDerivParam(const ZYLCrvParam& param, double& du, double& dv) const;
  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  // The box of (u, v) over limits.
  virtual void GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const = 0;
  // The surface's box over the parameter box: it contains the curve.
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;

  // GetType() == ZYLGeoTypePLine, told without a virtual call (for the
  // operators' closed-form paths, which ask it per pair of curves).
  bool IsPLine() const { return _isPLine; }

 protected:
  // Reference part: the surface.
  void StreamSurface(ZYLKRNStream& stream) const;
  void UnStreamSurface(ZYLKRNStream& stream);
  // ZYLPLine's constructor.
  void MarkPLine() { _isPLine = true; }

 private:
  ZYLSurface* _surface = nullptr;
  bool _isPLine = false;
};

class ZYLPLine final : public ZYLPCurve {
 public:
  ZYLPLine() { MarkPLine(); }
  int32_t GetType() const override { return ZYLGeoTypePLine; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PLine; }
  void GetOrigin(double& u, double& v) const { u = _u0, v = _v0; }
  void GetDirection(double& du, double& dv) const { du = _du, dv = _dv; }
  // A zero direction is refused; refused when frozen.
  void Set(double u0, double v0, double du, double dv);

  void EvalParamAt(double t, ZYLPCrvDerivs& d) const override;
  void GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  double _u0 = 0, _v0 = 0, _du = 1, _dv = 0;
};

class ZYLPCircle : public ZYLPCurve {
 public:
  int32_t GetType() const override { return ZYLGeoTypePCircle; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PCircle; }
  void GetCenter(double& u, double& v) const { u = _cu, v = _cv; }
  double GetRadius() const { return _radius; }
  // A radius not above 0 is refused; refused when frozen.
  void Set(double cu, double cv, double radius);

  void EvalParamAt(double t, ZYLPCrvDerivs& d) const override;
  void GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  int CheckLimits(const ZYLCrvLimits& limits) const override;

 private:
  double _cu = 0, _cv = 0, _radius = 1;
};

#endif

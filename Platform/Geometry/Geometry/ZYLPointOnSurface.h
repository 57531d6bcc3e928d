// A point on a surface at one (u, v) of it. It takes a reference on its
// surface; its position is the surface evaluated at (u, v).
#ifndef ZYLPointOnSurface_h
#define ZYLPointOnSurface_h

#include "ZYLGeoParams.h"
#include "ZYLPoint.h"

class ZYLSurface;

class ZYLPointOnSurface : public ZYLPoint {
 public:
  int32_t GetType() const override { return ZYLGeoTypePointOnSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::PointOnSurface; }

  ZYLSurface* GetSurface() const { return _surface; }
  void GetParam(ZYLSurParam& param) const { param = _param; }
  const ZYLSurParam& GetParam() const { return _param; }
  // ZYLKRNError InvalidInput when no surface is set.
  ZYLMathPoint GetMathPoint() const override;

  // Takes a reference on surface (dropping the former one); a null surface
  // is refused; refused when frozen.
  void Set(ZYLSurface* surface, const ZYLSurParam& param);
  void SetParam(const ZYLSurParam& param);

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLSurface* _surface = nullptr;
  ZYLSurParam _param;
};

#endif

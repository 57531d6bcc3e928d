// Offset surface: the points of a basis surface moved by a signed distance
// along its unit normal Du ^ Dv, on the basis's parameters. The surface
// references its basis. The point and the first and second partial
// derivatives are exact (from the basis's derivatives to the third order);
// the third derivatives are the basis's own (the offset's would need the
// basis's fourth). Where the basis is singular (no normal) evaluation
// raises ZYLKRNError InvalidInput. Boxes are the basis's, grown by the
// distance. Set refuses a null basis or a non-finite distance.
#ifndef ZYLOffsetSurface_h
#define ZYLOffsetSurface_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLOffsetSurface : public ZYLSurface {
 public:
  ~ZYLOffsetSurface() override;
  int32_t GetType() const override { return ZYLGeoTypeOffsetSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::OffsetSurface; }

  void Set(ZYLSurface* basis, double distance);
  ZYLSurface* GetBasis() const { return _basis; }
  double GetDistance() const { return _distance; }

  // The basis's.
  void GetMaxLimits(ZYLSurLimits& limits) const override;
  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  int IsClosedU() const override;
  int IsClosedV() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // Refused (InvalidInput) by a transformation that changes lengths.
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLSurface* _basis = nullptr;
  double _distance = 0;
};

#endif

// Sweep surface: a profile curve swept along a spine curve (the profile
// keeps its place relative to the spine's moving frame). The surface is
// held as its NURBS form, a NURBS surface of the same container computed
// at creation by the geometric library behind this one (within the
// resolution); u runs along the profile, v along the spine, as the form's
// parameters. The sweep references the profile, the spine and the form,
// and evaluates, bounds and closes as the form does.
#ifndef ZYLSweepSurface_h
#define ZYLSweepSurface_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLNurbsSurface;

class ZYLSweepSurface : public ZYLSurface {
 public:
  ~ZYLSweepSurface() override;
  int32_t GetType() const override { return ZYLGeoTypeSweepSurface; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::SweepSurface; }

  // Refused (InvalidInput) for a null object.
  void Set(ZYLCurve* profile, ZYLCurve* spine, ZYLNurbsSurface* form);
  ZYLCurve* GetProfile() const { return _profile; }
  ZYLCurve* GetSpine() const { return _spine; }
  // The NURBS form.
  ZYLNurbsSurface* GetNurbsSurface() const { return _form; }

  // The NURBS form's.
  void GetMaxLimits(ZYLSurLimits& limits) const override;
  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  int IsClosedU() const override;
  int IsClosedV() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  ZYLCurve* _profile = nullptr;
  ZYLCurve* _spine = nullptr;
  ZYLNurbsSurface* _form = nullptr;
};

// The NURBS form of the profile swept along the spine (both lines,
// circles, ellipses, NURBS or spline curves, over their limits), within
// tolerance; ZYLKRNError InvalidInput when they give none.
void ZYLComputeSweepForm(const ZYLCurve& profile, const ZYLCurve& spine, double tolerance, ZYLKnotVector& knotsU,
                         ZYLKnotVector& knotsV, std::vector<ZYLMathPoint>& poles, std::vector<double>& weights);

#endif

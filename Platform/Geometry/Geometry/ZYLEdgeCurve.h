// Edge curves: the curve of an edge, made of one or more component curves
// that run along the same path in space (a 3D curve, or p-curves on the
// faces around the edge).
//
// The edge curve's parameter is that of its first component. Component i
// is reached by an affine map t_i = a_i t + b_i (a_i nonzero); its
// orientation against the edge curve is the sign of a_i. The edge curve
// takes a reference on each component and evaluates through the first.
// A sim curve's component is a 3D curve or a p-curve. A merged curve's
// components may also be edge curves (the merged curve of two edges): the
// orientation and parameter queries then also reach the components of
// those edge curves, composing the maps (first match, depth first), while
// GetCurve and the iterator give the direct components.
//
// ZYLSimCurve has one component. ZYLMergedCurve joins two curves given by
// two couples of parameters (start and end on each), with a tolerance of
// at least the factory's resolution; the couples' points, and the points
// at a quarter, half and three quarters between them, must lie within that
// tolerance.
#ifndef ZYLEdgeCurve_h
#define ZYLEdgeCurve_h

#include <vector>

#include "ZYLCurve.h"
#include "ZYLGeoTypes.h"

class ZYLEdgeCurve : public ZYLCurve {
 public:
  int GetNumberOfCurves() const { return static_cast<int>(_components.size()); }
  // 1-based; null out of range.
  ZYLCurve* GetCurve(int i) const;
  // 1 or -1 for a component, 0 for any other curve.
  short GetOrientation(const ZYLCurve* curve) const;
  // Edge-curve parameter to the component's parameter (1 when mapped,
  // 0 when curve is not a component).
  int GetParamOnCurve(const ZYLCrvParam& edgeParam, const ZYLCurve* curve, ZYLCrvParam& curveParam) const;
  // Component parameter back to the edge curve's.
  int GetParamFromCurve(const ZYLCurve* curve, const ZYLCrvParam& curveParam, ZYLCrvParam& edgeParam) const;
  double GetTolerance() const { return _tolerance; }

  void EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const override;
  void GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const override;
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;

  // --- sharpness records: how the faces of two of its components meet
  // along the curve (a continuity and a convexity), per ordered pair of
  // components. Recording for curves that are not both components is
  // refused (answers 0); a new record for a pair replaces the former one.
  // Kept in memory only.
  int SetSharpness(const ZYLCurve* first, const ZYLCurve* second, short continuity, short convexity);
  // 1 and the record of the pair when there is one, else 0.
  int GetSharpness(const ZYLCurve* first, const ZYLCurve* second, short& continuity, short& convexity) const;

 protected:
  struct Component {
    ZYLCurve* curve;
    double a;
    double b;
  };
  // Takes references on the curves; the first must map with a = 1, b = 0.
  // Edge curves are refused unless nested is set (never this one itself).
  void SetComponents(const std::vector<Component>& components, double tolerance, bool nested = false);
  const std::vector<Component>& GetComponents() const { return _components; }

 private:
  // The composed map t_curve = a t + b of curve, directly a component or
  // within a component edge curve; false when not found.
  bool Find(const ZYLCurve* curve, double& a, double& b) const;
  std::vector<Component> _components;
  double _tolerance = 0;
  struct Sharpness {
    const ZYLCurve* first;
    const ZYLCurve* second;
    short continuity;
    short convexity;
  };
  std::vector<Sharpness> _sharpness;
};

class ZYLSimCurve : public ZYLEdgeCurve {
 public:
  int32_t GetType() const override { return ZYLGeoTypeSimCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::SimCurve; }
  // The curve and tolerance; limits become the curve's. Refused when frozen.
  void Set(ZYLCurve* curve, double tolerance);
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
};

class ZYLMergedCurve : public ZYLEdgeCurve {
 public:
  int32_t GetType() const override { return ZYLGeoTypeMergedCurve; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::MergedCurve; }
  // Curve 2 maps [s1, e1] of curve 1 onto [s2, e2]; the limits become
  // [min, max] of (s1, e1). Degenerate couples, points farther apart than
  // tolerance, or a tolerance below resolution are refused.
  void Set(ZYLCurve* curve1, const ZYLCrvParam& s1, const ZYLCrvParam& e1, ZYLCurve* curve2, const ZYLCrvParam& s2,
           const ZYLCrvParam& e2, double tolerance, double resolution);
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
};

// Walks the component curves of an edge curve.
class ZYLEdgeCurveIterator {
 public:
  explicit ZYLEdgeCurveIterator(const ZYLEdgeCurve* curve) : _curve(curve) {}
  // The next component, null at the end.
  ZYLCurve* Next() { return _curve ? _curve->GetCurve(++_index) : nullptr; }
  void Reset() { _index = 0; }

 private:
  const ZYLEdgeCurve* _curve;
  int _index = 0;
};

#endif
